// The weather object: design-day temperature profiles against the ASHRAE daily-range
// method, clear-sky solar values against the ASHRAE clear-day constants, and storage.
#include "platform/items/WeatherData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/db/Recordset.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using testing::Dump;
using testing::TempProject;

// Percentage of the daily range below the day's maximum, standard-time hours 1..24
// (ASHRAE Handbook of Fundamentals, cooling load chapter, daily range percentages).
constexpr double kRangePercent[24] = {87, 92, 96, 99, 100, 98, 93, 84, 71, 56, 39, 23,
                                      11, 3,  0,  3,  10,  21, 34, 47, 58, 68, 76, 82};

struct DayCase {
    const char* city;
    int month;
    double maxDb, minDb;
    bool dstMonth;
};

// The four hourly solar tables and the monthly peaks hold the design days' values for every
// month, hour and exposure, bit for bit.
::testing::AssertionResult TablesHoldTheDesignDays(const WeatherData& w) {
    const auto same = [](float x, float y) {
        return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
    };
    for (int m = 1; m <= 12; ++m)
        for (int e = 1; e <= weather::kExposureCount; ++e) {
            for (int h = 1; h <= 24; ++h) {
                const weather::HourSolar& hs = w.Day(m).hour[h - 1];
                if (!same(w.DesignSolar1(m, h, e), hs.diffuse[e - 1]) ||
                    !same(w.DesignSolar2(m, h, e), hs.total[e - 1]) ||
                    !same(w.DesignSolar3(m, h, e), hs.beamTransmitted[e - 1]) ||
                    !same(w.DesignSolar4(m, h, e), hs.beamAbsorbed[e - 1]))
                    return ::testing::AssertionFailure()
                           << "month " << m << " hour " << h << " exposure " << e;
            }
            if (!same(w.DesignSolarMonthly(e, m), w.Day(m).maxHeatGain[e - 1]))
                return ::testing::AssertionFailure() << "peak of month " << m << " exposure " << e;
        }
    return ::testing::AssertionSuccess();
}

// A new object's tables, and those worked out again for another site, are its design days.
TEST(WeatherData, TheSolarTablesHoldTheDesignDaysOfEveryMonthHourAndExposure) {
    WeatherData w;
    EXPECT_TRUE(TablesHoldTheDesignDays(w));
    EXPECT_GT(w.DesignSolarFlux(7, 12, 17), 100.0f) << "the July noon sun on the roof";
    w.SetLatitude(-33.9f);
    w.SetLongitude(-151.2f);
    w.SetTimeZone(-150.0f);
    w.RecalcDesignSolar();
    EXPECT_TRUE(TablesHoldTheDesignDays(w));
    EXPECT_GT(w.DesignSolarFlux(1, 13, 17), w.DesignSolarFlux(7, 13, 17)) << "southern summer";
}

TEST(WeatherData, DesignDryBulbFollowsTheDailyRangeFractions) {
    const DayCase cases[] = {
        {"hot dry July", 7, 104.0, 74.0, true},
        {"humid August", 8, 92.0, 76.0, true},
        {"January", 1, 60.0, 42.0, false},
        {"June without saving", 6, 88.0, 68.0, false},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.city);
        WeatherData w;
        w.SetUseDaylightSaving(c.dstMonth);
        w.SetMaxCoolingDB(static_cast<float>(c.maxDb), c.month);
        w.SetMinCoolingDB(static_cast<float>(c.minDb), c.month);
        w.RecalcDesignTemperatures();
        for (int h = 1; h <= 24; ++h) {
            // With daylight saving the clock hour h is standard hour h - 1.
            int std = c.dstMonth ? h - 1 : h;
            if (std < 1) std += 24;
            const double expected = c.maxDb - kRangePercent[std - 1] / 100.0 * (c.maxDb - c.minDb);
            EXPECT_NEAR(w.DesignDryBulb(c.month, h), expected, 0.01) << "hour " << h;
        }
    }
}

TEST(WeatherData, DesignHumidityRatioOfTheCoincidentWetBulb) {
    // 95 F dry bulb with 75 F wet bulb at sea level: W = 0.0141 lb/lb (ASHRAE psychrometric
    // chart No. 1). At 5000 ft (12.23 psia), worked by hand with the wet-bulb equation of
    // ASHRAE Fundamentals ch. 1 and the tabulated 0.4298 psia saturation pressure at 75 F:
    // Ws = 0.621945 x 0.4298 / 11.8002 = 0.02265, W = (1051.3 Ws - 4.8) / 1060.2 = 0.0179.
    struct Case {
        float pressure;
        double w;
    } cases[] = {{14.696f, 0.0141}, {12.23f, 0.0179}};
    for (const Case& c : cases) {
        WeatherData w;
        w.SetBarometricPressure(c.pressure);
        w.SetMaxCoolingDB(95.0f, 7);
        w.SetMinCoolingDB(75.0f, 7);
        w.SetMaxCoolingWB(75.0f, 7);
        w.SetMinCoolingWB(75.0f, 7);
        w.SetUseDaylightSaving(false);
        w.RecalcDesignTemperatures();
        EXPECT_NEAR(w.DesignDryBulb(7, 15), 95.0, 1e-4);
        EXPECT_NEAR(w.DesignHumidityRatio(7, 15), c.w, 0.0002) << c.pressure;
        // Early morning the dry bulb falls to the wet bulb: saturated at 75 F.
        EXPECT_NEAR(w.DesignDryBulb(7, 5), 75.0, 1e-4);
        EXPECT_GT(w.DesignHumidityRatio(7, 5), w.DesignHumidityRatio(7, 15));
    }
}

TEST(WeatherData, TypedDesignConditionsGiveMonthsThatFollowTheYear) {
    // The summer design day in the hottest month of the hemisphere, with its humidity ratio
    // (0.0141 lb/lb at 95/75 F, sea level) all day; cooler months on both sides.
    for (const float latitude : {40.0f, -34.0f}) {
        SCOPED_TRACE(latitude);
        WeatherData w;
        w.SetUseDaylightSaving(false);
        w.SetLatitude(latitude);
        w.SetSummerDesignDB(95.0f);
        w.SetSummerCoincidentWB(75.0f);
        w.SetSummerDailyRange(20.0f);
        w.SetWinterDesignDB(10.0f);
        w.RecalcMonthlyTemperatures();
        const int hot = latitude > 0 ? 7 : 1, cold = latitude > 0 ? 1 : 7;
        EXPECT_FLOAT_EQ(w.MaxCoolingDB(hot), 95.0f);
        EXPECT_FLOAT_EQ(w.MinCoolingDB(hot), 75.0f);
        EXPECT_FLOAT_EQ(w.MaxCoolingWB(hot), 75.0f);
        for (int h = 1; h <= 24; ++h)
            EXPECT_NEAR(w.DesignHumidityRatio(hot, h), 0.0141, 0.0002) << h;
        for (int m = 1; m <= 12; ++m) {
            if (m != hot) {
                EXPECT_LT(w.MaxCoolingDB(m), 95.0f) << m;
            }
            EXPECT_LE(w.MaxCoolingWB(m), w.MaxCoolingDB(m)) << m;
            EXPECT_NEAR(w.MaxCoolingDB(m) - w.MinCoolingDB(m), 20.0, 1e-4) << m;
        }
        // The coldest month lies well below the summer day, above the winter design.
        EXPECT_LT(w.MaxCoolingDB(cold), 75.0f);
        EXPECT_GT(w.MaxCoolingDB(cold), 10.0f);
    }
    // A day that would fall below its dew point is saturated at the minimum.
    WeatherData w;
    w.SetSummerDesignDB(80.0f);
    w.SetSummerCoincidentWB(78.0f);
    w.SetSummerDailyRange(25.0f);
    w.RecalcMonthlyTemperatures();
    EXPECT_FLOAT_EQ(w.MinCoolingWB(7), w.MinCoolingDB(7));
}

TEST(WeatherData, TheMonthlyEstimateKeepsWithinItsStatedErrorOfPublishedMonths) {
    // ASHRAE 2009 monthly 2 % design dry bulbs and coincident wet bulbs (C) of two stations
    // with their annual 0.4 % cooling, coincident wet bulb and 99.6 % heating dry bulbs.
    struct Station {
        const char* name;
        double lat, summer, mcwb, winter;
        double db[12], wb[12];
    } stations[] = {
        {"Washington Dulles",
         38.98,
         34.1,
         23.9,
         -11.8,
         {16.0, 16.4, 22.3, 26.9, 30.0, 32.4, 34.3, 33.8, 30.9, 26.0, 21.2, 17.0},
         {12.9, 11.6, 14.2, 17.4, 21.1, 23.3, 24.3, 23.8, 22.1, 19.1, 15.5, 13.4}},
        {"Phoenix",
         33.45,
         43.4,
         21.1,
         3.7,
         {23.9, 26.3, 30.7, 35.2, 39.6, 42.9, 43.7, 42.5, 40.7, 36.5, 28.9, 22.5},
         {11.3, 12.5, 14.5, 16.1, 18.0, 19.5, 21.3, 22.2, 20.9, 18.2, 14.3, 11.0}},
    };
    const auto f = [](double c) { return static_cast<float>(c * 1.8 + 32.0); };
    for (const Station& s : stations) {
        SCOPED_TRACE(s.name);
        WeatherData w;
        w.SetLatitude(static_cast<float>(s.lat));
        w.SetSummerDesignDB(f(s.summer));
        w.SetSummerCoincidentWB(f(s.mcwb));
        w.SetSummerDailyRange(20.0f);
        w.SetWinterDesignDB(f(s.winter));
        w.RecalcMonthlyTemperatures();
        double dbSq = 0, wbSq = 0;
        for (int m = 1; m <= 12; ++m) {
            dbSq += std::pow((w.MaxCoolingDB(m) - f(s.db[m - 1])) / 1.8, 2);
            wbSq += std::pow((w.MaxCoolingWB(m) - f(s.wb[m - 1])) / 1.8, 2);
        }
        // The stated root-mean-square errors: 2.6 K dry bulb, 1.4 K wet bulb.
        EXPECT_LE(std::sqrt(dbSq / 12), 2.6);
        EXPECT_LE(std::sqrt(wbSq / 12), 1.4);
    }
}

// ASHRAE clear-day constants of the 21st (apparent extraterrestrial irradiance A, Btu/h.ft2,
// extinction B, diffuse factor C) and the declination of that day, degrees.
struct ClearDay {
    int month;
    double a, b, c, declination;
};
constexpr ClearDay kClearDays[] = {
    {1, 390, 0.142, 0.058, -20.0},   {3, 376, 0.156, 0.071, 0.0},  {4, 360, 0.180, 0.097, 11.6},
    {6, 345, 0.205, 0.134, 23.45},   {7, 344, 0.207, 0.136, 20.6}, {10, 378, 0.160, 0.073, -10.5},
    {12, 391, 0.142, 0.057, -23.45},
};

TEST(WeatherData, NoonDirectNormalMatchesTheClearDayModel) {
    // Sites on their standard meridian, no daylight saving: clock noon is within the
    // equation of time (a quarter hour at most) of solar noon, which changes the noon
    // altitude by well under 0.1 degree; 1.5 % covers that and the table's rounding.
    for (double lat : {24.0, 32.0, 40.0, 48.0}) {
        WeatherData w;
        w.SetLatitude(static_cast<float>(lat));
        w.SetLongitude(90.0f);
        w.SetTimeZone(90.0f);
        w.SetUseDaylightSaving(false);
        w.RecalcDesignSolar();
        for (const ClearDay& d : kClearDays) {
            SCOPED_TRACE(::testing::Message() << "latitude " << lat << " month " << d.month);
            const double beta = (90.0 - std::fabs(lat - d.declination)) * std::numbers::pi / 180.0;
            const double dn = d.a * std::exp(-d.b / std::sin(beta));
            // The tabulated declinations are a mean over years; a given year's 21st differs by
            // up to about 0.5 degree, hence 0.011 rad.
            EXPECT_NEAR(w.DesignSolarAltitude(d.month, 12), beta, 0.011);
            EXPECT_NEAR(w.DesignDirectNormal(d.month, 12), dn, 0.015 * dn);
            // Horizontal: beam on the horizontal plus C times the direct normal.
            const double horizontal = w.DesignDirectNormal(d.month, 12) *
                                      (std::sin(w.DesignSolarAltitude(d.month, 12)) + d.c);
            EXPECT_NEAR(w.DesignSolarFlux(d.month, 12, 17), horizontal, 0.01 * horizontal);
            EXPECT_NEAR(w.DesignDiffuseFlux(d.month, 12, 17),
                        d.c * w.DesignDirectNormal(d.month, 12), 0.01 * d.c * dn);
            // Night: nothing.
            EXPECT_EQ(w.DesignDirectNormal(d.month, 2), 0.0f);
            EXPECT_EQ(w.DesignSolarFlux(d.month, 2, 9), 0.0f);
        }
    }
}

TEST(WeatherData, ClearnessAndMultiplierScaleTheSun) {
    WeatherData w;
    w.SetUseDaylightSaving(false);
    w.RecalcDesignSolar();
    const float base = w.DesignDirectNormal(7, 12);
    w.SetAtmosphericClearness(1.1f);
    w.RecalcDesignDay(7);
    EXPECT_NEAR(w.DesignDirectNormal(7, 12), 1.1 * base, 1e-3 * base);
    w.SetSolarMultiplier(0.85f, 7);
    DesignDayData dd{};
    w.GetDesignDay(7, dd);
    EXPECT_FLOAT_EQ(dd.SolarMultiplier, 0.85f);
    EXPECT_FLOAT_EQ(dd.SolarFlux[16][11], w.DesignSolarFlux(7, 12, 17));
    EXPECT_FLOAT_EQ(dd.DiffuseFlux[8][11], w.DesignDiffuseFlux(7, 12, 9));
    EXPECT_FLOAT_EQ(dd.Mshg[4], w.MaxSolarHeatGain(5, 7));
    EXPECT_THROW(w.DesignSolarFlux(13, 1, 1), RuntimeError);
    EXPECT_THROW(w.DesignSolarFlux(1, 25, 1), RuntimeError);
    EXPECT_THROW(w.DesignSolarFlux(1, 1, 18), RuntimeError);
}

class WeatherStorage : public ::testing::Test {
  protected:
    std::unique_ptr<WeatherData> Make(std::vector<ErrorEventArgs>* errors = nullptr) {
        auto w = std::make_unique<WeatherData>();
        w->SetDatabase(p.Db());
        w->SetDesignDataFileName(p.Path("QZT42WTD.DAT"));
        w->SetSimDataFileName(p.Path("QZT42WTA.DAT"));
        if (errors) w->OnError.Connect([errors](const ErrorEventArgs& e) { errors->push_back(e); });
        return w;
    }
    std::string Snapshot() {
        return Dump(p.Path("QZT42INX.MDB"), "DesWeatherIndex") +
               Dump(p.Path("QZT42INX.MDB"), "SimWeatherIndex") +
               Dump(p.Path("QZT42WTD.DAT"), "M44Items") + Dump(p.Path("QZT42WTA.DAT"), "M44Items");
    }
    TempProject p;
};

TEST_F(WeatherStorage, SavedDesignAndSimulationWeatherLoadBack) {
    auto w = Make();
    ASSERT_TRUE(w->Load(WeatherData::kDesign, 48));  // nothing stored yet: defaults
    ASSERT_TRUE(w->Load(WeatherData::kSimulation, 4));
    EXPECT_EQ(w->SimCityName(), "NONE");
    w->SetCityName("Springfield");
    w->SetLatitude(39.8f);
    w->SetSummerDesignDB(94.0f);
    w->SetMaxCoolingDB(91.0f, 8);
    w->SetJanFirstDay(3);
    w->SetIsHoliday(true, 359);
    w->SetSimCityName("Springfield TMY");
    ASSERT_TRUE(w->Save(WeatherData::kDesign));
    ASSERT_TRUE(w->Save(WeatherData::kSimulation));

    auto r = Make();
    ASSERT_TRUE(r->Load(WeatherData::kDesign, 48));
    ASSERT_TRUE(r->Load(WeatherData::kSimulation, 12));
    EXPECT_EQ(r->CityName(), "Springfield");
    EXPECT_FLOAT_EQ(r->Latitude(), 39.8f);
    EXPECT_FLOAT_EQ(r->MaxCoolingDB(8), 91.0f);
    EXPECT_EQ(r->JanFirstDay(), 3);
    EXPECT_TRUE(r->IsHoliday(359));
    EXPECT_FALSE(r->IsHoliday(358));
    // The sun follows the loaded site (the editor recalculates after changing it).
    w->RecalcDesignSolar();
    EXPECT_FLOAT_EQ(r->DesignDirectNormal(6, 12), w->DesignDirectNormal(6, 12));

    auto rs = p.Db()->OpenRecordset("SELECT * FROM DesWeatherIndex");
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Get("szDesCityName").AsText(), "Springfield");
    rs->Close();
    auto sim = p.Db()->OpenRecordset("SELECT * FROM SimWeatherIndex");
    ASSERT_FALSE(sim->Eof());
    EXPECT_EQ(sim->Get("szSimCityName").AsText(), "Springfield TMY");
    EXPECT_EQ(sim->Get("nJanOne").AsLong(), 3) << "the weekday of January 1 is summarised";
    sim->Close();

    // Saving again keeps one row.
    r->SetCityName("Shelbyville");
    ASSERT_TRUE(r->Save(WeatherData::kDesign));
    EXPECT_EQ(Dump(p.Path("QZT42INX.MDB"), "DesWeatherIndex").find("Springfield|"),
              std::string::npos);
}

TEST_F(WeatherStorage, StoredDesignTablesAreKeptUntilRecalculated) {
    // A converter fills the design-day tables from an older file; a later load keeps them.
    auto w = Make();
    w->SetDesignSolar2(7, 13, 9, 123.5f);
    w->SetDesignSolarMonthly(9, 7, 111.0f);
    w->SetDesignHourFactor2(7, 13, 0.25f);
    w->SetDesignMonthCode(4, 7);
    ASSERT_TRUE(w->Save(WeatherData::kDesign));
    auto r = Make();
    ASSERT_TRUE(r->Load(WeatherData::kDesign, 48));
    EXPECT_FLOAT_EQ(r->DesignSolarFlux(7, 13, 9), 123.5f);
    EXPECT_FLOAT_EQ(r->MaxSolarHeatGain(9, 7), 111.0f);
    EXPECT_FLOAT_EQ(r->DesignHourFactor2(7, 13), 0.25f);
    EXPECT_EQ(r->DesignMonthCode(7), 4);
    r->RecalcDesignSolar();
    EXPECT_NE(r->DesignSolarFlux(7, 13, 9), 123.5f);
    WeatherData fresh;  // same site: the clear-sky value again
    EXPECT_FLOAT_EQ(r->DesignSolarFlux(7, 13, 9), fresh.DesignSolarFlux(7, 13, 9));
}

TEST_F(WeatherStorage, FailedSaveAndDamagedFile) {
    auto w = Make();
    w->SetCityName("Keep");
    ASSERT_TRUE(w->Save(WeatherData::kDesign));
    const std::string before = Snapshot();
    for (SaveStage stage : {SaveStage::DataRowWritten, SaveStage::IndexRowWritten}) {
        std::vector<ErrorEventArgs> errors;
        auto f = Make(&errors);
        ASSERT_TRUE(f->Load(WeatherData::kDesign));
        f->SetCityName("Lost");
        f->SetSaveFaultHook([stage](SaveStage s) {
            if (s == stage) Raise(errDiskFull, "injected");
        });
        EXPECT_FALSE(f->Save(WeatherData::kDesign));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].ClassName, "WeatherData");
        EXPECT_EQ(Snapshot(), before);
    }
    std::ofstream(p.Path("QZT42WTD.DAT"), std::ios::trunc) << "garbage garbage garbage";
    std::vector<ErrorEventArgs> errors;
    auto d = Make(&errors);
    EXPECT_FALSE(d->Load(WeatherData::kDesign, 48));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Method, "Load()");
}

}  // namespace
}  // namespace m44::items
