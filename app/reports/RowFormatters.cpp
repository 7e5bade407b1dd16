// The ten row formatters of the driver's small tables: each appends one row of formatted,
// empty cells and tells the caller where the row begins.
#include "app/reports/CIDOReport.h"
#include "platform/report/ReportTable.h"

namespace m44::qzt {

namespace {

constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;  // RGB(245, 245, 245)
constexpr double kRowHeight = 5.0 / 32.0;                        // inches

struct RowShape {
    int cells;
    long firstAlign;
    double firstWidth;  // inches
    long otherAlign;
    std::vector<double> otherWidths;  // one entry: every other cell
    bool shadeFirst = true;
};

void SetEdges(report::ReportTableCell& c, long top, long bottom, long side1, long side2) {
    c.Borders().Item(2).SetLineStyle(top);
    c.Borders().Item(4).SetLineStyle(bottom);
    c.Borders().Item(1).SetLineStyle(side1);
    c.Borders().Item(3).SetLineStyle(side2);
}

void AddRow(const RowShape& shape, long& first, report::ReportTable& t, long top, long bottom,
            long side1, long side2, bool shaded, bool bold) {
    first = t.CellCount();
    long result = 0;
    t.AddCells(shape.cells, {}, result);
    auto& c1 = t.Cell(static_cast<int>(first) + 1);
    c1.SetStartsRow(true);
    c1.SetIndent(0.12);
    c1.SetAlignment(shape.firstAlign);
    c1.SetBoxed(1);
    c1.SetHeight(kRowHeight);
    c1.SetWidth(shape.firstWidth);
    c1.SetFontSize(8);
    SetEdges(c1, top, bottom, side1, side2);
    c1.SetBold(bold);
    if (shaded && shape.shadeFirst) c1.SetShadeColor(kShade);
    for (int k = 2; k <= shape.cells; ++k) {
        auto& c = t.Cell(static_cast<int>(first) + k);
        c.SetAlignment(shape.otherAlign);
        c.SetBoxed(1);
        c.SetHeight(kRowHeight);
        const auto& w = shape.otherWidths;
        c.SetWidth(w.size() == 1 ? w[0] : w[static_cast<std::size_t>(k - 2)]);
        c.SetFontSize(8);
        SetEdges(c, top, bottom, side1, side2);
        c.SetBold(bold);
        if (shaded) c.SetShadeColor(kShade);
    }
}

}  // namespace

#define M44_ROW(Name, ...)                                                                        \
    void CIDOReport::Name(long& first, report::ReportTable& t, long top, long bottom, long side1, \
                          long side2, bool shaded, bool bold) {                                   \
        static const RowShape shape{__VA_ARGS__};                                                 \
        AddRow(shape, first, t, top, bottom, side1, side2, shaded, bold);                         \
    }

M44_ROW(AddAssignmentRow, 13, 2, 1.0, 1, {7.0 / 16.0}, false)
M44_ROW(AddEcwtRow, 2, 1, 1.0, 1, {1.0})
M44_ROW(AddSeasonRow, 13, 1, 0.75, 1, {0.4})
M44_ROW(AddHourlyProfileRow, 25, 1, 0.4, 1, {0.27})
M44_ROW(AddLayerRow, 6, 1024, 2.0, 2, {0.75, 0.75, 0.8, 0.8, 0.75})
M44_ROW(AddTemperatureStatsRow, 6, 1024, 1.25, 1, {1.0})
M44_ROW(AddSolarStatsRow, 7, 1024, 1.25, 1, {7.0 / 8.0})
M44_ROW(AddExtremesTimeRow, 5, 1024, 1.25, 1, {1.25})
M44_ROW(AddWeatherProfileRow, 5, 1, 1.0, 1, {1.0})
#undef M44_ROW

void CIDOReport::AddChargeRow(long& first, report::ReportTable& t, int fiveCells, long top,
                              long bottom, long side1, long side2, bool shaded, bool bold) {
    static const RowShape six{6, 1, 0.8, 1, {0.8}};
    static const RowShape five{5, 1, 0.8, 1, {0.8}};
    AddRow(fiveCells == 0 ? six : five, first, t, top, bottom, side1, side2, shaded, bold);
}

}  // namespace m44::qzt
