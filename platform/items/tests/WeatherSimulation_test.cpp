// The simulation weather of the weather object: the file check, save and reload of the hours,
// the sun of every hour, the daylight-saving clock and the statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"
#include "platform/weather/Calendar.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::items {
namespace {

using testing::TempProject;

using weather::ChicagoClimate;
using weather::MakeSyntheticWeatherYear;

std::size_t K(int day, int hour) { return static_cast<std::size_t>((day - 1) * 24 + hour - 1); }

class SimWeatherProject : public ::testing::Test {
  protected:
    std::unique_ptr<WeatherData> Make() {
        auto w = std::make_unique<WeatherData>();
        w->SetDatabase(p.Db());
        w->SetDesignDataFileName(p.Path("QZT42WTD.DAT"));
        w->SetSimDataFileName(p.Path("QZT42WTA.DAT"));
        w->SetSimHourlyFileName(p.Path("QZT42HW1.DAT"));
        w->OnError.Connect([this](const ErrorEventArgs& e) { errors.push_back(e); });
        return w;
    }
    std::string Sample() {
        const weather::SyntheticClimate c = ChicagoClimate();
        const std::string path = p.Path("Chicago.hw1");
        WriteSimWeatherFile(path, c.site, MakeSyntheticWeatherYear(c));
        return path;
    }
    void CopyIn(const std::string& from) {
        std::filesystem::copy_file(from, p.Path("QZT42HW1.DAT"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    TempProject p;
    std::vector<ErrorEventArgs> errors;
};

TEST_F(SimWeatherProject, ValidateSimFileAcceptsOnlyCompleteWeatherFiles) {
    const std::string good = Sample();
    std::vector<char> bytes(std::filesystem::file_size(good));
    std::ifstream(good, std::ios::binary).read(bytes.data(), static_cast<long>(bytes.size()));
    const auto write = [&](const char* name, std::size_t size) {
        std::ofstream(p.Path(name), std::ios::binary).write(bytes.data(), static_cast<long>(size));
        return p.Path(name);
    };
    struct Case {
        std::string path;
        bool ok;
    };
    const Case cases[] = {
        {good, true},
        {write("empty.hw1", 0), false},
        {write("truncated.hw1", bytes.size() - 16), false},
        {write("headonly.hw1", 300), false},
        {p.Path("QZT42INX.MDB"), false},  // a foreign file: the project's own database
        {p.Path("nothing-here.hw1"), false},
        {"", false},
    };
    auto w = Make();
    for (const Case& c : cases) EXPECT_EQ(w->ValidateSimFile(c.path), c.ok) << c.path;
    EXPECT_TRUE(errors.empty());
}

TEST_F(SimWeatherProject, RecalcReadsTheSiteAndTheHoursOfTheCopiedFile) {
    auto w = Make();
    ASSERT_TRUE(w->Load(WeatherData::kDesign, 48));
    ASSERT_TRUE(w->Load(WeatherData::kSimulation, 4));
    EXPECT_FALSE(w->HasSimulationWeather());
    EXPECT_FALSE(w->RecalcSimulationWeather());  // nothing copied in yet
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Method, "RecalcSimulationWeather()");
    EXPECT_THROW(w->HourlyDryBulb(1, 1), RuntimeError);

    CopyIn(Sample());
    ASSERT_TRUE(w->RecalcSimulationWeather());
    EXPECT_EQ(w->SimCityName(), "Chicago O'Hare");
    EXPECT_EQ(w->SimLocationName(), "Illinois");
    EXPECT_EQ(w->SimDataType(), "SYNTHETIC");
    EXPECT_FLOAT_EQ(w->SimTimeZoneMeridian(), 90.0f);
    // Standard atmosphere at 659.4 ft: 14.696 (1 - 6.8754e-6 z)^5.2559 = 14.349 psia.
    EXPECT_NEAR(w->SimBarometricPressure(), 14.349, 0.002);
    EXPECT_NEAR(w->HourlyDryBulb(202, 15), 91.94, 0.01);

    // The editor then reloads the record part: the new city must survive it.
    w->SetSimCitySelected(true);
    ASSERT_TRUE(w->Load(WeatherData::kSimulation, 4));
    EXPECT_EQ(w->SimCityName(), "Chicago O'Hare");
}

TEST_F(SimWeatherProject, SunAndExposuresOfTheHours) {
    CopyIn(Sample());
    auto w = Make();
    ASSERT_TRUE(w->Load(WeatherData::kSimulation, 12));
    ASSERT_TRUE(w->HasSimulationWeather());
    // June 21 (day 172) at 41.98 N: the noon sun stands 90 - 41.98 + 23.44 = 71.46 degrees
    // high; the mid-hour samples fall within half an hour of solar noon, which lowers the
    // altitude by at most about 2 degrees there.
    float best = 0;
    for (int h = 1; h <= 24; ++h) best = std::max(best, w->HourlySolarAltitude(172, h));
    EXPECT_NEAR(best * 180.0 / 3.14159265358979, 71.46, 2.0);
    // At night nothing shines on any surface.
    for (int e = 1; e <= 17; ++e) {
        EXPECT_EQ(w->HourlyTotalSolar(172, 1, e), 0.0f);
        EXPECT_EQ(w->HourlyBeamTransmitted(172, 1, e), 0.0f);
    }
    EXPECT_EQ(w->HourlyDirectNormal(172, 1), 0.0f);
    // Winter noon: the south wall (9) gets beam, the north wall (1) only diffuse.
    const int day = weather::DayOfYear(1, 15);
    EXPECT_GT(w->HourlyTotalSolar(day, 13, 9), 100.0f);
    EXPECT_EQ(w->HourlyTotalSolar(day, 13, 1), w->HourlyDiffuse(day, 13, 1));
    EXPECT_EQ(w->HourlyDiffuseSolar(day, 13, 9), w->HourlyDiffuse(day, 13, 9));
    // Horizontal: beam on the horizontal plus the file's diffuse.
    const SimWeatherHours& s = *w->SimHours();
    const double beamH = s.directNormal[K(day, 13)] * std::sin(w->HourlySolarAltitude(day, 13));
    EXPECT_NEAR(w->HourlyTotalSolar(day, 13, 17), beamH + s.diffuseHorizontal[K(day, 13)], 0.01);

    struct Bad {
        int d, h, e;
    };
    for (const Bad& b :
         {Bad{0, 1, 1}, Bad{366, 1, 1}, Bad{1, 0, 1}, Bad{1, 25, 1}, Bad{1, 1, 0}, Bad{1, 1, 18}}) {
        try {
            (void)w->HourlyTotalSolar(b.d, b.h, b.e);
            ADD_FAILURE() << b.d << " " << b.h << " " << b.e;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 9);
        }
    }
}

TEST_F(SimWeatherProject, HoursRoundTripThroughSaveAndReload) {
    const weather::SyntheticClimate c = ChicagoClimate();
    SimWeatherHours hours = MakeSyntheticWeatherYear(c);
    hours.dryBulb[K(100, 7)] = 12.5f;  // marks that tell this year from a fresh synthetic one
    hours.humidityRatio[K(365, 24)] = 0.0123f;
    auto w = Make();
    w->SetSimulationWeather(c.site, hours);
    ASSERT_TRUE(w->Save(WeatherData::kSimulation));

    auto r = Make();
    ASSERT_TRUE(r->Load(WeatherData::kSimulation, 4));
    EXPECT_FALSE(r->HasSimulationWeather());  // a plain load leaves the hours on disk
    EXPECT_EQ(r->SimCityName(), "Chicago O'Hare");
    ASSERT_TRUE(r->Load(WeatherData::kSimulation, 12));
    ASSERT_TRUE(r->HasSimulationWeather());
    EXPECT_EQ(r->SimHours()->dryBulb, hours.dryBulb);
    EXPECT_EQ(r->SimHours()->humidityRatio, hours.humidityRatio);
    EXPECT_EQ(r->SimHours()->directNormal, hours.directNormal);
    EXPECT_EQ(r->SimHours()->diffuseHorizontal, hours.diffuseHorizontal);
    EXPECT_EQ(r->HourlyDryBulb(100, 7), 12.5f);
    EXPECT_EQ(r->HourlyHumidityRatio(365, 24), 0.0123f);
    EXPECT_EQ(r->HourlyTotalSolar(172, 12, 9), w->HourlyTotalSolar(172, 12, 9));
}

TEST_F(SimWeatherProject, ADamagedHourlyFileFailsTheLoad) {
    const std::string good = Sample();
    CopyIn(good);
    std::filesystem::resize_file(p.Path("QZT42HW1.DAT"), 5000);
    auto w = Make();
    EXPECT_FALSE(w->Load(WeatherData::kSimulation, 12));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Method, "Load()");
    // The file is named, and the user is told that importing the year again mends it.
    EXPECT_NE(errors[0].Description.find(p.Path("QZT42HW1.DAT")), std::string::npos)
        << errors[0].Description;
    EXPECT_NE(errors[0].Description.find("import the weather year again"), std::string::npos)
        << errors[0].Description;
    EXPECT_NE(errors[0].Description.find("Nothing else of the project is affected"),
              std::string::npos)
        << errors[0].Description;
}

TEST_F(SimWeatherProject, DaylightSavingShiftsClockHoursAndComesOffExactly) {
    CopyIn(Sample());
    auto w = Make();
    ASSERT_TRUE(w->Load(WeatherData::kSimulation, 12));
    std::vector<float> before;
    for (int d = 1; d <= 365; ++d)
        for (int h = 1; h <= 24; ++h) before.push_back(w->HourlyTotalSolar(d, h, 13));

    w->SetUseDaylightSaving(true);
    w->SetDstBeginMonth(4);  // April 1 = day 91
    w->SetDstBeginDay(1);
    w->SetDstEndMonth(10);  // October 31 = day 304: standard time again that day
    w->SetDstEndDay(31);
    ASSERT_TRUE(w->ShiftDaylightSaving(false));
    const SimWeatherHours& s = *w->SimHours();
    struct Case {
        int day, hour;
        std::size_t stdHour;  // the standard-time record the clock hour reads
    };
    const Case cases[] = {
        {90, 24, K(90, 24)},  // the evening before: standard time
        {91, 1, K(90, 24)},   // first shifted hour reads the previous day's last
        {91, 15, K(91, 14)},   {200, 12, K(200, 11)},
        {303, 24, K(303, 23)}, {304, 1, K(304, 1)},  // back on standard time
        {1, 1, K(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "day " << c.day << " hour " << c.hour);
        EXPECT_EQ(w->HourlyDryBulb(c.day, c.hour), s.dryBulb[c.stdHour]);
        EXPECT_EQ(w->SimDayShifted(c.day), c.stdHour != K(c.day, c.hour));
    }
    // The shift is part of the saved simulation weather.
    ASSERT_TRUE(w->Save(WeatherData::kSimulation));
    auto r = Make();
    ASSERT_TRUE(r->Load(WeatherData::kSimulation, 12));
    EXPECT_EQ(r->HourlyDryBulb(200, 12), s.dryBulb[K(200, 11)]);

    // Removal with a period set that differs from the applied one still takes the shift off.
    w->SetDstBeginMonth(3);
    ASSERT_TRUE(w->ShiftDaylightSaving(true));
    std::vector<float> after;
    for (int d = 1; d <= 365; ++d)
        for (int h = 1; h <= 24; ++h) after.push_back(w->HourlyTotalSolar(d, h, 13));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(errors.empty());
}

// The days and hours of a month's extremes; ties keep the first occurrence.
TEST_F(SimWeatherProject, StatisticsNameTheFirstDayAndHourOfEachExtreme) {
    const weather::SyntheticClimate c = ChicagoClimate();
    SimWeatherHours hours;
    hours.Resize();
    std::fill(hours.dryBulb.begin(), hours.dryBulb.end(), 70.0f);
    std::fill(hours.humidityRatio.begin(), hours.humidityRatio.end(), 0.008f);
    const int march = 59;  // days before March 1
    auto at = [&](int dayOfMarch, int hourEnding) { return K(march + dayOfMarch, hourEnding); };
    hours.dryBulb[at(3, 15)] = 90.0f;  // the first of two equal highs
    hours.dryBulb[at(4, 15)] = 90.0f;
    hours.dryBulb[at(8, 7)] = 40.0f;  // the first of two equal lows
    hours.dryBulb[at(15, 7)] = 40.0f;
    for (int d = 1; d <= 31; ++d) hours.diffuseHorizontal[at(d, 12)] = 50.0f;
    hours.diffuseHorizontal[at(10, 12)] = 100.0f;  // equal sunniest days 10 and 20
    hours.diffuseHorizontal[at(20, 12)] = 100.0f;
    hours.diffuseHorizontal[at(5, 12)] = 10.0f;  // equal dullest days 5 and 25
    hours.diffuseHorizontal[at(25, 12)] = 10.0f;
    auto w = Make();
    w->SetSimulationWeather(c.site, hours);
    bool ok = false;
    ASSERT_TRUE(w->PrepareSimStatistics(ok));
    const SimWeatherStatistics& st = w->SimStatistics();
    EXPECT_EQ(st.AbsMaxDryBulbDay(3), 3);
    EXPECT_EQ(st.AbsMaxDryBulbHour(3), 14);
    EXPECT_EQ(st.AbsMinDryBulbDay(3), 8);
    EXPECT_EQ(st.AbsMinDryBulbHour(3), 6);  // the hour ending at 07:00
    EXPECT_NEAR(st.MaxDailySolar(3), 100.0f, 0.01f);
    EXPECT_EQ(st.MaxDailySolarDay(3), 10);
    EXPECT_NEAR(st.MinDailySolar(3), 10.0f, 0.01f);
    EXPECT_EQ(st.MinDailySolarDay(3), 5);
    // A month of one value throughout: its first day and first hour.
    EXPECT_EQ(st.AbsMinDryBulbDay(6), 1);
    EXPECT_EQ(st.AbsMinDryBulbHour(6), 0);
    EXPECT_EQ(st.MaxDailySolarDay(6), 1);
    EXPECT_EQ(st.MinDailySolarDay(6), 1);
}

TEST_F(SimWeatherProject, MonthlyStatisticsOfTheSampleYear) {
    CopyIn(Sample());
    auto w = Make();
    bool ok = true;
    EXPECT_FALSE(w->PrepareSimStatistics(ok));
    EXPECT_FALSE(ok);
    ASSERT_TRUE(w->Load(WeatherData::kSimulation, 12));
    ASSERT_TRUE(w->PrepareSimStatistics(ok));
    const SimWeatherStatistics& st = w->SimStatistics();
    EXPECT_NEAR(st.AbsMaxDryBulb(7), 91.94, 0.01);
    EXPECT_EQ(st.AbsMaxDryBulbDay(7), 21);
    EXPECT_EQ(st.AbsMaxDryBulbHour(7), 14);  // the hour ending at 15:00
    EXPECT_NEAR(st.AbsMinDryBulb(1), -4.0, 0.05);
    EXPECT_NEAR(st.AvgMaxDryBulb(7) - st.AvgMinDryBulb(7), 18.9, 0.01);  // constant range
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_LE(st.MinDailySolar(m), st.AvgDailySolar(m));
        EXPECT_LE(st.AvgDailySolar(m), st.MaxDailySolar(m));
        // A clear sky passes well over half and never all of the extraterrestrial radiation.
        EXPECT_GT(st.MinClearness(m), 0.4f);
        EXPECT_LT(st.MaxClearness(m), 0.85f);
    }
    // Clear summer days at 42 N bring roughly 2,500 to 2,800 Btu/ft2 a day on the horizontal.
    EXPECT_GT(st.AvgDailySolar(6), 2300.0f);
    EXPECT_LT(st.AvgDailySolar(6), 3000.0f);
    EXPECT_THROW(st.AvgDryBulb(13), RuntimeError);
}

}  // namespace
}  // namespace m44::items
