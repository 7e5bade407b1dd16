// The boiler editor: one boiler of the project library (output, input and efficiency, fuel,
// accessories, hot-water flow and the part-load model with its eleven-point table), saved by
// its own OK and reported to the window that opened it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/editors/common/ItemEditorFrame.h"
#include "app/input/GridHelpers.h"
#include "platform/forms/Forms.h"

namespace m44::items {
class BoilerData;
}
namespace m44::controls {
class csPintora;
}

namespace m44::editors {

class frmBoiler : public ItemEditorFrame {
  public:
    explicit frmBoiler(qzt::AppState& s);
    ~frmBoiler() override;

    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    void CancelMe();
    // "Efficiency": efficiency from output and input; "EnergyInput": input from output and
    // efficiency. Then the table follows the overall efficiency.
    void RefreshGrid(const std::string& what);
    std::string AfterOutput() const;

    items::BoilerData* DataObject() const { return boiler_.get(); }
    const app::GridArray& PartLoadTable() const { return table_; }
    const app::GridCounts& GridCounts() const { return counts_; }

    // ---- controls ----
    forms::TextBox* txtName = nullptr;
    controls::csPintora* csGrossOutput = nullptr;
    controls::csPintora* csEnergyInput = nullptr;
    controls::csPintora* csEfficiency = nullptr;
    forms::ComboBox* cboFuelType = nullptr;
    controls::csPintora* csAccessories = nullptr;
    controls::csPintora* csHotWaterFlow = nullptr;
    forms::Frame* fraPartLoadModel = nullptr;
    forms::ControlArray<forms::OptionButton>* optPartLoadModel = nullptr;  // 0 constant, 1 curve
    forms::DataGrid* grdPartLoad = nullptr;

  private:
    void DeclareControls();
    void WireEvents();
    void FormLoad() override;
    void FormActivate() override;
    void FormUnload() override;
    void LoadBoilerForm();
    void FuelTypeRule();
    void ChooseConstant();
    void ChooseCurve();
    void LockTable(bool constant);
    void ShowTableHint();
    bool ValidatePartLoadTable();
    // The first row of the table whose efficiency is no number or outside its range; -1 none.
    int FirstRefusedPartLoadRow() const;
    bool BoilerToIDO();
    void OkClick();
    void CancelClick();
    bool Constant() const;
    void ScaleFlowWithOutput();
    void SizeNewFlow();

    long index_ = 0;
    std::unique_ptr<items::BoilerData> boiler_;
    bool loading_ = false;
    float efficiencyAtFocus_ = 0;  // %
    float outputAtFocus_ = 0;      // MBH
    app::GridCounts counts_;
    app::GridArray table_;
    // The part-load curve as the user left it for a constant efficiency, for the way back.
    std::optional<std::vector<std::optional<std::string>>> keptCurve_;
};

using BoilerEditorSlot = ItemEditorSlot<frmBoiler>;

}  // namespace m44::editors
