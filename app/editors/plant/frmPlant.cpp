// The plant editor's frame: opening, set-up, the tabs and the type change, the transfer
// between the plant object and the controls, the done-callbacks, OK, Cancel and closing.
#include "app/editors/plant/frmPlant.h"

#include <cmath>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/TabKeys.h"
#include "app/editors/common/Try.h"
#include "app/editors/plant/PlantDetail.h"
#include "app/editors/plant/PlantFields.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/forms/MultiplierList.h"
#include "platform/items/SaveFault.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using items::PlantObject;
using m44::IsAirCooledChiller;

namespace {
// One row of the plant-type list: the code kept as item data, the text shown, and whether the type
// is offered when QZTMode is 0.
struct TypeEntry {
    PlantType code;
    const char* text;
    bool always;
};
// The order here is the order in the list, but not a stored value: SelectedType reads the code
// from the item data, so rows can be moved or left out without changing what a plant records.
constexpr TypeEntry kTypes[] = {
    {PlantType::GenericChilledWater, "Generic Chilled Water Plant", true},
    {PlantType::GenericHotWater, "Generic Hot Water Plant", true},
    {PlantType::GenericSteam, "Generic Steam Plant", true},
    {PlantType::ChillerPlant, "Chiller Plant", false},
    {PlantType::RemoteChilledWater, "Remote Source Chilled Water", false},
    {PlantType::HotWaterBoiler, "Hot Water Boiler Plant", false},
    {PlantType::SteamBoiler, "Steam Boiler Plant", false},
    {PlantType::RemoteHotWater, "Remote Source Hot Water", false},
    {PlantType::RemoteSteam, "Remote Source Steam", false}};

using plant_detail::Cell;

}  // namespace

frmPlant::frmPlant(qzt::AppState& s) : ItemEditorFrame(s, "frmPlant") {
    // The hourglass stays until the first activation or a failed Edit.
    Try([this] { s_.host.Screen().SetMousePointer(vbHourglass); });
    // The controls are created first, because the box rules, the event wiring and the form events
    // all work on them.
    DeclareControls();
    DeclareBoxRules();
    WireEvents();
    ConnectFormEvents();
}

// The unload has to happen in this destructor and not in the base class's: here plant_ and the
// equipment lists still exist, and a virtual call still reaches this class's FormUnload.
frmPlant::~frmPlant() { UnloadIfLoaded(); }

// Runs a handler's body and shows a RuntimeError under the given procedure name instead of letting
// it out. Whatever the body did before the error stays done, and exceptions of other types pass
// through.
void frmPlant::Guarded(const char* procedure, const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, procedure);
    }
}

// ---------------------------------------------------------------- opening and closing

void frmPlant::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    try {
        // A caller may hand over a plant it already holds, which is then edited as it stands with
        // nothing loaded. Otherwise the plant is loaded by its index, or a new one is started when
        // there is no index.
        if (object) {
            auto* p = dynamic_cast<PlantObject*>(object.get());
            if (!p) Raise(errTypeMismatch, "The plant editor edits plants only");
            // Ownership moves only after the cast has succeeded. On a wrong type the unique_ptr
            // still holds the object and frees it while the exception unwinds.
            object.release();
            plant_.reset(p);
            KeepSaveErrors();
            Show(vbModeless, parentForm_);
            return;
        }
        // An index of 0 leaves dataIndex_ as it was; if that is 0 too, the branch below starts a
        // new plant.
        if (index != 0) dataIndex_ = static_cast<std::int16_t>(index);
        auto obj = qzt::MakeDataObject(s_, 5);
        auto* p = dynamic_cast<PlantObject*>(obj.get());
        if (!p) Raise(errObjectRequired, "No plant object");
        obj.release();
        plant_.reset(p);
        bool ok = false;
        if (dataIndex_ != 0) {
            // The estimated maximum load comes with the loads part; the input parts follow.
            ok = plant_->Load(items::ppLoads, dataIndex_);
            if (ok) {
                // The load figure is held across the second Load and written back after it, so the
                // estimate shown later is the one read with the loads part, whatever the second
                // Load leaves there.
                const float maxLoad = plant_->Loads().MaxLoad();
                ok = plant_->Load(items::ppGeneral | items::ppData, dataIndex_);
                if (ok) plant_->Loads().SetMaxLoad(maxLoad);
            }
        } else {
            ok = plant_->New();
        }
        if (!ok) {
            s_.host.Screen().SetMousePointer(vbDefault);
            // Closing needs the plant object, so it comes before the reset. With plant_ then null,
            // FormUnload skips its own close.
            Try([this] { qzt::CloseObjectDatabase(*plant_); });
            plant_.reset();
            ErrObject none;
            app::ShowError(s_.host, none, "Failed to load the Plant", vbExclamation,
                           "Plant Properties");
            return;
        }
        KeepSaveErrors();
        Show(vbModeless, parentForm_);
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "Edit");
    }
}

// Keeps a copy of the last error the plant reports, which OkClick clears before a save and reads
// after a failed one. The connection belongs to the present plant object, so Edit calls this each
// time it has put a plant into plant_.
void frmPlant::KeepSaveErrors() {
    plant_->OnError.Connect([this](const ErrorEventArgs& e) { saveError_ = e; });
}

PlantType frmPlant::ObjectType() const { return plant_->General().PlantType(); }

// The type chosen in the list, which can run ahead of ObjectType until TabClick writes it to the
// plant. With nothing selected (ListIndex -1) it falls back to the plant's own type.
PlantType frmPlant::SelectedType() const {
    const int i = cboType->ListIndex();
    return i < 0 ? ObjectType() : KindFromStored<PlantType>(cboType->ItemData(i));
}

float frmPlant::HotWaterCoilDeltaT() const {
    return DeliversHotWater(ObjectType()) ? static_cast<float>(csuCoilDeltaT->Value()) : 0.0f;
}

void frmPlant::SetCoilDeltaTMax(PlantType type) {
    // The row of the type's fluid (the type chosen may not be the plant's yet).
    items::PlantObject of;
    of.General().SetPlantType(type);
    TakePlantLimits(*csuCoilDeltaT, items::PlantLimitPart::Plant, {.plant = &of});
}

// Builds the form around plant_, which Edit must have set before showing it. The order matters:
// first the row tables and grid columns, then the lists, and last ShowConfiguration, which selects
// the stored values in those lists.
void frmPlant::FormLoad() {
    Guarded("Form_Load", [this] {
        PlaceOverList();
        app::AttachUnitConverter(s_.input, *this);
        SSTab1->Tab(0);
        SSTab1->SetHelpContextID(PageHelpContext(0, PlantType{}));
        HoldOpener();
        Try([this] { s_.input.UnitCaption().SetLabels(*this); });
        items::PlantData& d = plant_->Data();
        // appliedType_ is the type the pages were last prepared for. TabClick compares the list's
        // choice with it to notice a change, and TypeChange takes it as the type being left.
        appliedType_ = ObjectType();
        typeChanged_ = false;
        leftTypes_.clear();
        // While ready_ is false TabClick returns at once, so tab events during loading cannot
        // start a type change. FormActivate sets it.
        ready_ = false;
        // A plant with no units still gets one row, so row 0 of the schedule and of the primary
        // loop exists: 0 units give 1 row, 3 units give 3.
        const int rows = d.UnitCount() > 0 ? d.UnitCount() : 1;
        schedCounts_ = {rows, 7};
        // Schedule rows have seven cells. Those read back by StoreControls and OkClick are 1
        // (chiller index), 4 (condenser flow), 5 (tower index) and 6 (tower flow). The cells are
        // optional text and start empty.
        sched_.assign(rows, std::vector<std::optional<std::string>>(7));
        // Loop rows hold the pump in cells 1 to 4: flow, head, mechanical and electrical
        // efficiency, in the order LoadLoopRows fills them. Cell 0 holds no plant value.
        primary_.assign(rows, std::vector<std::optional<std::string>>(5));
        secondary_.assign(1, std::vector<std::optional<std::string>>(5));
        primaryCounts_ = {rows, 5};
        secondaryCounts_ = {1, 5};
        gridSched->ApproxCount(rows);
        gridPrimaryLoop->ApproxCount(rows);
        gridSecondaryLoop->ApproxCount(0);
        // The grids get their columns before any list below is filled: selecting the stored
        // distribution type already shapes the loop grids.
        LayoutScheduleGrid();
        LayoutLoopGrids();
        SetLoopLimits();

        cboType->Clear();
        // With QZTMode 0 only the three generic types are offered.
        const bool energy = s_.QZTMode != 0;
        for (const TypeEntry& t : kTypes) {
            if (!t.always && !energy) continue;
            cboType->AddItem(t.text);
            cboType->SetItemData(cboType->NewIndex(), ToStored(t.code));
        }
        const PlantType type = ObjectType();
        SetCoilDeltaTMax(type);
        csuDesignLCHWT->SetVisible(type == PlantType::ChillerPlant);
        csuMaxLCHWT->SetVisible(type == PlantType::ChillerPlant);
        const bool props = HasWaterLoop(type);
        csuFluidDensity->SetVisible(props);
        csuFluidSpecHeat->SetVisible(props);
        // The control list depends on whether there is more than one unit. It is filled before
        // ShowConfiguration, because LoadControls then selects the stored control method in it.
        FillPlantControlList(d.UnitCount() > 1 ? 2 : 1);
        LoadDistTypeAtOpening();
        // The equipment lists come before ShowConfiguration for the same reason: the stored
        // boiler, shared tower and steam source are selected by item data, which needs the entries
        // to be there.
        LoadChillers();
        LoadCoolingTowers();
        LoadBoilers();
        GetFluidProps(fluidsClg_, "_Clg");
        GetFluidProps(fluidsHtg_, "_Htg");
        LoadFluidCombo(IsCoolingPlant(type) ? fluidsClg_ : fluidsHtg_);
        LoadSysCollection(3);
        ShowConfiguration(type, typeChanged_);
        InitConfigurationTab(type);
        TowerConfig2gridSched();
    });
}

void frmPlant::FormActivate() {
    // Activation comes again whenever the window regains the focus; the set-up below belongs to
    // the first time only.
    if (activated_) return;
    activated_ = true;
    Try([this] {
        ready_ = true;
        // A value stored past its box's limits (by another program) shows refused.
        controls::ShowStoredValuesRefused(*this);
        s_.host.Screen().SetMousePointer(vbHourglass);
        s_.input.g_bEventsEnabled = true;
        s_.host.Screen().SetMousePointer(vbDefault);
    });
}

void frmPlant::CancelClick() {
    if (CancelAndClose()) Try([this] { RestorePointer(); });
}

void frmPlant::FormUnload() {
    Guarded("Form_Unload", [this] {
        ReleaseOpener();
        // plant_ is null when Edit failed to load. Closing the database does not drop the object,
        // whose Index is still read below.
        if (plant_) qzt::CloseObjectDatabase(*plant_);
        // The close box is no Cancel: the list is refreshed as after OK (and selects the
        // plant only when it was saved).
        if (!cancelled_ && OpenedFromMainWindow())
            qzt::RefreshAfterEdit(s_, 5, saved_ && plant_ ? plant_->Index() : 0);
    });
}

// ---------------------------------------------------------------- lookups

namespace {
// Position of an item in an equipment list. An index that is not found gives 0, the same as a hit
// on the first entry, so callers take only positions of 2 and above as real equipment.
std::int16_t PosOf(const std::vector<PlantEquipmentEntry>& list, long index) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].index == index) return static_cast<std::int16_t>(i);
    return 0;
}

// Returns the item's index, not its position. Case and outer blanks are ignored, so " ch-1" finds
// "CH-1"; the first of several equal names wins, and 0 means that none matched.
std::int16_t IndexByName(const std::vector<PlantEquipmentEntry>& list, const std::string& name) {
    const std::string key = UCase(Trim(name));
    for (const auto& e : list)
        if (UCase(Trim(e.name)) == key) return e.index;
    return 0;
}

}  // namespace

std::int16_t frmPlant::GetChillerListPos(long index) const { return PosOf(chillers_, index); }
std::int16_t frmPlant::GetTowerListPos(long index) const { return PosOf(towers_, index); }
std::int16_t frmPlant::GetBoilerListPos(long index) const { return PosOf(boilers_, index); }
std::int16_t frmPlant::GetChillerIndexByName(const std::string& n) const {
    return IndexByName(chillers_, n);
}
std::int16_t frmPlant::GetTowerIndexByName(const std::string& n) const {
    return IndexByName(towers_, n);
}
std::int16_t frmPlant::GetBoilerIndexByName(const std::string& n) const {
    return IndexByName(boilers_, n);
}

// ---------------------------------------------------------------- done-callbacks

void frmPlant::OpenChild(const char* prefix, long index) {
    // A prefix with no entry in the plug-in table and an entry that yields no editor are handled
    // alike: the user is told, and the matching done-callback runs with an empty name and index 0.
    auto it = s_.plugins.editors.find(prefix);
    qzt::IItemEditor* ed = it == s_.plugins.editors.end() ? nullptr : it->second();
    if (!ed) {
        qzt::ShowNotAvailable(
            s_.host, std::string(prefix) == "Chil" ? "chiller editor" : "equipment editor");
        // Nothing opened: the choice falls back as after a cancel.
        if (std::string(prefix) == "Chil")
            ChillerDone("", 0);
        else if (std::string(prefix) == "ClgT")
            TowerDone("", 0);
        else
            BoilerDone("", 0);
        return;
    }
    // The parent is set before Edit, since Edit is what opens the window; this form's own Edit,
    // for one, passes parentForm_ to Show.
    ed->SetParentForm(this);
    ed->Edit(index, nullptr);
}

void frmPlant::ChillerDone(const std::string& name, std::int16_t index) {
    Guarded("ChillerDone", [&] {
        const long row = SchedRow();
        // Starting from the chiller held before the child editor opened makes a cancel put the old
        // choice back in the row.
        long chiller = previousChiller_;
        // A Chr(0) marker and an empty name both report a cancel.
        if (!name.empty() && name != std::string(1, '\0')) {
            // The list is read again first, so that a chiller just created or renamed can be found
            // in it.
            LoadChillers();
            // The reported index is taken when it is in the fresh list beyond the first two
            // entries, else the name decides. Index 12 at position 4 gives 12; index 12 absent
            // from the list gives whatever item bears the name, or 0 for none.
            chiller =
                index > 0 && GetChillerListPos(index) > 1 ? index : GetChillerIndexByName(name);
        }
        // With no valid schedule row there is nowhere to put the choice, so the schedule stays as
        // it is.
        if (row < 0 || row >= static_cast<long>(sched_.size())) return;
        sched_[row][1] = CStr(chiller);
        ApplyChillerChoice(row, chiller);
        gridSched->RefreshGrid();
    });
}

// Works as ChillerDone does, but the result has two possible targets: the shared-tower list or the
// tower cell of the current schedule row.
void frmPlant::TowerDone(const std::string& name, std::int16_t index) {
    Guarded("TowerDone", [&] {
        long tower = previousTower_;
        if (!name.empty()) {
            LoadCoolingTowers();
            tower = index > 0 && GetTowerListPos(index) > 1 ? index : GetTowerIndexByName(name);
        }
        // sharedTowerEdit_ tells which control opened the tower editor. A shared tower belongs to
        // no unit, so the schedule rows are left alone and the row check below is skipped.
        if (sharedTowerEdit_) {
            app::SelectComboByItemData(s_.input, *cboSharedTwr, tower, true);
            return;
        }
        const long row = SchedRow();
        if (row < 0 || row >= static_cast<long>(sched_.size())) return;
        sched_[row][5] = CStr(tower);
        ApplyTowerChoice(row, tower);
        gridSched->RefreshGrid();
    });
}

void frmPlant::BoilerDone(const std::string& name, std::int16_t index) {
    long boiler = currentBoiler_;
    if (!name.empty()) {
        LoadBoilers();
        boiler = index > 0 && GetBoilerListPos(index) > 1 ? index : GetBoilerIndexByName(name);
    }
    // The same editor serves the plant's own boiler and the steam source of the schedule page;
    // steamSourceEdit_ picks the list. Only the plant's own boiler has its data shown again.
    if (steamSourceEdit_) {
        app::SelectComboByItemData(s_.input, *cboSharedBoiler, boiler, true);
    } else {
        app::SelectComboByItemData(s_.input, *cboBoiler, boiler, true);
        ShowBoilerData();
    }
}

// ---------------------------------------------------------------- tabs

void frmPlant::SetTabs() {
    Guarded("SetTabs", [this] {
        const PlantType type = SelectedType();
        // Goes by the type chosen in the list, so the tabs can follow a choice not yet written to
        // the plant. Tabs 0 and 1 are left out because TypeHasTab grants them to every type.
        for (int t = 2; t <= 4; ++t) SSTab1->TabEnabled(t, TypeHasTab(type, t));
    });
}

// Moves the focus to the page's first input, or nowhere if that one control is hidden or disabled;
// no other control is tried. It reads the plant's type, which TabClick has already brought up to
// date.
void frmPlant::FocusFirstField(int tab) {
    Try([&] {
        const PlantType type = ObjectType();
        Control* c = nullptr;
        switch (tab) {
            case 0:
                c = txtName;
                break;
            case 1:
                c = List1;
                break;
            case 2:
                c = type == PlantType::ChillerPlant ? static_cast<Control*>(txtNumChillers)
                                                    : cboBoiler;
                break;
            case 3:
                c = gridSched;
                break;
            case 4:
                c = DeliversSteam(type) ? static_cast<Control*>(csuPipeHeatFactor) : cboDistType;
        }
        if (c && c->Visible() && c->Enabled()) MoveFocus(c);
    });
}

void frmPlant::FocusLastField() {
    Try([this] {
        const PlantType type = ObjectType();
        Control* c = nullptr;
        switch (SSTab1->Tab()) {
            case 0:
                c = cboType;
                break;
            case 1:
                c = SystemList;
                break;
            case 2:
                // On this page the last stop depends on the choices made. With a shared tower,
                // free cooling on and the plate-frame exchanger chosen, it is the approach box
                // csHXApp; with the strainer cycle it is that option button; with free cooling off
                // it is the check box.
                if (type != PlantType::ChillerPlant)
                    c = cboBoiler;
                else if ((*optTowerConfig)[0].Value())
                    c = &(*optTowerConfig)[0];
                else if (chkFreeCooling->Value() == 0)
                    c = chkFreeCooling;
                else if (!(*optFreeCooling)[0].Value())
                    c = csHXApp;
                else
                    c = &(*optFreeCooling)[0];
                break;
            case 3:
                c = cboSharedBoiler;
                break;
            case 4:
                if (DeliversSteam(type)) {
                    c = csuPipeHeatFactor;
                } else {
                    // The last input of the distribution page belongs to the loop that the chosen
                    // distribution type uses, so each type names its own control.
                    switch (SelectedDistType()) {
                        case DistributionType::PrimaryConstantSpeed:
                            c = gridPrimaryLoop;
                            break;
                        case DistributionType::PrimaryVariableSpeed:
                            c = chkPermitMaxCap->Visible() ? static_cast<Control*>(chkPermitMaxCap)
                                                           : csuUnitMinFlow;
                            break;
                        case DistributionType::PrimarySecondaryVariable:
                        case DistributionType::SecondaryVariableSpeed:
                            c = csuSecondaryMinFlow;
                            break;
                        case DistributionType::SecondaryConstantSpeed:
                            c = gridSecondaryLoop;
                            break;
                        case DistributionType::NoDistribution:
                            break;  // a plant without pumps has no first input on this page
                    }
                }
        }
        if (c) MoveFocus(c);
    });
}

// Carries out a pending type change, prepares the page now shown, then finishes the page that was
// left. OkClick also calls it with previousTab 0, to apply a type still waiting on the General
// tab.
void frmPlant::TabClick(int previousTab) {
    if (!ready_) return;
    Guarded("SSTab1_Click", [&] {
        // The chosen type reaches the plant here. typeChanged_ stays set until TypeChange has run,
        // because appliedType_ catches up at the end of this handler and the comparison would then
        // no longer show the change.
        if (SelectedType() != appliedType_) {
            plant_->General().SetPlantType(SelectedType());
            typeChanged_ = true;
        }
        const int shown = SSTab1->Tab();
        // A type changed on the General tab is applied before the page shown is prepared:
        // the plant kept for the way back is the plant as the type left it, not as a page
        // of the new type would show it (a boiler plant's boiler reset to none).
        if (previousTab == 0 && typeChanged_) TypeChange();
        // A tab that the type does not have gets no preparation, as its controls have no values
        // for this plant.
        if (SSTab1->TabEnabled(shown)) {
            switch (shown) {
                case 2:
                    ShowConfigurationPage();
                    break;
                case 3:
                    ShowSchedulePage();
                    break;
                case 4:
                    ConfigureDistributionTab(false, false, false);
                    break;
                default:
                    break;
            }
        }
        switch (previousTab) {
            case 1:
                LoadSystemListToObj();
                break;
            case 2:
                LeaveConfigurationPage();
                break;
            case 3:
                if (SSTab1->TabEnabled(4)) ConfigureDistributionTab(typeChanged_, false, false);
                break;
            default:
                break;
        }
        // This must follow TypeChange, which still needs the old value to know which type was left
        // and whether its served systems may stay.
        appliedType_ = ObjectType();
        SSTab1->SetHelpContextID(PageHelpContext(shown, appliedType_));
        FocusFirstField(shown);
    });
}

// plantType counts only for page 2, so FormLoad can pass an empty one for page 0. On that page a
// plant that is neither a chiller nor a boiler plant gets 0.
long frmPlant::PageHelpContext(int page, PlantType plantType) {
    switch (page) {
        case 0:
            return 70010;
        case 1:
            return 70100;
        case 2:
            return plantType == PlantType::ChillerPlant ? 70200
                   : IsBoilerPlant(plantType)           ? 70300
                                                        : 0;
        case 3:
            return 70400;
        case 4:
            return 70500;
        default:
            return 0;
    }
}

// Copies the pump data of the plant into the text rows behind the loop grids. Units count from 1
// and rows from 0, so unit 3 lands in primary_[2]. The secondary loop has one pump row whatever
// the number of units.
void frmPlant::LoadLoopRows() {
    const items::PlantData& d = plant_->Data();
    const int n = d.UnitCount();
    primary_.assign(n, std::vector<std::optional<std::string>>(5));
    primaryCounts_ = {n, 5};
    for (int i = 1; i <= n; ++i) {
        auto& r = primary_[i - 1];
        r[1] = CStr(d.PrimaryPumpFlow(i));
        r[2] = CStr(d.PrimaryPumpHead(i));
        r[3] = CStr(d.PrimaryPumpMechEff(i));
        r[4] = CStr(d.PrimaryPumpElecEff(i));
    }
    secondary_.assign(1, std::vector<std::optional<std::string>>(5));
    auto& r = secondary_[0];
    r[1] = CStr(d.SecondaryPumpFlow());
    r[2] = CStr(d.SecondaryPumpHead());
    r[3] = CStr(d.SecondaryPumpMechEff());
    r[4] = CStr(d.SecondaryPumpElecEff());
}

// Brings the controls into line with the plant. LoadControls goes first, as configuredControl_ is
// read from the list it has just set and the later steps build on the values shown.
void frmPlant::ShowConfiguration(PlantType type, bool typeChanged) {
    LoadControls();
    // Unit count and control method are noted as the state the configuration page was last shown
    // with.
    configuredUnits_ = plant_->Data().UnitCount();
    configuredControl_ = SelectedPlantControl();
    if (HasPlantUnits(type)) InitConfigurationTab(type);
    if (!IsGenericPlant(type)) {
        if (type == PlantType::ChillerPlant) InitSchedGrid(true);
        // The loop rows just read are the plant's: the grids show them, never a default
        // over them (a type switched back to finds its pumps as it left them).
        LoadLoopRows();
        ConfigureDistributionTab(typeChanged, false, false);
    }
    SetTabs();
}

// Shows a plant whose data has been replaced as a whole, as when TypeChange brings back a kept
// one. The served list is emptied and the control list refilled for the new unit count before
// LoadControls selects in them.
void frmPlant::ShowPlantData(PlantType type) {
    SystemList->Clear();
    FillPlantControlList(plant_->Data().UnitCount() > 1 ? 2 : 1);
    ShowConfiguration(type, false);
    TowerConfig2gridSched();
}

// Three stages: store and keep the plant as the old type left it, reset to the new type's
// defaults, then put back the kept plant if the new type was already used in this session.
// TabClick has set the new type on the plant before the call.
void frmPlant::TypeChange() {
    const PlantType type = ObjectType();
    // The plant as the type left holds it, kept for the way back
    // (its last page's values are still in the controls; a value they cannot give, as of
    // a page the type never showed, stays as the plant holds it).
    const PlantType left = appliedType_;
    try {
        StoreControls(left);
    } catch (const RuntimeError&) {
    }
    // StoreControls(left) has just written the old type back into the plant, so the new one is set
    // again here. Without this the steps below would work on the wrong type.
    plant_->General().SetPlantType(type);
    // One plant is kept for each type left, and leaving the same type again replaces the earlier
    // copy.
    leftTypes_.insert_or_assign(left, KeptPlant{plant_->Data(), plant_->Systems()});
    LoadcboDistType();
    LoadFluidCombo(IsCoolingPlant(type) ? fluidsClg_ : fluidsHtg_);
    ResetDefaults(type);
    LoadSysCollection(1);
    const bool lchwt = type == PlantType::ChillerPlant;
    const bool props = HasWaterLoop(type);
    if (type == PlantType::ChillerPlant) InitSchedGrid(true);
    if (props) ConfigureDistributionTab(true, true, true);
    csuDesignLCHWT->SetVisible(lchwt);
    csuMaxLCHWT->SetVisible(lchwt);
    csuFluidDensity->SetVisible(props);
    csuFluidSpecHeat->SetVisible(props);
    // Cleared once the defaults are in, or the next step away from the General tab would reset the
    // plant again.
    typeChanged_ = false;
    // Going from chiller plant to boiler plant and back finds the chiller plant's data and systems
    // here, and they overwrite the defaults just set. A type chosen for the first time has no
    // entry and keeps the defaults.
    if (auto back = leftTypes_.find(type); back != leftTypes_.end()) {
        plant_->Data() = back->second.data;
        plant_->Systems() = back->second.systems;
        ShowPlantData(type);
    }
}

void frmPlant::ResetDefaults(PlantType type) {
    try {
        items::PlantData& d = plant_->Data();
        // A generic plant's served systems stay when it becomes a plant of the same fluid.
        const PlantType old = appliedType_;
        // Generic Hot Water to Hot Water Boiler keeps the served systems; Generic Hot Water to
        // Chiller Plant clears them. Only a generic type as the starting point counts, so Chiller
        // Plant to Generic Chilled Water clears them too.
        const bool keep = (old == PlantType::GenericChilledWater && DeliversChilledWater(type)) ||
                          (old == PlantType::GenericHotWater && DeliversHotWater(type)) ||
                          (old == PlantType::GenericSteam && DeliversSteam(type));
        if (!keep) ClearServedSystems();
        d.SetUnitCount(1);
        {
            // The text is changed with events off, so that the box's own handling of a new unit
            // count does not run halfway through the reset. The remembered counts and the control
            // list are therefore set by hand just after.
            app::EventsSuppressed quiet(s_.input, true);
            txtNumChillers->Text("1");
        }
        numBoxCount_ = 1;
        FillPlantControlList(1);
        configuredUnits_ = 1;
        d.SetPlantControl(PlantUnitControl::EqualUnloading);
        d.SetTowerConfig(TowerArrangement::TowerPerChiller);
        (*optTowerConfig)[0].Value(true);
        d.SetFreeCooling(false);
        chkFreeCooling->Value(0);
        d.SetFreeCoolingType(FreeCoolingMethod::StrainerCycle);
        d.SetHXApproach(3);
        for (int i = 2; i <= 12; ++i) d.SetUnitName("", i);
        // The pumps' heads are those of a new plant record (40 ft wg a unit's pump, 60 ft wg
        // the secondary loop's): a head of 0 would have the run refuse the first plant whose
        // pump the user gives a flow, for a value the user never typed.
        const items::PlantData fresh;
        // All twelve unit slots are reset, not only the one in use, so a unit added later does not
        // bring up equipment or pumps from the type that was left.
        for (int i = 1; i <= 12; ++i) {
            d.SetEquipmentIndex(0, i);
            d.SetTowerIndex(0, i);
            d.SetPrimaryPumpFlow(0, i);
            d.SetPrimaryPumpHead(fresh.PrimaryPumpHead(i), i);
            d.SetPrimaryPumpMechEff(80, i);
            d.SetPrimaryPumpElecEff(94, i);
        }
        d.SetSharedTowerIndex(0);
        // The first entry can be selected only when the list has one; on an empty list index 0
        // does not exist.
        if (cboSharedTwr->ListCount() > 0) cboSharedTwr->ListIndex(0);
        d.SetSteamSourceIndex(0);
        if (cboSharedBoiler->ListCount() > 0) cboSharedBoiler->ListIndex(0);
        // From here on a default goes into both the plant and its control. StoreControls later
        // copies the controls back into the plant, so a value set in the plant alone would be
        // overwritten by the old one still on screen.
        d.SetPipeHeatFactor(0);
        csuPipeHeatFactor->Value(0);
        d.SetPrimaryCtlHead(0);
        csuPrimCtlHead->Value(0);
        d.SetPrimaryMinFlow(100);
        csuPrimMinFlow->Value(100);
        d.SetUnitMinFlow(100);
        csuUnitMinFlow->Value(100);
        d.SetPermitMaxCap(false);
        chkPermitMaxCap->Value(0);
        d.SetSecondaryPumpFlow(0);
        d.SetSecondaryPumpHead(fresh.SecondaryPumpHead());
        d.SetSecondaryPumpMechEff(80);
        d.SetSecondaryPumpElecEff(94);
        d.SetSecondaryCtlHead(0);
        csuSecondaryCtlHead->Value(0);
        d.SetSecondaryMinFlow(100);
        csuSecondaryMinFlow->Value(100);

        // A remote source starts with a constant-speed secondary loop, the other types with
        // constant-speed primary pumps. For steam types this value is provisional: StoreControls
        // records NoDistribution for them.
        const bool remote = IsRemoteSource(type);
        d.SetDistributionType(remote ? DistributionType::SecondaryConstantSpeed
                                     : DistributionType::PrimaryConstantSpeed);
        // Generic plants end here: the unit name, water temperatures and fluid set below belong to
        // types with more pages.
        if (IsGenericPlant(type)) return;
        const bool chilled = DeliversChilledWater(type);
        const bool steam = DeliversSteam(type);
        d.SetUnitName(chilled ? "CH-1" : "B-1", 1);
        const float lwt = chilled ? 44.0f : 140.0f;
        d.SetDesignLWT(lwt);
        d.SetMaxLWT(lwt);
        csuDesignLCHWT->Value(lwt);
        // The design temperature is the floor of the maximum one. The floor moves first, so that
        // 44 is not set while a floor of 140 from a boiler plant still stands.
        csuMaxLCHWT->Min(lwt);
        csuMaxLCHWT->Value(lwt);
        if (!steam && cboDistType->ListCount() > 0) cboDistType->ListIndex(0);
        d.SetCoilDeltaT(chilled ? kNewChilledWaterCoilDeltaT : kNewHotWaterCoilDeltaT);
        csuCoilDeltaT->Value(d.CoilDeltaT());
        d.SetFluidName(steam ? "Steam" : "Fresh Water");
        cboFluidName->Text(d.FluidName());
        // Steam carries no density or specific heat here, so both are 0. Hot water gets the lower
        // density, 60.6 against 62.4, because water thins as it warms.
        d.SetFluidDensity(steam ? 0.0f : chilled ? 62.4f : 60.6f);
        d.SetFluidSpecHeat(steam ? 0.0f : 1.0f);
        csuFluidDensity->Value(d.FluidDensity());
        csuFluidSpecHeat->Value(d.FluidSpecHeat());
        // The boiler list shows the plant's boiler: none, as every unit was reset above.
        if (cboBoiler->ListCount() > 0) cboBoiler->ListIndex(0);
    } catch (const RuntimeError& e) {
        // The error is shown and not passed on, so TypeChange goes on with the defaults set up to
        // that point.
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "Unable to reset default values", vbExclamation,
                       "Plant Properties");
    }
}

void frmPlant::LoadControls() {
    Guarded("LoadControls", [this] {
        const items::PlantData& d = plant_->Data();
        txtName->Text(Trim(plant_->General().Name()));
        app::SelectComboByItemData(s_.input, *cboType, ToStored(ObjectType()), true);
        FillServedList();
        {
            // Events are off so that showing the stored count is not taken for the user typing a
            // new one; numBoxCount_ is then set to match.
            app::EventsSuppressed quiet(s_.input, true);
            txtNumChillers->Text(std::to_string(d.UnitCount()));
        }
        numBoxCount_ = d.UnitCount();
        // The spinner never goes below 1, even for a plant stored with no units, while the text
        // box shows the count as stored.
        UpDown1->Value(d.UnitCount() < 1 ? 1 : d.UnitCount());
        app::SelectComboByItemData(s_.input, *cboPlantControl, ToStored(d.PlantControl()), true);
        csuDesignLCHWT->Value(d.DesignLWT());
        // The floor again goes before the value, so that the stored maximum is set against this
        // plant's own design temperature.
        csuMaxLCHWT->Min(d.DesignLWT());
        csuMaxLCHWT->Value(d.MaxLWT());
        (*optTowerConfig)[IsSharedTower(d.TowerConfig()) ? 1 : 0].Value(true);
        chkFreeCooling->Value(d.FreeCooling() ? 1 : 0);
        // Called directly, so that the controls depending on free cooling follow the check box
        // whether or not setting it raised a click.
        FreeCoolingClick();
        (*optFreeCooling)[d.FreeCoolingType() == FreeCoolingMethod::PlateFrameExchanger ? 1 : 0]
            .Value(true);
        csHXApp->Value(d.HXApproach());
        // A boiler plant keeps its boiler in the equipment slot of unit 1, the slot a chiller
        // plant uses for its first chiller.
        app::SelectComboByItemData(s_.input, *cboBoiler, d.EquipmentIndex(1), true);
        csuSchedEstMaxLoad->Value(plant_->Loads().MaxLoad());
        // The estimate is shown only for a plant that has been sized and whose loads have not
        // changed since; otherwise the box is blank and no outdated figure appears.
        csuSchedEstMaxLoad->Blanked(!plant_->General().IsSized() || plant_->LoadsChanged());
        app::SelectComboByItemData(s_.input, *cboSharedTwr, d.SharedTowerIndex(), true);
        app::SelectComboByItemData(s_.input, *cboSharedBoiler, d.SteamSourceIndex(), true);
        app::SelectComboByItemData(s_.input, *cboDistType, ToStored(d.DistributionType()), true);
        rememberedDistType_ = SelectedDistType();
        csuCoilDeltaT->Value(d.CoilDeltaT());
        csuPipeHeatFactor->Value(d.PipeHeatFactor());
        cboFluidName->Text(Trim(d.FluidName()));
        csuFluidDensity->Value(d.FluidDensity());
        csuFluidSpecHeat->Value(d.FluidSpecHeat());
        csuPrimCtlHead->Value(d.PrimaryCtlHead());
        csuPrimMinFlow->Value(d.PrimaryMinFlow());
        csuUnitMinFlow->Value(d.UnitMinFlow());
        chkPermitMaxCap->Value(d.PermitMaxCap() ? 1 : 0);
        csuSecondaryCtlHead->Value(d.SecondaryCtlHead());
        csuSecondaryMinFlow->Value(d.SecondaryMinFlow());
    });
}

// Which pages a type has: generic plants 0 and 1 only, remote sources also 4, boiler plants also 2
// and 4, the chiller plant all five. The tests run from the narrowest case down, and the last
// return is the chiller plant's.
bool frmPlant::TypeHasTab(PlantType type, int tab) {
    if (tab <= 1) return true;
    if (IsGenericPlant(type)) return false;
    if (IsRemoteSource(type)) return tab == 4;
    if (IsBoilerPlant(type)) return tab != 3;
    return true;
}

// The guarded way to StoreControls, which shows an error to the user. TypeChange calls
// StoreControls directly because it goes on quietly when a value cannot be read.
void frmPlant::UpdateData(PlantType type) {
    Guarded("UpdateData", [this, type] { StoreControls(type); });
}

// Copies the controls into the plant for the given type, which also becomes the plant's type.
// Pages that the type does not have are skipped, so the plant keeps the values it held for them.
void frmPlant::StoreControls(PlantType type) {
    {
        items::PlantGeneral& g = plant_->General();
        items::PlantData& d = plant_->Data();
        g.SetName(Trim(txtName->Text()));
        g.SetPlantType(type);
        LoadSystemListToObj();
        if (TypeHasTab(type, 2)) {
            if (type == PlantType::ChillerPlant) {
                // The unit count is stored first, since the loops over the schedule and the
                // primary pumps below run up to it.
                d.SetUnitCount(static_cast<std::int16_t>(NumChillers()));
                d.SetPlantControl(SelectedPlantControl());
                d.SetDesignLWT(static_cast<float>(csuDesignLCHWT->Value()));
                d.SetMaxLWT(static_cast<float>(csuMaxLCHWT->Value()));
                d.SetTowerConfig((*optTowerConfig)[0].Value() ? TowerArrangement::TowerPerChiller
                                                              : TowerArrangement::Shared);
                d.SetFreeCooling(chkFreeCooling->Value() == 1);
                d.SetFreeCoolingType((*optFreeCooling)[0].Value()
                                         ? FreeCoolingMethod::StrainerCycle
                                         : FreeCoolingMethod::PlateFrameExchanger);
                d.SetHXApproach(static_cast<float>(csHXApp->Value()));
            } else {
                const int i = cboBoiler->ListIndex();
                d.SetEquipmentIndex(static_cast<std::int16_t>(i < 0 ? 0 : cboBoiler->ItemData(i)),
                                    1);
            }
        }
        if (TypeHasTab(type, 3)) {
            // The loop stops at the smaller of the unit count and the rows present: with 3 units
            // and 2 rows, unit 3 keeps what the plant already holds.
            for (int u = 1; u <= d.UnitCount() && u <= static_cast<int>(sched_.size()); ++u) {
                const auto chiller = static_cast<long>(Cell(sched_, u - 1, 1));
                d.SetEquipmentIndex(static_cast<std::int16_t>(chiller), u);
                // An air-cooled chiller is stored with tower 0, even if the row still shows a
                // tower chosen for an earlier chiller.
                d.SetTowerIndex(IsAirCooledChiller(chillers_[GetChillerListPos(chiller)].type)
                                    ? std::int16_t{0}
                                    : static_cast<std::int16_t>(Cell(sched_, u - 1, 5)),
                                u);
            }
            const int t = cboSharedTwr->ListIndex();
            d.SetSharedTowerIndex(static_cast<std::int16_t>(t < 0 ? 0 : cboSharedTwr->ItemData(t)));
            const int b = cboSharedBoiler->ListIndex();
            d.SetSteamSourceIndex(
                static_cast<std::int16_t>(b < 0 ? 0 : cboSharedBoiler->ItemData(b)));
        }
        if (TypeHasTab(type, 4)) {
            d.SetDistributionType(DeliversSteam(type) ? DistributionType::NoDistribution
                                                      : SelectedDistType());
            d.SetCoilDeltaT(static_cast<float>(csuCoilDeltaT->Value()));
            d.SetPipeHeatFactor(static_cast<float>(csuPipeHeatFactor->Value()));
            d.SetFluidName(Trim(cboFluidName->Text()));
            d.SetFluidDensity(static_cast<float>(csuFluidDensity->Value()));
            d.SetFluidSpecHeat(static_cast<float>(csuFluidSpecHeat->Value()));
            if (type == PlantType::ChillerPlant || type == PlantType::HotWaterBoiler) {
                const DistributionType dist = d.DistributionType();
                // Stores one pump row for one unit. Unit and row are passed separately because
                // units count from 1 and rows from 0.
                auto pump = [&](int u, std::size_t row) {
                    d.SetPrimaryPumpFlow(Cell(primary_, row, 1), u);
                    d.SetPrimaryPumpHead(LoopCell(primary_, row, 2, true), u);
                    d.SetPrimaryPumpMechEff(LoopCell(primary_, row, 3, true), u);
                    d.SetPrimaryPumpElecEff(LoopCell(primary_, row, 4, true), u);
                };
                if (dist == DistributionType::PrimaryVariableSpeed) {
                    // With variable-speed primary pumping the grid's first row stands for the
                    // whole primary loop and is stored as unit 1; the slots of the other units are
                    // not touched.
                    pump(1, 0);
                    d.SetPrimaryCtlHead(static_cast<float>(csuPrimCtlHead->Value()));
                    d.SetPrimaryMinFlow(static_cast<float>(csuPrimMinFlow->Value()));
                    d.SetUnitMinFlow(static_cast<float>(csuUnitMinFlow->Value()));
                    d.SetPermitMaxCap(chkPermitMaxCap->Value() == 1);
                } else if (dist == DistributionType::PrimaryConstantSpeed ||
                           dist == DistributionType::PrimarySecondaryVariable) {
                    // Here every unit has its own pump, so unit 3 takes row 2. Distribution types
                    // without a primary loop of their own store no pump rows and leave those in
                    // the plant as they were.
                    for (int u = 1; u <= d.UnitCount(); ++u) pump(u, u - 1);
                }
            }
            // A steam plant shows no pump loops: its grid rows hold nothing to store.
            if (HasWaterLoop(type)) {
                // The secondary loop is stored for every plant with a water loop, whichever
                // distribution type is chosen, so its figures survive a switch to primary pumping
                // and back.
                d.SetSecondaryPumpFlow(LoopCell(secondary_, 0, 1, false));
                d.SetSecondaryPumpHead(LoopCell(secondary_, 0, 2, false));
                d.SetSecondaryPumpMechEff(LoopCell(secondary_, 0, 3, false));
                d.SetSecondaryPumpElecEff(LoopCell(secondary_, 0, 4, false));
                d.SetSecondaryCtlHead(static_cast<float>(csuSecondaryCtlHead->Value()));
                d.SetSecondaryMinFlow(static_cast<float>(csuSecondaryMinFlow->Value()));
            }
        }
    }
}

// ---------------------------------------------------------------- OK

void frmPlant::Refuse() {
    // Redraws only the grid of the page shown, so the cells marked as missing appear. A caller
    // that wants another page to show its marks has to select that tab first.
    Try([this] {
        const int tab = SSTab1->Tab();
        if (tab == 3) gridSched->RefreshGrid();
        if (tab == 4) {
            if (gridPrimaryLoop->Visible()) gridPrimaryLoop->RefreshGrid();
            if (gridSecondaryLoop->Visible()) gridSecondaryLoop->RefreshGrid();
        }
    });
}

void frmPlant::PlantError(const std::string& text, unsigned long helpContext) {
    (void)helpContext;  // the help button opens the help file through the message box
    s_.host.MsgBox(text, vbOKOnly | vbMsgBoxHelpButton, "Plant Error");
}

void frmPlant::DeclareBoxRules() {
    // Every value box the plant shows and lets the user type in keeps to its limits.
    controls::DeclareValueBoxRules(
        *this, [](const controls::csPintora& p) { return p.Visible() && p.Enabled(); });
}

// OK in order: apply a pending type, check the boxes, check the equipment, copy the controls to
// the plant, save, close. Each refusal returns early and leaves the window open with the user's
// entries.
void frmPlant::OkClick() {
    try {
        MousePointerScope busy(s_.host.Screen());
        // A pending type change is applied and the shown tab prepared again.
        TabClick(0);
        // TabClick(0) takes the General tab as the one left, so its step that stores the served
        // systems does not run. On the systems page the list is stored here, before the systems
        // are counted below.
        if (SSTab1->Tab() == 1) LoadSystemListToObj();
        // The form judges its rules; a refusal shows the tab of the first refused field
        // (a box, else a loop grid at its first refused cell) with the focus on it.
        if (!RulesAccepted()) {
            Refuse();
            Try([this] { FocusFirstFailing(); });
            return;
        }
        const PlantType type = SelectedType();
        if (plant_->Systems().Count() == 0) {
            PlantError("Error 400: No systems linked to plant.", 325000);
            Refuse();
            return;
        }
        // One pass over the units collects every finding, and the checks after it report only the
        // first in their fixed order. A unit with no tower may also count as a flow mismatch, but
        // the missing tower is reported first.
        bool missingChiller = false, waterCooled = false, mismatch = false, missingTower = false,
             missingBoiler = false;
        if (type == PlantType::ChillerPlant) {
            const int n = NumChillers();
            for (int u = 0; u < n && u < static_cast<int>(sched_.size()); ++u) {
                const long chiller = static_cast<long>(Cell(sched_, u, 1));
                if (chiller == 0) {
                    missingChiller = true;
                    continue;
                }
                const auto pos = GetChillerListPos(chiller);
                // Positions below 2 are not real chillers, and an air-cooled one needs no tower,
                // so neither takes part in the tower checks.
                if (pos < 2 || IsAirCooledChiller(chillers_[pos].type)) continue;
                waterCooled = true;
                const float tower = Cell(sched_, u, 6), cond = Cell(sched_, u, 4);
                // Flows may differ by up to 20: condenser 900 against tower 920 passes, 900
                // against 921 is a mismatch. A tower flow of exactly 0 is taken to mean that no
                // tower is assigned.
                if (std::fabs(tower - cond) > 20.0f) mismatch = true;
                if (tower == 0.0f) missingTower = true;
            }
        } else if (IsBoilerPlant(type)) {
            // Both no selection (-1) and the first entry (0) count as no boiler.
            missingBoiler = cboBoiler->ListIndex() <= 0;
        }
        const bool perChiller = (*optTowerConfig)[0].Value();
        if (type == PlantType::ChillerPlant && perChiller && missingTower) {
            missing_[5] = true;
            PlantError("Error 401: Cooling tower not assigned for a water-cooled chiller.", 324000);
            SSTab1->Tab(3);
            Refuse();
            return;
        }
        // No test of the plant type is needed: waterCooled can be true only after the chiller
        // plant's pass above.
        if (!perChiller && waterCooled && cboSharedTwr->ListIndex() <= 0) {
            PlantError("Error 402: Shared cooling tower not assigned for water-cooled chillers.",
                       324000);
            SSTab1->Tab(3);
            Refuse();
            return;
        }
        // With a shared tower only the totals have to agree within 20, so single units may differ
        // more. With a tower for each chiller every unit has to agree by itself.
        if (type == PlantType::ChillerPlant &&
            ((!perChiller &&
              std::fabs(csuTotalCondGPM->Value() - csuTotalTwrGPM->Value()) > 20.0) ||
             (perChiller && mismatch))) {
            PlantError("Error 404: Condenser flow rate and tower flow rates do not match.", 324000);
            Refuse();
            return;
        }
        if (type == PlantType::ChillerPlant && missingChiller) {
            // Marks the chiller column before the schedule is redrawn by Refuse, as missing_[5]
            // does for the tower column above.
            missing_[1] = true;
            PlantError("Error 405: Chiller missing from schedule of equipment.", 324000);
            SSTab1->Tab(3);
            Refuse();
            return;
        }
        if ((IsBoilerPlant(type)) && missingBoiler) {
            missing_[1] = true;
            PlantError("Error 406: Boiler has not been linked to plant.", 324000);
            SSTab1->Tab(2);
            Refuse();
            return;
        }
        if (SSTab1->TabEnabled(3)) schedCounts_.g_nGridRows = NumChillers();
        s_.input.g_bEventsEnabled = true;
        // The controls are copied into the plant only after all checks have passed.
        UpdateData();
        if (GivingUp()) {
            ErrObject none;
            app::ShowError(s_.host, none, "Giving up on saving this Plant", vbExclamation,
                           "Plant Properties");
            return;
        }
        // Without this an error kept from an earlier failed attempt could choose the message for
        // this one.
        saveError_.reset();
        if (!StoreItem([this] { return plant_->Save(items::ppAll, 0); })) {
            // Only a name conflict is worth the advice to rename: any other failure (a full
            // disk, a locked file) is shown with its own number and description.
            if (saveError_ && saveError_->Number != items::errItemNameConflict) {
                qzt::ShowSaveErrorReport(s_.host, *saveError_, "Could not save the Plant.");
                return;
            }
            // Reached for a name conflict, and also when the save failed without the plant
            // reporting any error.
            ErrObject none;
            app::ShowError(s_.host, none,
                           "Plant data could not be saved.  \r\nThe most likely reason for this "
                           "failure is a name conflict with another plant.\r\nTo resolve this "
                           "problem please try changing the name of the Plant.",
                           vbExclamation, "Plant Properties");
            return;
        }
        // Reached only after a successful save; every refusal and failure above has returned and
        // left the window open.
        CloseAfterOk();
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "cmdOK_Click");
    }
}

}  // namespace m44::editors
