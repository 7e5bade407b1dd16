// The simulation weather sections driven from a report run, headless, over a small test-written
// year whose statistics, solar values and calendar are worked by hand in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>

#include "app/reports/weather/WeatherReports.h"
#include "app/reports/weather/tests/WeatherReportsFixture.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/weather/SimWeatherYear.h"

namespace m44::qzt::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Humidity ratio of moist air at dry bulb `db` and wet bulb `wb` (F) at 14.696 psia, by the
// ASHRAE Fundamentals (ch. 1) equations 22 and 35, from the saturation pressure at the wet
// bulb taken from the handbook's table.
double HumidityRatio(double db, double wb, double pwsAtWb) {
    const double ws = 0.621945 * pwsAtWb / (14.696 - pwsAtWb);
    return ((1093 - 0.556 * wb) * ws - 0.240 * (db - wb)) / (1093 + 0.444 * db - wb);
}

// Hour index of the year, day 1..365, hour 1..24.
std::size_t K(int day, int hour) { return static_cast<std::size_t>((day - 1) * 24 + hour - 1); }

double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

}  // namespace

// The year: January 50 + h F every day (h = 1..24); every other hour 70 F at a 60 F wet bulb.
// January day d has a diffuse horizontal of 10 d Btu/h.ft2 in hour 13 only, so its daily total
// is 10 d. June 21 (day 172): 93 F at a 75 F wet bulb, direct normal 250 all day, no diffuse.
// The site: 40 N, 75 W, meridian 75 W, sea level; January 1 is a Tuesday, no daylight saving.
class SimWeatherReports : public WeatherReports {
  protected:
    void SetUp() override {
        WeatherReports::SetUp();
        // pws at 60 F and 75 F: 0.25638 and 0.43016 psia (ASHRAE Fundamentals table 3).
        w60 = HumidityRatio(70, 60, 0.25638);
        w75 = HumidityRatio(93, 75, 0.43016);
        holidays = {1, 359};  // January 1, December 25
    }
    void StoreYear() {
        weather::SimWeatherSite site;
        site.city = "Testville ";
        site.location = "PA";
        site.dataType = "TEST";
        site.latitude = 40.0f;
        site.longitudeWest = longitudeWest;
        site.meridianWest = meridianWest;
        site.elevation = 0.0f;
        weather::SimWeatherHours y;
        y.Resize();
        for (int d = 1; d <= 365; ++d)
            for (int h = 1; h <= 24; ++h) {
                y.dryBulb[K(d, h)] = d <= 31 ? 50.0f + static_cast<float>(h) : 70.0f;
                y.humidityRatio[K(d, h)] = static_cast<float>(w60);
            }
        for (int d = 1; d <= 31; ++d) y.diffuseHorizontal[K(d, 13)] = 10.0f * static_cast<float>(d);
        for (int h = 1; h <= 24; ++h) {
            y.dryBulb[K(172, h)] = 93.0f;
            y.humidityRatio[K(172, h)] = static_cast<float>(w75);
            y.directNormal[K(172, h)] = 250.0f;
        }
        Store([&](items::WeatherData& w) {
            w.SetGroundReflectance(0.2f);
            w.SetUseDaylightSaving(false);
            w.SetSimulationWeather(site, y);
            w.SetJanFirstDay(2);
            for (int d = 1; d <= 365; ++d) w.SetIsHoliday(false, d);
            for (int d : holidays) w.SetIsHoliday(true, d);
        });
    }
    // The texts of the table row that begins with `first`, cell by cell.
    static std::vector<std::string> Row(const std::string& s, const std::string& first,
                                        std::size_t which = 0) {
        const auto lines = Lines(s, "\"" + first + "\"");
        std::vector<std::string> cells;
        if (which >= lines.size()) return cells;
        const std::string& line = lines[which];
        for (std::size_t at = line.find('"'); at != std::string::npos;) {
            const std::size_t end = line.find('"', at + 1);
            cells.push_back(line.substr(at + 1, end - at - 1));
            at = line.find('"', end + 1);
        }
        return cells;
    }

    double w60 = 0, w75 = 0;
    std::vector<int> holidays;
    float longitudeWest = 75.0f, meridianWest = 75.0f;
};

TEST_F(SimWeatherReports, DayListsFollowTheRangeOverTheYearsEnd) {
    struct Case {
        std::int16_t first, last;
        std::size_t count;
        std::int16_t front, back;
    };
    // Dec 1 is day 335 and Jan 31 day 31; Jan 2 to Jan 1 is the whole year from day 2.
    for (const Case& c :
         {Case{335, 31, 62, 335, 31}, Case{2, 1, 365, 2, 1}, Case{1, 365, 365, 1, 365},
          Case{100, 100, 1, 100, 100}, Case{365, 365, 1, 365, 365}, Case{365, 1, 2, 365, 1}}) {
        const auto days = DayList(c.first, c.last);
        ASSERT_EQ(days.size(), c.count) << c.first << ".." << c.last;
        EXPECT_EQ(days.front(), c.front);
        EXPECT_EQ(days.back(), c.back);
        for (std::size_t i = 1; i < days.size(); ++i)
            EXPECT_EQ(days[i], days[i - 1] == 365 ? 1 : days[i - 1] + 1);
    }
}

TEST_F(SimWeatherReports, SummaryStatisticsTimesAndCalendarInBothSystems) {
    StoreYear();
    ticked[4] = true;
    auto sections = Run(-1);
    ASSERT_EQ(sections.size(), 1u);
    std::string s = sections[0];
    EXPECT_TRUE(Has(s, "Simulation Weather Summary for Testville, PA TEST|SW-SUMM.RTF")) << s;
    EXPECT_EQ(ValueOf(s, "City"), "Testville");
    EXPECT_EQ(ValueOf(s, "Type of Data"), "TEST");
    EXPECT_EQ(ValueOf(s, "Latitude"), "40.0 Deg.");
    EXPECT_EQ(ValueOf(s, "Longitude"), "75.0 Deg.");
    EXPECT_EQ(ValueOf(s, "Local Time Zone (GMT +/- N hours)"), "-5.0 hours");
    EXPECT_EQ(ValueOf(s, "Average Ground Reflectance"), "0.20");
    EXPECT_FALSE(Has(s, "Daylight Savings Begins")) << "eight lines without daylight saving";

    // Two heading rows read as one two-line head: no line between them.
    EXPECT_TRUE(Has(s, "[1 c \"Absolute\" b shade=&HF5F5F5 LTR]"));
    EXPECT_TRUE(Has(s, "[1 c \"Maximum\" b shade=&HF5F5F5 LRB]"));
    EXPECT_TRUE(Has(s, "[2.625 c \"Daily Total Solar on Horizontal ( BTU/ft² )\" b"));
    // January: 51..74 F; the mean of 51..74 is 62.5. Other months a constant 70 F.
    EXPECT_EQ(Row(s, "January"),
              (std::vector<std::string>{"January", "74.0", "74.0", "62.5", "51.0", "51.0"}));
    EXPECT_EQ(Row(s, "February"),
              (std::vector<std::string>{"February", "70.0", "70.0", "70.0", "70.0", "70.0"}));
    // Daily totals on the horizontal: 10, 20, ... 310 Btu/ft2, mean 160.
    const auto janSolar = Row(s, "January", 1);
    ASSERT_EQ(janSolar.size(), 7u);
    EXPECT_EQ(janSolar[1], "310.0");
    EXPECT_EQ(janSolar[2], "160.0");
    EXPECT_EQ(janSolar[3], "10.0");
    // Clearness is a fraction that grows with the day's total.
    EXPECT_GT(Number(janSolar[4]), Number(janSolar[6]));
    EXPECT_LE(Number(janSolar[4]), 1.0);
    // Highest at hour 24 of January 1 (clock 2300), lowest at hour 1 (0000); the sunniest day
    // is the 31st. February is constant: the first hour and the first day on every count.
    EXPECT_EQ(Row(s, "January", 2), (std::vector<std::string>{"January", "Jan 1, 2300",
                                                              "Jan 1, 0000", "Jan 31", "Jan 1"}));
    EXPECT_EQ(Row(s, "February", 2), (std::vector<std::string>{"February", "Feb 1, 0000",
                                                               "Feb 1, 0000", "Feb 1", "Feb 1"}));
    // June 21 holds the year's only hot day and its only sun.
    EXPECT_EQ(Row(s, "June", 2)[1], "Jun 21, 0000");
    EXPECT_EQ(Row(s, "June", 2)[3], "Jun 21");
    EXPECT_EQ(ValueOf(s, "Day of Week for January 1st"), "Tuesday");
    EXPECT_EQ(Row(s, "Jan"), (std::vector<std::string>{"Jan", "1"}));
    EXPECT_EQ(Row(s, "Dec"), (std::vector<std::string>{"Dec", "25"}));
    EXPECT_FALSE(Has(s, "No holidays have been defined."));

    state->input.UnitCaption().UnitType(1);
    sections = Run(-1);
    ASSERT_EQ(sections.size(), 1u);
    s = sections[0];
    EXPECT_TRUE(Has(s, "Table 2. Dry-Bulb Temperature Statistics ( °C ):"));
    EXPECT_TRUE(Has(s, "Daily Total Solar on Horizontal ( kJ/m² )"));
    EXPECT_EQ(ValueOf(s, "Latitude"), "40.0 Deg.") << "angles are not converted";
    // (74 - 32) / 1.8 = 23.3; (62.5 - 32) / 1.8 = 16.9; (51 - 32) / 1.8 = 10.6; 70 F = 21.1 C.
    EXPECT_EQ(Row(s, "January"),
              (std::vector<std::string>{"January", "23.3", "23.3", "16.9", "10.6", "10.6"}));
    EXPECT_EQ(Row(s, "February"),
              (std::vector<std::string>{"February", "21.1", "21.1", "21.1", "21.1", "21.1"}));
    // 1 Btu/ft2 = 1055.05585 J / 0.09290304 m2 = 11.356527 kJ/m2: 310 -> 3520.5,
    // 160 -> 1817.0, 10 -> 113.6.
    const auto si = Row(s, "January", 1);
    ASSERT_EQ(si.size(), 7u);
    EXPECT_EQ(si[1], "3520.5");
    EXPECT_EQ(si[2], "1817.0");
    EXPECT_EQ(si[3], "113.6");
}

TEST_F(SimWeatherReports, TheTimeZoneIsTheStoredMeridianOnEitherSideOfIt) {
    // Madrid and a converted Bordeaux year lie west of Greenwich in UTC+1; Sydney east of
    // its meridian; the summary prints the offset the weather editor shows.
    struct Case {
        float longitude, meridian;
        const char* text;
    };
    for (const Case& c : {Case{3.7f, -15.0f, "1.0 hours"}, Case{0.7f, -15.0f, "1.0 hours"},
                          Case{-151.2f, -150.0f, "10.0 hours"}, Case{87.9f, 90.0f, "-6.0 hours"},
                          Case{0.1f, 0.0f, "0.0 hours"}, Case{0.1f, -0.0f, "0.0 hours"},
                          Case{157.4f, -210.0f, "14.0 hours"}}) {
        SCOPED_TRACE(c.longitude);
        longitudeWest = c.longitude;
        meridianWest = c.meridian;
        StoreYear();
        ticked[4] = true;
        const auto sections = Run(-1);
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_EQ(ValueOf(sections[0], "Local Time Zone (GMT +/- N hours)"), c.text);
    }
}

TEST_F(SimWeatherReports, HolidayTableByMonth) {
    struct Case {
        std::vector<int> days;
        std::vector<std::vector<std::string>> rows;  // month rows in order
    };
    // Days of the year: 1 Jan 1; 358, 359 Dec 24, 25; 185 Jul 4.
    const Case cases[] = {
        {{}, {}},
        {{359, 1, 358}, {{"Jan", "1"}, {"Dec", "24", "25"}}},
        {{185}, {{"Jul", "4"}}},
    };
    ticked[4] = true;
    for (const Case& c : cases) {
        holidays = c.days;
        StoreYear();
        const auto sections = Run(-1);
        ASSERT_EQ(sections.size(), 1u);
        const std::string& s = sections[0];
        EXPECT_TRUE(Has(s, "Holidays:"));
        EXPECT_EQ(Has(s, "No holidays have been defined."), c.rows.empty());
        for (const auto& row : c.rows) EXPECT_EQ(Row(s, row[0]), row);
        // Short month names appear only as holiday rows.
        std::size_t monthRows = 0;
        for (const char* m : {"Jan", "Jul", "Dec"})
            monthRows += Lines(s, "\"" + std::string(m) + "\"").size();
        EXPECT_EQ(monthRows, c.rows.size());
    }
}

TEST_F(SimWeatherReports, ProfilesOfADayRangeWithWetBulbAndBeam) {
    StoreYear();
    ticked[5] = true;
    startMonth = 6;
    startDay = 21;
    endMonth = 6;
    endDay = 21;
    auto sections = Run(-1);
    ASSERT_EQ(sections.size(), 1u);
    std::string s = sections[0];
    EXPECT_TRUE(Has(s, "Simulation Weather Profiles for Testville, PA TEST|SW-PROF.RTF"));
    // In a year starting on a Tuesday, June 21 (day 172) is a Friday.
    EXPECT_TRUE(Has(s, "Friday, June 21")) << s;
    EXPECT_EQ(Lines(s, "\"Hour\"").size(), 1u);
    EXPECT_TRUE(Has(s, "\"( °F )\"")) << s;
    EXPECT_TRUE(Has(s, "\"( BTU/hr/ft² )\""));
    // Three heading rows read as one head: lines only around it.
    EXPECT_TRUE(Has(s, "\"Hour\" b shade=&HF5F5F5 LTR]"));
    EXPECT_TRUE(Has(s, "\"on Horiz.\" b shade=&HF5F5F5 LR]"));
    EXPECT_TRUE(Has(s, "\"( BTU/hr/ft² )\" b shade=&HF5F5F5 LRB]"));
    // Hour 13 (12:00 to 13:00 EST): the sun at 12:30 stands at 72.38 degrees (NOAA solar
    // calculator, 40 N 75 W, June 21); beam on the horizontal 250 sin(72.38) = 238.3.
    const auto noon = Row(s, "1200");
    ASSERT_EQ(noon.size(), 5u);
    EXPECT_EQ(noon[1], "93.0");
    EXPECT_EQ(noon[2], "75.0") << "wet bulb from the stored humidity ratio";
    const double beam = 250.0 * std::sin(72.38 * kPi / 180.0);
    EXPECT_NEAR(Number(noon[3]), beam, beam * 0.01);
    EXPECT_EQ(noon[4], noon[3]) << "no diffuse: total equals beam";
    // 04:30 EST is before sunrise.
    EXPECT_EQ(Row(s, "0400"), (std::vector<std::string>{"0400", "93.0", "75.0", "0.0", "0.0"}));
    EXPECT_EQ(Row(s, "0000")[0], "0000");
    EXPECT_EQ(Row(s, "2300")[0], "2300");

    struct Range {
        std::int16_t m1, d1, m2, d2;
        std::size_t days;
        const char* firstHeading;
        const char* lastHeading;
    };
    // July 1 of a year starting on a Tuesday is a Monday; Dec 1 a Sunday, Jan 31 a Thursday.
    for (const Range& r : {Range{7, 1, 7, 7, 7, "Monday, July 1", "Sunday, July 7"},
                           Range{12, 1, 1, 31, 62, "Sunday, December 1", "Thursday, January 31"}}) {
        startMonth = r.m1;
        startDay = r.d1;
        endMonth = r.m2;
        endDay = r.d2;
        sections = Run(-1);
        ASSERT_EQ(sections.size(), 1u);
        s = sections[0];
        EXPECT_EQ(Lines(s, "\"Hour\"").size(), r.days);
        const auto first = s.find(r.firstHeading), last = s.find(r.lastHeading);
        ASSERT_NE(first, std::string::npos);
        ASSERT_NE(last, std::string::npos);
        EXPECT_LT(first, last);
        // One table per day, each with its last hour.
        EXPECT_EQ(Lines(s, "\"2300\"").size(), r.days);
    }
}

TEST_F(SimWeatherReports, TemperatureGraphOverDayRanges) {
    StoreYear();
    ticked[6] = true;
    struct Range {
        std::int16_t m1, d1, m2, d2;
        int points;
        int step;  // 0: not set (one day)
    };
    // Feb 1 + 49 days is Mar 22 (50 days); Mar 23 makes 51.
    for (const Range& r :
         {Range{7, 1, 7, 7, 168, 24}, Range{12, 1, 1, 31, 1488, 48}, Range{1, 2, 1, 1, 8760, 192},
          Range{2, 1, 3, 22, 1200, 24}, Range{2, 1, 3, 23, 1224, 48}, Range{7, 4, 7, 4, 24, 0}}) {
        SCOPED_TRACE(std::to_string(r.m1) + "/" + std::to_string(r.d1));
        startMonth = r.m1;
        startDay = r.d1;
        endMonth = r.m2;
        endDay = r.d2;
        const auto sections = Run(-1);
        ASSERT_EQ(sections.size(), 1u);
        const std::string& s = sections[0];
        EXPECT_TRUE(Has(s, "SWT-GRF.RTF"));
        EXPECT_TRUE(Has(s, "landscape"));
        EXPECT_TRUE(Has(s, "points " + std::to_string(r.points) + ":"));
        EXPECT_EQ(Has(s, " 92=" + std::to_string(r.step) + " "), r.step != 0) << s.substr(0, 3000);
        if (r.step == 0) {
            EXPECT_TRUE(Has(s, "x \"Hour of Day\""));
            EXPECT_TRUE(Has(s, "points 24: 00 01 02"));
            EXPECT_TRUE(Has(s, "Thursday, July 4 (day 185) thru Thursday, July 4 (day 185) "));
        } else {
            EXPECT_TRUE(Has(s, "x \"Day of Year\""));
        }
        EXPECT_TRUE(Has(s, "Table 1. Descriptive Parameters:"));
        // The dispatcher resets the graph control after the section.
        ASSERT_GE(graphCommands.size(), 3u);
        EXPECT_EQ(std::vector<int>(graphCommands.end() - 3, graphCommands.end()),
                  (std::vector<int>{17, 20, 0}));
    }
    // The week of July 1 at 70 F dry bulb and 60 F wet bulb: limits 70 + 10 and 60 - 10 in IP,
    // 21.11 + 5 and 15.56 - 5 in SI.
    startMonth = 7;
    startDay = 1;
    endMonth = 7;
    endDay = 7;
    for (int system : {0, 1}) {
        state->input.UnitCaption().UnitType(system);
        const auto sections = Run(-1);
        ASSERT_EQ(sections.size(), 1u);
        const std::string& s = sections[0];
        EXPECT_TRUE(Has(s,
                        "Temperature Profiles for Monday, July 1 (day 182) thru Sunday, "
                        "July 7 (day 188) "));
        EXPECT_TRUE(Has(s, "series 0 \"Dry Bulb\" &HFF0000 style 0"));
        EXPECT_TRUE(Has(s, "series 1 \"Wet Bulb\" &HFF00FF style 0"));
        EXPECT_TRUE(Has(s, system == 0 ? "y \"Temperature ( °F )\"" : "y \"Temperature ( °C )\""));
        const auto at = s.find("scale mode 3 ");
        ASSERT_NE(at, std::string::npos);
        double low = 0, high = 0;
        ASSERT_EQ(std::sscanf(s.c_str() + at, "scale mode 3 %lf..%lf", &low, &high), 2);
        EXPECT_NEAR(high, system == 0 ? 80.0 : 38.0 / 1.8 + 5, 0.01);
        EXPECT_NEAR(low, system == 0 ? 50.0 : 28.0 / 1.8 - 5, 0.02);
    }
}

TEST_F(SimWeatherReports, SolarGraphLimitsFromZero) {
    StoreYear();
    ticked[7] = true;
    struct Range {
        std::int16_t month, day;
        double top;
    };
    // June 21: the largest value is the noon total, 238.3 (see the profiles), 1 % above it.
    // February 1 has no sun at all: both limits 0.
    const double noon = 250.0 * std::sin(72.38 * kPi / 180.0);
    for (const Range& r : {Range{6, 21, noon * 1.01}, Range{2, 1, 0.0}}) {
        startMonth = endMonth = r.month;
        startDay = endDay = r.day;
        const auto sections = Run(-1);
        ASSERT_EQ(sections.size(), 1u);
        const std::string& s = sections[0];
        EXPECT_TRUE(Has(s, "Solar Profiles for "));
        EXPECT_TRUE(Has(s, "series 0 \"Beam Solar on Horiz.\" &HFF00FF"));
        EXPECT_TRUE(Has(s, "series 1 \"Total Solar on Horiz.\" &HFF0000"));
        EXPECT_TRUE(Has(s, "y \"Solar Flux ( BTU/hr/ft² )\""));
        EXPECT_TRUE(Has(s, "missing -999 "));
        const auto at = s.find("scale mode 3 ");
        ASSERT_NE(at, std::string::npos);
        // "0..240.7": the lower limit is written without a decimal point.
        const std::size_t dots = s.find("..", at);
        const double low = Number(s.substr(at + 13, dots - at - 13));
        const double high = Number(s.substr(dots + 2));
        EXPECT_EQ(s.substr(at + 13, dots - at - 13), "0");
        EXPECT_EQ(low, 0.0);
        EXPECT_NEAR(high, r.top, std::max(0.01, r.top * 0.01));
    }
}

TEST_F(SimWeatherReports, AllEightSectionsInOrder) {
    StoreYear();
    ticked.fill(true);
    startMonth = endMonth = 7;
    startDay = 1;
    endDay = 2;
    const auto sections = Run(-1);
    ASSERT_EQ(sections.size(), 8u);
    const char* files[] = {"WDPMSHG.RTF", "WCDT-T.RTF",  "WCDT-G.RTF",  "WSHGP.RTF",
                           "SW-SUMM.RTF", "SW-PROF.RTF", "SWT-GRF.RTF", "SWS-GRF.RTF"};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(Has(sections[i], std::string("|") + files[i])) << i;
        EXPECT_EQ(Has(sections[i], " landscape "), i >= 6) << i;
        EXPECT_FALSE(Has(sections[i], "not available")) << i;
    }
    // Without energy analysis the simulation sections are left out without a word.
    EXPECT_EQ(Run(0).size(), 4u);
}

// LibreOffice reads all eight sections back, as HTML and as PDF: the title of the page
// header, the heads and cells in order and the page footer; graph sections carry a picture.
TEST_F(SimWeatherReports, EverySectionReadsBackInHtmlAndPdf) {
    StoreYear();
    Store([](items::WeatherData& w) { w.SetCityName("Testville"); });  // the design place
    ticked.fill(true);
    startMonth = endMonth = 6;
    startDay = 21;
    endDay = 22;
    m44::testing::TempDir dir;
    keep = dir.path();
    ASSERT_EQ(Run(-1).size(), 8u);
    struct ReadBack {
        const char* file;
        std::vector<std::string> parts;  // in order, in both read-backs
        bool graph;
    };
    const ReadBack sections[] = {
        {"WDPMSHG.RTF",
         {"Design Weather Parameters & MSHGs", "Design Parameters:", "Summer Design Dry-Bulb",
          "Design Day Maximum Solar Heat Gains", "Month", "N", "NNE", "January", "December",
          "Mult"},
         false},
        {"WCDT-T.RTF",
         {"Cooling Design Temperature Profiles", "Hr", "January", "DB", "WB", "0000", "2300",
          "July"},
         false},
        {"WCDT-G.RTF", {"Design Temperature Profile", "Location: Testville"}, true},
        {"WSHGP.RTF",
         {"Design Solar Flux and Heat Gain Profiles", "Design Solar Fluxes for June", "Hour", "N",
          "0000", "2300", "S", "HOR", "Design Total Solar Heat Gains for June"},
         false},
        {"SW-SUMM.RTF",
         {"Simulation Weather Summary for Testville, PA TEST",
          "Table 1. Descriptive Parameters:",
          "City",
          "Testville",
          "Local Time Zone (GMT +/- N hours)",
          "-5.0 hours",
          "Table 2. Dry-Bulb Temperature Statistics ( °F ):",
          "Month",
          "Absolute",
          "Maximum",
          "January",
          "74.0",
          "74.0",
          "62.5",
          "51.0",
          "51.0",
          "Table 3. Daily Solar Radiation",
          "January",
          "310.0",
          "160.0",
          "10.0",
          "Table 4. Time of Occurrence",
          "Jan 1, 2300",
          "Jan 1, 0000",
          "Jan 31",
          "Table 5. Calendar Data:",
          "Tuesday",
          "Holidays:",
          "Jan",
          "1",
          "Dec",
          "25"},
         false},
        {"SW-PROF.RTF",
         {"Simulation Weather Profiles for Testville, PA TEST", "Friday, June 21", "Hour",
          "Dry-Bulb", "Wet-Bulb", "Beam Solar", "Total Solar", "0000", "93.0", "75.0", "2300",
          "Saturday, June 22", "0000", "70.0", "60.0"},
         false},
        {"SWT-GRF.RTF",
         {"Simulation Weather Temperature Graph for Testville, PA TEST",
          "Temperature Profiles for Friday, June 21 (day 172) thru Saturday, June 22 (day 173)",
          "Table 1. Descriptive Parameters:", "Average Ground Reflectance"},
         true},
        {"SWS-GRF.RTF",
         {"Simulation Weather Solar Graph for Testville, PA TEST", "Solar Profiles for Friday",
          "Table 1. Descriptive Parameters:"},
         true},
    };
    std::vector<std::filesystem::path> files;
    for (const ReadBack& r : sections) files.push_back(dir.path() / r.file);
    const auto html = report::testing::SofficeConvert(files, "html", dir.path());
    const auto pdf = report::testing::SofficeConvert(files, "pdf", dir.path());
    ASSERT_EQ(pdf.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ReadBack& r = sections[i];
        SCOPED_TRACE(r.file);
        report::testing::ExpectInOrder(report::testing::HtmlText(html[i]), r.parts);
        // pdftotext lays the text out in columns: runs of blanks stand for one.
        const std::string text =
            std::regex_replace(report::testing::PdfText(pdf[i]), std::regex("[ \\t]+"), " ");
        report::testing::ExpectInOrder(text, r.parts);
        const int pages = std::stoi(report::testing::PdfInfo(pdf[i])["Pages"]);
        report::testing::ExpectInOrder(text, {"Page 1 of " + std::to_string(pages)});
        EXPECT_EQ(!report::testing::PdfImagePages(pdf[i]).empty(), r.graph);
    }
}

}  // namespace m44::qzt::testing
