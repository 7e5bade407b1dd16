// The hourly design-day loads of the air system and of its zones: the month tables and the
// month graphs.
#include <algorithm>
#include <cctype>

#include "app/reports/CSysReports.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/design_loads/DesignLoadCommon.h"
#include "app/reports/design_loads/LoadSummaries.h"
#include "app/reports/frmReport.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

namespace m44::qzt::designloads {

using designload::CCHourlyAir;
using designload::CCHourlyZone;

namespace {

constexpr std::int16_t kHourlySystem = 5, kHourlyZone = 6;
constexpr double kHourRowHeight = 0.125;  // inches
constexpr double kSystemWidths[11] = {0.4,  0.5,  0.7,  0.73, 0.73, 0.73,
                                      0.73, 0.73, 0.73, 0.73, 0.73};
constexpr double kZoneWidths[10] = {0.5, 0.5, 0.5, 0.3, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string HourText(int hour) { return Format(hour, "00") + "00"; }

// The months of an options range: first..last, running on past December when last < first.
struct MonthRange {
    long first = 1, last = 1;
    long Count() const { return last - first + 1; }
    static int Month(long m) { return static_cast<int>((m - 1) % 12 + 1); }
};

bool ReadRange(CSysReports& rep, StepTrap& g, std::int16_t index, MonthRange& r) {
    return g.Step([&] {
        r.first = rep.Options()->SystemDesign().Month(index);
        r.last = rep.Options()->SystemDesign().EndMonth(index);
        if (r.first < 1 || r.first > 12 || r.last < 1 || r.last > 12)
            Raise(errSubscript, "The month range " + std::to_string(r.first) + " to " +
                                    std::to_string(r.last) + " names no design month.");
        if (r.last < r.first) r.last += 12;
    });
}

// One styled cell of an hourly table.
void StyleCell(report::ReportTableCell& c, bool first, long firstAlign, double width, bool heading,
               bool removeTop, bool removeBottom) {
    if (first) {
        c.SetStartsRow(true);
        c.SetIndent(0.06);
    }
    c.SetAlignment(first ? firstAlign : report::kAlignRight);
    c.SetBoxed(1);
    c.SetHeight(kHourRowHeight);
    c.SetWidth(width);
    if (heading) {
        c.SetShadeColor(kShade);
        c.SetBold(true);
    }
    if (removeTop) c.Borders().Item(2).SetLineStyle(0);
    if (removeBottom) c.Borders().Item(4).SetLineStyle(0);
}

// The four heading rows from cell counter + 1; `firstAlign` is the first cell's alignment.
template <std::size_t N>
void HeadingRows(report::ReportTable& t, StepTrap& g, long counter, const double (&widths)[N],
                 long firstAlign, const std::string (&texts)[4][N]) {
    for (int r = 0; r < 4; ++r) {
        g.Step([&] { t.MarkCell(t.Cell(static_cast<int>(counter + 1))); });
        for (std::size_t k = 1; k <= N; ++k)
            g.Step([&] {
                auto& c = t.Cell(static_cast<int>(counter + k));
                StyleCell(c, k == 1, k == 1 && r > 0 ? firstAlign : report::kAlignCentre,
                          widths[k - 1], true, r > 0, r < 3);
                c.SetText(texts[r][k - 1]);
            });
        counter += static_cast<long>(N);
    }
}

void TitleCell(report::ReportTable& t, StepTrap& g, int index, double width, bool removeTop,
               bool removeBottom, const std::string& text) {
    g.Step([&] {
        auto& c = t.Cell(index);
        StyleCell(c, true, report::kAlignCentre, width, true, removeTop, removeBottom);
        c.SetText(text);
        t.MarkCell(c);
    });
}

}  // namespace

void AddHourlySystemRow(long& counter, report::ReportTable& t) {
    counter = t.CellCount();
    t.AddCells(11);
    for (int k = 1; k <= 11; ++k)
        StyleCell(t.Cell(static_cast<int>(counter + k)), k == 1, report::kAlignCentre,
                  kSystemWidths[k - 1], false, false, false);
}

void AddHourlyZoneRow(long& counter, report::ReportTable& t) {
    counter = t.CellCount();
    t.AddCells(10);
    for (int k = 1; k <= 10; ++k)
        StyleCell(t.Cell(static_cast<int>(counter + k)), k == 1, report::kAlignCentre,
                  kZoneWidths[k - 1], false, false, false);
}

void MakeHourlySystemLoads(CSysReports& rep) {
    StepTrap range = TableTrap(rep, "Hourly Air System Design Day Loads");
    MonthRange r;
    if (!ReadRange(rep, range, kHourlySystem, r)) return range.Tell();
    auto& doc = *rep.DocumentObject();
    bool vent = false;
    range.Step([&] {
        const auto& gen = rep.AirSystem().General();
        vent = gen.EquipmentClass() == EquipmentClass::TerminalUnits ||
               gen.SystemType() == SystemType::TemperingVentilation;
    });
    const std::string t13 = "(" +
                            CellText(
                                range, [&] { return UnitText(rep, 13); }, "") +
                            ")";
    const std::string t28 = "(" +
                            CellText(
                                range, [&] { return UnitText(rep, 28); }, "") +
                            ")";
    const std::string t38 = "(" +
                            CellText(
                                range, [&] { return UnitText(rep, 38); }, "") +
                            ")";
    const std::string heads[4][11] = {
        {" ", " ", vent ? "COMMON" : " ", "CENTRAL", "CENTRAL", "CENTRAL", vent ? "VENT" : " ",
         vent ? "VENT" : " ", " ", " ", "ZONE"},
        {" ", "OA", vent ? "VENT" : "SUPPLY", "COOLING", "COOLING", "HEATING",
         vent ? "COOLING" : "PRECOOL", vent ? "HEATING" : "PREHEAT", "TERMINAL", "TERMINAL",
         "HEATING"},
        {" ", "TEMP", "AIRFLOW", "SENSIBLE", "TOTAL", "COIL", "COIL", "COIL", "COOLING", "HEATING",
         "UNIT"},
        {"Hour", t38, t13, t28, t28, t28, t28, t28, t28, t28, t28}};
    // Plain accessor functions rather than member pointers: GCC 12 with the address and
    // undefined-behaviour sanitizers read the airflow for every column of a member-pointer
    // table here, so the sanitizer build could not check this report.
    struct Column {
        float (*value)(const CCHourlyAir&);
        int unit;
        const char* pattern;
    };
    const Column columns[9] = {
        {[](const CCHourlyAir& a) { return a.AirFlow(); }, 13, "######0"},
        {[](const CCHourlyAir& a) { return a.CentCoolSens(); }, 28, "####0.0"},
        {[](const CCHourlyAir& a) { return a.CentCoolTot(); }, 28, "####0.0"},
        {[](const CCHourlyAir& a) { return a.CentHeat(); }, 28, "#####0.0"},
        {[](const CCHourlyAir& a) { return a.Precool(); }, 28, "#####0.0"},
        {[](const CCHourlyAir& a) { return a.Preheat(); }, 28, "#####0.0"},
        {[](const CCHourlyAir& a) { return a.TermCool(); }, 28, "#####0.0"},
        {[](const CCHourlyAir& a) { return a.TermHeat(); }, 28, "#####0.0"},
        {[](const CCHourlyAir& a) { return a.ZoneHeat(); }, 28, "#####0.0"}};

    long sinceBreak = 0;
    for (long k = 1; k <= r.Count(); ++k) {
        const int month = MonthRange::Month(r.first + k - 1);
        StepTrap g =
            TableTrap(rep, "Hourly Air System Design Day Loads, " + DesignMonthName(month));
        report::ReportTable t;
        t.SetDocument(doc);
        g.Step([&] { t.AddCells(1); });
        TitleCell(t, g, 1, 7.44, false, true, "DESIGN MONTH: " + Upper(DesignMonthName(month)));
        const long counter = t.CellCount();
        g.Step([&] { t.AddCells(44); });
        HeadingRows(t, g, counter, kSystemWidths, report::kAlignRight, heads);
        for (int h = 0; h < 24; ++h) {
            long row = 0;
            if (!g.Step([&] { AddHourlySystemRow(row, t); })) continue;
            g.Step([&] { t.Cell(static_cast<int>(row + 1)).SetText(HourText(h)); });
            const std::string oa = CellText(
                g,
                [&] {
                    return DisplayValue(
                        rep,
                        Need(rep.DesignLoad()->Weather()).DB(month, static_cast<std::int16_t>(h)),
                        38, "##0.0");
                },
                "");
            g.Step([&] { t.Cell(static_cast<int>(row + 2)).SetText(oa); });
            for (int c = 0; c < 9; ++c) {
                const std::string text = CellText(
                    g,
                    [&] {
                        auto& rec = Need(Need(rep.DesignLoad()->HLAir())
                                             .HourlyAir(month, static_cast<std::int16_t>(h)));
                        return DisplayValue(rep, columns[c].value(rec), columns[c].unit,
                                            columns[c].pattern);
                    },
                    "");
                g.Step([&] { t.Cell(static_cast<int>(row + 3 + c)).SetText(text); });
            }
        }
        WriteTable(rep, t, g);
        g.Step([&] { doc.AddBlankLines(1); });
        g.Step([&] { doc.AddBlankLines(1); });
        ++sinceBreak;
        g.Step([&] { SetProgress(rep, k, r.Count()); });
        if (k < r.Count() && sinceBreak == 2) {
            g.Step([&] { doc.InsertBreak(2); });
            sinceBreak = 0;
        }
        g.Tell();
    }
    range.Tell();
}

void MakeHourlyZoneLoads(CSysReports& rep) {
    StepTrap start = TableTrap(rep, "Hourly Zone Loads");
    MonthRange r;
    if (!ReadRange(rep, start, kHourlyZone, r)) return start.Tell();
    int zones = 0;
    if (!start.Step([&] { zones = rep.AirSystem().General().NumberOfZones(); }))
        return start.Tell();
    auto& doc = *rep.DocumentObject();
    const std::string t13 = "(" +
                            CellText(
                                start, [&] { return UnitText(rep, 13); }, "") +
                            ")";
    const std::string t27 = "(" +
                            CellText(
                                start, [&] { return UnitText(rep, 27); }, "") +
                            ")";
    const std::string t38 = "(" +
                            CellText(
                                start, [&] { return UnitText(rep, 38); }, "") +
                            ")";
    const std::string heads[4][10] = {
        {" ", " ", " ", " ", " ", "ZONE", " ", "TERMINAL", "TERMINAL", "ZONE"},
        {" ", "OA", "ZONE", " ", "ZONE", "SENSIBLE", "ZONE", "COOLING", "HEATING", "HEATING"},
        {" ", "TEMP", "TEMP", "RH", "AIRFLOW", "LOAD", "COND", "COIL", "COIL", "UNIT"},
        {"Hour", t38, t38, "(%)", t13, t27, t27, t27, t27, t27}};
    struct Column {
        float (CCHourlyZone::*member)() const;
        int unit;
        const char* pattern;
    };
    const Column columns[6] = {
        {&CCHourlyZone::SupplyCFM, 13, "######0.0"}, {&CCHourlyZone::SensLoad, 27, "######0.0"},
        {&CCHourlyZone::ZoneCond, 27, "######0.0"},  {&CCHourlyZone::TermCoolTot, 27, "######0.0"},
        {&CCHourlyZone::TermHeat, 27, "######0.0"},  {&CCHourlyZone::ZoneHeat, 27, "######0.0"}};

    const long tables = static_cast<long>(zones) * r.Count();
    long written = 0, sinceBreak = 0;
    for (int zone = 1; zone <= zones; ++zone) {
        const auto z = static_cast<std::int16_t>(zone);
        for (long k = 1; k <= r.Count(); ++k) {
            const int month = MonthRange::Month(r.first + k - 1);
            StepTrap g = TableTrap(rep, "Hourly Zone Loads, zone " + std::to_string(zone) + ", " +
                                            DesignMonthName(month));
            report::ReportTable t;
            t.SetDocument(doc);
            g.Step([&] { t.AddCells(2); });
            const std::string name = CellText(
                g, [&] { return rep.AirSystem().Zone(zone).Name(); }, "");
            TitleCell(t, g, 1, 7.2, false, true, "ZONE: " + name);
            TitleCell(t, g, 2, 7.2, true, false, "DESIGN MONTH: " + Upper(DesignMonthName(month)));
            const long counter = t.CellCount();
            g.Step([&] { t.AddCells(40); });
            HeadingRows(t, g, counter, kZoneWidths, report::kAlignCentre, heads);
            auto record = [&](int h) -> CCHourlyZone& {
                return Need(Need(rep.DesignLoad()->HLZone(z))
                                .HLZoneClg(month, static_cast<std::int16_t>(h)));
            };
            for (int h = 0; h < 24; ++h) {
                long row = 0;
                if (!g.Step([&] { AddHourlyZoneRow(row, t); })) continue;
                std::string texts[10];
                texts[0] = HourText(h);
                texts[1] = CellText(
                    g,
                    [&] {
                        return DisplayValue(rep,
                                            Need(rep.DesignLoad()->Weather())
                                                .DB(month, static_cast<std::int16_t>(h)),
                                            38, "##0.0");
                    },
                    "");
                texts[2] = CellText(
                    g, [&] { return DisplayValue(rep, record(h).DB(), 38, "##0.0"); }, "");
                texts[3] = CellText(
                    g,
                    [&] {
                        const std::int16_t rh = record(h).RH();
                        if (rh <= 1) return std::string("-");
                        return DisplayValue(rep, static_cast<float>(rh), 0, "##0");
                    },
                    "");
                for (int c = 0; c < 6; ++c)
                    texts[4 + c] = CellText(
                        g,
                        [&] {
                            return Format(
                                Display(rep, (record(h).*columns[c].member)(), columns[c].unit),
                                columns[c].pattern);
                        },
                        "");
                for (int c = 0; c < 10; ++c)
                    g.Step([&] { t.Cell(static_cast<int>(row + 1 + c)).SetText(texts[c]); });
            }
            WriteTable(rep, t, g);
            g.Step([&] { doc.AddBlankLines(1); });
            ++written;
            // Two tables a page, across zones: a break after every second table that has
            // another after it.
            if (++sinceBreak == 2 && written < tables) {
                g.Step([&] { doc.InsertBreak(2); });
                sinceBreak = 0;
            }
            g.Tell();
        }
        start.Step([&] { SetProgress(rep, zone, zones); });
    }
    start.Tell();
}

// ---- Graphs ----

void DrawHourlySystemGraph(CSysReports& rep, int month) {
    report::Pego& g = rep.Viewer().repGraph;
    for (int code : {17, 2, 3}) g.SetCommand(code);
    g.SetLimitValue(1000000);
    g.SetSeriesCount(2);
    g.SetPointCount(24);
    g.SetGraphTitle("Data for " + DesignMonthName(month));
    g.SetGraphSubtitle(" ");
    g.SetPointValueLabels(0);
    g.SetYHeadroom(1);
    g.SetValueLabelSize(1.07);
    g.SetMissingValue(-999999);
    g.SetPlotStyle(16);
    g.SetModeC(0);
    g.SetModeD(2);
    g.SetXAxisTitle("Hour of Day");
    g.SetYAxisTitle("Load ( " + UnitText(rep, 28) + " )");
    g.SetSeriesName(0, "Total Cooling");
    g.SetSeriesName(1, "Total Heating");
    g.SetSeriesLineStyle(0, 0);
    g.SetSeriesColor(0, kBlue);
    g.SetSeriesLineStyle(1, 0);
    g.SetSeriesColor(1, kRed);
    g.SetBackColor(report::kWhite);
    g.SetYScaleOnRight(0);
    g.SetShowLegend(-1);
    g.SetYScaleMode(3);
    g.SetYScaleMin(0);
    g.SetYScaleMax(103);
    float largest = 0;
    auto& hl = Need(rep.DesignLoad()->HLAir());
    for (int h = 0; h < 24; ++h) {
        g.SetPointName(h, Format(h, "00"));
        auto& r = Need(hl.HourlyAir(month, static_cast<std::int16_t>(h)));
        const float cooling = Display(rep, r.Precool() + r.CentCoolTot() + r.TermCool(), 28);
        if (cooling > largest) largest = cooling;
        g.SetValue(0, h, cooling);
        const float heating =
            Display(rep, r.Preheat() + r.CentHeat() + r.TermHeat() + r.ZoneHeat(), 28);
        if (heating > largest) largest = heating;
        g.SetValue(1, h, heating);
    }
    g.SetYScaleMax(static_cast<double>(largest + largest * 0.03f));
    g.SetCommand(0);
    g.CopyToClipboard(16510, 10160);
}

void DrawHourlyZoneGraph(CSysReports& rep, int zone, int month) {
    report::Pego& g = rep.Viewer().repGraph;
    g.SetCommand(0);
    g.SetLimitValue(1000000);
    g.SetSeriesCount(2);
    g.SetPointCount(24);
    g.SetGraphTitle("Zone: " + rep.AirSystem().Zone(zone).Name());
    g.SetGraphSubtitle("Data for " + DesignMonthName(month));
    g.SetXAxisTitle("Hour of Day");
    g.SetYAxisTitle(UnitText(rep, 27));
    g.SetSeriesName(0, "Zone Sensible");
    g.SetSeriesName(1, "Zone Conditioning");
    g.SetSeriesColor(0, report::kBlack);
    g.SetSeriesColor(1, kBlue);
    g.SetSeriesLineStyle(0, 0);
    g.SetSeriesLineStyle(1, 0);
    g.SetBackColor(report::kWhite);
    g.SetPointValueLabels(0);
    g.SetYHeadroom(1);
    g.SetValueLabelSize(1.03);
    g.SetPlotStyle(16);
    g.SetModeC(0);
    g.SetModeD(2);
    g.SetMissingValue(-999999);
    g.SetYScaleOnRight(0);
    g.SetShowLegend(-1);
    g.SetYScaleMode(3);
    g.SetYScaleMin(0);
    g.SetYScaleMax(103);
    float largest = 0, smallest = 0;
    auto& hl = Need(rep.DesignLoad()->HLZone(static_cast<std::int16_t>(zone)));
    for (int h = 0; h < 24; ++h) {
        g.SetPointName(h, Format(h, "00"));
        auto& r = Need(hl.HLZoneClg(month, static_cast<std::int16_t>(h)));
        const float sensible = Display(rep, r.SensLoad(), 27);
        largest = std::max(largest, sensible);
        smallest = std::min(smallest, sensible);
        g.SetValue(0, h, sensible);
        const float cond = Display(rep, r.ZoneCond(), 27);
        largest = std::max(largest, cond);
        smallest = std::min(smallest, cond);
        g.SetValue(1, h, cond);
    }
    g.SetYScaleMax(static_cast<double>(largest + largest * 0.03f));
    g.SetYScaleMin(static_cast<double>(smallest + smallest * 0.03f));
    g.SetCommand(0);
    g.CopyToClipboard(16510, 10160);
}

}  // namespace m44::qzt::designloads
