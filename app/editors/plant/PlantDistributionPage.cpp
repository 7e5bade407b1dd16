// The plant editor's "Distribution" page: distribution type, coil delta-T, pipe factor, the
// fluid and its properties, the primary and secondary pump loops and their check on OK.
#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/editors/common/TabKeys.h"
#include "app/editors/common/Try.h"
#include "app/editors/plant/PlantDetail.h"
#include "app/editors/plant/frmPlant.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/ShowError.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors {

using namespace forms;
using plant_detail::Cell;

namespace {
// Fills and arranges the plant editor's distribution controls, keeps the two pump loop grids in
// step with the plant, and decides whether their values may be saved. The chosen distribution type
// drives ConfigureDistributionTab, which shows the frames that apply and has the loop grids
// refilled. Both grids work on arrays held by the form in stored units; the handlers from
// WireLoopGrid convert to display units on reading and back on writing. SetLoopLimits prepares the
// limit texts that the colouring, the status bar and the check share. On saving, RulesAccepted
// writes pending edits first and then runs the rules.
struct DistEntry {
    DistributionType code;
    const char* text;
};
// The order matters: LoadcboDistType preselects by position, and index 2 here is the
// primary/secondary entry.
constexpr DistEntry kPrimaryTypes[] = {
    {DistributionType::PrimaryConstantSpeed, "Primary Only, Constant Speed"},
    {DistributionType::PrimaryVariableSpeed, "Primary Only, Variable Speed"},
    {DistributionType::PrimarySecondaryVariable, "Primary/Secondary, Variable Speed Secondary"}};
// Index 0, constant speed, is the entry LoadcboDistType preselects for remote sources.
constexpr DistEntry kSecondaryTypes[] = {
    {DistributionType::SecondaryConstantSpeed, "Secondary Only, Constant Speed"},
    {DistributionType::SecondaryVariableSpeed, "Secondary Only, Variable Speed"}};

// The loop grids' columns: flow, head, efficiencies (percent); their limits are the table's
// rows of each grid's columns (the primary loop's flow is its units' and takes no typing).
const char* const kLoopFormat[5] = {"", "######0.0", "##0.0", "##0.0", "##0.0"};
// The name is also the key under which PlantLimitsOfColumn finds a grid's limits, so it has to
// match the name used in the limits table.
const char* LoopGridName(bool primary) { return primary ? "gridPrimaryLoop" : "gridSecondaryLoop"; }

// Five cells for the five grid columns, all null. Null differs from "0" here: the configure step
// fills a null primary cell with its default, and FirstRefusedLoopCell skips it as never entered.
std::vector<std::optional<std::string>> EmptyRow() {
    return std::vector<std::optional<std::string>>(5);
}

}  // namespace

// The type comes from the item data of the chosen entry, not from its position, because the same
// position means different types in the two lists. With nothing chosen the answer is
// NoDistribution.
DistributionType frmPlant::SelectedDistType() const {
    const int i = cboDistType->ListIndex();
    return i < 0 ? DistributionType::NoDistribution
                 : KindFromStored<DistributionType>(cboDistType->ItemData(i));
}

// Offers the primary types to plants with units of their own and the secondary types to remote
// sources; for other plants the list stays empty. The stored type is then looked up in that list
// by its code.
void frmPlant::LoadDistTypeAtOpening() {
    items::PlantData& d = plant_->Data();
    const PlantType type = ObjectType();
    cboDistType->Clear();
    auto fill = [this](const auto& entries) {
        for (const auto& e : entries) {
            cboDistType->AddItem(e.text);
            cboDistType->SetItemData(cboDistType->NewIndex(), ToStored(e.code));
        }
    };
    if (HasPlantUnits(type))
        fill(kPrimaryTypes);
    else if (IsRemoteSource(type))
        fill(kSecondaryTypes);
    // This writes to the plant's data, not just to the list, so a plant without a distribution
    // type has one from here on.
    if (d.DistributionType() == DistributionType::NoDistribution)
        d.SetDistributionType(DistributionType::PrimaryConstantSpeed);
    app::SelectComboByItemData(s_.input, *cboDistType, ToStored(d.DistributionType()), true);
}

// Rebuilds the list for the current plant type. For a type outside the four named here it returns
// before touching anything, so the old entries and the old choice remain.
void frmPlant::LoadcboDistType() {
    const PlantType type = ObjectType();
    auto fill = [this](const auto& entries, int select) {
        cboDistType->Clear();
        for (const auto& e : entries) {
            cboDistType->AddItem(e.text);
            cboDistType->SetItemData(cboDistType->NewIndex(), ToStored(e.code));
        }
        cboDistType->ListIndex(select);
    };
    if (type == PlantType::ChillerPlant || type == PlantType::HotWaterBoiler)
        fill(kPrimaryTypes, 2);
    else if (type == PlantType::RemoteChilledWater || type == PlantType::RemoteHotWater)
        fill(kSecondaryTypes, 0);
    else
        return;
    // The fixed choice made by fill is the fallback. The plant's stored type is selected after it,
    // because clearing the list has dropped whatever was chosen before.
    app::SelectComboByItemData(s_.input, *cboDistType, ToStored(plant_->Data().DistributionType()),
                               true);
}

void frmPlant::DistTypeClick() {
    const DistributionType code = SelectedDistType();
    // Choosing the same type again must not go further: the call below resets both loops, and
    // typed heads and efficiencies would be replaced by the defaults.
    if (code == rememberedDistType_) return;
    rememberedDistType_ = code;
    ConfigureDistributionTab(false, true, true);
}

// Works in three steps: the steam or water wording and positions, then the loop frames for the
// distribution type, then the fields of a variable speed secondary loop. The two reset arguments
// are passed on to the grids and decide whether their values go back to the defaults. The first
// argument is not used.
void frmPlant::ConfigureDistributionTab(bool, bool resetPrimary, bool resetSecondary) {
    // A call that arrives while the page is being arranged returns at once, so a control changed
    // below cannot start a second pass inside the first. The flag has to be cleared at the end, or
    // every later call would stop here.
    if (configuring_) return;
    configuring_ = true;
    Guarded("ConfigureDistributionTab", [&] {
        const DistributionType d = SelectedDistType();
        const PlantType type = ObjectType();
        if (DeliversSteam(type)) {
            fraFluid->SetVisible(false);
            fraPrimaryLoop->SetVisible(false);
            fraSecondaryLoop->SetVisible(false);
            cboDistType->SetVisible(false);
            csuCoilDeltaT->SetVisible(false);
            lblDistType->SetVisible(false);
            lblCoilDeltaT->SetVisible(false);
            lblPipeHeatFactor->Caption("Pipe Heat Loss Factor");
            csuPipeHeatFactor->SetTag("Heat loss factor for piping system");
            // With the distribution type and coil delta-T hidden, the pipe factor moves up into
            // their place. The other branch moves it back down to 1100 and 1070, so switching
            // between steam and water works in both directions.
            lblPipeHeatFactor->SetTop(300);
            csuPipeHeatFactor->SetTop(270);
        } else {
            lblDistType->SetVisible(true);
            lblCoilDeltaT->SetVisible(true);
            lblPipeHeatFactor->SetTop(1100);
            csuPipeHeatFactor->SetTop(1070);
            if (DeliversHotWater(type)) {
                lblPipeHeatFactor->Caption("Pipe Heat Loss Factor");
                csuPipeHeatFactor->SetTag("Heat loss factor for piping system");
            } else {
                lblPipeHeatFactor->Caption("Pipe Heat Gain Factor");
                csuPipeHeatFactor->SetTag("Heat gain factor for chilled water piping");
            }
        }
        if (HasWaterLoop(type)) {
            fraFluid->SetVisible(true);
            cboDistType->SetVisible(true);
            csuCoilDeltaT->SetVisible(true);
            csuPipeHeatFactor->SetVisible(true);
            // The heading is cleared first and set to "Pump for" only in the primary/secondary
            // case, so it does not linger after a change of type. ColumnsChanged at the end of
            // this block passes the final caption to the grid.
            gridPrimaryLoop->Column(0).Caption = "";
            auto primaryFields = [this](bool show) {
                csuPrimCtlHead->SetVisible(show);
                csuPrimMinFlow->SetVisible(show);
                csuUnitMinFlow->SetVisible(show);
                for (int i = 0; i < 3; ++i) (*lblPrimaryLoop)[i].SetVisible(show);
            };
            if (d == DistributionType::PrimaryConstantSpeed ||
                d == DistributionType::PrimaryVariableSpeed) {
                fraPrimaryLoop->SetVisible(true);
                fraSecondaryLoop->SetVisible(false);
                if (d == DistributionType::PrimaryVariableSpeed) {
                    // The variable speed layout has a single design row and shows the control head
                    // and minimum flow fields, so the grid is cut to 1300. The other primary
                    // layouts hide those fields and use 2900, with a row for each unit.
                    gridPrimaryLoop->SetHeight(1300);
                    primaryFields(true);
                    (*lblPrimaryLoop)[2].Caption(DeliversChilledWater(type)
                                                     ? "Minimum Chiller Flow"
                                                     : "Minimum Boiler Flow");
                } else {
                    gridPrimaryLoop->SetHeight(2900);
                    primaryFields(false);
                }
                chkPermitMaxCap->SetVisible(false);
                ConfigurePrimaryLoopGrid(resetPrimary);
            } else if (d == DistributionType::PrimarySecondaryVariable) {
                // The one case that shows both loops, so both grids are configured here, each with
                // its own reset argument.
                fraPrimaryLoop->SetVisible(true);
                fraSecondaryLoop->SetVisible(true);
                gridPrimaryLoop->SetHeight(2900);
                gridPrimaryLoop->Column(0).Caption = "Pump for";
                primaryFields(false);
                chkPermitMaxCap->SetVisible(false);
                ConfigurePrimaryLoopGrid(resetPrimary);
                ConfigureSecondaryLoopGrid(resetSecondary);
            } else if (d == DistributionType::SecondaryConstantSpeed ||
                       d == DistributionType::SecondaryVariableSpeed) {
                fraFluid->SetVisible(true);
                fraSecondaryLoop->SetVisible(true);
                fraPrimaryLoop->SetVisible(false);
                ConfigureSecondaryLoopGrid(resetSecondary);
            }
            gridPrimaryLoop->ColumnsChanged();
        }
        // Steam plants had the whole secondary frame hidden above. For the rest, the control head
        // and minimum flow fields and their two labels follow the secondary loop's speed type
        // alone.
        if (!DeliversSteam(type)) {
            const bool show = HasVariableSecondary(d);
            csuSecondaryCtlHead->SetVisible(show);
            csuSecondaryMinFlow->SetVisible(show);
            (*lblSecondaryLoop)[0].SetVisible(show);
            (*lblSecondaryLoop)[1].SetVisible(show);
        }
    });
    configuring_ = false;
}

// Fills the primary loop's rows from the plant. Names and flows are taken afresh on every call;
// head and efficiencies are kept unless reset is set or the cell is blank. Nothing happens until
// the form is ready.
void frmPlant::ConfigurePrimaryLoopGrid(bool reset) {
    if (!ready_) return;
    Guarded("ConfigurePrimaryLoopGrid", [&] {
        const items::PlantData& d = plant_->Data();
        const bool design = SelectedDistType() == DistributionType::PrimaryVariableSpeed;
        const int units = d.UnitCount();
        // A variable speed primary loop is sized as one "Design" row. Otherwise there is a row for
        // each unit, so a plant with three units gets three rows.
        const int rows = design ? 1 : units;
        // The grid's handlers find cells through these counts, so they must agree with the size
        // the array is given just below.
        primaryCounts_ = {rows, 5};
        if (static_cast<int>(primary_.size()) != rows) {
            // Resizing keeps the rows that stay and adds empty ones. Going from one row to three
            // leaves the first row's head and efficiencies alone, and the two new rows get their
            // defaults in the loop below.
            primary_.resize(rows, EmptyRow());
            if (static_cast<int>(sched_.size()) != units && ObjectType() == PlantType::ChillerPlant)
                InitSchedGrid(false);
        }
        for (int r = 0; r < rows; ++r) {
            auto& row = primary_[r];
            if (design) {
                row[0] = "Design";
                // The single design row carries the whole plant's flow: the total cooler flow for
                // a chiller plant, the hot water flow for the others.
                row[1] =
                    CStr(ObjectType() == PlantType::ChillerPlant ? csuTotalCoolerGPM->Value()
                                                                 : csuHotWaterFlowRate->Value());
            } else {
                row[0] = d.UnitName(r + 1);
                // A chiller's own flow comes from column 3 of its schedule row, which is why the
                // schedule was brought to the unit count above. Cell reads 0 for a row or cell
                // that is absent.
                row[1] = CStr(ObjectType() == PlantType::ChillerPlant
                                  ? Cell(sched_, r, 3)
                                  : static_cast<float>(csuHotWaterFlowRate->Value()));
            }
            const char* defaults[3] = {"0", "80", "94"};
            // Columns 2 to 4 take defaults 0 to 2: head 0, mechanical efficiency 80 and electrical
            // efficiency 94. Without reset, a cell that already has text is left as it is.
            for (int c = 2; c <= 4; ++c)
                if (reset || !row[c] || Trim(*row[c]).empty()) row[c] = defaults[c - 2];
        }
        gridPrimaryLoop->Column(0).Width = 1500;
        gridPrimaryLoop->ApproxCount(rows);
        gridPrimaryLoop->ReBind();
    });
}

// Keeps the secondary loop at one "Design" row and decides whether its flow is typed or
// calculated. Head and efficiencies change only on reset.
void frmPlant::ConfigureSecondaryLoopGrid(bool reset) {
    if (!ready_) return;
    Guarded("ConfigureSecondaryLoopGrid", [&] {
        secondaryCounts_ = {1, 5};
        if (secondary_.empty()) secondary_.push_back(EmptyRow());
        auto& row = secondary_[0];
        if (reset) {
            // The starting flow of 5 matters only where the flow is typed; for a chiller plant or
            // a hot water boiler the calculated flow replaces it further down.
            if (secondaryFlowEditable_) row[1] = "5";
            row[2] = "0";
            row[3] = "80";
            row[4] = "94";
        }
        row[0] = "Design";
        const PlantType type = ObjectType();
        if (type == PlantType::ChillerPlant || type == PlantType::HotWaterBoiler) {
            if (type == PlantType::ChillerPlant) {
                row[1] = CStr(csuTotalCoolerGPM->Value());
            } else {
                const int i = cboBoiler->ListIndex();
                // Only a list index above 0 is looked up among the boilers. The first entry, or no
                // choice at all, gives a flow of 0.
                row[1] = CStr(i > 0 ? boilers_[GetBoilerListPos(cboBoiler->ItemData(i))].b : 0.0f);
            }
            // These three settings go together. The lock stops typing, the flag takes the flow out
            // of the range colouring and out of FirstRefusedLoopCell, and the last one keeps a
            // reset from writing the default flow. The other branch must turn all three round.
            gridSecondaryLoop->Column(1).Locked = true;
            secondaryFlags_[1] = false;
            secondaryFlowEditable_ = false;
        } else {
            gridSecondaryLoop->Column(1).Locked = false;
            secondaryFlags_[1] = true;
            secondaryFlowEditable_ = true;
        }
        gridSecondaryLoop->ColumnsChanged();
        gridSecondaryLoop->ApproxCount(1);
        gridSecondaryLoop->ReBind();
    });
}

// Builds the five columns of both grids: a locked name column and four value columns. The old
// columns are cleared first, so a repeated call does not add a second set. The headings carry the
// current unit captions, so a change of units needs this run again.
void frmPlant::LayoutLoopGrids() {
    const std::string lf = "\n\r";
    const UnitConverter& cnv = s_.input.UnitCnv();
    for (DataGrid* g : {gridPrimaryLoop, gridSecondaryLoop}) {
        g->ClearColumns();
        GridColumn& c0 = g->AddColumn("", 1500);
        c0.Locked = true;
        c0.FetchStyle = true;
        const std::string caps[4] = {"Flow" + lf + "(" + cnv.UnitCaption(14) + ")",
                                     "Head" + lf + "(" + cnv.UnitCaption(34) + ")",
                                     "Mech" + lf + "Efficiency" + lf + "(%)",
                                     "Elec" + lf + "Efficiency" + lf + "(%)"};
        for (const auto& cap : caps) {
            GridColumn& c = g->AddColumn(cap, 890);
            c.Alignment = 2;
            c.FetchStyle = true;
        }
        // Three lines, for the longest captions: the efficiency headings are split over three.
        g->HeaderHeight(3 * 225);
        g->ColumnsChanged();
    }
    // The primary flow is never typed; ConfigurePrimaryLoopGrid works it out. The secondary flow's
    // lock depends on the plant type and is set in ConfigureSecondaryLoopGrid.
    gridPrimaryLoop->Column(1).Locked = true;
}

// Stores each limit as text in display units, rounded to its column's format. The colouring and
// the check parse these same texts, so the user is held to the limits as shown. The texts are
// fixed at the time of the call and do not follow a later change of units.
void frmPlant::SetLoopLimits() {
    const UnitConverter& cnv = s_.input.UnitCnv();
    for (const bool primary : {true, false})
        for (int c = 1; c <= 4; ++c) {
            LoopLimit& l = loopLimits_[primary ? 0 : 1][c];
            const auto rows =
                items::PlantLimitsOfColumn(items::PlantLimitPart::Plant, LoopGridName(primary), c);
            // A column without a row in the limits table keeps whatever limit it had.
            if (rows.empty()) continue;
            const items::PlantEditorLimit& row = *rows.front();
            l.unitCode = row.unitCode;
            l.minText = Format(cnv.ToDisplay(row.min, row.unitCode), kLoopFormat[c]);
            l.maxText = Format(cnv.ToDisplay(row.max, row.unitCode), kLoopFormat[c]);
        }
}

// Puts the current column's description in panel 1 and its limits in panels 2 and 3. Grid 1 is the
// primary loop; any other number is taken as the secondary.
void frmPlant::ShowLoopLimits(int grid) {
    Guarded("ShowLoopLimits", [&] {
        DataGrid& g = grid == 1 ? *gridPrimaryLoop : *gridSecondaryLoop;
        const int col = g.Col();
        static const char* const primary[5] = {"", "Fluid flow rate for primary loop",
                                               "Design head for primary loop pump(s)",
                                               "Mechanical efficiency for primary pump(s)",
                                               "Electrical efficiency for primary pump(s)"};
        static const char* const secondary[5] = {
            "", "Fluid flow rate for secondary loop", "Design head for secondary loop pump",
            "Mechanical efficiency for secondary pump", "Electrical efficiency for secondary pump"};
        if (col < 0 || col > 4) return;
        StatusBar1->SetPanelText(1, grid == 1 ? primary[col] : secondary[col]);
        // Limits are of use only where a value can be typed. For the name and for a locked flow
        // both panels are emptied, so that the previous column's limits do not stay on show.
        if (col == 0 || g.Column(col).Locked) {
            StatusBar1->SetPanelText(2, "");
            StatusBar1->SetPanelText(3, "");
            return;
        }
        const LoopLimit& l = loopLimits_[grid == 1 ? 0 : 1][col];
        // Flow and head have a unit caption from the converter; the two efficiency columns are
        // percentages in every unit system.
        const std::string unit =
            col <= 2 ? s_.input.UnitCnv().UnitCaption(l.unitCode) : std::string("%");
        StatusBar1->SetPanelText(2, "Min: " + l.minText + " " + unit);
        StatusBar1->SetPanelText(3, "Max: " + l.maxText + " " + unit);
    });
}

void frmPlant::WireLoopGrid(DataGrid& grid, app::GridArray& data, app::GridCounts& counts,
                            bool primary) {
    const std::string prefix = primary ? "gridPrimaryLoop_" : "gridSecondaryLoop_";
    // The handlers keep this pointer to the form's own array, so when ConfigureSecondaryLoopGrid
    // changes a flag, the colouring and the rule see it without being wired again. The data and
    // counts are likewise held by reference and must live as long as the handlers.
    bool* flags = primary ? primaryFlags_ : secondaryFlags_;
    long* lastRow = primary ? &lastPrimaryRow_ : &lastSecondaryRow_;
    // The grid's rule: every value typed inside its limits; a refused OK takes the user to
    // the first cell outside them.
    DeclareRule({&grid, [this, &data, flags] { return !FirstRefusedLoopCell(data, flags); },
                 [this] { return LoopGridsJudged(); },
                 [this, &grid, &data, flags] {
                     // The cell is searched for again rather than remembered from the check, so
                     // the cursor goes to the first cell that is out of range now.
                     if (const auto cell = FirstRefusedLoopCell(data, flags))
                         Try([&] { grid.UserSelectCell(cell->first, cell->second); });
                 }});
    grid.OnClassicRead.Connect(
        [this, &data, &counts, prefix](const Bookmark& bm, int col, std::string& value) {
            Guarded((prefix + "ClassicRead").c_str(), [&] {
                auto cell = app::GetGridCell(counts, bm, static_cast<std::int16_t>(col), data);
                if (col == 0) {
                    value = cell.value_or("");
                    return;
                }
                // The array holds stored units and the conversion is made only for display. A
                // missing value shows as 0, and efficiencies are formatted without conversion.
                const double v = ParseNumber(cell.value_or("0"));
                const UnitConverter& cnv = s_.input.UnitCnv();
                if (col == 1)
                    value = Format(cnv.ToDisplay(v, 14), "######0.0");
                else if (col == 2)
                    value = Format(cnv.ToDisplay(v, 34), "##0.0");
                else
                    value = Format(v, "##0.0");
            });
        });
    grid.OnClassicWrite.Connect(
        [this, &data, &counts](Bookmark& bm, int col, const std::string& value) {
            std::string stored = value;
            // The reverse of the read handler, with the same unit codes for flow and head. The two
            // must match, or a value would change each time it is shown and written back. Names
            // and efficiencies are stored as they come.
            if (col == 1 || col == 2)
                stored = CStr(s_.input.UnitCnv().ToStored(ParseNumber(value), col == 1 ? 14 : 34));
            if (!app::SetGridCell(counts, bm, static_cast<std::int16_t>(col), stored, data))
                bm.reset();
        });
    grid.OnUnboundGetRelativeBookmark.Connect(
        [&counts](const Bookmark& start, long offset, Bookmark& out, long& approx) {
            out = app::BookmarkAtOffset(counts, start, offset);
            // The approximate row is set only when the offset leads to a row; past either end the
            // caller's value is left alone.
            if (out) approx = app::RowFromBookmark(counts, out, 0);
        });
    grid.OnAfterColEdit.Connect([this, &grid, prefix, primary](int col) {
        Guarded(
            (primary ? std::string("gridPrimaryLoop_AfterEdit") : prefix + "AfterColEdit").c_str(),
            [&] {
                const std::string text = Trim(grid.ColumnText(col));
                // The key filter lets through single characters, not whole numbers, so text such
                // as "1-2" can still be typed. Text that is empty or does not parse becomes 0
                // before it is written.
                if (text.empty() || !TryParseNumber(text)) grid.SetColumnText(col, "0");
                // The row is written now, converted by the write handler.
                grid.Update();
                grid.RefreshGrid();
            });
    });
    grid.OnFetchCellStyle.Connect(
        [this, &grid, flags](int, int, const Bookmark& bm, int col, CellStyle& st) {
            if (col < 0 || col > 4) return;
            // The flag is asked before the lock: a checked column is red or normal, an unchecked
            // locked one is grey, and the remaining ones look normal. The comparison is made in
            // display units, between the text shown and the limit texts.
            if (flags[col]) {
                const long row = grid.RowOfBookmark(bm);
                const std::string shown = row >= 0 ? grid.CellText(row, col) : std::string("0");
                const double v = shown.empty() ? 0 : ParseNumber(shown);
                const LoopLimit& l = LoopLimits(flags)[col];
                const bool inside = v >= ParseNumber(l.minText) && v <= ParseNumber(l.maxText);
                st.BackColor = inside ? vbWindowBackground : RGB(255, 0, 0);
                st.ForeColor = inside ? vbWindowText : RGB(0, 0, 0);
            } else if (grid.Column(col).Locked) {
                st.BackColor = RGB(192, 192, 192);
                st.ForeColor = RGB(0, 0, 0);
            } else {
                st.BackColor = vbWindowBackground;
                st.ForeColor = vbWindowText;
            }
        });
    grid.OnRowColChange.Connect([this, &grid, primary, lastRow](const Bookmark&, int) {
        // The current cell can change while another control has the focus; the status bar then
        // belongs to that control and is not touched.
        if (ActiveControl() == &grid) ShowLoopLimits(primary ? 1 : 2);
        // A row of -1 means no current row, so the last real one is kept.
        if (grid.AbsoluteRow() >= 0) *lastRow = grid.AbsoluteRow();
        // Writing on every move brings the array up to date before the next cell is edited.
        Try([&] { grid.Update(); });
    });
    grid.OnKeyPress.Connect([](int& key) {
        // Digits, backspace (8), comma, minus and point pass; setting the key to 0 drops the rest.
        const bool ok =
            (key >= '0' && key <= '9') || key == 8 || key == ',' || key == '-' || key == '.';
        if (!ok) key = 0;
    });
    grid.OnGotFocus.Connect([this, &grid, primary] {
        Try([&] {
            if (grid.AbsoluteRow() < 0) grid.UserSelectCell(0, 0);
        });
        ShowLoopLimits(primary ? 1 : 2);
    });
    // Leaving the grid writes the pending edit, so code that reads the array afterwards finds the
    // typed value.
    grid.OnLostFocus.Connect([&grid] { Try([&] { grid.Update(); }); });
}

// Looks row by row, then from flow to electrical efficiency, and returns the first cell outside
// its limits as a row and column counted from 0. No value means that the grid passes. The name
// column is not checked.
std::optional<std::pair<long, int>> frmPlant::FirstRefusedLoopCell(const app::GridArray& data,
                                                                   const bool* flags) const {
    const UnitConverter& cnv = s_.input.UnitCnv();
    const LoopLimit* limits = LoopLimits(flags);
    auto inside = [&](double v, int c) {
        const double lo = ParseNumber(limits[c].minText);
        const double hi = ParseNumber(limits[c].maxText);
        // The array holds stored units while the limits are display texts, so flow and head limits
        // are converted back before comparing. Efficiencies are the same in both.
        const bool convert = c <= 2;
        const double loS = convert ? cnv.ToStored(lo, limits[c].unitCode) : lo;
        const double hiS = convert ? cnv.ToStored(hi, limits[c].unitCode) : hi;
        // The limit texts are rounded display values: a value at the stored limit passes.
        return v >= loS - 1e-4 * (1 + std::fabs(loS)) && v <= hiS + 1e-4 * (1 + std::fabs(hiS));
    };
    for (std::size_t r = 0; r < data.size(); ++r)
        for (int c = 1; c <= 4; ++c) {
            // The flow is checked only where it is typed (a remote source's secondary
            // flow), as it is coloured.
            if (c == 1 && !flags[1]) continue;
            // A row never configured (a loop the plant type has not shown yet) holds no
            // values: nothing was entered there to refuse.
            if (!data[r][c]) continue;
            if (!inside(Cell(data, r, c), c)) return std::pair{static_cast<long>(r), c};
        }
    return std::nullopt;
}

// Reads a cell for use outside the grid and pulls a value that is just past a bound back onto it.
// The bounds are the table's stored ones, not the rounded texts.
float frmPlant::LoopCell(const app::GridArray& data, std::size_t row, int column,
                         bool primary) const {
    const float v = Cell(data, row, column);
    // The rule passed the cell against its limits as shown, rounded to their format, with a
    // rounding step's grace: a value inside that step is kept at the stored bound, so the run
    // takes what OK took.
    const auto rows =
        items::PlantLimitsOfColumn(items::PlantLimitPart::Plant, LoopGridName(primary), column);
    if (rows.empty()) return v;
    const double lo = rows.front()->min, hi = rows.front()->max;
    // With a maximum of 100, a cell of 100.005 comes back as 100. One of 100.5 lies beyond the
    // slack of 0.0101 and is returned unchanged, so this is no general clamp.
    if (v < lo && v >= lo - 1e-4 * (1 + std::fabs(lo))) return static_cast<float>(lo);
    if (v > hi && v <= hi + 1e-4 * (1 + std::fabs(hi))) return static_cast<float>(hi);
    return v;
}

// Tells both the rule declared in WireLoopGrid and RulesAccepted whether the loop grids count at
// all.
bool frmPlant::LoopGridsJudged() const {
    // A generic plant and a steam plant have no loops to size.
    const PlantType type = SelectedType();
    return !IsGenericPlant(type) && !DeliversSteam(type);
}

// Writes pending edits, runs all the form's rules and tells the user which kind of field was
// refused. The result starts as false and is set only by CheckForm, so a check that breaks off
// early does not accept the form.
bool frmPlant::RulesAccepted() {
    // An error while checking refuses the save: a field that cannot be read is not valid.
    bool passed = false;
    Guarded("ValidateGrids", [&] {
        if (LoopGridsJudged()) {
            // A cell still being edited is not in the array yet. Without the update the rules
            // would judge its old value. Each grid has its own Try, so trouble with one does not
            // keep the other from being written.
            Try([this] { gridPrimaryLoop->Update(); });
            Try([this] { gridSecondaryLoop->Update(); });
        }
        // The value boxes' rules (DeclareBoxRules) and the loop grids' (WireLoopGrid).
        passed = app::CheckForm(s_.input, *this, {});
        if (passed) return;
        const auto& failed = FailingFields();
        // The type of the failing controls picks the message. If a value box and a grid are both
        // refused, only the message about the boxes appears.
        const bool boxRefused = std::any_of(failed.begin(), failed.end(), [](const Control* c) {
            return dynamic_cast<const controls::csPintora*>(c) != nullptr;
        });
        if (boxRefused)
            s_.host.MsgBox(
                "Unable to save Plant input data.  Invalid input data exists in red areas."
                "\r\n\r\nPlease enter valid data or press Cancel to abort changes.",
                vbCritical | vbOKOnly, qzt::kAppTitle);
        else
            s_.host.MsgBox(
                "Input data is out of range on either the Primary Loop grid or the Secondary "
                "Loop grid.\n\rPlease make corrections and try again.",
                vbOKOnly | vbMsgBoxHelpButton, "Plant Input Error");
    });
    return passed;
}

// ---------------------------------------------------------------- fluids

bool frmPlant::GetFluidProps(std::vector<FluidRecord>& table, const std::string& suffix) {
    // On failure the table is left empty: it is cleared here, and again in the handler in case an
    // error comes after some records were read. A caller never gets a partly filled list.
    table.clear();
    try {
        auto d = db::OpenDatabase(s_.paths.g_szProgramDataDb);
        // The suffix becomes part of the table name, so one reader serves several fluid tables of
        // the same layout. The order by id is also the order in which LoadFluidCombo lists the
        // names.
        auto rs = d->OpenRecordset("SELECT * FROM FluidProperties" + suffix + " ORDER BY lID;",
                                   db::dbOpenSnapshot);
        while (!rs->Eof()) {
            FluidRecord f;
            f.id = rs->Get("lID").AsLong();
            f.name = rs->Get("sName").AsText();
            f.density = static_cast<float>(rs->Get("fDensity").AsDouble());
            f.specHeat = static_cast<float>(rs->Get("fSpecHeat").AsDouble());
            table.push_back(f);
            rs->MoveNext();
        }
        rs->Close();
        d->Close();
        // A table without records counts as a failure too. No error was raised, so the report is
        // given a blank error object.
        if (table.empty()) {
            ErrObject none;
            qzt::ShowErrorReport(s_.host, none, "", "", "", "frmPlant.GetFluidProps");
            return false;
        }
        return true;
    } catch (const RuntimeError& e) {
        table.clear();
        ErrObject err;
        err.Set(e);
        qzt::ShowErrorReport(s_.host, err, "", "", "", "frmPlant.GetFluidProps");
        return false;
    }
}

bool frmPlant::LoadFluidCombo(const std::vector<FluidRecord>& table) {
    const std::string keep = cboFluidName->Text();
    cboFluidName->Clear();
    for (const FluidRecord& f : table) {
        cboFluidName->AddItem(f.name);
        // The id stored with each name is what FluidNameClick uses to find the record again.
        cboFluidName->SetItemData(cboFluidName->NewIndex(), f.id);
    }
    // The fluid name is the plant's, not the list's: clearing the list keeps the text.
    cboFluidName->Text(keep);
    return true;
}

// Copies the chosen fluid's density and specific heat into their boxes. If nothing is chosen, or
// the id is not in the table, both boxes keep their values.
void frmPlant::FluidNameClick() {
    try {
        const int i = cboFluidName->ListIndex();
        if (i < 0) return;
        const long id = cboFluidName->ItemData(i);
        const PlantType type = ObjectType();
        // Cooling plants and the others have separate tables, and the id is looked up in the one
        // for the current plant type. The list must have been filled from that same table for the
        // ids to agree.
        const auto& table = IsCoolingPlant(type) ? fluidsClg_ : fluidsHtg_;
        for (const FluidRecord& f : table)
            if (f.id == id) {
                csuFluidDensity->Value(f.density);
                csuFluidSpecHeat->Value(f.specHeat);
                return;
            }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "", vbExclamation, "Plant Properties");
    }
}

}  // namespace m44::editors
