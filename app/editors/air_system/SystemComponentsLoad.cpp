// Loading the System Components tab from the system, and the checklist entries: a state
// change writes the component's presence and unlocks its panel, the focus shows its panel.
#include <cmath>

#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

// Does no scaling of its own: callers multiply stored fractions by 100 first and choose the unit
// code that goes to ShowValue. Each call has its own Try, so boxes are filled one at a time and
// not as one guarded block.
void frmSystem::ShowStored(TextBox* box, float value, int unit) {
    Try([&] { app::ShowValue(s_.input, *box, value, unit); });
}

// Needs obj_ to be set, since it is dereferenced here before any Try. The three loaders run before
// the entry loop because EntryStateChange reads controls they fill: the reclaim buttons and the
// coil position buttons must already show the stored choice when the entries are processed.
void frmSystem::LoadComponentsTab() {
    AirSystemData& a = *obj_;
    LoadAirTreatment(a);
    LoadCentralCoils(a);
    LoadFansAndDucts(a);
    // The optional entries follow the Present members; their state changes lock panels.
    const bool present[13] = {true,
                              a.Economizer().Present(),
                              a.VentReclaim().Present(),
                              a.PrecoolCoil().Present(),
                              a.PreheatCoil().Present(),
                              a.Humidifier().Present(),
                              a.Dehumidifier().Present(),
                              a.CoolingCoil().Present(),
                              a.HeatingCoil().Present(),
                              a.SupplyFan().Present(),
                              a.HotDeckFan().Present(),
                              true,
                              a.ReturnFan().Present()};
    // The index is shared by present, QZTChkBx1 and Frame2, so the order of the array must match
    // the checklist. Entries 0 and 11, ventilation and ducts, have no Present member to read and
    // are fixed to true.
    for (int i = 0; i <= 12; ++i)
        Try([&] {
            ChecklistEntry& e = (*QZTChkBx1)[i];
            // Entries of another Kind keep the value they have, but still go through
            // EntryStateChange below so their panel is enabled or locked to match it.
            if (e.Kind() == 0) e.Value(present[i] ? 1 : 0);
            // Called directly, so the panels are set even where the value did not change. The
            // stored data stays as loaded only while g_bEventsEnabled is false: with it true,
            // entry 9 of a present supply fan would go on to replace the stored fan type with
            // ForwardCurved.
            EntryStateChange(i);
        });
    // Type 1's heating controls follow the cooling entry just written.
    Try([&] {
        // LoadCentralCoils has already selected this control once, but before the options were set
        // here. The selection is repeated afterwards so that the box ends on the stored control.
        SetHeatingCapacityOptions();
        app::SelectComboByItemData(s_.input, *cmbHeatingCapacityControl,
                                   ToStored(a.HeatingCoil().CapacityControl()), true);
    });
}

// Ventilation, economizer, reclaim, the preconditioning coils, humidifier and dehumidifier.
void frmSystem::LoadAirTreatment(AirSystemData& a) {
    // Airflow is stored as a fraction and shown as a percentage, so 0.2 appears as 20. The damper
    // leak rate on the next line is shown as stored, without the factor.
    ShowStored(txtMinAirflow, a.Ventilation().MinimumAirflow() * 100.0f, 0);
    ShowStored(txtDamperLeakRate, a.Ventilation().DamperLeakRate(), 0);
    Try([&] { LoadVentilation(); });
    // Two boxes present the same stored sizing method, so both are set from it and must be kept in
    // step.
    for (ComboBox* m : {cmbVADVentSizingMethod, cmbCCDVentSizingMethod})
        Try([&] {
            app::SelectComboByItemData(s_.input, *m, ToStored(a.Ventilation().SizingMethod()),
                                       true);
        });
    ShowStored(txtMinCO2Diff, static_cast<float>(a.Ventilation().MinCO2Differential()), 0);
    ShowStored(txtMaxCO2Diff, static_cast<float>(a.Ventilation().MaxCO2Differential()), 0);
    ShowStored(txtOACO2Level, static_cast<float>(a.Ventilation().OutdoorCO2Level()), 0);
    Try([&] { SetMaxCO2Tag(); });
    ShowStored(txtEconomizerUpperCutoff, a.Economizer().UpperCutoff(), 38);
    ShowStored(txtEconomizerLowerCutoff, a.Economizer().LowerCutoff(), 38);
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbEconomizerType,
                                   ToStored(a.Economizer().ControlType()), true);
    });
    ShowStored(txtReclaimThermalEfficiency, a.VentReclaim().ThermalEfficiency() * 100.0f, 0);
    ShowStored(txtReclaimInputKW, a.VentReclaim().InputPower(), 0);
    Try([&] { VentReclaimSched->Value(a.VentReclaim().AvailabilitySchedule()); });
    Try([&] {
        // The stored code doubles as the button index, so only the two kinds that have a button
        // may reach the subscript. For any other value no button is set here, and EntryStateChange
        // supplies the default if the entry is ticked.
        const VentilationReclaim type = a.VentReclaim().ReclaimType();
        if (type == VentilationReclaim::Sensible || type == VentilationReclaim::SensibleLatent)
            (*optReclaim)[static_cast<int>(ToStored(type))].Value(true);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbPrecoolSource,
                                   ToStored(a.PrecoolCoil().PrecoolSource()), true);
    });
    ShowStored(txtPrecoolSetpoint, a.PrecoolCoil().Setpoint(), 38);
    ShowStored(txtPrecoolCoilBypassFactor, a.PrecoolCoil().BypassFactor(), 0);
    Try([&] { PrecoolCoilSched->Value(a.PrecoolCoil().AvailabilitySchedule()); });
    // The position is reduced to two cases: zero selects button 0 and anything else selects button
    // 1. The preheat coil below follows the same rule.
    Try([&] { (*optPrecoolPosition)[a.PrecoolCoil().Position() ? 1 : 0].Value(true); });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbPreheatSource,
                                   ToStored(a.PreheatCoil().PreheatSource()), true);
    });
    ShowStored(txtPreheatSetpoint, a.PreheatCoil().Setpoint(), 38);
    Try([&] { PreheatSched->Value(a.PreheatCoil().AvailabilitySchedule()); });
    Try([&] { (*optPreheatPosition)[a.PreheatCoil().Position() ? 1 : 0].Value(true); });
    Try([&] { app::SelectKind(*cmbHumidifierType, a.Humidifier().HumidifierType()); });
    ShowStored(txtHumidifierMinSetpoint, a.Humidifier().MinRHSetpoint() * 100.0f, 0);
    {
        // Steam and hot-water humidifiers have no input power of their own.
        const int unit = fields_[txtHumidifierInputPower].unitCode();
        if (unit != 0)
            ShowStored(txtHumidifierInputPower, a.Humidifier().InputPower(), unit);
        else
            Try([&] { txtHumidifierInputPower->Text(""); });
    }
    ShowStored(txtDehumidiferSetpoint, a.Dehumidifier().MaxRHSetpoint() * 100.0f, 0);
    Try([&] {
        const auto& g = a.General();
        // Terminal units and tempering ventilation take the reheat source from the preheat coil,
        // all other systems from the heating coil. EntryGotFocus makes the same choice when the
        // dehumidifier gets the focus, so a change to the rule belongs in both places.
        const HeatSource src = g.EquipmentClass() == EquipmentClass::TerminalUnits ||
                                       g.SystemType() == SystemType::TemperingVentilation
                                   ? a.PreheatCoil().PreheatSource()
                                   : a.HeatingCoil().Source();
        // A source the list does not offer selects nothing: the coils keep their sources.
        if (!app::SelectComboByItemData(s_.input, *cmbDehumidHeatSource, ToStored(src), true))
            cmbDehumidHeatSource->ListIndex(-1);
    });
}

// Fills the cooling and heating coil controls whether or not the coils are present. Presence is
// applied later by the entry loop in LoadComponentsTab, which locks the panels without emptying
// them.
void frmSystem::LoadCentralCoils(AirSystemData& a) {
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbCoolingSource, ToStored(a.CoolingCoil().Source()),
                                   true);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbCoolingDesignValueSpec,
                                   ToStored(a.CoolingCoil().DesignValueSpec()), true);
    });
    {
        // One number has several meanings, and the spec decides which unit it is shown in: 13 for
        // Airflow, 15 for AirflowPerFloorArea, and 38 for every other known spec. The heating
        // design value below has no such choice and is always shown with 38.
        const CoilDesignValueSpec spec = a.CoolingCoil().DesignValueSpec();
        // A meaning no list offers leaves the box as it was.
        if (IsKnownKind(spec))
            ShowStored(txtCoolingDesignValue, a.CoolingCoil().DesignValue(),
                       spec == CoilDesignValueSpec::Airflow               ? 13
                       : spec == CoilDesignValueSpec::AirflowPerFloorArea ? 15
                                                                          : 38);
    }
    ShowStored(txtCoolingBypass, a.CoolingCoil().BypassFactor(), 0);
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbCoolingCapacityControl,
                                   ToStored(a.CoolingCoil().CapacityControl()), true);
    });
    // The cooling and heating coils share the accessor ResetSupplyTemp, but the boxes name
    // opposite ends: it fills txtCoolingMaxTemp here and txtHeatingMin in the heating part.
    ShowStored(txtCoolingMaxTemp, a.CoolingCoil().ResetSupplyTemp(), 38);
    ShowStored(txtCoolingOATMin, a.CoolingCoil().ResetMinOAT(), 38);
    ShowStored(txtCoolingOATMax, a.CoolingCoil().ResetMaxOAT(), 38);
    ShowStored(txtCoolingChangeoverTime, a.CoolingCoil().ChangeoverTime(), 0);
    ShowStored(txtCoolingBypassAirflow, a.CoolingCoil().BypassAirflow(), 0);
    Try([&] { CoolingSchedule->Value(a.CoolingCoil().AvailabilitySchedule()); });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbHeatingSource, ToStored(a.HeatingCoil().Source()),
                                   true);
    });
    ShowStored(txtHeatingDesignValue, a.HeatingCoil().DesignValue(), 38);
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbHeatingCapacityControl,
                                   ToStored(a.HeatingCoil().CapacityControl()), true);
    });
    ShowStored(txtHeatingMin, a.HeatingCoil().ResetSupplyTemp(), 38);
    ShowStored(txtHeatingOATMax, a.HeatingCoil().ResetMaxOAT(), 38);
    ShowStored(txtHeatingOATMin, a.HeatingCoil().ResetMinOAT(), 38);
    Try([&] { HeatingSchedule->Value(a.HeatingCoil().AvailabilitySchedule()); });
}

void frmSystem::LoadFansAndDucts(AirSystemData& a) {
    // The position in this array is the fan number used by cmbFanType, cmbFanSpec, txtFanValue and
    // SetFanAvailOptions: 0 supply, 1 hot deck, 2 return. EntryStateChange maps entries 9, 10 and
    // 12 to the same numbers.
    items::FanData* fans[3] = {&a.SupplyFan(), &a.HotDeckFan(), &a.ReturnFan()};
    for (int f = 0; f < 3; ++f) {
        items::FanData& fan = *fans[f];
        Try([&] {
            app::SelectComboByItemData(s_.input, *cmbFanType[f], ToStored(fan.FanType()), true);
        });
        Try([&] {
            app::SelectComboByItemData(s_.input, *cmbFanSpec[f], ToStored(fan.PerformanceSpec()),
                                       false);
        });
        // Only the supply fan has configuration buttons on this tab, so the other two fans skip
        // this step.
        if (f == 0)
            Try([&] {
                const FanConfiguration cfg = fan.Configuration();
                // The stored code is used directly as a button index, so an unknown value is
                // stopped here and no button is set.
                if (IsKnownKind(cfg))
                    (*optSupplyFanConfiguration)[static_cast<int>(ToStored(cfg))].Value(true);
            });
        // The same box holds a pressure or another measure depending on the spec: unit 55 goes
        // with StaticPressure, 0 with the rest.
        ShowStored(txtFanValue[f], fan.Value(),
                   fan.PerformanceSpec() == FanPerformance::StaticPressure ? 55 : 0);
        ShowStored(txtFanEfficiency[f], fan.Efficiency() * 100.0f, 0);
        // Both the boxes and PartLoadPower count from 1 to 11, not from 0. Values are fractions
        // shown as percentages, so 0.35 appears as 35.
        for (int i = 1; i <= 11; ++i)
            ShowStored(&(*txtFanPercentKW[f])[i], fan.PartLoadPower(i) * 100.0f, 0);
        // Runs after this fan's type, spec and values are in their controls. EntryStateChange
        // calls it again for the same fan once the checklist entry has its value.
        Try([&] { SetFanAvailOptions(f); });
    }
    // Tempering ventilation serves the zones' average temperature, kept as zone 1's
    // occupied cooling set point.
    if (items::ServesAverageZoneTemperature(a.General().SystemType()))
        ShowStored(txtAvgZoneTemp, a.Zone(1).OccCoolingSetpoint(), 38);
    ShowStored(txtSupplyDuctHeatGain, a.SupplyDuct().HeatGainPercent(), 0);
    ShowStored(txtSupplyDuctLeakage, a.SupplyDuct().LeakagePercent(), 0);
    // The return path first: its click sets up the plenum boxes the stored shares fill.
    Try([&] { (*optDuctReturnVia)[a.ReturnPlenum().ReturnVia() ? 1 : 0].Value(true); });
    // With the other return path the three share boxes are not written here, so they hold whatever
    // the click on the option left in them.
    if (a.ReturnPlenum().ReturnVia()) {
        ShowStored(txtReturnDuctWall, a.ReturnPlenum().WallHeatGainPercent(), 0);
        ShowStored(txtReturnDuctRoof, a.ReturnPlenum().RoofHeatGainPercent(), 0);
        ShowStored(txtReturnDuctLight, a.ReturnPlenum().LightingHeatGainPercent(), 0);
    }
}

// Works in two halves. The first sets up the panel and runs on every call, including those from
// LoadComponentsTab. The second, after the guard on g_bEventsEnabled, writes the change into the
// system data. Anything that must also happen during a load belongs in the first half.
void frmSystem::EntryStateChange(int i) {
    ChecklistEntry& e = (*QZTChkBx1)[i];
    // Only the value 1 counts as ticked; every other state is treated as off.
    const bool on = e.Value() == 1;
    Try([&] { EnableFrameControls((*Frame2)[i], on); });
    // Enabling the frame enables every box; the rules of the component then take back
    // what they keep disabled.
    if (i == 0 && on) Try([&] { EnableVentilationInputs(); });
    if (i == 7 && on) Try([&] { EnableCoolingReset(); });
    // A reclaim ticked without a kind recovers sensible heat.
    if (i == 2 && on)
        Try([&] {
            if (!(*optReclaim)[1].Value() && !(*optReclaim)[2].Value())
                (*optReclaim)[1].Value(true);
        });
    // Of a pair of option buttons only the selected one is a tab stop; the arrow keys move
    // between them.
    if ((i == 3 || i == 4) && on)
        Try([&] {
            // When neither button is selected, sel becomes 1, so exactly one button of the pair is
            // a tab stop in every case. With pair[0] selected, button 0 gets the stop and button 1
            // loses it.
            auto& pair = *(i == 3 ? optPrecoolPosition : optPreheatPosition);
            const int sel = pair[0].Value() ? 0 : 1;
            pair[sel].SetTabStop(true);
            pair[1 - sel].SetTabStop(false);
        });
    if (i == 5 && on) Try([&] { HumidifierTypeClick(); });
    if (i == 8 && on) Try([&] { EnableHeatingReset(); });
    if (i == 11 && on) Try([&] { EnableDuctInputs(); });
    // Unlike the rules above, this one does not test on, so the fan options are also updated when
    // a fan is unticked. Entry 11 is left out because it is the ducts, not a fan.
    if (i == 9 || i == 10 || i == 12)
        Try([&] { SetFanAvailOptions(i == 9 ? 0 : i == 10 ? 1 : 2); });
    m_nTabState[4] = 0;
    // Entries from 13 up belong to the zone tabs. They are handed over before the guard below, so
    // zoneTabs_ is told of the change even while events are disabled.
    if (i >= 13) {
        if (zoneTabs_) Try([&] { zoneTabs_->EntryChanged(i); });
        return;
    }
    // From here on the system data is changed. Entries whose Kind is not 0 stop here, which
    // matches the load, where only Kind 0 entries take their value from the data.
    if (!s_.input.g_bEventsEnabled || !obj_ || e.Kind() != 0) return;
    AirSystemData& a = *obj_;
    // For these systems the preconditioning coils decide which humidity entries can be chosen:
    // precool governs the dehumidifier (6) and preheat governs the humidifier (5). Unticking entry
    // 3, for example, clears entry 6 and makes it unselectable. For other systems cases 3 and 4
    // only write the coil's presence.
    const bool six = a.General().EquipmentClass() == EquipmentClass::TerminalUnits ||
                     a.General().SystemType() == SystemType::TemperingVentilation;
    Try([&] {
        switch (i) {
            case 1:
                if (on) {
                    // The control it had when it was taken out, else integrated enthalpy.
                    const auto kept =
                        KindFromStored<EconomizerControl>(std::lround(app::ParseNumber(e.Tag())));
                    a.Economizer().SetControlType(kept != EconomizerControl::None
                                                      ? kept
                                                      : EconomizerControl::IntegratedEnthalpy);
                    a.Economizer().SetPresent(true);
                } else {
                    // The control must be saved in the Tag before the next line overwrites it with
                    // None; in the opposite order, ticking the entry again would lose the user's
                    // control and fall back to IntegratedEnthalpy.
                    e.Tag(std::to_string(ToStored(a.Economizer().ControlType())));
                    a.Economizer().SetControlType(EconomizerControl::None);
                    a.Economizer().SetPresent(false);
                }
                // Both branches changed the control type, so the box is brought back in line with
                // the data.
                app::SelectComboByItemData(s_.input, *cmbEconomizerType,
                                           ToStored(a.Economizer().ControlType()), true);
                break;
            case 2:
                a.VentReclaim().SetPresent(on);
                break;
            case 3:
                a.PrecoolCoil().SetPresent(on);
                if (six) {
                    if (!on) (*QZTChkBx1)[6].Value(0);
                    (*QZTChkBx1)[6].Selectable(on);
                }
                break;
            case 4:
                a.PreheatCoil().SetPresent(on);
                if (six) {
                    if (!on) (*QZTChkBx1)[5].Value(0);
                    (*QZTChkBx1)[5].Selectable(on);
                }
                break;
            case 5:
                a.Humidifier().SetPresent(on);
                break;
            case 6:
                a.Dehumidifier().SetPresent(on);
                SetHumidifierMinTag();
                break;
            case 7:
                a.CoolingCoil().SetPresent(on);
                // The dehumidifier depends on the cooling coil in every system, so this case does
                // not test six. Entry 6 is cleared before it is made unselectable, so it does not
                // stay ticked without a coil.
                if (!on) (*QZTChkBx1)[6].Value(0);
                (*QZTChkBx1)[6].Selectable(on);
                break;
            case 8:
                a.HeatingCoil().SetPresent(on);
                break;
            case 9:
                // The supply and hot deck fans do not remember their type: unticking and ticking
                // again gives ForwardCurved whatever was chosen before. Only the return fan in
                // case 12 keeps its type in the Tag.
                a.SupplyFan().SetFanType(on ? FanType::ForwardCurved : FanType::NotUsed);
                a.SupplyFan().SetPresent(on);
                app::SelectComboByItemData(s_.input, *cmbFanType[0],
                                           ToStored(a.SupplyFan().FanType()), true);
                break;
            case 10:
                a.HotDeckFan().SetFanType(on ? FanType::ForwardCurved : FanType::NotUsed);
                a.HotDeckFan().SetPresent(on);
                app::SelectComboByItemData(s_.input, *cmbFanType[1],
                                           ToStored(a.HotDeckFan().FanType()), true);
                break;
            case 12:
                if (on) {
                    // A tag of 0 means there is no type to restore, and ForwardCurved is used. Any
                    // other number is the stored code written when the fan was unticked.
                    const long tag = std::lround(app::ParseNumber(e.Tag()));
                    a.ReturnFan().SetFanType(tag != 0 ? KindFromStored<FanType>(tag)
                                                      : FanType::ForwardCurved);
                    a.ReturnFan().SetPresent(true);
                } else {
                    // Saved before the type becomes NotUsed, for the same reason as the
                    // economizer's control in case 1.
                    e.Tag(std::to_string(ToStored(a.ReturnFan().FanType())));
                    a.ReturnFan().SetFanType(FanType::NotUsed);
                    a.ReturnFan().SetPresent(false);
                }
                app::SelectComboByItemData(s_.input, *cmbFanType[2],
                                           ToStored(a.ReturnFan().FanType()), true);
                break;
            // Entries 0 and 11 end here: they have no presence to write.
            default:
                break;
        }
    });
}

// The entries form three groups: 0 to 12, 13 to 18, and 19 to 20. Only panels in the group of the
// focused entry are shown or hidden, so the other groups keep theirs. A focus on 15 shows panel
// 15, hides 13, 14 and 16 to 18, and leaves 0 to 12 and 19 to 20 alone.
void frmSystem::EntryGotFocus(int i) {
    for (int j = 0; j <= 20; ++j)
        Try([&] {
            const int tab = i <= 12 ? 1 : i <= 18 ? 2 : 3;
            const int tj = j <= 12 ? 1 : j <= 18 ? 2 : 3;
            if (tj == tab) (*Frame2)[j].SetVisible(j == i);
        });
    // A reference, so the assignment further down updates the member that belongs to this group.
    // Each group thus remembers its own highlighted entry.
    long& current = i <= 12 ? m_nSystemEntry : i <= 18 ? m_nZoneEntry : m_nSizingEntry;
    // The old entry is reset before the new one is coloured. When the focus returns to the same
    // entry, both calls hit the same control and the highlight must be the last one written.
    Try([&] { (*QZTChkBx1)[static_cast<int>(current)].SetBackColor(0x8000000F); });
    Try([&] { (*QZTChkBx1)[i].SetBackColor(0x80000014); });
    current = i;
    // The source is worked out again on focus, so a coil source changed since the tab was loaded
    // is picked up here.
    if (i == 6 && obj_)
        Try([&] {
            const auto& g = obj_->General();
            const HeatSource src = g.EquipmentClass() == EquipmentClass::TerminalUnits ||
                                           g.SystemType() == SystemType::TemperingVentilation
                                       ? obj_->PreheatCoil().PreheatSource()
                                       : obj_->HeatingCoil().Source();
            // A source the list does not offer selects nothing: choosing the first entry
            // would rewrite the coil's source and reset its equipment data.
            int pos = -1;
            // The search does not stop at a hit, so if two rows carried the same code the last
            // would win. Without a match pos stays -1, which clears the selection.
            for (int k = 0; k < cmbDehumidHeatSource->ListCount(); ++k)
                if (cmbDehumidHeatSource->ItemData(k) == ToStored(src)) pos = k;
            // Written only when the row differs, so a list already on the right row is not
            // selected again.
            if (cmbDehumidHeatSource->ListIndex() != pos) cmbDehumidHeatSource->ListIndex(pos);
        });
    // The heating controls a single-zone unit offers follow the cooling control chosen.
    if (i == 8 && obj_) Try([&] { SetHeatingAvailOptions(); });
    // For entry 8 this comes after SetHeatingAvailOptions, so the tags are set once the offered
    // heating controls are settled. Entry 7 needs only the tags.
    if ((i == 7 || i == 8) && obj_) Try([&] { SetCentralSupplyTags(); });
    if (i == 5 && obj_) Try([&] { SetHumidifierMinTag(); });
    if (i >= 13 && zoneTabs_) Try([&] { zoneTabs_->EntryFocused(i); });
}

}  // namespace m44::editors
