// The System Components tab's inputs tied to the system: each numeric box bound to the
// member it stores, and the events of the tab's lists, options and pickers.
#include <array>
#include <string>

#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

// The meaning is set together with the number, so a heating value typed as a temperature can't end
// up stored under some other meaning the coil still held.
void SetHeatingSupplyTemp(AirSystemData& a, float v) {
    a.HeatingCoil().SetDesignValueSpec(CoilDesignValueSpec::SupplyTemperature);
    a.HeatingCoil().SetDesignValue(v);
}

namespace {
float F(double v) { return static_cast<float>(v); }
std::int16_t I(double v) { return static_cast<std::int16_t>(v); }
std::int32_t L(double v) { return static_cast<std::int32_t>(v); }

// A box that stores its number straight into one member of the system: unit code, whether
// it shows a fraction as per cent or takes whole numbers, and the box whose value bounds
// its range (with the validator's range code).
struct MemberBox {
    // A pointer to a form member, not a control: the table exists before any form does, and
    // BindFields resolves each entry against its own form with this->*m.box.
    TextBox* frmSystem::*box;
    int unit;
    // A plain function pointer, so the lambdas in the table can't capture anything. The system to
    // write to is handed in on each call, which keeps the table free of any one form or system.
    void (*store)(AirSystemData&, double);
    bool percent = false;
    bool whole = false;
    // Null means the range stands alone, and rangeCode then stays 0. An entry that names a related
    // box also gives the code, such as the lower economizer cutoff, bounded by the upper cutoff
    // with code 6.
    TextBox* frmSystem::*related = nullptr;
    int rangeCode = 0;
};

// clang-format off
const MemberBox kMemberBoxes[] = {
    {&frmSystem::txtMinAirflow, 0,
     [](AirSystemData& a, double v) { a.Ventilation().SetMinimumAirflow(F(v)); }, true},
    {&frmSystem::txtDamperLeakRate, 0,
     [](AirSystemData& a, double v) { a.Ventilation().SetDamperLeakRate(I(v)); }, false, true},
    {&frmSystem::txtMinCO2Diff, 0,
     [](AirSystemData& a, double v) { a.Ventilation().SetMinCO2Differential(L(v)); }, false, true},
    {&frmSystem::txtMaxCO2Diff, 0,
     [](AirSystemData& a, double v) { a.Ventilation().SetMaxCO2Differential(L(v)); }, false, true},
    {&frmSystem::txtOACO2Level, 0,
     [](AirSystemData& a, double v) { a.Ventilation().SetOutdoorCO2Level(L(v)); }, false, true},
    {&frmSystem::txtEconomizerUpperCutoff, 38,
     [](AirSystemData& a, double v) { a.Economizer().SetUpperCutoff(F(v)); }},
    {&frmSystem::txtEconomizerLowerCutoff, 38,
     [](AirSystemData& a, double v) { a.Economizer().SetLowerCutoff(F(v)); }, false, false,
     &frmSystem::txtEconomizerUpperCutoff, 6},
    {&frmSystem::txtReclaimThermalEfficiency, 0,
     [](AirSystemData& a, double v) { a.VentReclaim().SetThermalEfficiency(F(v)); }, true},
    {&frmSystem::txtReclaimInputKW, 0,
     [](AirSystemData& a, double v) { a.VentReclaim().SetInputPower(F(v)); }},
    {&frmSystem::txtPrecoolSetpoint, 38,
     [](AirSystemData& a, double v) { a.PrecoolCoil().SetSetpoint(F(v)); }},
    {&frmSystem::txtPrecoolCoilBypassFactor, 0,
     [](AirSystemData& a, double v) { a.PrecoolCoil().SetBypassFactor(F(v)); }},
    {&frmSystem::txtPreheatSetpoint, 38,
     [](AirSystemData& a, double v) { a.PreheatCoil().SetSetpoint(F(v)); }},
    {&frmSystem::txtHumidifierMinSetpoint, 0,
     [](AirSystemData& a, double v) { a.Humidifier().SetMinRHSetpoint(F(v)); }, true},
    {&frmSystem::txtDehumidiferSetpoint, 0,
     [](AirSystemData& a, double v) { a.Dehumidifier().SetMaxRHSetpoint(F(v)); }, true},
    {&frmSystem::txtCoolingMaxTemp, 38,
     [](AirSystemData& a, double v) { a.CoolingCoil().SetResetSupplyTemp(F(v)); }},
    {&frmSystem::txtCoolingBypassAirflow, 0,
     [](AirSystemData& a, double v) { a.CoolingCoil().SetBypassAirflow(I(v)); }, false, true},
    {&frmSystem::txtCoolingChangeoverTime, 0,
     [](AirSystemData& a, double v) { a.CoolingCoil().SetChangeoverTime(I(v)); }, false, true},
    {&frmSystem::txtCoolingBypass, 0,
     [](AirSystemData& a, double v) { a.CoolingCoil().SetBypassFactor(F(v)); }},
    {&frmSystem::txtCoolingOATMin, 38,
     [](AirSystemData& a, double v) { a.CoolingCoil().SetResetMinOAT(F(v)); }},
    {&frmSystem::txtCoolingOATMax, 38,
     [](AirSystemData& a, double v) { a.CoolingCoil().SetResetMaxOAT(F(v)); }, false, false,
     &frmSystem::txtCoolingOATMin, 8},
    {&frmSystem::txtHeatingDesignValue, 38,
     [](AirSystemData& a, double v) { SetHeatingSupplyTemp(a, F(v)); }},
    {&frmSystem::txtHeatingMin, 38,
     [](AirSystemData& a, double v) { a.HeatingCoil().SetResetSupplyTemp(F(v)); }, false, false,
     &frmSystem::txtHeatingDesignValue, 6},
    {&frmSystem::txtHeatingOATMin, 38,
     [](AirSystemData& a, double v) { a.HeatingCoil().SetResetMinOAT(F(v)); }},
    {&frmSystem::txtHeatingOATMax, 38,
     [](AirSystemData& a, double v) { a.HeatingCoil().SetResetMaxOAT(F(v)); }, false, false,
     &frmSystem::txtHeatingOATMin, 8},
    {&frmSystem::txtSupplyDuctHeatGain, 0,
     [](AirSystemData& a, double v) { a.SupplyDuct().SetHeatGainPercent(I(v)); }, false, true},
    {&frmSystem::txtSupplyDuctLeakage, 0,
     [](AirSystemData& a, double v) { a.SupplyDuct().SetLeakagePercent(I(v)); }, false, true},
    {&frmSystem::txtReturnDuctWall, 0,
     [](AirSystemData& a, double v) { a.ReturnPlenum().SetWallHeatGainPercent(I(v)); }, false,
     true},
    {&frmSystem::txtReturnDuctRoof, 0,
     [](AirSystemData& a, double v) { a.ReturnPlenum().SetRoofHeatGainPercent(I(v)); }, false,
     true},
    {&frmSystem::txtReturnDuctLight, 0,
     [](AirSystemData& a, double v) { a.ReturnPlenum().SetLightingHeatGainPercent(I(v)); },
     false, true},
};
// clang-format on

// The wall, roof and lighting shares (%) a return plenum starts from: its field table's.
std::array<int, 3> PlenumDefaultShares() {
    const items::Schema& schema = items::ReturnPlenumData::TheSchema();
    std::array<int, 3> shares{};
    // The order of these names fixes the order of the result: 0 wall, 1 roof, 2 lighting. The
    // return-air options in WireEvents index boxes and setters by the same positions, so a
    // reordering here must be repeated there.
    const char* fields[3] = {"WallHeatGainPercent", "RoofHeatGainPercent",
                             "LightingHeatGainPercent"};
    for (int k = 0; k < 3; ++k)
        shares[static_cast<size_t>(k)] =
            static_cast<int>(schema.Field(schema.Find(fields[k])).defaultValue);
    return shares;
}

// Builds the record for a box whose unit never changes; it connects nothing to BindNumericField
// itself, which is left to the caller. A whole-number box gets a two-step store: one handler
// parses the text on leaving, and afterLeave writes that number.
NumericField FixedUnitField(TextBox* box, int unit, std::function<void(double)> store, bool percent,
                            bool whole, TextBox* related, int code) {
    NumericField f;
    f.box = box;
    f.unitCode = [unit] { return unit; };
    f.store = std::move(store);
    f.percent = percent;
    f.whole = whole;
    f.related = related;
    f.rangeCode = code;
    if (whole) {
        // A whole-number member takes the typed number rounded (halves to even), not
        // the text rewritten in the box's format, which rounds halves up.
        auto pending = std::make_shared<double>(0);
        // Connected here, before the caller passes the record to BindNumericField, so the number
        // comes from the text as the user typed it. With halves going to even, 2.5 gives 2 and 3.5
        // gives 4. The shared pointer keeps the number alive for both lambdas and for copies of
        // the record.
        box->OnLostFocus.Connect(
            [box, pending] { *pending = Round(app::ParseNumber(box->Text()), 0); });
        f.storeOnLeave = false;
        // The lambda copies f.store because the store parameter was moved into the record above
        // and can't be used any more.
        f.afterLeave = [pending, store = f.store] {
            // A RuntimeError thrown by the setter ends here, so the rest of the leave handling
            // still runs. Exceptions of other types pass through.
            try {
                store(*pending);
            } catch (const RuntimeError&) {
            }
        };
    }
    return f;
}
}  // namespace

// Connects the boxes from the table first, then those whose unit or follow-up depends on the
// system's state. The stores look up obj_ when they run, so the form must have a system before a
// store can run.
void frmSystem::BindFields() {
    auto& in = s_.input;
    // Besides wiring the box, this keeps a copy of its record under the box pointer.
    // CoolingDesignSpecClick later fetches the record with fields_.at to replay a leave, and at
    // throws for a box that was not bound here.
    auto bind = [&](NumericField f) {
        BindNumericField(in, f);
        fields_[f.box] = f;
    };
    for (const MemberBox& m : kMemberBoxes) {
        // Reads obj_ at the time of the call, not now, so the box follows whichever system the
        // form holds then. The function pointer is copied out of the table entry.
        auto store = [this, set = m.store](double v) { set(*obj_, v); };
        bind(FixedUnitField(this->*m.box, m.unit, store, m.percent, m.whole,
                            m.related ? this->*m.related : nullptr, m.rangeCode));
    }
    // After the store on leaving, so the new tag reads the minimum just stored.
    txtMinCO2Diff->OnLostFocus.Connect([this] { Try([&] { SetMaxCO2Tag(); }); });
    // The dehumidifier's maximum humidity limits the humidifier's minimum, so leaving this box
    // rebuilds the other one's range. It is connected after the table's binding for the same
    // reason as the handler above.
    txtDehumidiferSetpoint->OnLostFocus.Connect([this] { Try([&] { SetHumidifierMinTag(); }); });
    {
        NumericField f;
        f.box = txtHumidifierInputPower;
        // The unit of its row of the table: electric or fuel input per pound of water; none
        // for a humidifier on the plant's heat.
        f.unitCode = [this] {
            // Before a system is loaded the box is treated as electric, so the unit lookup still
            // has a source to work from.
            const HeatSource src =
                obj_ ? obj_->Humidifier().EnergySource() : HeatSource::ElectricResistance;
            const auto limit = items::HumidifierInputLimit(src);
            return limit ? items::EditorLimitOf(*limit).unitCode : 0;
        };
        f.store = [this](double v) { obj_->Humidifier().SetInputPower(F(v)); };
        bind(f);
    }
    {
        NumericField f;
        f.box = txtCoolingDesignValue;
        f.unitCode = [this] {
            const long spec = obj_ ? ToStored(obj_->CoolingCoil().DesignValueSpec()) : 0;
            // Stored meaning 1 uses unit 13, meaning 2 uses unit 15 and the rest use 38.
            // CoolingDesignSpecClick converts its defaults with the same pairs, so the two places
            // must change together.
            return spec == 1 ? 13 : spec == 2 ? 15 : 38;
        };
        f.store = [this](double v) { obj_->CoolingCoil().SetDesignValue(F(v)); };
        // The design supply temperature is the lower limit of the reset's maximum temperature, so
        // that range is rebuilt once the new design value has been stored.
        f.afterLeave = [this] { Try([&] { SetCoolingMaxTempTag(); }); };
        bind(f);
    }
    // Index 0 is the supply fan, 1 the hot deck fan and 2 the return fan, as in the fan control
    // arrays. The return type is spelled out as a reference; a deduced one would be a copy, and
    // edits would be lost.
    auto fan = [this](int f) -> items::FanData& {
        return f == 0 ? obj_->SupplyFan() : f == 1 ? obj_->HotDeckFan() : obj_->ReturnFan();
    };
    for (int f = 0; f < 3; ++f) {
        // Stored only while change events are on and again on leaving, so that showing a
        // value never writes it back rounded.
        NumericField v;
        v.box = txtFanValue[f];
        // The unit is asked for again on each use because the user can switch the performance
        // measure: 55 for static pressure, 0 for the other measures. The helper lambda is captured
        // by value since it is a local that ends with this method.
        v.unitCode = [this, fan, f] {
            return obj_ && fan(f).PerformanceSpec() == FanPerformance::StaticPressure ? 55 : 0;
        };
        v.store = [fan, f](double x) { fan(f).SetValue(F(x)); };
        bind(v);
        bind(FixedUnitField(
            txtFanEfficiency[f], 0, [fan, f](double x) { fan(f).SetEfficiency(F(x)); }, true, false,
            nullptr, 0));
        for (int i = 1; i <= 11; ++i) {
            NumericField p;
            p.box = &(*txtFanPercentKW[f])[i];
            // These boxes get no store function, so leaving one must not try to write. Their index
            // runs from 1 to 11, and typing in one only marks that fan's curve as edited.
            p.storeOnLeave = false;
            bind(p);
            // OK takes the curve from the boxes only when the user typed into them: the
            // boxes show whole per cents and would round a finer stored curve.
            p.box->OnChange.Connect([this, f] {
                if (s_.input.g_bEventsEnabled) curveTyped_[static_cast<size_t>(f)] = true;
            });
        }
    }
    {
        NumericField f;
        f.box = txtAvgZoneTemp;
        f.unitCode = [] { return 38; };
        // The average zone temperature is kept in zone 1's occupied cooling setpoint, so this box
        // and that zone field share one number.
        f.store = [this](double v) { obj_->Zone(1).SetOccCoolingSetpoint(F(v)); };
        // The range is put on the box when it gains focus, so it is current even if the tag was
        // changed or never set before.
        f.onFocus = [this] {
            txtAvgZoneTemp->Tag(
                items::EditorTag(items::EditorLimitId::TemperingAverageZoneTemperature));
        };
        bind(f);
    }
}

// Connects events only. Most handlers that write to the system first check that change events are
// on and that a system is loaded, so filling a control from code doesn't write its value back.
void frmSystem::WireEvents() {
    WireSchedules();
    SSTab1->OnTabClick.Connect([this](int previous) { TabClick(previous); });
    SSTab1->OnGotFocus.Connect([this] { Status("Ready"); });
    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { qzt::ShowHelp(s_, 60000); });
    txtName->OnChange.Connect([this] { NameChange(); });
    txtName->OnGotFocus.Connect([this] {
        Status("Input Range: 1 to 32 characters");
        app::SelectAllText(*txtName);
    });
    txtName->OnLostFocus.Connect([this] {
        // VB colours keep red in the low byte, so 255 is pure red: an empty name is marked when
        // the user leaves the box, and any text turns it white again.
        txtName->SetBackColor(txtName->Text().empty() ? 255 : vbWhite);
        Status("Ready");
    });
    txtNumZones->OnChange.Connect([this] { NumZonesChange(); });
    txtNumZones->OnGotFocus.Connect([this] { app::ShowValidRange(s_.input, *txtNumZones, 0); });
    txtNumZones->OnLostFocus.Connect([this] {
        // Display first, range check second, each in its own Try, so an error in one step doesn't
        // keep the next step or the status reset from running.
        Try([&] { app::ShowTypedValue(s_.input, *txtNumZones); });
        Try([&] { s_.input.TxtVal().ValidateFixedRange(*txtNumZones, 0); });
        Status("Ready");
    });
    cmbEquipClass->OnClick.Connect([this] { EquipClassClick(); });
    cmbSystemType->OnClick.Connect([this] { SystemTypeClick(); });
    optVentilation->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            // Acts only for the button that is now on, so a click event from a button being
            // switched off changes nothing.
            if (o.Value()) VentilationClick(o.Index());
        });
    });
    QZTChkBx1->OnEach([this](ChecklistEntry& e) {
        e.OnStateChange.Connect([this, &e] { EntryStateChange(e.Index()); });
        e.OnGotFocus.Connect([this, &e] { EntryGotFocus(e.Index()); });
    });
    btnEquipmentData->OnEach([this](CommandButton& b) {
        b.OnClick.Connect([this, &b] { EquipmentButtonClick(b.Index()); });
    });
    cmbEconomizerType->OnClick.Connect([this] {
        if (s_.input.g_bEventsEnabled && obj_)
            Try([&] {
                obj_->Economizer().SetControlType(
                    KindFromStored<EconomizerControl>(GetSelectedItemData(*cmbEconomizerType)));
            });
    });
    cmbHumidifierType->OnClick.Connect([this] { HumidifierTypeClick(); });
    // These numbers are what SourceClick takes as its second argument: 0 to 3 name a coil
    // directly, while 4 is the reheat list, which SourceClick maps to coil 1 or 3.
    for (auto [combo, which] : {std::pair{cmbCoolingSource, 0}, std::pair{cmbHeatingSource, 1},
                                std::pair{cmbPrecoolSource, 2}, std::pair{cmbPreheatSource, 3},
                                std::pair{cmbDehumidHeatSource, 4}})
        combo->OnClick.Connect([this, c = combo, w = which] { SourceClick(*c, w); });
    cmbCoolingCapacityControl->OnClick.Connect([this] { CoolingCapacityClick(); });
    cmbCoolingDesignValueSpec->OnClick.Connect([this] { CoolingDesignSpecClick(); });
    for (ComboBox* m : {cmbVADVentSizingMethod, cmbCCDVentSizingMethod})
        m->OnClick.Connect([this, m] {
            // Two lists feed one member, the sizing method. A negative code means the list has no
            // choice, as while it is being refilled, and nothing is stored then.
            const long method = GetSelectedItemData(*m);
            if (method < 0 || !s_.input.g_bEventsEnabled || !obj_) return;
            Try([&] {
                obj_->Ventilation().SetSizingMethod(
                    KindFromStored<VentilationSizingMethod>(method));
            });
        });
    cmbHeatingCapacityControl->OnClick.Connect([this] { HeatingCapacityClick(); });
    optReclaim->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            if (!o.Value() || !s_.input.g_bEventsEnabled || !obj_) return;
            Try([&] {
                // The button's index is used as the stored code of the reclaim type, so the order
                // of the buttons on the form must match those codes.
                obj_->VentReclaim().SetReclaimType(KindFromStored<VentilationReclaim>(o.Index()));
            });
        });
    });
    for (int coil = 0; coil < 2; ++coil)
        (coil == 0 ? optPrecoolPosition : optPreheatPosition)
            ->OnEach([this, coil](OptionButton& o) {
                o.OnClick.Connect([this, coil, &o] {
                    if (!o.Value() || !s_.input.g_bEventsEnabled || !obj_) return;
                    auto& c = coil == 0 ? obj_->PrecoolCoil() : obj_->PreheatCoil();
                    // Button 1 stores true and the other stores false; both coils share this
                    // handler and differ only in the coil number captured.
                    Try([&] { c.SetPosition(o.Index() == 1); });
                });
            });
    optSupplyFanConfiguration->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            if (o.Value()) FanConfigurationClick(o.Index());
        });
    });
    for (int f = 0; f < 3; ++f) {
        cmbFanType[f]->OnClick.Connect([this, f] { FanTypeClick(f); });
        cmbFanSpec[f]->OnClick.Connect([this, f] { FanSpecClick(f); });
    }
    optDuctReturnVia->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            if (!o.Value()) return;
            // Button 1 is the plenum return, the same test EnableDuctInputs makes when it decides
            // which boxes are open.
            const bool plenum = o.Index() == 1;
            // A plenum starts from the shares its field table gives; a ducted return has
            // none. Each box is enabled before it is filled, so that no box is left empty
            // (and red) by a text a disabled box would not take, and the system takes the
            // same numbers the boxes show.
            const auto shares = PlenumDefaultShares();
            TextBox* boxes[3] = {txtReturnDuctWall, txtReturnDuctRoof, txtReturnDuctLight};
            for (int k = 0; k < 3; ++k) {
                SetControlEnabled(*boxes[k], plenum);
                Try([&] { boxes[k]->Text(plenum ? std::to_string(shares[k]) : ""); });
            }
            // The boxes above are filled in either case, but the system changes only when events
            // are on. Showing a stored system thus leaves its own shares alone, while a user's
            // choice replaces all three, with 0 for a ducted return.
            if (s_.input.g_bEventsEnabled && obj_)
                Try([&] {
                    auto& r = obj_->ReturnPlenum();
                    r.SetReturnVia(plenum);
                    r.SetWallHeatGainPercent(plenum ? shares[0] : 0);
                    r.SetRoofHeatGainPercent(plenum ? shares[1] : 0);
                    r.SetLightingHeatGainPercent(plenum ? shares[2] : 0);
                });
        });
    });
    for (MonthPicker* p :
         {CoolingSchedule, HeatingSchedule, PrecoolCoilSched, PreheatSched, VentReclaimSched}) {
        p->OnGotFocus.Connect([this] { Status("Pressed-down buttons mean ON"); });
        p->OnLostFocus.Connect([this] { Status("Ready"); });
    }
}

}  // namespace m44::editors
