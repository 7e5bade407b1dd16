// The bodies of the simulation weather sections: the summary (site, monthly temperature and
// solar statistics, times of the extremes, calendar), the hourly profiles of a day range and
// the temperature and solar graphs of a day range.
#include <algorithm>
#include <string>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/frmReport.h"
#include "app/reports/weather/WeatherReportText.h"
#include "app/reports/weather/WeatherReports.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"
#include "platform/weather/CWeatherEngine.h"
#include "platform/weather/Calendar.h"

namespace m44::qzt {

using report::Missing;
using weather_text::Caption;
using weather_text::ValueLine;

namespace {

constexpr report::BgrColor kGreen = 0x8000, kBlue = 0xFF0000, kMagenta = 0xFF00FF;
constexpr report::BgrColor kWhite = 0xFFFFFF;
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;
constexpr int kLength = 19, kTemperature = 38, kSolarFlux = 31, kDailySolar = 8;
constexpr int kHorizontal = 17;
constexpr long kNoteFlags = 0x80000000L;

// The heading form of the simulation weather sections.
void SimHeading(report::ReportDocument& d, const std::string& text) {
    d.AddParagraph(text, Missing, 9.0, kGreen, 2, Missing, -1, 32, -1);
}
void NoteLine(report::ReportDocument& d, const std::string& text) {
    d.AddParagraph(text, Missing, Missing, Missing, 2, 4.0, -1, kNoteFlags, -1);
}

double Display(WeatherRun& run, double value, int code) {
    return run.r.State().input.UnitCnv().ToDisplay(value, code);
}
std::string ShortMonth(WeatherRun& run, int month) { return run.r.MonthName(month).substr(0, 3); }

float WetBulb(const items::WeatherData& w, int day, int hour) {
    // From the stored inch-pound values; only the result is converted.
    static const CPsychrometrics psy;
    return static_cast<float>(psy.WetBulb(w.SimBarometricPressure(), w.HourlyDryBulb(day, hour),
                                          w.HourlyHumidityRatio(day, hour)));
}

// The clock hour that ends hour h (1..24): "0000" .. "2300".
std::string ClockHour(int h) { return Format(h - 1, "00") + "00"; }

// "Table 1. Descriptive Parameters:" of the simulation weather site.
void SiteTable(WeatherRun& run) {
    auto& d = *run.r.DocumentObject();
    const items::WeatherData& w = run.weather;
    SimHeading(d, "Table 1. Descriptive Parameters:");
    d.AddBlankLines(1);
    ValueLine(d, "City", CollapseBlanks(w.SimCityName()));
    ValueLine(d, "Location", CollapseBlanks(w.SimLocationName()));
    ValueLine(d, "Type of Data", Trim(w.SimDataType()));
    ValueLine(d, "Latitude", Format(w.SimLatitude(), "##0.0"), "Deg.");
    ValueLine(d, "Longitude", Format(w.SimLongitude(), "###0.0"), "Deg.");
    ValueLine(
        d, "Elevation",
        Format(app::ToDisplayUnits(run.r.State().input, w.SimElevation(), kLength), "####0.0"),
        Caption(run.r, kLength));
    ValueLine(d, "Local Time Zone (GMT +/- N hours)",
              Format(weather_text::GmtOffsetHours(w.SimTimeZoneMeridian()), "##0.0"), "hours");
    if (w.UseDaylightSaving()) {
        ValueLine(d, "Daylight Savings Begins",
                  run.r.MonthName(w.DstBeginMonth()) + ", " + std::to_string(w.DstBeginDay()));
        ValueLine(d, "Daylight Savings Ends",
                  run.r.MonthName(w.DstEndMonth()) + ", " + std::to_string(w.DstEndDay()));
    }
    ValueLine(d, "Average Ground Reflectance", Format(w.GroundReflectance(), "0.00"));
}

// Border flags of the four row kinds of the summary's tables: items 2, 4, 1, 3, shaded, bold.
struct RowKind {
    long top, bottom, side1, side2;
    bool shaded, bold;
};
constexpr RowKind kUpperHead{-1, 0, -1, -1, true, true};
constexpr RowKind kLowerHead{0, -1, -1, -1, true, true};
constexpr RowKind kSingleHead{-1, -1, -1, -1, true, true};
constexpr RowKind kDataRow{-1, -1, -1, -1, false, false};

using RowFormatter = void (*)(long&, report::ReportTable&, long, long, long, long, bool, bool);

// Appends one row by `add` and fills its texts from the first cell on.
void Row(report::ReportTable& t, RowFormatter add, const RowKind& k,
         std::initializer_list<std::string> texts) {
    long first = 0;
    add(first, t, k.top, k.bottom, k.side1, k.side2, k.shaded, k.bold);
    int c = static_cast<int>(first);
    for (const std::string& text : texts) t.Cell(++c).SetText(text);
}

void Write(report::ReportTable& t, report::ReportDocument& d) {
    bool ok = false;
    t.WriteTo(d, ok);
}

}  // namespace

std::vector<std::int16_t> DayList(std::int16_t first, std::int16_t last) {
    std::vector<std::int16_t> days;
    int end = last < first ? last + weather::kDaysInYear : last;
    int current = first;
    do {
        days.push_back(static_cast<std::int16_t>(current));
        if (++current > weather::kDaysInYear) {
            current = 1;
            end -= weather::kDaysInYear;
        }
    } while (current <= end);
    return days;
}

void pSimWeatherSummary(WeatherRun& run) {
    auto& d = *run.r.DocumentObject();
    const items::WeatherData& w = run.weather;
    const items::SimWeatherStatistics& st = w.SimStatistics();
    SiteTable(run);

    d.AddBlankLines(1);
    SimHeading(
        d, "Table 2. Dry-Bulb Temperature Statistics ( " + Caption(run.r, kTemperature) + " ):");
    {
        report::ReportTable t;
        t.SetDocument(d);
        const auto temp = [&](float v) { return Format(Display(run, v, kTemperature), "##0.0"); };
        Row(t, CIDOReport::AddTemperatureStatsRow, kUpperHead,
            {"Month", "Absolute", "Average", "Average", "Average", "Absolute"});
        Row(t, CIDOReport::AddTemperatureStatsRow, kLowerHead,
            {" ", "Maximum", "Maximum", " ", "Minimum", "Minimum"});
        for (int m = 1; m <= 12; ++m)
            Row(t, CIDOReport::AddTemperatureStatsRow, kDataRow,
                {run.r.MonthName(m), temp(st.AbsMaxDryBulb(m)), temp(st.AvgMaxDryBulb(m)),
                 temp(st.AvgDryBulb(m)), temp(st.AvgMinDryBulb(m)), temp(st.AbsMinDryBulb(m))});
        Write(t, d);
    }

    d.AddBlankLines(1);
    SimHeading(d, "Table 3. Daily Solar Radiation Statistics:");
    {
        report::ReportTable t;
        t.SetDocument(d);
        const int first = t.CellCount();
        long ignored = 0;
        t.AddCells(3, {}, ignored);
        for (int c = 1; c <= 3; ++c) {
            auto& cell = t.Cell(first + c);
            if (c == 1) {
                cell.SetStartsRow(true);
                cell.SetIndent(0.12);
                cell.SetAlignment(1024);
                cell.SetWidth(1.25);
            } else {
                cell.SetAlignment(1);
                cell.SetWidth(2.625);
            }
            cell.SetBoxed(1);
            cell.SetHeight(0.15625);
            cell.SetFontSize(8);
            cell.SetShadeColor(kShade);
            cell.SetBold(true);
        }
        t.Cell(first + 2).SetText("Daily Total Solar on Horizontal ( " +
                                  Caption(run.r, kDailySolar) + " )");
        t.Cell(first + 3).SetText("Daily Clearness Number (dimensionless)");
        Row(t, CIDOReport::AddSolarStatsRow, kSingleHead,
            {"Month", "Maximum", "Average", "Minimum", "Maximum", "Average", "Minimum"});
        const auto solar = [&](float v) { return Format(Display(run, v, kDailySolar), "###0.0"); };
        const auto kt = [](float v) { return Format(v, "0.000"); };
        for (int m = 1; m <= 12; ++m)
            Row(t, CIDOReport::AddSolarStatsRow, kDataRow,
                {run.r.MonthName(m), solar(st.MaxDailySolar(m)), solar(st.AvgDailySolar(m)),
                 solar(st.MinDailySolar(m)), kt(st.MaxClearness(m)), kt(st.AvgClearness(m)),
                 kt(st.MinClearness(m))});
        Write(t, d);
    }

    d.InsertBreak(report::kBreakParagraph);
    SimHeading(d, "Table 4. Time of Occurrence for Maximums and Minimums:");
    {
        report::ReportTable t;
        t.SetDocument(d);
        Row(t, CIDOReport::AddExtremesTimeRow, kUpperHead,
            {"Month", "Highest Dry-Bulb", "Lowest Dry-Bulb", "Maximum Total", "Minimum Total"});
        Row(t, CIDOReport::AddExtremesTimeRow, kLowerHead,
            {" ", "Temperature", "Temperature", "Solar", "Solar"});
        for (int m = 1; m <= 12; ++m) {
            const std::string month = ShortMonth(run, m);
            const auto time = [&](int day, int hour) {
                return month + " " + std::to_string(day) + ", " + Format(hour, "0#") + "00";
            };
            const auto day = [&](int n) { return month + " " + std::to_string(n); };
            Row(t, CIDOReport::AddExtremesTimeRow, kDataRow,
                {run.r.MonthName(m), time(st.AbsMaxDryBulbDay(m), st.AbsMaxDryBulbHour(m)),
                 time(st.AbsMinDryBulbDay(m), st.AbsMinDryBulbHour(m)), day(st.MaxDailySolarDay(m)),
                 day(st.MinDailySolarDay(m))});
        }
        Write(t, d);
    }

    d.AddBlankLines(1);
    CWeatherEngine engine;
    SimHeading(d, "Table 5. Calendar Data:");
    d.AddBlankLines(1);
    ValueLine(d, "Day of Week for January 1st", run.r.DayName(w.JanFirstDay()));
    d.AddBlankLines(1);
    NoteLine(d, "Holidays:");
    report::ReportTable t;
    t.SetDocument(d);
    std::int16_t current = 0;
    for (int day = 1; day <= weather::kDaysInYear; ++day) {
        if (!w.IsHoliday(day)) continue;
        std::int16_t m = 0, n = 0;
        engine.SplitDayOfYear(static_cast<std::int16_t>(day), m, n);
        if (m != current) {
            current = m;
            auto& cell = t.AddCell();
            cell.SetStartsRow(true);
            cell.SetIndent(0.12);
            cell.SetAlignment(1);
            cell.SetBoxed(1);
            cell.SetHeight(0.25);
            cell.SetWidth(0.5);
            cell.SetText(ShortMonth(run, m));
            cell.SetBold(true);
            cell.SetShadeColor(kShade);
        }
        auto& cell = t.AddCell();
        cell.SetAlignment(1);
        cell.SetBoxed(1);
        cell.SetHeight(0.25);
        // Wide enough for two digits inside the writer's cell margins (13/64 in would print
        // "25" as "2" over "5").
        cell.SetWidth(0.25);
        cell.SetText(std::to_string(n));
    }
    if (t.CellCount() > 0)
        Write(t, d);
    else
        NoteLine(d, "No holidays have been defined.");
}

void pSimWeatherProfiles(WeatherRun& run) {
    auto& d = *run.r.DocumentObject();
    const items::WeatherData& w = run.weather;
    const auto& options = run.r.Options().Weather();
    CWeatherEngine engine;
    const std::int16_t first = engine.DayOfYear(options.StartMonth(), options.StartDay());
    const std::int16_t last = engine.DayOfYear(options.EndMonth(), options.EndDay());
    const std::vector<std::int16_t> days = DayList(first, last);

    const std::string temperature = "( " + Caption(run.r, kTemperature) + " )";
    const std::string flux = "( " + Caption(run.r, kSolarFlux) + " )";
    const RowKind head1{-1, 0, -1, -1, true, true}, head2{0, 0, -1, -1, true, true},
        head3{0, -1, -1, -1, true, true};
    for (std::size_t k = 0; k < days.size(); ++k) {
        const std::int16_t day = days[k];
        report::ReportTable t;
        std::int16_t m = 0, n = 0;
        engine.SplitDayOfYear(day, m, n);
        d.BeginBlock();
        const std::int16_t weekday = engine.DayOfWeek(m, n, w.JanFirstDay());
        NoteLine(d, run.r.DayName(weekday) + ", " + run.r.MonthName(m) + " " + std::to_string(n));
        d.SetBlockFlags(0x8000, true);
        t.SetDocument(d);
        Row(t, CIDOReport::AddWeatherProfileRow, head1,
            {"Hour", "Dry-Bulb", "Wet-Bulb", "Beam Solar", "Total Solar"});
        Row(t, CIDOReport::AddWeatherProfileRow, head2,
            {" ", temperature, temperature, "on Horiz.", "on Horiz."});
        Row(t, CIDOReport::AddWeatherProfileRow, head3, {" ", " ", " ", flux, flux});
        for (int h = 1; h <= 24; ++h) {
            const double total = w.HourlyTotalSolar(day, h, kHorizontal);
            const double beam =
                w.HourlyTotalSolar(day, h, kHorizontal) - w.HourlyDiffuseSolar(day, h, kHorizontal);
            Row(t, CIDOReport::AddWeatherProfileRow, kDataRow,
                {ClockHour(h), Format(Display(run, w.HourlyDryBulb(day, h), kTemperature), "##0.0"),
                 Format(Display(run, WetBulb(w, day, h), kTemperature), "##0.0"),
                 Format(Display(run, beam, kSolarFlux), "###0.0"),
                 Format(Display(run, total, kSolarFlux), "###0.0")});
        }
        t.FinishTable(false);
        Write(t, d);
        if (k + 1 < days.size()) d.AddBlankLines(1);
    }
}

namespace {

// What the temperature and the solar graph do differently.
struct SimGraph {
    const char* titleStart;
    bool solar;
};

void SimWeatherGraph(WeatherRun& run, const SimGraph& kind) {
    auto& d = *run.r.DocumentObject();
    const items::WeatherData& w = run.weather;
    const auto& options = run.r.Options().Weather();
    CWeatherEngine engine;
    const std::int16_t first = engine.DayOfYear(options.StartMonth(), options.StartDay());
    const std::int16_t last = engine.DayOfYear(options.EndMonth(), options.EndDay());

    const auto date = [&](std::int16_t month, std::int16_t dayOfMonth, std::int16_t day) {
        std::int16_t m = 0, n = 0;
        engine.SplitDayOfYear(day, m, n);
        return run.r.DayName(engine.DayOfWeek(month, dayOfMonth, w.JanFirstDay())) + ", " +
               run.r.MonthName(m) + " " + std::to_string(n) + " (day " + std::to_string(day) + ") ";
    };
    const std::string title = kind.titleStart +
                              date(options.StartMonth(), options.StartDay(), first) + "thru " +
                              date(options.EndMonth(), options.EndDay(), last);
    SimHeading(d, title);

    const std::vector<std::int16_t> days = DayList(first, last);
    const int n = static_cast<int>(days.size());

    report::Pego& g = run.r.Viewer()->repGraph;
    g.SetCommand(20);
    if (!kind.solar) {
        g.SetCommand(17);
        g.SetCommand(0);
    }
    g.SetGraphTitle("");
    g.SetGraphSubtitle("");
    g.SetLegendPlace(1);
    g.SetFrameWidth(1.3);
    g.SetPlotStyle(0);
    if (kind.solar) {
        g.SetShowLegend(1);
        g.SetYGridLines(1);
    } else {
        g.SetYGridLines(1);
        g.SetShowLegend(1);
    }
    g.SetLimitValue(1000000);
    g.SetSeriesCount(2);
    if (kind.solar) g.SetMissingValue(-999);
    static const char* const kNames[2][2] = {{"Dry Bulb", "Wet Bulb"},
                                             {"Beam Solar on Horiz.", "Total Solar on Horiz."}};
    static const report::BgrColor kColors[2][2] = {{kBlue, kMagenta}, {kMagenta, kBlue}};
    for (int i = 0; i < g.SeriesCount(); ++i) {
        g.SetSeriesLineStyle(i, 0);
        g.SetSeriesAppearanceFlag(i, i);
        g.SetSeriesName(i, kNames[kind.solar][i]);
        g.SetSeriesColor(i, kColors[kind.solar][i]);
    }
    g.SetXAxisTitle(n > 1 ? "Day of Year" : "Hour of Day");
    g.SetYAxisTitle(kind.solar ? "Solar Flux ( " + Caption(run.r, kSolarFlux) + " )"
                               : "Temperature ( " + Caption(run.r, kTemperature) + " )");
    g.SetBackColor(kWhite);
    g.SetModeB(1);
    g.SetYScaleOnRight(0);
    g.SetYScaleMode(3);
    g.SetYHeadroom(1.2);
    g.SetYScaleMin(-103);
    g.SetYScaleMax(103);
    g.SetPointCount(24 * n);
    g.SetGroupDividers(0);
    g.SetPointWindow(g.PointCount());
    if (n >= 2) g.SetPointGroups(n);

    const UnitConverter& units = run.r.State().input.UnitCnv();
    const bool oneDay = g.PointCount() == 24;
    float highest = -99999.0f, lowest = 99999.0f;
    std::string label;
    for (int k = 0; k < n; ++k) {
        const int day = days[static_cast<std::size_t>(k)];
        if (!oneDay) label = std::to_string(day);
        for (int h = 0; h < 24; ++h) {
            const int p = 24 * k + h;
            float a = 0, b = 0;
            if (kind.solar) {
                const float total = w.HourlyTotalSolar(day, h + 1, kHorizontal);
                const float diffuse = w.HourlyDiffuseSolar(day, h + 1, kHorizontal);
                a = static_cast<float>(
                    units.ToDisplay(static_cast<double>(total - diffuse), kSolarFlux));
                b = static_cast<float>(units.ToDisplay(total, kSolarFlux));
                highest = std::max({highest, a, b});
            } else {
                a = static_cast<float>(units.ToDisplay(w.HourlyDryBulb(day, h + 1), kTemperature));
                b = static_cast<float>(units.ToDisplay(WetBulb(w, day, h + 1), kTemperature));
                highest = std::max(highest, a);
                lowest = std::min(lowest, b);
            }
            g.SetValue(0, p, a);
            g.SetValue(1, p, b);
            g.SetPointName(p, oneDay ? Format(h, "00") : label);
        }
    }
    if (n >= 2) {
        // A day-number label every day up to 50 days, then every second, third ... day.
        g.SetLabelStep(24 * (1 + (n - 1) / 50));
        g.SetStepByIndex(0, g.LabelStep());
        g.SetStepByIndex(1, g.LabelStep());
    }
    if (kind.solar) {
        g.SetYScaleMax(static_cast<double>(highest) + static_cast<double>(highest) * 0.01);
        g.SetYScaleMin(0);
    } else {
        const float margin = units.UnitSystem() == kUnitSystemInchPound ? 10.0f : 5.0f;
        g.SetYScaleMax(highest + margin);
        g.SetYScaleMin(lowest - margin);
    }
    g.SetPlotFrame(0);
    g.SetModeC(n > 1 ? 3 : 0);
    if (n == 1) g.SetModeD(2);
    g.SetCommand(0);
    // 8.75 by 4.75 inches in hundredths of a millimetre.
    g.CopyToClipboard(22225, 12065);
    g.SetCommand(0);
    report::StdPicture picture =
        g.Clipboard() ? g.Clipboard()->GetData(3) : g.Snapshot(22225, 12065);
    bool ok = false;
    d.InsertPicture(picture, nullptr, 1, true, ok);
    if (g.Clipboard()) g.Clipboard()->Clear();

    SiteTable(run);
}

}  // namespace

void pSimWeatherTempGraph(WeatherRun& run) {
    SimWeatherGraph(run, {"Temperature Profiles for ", false});
}

void pSimWeatherSolarGraph(WeatherRun& run) { SimWeatherGraph(run, {"Solar Profiles for ", true}); }

}  // namespace m44::qzt
