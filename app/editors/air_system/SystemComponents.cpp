// The System Components tab's lists and rules: the source, fan and humidifier lists each
// class and type offers, the boxes each capacity control and component keeps enabled, and
// the handlers of the source and fan choices.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "platform/items/KindLabels.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Convert.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

namespace {
// The cooling reset's maximum supply: no colder than the coil's design supply temperature.
std::string CoolingMaxTempTag(double design) {
    // The design temperature goes in as the lower limit and the upper one stays the table's. A
    // coil designed for 55 therefore gets a reset range that starts at 55.
    return items::EditorTagWith(items::EditorLimitId::CoolingResetSupplyTemperature, CStr(design));
}

// The numbers are the stored source codes, kept as item data, so the texts can change freely but
// the codes can't. FillSources also takes the display order from these tables.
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
std::vector<long> CoolingSourcesOf(EquipmentClass c) {
    // Asks about each known source in turn, so a new member of the enum appears here as soon as
    // ClassOffersCoolingSource accepts it. A class that offers none yields an empty list.
    std::vector<long> sources;
    for (CoolingSource s : KindMembers<CoolingSource>::members)
        if (ClassOffersCoolingSource(c, s)) sources.push_back(ToStored(s));
    return sources;
}
std::vector<long> HeatingSourcesOf(EquipmentClass c) {
    // Only the rooftop and split classes get code 1, the air-source heat pump, and no class here
    // gets code 2. An unlisted class returns nothing, which leaves the source list empty.
    switch (c) {
        case EquipmentClass::Undefined:
            return {0};
        case EquipmentClass::PackagedRooftop:
        case EquipmentClass::SplitAirHandler:
            return {1, 3, 4, 5, 6, 7, 8};
        case EquipmentClass::PackagedVertical:
        case EquipmentClass::ChilledWaterAirHandler:
        case EquipmentClass::TerminalUnits:
            return {3, 4, 5, 6, 7, 8};
        default:
            return {};
    }
}
// Position i is stored as code i + 1, so the order matters. The last entry, code 11, is the
// user-defined fan, which FanTypeClick treats apart because it has no preset curve.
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
    // Read before Clear, which drops the selection along with the entries.
    const long previous = GetSelectedItemData(combo);
    combo.Clear();
    // The outer loop runs over the full table, so entries appear in table order whatever the order
    // of the offered codes, and an offered code with no table row is left out.
    for (const auto& [code, text] : all)
        for (long o : offered)
            if (o == code) {
                combo.AddItem(text);
                combo.SetItemData(combo.NewIndex(), code);
            }
    // If the old source is no longer offered, the first entry is chosen. With events on, that
    // choice reaches the list's click handler, so SourceClick stores it and resets the coil's
    // equipment data. An empty list stays without a choice.
    if (!app::SelectComboByItemData(s_.input, combo, previous, true) && combo.ListCount() > 0)
        combo.ListIndex(0);
}

// Rebuilds the tab's lists from the stored class and type, so both must be set on the system
// before the call. The economizer, humidifier, fan and ventilation sizing lists are left with no
// entry chosen here; selecting the stored ones is a separate step.
void frmSystem::FillSourceLists() {
    // Held to the end of the method, including the two calls at the bottom, so refilling the lists
    // doesn't store anything in the system.
    app::EventsSuppressed quiet(s_.input);
    const EquipmentClass c = obj_->General().EquipmentClass();
    const SystemType t = obj_->General().SystemType();
    cmbEconomizerType->Clear();
    const char* econ[] = {"Integrated enthalpy control", "Integrated dry-bulb control",
                          "Non-integrated dry-bulb control"};
    for (int i = 0; i < 3; ++i) {
        cmbEconomizerType->AddItem(econ[i]);
        cmbEconomizerType->SetItemData(cmbEconomizerType->NewIndex(), i + 1);
    }
    cmbHumidifierType->Clear();
    const std::pair<const char*, HumidifierType> humid[] = {
        {"Self-contained Steam - Electric", HumidifierType::SteamElectric},
        {"Self-contained Steam - Natural Gas", HumidifierType::SteamNaturalGas},
        {"Self-contained Steam - Propane", HumidifierType::SteamPropane},
        {"Direct Steam Injection", HumidifierType::DirectSteamInjection},
        {"Heated Pan - Steam HX", HumidifierType::HeatedPanSteamHX},
        {"Heated Pan - Hot Water HX", HumidifierType::HeatedPanHotWaterHX}};
    for (const auto& [text, type] : humid) app::AddKindEntry(*cmbHumidifierType, text, type);
    for (int f = 0; f < 3; ++f) {
        cmbFanType[f]->Clear();
        // Fan types count from 1 and the measures below from 0. That is why FanTypeClick ignores
        // codes under 1, while FanSpecClick accepts 0 and ignores only negative codes.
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
    // An unlisted class leaves the three vectors empty, and FillSources then clears the lists and
    // offers nothing.
    switch (c) {
        case EquipmentClass::Undefined:
            precool = preheat = dehum = {0};
            break;
        case EquipmentClass::PackagedRooftop:
        case EquipmentClass::PackagedVertical:
        case EquipmentClass::SplitAirHandler:
            precool = {1};
            preheat = dehum = {3, 4, 5, 6, 7, 8};
            break;
        case EquipmentClass::ChilledWaterAirHandler:
            precool = {3};
            // Four-pipe induction can preheat only with hot water or steam, codes 7 and 8; the
            // other types of this class also get electric and combustion sources.
            preheat = t == SystemType::FourPipeInduction ? std::vector<long>{7, 8}
                                                         : std::vector<long>{3, 4, 5, 6, 7, 8};
            dehum = {3, 4, 5, 6, 7, 8};
            break;
        case EquipmentClass::TerminalUnits:
            // A water-source heat pump may precool with air- or water-cooled DX, hydronic zone
            // equipment only with chilled water, and the remaining types only with air-cooled DX.
            precool = t == SystemType::WaterSourceHeatPump ? std::vector<long>{1, 2}
                      : HasHydronicZoneEquipment(t)        ? std::vector<long>{3}
                                                           : std::vector<long>{1};
            preheat = {3, 4, 5, 6, 7, 8};
            // Adds the water-source heat pump as a preheat source. Its place in the vector has no
            // effect on the list, which follows the order of kHeatSources.
            if (t == SystemType::WaterSourceHeatPump) preheat.insert(preheat.begin(), 2);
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
    const bool shown = IsMixedAirCentralSystem(t);
    for (const auto& row : {std::pair{lblPrecoolPosition, optPrecoolPosition},
                            std::pair{lblPreheatPosition, optPreheatPosition}}) {
        // Plain names, not a structured binding: the lambda captures them, which older
        // clang refuses.
        auto* const lbl = row.first;
        auto* const opts = row.second;
        Try([&] {
            lbl->SetVisible(shown);
            opts->OnEach([shown](OptionButton& o) { o.SetVisible(shown); });
        });
    }
    const char* methods[] = {"Sum of space OA airflows", "ASHRAE Std 62-2001",
                             "ASHRAE Std 62-2001 (max only)"};
    for (ComboBox* m : {cmbVADVentSizingMethod, cmbCCDVentSizingMethod}) {
        m->Clear();
        // The maximum-only method applies to the variable-volume types 8 to 11.
        const int n = m == cmbVADVentSizingMethod && IsVariableVolume(t) ? 3 : 2;
        for (int i = 0; i < n; ++i) {
            m->AddItem(methods[i]);
            m->SetItemData(m->NewIndex(), i);
        }
    }
    // Cooling has to come first: for a single-zone system the heating controls offered depend on
    // what the cooling capacity list has selected.
    SetCoolingAvailOptions();
    SetHeatingAvailOptions();
}

namespace {
using CoilControl = SupplyAirTempControl;
constexpr KindLabel<CoilControl> kCapacityControls[] = {
    {CoilControl::ConstantTempFanCycled, "Constant Temp, Fan Cycled"},
    {CoilControl::ConstantTempFanOn, "Constant Temp, Fan On"},
    {CoilControl::CycledOrStagedCoilFanOn, "Cycled or Staged Compressor, Fan On"},
    {CoilControl::ResetGreatestZoneDemand, "Temp. Reset by Greatest Zone Demand"},
    {CoilControl::ResetOutdoorAirSchedule, "Temp. Reset by Outdoor Air Schedule"}};
// Stops the build when a capacity control has no label here, so a new member can't reach the lists
// without a text.
static_assert(KeysEveryMember(kCapacityControls));
// The (code, text) entries of a capacity-control list offering `controls`.
std::vector<std::pair<long, std::string>> CapacityEntries(std::span<const CoilControl> controls) {
    // Keeps the order of the controls passed in, so the first one offered is also the one Refill
    // falls back to.
    std::vector<std::pair<long, std::string>> entries;
    for (CoilControl c : controls) entries.emplace_back(ToStored(c), LabelOf(kCapacityControls, c));
    return entries;
}
}  // namespace

// Refills `combo` with the (code, text) entries; the previous choice comes back quietly,
// else the first entry is chosen, which runs the list's click handling.
static void Refill(app::InputServices& in, ComboBox& combo, long previous,
                   const std::vector<std::pair<long, std::string>>& entries) {
    {
        // The inner braces end this quiet scope before the fallback below. Restoring the old
        // choice is silent, while a forced change is handled like a user's pick and reaches the
        // system if events are on.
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

// Brings the cooling lists and the rows under them in line with the stored type. It runs when the
// lists are filled and again from SourceClick, so it tries to keep the current choices.
void frmSystem::SetCoolingAvailOptions() {
    if (!obj_) return;
    const SystemType t = obj_->General().SystemType();
    const std::string flow = s_.input.UnitCaption().UnitCaption(13);
    const std::string area = s_.input.UnitCaption().UnitCaption(1);
    // The codes are those of the stored design value meaning, 0 to 2, which CoolingDesignSpecClick
    // converts back.
    std::vector<std::pair<long, std::string>> meanings = {{0, "Supply Temp."}};
    // A type not sized by airflow offers only the supply temperature. If 1 was selected before,
    // Refill can't restore it and picks entry 0; with events on, its click stores the temperature
    // meaning and starts the value at 55 °F.
    if (CoolingSizedByAirflow(t)) {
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
    const auto controls = CapacityEntries(CoolingControlsOffered(t));
    Try([&] {
        // The previous choice comes from the list itself, unlike the heating side, which goes by
        // the value stored in the coil.
        Refill(s_.input, *cmbCoolingCapacityControl,
               GetSelectedItemData(*cmbCoolingCapacityControl), controls);
    });
    // Rows under the capacity control: VVT bypasses air and changes over instead of
    // resetting the supply temperature; four-pipe induction has neither.
    const bool vvt = items::BypassesAndChangesOver(t), reset = items::CoolingResetRowsShown(t),
               induction = t == SystemType::FourPipeInduction;
    Try([&] { cmbCCDVentSizingMethod->SetVisible(induction); });
    Try([&] {
        for (Control* c :
             {static_cast<Control*>(txtCoolingMaxTemp), static_cast<Control*>(txtCoolingOATMin),
              static_cast<Control*>(txtCoolingOATMax)})
            c->SetVisible(reset);
        for (int r = 0; r < 3; ++r) {
            // With the reset shown, labels 0 to 2 are visible. For VVT only 0 and 1 are, for
            // bypass airflow and changeover time. The unit labels of these rows belong to the
            // reset alone, since VVT has its own pair.
            lblCentCool[static_cast<size_t>(r)]->SetVisible(reset || (vvt && r < 2));
            lblCentCoolUnits[static_cast<size_t>(r)]->SetVisible(reset);
        }
        txtCoolingBypassAirflow->SetVisible(vvt);
        txtCoolingChangeoverTime->SetVisible(vvt);
        lblBypassUnits->SetVisible(vvt);
        lblTimeUnits->SetVisible(vvt);
        // The three layouts share the same labels, so the captions must be written again on each
        // call; otherwise the text of the previous type would remain. Induction uses only the
        // first label, for its ventilation sizing list.
        if (induction) {
            lblCentCool[0]->Caption("&Ventilation Sizing Method");
        } else if (vvt) {
            lblCentCool[0]->Caption("Bypass Airflow");
            lblCentCool[1]->Caption("Changeover Time");
        } else {
            lblCentCool[0]->Caption("Ma&x Supply Temperature");
            lblCentCool[1]->Caption("OAT &for Min Supply Temp");
        }
        // Must follow the loop, which hides label 0 when neither the reset nor VVT applies.
        // Four-pipe induction still needs it as the caption of its sizing list.
        lblCentCool[0]->SetVisible(true);
    });
}

void frmSystem::SetHeatingCapacityOptions() {
    if (!obj_) return;
    const SystemType t = obj_->General().SystemType();
    // A single-zone unit cycles its fan for both coils or for neither.
    const bool coolingPresent = (*QZTChkBx1)[7].Value() == 1;
    // Only a single-zone system with its cooling component ticked passes the selected cooling
    // control on. In the other cases the argument is fixed at ConstantTempFanOn, so the cooling
    // list has no influence.
    const CoilControl cooling =
        t == SystemType::SingleZoneCAV && coolingPresent
            ? KindFromStored<CoilControl>(GetSelectedItemData(*cmbCoolingCapacityControl))
            : CoilControl::ConstantTempFanOn;
    const auto controls = CapacityEntries(HeatingControlsOffered(t, coolingPresent, cooling));
    Try([&] {
        // The coil's stored control is the choice to keep. CoolingCapacityClick relies on this: it
        // updates the coil first and then calls here, so the refilled list shows the new control.
        Refill(s_.input, *cmbHeatingCapacityControl,
               ToStored(obj_->HeatingCoil().CapacityControl()), controls);
    });
}

// The source list and the capacity list are rebuilt separately, so an error while filling the
// sources still leaves the capacity controls refreshed.
void frmSystem::SetHeatingAvailOptions() {
    if (!obj_) return;
    Try([&] {
        FillSources(*cmbHeatingSource, kHeatSources,
                    HeatingSourcesOf(obj_->General().EquipmentClass()));
    });
    SetHeatingCapacityOptions();
}

void frmSystem::EnableHeatingReset() {
    const CoilControl control =
        KindFromStored<CoilControl>(GetSelectedItemData(*cmbHeatingCapacityControl));
    // Covers an empty selection and an unknown code alike; the boxes then stay as they are.
    if (!IsKnownKind(control)) return;
    // Only a box that changes state is touched: an enabled one keeps its red mark.
    auto set = [this](TextBox& b, bool on) {
        // Switching off is applied each time, switching on only to a box that is off now. A box
        // that was already open keeps its typed value and its marking.
        if (!on || !b.Enabled()) SetControlEnabled(b, on);
    };
    using enum items::EditorLimitId;
    set(*txtHeatingMin, items::ResetAsks(HeatingResetSupplyTemperature, control));
    set(*txtHeatingOATMin, items::ResetAsks(HeatingResetMinOAT, control));
    set(*txtHeatingOATMax, items::ResetAsks(HeatingResetMaxOAT, control));
}

void frmSystem::HeatingCapacityClick() {
    const long code = GetSelectedItemData(*cmbHeatingCapacityControl);
    if (code < 0) return;  // nothing chosen
    // Done before the events check, so the boxes also match the selected control when the list is
    // set from code with events off.
    EnableHeatingReset();
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    auto& cc = obj_->CoolingCoil();
    auto& hc = obj_->HeatingCoil();
    // The control is written first and read back below. If the write fails, the fan flags follow
    // what the coil still holds, not the code that was clicked.
    Try([&] { hc.SetCapacityControl(KindFromStored<CoilControl>(code)); });
    Try([&] {
        // A cycled fan cycles for cooling too; the cooling side keeps its own otherwise.
        const CoilControl stored = hc.CapacityControl();
        // Picking "Constant Temp, Fan Cycled" for heating sets the flag on both coils and moves
        // cooling to the same control. For another known control only the heating flag is cleared.
        if (stored == CoilControl::ConstantTempFanCycled) {
            cc.SetFanCycled(true);
            hc.SetFanCycled(true);
            cc.SetCapacityControl(CoilControl::ConstantTempFanCycled);
        } else if (IsKnownKind(stored)) {
            hc.SetFanCycled(false);
        }
    });
    // The cooling list is set from the coil after the change, so it moves along when a cycled
    // heating fan has forced the cooling control.
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbCoolingCapacityControl,
                                   ToStored(cc.CapacityControl()), true);
    });
}

// Goes by the class and type selected in the lists, not by the stored ones. For a combination that
// allows other arrangements it returns at once and doesn't open the two options again.
void frmSystem::ForceDrawThrough() {
    const SystemType t = ListedType();
    const EquipmentClass c = ListedClass();
    if (!SupplyFanDrawsThroughOnly(t, c)) return;
    // Terminal units also get their supply fan marked as present; this writes to the system
    // whether or not change events are on.
    if (c == EquipmentClass::TerminalUnits && obj_)
        Try([&] { obj_->SupplyFan().SetPresent(true); });
    // Its click stores draw-through while events are on.
    Try([&] {
        (*optSupplyFanConfiguration)[static_cast<int>(ToStored(FanConfiguration::DrawThrough))]
            .Value(true);
    });
    // Both options are closed after draw-through has been selected, so the user sees the
    // arrangement but can't change it.
    for (int i = 0; i < 2; ++i) SetControlEnabled((*optSupplyFanConfiguration)[i], false);
}

void frmSystem::SetVentFanRows() {
    if (!obj_) return;
    // True for systems that keep one average zone temperature. It shows or hides the ventilation
    // fan controls and the temperature box together with its degree label.
    const bool six = items::ServesAverageZoneTemperature(obj_->General().SystemType());
    for (Control* c :
         {static_cast<Control*>(cmdVentFanSchedule), static_cast<Control*>(cmbVentFanSchedule),
          static_cast<Control*>(lblAvgZoneTemp), static_cast<Control*>(txtAvgZoneTemp)})
        Try([&] { c->SetVisible(six); });
    Try([&] {
        auto* deg = dynamic_cast<ControlArray<Label>*>(FindArray("lblDegF"));
        (*deg)[2].SetVisible(six);
    });
}

// The type alone decides the energy source, which in turn decides whether the input power box is
// used. The display part runs at any time; the system is changed only with events on.
void frmSystem::HumidifierTypeClick() {
    const auto type = app::PickedKind<HumidifierType>(*cmbHumidifierType);
    if (!type) return;
    const HeatSource source = HumidifierSource(*type);
    const bool si = s_.input.UnitCaption().UnitType() == 1;
    // Puts a zero into an empty box only, so a number already there is kept. Events are off
    // meanwhile, so the fill-in isn't taken for typing.
    auto fillEmpty = [&] {
        if (!txtHumidifierInputPower->Text().empty()) return;
        app::EventsSuppressed quiet(s_.input);
        txtHumidifierInputPower->Text("0.000");
    };
    // Having an input limit is what tells a humidifier with its own energy use from one on plant
    // heat. Only the former opens the box and chooses a unit label.
    if (items::HumidifierInputLimit(source)) {
        // kBtu per pound for fuel in inch-pound units; kWh per pound or kilogram otherwise.
        const bool kbtu = source != HeatSource::ElectricResistance && !si;
        Try([&] { lblKBTUlb->SetVisible(kbtu); });
        Try([&] { lblHumidifierUnits->SetVisible(!kbtu); });
        SetControlEnabled(*txtHumidifierInputPower, true);
        Try(fillEmpty);
    } else if (IsPlantHeat(source)) {
        // Steam and hot-water humidifiers take their energy from the plant.
        SetControlEnabled(*txtHumidifierInputPower, false);
    }
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    auto& h = obj_->Humidifier();
    Try([&] {
        h.SetHumidifierType(*type);
        h.SetEnergySource(source);
    });
    // Decided by the source now stored. On plant heat the member becomes 0 and the box is blanked
    // with events off, so the empty text isn't stored as a number. Going back to an electric type
    // later finds the box empty and shows 0.000.
    Try([&] {
        if (IsPlantHeat(h.EnergySource())) {
            h.SetInputPower(0.0f);
            app::EventsSuppressed quiet(s_.input);
            txtHumidifierInputPower->Text("");
        }
    });
}

void frmSystem::FanConfigurationClick(int index) {
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    // The option's index doubles as the stored code of the arrangement, the same conversion
    // ForceDrawThrough uses in reverse to find its button.
    Try([&] { obj_->SupplyFan().SetConfiguration(KindFromStored<FanConfiguration>(index)); });
}

void frmSystem::EnableDuctInputs() {
    // A terminal-unit class has its supply duct labels and boxes closed. For other classes nothing
    // is opened here, so this method alone doesn't undo the closing after a class change.
    if (IsTerminalUnitClass(ListedClass())) {
        Try([&] { Find("lbl_txtSupplyDuctHeatGain")->SetEnabled(false); });
        Try([&] { Find("lbl_txtSupplyDuctLeakage")->SetEnabled(false); });
        SetControlEnabled(*txtSupplyDuctHeatGain, false);
        SetControlEnabled(*txtSupplyDuctLeakage, false);
    }
    const bool plenum = (*optDuctReturnVia)[1].Value();
    // The three heat gain shares are open only with the plenum option on, and are set either way
    // on each call.
    for (TextBox* b : {txtReturnDuctWall, txtReturnDuctRoof, txtReturnDuctLight})
        SetControlEnabled(*b, plenum);
}

// Runs once per fan. The part-load boxes are closed for each type; the supply fan, index 0, then
// gets its arrangement checked and the return fan, index 2, its ventilation rows.
void frmSystem::SetFanAvailOptions(int f) {
    if (!obj_) return;
    const SystemType t = obj_->General().SystemType();
    for (int i = 1; i <= 11; ++i)
        Try([&] {
            TextBox& b = (*txtFanPercentKW[f])[i];
            // Blanked before it is disabled, since a disabled box would not take the text.
            // Variable-volume types and those with zone equipment keep their numbers on view.
            if (!IsVariableVolume(t) && !HasZoneEquipment(t)) b.Text("");
            SetControlEnabled(b, false);
        });
    if (f == 0) ForceDrawThrough();
    if (f == 2) SetVentFanRows();
}

void frmSystem::SetMaxCO2Tag() {
    if (!obj_) return;
    using items::EditorLimitId;
    // The limit table gives the distance the maximum must keep from the minimum. With a stored
    // minimum of 300 and a distance of 100, for instance, the maximum's range would start at 400.
    const auto gap = static_cast<std::int32_t>(items::EditorBoundOffset(
        EditorLimitId::VentilationMaxCO2Differential, "MinCO2Differential"));
    txtMaxCO2Diff->Tag(items::EditorTagWith(EditorLimitId::VentilationMaxCO2Differential,
                                            CStr(obj_->Ventilation().MinCO2Differential() + gap)));
}

// The dehumidifier's maximum, moved by the table's offset, becomes the upper limit of the
// humidifier's minimum, which keeps the two set points apart. Without a dehumidifier the table's
// own range applies.
void frmSystem::SetHumidifierMinTag() {
    if (!obj_) return;
    const auto& d = obj_->Dehumidifier();
    using items::EditorLimitId;
    const double gap = items::EditorBoundOffset(EditorLimitId::HumidifierMinRH, "MaxRHSetpoint");
    // Humidity is stored as a fraction but the range is written in whole per cents. Rounding
    // matters because a float such as 0.55 times 100 may land slightly off 55. With a maximum of
    // 0.60 and an offset of -0.05, the limit would read 55.
    txtHumidifierMinSetpoint->Tag(
        d.Present()
            ? items::EditorTagWith(EditorLimitId::HumidifierMinRH, {},
                                   std::to_string(std::lround((d.MaxRHSetpoint() + gap) * 100.0)))
            : items::EditorTag(EditorLimitId::HumidifierMinRH));
}

// Judges by what the form shows now, including the selected airflow control and ventilation option
// 1, so it can run before these choices are stored. Both boxes open and close together.
void frmSystem::EnableCO2Boxes() {
    const bool demand = items::CO2DifferentialsAsked(
        ListedClass(), ListedType(), (*optVentilation)[1].Value(),
        KindFromStored<VentilationControl>(GetSelectedItemData(*cmbAirflowControl)));
    SetControlEnabled(*txtMinCO2Diff, demand);
    SetControlEnabled(*txtMaxCO2Diff, demand);
}

void frmSystem::EnableCoolingReset() {
    const long code = GetSelectedItemData(*cmbCoolingCapacityControl);
    // Leaves the boxes alone when the list is empty or being refilled, instead of closing them for
    // a control that doesn't exist.
    if (code < 0) return;  // nothing chosen
    const CoilControl control = KindFromStored<CoilControl>(code);
    // The same rule as on the heating side: an open box isn't enabled a second time, so a value
    // marked as out of range keeps its mark.
    auto set = [this](TextBox& b, bool on) {
        if (!on || !b.Enabled()) SetControlEnabled(b, on);
    };
    using enum items::EditorLimitId;
    set(*txtCoolingMaxTemp, items::ResetAsks(CoolingResetSupplyTemperature, control));
    set(*txtCoolingOATMin, items::ResetAsks(CoolingResetMinOAT, control));
    set(*txtCoolingOATMax, items::ResetAsks(CoolingResetMaxOAT, control));
}

// Mirror of HeatingCapacityClick, but with more reach: it can change the heating coil's control
// and also rebuilds the heating list, because the heating controls offered may depend on the
// cooling one.
void frmSystem::CoolingCapacityClick() {
    const long code = GetSelectedItemData(*cmbCoolingCapacityControl);
    if (code < 0) return;
    EnableCoolingReset();
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    auto& cc = obj_->CoolingCoil();
    auto& hc = obj_->HeatingCoil();
    Try([&] { cc.SetCapacityControl(KindFromStored<CoilControl>(code)); });
    Try([&] {
        const CoilControl stored = cc.CapacityControl();
        const bool cycled = stored == CoilControl::ConstantTempFanCycled;
        // Both coils share one supply fan here, so the flag is written to both, on or off, each
        // time a cooling control is chosen.
        cc.SetFanCycled(cycled);
        hc.SetFanCycled(cycled);
        // Three outcomes. Cycled cooling makes heating cycled too. Cooling that follows the load
        // with the fan on takes heating along only if heating was cycled, since the fan can't do
        // both. In the remaining cases heating keeps its control.
        if (cycled)
            hc.SetCapacityControl(CoilControl::ConstantTempFanCycled);
        else if (FollowsLoadWithFanOn(stored) &&
                 hc.CapacityControl() == CoilControl::ConstantTempFanCycled)
            hc.SetCapacityControl(stored);
    });
    // Has to follow the changes above, as it reads the heating coil's stored control as the choice
    // to restore. If that control isn't offered, Refill picks the first entry, and its click may
    // store a new one.
    Try([&] { SetHeatingCapacityOptions(); });
    // Reads the coil again, so the list ends on whatever is stored after the rebuild.
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbHeatingCapacityControl,
                                   ToStored(hc.CapacityControl()), true);
    });
}

void frmSystem::SetCentralSupplyTags() {
    if (!obj_) return;
    using enum items::EditorLimitId;
    // A tempering unit keeps an average zone temperature, not set points.
    const bool zones = !items::ServesAverageZoneTemperature(obj_->General().SystemType());
    // Kind 1 asks for an upper limit from the cooling set points, kind 2 for a lower limit from
    // the heating ones. The table's own limit is returned unchanged when the system has no zone
    // set points to go by.
    const auto bound = [&](items::EditorLimitId id, const char* field, int kind) {
        const double own = kind == 1 ? items::EditorLimitOf(id).max : items::EditorLimitOf(id).min;
        if (!zones) return own;
        const double v = GetZoneSetpointLimit(kind) + items::EditorBoundOffset(id, field);
        // The zones can only narrow the table's range. With an own maximum of 70, a zone result of
        // 65 gives 65, while a zone result of 80 still gives 70.
        return kind == 1 ? std::min(own, v) : std::max(own, v);
    };
    const auto text = [](double v) {
        char t[32];
        std::snprintf(t, sizeof t, "%.1f", v);
        return std::string(t);
    };
    // The cooling box holds a temperature only under this meaning. Under an airflow meaning its
    // range is left as CoolingDesignSpecClick set it.
    if (KindFromStored<CoilDesignValueSpec>(GetSelectedItemData(*cmbCoolingDesignValueSpec)) ==
        CoilDesignValueSpec::SupplyTemperature)
        txtCoolingDesignValue->Tag(
            items::EditorTagWith(CoolingSupplyTemperature, {},
                                 text(bound(CoolingSupplyTemperature, "OccCoolingSetpoint", 1))));
    // No check of the meaning is needed for heating, because SetHeatingSupplyTemp stores that
    // box's value as a supply temperature.
    txtHeatingDesignValue->Tag(items::EditorTagWith(
        HeatingSupplyTemperature, text(bound(HeatingSupplyTemperature, "OccHeatingSetpoint", 2))));
}

void frmSystem::SetCoolingMaxTempTag() {
    if (!obj_) return;
    // Both the stored meaning and the selected one must be a temperature. While they differ, the
    // stored number may be an airflow, which would make a senseless lower limit for a temperature.
    if (obj_->CoolingCoil().DesignValueSpec() != CoilDesignValueSpec::SupplyTemperature ||
        KindFromStored<CoilDesignValueSpec>(GetSelectedItemData(*cmbCoolingDesignValueSpec)) !=
            CoilDesignValueSpec::SupplyTemperature)
        return;
    txtCoolingMaxTemp->Tag(CoolingMaxTempTag(obj_->CoolingCoil().DesignValue()));
}

// Ranges and unit labels are refreshed for any valid choice. Only with events on does the system
// take the new meaning, and then the old number is replaced by a default, as it was in another
// unit.
void frmSystem::CoolingDesignSpecClick() {
    const long code = GetSelectedItemData(*cmbCoolingDesignValueSpec);
    if (code < 0) return;
    const CoilDesignValueSpec spec = KindFromStored<CoilDesignValueSpec>(code);
    const std::string flow = s_.input.UnitCaption().UnitCaption(13);
    Try([&] {
        // A spec of no known kind is typed as an airflow per floor area, the list's last.
        txtCoolingDesignValue->Tag(items::EditorTag(items::CoolingDesignValueLimit(spec).value_or(
            items::EditorLimitId::CoolingSupplyAirflowPerArea)));
        // SetCentralSupplyTags replaces the plain range just set with one limited by the zones.
        // The reset limit is taken from the value stored at this moment; the box's afterLeave step
        // sets it again once a new design value is stored.
        if (spec == CoilDesignValueSpec::SupplyTemperature) {
            SetCentralSupplyTags();
            if (obj_) txtCoolingMaxTemp->Tag(CoolingMaxTempTag(obj_->CoolingCoil().DesignValue()));
            lblCoolingDesignValueSpec->Caption(s_.input.UnitCaption().UnitCaption(38));
            return;
        }
        // With an airflow meaning there is no design temperature to compare with, so the reset's
        // range goes back to the table's.
        txtCoolingMaxTemp->Tag(
            items::EditorTag(items::EditorLimitId::CoolingResetSupplyTemperature));
        lblCoolingDesignValueSpec->Caption(spec == CoilDesignValueSpec::Airflow
                                               ? flow
                                               : flow + "/" +
                                                     s_.input.UnitCaption().UnitCaption(1));
    });
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    // Stored before the text changes, because the box's unit function reads the stored meaning.
    // With the old one still in place, a new 55 °F would be converted back as an airflow.
    Try([&] { obj_->CoolingCoil().SetDesignValueSpec(spec); });
    // The new meaning starts from its own default: 55 °F, 1 CFM or 0.01 CFM/ft².
    using enum CoilDesignValueSpec;
    // Choosing the airflow meaning gives value 1.0 with unit 13; the per-area meaning gives 0.01
    // with unit 15. Defaults are in inch-pound units and are converted to the display units below.
    const double value = spec == SupplyTemperature ? 55.0 : spec == Airflow ? 1.0 : 0.01;
    const int unit = spec == SupplyTemperature ? 38 : spec == Airflow ? 13 : 15;
    Try([&] {
        txtCoolingDesignValue->Text(
            CStr(app::ToDisplayUnits(s_.input, static_cast<float>(value), unit)));
    });
    // Runs the box's leave handling as if the user had tabbed out, so the default goes through the
    // same path as a typed number. It relies on BindFields having registered the box.
    Try([&] { LeaveNumericField(s_.input, fields_.at(txtCoolingDesignValue)); });
}

namespace {
// Equipment data a coil takes when its source changes: what the equipment editor showed
// belonged to the old source. Design conditions are stored in °F. The new unit's capacity and
// power are empty (0), as a new system's are: nothing sizes packaged equipment, so the
// simulation's checks ask for them instead of running a placeholder unit without a word.
template <class Coil>
void ResetDxData(Coil& c, double designOat) {
    // Rated outdoor temperature is the one value the caller picks: 85 or 95 for cooling coils, 47
    // for central heating and 70 for preheat.
    c.SetDesignOAT(static_cast<float>(designOat));
    c.SetGrossCapacity(0.0f);
    c.SetCompressorPower(0.0f);
    c.SetEquipmentSetting1(1);
    // A starting value for all coils. The central heating case of ResetCoilEquipment replaces it
    // with -15 after this call, so the order of the two matters.
    c.SetCutoffOAT(55.0f);
    c.SetEquipmentSetting2(0);
    // Table indexes start at 1. Tables 1, 3, 4 and 6 are cleared over six entries, tables 2 and 5
    // over three in the next loop.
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
void SetAuxHeating(Coil& c, long code) {
    // Code 4, natural gas, makes gas the auxiliary heat as well; code 1, the air-source heat pump,
    // gets electric resistance. Code 2 matches neither branch, so the auxiliary type isn't
    // written.
    const HeatSource source = KindFromStored<HeatSource>(code);
    if (source == HeatSource::Any || source == HeatSource::AirSourceHeatPump ||
        source == HeatSource::ElectricResistance)
        c.SetAuxHeatingType(HeatSource::ElectricResistance);
    else if (IsCombustion(source) || IsPlantHeat(source))
        c.SetAuxHeatingType(source);
}
}  // namespace

// Takes the coil numbers of SourceClick and uses obj_ without a check, so a system must be loaded.
// It overwrites the coil's equipment data and must therefore run only when the source has really
// changed.
void frmSystem::ResetCoilEquipment(int coil, long source) {
    AirSystemData& a = *obj_;
    // Water-cooled condensers are rated at a lower outdoor temperature (the cooling coils, 0
    // and 2, take a cooling source; the heating coils a heat source).
    const bool waterCooled = KindFromStored<CoolingSource>(source) == CoolingSource::WaterCooledDX;
    // Used by coils 0 and 2 only. For a heating coil the same code 2 would mean a water-source
    // heat pump, but the heating cases pass their own fixed temperatures and never read this.
    const double coolOat = waterCooled ? 85.0 : 95.0;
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
            c.SetHeatingCapacity(0.0f);
            c.SetAverageEfficiency(85.0f);
            c.SetMiscElectricPower(0.0f);
            SetAuxHeating(c, source);
            break;
        }
        case 2:
        case 3: {
            auto& c = coil == 2 ? a.PrecoolCoil() : a.PreheatCoil();
            // Both ventilation coils share this case: precooling uses the condenser-dependent
            // temperature, preheating a fixed 70.
            ResetDxData(c, coil == 2 ? coolOat : 70.0);
            c.SetLowTempOperation(false);
            c.SetLowTempCutoffOAT(15.0f);
            // Preheat also has heating capacity, efficiency and auxiliary heat to reset; for
            // precooling these are left untouched.
            if (coil == 3) {
                SetAuxHeating(c, source);
                c.SetHeatingCapacity(0.0f);
                c.SetAverageEfficiency(85.0f);
                c.SetMiscElectricPower(0.0f);
            }
            break;
        }
        default:
            break;
    }
}

// Stores a newly chosen source, clears the equipment data that belonged to the old one and keeps
// the reheat list in step with the coil it shares. Selections made with events off are ignored
// altogether.
void frmSystem::SourceClick(ComboBox& combo, int which) {
    const long code = GetSelectedItemData(combo);
    if (code < 0) return;
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    AirSystemData& a = *obj_;
    const auto& g = a.General();
    // The dehumidifier reheats with the preheat coil's source on the ventilation side of
    // class 6 and type 6, else with the central heating coil's.
    const bool six = g.EquipmentClass() == EquipmentClass::TerminalUnits ||
                     g.SystemType() == SystemType::TemperingVentilation;
    // The reheat list has no coil of its own. For a terminal-unit class its choice goes to coil 3,
    // the preheat coil; for a rooftop unit it goes to coil 1, central heating. Other lists keep
    // their number.
    const int coil = which == 4 ? (six ? 3 : 1) : which;
    // Stays -1 if the source can't be read. No valid code equals -1, so the choice is then treated
    // as a change.
    long stored = -1;
    Try([&] {
        stored = coil == 0   ? ToStored(a.CoolingCoil().Source())
                 : coil == 1 ? ToStored(a.HeatingCoil().Source())
                 : coil == 2 ? ToStored(a.PrecoolCoil().PrecoolSource())
                             : ToStored(a.PreheatCoil().PreheatSource());
    });
    // Choosing the source already stored keeps the coil's equipment data; it also ends the
    // two reheat lists selecting each other.
    if (code == stored) return;
    // Set only after the setter has returned. If the store fails, the method stops below, and the
    // coil keeps both its old source and the equipment data that goes with it.
    bool changed = false;
    Try([&] {
        switch (coil) {
            case 0:
                a.CoolingCoil().SetSource(KindFromStored<CoolingSource>(code));
                break;
            case 1:
                a.HeatingCoil().SetSource(KindFromStored<HeatSource>(code));
                break;
            case 2:
                a.PrecoolCoil().SetPrecoolSource(KindFromStored<CoolingSource>(code));
                break;
            default:
                a.PreheatCoil().SetPreheatSource(KindFromStored<HeatSource>(code));
                break;
        }
        changed = true;
    });
    if (!changed) return;
    // The central coils' lists are rebuilt for the new source at once, keeping choices.
    if (coil == 0) Try([&] { SetCoolingAvailOptions(); });
    if (coil == 1) Try([&] { SetHeatingAvailOptions(); });
    // Comes after the store, once the change is certain, and gets the coil number rather than the
    // list's, so a choice in the reheat list resets the coil it stands for.
    Try([&] { ResetCoilEquipment(coil, code); });
    m_nTabState[4] = 0;
    // The reheat list and the coil's own list show the same source.
    if (which == 4)
        Try([&] {
            // This selection may run SourceClick again for the coil's own list, but the code then
            // equals the stored source and the second call returns early.
            app::SelectComboByItemData(s_.input, coil == 1 ? *cmbHeatingSource : *cmbPreheatSource,
                                       code, false);
        });
    else if (coil == 1 || (coil == 3 && six))
        Try([&] { app::SelectComboByItemData(s_.input, *cmbDehumidHeatSource, code, false); });
}

void frmSystem::FanTypeClick(int f) {
    const long type = GetSelectedItemData(*cmbFanType[f]);
    // Fan type codes start at 1, so this drops both an empty selection and 0.
    if (type < 1) return;
    items::FanData& fan = f == 0   ? obj_->SupplyFan()
                          : f == 1 ? obj_->HotDeckFan()
                                   : obj_->ReturnFan();
    // Types 1 to 10 have a preset row: entry 0 is the efficiency, entries 1 to 11 the part-load
    // powers, in per cent. The user-defined type 11 skips this, leaving the numbers in the boxes
    // as a starting point.
    if (type <= 10) {
        const auto& curve = m_nFanCurves[static_cast<size_t>(type)];
        Try([&] { app::ShowValue(s_.input, *txtFanEfficiency[f], curve[0], 0); });
        for (int i = 1; i <= 11; ++i)
            Try([&] {
                app::ShowValue(s_.input, (*txtFanPercentKW[f])[i], curve[static_cast<size_t>(i)],
                               0);
            });
    }
    // With events off the method only shows the preset. The system's own efficiency and curve are
    // not overwritten when a stored fan type is selected from code.
    if (!s_.input.g_bEventsEnabled) return;
    Try([&] { fan.SetFanType(KindFromStored<FanType>(type)); });
    if (type <= 10) {
        const auto& curve = m_nFanCurves[static_cast<size_t>(type)];
        // The row holds per cents and the fan stores fractions, so an entry of 65 is shown as 65
        // and stored as 0.65. It is taken from the row itself, not from the box, so display
        // rounding can't enter.
        Try([&] { fan.SetEfficiency(curve[0] / 100.0f); });
        // Each point has its own Try, so one refused value doesn't keep the remaining points from
        // being stored.
        for (int i = 1; i <= 11; ++i)
            Try([&] { fan.SetPartLoadPower(curve[static_cast<size_t>(i)] / 100.0f, i); });
    }
}

void frmSystem::FanSpecClick(int f) {
    const long code = GetSelectedItemData(*cmbFanSpec[f]);
    if (code < 0) return;
    const FanPerformance spec = KindFromStored<FanPerformance>(code);
    const bool si = s_.input.UnitCaption().UnitType() == 1;
    Try([&] {
        // Only static pressure depends on the unit system: Pa in SI, inches of water gauge
        // otherwise. Brake horsepower and motor kW keep their names in both.
        lblFanValueUnits[f]->Caption(spec == FanPerformance::BrakeHorsepower ? "BHP"
                                     : spec == FanPerformance::MotorKW       ? "kW"
                                     : si                                    ? "Pa"
                                                                             : "in. wg.");
    });
    Try([&] {
        // The allowed range depends on the measure, the unit system and which fan it is, so it is
        // rebuilt on each choice, also with events off.
        txtFanValue[f]->Tag(items::FanValueTag(spec, si, items::CentralFanValueLimits(f)));
    });
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    items::FanData& fan = f == 0   ? obj_->SupplyFan()
                          : f == 1 ? obj_->HotDeckFan()
                                   : obj_->ReturnFan();
    // Only the measure is stored. The number in the value box is neither converted nor cleared
    // here, but its unit function reads this member, so from now on the box uses the unit of the
    // new measure.
    Try([&] { fan.SetPerformanceSpec(spec); });
}

}  // namespace m44::editors
