// The weather reports driven from a report run, headless: the design sections read back as
// text and checked against values worked by hand (NIST factors, ASHRAE psychrometrics).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "app/reports/weather/tests/WeatherReportsFixture.h"

namespace m44::qzt::testing {

TEST_F(WeatherReports, DesignParametersAndHeatGainsInBothSystems) {
    Store([](items::WeatherData& w) {
        w.SetCityName("Chicago ");
        w.SetLocationName(" Illinois");
        w.SetSummerDesignDB(93.0f);
        w.SetSummerCoincidentWB(75.0f);
        w.SetSummerDailyRange(20.0f);
        w.SetWinterDesignDB(10.0f);
        w.SetWinterCoincidentWB(8.0f);
        w.SetLongitude(87.6f);
        w.SetTimeZone(90.0f);  // the 90th meridian west: GMT -6
        w.SetUseDaylightSaving(false);
        w.SetFirstDesignMonth(11);
        w.SetLastDesignMonth(2);
        w.SetSimCityName("Chicago");
        for (int m = 1; m <= 12; ++m) w.SetSolarMultiplier(m == 7 ? 0.9f : 1.0f, m);
        w.SetDesignSolarMonthly(1, 7, 200.0f);
    });
    ticked[0] = true;
    auto sections = Run(0);
    ASSERT_EQ(sections.size(), 1u);
    std::string s = sections[0];
    EXPECT_TRUE(Has(s, "Design Weather Parameters & MSHGs|WDPMSHG.RTF"));
    EXPECT_EQ(ValueOf(s, "City Name"), "Chicago");
    EXPECT_EQ(ValueOf(s, "Location"), "Illinois");
    EXPECT_EQ(ValueOf(s, "Summer Design Dry-Bulb"), "93.0 °F");
    EXPECT_EQ(ValueOf(s, "Local Time Zone (GMT +/- N hours)"), "-6.0 hours");
    EXPECT_EQ(ValueOf(s, "Consider Daylight Savings Time"), "No");
    EXPECT_FALSE(Has(s, "Daylight Savings Begins"));
    EXPECT_EQ(ValueOf(s, "Simulation Weather Data"), "Chicago") << "the name that is set";
    EXPECT_EQ(ValueOf(s, "Design Cooling Months"), "November to February");
    // July: 200 x 0.9 = 180.0 on N; the multiplier column 0.90.
    const auto july = Lines(s, "\"July\"");
    ASSERT_EQ(july.size(), 2u);
    EXPECT_TRUE(Has(july[0], "\"180.0\"")) << july[0];
    EXPECT_TRUE(Has(july[1], "\"0.90\"")) << july[1];

    state->input.UnitCaption().UnitType(1);
    sections = Run(0);
    ASSERT_EQ(sections.size(), 1u);
    s = sections[0];
    // (93 - 32) / 1.8 = 33.9; (75 - 32) / 1.8 = 23.9; 20 / 1.8 = 11.1; 10 F = -12.2 C;
    // 8 F = -13.3 C; 180 Btu/h.ft2 x 3.154591 = 567.8 W/m2.
    EXPECT_EQ(ValueOf(s, "Summer Design Dry-Bulb"), "33.9 °C");
    EXPECT_EQ(ValueOf(s, "Summer Coincident Wet-Bulb"), "23.9 °C");
    EXPECT_EQ(ValueOf(s, "Summer Daily Range").substr(0, 5), "11.1 ");
    EXPECT_EQ(ValueOf(s, "Winter Design Dry-Bulb"), "-12.2 °C");
    EXPECT_EQ(ValueOf(s, "Winter Design Wet-Bulb"), "-13.3 °C");
    EXPECT_TRUE(Has(Lines(s, "\"July\"")[0], "\"567.8\""));
}

TEST_F(WeatherReports, TimeZoneAsTheEditorShowsItAndTheSimulationName) {
    // The stored zone is the meridian in degrees west, whatever side of it the site lies:
    // Madrid and Bordeaux lie west of Greenwich in UTC+1.
    struct Case {
        float zone, longitude;
        const char* city;
        const char* type;
        const char* zoneText;
        const char* sim;
    };
    for (const Case& c : {Case{90, 87.9f, "", "", "-6.0 hours", "N/A"},
                          Case{-15, 3.7f, "Madrid", "IWEC", "1.0 hours", "Madrid IWEC"},
                          // A station's name kept with the padding of its file: one blank.
                          Case{105, 105.2f, "Denver Centennial  Golden   Nr", "TMY3", "-7.0 hours",
                               "Denver Centennial Golden Nr TMY3"},
                          Case{-15, 0.7f, "", "EPW", "1.0 hours", "EPW"},
                          Case{-150, -151.2f, "", "", "10.0 hours", "N/A"},
                          Case{-82.5f, -77.2f, "", "", "5.5 hours", "N/A"},
                          // Greenwich prints unsigned; Apia (Samoa) keeps UTC+13 at 171.8 W.
                          Case{0.0f, 0.1f, "", "", "0.0 hours", "N/A"},
                          Case{-0.0f, 0.1f, "", "", "0.0 hours", "N/A"},
                          Case{-195.0f, 171.8f, "", "", "13.0 hours", "N/A"}}) {
        SCOPED_TRACE(c.zone);
        Store([&](items::WeatherData& w) {
            w.SetTimeZone(c.zone);
            w.SetLongitude(c.longitude);
            w.SetSimCityName(c.city);
            w.SetSimDataType(c.type);
        });
        ticked[0] = true;
        const auto sections = Run(0);
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_EQ(ValueOf(sections[0], "Local Time Zone (GMT +/- N hours)"), c.zoneText);
        EXPECT_EQ(ValueOf(sections[0], "Simulation Weather Data"), c.sim);
    }
}

TEST_F(WeatherReports, TemperatureProfilesWetBulbAndGraphLimits) {
    // Humidity ratio at 93 F dry bulb and 75 F wet bulb, 14.696 psia (ASHRAE Fundamentals
    // ch. 1 eq. 35, saturation pressures by eq. 6): pws(75 F) = 0.43016 psia,
    // Ws = 0.621945 x 0.43016 / (14.696 - 0.43016) = 0.018754;
    // W = ((1093 - 0.556 x 75) Ws - 0.240 (93 - 75)) / (1093 + 0.444 x 93 - 75) = 0.01453.
    const double pws = 0.43016;
    const double ws = 0.621945 * pws / (14.696 - pws);
    const double w = ((1093 - 0.556 * 75) * ws - 0.240 * (93 - 75)) / (1093 + 0.444 * 93 - 75);
    ASSERT_NEAR(w, 0.01453, 0.00002);
    // The other hours: 80 F with a 70 F wet bulb, W by the same equations with
    // pws(70 F) = 0.36334 psia; the graph's y axis then runs from 70 x 0.97 = 67.9 to
    // 95 x 1.03 = 97.85.
    const double ws70 = 0.621945 * 0.36334 / (14.696 - 0.36334);
    const double w70 = ((1093 - 0.556 * 70) * ws70 - 0.240 * (80 - 70)) / (1093 + 0.444 * 80 - 70);
    Store([&](items::WeatherData& wd) {
        wd.SetBarometricPressure(14.696f);
        for (int h = 1; h <= 24; ++h) {
            wd.SetDesignDryBulb(7, h, 80.0f);
            wd.SetDesignHumidityRatio(7, h, static_cast<float>(w70));
        }
        wd.SetDesignDryBulb(7, 15, 95.0f);
        wd.SetDesignHumidityRatio(7, 15, 0.016f);
        wd.SetDesignDryBulb(7, 16, 93.0f);
        wd.SetDesignHumidityRatio(7, 16, static_cast<float>(w));
    });
    ticked[1] = ticked[2] = true;
    const auto sections = Run(0);
    ASSERT_EQ(sections.size(), 2u);
    const std::string& table = sections[0];
    EXPECT_TRUE(Has(table, "Cooling Design Temperature Profiles|WCDT-T.RTF"));
    EXPECT_EQ(Lines(table, "\"Hr\"").size(), 2u);
    const auto hour1500 = Lines(table, "\"1500\"");
    ASSERT_EQ(hour1500.size(), 2u);
    // July is the first month of the second table: its DB and WB follow the hour.
    EXPECT_TRUE(Has(hour1500[1], "\"1500\" LTRB] [0.5 r \"93.0\" LTRB] [0.5 r \"75.0\""))
        << hour1500[1];
    EXPECT_EQ(Lines(table, "\"0000\"").size(), 2u);
    EXPECT_EQ(Lines(table, "\"2300\"").size(), 2u);

    const std::string& graph = sections[1];
    EXPECT_TRUE(Has(graph, "Design Temperature Profile|WCDT-G.RTF"));
    EXPECT_TRUE(Has(graph, "Design Temperature Profiles for July")) << graph;
    EXPECT_TRUE(Has(graph, "series 0 \"Dry Bulb\" &H0000FF style 5"));
    EXPECT_TRUE(Has(graph, "series 1 \"Wet Bulb\" &HFF0000 style 5"));
    EXPECT_TRUE(Has(graph, "points 24: 00 01 02"));
    const auto at = graph.find("scale mode 3 ");
    ASSERT_NE(at, std::string::npos) << graph;
    double low = 0, high = 0;
    ASSERT_EQ(std::sscanf(graph.c_str() + at, "scale mode 3 %lf..%lf", &low, &high), 2);
    EXPECT_NEAR(low, 67.9, 0.02);
    EXPECT_NEAR(high, 97.85, 1e-4);
}

TEST_F(WeatherReports, NothingTickedOrNoSimulationWeatherIsSaid) {
    Boxes().Expect("No weather report was selected.", vbOK);
    EXPECT_TRUE(Run(-1).empty());
    ticked[4] = true;
    Boxes().Expect("No simulation weather has been selected for this project.", vbOK);
    EXPECT_TRUE(Run(-1).empty());
    ticked[0] = true;
    Boxes().Expect("No simulation weather has been selected for this project.", vbOK);
    const auto sections = Run(-1);
    ASSERT_EQ(sections.size(), 1u) << "the design section is still written";
    // Energy analysis off: the simulation choices are passed over without a word.
    EXPECT_EQ(Run(0).size(), 1u);
}

// The temperature profiles' heading names the place by the names that are set: before a city
// is chosen it names none (it read "Location: ,").
TEST_F(WeatherReports, ThePlaceIsNamedByTheNamesThatAreSet) {
    struct Case {
        const char *city, *location, *heading;  // no heading when null
    };
    for (const Case& c : {Case{"", "", nullptr},
                          {" Chicago ", "", "]Location: Chicago\n"},
                          {"Chicago", " Illinois", "]Location: Chicago, Illinois\n"}}) {
        SCOPED_TRACE(c.city + std::string("|") + c.location);
        Store([&](items::WeatherData& w) {
            w.SetCityName(c.city);
            w.SetLocationName(c.location);
        });
        ticked = {};
        ticked[1] = true;
        const auto sections = Run(0);
        ASSERT_EQ(sections.size(), 1u);
        if (c.heading)
            EXPECT_TRUE(Has(sections[0], c.heading)) << sections[0];
        else
            EXPECT_FALSE(Has(sections[0], "Location:")) << sections[0];
    }
}

TEST_F(WeatherReports, SolarProfilesOverMonthRanges) {
    Store([](items::WeatherData& w) {
        for (int m = 1; m <= 12; ++m) {
            w.SetSolarMultiplier(1.0f, m);
            w.SetDesignSolar1(m, 13, 1, 30.0f);   // diffuse
            w.SetDesignSolar2(m, 13, 1, 250.0f);  // total flux
            w.SetDesignSolar3(m, 13, 1, 150.0f);  // beam transmitted
            w.SetDesignSolar4(m, 13, 1, 40.0f);   // beam absorbed
        }
    });
    ticked[3] = true;
    struct Range {
        std::int16_t first, last;
        std::vector<const char*> months;
    };
    for (const Range& r :
         {Range{11, 2, {"November", "December", "January", "February"}}, Range{7, 7, {"July"}}}) {
        SCOPED_TRACE(r.first);
        startMonth = r.first;
        endMonth = r.last;
        const auto sections = Run(0);
        ASSERT_EQ(sections.size(), 1u);
        const std::string& s = sections[0];
        const auto titles = Lines(s, "Design Solar Fluxes for ");
        ASSERT_EQ(titles.size(), r.months.size());
        for (std::size_t i = 0; i < titles.size(); ++i) EXPECT_TRUE(Has(titles[i], r.months[i]));
        // Hour 13 (clock 1200) on N: beam 40 x 0.267 + 150 = 160.68 -> 160.7; diffuse
        // 30 x 0.8135141 = 24.41 -> 24.4; total 185.09 -> 185.1.
        const auto noon = Lines(s, "\"1200\"");
        ASSERT_EQ(noon.size(), 8 * r.months.size());
        EXPECT_TRUE(Has(noon[0], "[0.7 r \"250.0\""));
        EXPECT_TRUE(Has(noon[2], "[0.7 r \"160.7\""));
        EXPECT_TRUE(Has(noon[4], "[0.7 r \"24.4\""));
        EXPECT_TRUE(Has(noon[6], "[0.7 r \"185.1\"")) << noon[6];
    }
}

}  // namespace m44::qzt::testing
