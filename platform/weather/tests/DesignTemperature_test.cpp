// Design-day dry-bulb profile against the published daily-range percentages.
#include "platform/weather/DesignTemperature.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Error.h"

namespace m44::weather {
namespace {

TEST(DesignTemperature, HourlyDryBulbOfASummerDesignDay) {
    // Published percentages of the daily range below the design dry bulb, hours 1..24:
    // 87 92 96 99 100 98 93 84 71 56 39 23 11 3 0 3 10 21 34 47 58 68 76 82.
    // Design dry bulb 95 F with a daily range of 20 F.
    const double expected[24] = {77.6, 76.6, 75.8, 75.2, 75.0, 75.4, 76.4, 78.2,
                                 80.8, 83.8, 87.2, 90.4, 92.8, 94.4, 95.0, 94.4,
                                 93.0, 90.8, 88.2, 85.6, 83.4, 81.4, 79.8, 78.6};
    float t[24];
    DesignDayDryBulb(95.0, 20.0, false, t);
    for (int h = 0; h < 24; ++h) EXPECT_NEAR(t[h], expected[h], 1e-4) << "hour " << h + 1;
}

TEST(DesignTemperature, DaylightSavingMovesThePeakToSixteenHundred) {
    float std24[24], dst24[24];
    DesignDayDryBulb(90.0, 18.0, false, std24);
    DesignDayDryBulb(90.0, 18.0, true, dst24);
    EXPECT_FLOAT_EQ(std24[14], 90.0f);     // 15:00 standard
    EXPECT_FLOAT_EQ(dst24[15], 90.0f);     // 16:00 daylight
    EXPECT_FLOAT_EQ(dst24[5], 72.0f);      // minimum at 06:00 daylight
    EXPECT_FLOAT_EQ(dst24[0], std24[23]);  // clock hour 1 is standard hour 24
}

TEST(DesignTemperature, HourOutsideTheDayRaises) {
    for (int h : {0, 25}) {
        try {
            DailyRangeFraction(h);
            ADD_FAILURE() << h;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errSubscript);
        }
    }
}

// Estimated months of Chicago O'Hare (91.94 F / 74.66 F coincident wet bulb, 18.9 F range,
// -4 F winter, 14.349 psia), worked by hand with the ASHRAE Fundamentals (chapter 1)
// relations and the Hyland-Wexler saturation pressures: the summer air holds 0.014936 lb/lb,
// dew point 67.77 F, a depression of 24.17 F. January: dry bulb 91.94 - 0.4 x 95.94 =
// 53.56 F; the wet-bulb line gives 74.66 - 0.54 x 38.38 = 53.94 F, above the dry bulb; the
// dew-point bound 53.56 - 24.17 exp(-0.039 x 38.38) = 48.15 F (0.007289 lb/lb, 82 %
// relative humidity) gives the wet bulb 50.55 F. March: 63.16 F, bound 58.31 F below the
// line's 59.12 F. April: 72.75 F, line 64.30 F below the bound's 65.18 F.
TEST(DesignTemperature, EstimatedMonthsStayBelowTheDewPointBoundOfTheAnnualAir) {
    const MonthlyDesign md = EstimateMonthlyDesign(91.94, 74.66, 18.9, -4.0, 41.98, 14.349);
    const struct {
        int month;
        double dryBulb, wetBulb;
    } rows[] = {{1, 53.564, 50.55}, {3, 63.158, 58.31}, {4, 72.752, 64.30}, {7, 91.94, 74.66}};
    for (const auto& r : rows) {
        EXPECT_NEAR(md.maxDryBulb[r.month - 1], r.dryBulb, 0.001) << r.month;
        EXPECT_NEAR(md.coincidentWetBulb[r.month - 1], r.wetBulb, 0.03) << r.month;
        EXPECT_DOUBLE_EQ(md.dailyRange[r.month - 1], 18.9) << r.month;
    }
    // South of the equator the hottest month is January.
    const MonthlyDesign south = EstimateMonthlyDesign(91.94, 74.66, 18.9, -4.0, -33.9, 14.349);
    EXPECT_NEAR(south.coincidentWetBulb[0], 74.66, 0.001);
    EXPECT_NEAR(south.coincidentWetBulb[6], 50.55, 0.03);
}

TEST(DesignTemperature, NoEstimatedMonthIsSaturatedUnlessTheSummerAirIs) {
    // Humid coasts with a wide annual swing, where a wet bulb falling slower than the dry bulb
    // would reach it: the depression shrinks but never closes.
    const CPsychrometrics& psy = Psychrometrics();
    const struct {
        double db, wb, winter, pressure;
    } climates[] = {{91.9, 74.7, -4.0, 14.349},  {91.0, 79.0, 28.0, 14.696},
                    {86.0, 80.0, -40.0, 14.696}, {95.0, 82.0, 10.0, 14.2},
                    {104.0, 70.0, 20.0, 12.0},   {75.0, 73.5, -20.0, 14.696}};
    for (const auto& c : climates) {
        const MonthlyDesign md =
            EstimateMonthlyDesign(c.db, c.wb, 15.0, c.winter, 40.0, c.pressure);
        for (int m = 0; m < 12; ++m) {
            const double db = md.maxDryBulb[m], wb = md.coincidentWetBulb[m];
            const double ws = psy.HumRatio(c.pressure, psy.SatPressure(wb));
            const double w = psy.HumRatioFromWetBulb(c.pressure, db, ws, wb);
            const double rh =
                psy.RelHumidity(psy.VaporPressureFromHumRatio(c.pressure, w), psy.SatPressure(db));
            EXPECT_LT(wb, db - 0.1) << c.db << "/" << c.wb << " month " << m + 1;
            EXPECT_LT(rh, 99.0) << c.db << "/" << c.wb << " month " << m + 1;
        }
    }
    // Air saturated in summer stays so.
    const MonthlyDesign fog = EstimateMonthlyDesign(70.0, 72.0, 10.0, 30.0, 40.0, 14.696);
    for (int m = 0; m < 12; ++m) EXPECT_NEAR(fog.coincidentWetBulb[m], fog.maxDryBulb[m], 0.01);
}

}  // namespace
}  // namespace m44::weather
