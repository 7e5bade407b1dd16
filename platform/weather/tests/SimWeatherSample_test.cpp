// The synthetic weather year against the clear-sky model of its site and its design values.
#include "platform/weather/SimWeatherSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/psychro/CPsychrometrics.h"
#include "platform/weather/Calendar.h"
#include "platform/weather/ClearSky.h"
#include "platform/weather/SolarGeometry.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::weather {
namespace {

std::size_t K(int day, int hour) { return static_cast<std::size_t>((day - 1) * 24 + hour - 1); }

TEST(SyntheticWeather, SolarIsTheClearSkyModelOfTheSite) {
    const SyntheticClimate c = ChicagoClimate();
    const SimWeatherHours h = MakeSyntheticWeatherYear(c);
    const SolarSite site(c.site.latitude, c.site.longitudeWest, c.site.meridianWest);
    for (int m = 1; m <= 12; ++m) {
        const int d = DayOfYear(m, 21);  // the days of the published A, B, C
        const ClearSkyConstants k = ClearSkyConstantsForMonth(m);
        const SolarDay sd = SolarDayForDayOfYear(d);
        for (int hr = 1; hr <= 24; ++hr) {
            SCOPED_TRACE(::testing::Message() << "month " << m << " hour " << hr);
            const double sinAlt = site.At(sd, hr - 0.5).sinAltitude;
            const double dni = sinAlt > 0 ? k.a * std::exp(-k.b / sinAlt) : 0.0;
            // Single-precision storage: 0.01 Btu/h.ft2 is far below any meaningful flux.
            EXPECT_NEAR(h.directNormal[K(d, hr)], dni, 0.01);
            EXPECT_NEAR(h.diffuseHorizontal[K(d, hr)], k.c * dni, 0.01);
        }
    }
    // Between two 21sts the constants are interpolated, so the flux stays between the two
    // days' values at the same sun height; a gross jump would show up as a discontinuity.
    EXPECT_EQ(*std::min_element(h.directNormal.begin(), h.directNormal.end()), 0.0f);
    EXPECT_LT(*std::max_element(h.directNormal.begin(), h.directNormal.end()), 433.3f);
}

TEST(SyntheticWeather, TemperaturesSpanTheDesignValues) {
    const SyntheticClimate c = ChicagoClimate();
    const SimWeatherHours h = MakeSyntheticWeatherYear(c);
    const auto [lo, hi] = std::minmax_element(h.dryBulb.begin(), h.dryBulb.end());
    EXPECT_NEAR(*hi, 91.94, 0.01);  // the 0.4 % value at 15:00 on July 21
    EXPECT_NEAR(*lo, -4.0, 0.01);   // the 99.6 % value at 05:00 on January 20 (opposite day)
    EXPECT_NEAR(h.dryBulb[K(202, 15)], 91.94, 0.01);
    EXPECT_NEAR(h.dryBulb[K(202, 5)], 91.94 - 18.9, 0.01);  // hour 5: the whole range below
    const CPsychrometrics& psy = Psychrometrics();
    const double p = psy.PressureFromAltitude(c.site.elevation);
    for (std::size_t i = 0; i < h.dryBulb.size(); ++i)
        ASSERT_LE(h.humidityRatio[i], psy.HumRatio(p, psy.SatPressure(h.dryBulb[i])) + 1e-7)
            << "hour " << i;
}

}  // namespace
}  // namespace m44::weather
