// The hourly use of one meter of a building over the options' day range: a table of nine
// days to a grid, a line graph of 24 points a day, and a fixed-width text export.
#include <algorithm>
#include <utility>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/ShowError.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/ReportText.h"
#include "app/reports/SimResults.h"
#include "app/reports/building/CBldgReports.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/report/Graphs.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"
#include "platform/weather/Calendar.h"
#include "project_services/clsProject.h"

namespace m44::qzt {

namespace {

using report::Missing;
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;  // RGB(245, 245, 245)
// One decimal for the table cells and the export alike, so a profile value reads the same in both:
// 168.5 prints as "168.5" and 0 as "0.0".
constexpr const char* kValueFormat = "########0.0";
// The heading lines, the dashes and the hourly lines are all built from fields of this width,
// which keeps the four columns aligned.
constexpr std::size_t kExportField = 12;  // characters of every export field

// Pads an hour for the row captions and the one-day graph: 9 gives "09", 14 stays "14". Callers
// pass 0 to 23; a negative number would get a zero before its sign.
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// Runs the checks shared by the table, the graph and the export, and turns the options' dates into
// a range. On nullopt the reason has already been given, as a red paragraph inside a section or
// else as a message box, so callers just return. The range may run over the year's end, leaving
// last below first (December 30 to January 2 gives 364 and 2); each caller unwraps that itself.
std::optional<CBldgReports::ProfileRange> CBldgReports::ProfileSetup(bool inSection) {
    auto& d = *m_obDoc;
    const auto& b = std::as_const(Building());
    auto missing = [&](const std::string& text) {
        if (inSection)
            d.AddParagraph(text, Missing, 8.0, kMessageRed, 0, Missing, -1, 0, -1);
        else
            s_.host.MsgBox(text, vbExclamation | vbOKOnly, kAppTitle);
    };
    // Results alone are not enough: the hourly profiles are stored separately and must be there
    // too.
    if (!b.ResultsStored() || !b.ProfilesStored()) {
        missing("No hourly use profiles are stored for building \"" + Trim(b.General().Name()) +
                "\"; run the building simulation to see them.");
        return std::nullopt;
    }
    // The weekday on which the simulated year starts. The weekday headings and the graph title are
    // worked out from it, so without it the days cannot be named.
    const auto janOne =
        SimYearJanOne(b.Database(), s_.paths.g_szDesignWeatherFile, s_.paths.g_szSimWeatherFile);
    if (!janOne) {
        missing(
            "No simulation weather is stored for this project, so the days of the hourly use "
            "profiles cannot be dated.");
        return std::nullopt;
    }
    const auto& o = m_obOptions->Building();
    ProfileRange r;
    r.janOne = *janOne;
    r.startMonth = o.StartMonth();
    r.startDay = o.StartDay();
    r.endMonth = o.EndMonth();
    r.endDay = o.EndDay();
    r.first = weather::DayOfYear(r.startMonth, r.startDay);
    r.last = weather::DayOfYear(r.endMonth, r.endDay);
    return r;
}

// Reads one hour of a day. dayOfYear must already be wrapped into 1 to 365, and hour runs from 0
// to 23. HourOfYear with false gives the day's first hour, counted from 1, so January 15 at hour 0
// reads 14 x 24 + 1 = 337.
float CBldgReports::ProfileValue(int type, int dayOfYear, int hour) const {
    int month = 0, day = 0;
    weather::SplitDayOfYear(dayOfYear, month, day);
    return m_obBuilding->HourlyProfileValue(type, weather::HourOfYear(month, day, false) + hour);
}

// Writes the day range as a run of grids, one column a day and one row an hour. Days are counted
// on past 365 while paging and wrapped back only where a date or a value is looked up.
void CBldgReports::pUseProfilesTab(int type) {
    Guarded("pUseProfilesTab", [&] {
        const auto range = ProfileSetup(true);
        if (!range) return;
        auto& d = *m_obDoc;
        const std::string unit =
            "(" + Trim(std::as_const(Building()).Results().DemandUnits(type)) + ")";
        const int s = range->first;
        // A range over the year's end is laid out as one rising run: 364 to 2 becomes 364 to 367,
        // four days. July 1 to June 30 becomes 182 to 546, which is 365 days. Equal days stay a
        // single day.
        const int e = range->last < s ? range->last + 365 : range->last;
        for (int pageStart = s; pageStart <= e; pageStart += 9) {
            // The last grid takes what is left: ten days make one grid of nine and one of a single
            // day.
            const int pageEnd = std::min(pageStart + 8, e);
            const int days = pageEnd - pageStart + 1;
            // Three heading rows and 24 hour rows; one column for the hour captions and one for
            // each day.
            auto grid = d.AddGrid(27, days + 1);
            grid->Columns().Item(1).SetWidth(0.5);
            for (int r = 1; r <= 3; ++r) {
                auto& c = grid->Cell(r, 1);
                c.SetVerticalAlignment(0);
                c.SetAlignment(1);
                // The height belongs to the whole row, so it is set here once and not again in the
                // loop over the day columns.
                grid->Rows().Item(r).SetHeight(0.15625);
                c.SetBold(true);
                c.SetShadeColor(kShade);
            }
            // The three heading rows read as one cell: no rules between them.
            auto headBorders = [&](int col) {
                grid->Cell(1, col).Borders().Item(4).SetLineStyle(0);
                grid->Cell(2, col).Borders().Item(2).SetLineStyle(0);
                grid->Cell(2, col).Borders().Item(4).SetLineStyle(0);
                grid->Cell(3, col).Borders().Item(2).SetLineStyle(0);
            };
            headBorders(1);
            grid->Cell(3, 1).SetText("Hour");
            for (int k = 0; k < days; ++k) {
                // Grid columns count from 1 and the first holds the hours, so day k = 0 stands in
                // column 2.
                const int col = k + 2;
                // Wraps the running day back into the year: 366 becomes 1. One subtraction is
                // enough, because the run never covers more than 365 days.
                const int day = pageStart + k > 365 ? pageStart + k - 365 : pageStart + k;
                int month = 0, dom = 0;
                weather::SplitDayOfYear(day, month, dom);
                // Both ends of a range over the year's end are dated in the same simulated year.
                // When January 1 is a Monday, December 31 is a Monday as well, and the two stand
                // side by side.
                const int weekday = weather::DayOfWeek(month, dom, range->janOne);
                grid->Columns().Item(col).SetWidth(0.75);
                for (int r = 1; r <= 3; ++r) {
                    auto& c = grid->Cell(r, col);
                    c.SetVerticalAlignment(0);
                    c.SetAlignment(2);
                    c.SetBold(true);
                    c.SetShadeColor(kShade);
                }
                headBorders(col);
                grid->Cell(1, col).SetText(m_szWeekday[static_cast<std::size_t>(weekday)]);
                grid->Cell(2, col).SetText(m_szMonth[static_cast<std::size_t>(month)].substr(0, 3) +
                                           " " + std::to_string(dom));
                grid->Cell(3, col).SetText(unit);
            }
            for (int h = 0; h <= 23; ++h) {
                // Hour 0 goes to row 4, just under the headings, and hour 23 to row 27, the last.
                auto& c = grid->Cell(h + 4, 1);
                c.SetVerticalAlignment(0);
                c.SetAlignment(1);
                c.SetText(TwoDigits(h) + "00");
            }
            for (int k = 0; k < days; ++k) {
                const int day = pageStart + k > 365 ? pageStart + k - 365 : pageStart + k;
                for (int h = 0; h <= 23; ++h) {
                    auto& c = grid->Cell(h + 4, k + 2);
                    c.SetVerticalAlignment(0);
                    c.SetAlignment(2);
                    c.SetText(Format(ProfileValue(type, day, h), kValueFormat));
                }
            }
            grid->FinishGrid(false);
            bool ok = false;
            grid->Commit(ok);
            // Only between grids: a full year of 41 grids gets 40 blank lines, with none after the
            // last.
            if (pageEnd < e) d.AddBlankLines(1);
        }
    });
}

// Draws the range on the viewer's graph control, copies the picture through the graph clipboard
// and inserts it into the section. The control belongs to the viewer and is not a local object, so
// the settings made here act on shared state.
void CBldgReports::pUseProfileGraph(int type, const std::string& energy) {
    Guarded("pUseProfileGraph", [&] {
        const auto range = ProfileSetup(true);
        if (!range) return;
        auto& d = *m_obDoc;
        const std::string unit = Trim(std::as_const(Building()).Results().DemandUnits(type));
        const int s = range->first;
        const int e = range->last;
        // The text ends with a blank, which is why "thru" follows it directly in the title; the
        // title itself ends with a blank too.
        auto dateText = [&](int month, int day, int dayOfYear) {
            const int weekday = weather::DayOfWeek(month, day, range->janOne);
            return m_szWeekday[static_cast<std::size_t>(weekday)] + ", " +
                   m_szMonth[static_cast<std::size_t>(month)] + " " + std::to_string(day) +
                   " (day " + std::to_string(dayOfYear) + ") ";
        };
        int sm = 0, sd = 0, em = 0, ed = 0;
        weather::SplitDayOfYear(s, sm, sd);
        weather::SplitDayOfYear(e, em, ed);
        d.AddParagraph(
            energy + " Use Profiles - " + dateText(sm, sd, s) + "thru " + dateText(em, ed, e),
            Missing, 9.0, 0x8000L, 2, Missing, -1, 32, -1);
        d.AddBlankLines(3);
        // The days in order, also over the year's end: December 30 to January 2 gives 364, 365, 1,
        // 2. The title above keeps the unwrapped ends, day 364 and day 2.
        const std::vector<int> days =
            DayList(range->startMonth, range->startDay, range->endMonth, range->endDay);
        const int n = static_cast<int>(days.size());
        auto& g = viewer_.repGraph;
        g.SetCommand(20);
        g.SetCommand(17);
        g.SetCommand(0);
        g.SetGraphTitle("");
        g.SetGraphSubtitle("");
        g.SetLegendPlace(1);
        g.SetFrameWidth(1.3);
        g.SetPlotStyle(0);
        g.SetMissingValue(-99999999);
        g.SetYGridLines(1);
        g.SetShowLegend(1);
        g.SetSeriesCount(1);
        g.SetSeriesLineStyle(0, n == 1 ? 9 : 0);
        g.SetSeriesColor(0, 0xFF0000);
        g.SetXAxisTitle(n == 1 ? "Hour of Day" : "Day of Year");
        g.SetYAxisTitle("Usage ( " + unit + " )");
        g.SetBackColor(0xFFFFFF);
        g.SetModeB(1);
        g.SetYScaleOnRight(0);
        g.SetYScaleMode(3);
        g.SetYHeadroom(1.2);
        // A provisional maximum; the real one is set below, once the values have been read.
        g.SetYScaleMax(103);
        g.SetYScaleMin(0);
        // Must come before the point window and the hour-label test, which read the count back.
        // Seven days make 168 points.
        g.SetPointCount(n * 24);
        g.SetGroupDividers(0);
        g.SetPointWindow(g.PointCount());
        if (n > 1) g.SetPointGroups(n);
        // Starts far below zero so that the first value replaces it; an idle meter then ends with
        // a largest value of 0.
        float largest = -99999.0f;
        // With 24 points there is a single day, and the points are named 00 to 23. Otherwise all
        // 24 points of a day carry its day number.
        const bool hourLabels = g.PointCount() == 24;
        for (int k = 0; k < n; ++k) {
            const std::string dayLabel = std::to_string(days[static_cast<std::size_t>(k)]);
            for (int h = 0; h <= 23; ++h) {
                const float v = ProfileValue(type, days[static_cast<std::size_t>(k)], h);
                largest = std::max(largest, v);
                g.SetValue(0, 24 * k + h, v);
                if (hourLabels)
                    g.SetPointName(h, TwoDigits(h));
                else
                    g.SetPointName(24 * k + h, dayLabel);
            }
        }
        if (n > 1) {
            // The step is a whole number of days in points and grows with the range to keep the
            // labels apart: up to 50 days 24, 51 days 48, and beyond 350 days the preset 192, a
            // label every eighth day.
            int step = 192;
            const int limits[7] = {50, 100, 150, 200, 250, 300, 350};
            for (int i = 0; i < 7; ++i)
                if (n <= limits[i]) {
                    step = 24 * (i + 1);
                    break;
                }
            g.SetLabelStep(step);
            g.SetStepByIndex(0, g.LabelStep());
            g.SetStepByIndex(1, g.LabelStep());
        }
        const bool ip = s_.input.UnitCnv().UnitSystem() == 0;
        // Leaves room above the curve and keeps the axis from collapsing when every value is zero:
        // a peak of 252 kW ends the scale at 262, and an idle meter at 10, or 5 in SI.
        g.SetYScaleMax(static_cast<double>(largest + (ip ? 10.0f : 5.0f)));
        g.SetPlotFrame(0);
        if (n == 1) {
            g.SetModeC(0);
            g.SetModeD(2);
        } else {
            g.SetModeC(3);
        }
        g.SetLimitValue(1000000);
        g.SetCommand(0);
        // The order matters: the graph is complete before it is copied, and the clipboard is
        // cleared only after the picture has been inserted.
        g.CopyToClipboard(22225, 12065);
        g.SetCommand(0);
        auto& clip = viewer_.GraphClipboard();
        const report::StdPicture picture = clip.GetData(3);
        bool ok = false;
        d.InsertPicture(picture, nullptr, 1, true, ok);
        clip.Clear();
    });
}

// Returns the path of the file written, or an empty string when nothing was written, whatever the
// reason.
std::string CBldgReports::pUseProfileASCII(int type, const std::string& energy) {
    std::string written;
    Guarded("pUseProfileASCII", [&] {
        auto& b = Building();
        const std::string folder = Trim(s_.PDS().Project()->JobPath());
        if (folder.empty()) {
            // A project never saved has no folder of its own: the file would land wherever
            // the process happens to be.
            if (!exportFolderSaid_)
                s_.host.MsgBox("Save the project before exporting hourly use profiles.",
                               vbExclamation | vbOKOnly, kAppTitle);
            // Kept in a member, so a run over several buildings gives the message once and skips
            // the others silently.
            exportFolderSaid_ = true;
            return;
        }
        // The export has no report section to write into, so its refusals go to a message box.
        const auto range = ProfileSetup(false);
        if (!range) return;
        const std::string name = b.General().Name();
        const std::string unit = Trim(std::as_const(b).Results().DemandUnits(type));
        // The value column's label: the name's words bottom-aligned over "(unit)".
        const SimTextColumnHeader label =
            MakeTextHeader("Total Building " + energy, unit, kExportField);
        // The name holds neither the energy type nor the dates, so a later export of the same
        // building replaces the file. Only the file name is cleaned: "North/Wing" becomes
        // "North~Wing" there, while the first line of the text keeps the slash.
        const std::string path = folder + "/" + s_.PDS().Pdsg() + "_Hourly_" +
                                 app::RemoveInvalidChars(s_.host, name) + ".txt";
        auto field = [](const std::string& utf8) { return TextField(utf8, kExportField); };
        const std::string blank(kExportField, ' ');
        std::vector<std::string> lines;
        lines.push_back(energy + " Use Profiles - " + name);
        for (std::size_t i = 2; i <= 6; ++i)
            lines.push_back(JoinFields({blank, blank, blank, label[i]}));
        lines.push_back(JoinFields({field("Month"), field("Day"), field("Hour"), label[7]}));
        const std::string dashes(kExportField, '-');
        lines.push_back(JoinFields({dashes, dashes, dashes, dashes}));
        const int h1 = weather::HourOfYear(range->startMonth, range->startDay, false);
        int h2 = weather::HourOfYear(range->endMonth, range->endDay, true);
        // Same unwrapping as for days, in hours: December 31 to January 1 gives 8737 to 24, which
        // becomes 8784, or 48 lines.
        if (h2 < h1) h2 += weather::kHoursInYear;
        lines.reserve(lines.size() + static_cast<std::size_t>(h2 - h1 + 1));
        int counter = 0;
        for (int h = h1; h <= h2; ++h) {
            // Counts 1 to 24 and is written less one, as hours 0 to 23. It stays in step with the
            // date because h1 is the first hour of a day.
            counter = counter == 24 ? 1 : counter + 1;
            // Hours past the year's end are read from its start: 8761 becomes 1.
            const int hour = h > weather::kHoursInYear ? h - weather::kHoursInYear : h;
            int month = 0, day = 0;
            weather::DateOfHour(hour, month, day);
            lines.push_back(
                JoinFields({field(m_szMonth[static_cast<std::size_t>(month)]),
                            field(std::to_string(day)), field(std::to_string(counter - 1)),
                            field(Format(b.HourlyProfileValue(type, hour), kValueFormat))}));
        }
        std::string error;
        if (!WriteTextExport(path, lines, error)) {
            FailRun([&] {
                s_.host.MsgBox("The text file " + path + " could not be written: " + error,
                               vbExclamation | vbOKOnly, kAppTitle);
            });
            return;
        }
        // Set only once the file has been written, so a failure leaves the result empty.
        written = path;
    });
    return written;
}

}  // namespace m44::qzt
