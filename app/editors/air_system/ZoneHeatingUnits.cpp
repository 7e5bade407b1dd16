// The zone heating unit panel of the Zone Components tab, zone by zone: its layout, boxes
// and lists, the heat sources the system offers, loading, and the checks at OK.
#include "app/core/AppState.h"
#include "app/editors/air_system/ZonePanels.h"
#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/units/FixedUnitLabels.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;
using items::ZoneData;
using zone_panels::AddEntries;
using zone_panels::DotNumber;

// Builds the panel from top to bottom. The controls shared with the tab's other zone panels are
// members of control arrays and take index 2 here, the same number WritePanelZone and
// ZonePanelPasses are given. The rest are created by name and placed by a running top.
void ZoneTabs::DeclareHeatingUnits() {
    Control& p = (*f_.Frame2)[18];
    Try([&] { (*f_.lblZones)[2].Move(4700, 90, 500, 255); });
    f_.Add<Label>("lblHtgZone", 3500, 90, 450, 255).In(p).Caption("&Zone");
    lblZone->Add(2, 3950, 90, 450, 255).In(p).Caption("1");
    f_.Add<Label>("lblHtgOf", 4400, 90, 250, 255).In(p).Caption("of");
    cmbZoneName->Add(2, 120, 420, 2600, 315).In(p).Style(vbComboDropDownList);
    chkAllZonesSame->Add(2, 2850, 450, 2400, 255).In(p).Caption("&All zones are the same");
    // Rows start at 840 and go down by 345, so the type is at 840, the trip temperature at 1185
    // and the supply temperature at 1530. A row added in between moves everything below it.
    int top = 840;
    const int step = 345;
    auto label = [&](const std::string& name, int left, int width, const char* caption) {
        return &f_.Add<Label>(name, left, top + 30, width, 255).In(p).Caption(caption);
    };
    // The degree labels belong to an array found by name on the form, so 43 and 44 must stay free
    // of other labels.
    auto* degF = dynamic_cast<ControlArray<Label>*>(f_.FindArray("lblDegF"));
    label("lblZoneHtgType", 120, 1900, "Zone Heating Unit &Type");
    cmbZoneHtgType =
        &f_.Add<ComboBox>("cmbZoneHtgType", 2100, top, 3100, 315, vbComboDropDownList).In(p);
    top += step;
    label("lblZoneHtgTrip", 120, 1900, "Trip Tem&perature");
    txtZoneHtgTripTemp = &f_.Add<TextBox>("txtZoneHtgTripTemp", 2100, top, 1000, 285).In(p);
    txtZoneHtgTripTemp->Tag(items::EditorTag(items::EditorLimitId::HeatingUnitTripTemperature));
    degF->Add(43, 3200, top + 30, 600, 255).In(p);
    top += step;
    label("lblZoneHtgSupply", 120, 1900, "&Design Supply Temp");
    txtZoneHtgSupplyTemp = &f_.Add<TextBox>("txtZoneHtgSupplyTemp", 2100, top, 1000, 285).In(p);
    // A starting range only: SetHeatingSupplyTempTag sets this tag again for each zone that is
    // loaded.
    txtZoneHtgSupplyTemp->Tag(items::EditorTag(items::EditorLimitId::HeatingUnitSupplyTemperature));
    degF->Add(44, 3200, top + 30, 600, 255).In(p);
    top += step;
    cmbZoneHtgFanStatic =
        &f_.Add<ComboBox>("cmbZoneHtgFanStatic", 120, top, 1800, 315, vbComboDropDownList).In(p);
    txtZoneHtgFanStatic = &f_.Add<TextBox>("txtZoneHtgFanStatic", 2100, top, 1000, 285).In(p);
    // Also a starting range. HeatingUnitFanSpecClick replaces it whenever the rating or the unit
    // system calls for other limits.
    txtZoneHtgFanStatic->Tag(items::EditorTag(items::EditorLimitId::HeatingUnitFanStaticPressure));
    lblZoneHtgFan = &f_.Add<Label>("lblZoneHtgFan", 3200, top + 30, 1000, 255).In(p);
    top += step;
    label("lblZoneHtgFanEfficiency", 120, 1900, "Fan Overall Efficienc&y");
    txtZoneHtgFanEfficiency =
        &f_.Add<TextBox>("txtZoneHtgFanEfficiency", 2100, top, 1000, 285).In(p);
    txtZoneHtgFanEfficiency->Tag(items::EditorTag(items::EditorLimitId::HeatingUnitFanEfficiency));
    label("lblZoneHtgPct", 3200, 300, "%");
    top += step + 60;
    // The controls below this heading are stored once for the system through ZoneComponents(), not
    // per zone, so moving between zones leaves them alone.
    label("lblZoneHtgShared", 120, 1500, "Shared Data");
    top += 300;
    label("lblZoneUnitHeatSource", 120, 1900, "Zone Unit &Heat Source");
    cmbZoneUnitHeatSource =
        &f_.Add<ComboBox>("cmbZoneUnitHeatSource", 2100, top, 3100, 315, vbComboDropDownList).In(p);
    top += step;
    label("lblZoneUnitHeatSched", 120, 1900, "Zone Unit Heat &Schedule");
    ZoneUnitHeatSchedule = &f_.Add<MonthPicker>("ZoneUnitHeatSchedule", 2100, top, 3100, 285).In(p);
}

// Connects the lists to their handlers and describes the four number boxes as NumericField
// records. ValidateHeatingUnits uses those same records again at OK, so typing and the final check
// follow one definition.
void ZoneTabs::WireHeatingUnits() {
    cmbZoneHtgType->OnClick.Connect([this] { Try([&] { HeatingUnitTypeClick(); }); });
    cmbZoneHtgFanStatic->OnClick.Connect([this] { Try([&] { HeatingUnitFanSpecClick(); }); });
    cmbZoneUnitHeatSource->OnClick.Connect([this] {
        // With events off the list is being filled or set by code, and that selection must not be
        // written back to the system.
        if (!s_.input.g_bEventsEnabled) return;
        const long src = f_.GetSelectedItemData(*cmbZoneUnitHeatSource);
        // A negative value means no entry is selected. Zero has to pass, because it is the item
        // data of "Any".
        if (src >= 0)
            Try([&] {
                Sys().ZoneComponents().SetZoneUnitHeatSource(KindFromStored<HeatSource>(src));
            });
    });
    ZoneUnitHeatSchedule->OnGotFocus.Connect(
        [this] { s_.input.SetStatusText("Pressed-down buttons mean ON"); });
    ZoneUnitHeatSchedule->OnLostFocus.Connect([this] { s_.input.SetStatusText("Ready"); });

    // The order of the bind calls is a contract: ValidateHeatingUnits picks records by position,
    // with 0 the trip temperature, 1 the supply temperature, 2 the fan value and 3 the fan
    // efficiency.
    auto bind = [&](TextBox* box, std::function<int()> unit, bool percent,
                    std::function<void(ZoneData&, float)> set) {
        NumericField fd;
        fd.box = box;
        fd.unitCode = std::move(unit);
        fd.percent = percent;
        fd.store = [this, set](double v) {
            WritePanelZone(2, [&](ZoneData& z) { set(z, static_cast<float>(v)); });
        };
        heatingUnitFields_.push_back(fd);
    };
    bind(
        txtZoneHtgTripTemp, [] { return 38; }, false,
        [](ZoneData& z, float v) { z.SetHeatingUnitTripTemp(v); });
    bind(
        txtZoneHtgSupplyTemp, [] { return 38; }, false,
        [](ZoneData& z, float v) { z.SetHeatingUnitSupplyTemp(v); });
    // The fan value's unit depends on the rating stored for the zone on show, so it is looked up
    // on request instead of being fixed here.
    bind(
        txtZoneHtgFanStatic,
        [this] {
            // Starting from false means that a lookup that fails gives unit code 0, the code used
            // for ratings other than static pressure.
            bool pressure = false;
            Try([&] {
                pressure =
                    Sys().Zone(static_cast<int>(CurrentHeatingUnitZone())).HeatingUnitFanSpec() ==
                    FanPerformance::StaticPressure;
            });
            return pressure ? 55 : 0;
        },
        false, [](ZoneData& z, float v) { z.SetHeatingUnitFanValue(v); });
    // The record holds a fraction and the box a percentage: 0.5 is loaded as 50. The setter does
    // no scaling itself, so this field is the one flagged as percent.
    bind(
        txtZoneHtgFanEfficiency, [] { return 0; }, true,
        [](ZoneData& z, float v) { z.SetHeatingUnitFanEfficiency(v); });
    for (const NumericField& fd : heatingUnitFields_) BindNumericField(s_.input, fd);
}

// Refills the heat source list to suit the selected equipment class and keeps the user's choice
// where the new list still has it.
void ZoneTabs::SetZoneHeatSourceOptions() {
    const EquipmentClass cls =
        KindFromStored<EquipmentClass>(f_.GetSelectedItemData(*f_.cmbEquipClass));
    // Has to be read before Clear(), which drops the selection.
    const long before = f_.GetSelectedItemData(*cmbZoneUnitHeatSource);
    cmbZoneUnitHeatSource->Clear();
    if (cls == EquipmentClass::Undefined)
        AddEntries(*cmbZoneUnitHeatSource, {{"Any", 0}});
    else
        AddEntries(*cmbZoneUnitHeatSource,
                   {{"Electrical Resistance", 3}, {"Hot Water", 7}, {"Steam", 8}});
    // Nothing was selected before, so nothing is forced now; on loading, LoadHeatingUnitPanel
    // selects the stored source afterwards.
    if (before == -1) return;
    if (app::SelectComboByItemData(s_.input, *cmbZoneUnitHeatSource, before, true)) return;
    // The old source is not offered any more. If 7 was selected and the class is now Undefined,
    // the list holds only "Any" and falls back to it.
    if (cmbZoneUnitHeatSource->ListCount() > 0) cmbZoneUnitHeatSource->ListIndex(0);
}

// Opens and closes the boxes according to the type and rating selected in the lists, not those
// stored in the zone. Callers must therefore set both lists first. With an unknown type or no
// selection, everything stays as it was.
void ZoneTabs::SetZoneHeatingUnitFields() {
    const long code = f_.GetSelectedItemData(*cmbZoneHtgType);
    const ZoneHeatingUnit type = KindFromStored<ZoneHeatingUnit>(code);
    if (!IsKnownKind(type)) return;
    const bool trip = IsOATControlledUnit(type);
    const bool fan = IsFanCoilUnit(type);
    // A box whose state stays keeps its colour: a red mark left by the checks on OK stays
    // until the value is corrected.
    auto enable = [&](Control& c, bool on) {
        if (c.Enabled() != on) f_.SetControlEnabled(c, on);
    };
    Try([&] { enable(*txtZoneHtgTripTemp, trip); });
    for (TextBox* b : {txtZoneHtgSupplyTemp, txtZoneHtgFanStatic, txtZoneHtgFanEfficiency})
        Try([&] {
            enable(*b, fan);
            // The lock matters as well as the enabled state: the loading code tests Locked() to
            // decide whether a box shows its number or is left blank.
            b->Locked(!fan);
        });
    Try([&] { enable(*cmbZoneHtgFanStatic, fan); });
    // For a unit without a fan the efficiency box is already disabled and locked, and the rating
    // below must not unlock it.
    if (!txtZoneHtgFanEfficiency->Enabled()) return;
    const long spec = f_.GetSelectedItemData(*cmbZoneHtgFanStatic);
    // Efficiency can be edited for only one rating, code 1. With no rating selected the code is
    // negative, neither test matches, and the box keeps the state set above.
    if (spec == 0 || spec == 2) Try([&] { SetTextLocked(*txtZoneHtgFanEfficiency, true); });
    if (spec == 1) Try([&] { SetTextLocked(*txtZoneHtgFanEfficiency, false); });
}

void ZoneTabs::SetHeatingSupplyTempTag(int zone) {
    // Air above the zone's heating set point, inside the unit's limits.
    const auto id = items::EditorLimitId::HeatingUnitSupplyTemperature;
    // The lower bound moves with the zone. With a set point of 70 and an offset of 1, say, t is 71
    // and goes into the tag only if the fixed minimum is below 71; otherwise the standard tag
    // stands.
    const float t = Sys().Zone(zone).OccHeatingSetpoint() +
                    static_cast<float>(items::EditorBoundOffset(id, "OccHeatingSetpoint"));
    txtZoneHtgSupplyTemp->Tag(t > items::EditorLimitOf(id).min
                                  ? items::EditorTagWith(id, DotNumber(t, "##0"))
                                  : items::EditorTag(id));
}

// Shows one zone's unit. The lists are set first, then the locks derived from them, then the
// numbers, since show() blanks a box that is locked.
void ZoneTabs::LoadZoneHeatingUnit(int zone) {
    AirSystemData& a = Sys();
    Try([&] {
        // Zone 1 carries the "same for all" flag for the whole system. When it is set there is
        // nothing to scroll through, so the scroll bar is disabled.
        if (a.Zone(1).HeatingUnitSameForAllZones()) {
            if ((*cmbZoneName)[2].ListCount() > 0) (*cmbZoneName)[2].ListIndex(0);
            (*f_.scrZones)[2].SetEnabled(false);
        } else {
            app::SelectComboByItemData(s_.input, (*cmbZoneName)[2], zone, true);
            (*f_.scrZones)[2].SetEnabled(true);
        }
    });
    const ZoneData& z = a.Zone(zone);
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbZoneHtgType, ToStored(z.HeatingUnitType()), true);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbZoneHtgFanStatic, ToStored(z.HeatingUnitFanSpec()),
                                   true);
    });
    Try([&] { SetZoneHeatingUnitFields(); });
    auto show = [&](TextBox& box, float v, int unit) {
        Try([&] {
            if (box.Locked()) {
                // Blanking is only for display. With events on, the empty text could be taken as
                // an edit of the zone.
                app::EventsSuppressed quiet(s_.input);
                box.Text("");
            } else {
                app::ShowValue(s_.input, box, v, unit);
            }
        });
    };
    Try([&] { app::ShowValue(s_.input, *txtZoneHtgTripTemp, z.HeatingUnitTripTemp(), 38); });
    show(*txtZoneHtgSupplyTemp, z.HeatingUnitSupplyTemp(), 38);
    // Takes the lock from the stored rating too, so it holds even if the lists did not lead
    // SetZoneHeatingUnitFields to set it.
    if (z.HeatingUnitFanSpec() == FanPerformance::BrakeHorsepower ||
        z.HeatingUnitFanSpec() == FanPerformance::MotorKW)
        Try([&] { SetTextLocked(*txtZoneHtgFanEfficiency, true); });
    show(*txtZoneHtgFanStatic, z.HeatingUnitFanValue(),
         z.HeatingUnitFanSpec() == FanPerformance::StaticPressure ? 55 : 0);
    Try([&] {
        if (txtZoneHtgFanEfficiency->Locked()) {
            SetTextLocked(*txtZoneHtgFanEfficiency, true);
        } else {
            app::ShowValue(s_.input, *txtZoneHtgFanEfficiency,
                           z.HeatingUnitFanEfficiency() * 100.0f, 0);
        }
    });
    Try([&] { SetHeatingSupplyTempTag(zone); });
}

// Runs when the user picks a type: adjusts the boxes, stores the defaults for that type, shows
// them again, and stores the type itself last. Until that last step the zone still holds the old
// type, so the code in between works from the local type.
void ZoneTabs::HeatingUnitTypeClick() {
    if (!s_.input.g_bEventsEnabled) return;
    const long code = f_.GetSelectedItemData(*cmbZoneHtgType);
    if (code < 0) return;
    const ZoneHeatingUnit type = KindFromStored<ZoneHeatingUnit>(code);
    AirSystemData& a = Sys();
    Try([&] { SetZoneHeatingUnitFields(); });
    if (cmbZoneHtgFanStatic->Enabled()) Try([&] { HeatingUnitFanSpecClick(); });
    // Picking FanCoilOATControl, for example, stores a trip of 30, a supply of 110, static
    // pressure with value 0, and efficiency 0.5, which is then shown as 50. FanCoilTstatControl
    // gets the temperatures, but its fan data is not touched here.
    auto defaults = [type](ZoneData& z) {
        if (type == ZoneHeatingUnit::None || type == ZoneHeatingUnit::FanCoilOATControl ||
            type == ZoneHeatingUnit::BaseboardTstatControl ||
            type == ZoneHeatingUnit::FanCoilTstatControl)
            z.SetHeatingUnitTripTemp(30.0f);
        if (IsKnownKind(type)) z.SetHeatingUnitSupplyTemp(110.0f);
        if (IsKnownKind(type) && type != ZoneHeatingUnit::FanCoilTstatControl) {
            z.SetHeatingUnitFanSpec(FanPerformance::StaticPressure);
            z.SetHeatingUnitFanValue(0.0f);
            z.SetHeatingUnitFanEfficiency(0.5f);
        }
    };
    const int current = static_cast<int>(CurrentHeatingUnitZone());
    if (a.Zone(1).HeatingUnitSameForAllZones()) {
        // Each zone has its own Try, so a failure in one does not keep the others from getting
        // their defaults.
        for (int i = 1; i <= a.General().NumberOfZones(); ++i) Try([&] { defaults(a.Zone(i)); });
    } else {
        Try([&] { defaults(a.Zone(current)); });
    }
    // A reference to the stored zone, so the reads below see the defaults just written.
    const ZoneData& z = a.Zone(current);
    // The fan rating list, its unit, range and efficiency lock follow the rating just stored.
    Try([&] {
        app::EventsSuppressed quiet(s_.input);
        app::SelectComboByItemData(s_.input, *cmbZoneHtgFanStatic, ToStored(z.HeatingUnitFanSpec()),
                                   true);
        // With events suppressed this call only refreshes the caption, tag and lock; it returns
        // before its own write. The list already matches the stored rating, so it does not reset
        // the numbers either.
        HeatingUnitFanSpecClick();
    });
    auto show = [&](TextBox& box, float v, int unit) {
        Try([&] {
            app::EventsSuppressed quiet(s_.input);
            if (box.Locked())
                box.Text("");
            else
                app::ShowValue(s_.input, box, v, unit);
        });
    };
    show(*txtZoneHtgTripTemp, z.HeatingUnitTripTemp(), 38);
    show(*txtZoneHtgSupplyTemp, z.HeatingUnitSupplyTemp(), 38);
    show(*txtZoneHtgFanStatic, z.HeatingUnitFanValue(),
         z.HeatingUnitFanSpec() == FanPerformance::StaticPressure ? 55 : 0);
    show(*txtZoneHtgFanEfficiency, z.HeatingUnitFanEfficiency() * 100.0f, 0);
    if (!s_.input.g_bEventsEnabled) return;
    WritePanelZone(2, [type](ZoneData& d) { d.SetHeatingUnitType(type); });
}

// Serves both as the click handler and as a refresh called by HeatingUnitTypeClick. That is why
// the events check comes just before the write and not at the top.
void ZoneTabs::HeatingUnitFanSpecClick() {
    const long code = f_.GetSelectedItemData(*cmbZoneHtgFanStatic);
    if (code < 0) return;
    const FanPerformance spec = KindFromStored<FanPerformance>(code);
    if (IsKnownKind(spec)) {
        const bool si = s_.input.UnitCaption().UnitType() == 1;
        const ZoneData& z = Sys().Zone(static_cast<int>(CurrentHeatingUnitZone()));
        Try([&] {
            lblZoneHtgFan->Caption(spec == FanPerformance::BrakeHorsepower ? "BHP"
                                   : spec == FanPerformance::MotorKW       ? "kW"
                                   : si                                    ? "Pa"
                                                                           : "in. wg.");
        });
        Try([&] {
            txtZoneHtgFanStatic->Tag(
                items::FanValueTag(spec, si, items::HeatingUnitFanValueLimits()));
        });
        // Only a real change of rating resets the numbers, since a value in one unit means nothing
        // in another. The comparison needs the old rating, so the new one must not be stored
        // before this point.
        if (spec != z.HeatingUnitFanSpec()) {
            if (spec == FanPerformance::MotorKW) {
                Try([&] { txtZoneHtgFanStatic->Text("0"); });
                Try([&] { txtZoneHtgFanEfficiency->Text("100"); });
            } else {
                Try([&] {
                    txtZoneHtgFanEfficiency->Text(spec == FanPerformance::BrakeHorsepower ? "100"
                                                                                          : "50");
                });
                Try([&] { txtZoneHtgFanStatic->Text("0"); });
            }
        }
        // Efficiency applies to static pressure alone. It is unlocked only while the rating list
        // is enabled, otherwise a unit without a fan would get an open efficiency box.
        if (spec != FanPerformance::StaticPressure)
            Try([&] { SetTextLocked(*txtZoneHtgFanEfficiency, true); });
        else if (cmbZoneHtgFanStatic->Enabled())
            Try([&] { SetTextLocked(*txtZoneHtgFanEfficiency, false); });
    }
    if (!s_.input.g_bEventsEnabled) return;
    WritePanelZone(2, [spec](ZoneData& d) { d.SetHeatingUnitFanSpec(spec); });
}

// Fills the whole panel. The source options come before the stored source is selected, and the
// zone names before the first zone is loaded, because each selection needs its list filled.
void ZoneTabs::LoadHeatingUnitPanel() {
    AirSystemData& a = Sys();
    Try([&] { SetZoneHeatSourceOptions(); });
    Try([&] { (*chkAllZonesSame)[2].Value(a.Zone(1).HeatingUnitSameForAllZones() ? 1 : 0); });
    Try([&] { FillZoneNames((*cmbZoneName)[2], a.Zone(1).HeatingUnitSameForAllZones()); });
    Try([&] {
        auto& scr = (*f_.scrZones)[2];
        // A scroll bar already at 1 would report no change, so zone 1 is loaded directly. From 3,
        // say, setting it to 1 leaves the loading to its change handler.
        if (scr.Value() == 1)
            LoadZoneHeatingUnit(1);
        else
            scr.Value(1);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbZoneUnitHeatSource,
                                   ToStored(a.ZoneComponents().ZoneUnitHeatSource()), true);
    });
    Try([&] { ZoneUnitHeatSchedule->Value(a.ZoneComponents().ZoneUnitSchedule()); });
    Try([&] {
        ChecklistEntry& e = (*f_.QZTChkBx1)[18];
        // Leaves only this Try block. An entry whose kind is not 0 keeps its value and is not
        // derived from the zones.
        if (e.Kind() != 0) return;
        bool any = false;
        for (int i = 1; i <= a.General().NumberOfZones() && !any; ++i)
            any = a.Zone(i).HeatingUnitType() != ZoneHeatingUnit::None;
        // One zone with a unit is enough to tick the entry, and ValidateHeatingUnits checks the
        // panel only when it is ticked.
        e.Value(any ? 1 : 0);
    });
}

// Checks at OK the boxes that the stored type of each zone puts to use. A type with neither
// outdoor control nor a fan has nothing to check and passes.
bool ZoneTabs::ValidateHeatingUnits() {
    if ((*f_.QZTChkBx1)[18].Value() != 1) return true;
    AirSystemData& a = Sys();
    // When all zones are the same, checking one stands for all of them.
    const int zones = a.Zone(1).HeatingUnitSameForAllZones() ? 1 : a.General().NumberOfZones();
    return ZonePanelPasses(2, zones, [&] {
        const ZoneData& z = a.Zone(static_cast<int>(CurrentHeatingUnitZone()));
        const ZoneHeatingUnit type = z.HeatingUnitType();
        const bool fan = IsFanCoilUnit(type);
        bool ok = true;
        auto check = [&](const NumericField& fd) {
            // Starts as false so that a check that fails to finish counts as not passed. The check
            // runs before the result is combined, so later boxes are still checked after one has
            // failed.
            bool good = false;
            Try([&] { good = ValidateNumericField(s_.input, fd); });
            ok = ok && good;
        };
        if (IsOATControlledUnit(type)) check(heatingUnitFields_[0]);
        if (fan) {
            check(heatingUnitFields_[1]);
            check(heatingUnitFields_[2]);
            // For the other ratings the efficiency box is locked, so the user could not correct a
            // value rejected there.
            if (z.HeatingUnitFanSpec() == FanPerformance::StaticPressure)
                check(heatingUnitFields_[3]);
        }
        return ok;
    });
}

}  // namespace m44::editors
