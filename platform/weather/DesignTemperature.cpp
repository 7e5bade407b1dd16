// Design-day dry-bulb profile.
#include "platform/weather/DesignTemperature.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Error.h"

namespace m44::weather {

namespace {

// Fractions of the daily range below the maximum for hours 1..24 (the classic cooling-load
// design-day profile; the maximum at 15:00, the minimum at 05:00).
constexpr double kFraction[24] = {0.87, 0.92, 0.96, 0.99, 1.00, 0.98, 0.93, 0.84,
                                  0.71, 0.56, 0.39, 0.23, 0.11, 0.03, 0.00, 0.03,
                                  0.10, 0.21, 0.34, 0.47, 0.58, 0.68, 0.76, 0.82};

}  // namespace

double DailyRangeFraction(int hour) {
    if (hour < 1 || hour > 24)
        Raise(errSubscript, "Hour " + std::to_string(hour) + " is outside 1 to 24",
              "DailyRangeFraction");
    return kFraction[hour - 1];
}

void DesignDayDryBulb(double maxDryBulb, double dailyRange, bool daylightSaving, float (&out)[24]) {
    for (int h = 1; h <= 24; ++h) {
        int standard = daylightSaving ? h - 1 : h;
        if (standard < 1) standard += 24;
        out[h - 1] = static_cast<float>(maxDryBulb - kFraction[standard - 1] * dailyRange);
    }
}

int HottestDesignMonth(double latitude) { return latitude < 0 ? 1 : 7; }

MonthlyDesign EstimateMonthlyDesign(double summerDryBulb, double coincidentWetBulb,
                                    double dailyRange, double winterDryBulb, double latitude,
                                    double pressure) {
    const CPsychrometrics& psy = Psychrometrics();
    // The dew point of the annual coincident air; a wet bulb above the dry bulb is saturation.
    const double wbSummer = std::min(coincidentWetBulb, summerDryBulb);
    const double wSummer = std::max(
        0.0, psy.HumRatioFromWetBulb(pressure, summerDryBulb,
                                     psy.HumRatio(pressure, psy.SatPressure(wbSummer)), wbSummer));
    const double depression = std::max(
        0.0, summerDryBulb - psy.DewPoint(psy.VaporPressureFromHumRatio(pressure, wSummer)));
    MonthlyDesign out{};
    const double amplitude = kMonthlyAmplitude * std::max(0.0, summerDryBulb - winterDryBulb);
    const int hottest = HottestDesignMonth(latitude);
    for (int m = 1; m <= 12; ++m) {
        const double shape = (1.0 - std::cos(2.0 * std::numbers::pi * (m - hottest) / 12.0)) / 2.0;
        const double db = summerDryBulb - amplitude * shape;
        const double dewPoint =
            db - depression * std::exp(-kMonthlyDepressionDecay * (summerDryBulb - db));
        const double wbBound =
            psy.WetBulb(pressure, db, psy.HumRatio(pressure, psy.SatPressure(dewPoint)));
        const double wbLine = coincidentWetBulb - kMonthlyWetBulbSlope * (summerDryBulb - db);
        out.maxDryBulb[m - 1] = db;
        out.coincidentWetBulb[m - 1] = std::min({db, wbLine, wbBound});
        out.dailyRange[m - 1] = dailyRange;
    }
    return out;
}

}  // namespace m44::weather
