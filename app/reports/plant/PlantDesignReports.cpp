// The plant design reports: cooling and heating plant sizing summaries, the hourly chiller
// load profiles and the chiller design-day load graph.
#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/ReportText.h"
#include "app/reports/SimResults.h"
#include "app/reports/SysReportRows.h"
#include "app/reports/frmReport.h"
#include "app/reports/plant/CPlantReports.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/WeatherData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::qzt {

// The steps of a design table: a step that fails is left out, what it guards is skipped, and
// the first failure is told once when the builder ends.
struct PlantSteps {
    // Held by reference, so the host has to outlive this object: the destructor still calls it.
    forms::UiHost& host;
    std::string first;
    // Runs one step at once and tells the caller whether it finished. Only RuntimeError is
    // absorbed; another exception type passes through. What the step wrote before failing stays in
    // the document, so a step should cover no more than may be lost together.
    template <class F>
    bool operator()(F&& f) {
        try {
            f();
            return true;
        } catch (const RuntimeError& e) {
            // Later failures often follow from the first one, so only the first description is
            // kept.
            if (first.empty()) first = e.Description();
            return false;
        }
    }
    // The message appears when the object leaves its scope, after the remaining steps have had
    // their turn. A run without failures shows nothing.
    ~PlantSteps() {
        if (!first.empty()) host.MsgBox(first, vbOKOnly, kAppTitle);
    }
};

namespace {

using Steps = PlantSteps;

using report::Missing;
// All three channels are equal, so the value is the same in BGR and in RGB order.
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;  // RGB(245, 245, 245)

// Both ends are allowed. Called inside a step, a value out of range drops that step and supplies
// the message that is shown at the end.
void CheckRange(long v, long lo, long hi) {
    if (v < lo || v > hi) Raise(errSubscript, "Subscript out of range");
}

}  // namespace

void CPlantReports::pCoolingPlantSizingSummary() { SizingSummary(true); }

void CPlantReports::pHeatingPlantSizingSummary() { SizingSummary(false); }

// The weather name is fetched before anything is written, so a failed load leaves the document
// untouched. One step object serves both sections, which means at most one message for the whole
// summary, shown after the load table.
void CPlantReports::SizingSummary(bool cooling) {
    std::string weather;
    if (!DesignWeatherName(weather)) return;
    PlantSteps step{State().host, {}};
    SizingPlantInformation(step, cooling, weather);
    CoincidentLoadTable(step, cooling);
}

// Writes to the argument only on success; after a false return the caller must not use it. The
// user has been told by then, so the caller just leaves. Nothing is caught here, so an error
// raised while opening or loading goes on to the caller.
bool CPlantReports::DesignWeatherName(std::string& weather) {
    items::WeatherData w;
    w.SetDatabase(db::OpenDatabase(State().paths.g_szIndexDb));
    w.SetDesignDataFileName(State().paths.g_szDesignWeatherFile);
    w.SetSimDataFileName(State().paths.g_szSimWeatherFile);
    w.SetSimHourlyFileName(State().paths.g_szHourlyWeatherFile);
    if (!w.Load(2, 48)) {
        State().host.MsgBox("An error occurred while loading weather data. Cannot continue.",
                            vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
    weather = CityAndLocation(w.CityName(), w.LocationName());
    // The name has been copied into the result by now, so the database opened above can be closed.
    if (w.Database()) w.Database()->Close();
    return true;
}

// Month 0 is accepted and gives MonthName(0) alone, without an hour. Otherwise the result is the
// first three letters of the month, two spaces and the hour with two digits and \"00\" behind it:
// month 7 and hour 15 give \"Jul  1500\", hour 9 gives \"0900\". A month outside 0 to 12 raises,
// so callers need a step or a catch of their own.
std::string CPlantReports::PeakLoadTime() {
    const auto& loads = Plant().Loads();
    const long m = loads.PeakMonth();
    CheckRange(m, 0, 12);
    if (m == 0) return MonthName(0);
    return MonthName(m).substr(0, 3) + "  " + Format(static_cast<double>(loads.PeakHour()), "00") +
           "00";
}

// Section 1 for both the sizing summaries and the load profiles. The heading and each data line
// are separate steps, so a name that can't be read costs its own line and the others still print.
void CPlantReports::PlantInformationHead(PlantSteps& step, bool blankFirst,
                                         const std::string& weather) {
    auto& d = *DocumentObject();
    const auto& g = Plant().General();
    step([&] {
        d.SetFlowMode(1);
        if (blankFirst) d.AddBlankLines(1);
        d.BeginBlock();
        Heading("1. Plant Information:");
    });
    step([&] { DataLine("Plant Name", Trim(g.Name())); });
    step([&] {
        // Checked before the name lookup, so a stored type outside 1 to 10 drops this line instead
        // of printing a name for it.
        CheckRange(ToStored(g.PlantType()), 1, 10);
        DataLine("Plant Type", Trim(PlantTypeName(g.PlantType())));
    });
    step([&] { DataLine("Design Weather", weather); });
}

// One unit code, 24 for cooling and 28 for heating, goes to both Display and Caption. Change them
// together, or the figure and its printed unit no longer match.
void CPlantReports::SizingPlantInformation(PlantSteps& step, bool cooling,
                                           const std::string& weather) {
    auto& d = *DocumentObject();
    const int loadUnit = cooling ? 24 : 28;
    const auto& g = Plant().General();
    const auto& loads = Plant().Loads();
    PlantInformationHead(step, true, weather);
    step([&] {
        d.AddBlankLines(1);
        if (cooling) {
            d.SetBlockFlags(report::kBlockKeepTogether, true);
            d.BeginBlock();
            Heading("2. Cooling Plant Sizing Data:");
        } else {
            d.SetBlockFlags(report::kBlockKeepWithNext, true);
            Heading("2. Heating Plant Sizing Data:");
        }
    });
    step([&] {
        DataLine("Maximum Plant Load", Format(Display(loads.MaxLoad(), loadUnit), "#####0.0"),
                 Caption(loadUnit));
    });
    step([&] { DataLine("Load occurs at", PeakLoadTime()); });
    // No per-area figure without a load (cooling) or an area (heating).
    if (cooling) {
        // Cooling is shown as floor area per unit of load, so the load is the divisor and zero has
        // to be kept out. In stored units, 40000 of area over a load of 100 gives 400, which
        // Display then converts as unit 2.
        step([&] {
            if (loads.MaxLoad() != 0.0f) {
                const std::string v =
                    Format(Display(static_cast<double>(loads.FloorArea()) / loads.MaxLoad(), 2),
                           "####0.0");
                DataLine(Caption(2), v, Caption(2));
            }
        });
    } else {
        // Heating is the inverse figure, load per area, so here the area must not be zero. The
        // load is multiplied by 1000 first: a load of 500 over an area of 40000 gives 12.5 before
        // conversion. The cast comes before the product, so the arithmetic runs in double.
        step([&] {
            if (loads.FloorArea() != 0.0f) {
                const std::string v = Format(
                    Display(static_cast<double>(loads.MaxLoad()) * 1000.0 / loads.FloorArea(), 31),
                    "####0.0");
                DataLine(Caption(31), v, Caption(31));
            }
        });
    }
    step([&] {
        DataLine("Floor area served by plant", Format(Display(loads.FloorArea(), 1), "######0.0"),
                 Caption(1));
    });
}

// Builds the table of system loads at the plant's peak, writes it and adds a note on which coils
// were counted. The heading, the table head, each system row and the final write are steps of
// their own.
void CPlantReports::CoincidentLoadTable(PlantSteps& step, bool cooling) {
    auto& d = *DocumentObject();
    const int loadUnit = cooling ? 24 : 28;
    const auto& g = Plant().General();
    const auto& loads = Plant().Loads();
    step([&] {
        const long flags = cooling ? report::kBlockKeepTogether : report::kBlockKeepWithNext;
        d.AddBlankLines(1);
        d.SetBlockFlags(flags, true);
        std::string time;
        // Caught here and not left to the step, so the heading still prints, only without a time.
        try {
            time = PeakLoadTime();
        } catch (const RuntimeError&) {
            // Told by the "Load occurs at" step already.
        }
        d.BeginBlock();
        Heading(std::string(cooling ? "3. Coincident Air System Cooling Loads for "
                                    : "3. Coincident Air System Heating Loads for ") +
                time);
        d.SetBlockFlags(flags, true);
    });
    report::ReportTable t;
    t.SetDocument(d);
    // Taken before any cell is added. Cells are numbered from 1 through the whole table, so this
    // is the offset of the row being filled and its cells are offset + 1 to offset + 3.
    long count = t.CellCount();
    step([&] {
        long result = 0;
        // Twelve cells make four heading rows of three columns.
        t.AddCells(12, {}, result);
        struct HeadRow {
            const char* c1;
            const char* c2;
            std::string c3;
            bool top, bottom;
        };
        const HeadRow rows[4] = {
            {" ", " ", "System", false, true},
            {" ", " ", cooling ? "Cooling" : "Heating", true, true},
            {" ", " ", "Coil Load", true, true},
            {"Air System Name", "Mult.", "( " + Caption(loadUnit) + " )", true, false}};
        for (const auto& r : rows) {
            for (int k = 1; k <= 3; ++k) {
                auto& c = t.Cell(static_cast<int>(count) + k);
                if (k == 1) {
                    c.SetStartsRow(true);
                    c.SetIndent(0.12);
                    c.SetAlignment(1024);
                    c.SetWidth(3.0);
                } else {
                    c.SetAlignment(2);
                    c.SetWidth(0.8);
                }
                c.SetBoxed(1);
                c.SetHeight(0.125);
                c.SetShadeColor(kShade);
                c.SetBold(true);
                // Line style 0 goes on the edges where two heading rows meet. The upper edge of
                // the first row and the lower edge of the last keep their style, so the four rows
                // read as one heading.
                if (r.top) c.Borders().Item(2).SetLineStyle(0);
                if (r.bottom) c.Borders().Item(4).SetLineStyle(0);
                if (k == 1) t.MarkCell(c);
            }
            t.Cell(static_cast<int>(count) + 1).SetText(r.c1);
            t.Cell(static_cast<int>(count) + 2).SetText(r.c2);
            t.Cell(static_cast<int>(count) + 3).SetText(r.c3);
            // Moves the offset to the next heading row; without it each pass would write over the
            // same three cells.
            count += 3;
        }
    });
    const auto& sys = Plant().Systems();
    for (int i = 1; i <= items::PlantSystems::kMaxSystems; ++i) {
        const int index = sys.SystemIndex(i);
        if (index == 0) continue;
        std::shared_ptr<db::Recordset> rs;
        // A lookup that raises ends the loop, since the following ones would use the same source;
        // the rows gathered so far are still written. A lookup that merely finds no row skips that
        // system alone.
        if (!step([&] { rs = FindRow("AirSystemIndex", index); })) break;
        if (!rs) continue;
        step([&] {
            // The returned value is again the offset in front of the new row, so its cells start
            // at c + 1.
            const long c = AddNameRow(t, 3.0, 2, 0.8);
            t.Cell(static_cast<int>(c) + 1).SetText(Trim(rs->Get("szName").AsText()));
            t.Cell(static_cast<int>(c) + 2)
                .SetText(Format(static_cast<double>(sys.Multiplier(i)), "#0"));
            // The multiplier and the load are addressed by the slot number i, not by the database
            // index that found the name. Empty slots are skipped without renumbering, so the two
            // must not be swapped.
            t.Cell(static_cast<int>(c) + 3)
                .SetText(Format(Display(loads.SystemLoad(i), loadUnit), "#####0.0"));
        });
    }
    step([&] {
        if (cooling) t.FinishTable(true);
        bool ok = false;
        t.WriteTo(d, ok);
        d.AddBlankLines(1);
    });
    step([&] {
        // The generic plant types add \"Any\" to the source named in the note. They are compared
        // before DeliversSteam is asked, so a generic steam plant gets the longer text whatever
        // that test returns for it.
        const PlantType type = g.PlantType();
        std::string ending;
        if (cooling)
            ending = type == PlantType::GenericChilledWater ? "' Chilled Water ' or ' Any ' ."
                                                            : "' Chilled Water ' .";
        else if (type == PlantType::GenericHotWater)
            ending = "' Hot Water ' or ' Any ' .";
        else if (type == PlantType::GenericSteam)
            ending = "' Steam ' or ' Any ' .";
        else if (DeliversSteam(type))
            ending = "' Steam ' .";
        else
            ending = "' Hot Water ' .";
        d.AddParagraph(std::string("System loads are for coils whose ") +
                           (cooling ? "cooling" : "heating") + " source is " + ending,
                       Missing, 8.0, 0x800080L, 0, 4.0, -1, 0x80000000L, -1);
    });
}

// Writes the hourly temperatures and loads of the chosen months as grids of up to three months
// side by side, 24 hours down and a total row below.
void CPlantReports::pChillerLoadProfilesTab() {
    auto& d = *DocumentObject();
    std::string weather;
    {
        // Uses the plant's own database, so it isn't closed here, unlike the one DesignWeatherName
        // opens for itself. The inner scope ends the weather object before the tables are built.
        items::WeatherData w;
        w.SetDatabase(Plant().Database());
        w.SetDesignDataFileName(State().paths.g_szDesignWeatherFile);
        bool loaded = false;
        // A raised error and a plain false lead to the same red line in the report.
        try {
            loaded = w.Load(2, 16);
        } catch (const RuntimeError&) {
        }
        // Without weather the section would be silently empty: say why.
        if (!loaded) {
            RedLine("An error occurred while loading weather data.");
            return;
        }
        weather = CityAndLocation(w.CityName(), w.LocationName());
    }
    Steps step{State().host, {}};
    const auto& g = Plant().General();
    const auto& profile = Plant().LoadProfile();
    const auto& o = m_obOptions->PlantDesign();
    const int S = o.Month(2), E = o.EndMonth(2);
    PlantInformationHead(step, false, weather);
    step([&] {
        d.AddBlankLines(1);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        d.BeginBlock();
    });
    step([&] {
        // Inside the step, a month out of range becomes the message shown at the end and leaves
        // the heading out.
        CheckRange(S, 1, 12);
        CheckRange(E, 1, 12);
        Heading("2. Chiller Load Profiles from " + MonthName(S) + " to " + MonthName(E) + " :");
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
    });
    // The step above absorbs its error and execution goes on, so the range is tested again here.
    // The month arithmetic and the lookups below rely on 1 to 12.
    if (S < 1 || S > 12 || E < 1 || E > 12) return;
    // Counts both end months and lets the range run over the year's end: March to May gives 3,
    // November to February gives 2 - 11 + 13 = 4. Equal months give 1.
    const int n = S <= E ? E - S + 1 : E - S + 13;
    // Rounds up to whole grids: 4 months need 1 + 1 = 2.
    const int G = n / 3 + (n % 3 > 0 ? 1 : 0);
    int month = S;
    const std::string tempHead = "( " + Caption(38) + " )";
    const std::string loadHead = "( " + Caption(24) + " )";
    for (int i = 1; i <= G; ++i) {
        // Only the last grid can be short. With n = 4, the first grid takes 3 months and the
        // second takes 4 % 3 = 1. The remainder can't be 0 when this branch is taken.
        const int k = n < 3 * i ? n % 3 : 3;
        std::array<int, 3> months{};
        // Shifting to a base of zero for the modulo wraps December to January: from month 11 the
        // grid holds 11, 12 and 1.
        for (int j = 0; j < k; ++j) months[static_cast<std::size_t>(j)] = (month - 1 + j) % 12 + 1;
        step([&] {
            // Rows 1 to 4 are headings, 5 to 28 the hours 0 to 23, and 29 the totals. The columns
            // are one for the hour and a pair for each month, so three months make 7.
            auto grid = d.AddGrid(29, 2 * k + 1);
            grid->Columns().Item(1).SetWidth(0.5);
            for (int c = 2; c <= 2 * k + 1; ++c) grid->Columns().Item(c).SetWidth(1.0);
            // One sum for each month of this grid, kept in stored units and converted only when
            // the last row is written.
            std::array<double, 3> totals{};
            for (int r = 1; r <= 29; ++r) {
                auto& row = grid->Rows().Item(r);
                row.SetHeight(r <= 4 ? 0.125 : 0.15625);
                if (r <= 4) row.SetIsHeader(true);
                const bool shaded = r <= 4 || r == 29;
                for (int c = 1; c <= 2 * k + 1; ++c) {
                    auto& cell = grid->Cell(r, c);
                    cell.SetVerticalAlignment(1);
                    if (shaded) {
                        cell.SetBold(true);
                        cell.SetFontSize(8);
                        cell.SetShadeColor(kShade);
                    }
                    auto& b = cell.Borders();
                    // In each month's pair the even column holds the temperature and the odd one
                    // the load; column 1 is neither.
                    const bool temp = c >= 2 && c % 2 == 0;
                    const bool load = c >= 3 && c % 2 == 1;
                    // The line between the two cells of a pair is taken away from both sides, so
                    // \"DESIGN MONTH:\" and the month name read as one entry.
                    if (r == 1) {
                        if (c == 1) b.Item(4).SetLineStyle(0);
                        if (temp) b.Item(3).SetLineStyle(0);
                        if (load) b.Item(1).SetLineStyle(0);
                    } else if (r == 2) {
                        b.Item(4).SetLineStyle(0);
                        if (c == 1) b.Item(2).SetLineStyle(0);
                    } else if (r == 3) {
                        b.Item(2).SetLineStyle(0);
                        b.Item(4).SetLineStyle(0);
                    } else if (r == 4) {
                        b.Item(2).SetLineStyle(0);
                    } else if (r == 29) {
                        if (c == 1) b.Item(3).SetLineStyle(0);
                        if (c == 2) b.Item(1).SetLineStyle(0);
                        if (temp && c > 2) b.Item(3).SetLineStyle(0);
                        if (load) b.Item(1).SetLineStyle(0);
                    }
                    if (c == 1) {
                        cell.SetAlignment(1);
                        cell.SetText(r == 4 ? "Hour"
                                     : r >= 5 && r <= 28
                                         ? Format(static_cast<double>(r - 5), "00") + "00"
                                         : " ");
                        continue;
                    }
                    // Integer division maps a pair to its month: columns 2 and 3 give 1, 4 and 5
                    // give 2, 6 and 7 give 3.
                    const int j = c / 2;  // the grid's month
                    const int m = months[static_cast<std::size_t>(j - 1)];
                    cell.SetAlignment(2);
                    if (temp) {
                        if (r == 1) cell.SetText("DESIGN MONTH:");
                        if (r == 2) cell.SetText("OA");
                        if (r == 3) cell.SetText("TEMP");
                        if (r == 4) cell.SetText(tempHead);
                        if (r >= 5 && r <= 28)
                            cell.SetText(
                                Format(Display(profile.OutdoorTemp(m, r - 5), 38), "##0.0"));
                        // Only the total row's first temperature cell holds the label; the others
                        // of this grid stand blank beside their totals.
                        if (r == 29) cell.SetText(c == 2 ? "Total " + Caption(6) : " ");
                    } else {
                        if (r == 1) {
                            cell.SetAlignment(1024);
                            cell.SetText(UCase(MonthName(m)));
                        }
                        if (r == 2) cell.SetText("TOTAL");
                        if (r == 3) cell.SetText("COOLING");
                        if (r == 4) cell.SetText(loadHead);
                        if (r >= 5 && r <= 28) {
                            cell.SetText(Format(Display(profile.Load(m, r - 5), 24), "#####0.0"));
                            // Adds the unrounded stored load. The total can therefore differ
                            // slightly from a sum of the printed figures. Rows are filled from top
                            // to bottom, so the sum is complete on reaching row 29.
                            totals[static_cast<std::size_t>(j - 1)] += profile.Load(m, r - 5);
                        }
                        if (r == 29)
                            cell.SetText(Format(Display(totals[static_cast<std::size_t>(j - 1)], 6),
                                                "######0.0"));
                    }
                }
            }
            grid->FinishGrid(false);
            grid->SetLeftIndent(0.12);
            bool ok = false;
            grid->Commit(ok);
            d.AddBlankLines(1);
        });
        // Kept outside the step, so a grid that fails doesn't shift the months of the next one.
        // Starting at 11 with 3 months, 14 becomes 2.
        month += k;
        if (month > 12) month -= 12;
    }
}

// Draws one month's 24 loads and puts the picture on the clipboard. There are no steps here: the
// first error abandons the graph, puts a red line in the report and returns false. The caller can
// use the clipboard only after true.
bool CPlantReports::pChillerLoadGraph(int month) {
    try {
        auto& gr = viewer_.repGraph;
        const auto& profile = Plant().LoadProfile();
        CheckRange(month, 1, 12);
        gr.SetCommand(0);
        gr.SetSeriesCount(1);
        gr.SetPointCount(24);
        gr.SetGraphTitle("Data for " + MonthName(month));
        gr.SetGraphSubtitle(" ");
        gr.SetXAxisTitle("Hour of Day");
        gr.SetYAxisTitle("Chiller Load (" + Caption(24) + ")");
        gr.SetSeriesName(0, "Chiller Load");
        gr.SetSeriesLineStyle(0, 0);
        gr.SetSeriesColor(0, 0xFF0000L);
        gr.SetBackColor(0xFFFFFFL);
        gr.SetAppearanceFlagB(0);
        gr.SetAppearanceFlagA(0);
        gr.SetAppearanceFactorA(0.8);
        gr.SetAppearanceFactorB(1.07);
        gr.SetAppearanceCodeA(16);
        gr.SetAppearanceCodeB(0);
        gr.SetMissingValue(kFailedSum);
        gr.SetAppearanceFlagC(1);
        // These limits are provisional; the loop below finds the real ones and they are set again
        // after it.
        gr.SetYScaleMode(3);
        gr.SetYScaleMin(0);
        gr.SetYScaleMax(103);
        // The scale takes in negative loads too: bottom min(0, smallest), top 3 % above
        // max(0, largest).
        double lo = 0, hi = 0;
        for (int h = 0; h <= 23; ++h) {
            gr.SetPointName(h, Format(static_cast<double>(h), "00"));
            // Converted before the comparison, so the limits are in the same unit as the plotted
            // points and the axis title.
            const double v = Display(profile.Load(month, h), 24);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            gr.SetValue(0, h, static_cast<float>(v));
        }
        // Both limits started at zero, so the axis always includes it. Loads from 20 to 200 give a
        // scale of 0 to 206.
        gr.SetYScaleMin(lo);
        gr.SetYScaleMax(hi + hi * 0.03);
        gr.SetAppearanceLimit(1000000);
        gr.SetAppearanceValueB(gr.AppearanceValueA() / 2);
        gr.SetCommand(0);
        gr.CopyToClipboard(16510, 10160);
        return true;
    } catch (const RuntimeError& e) {
        RedLine("The graph for month " + std::to_string(month) +
                " could not be drawn: " + e.Description());
        return false;
    }
}

}  // namespace m44::qzt
