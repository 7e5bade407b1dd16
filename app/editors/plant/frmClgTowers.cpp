// The cooling-tower editor's behaviour: opening, method changes and resets, the tower-control
// rule, the monthly water-temperature grid, OK, Cancel and closing.
#include "app/editors/plant/frmClgTowers.h"

#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/Try.h"
#include "app/editors/plant/PlantFields.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/Resource.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using items::TowerData;

namespace {
constexpr std::int32_t kUnitKw = 29, kUnitKwPerTon = 33, kUnitTemp = 38;
// The grid shows and judges twelve rows, but the monthly table holds one more: row 12 is the mean
// of the year and is stored as month 13.
constexpr int kMonths = 12;
// The monthly water's limits, the grid column's row of the table.
const items::PlantEditorLimit& Monthly() {
    return items::PlantColumnLimitFor(items::PlantLimitPart::Tower, "gridCT", 1);
}

// One turn-down step in both unit systems. A row's place in the array is its stored code minus 1,
// so the rows must not be reordered.
struct TurnDownRow {
    const char* ip;
    const char* si;
};
// 4.0 °F per 10 % is 2.22 K, and so on: each K text is the °F step times 5/9.
constexpr TurnDownRow kTurnDown[7] = {
    {"4.0 F per 10% Load", "2.22 K per 10% Load"}, {"2.5 F per 10% Load", "1.39 K per 10% Load"},
    {"2.0 F per 10% Load", "1.11 K per 10% Load"}, {"1.5 F per 10% Load", "0.83 K per 10% Load"},
    {"1.0 F per 10% Load", "0.56 K per 10% Load"}, {"0.5 F per 10% Load", "0.28 K per 10% Load"},
    {"0.0 F per 10% Load", "0.00 K per 10% Load"}};

// Letters, spaces and "+" are out, so no exponent can be typed. The test goes character by
// character: "1-2" passes here and is turned into 0 later, in MonthlyAfterEdit.
bool MonthlyKey(char c) { return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.'; }

}  // namespace

// Codes run from 1 to 7 and index the array one lower: code 3 gives kTurnDown[2], "2.0 F per 10%
// Load" or "1.11 K per 10% Load". Any other code raises a subscript error instead of reading
// outside the array.
const char* TurnDownText(int code, bool si) {
    if (code < 1 || code > 7) Raise(errSubscript, "Turn-down code out of range");
    return si ? kTurnDown[code - 1].si : kTurnDown[code - 1].ip;
}

frmClgTowers::frmClgTowers(qzt::AppState& s) : ItemEditorFrame(s, "frmClgTowers") {
    cancelled_ = true;  // only OK clears it: the close box cancels as Cancel does
    // The controls come first because WireEvents dereferences their pointers.
    DeclareControls();
    WireEvents();
    ConnectFormEvents();
}

// The unload has to start here, while FormUnload still resolves to this class and tower_ is alive;
// in the base destructor both would be gone.
frmClgTowers::~frmClgTowers() { UnloadIfLoaded(); }

// Takes over a given object, or else opens one itself: an index other than 0 loads that tower, and
// 0 leaves index_ as it is, so a new tower is made only while index_ is 0. If opening fails, the
// form is never shown.
void frmClgTowers::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    tower_.reset();
    if (object) {
        TakeItem(tower_, object, "The cooling-tower editor edits cooling towers only");
    } else {
        if (index != 0) index_ = index;
        const bool ok = OpenItem<TowerData>(tower_, 15, [this](TowerData& t) {
            return index_ != 0 ? t.Load(static_cast<std::int16_t>(index_)) : t.New();
        });
        if (!ok) {
            OpenFailed(tower_, Res(432));
            return;
        }
    }
    ReportSaveErrors(*tower_,
                     "Could not save the Tower.\r\nThe most likely reason for this type of "
                     "failure is a name conflict with an existing Tower. Try changing its name.");
    auto* cb = PlantCallbacksOf(parentForm_);
    // The opener decides whether the editor is modal; an opener without the plant callbacks gets a
    // modeless window.
    modal_ = cb && cb->OpensChildrenModally();
    Show(modal_ ? vbModal : vbModeless, parentForm_);
}

void frmClgTowers::FormLoad() {
    try {
        // While this is false, option clicks and unit changes count as the program's own, so
        // filling the form does not trigger the resets meant for the user's choices.
        loaded_ = false;
        s_.input.NewResource();
        app::AttachUnitConverter(s_.input, *this);
        HoldOpener();
        Try([this] { app::CenterForm(*this); });
        for (int i = 0; i < 4; ++i) (*fraMethod)[i].SetVisible(false);

        // The two caption sets lie in consecutive resources: code 1 to 7 reads 398 to 404, or 405
        // to 411 under SI. Code 3 is thus resource 400 or 407. The code itself goes into ItemData,
        // which is what gets stored.
        const bool si = s_.input.UnitCnv().UnitSystem() != 0;
        cboTurnDown->Clear();
        for (int code = 1; code <= 7; ++code) {
            cboTurnDown->AddItem(Res((si ? 404 : 397) + code));
            cboTurnDown->SetItemData(cboTurnDown->NewIndex(), code);
        }
        cboTowerControl->Clear();
        app::AddKindEntry(*cboTowerControl, "Fan Cycling", TowerFanControl::FanCycling);
        app::AddKindEntry(*cboTowerControl, "Water Bypass", TowerFanControl::WaterBypass);
        app::AddKindEntry(*cboTowerControl, "2-Speed Fan", TowerFanControl::TwoSpeedFan);
        app::AddKindEntry(*cboTowerControl, "Variable Speed Fan",
                          TowerFanControl::VariableSpeedFan);

        // Limits are the table's; the fan power's depend on its unit.
        SetupPintora(*uncFlowRate, items::PlantLimitPart::Tower, "####0.0");
        SetupPintora(*uncPumpHead, items::PlantLimitPart::Tower, "##0.0");
        SetupPintora(*uncPumpMechEff, items::PlantLimitPart::Tower, "##0.0");
        SetupPintora(*uncPumpElecEff, items::PlantLimitPart::Tower, "##0.0");
        SetupPintora(*uncTurndownEcwt, items::PlantLimitPart::Tower, "#0.0");
        SetupPintora(*uncTurndownFanKw, items::PlantLimitPart::Tower, "###0.0");
        SetupPintora(*uncTowerApproach, items::PlantLimitPart::Tower, "#0.0");
        SetupPintora(*uncApproachFanKW, items::PlantLimitPart::Tower, "###0.0");
        SetupPintora(*uncDesignWB, items::PlantLimitPart::Tower, "##0.0");
        SetupPintora(*uncDesignRange, items::PlantLimitPart::Tower, "#0.0");
        SetupPintora(*uncDesignApproach, items::PlantLimitPart::Tower, "#0.0");
        SetupPintora(*csFanElecEff, items::PlantLimitPart::Tower, "##0.0");
        SetupPintora(*csSpdAirflow, items::PlantLimitPart::Tower, "#0");
        // Adding units and choosing one may raise UnitsChange; the flag keeps its handler from
        // treating this as a choice by the user.
        programUnits_ = true;
        undFanKw->Clear();
        // Each unit brings its own limits, and its own format too: one decimal for kW, up to three
        // for kW per ton, where a usual value such as 0.1 needs finer steps.
        for (const items::PlantEditorLimit* l :
             items::PlantLimitsOfBox(items::PlantLimitPart::Tower, undFanKw->Name())) {
            const char* format = l->unitCode == kUnitKw ? "###0.0" : "0.##0";
            undFanKw->AddItem(l->unitCode, l->max, l->min, format, format, 0.0);
        }
        undFanKw->Units(kUnitKwPerTon);
        programUnits_ = false;

        // The grid: a heading and twelve months fill its height.
        gridCT->ClearColumns();
        const int colWidth = gridCT->Width() / 2 - 8;
        GridColumn& c0 = gridCT->AddColumn(Res(412), colWidth);
        c0.Alignment = 2;
        // The month names are fixed; only the temperature column takes input.
        c0.Locked = true;
        GridColumn& c1 = gridCT->AddColumn(
            Res(418) + "(" + s_.input.UnitCnv().UnitCaption(kUnitTemp) + ")", colWidth);
        c1.Alignment = 2;
        // Makes the grid ask OnFetchCellStyle for this column's cells, which is how a month
        // outside its range turns red.
        c1.FetchStyle = true;
        gridCT->RowHeight(gridCT->Height() / 13);
        gridCT->HeaderHeight(gridCT->Height() / 13);
        gridCT->ColumnsChanged();

        TowerToControls();
        // A value stored past its box's limits (by another program) shows refused.
        controls::ShowStoredValuesRefused(*this);
        loaded_ = true;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "Problem in frmClgTowers ", vbCritical,
                       "Cooling Tower Properties", "Problem in frmClgTowers ");
        // Set after a failure too, so that the form's handlers respond once the error has been
        // told.
        loaded_ = true;
    }
}

void frmClgTowers::FormActivate() {
    Try([this] { MoveFocus(txtName); });
}

void frmClgTowers::Title() { Caption(Res(414) + " - [" + Trim(txtName->Text()) + "]"); }

// Fills the form from tower_. The order matters: the method and the tower control are set before
// the values, because both write defaults into boxes that are then filled from the item.
void frmClgTowers::TowerToControls() {
    TowerData& t = *tower_;
    txtName->Text(Trim(t.Name()));
    Title();
    const TowerModelingMethod method = t.ModelingMethod();
    // The stored method indexes the option array, so an unknown one is left out. No option is then
    // on and no frame shows, and OK would store EcwtTurnDown.
    if (IsKnownKind(method)) (*optMethod)[ToStored(method)].Value(true);
    // Must come before the values below: it resets the boxes of the other methods, and run later
    // it would replace their stored values with defaults.
    MethodChange(method);
    uncFlowRate->Value(t.CondenserWaterFlow());
    uncPumpHead->Value(t.PumpHead());
    uncPumpMechEff->Value(t.PumpMechEfficiency());
    uncPumpElecEff->Value(t.PumpElecEfficiency());
    app::SelectComboByItemData(s_.input, *cboTurnDown, t.TurnDownRate(), true);
    uncTurndownEcwt->Value(t.TurnDownFullLoadEcwt());
    uncTurndownFanKw->Value(t.TurnDownFanKw());
    uncTowerApproach->Value(t.TowerApproach());
    uncApproachFanKW->Value(t.ApproachFanKw());
    uncDesignWB->Value(t.DesignWetBulb());
    uncDesignRange->Value(t.DesignRange());
    uncDesignApproach->Value(t.DesignApproach());
    // The unit first: under SI a unit switch would re-read the number shown.
    programUnits_ = true;
    undFanKw->Units(t.FanPowerUnits() == TowerFanPowerUnits::Kilowatts ? kUnitKw : kUnitKwPerTon);
    programUnits_ = false;
    undFanKw->Value(t.FanPower());
    // The rule reads the combo, so the pick comes first; it may write 94 and 67 into the two
    // boxes, so their stored values come after it.
    app::SelectKind(*cboTowerControl, t.TowerControl());
    TowerControlRule();
    csFanElecEff->Value(t.FanElecEfficiency());
    csSpdAirflow->Value(t.LowSpeedAirflow());
    BuildMonthlyTable();
    // Thirteen passes: rows 0 to 11 take months 1 to 12, and row 12 takes item 13, the mean. The
    // table is kept in display units, unlike the value boxes, whose values pass to and from the
    // item unconverted.
    for (int m = 0; m <= kMonths; ++m)
        monthly_[m][1] = CStr(s_.input.UnitCnv().ToDisplay(t.MonthlyWaterTemp(m + 1), kUnitTemp));
    // Only the twelve months are offered to the grid; the mean row stays out of sight.
    gridCT->ApproxCount(kMonths);
    gridCT->ReBind();
    if (gridCT->AbsoluteRow() < 0)
        Try([this] {
            gridCT->SetCol(1);
            gridCT->SetRow(0);
        });
}

// Makes the table afresh with thirteen rows of label and value, the labels being resources 419 to
// 431, and works out the limit texts. It must run before the table is filled or judged.
void frmClgTowers::BuildMonthlyTable() {
    // This grid's own counts: a child editor's grid never changes them.
    counts_.g_nGridRows = kMonths;
    counts_.g_nGridCols = 2;
    monthly_.assign(kMonths + 1, std::vector<std::optional<std::string>>(2));
    for (int r = 0; r <= kMonths; ++r) {
        monthly_[r][0] = Res(419 + r);
        monthly_[r][1] = "0";
    }
    const UnitConverter& cnv = s_.input.UnitCnv();
    // The limits are kept as the rounded text the status bar shows, in display units.
    minText_ = Format(cnv.ToDisplay(Monthly().min, Monthly().unitCode), "0.0");
    maxText_ = Format(cnv.ToDisplay(Monthly().max, Monthly().unitCode), "0.0");
}

// Reads the limit back from the shown text, so the user is judged by exactly what is on screen. A
// stored limit of 100 °F, for example, would show as 37.8 °C; 37.8 then passes, although it
// converts to 100.04 °F, and TowerToIDO clamps it to 100.
double frmClgTowers::MonthlyLimit(bool upper) const {
    return ParseNumber(upper ? maxText_ : minText_);
}

// Shows the frame of the chosen method and returns the inputs of every other method to their
// defaults, so values typed under one method are lost on switching away from it. The chosen
// method's own inputs are not touched.
void frmClgTowers::MethodChange(TowerModelingMethod method) {
    app::EventsSuppressed quiet(s_.input);
    // All four frames go to the same spot, so at most one may be visible at a time.
    for (int i = 0; i < 4; ++i) {
        (*fraMethod)[i].SetVisible(false);
        (*fraMethod)[i].Move(4965, 300);
    }
    if (method != TowerModelingMethod::EcwtTurnDown) {
        cboTurnDown->ListIndex(0);
        uncTurndownEcwt->Value(85.0);
        uncTurndownFanKw->Value(0.0);
    }
    if (method != TowerModelingMethod::TowerApproach) {
        uncTowerApproach->Value(10.0);
        uncApproachFanKW->Value(0.0);
    }
    if (method != TowerModelingMethod::DetailedModel) {
        uncDesignWB->Value(78.0);
        uncDesignRange->Value(10.0);
        uncDesignApproach->Value(7.0);
        // The unit is set before the value, under the flag, so that UnitsChange cannot clear the
        // fan power to 0.
        programUnits_ = true;
        undFanKw->Units(kUnitKwPerTon);
        programUnits_ = false;
        undFanKw->Value(0.1);
        app::SelectKind(*cboTowerControl, TowerFanControl::FanCycling);
        // Called directly, so that the two dependent boxes follow the reset pick whether or not it
        // raises a click.
        TowerControlRule();
    }
    // On the first load the table does not exist yet and there is nothing to reset.
    if (method != TowerModelingMethod::RiverSeaWell && !monthly_.empty()) {
        const std::string sixty = CStr(s_.input.UnitCnv().ToDisplay(60.0, kUnitTemp));
        // The mean row is included: the mean of twelve equal months is that same temperature.
        for (int m = 0; m <= kMonths; ++m) monthly_[m][1] = sixty;
        gridCT->RefreshGrid();
    }
    // The frames are indexed by the stored value of the method, as the option buttons are.
    if (IsKnownKind(method)) (*fraMethod)[ToStored(method)].SetVisible(true);
}

// Decides which of the two fan boxes apply: neither for fan cycling and water bypass, both for the
// two-speed fan, and only the efficiency for variable speed. With nothing picked, fan cycling is
// assumed.
void frmClgTowers::TowerControlRule() {
    const TowerFanControl control =
        app::PickedKind<TowerFanControl>(*cboTowerControl).value_or(TowerFanControl::FanCycling);
    // A box not in use is still read on OK, so it is given a fixed value (94 or 67) before it is
    // blanked and disabled; otherwise a leftover entry would be stored.
    auto unused = [](csPintora& p, double value) {
        p.Value(value);
        p.Blanked(true);
        p.SetEnabled(false);
        p.SetBackColor(vbButtonFace);
    };
    auto used = [](csPintora& p) {
        p.SetEnabled(true);
        p.Blanked(false);
        p.SetBackColor(vbWhite);
    };
    if (control == TowerFanControl::FanCycling || control == TowerFanControl::WaterBypass) {
        unused(*csFanElecEff, 94.0);
        unused(*csSpdAirflow, 67.0);
    } else if (control == TowerFanControl::TwoSpeedFan) {
        used(*csFanElecEff);
        used(*csSpdAirflow);
    } else {
        used(*csFanElecEff);
        unused(*csSpdAirflow, 67.0);
    }
}

void frmClgTowers::ShowStatus(Control& c) {
    // Everything but the fan-power box has a single range and goes to the base class.
    if (&c != undFanKw || dynamic_cast<csPintora*>(&c)) {
        ItemEditorFrame::ShowStatus(c);
        return;
    }
    // The fan power's range is that of its unit.
    Try([this] {
        const std::int32_t u = undFanKw->Units();
        app::ShowControlStatus(s_.input, *this, undFanKw->Min(u), undFanKw->Max(u));
    });
}

void frmClgTowers::WireEvents() {
    txtName->OnGotFocus.Connect([this] {
        Try([this] {
            txtName->Text(Trim(txtName->Text()));
            txtName->SelectAll();
        });
        ShowStatus(*txtName);
    });
    txtName->OnChange.Connect([this] { Try([this] { Title(); }); });
    txtName->OnLostFocus.Connect(
        [this] { txtName->SetBackColor(Trim(txtName->Text()).empty() ? vbRed : vbWhite); });
    optMethod->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            // The option's index is the stored value of its method. Clicks raised while the form
            // loads are ignored, since TowerToControls calls MethodChange itself.
            if (loaded_) Try([&] { MethodChange(KindFromStored<TowerModelingMethod>(o.Index())); });
        });
        o.OnGotFocus.Connect([this, &o] { ShowStatus(o); });
    });
    for (Control* c : Controls())
        if (auto* p = dynamic_cast<csPintora*>(c))
            p->OnGotFocus.Connect([this, p] { ShowStatus(*p); });
    cboTurnDown->OnGotFocus.Connect([this] { ShowStatus(*cboTurnDown); });
    cboTowerControl->OnClick.Connect([this] { Try([this] { TowerControlRule(); }); });
    undFanKw->OnGotFocus.Connect([this] { ShowStatus(*undFanKw); });
    undFanKw->UnitsChange.Connect([this] {
        // Only the user's choice of unit clears the value: a unit set by the program (a
        // load or a reset) keeps the value that comes with it.
        if (!loaded_ || programUnits_) return;
        Try([this] { undFanKw->Value(0.0); });
        ShowStatus(*undFanKw);
    });

    // The cell shows one decimal while the table keeps the full value: 15.5556 reads as 15.6 and
    // is still stored as 15.5556 if not edited.
    gridCT->OnClassicRead.Connect([this](const Bookmark& bm, int col, std::string& value) {
        auto cell = app::GetGridCell(counts_, bm, static_cast<std::int16_t>(col), monthly_);
        value = cell.value_or("");
        if (col == 1 && cell && TryParseNumber(*cell)) value = Format(ParseNumber(*cell), "0.0");
    });
    gridCT->OnClassicWrite.Connect([this](Bookmark& bm, int col, const std::string& value) {
        if (!app::SetGridCell(counts_, bm, static_cast<std::int16_t>(col), value, monthly_))
            bm.reset();
    });
    gridCT->OnFetchCellStyle.Connect([this](int, int, const Bookmark& bm, int col, CellStyle& st) {
        // No colour is judged during an edit, when the table still holds the old value.
        if (col != 1 || editing_) return;
        auto cell = app::GetGridCell(counts_, bm, 1, monthly_);
        // A missing cell counts as 0, as it does in the check on OK.
        const double v = cell ? ParseNumber(*cell) : 0;
        st.BackColor = v < MonthlyLimit(false) || v > MonthlyLimit(true) ? vbRed : vbWhite;
    });
    gridCT->OnColEdit.Connect([this](int) { editing_ = true; });
    gridCT->OnBeforeColUpdate.Connect([this](int col, std::string&, int& cancel) {
        if (col != 1) return;
        // Keys other than digits, ",", "-" and "." never reach the cell.
        std::string typed = gridCT->ColumnText(1), kept;
        for (char c : typed)
            if (MonthlyKey(c)) kept += c;
        // Typing only such keys leaves the cell as it was.
        if (kept.empty() && !typed.empty())
            cancel = 1;
        else if (kept != typed)
            gridCT->SetColumnText(1, kept);
    });
    gridCT->OnAfterColUpdate.Connect([this](int col) {
        if (col == 1) Try([this] { MonthlyAfterEdit(); });
    });
    gridCT->OnAfterColEdit.Connect([this](int) {
        // Cleared before the update, so that a repaint during it colours the cell again.
        editing_ = false;
        // The cell is written back at once, so the table, the mean and the colours agree.
        Try([this] { gridCT->Update(); });
    });
    gridCT->OnGotFocus.Connect([this] {
        if (gridCT->AbsoluteRow() < 0) Try([this] { gridCT->UserSelectCell(0, 1); });
        MonthlyStatus();
    });
    gridCT->OnRowColChange.Connect([this](const Bookmark&, int) {
        if (ActiveControl() == gridCT) MonthlyStatus();
    });
    // Writes back a row still pending when the focus leaves the grid.
    gridCT->OnLostFocus.Connect([this] { Try([this] { gridCT->Update(); }); });

    // The rules judged on OK: every value box within its limits (also one of a method
    // frame not shown: its value is stored all the same), the fan power against the limits
    // of its unit, and every month of the table inside its range (a refusal takes the user
    // to the first month outside it).
    for (Control* c : Controls())
        if (auto* p = dynamic_cast<controls::csPintora*>(c))
            DeclareRule({p,
                         [this, p] { return BoxPasses(p->Validate()); },
                         [p] { return p->Visible() && p->Enabled(); },
                         {}});
    DeclareRule({undFanKw,
                 [this] { return BoxPasses(undFanKw->Validate()); },
                 [this] { return undFanKw->Enabled(); },
                 {}});
    DeclareRule({gridCT,
                 [this] { return FirstRefusedMonth() < 0; },
                 {},
                 [this] {
                     // The row number is the month counted from 0, so it can be used directly to
                     // select the cell.
                     const int m = FirstRefusedMonth();
                     if (m >= 0) Try([&] { gridCT->UserSelectCell(m, 1); });
                 }});

    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { Try([this] { qzt::ShowHelp(s_, 109000); }); });
}

// Turns an empty or unreadable entry into 0 and recomputes the mean.
void frmClgTowers::MonthlyAfterEdit() {
    std::string text = Trim(gridCT->ColumnText(1));
    if (text.empty() || !TryParseNumber(text)) text = "0";
    gridCT->SetColumnText(1, text);
    const long row = gridCT->AbsoluteRow();
    float sum = 0;
    // The edited row is taken from the new text, because the table may still hold its old value.
    // Eleven months at 60 and one changed to 72 give 732 / 12 = 61.
    for (int m = 0; m < kMonths; ++m)
        sum += static_cast<float>(m == row ? ParseNumber(text)
                                           : ParseNumber(monthly_[m][1].value_or("0")));
    monthly_[kMonths][1] = CStr(sum / 12.0f);
    gridCT->RefreshGrid();
}

void frmClgTowers::MonthlyStatus() {
    Try([this] {
        // Cleared first, so that standing in the month-name column leaves no range on show.
        for (int i = 1; i <= 3; ++i) StatusBar1->SetPanelText(i, "");
        if (gridCT->Col() != 1) return;
        const std::string unit = "(" + s_.input.UnitCnv().UnitCaption(kUnitTemp) + ")";
        StatusBar1->SetPanelText(1, Res(418));
        StatusBar1->SetPanelText(2, "Min: " + minText_ + " " + unit);
        StatusBar1->SetPanelText(3, "Max: " + maxText_ + " " + unit);
    });
}

// Copies the form into tower_ without saving it. If a step fails, the error is told and false
// keeps the form open; what was already copied stays in tower_ and is written again at the next
// OK.
bool frmClgTowers::TowerToIDO() {
    try {
        TowerData& t = *tower_;
        const UnitConverter& cnv = s_.input.UnitCnv();
        t.SetName(txtName->Text());
        // The fallback when no option is on; a chosen option replaces it in the loop.
        t.SetModelingMethod(TowerModelingMethod::EcwtTurnDown);
        for (int i = 0; i < 4; ++i)
            if ((*optMethod)[i].Value())
                t.SetModelingMethod(KindFromStored<TowerModelingMethod>(i));
        t.SetCondenserWaterFlow(static_cast<float>(uncFlowRate->Value()));
        t.SetPumpHead(static_cast<float>(uncPumpHead->Value()));
        t.SetPumpMechEfficiency(static_cast<float>(uncPumpMechEff->Value()));
        t.SetPumpElecEfficiency(static_cast<float>(uncPumpElecEff->Value()));
        const int td = cboTurnDown->ListIndex();
        // The stored code comes from ItemData, not from the list position, which starts at 0. No
        // selection stores code 1.
        t.SetTurnDownRate(static_cast<std::int16_t>(td < 0 ? 1 : cboTurnDown->ItemData(td)));
        t.SetTurnDownFullLoadEcwt(static_cast<float>(uncTurndownEcwt->Value()));
        t.SetTurnDownFanKw(static_cast<float>(uncTurndownFanKw->Value()));
        t.SetTowerApproach(static_cast<float>(uncTowerApproach->Value()));
        t.SetApproachFanKw(static_cast<float>(uncApproachFanKW->Value()));
        t.SetDesignWetBulb(static_cast<float>(uncDesignWB->Value()));
        t.SetDesignRange(static_cast<float>(uncDesignRange->Value()));
        t.SetDesignApproach(static_cast<float>(uncDesignApproach->Value()));
        t.SetFanPower(static_cast<float>(undFanKw->Value()));
        t.SetFanPowerUnits(undFanKw->Units() == kUnitKw ? TowerFanPowerUnits::Kilowatts
                                                        : TowerFanPowerUnits::KilowattsPerTon);
        t.SetTowerControl(app::PickedKind<TowerFanControl>(*cboTowerControl)
                              .value_or(TowerFanControl::FanCycling));
        // Months count from 1 in the item and from 0 in the table; item 13 is the mean.
        for (int m = 1; m <= kMonths + 1; ++m) {
            const double shown = ParseNumber(monthly_[m - 1][1].value_or("0"));
            // The check passed in display units against limits rounded to one decimal: a
            // value at a shown limit may lie a rounding step beyond the stored one.
            const double stored =
                std::clamp(cnv.ToStored(shown, kUnitTemp), Monthly().min, Monthly().max);
            t.SetMonthlyWaterTemp(static_cast<float>(stored), m);
        }
        t.SetFanElecEfficiency(static_cast<float>(csFanElecEff->Value()));
        // Stored as a whole number. In the default rounding mode halves go to the even neighbour,
        // so 66.5 becomes 66 and 67.5 becomes 68.
        t.SetLowSpeedAirflow(static_cast<std::int16_t>(std::nearbyint(csSpdAirflow->Value())));
        return true;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "", vbCritical, "Cooling Tower Properties");
        return false;
    }
}

// Runs in a fixed order: finish the grid edit, check the rules, copy to tower_, save, close. A
// refusal at any step returns with the form still open.
void frmClgTowers::OkClick() {
    MousePointerScope busy(s_.host.Screen());
    try {
        // Brings an edit still open in the grid into the table, so the check and the save see it.
        Try([this] { gridCT->Update(); });
        // Left over from an earlier OK, the flag would choose the box message for a refusal that
        // concerns only the table.
        boxRefused_ = false;
        const bool valid = app::CheckFormForOK(s_.input, *this, {}, [this] {
            s_.host.Screen().SetMousePointer(vbDefault);
            // A refused box is told first; the table only when every box passed.
            s_.host.MsgBox(boxRefused_ ? Res(393) + Res(394) : Res(395) + Res(396), vbOKOnly);
        });
        if (!valid) return;
        if (!TowerToIDO()) return;
        // When giving up, the message is shown and the form closes without a save; otherwise a
        // refused save leaves it open for another try.
        if (GivingUp())
            s_.host.MsgBox(Res(397), vbOKOnly);
        else if (!StoreItem([this] { return tower_->Save(); }))
            return;
        // After giving up nothing was saved, so closing still counts as cancelled.
        cancelled_ = !saved_;
        CloseAfterOk();
    } catch (const RuntimeError&) {
    }
}

// Passes the result through and notes a refusal, which lets OkClick choose its message.
bool frmClgTowers::BoxPasses(bool passed) {
    if (!passed) boxRefused_ = true;
    return passed;
}

// Returns the first month outside the shown limits, counted from 0, or -1 if there is none. The
// limits themselves are allowed, and the mean row is not judged.
int frmClgTowers::FirstRefusedMonth() const {
    for (int m = 0; m < kMonths; ++m) {
        const double v = ParseNumber(monthly_[m][1].value_or("0"));
        if (v < MonthlyLimit(false) || v > MonthlyLimit(true)) return m;
    }
    return -1;
}

void frmClgTowers::CancelClick() { CancelAndClose(); }

void frmClgTowers::CancelMe() { CancelClick(); }

void frmClgTowers::FormUnload() {
    Try([this] { ReleaseOpener(); });
    CloseDatabaseOf(tower_.get());
    // Only a save reports the item: Cancel, the close box and the thirtieth refused save
    // all leave the opener's choice as it was.
    const bool saved = saved_ && tower_;
    // Without a save, the opener's callback receives an empty name and index 0.
    const std::string name = saved ? tower_->Name() : std::string();
    const std::int16_t index = saved ? tower_->Index() : std::int16_t{0};
    Try([&] {
        if (OpenedFromMainWindow()) {
            // The main window is refreshed only after a save; a plant opener is called back either
            // way.
            if (saved) qzt::RefreshAfterEdit(s_, 15, index);
            return;
        }
        IPlantChildCallbacks* cb = PlantCallbacksOf(parentForm_);
        if (!cb) return;
        // A modeless opener has one callback. A modal one is answered according to its active
        // view, 31 or 32; in any other view no callback is made.
        if (!cb->OpensChildrenModally()) {
            cb->TowerDone(name, index);
        } else if (cb->ActiveDataView() == 31) {
            cb->WCVPACClgTowerDone(name, index);
        } else if (cb->ActiveDataView() == 32) {
            cb->WSHPClgTowerDone(name, index);
        }
    });
}

}  // namespace m44::editors
