// The weather report dispatcher and the bodies of the design weather sections: design
// parameters with the maximum solar heat gains, the cooling design temperature profiles (table
// and graph) and the design solar flux and heat gain profiles.
#include "app/reports/weather/WeatherReports.h"

#include <cmath>
#include <memory>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/ReportText.h"
#include "app/reports/weather/WeatherReportText.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using report::Missing;

namespace {

// Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue and 255 is red.
constexpr report::BgrColor kGreen = 0x8000, kBlue = 0xFF0000, kRed = 255, kWhite = 0xFFFFFF;
// The shifts bind tighter than the ors, so the value 245 lands in all three channels and gives
// 0xF5F5F5, a light grey for table headings.
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;
// Unit codes. The same code must go to Show for the number and to Caption for the printed unit, or
// the two will disagree.
constexpr int kTemperature = 38, kSolarGain = 31;

// Indexed by exposure number minus one. Exposure numbers run from 1 to 17 in this order, which the
// gain arrays of the design day follow too, so the order here can't change alone.
const char* const kExposures[] = {"N",   "NNE", "NE",  "ENE", "E",   "ESE", "SE",  "SSE", "S",
                                  "SSW", "SW",  "WSW", "W",   "WNW", "NW",  "NNW", "HOR"};

// One selectable section: the driver file and title passed to BeginDriverSection, and the function
// that writes the body in between that call and EndSection.
struct Section {
    const char* file;
    const char* title;
    void (*body)(WeatherRun&);
};
// An entry's position is its selection index: MakeWeather prints entry i when ReportSelected(i)
// holds, for i from 0 to 3. Reordering the rows would print a different section from the one
// chosen.
const Section kDesignSections[] = {
    {"WDPMSHG.RTF", "Design Weather Parameters & MSHGs", pDesignWeatherParams},
    {"WCDT-T.RTF", "Cooling Design Temperature Profiles", pDesignTempProfilesTab},
    {"WCDT-G.RTF", "Design Temperature Profile", pDesignTempProfileGraph},
    {"WSHGP.RTF", "Design Solar Flux and Heat Gain Profiles", pDesignSolarProfiles},
};
struct SimSection {
    const char* file;
    const char* title;  // followed by the simulation site
    void (*body)(WeatherRun&);
};
// Selection indexes 4 to 7 map to entries 0 to 3 here, so index 6 prints the temperature graph.
// MakeWeather also tests 4, 5 and 6 directly for special handling, so moving a row means changing
// those tests as well.
const SimSection kSimSections[] = {
    {"SW-SUMM.RTF", "Simulation Weather Summary for ", pSimWeatherSummary},
    {"SW-PROF.RTF", "Simulation Weather Profiles for ", pSimWeatherProfiles},
    {"SWT-GRF.RTF", "Simulation Weather Temperature Graph for ", pSimWeatherTempGraph},
    {"SWS-GRF.RTF", "Simulation Weather Solar Graph for ", pSimWeatherSolarGraph},
};

// Converts a stored value to the units of the current input. Sums and products on stored values
// are done before this call, so that only the finished figure is converted.
float Show(WeatherRun& run, float value, int code) {
    return app::ToDisplayUnits(run.r.State().input, value, code);
}
std::string Caption(WeatherRun& run, int code) { return weather_text::Caption(run.r, code); }
std::string Month(WeatherRun& run, int month) { return run.r.MonthName(month); }
// Turns a calendar month (1 to 12) into the zero-based slot that MakeWeather filled. A month
// outside the range raises a subscript error instead of reading past the array. The reference
// points into run, so it is good only while run lives.
const items::DesignDayData& Day(WeatherRun& run, int month) {
    if (month < 1 || month > 12)
        Raise(errSubscript, "No design day for month " + std::to_string(month));
    return run.designDay[static_cast<std::size_t>(month - 1)];
}

// A name field counts as set when it holds something other than blanks (an empty
// fixed-width field may read back as NULs).
bool IsSet(const std::string& s) { return !s.empty() && s[0] != '\0' && !Trim(s).empty(); }

void Parameter(report::ReportDocument& d, const std::string& label, const std::string& value,
               const std::string& unit = "") {
    weather_text::ValueLine(d, label, value, unit);
}
void GreenHeading(report::ReportDocument& d, const std::string& text) {
    d.AddParagraph(text, Missing, 11.0, kGreen, 2, Missing, -1, 32, -1);
}
void UnitNote(report::ReportDocument& d, const std::string& text,
              report::Opt<double> size = Missing) {
    d.AddParagraph(text, Missing, size, Missing, 0, 4.0, -1, 0x80000000L, -1);
}
// Names the place at the head of a section. With no place, the blank line that follows the heading
// is left out as well, so the section starts directly with its next paragraph.
void LocationHeading(WeatherRun& run) {
    auto& d = *run.r.DocumentObject();
    // Before a city is chosen there is no place to name.
    const std::string place = CityAndLocation(run.weather.CityName(), run.weather.LocationName());
    if (place.empty()) return;
    d.AddParagraph("Location: " + place, Missing, Missing, kBlue, 2, Missing, -1, 0x80000000L, -1);
    d.AddBlankLines(1);
}

// One ten-cell row of the heat gain table: the label cell and nine value cells.
void AddMshgRow(long& first, report::ReportTable& t, bool shaded, bool bold) {
    first = t.CellCount();
    long ignored = 0;
    t.AddCells(10, {}, ignored);
    for (int c = 1; c <= 10; ++c) {
        auto& cell = t.Cell(static_cast<int>(first) + c);
        if (c == 1) {
            // The table is one running list of cells; this mark is what begins a new row, so just
            // the label cell may carry it.
            cell.SetStartsRow(true);
            cell.SetIndent(0.12);
            cell.SetAlignment(1024);
            cell.SetWidth(0.90625);
        } else {
            cell.SetAlignment(2);
            cell.SetWidth(0.6875);
        }
        cell.SetBoxed(1);
        cell.SetHeight(0.15625);
        cell.SetFontSize(9);
        cell.SetBold(bold);
        if (shaded) cell.SetShadeColor(kShade);
    }
}

// The clock hour that ends hour h (1..24): "0000" .. "2300".
std::string ClockHour(int h) { return Format(h - 1, "00") + "00"; }

}  // namespace

void pDesignWeatherParams(WeatherRun& run) {
    auto& d = *run.r.DocumentObject();
    const items::WeatherData& w = run.weather;
    GreenHeading(d, "Design Parameters:");
    d.AddBlankLines(1);
    Parameter(d, "City Name", Trim(w.CityName()));
    Parameter(d, "Location", Trim(w.LocationName()));
    Parameter(d, "Latitude", Format(w.Latitude(), "##0.0"), "Deg.");
    Parameter(d, "Longitude", Format(w.Longitude(), "###0.0"), "Deg.");
    Parameter(d, "Elevation", Format(Show(run, w.Elevation(), 19), "####0.0"), Caption(run, 19));
    // Each row carries its own unit code, since the daily range uses a different one from the four
    // temperature readings. The loop below uses that code for both the number and its caption.
    const struct {
        const char* label;
        float value;
        int code;
    } temps[] = {{"Summer Design Dry-Bulb", w.SummerDesignDB(), kTemperature},
                 {"Summer Coincident Wet-Bulb", w.SummerCoincidentWB(), kTemperature},
                 {"Summer Daily Range", w.SummerDailyRange(), 40},
                 {"Winter Design Dry-Bulb", w.WinterDesignDB(), kTemperature},
                 {"Winter Design Wet-Bulb", w.WinterCoincidentWB(), kTemperature}};
    for (const auto& t : temps)
        Parameter(d, t.label, Format(Show(run, t.value, t.code), "##0.0"), Caption(run, t.code));
    Parameter(d, "Atmospheric Clearness Number", Format(w.AtmosphericClearness(), "0.00"));
    Parameter(d, "Average Ground Reflectance", Format(w.GroundReflectance(), "0.00"));
    Parameter(d, "Soil Conductivity", Format(Show(run, w.SoilConductivity(), 41), "#0.000"),
              Caption(run, 41));
    Parameter(d, "Local Time Zone (GMT +/- N hours)",
              Format(weather_text::GmtOffsetHours(w.TimeZone()), "##0.0"), "hours");
    // The begin and end dates are printed just when daylight saving is in use.
    const bool dst = w.UseDaylightSaving();
    Parameter(d, "Consider Daylight Savings Time", dst ? "Yes" : "No");
    if (dst) {
        Parameter(d, "Daylight Savings Begins",
                  Month(run, w.DstBeginMonth()) + ", " + std::to_string(w.DstBeginDay()));
        Parameter(d, "Daylight Savings Ends",
                  Month(run, w.DstEndMonth()) + ", " + std::to_string(w.DstEndDay()));
    }
    // The weather object names a project without simulation weather "NONE".
    const bool city = IsSet(w.SimCityName()) && Trim(w.SimCityName()) != "NONE";
    const bool type = IsSet(w.SimDataType());
    std::string sim = "N/A";
    if (city && type)
        sim = CollapseBlanks(w.SimCityName()) + " " + Trim(w.SimDataType());
    else if (city)
        sim = CollapseBlanks(w.SimCityName());
    else if (type)
        sim = Trim(w.SimDataType());
    Parameter(d, "Simulation Weather Data", sim);
    Parameter(d, "Current Data is", Trim(w.DataSource()));
    Parameter(d, "Design Cooling Months",
              Month(run, w.FirstDesignMonth()) + " to " + Month(run, w.LastDesignMonth()));
    d.AddBlankLines(1);
    d.AddBlankLines(1);
    GreenHeading(d, "Design Day Maximum Solar Heat Gains");
    d.AddBlankLines(1);
    UnitNote(d, "(The MSHG values are expressed in " + Caption(run, kSolarGain) + " )");

    report::ReportTable t;
    t.SetDocument(d);
    long first = 0;
    // The 17 exposures and the multiplier are too many for one width, so the table is two stacked
    // blocks of a heading and twelve months. Column c of block half shows item half * 9 + c - 1:
    // the second block's column 2 is item 10, "SSW", and its column 10 is item 18, the multiplier.
    for (int half = 0; half < 2; ++half) {
        AddMshgRow(first, t, true, true);
        t.Cell(static_cast<int>(first) + 1).SetText("Month");
        for (int c = 2; c <= 10; ++c) {
            const int e = half * 9 + c - 1;  // exposures 1..9, then 10..17 and "Mult"
            t.Cell(static_cast<int>(first) + c).SetText(e <= 17 ? kExposures[e - 1] : "Mult");
        }
        // All twelve months are listed, whatever design cooling months or report months are set.
        for (int m = 1; m <= 12; ++m) {
            const items::DesignDayData& day = Day(run, m);
            AddMshgRow(first, t, false, false);
            t.Cell(static_cast<int>(first) + 1).SetText(Month(run, m));
            for (int c = 2; c <= 10; ++c) {
                const int e = half * 9 + c - 1;
                std::string text;
                if (e <= 17) {
                    // The gain is printed with the month's multiplier already applied. A stored
                    // 200 with a multiplier of 1.15 becomes 230 before unit conversion; the factor
                    // itself appears in the last column of the second block.
                    const float gain = day.Mshg[e - 1] * day.SolarMultiplier;
                    text = Format(Show(run, gain, kSolarGain), "##0.0");
                } else {
                    text = Format(day.SolarMultiplier, "##0.00");
                }
                t.Cell(static_cast<int>(first) + c).SetText(text);
            }
        }
    }
    t.FinishTable(false);
    bool ok = false;
    t.WriteTo(d, ok);
    UnitNote(d, "Mult. = User-defined solar multiplier factor.", 8.0);
}

namespace {

// Takes the hour as 1 to 24, while the day's arrays start at 0. Callers looping from 0 must add
// one. The calculator is built on the first call and shared by later ones.
float WetBulb(WeatherRun& run, const items::DesignDayData& day, int h) {
    // From the stored inch-pound values; converted for display afterwards.
    static const CPsychrometrics psy;
    return static_cast<float>(psy.WetBulb(run.weather.BarometricPressure(), day.DryBulb[h - 1],
                                          day.HumidityRatio[h - 1]));
}

}  // namespace

void pDesignTempProfilesTab(WeatherRun& run) {
    auto& d = *run.r.DocumentObject();
    LocationHeading(run);
    UnitNote(d, "( Dry and Wet Bulb temperatures are expressed in " + Caption(run, kTemperature) +
                    "  )");
    // January to June and July to December go into separate tables, each with its own ReportTable,
    // so cell numbering starts again from zero for the second.
    for (int half = 0; half < 2; ++half) {
        d.AddBlankLines(1);
        report::ReportTable t;
        t.SetDocument(d);
        long ignored = 0;
        // Adds and formats a row, returning the cell count from before it, so that column c is
        // cell first + c. The hour column and heading cells get one alignment, the values another.
        auto row = [&](int cells, bool head, double height) {
            const int first = t.CellCount();
            t.AddCells(cells, {}, ignored);
            for (int c = 1; c <= cells; ++c) {
                auto& cell = t.Cell(first + c);
                cell.SetAlignment(head || c == 1 ? 1 : 2);
                cell.SetBoxed(1);
                cell.SetHeight(height);
                cell.SetWidth(0.5);
                if (head) {
                    cell.SetShadeColor(kShade);
                    cell.SetBold(true);
                }
                if (c == 1) {
                    cell.SetStartsRow(true);
                    cell.SetIndent(0.12);
                }
            }
            return first;
        };
        // The month row has seven cells and the rows under it thirteen. Widening the six month
        // cells to 1.0 makes both 6.5 wide, so each month sits above its own DB and WB pair.
        int first = row(7, true, 0.125);
        t.Cell(first + 1).SetText("Hr");
        for (int k = 1; k <= 6; ++k) {
            t.Cell(first + 1 + k).SetWidth(1.0);
            t.Cell(first + 1 + k).SetText(Month(run, half * 6 + k));
        }
        first = row(13, true, 0.125);
        t.Cell(first + 1).SetText(" ");
        // Month k of the half owns columns 2k and 2k + 1: the first uses 2 and 3, the sixth 12 and
        // 13. The hourly rows below rely on the same positions.
        for (int k = 1; k <= 6; ++k) {
            t.Cell(first + 2 * k).SetText("DB");
            t.Cell(first + 2 * k + 1).SetText("WB");
        }
        for (int h = 1; h <= 24; ++h) {
            first = row(13, false, 0.15625);
            t.Cell(first + 1).SetText(ClockHour(h));
            for (int k = 1; k <= 6; ++k) {
                // In the second half k = 1 gives month 7, so k runs over July to December.
                const items::DesignDayData& day = Day(run, half * 6 + k);
                t.Cell(first + 2 * k)
                    .SetText(Format(Show(run, day.DryBulb[h - 1], kTemperature), "##0.0"));
                t.Cell(first + 2 * k + 1)
                    .SetText(Format(Show(run, WetBulb(run, day, h), kTemperature), "##0.0"));
            }
        }
        bool ok = false;
        t.WriteTo(d, ok);
    }
    d.AddBlankLines(1);
}

void pDesignTempProfileGraph(WeatherRun& run) {
    auto& d = *run.r.DocumentObject();
    LocationHeading(run);
    // This is the viewer's own graph control, not a copy. Settings made here stay on it until they
    // are reset, which is why the function clears it both before and after drawing.
    report::Pego& g = run.r.Viewer()->repGraph;
    // The graph covers one month, the first of the selected range; the end month plays no part
    // here.
    const int month = run.r.Options().Weather().StartMonth();
    const items::DesignDayData& day = Day(run, month);
    g.SetCommand(17);
    g.SetCommand(2);
    g.SetCommand(3);
    g.SetProperty(264, 1000000);
    g.SetProperty(21, 1);
    g.SetProperty(219, 1.3);
    g.SetSeriesCount(2);
    g.SetPointCount(24);
    g.SetGraphTitle("Design Temperature Profiles for " + Month(run, month));
    g.SetXAxisTitle("Hour");
    g.SetYAxisTitle("Temperature ( " + Caption(run, kTemperature) + " )");
    g.SetSeriesName(0, "Dry Bulb");
    g.SetSeriesName(1, "Wet Bulb");
    g.SetGraphSubtitle(" ");
    g.SetSeriesLineStyle(0, 5);
    g.SetSeriesColor(0, kRed);
    g.SetSeriesLineStyle(1, 5);
    g.SetSeriesColor(1, kBlue);
    g.SetBackColor(kWhite);
    g.SetProperty(88, 1);
    g.SetProperty(54, 0);
    g.SetProperty(243, 1);
    g.SetYScaleMode(3);
    g.SetProperty(230, 1.2);
    // Provisional limits. They are replaced once the loop below has found the real extremes of the
    // month.
    g.SetYScaleMin(0);
    g.SetYScaleMax(103);
    g.SetProperty(47, 16);
    g.SetMissingValue(-999999);
    // Starting values outside any displayed temperature, so that the first hour replaces both.
    float highest = -999999.0f, lowest = 999999.0f;
    for (int i = 0; i < 24; ++i) {
        g.SetPointName(i, Format(i, "00"));
        const float dry = Show(run, day.DryBulb[i], kTemperature);
        // Only the dry bulb is checked for the top and only the wet bulb for the bottom. That is
        // enough because a wet-bulb temperature does not rise above the dry-bulb temperature of
        // the same air.
        highest = std::max(highest, dry);
        g.SetValue(0, i, dry);
        // The loop counts from 0 for the graph points and arrays, but WetBulb expects hours from
        // 1, hence i + 1.
        const float wet = Show(run, WetBulb(run, day, i + 1), kTemperature);
        lowest = std::min(lowest, wet);
        g.SetValue(1, i, wet);
    }
    // Widened by 3 % of each extreme's magnitude, so that limits below zero still hold
    // the curves.
    g.SetYScaleMax(static_cast<double>(highest) + std::fabs(static_cast<double>(highest)) * 0.03);
    g.SetYScaleMin(static_cast<double>(lowest) - std::fabs(static_cast<double>(lowest)) * 0.03);
    g.SetCommand(0);
    g.CopyToClipboard(16510, 10160);
    // The picture comes from the clipboard when there is one, otherwise straight from the control
    // at the same size, so the layout is the same either way.
    report::StdPicture picture =
        g.Clipboard() ? g.Clipboard()->GetData(3) : g.Snapshot(16510, 10160);
    bool ok = false;
    d.InsertPicture(picture, nullptr, 1, true, ok);
    // Done after the picture is in the document, so the graph is not left behind on the clipboard.
    if (g.Clipboard()) g.Clipboard()->Clear();
    g.SetCommand(17);
    g.SetCommand(20);
    g.SetCommand(0);
}

void pDesignSolarProfiles(WeatherRun& run) {
    auto& d = *run.r.DocumentObject();
    const auto& options = run.r.Options().Weather();
    const int first = options.StartMonth();
    int last = options.EndMonth();
    // A range may run over the year end. November to February gives last = 14 and n = 4, and the
    // loop's m % 12 + 1 then steps through 11, 12, 1 and 2.
    if (last < first) last += 12;
    const int n = last - first + 1;
    static const char* const kTitles[] = {
        "Design Solar Fluxes for ", "Design Beam Solar Heat Gains for ",
        "Design Diffuse Solar Heat Gains for ", "Design Total Solar Heat Gains for "};
    // The diffuse part of the heat gain: one coefficient for the diffuse and the total grid,
    // so that the total is the sum of the other two.
    constexpr double kDiffuse = 0.8135141, kAbsorbed = 0.267;
    for (int step = 0, m = first; step < n; ++step, m = m % 12 + 1) {
        const items::DesignDayData& day = Day(run, m);
        const double M = day.SolarMultiplier;
        // Value for grid k, hour h (1 to 24) and exposure e (1 to 17), in stored units. With
        // absorbed beam 10, transmitted beam 100, diffuse 50 and a multiplier of 1, beam is
        // 102.67, diffuse about 40.68 and the total about 143.35. The multiplier scales all four
        // grids, the flux included.
        auto value = [&](int k, int h, int e) -> float {
            const double flux = day.SolarFlux[e - 1][h - 1];
            const double beam =
                day.BeamAbsorbed[e - 1][h - 1] * kAbsorbed + day.BeamTransmitted[e - 1][h - 1];
            const double diffuse = day.DiffuseFlux[e - 1][h - 1] * kDiffuse;
            switch (k) {
                case 1:
                    return static_cast<float>(flux * M);
                case 2:
                    return static_cast<float>(beam * M);
                case 3:
                    return static_cast<float>(diffuse * M);
                default:
                    return static_cast<float>((beam + diffuse) * M);
            }
        };
        for (int k = 1; k <= 4; ++k) {
            LocationHeading(run);
            d.AddParagraph(kTitles[k - 1] + Month(run, m), Missing, 11.0, kGreen, 2, Missing, -1,
                           0x80000000L, -1);
            d.AddBlankLines(1);
            UnitNote(
                d,
                "( Values for each exposure are expressed in " + Caption(run, kSolarGain) + "  )",
                8.0);
            d.AddBlankLines(1);
            // Fifty rows hold two blocks of one heading and 24 hours: rows 1 to 25 and 26 to 50.
            auto grid = d.AddGrid(50, 10);
            for (int c = 1; c <= grid->Columns().Count(); ++c)
                grid->Columns().Item(c).SetWidth(0.7);
            for (int half = 0; half < 2; ++half) {
                const int head = half == 0 ? 1 : 26;
                grid->Rows().Item(head).SetHeight(0.15625);
                for (int c = 1; c <= 10; ++c) {
                    auto& cell = grid->Cell(head, c);
                    // The headings are one list of twenty, ten for each block, so the lower block
                    // starts at index 10.
                    cell.SetText(run.hourColumnHeads[static_cast<std::size_t>(half * 10 + c - 1)]);
                    cell.SetBold(true);
                    cell.SetShadeColor(kShade);
                    cell.SetVerticalAlignment(1);
                    cell.SetAlignment(c == 1 ? 1 : 2);
                }
                for (int h = 1; h <= 24; ++h) {
                    const int row = head + h;
                    grid->Rows().Item(row).SetHeight(0.15625);
                    for (int c = 1; c <= 10; ++c) {
                        auto& cell = grid->Cell(row, c);
                        cell.SetVerticalAlignment(1);
                        cell.SetAlignment(c == 1 ? 1 : 2);
                        // The upper block has eight exposures and the lower nine. In the upper
                        // block's column 10 this gives 9, which is S and belongs to the lower
                        // block, so that cell is left blank to match its blank heading.
                        const int e = half * 8 + c - 1;  // N..SSE above, S..HOR below
                        if (c == 1)
                            cell.SetText(ClockHour(h));
                        else if (half == 0 && c == 10)
                            cell.SetText(std::string(" "));
                        else
                            cell.SetText(Format(Show(run, value(k, h, e), kSolarGain), "##0.0"));
                    }
                }
            }
            grid->FinishGrid(false);
            grid->SetLeftIndent(0.12);
            bool ok = false;
            grid->Commit(ok);
            // Moving the progress bar is a side matter: an error there is dropped so that it can't
            // stop the report.
            ErrObject ignored;
            ResumeNext(ignored, [&] {
                // Integer division shares 100 among the four grids of each month. Five months add
                // 5 a grid and reach 100 in total; twelve months add 2 a grid and reach 96.
                auto& bar = run.r.State().input.Popup().pbBar();
                bar.Value(bar.Value() + 100 / n / 4);
            });
            d.AddBlankLines(1);
            // Each grid but the month's last is followed by a page break. Months are separated by
            // the other kind of break below, and nothing follows the final month.
            if (k < 4) d.InsertBreak(report::kBreakPage);
        }
        if (step < n - 1) d.InsertBreak(report::kBreakParagraph);
    }
}

// Checks the selection, loads the weather data, then runs the chosen sections in index order.
// Returns false, after a message, when there is nothing to print; a failed required load raises an
// error instead. The early returns all come before the document is touched.
bool MakeWeather(CIDOReport& r) {
    AppState& s = r.State();
    const auto& options = r.Options().Weather();
    const bool energy = r.Mode() == -1;
    bool anyDesign = false, anySim = false;
    for (std::int16_t i = 0; i <= 3; ++i) anyDesign = anyDesign || options.ReportSelected(i);
    // Simulation sections count only with energy analysis. Without it, a selection made up of
    // these alone is treated as no selection and gets the message below.
    for (std::int16_t i = 4; i <= 7; ++i) anySim = anySim || (energy && options.ReportSelected(i));
    if (!anyDesign && !anySim) {
        s.host.MsgBox("No weather report was selected.", vbInformation | vbOKOnly, kAppTitle);
        return false;
    }

    // Released on every path, a failure included.
    auto weather = std::make_unique<items::WeatherData>();
    // The database and file names are set before the first Load, which reads through them.
    weather->SetDatabase(db::OpenDatabase(s.paths.g_szIndexDb));
    weather->SetDesignDataFileName(s.paths.g_szDesignWeatherFile);
    weather->SetSimDataFileName(s.paths.g_szSimWeatherFile);
    weather->SetSimHourlyFileName(s.paths.g_szHourlyWeatherFile);
    auto fail = [] { Raise(errDbInvalidArgument, "ERR_IDOREPORT_MAKEWEATHER"); };
    // Design data is required even when only simulation sections are chosen, since the design days
    // are fetched below in every case.
    if (!weather->Load(items::WeatherData::kDesign, 48)) fail();
    bool simHours = false;
    if (energy) {
        if (!weather->Load(items::WeatherData::kSimulation, 12)) fail();
        simHours = weather->HasSimulationWeather();
    } else {
        // Without energy analysis only the record is read, so that the design parameters
        // name the project's simulation weather rather than an empty object's.
        ErrObject ignored;
        ResumeNext(ignored, [&] { weather->Load(items::WeatherData::kSimulation, 0); });
    }
    // Missing simulation hours drop just the simulation sections. If design sections were also
    // chosen, the user sees the message and those are still printed.
    if (anySim && !simHours) {
        s.host.MsgBox("No simulation weather has been selected for this project.",
                      vbInformation | vbOKOnly, kAppTitle);
        anySim = false;
        if (!anyDesign) return false;
    }

    WeatherRun run{r, *weather, {}, {}};
    // Fills all twelve slots before any section runs. Month m goes to slot m - 1, the same mapping
    // that Day uses to read them.
    for (int m = 1; m <= 12; ++m)
        weather->GetDesignDay(m, run.designDay[static_cast<std::size_t>(m - 1)]);
    // Two groups of ten headings for the solar grids. The blank at the end of the first group
    // keeps the second starting at index 10, so it must stay even though it shows nothing.
    run.hourColumnHeads = {"Hour", "N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", " ",
                           "Hour", "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW", "HOR"};
    report::ReportDocument& d = *r.DocumentObject();
    // Redraw and repagination are switched off before the first section, so the many small
    // insertions don't each trigger them.
    d.SetRedraw(false);
    d.SetAutoRepaginate(false);
    for (std::int16_t i = 0; i <= 3; ++i) {
        if (!options.ReportSelected(i)) continue;
        const Section& sec = kDesignSections[i];
        r.BeginDriverSection(sec.file, sec.title);
        r.SetDocumentDefaults();
        sec.body(run);
        r.EndSection();
    }
    if (anySim) {
        // Built once and added to each simulation title, with the data type after it when there is
        // one.
        std::string site = CityAndLocation(weather->SimCityName(), weather->SimLocationName());
        if (!weather->SimDataType().empty()) site += " " + weather->SimDataType();
        for (std::int16_t i = 4; i <= 7; ++i) {
            if (!options.ReportSelected(i)) continue;
            const SimSection& sec = kSimSections[i - 4];
            r.BeginDriverSection(sec.file, sec.title + site);
            r.SetDocumentDefaults();
            if (i == 4) {
                d.SetFontSize(8);
                // Hours are loaded (checked above), so the statistics are complete.
                bool prepared = false;
                // The statistics are prepared just before the summary, the first simulation
                // section, and only when that section is selected.
                weather->PrepareSimStatistics(prepared);
            }
            // The two graph sections, 6 and 7, use a different page orientation. It is set before
            // the body so that the graph is placed on a page already turned.
            if (i >= 6) d.SetOrientation(2);
            sec.body(run);
            if (i == 5)
                d.AddParagraph("", Missing, Missing, Missing, 0, Missing, -1, 0x80000000L, 0);
            r.EndSection();
            if (i >= 6) {
                // The graph control starts the next graph from a clean state.
                report::Pego& g = r.Viewer()->repGraph;
                g.SetCommand(17);
                g.SetCommand(20);
                g.SetCommand(0);
            }
        }
    }
    return true;
}

}  // namespace m44::qzt
