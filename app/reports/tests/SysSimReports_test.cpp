// The air-system simulation reports through the driver, on a system whose results the test
// stores: monthly graph, daily and hourly tables, graphs and text exports, unmet loads and
// zone temperatures; checked against hand-worked sums, calendar facts and NIST factors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "app/reports/SimResults.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "app/setup/InstallationStep.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/weather/SimWeatherYear.h"

namespace m44::qzt::testing {

namespace fs = std::filesystem;
using forms::testing::FormDriver;

namespace {

// NIST: 1 Btu(IT) = 1055.056 J, so 1 kBtu = 1.055056 MJ; 1 Btu/h = 0.29307107 W.
constexpr double kMJPerKBtu = 1.05505585;
constexpr double kKWPerMBH = 0.29307107;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string LineWith(const std::string& dump, const std::string& start) {
    const std::size_t at = dump.find(start);
    if (at == std::string::npos) return {};
    return dump.substr(at, dump.find('\n', at) - at);
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

class SimReports : public ReportRun {
  protected:
    void SetUp() override {
        ReportRun::SetUp();
        StartWithDriver();
        SaveProjectAs("Reports");
        // What the installation writes into the program folder.
        items::BuildProgramDataDatabase(state->paths.g_szProgramDataDb);
    }
    // Outputs `ids`: the first holds 1.0 every hour, the others the hour's number.
    void StoreOutputs(long index, const std::vector<int>& ids) {
        ChangeSystem(index, [&](items::AirSystemData& a) {
            a.General().SetOutputCount(static_cast<std::int16_t>(ids.size()));
            for (std::size_t i = 0; i < ids.size(); ++i)
                a.General().SetOutputFlag(static_cast<std::int16_t>(ids[i]),
                                          static_cast<int>(i + 1));
            a.Outputs().SetCount(static_cast<int>(ids.size()));
            for (int p = 1; p <= static_cast<int>(ids.size()); ++p)
                for (int h = 1; h <= items::HourlySeries::kHours; ++h)
                    a.Outputs().Item(p).SetValue(h, p == 1 ? 1.0f : static_cast<float>(h));
        });
    }
    // One year of constant simulation weather whose January 1 is a Thursday.
    void StoreWeather(float dryBulb, float humidityRatio, std::int16_t janOne = 4) {
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        w.SetSimDataFileName(state->paths.g_szSimWeatherFile);
        w.SetSimHourlyFileName(state->paths.g_szHourlyWeatherFile);
        items::SimWeatherSite site;
        site.city = "Constant";
        site.dataType = "SYNTHETIC";
        items::SimWeatherHours hours;
        hours.Resize();
        std::fill(hours.dryBulb.begin(), hours.dryBulb.end(), dryBulb);
        std::fill(hours.humidityRatio.begin(), hours.humidityRatio.end(), humidityRatio);
        w.SetSimulationWeather(site, hours);
        w.SetJanFirstDay(janOne);
        ASSERT_TRUE(w.Save(items::WeatherData::kSimulation));
        w.Database()->Close();
    }
    // The reports of this run: every earlier choice cleared, then `f`.
    void Choose(std::function<void(SystemSimOptions&)> f) {
        onDialog = [f](ReportOptions& o) {
            auto& s = o.SystemSimulation();
            for (std::int16_t i = 0; i <= 4; ++i) s.SetTableSelected(i, false);
            for (std::int16_t i = 0; i <= 2; ++i) {
                s.SetGraphSelected(i, false);
                s.SetTextSelected(i, false);
                s.SetGraphOutput(i, 0);
            }
            f(s);
        };
    }
    void RunSim(long index) {
        ExpectViewer();
        Run(rmSimulation, rcSystems, {static_cast<double>(index)});
    }
    std::string TextFile(const std::string& kind, const std::string& name) const {
        return state->PDS().Project()->JobPath() + "/QZT42_" + kind + "_" + name + ".txt";
    }
    void SI() { state->input.UnitCaption().UnitType(1); }
    // The values of line `s` of the shown graph `graph`.
    std::vector<double> Values(std::size_t graph, int s) const {
        if (graph >= graphs.size() || s >= graphs[graph].seriesCount) return {};
        const auto& v = graphs[graph].values[static_cast<std::size_t>(s)];
        return std::vector<double>(v.begin(), v.end());
    }
};

// Month sums of "1.0 every hour" are the month's hours; of "value = hour" the sums of the
// hour numbers: January 1 + ... + 744 = 744 x 745 / 2 = 277,140; December 8017 .. 8760:
// 744 x (8017 + 8760) / 2 = 6,241,044.
TEST_F(SimReports, MonthlyGraphOfChosenLinesInIPAndSI) {
    const long a = NewSystem("AHU-1");
    StoreOutputs(a, {1, 151});
    Choose([](SystemSimOptions& o) {
        o.SetGraphSelected(0, true);
        o.SetGraphOutput(0, 1);
        o.SetGraphOutput(1, 151);
        o.SetGraphOutput(2, 2);  // kept by no output of this system
    });
    RunSim(a);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& g = shown[0];
    EXPECT_EQ(g.substr(0, g.find('\n')),
              "Monthly Simulation Results for AHU-1|A" + std::to_string(a) + "MSR-G.RTF");
    EXPECT_NE(g.find("PICTURE code 1 6.5x4.5 in"), std::string::npos);
    EXPECT_NE(g.find("points 12: Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"),
              std::string::npos);
    const std::vector<double> hours = Values(0, 0), sums = Values(0, 1), absent = Values(0, 2);
    ASSERT_EQ(hours.size(), 12u);
    EXPECT_EQ(hours[0], 744);
    EXPECT_EQ(hours[1], 672);
    ASSERT_EQ(sums.size(), 12u);
    EXPECT_EQ(sums[0], 277140);
    EXPECT_EQ(sums[11], 6241044);
    ASSERT_EQ(absent.size(), 12u);
    for (double v : absent) EXPECT_EQ(v, -999999) << "missing, drawn as missing";
    // Blue, red, green.
    EXPECT_NE(LineWith(g, "series 0").find("&HFF0000"), std::string::npos);
    EXPECT_NE(LineWith(g, "series 1").find("&H0000FF"), std::string::npos);
    EXPECT_NE(LineWith(g, "series 2").find("&H008000"), std::string::npos);
    EXPECT_NE(LineWith(g, "series 0").find("Central Cooling Coil Load (kBTU)"), std::string::npos);

    // SI: kBtu to MJ by the NIST factor; the absent line keeps the missing value unconverted.
    SI();
    RunSim(a);
    ASSERT_EQ(shown.size(), 1u);
    const std::vector<double> mj = Values(0, 0), absentSI = Values(0, 2);
    ASSERT_EQ(mj.size(), 12u);
    EXPECT_NEAR(mj[0], 744 * kMJPerKBtu, 0.01);
    EXPECT_NEAR(mj[1], 672 * kMJPerKBtu, 0.01);
    for (double v : absentSI) EXPECT_EQ(v, -999999);
    EXPECT_NE(LineWith(shown[0], "x \"Month\" y \"MJ\"").size(), 0u);
}

// A two-pipe fan coil's zone held at the model's 130 F limit every hour of the year, with the
// unmet cooling load of the annual simulation's hand-worked case (6,000 W x 3.412 - 125 x
// (130 - 75) = 13.597 MBH): the system's own output list keeps its zones' unmet loads, and the
// monthly results show them beside its loads, January 744 x 13.597 = 10,116 kBtu and the year
// 8,760 x 13.597 = 119,110 kBtu, the heating side none.
TEST_F(SimReports, MonthlyResultsShowTheHeatTheZonesWereLeftWith) {
    const long a = NewSystem("FCU-2");
    constexpr float kUnmet = 13.597f;  // MBH
    ChangeSystem(a, [&](items::AirSystemData& s) {
        s.General().SetSystemType(SystemType::TwoPipeFanCoil);
        s.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        s.General().SetNumberOfZones(1);
        ASSERT_TRUE(s.General().SetOutputFlags());
        ASSERT_GT(s.General().OutputPosition(OutputId::ZoneUnmetCoolingLoad), 0);
        ASSERT_GT(s.General().OutputPosition(OutputId::ZoneUnmetHeatingLoad), 0);
        auto cooling = s.OutputItem(OutputId::ZoneUnmetCoolingLoad);
        for (int h = 1; h <= items::HourlySeries::kHours; ++h) cooling.SetValue(h, kUnmet);
    });
    Choose([](SystemSimOptions& o) { o.SetTableSelected(0, true); });
    RunSim(a);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& t = shown[0];
    // The quoted text of each cell of a table row of the dump.
    const auto cells = [](const std::string& row) {
        std::vector<std::string> out;
        for (std::size_t at = row.find(" \""); at != std::string::npos;
             at = row.find(" \"", at + 1)) {
            const std::size_t end = row.find('"', at + 2);
            out.push_back(row.substr(at + 2, end - at - 2));
            at = end;
        }
        return out;
    };
    const auto heading = cells(LineWith(t, "    ROW h0.1875: [0.875 c \"Month\""));
    const auto column = [&](const std::string& label) {
        return std::find(heading.begin(), heading.end(), label + "\\r\\n(kBTU)") - heading.begin();
    };
    const auto cooling = column("Zone Unmet Cooling Load"),
               heating = column("Zone Unmet Heating Load");
    ASSERT_LT(cooling, static_cast<long>(heading.size())) << LineWith(t, "\"Month\"");
    ASSERT_LT(heating, static_cast<long>(heading.size()));
    const auto january = cells(LineWith(t, "[0.875 l \"January\""));
    const auto total = cells(LineWith(t, "[0.875 r \"Total\""));
    ASSERT_EQ(january.size(), heading.size());
    ASSERT_EQ(total.size(), heading.size());
    EXPECT_EQ(january[static_cast<std::size_t>(cooling)], "10116");
    EXPECT_EQ(total[static_cast<std::size_t>(cooling)], "119110");
    EXPECT_EQ(total[static_cast<std::size_t>(heating)], "0");
}

// An hourly graph whose one line the system does not keep has no value to scale by: its
// axis runs to 0, not to the -99,999 the search for the largest value starts from (scaled up
// by 3 % to -102,996.97).
TEST_F(SimReports, AnHourlyGraphOfNoValuesKeepsNoSentinelScale) {
    const long a = NewSystem("AHU-1");
    StoreOutputs(a, {1, 151});
    StoreWeather(75.0f, 0.01f);
    Choose([](SystemSimOptions& o) {
        o.SetGraphSelected(2, true);
        o.SetStart(2, 7, 4);
        o.SetEnd(2, 7, 4);
        o.SetGraphOutput(0, OutputId::CentralHeatingCoilLoad);
    });
    RunSim(a);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(graphs[0].yScaleMax, 0.0);
    // A line of values keeps its own scale: hours 4,417 .. 4,440 of July 4, the largest
    // 4,440 x 1.03 = 4,573.2.
    Choose([](SystemSimOptions& o) {
        o.SetGraphSelected(2, true);
        o.SetStart(2, 7, 4);
        o.SetEnd(2, 7, 4);
        o.SetGraphOutput(0, 151);
    });
    RunSim(a);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_NEAR(graphs[0].yScaleMax, 4440.0 * 1.03, 1e-6);
}

TEST_F(SimReports, GraphRefusals) {
    const long a = NewSystem("AHU-1"), none = NewSystem("AHU-0");
    StoreOutputs(a, {1, 151});
    // "Graph" ticked with line 1 empty, whatever lines 2 and 3 hold: each graph shows the
    // system's first output, never the message that nothing was chosen.
    Choose([](SystemSimOptions& o) {
        for (std::int16_t i = 0; i <= 2; ++i) o.SetGraphSelected(i, true);
        o.SetGraphOutput(1, 151);
    });
    RunSim(a);
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& s : shown) {
        EXPECT_EQ(s.find("no graph options were specified"), std::string::npos) << s;
        EXPECT_NE(LineWith(s, "series 0").find("Central Cooling Coil Load"), std::string::npos)
            << s;
        EXPECT_EQ(LineWith(s, "series 1"), "") << "one line";
    }
    const std::vector<double> months = Values(0, 0);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[0], 744) << "the first output's January sum";
    // A system without outputs: that message first.
    Choose([](SystemSimOptions& o) {
        o.SetGraphSelected(0, true);
        o.SetGraphOutput(0, 1);
    });
    RunSim(none);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("The graph could not be generated because the number of outputs in "
                            "this system is zero."),
              std::string::npos);
}

// February 1 is day 32 (hours 745 to 768); a day's sum of the hour numbers is 24 x first + 276.
TEST_F(SimReports, DailyTablesGraphAndExportOfFebruary) {
    const long a = NewSystem("AHU:1");
    // Eight outputs: two tables of 7 and 1 columns.
    std::vector<int> ids;
    for (const auto& r : items::OutputTable())
        if (ids.size() < 8) ids.push_back(r.id);
    StoreOutputs(a, ids);
    Choose([&ids](SystemSimOptions& o) {
        o.SetTableSelected(1, true);
        o.SetGraphSelected(1, true);
        o.SetTextSelected(1, true);
        o.SetStart(1, 2, 1);
        o.SetGraphOutput(0, static_cast<std::int16_t>(ids[1]));
    });
    RunSim(a);
    ASSERT_EQ(shown.size(), 2u);
    const std::string& t = shown[0];
    EXPECT_NE(t.find("Daily Air System Simulation Results for February (Table 1) :"),
              std::string::npos);
    EXPECT_NE(t.find("Daily Air System Simulation Results for February (Table 2) :"),
              std::string::npos);
    EXPECT_EQ(Count(t, "PAGE BREAK"), 1);
    // Heading, 28 days and the total, twice.
    EXPECT_EQ(Count(t, "    ROW"), 2 * 30);
    const std::string day1 = LineWith(t, "    ROW h0.1875: [0.875 r \"1\" b");
    EXPECT_NE(day1.find("\"24\""), std::string::npos);
    EXPECT_NE(day1.find("\"18156\""), std::string::npos);
    const std::string day28 = LineWith(t, "    ROW h0.1875: [0.875 r \"28\" b");
    EXPECT_NE(day28.find("\"33708\""), std::string::npos) << day28;
    // Totals: 672 hours; hours 745..1416 sum to 672 x (745 + 1416) / 2 = 726,096.
    const std::string total = LineWith(t, "[0.875 r \"Total\"");
    EXPECT_NE(total.find("\"672\""), std::string::npos);
    EXPECT_NE(total.find("\"726096\""), std::string::npos);

    const std::string& g = shown[1];
    EXPECT_NE(g.find("Pego \"Daily Simulation Results for February\""), std::string::npos);
    EXPECT_NE(g.find("x \"Day of Month\""), std::string::npos);
    EXPECT_NE(g.find("points 28: 1 2 3"), std::string::npos);
    const std::vector<double> v = Values(0, 0);
    ASSERT_EQ(v.size(), 28u);
    EXPECT_EQ(v[0], 18156);
    EXPECT_EQ(v[27], 33708);
    EXPECT_NE(g.find("92=28"), std::string::npos);

    // The export: "~" for the colon in the file name, the name as stored in the title.
    const std::vector<std::string> lines = Lines(ReadFile(TextFile("Daily", "AHU~1")));
    ASSERT_EQ(lines.size(), 1u + 8 + 1 + 28);
    EXPECT_EQ(lines[0], "Daily Simulation Results for AHU:1");
    EXPECT_EQ(lines[8].substr(0, 26), "      Month          Day  ");
    EXPECT_EQ(
        lines[9], std::string(11, '-') + [] {
            std::string s;
            for (int i = 0; i < 9; ++i) s += "  " + std::string(11, '-');
            return s;
        }());
    EXPECT_EQ(lines[10].substr(0, 39), "        Feb            1           24  ");
    EXPECT_EQ(lines[10].size(), 11u + 9 * 13);
    EXPECT_EQ(lines[37].substr(0, 50), "        Feb           28           24        33708");
}

// A simulated year whose January 1 is a Thursday: December 30 a Wednesday and December 31 a
// Thursday (365 days: 52 weeks and a day), January 2 a Friday; the days of December 30 to
// January 2 are 364, 365, 1, 2 and their hours 8713..8760, 1..48.
TEST_F(SimReports, HourlyResultsOverTheYearsEnd) {
    const long a = NewSystem("AHU-1");
    StoreOutputs(a, {1, 151});
    // The ASHRAE Handbook of Fundamentals' worked example (chapter 1): air at 100 F dry bulb,
    // 65 F thermodynamic wet bulb and 14.696 psia has W = 0.00523 lb/lb (from pws* = 0.30578
    // psia, Ws* = 0.013216 lb/lb).
    StoreWeather(100.0f, 0.00523f);
    Choose([](SystemSimOptions& o) {
        o.SetTableSelected(2, true);
        o.SetGraphSelected(2, true);
        o.SetTextSelected(2, true);
        o.SetStart(2, 12, 30);
        o.SetEnd(2, 1, 2);
        o.SetGraphOutput(0, 151);
    });
    RunSim(a);
    ASSERT_EQ(shown.size(), 2u);
    const std::string& t = shown[0];
    const char* titles[] = {
        "Table 1.1  Hourly Air System Simulation Results for Wednesday, "
        "December 30",
        "Table 2.1  Hourly Air System Simulation Results for Thursday, "
        "December 31",
        "Table 3.1  Hourly Air System Simulation Results for Thursday, "
        "January 1",
        "Table 4.1  Hourly Air System Simulation Results for Friday, January 2"};
    std::size_t at = 0;
    for (const char* title : titles) {
        const std::size_t next = t.find(title);
        ASSERT_NE(next, std::string::npos) << title;
        EXPECT_GT(next, at) << "in order";
        at = next;
    }
    EXPECT_NE(LineWith(t, "    ROW h0.1875: [0.875 r \"0000\" b").find("\"8713.0\""),
              std::string::npos);
    EXPECT_NE(LineWith(t, "    ROW h0.1875: [0.875 r \"2300\" b").find("\"8736.0\""),
              std::string::npos);
    EXPECT_EQ(Count(t, "\"2300\""), 4);
    // January 2, 2300 is hour 48; the day's total 25 + ... + 48 = 876.
    EXPECT_NE(t.find("\"48.0\""), std::string::npos);
    EXPECT_NE(t.find("\"876.0\""), std::string::npos);
    EXPECT_EQ(Count(t, "PAGE BREAK"), 0);

    const std::string& g = shown[1];
    EXPECT_NE(g.find("landscape"), std::string::npos);
    EXPECT_NE(g.find("Hourly Simulation Results for Wednesday, December 30 (day 364) thru "
                     "Friday, January 2 (day 2)"),
              std::string::npos);
    EXPECT_NE(g.find("PICTURE code 1 8.75x4.75 in"), std::string::npos);
    EXPECT_NE(g.find("x \"Day of Year\""), std::string::npos);
    const std::string points = LineWith(g, "points 96:");
    EXPECT_EQ(points.find(" 364 364"), 10u);
    EXPECT_NE(points.find("365 1 1"), std::string::npos);
    const std::vector<double> v = Values(0, 0);
    ASSERT_EQ(v.size(), 96u);
    EXPECT_EQ(v[0], 8713);
    EXPECT_EQ(v[47], 8760);
    EXPECT_EQ(v[48], 1);
    EXPECT_EQ(v[95], 48);
    EXPECT_NE(g.find("92=24"), std::string::npos);

    const std::vector<std::string> lines = Lines(ReadFile(TextFile("Hourly", "AHU-1")));
    ASSERT_EQ(lines.size(), 1u + 8 + 1 + 96);
    EXPECT_EQ(lines[8].substr(0, 39), "      Month          Day         Hour  ");
    EXPECT_EQ(lines[6].substr(39, 24), "   Dry-Bulb     Wet-Bulb");
    // UTF-8: the degree sign is two bytes and one character; the columns stay 11 characters.
    EXPECT_EQ(lines[8].substr(39, 26), "       (°F)         (°F)");
    EXPECT_EQ(Len(lines[8]), Len(lines[9])) << "the unit line as wide as the data lines";
    EXPECT_EQ(lines[9].size(), 11u * 7 + 2 * 6) << "five leading fields and two outputs";
    EXPECT_EQ(lines[10].substr(0, 39), "        Dec           30            0  ");
    EXPECT_EQ(lines[10].substr(39, 11), "      100.0");
    const double wetBulb = std::stod(lines[10].substr(52, 11));
    EXPECT_NEAR(wetBulb, 65.0, 0.1);
    EXPECT_EQ(lines[10].substr(lines[10].size() - 11), "     8713.0");
    EXPECT_EQ(lines[58].substr(0, 39), "        Jan            1            0  ");
    EXPECT_EQ(lines[58].substr(lines[58].size() - 11), "        1.0");
    EXPECT_EQ(lines.back().substr(lines.back().size() - 11), "       48.0");
}

TEST_F(SimReports, HourlyGraphDayLabelSteps) {
    const long a = NewSystem("AHU-1");
    StoreOutputs(a, {1, 151});
    StoreWeather(75.0f, 0.01f);
    struct Case {
        std::int16_t sm, sd, em, ed;
        const char* step;  // empty: one day
    };
    for (const Case& c :
         {Case{7, 4, 7, 4, ""}, Case{1, 1, 2, 20, "92=48"}, Case{1, 1, 12, 31, "92=192"}}) {
        Choose([c](SystemSimOptions& o) {
            o.SetGraphSelected(2, true);
            o.SetStart(2, c.sm, c.sd);
            o.SetEnd(2, c.em, c.ed);
            o.SetGraphOutput(0, 151);
        });
        RunSim(a);
        ASSERT_EQ(shown.size(), 1u);
        if (*c.step) {
            EXPECT_NE(shown[0].find(c.step), std::string::npos) << c.step;
        } else {
            // July 4 of a year starting on a Thursday is a Saturday.
            EXPECT_NE(shown[0].find("for Saturday, July 4 (day 185) thru Saturday, July 4 (day "
                                    "185)"),
                      std::string::npos);
            EXPECT_NE(shown[0].find("points 24: 00 01 02"), std::string::npos);
            EXPECT_NE(shown[0].find("x \"Hour of Day\""), std::string::npos);
        }
    }
}

TEST_F(SimReports, UnmetLoadBlocksRolesAndRoundedTotals) {
    const long a = NewSystem("AHU-1");
    ChangeSystem(a, [](items::AirSystemData& s) {
        s.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        auto& u = s.UnmetLoads();
        for (int unit : {2, 5}) {
            u.SetEquipmentUsed(true, unit);
            u.SetEquipmentName(unit == 2 ? "Air-Cooled DX" : "Electric Resistance", unit);
            for (int m = 1; m <= 12; ++m) {
                const int at = items::UnmetLoadStatistics::At(unit, m);
                u.SetHoursSufficient(600.4f, at);
                u.SetHoursShort0To5(10.4f, at);
                u.SetHoursShort5To10(5.3f, at);
                u.SetHoursShortOver10(2.6f, at);
            }
        }
    });
    Choose([](SystemSimOptions& o) { o.SetTableSelected(3, true); });
    RunSim(a);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_NE(s.find("1. Unmet Load Statistics - Vent Heating Unit - Air-Cooled DX"),
              std::string::npos);
    EXPECT_NE(s.find("2. Unmet Load Statistics - Terminal Cooling Unit - Electric Resistance"),
              std::string::npos);
    // 18.3 unmet hours show as 18, 618.7 in all as 619.
    const std::string jan = LineWith(s, "[0.875 l \"January\"");
    for (const char* v : {"\"600\"", "\"10\"", "\"5\"", "\"3\"", "\"18\"", "\"619\""})
        EXPECT_NE(jan.find(v), std::string::npos) << v;
    // Totals rounded after every month: 600.4 twelve times gives 7200 (not 7205), 2.6 gives
    // 3, 6, 9, ... 36, 618.7 gives 619 a month, 7428.
    const std::string total = LineWith(s, "[0.875 r \"Total\"");
    for (const char* v : {"\"7200\"", "\"120\"", "\"60\"", "\"36\"", "\"216\"", "\"7428\""})
        EXPECT_NE(total.find(v), std::string::npos) << v << " in " << total;
    EXPECT_EQ(Count(s, "    ROW"), 2 * 14);

    ChangeSystem(a, [](items::AirSystemData& s2) {
        s2.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    });
    RunSim(a);
    EXPECT_NE(shown[0].find("1. Unmet Load Statistics - Preheat Unit - Air-Cooled DX"),
              std::string::npos);
}

// The note under an air-cooled DX unit's table, one sentence after another: below its cutoff a
// precool unit leaves its cooling to the central coil after it; a central unit with no
// economizer leaves the cooling of those hours unmet, and counts short the hours it left a
// zone above its range (as the annual simulation counts them).
TEST_F(SimReports, ACompressorCutoffNoteSaysWhatCarriesTheCoolingThen) {
    const long a = NewSystem("AHU-1");
    ChangeSystem(a, [](items::AirSystemData& s) {
        s.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        s.PrecoolCoil().SetPresent(true);
        s.PrecoolCoil().SetCutoffOAT(50.0f);
        s.CoolingCoil().SetPresent(true);
        s.CoolingCoil().SetCutoffOAT(40.0f);
        s.Economizer().SetPresent(false);
        auto& u = s.UnmetLoads();
        for (int unit : {1, 3}) {
            u.SetEquipmentUsed(true, unit);
            u.SetEquipmentName("Air-Cooled DX", unit);
            for (int m = 1; m <= 12; ++m)
                u.SetHoursSufficient(600.0f, items::UnmetLoadStatistics::At(unit, m));
        }
    });
    Choose([](SystemSimOptions& o) { o.SetTableSelected(3, true); });
    RunSim(a);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_EQ(Count(s,
                    "Hours below the compressor cutoff OAT (50.0 °F), in which the "
                    "compressor is locked out, count as sufficient. The central cooling coil "
                    "after it carries the cooling of those hours."),
              1u)
        << s;
    EXPECT_EQ(Count(s,
                    "Hours below the compressor cutoff OAT (40.0 °F), in which the "
                    "compressor is locked out, count as sufficient, except hours in which a "
                    "zone it cools is above its throttling range (a zone unmet cooling load): "
                    "those count as insufficient by >10%. No economizer carries the "
                    "cooling then: the cooling load of those hours is not met (see the zone "
                    "temperature report)."),
              1u)
        << s;
}

TEST_F(SimReports, ZoneTemperaturesInIPAndSI) {
    const long a = NewSystem("AHU-1");
    ChangeSystem(a, [](items::AirSystemData& s) {
        s.General().SetNumberOfZones(1);
        s.Zone(1).SetName("  East  ");
        auto& z = s.ZoneTemps(1);
        z.SetOccMaxTemp(75.26f);
        z.SetOccMinTemp(68.0f);
        z.SetOccHoursInBand(12, 1);
        z.SetOccHoursInBand(2500, 3);
        z.SetUnoccMinTemp(50.0f);
    });
    Choose([](SystemSimOptions& o) { o.SetTableSelected(4, true); });
    RunSim(a);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_NE(s.find("landscape"), std::string::npos);
    EXPECT_EQ(Count(s, "    ROW"), 3);
    const std::string row = LineWith(s, "[1.875 l \"East\"");
    ASSERT_FALSE(row.empty());
    for (const char* v : {"\"75.3\"", "\"12\"", "\"2500\"", "\"68.0\"", "\"50.0\""})
        EXPECT_NE(row.find(v), std::string::npos) << v;
    EXPECT_NE(s.find("Temp\\r\\n(°F)"), std::string::npos);
    // Under the table: what its hours off the range mean for the zones' unmet loads.
    EXPECT_EQ(Count(s,
                    "An hour with a zone unmet cooling or heating load (hourly outputs) is "
                    "an hour a zone is above or below its throttling range"),
              1u);
    // SI: (75.26 - 32) / 1.8 = 24.03 C; (50 - 32) / 1.8 = 10.0 C.
    SI();
    RunSim(a);
    const std::string si = LineWith(shown[0], "[1.875 l \"East\"");
    EXPECT_NE(si.find("\"24.0\""), std::string::npos);
    EXPECT_NE(si.find("\"10.0\""), std::string::npos);
    EXPECT_NE(si.find("\"2500\""), std::string::npos) << "hours stay hours";
}

// A system whose unoccupied cooling is switched off is asked for no cooling in its unoccupied
// hours: a zone above its unoccupied cooling limit then has no unmet cooling load, and the
// note under the table says so for that system only (the limit is still printed: it is the
// thermostat's, and the heating side still holds by it).
TEST_F(SimReports, ZoneTemperatureNoteNamesUnoccupiedCoolingSwitchedOff) {
    const char* const kOff = "unoccupied cooling is not available";
    for (const bool available : {false, true}) {
        const long a = NewSystem(available ? "AHU-On" : "AHU-Off");
        ChangeSystem(a, [&](items::AirSystemData& s) {
            s.General().SetNumberOfZones(1);
            s.Zone(1).SetName("East");
            s.CoolingCoil().SetUnoccupiedCoolingAvailable(available);
        });
        Choose([](SystemSimOptions& o) { o.SetTableSelected(4, true); });
        RunSim(a);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(Count(shown.back(), kOff), available ? 0u : 1u)
            << (available ? "available" : "switched off");
    }
}

// A zone occupied all 24 hours (a hotel's all-day schedule) has no unoccupied hour: its
// unoccupied extremes are still where the statistics start them (max -999 F, min 999 F), and
// they are no temperature: the report prints "-" for them, in IP and SI alike (not -572.8 and
// 537.2 C), while the occupied figures and the unoccupied limits (from the thermostat) print.
// A zone never occupied prints "-" for its occupied extremes the same way.
TEST_F(SimReports, ExtremesWithNoHoursBehindThemPrintADash) {
    const long a = NewSystem("AHU-1");
    ChangeSystem(a, [](items::AirSystemData& s) {
        s.General().SetNumberOfZones(2);
        s.Zone(1).SetName("Rooms");
        s.Zone(2).SetName("Store");
        auto& z = s.ZoneTemps(1);
        z.Clear();
        z.SetOccMaxTemp(75.26f);
        z.SetOccMinTemp(68.0f);
        z.SetOccHoursInBand(8760, 3);
        z.SetUnoccCoolingLimit(85.0f);
        z.SetUnoccHeatingLimit(55.0f);
        auto& n = s.ZoneTemps(2);
        n.Clear();
        n.SetUnoccMaxTemp(80.0f);
        n.SetUnoccMinTemp(60.0f);
    });
    Choose([](SystemSimOptions& o) { o.SetTableSelected(4, true); });
    for (const bool si : {false, true}) {
        if (si) SI();
        RunSim(a);
        ASSERT_EQ(shown.size(), 1u);
        const std::string rooms = LineWith(shown[0], "[1.875 l \"Rooms\"");
        const std::string store = LineWith(shown[0], "[1.875 l \"Store\"");
        ASSERT_FALSE(rooms.empty());
        ASSERT_FALSE(store.empty());
        for (const char* sentinel : {"999", "572.8", "537.2"}) {
            EXPECT_EQ(rooms.find(sentinel), std::string::npos) << sentinel << " in " << rooms;
            EXPECT_EQ(store.find(sentinel), std::string::npos) << sentinel << " in " << store;
        }
        // Rooms: the unoccupied max and min (cells 11 and 14) are "-"; Store: the occupied
        // max and min (cells 2 and 10).
        EXPECT_EQ(Count(rooms, "\"-\""), 2) << rooms;
        EXPECT_EQ(Count(store, "\"-\""), 2) << store;
        // (75.26 - 32) / 1.8 = 24.0 C, (85 - 32) / 1.8 = 29.4 C; (80 - 32) / 1.8 = 26.7 C.
        for (const char* v : si ? std::vector<const char*>{"\"24.0\"", "\"29.4\"", "\"8760\""}
                                : std::vector<const char*>{"\"75.3\"", "\"85.0\"", "\"8760\""})
            EXPECT_NE(rooms.find(v), std::string::npos) << v << " in " << rooms;
        EXPECT_NE(store.find(si ? "\"26.7\"" : "\"80.0\""), std::string::npos) << store;
    }
}

// A value too wide for its 11-character field ends the export: it is said once, and the file
// of the previous run stays as it was.
TEST_F(SimReports, AnExportThatCannotBeCompletedKeepsTheOldFile) {
    const long a = NewSystem("AHU-1");
    StoreOutputs(a, {1, 151});
    ChangeSystem(a, [](items::AirSystemData& s) {
        for (int h = 1; h <= items::HourlySeries::kHours; ++h)
            s.Outputs().Item(2).SetValue(h, 1.0e9f);
    });
    const std::string file = TextFile("Monthly", "AHU-1");
    std::ofstream(file, std::ios::binary) << "previous run\r\n";
    Choose([](SystemSimOptions& o) { o.SetTextSelected(0, true); });
    Boxes().Expect("The text file " + file + " could not be written: ", vbOK);
    Run(rmSimulation, rcSystems, {static_cast<double>(a)});
    EXPECT_EQ(viewerShown, 0) << "only a text file was asked for";
    EXPECT_EQ(ReadFile(file), "previous run\r\n");
    for (const auto& e : fs::directory_iterator(fs::path(file).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
            << "no temporary file left: " << e.path();
}

// A project never saved has no folder: an export is refused with one message instead of
// landing in the file-system root.
TEST_F(SimReports, AnUnsavedProjectWritesNoExport) {
    FormDriver(Main()).ChooseMenu("mnuProjectNew");
    ASSERT_EQ(state->PDS().Project()->JobPath(), "");
    const long a = NewSystem("AHU-1");
    StoreOutputs(a, {1, 151});
    Choose([](SystemSimOptions& o) { o.SetTextSelected(0, true); });
    Boxes().Expect("The text file cannot be written because the project has no folder.", vbOK);
    Run(rmSimulation, rcSystems, {static_cast<double>(a)});
    EXPECT_FALSE(fs::exists("/QZT42_Monthly_AHU-1.txt"));
}

// The sections as LibreOffice reads them: title, header and footer (the class writes "Page",
// the number, "of" and the count without blanks), and the table cells; the zone temperature
// table fits its landscape page.
TEST_F(SimReports, LibreOfficeReadsTheSectionsBack) {
    const long a = NewSystem("AHU-1");
    StoreOutputs(a, {1, 151});
    ChangeSystem(a, [](items::AirSystemData& s) {
        s.General().SetNumberOfZones(1);
        s.Zone(1).SetName("East");
        s.ZoneTemps(1).SetUnoccMinTemp(55.5f);
    });
    Choose([](SystemSimOptions& o) {
        o.SetTableSelected(0, true);
        o.SetTableSelected(4, true);
    });
    m44::testing::TempDir keep;
    std::vector<fs::path> files;
    ui->OnModal("frmReport", [&](FormDriver& v) {
        auto* driver = dynamic_cast<CIDOReport*>(state->reportDriver.get());
        report::ReportDocument* doc = driver->Viewer()->GetDocument();
        for (int i = 1; i <= doc->Count(); ++i) {
            files.push_back(keep.path() / doc->Section(i).FileName());
            fs::copy_file(doc->Section(i).Path(), files.back());
        }
        v.form().Unload();
    });
    Run(rmSimulation, rcSystems, {static_cast<double>(a)});
    ASSERT_EQ(files.size(), 2u);
    const std::string monthly =
        report::testing::PdfText(report::testing::SofficeConvert(files[0], "pdf", keep.path()));
    for (const char* w :
         {"Monthly Simulation Results for AHU-1", "Project Name:", "Prepared by:", "Page 1 of 1",
          "Month", "January", "December", "Total", "744", "277140", "6241044", "8760", "38373180"})
        EXPECT_NE(monthly.find(w), std::string::npos) << w << " in\n" << monthly;
    const fs::path ztr = report::testing::SofficeConvert(files[1], "pdf", keep.path());
    const auto size = report::testing::PdfPageSize(ztr, 1);
    EXPECT_GT(size.first, size.second) << "landscape";
    const std::string zones = report::testing::PdfText(ztr);
    for (const char* w :
         {"Zone Temperature Report for AHU-1", "Zone Name", "East", "Unocc", "55.5"})
        EXPECT_NE(zones.find(w), std::string::npos) << w << " in\n" << zones;
}

// The daily, hourly and unmet-load tables as LibreOffice reads them back, in inch-pound and
// SI units: titles, headings and the hand-worked values (see the tests above) in order.
TEST_F(SimReports, LibreOfficeReadsTheDailyHourlyAndUnmetSectionsBack) {
    const long a = NewSystem("AHU-1");
    StoreOutputs(a, {1, 151});
    StoreWeather(100.0f, 0.00523f);
    ChangeSystem(a, [](items::AirSystemData& s) {
        s.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        auto& u = s.UnmetLoads();
        u.SetEquipmentUsed(true, 2);
        u.SetEquipmentName("Air-Cooled DX", 2);
        for (int m = 1; m <= 12; ++m)
            u.SetHoursSufficient(600.4f, items::UnmetLoadStatistics::At(2, m));
    });
    Choose([](SystemSimOptions& o) {
        for (std::int16_t t = 1; t <= 3; ++t) o.SetTableSelected(t, true);
        o.SetStart(1, 2, 1);
        o.SetStart(2, 12, 31);
        o.SetEnd(2, 1, 1);
    });
    m44::testing::TempDir keep;
    keepFolder = keep.Str();
    RunSim(a);
    SI();
    RunSim(a);
    ASSERT_EQ(kept.size(), 6u);
    const auto pdfs = report::testing::SofficeConvert(kept, "pdf", keep.path() / "pdf");
    ASSERT_EQ(pdfs.size(), 6u);
    const std::vector<std::vector<std::string>> expected = {
        // February: 672 hours; hours 745..1416 sum to 726,096.
        {"Daily Air System Simulation Results for February", "Total", "672", "726096"},
        // December 31 (hours 8737..8760) then January 1 (hours 1..24, 300 in all).
        {"Hourly Air System Simulation Results for Thursday, December 31", "8737.0", "8760.0",
         "January 1", "300.0"},
        {"Unmet Load Statistics - Vent Heating Unit - Air-Cooled DX", "January", "600", "Total",
         "7200"},
    };
    // SI: the titles and the hours, which no unit changes.
    const std::vector<std::vector<std::string>> expectedSI = {
        {"Daily Air System Simulation Results for February", "Total"},
        {"Hourly Air System Simulation Results for Thursday, December 31", "January 1"},
        {"Unmet Load Statistics - Vent Heating Unit - Air-Cooled DX", "January", "600", "Total",
         "7200"},
    };
    for (std::size_t i = 0; i < pdfs.size(); ++i) {
        SCOPED_TRACE(kept[i].filename().string());
        const std::string text = report::testing::PdfText(pdfs[i]);
        report::testing::ExpectInOrder(text, i < 3 ? expected[i] : expectedSI[i - 3]);
        EXPECT_NE(text.find("AHU-1"), std::string::npos);
    }
}

// Every output id that any air system can keep, over the configurations that decide them,
// has its row in the OutFlags table of a fresh installation.
TEST(OutFlags, EveryOutputASystemCanKeepHasItsRowInAFreshInstallation) {
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, DefaultInstallationSources());
    const std::string dataDb = (fs::path(ProgramFolder(root)) / "QZT42DAT.MDB").string();
    std::set<int> ids;
    items::AirSystemData sys;
    for (SystemType type : KindMembers<SystemType>::members)
        for (int source = 0; source <= 8; ++source) {
            // Values a part refuses leave the one before: every accepted one is visited.
            auto set = [](auto&& f) {
                try {
                    f();
                } catch (const RuntimeError&) {
                }
            };
            set([&] { sys.General().SetSystemType(type); });
            set([&] { sys.General().SetNumberOfZones(2); });
            set([&] { sys.CoolingCoil().SetSource(KindFromStored<CoolingSource>(source % 4)); });
            set([&] {
                sys.PrecoolCoil().SetPrecoolSource(KindFromStored<CoolingSource>(source % 4));
            });
            set([&] { sys.HeatingCoil().SetSource(KindFromStored<HeatSource>(source)); });
            set([&] { sys.HeatingCoil().SetAuxHeatingType(KindFromStored<HeatSource>(source)); });
            set([&] { sys.PreheatCoil().SetPreheatSource(KindFromStored<HeatSource>(source)); });
            set([&] {
                sys.ZoneComponents().SetTerminalHeatSource(KindFromStored<HeatSource>(source));
            });
            set([&] {
                sys.ZoneComponents().SetZoneUnitHeatSource(KindFromStored<HeatSource>(source));
            });
            set([&] { sys.Humidifier().SetEnergySource(KindFromStored<HeatSource>(source)); });
            for (int id : items::AirSystemOutputIds(sys)) ids.insert(id);
        }
    ASSERT_GT(ids.size(), 20u);
    std::vector<int> list(ids.begin(), ids.end());
    const auto labels = LookupOutputLabels(dataDb, list, false);
    ASSERT_TRUE(labels.has_value()) << "an id has no OutFlags row";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const items::OutputDefinition* def = items::FindOutput(list[i]);
        ASSERT_NE(def, nullptr) << list[i];
        EXPECT_EQ((*labels)[i].label, def->label);
        EXPECT_EQ((*labels)[i].unit, def->monthUnits);
    }
}

}  // namespace m44::qzt::testing
