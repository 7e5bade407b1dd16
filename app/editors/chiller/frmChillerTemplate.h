// The chiller template dialog: picks a template of a chiller type from the template library,
// lets the user adjust its full-load data and part-load points, and hands the result to
// the chiller editor, which generates the chiller from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/editors/chiller/ChillerTemplate.h"
#include "app/editors/chiller/frmChiller.h"
#include "app/input/GridHelpers.h"
#include "platform/forms/Forms.h"

namespace m44::qzt {
struct AppState;
}
namespace m44::controls {
class csPintora;
class csValspin;
}  // namespace m44::controls

namespace m44::editors {

class frmChillerTemplate : public forms::Form {
  public:
    explicit frmChillerTemplate(qzt::AppState& s);
    ~frmChillerTemplate() override;

    // True once OK succeeded; Result() then holds the template in stored units.
    bool Ok() const { return ok_; }
    const ChillerTemplateRecord& Result() const { return template_; }
    const app::GridArray& Table() const { return table_; }
    const std::array<MapColumnInfo, 3>& Columns() const { return columns_; }

    forms::ComboBox* cboChillerTemplate = nullptr;
    controls::csPintora* uncFullLoadLCHWT = nullptr;
    controls::csPintora* uncFullLoadECWT = nullptr;
    controls::csPintora* uncFullLoadCapacity = nullptr;
    controls::csValspin* undFullLoadPower = nullptr;
    controls::csPintora* uncMinECWT = nullptr;
    controls::csPintora* uncMinLoad = nullptr;
    controls::csPintora* csuNumPoints = nullptr;
    forms::ControlArray<forms::Label>* Label3 = nullptr;
    forms::DataGrid* gridPLPerf = nullptr;
    forms::CommandButton* cmdOK = nullptr;
    forms::CommandButton* cmdCancel = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    forms::StatusBar* StatusBar1 = nullptr;

  private:
    void DeclareControls();
    void WireEvents();
    void FormLoad();
    bool ReadTemplate(std::int16_t n);
    void LoadTemplateNames();
    void SetTypeLabels();
    void SetColLimits(int col, const std::string& caption, std::int32_t units, double lo, double hi,
                      const std::string& format);
    bool LoadTemplateDataToControls();
    bool LoadControlsToTemplateStruct();
    void TemplateClick();
    void NumPointsLostFocus();
    void EcwtLostFocus();
    void TemperatureLimits();
    void CapacityLostFocus();
    void PowerLostFocus();
    void UnitsChange();
    // OK's checks, judged by the form: every value box, then the part-load table.
    void DeclareRules();
    // The first part-load cell outside its column's limits (or no number), as (point, column).
    std::optional<std::pair<int, int>> FirstRefusedPoint() const;
    void OkClick();
    void ShowGridStatus();
    void ShowStatus(forms::Control& c, double lo, double hi);

    qzt::AppState& s_;
    ChillerTemplateRecord template_;
    std::string tempLabel_ = "ECWT";
    std::array<std::string, 2> powerFormats_{"#0.000", "#####0.0"};
    std::int32_t powerUnits_ = 33;
    float power_ = 0, powerOnFocus_ = 0, capacityOnFocus_ = 0, ecwtOnFocus_ = 0;
    bool ready_ = false;
    bool ok_ = false;
    app::GridCounts counts_;
    app::GridArray table_;  // [point][column]: load %, temperature, input (display units)
    std::array<MapColumnInfo, 3> columns_;
};

// The chiller editor's template command: shows the dialog modally over `editor` and gives
// the accepted template, or nothing.
std::optional<ChillerTemplateRecord> RunChillerTemplateDialog(qzt::AppState& s, frmChiller& editor);

}  // namespace m44::editors
