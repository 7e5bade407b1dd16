// The driver's row formatters: cell counts, where a row begins, widths, alignment, shading.
#include <gtest/gtest.h>

#include "app/reports/CIDOReport.h"
#include "platform/report/ReportTable.h"

namespace m44::qzt {
namespace {

using Row = void (*)(long&, report::ReportTable&, long, long, long, long, bool, bool);

TEST(RowFormatters, EachMemberAppendsItsRow) {
    struct Case {
        const char* name;
        Row add;
        int cells;
        long firstAlign;
        double rowWidth;  // inches
    };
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
        long first = -1;
        c.add(first, t, -1, 0, -1, -1, true, true);
        EXPECT_EQ(first, 0) << "an empty table's first row begins at cell 1";
        c.add(first, t, -1, -1, -1, -1, false, false);
        EXPECT_EQ(first, c.cells);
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
        EXPECT_NEAR(width, c.rowWidth, 1e-9);
        EXPECT_EQ(t.Cell(1).Alignment(), c.firstAlign);
        EXPECT_FALSE(t.Cell(c.cells + 2).Bold());
        EXPECT_EQ(t.Cell(c.cells + 2).ShadeColor(), report::kWhite);
    }
}

TEST(RowFormatters, ShadingOfTheFirstCellAndTheChargeRowChoice) {
    const report::BgrColor shade = 245 | 245 << 8 | 245 << 16;
    report::ReportTable a;
    long first = 0;
    CIDOReport::AddAssignmentRow(first, a, -1, -1, -1, -1, true, true);
    EXPECT_EQ(a.Cell(1).ShadeColor(), report::kWhite) << "the corner cell is never shaded";
    EXPECT_EQ(a.Cell(2).ShadeColor(), shade);
    report::ReportTable layer;
    CIDOReport::AddLayerRow(first, layer, -1, -1, -1, -1, true, false);
    EXPECT_EQ(layer.Cell(1).ShadeColor(), shade);
    const double widths[] = {2.0, 0.75, 0.75, 0.8, 0.8, 0.75};
    for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(layer.Cell(k).Width(), widths[k - 1]);
    EXPECT_EQ(layer.Cell(2).Alignment(), 2);
    for (int five : {0, 1, 7}) {
        report::ReportTable t;
        CIDOReport::AddChargeRow(first, t, five, -1, -1, -1, -1, false, false);
        EXPECT_EQ(t.CellCount(), five == 0 ? 6 : 5);
    }
}

}  // namespace
}  // namespace m44::qzt
