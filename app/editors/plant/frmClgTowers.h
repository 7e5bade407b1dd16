// The cooling-tower editor: one tower of the project library (modelling method, condenser
// water and pump, the method's own fields, the monthly water temperatures of river, sea or
// well water), saved by its own OK and reported to the window that opened it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/editors/common/ItemEditorFrame.h"
#include "app/input/GridHelpers.h"
#include "platform/forms/Forms.h"
#include "platform/items/plant/PlantKinds.h"

namespace m44::items {
class TowerData;
}
namespace m44::controls {
class csPintora;
class csValspin;
}  // namespace m44::controls

namespace m44::editors {

// Texts of the turn-down codes 1..7 (°F and K per 10 % of load), shared with the tower
// input report. The K texts are the exact conversions of the °F steps.
const char* TurnDownText(int code, bool si);

class frmClgTowers : public ItemEditorFrame {
  public:
    explicit frmClgTowers(qzt::AppState& s);
    ~frmClgTowers() override;

    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    void CancelMe();

    items::TowerData* DataObject() const { return tower_.get(); }
    // The monthly table (13 rows: the months and their mean), display units.
    const app::GridArray& MonthlyTable() const { return monthly_; }
    const app::GridCounts& GridCounts() const { return counts_; }

    // ---- controls ----
    forms::TextBox* txtName = nullptr;
    forms::ControlArray<forms::OptionButton>* optMethod = nullptr;
    forms::ControlArray<forms::Frame>* fraMethod = nullptr;
    controls::csPintora* uncFlowRate = nullptr;
    controls::csPintora* uncPumpHead = nullptr;
    controls::csPintora* uncPumpMechEff = nullptr;
    controls::csPintora* uncPumpElecEff = nullptr;
    forms::ComboBox* cboTurnDown = nullptr;
    controls::csPintora* uncTurndownEcwt = nullptr;
    controls::csPintora* uncTurndownFanKw = nullptr;
    controls::csPintora* uncTowerApproach = nullptr;
    controls::csPintora* uncApproachFanKW = nullptr;
    controls::csPintora* uncDesignWB = nullptr;
    controls::csPintora* uncDesignRange = nullptr;
    controls::csPintora* uncDesignApproach = nullptr;
    controls::csValspin* undFanKw = nullptr;
    forms::ComboBox* cboTowerControl = nullptr;
    controls::csPintora* csFanElecEff = nullptr;
    controls::csPintora* csSpdAirflow = nullptr;
    forms::DataGrid* gridCT = nullptr;

  private:
    void DeclareControls();
    void WireEvents();
    void FormLoad() override;
    void FormActivate() override;
    void FormUnload() override;
    void TowerToControls();
    void MethodChange(TowerModelingMethod method);
    void TowerControlRule();
    void BuildMonthlyTable();
    void MonthlyAfterEdit();
    void MonthlyStatus();
    bool TowerToIDO();
    void OkClick();
    void CancelClick();
    void Title();
    void ShowStatus(forms::Control& c);
    double MonthlyLimit(bool upper) const;
    // The first month (0 to 11) of the table outside its range; -1 when none.
    int FirstRefusedMonth() const;
    // Notes a refused box, for the message of a refused OK.
    bool BoxPasses(bool passed);

    long index_ = 0;
    std::unique_ptr<items::TowerData> tower_;
    bool loaded_ = false;
    bool editing_ = false;
    bool programUnits_ = false;
    bool modal_ = false;
    bool boxRefused_ = false;
    app::GridCounts counts_;
    app::GridArray monthly_;
    std::string minText_, maxText_;  // column 1's limits in display units, "0.0"
};

// The slot of the cooling-tower editor in the plug-in table ("ClgT").
using TowerEditorSlot = ItemEditorSlot<frmClgTowers>;

}  // namespace m44::editors
