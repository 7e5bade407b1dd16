// The System Components tab: the checklist handlers, the source, fan and humidifier lists,
// the numeric boxes of each component bound to their members, the loading of the tab and
// the checks at OK.
#include <cmath>

#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

namespace {
const std::vector<std::pair<long, const char*>> kCoolSources = {
    {0, "Any"}, {1, "Air-Cooled DX"}, {2, "Water-Cooled DX"}, {3, "Chilled Water"}};
const std::vector<std::pair<long, const char*>> kHeatSources = {{0, "Any"},
                                                                {1, "Air Source Heat Pump"},
                                                                {2, "Water Source Heat Pump"},
                                                                {3, "Electric Resistance"},
                                                                {4, "Combustion - Natural Gas"},
                                                                {5, "Combustion - Fuel Oil"},
                                                                {6, "Combustion - Propane"},
                                                                {7, "Hot Water"},
                                                                {8, "Steam"}};
// Central cooling and heating sources each equipment class offers.
std::vector<long> CoolingSourcesOf(long c) {
    switch (c) {
        case 1:
            return {0};
        case 2:
        case 4:
            return {1};
        case 3:
            return {1, 2};
        case 5:
            return {3};
        default:
            return {};
    }
}
std::vector<long> HeatingSourcesOf(long c) {
    switch (c) {
        case 1:
            return {0};
        case 2:
        case 4:
            return {1, 3, 4, 5, 6, 7, 8};
        case 3:
        case 5:
        case 6:
            return {3, 4, 5, 6, 7, 8};
        default:
            return {};
    }
}
const char* kFanTypes[] = {"Forward Curved",
                           "Forward Curved with Dampers",
                           "Forward Curved with Var. Freq. Drive",
                           "Forward Curved with Var. Speed Drive",
                           "Forward Curved with Inlet Guide Vanes",
                           "Backward Inclined or Airfoil (BI/AF)",
                           "BI/AF with Inlet Guide Vanes",
                           "BI/AF with Var. Freq. Drive",
                           "BI/AF with Var. Speed Drive",
                           "Controlled Pitch Axial",
                           "User-defined Fan"};
}  // namespace

void frmSystem::FillSources(ComboBox& combo, const std::vector<std::pair<long, const char*>>& all,
                            const std::vector<long>& offered) {
    const long previous = GetSelectedItemData(combo);
    combo.Clear();
    for (const auto& [code, text] : all)
        for (long o : offered)
            if (o == code) {
                combo.AddItem(text);
                combo.SetItemData(combo.NewIndex(), code);
            }
    if (!app::SelectComboByItemData(s_.input, combo, previous, true) && combo.ListCount() > 0)
        combo.ListIndex(0);
}

void frmSystem::FillSourceLists() {
    app::EventsSuppressed quiet(s_.input);
    const long c = obj_->General().EquipmentClass(), t = obj_->General().SystemType();
    cmbEconomizerType->Clear();
    const char* econ[] = {"Integrated enthalpy control", "Integrated dry-bulb control",
                          "Non-integrated dry-bulb control"};
    for (int i = 0; i < 3; ++i) {
        cmbEconomizerType->AddItem(econ[i]);
        cmbEconomizerType->SetItemData(cmbEconomizerType->NewIndex(), i + 1);
    }
    cmbHumidifierType->Clear();
    const std::pair<const char*, long> humid[] = {
        {"Self-contained Steam - Electric", 3}, {"Self-contained Steam - Natural Gas", 4},
        {"Self-contained Steam - Propane", 6},  {"Direct Steam Injection", 8},
        {"Heated Pan - Steam HX", 8},           {"Heated Pan - Hot Water HX", 7}};
    for (const auto& [text, source] : humid) {
        cmbHumidifierType->AddItem(text);
        cmbHumidifierType->SetItemData(cmbHumidifierType->NewIndex(), source);
    }
    for (int f = 0; f < 3; ++f) {
        cmbFanType[f]->Clear();
        for (int i = 0; i < 11; ++i) {
            cmbFanType[f]->AddItem(kFanTypes[i]);
            cmbFanType[f]->SetItemData(cmbFanType[f]->NewIndex(), i + 1);
        }
        cmbFanSpec[f]->Clear();
        const char* specs[] = {"BHP", "Total Static", "Motor kW"};
        for (int i = 0; i < 3; ++i) {
            cmbFanSpec[f]->AddItem(specs[i]);
            cmbFanSpec[f]->SetItemData(cmbFanSpec[f]->NewIndex(), i);
        }
    }
    // Sources each class offers; the central coils' lists come with their rules.
    std::vector<long> precool, preheat, dehum;
    switch (c) {
        case 1:
            precool = preheat = dehum = {0};
            break;
        case 2:
        case 3:
        case 4:
            precool = {1};
            preheat = dehum = {3, 4, 5, 6, 7, 8};
            break;
        case 5:
            precool = {3};
            preheat = t == 7 ? std::vector<long>{7, 8} : std::vector<long>{3, 4, 5, 6, 7, 8};
            dehum = {3, 4, 5, 6, 7, 8};
            break;
        case 6:
            precool = t == 14   ? std::vector<long>{1, 2}
                      : t >= 15 ? std::vector<long>{3}
                                : std::vector<long>{1};
            preheat = {3, 4, 5, 6, 7, 8};
            if (t == 14) preheat.insert(preheat.begin(), 2);
            dehum = {3, 4, 5, 6, 7, 8};
            break;
        default:
            break;
    }
    FillSources(*cmbPrecoolSource, kCoolSources, precool);
    FillSources(*cmbPreheatSource, kHeatSources, preheat);
    FillSources(*cmbDehumidHeatSource, kHeatSources, dehum);
    // Tempering ventilation, induction and terminal-unit systems keep their coils in a fixed
    // place; the others let the user put them before or after the mixing point.
    const bool shown = (t >= 1 && t <= 5) || (t >= 8 && t <= 11);
    for (auto [lbl, opts] : {std::pair{lblPrecoolPosition, optPrecoolPosition},
                             std::pair{lblPreheatPosition, optPreheatPosition}})
        Try([&] {
            lbl->SetVisible(shown);
            opts->OnEach([shown](OptionButton& o) { o.SetVisible(shown); });
        });
    const char* methods[] = {"Sum of space OA airflows", "ASHRAE Std 62-2001",
                             "ASHRAE Std 62-2001 (max only)"};
    for (ComboBox* m : {cmbVADVentSizingMethod, cmbCCDVentSizingMethod}) {
        m->Clear();
        // The maximum-only method applies to the variable-volume types 8 to 11.
        const int n = m == cmbVADVentSizingMethod && t >= 8 && t <= 11 ? 3 : 2;
        for (int i = 0; i < n; ++i) {
            m->AddItem(methods[i]);
            m->SetItemData(m->NewIndex(), i);
        }
    }
    SetCoolingAvailOptions();
    SetHeatingAvailOptions();
}

namespace {
const char* const kCapacityControls[5] = {
    "Constant Temp, Fan Cycled", "Constant Temp, Fan On", "Cycled or Staged Compressor, Fan On",
    "Temp. Reset by Greatest Zone Demand", "Temp. Reset by Outdoor Air Schedule"};
}  // namespace

// Refills `combo` with the (code, text) entries; the previous choice comes back quietly,
// else the first entry is chosen, which runs the list's click handling.
static void Refill(app::InputServices& in, ComboBox& combo, long previous,
                   const std::vector<std::pair<long, std::string>>& entries) {
    {
        app::EventsSuppressed quiet(in);
        combo.Clear();
        for (const auto& [code, text] : entries) {
            combo.AddItem(text);
            combo.SetItemData(combo.NewIndex(), code);
        }
        if (app::SelectComboByItemData(in, combo, previous, true)) return;
    }
    if (combo.ListCount() > 0) combo.ListIndex(0);
}

void frmSystem::SetCoolingAvailOptions() {
    if (!obj_) return;
    const long t = obj_->General().SystemType();
    const std::string flow = s_.input.UnitCaption().UnitCaption(13);
    const std::string area = s_.input.UnitCaption().UnitCaption(1);
    std::vector<std::pair<long, std::string>> meanings = {{0, "Supply Temp."}};
    if (t == 1 || t == 2) {
        meanings.emplace_back(1, "Supply " + flow);
        meanings.emplace_back(2, "Supply " + flow + "/" + area);
    }
    Try([&] {
        Refill(s_.input, *cmbCoolingDesignValueSpec,
               GetSelectedItemData(*cmbCoolingDesignValueSpec), meanings);
    });
    Try([&] {
        FillSources(*cmbCoolingSource, kCoolSources,
                    CoolingSourcesOf(obj_->General().EquipmentClass()));
    });
    std::vector<long> codes = t == 1              ? std::vector<long>{0, 2, 3, 4}
                              : t == 7 || t == 11 ? std::vector<long>{1}
                                                  : std::vector<long>{1, 2, 3, 4};
    std::vector<std::pair<long, std::string>> controls;
    for (long c : codes) controls.emplace_back(c, kCapacityControls[c]);
    Try([&] {
        Refill(s_.input, *cmbCoolingCapacityControl,
               GetSelectedItemData(*cmbCoolingCapacityControl), controls);
    });
    // Rows under the capacity control: VVT bypasses air and changes over instead of
    // resetting the supply temperature; four-pipe induction has neither.
    const bool vvt = t == 11, reset = t != 7 && t != 11, induction = t == 7;
    Try([&] { cmbCCDVentSizingMethod->SetVisible(induction); });
    Try([&] {
        for (Control* c :
             {static_cast<Control*>(txtCoolingMaxTemp), static_cast<Control*>(txtCoolingOATMin),
              static_cast<Control*>(txtCoolingOATMax)})
            c->SetVisible(reset);
        for (int r = 0; r < 3; ++r) {
            lblCentCool[static_cast<size_t>(r)]->SetVisible(reset || (vvt && r < 2));
            lblCentCoolUnits[static_cast<size_t>(r)]->SetVisible(reset);
        }
        txtCoolingBypassAirflow->SetVisible(vvt);
        txtCoolingChangeoverTime->SetVisible(vvt);
        lblBypassUnits->SetVisible(vvt);
        lblTimeUnits->SetVisible(vvt);
        if (induction) {
            lblCentCool[0]->Caption("&Ventilation Sizing Method");
        } else if (vvt) {
            lblCentCool[0]->Caption("Bypass Airflow");
            lblCentCool[1]->Caption("Changeover Time");
        } else {
            lblCentCool[0]->Caption("Ma&x Supply Temperature");
            lblCentCool[1]->Caption("OAT &for Min Supply Temp");
        }
        lblCentCool[0]->SetVisible(true);
    });
}

void frmSystem::SetHeatingCapacityOptions() {
    if (!obj_) return;
    const long t = obj_->General().SystemType();
    std::vector<long> codes;
    if (t == 1) {
        // A single-zone unit cycles its fan for both coils or for neither.
        if ((*QZTChkBx1)[7].Value() != 1)
            codes = {0, 2, 3, 4};
        else if (GetSelectedItemData(*cmbCoolingCapacityControl) == 0)
            codes = {0};
        else
            codes = {2, 3, 4};
    } else if (t == 11) {
        codes = {1};
    } else {
        codes = {1, 2, 3, 4};
    }
    std::vector<std::pair<long, std::string>> controls;
    for (long c : codes) controls.emplace_back(c, kCapacityControls[c]);
    Try([&] {
        Refill(s_.input, *cmbHeatingCapacityControl, obj_->HeatingCoil().CapacityControl(),
               controls);
    });
}

void frmSystem::SetHeatingAvailOptions() {
    if (!obj_) return;
    Try([&] {
        FillSources(*cmbHeatingSource, kHeatSources,
                    HeatingSourcesOf(obj_->General().EquipmentClass()));
    });
    SetHeatingCapacityOptions();
}

void frmSystem::EnableHeatingReset() {
    const long code = GetSelectedItemData(*cmbHeatingCapacityControl);
    if (code < 0 || code > 4) return;
    // Only a box that changes state is touched: an enabled one keeps its red mark.
    auto set = [this](TextBox& b, bool on) {
        if (!on || !b.Enabled()) SetControlEnabled(b, on);
    };
    set(*txtHeatingMin, code >= 3);
    set(*txtHeatingOATMin, code == 4);
    set(*txtHeatingOATMax, code == 4);
}

void frmSystem::HeatingCapacityClick() {
    const long code = GetSelectedItemData(*cmbHeatingCapacityControl);
    if (code < 0) return;
    EnableHeatingReset();
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    auto& cc = obj_->CoolingCoil();
    auto& hc = obj_->HeatingCoil();
    Try([&] { hc.SetCapacityControl(code); });
    Try([&] {
        // A cycled fan cycles for cooling too; the cooling side keeps its own otherwise.
        const long stored = hc.CapacityControl();
        if (stored == 0) {
            cc.SetFanCycled(true);
            hc.SetFanCycled(true);
            cc.SetCapacityControl(0);
        } else if (stored >= 1 && stored <= 4) {
            hc.SetFanCycled(false);
        }
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbCoolingCapacityControl, cc.CapacityControl(),
                                   true);
    });
}

void frmSystem::ForceDrawThrough() {
    const long t = ListedType(), c = ListedClass();
    if (!(t == 3 || t == 4 || t == 5 || t == 6 || t == 9 || c == 6)) return;
    if (c == 6 && obj_) Try([&] { obj_->SupplyFan().SetPresent(true); });
    // Its click stores draw-through while events are on.
    Try([&] { (*optSupplyFanConfiguration)[1].Value(true); });
    for (int i = 0; i < 2; ++i) SetControlEnabled((*optSupplyFanConfiguration)[i], false);
}

void frmSystem::SetVentFanRows() {
    if (!obj_) return;
    const bool six = obj_->General().SystemType() == 6;
    for (Control* c :
         {static_cast<Control*>(cmdVentFanSchedule), static_cast<Control*>(cmbVentFanSchedule),
          static_cast<Control*>(lblAvgZoneTemp), static_cast<Control*>(txtAvgZoneTemp)})
        Try([&] { c->SetVisible(six); });
    Try([&] {
        auto* deg = dynamic_cast<ControlArray<Label>*>(FindArray("lblDegF"));
        (*deg)[2].SetVisible(six);
    });
}

void frmSystem::HumidifierTypeClick() {
    const long source = GetSelectedItemData(*cmbHumidifierType);
    if (source < 0) return;
    const bool si = s_.input.UnitCaption().UnitType() == 1;
    auto fillEmpty = [&] {
        if (!txtHumidifierInputPower->Text().empty()) return;
        app::EventsSuppressed quiet(s_.input);
        txtHumidifierInputPower->Text("0.000");
    };
    if (source == 3 || source == 4 || source == 6) {
        // kBtu per pound for fuel in inch-pound units; kWh per pound or kilogram otherwise.
        const bool kbtu = source != 3 && !si;
        Try([&] { lblKBTUlb->SetVisible(kbtu); });
        Try([&] { lblHumidifierUnits->SetVisible(!kbtu); });
        SetControlEnabled(*txtHumidifierInputPower, true);
        Try(fillEmpty);
    } else if (source == 7 || source == 8) {
        // Steam and hot-water humidifiers take their energy from the plant.
        SetControlEnabled(*txtHumidifierInputPower, false);
    }
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    auto& h = obj_->Humidifier();
    Try([&] {
        h.SetHumidifierType(cmbHumidifierType->ListIndex());
        h.SetEnergySource(static_cast<std::int16_t>(source));
    });
    Try([&] {
        if (h.EnergySource() == 7 || h.EnergySource() == 8) {
            h.SetInputPower(0.0f);
            app::EventsSuppressed quiet(s_.input);
            txtHumidifierInputPower->Text("");
        }
    });
}

void frmSystem::FanConfigurationClick(int index) {
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    Try([&] { obj_->SupplyFan().SetConfiguration(index); });
}

void frmSystem::EnableDuctInputs() {
    if (ListedClass() == 6) {
        Try([&] { Find("lbl_txtSupplyDuctHeatGain")->SetEnabled(false); });
        Try([&] { Find("lbl_txtSupplyDuctLeakage")->SetEnabled(false); });
        SetControlEnabled(*txtSupplyDuctHeatGain, false);
        SetControlEnabled(*txtSupplyDuctLeakage, false);
    }
    const bool plenum = (*optDuctReturnVia)[1].Value();
    for (TextBox* b : {txtReturnDuctWall, txtReturnDuctRoof, txtReturnDuctLight})
        SetControlEnabled(*b, plenum);
}

void frmSystem::SetFanAvailOptions(int f) {
    if (!obj_) return;
    const long t = obj_->General().SystemType();
    for (int i = 1; i <= 11; ++i)
        Try([&] {
            TextBox& b = (*txtFanPercentKW[f])[i];
            if (t < 8 || t > 17) b.Text("");
            SetControlEnabled(b, false);
        });
    if (f == 0) ForceDrawThrough();
    if (f == 2) SetVentFanRows();
}

void frmSystem::SetMaxCO2Tag() {
    if (!obj_) return;
    txtMaxCO2Diff->Tag(CStr(obj_->Ventilation().MinCO2Differential() + 10) + ",99999/####0");
}

void frmSystem::EnableCO2Boxes() {
    const bool demand = GetSelectedItemData(*cmbAirflowControl) == 4;
    SetControlEnabled(*txtMinCO2Diff, demand);
    SetControlEnabled(*txtMaxCO2Diff, demand);
}

void frmSystem::EnableCoolingReset() {
    const long code = GetSelectedItemData(*cmbCoolingCapacityControl);
    if (code < 0) return;
    auto set = [this](TextBox& b, bool on) {
        if (!on || !b.Enabled()) SetControlEnabled(b, on);
    };
    set(*txtCoolingMaxTemp, code >= 3);
    set(*txtCoolingOATMin, code == 4);
    set(*txtCoolingOATMax, code == 4);
}

void frmSystem::CoolingCapacityClick() {
    const long code = GetSelectedItemData(*cmbCoolingCapacityControl);
    if (code < 0) return;
    EnableCoolingReset();
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    auto& cc = obj_->CoolingCoil();
    auto& hc = obj_->HeatingCoil();
    Try([&] { cc.SetCapacityControl(code); });
    Try([&] {
        const long stored = cc.CapacityControl();
        cc.SetFanCycled(stored == 0);
        hc.SetFanCycled(stored == 0);
        if (stored == 0)
            hc.SetCapacityControl(0);
        else if (stored >= 2 && hc.CapacityControl() == 0)
            hc.SetCapacityControl(stored);
    });
    Try([&] { SetHeatingCapacityOptions(); });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbHeatingCapacityControl, hc.CapacityControl(),
                                   true);
    });
}

void frmSystem::SetCoolingMaxTempTag() {
    if (!obj_) return;
    if (obj_->CoolingCoil().DesignValueSpec() != 0 ||
        GetSelectedItemData(*cmbCoolingDesignValueSpec) != 0)
        return;
    txtCoolingMaxTemp->Tag(CStr(obj_->CoolingCoil().DesignValue()) + ",95/##0.0");
}

void frmSystem::CoolingDesignSpecClick() {
    const long spec = GetSelectedItemData(*cmbCoolingDesignValueSpec);
    if (spec < 0) return;
    const std::string flow = s_.input.UnitCaption().UnitCaption(13);
    Try([&] {
        switch (spec) {
            case 0:
                txtCoolingDesignValue->Tag("35,95/##0.0");
                if (obj_)
                    txtCoolingMaxTemp->Tag(CStr(obj_->CoolingCoil().DesignValue()) + ",95/##0.0");
                lblCoolingDesignValueSpec->Caption(s_.input.UnitCaption().UnitCaption(38));
                break;
            case 1:
                txtCoolingDesignValue->Tag("1,9000000/######0.0");
                txtCoolingMaxTemp->Tag("35,95/##0.0");
                lblCoolingDesignValueSpec->Caption(flow);
                break;
            default:
                txtCoolingDesignValue->Tag(".01,99/#0.00");
                txtCoolingMaxTemp->Tag("35,95/##0.0");
                lblCoolingDesignValueSpec->Caption(flow + "/" +
                                                   s_.input.UnitCaption().UnitCaption(1));
                break;
        }
    });
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    Try([&] { obj_->CoolingCoil().SetDesignValueSpec(spec); });
    // The new meaning starts from its own default: 55 °F, 1 CFM or 0.01 CFM/ft².
    const double value = spec == 0 ? 55.0 : spec == 1 ? 1.0 : 0.01;
    const int unit = spec == 0 ? 38 : spec == 1 ? 13 : 15;
    Try([&] {
        txtCoolingDesignValue->Text(
            CStr(app::ToDisplayUnits(s_.input, static_cast<float>(value), unit)));
    });
    Try([&] { LeaveNumericField(s_.input, fields_.at(txtCoolingDesignValue)); });
}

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

namespace {
// Equipment data a coil takes when its source changes: what the equipment editor showed
// belonged to the old source. Design conditions are stored in °F.
template <class Coil>
void ResetDxData(Coil& c, double designOat) {
    c.SetDesignOAT(static_cast<float>(designOat));
    c.SetGrossCapacity(1.0f);
    c.SetCompressorPower(1.0f);
    c.SetEquipmentSetting1(1);
    c.SetCutoffOAT(55.0f);
    c.SetEquipmentSetting2(0);
    for (int i = 1; i <= 6; ++i) {
        c.SetEquipmentTable1(0.0, i);
        c.SetEquipmentTable3(0.0, i);
        c.SetEquipmentTable4(0.0, i);
        c.SetEquipmentTable6(0.0, i);
    }
    for (int i = 1; i <= 3; ++i) {
        c.SetEquipmentTable2(0.0, i);
        c.SetEquipmentTable5(0.0, i);
    }
}
// Electric resistance backs up the heat pumps and "Any"; a fuel or hot-water source is its
// own auxiliary heat; a water-source heat pump keeps what it had.
template <class Coil>
void SetAuxHeating(Coil& c, long source) {
    if (source == 0 || source == 1 || source == 3)
        c.SetAuxHeatingType(3);
    else if (source >= 4 && source <= 8)
        c.SetAuxHeatingType(source);
}
}  // namespace

void frmSystem::ResetCoilEquipment(int coil, long source) {
    AirSystemData& a = *obj_;
    // Water-cooled condensers are rated at a lower outdoor temperature.
    const double coolOat = source == 2 ? 85.0 : 95.0;
    switch (coil) {
        case 0: {
            auto& c = a.CoolingCoil();
            ResetDxData(c, coolOat);
            c.SetLowTempOperation(false);
            c.SetLowTempCutoffOAT(15.0f);
            break;
        }
        case 1: {
            auto& c = a.HeatingCoil();
            ResetDxData(c, 47.0);
            c.SetCutoffOAT(-15.0f);
            c.SetHeatingCapacity(1.0f);
            c.SetAverageEfficiency(85.0f);
            c.SetMiscElectricPower(0.0f);
            SetAuxHeating(c, source);
            break;
        }
        case 2:
        case 3: {
            auto& c = coil == 2 ? a.PrecoolCoil() : a.PreheatCoil();
            ResetDxData(c, coil == 2 ? coolOat : 70.0);
            c.SetLowTempOperation(false);
            c.SetLowTempCutoffOAT(15.0f);
            if (coil == 3) {
                SetAuxHeating(c, source);
                c.SetHeatingCapacity(1.0f);
                c.SetAverageEfficiency(85.0f);
                c.SetMiscElectricPower(0.0f);
            }
            break;
        }
        default:
            break;
    }
}

void frmSystem::SourceClick(ComboBox& combo, int which) {
    const long code = GetSelectedItemData(combo);
    if (code < 0) return;
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    AirSystemData& a = *obj_;
    const auto& g = a.General();
    // The dehumidifier reheats with the preheat coil's source on the ventilation side of
    // class 6 and type 6, else with the central heating coil's.
    const bool six = g.EquipmentClass() == 6 || g.SystemType() == 6;
    const int coil = which == 4 ? (six ? 3 : 1) : which;
    long stored = -1;
    Try([&] {
        stored = coil == 0   ? a.CoolingCoil().Source()
                 : coil == 1 ? a.HeatingCoil().Source()
                 : coil == 2 ? a.PrecoolCoil().Source()
                             : a.PreheatCoil().Source();
    });
    // Choosing the source already stored keeps the coil's equipment data; it also ends the
    // two reheat lists selecting each other.
    if (code == stored) return;
    bool changed = false;
    Try([&] {
        switch (coil) {
            case 0:
                a.CoolingCoil().SetSource(code);
                break;
            case 1:
                a.HeatingCoil().SetSource(code);
                break;
            case 2:
                a.PrecoolCoil().SetSource(code);
                break;
            default:
                a.PreheatCoil().SetSource(code);
                break;
        }
        changed = true;
    });
    if (!changed) return;
    // The central coils' lists are rebuilt for the new source at once, keeping choices.
    if (coil == 0) Try([&] { SetCoolingAvailOptions(); });
    if (coil == 1) Try([&] { SetHeatingAvailOptions(); });
    Try([&] { ResetCoilEquipment(coil, code); });
    m_nTabState[4] = 0;
    // The reheat list and the coil's own list show the same source.
    if (which == 4)
        Try([&] {
            app::SelectComboByItemData(s_.input, coil == 1 ? *cmbHeatingSource : *cmbPreheatSource,
                                       code, false);
        });
    else if (coil == 1 || (coil == 3 && six))
        Try([&] { app::SelectComboByItemData(s_.input, *cmbDehumidHeatSource, code, false); });
}

void frmSystem::FanTypeClick(int f) {
    const long type = GetSelectedItemData(*cmbFanType[f]);
    if (type < 1) return;
    items::FanData& fan = f == 0   ? obj_->SupplyFan()
                          : f == 1 ? obj_->HotDeckFan()
                                   : obj_->ReturnFan();
    if (type <= 10) {
        const auto& curve = m_nFanCurves[static_cast<size_t>(type)];
        Try([&] { app::ShowValue(s_.input, *txtFanEfficiency[f], curve[0], 0); });
        for (int i = 1; i <= 11; ++i)
            Try([&] {
                app::ShowValue(s_.input, (*txtFanPercentKW[f])[i], curve[static_cast<size_t>(i)],
                               0);
            });
    }
    if (!s_.input.g_bEventsEnabled) return;
    Try([&] { fan.SetFanType(type); });
    if (type <= 10) {
        const auto& curve = m_nFanCurves[static_cast<size_t>(type)];
        Try([&] { fan.SetEfficiency(curve[0] / 100.0f); });
        for (int i = 1; i <= 11; ++i)
            Try([&] { fan.SetPartLoadPower(curve[static_cast<size_t>(i)] / 100.0f, i); });
    }
}

void frmSystem::FanSpecClick(int f) {
    const long spec = GetSelectedItemData(*cmbFanSpec[f]);
    if (spec < 0) return;
    const bool si = s_.input.UnitCaption().UnitType() == 1;
    Try([&] {
        lblFanValueUnits[f]->Caption(spec == 0 ? "BHP" : spec == 2 ? "kW" : si ? "Pa" : "in. wg.");
    });
    Try([&] {
        txtFanValue[f]->Tag(spec == 1 ? (si ? "0,2490/###0" : "0,10/#0.00") : "0,1000/###0.00");
    });
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    items::FanData& fan = f == 0   ? obj_->SupplyFan()
                          : f == 1 ? obj_->HotDeckFan()
                                   : obj_->ReturnFan();
    Try([&] { fan.SetPerformanceSpec(spec); });
}

void frmSystem::LoadComponentsTab() {
    AirSystemData& a = *obj_;
    auto show = [&](TextBox* b, float v, int unit) {
        Try([&] { app::ShowValue(s_.input, *b, v, unit); });
    };
    show(txtMinAirflow, a.Ventilation().MinimumAirflow() * 100.0f, 0);
    show(txtDamperLeakRate, a.Ventilation().DamperLeakRate(), 0);
    Try([&] { LoadVentilation(); });
    for (ComboBox* m : {cmbVADVentSizingMethod, cmbCCDVentSizingMethod})
        Try([&] {
            app::SelectComboByItemData(s_.input, *m, a.Ventilation().SizingMethod(), true);
        });
    show(txtMinCO2Diff, static_cast<float>(a.Ventilation().MinCO2Differential()), 0);
    show(txtMaxCO2Diff, static_cast<float>(a.Ventilation().MaxCO2Differential()), 0);
    show(txtOACO2Level, static_cast<float>(a.Ventilation().OutdoorCO2Level()), 0);
    Try([&] { SetMaxCO2Tag(); });
    show(txtEconomizerUpperCutoff, a.Economizer().UpperCutoff(), 38);
    show(txtEconomizerLowerCutoff, a.Economizer().LowerCutoff(), 38);
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbEconomizerType, a.Economizer().ControlType(),
                                   true);
    });
    show(txtReclaimThermalEfficiency, a.VentReclaim().ThermalEfficiency() * 100.0f, 0);
    show(txtReclaimInputKW, a.VentReclaim().InputPower(), 0);
    Try([&] { VentReclaimSched->Value(a.VentReclaim().AvailabilitySchedule()); });
    Try([&] {
        const long type = a.VentReclaim().ReclaimType();
        if (type == 1 || type == 2) (*optReclaim)[static_cast<int>(type)].Value(true);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbPrecoolSource, a.PrecoolCoil().Source(), true);
    });
    show(txtPrecoolSetpoint, a.PrecoolCoil().Setpoint(), 38);
    show(txtPrecoolCoilBypassFactor, a.PrecoolCoil().BypassFactor(), 0);
    Try([&] { PrecoolCoilSched->Value(a.PrecoolCoil().AvailabilitySchedule()); });
    Try([&] { (*optPrecoolPosition)[a.PrecoolCoil().Position() ? 1 : 0].Value(true); });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbPreheatSource, a.PreheatCoil().Source(), true);
    });
    show(txtPreheatSetpoint, a.PreheatCoil().Setpoint(), 38);
    Try([&] { PreheatSched->Value(a.PreheatCoil().AvailabilitySchedule()); });
    Try([&] { (*optPreheatPosition)[a.PreheatCoil().Position() ? 1 : 0].Value(true); });
    Try([&] { cmbHumidifierType->ListIndex(a.Humidifier().HumidifierType()); });
    show(txtHumidifierMinSetpoint, a.Humidifier().MinRHSetpoint() * 100.0f, 0);
    {
        // Steam and hot-water humidifiers have no input power of their own.
        const int unit = fields_[txtHumidifierInputPower].unitCode();
        if (unit != 0)
            show(txtHumidifierInputPower, a.Humidifier().InputPower(), unit);
        else
            Try([&] { txtHumidifierInputPower->Text(""); });
    }
    show(txtDehumidiferSetpoint, a.Dehumidifier().MaxRHSetpoint() * 100.0f, 0);
    Try([&] {
        const auto& g = a.General();
        const long src = g.EquipmentClass() == 6 || g.SystemType() == 6 ? a.PreheatCoil().Source()
                                                                        : a.HeatingCoil().Source();
        // A source the list does not offer selects nothing: the coils keep their sources.
        if (!app::SelectComboByItemData(s_.input, *cmbDehumidHeatSource, src, true))
            cmbDehumidHeatSource->ListIndex(-1);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbCoolingSource, a.CoolingCoil().Source(), true);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbCoolingDesignValueSpec,
                                   a.CoolingCoil().DesignValueSpec(), true);
    });
    {
        const long spec = a.CoolingCoil().DesignValueSpec();
        // A meaning no list offers leaves the box as it was.
        if (spec >= 0 && spec <= 2)
            show(txtCoolingDesignValue, a.CoolingCoil().DesignValue(),
                 spec == 1   ? 13
                 : spec == 2 ? 15
                             : 38);
    }
    show(txtCoolingBypass, a.CoolingCoil().BypassFactor(), 0);
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbCoolingCapacityControl,
                                   a.CoolingCoil().CapacityControl(), true);
    });
    show(txtCoolingMaxTemp, a.CoolingCoil().ResetSupplyTemp(), 38);
    show(txtCoolingOATMin, a.CoolingCoil().ResetMinOAT(), 38);
    show(txtCoolingOATMax, a.CoolingCoil().ResetMaxOAT(), 38);
    show(txtCoolingChangeoverTime, a.CoolingCoil().ChangeoverTime(), 0);
    show(txtCoolingBypassAirflow, a.CoolingCoil().BypassAirflow(), 0);
    Try([&] { CoolingSchedule->Value(a.CoolingCoil().AvailabilitySchedule()); });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbHeatingSource, a.HeatingCoil().Source(), true);
    });
    show(txtHeatingDesignValue, a.HeatingCoil().DesignValue(), 38);
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbHeatingCapacityControl,
                                   a.HeatingCoil().CapacityControl(), true);
    });
    show(txtHeatingMin, a.HeatingCoil().ResetSupplyTemp(), 38);
    show(txtHeatingOATMax, a.HeatingCoil().ResetMaxOAT(), 38);
    show(txtHeatingOATMin, a.HeatingCoil().ResetMinOAT(), 38);
    Try([&] { HeatingSchedule->Value(a.HeatingCoil().AvailabilitySchedule()); });
    items::FanData* fans[3] = {&a.SupplyFan(), &a.HotDeckFan(), &a.ReturnFan()};
    for (int f = 0; f < 3; ++f) {
        items::FanData& fan = *fans[f];
        Try([&] { app::SelectComboByItemData(s_.input, *cmbFanType[f], fan.FanType(), true); });
        Try([&] {
            app::SelectComboByItemData(s_.input, *cmbFanSpec[f], fan.PerformanceSpec(), false);
        });
        if (f == 0)
            Try([&] {
                const long cfg = fan.Configuration();
                if (cfg == 0 || cfg == 1)
                    (*optSupplyFanConfiguration)[static_cast<int>(cfg)].Value(true);
            });
        show(txtFanValue[f], fan.Value(), fan.PerformanceSpec() == 1 ? 55 : 0);
        show(txtFanEfficiency[f], fan.Efficiency() * 100.0f, 0);
        for (int i = 1; i <= 11; ++i)
            show(&(*txtFanPercentKW[f])[i], fan.PartLoadPower(i) * 100.0f, 0);
        Try([&] { SetFanAvailOptions(f); });
    }
    // Tempering ventilation serves the zones' average temperature, kept as zone 1's
    // occupied cooling set point.
    if (a.General().SystemType() == 6) show(txtAvgZoneTemp, a.Zone(1).OccCoolingSetpoint(), 38);
    show(txtSupplyDuctHeatGain, a.SupplyDuct().HeatGainPercent(), 0);
    show(txtSupplyDuctLeakage, a.SupplyDuct().LeakagePercent(), 0);
    // The return path first: its click sets up the plenum boxes the stored shares fill.
    Try([&] { (*optDuctReturnVia)[a.ReturnPlenum().ReturnVia() ? 1 : 0].Value(true); });
    if (a.ReturnPlenum().ReturnVia()) {
        show(txtReturnDuctWall, a.ReturnPlenum().WallHeatGainPercent(), 0);
        show(txtReturnDuctRoof, a.ReturnPlenum().RoofHeatGainPercent(), 0);
        show(txtReturnDuctLight, a.ReturnPlenum().LightingHeatGainPercent(), 0);
    }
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
    for (int i = 0; i <= 12; ++i)
        Try([&] {
            ChecklistEntry& e = (*QZTChkBx1)[i];
            if (e.Kind() == 0) e.Value(present[i] ? 1 : 0);
            EntryStateChange(i);
        });
    // Type 1's heating controls follow the cooling entry just written.
    Try([&] {
        SetHeatingCapacityOptions();
        app::SelectComboByItemData(s_.input, *cmbHeatingCapacityControl,
                                   a.HeatingCoil().CapacityControl(), true);
    });
}

void frmSystem::EntryStateChange(int i) {
    ChecklistEntry& e = (*QZTChkBx1)[i];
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
            auto& pair = *(i == 3 ? optPrecoolPosition : optPreheatPosition);
            const int sel = pair[0].Value() ? 0 : 1;
            pair[sel].SetTabStop(true);
            pair[1 - sel].SetTabStop(false);
        });
    if (i == 5 && on) Try([&] { HumidifierTypeClick(); });
    if (i == 8 && on) Try([&] { EnableHeatingReset(); });
    if (i == 11 && on) Try([&] { EnableDuctInputs(); });
    if (i == 9 || i == 10 || i == 12)
        Try([&] { SetFanAvailOptions(i == 9 ? 0 : i == 10 ? 1 : 2); });
    m_nTabState[4] = 0;
    if (i >= 13) {
        if (zoneTabs_) Try([&] { zoneTabs_->EntryChanged(i); });
        return;
    }
    if (!s_.input.g_bEventsEnabled || !obj_ || e.Kind() != 0) return;
    AirSystemData& a = *obj_;
    const bool six = a.General().EquipmentClass() == 6 || a.General().SystemType() == 6;
    Try([&] {
        switch (i) {
            case 1:
                if (on) {
                    const long tag = std::lround(app::ParseNumber(e.Tag()));
                    a.Economizer().SetControlType(tag != 0 ? tag : 1);
                    a.Economizer().SetPresent(true);
                } else {
                    e.Tag(std::to_string(a.Economizer().ControlType()));
                    a.Economizer().SetControlType(0);
                    a.Economizer().SetPresent(false);
                }
                app::SelectComboByItemData(s_.input, *cmbEconomizerType,
                                           a.Economizer().ControlType(), true);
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
                break;
            case 7:
                a.CoolingCoil().SetPresent(on);
                if (!on) (*QZTChkBx1)[6].Value(0);
                (*QZTChkBx1)[6].Selectable(on);
                break;
            case 8:
                a.HeatingCoil().SetPresent(on);
                break;
            case 9:
                a.SupplyFan().SetFanType(on ? 1 : 0);
                a.SupplyFan().SetPresent(on);
                app::SelectComboByItemData(s_.input, *cmbFanType[0], a.SupplyFan().FanType(), true);
                break;
            case 10:
                a.HotDeckFan().SetFanType(on ? 1 : 0);
                a.HotDeckFan().SetPresent(on);
                app::SelectComboByItemData(s_.input, *cmbFanType[1], a.HotDeckFan().FanType(),
                                           true);
                break;
            case 12:
                if (on) {
                    const long tag = std::lround(app::ParseNumber(e.Tag()));
                    a.ReturnFan().SetFanType(tag != 0 ? tag : 1);
                    a.ReturnFan().SetPresent(true);
                } else {
                    e.Tag(std::to_string(a.ReturnFan().FanType()));
                    a.ReturnFan().SetFanType(0);
                    a.ReturnFan().SetPresent(false);
                }
                app::SelectComboByItemData(s_.input, *cmbFanType[2], a.ReturnFan().FanType(), true);
                break;
            default:
                break;
        }
    });
}

void frmSystem::EntryGotFocus(int i) {
    for (int j = 0; j <= 20; ++j)
        Try([&] {
            const int tab = i <= 12 ? 1 : i <= 18 ? 2 : 3;
            const int tj = j <= 12 ? 1 : j <= 18 ? 2 : 3;
            if (tj == tab) (*Frame2)[j].SetVisible(j == i);
        });
    long& current = i <= 12 ? m_nSystemEntry : i <= 18 ? m_nZoneEntry : m_nSizingEntry;
    Try([&] { (*QZTChkBx1)[static_cast<int>(current)].SetBackColor(0x8000000F); });
    Try([&] { (*QZTChkBx1)[i].SetBackColor(0x80000014); });
    current = i;
    if (i == 6 && obj_)
        Try([&] {
            const auto& g = obj_->General();
            const long src = g.EquipmentClass() == 6 || g.SystemType() == 6
                                 ? obj_->PreheatCoil().Source()
                                 : obj_->HeatingCoil().Source();
            // A source the list does not offer selects nothing: choosing the first entry
            // would rewrite the coil's source and reset its equipment data.
            int pos = -1;
            for (int k = 0; k < cmbDehumidHeatSource->ListCount(); ++k)
                if (cmbDehumidHeatSource->ItemData(k) == src) pos = k;
            if (cmbDehumidHeatSource->ListIndex() != pos) cmbDehumidHeatSource->ListIndex(pos);
        });
    // The heating controls a single-zone unit offers follow the cooling control chosen.
    if (i == 8 && obj_) Try([&] { SetHeatingAvailOptions(); });
    if (i == 5 && obj_)
        Try([&] {
            const auto& d = obj_->Dehumidifier();
            txtHumidifierMinSetpoint->Tag(d.Present()
                                              ? "0," +
                                                    std::to_string(static_cast<long>(std::lround(
                                                        d.MaxRHSetpoint() * 100.0 - 2))) +
                                                    "/##0"
                                              : "0,100/##0");
        });
    if (i >= 13 && zoneTabs_) Try([&] { zoneTabs_->EntryFocused(i); });
}

bool frmSystem::ValidateBox(TextBox& box) {
    auto it = fields_.find(&box);
    if (it == fields_.end()) return true;
    bool ok = false;
    Try([&] { ok = ValidateNumericField(s_.input, it->second); });
    return ok;
}

bool frmSystem::ValidateTab1() {
    AirSystemData& a = *obj_;
    const auto& g = a.General();
    auto component = [&](int entry, std::initializer_list<TextBox*> boxes, bool onlyEnabled) {
        m_nInvalidEntry = entry;
        bool ok = true;
        for (TextBox* b : boxes)
            if (!onlyEnabled || b->Enabled()) ok = ValidateBox(*b) && ok;
        return ok;
    };
    if ((g.EquipmentClass() != 6 && g.SystemType() != 7) ||
        (g.EquipmentClass() == 6 && a.Ventilation().CommonVentSystem())) {
        bool ok = component(
            0, {txtMinAirflow, txtDamperLeakRate, txtMinCO2Diff, txtMaxCO2Diff, txtOACO2Level},
            true);
        if (a.Ventilation().AirflowControl() == 3)
            ok = ScheduleListValid(*cmbVentilationSchedule, 0) && ok;
        if (!ok) return false;
    }
    if (a.Economizer().Present() &&
        !component(1, {txtEconomizerUpperCutoff, txtEconomizerLowerCutoff}, false))
        return false;
    if (a.VentReclaim().Present() &&
        !component(2, {txtReclaimThermalEfficiency, txtReclaimInputKW}, false))
        return false;
    if (a.PrecoolCoil().Present() &&
        !component(3, {txtPrecoolSetpoint, txtPrecoolCoilBypassFactor}, false))
        return false;
    if (a.PreheatCoil().Present() && !component(4, {txtPreheatSetpoint}, false)) return false;
    if (a.Humidifier().Present() &&
        !component(5, {txtHumidifierMinSetpoint, txtHumidifierInputPower}, true))
        return false;
    if (a.Dehumidifier().Present() && !component(6, {txtDehumidiferSetpoint}, false)) return false;
    if ((*QZTChkBx1)[7].Kind() != 1 && a.CoolingCoil().Present() &&
        !component(7,
                   {txtCoolingDesignValue, txtCoolingBypass, txtCoolingMaxTemp, txtCoolingOATMin,
                    txtCoolingOATMax, txtCoolingBypassAirflow, txtCoolingChangeoverTime},
                   true))
        return false;
    if (g.SystemType() == 1) {
        m_nInvalidEntry = 7;
        auto& cc = a.CoolingCoil();
        auto& hc = a.HeatingCoil();
        if (cc.Present() && hc.Present()) {
            const char* msg = nullptr;
            if (cc.CapacityControl() == 0 && hc.CapacityControl() != 0)
                msg =
                    "Central Cooling fan is cycled, but Central Heating fan is not. You must "
                    "change the Capacity Control on one so they match.";
            if (hc.CapacityControl() == 0 && cc.CapacityControl() != 0)
                msg =
                    "Central Heating fan is cycled, but Central Cooling fan is not. You must "
                    "change the Capacity Control on one so they match.";
            if (msg) {
                s_.host.MsgBox(msg, vbCritical);
                cmbCoolingCapacityControl->SetBackColor(255);
                return false;
            }
        } else if (cc.Present()) {
            Try([&] {
                hc.SetFanCycled(cc.FanCycled());
                hc.SetCapacityControl(cc.CapacityControl());
            });
        } else if (hc.Present()) {
            Try([&] {
                cc.SetFanCycled(hc.FanCycled());
                cc.SetCapacityControl(hc.CapacityControl());
            });
        } else {
            Try([&] {
                cc.SetFanCycled(false);
                hc.SetFanCycled(false);
                cc.SetCapacityControl(1);
                hc.SetCapacityControl(1);
            });
        }
    }
    if ((*QZTChkBx1)[8].Kind() != 1 && a.HeatingCoil().Present() &&
        !component(8, {txtHeatingDesignValue, txtHeatingMin, txtHeatingOATMin, txtHeatingOATMax},
                   true))
        return false;
    items::FanData* fans[3] = {&a.SupplyFan(), &a.HotDeckFan(), &a.ReturnFan()};
    const int entries[3] = {9, 10, 12};
    for (int f = 0; f < 3; ++f) {
        if (f == 2) {
            m_nInvalidEntry = 11;
            bool ok = component(11, {txtSupplyDuctHeatGain, txtSupplyDuctLeakage}, false);
            if (a.ReturnPlenum().ReturnVia())
                ok = component(11, {txtReturnDuctWall, txtReturnDuctRoof, txtReturnDuctLight},
                               false) &&
                     ok;
            if (!ok) return false;
        }
        if (!fans[f]->Present()) continue;
        bool ok = component(entries[f], {txtFanValue[f]}, false);
        if (f == 0 && g.SystemType() == 6) ok = ScheduleListValid(*cmbVentFanSchedule, 1) && ok;
        if (f == 0 && txtAvgZoneTemp->Visible()) ok = ValidateBox(*txtAvgZoneTemp) && ok;
        ok = component(entries[f], {txtFanEfficiency[f]}, true) && ok;
        if ((*txtFanPercentKW[f])[1].Enabled())
            for (int i = 1; i <= 11; ++i) ok = ValidateBox((*txtFanPercentKW[f])[i]) && ok;
        if (!ok) return false;
    }
    return true;
}

bool frmSystem::ValidateSystemTab(int tab) {
    app::EventsSuppressed quiet(s_.input);
    bool ok = true;
    try {
        if (tab == 0) {
            ok = !txtName->Text().empty();
            txtName->SetBackColor(ok ? vbWhite : 255);
            bool zonesOk = false;
            Try([&] { zonesOk = s_.input.TxtVal().ValidateFixedRange(*txtNumZones, 0); });
            ok = ok && zonesOk;
        } else if (tab == 1) {
            ok = ValidateTab1();
        } else if (zoneTabs_) {
            ok = zoneTabs_->ValidateSystemTab(tab, m_nInvalidEntry);
        }
    } catch (const RuntimeError&) {
    }
    s_.input.g_bEventsEnabled = true;
    if (!ok) m_bInvalid = true;
    return ok;
}

void frmSystem::ValidateAllSystemTabs() {
    m_nInvalidTab = 0;
    m_nInvalidEntry = -1;
    m_bInvalid = false;
    ValidateSystemTab(0);
    for (int t = 1; t <= 3 && !m_bInvalid; ++t) {
        if (t < 3 && !SSTab1->TabEnabled(t)) continue;
        if (m_nTabState[static_cast<size_t>(t)] != 128) InitSystemTab(t);
        m_nInvalidTab = t;
        m_nInvalidEntry = t == 1 ? 0 : t == 2 ? 13 : 19;
        ValidateSystemTab(t);
    }
    s_.input.g_bEventsEnabled = true;
    if (!m_bInvalid) return;
    s_.host.Screen().SetMousePointer(vbDefault);
    Try([&] { SSTab1->Tab(static_cast<int>(m_nInvalidTab)); });
    if (m_nInvalidEntry != -1 && m_nInvalidTab != 0) {
        ChecklistEntry& e = (*QZTChkBx1)[static_cast<int>(m_nInvalidEntry)];
        if (e.Kind() == 1)
            s_.host.MsgBox(
                "error!  invalid but invisible data on subtab " + std::to_string(m_nInvalidEntry),
                vbOKOnly);
        else
            Try([&] {
                MoveFocus(&e);
                EntryGotFocus(static_cast<int>(m_nInvalidEntry));
            });
    }
    s_.host.MsgBox(kSystemValidationErrors, vbCritical);
}

}  // namespace m44::editors
