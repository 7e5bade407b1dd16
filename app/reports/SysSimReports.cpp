// The air-system simulation reports beyond the monthly table: the monthly, daily and hourly
// graphs, the daily and hourly tables and text exports, the unmet load report and the zone
// temperature report, with the row formatters they share.
#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/ReportText.h"
#include "app/reports/SimResults.h"
#include "app/reports/SysReportRows.h"
#include "app/reports/frmReport.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/Calendar.h"

namespace m44::qzt {

namespace {

using report::Missing;

// Series colours &HBBGGRR: blue, red, green.
constexpr report::BgrColor kLineColors[3] = {0xFF0000L, 0x0000FFL, 0x008000L};
constexpr long kNoFlags = 0x80000000L;
constexpr report::BgrColor kBlue = 0xFF0000L;

const char kNoOutputs[] =
    "This report could not be generated because the number of outputs for this system is "
    "zero.  Another cause for failure is an error occurred inside the report generating "
    "procedure";
const char kNoOutputsOneBlank[] =
    "This report could not be generated because the number of outputs for this system is "
    "zero. Another cause for failure is an error occurred inside the report generating "
    "procedure";
const char kCause[] =
    " Another cause for failure is an error occurred inside the report "
    "generating procedure";

// The output groups of the tables: positions from..to, seven at most.
struct Group {
    int from, to;
    int Count() const { return to - from + 1; }
};
std::vector<Group> Groups(int count) {
    std::vector<Group> g;
    for (int from = 1; from <= count; from += 7) g.push_back({from, std::min(count, from + 6)});
    return g;
}

report::ReportTableCell& CellOf(report::ReportTable& t, long first, int k) {
    return t.Cell(static_cast<int>(first) + k);
}

}  // namespace

long AddNameRow(report::ReportTable& t, double nameWidth, int values, double valueWidth) {
    const long first = t.CellCount();
    long result = 0;
    t.AddCells(values + 1, {}, result);
    auto& name = t.Cell(static_cast<int>(first) + 1);
    name.SetStartsRow(true);
    name.SetIndent(0.12);
    name.SetAlignment(1024);
    name.SetBoxed(1);
    name.SetHeight(0.15625);
    name.SetWidth(nameWidth);
    for (int k = 2; k <= values + 1; ++k) {
        auto& v = t.Cell(static_cast<int>(first) + k);
        v.SetAlignment(2);
        v.SetBoxed(1);
        v.SetHeight(0.15625);
        v.SetWidth(valueWidth);
    }
    return first;
}

void WriteGridHeading(report::ReportGrid& grid, const std::vector<const char*>& heads) {
    for (std::size_t c = 1; c <= heads.size(); ++c) {
        auto& cell = grid.Cell(1, static_cast<int>(c));
        cell.SetShadeColor(kRowShade);
        cell.Borders().Item(4).SetLineStyle(0);
        cell.SetAlignment(1);
        cell.SetVerticalAlignment(1);
        cell.SetBold(true);
        cell.SetText(std::string(heads[c - 1]));
    }
}

void StyleBoxedCell(report::ReportTableCell& c, double height, long top, long bottom, long side1,
                    long side2, bool shaded, bool bold) {
    c.SetBoxed(1);
    c.SetHeight(height);
    c.SetFontSize(8);
    c.Borders().Item(2).SetLineStyle(top);
    c.Borders().Item(4).SetLineStyle(bottom);
    c.Borders().Item(1).SetLineStyle(side1);
    c.Borders().Item(3).SetLineStyle(side2);
    c.SetBold(bold);
    if (shaded) c.SetShadeColor(kRowShade);
}

void AddBoxedRow(long& first, report::ReportTable& t, int cells, double labelWidth, long labelAlign,
                 double valueWidth, long top, long bottom, long side1, long side2, bool shaded,
                 bool bold) {
    first = t.CellCount();
    long result = 0;
    t.AddCells(cells, {}, result);
    for (int k = 1; k <= cells; ++k) {
        auto& c = t.Cell(static_cast<int>(first) + k);
        if (k == 1) c.SetStartsRow(true);
        c.SetAlignment(k == 1 ? labelAlign : 2);
        c.SetWidth(k == 1 ? labelWidth : valueWidth);
        StyleBoxedCell(c, 0.1875, top, bottom, side1, side2, shaded, bold);
    }
}

void AddSimResultsRow(long& first, report::ReportTable& t, int values, long top, long bottom,
                      long side1, long side2, bool shaded, bool bold) {
    AddBoxedRow(first, t, values + 1, 0.875, 1, 0.875, top, bottom, side1, side2, shaded, bold);
}

void AddUnmetLoadRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                     long side2, bool shaded, bool bold) {
    AddBoxedRow(first, t, 7, 0.875, 1024, 0.875, top, bottom, side1, side2, shaded, bold);
}

void AddUnmetLoadHeading(long& first, report::ReportTable& t) {
    AddUnmetLoadRow(first, t, -1, -1, -1, -1, true, true);
    const char* const heads[7] = {"Month",
                                  "Equipment\r\nCapacity is \r\nSufficient\r\n(hrs)",
                                  "Capacity\r\nInsufficient\r\nby 0%-5%\r\n(hrs)",
                                  "Capacity\r\nInsufficient\r\nby 5%-10%\r\n(hrs)",
                                  "Capacity\r\nInsufficient\r\nby >10%\r\n(hrs)",
                                  "Total Hours\r\nwith Unmet\r\nLoads",
                                  "Total Hours\r\nwith\r\nEquipment\r\nLoads"};
    for (int c = 1; c <= 7; ++c) {
        auto& cell = t.Cell(static_cast<int>(first) + c);
        cell.SetBoxed(0);
        cell.SetText(heads[c - 1]);
    }
}

void AddZoneTempRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                    long side2, bool shaded, bool bold) {
    AddBoxedRow(first, t, 14, 1.875, 1024, 0.625, top, bottom, side1, side2, shaded, bold);
}

// ---- shared pieces ----

void CSysReports::WriteRedMessage(const std::string& text) {
    m_obDoc->AddParagraph(text, std::string("Arial"), 8.0, kMessageRed, 0, Missing, 1, kNoFlags,
                          -1);
}

std::vector<CSysReports::GraphLine> CSysReports::GraphLines(bool hourly) {
    auto& o = m_obOptions->SystemSimulation();
    std::vector<GraphLine> lines;
    for (int i = 0; i < 3; ++i) {
        const int id = o.GraphOutput(static_cast<std::int16_t>(i));
        if (id == 0) break;
        lines.push_back({id, FindOutputPosition(AirSystem().General(), id), {}, 0});
    }
    // A graph asked for without a variable shows the system's first output, so that ticking
    // "Graph" alone gives a graph (a run of several systems offers no list to choose from).
    if (lines.empty() && AirSystem().General().OutputCount() > 0)
        lines.push_back({AirSystem().General().OutputFlag(1), 1, {}, 0});
    if (lines.empty()) return lines;
    std::vector<int> ids;
    for (const auto& l : lines) ids.push_back(l.id);
    auto labels = LookupOutputLabels(s_.paths.g_szProgramDataDb, ids, hourly);
    // Without their labels and units the lines could not be told apart or converted.
    if (!labels) return {};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lines[k].label = (*labels)[k].label;
        lines[k].unit = (*labels)[k].unit;
    }
    return lines;
}

bool CSysReports::GraphRefused(const std::vector<GraphLine>& lines) {
    if (AirSystem().General().OutputCount() == 0) {
        WriteRedMessage(
            std::string("The graph could not be generated because the number of outputs in this "
                        "system is zero.") +
            kCause);
        return true;
    }
    if (lines.empty()) {
        WriteRedMessage(
            std::string("The graph could not be generated because no graph options were "
                        "specified.") +
            kCause);
        return true;
    }
    return false;
}

void CSysReports::SetUpResultsGraph(const std::vector<GraphLine>& lines, int points,
                                    double factorB) {
    report::Pego& g = viewer_.repGraph;
    g.SetCommand(17);
    g.SetCommand(2);
    g.SetCommand(3);
    g.SetSeriesCount(static_cast<int>(lines.size()));
    g.SetPointCount(points);
    g.SetGraphSubtitle("");
    g.SetYAxisTitle(Caption(lines[0].unit));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int s = static_cast<int>(k);
        g.SetSeriesName(s, lines[k].label + " (" + Caption(lines[k].unit) + ")");
        g.SetSeriesLineStyle(s, 9);
        g.SetSeriesColor(s, kLineColors[k]);
    }
    g.SetBackColor(0xFFFFFFL);
    g.SetProperty(217, 0);
    g.SetProperty(230, 1);
    g.SetProperty(218, factorB);
    g.SetProperty(47, 16);
    g.SetProperty(49, 0);
    g.SetProperty(224, 2);
    g.SetMissingValue(kFailedSum);
    g.SetProperty(54, 0);
    g.SetProperty(243, 1);
    g.SetYScaleMode(3);
    g.SetYScaleMin(0);
    g.SetYScaleMax(103);
}

std::optional<int> CSysReports::JanOneWeekday() {
    return SimYearJanOne(AirSystem().Database(), s_.paths.g_szDesignWeatherFile,
                         s_.paths.g_szSimWeatherFile);
}

// ---- monthly graph ----

void CSysReports::MakeMonthlyGraph() {
    const std::vector<GraphLine> lines = GraphLines(false);
    if (GraphRefused(lines)) return;
    try {
        report::Pego& g = viewer_.repGraph;
        SetUpResultsGraph(lines, 12, 1.07);
        g.SetGraphTitle("");
        g.SetXAxisTitle("Month");
        const auto& outputs = AirSystem().Outputs();
        double largest = 0;
        for (int m = 1; m <= 12; ++m) {
            g.SetPointName(m - 1, names_.MonthNames(m).substr(0, 3));
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const double v =
                    Display(SumMonthValues(outputs, m, lines[k].position), lines[k].unit);
                if (v > largest) largest = v;
                g.SetValue(static_cast<int>(k), m - 1, static_cast<float>(v));
            }
        }
        if (lines.size() == 1) g.SetProperty(188, 0, 0);
        g.SetYScaleMax(largest + 0.03 * largest);
        g.SetProperty(264, 1000000);
        g.SetCommand(0);
        g.CopyToClipboard(16510, 11430);
        InsertGraphPicture();
    } catch (const RuntimeError&) {
        // A graph that cannot be drawn leaves its section without a picture.
        viewer_.GraphClipboard().Clear();
    }
}

// ---- daily results ----

void CSysReports::MakeDailyTable(int month) {
    auto& d = *m_obDoc;
    const auto& g = AirSystem().General();
    auto labels = SystemOutputLabels(false);
    int count = labels ? g.OutputCount() : 0;
    if (count == 0) {
        WriteRedMessage(kNoOutputs);
        return;
    }
    const auto& outputs = AirSystem().Outputs();
    const int days = weather::DaysInMonth(month);
    const std::vector<Group> groups = Groups(count);
    for (std::size_t j = 0; j < groups.size(); ++j) {
        const Group& grp = groups[j];
        const int n = grp.Count();
        d.AddParagraph("Daily Air System Simulation Results for " + names_.MonthNames(month) +
                           " (Table " + std::to_string(j + 1) + ") :",
                       Missing, 8.0, kBlue, 2, Missing, -1, kNoFlags, 0);
        report::ReportTable table;
        table.SetDocument(d);
        long first = 0;
        AddSimResultsRow(first, table, n, -1, -1, -1, -1, true, true);
        for (int k = 1; k <= n + 1; ++k) CellOf(table, first, k).SetBoxed(0);
        CellOf(table, first, 1).SetText("Day");
        for (int p = grp.from; p <= grp.to; ++p) {
            const auto& l = (*labels)[static_cast<std::size_t>(p - 1)];
            CellOf(table, first, 2 + p - grp.from)
                .SetText(l.label + "\r\n(" + Caption(l.unit) + ")");
        }
        std::vector<double> totals(static_cast<std::size_t>(n), 0.0);
        for (int day = 1; day <= days; ++day) {
            AddSimResultsRow(first, table, n, -1, -1, -1, -1, false, false);
            auto& label = CellOf(table, first, 1);
            label.SetBoxed(1);
            label.SetAlignment(2);
            label.SetBold(true);
            label.SetText(std::to_string(day));
            for (int p = grp.from; p <= grp.to; ++p) {
                const auto& l = (*labels)[static_cast<std::size_t>(p - 1)];
                const double v = Display(SumDayValues(outputs, month, day, p), l.unit);
                auto& cell = CellOf(table, first, 2 + p - grp.from);
                cell.SetBoxed(1);
                cell.SetText(TextValue(v));
                // A missing day stays out of the total.
                if (!IsMissing(v)) totals[static_cast<std::size_t>(p - grp.from)] += v;
            }
        }
        AddSimResultsRow(first, table, n, -1, -1, -1, -1, true, true);
        auto& total = CellOf(table, first, 1);
        total.SetBoxed(1);
        total.SetAlignment(2);
        total.SetBold(true);
        total.SetText("Total");
        for (int k = 0; k < n; ++k)
            CellOf(table, first, 2 + k)
                .SetText(Format(totals[static_cast<std::size_t>(k)], "########0"));
        table.FinishTable(false);
        bool ok = false;
        table.WriteTo(d, ok);
        if (j + 1 < groups.size()) d.InsertBreak(report::kBreakPage);
    }
}

void CSysReports::MakeDailyGraph(int month) {
    const std::vector<GraphLine> lines = GraphLines(false);
    if (GraphRefused(lines)) return;
    try {
        report::Pego& g = viewer_.repGraph;
        const int days = weather::DaysInMonth(month);
        SetUpResultsGraph(lines, days, 1.1);
        g.SetGraphTitle("Daily Simulation Results for " + names_.MonthNames(month));
        g.SetXAxisTitle("Day of Month");
        const auto& outputs = AirSystem().Outputs();
        double largest = 0;
        for (int day = 1; day <= days; ++day) {
            g.SetPointName(day - 1, std::to_string(day));
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const double v =
                    Display(SumDayValues(outputs, month, day, lines[k].position), lines[k].unit);
                if (v > largest) largest = v;
                g.SetValue(static_cast<int>(k), day - 1, static_cast<float>(v));
            }
        }
        if (lines.size() == 1) g.SetProperty(188, 0, 0);
        g.SetYScaleMax(largest + largest * 0.03);
        g.SetProperty(92, days);
        for (std::size_t k = 0; k < lines.size(); ++k) g.SetProperty(142, static_cast<int>(k), 2);
        g.SetProperty(264, 1000000);
        g.SetCommand(0);
        g.CopyToClipboard(16510, 11430);
        InsertGraphPicture();
    } catch (const RuntimeError&) {
        viewer_.GraphClipboard().Clear();
    }
}

bool CSysReports::WriteDailyText(int month) {
    const auto& g = AirSystem().General();
    const int count = g.OutputCount();
    auto labels = SystemOutputLabels(false);
    if (!labels || count == 0) return false;
    return WriteExport(TextPath("Daily"), [&](std::vector<std::string>& lines) {
        lines.push_back("Daily Simulation Results for " + g.Name());
        std::vector<SimTextColumnHeader> heads;
        for (const auto& l : *labels) heads.push_back(MakeTextHeader(l.label, Caption(l.unit)));
        const std::string blank(kTextField, ' ');
        for (std::size_t r = 0; r < 8; ++r) {
            std::vector<std::string> f{r == 7 ? TextField("Month") : blank,
                                       r == 7 ? TextField("Day") : blank};
            for (const auto& h : heads) f.push_back(h[r]);
            lines.push_back(JoinFields(f));
        }
        lines.push_back(JoinFields(std::vector<std::string>(static_cast<std::size_t>(count) + 2,
                                                            std::string(kTextField, '-'))));
        const auto& outputs = AirSystem().Outputs();
        const std::string mon = names_.MonthNames(month).substr(0, 3);
        for (int day = 1; day <= weather::DaysInMonth(month); ++day) {
            std::vector<std::string> f{TextField(mon), TextField(std::to_string(day))};
            for (int p = 1; p <= count; ++p)
                f.push_back(
                    TextField(TextValue(Display(SumDayValues(outputs, month, day, p),
                                                (*labels)[static_cast<std::size_t>(p - 1)].unit))));
            lines.push_back(JoinFields(f));
        }
    });
}

// ---- hourly results ----

namespace {
// The width of an empty cell that only pads a row (inches).
constexpr double kSliverWidth = 0.01;
}  // namespace

void CSysReports::MakeHourlyTable(int startMonth, int startDay, int endMonth, int endDay) {
    auto& d = *m_obDoc;
    const auto& g = AirSystem().General();
    int count = g.OutputCount();
    auto labels = SystemOutputLabels(true);
    const std::optional<int> janOne = JanOneWeekday();
    if (!labels || !janOne) count = 0;
    if (count == 0) {
        WriteRedMessage(kNoOutputsOneBlank);
        return;
    }
    const auto& outputs = AirSystem().Outputs();
    const std::vector<Group> groups = Groups(count);
    const std::vector<int> days = DayList(startMonth, startDay, endMonth, endDay);
    app::frmPopup& popup = s_.input.Popup();
    const std::string base = popup.lblText().Caption();
    double pageWidth = 0;
    d.GetPageWidth(pageWidth);
    for (std::size_t k = 0; k < days.size(); ++k) {
        int month = 0, day = 0;
        weather::SplitDayOfYear(days[k], month, day);
        const int firstHour = HourOfDate(month, day, false);
        const std::string dateText = names_.WeekdayNames(WeekdayOf(month, day, *janOne)) + ", " +
                                     names_.MonthNames(month) + " " + std::to_string(day);
        for (std::size_t j = 0; j < groups.size(); ++j) {
            const Group& grp = groups[j];
            const int n = grp.Count();
            report::ReportTable table;
            table.SetDocument(d);
            long first = 0;
            AddSimResultsRow(first, table, n, 0, 0, 0, 0, false, true);
            auto& title = CellOf(table, first, 1);
            title.SetAlignment(1024);
            title.SetBoxed(1);
            title.SetTextColor(kBlue);
            // The other cells of the title row stay empty and borderless; narrowed to slivers
            // they keep the row within the page, the title taking the rest of its width.
            for (int c = 2; c <= n + 1; ++c) CellOf(table, first, c).SetWidth(kSliverWidth);
            title.SetWidth(pageWidth - n * kSliverWidth);
            title.SetText("Table " + std::to_string(k + 1) + "." + std::to_string(j + 1) +
                          "  Hourly Air System Simulation Results for " + dateText);
            AddSimResultsRow(first, table, n, -1, -1, -1, -1, true, true);
            for (int c = 1; c <= n + 1; ++c) CellOf(table, first, c).SetBoxed(0);
            CellOf(table, first, 1).SetText("Hour");
            for (int p = grp.from; p <= grp.to; ++p) {
                const auto& l = (*labels)[static_cast<std::size_t>(p - 1)];
                CellOf(table, first, 2 + p - grp.from)
                    .SetText(l.label + "\r\n(" + Caption(l.unit) + ")");
            }
            std::vector<double> totals(static_cast<std::size_t>(n), 0.0);
            for (int h = 1; h <= 24; ++h) {
                AddSimResultsRow(first, table, n, -1, -1, -1, -1, false, false);
                auto& label = CellOf(table, first, 1);
                label.SetBoxed(1);
                label.SetAlignment(2);
                label.SetBold(true);
                label.SetText(Format(h - 1, "00") + "00");
                for (int p = grp.from; p <= grp.to; ++p) {
                    const auto& l = (*labels)[static_cast<std::size_t>(p - 1)];
                    const double v = Display(outputs.Value(p, firstHour + h - 1), l.unit);
                    auto& cell = CellOf(table, first, 2 + p - grp.from);
                    cell.SetBoxed(1);
                    cell.SetText(TextValue(v, "######0.0"));
                    if (!IsMissing(v)) totals[static_cast<std::size_t>(p - grp.from)] += v;
                }
                popup.lblText().SetCaption(base + "\r\n\r\nProcessing: " +
                                           names_.MonthNames(month) + " " + std::to_string(day));
                s_.host.DoEvents();
                popup.pbBar().Value(100 * h / 24);
            }
            AddSimResultsRow(first, table, n, -1, -1, -1, -1, true, true);
            auto& total = CellOf(table, first, 1);
            total.SetBoxed(1);
            total.SetAlignment(2);
            total.SetBold(true);
            total.SetText("Total");
            for (int c = 0; c < n; ++c)
                CellOf(table, first, 2 + c)
                    .SetText(Format(totals[static_cast<std::size_t>(c)], "######0.0"));
            table.FinishTable(false);
            bool ok = false;
            table.WriteTo(d, ok);
        }
    }
}

namespace {
// The point-name step of an hourly graph of several days: a day label every 24 points up to
// 50 days, then 24 more for every further 50 days.
int HourlyLabelStep(int days) {
    if (days >= 351) return 192;
    return 24 * ((days - 1) / 50 + 1);
}
}  // namespace

void CSysReports::MakeHourlyGraph(int startMonth, int startDay, int endMonth, int endDay) {
    auto& d = *m_obDoc;
    d.SetOrientation(2);
    const std::vector<GraphLine> lines = GraphLines(true);
    const int janOne = JanOneWeekday().value_or(0);
    if (GraphRefused(lines)) return;
    try {
        const std::vector<int> days = DayList(startMonth, startDay, endMonth, endDay);
        const int nDays = static_cast<int>(days.size());
        d.AddParagraph("Hourly Simulation Results for " +
                           names_.WeekdayNames(WeekdayOf(startMonth, startDay, janOne)) + ", " +
                           names_.MonthNames(startMonth) + " " + std::to_string(startDay) +
                           " (day " + std::to_string(days.front()) + ") thru " +
                           names_.WeekdayNames(WeekdayOf(endMonth, endDay, janOne)) + ", " +
                           names_.MonthNames(endMonth) + " " + std::to_string(endDay) + " (day " +
                           std::to_string(days.back()) + ")",
                       std::string("Arial"), 10.0, kBlue, 2, Missing, 1, kNoFlags, -1);
        d.AddBlankLines(2);
        report::Pego& g = viewer_.repGraph;
        g.SetCommand(0);
        g.SetGraphTitle("");
        g.SetGraphSubtitle("");
        g.SetProperty(21, 1);
        g.SetProperty(219, 0.9);
        g.SetProperty(3, 1);
        g.SetProperty(243, 1);
        g.SetSeriesCount(static_cast<int>(lines.size()));
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const int s = static_cast<int>(k);
            g.SetSeriesLineStyle(s, 0);
            g.SetProperty(188, s, s);
            g.SetSeriesName(s, lines[k].label + " (" + Caption(lines[k].unit) + ")");
            g.SetSeriesColor(s, kLineColors[k]);
        }
        g.SetXAxisTitle(nDays == 1 ? "Hour of Day" : "Day of Year");
        g.SetYAxisTitle(Caption(lines[0].unit));
        g.SetBackColor(0xFFFFFFL);
        g.SetProperty(88, 1);
        g.SetProperty(54, 0);
        g.SetYScaleMode(3);
        g.SetProperty(230, 0.9);
        g.SetYScaleMin(0);
        g.SetYScaleMax(103);
        g.SetPointCount(nDays * 24);
        g.SetProperty(220, 0);
        g.SetProperty(40, nDays * 24);
        if (nDays > 1) g.SetProperty(91, nDays);
        g.SetProperty(217, 0);
        g.SetProperty(218, 1);
        g.SetProperty(47, 0);
        if (nDays == 1) {
            g.SetProperty(49, 0);
            g.SetProperty(224, 2);
        } else {
            g.SetProperty(49, 3);
        }
        g.SetMissingValue(kFailedSum);
        const auto& outputs = AirSystem().Outputs();
        constexpr double kNoLargest = -99999;
        double largest = kNoLargest;
        int offset = 0;
        for (int dayOfYear : days) {
            const int firstHour = (dayOfYear - 1) * 24 + 1;
            for (int h = 0; h < 24; ++h) {
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    // A line whose output the system does not keep has no values to show.
                    const double v = lines[k].position == 0
                                         ? kFailedSum
                                         : Display(outputs.Value(lines[k].position, firstHour + h),
                                                   lines[k].unit);
                    if (lines[k].position != 0 && v > largest) largest = v;
                    g.SetValue(static_cast<int>(k), offset + h, static_cast<float>(v));
                }
                g.SetPointName(offset + h,
                               nDays == 1 ? Format(h, "00") : std::to_string(dayOfYear));
            }
            offset += 24;
        }
        if (nDays > 1) {
            const int step = HourlyLabelStep(nDays);
            g.SetProperty(92, step);
            for (std::size_t k = 0; k < lines.size(); ++k)
                g.SetProperty(142, static_cast<int>(k), step);
        }
        // No value behind the graph (no line the system keeps): no sentinel for its scale.
        if (largest == kNoLargest) largest = 0.0;
        g.SetYScaleMax(largest + largest * 0.03);
        g.SetProperty(84, 0);
        g.SetProperty(264, 1000000);
        g.SetCommand(0);
        g.CopyToClipboard(22225, 12065);
        InsertGraphPicture();
    } catch (const RuntimeError&) {
        viewer_.GraphClipboard().Clear();
    }
}

bool CSysReports::WriteHourlyText(int startMonth, int startDay, int endMonth, int endDay) {
    const auto& g = AirSystem().General();
    int count = g.OutputCount();
    const std::string path = TextPath("Hourly");
    items::WeatherData w;
    w.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
    w.SetDesignDataFileName(s_.paths.g_szDesignWeatherFile);
    w.SetSimDataFileName(s_.paths.g_szSimWeatherFile);
    w.SetSimHourlyFileName(s_.paths.g_szHourlyWeatherFile);
    bool loaded = false;
    try {
        loaded = w.Load(items::WeatherData::kSimulation, items::WeatherData::kSimHourlyPart) &&
                 w.HasSimulationWeather();
    } catch (const RuntimeError&) {
        loaded = false;
    }
    if (!loaded) {
        // Without the weather the export would lose its first two columns: none is written.
        s_.host.MsgBox("The text file " + path +
                           " could not be written: the simulation weather could not be loaded.",
                       vbExclamation | vbOKOnly, kAppTitle);
        return false;
    }
    auto labels = SystemOutputLabels(true);
    if (!labels) {
        count = 0;
        labels.emplace();
    }
    return WriteExport(path, [&](std::vector<std::string>& lines) {
        lines.push_back("Hourly Simulation Results for " + g.Name());
        std::vector<SimTextColumnHeader> heads{MakeTextHeader("Dry-Bulb Temp", Caption(38)),
                                               MakeTextHeader("Wet-Bulb Temp", Caption(38))};
        for (const auto& l : *labels) heads.push_back(MakeTextHeader(l.label, Caption(l.unit)));
        const std::string blank(kTextField, ' ');
        for (std::size_t r = 0; r < 8; ++r) {
            std::vector<std::string> f;
            for (const char* lead : {"Month", "Day", "Hour"})
                f.push_back(r == 7 ? TextField(lead) : blank);
            for (const auto& h : heads) f.push_back(h[r]);
            lines.push_back(JoinFields(f));
        }
        lines.push_back(JoinFields(std::vector<std::string>(static_cast<std::size_t>(count) + 5,
                                                            std::string(kTextField, '-'))));
        const auto& outputs = AirSystem().Outputs();
        const CPsychrometrics psy;
        const double pressure = w.SimBarometricPressure();
        const int first = HourOfDate(startMonth, startDay, false);
        int last = HourOfDate(endMonth, endDay, true);
        if (last < first) last += weather::kHoursInYear;
        for (int j = first; j <= last; ++j) {
            const int hour = j > weather::kHoursInYear ? j - weather::kHoursInYear : j;
            const int hourOfDay = (j - first) % 24 + 1;
            int month = 0, day = 0;
            weather::DateOfHour(hour, month, day);
            const int dayOfYear = weather::DayOfYear(month, day);
            const double db = w.HourlyDryBulb(dayOfYear, hourOfDay);
            const double wb =
                psy.WetBulb(pressure, db, w.HourlyHumidityRatio(dayOfYear, hourOfDay));
            std::vector<std::string> f{
                TextField(names_.MonthNames(month).substr(0, 3)), TextField(std::to_string(day)),
                TextField(std::to_string(hourOfDay - 1)),
                TextField(TextValue(Display(static_cast<float>(db), 38), "######0.0")),
                TextField(TextValue(Display(static_cast<float>(wb), 38), "######0.0"))};
            for (int p = 1; p <= count; ++p)
                f.push_back(
                    TextField(TextValue(Display(outputs.Value(p, hour),
                                                (*labels)[static_cast<std::size_t>(p - 1)].unit),
                                        "######0.0")));
            lines.push_back(JoinFields(f));
        }
    });
}

// ---- unmet loads ----

// Under an air-cooled DX cooling unit's table: the hours below its compressor cutoff count as
// sufficient (except those it left a zone above its range, where such hours so count: they
// count short by more than 10 %), and what that means for a system with or without an
// economizer to take the cooling then; the highest cutoff of a set of terminal units is named.
void CSysReports::LockoutNote(int unit) {
    const auto& sys = static_cast<const items::AirSystemData&>(AirSystem());
    if (sys.UnmetLoads().EquipmentName(unit) != "Air-Cooled DX") return;
    float cutoff = -999.0f;
    if (unit == 1 || unit == 3) {
        const auto cut = [](const auto& p) {
            return p.LowTempOperation() ? p.LowTempCutoffOAT() : p.CutoffOAT();
        };
        cutoff = unit == 1 ? cut(sys.PrecoolCoil()) : cut(sys.CoolingCoil());
    } else if (unit == 5) {
        for (int z = 1; z <= sys.General().NumberOfZones(); ++z)
            cutoff = std::max(cutoff, sys.Zone(z).TermCoolingCutoffOAT());
    } else {
        return;
    }
    // One paragraph, its sentences one after another.
    const std::string t = Format(Display(cutoff, 38), "##0.0") + " " + Caption(38);
    std::string note = "Hours below the compressor cutoff OAT (" + t +
                       "), in which the compressor is locked out, count as sufficient";
    note += items::UnmetLoadStatistics::LockoutCountsShort(unit, sys)
                ? ", except hours in which a zone it cools is above its throttling range (a "
                  "zone unmet cooling load): those count as insufficient by >10%."
                : ".";
    const bool terminal = sys.General().EquipmentClass() == EquipmentClass::TerminalUnits;
    if (unit == 1 && !terminal && sys.CoolingCoil().Present()) {
        // A locked-out precool unit passes its air on warmer to the central coil after it.
        note += " The central cooling coil after it carries the cooling of those hours.";
    } else if (unit == 3 && sys.Economizer().Present()) {
        // A VVT unit that heats in part of an hour holds its outdoor air at the minimum for
        // the whole hour, so its economizer takes no cooling in such hours.
        if (sys.General().SystemType() == SystemType::VVT)
            note +=
                " In hours in which the unit also heats, its economizer keeps the "
                "outdoor air at the minimum: the cooling load of such hours below "
                "the cutoff is not met (see the zone temperature report).";
    } else {
        // Terminal units, a vent cooling unit and a system without an economizer have nothing
        // behind them to take the cooling then.
        note +=
            " No economizer carries the cooling then: the cooling load of those hours is "
            "not met (see the zone temperature report).";
    }
    m_obDoc->AddParagraph(note, Missing, 8.0, Missing, 0, Missing, -1, kNoFlags, 0);
}

void CSysReports::MakeUnmetLoadReport() {
    auto& d = *m_obDoc;
    const bool terminal = AirSystem().General().EquipmentClass() == EquipmentClass::TerminalUnits;
    const auto& u = static_cast<const items::AirSystemData&>(AirSystem()).UnmetLoads();
    int block = 0;
    for (int unit = 1; unit <= 6; ++unit) {
        // The annual simulation marks the units it kept statistics for by these two members.
        if (!u.EquipmentUsed(unit)) continue;
        ++block;
        d.BeginBlock();
        d.AddParagraph(std::to_string(block) + ". Unmet Load Statistics - " +
                           items::UnmetLoadStatistics::RoleName(unit, terminal) + " - " +
                           u.EquipmentName(unit),
                       Missing, 8.0, kBlue, 2, Missing, -1, kNoFlags, 0);
        report::ReportTable table;
        table.SetDocument(d);
        long first = 0;
        AddUnmetLoadHeading(first, table);
        long totals[6] = {0, 0, 0, 0, 0, 0};
        for (int m = 1; m <= 12; ++m) {
            AddUnmetLoadRow(first, table, -1, -1, -1, -1, false, false);
            const int at = items::UnmetLoadStatistics::At(unit, m);
            const float sufficient = u.HoursSufficient(at);
            const float s0 = u.HoursShort0To5(at), s5 = u.HoursShort5To10(at),
                        s10 = u.HoursShortOver10(at);
            const auto unmet = static_cast<float>(u.HoursShort(at));
            const float values[6] = {sufficient, s0, s5, s10, unmet, sufficient + unmet};
            CellOf(table, first, 1).SetText(names_.MonthNames(m));
            for (int c = 0; c < 6; ++c) {
                CellOf(table, first, c + 2).SetText(Format(values[c], "###0"));
                // The totals are kept in whole hours, rounded after each month.
                totals[c] = std::lround(static_cast<double>(totals[c]) + values[c]);
            }
        }
        AddUnmetLoadRow(first, table, -1, -1, -1, -1, true, true);
        auto& total = CellOf(table, first, 1);
        total.SetBoxed(1);
        total.SetAlignment(2);
        total.SetBold(true);
        total.SetText("Total");
        for (int c = 0; c < 6; ++c) CellOf(table, first, c + 2).SetText(Format(totals[c], "###0"));
        table.FinishTable(false);
        bool ok = false;
        table.WriteTo(d, ok);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        LockoutNote(unit);
        if (unit != 6) d.AddBlankLines(1);
    }
    if (block == 0) {
        d.AddBlankLines(1);
        d.AddBlankLines(1);
        d.AddParagraph(
            "This system does not contain any DX Cooling, DX heating or combustion heating "
            "components.",
            Missing, Missing, Missing, 0, Missing, 1, kNoFlags, -1);
        d.AddParagraph("Therefore, no Unmet Load data can be displayed.", Missing, Missing, Missing,
                       0, Missing, 1, kNoFlags, -1);
    }
}

// ---- zone temperatures ----

void CSysReports::MakeZoneTempReport() {
    auto& d = *m_obDoc;
    d.SetOrientation(2);
    const auto& sys = static_cast<const items::AirSystemData&>(AirSystem());
    const int zones = sys.General().NumberOfZones();
    if (zones == 0) {
        d.AddParagraph(
            "This report could not be generated because the specified system has no "
            "zone(s).",
            Missing, 8.0, kBlue, 2, Missing, -1, kNoFlags, 0);
        return;
    }
    d.AddParagraph("1. Zone Temperature Statistics", Missing, 8.0, kBlue, 2, Missing, -1, kNoFlags,
                   0);
    report::ReportTable table;
    table.SetDocument(d);
    long first = 0;
    AddZoneTempRow(first, table, -1, -1, -1, -1, true, true);
    table.MarkCell(CellOf(table, first, 1));
    CellOf(table, first, 1).SetText("");
    for (int c = 2; c <= 14; ++c) CellOf(table, first, c).SetText(c <= 10 ? "Occ" : "Unocc");
    AddZoneTempRow(first, table, -1, -1, -1, -1, true, true);
    table.MarkCell(CellOf(table, first, 1));
    const std::string t = "(" + Caption(38) + ")", dt = Caption(40);
    const std::string heads[14] = {"Zone Name",
                                   "Max\r\nZone\r\nTemp\r\n" + t,
                                   "Hours >\r\n5.0 " + dt + "\r\nAbove\r\nThrot.\r\nRange",
                                   "Hours 0\r\nto 5.0 " + dt + "\r\nAbove\r\nThrot.\r\nRange",
                                   "Cooling\r\nSetpoint\r\nplus\r\nThrot.\r\nRange\r\n" + t,
                                   "Hours\r\nWithin\r\nThrot. \r\nRange or\r\nDead-\r\nband",
                                   "Heating\r\nSetpoint\r\nminus\r\nThrot.\r\nRange\r\n" + t,
                                   "Hours 0\r\nto 5.0 " + dt + "\r\nBelow\r\nThrot.\r\nRange",
                                   "Hours >\r\n5.0 " + dt + "\r\nBelow\r\nThrot.\r\nRange",
                                   "Min\r\nZone\r\nTemp\r\n" + t,
                                   "Max\r\nZone\r\nTemp\r\n" + t,
                                   "Cooling\r\nSetpoint\r\nplus\r\nThrot.\r\nRange\r\n" + t,
                                   "Heating\r\nSetpoint\r\nminus\r\nThrot.\r\nRange\r\n" + t,
                                   "Min\r\nZone\r\nTemp\r\n" + t};
    for (int c = 1; c <= 14; ++c) {
        auto& cell = CellOf(table, first, c);
        cell.SetBoxed(0);
        if (c == 1) cell.SetAlignment(1024);
        cell.SetText(heads[c - 1]);
    }
    auto temp = [this](float v) { return Format(Display(v, 38), "##0.0"); };
    // An extreme with no hour of its kind behind it is no temperature.
    auto extreme = [&temp](float v) {
        return items::ZoneTempStatistics::HasHours(v) ? temp(v) : std::string(kNoValue);
    };
    for (int z = 1; z <= zones; ++z) {
        AddZoneTempRow(first, table, -1, -1, -1, -1, false, false);
        const auto& s = sys.ZoneTemps(z);
        const std::string cells[14] = {Trim(sys.Zone(z).Name()),
                                       extreme(s.OccMaxTemp()),
                                       Format(s.OccHoursInBand(1), "###0"),
                                       Format(s.OccHoursInBand(2), "###0"),
                                       temp(s.OccCoolingLimit()),
                                       Format(s.OccHoursInBand(3), "###0"),
                                       temp(s.OccHeatingLimit()),
                                       Format(s.OccHoursInBand(4), "###0"),
                                       Format(s.OccHoursInBand(5), "###0"),
                                       extreme(s.OccMinTemp()),
                                       extreme(s.UnoccMaxTemp()),
                                       temp(s.UnoccCoolingLimit()),
                                       temp(s.UnoccHeatingLimit()),
                                       extreme(s.UnoccMinTemp())};
        for (int c = 1; c <= 14; ++c) CellOf(table, first, c).SetText(cells[c - 1]);
    }
    bool ok = false;
    table.WriteTo(d, ok);
    // What the hours off the range mean for the hourly outputs' zone unmet loads, which the
    // annual simulation books by this table's ranges.
    d.AddParagraph(
        "An hour with a zone unmet cooling or heating load (hourly outputs) is an hour a zone "
        "is above or below its throttling range, and every such hour has one, except an hour "
        "in which a zone coming back towards its range was given at least its load by its "
        "units in a room with no steady heat path to outdoors (no envelope, leakage or "
        "outdoor air reaching it that hour): its shortfall was counted in the hours it arose.",
        Missing, 8.0, Missing, 0, Missing, -1, kNoFlags, 0);
    // Switched off, unoccupied cooling was asked of no unit: the annual simulation gives the
    // zones no top in those hours, while the table still prints the thermostat's limit.
    if (!sys.CoolingCoil().UnoccupiedCoolingAvailable())
        d.AddParagraph(
            "This system's unoccupied cooling is not available: in its unoccupied hours no "
            "cooling was asked of it, and a zone above its unoccupied cooling limit then has "
            "no unmet cooling load but the heat the model's highest zone temperature held "
            "back.",
            Missing, 8.0, Missing, 0, Missing, -1, kNoFlags, 0);
}

}  // namespace m44::qzt
