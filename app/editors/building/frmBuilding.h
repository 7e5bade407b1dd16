// The building editor: one building edited in place (its plants and the air systems they
// serve, hand-added systems with their multipliers, ten miscellaneous energy items, the rate of
// each meter and three miscellaneous values), saved by its own OK.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editors/building/SystemDerivation.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/ItemEditorFrame.h"
#include "app/editors/rate/frmUtilityRate.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MultiplierList.h"
#include "platform/runtime/Event.h"

namespace m44::items {
class BuildingObject;
}
namespace m44::controls {
class csPintora;
}

namespace m44::editors {

using building::Derivation;
using building::DeriveSystemList;
using building::IncludedRow;
using building::PlantEntry;
using building::PlantServes;
using building::ServedSystem;
using building::SystemCoils;
using building::SystemLookup;
using building::TickedPlantsChanged;

class frmBuilding : public ItemEditorFrame, public IChildEditorCallbacks, public IRateCallbacks {
  public:
    static constexpr int kMiscRows = 10;
    static constexpr int kMeters = 7;

    explicit frmBuilding(qzt::AppState& s);
    ~frmBuilding() override;

    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    items::BuildingObject* DataObject() const { return bldg_.get(); }

    void ScheduleDone(const std::string& name, bool cancel) override;
    void RateDone(const std::string& name, std::int16_t index) override;

    items::BuildingObject* Building() const { return bldg_.get(); }
    int MiscRows() const { return miscRows_; }

    // ---- controls ----
    forms::TabbedDialog* SSTab1 = nullptr;
    forms::TextBox* txtName = nullptr;
    forms::ListBox* lstPlants = nullptr;
    forms::ListBox* List1 = nullptr;
    forms::CommandButton* cmdAdd = nullptr;
    forms::CommandButton* cmdRemove = nullptr;
    forms::MultiplierList* SystemList = nullptr;
    forms::ControlArray<forms::CheckBox>* chkMEUsed = nullptr;
    forms::ControlArray<forms::TextBox>* txtMEName = nullptr;
    forms::ControlArray<forms::ComboBox>* cboMEType = nullptr;
    forms::ControlArray<controls::csPintora>* csuMEMaxPower = nullptr;
    forms::ControlArray<forms::ComboBox>* cboMESchedule = nullptr;
    forms::ControlArray<forms::CommandButton>* cmdEdit = nullptr;
    forms::ControlArray<forms::CommandButton>* cmdEditUtilRate = nullptr;
    forms::ControlArray<forms::ComboBox>* cboUtilityRate = nullptr;
    controls::csPintora* csuBldgPowerFactor = nullptr;
    controls::csPintora* csuElecGenEff = nullptr;
    controls::csPintora* csuAddBldgFlArea = nullptr;

  private:
    void DeclareControls();
    void WireEvents();
    // The value boxes' ranges, declared on the form and judged by it on OK.
    void DeclareRules();
    void FormLoad() override;
    void FormActivate() override;
    void FormUnload() override;
    void TabClick(int previous);
    void FocusFirst(int tab);
    void LoadControls();
    void UpdateData();
    void OkClick();
    void CancelClick();
    // Plants and systems.
    void LoadAirSystems();
    void LoadPlants();
    void UpdateSystemList();
    bool SystemHasCoils(int index) const;
    void AddClick();
    void RemoveClick();
    void MultiplierChange(long row, int changed);
    std::vector<PlantEntry> PlantEntries() const;
    // Miscellaneous energy.
    void PrepareMiscRows();
    void AddRow(int row);
    void RemoveRow(int row);
    void ClearRow(int row);
    void ReloadSchedCombos();
    void EditSchedule(int row);
    // Meters.
    void LoadUtilityRateCombos();
    void RateComboClick(int meter);
    void OpenRateEditor(int meter, long index);

    long dataIndex_ = 0;
    std::unique_ptr<items::BuildingObject> bldg_;
    // The error of the building's last failed save, which decides what its box says.
    std::optional<ErrorEventArgs> saveError_;
    bool activated_ = false;
    int miscRows_ = 1;
    bool removingRow_ = false;
    int scheduleRow_ = -1;  // the row whose schedule editor is open
    int rateMeter_ = -1;    // the meter whose rate editor is open
    std::vector<SystemCoils> projectSystems_;
    std::vector<ServedSystem> served_;
    std::vector<int> selectedPlants_;
    std::array<long, kMeters> lastRate_{};
};

using BuildingEditorSlot = ItemEditorSlot<frmBuilding>;

void RegisterBuildingEditor(qzt::AppState& s);

}  // namespace m44::editors
