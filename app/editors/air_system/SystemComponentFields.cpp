// The System Components tab's inputs tied to the system: each numeric box bound to the
// member it stores, and the events of the tab's lists, options and pickers.
#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

void frmSystem::BindFields() {
    auto& in = s_.input;
    auto bind = [&](TextBox* box, int unit, std::function<void(double)> store, bool percent,
                    bool whole = false, TextBox* related = nullptr, int code = 0) {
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
            box->OnLostFocus.Connect(
                [box, pending] { *pending = Round(app::ParseNumber(box->Text()), 0); });
            f.storeOnLeave = false;
            f.afterLeave = [pending, store = f.store] {
                try {
                    store(*pending);
                } catch (const RuntimeError&) {
                }
            };
        }
        BindNumericField(in, f);
        fields_[box] = f;
    };
    auto F = [](double v) { return static_cast<float>(v); };
    auto I = [](double v) { return static_cast<std::int16_t>(v); };
    bind(
        txtMinAirflow, 0, [this, F](double v) { obj_->Ventilation().SetMinimumAirflow(F(v)); },
        true);
    bind(
        txtDamperLeakRate, 0, [this, I](double v) { obj_->Ventilation().SetDamperLeakRate(I(v)); },
        false, true);
    auto L = [](double v) { return static_cast<std::int32_t>(v); };
    bind(
        txtMinCO2Diff, 0, [this, L](double v) { obj_->Ventilation().SetMinCO2Differential(L(v)); },
        false, true);
    // After the store on leaving, so the new tag reads the minimum just stored.
    txtMinCO2Diff->OnLostFocus.Connect([this] { Try([&] { SetMaxCO2Tag(); }); });
    bind(
        txtMaxCO2Diff, 0, [this, L](double v) { obj_->Ventilation().SetMaxCO2Differential(L(v)); },
        false, true);
    bind(
        txtOACO2Level, 0, [this, L](double v) { obj_->Ventilation().SetOutdoorCO2Level(L(v)); },
        false, true);
    bind(
        txtEconomizerUpperCutoff, 38,
        [this, F](double v) { obj_->Economizer().SetUpperCutoff(F(v)); }, false);
    bind(
        txtEconomizerLowerCutoff, 38,
        [this, F](double v) { obj_->Economizer().SetLowerCutoff(F(v)); }, false, false,
        txtEconomizerUpperCutoff, 6);
    bind(
        txtReclaimThermalEfficiency, 0,
        [this, F](double v) { obj_->VentReclaim().SetThermalEfficiency(F(v)); }, true);
    bind(
        txtReclaimInputKW, 0, [this, F](double v) { obj_->VentReclaim().SetInputPower(F(v)); },
        false);
    bind(
        txtPrecoolSetpoint, 38, [this, F](double v) { obj_->PrecoolCoil().SetSetpoint(F(v)); },
        false);
    bind(
        txtPrecoolCoilBypassFactor, 0,
        [this, F](double v) { obj_->PrecoolCoil().SetBypassFactor(F(v)); }, false);
    bind(
        txtPreheatSetpoint, 38, [this, F](double v) { obj_->PreheatCoil().SetSetpoint(F(v)); },
        false);
    bind(
        txtHumidifierMinSetpoint, 0,
        [this, F](double v) { obj_->Humidifier().SetMinRHSetpoint(F(v)); }, true);
    {
        NumericField f;
        f.box = txtHumidifierInputPower;
        f.unitCode = [this] {
            const int src = obj_ ? obj_->Humidifier().EnergySource() : 3;
            return src == 3 ? 59 : (src == 4 || src == 6) ? 60 : 0;
        };
        f.store = [this, F](double v) { obj_->Humidifier().SetInputPower(F(v)); };
        BindNumericField(in, f);
        fields_[f.box] = f;
    }
    bind(
        txtDehumidiferSetpoint, 0,
        [this, F](double v) { obj_->Dehumidifier().SetMaxRHSetpoint(F(v)); }, true);
    {
        NumericField f;
        f.box = txtCoolingDesignValue;
        f.unitCode = [this] {
            const long spec = obj_ ? obj_->CoolingCoil().DesignValueSpec() : 0;
            return spec == 1 ? 13 : spec == 2 ? 15 : 38;
        };
        f.store = [this, F](double v) { obj_->CoolingCoil().SetDesignValue(F(v)); };
        f.afterLeave = [this] { Try([&] { SetCoolingMaxTempTag(); }); };
        BindNumericField(in, f);
        fields_[f.box] = f;
    }
    bind(
        txtCoolingMaxTemp, 38,
        [this, F](double v) { obj_->CoolingCoil().SetResetSupplyTemp(F(v)); }, false);
    bind(
        txtCoolingBypassAirflow, 0,
        [this, I](double v) { obj_->CoolingCoil().SetBypassAirflow(I(v)); }, false, true);
    bind(
        txtCoolingChangeoverTime, 0,
        [this, I](double v) { obj_->CoolingCoil().SetChangeoverTime(I(v)); }, false, true);
    bind(
        txtCoolingBypass, 0, [this, F](double v) { obj_->CoolingCoil().SetBypassFactor(F(v)); },
        false);
    bind(
        txtCoolingOATMin, 38, [this, F](double v) { obj_->CoolingCoil().SetResetMinOAT(F(v)); },
        false);
    bind(
        txtCoolingOATMax, 38, [this, F](double v) { obj_->CoolingCoil().SetResetMaxOAT(F(v)); },
        false, false, txtCoolingOATMin, 8);
    bind(
        txtHeatingDesignValue, 38,
        [this, F](double v) { obj_->HeatingCoil().SetDesignValue(F(v)); }, false);
    bind(
        txtHeatingMin, 38, [this, F](double v) { obj_->HeatingCoil().SetResetSupplyTemp(F(v)); },
        false, false, txtHeatingDesignValue, 6);
    bind(
        txtHeatingOATMin, 38, [this, F](double v) { obj_->HeatingCoil().SetResetMinOAT(F(v)); },
        false);
    bind(
        txtHeatingOATMax, 38, [this, F](double v) { obj_->HeatingCoil().SetResetMaxOAT(F(v)); },
        false, false, txtHeatingOATMin, 8);
    auto fan = [this](int f) -> items::FanData& {
        return f == 0 ? obj_->SupplyFan() : f == 1 ? obj_->HotDeckFan() : obj_->ReturnFan();
    };
    for (int f = 0; f < 3; ++f) {
        // Stored only while change events are on and again on leaving, so that showing a
        // value never writes it back rounded.
        NumericField v;
        v.box = txtFanValue[f];
        v.unitCode = [this, fan, f] { return obj_ && fan(f).PerformanceSpec() == 1 ? 55 : 0; };
        v.store = [fan, f, F](double x) { fan(f).SetValue(F(x)); };
        BindNumericField(in, v);
        fields_[v.box] = v;
        bind(
            txtFanEfficiency[f], 0, [fan, f, F](double x) { fan(f).SetEfficiency(F(x)); }, true);
        for (int i = 1; i <= 11; ++i) {
            NumericField p;
            p.box = &(*txtFanPercentKW[f])[i];
            p.storeOnLeave = false;
            BindNumericField(in, p);
            fields_[p.box] = p;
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
        f.store = [this, F](double v) { obj_->Zone(1).SetOccCoolingSetpoint(F(v)); };
        f.onFocus = [this] { txtAvgZoneTemp->Tag("35,120/##0.0"); };
        BindNumericField(in, f);
        fields_[f.box] = f;
    }
    bind(
        txtSupplyDuctHeatGain, 0,
        [this, I](double v) { obj_->SupplyDuct().SetHeatGainPercent(I(v)); }, false, true);
    bind(
        txtSupplyDuctLeakage, 0,
        [this, I](double v) { obj_->SupplyDuct().SetLeakagePercent(I(v)); }, false, true);
    bind(
        txtReturnDuctWall, 0,
        [this, I](double v) { obj_->ReturnPlenum().SetWallHeatGainPercent(I(v)); }, false, true);
    bind(
        txtReturnDuctRoof, 0,
        [this, I](double v) { obj_->ReturnPlenum().SetRoofHeatGainPercent(I(v)); }, false, true);
    bind(
        txtReturnDuctLight, 0,
        [this, I](double v) { obj_->ReturnPlenum().SetLightingHeatGainPercent(I(v)); }, false,
        true);
}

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
        txtName->SetBackColor(txtName->Text().empty() ? 255 : vbWhite);
        Status("Ready");
    });
    txtNumZones->OnChange.Connect([this] { NumZonesChange(); });
    txtNumZones->OnGotFocus.Connect([this] { app::ShowValidRange(s_.input, *txtNumZones, 0); });
    txtNumZones->OnLostFocus.Connect([this] {
        Try([&] { app::ShowTypedValue(s_.input, *txtNumZones); });
        Try([&] { s_.input.TxtVal().ValidateFixedRange(*txtNumZones, 0); });
        Status("Ready");
    });
    cmbEquipClass->OnClick.Connect([this] { EquipClassClick(); });
    cmbSystemType->OnClick.Connect([this] { SystemTypeClick(); });
    optVentilation->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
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
                obj_->Economizer().SetControlType(GetSelectedItemData(*cmbEconomizerType));
            });
    });
    cmbHumidifierType->OnClick.Connect([this] { HumidifierTypeClick(); });
    for (auto [combo, which] : {std::pair{cmbCoolingSource, 0}, std::pair{cmbHeatingSource, 1},
                                std::pair{cmbPrecoolSource, 2}, std::pair{cmbPreheatSource, 3},
                                std::pair{cmbDehumidHeatSource, 4}})
        combo->OnClick.Connect([this, c = combo, w = which] { SourceClick(*c, w); });
    cmbCoolingCapacityControl->OnClick.Connect([this] { CoolingCapacityClick(); });
    cmbCoolingDesignValueSpec->OnClick.Connect([this] { CoolingDesignSpecClick(); });
    for (ComboBox* m : {cmbVADVentSizingMethod, cmbCCDVentSizingMethod})
        m->OnClick.Connect([this, m] {
            const long method = GetSelectedItemData(*m);
            if (method < 0 || !s_.input.g_bEventsEnabled || !obj_) return;
            Try([&] { obj_->Ventilation().SetSizingMethod(static_cast<std::int16_t>(method)); });
        });
    cmbHeatingCapacityControl->OnClick.Connect([this] { HeatingCapacityClick(); });
    optReclaim->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            if (!o.Value() || !s_.input.g_bEventsEnabled || !obj_) return;
            Try([&] { obj_->VentReclaim().SetReclaimType(o.Index()); });
        });
    });
    for (int coil = 0; coil < 2; ++coil)
        (coil == 0 ? optPrecoolPosition : optPreheatPosition)
            ->OnEach([this, coil](OptionButton& o) {
                o.OnClick.Connect([this, coil, &o] {
                    if (!o.Value() || !s_.input.g_bEventsEnabled || !obj_) return;
                    auto& c = coil == 0 ? obj_->PrecoolCoil() : obj_->PreheatCoil();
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
            const bool plenum = o.Index() == 1;
            // A plenum starts from its typical shares (wall 0 %, roof 70 %, lighting 30 %);
            // a ducted return has none. The boxes store their numbers while events are on;
            // their emptied texts store nothing, so a ducted return's zeros are set here.
            const char* shares[3] = {"0", "70", "30"};
            TextBox* boxes[3] = {txtReturnDuctWall, txtReturnDuctRoof, txtReturnDuctLight};
            for (int k = 0; k < 3; ++k) {
                Try([&] { boxes[k]->Text(plenum ? shares[k] : ""); });
                SetControlEnabled(*boxes[k], plenum);
            }
            if (s_.input.g_bEventsEnabled && obj_)
                Try([&] {
                    auto& r = obj_->ReturnPlenum();
                    r.SetReturnVia(plenum);
                    if (plenum) return;
                    r.SetWallHeatGainPercent(0);
                    r.SetRoofHeatGainPercent(0);
                    r.SetLightingHeatGainPercent(0);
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
