// The psychrometric chart: axis limits, the chain of state points (order, numbering, lines),
// the humidity curves against ASHRAE Handbook - Fundamentals ch. 1, placement, titles, and the
// charts it refuses to draw.
#include "app/reports/psychro/PsychroChart.h"

#include <cmath>

#include "app/reports/psychro/tests/PsychroFixture.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/db/Engine.h"
#include "platform/items/WeatherData.h"
#include "platform/report/Graphs.h"

namespace m44::qzt::testing {

namespace {

using designload::SysPsychroRecord;

// A VAV cooling hour: outdoor air mixed with return air, cooled, fan, room, return.
SysPsychroRecord VavRecord() {
    SysPsychroRecord r = VavCoolingHour();
    r.CoolCoilLat = 10000;
    r.PlenumDB = 77;
    r.PlenumSH = 0.0093f;
    r.PlenumCFM = 3000;
    r.ReturnDuctDB = 77;
    r.ReturnDuctSH = 0.0093f;
    r.ReturnDuctCFM = 3000;
    r.ReturnFanDB = 78;
    r.ReturnFanSH = 0.0093f;
    r.ReturnFanCFM = 3000;
    return r;
}

// Saturation humidity ratio of ideal-gas moist air, 0.621945 pws / (p - pws) (ASHRAE
// Fundamentals ch. 1, eq. 23), from a saturation pressure of Table 3.
double IdealWs(double pws, double p) { return 0.621945 * pws / (p - pws); }

// Saturation pressure over liquid water, psia, at t F (Hyland and Wexler; ASHRAE Fundamentals
// ch. 1, eq. 6, inch-pound constants).
double Pws(double tF) {
    const double T = tF + 459.67;
    return std::exp(-1.0440397e4 / T - 1.1294650e1 - 2.7022355e-2 * T + 1.2890360e-5 * T * T -
                    2.4780681e-9 * T * T * T + 6.5459673 * std::log(T));
}

}  // namespace

class PsychroChart : public PsychroBody {
  protected:
    void SetUp() override {
        PsychroBody::SetUp();
        OpenAtJulyPeak(6);
        Air().SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        Air().General().SetSystemType(SystemType::VAV);
        Air().SupplyFan().SetConfiguration(FanConfiguration::DrawThrough);
        Air().ReturnFan().SetPresent(true);
        Air().CoolingCoil().SetPresent(true);
        Air().ReturnPlenum().SetReturnVia(true);
        Air().ReturnFan().SetFanType(FanType::ForwardCurved);
        Air().SupplyDuct().SetHeatGainPercent(0);
        Weather(0);
    }
    void Weather(float elevation) { SaveDesignWeather("Denver  ", " Colorado", elevation); }
    bool Chart(long month = 7, long hour = 6) { return MakePsychroChart(*rep, month, hour); }
    const report::XYChartData& Drawn() {
        auto pic = viewer->GraphClipboard().GetData(3);
        EXPECT_TRUE(pic);
        static report::XYChartData empty;
        if (!pic) return empty;
        return std::get<report::XYChartData>(pic->Content());
    }
    // The y of the point of subset s at x (display units), or NaN.
    static double CurveAt(const report::XYChartData& g, int s, double x) {
        for (int p = 0; p < g.pointCount; ++p)
            if (g.pointSet[s][p] && std::fabs(g.xValues[s][p] - x) < 1e-4) return g.yValues[s][p];
        return std::nan("");
    }
    // The legend lines in number order.
    static std::vector<std::string> Legend(const report::XYChartData& g) {
        std::vector<std::string> out;
        for (const auto& [i, a] : g.annotations)
            if (i > 30) out.push_back(a.text);
        return out;
    }
};

TEST(PsychroAxes, LimitsFromTheStatePoints) {
    struct Case {
        float hotDb, coldDb, sh;
        double xmax, xmin, limit;
    };
    for (const Case& c :
         {Case{95, 50, 0.012f, 100, 30, 0.02}, Case{95.5f, 50, 0.018f, 100.5, 30, 0.02},
          Case{80, 35, 0.0236f, 100, 30, 0.025}, Case{80, 34, 0.01f, 100, 29, 0.02},
          Case{80, 20, 0.01f, 100, 15, 0.02}}) {
        SCOPED_TRACE(c.hotDb);
        SysPsychroRecord r{};
        r.VentDB = c.hotDb;
        r.VentCFM = 100;
        r.ZoneDB = c.coldDb;
        r.ZoneCFM = 100;
        r.HumidSH = c.sh;  // a humidity without airflow still counts
        const PsychroAxes a = AxesFor(MaxStateDryBulb(r), MinStateDryBulb(r), MaxStateHumidity(r));
        EXPECT_DOUBLE_EQ(a.xmax, c.xmax);
        EXPECT_DOUBLE_EQ(a.xmin, c.xmin);
        EXPECT_NEAR(a.humidityLimit, c.limit, 1e-12);
    }
    // A state with exactly 1 cfm takes no part in the dry-bulb limits.
    SysPsychroRecord r{};
    r.VentDB = 120;
    r.VentCFM = 1;
    r.ZoneDB = 75;
    r.ZoneCFM = 2;
    EXPECT_DOUBLE_EQ(*MaxStateDryBulb(r), 75);
    EXPECT_FALSE(MinStateDryBulb(SysPsychroRecord{}).has_value());
}

TEST_F(PsychroChart, CurvesMatchTheHandbookAtSeaLevelAndAt5000Feet) {
    StoreState(7, 6, VavRecord());
    ASSERT_TRUE(Chart());
    {
        const auto& g = Drawn();
        // Subset 1 is 100 %, subset 6 is 50 %. Table 3 saturation pressures, psia.
        EXPECT_NEAR(CurveAt(g, 1, 70), IdealWs(0.36334, 14.696), 0.0005 * 0.015767);
        EXPECT_NEAR(CurveAt(g, 1, 100), IdealWs(0.95044, 14.696), 0.0005 * 0.043005);
        EXPECT_NEAR(IdealWs(0.36334, 14.696), 0.015767, 1e-6);
        // Table 2 (with the enhancement factor) within 0.6 %.
        EXPECT_NEAR(CurveAt(g, 1, 55), 0.009233, 0.006 * 0.009233);
        EXPECT_NEAR(CurveAt(g, 1, 70), 0.015832, 0.006 * 0.015832);
        EXPECT_NEAR(CurveAt(g, 1, 75), 0.018826, 0.006 * 0.018826);
        EXPECT_NEAR(CurveAt(g, 6, 70), 0.007785, 0.0005 * 0.007785);
        EXPECT_EQ(g.titleLines[1], "Altitude: 0.0  ft.||");
        EXPECT_EQ(g.xAxisTitle, "( Temperature °F )");
        EXPECT_EQ(g.rightYAxisTitle, "( Specific Humidity lb/lb )");
    }
    // 5000 ft: 12.228 psia (Table 1).
    Weather(5000);
    NewSection();
    ASSERT_TRUE(Chart());
    const auto& g = Drawn();
    EXPECT_NEAR(CurveAt(g, 1, 70), 0.019046, 0.0005 * 0.019046);
    EXPECT_NEAR(CurveAt(g, 1, 100), 0.052416, 0.0005 * 0.052416);
    EXPECT_EQ(g.titleLines[0], "Location: Denver, Colorado||");
    EXPECT_EQ(g.titleLines[1], "Altitude: 5000.0  ft.||");
    EXPECT_EQ(g.titleLines[2], "Data for: July DESIGN COOLING DAY, 0600||");
}

TEST_F(PsychroChart, ChainOrderNumbersAndLines) {
    StoreState(7, 6, VavRecord());
    ASSERT_TRUE(Chart());
    const auto& g = Drawn();
    EXPECT_EQ(Legend(g), (std::vector<std::string>{
                             "|l    1. Outdoor Air", "|l    2. Mixed Air",
                             "|l    3. Central Cooling Coil Outlet", "|l    4. Supply Fan Outlet",
                             "|l    5. Room Air", "|l    6. Return Plenum Outlet",
                             "|l    7. Return Fan Outlet"}));
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(g.annotations.count(i));
        EXPECT_EQ(g.annotations.at(i).type, 128);
        EXPECT_EQ(g.annotations.at(i).text, std::to_string(i + 1));
    }
    // A marker's height above the left axis minimum is its humidity ratio exactly.
    EXPECT_EQ(g.annotations.at(4).y - g.yScaleMin, static_cast<double>(0.0093f));
    // Subsets: 0 mask, 1..10 curves, then the process lines: 2 (mixing, red dashed), 3, 4,
    // 5, 6, 7 and the closing mixing line.
    ASSERT_EQ(g.subsetCount, 11 + 7);
    EXPECT_EQ(g.rightAxisSubsetCount, g.subsetCount - 1);
    const int first = 11;
    EXPECT_EQ(g.subsetColors[first], 0x0000FF) << "mixing line red";
    EXPECT_EQ(g.subsetLineStyles[first], 2);
    for (int s = first + 1; s < first + 6; ++s) {
        EXPECT_EQ(g.subsetColors[s], 0xFF0000) << "blue";
        EXPECT_EQ(g.subsetLineStyles[s], 0);
    }
    EXPECT_EQ(g.subsetColors[first + 6], 0x0000FF) << "closing mixing line red";
    EXPECT_EQ(g.subsetLineStyles[first + 6], 2);
    // A process line is one two-point segment: no other point of its subset is set.
    int set = 0;
    for (int p = 0; p < g.pointCount; ++p) set += g.pointSet[first][p] ? 1 : 0;
    EXPECT_EQ(set, 2);
    EXPECT_DOUBLE_EQ(g.xValues[first][0], 80);
    EXPECT_DOUBLE_EQ(g.xValues[first][1], 95);
    // Legend lines: entry 1 a 20th of the span below the top, each next a 40th lower.
    EXPECT_NEAR(g.annotations.at(31).y, -0.001, 1e-12);
    EXPECT_NEAR(g.annotations.at(33).y, -0.002, 1e-12);
    EXPECT_DOUBLE_EQ(g.annotations.at(31).x, 30.5);
    // 9 x 6 in, landscape.
    auto pic = viewer->GraphClipboard().GetData(3);
    EXPECT_EQ(pic->WidthHmm(), 22860);
    EXPECT_EQ(pic->HeightHmm(), 15240);
    EXPECT_EQ(rep->DocumentObject()->Orientation(), 2);
}

// A return fan unticked in the editor keeps its template's fan type: the chain has no
// "Return Fan Outlet" point, and the mixing line closes from the plenum.
TEST_F(PsychroChart, NoReturnFanPointWithoutAReturnFan) {
    StoreState(7, 6, VavRecord());
    Air().ReturnFan().SetFanType(FanType::ForwardCurved);
    Air().ReturnFan().SetPresent(false);
    ASSERT_TRUE(Chart());
    EXPECT_EQ(
        Legend(Drawn()),
        (std::vector<std::string>{
            "|l    1. Outdoor Air", "|l    2. Mixed Air", "|l    3. Central Cooling Coil Outlet",
            "|l    4. Supply Fan Outlet", "|l    5. Room Air", "|l    6. Return Plenum Outlet"}));
}

TEST_F(PsychroChart, TheTwoEndingsOfTheChain) {
    struct Case {
        long type;
        std::vector<std::string> after;  // legend entries after ". Room Air"
        int linesAfterRoom;              // process lines drawn after the room air point
    };
    auto r = VavRecord();
    r.HeatCoilCFM = 1000;
    r.HeatCoilSens = 5000;
    r.HeatCoilDB = 100;
    r.HeatCoilSH = 0.0088f;
    r.HotDuctSens = 50;
    r.HotDuctDB = 98;
    r.HotDuctSH = 0.0088f;
    r.SupplyFan2CFM = 1;
    r.SupplyFan2DB = 79;
    r.SupplyFan2SH = 0.0093f;
    StoreState(7, 6, r);
    for (const Case& c :
         {Case{4,
               {". Central Heating Coil Outlet", ". Return Plenum Outlet", ". Return Fan Outlet"},
               // coil, hot deck to room, bypass deck, plenum, fan, mixing
               6},
          Case{10,
               {". Return Plenum Outlet", ". Return Fan Outlet", ". Hot Deck Supply Fan Outlet",
                ". Central Heating Coil Outlet", ". Duct Heat"},
               // plenum, fan, mixing, hot-deck fan, coil, duct heat, to room
               7}}) {
        SCOPED_TRACE(c.type);
        NewSection();
        Air().General().SetSystemType(KindFromStored<SystemType>(c.type));
        ASSERT_TRUE(Chart());
        const auto& g = Drawn();
        auto legend = Legend(g);
        std::vector<std::string> labels;
        for (const auto& l : legend) labels.push_back(l.substr(l.find('.')));
        auto room = std::find(labels.begin(), labels.end(), ". Room Air");
        ASSERT_NE(room, labels.end());
        EXPECT_EQ(std::vector<std::string>(room + 1, labels.end()), c.after);
        // Lines from the room air point on: count the subsets after the one ending there.
        int roomLine = -1;
        for (int s = 11; s < g.subsetCount; ++s)
            if (g.xValues[s][0] == 75 && g.pointSet[s][1] && g.xValues[s][1] == 57 && roomLine < 0)
                roomLine = s;
        ASSERT_GT(roomLine, 0);
        EXPECT_EQ(g.subsetCount - 1 - roomLine, c.linesAfterRoom);
    }
}

TEST_F(PsychroChart, FanOffStatesStayOnTheChart) {
    // The supply fan and the room are plotted whatever their airflow; the axis covers them.
    auto r = VavRecord();
    r.SupplyFanCFM = 0;
    r.SupplyFanDB = 28;
    StoreState(7, 6, r);
    ASSERT_TRUE(Chart());
    EXPECT_DOUBLE_EQ(Drawn().xScaleMin, 23);
}

TEST_F(PsychroChart, SIUnitsConvertTemperaturesOnly) {
    SI();
    auto r = VavRecord();
    r.VentDB = 90;  // every limit at its default: 30..100 F = -1.1..37.8 C
    StoreState(7, 6, r);
    ASSERT_TRUE(Chart());
    const auto& g = Drawn();
    EXPECT_NEAR(g.xScaleMin, (30 - 32) / 1.8, 1e-5);
    EXPECT_NEAR(g.xScaleMax, (100 - 32) / 1.8, 1e-5);
    EXPECT_EQ(g.pointCount, 71) << "one point per whole degree F";
    // The room (75 F, 0.0093) sits 64.3 % across and 46.5 % up the plot.
    const auto& room = g.annotations.at(4);
    EXPECT_NEAR((room.x - g.xScaleMin) / (g.xScaleMax - g.xScaleMin), 45.0 / 70.0, 1e-6);
    EXPECT_NEAR((room.y - g.yScaleMin) / (g.yScaleMax - g.yScaleMin), 0.465, 1e-6);
    EXPECT_EQ(g.xAxisTitle, "( Temperature °C )");
    EXPECT_EQ(g.rightYAxisTitle, "( Specific Humidity kg/kg )");
    EXPECT_EQ(g.titleLines[1], "Altitude: 0.0  m.||");
}

TEST_F(PsychroChart, ChartsItCannotDrawLeaveTheSlotEmptyAndSayWhy) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string says;
    };
    auto bad = VavRecord();
    bad.ZoneDB = std::nanf("");
    auto hot = VavRecord();
    hot.VentDB = 500;
    const std::vector<Case> cases = {
        {"uncovered month", [] {}, "No design results are available for July 0600."},
        {"not a number", [&] { StoreState(7, 6, bad); }, "value that is not a number"},
        {"off the range", [&] { StoreState(7, 6, hot); }, "outside -148 to 392 F"},
        {"damaged weather",
         [&] {
             StoreState(7, 6, VavRecord());
             Sql(state->paths.g_szDesignWeatherFile, "UPDATE M44Items SET doc = '{broken'");
         },
         "the design weather data cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSection();
        c.arrange();
        // A picture left from an earlier chart must not pass for this one.
        viewer->repSciGraph.CopyToClipboard(100, 100);
        EXPECT_FALSE(Chart());
        EXPECT_FALSE(viewer->GraphClipboard().HasPicture());
        auto p = Paragraphs();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NE(p[0].find(c.says), std::string::npos) << p[0];
        EXPECT_NE(Dump().find("&H0000FF]"), std::string::npos) << "in red";
    }
}

TEST_F(PsychroChart, TwoChartsInOneRunShareNoMarkers) {
    auto r = VavRecord();
    r.VentRecSens = 100;
    Air().VentReclaim().SetPresent(true);
    StoreState(7, 6, r);
    ASSERT_TRUE(Chart());
    EXPECT_EQ(Legend(Drawn()).size(), 8u);
    // The second system takes no outdoor air: fewer points, a blue line back to point 1.
    Air().VentReclaim().SetPresent(false);
    r.VentCFM = 0;
    StoreState(7, 6, r);
    NewSection();
    ASSERT_TRUE(Chart());
    const auto& g = Drawn();
    EXPECT_EQ(Legend(g).size(), 5u);
    EXPECT_EQ(g.annotations.size(), 10u) << "no marker of the first chart";
    EXPECT_EQ(g.annotations.at(0).text, "1");
    EXPECT_EQ(Legend(g)[0], "|l    1. Central Cooling Coil Outlet");
    EXPECT_EQ(g.subsetColors[g.subsetCount - 1], 0xFF0000) << "closing line blue";
    EXPECT_DOUBLE_EQ(g.xValues[g.subsetCount - 1][0], 55) << "back to the first point";
}

TEST_F(PsychroChart, ACalculatedJulyAt5000FeetLiesUnderItsSaturationCurve) {
    // The formula of the test against Table 3: 70 F 0.36334 psia, 100 F 0.95044 psia.
    ASSERT_NEAR(Pws(70), 0.36334, 0.0005 * 0.36334);
    ASSERT_NEAR(Pws(100), 0.95044, 0.0005 * 0.95044);
    m44::testing::TempDir dir;
    designload::testing::DesignLoadProject project(dir.path());
    auto w = project.CityWeather(12.228f, 7, 7);
    w.SetElevation(5000);
    project.SaveWeather(w);
    state->paths.g_szDesignWeatherFile = w.DesignDataFileName();
    const std::int16_t east = project.PerimeterOffice("East", 5);
    const std::int16_t south = project.PerimeterOffice("South", 9);
    // The fixture's VAV with reheat, built in the report class's own air system.
    items::AirSystemData& a = Air();
    a.New();
    a.SetDatabase(project.Db());
    a.SetName("VAV with reheat");
    a.General().SetSystemType(SystemType::VAV);
    a.General().SetEquipmentClass(EquipmentClass::Undefined);
    a.General().SetNumberOfZones(2);
    a.ZoneComponents().SetThermostatSchedule(project.OfficeThermostat());
    for (int z = 1; z <= 2; ++z) {
        a.Zone(z).SetSpaceCount(1);
        a.Zone(z).SetSpaceIndex(z == 1 ? east : south, 1);
        a.Zone(z).SetSpaceMultiplier(1, 1);
        a.Zone(z).SetTerminalType(SupplyTerminal::VAVBoxReheat);
        a.Zone(z).SetHasReheatCoil(true);
    }
    Air().ReturnPlenum().SetReturnVia(true);
    load = std::make_shared<designload::CDesignLoad>();
    load->SetAirSystem(rep->AirSystemPtr());
    load->Setup(project.Common());
    ASSERT_TRUE(load->Calculate());
    rep->SetDesignLoad(load);
    Design().SetHour(7, 15);
    ASSERT_TRUE(Chart(7, 15));
    const auto& g = Drawn();
    // The chart's 100 % curve is the 5000 ft one: at 55 F 0.01108, not the sea-level 0.00920.
    EXPECT_NEAR(CurveAt(g, 1, 55), 0.01108, 0.005 * 0.01108);
    EXPECT_NEAR(IdealWs(Pws(55), 14.696), 0.00920, 0.00002);
    int points = 0;
    for (const auto& [i, ann] : g.annotations) {
        if (ann.type != 128) continue;
        ++points;
        const double sh = ann.y - g.yScaleMin;
        EXPECT_LE(sh, IdealWs(Pws(ann.x), 12.228) * 1.005)
            << "point " << ann.text << " at " << ann.x;
    }
    EXPECT_GE(points, 4);
}

TEST_F(PsychroChart, LegendSpacingGrowsWithTheHumidityAxis) {
    auto r = VavRecord();
    r.VentSH = 0.028f;  // limit 0.03
    StoreState(7, 6, r);
    ASSERT_TRUE(Chart());
    const auto& g = Drawn();
    EXPECT_NEAR(g.rightYScaleMax, 0.03, 1e-12);
    EXPECT_NEAR(g.annotations.at(31).y, -0.0015, 1e-12);
    EXPECT_NEAR(g.annotations.at(32).y - g.annotations.at(31).y, -0.00075, 1e-12);
}

}  // namespace m44::qzt::testing
