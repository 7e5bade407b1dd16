// The driver's row formatters and the rows the simulation, building and plant reports share:
// cell counts, where a row begins, widths, alignment, edges, shading.
#include <gtest/gtest.h>

#include "app/reports/CIDOReport.h"
#include "app/reports/SysReportRows.h"
#include "app/reports/tests/OpenSection.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

using Row = void (*)(long&, report::ReportTable&, long, long, long, long, bool, bool);

// Each formatter appends two rows to one table with opposite flags, so the same table shows both
// outcomes. The loop checks the first row cell by cell, with shade and bold on; the lines after it
// look into the second row, where both are off. A new formatter with this parameter list needs
// just one more entry in the cases.
TEST(RowFormatters, EachMemberAppendsItsRow) {
    struct Case {
        const char* name;
        Row add;
        int cells;
        long firstAlign;
        double rowWidth;  // inches
    };
    // rowWidth is the sum over the row's cells. The six Layer widths listed in the next test, 2.0
    // + 0.75 + 0.75 + 0.8 + 0.8 + 0.75, give the 5.85 here.
    const Case cases[] = {
        {"Assignment", &CIDOReport::AddAssignmentRow, 13, 2, 6.25},
        {"Ecwt", &CIDOReport::AddEcwtRow, 2, 1, 2.0},
        {"Season", &CIDOReport::AddSeasonRow, 13, 1, 5.55},
        {"HourlyProfile", &CIDOReport::AddHourlyProfileRow, 25, 1, 6.88},
        {"Layer", &CIDOReport::AddLayerRow, 6, 1024, 5.85},
        {"TemperatureStats", &CIDOReport::AddTemperatureStatsRow, 6, 1024, 6.25},
        {"SolarStats", &CIDOReport::AddSolarStatsRow, 7, 1024, 6.5},
        {"ExtremesTime", &CIDOReport::AddExtremesTimeRow, 5, 1024, 6.25},
        {"WeatherProfile", &CIDOReport::AddWeatherProfileRow, 5, 1, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report::ReportTable t;
        // Starts at -1 so that the 0 expected after the first call must have been written by the
        // formatter.
        long first = -1;
        // Only the bottom edge is 0 and the other three are -1, so a formatter that mixed up top
        // and bottom would fail the border checks below.
        c.add(first, t, -1, 0, -1, -1, true, true);
        EXPECT_EQ(first, 0) << "an empty table's first row begins at cell 1";
        // The formatter reports how many cells the table held before the row, so the row itself
        // begins one further on: for Season the second call gives 13 and the row starts at cell
        // 14.
        c.add(first, t, -1, -1, -1, -1, false, false);
        EXPECT_EQ(first, c.cells);
        // Fatal on a mismatch, because the checks below read cells by number up to c.cells + 2.
        // For Ecwt, the shortest row, that is cell 4 of 4.
        ASSERT_EQ(t.CellCount(), 2 * c.cells);
        double width = 0;
        for (int k = 1; k <= c.cells; ++k) {
            const auto& cell = t.Cell(k);
            width += cell.Width();
            EXPECT_EQ(cell.StartsRow(), k == 1);
            EXPECT_DOUBLE_EQ(cell.Indent(), k == 1 ? 0.12 : 0.0);
            EXPECT_DOUBLE_EQ(cell.Height(), 0.15625);
            EXPECT_DOUBLE_EQ(cell.FontSize(), 8);
            EXPECT_TRUE(cell.Bold());
            EXPECT_EQ(cell.Borders().Item(4).LineStyle(), 0) << "bottom edge as passed";
            EXPECT_EQ(cell.Borders().Item(2).LineStyle(), -1);
        }
        // The width is added up from decimal fractions, which binary doubles don't hold exactly,
        // hence a tolerance instead of equality.
        EXPECT_NEAR(width, c.rowWidth, 1e-9);
        EXPECT_EQ(t.Cell(1).Alignment(), c.firstAlign);
        // Looks at the second cell of the second row, not its first: a corner cell may stay white
        // whatever the flag says, as the Assignment row's does, and would prove nothing about
        // shading being off.
        EXPECT_FALSE(t.Cell(c.cells + 2).Bold());
        EXPECT_EQ(t.Cell(c.cells + 2).ShadeColor(), report::kWhite);
    }
}

TEST(RowFormatters, ShadingOfTheFirstCellAndTheChargeRowChoice) {
    // The same value, 245, in all three bytes gives a light grey that reads alike in BGR and RGB
    // order. Shifts bind tighter than the bitwise or, so no parentheses are needed.
    const report::BgrColor shade = 245 | 245 << 8 | 245 << 16;
    report::ReportTable a;
    long first = 0;
    // The start index is not checked in this test; one variable serves every table because the
    // calls need somewhere to write it.
    CIDOReport::AddAssignmentRow(first, a, -1, -1, -1, -1, true, true);
    EXPECT_EQ(a.Cell(1).ShadeColor(), report::kWhite) << "the corner cell is never shaded";
    EXPECT_EQ(a.Cell(2).ShadeColor(), shade);
    report::ReportTable layer;
    // Unlike the Assignment row, the Layer row shades its first cell too, so the two formatters
    // can't share one rule for the corner.
    CIDOReport::AddLayerRow(first, layer, -1, -1, -1, -1, true, false);
    EXPECT_EQ(layer.Cell(1).ShadeColor(), shade);
    const double widths[] = {2.0, 0.75, 0.75, 0.8, 0.8, 0.75};
    for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(layer.Cell(k).Width(), widths[k - 1]);
    EXPECT_EQ(layer.Cell(2).Alignment(), 2);
    // The argument is a number used as a flag: 0 gives the six-cell row, and 7 gives five cells
    // just as 1 does, so the formatter must test for nonzero and not compare with 1.
    for (int five : {0, 1, 7}) {
        report::ReportTable t;
        CIDOReport::AddChargeRow(first, t, five, -1, -1, -1, -1, false, false);
        EXPECT_EQ(t.CellCount(), five == 0 ? 6 : 5);
    }
}

// The boxed label-and-value rows: every width, alignment and edge as asked, the three row
// shapes of the simulation reports among them.
TEST(SharedRows, BoxedRowsCarryTheirShapeAndEdges) {
    const report::BgrColor shade = 245 | 245 << 8 | 245 << 16;
    // The shared formatters differ in their parameters, so each is wrapped in a lambda with one
    // common signature. The lambdas capture nothing, which is what lets them convert to the plain
    // function pointer held here.
    struct Case {
        const char* name;
        int cells;
        double labelWidth, valueWidth;
        long labelAlign;
        void (*add)(long&, report::ReportTable&);
    };
    // The edges are passed as 1, 2, 3 and 4, all different, so that an edge landing on the wrong
    // side shows up. The 5 given to AddSimResultsRow leaves out the label cell, so its row has 6
    // cells, while the 4 given to AddBoxedRow counts the label.
    const Case cases[] = {
        {"boxed", 4, 2.2, 0.6, 1024,
         [](long& f, report::ReportTable& t) {
             AddBoxedRow(f, t, 4, 2.2, 1024, 0.6, 1, 2, 3, 4, true, true);
         }},
        {"sim results", 6, 0.875, 0.875, 1,
         [](long& f, report::ReportTable& t) {
             AddSimResultsRow(f, t, 5, 1, 2, 3, 4, true, true);
         }},
        {"unmet load", 7, 0.875, 0.875, 1024,
         [](long& f, report::ReportTable& t) { AddUnmetLoadRow(f, t, 1, 2, 3, 4, true, true); }},
        {"zone temperature", 14, 1.875, 0.625, 1024,
         [](long& f, report::ReportTable& t) { AddZoneTempRow(f, t, 1, 2, 3, 4, true, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report::ReportTable t;
        long first = -1;
        c.add(first, t);
        EXPECT_EQ(first, 0);
        c.add(first, t);
        EXPECT_EQ(first, c.cells);
        ASSERT_EQ(t.CellCount(), 2 * c.cells);
        for (int k = 1; k <= c.cells; ++k) {
            // The second row is the one examined, so its cells are offset by a whole row: for the
            // unmet load case k = 1 reads cell 8. This also shows that the start-of-row mark and
            // the label's shape return after a full row.
            const auto& cell = t.Cell(c.cells + k);
            EXPECT_EQ(cell.StartsRow(), k == 1);
            EXPECT_EQ(cell.Alignment(), k == 1 ? c.labelAlign : 2);
            EXPECT_DOUBLE_EQ(cell.Width(), k == 1 ? c.labelWidth : c.valueWidth);
            EXPECT_DOUBLE_EQ(cell.Height(), 0.1875);
            EXPECT_DOUBLE_EQ(cell.FontSize(), 8);
            EXPECT_EQ(cell.Boxed(), 1);
            EXPECT_TRUE(cell.Bold());
            EXPECT_EQ(cell.ShadeColor(), shade);
            // Top, bottom, left and right, as the formatters' arguments are ordered.
            EXPECT_EQ(cell.Borders().Item(2).LineStyle(), 1);
            EXPECT_EQ(cell.Borders().Item(4).LineStyle(), 2);
            EXPECT_EQ(cell.Borders().Item(1).LineStyle(), 3);
            EXPECT_EQ(cell.Borders().Item(3).LineStyle(), 4);
        }
    }
    // Shading and bold are asked for apart.
    report::ReportTable two;
    // The rows above had both flags on, which could not tell one from the other. Two bare cells,
    // each with a single flag set, show that neither implies the other.
    two.AddCells(2);
    StyleBoxedCell(two.Cell(1), 0.15625, 0, 0, 0, 0, false, true);
    StyleBoxedCell(two.Cell(2), 0.15625, 0, 0, 0, 0, true, false);
    EXPECT_EQ(two.Cell(1).ShadeColor(), report::kWhite);
    EXPECT_TRUE(two.Cell(1).Bold());
    EXPECT_EQ(two.Cell(2).ShadeColor(), shade);
    EXPECT_FALSE(two.Cell(2).Bold());
    EXPECT_DOUBLE_EQ(two.Cell(1).Height(), 0.15625);
}

// The heading has seven cells, as many as a row from AddUnmetLoadRow, so the two line up as
// columns. The line breaks and the space before the first one in "Capacity is" are part of the
// compared text.
TEST(SharedRows, UnmetLoadHeadingNamesTheMonthAndTheHourCounts) {
    report::ReportTable t;
    long first = -1;
    AddUnmetLoadHeading(first, t);
    EXPECT_EQ(first, 0);
    ASSERT_EQ(t.CellCount(), 7);
    EXPECT_EQ(t.Cell(1).Text(), "Month");
    EXPECT_EQ(t.Cell(2).Text(), "Equipment\r\nCapacity is \r\nSufficient\r\n(hrs)");
    EXPECT_EQ(t.Cell(4).Text(), "Capacity\r\nInsufficient\r\nby 5%-10%\r\n(hrs)");
    EXPECT_EQ(t.Cell(6).Text(), "Total Hours\r\nwith Unmet\r\nLoads");
    for (int k = 1; k <= 7; ++k) {
        const auto& cell = t.Cell(k);
        EXPECT_FALSE(cell.Text().empty());
        EXPECT_EQ(cell.Boxed(), 0) << "the heading row is not boxed";
        EXPECT_TRUE(cell.Bold());
        EXPECT_EQ(cell.ShadeColor(), kRowShade);
        EXPECT_EQ(cell.Alignment(), k == 1 ? 1024 : 2);
    }
}

TEST(SharedRows, NameRowsAndGridHeadings) {
    report::ReportTable t;
    // AddNameRow returns its start index instead of writing it through a reference. Two value
    // columns plus the name make three cells, so the second call returns 3 and its row is cells 4
    // to 6.
    EXPECT_EQ(AddNameRow(t, 3.0, 2, 0.8), 0);
    EXPECT_EQ(AddNameRow(t, 3.0, 2, 0.8), 3);
    ASSERT_EQ(t.CellCount(), 6);
    for (int k = 4; k <= 6; ++k) {
        const auto& cell = t.Cell(k);
        EXPECT_EQ(cell.StartsRow(), k == 4);
        EXPECT_DOUBLE_EQ(cell.Indent(), k == 4 ? 0.12 : 0.0);
        EXPECT_EQ(cell.Alignment(), k == 4 ? 1024 : 2);
        EXPECT_DOUBLE_EQ(cell.Width(), k == 4 ? 3.0 : 0.8);
        EXPECT_DOUBLE_EQ(cell.Height(), 0.15625);
        EXPECT_EQ(cell.Boxed(), 1);
    }

    // Declared before the document so that it is destroyed after it: the folder object outlives
    // the section opened in it.
    m44::testing::TempDir dir;
    report::ReportDocument doc;
    // A fatal failure inside a helper leaves only that helper; the wrapper makes it end this test
    // too, before a grid is added to a section that did not open.
    ASSERT_NO_FATAL_FAILURE(testing::OpenTestSection(doc, dir.path().string()));
    // Three rows and two columns. The extra rows let the checks see that the heading's style stops
    // at row 1.
    auto grid = doc.AddGrid(3, 2);
    WriteGridHeading(*grid, {"% Load", "Efficiency (%)"});
    const char* heads[] = {"% Load", "Efficiency (%)"};
    for (int c = 1; c <= 2; ++c) {
        const auto& cell = grid->Cell(1, c);
        EXPECT_EQ(cell.Text(), heads[c - 1]);
        EXPECT_TRUE(cell.Bold());
        EXPECT_EQ(cell.ShadeColor(), kRowShade);
        EXPECT_EQ(cell.Alignment(), 1);
        EXPECT_EQ(cell.VerticalAlignment(), 1);
        EXPECT_EQ(cell.Borders().Item(4).LineStyle(), 0) << "open at the bottom";
        EXPECT_FALSE(grid->Cell(2, c).Bold()) << "the rows below are left alone";
        EXPECT_EQ(grid->Cell(2, c).Text(), "");
    }
}

}  // namespace
}  // namespace m44::qzt
