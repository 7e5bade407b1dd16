// Design-day dry-bulb profile: the daily range spread over the hours.
#pragma once

namespace m44::weather {

// Fraction of the daily range by which the dry bulb of standard-time hour h (1..24) lies below
// the day's maximum: 0 at 15:00, 1 at 05:00. Another hour raises the subscript error.
double DailyRangeFraction(int hour);

// Hourly dry bulb of a design day (index h - 1 for hour h) from its maximum and daily range.
// With `daylightSaving` the clock hour h is standard hour h - 1.
void DesignDayDryBulb(double maxDryBulb, double dailyRange, bool daylightSaving, float (&out)[24]);

// Monthly design conditions estimated from the annual ones where no monthly record exists
// (inch-pound units: F, psia). The design dry bulb follows a cosine over the year from the
// annual summer design dry bulb in the hottest month (July north of the equator, January
// south of it) down by an amplitude of kMonthlyAmplitude x (summer design dry bulb - winter
// design dry bulb) six months later; the daily range stays the summer one. The mean
// coincident wet bulb falls kMonthlyWetBulbSlope degrees per degree of dry bulb below the
// summer one, but never closer to saturation than the month's dew-point bound: the
// dew-point depression of the annual coincident air (summer design dry bulb less the dew
// point of it and its coincident wet bulb at the station pressure), shrunk by the factor
// exp(-kMonthlyDepressionDecay x (summer dry bulb - month's dry bulb)). A colder month may
// thus be relatively more humid, but its design air is never saturated unless the summer
// air is. The factors are least-squares fits to the ASHRAE 2009 monthly 2 % design dry bulbs
// and coincident wet bulbs of the four stations of the monthly source table (Phoenix, Miami,
// San Francisco, Washington Dulles): root-mean-square error of the dry bulb 1.1 to 2.6 K, of
// the wet bulb 0.6 to 1.5 K.
inline constexpr double kMonthlyAmplitude = 0.40;
inline constexpr double kMonthlyWetBulbSlope = 0.54;
inline constexpr double kMonthlyDepressionDecay = 0.039;  // per F
struct MonthlyDesign {
    double maxDryBulb[12];
    double coincidentWetBulb[12];
    double dailyRange[12];
};
int HottestDesignMonth(double latitude);
MonthlyDesign EstimateMonthlyDesign(double summerDryBulb, double coincidentWetBulb,
                                    double dailyRange, double winterDryBulb, double latitude,
                                    double pressure);

}  // namespace m44::weather
