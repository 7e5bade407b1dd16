// The plant editor: one plant of the project (type, served air systems, chiller or boiler
// configuration, equipment schedule, distribution loops and fluid), saved by its own OK; it
// opens the chiller, cooling-tower and boiler editors and takes their reports back.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/ItemEditorFrame.h"
#include "app/input/GridHelpers.h"
#include "platform/forms/Forms.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/items/plant/PlantParts.h"
#include "platform/runtime/Event.h"

namespace m44::items {
class PlantObject;
}
namespace m44::controls {
class csPintora;
}
namespace m44::forms {
class MultiplierList;
}
namespace m44::db {
class Recordset;
}

namespace m44::editors {

// One entry of the chiller, tower or boiler list: index, name and the index row's summary
// (chiller: type, full-load capacity, cooler and condenser flow; tower: condenser pump
// flow in `a`; boiler: output in `a`, hot-water flow in `b`). The type of the "<none>" and
// "<create new chiller>" entries is the code 0, no chiller type: a row that names no
// chiller is treated as one that needs a tower.
struct PlantEquipmentEntry {
    std::int16_t index = 0;
    std::string name;
    ChillerType type{};
    float a = 0, b = 0, c = 0;
};

// A record of a fluid table (density lb/ft³, specific heat Btu/lb·°F).
struct FluidRecord {
    long id = 0;
    std::string name;
    float density = 0, specHeat = 0;
};

class frmPlant : public ItemEditorFrame, public IPlantChildCallbacks {
  public:
    explicit frmPlant(qzt::AppState& s);
    ~frmPlant() override;

    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    std::int16_t DataIndex() const { return dataIndex_; }
    void DataIndex(std::int16_t v) {
        if (v >= 0) dataIndex_ = v;
    }
    items::PlantObject* DataObject() const { return plant_.get(); }
    // Writes the pages' entries into the plant as OK does, for the type chosen.
    void UpdateData() { UpdateData(SelectedType()); }

    // Done-callbacks of the child editors: an empty name means cancelled; a saved item's
    // index is preferred to looking its name up (a refused save leaves a name that another
    // item carries).
    void ChillerDone(const std::string& name, std::int16_t index) override;
    void TowerDone(const std::string& name, std::int16_t index) override;
    void BoilerDone(const std::string& name, std::int16_t index) override;
    float HotWaterCoilDeltaT() const override;

    // Defaults of a plant whose type changed (the applied type is the old one).
    void ResetDefaults(PlantType plantType);
    void SetTabs();
    // OK's judgement of the form's rules: the value boxes shown, then the loop grids where
    // the plant has loops; a refusal tells the user which. True when all passed.
    bool RulesAccepted();
    bool LoopGridsJudged() const;
    void DeclareBoxRules();

    std::int16_t GetChillerListPos(long index) const;
    std::int16_t GetTowerListPos(long index) const;
    std::int16_t GetBoilerListPos(long index) const;
    std::int16_t GetChillerIndexByName(const std::string& name) const;
    std::int16_t GetTowerIndexByName(const std::string& name) const;
    std::int16_t GetBoilerIndexByName(const std::string& name) const;

    PlantType AppliedType() const { return appliedType_; }
    const app::GridArray& ScheduleData() const { return sched_; }
    const app::GridArray& PrimaryLoopData() const { return primary_; }
    const app::GridArray& SecondaryLoopData() const { return secondary_; }
    const std::vector<FluidRecord>& CoolingFluids() const { return fluidsClg_; }
    const std::vector<FluidRecord>& HeatingFluids() const { return fluidsHtg_; }
    bool MissingMark(int column) const { return missing_[column]; }

    // ---- controls ----
    forms::TabbedDialog* SSTab1 = nullptr;
    forms::TextBox* txtName = nullptr;
    forms::ComboBox* cboType = nullptr;
    forms::Label* lblTitle = nullptr;
    forms::ListBox* List1 = nullptr;
    forms::MultiplierList* SystemList = nullptr;
    forms::CommandButton* cmdAdd = nullptr;
    forms::CommandButton* cmdRemove = nullptr;
    forms::ControlArray<forms::Frame>* fraConfig = nullptr;
    forms::TextBox* txtNumChillers = nullptr;
    forms::UpDown* UpDown1 = nullptr;
    forms::ComboBox* cboPlantControl = nullptr;
    controls::csPintora* csuDesignLCHWT = nullptr;
    controls::csPintora* csuMaxLCHWT = nullptr;
    forms::ControlArray<forms::OptionButton>* optTowerConfig = nullptr;
    forms::CheckBox* chkFreeCooling = nullptr;
    forms::ControlArray<forms::OptionButton>* optFreeCooling = nullptr;
    controls::csPintora* csHXApp = nullptr;
    forms::Label* lblHeatExchApproach = nullptr;
    forms::CommandButton* cmdEditBoiler = nullptr;
    forms::ComboBox* cboBoiler = nullptr;
    controls::csPintora* csuEstMaxLoad = nullptr;
    controls::csPintora* csuFullLoadCap = nullptr;
    controls::csPintora* csuHotWaterFlowRate = nullptr;
    forms::Label* lblHotWaterFlowRate = nullptr;
    forms::DataGrid* gridSched = nullptr;
    controls::csPintora* csuTotalFLC = nullptr;
    controls::csPintora* csuTotalCoolerGPM = nullptr;
    controls::csPintora* csuTotalCondGPM = nullptr;
    controls::csPintora* csuTotalTwrGPM = nullptr;
    controls::csPintora* csuSchedEstMaxLoad = nullptr;
    forms::ComboBox* cboSharedTwr = nullptr;
    forms::ComboBox* cboSharedBoiler = nullptr;
    forms::CommandButton* cmdMakeEquipSame = nullptr;
    forms::Frame* fraFluid = nullptr;
    forms::ComboBox* cboDistType = nullptr;
    forms::Label* lblDistType = nullptr;
    controls::csPintora* csuCoilDeltaT = nullptr;
    forms::Label* lblCoilDeltaT = nullptr;
    controls::csPintora* csuPipeHeatFactor = nullptr;
    forms::Label* lblPipeHeatFactor = nullptr;
    forms::ComboBox* cboFluidName = nullptr;
    controls::csPintora* csuFluidDensity = nullptr;
    controls::csPintora* csuFluidSpecHeat = nullptr;
    forms::Frame* fraPrimaryLoop = nullptr;
    forms::DataGrid* gridPrimaryLoop = nullptr;
    controls::csPintora* csuPrimCtlHead = nullptr;
    controls::csPintora* csuPrimMinFlow = nullptr;
    controls::csPintora* csuUnitMinFlow = nullptr;
    forms::ControlArray<forms::Label>* lblPrimaryLoop = nullptr;
    forms::CheckBox* chkPermitMaxCap = nullptr;
    forms::Frame* fraSecondaryLoop = nullptr;
    forms::DataGrid* gridSecondaryLoop = nullptr;
    controls::csPintora* csuSecondaryCtlHead = nullptr;
    controls::csPintora* csuSecondaryMinFlow = nullptr;
    forms::ControlArray<forms::Label>* lblSecondaryLoop = nullptr;

    // The Systems tab's caption over the systems a plant of this type may serve; null for a
    // type that serves none. "No Systems Defined" stands there in a project without systems.
    static const char* CandidateCaption(PlantType type);
    static constexpr const char* kNoSystemsCaption = "No Systems Defined";

  private:
    void DeclareControls();
    void DeclareConfigurationPage();
    void DeclareSchedulePage();
    void DeclareDistributionPage();
    void WireEvents();
    void WireGeneralEvents();
    void WireSystemEvents();
    void WireConfigurationEvents();
    void WireScheduleEvents();
    // The first cell of a loop grid's rows whose value is outside its limits (row, column).
    // A loop grid's cell as stored: kept at its row's bound where it lies a rounding step past.
    float LoopCell(const app::GridArray& data, std::size_t row, int column, bool primary) const;
    std::optional<std::pair<long, int>> FirstRefusedLoopCell(const app::GridArray& data,
                                                             const bool* flags) const;
    void WireLoopGrid(forms::DataGrid& grid, app::GridArray& data, app::GridCounts& counts,
                      bool primary);
    void FormLoad() override;
    void FormActivate() override;
    void FormUnload() override;
    void Guarded(const char* procedure, const std::function<void()>& f);

    // General page and type change.
    void TabClick(int previousTab);
    // The help context the tab control carries on `page` (F1 there opens it; the Help button
    // always opens the editor's own page).
    static long PageHelpContext(int page, PlantType plantType);
    void TypeChange();
    void LoadControls();
    // The controls into the plant's data, as a plant of `type` holds them.
    void UpdateData(PlantType type);
    // The same, raising what a control cannot give.
    void StoreControls(PlantType type);
    // The pages a plant of `type` has beyond the first two.
    static bool TypeHasTab(PlantType type, int tab);
    // The pump-loop rows from the plant's data.
    void LoadLoopRows();
    // The controls filled from the plant's data, its units, loops and distribution pages
    // set up for `type`, and the pages it has shown.
    void ShowConfiguration(PlantType type, bool typeChanged);
    // Every page shown again from the plant's data (a type switched back to).
    void ShowPlantData(PlantType type);
    PlantType SelectedType() const;
    PlantType ObjectType() const;
    void FocusFirstField(int tab);
    void FocusLastField();

    // Systems page.
    void LoadSysCollection(int flags);
    void FillServedList();
    // Whether the served list holds this air system already.
    bool Served(long system) const;
    void AddSystems();
    void RemoveSystems();
    void LoadSystemListToObj();
    void ClearServedSystems();

    // Configuration page.
    void InitConfigurationTab(PlantType plantType);
    // The "Est. Max Load" box of a page: the plant design's load while it is current; empty
    // for a plant not designed since its inputs last changed.
    void ShowEstMaxLoad(controls::csPintora& box);
    void FillPlantControlList(int n);
    void PlantControlClick();
    void ShowBoilerData();
    void NumChillersChange();
    void NumChillersLostFocus();
    void FreeCoolingClick();
    void FreeCoolingOptionClick();
    void TowerConfigClick(int option);
    void BoilerClick();
    // A choice in an equipment list: its create-new entry opens the `prefix` editor on a new
    // item, `openedFor` set to `opening` to tell which list the editor reports to; any other
    // entry goes to `chosen`.
    void EquipmentChoice(forms::ComboBox& list, bool& openedFor, bool opening, const char* prefix,
                         const std::function<void(long)>& chosen);
    void EditBoilerClick();
    void ShowConfigurationPage();
    void LeaveConfigurationPage();
    PlantUnitControl SelectedPlantControl() const;
    int NumChillers() const;

    // Schedule page.
    void LoadChillers();
    void LoadCoolingTowers();
    void LoadBoilers();
    // Fills `list` with its two fixed entries ("<none>" and `createNew`) and the rows of the
    // project's index table `indexTable`; `row` completes and takes each entry. A failure is
    // reported as coming from `procedure`.
    void ReadEquipmentList(std::vector<PlantEquipmentEntry>& list, const char* createNew,
                           int indexTable, const char* procedure,
                           const std::function<void(db::Recordset&, PlantEquipmentEntry&)>& row);
    void LayoutScheduleGrid();
    void InitSchedGrid(bool reset);
    // The schedule grid's lists of choices: the chillers, and the towers unless shared.
    void SetScheduleChoices();
    void RefreshTotals();
    // The steam source is offered only while a steam-driven chiller is scheduled.
    void ShowSteamSource();
    void TowerConfig2gridSched();
    void ApplyChillerChoice(long row, long chiller);
    void ApplyTowerChoice(long row, long tower);
    void ShowSharedTowerFlow();
    void SchedAfterColEdit(int column);
    void SharedTowerClick();
    void SharedBoilerClick();
    void MakeEquipSame();
    void ShowSchedulePage();
    long SchedRow() const;
    bool SharedTower() const;
    // The index that the text of a chiller or tower cell names: its list entry's index.
    long ChoiceIndex(const std::vector<PlantEquipmentEntry>& list, const std::string& text) const;

    // Distribution page.
    void LoadDistTypeAtOpening();
    void LoadcboDistType();
    void DistTypeClick();
    void ConfigureDistributionTab(bool typeChanged, bool resetPrimary, bool resetSecondary);
    void ConfigurePrimaryLoopGrid(bool reset);
    void ConfigureSecondaryLoopGrid(bool reset);
    void LayoutLoopGrids();
    void SetLoopLimits();
    void ShowLoopLimits(int grid);
    bool GetFluidProps(std::vector<FluidRecord>& table, const std::string& suffix);
    bool LoadFluidCombo(const std::vector<FluidRecord>& table);
    void FluidNameClick();
    DistributionType SelectedDistType() const;
    void SetCoilDeltaTMax(PlantType type);

    // OK and Cancel.
    void OkClick();
    void CancelClick();
    void Refuse();
    void PlantError(const std::string& text, unsigned long helpContext);
    void OpenChild(const char* prefix, long index);

    std::int16_t dataIndex_ = 0;
    std::unique_ptr<items::PlantObject> plant_;
    // The error of the plant's last failed save, which decides what its box says.
    std::optional<ErrorEventArgs> saveError_;
    void KeepSaveErrors();
    bool ready_ = false, activated_ = false;
    PlantType appliedType_{};  // none before the first load
    // What the plant held under each type the user switched away from in this opening: a
    // switch back to that type finds it again, where the type's defaults would replace it.
    struct KeptPlant {
        items::PlantData data;
        items::PlantSystems systems;
    };
    std::map<PlantType, KeptPlant> leftTypes_;
    bool typeChanged_ = false;
    int configuredUnits_ = 0;
    // None yet: no stored control is 0, so the first look configures the page.
    PlantUnitControl configuredControl_ = KindFromStored<PlantUnitControl>(0);
    int numBoxCount_ = 0;
    std::vector<PlantEquipmentEntry> chillers_, towers_, boilers_;
    std::vector<FluidRecord> fluidsClg_, fluidsHtg_;
    std::map<std::string, std::string> systemNames_;  // "K" + nIndex -> name
    app::GridArray sched_, primary_, secondary_;
    app::GridCounts schedCounts_, primaryCounts_, secondaryCounts_;
    long previousChiller_ = 0, previousTower_ = 0, currentBoiler_ = 0;
    bool steamSourceEdit_ = false, sharedTowerEdit_ = false;
    long lastSchedRow_ = 0, lastPrimaryRow_ = 0, lastSecondaryRow_ = 0;
    bool missing_[7] = {};
    DistributionType rememberedDistType_ = DistributionType::NoDistribution;
    bool configuring_ = false;
    bool secondaryFlowEditable_ = true;
    bool towerColumnShared_ = false;  // the tower column offers "<Shared>" only
    struct LoopLimit {
        int unitCode = 0;
        std::string minText, maxText;
    };
    // Each loop grid's columns' limits ([0] the primary's, [1] the secondary's), as shown.
    LoopLimit loopLimits_[2][5];
    const LoopLimit* LoopLimits(const bool* flags) const {
        return loopLimits_[flags == primaryFlags_ ? 0 : 1];
    }
    bool primaryFlags_[5] = {false, false, true, true, true};
    bool secondaryFlags_[5] = {false, false, true, true, true};
};

using PlantEditorSlot = ItemEditorSlot<frmPlant>;

}  // namespace m44::editors
