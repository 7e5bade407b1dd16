// The plant simulation reports: monthly, daily and hourly result tables, their graphs and
// fixed-width text exports, and the unmet load statistics.
#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/SimResults.h"
#include "app/reports/SysReportRows.h"
#include "app/reports/frmReport.h"
#include "app/reports/plant/CPlantReports.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Lists.h"
#include "platform/items/WeatherData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

using report::Missing;
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;             // RGB(245, 245, 245)
// Headings, values, blanks and dashes in the exports are all cut to this one width, so changing it
// moves every column together.
constexpr std::size_t kPlantField = 10;                                     // characters a column
// The red part sits in the lowest byte, so 0xFF0000 is blue here. The graphs index this table by
// series number without a check, and GraphLines returns at most three ids, so a fourth line would
// need a fourth colour.
const report::BgrColor kLineColors[3] = {0xFF0000L, 0x0000FFL, 0x008000L};  // blue, red, green

// A figure of a table: "n/a" for a failed sum, which stays out of the totals.
std::string Cell(double v, const char* pattern) {
    return IsMissing(v) ? "n/a" : Format(v, pattern);
}

// A field of an export; a text too long for its column is shown as a row of "#".
std::string Field(const std::string& text) {
    // The test is strictly greater, so a text of exactly ten characters still prints. "1234567890"
    // is kept, while "-1234567890" has eleven and becomes ten "#", which cannot be mistaken for a
    // shorter number and keeps the following columns in place.
    if (static_cast<std::size_t>(Len(text)) > kPlantField) return std::string(kPlantField, '#');
    return TextField(text, kPlantField);
}

std::string Blank() { return std::string(kPlantField, ' '); }
std::string Dashes() { return std::string(kPlantField, '-'); }

// Month (1..12) and day of month of a day of the 365-day year.
void SplitDay(int dayOfYear, int& month, int& day) {
    // Whole months are taken off until the rest fits the current month. Day 60 loses January's 31
    // and gives 29, loses February's 28 and gives 1, so the result is March 1. The month++ moves
    // on only after the length of the current month has been read, and the bound of 12 keeps
    // DaysInMonth from being asked for a 13th month.
    month = 1;
    day = dayOfYear;
    while (month < 12 && day > DaysInMonth(month)) day -= DaysInMonth(month++);
}

std::string DateText(int month, int day) {
    return std::to_string(month) + "/" + std::to_string(day);
}

}  // namespace

// ---- shared pieces ----

void CPlantReports::AddSimResultsRow(long& first, int values, report::ReportTable& t, long top,
                                     long bottom, long side1, long side2, bool shaded, bool bold) {
    // The namespace is written out because the member has the same name and would otherwise hide
    // the free function. The two also take their arguments in a different order: here the value
    // count comes before the table.
    qzt::AddSimResultsRow(first, t, values, top, bottom, side1, side2, shaded, bold);
}

// A row of the unmet load table has one label cell and six value cells. After the call the label
// is found at first + 1 and the values at first + 2 to first + 7, which pUnmetLoadReport relies
// on.
void CPlantReports::AddUnmetLoadRow(long& first, report::ReportTable& t, long top, long bottom,
                                    long side1, long side2, bool shaded, bool bold) {
    AddSimResultsRow(first, 6, t, top, bottom, side1, side2, shaded, bold);
    t.Cell(static_cast<int>(first) + 1).SetAlignment(1024);
}

// Pairs each output the plant keeps with its label and unit. No value means that the label lookup
// itself failed, while an empty list means that there was nothing to show, so callers test for
// both. With say set, each output without a label is named in a red line of the report; the text
// exports pass false and show one message box instead.
std::optional<std::vector<CPlantReports::SimOutput>> CPlantReports::PlantOutputs(bool hourly,
                                                                                 bool say) {
    const auto& g = Plant().General();
    std::vector<int> ids;
    for (int i = 1; i <= g.OutputCount(); ++i) ids.push_back(g.OutputFlag(i));
    auto labels = LookupEachOutputLabel(State().paths.g_szProgramDataDb, ids, hourly);
    if (!labels) return std::nullopt;
    std::vector<SimOutput> out;
    // The stored position is the 1-based place among all the plant's outputs, not the place in the
    // returned list. If the second of three outputs has no label, the result holds positions 1 and
    // 3, and these still pick the right series when the values are read.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto& l = (*labels)[i];
        if (l)
            out.push_back({static_cast<int>(i) + 1, l->label, l->unit});
        else if (say)
            RedLine("Output " + std::to_string(ids[i]) +
                    " has no entry in the output table and is left out.");
    }
    return out;
}

// Collects the variables chosen for a graph, three at most. The first zero ends the list, so
// choices of 5, 0 and 7 give only 5.
std::vector<int> CPlantReports::GraphLines() {
    std::vector<int> ids;
    const auto& o = m_obOptions->PlantSimulation();
    for (std::int16_t i = 0; i <= 2; ++i) {
        const int id = o.GraphOutput(i);
        if (id == 0) break;
        ids.push_back(id);
    }
    // A graph asked for without a variable shows the plant's first output (its load).
    if (ids.empty() && Plant().General().OutputCount() > 0)
        ids.push_back(Plant().General().OutputFlag(1));
    return ids;
}

// Adds label and unit to the chosen graph lines. An empty result means that the reason has already
// been written to the report, so the graph methods just return and add no message of their own.
std::vector<CPlantReports::GraphLine> CPlantReports::LabelledGraphLines(bool hourly) {
    static const char* const kTail =
        " Another cause for failure is an error occurred inside the report generating procedure";
    if (Plant().General().OutputCount() == 0) {
        RedLine(std::string("The graph could not be generated because the number of outputs in "
                            "this plant is zero.") +
                kTail);
        return {};
    }
    std::vector<GraphLine> lines;
    const std::vector<int> ids = GraphLines();
    // A failed lookup is not reported at this point. It leaves the list empty and so ends in the
    // message below, as does a lookup in which none of the ids has a label.
    if (auto labels = LookupEachOutputLabel(State().paths.g_szProgramDataDb, ids, hourly)) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if ((*labels)[i])
                lines.push_back({ids[i], (*labels)[i]->label, (*labels)[i]->unit});
            else
                RedLine("Output " + std::to_string(ids[i]) +
                        " has no entry in the output table and is left out.");
        }
    }
    if (lines.empty())
        RedLine(std::string("The graph could not be generated because no graph options were "
                            "specified.") +
                kTail);
    return lines;
}

// Reads the weekday number of January 1 from the simulation weather, from which WeekdayOf works
// out the weekday of other dates. A missing row, a null, a number outside 0 to 6 and a database
// error all give no value. Callers then leave the weekday names out and still produce their
// report.
std::optional<int> CPlantReports::JanOne() {
    try {
        auto rs = Plant().Database()->OpenRecordset("SELECT nJanOne FROM SimWeatherIndex");
        if (!rs || rs->Eof()) return std::nullopt;
        const auto v = rs->Get("nJanOne");
        if (v.IsNull()) return std::nullopt;
        const long j = v.AsLong();
        if (j < 0 || j > 6) return std::nullopt;
        return static_cast<int>(j);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// Turns two dates into the list of days of the year they span, both ends included. Both dates are
// checked before any arithmetic. An invalid one is reported as a red line in the document when say
// is set and as a message box otherwise, and no value is returned.
std::optional<std::vector<int>> CPlantReports::RangeDays(int sm, int sd, int em, int ed, bool say) {
    for (auto [m, d] : {std::pair{sm, sd}, std::pair{em, ed}}) {
        if (!ValidDate(m, d)) {
            const std::string text =
                "The date " + DateText(m, d) + " is not a day of the 365-day simulation year.";
            if (say)
                RedLine(text);
            else
                State().host.MsgBox(text, vbExclamation | vbOKOnly, kAppTitle);
            return std::nullopt;
        }
    }
    const int s = DayOfYear(sm, sd);
    int e = DayOfYear(em, ed);
    // An end before the start means that the range runs over New Year. December 30 to January 2
    // gives s = 364 and e = 2, raised to 367, and the loop below folds 366 and 367 back to 1 and
    // 2, so the list is 364, 365, 1, 2. Equal dates give a single day, and the list never exceeds
    // 365 days.
    if (e < s) e += 365;
    std::vector<int> days;
    for (int d = s; d <= e; ++d) days.push_back(d > 365 ? d - 365 : d);
    return days;
}

// Tells the user about a failed write itself, with the path and the error text, so a caller may
// ignore the result.
bool CPlantReports::WriteExport(const std::string& kind, const std::vector<std::string>& lines) {
    const std::string path = TextExportPath(kind);
    std::string error;
    if (WriteTextExport(path, lines, error)) return true;
    State().host.MsgBox("The text file " + path + " could not be written: " + error,
                        vbExclamation | vbOKOnly, kAppTitle);
    return false;
}

// ---- monthly and daily tables ----

void CPlantReports::pPlantSimResultsTab() { MonthlyOrDailyTab(0); }

void CPlantReports::pPlantDailySimResultsTab(int month) {
    // Month 0 has to be turned away here, because MonthlyOrDailyTab takes 0 as the request for the
    // monthly table of the whole year.
    if (month < 1 || month > 12) {
        RedLine("The month " + std::to_string(month) + " does not exist.");
        return;
    }
    MonthlyOrDailyTab(month);
}

// Builds both kinds of table: month 0 gives twelve rows of monthly sums, and 1 to 12 gives one row
// for each day of that month. Outputs are spread over several tables of at most seven columns,
// each with its own heading and total row.
void CPlantReports::MonthlyOrDailyTab(int month) {
    auto& d = *DocumentObject();
    auto outputs = PlantOutputs(false);
    if (!outputs || outputs->empty()) {
        RedLine(
            "This report could not be generated because the number of outputs for this plant is "
            "zero.  Another cause for failure is an error occurred inside the report generating "
            "procedure");
        return;
    }
    const auto& series = Plant().SimulationOutputs();
    const int n = static_cast<int>(outputs->size());
    // This division rounds up: 7 outputs give 13 / 7 = 1 table, and 8 give 14 / 7 = 2.
    const int tables = (n + 6) / 7;
    const int rows = month == 0 ? 12 : DaysInMonth(month);
    for (int t = 1; t <= tables; ++t) {
        // o counts the outputs shown in earlier tables and k the columns of this one. With nine
        // outputs the second table has o = 7 and k = 2.
        const int o = (t - 1) * 7, k = std::min(7, n - o);
        Heading(month == 0 ? "Plant Simulation Results (Table " + std::to_string(t) + ") :"
                           : "Daily Plant Simulation Results for " + MonthName(month) + " (Table " +
                                 std::to_string(t) + ") :",
                0);
        report::ReportTable table;
        table.SetDocument(d);
        // Each AddSimResultsRow call updates first for the row it adds. The row's label is then
        // cell first + 1 and its column i is cell first + 1 + i, so cells must be filled before
        // the next row is added.
        long first = 0;
        AddSimResultsRow(first, k, table, -1, -1, -1, -1, true, true);
        table.Cell(static_cast<int>(first) + 1).SetBoxed(0);
        table.Cell(static_cast<int>(first) + 1).SetText(month == 0 ? "Month" : "Day");
        for (int i = 1; i <= k; ++i) {
            const auto& out = (*outputs)[static_cast<std::size_t>(o + i - 1)];
            auto& c = table.Cell(static_cast<int>(first) + 1 + i);
            c.SetBoxed(0);
            c.SetText(out.label + "\r\n(" + Caption(out.unit) + ")");
        }
        // The totals belong to one table and are indexed by its column, so they start again at
        // zero with the next seven outputs.
        std::vector<double> totals(static_cast<std::size_t>(k), 0.0);
        for (int r = 1; r <= rows; ++r) {
            AddSimResultsRow(first, k, table, -1, -1, -1, -1, false, false);
            auto& label = table.Cell(static_cast<int>(first) + 1);
            label.SetBoxed(1);
            label.SetAlignment(month == 0 ? 1024 : 2);
            label.SetBold(true);
            label.SetText(month == 0 ? MonthName(r) : std::to_string(r));
            for (int i = 1; i <= k; ++i) {
                const auto& out = (*outputs)[static_cast<std::size_t>(o + i - 1)];
                // The row number r is a month in the monthly table and a day of the given month in
                // the daily one.
                const float sum = month == 0 ? SumMonthValues(series, r, out.position)
                                             : SumDayValues(series, month, r, out.position);
                const double v = Display(sum, out.unit);
                auto& c = table.Cell(static_cast<int>(first) + 1 + i);
                c.SetBoxed(1);
                c.SetText(Cell(v, "########0"));
                // The total adds unrounded figures, so it can differ from the sum of the printed
                // ones: three rows of 0.4 each print as 0, and their total of 1.2 prints as 1.
                if (!IsMissing(v)) totals[static_cast<std::size_t>(i - 1)] += v;
            }
        }
        AddSimResultsRow(first, k, table, -1, -1, -1, -1, true, true);
        auto& total = table.Cell(static_cast<int>(first) + 1);
        total.SetBoxed(1);
        total.SetAlignment(2);
        total.SetBold(true);
        total.SetText("Total");
        for (int i = 1; i <= k; ++i)
            table.Cell(static_cast<int>(first) + 1 + i)
                .SetText(Format(totals[static_cast<std::size_t>(i - 1)], "########0"));
        table.FinishTable(false);
        bool ok = false;
        table.WriteTo(d, ok);
        // Nothing follows the last table. Between tables the short monthly ones are parted by a
        // blank line, while each further daily table, with up to 31 rows, starts on a new page.
        if (t < tables) {
            if (month == 0)
                d.AddBlankLines(1);
            else
                d.InsertBreak(report::kBreakPage);
        }
    }
}

// ---- monthly and daily graphs ----

void CPlantReports::pPlantSimResultsGraph() { MonthlyOrDailyGraph(0); }

void CPlantReports::pPlantDailySimResultsGraph(int month) {
    // MonthlyOrDailyGraph also reads 0 as the whole year, so only real months may pass.
    if (month < 1 || month > 12) {
        RedLine("The month " + std::to_string(month) + " does not exist.");
        return;
    }
    MonthlyOrDailyGraph(month);
}

// Draws the chosen variables as monthly or daily sums, with month 0 standing for the year. The
// data are read once, and that single pass both fills the graph and finds the range for the
// vertical axis.
void CPlantReports::MonthlyOrDailyGraph(int month) {
    const auto& g = Plant().General();
    const std::vector<GraphLine> lines = LabelledGraphLines(false);
    if (lines.empty()) return;
    auto& gr = viewer_.repGraph;
    const int L = static_cast<int>(lines.size());
    const int points = month == 0 ? 12 : DaysInMonth(month);
    if (month == 0) {
        gr.SetCommand(0);
    } else {
        gr.SetCommand(17);
        gr.SetCommand(2);
        gr.SetCommand(3);
    }
    gr.SetSeriesCount(L);
    gr.SetPointCount(points);
    gr.SetGraphTitle(month == 0 ? "" : "Daily Simulation Results for " + MonthName(month));
    gr.SetGraphSubtitle("");
    gr.SetXAxisTitle(month == 0 ? "Month" : "Day of Month");
    // The axis can name only one unit, so it takes that of the first line. The series names carry
    // a unit for each line, which keeps lines with differing units readable.
    gr.SetYAxisTitle(Caption(lines[0].unit));
    for (int s = 0; s < L; ++s) {
        gr.SetSeriesName(s, lines[static_cast<std::size_t>(s)].label + " (" +
                                Caption(lines[static_cast<std::size_t>(s)].unit) + ")");
        gr.SetSeriesLineStyle(s, 9);
        gr.SetSeriesColor(s, kLineColors[s]);
    }
    gr.SetBackColor(0xFFFFFFL);
    gr.SetAppearanceFlagA(0);
    gr.SetAppearanceFactorA(1);
    gr.SetAppearanceFactorB(month == 0 ? 1.07 : 1);
    gr.SetAppearanceCodeA(16);
    gr.SetAppearanceCodeB(0);
    gr.SetAppearanceCodeC(2);
    // Sums that failed are still written as points so that the numbering stays whole. The graph is
    // told which value marks them.
    gr.SetMissingValue(kFailedSum);
    gr.SetAppearanceFlagB(0);
    gr.SetAppearanceFlagC(1);
    gr.SetYScaleMode(3);
    // These limits only hold until the values have been read; the real ones are set after the
    // loop.
    gr.SetYScaleMin(0);
    gr.SetYScaleMax(103);
    const auto& series = Plant().SimulationOutputs();
    // Both start at zero, so the axis always includes the zero line. Values from 40 to 200 leave
    // lo at 0, and lo only moves when a value is negative.
    double lo = 0, hi = 0;
    for (int p = 0; p < points; ++p) {
        gr.SetPointName(p, month == 0 ? MonthName(p + 1).substr(0, 3) : std::to_string(p + 1));
        for (int s = 0; s < L; ++s) {
            const auto& line = lines[static_cast<std::size_t>(s)];
            // A line the plant does not keep has no position: every point of it is missing.
            const int pos = FindOutputPosition(g, line.id);
            const float sum = month == 0 ? SumMonthValues(series, p + 1, pos)
                                         : SumDayValues(series, month, p + 1, pos);
            const double v = Display(sum, line.unit);
            // The marker for a failed sum must stay out of the range, or it would stretch the axis
            // and flatten the real values.
            if (!IsMissing(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            gr.SetValue(s, p, static_cast<float>(v));
        }
    }
    if (L == 1) gr.SetSeriesAppearanceFlag(0, 0);
    if (month != 0) {
        gr.SetAppearanceCount(points);
        for (int s = 0; s < L; ++s) gr.SetSeriesAppearanceCode(s, 2);
    }
    gr.SetYScaleMin(lo);
    // Leaves three percent of room above the highest value: a peak of 200 gives an upper limit of
    // 206.
    gr.SetYScaleMax(hi + hi * 0.03);
    gr.SetAppearanceLimit(1000000);
    gr.SetCommand(0);
    // The copy has to come before InsertGraphPicture, which is given no argument and so relies on
    // the graph having been put on the clipboard.
    gr.CopyToClipboard(16510, 11430);
    InsertGraphPicture();
}

// ---- monthly and daily text exports ----

void CPlantReports::pPlantSimResultsASCII() { MonthlyOrDailyASCII(0); }

void CPlantReports::pPlantDailySimResultsASCII(int month) {
    // The export has no report page to write a red line on, so a wrong month is shown in a message
    // box. Month 0 is refused because it would select the monthly file.
    if (month < 1 || month > 12) {
        State().host.MsgBox("The month " + std::to_string(month) + " does not exist.",
                            vbExclamation | vbOKOnly, kAppTitle);
        return;
    }
    MonthlyOrDailyASCII(month);
}

// Writes the monthly sums (month 0) or the daily sums of one month as fixed-width text. All lines
// are collected first and handed to WriteExport together, so nothing is written if an earlier
// check fails.
void CPlantReports::MonthlyOrDailyASCII(int month) {
    const std::string kind = month == 0 ? "Monthly" : "Daily";
    // An empty path is how a project without a folder shows itself. It is tested first, before any
    // label is looked up.
    if (TextExportPath(kind).empty()) {
        State().host.MsgBox(
            "The " + kind + " text file cannot be written because the project has no folder.",
            vbExclamation | vbOKOnly, kAppTitle);
        return;
    }
    auto outputs = PlantOutputs(false, false);
    std::vector<SimOutput> outs = outputs ? *outputs : std::vector<SimOutput>{};
    const auto& g = Plant().General();
    // PlantOutputs was asked to stay silent, so a list shorter than the plant's output count is
    // the sign that some had no label. One message covers them all.
    if (outputs && static_cast<int>(outs.size()) < g.OutputCount())
        State().host.MsgBox("Outputs without an entry in the output table are left out of the " +
                                kind + " text file.",
                            vbExclamation | vbOKOnly, kAppTitle);
    // Counts the columns in front of the outputs: the month alone, or the month and the day.
    // Heading lines, the dashed line and data rows must all use this count to stay aligned.
    const int lead = month == 0 ? 1 : 2;
    std::vector<std::string> lines;
    lines.push_back(kind + " Simulation Results for " + g.Name());
    std::vector<SimTextColumnHeader> heads;
    for (const auto& o : outs)
        heads.push_back(MakeTextHeader(o.label, Caption(o.unit), kPlantField));
    // Each column heading is a block of eight lines. The names of the leading columns go on the
    // last of them, directly above the dashes, and the seven lines above are filled with blanks
    // there.
    for (std::size_t r = 0; r < 8; ++r) {
        std::vector<std::string> f;
        if (r == 7) {
            f.push_back(Field("Month"));
            if (lead == 2) f.push_back(Field("Day"));
        } else {
            f.assign(static_cast<std::size_t>(lead), Blank());
        }
        for (const auto& h : heads) f.push_back(h[r]);
        lines.push_back(JoinFields(f));
    }
    lines.push_back(JoinFields(std::vector<std::string>(outs.size() + lead, Dashes())));
    const auto& series = Plant().SimulationOutputs();
    const int rows = month == 0 ? 12 : DaysInMonth(month);
    for (int r = 1; r <= rows; ++r) {
        // The daily file repeats its month on each row, while the monthly file names a new month
        // on each row. Names are cut to three letters, such as "Jan".
        std::vector<std::string> f{Field(MonthName(month == 0 ? r : month).substr(0, 3))};
        if (lead == 2) f.push_back(Field(std::to_string(r)));
        for (const auto& o : outs) {
            const float sum = month == 0 ? SumMonthValues(series, r, o.position)
                                         : SumDayValues(series, month, r, o.position);
            // Cell runs first and turns a failed sum into "n/a". Field then fits the text to the
            // column, or shows "#" if the number is too wide.
            f.push_back(Field(Cell(Display(sum, o.unit), "########0")));
        }
        lines.push_back(JoinFields(f));
    }
    WriteExport(kind, lines);
}

// ---- hourly tables, graph and export ----

void CPlantReports::pPlantHourlySimResultsTab(int sm, int sd, int em, int ed) {
    auto& d = *DocumentObject();
    auto outputs = PlantOutputs(true);
    if (!outputs || outputs->empty()) {
        RedLine(
            "This report could not be generated because the number of outputs for this plant is "
            "zero. Another cause for failure is an error occurred inside the report generating "
            "procedure");
        return;
    }
    const auto days = RangeDays(sm, sd, em, ed, true);
    if (!days) return;
    const auto janOne = JanOne();
    if (!janOne)
        RedLine(
            "The simulation weather of this project is missing, so the tables name no "
            "weekdays.");
    const auto& series = Plant().SimulationOutputs();
    const int n = static_cast<int>(outputs->size());
    const int tables = (n + 6) / 7;
    auto& pop = State().input.Popup();
    // The caption is kept because every day's progress text is built from it. Building on the
    // current caption instead would add another "Processing" line for each day.
    const std::string kept = pop.lblText().Caption();
    double pageWidth = 0;
    d.GetPageWidth(pageWidth);
    for (std::size_t pos = 0; pos < days->size(); ++pos) {
        int month = 0, day = 0;
        SplitDay((*days)[pos], month, day);
        // Hours are numbered from 1 through the whole year, so day 1 starts at hour 1 and day 32,
        // February 1, at 31 * 24 + 1 = 745.
        const int f = ((*days)[pos] - 1) * 24 + 1;
        // Holds one entry for each output of the day, shared by all of that day's tables, which is
        // why it is indexed with the offset o and not by the column alone.
        std::vector<double> totals(static_cast<std::size_t>(n), 0.0);
        // The same words for every hour of the day: made once, not once per row.
        const std::string processing =
            kept + "\r\n\r\nProcessing: " + MonthName(month) + " " + std::to_string(day);
        for (int t = 1; t <= tables; ++t) {
            const int o = (t - 1) * 7, k = std::min(7, n - o);
            // The first number is the day's place in the requested range and the second the table
            // within that day. The second table of the third day is "Table 3.2", whatever the
            // date.
            std::string title = "Table " + std::to_string(pos + 1) + "." + std::to_string(t) +
                                "  Hourly Plant Simulation Results for ";
            if (janOne) title += WeekdayName(WeekdayOf(month, day, *janOne)) + ", ";
            title += MonthName(month) + " " + std::to_string(day);
            report::ReportTable table;
            table.SetDocument(d);
            long first = 0;
            // The title is a table row of its own, built with the same number of cells as the rows
            // below and with its text in the label cell.
            AddSimResultsRow(first, k, table, 0, 0, 0, 0, false, true);
            auto& tc = table.Cell(static_cast<int>(first) + 1);
            tc.SetAlignment(1024);
            tc.SetBoxed(1);
            tc.SetTextColor(0xFF0000L);
            // The title cell and the row's empty cells together fill the page width.
            tc.SetWidth(std::max(0.875, pageWidth - k * 0.875));
            tc.SetText(title);
            AddSimResultsRow(first, k, table, -1, -1, -1, -1, true, true);
            table.Cell(static_cast<int>(first) + 1).SetBoxed(0);
            table.Cell(static_cast<int>(first) + 1).SetText("Hour");
            for (int i = 1; i <= k; ++i) {
                const auto& out = (*outputs)[static_cast<std::size_t>(o + i - 1)];
                auto& c = table.Cell(static_cast<int>(first) + 1 + i);
                c.SetBoxed(0);
                c.SetText(out.label + "\r\n(" + Caption(out.unit) + ")");
            }
            for (int H = 1; H <= 24; ++H) {
                AddSimResultsRow(first, k, table, -1, -1, -1, -1, false, false);
                auto& label = table.Cell(static_cast<int>(first) + 1);
                label.SetBoxed(1);
                label.SetAlignment(2);
                label.SetBold(true);
                // Labels name the start of the hour: H = 1 prints "0000" and H = 24 prints "2300".
                label.SetText(Format(static_cast<double>(H - 1), "00") + "00");
                for (int i = 1; i <= k; ++i) {
                    const auto& out = (*outputs)[static_cast<std::size_t>(o + i - 1)];
                    const double v = Display(series.Value(out.position, f + H - 1), out.unit);
                    auto& c = table.Cell(static_cast<int>(first) + 1 + i);
                    c.SetBoxed(1);
                    c.SetText(Cell(v, "######0.0"));
                    totals[static_cast<std::size_t>(o + i - 1)] += v;
                }
                // The text changes once for each table, but the bar moves with every row and
                // starts again with the next table. DoEvents lets the window repaint during a long
                // range.
                if (H == 1) pop.lblText().SetCaption(processing);
                State().host.DoEvents();
                pop.pbBar().Value(static_cast<int>(100.0 / 24.0 * H));
            }
            AddSimResultsRow(first, k, table, -1, -1, -1, -1, true, true);
            auto& total = table.Cell(static_cast<int>(first) + 1);
            total.SetBoxed(1);
            total.SetAlignment(2);
            total.SetBold(true);
            total.SetText("Total");
            for (int i = 1; i <= k; ++i)
                table.Cell(static_cast<int>(first) + 1 + i)
                    .SetText(Format(totals[static_cast<std::size_t>(o + i - 1)], "######0.0"));
            table.FinishTable(false);
            bool ok = false;
            table.WriteTo(d, ok);
        }
    }
}

// Draws up to three variables hour by hour over the range as one continuous line each. A single
// day is labelled by hour, a longer range by day of the year.
void CPlantReports::pPlantHourlySimResultsGraph(int sm, int sd, int em, int ed) {
    auto& d = *DocumentObject();
    d.SetOrientation(2);
    const auto& g = Plant().General();
    const std::vector<GraphLine> lines = LabelledGraphLines(true);
    if (lines.empty()) return;
    const auto days = RangeDays(sm, sd, em, ed, true);
    if (!days) return;
    const int D = static_cast<int>(days->size());
    const auto janOne = JanOne();
    if (!janOne)
        RedLine(
            "The simulation weather of this project is missing, so the title names no "
            "weekdays.");
    auto dateText = [&](int m, int day) {
        return (janOne ? WeekdayName(WeekdayOf(m, day, *janOne)) + ", " : std::string()) +
               MonthName(m) + " " + std::to_string(day);
    };
    // The day numbers come from the list of days, so a range over New Year reads, for example, day
    // 364 thru day 2.
    d.AddParagraph("Hourly Simulation Results for " + dateText(sm, sd) + " (day " +
                       std::to_string(days->front()) + ") thru " + dateText(em, ed) + " (day " +
                       std::to_string(days->back()) + ")",
                   std::string("Arial"), 10.0, 0xFF0000L, 2, Missing, 1, 0x80000000L, -1);
    d.AddBlankLines(2);
    auto& gr = viewer_.repGraph;
    const int L = static_cast<int>(lines.size());
    gr.SetCommand(20);
    gr.SetCommand(17);
    gr.SetCommand(0);
    gr.SetGraphTitle("");
    gr.SetGraphSubtitle("");
    gr.SetAppearanceCodeD(1);
    gr.SetAppearanceFactorC(0.9);
    gr.SetAppearanceCodeA(0);
    gr.SetMissingValue(-99999999);
    gr.SetAppearanceFlagD(1);
    gr.SetAppearanceFlagC(1);
    gr.SetSeriesCount(L);
    for (int j = 0; j < gr.SeriesCount(); ++j) {
        gr.SetSeriesLineStyle(j, 0);
        gr.SetSeriesAppearanceFlag(j, j);
        gr.SetSeriesName(j, lines[static_cast<std::size_t>(j)].label + " (" +
                                Caption(lines[static_cast<std::size_t>(j)].unit) + ")");
        gr.SetSeriesColor(j, kLineColors[j]);
    }
    gr.SetXAxisTitle(D == 1 ? "Hour of Day" : "Day of Year");
    gr.SetYAxisTitle(Caption(lines[0].unit));
    gr.SetBackColor(0xFFFFFFL);
    gr.SetAppearanceCodeE(1);
    gr.SetAppearanceFlagB(0);
    gr.SetYScaleMode(3);
    gr.SetAppearanceFactorA(0.9);
    gr.SetYScaleMin(0);
    gr.SetYScaleMax(103);
    // Each day takes 24 points, numbered q * 24 + h from 0. The count must be D * 24 for the last
    // hour of the last day to have a place.
    gr.SetPointCount(D * 24);
    gr.SetAppearanceFlagE(0);
    gr.SetAppearanceCountC(gr.PointCount());
    if (D > 1) gr.SetAppearanceCountB(D);
    gr.SetAppearanceFlagA(0);
    gr.SetAppearanceFactorB(1);
    gr.SetAppearanceCodeA(0);
    if (D == 1) {
        gr.SetAppearanceCodeB(0);
        gr.SetAppearanceCodeC(2);
    } else {
        gr.SetAppearanceCodeB(3);
    }
    // Replaces the missing value set earlier, so that it matches the marker the loop below stores
    // for absent values.
    gr.SetMissingValue(kFailedSum);
    const auto& series = Plant().SimulationOutputs();
    std::vector<int> positions;
    // Positions are looked up once here because the loop below needs them for every hour, which is
    // 8760 times for a full year.
    for (const auto& line : lines) positions.push_back(FindOutputPosition(g, line.id));
    double lo = 0, hi = 0;
    // q is the place in the range and day the day of the year. Points are placed by q, so December
    // 31 is followed by January 1 on the graph even though the day number drops from 365 to 1.
    for (int q = 0; q < D; ++q) {
        const int day = (*days)[static_cast<std::size_t>(q)];
        const int f = (day - 1) * 24 + 1;
        for (int h = 0; h < 24; ++h) {
            for (int s = 0; s < L; ++s) {
                const int pos = positions[static_cast<std::size_t>(s)];
                // A line the plant does not keep is missing at every point.
                double v = kFailedSum;
                // Value is read directly here, so the position is checked against 1 to Count()
                // first.
                if (pos >= 1 && pos <= series.Count())
                    v = Display(series.Value(pos, f + h), lines[static_cast<std::size_t>(s)].unit);
                if (!IsMissing(v)) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                gr.SetValue(s, q * 24 + h, static_cast<float>(v));
            }
            // All 24 points of a day share its number as their name when the range has more than
            // one day.
            gr.SetPointName(q * 24 + h,
                            D == 1 ? Format(static_cast<double>(h), "00") : std::to_string(day));
        }
    }
    if (D > 1) {
        // The step is a whole number of days in hourly points and grows by one day for every 50
        // days of range: 50 days give 24, 51 give 48 and 350 give 168. From 351 days on it is 192,
        // or eight days.
        const int step = D >= 351 ? 192 : 24 * ((std::max(D, 1) - 1) / 50 + 1);
        gr.SetAppearanceCount(step);
        for (int j = 0; j < L; ++j) gr.SetSeriesAppearanceCode(j, gr.AppearanceCount());
    }
    gr.SetYScaleMin(lo);
    gr.SetYScaleMax(hi + hi * 0.03);
    gr.SetAppearanceFlagF(0);
    gr.SetAppearanceLimit(1000000);
    gr.SetCommand(0);
    gr.CopyToClipboard(22225, 12065);
    InsertGraphPicture();
}

// Writes one line per hour with the outdoor dry-bulb and wet-bulb temperatures in front of the
// plant's outputs. The weather is therefore required, and the export stops with a message if it
// cannot be loaded.
void CPlantReports::pPlantHourlySimResultsASCII(int sm, int sd, int em, int ed) {
    if (TextExportPath("Hourly").empty()) {
        State().host.MsgBox(
            "The Hourly text file cannot be written because the project has no "
            "folder.",
            vbExclamation | vbOKOnly, kAppTitle);
        return;
    }
    // Called only for its check of the two dates and its message. The list is not needed, as the
    // rows below are counted in hours.
    if (!RangeDays(sm, sd, em, ed, false)) return;
    items::WeatherData w;
    w.SetDatabase(db::OpenDatabase(State().paths.g_szIndexDb));
    w.SetDesignDataFileName(State().paths.g_szDesignWeatherFile);
    w.SetSimDataFileName(State().paths.g_szSimWeatherFile);
    w.SetSimHourlyFileName(State().paths.g_szHourlyWeatherFile);
    bool loaded = false;
    // The file names are set before Load is called. A load that returns false, one without
    // simulation weather and one that throws all leave loaded false and share the message below.
    try {
        loaded = w.Load(1, 12) && w.HasSimulationWeather();
    } catch (const RuntimeError&) {
    }
    if (!loaded) {
        State().host.MsgBox(
            "The Hourly text file was not written because the simulation weather could not be "
            "loaded.",
            vbExclamation | vbOKOnly, kAppTitle);
        return;
    }
    auto outputs = PlantOutputs(true, false);
    std::vector<SimOutput> outs = outputs ? *outputs : std::vector<SimOutput>{};
    const auto& g = Plant().General();
    if (outputs && static_cast<int>(outs.size()) < g.OutputCount())
        State().host.MsgBox(
            "Outputs without an entry in the output table are left out of the Hourly text file.",
            vbExclamation | vbOKOnly, kAppTitle);
    std::vector<SimTextColumnHeader> heads;
    // The unit number 38 must match the one passed to Display for the two temperatures in the
    // rows, or heading and figures would disagree.
    heads.push_back(MakeTextHeader("Dry-Bulb Temp", Caption(38), kPlantField));
    heads.push_back(MakeTextHeader("Wet-Bulb Temp", Caption(38), kPlantField));
    for (const auto& o : outs)
        heads.push_back(MakeTextHeader(o.label, Caption(o.unit), kPlantField));
    std::vector<std::string> lines;
    lines.push_back("Hourly Simulation Results for " + g.Name());
    for (std::size_t r = 0; r < 8; ++r) {
        std::vector<std::string> f;
        if (r == 7)
            f = {Field("Month"), Field("Day"), Field("Hour")};
        else
            f.assign(3, Blank());
        for (const auto& h : heads) f.push_back(h[r]);
        lines.push_back(JoinFields(f));
    }
    // heads already includes the two temperature columns, so only month, day and hour are added.
    lines.push_back(JoinFields(std::vector<std::string>(heads.size() + 3, Dashes())));
    const int firstHour = HourOfDate(sm, sd, false);
    int lastHour = HourOfDate(em, ed, true);
    // A range over New Year is counted on past the end of the year. December 30 to January 2 runs
    // from hour 8713 to 48 + 8760 = 8808, which gives 96 rows, and h below brings 8761 back to
    // hour 1.
    if (lastHour < firstHour) lastHour += 8760;
    const auto& series = Plant().SimulationOutputs();
    const double pressure = w.SimBarometricPressure();
    auto& psy = Psychrometrics();
    std::vector<std::string> f;
    for (int J = firstHour; J <= lastHour; ++J) {
        const int h = J > 8760 ? J - 8760 : J;
        // Splits the hour of the year into day and hour of the day, both from 1. Hour 24 gives day
        // 1, hour 24, and hour 25 gives day 2, hour 1. Taking off 1 first keeps the last hour in
        // its own day.
        const int q = (h - 1) / 24 + 1, hod = (h - 1) % 24 + 1;
        int month = 0, day = 0;
        SplitDay(q, month, day);
        f.clear();
        f.push_back(Field(MonthName(month).substr(0, 3)));
        f.push_back(Field(std::to_string(day)));
        // The file counts hours from 0 to 23, while the weather calls below take 1 to 24.
        f.push_back(Field(std::to_string(hod - 1)));
        const double db = w.HourlyDryBulb(q, hod);
        // The wet-bulb temperature is worked out from pressure, dry bulb and humidity ratio. It
        // needs the stored dry-bulb value, so the change to display units comes only afterwards.
        const double wb = psy.WetBulb(pressure, db, w.HourlyHumidityRatio(q, hod));
        f.push_back(Field(Format(Display(db, 38), "######0.0")));
        f.push_back(Field(Format(Display(wb, 38), "######0.0")));
        for (const auto& o : outs)
            f.push_back(Field(Cell(Display(series.Value(o.position, h), o.unit), "######0.0")));
        lines.push_back(JoinFields(f));
    }
    WriteExport("Hourly", lines);
}

// ---- unmet loads ----

void CPlantReports::pUnmetLoadReport() {
    auto& d = *DocumentObject();
    const auto& u = Plant().UnmetLoadStatistics();
    Heading("1. Unmet Load Statistics", 0);
    report::ReportTable t;
    t.SetDocument(d);
    long first = 0;
    AddUnmetLoadHeading(first, t);
    // Totals of the unrounded hours, rounded once as the cells are.
    std::array<double, 6> totals{};
    for (int m = 1; m <= 12; ++m) {
        AddUnmetLoadRow(first, t, -1, -1, -1, -1, false, false);
        t.Cell(static_cast<int>(first) + 1).SetText(MonthName(m));
        // The order of these six figures is the order of the columns. The fifth is the count of
        // all short hours as the statistics give it, and the sixth adds the sufficient hours to
        // it.
        const double v[6] = {u.HoursSufficient(m), u.HoursShort0To5(m),
                             u.HoursShort5To10(m), u.HoursShortOver10(m),
                             u.HoursShort(m),      u.HoursSufficient(m) + u.HoursShort(m)};
        for (int c = 0; c < 6; ++c) {
            t.Cell(static_cast<int>(first) + 2 + c).SetText(Format(v[c], "###0"));
            totals[static_cast<std::size_t>(c)] += v[c];
        }
    }
    AddUnmetLoadRow(first, t, -1, -1, -1, -1, true, true);
    auto& total = t.Cell(static_cast<int>(first) + 1);
    total.SetBoxed(1);
    // Replaces the alignment that AddUnmetLoadRow gives every label, so the total stands apart
    // from the month names.
    total.SetAlignment(2);
    total.SetBold(true);
    total.SetText("Total");
    for (int c = 0; c < 6; ++c)
        t.Cell(static_cast<int>(first) + 2 + c)
            .SetText(Format(totals[static_cast<std::size_t>(c)], "###0"));
    t.FinishTable(false);
    bool ok = false;
    t.WriteTo(d, ok);
}

}  // namespace m44::qzt
