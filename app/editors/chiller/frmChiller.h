// The chiller editor: name, type and notes, the full-load rating rows the type calls for,
// and the capacity and power maps; fills a chiller from its type's defaults, a template or
// a selection program's file, saves it on OK and reports to the window that opened it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Plugins.h"
#include "app/editors/chiller/ChillerRecord.h"
#include "app/editors/chiller/ChillerTemplate.h"
#include "app/input/GridHelpers.h"
#include "platform/forms/Forms.h"

namespace m44::items {
class ChillerData;
class InputDataObject;
}  // namespace m44::items
namespace m44::qzt {
struct AppState;
}
namespace m44::controls {
class csPintora;
}

namespace m44::editors {

struct ChillerTypeInfo {
    long lID = 0;
    std::string sName;
    long nCycleType = 0;      // 2 absorber/condenser water cycle
    long nCondenserType = 0;  // 1 outdoor air, 2 water
    long nEnergySource = 0;   // 1 electric, 2 fuel, 3 steam
};

// Unit and limits of one map column, the limits as display texts.
struct MapColumnInfo {
    std::int32_t Units = 0;
    std::string MinText, MaxText;
};

class frmChiller : public forms::Form, public qzt::IItemEditor {
  public:
    inline static constexpr int kRows = 24;
    // The Design Inputs rows from this one on stand in the right column, which starts here
    // on the page (twips).
    inline static constexpr int kFirstRightRow = 18, kRightColumnLeft = 5650;
    explicit frmChiller(qzt::AppState& s);
    ~frmChiller() override;

    void SetParentForm(forms::Form* opener) override { parentForm_ = opener; }
    forms::Form* ParentForm() const { return parentForm_; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    void CancelMe();
    std::int16_t ChillerIndex() const { return defaultsType_; }
    void ChillerIndex(std::int16_t type) { defaultsType_ = type; }

    // The template dialog: gives the template the user accepted, or nothing on Cancel.
    std::function<std::optional<ChillerTemplateRecord>(frmChiller&)> templateDialog;

    items::ChillerData* DataObject() const { return chiller_.get(); }
    bool Cancelled() const { return cancelled_; }
    const app::GridArray& PerfMap() const { return perf_; }
    const app::GridArray& CapMap() const { return cap_; }
    const app::GridCounts& GridCounts() const { return counts_; }
    const std::vector<MapColumnInfo>& PerfColumns() const { return perfColumns_; }
    const std::vector<MapColumnInfo>& CapColumns() const { return capColumns_; }
    std::int32_t UnitPerDegree() const { return unitPerDegree_; }
    std::int32_t UnitPerDegreeSq() const { return unitPerDegreeSq_; }

    // ---- controls ----
    forms::TabbedDialog* SSTab1 = nullptr;
    forms::ControlArray<forms::Frame>* fraTab = nullptr;
    // The Design Inputs page's two columns of rows (0 left, 1 right).
    forms::ControlArray<forms::Frame>* fraInputColumn = nullptr;
    forms::TextBox* txtChillerName = nullptr;
    forms::ComboBox* cboChillerTypes = nullptr;
    forms::TextBox* txtChillerNotes = nullptr;
    forms::CommandButton* cmdChillerTemplate = nullptr;
    forms::CommandButton* cmdImportChiller = nullptr;
    forms::Label* lblDataSource = nullptr;
    forms::ControlArray<forms::Label>* lblInputControl = nullptr;
    forms::ControlArray<controls::csPintora>* uncInputControl = nullptr;
    forms::ControlArray<forms::ComboBox>* cboPowerUnits = nullptr;
    forms::ComboBox* cboFuelType = nullptr;
    forms::CheckBox* chkHotGasBypass = nullptr;
    forms::DataGrid* gridPerf = nullptr;
    forms::DataGrid* gridCap = nullptr;
    forms::Label* lblPerf = nullptr;
    forms::Label* lblCap = nullptr;
    controls::csPintora* csuRows = nullptr;
    controls::csPintora* csuCols = nullptr;
    controls::csPintora* csuPerfFactorsA = nullptr;
    controls::csPintora* csuPerfFactorsB = nullptr;
    controls::csPintora* csuCapFactorsA = nullptr;
    controls::csPintora* csuCapFactorsB = nullptr;
    forms::Label* lblHideMap = nullptr;
    forms::CommandButton* cmdOk = nullptr;
    forms::CommandButton* cmdCancel = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    forms::CommonDialog* CommonDialog1 = nullptr;
    forms::StatusBar* StatusBar1 = nullptr;

  private:
    void DeclareControls();
    void DeclareInputRows();
    void DeclareMapTab();
    void WireEvents();
    void StartFromTypeDefaults();
    void FormLoad();
    void FormActivate();
    void FormUnload();
    bool GetChillerTypes();
    const ChillerTypeInfo* TypeInfo(long id) const;
    bool RowShown(int row, const ChillerTypeInfo& t) const;
    void ShowInputControls();
    void ShowControl(int row, bool visible);
    void FillFuelList();
    void LockUnitControl(int row);
    bool LoadObjectToControls();
    bool WriteConrolsToObject();
    bool LoadGrids();
    void SetColLimits(int column, const std::string& caption, std::int32_t unit, double lowest,
                      double highest, const std::string& format);
    void PowerScheme(long energy, int units, std::string& format, std::int32_t& unit,
                     double& boxLow, double& boxHigh, double& mapHigh) const;
    void ApplyDataSourceView();
    void RowsLostFocus();
    void ColsLostFocus();
    void UpdateCaption();
    void TabClick(int previous);
    void PowerUnitsClick(int row);
    void InputGotFocus(int row);
    void InputLostFocus(int row);
    // The map a full-load box rescales when it is left (row 4 the capacity map, 5 to 8 the
    // power map), with its grid and the columns' limits.
    struct RescaledMap {
        app::GridArray& map;
        const std::vector<MapColumnInfo>& cols;
        forms::DataGrid& grid;
    };
    RescaledMap MapOfRow(int row);
    // The limits the box of row 4..8 offers while it holds the focus: its row's of the
    // table, narrowed to the values whose rescale keeps every cell OK judges inside its
    // column (a map whose part loads take more per ton than the full load cannot follow a
    // full-load input up to the map's own ceiling).
    void OfferRescaleLimits(int row);
    // Narrows a total input's [low, high] (stored units, rescaled from `from`) to what keeps
    // it and its map within their per-ton rows.
    void TotalWithinPerTon(int row, double from, double& low, double& high);
    // Narrows the capacity's [low, high] (rescaled from `from`) to what keeps a total input and
    // its map within their per-ton rows.
    void CapacityWithinPerTon(double from, double& low, double& high);
    // Hands `use` each judged total cell of the map per ton (the cell over its capacity cell);
    // false, having handed some, when a cell is not a number or is already refused per ton.
    bool EachPerTonCell(forms::DataGrid& grid, double mapLow, double mapHigh,
                        const std::function<void(double)>& use);
    void TemplateClick();
    void ImportClick();
    void OkClick();
    void CancelClick();
    bool CheckMapFilled();
    bool CheckFLECWT();
    // The first cell (row, column) of an editable column outside the column's range or no
    // number, column by column; nothing when every cell passes.
    std::optional<std::pair<int, int>> FirstRefusedCell(const app::GridArray& map,
                                                        const std::vector<MapColumnInfo>& cols,
                                                        forms::DataGrid& grid);
    // The rules judged on OK: every value box shown, then both maps cell by cell.
    void DeclareRules();
    bool Visible(int row) const;
    void WireGrid(forms::DataGrid& grid, bool perf);
    void ShowCellStatus(bool perf);
    std::string CellText(const app::GridArray& map, int row, int col, bool perf) const;
    void ReportError(const RuntimeError& e, const std::string& method,
                     const std::string& context = {});

    qzt::AppState& s_;
    forms::Form* parentForm_ = nullptr;
    long index_ = 0;
    std::unique_ptr<items::ChillerData> chiller_;
    ChillerRecord record_;
    std::vector<ChillerTypeInfo> types_;
    std::array<std::string, 9> fuelNames_;
    std::int32_t unitPerDegree_ = 0, unitPerDegreeSq_ = 0;
    std::int16_t defaultsType_ = 0;
    std::int16_t chillerType_ = 0;
    bool formReady_ = false;
    bool cancelled_ = true;  // only a save clears it: the close box cancels as Cancel does
    int focusedInput_ = -1;  // row 4..8 while it holds the focus
    double inputOnFocus_ = 0, capacityOnFocus_ = 0, fullLoadInput_ = 0;
    int powerUnitsOnFocus_ = 0;
    bool cellEditing_ = false;
    std::string powerFormat_ = "#0.000";
    std::int32_t powerUnits_ = 33;
    std::array<bool, kRows> rowShown_{};
    app::GridCounts counts_;
    app::GridArray perf_, cap_;  // [row][column]; column 0 the condenser temperature
    std::vector<MapColumnInfo> perfColumns_, capColumns_;
    std::vector<std::string> captions_;
    std::vector<double> perfHigh_;  // highest power of each column, stored units
};

class ChillerEditorSlot : public qzt::IItemEditor {
  public:
    explicit ChillerEditorSlot(qzt::AppState& s) : s_(s) {}
    ~ChillerEditorSlot() override;
    void SetParentForm(forms::Form* opener) override { opener_ = opener; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    frmChiller* Current() const { return form_.get(); }

  private:
    qzt::AppState& s_;
    forms::Form* opener_ = nullptr;
    std::unique_ptr<frmChiller> form_, retired_;
};

// Registers the chiller editor under "Chil".
void RegisterChillerEditor(qzt::AppState& s);

}  // namespace m44::editors
