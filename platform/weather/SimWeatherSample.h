// A synthetic year of simulation weather built from a site's design values by a transparent
// model. It is NOT measured weather: it exists so that the program has a complete, valid
// year (a ".hw1" file once written) to demonstrate and test the annual simulation where no
// measured data is at hand.
#pragma once

#include "platform/weather/SimWeatherYear.h"

namespace m44::weather {

struct SyntheticClimate {
    SimWeatherSite site;              // dataType should say it is synthetic
    double summerDesignDB = 0.0;      // F, 0.4 % cooling dry bulb
    double summerCoincidentWB = 0.0;  // F, its mean coincident wet bulb
    double summerDailyRange = 0.0;    // F
    double winterDesignDB = 0.0;      // F, 99.6 % heating dry bulb
};

// The model, hour by hour (standard time):
// - Temperature: the day's maximum follows a cosine over the year, peaking at
//   summerDesignDB on July 21 (January 21 south of the equator) and reaching
//   winterDesignDB + range on the opposite day; every day spans the summer daily range
//   with the ASHRAE hourly fractions of the range (the design-day profile), so the coldest
//   hour of the year is the winter design dry bulb.
// - Moisture: the humidity ratio of the summer design point at the warm peak and of
//   saturation at the winter design dry bulb at the cold one, on the same cosine, constant
//   through each day and never above saturation at the hour's temperature.
// - Sun: clear sky every day, the ASHRAE clear-day model (A, B, C of the 21st of each month,
//   interpolated linearly between 21sts), clearness number 1, the sun at mid-hour.
SimWeatherHours MakeSyntheticWeatherYear(const SyntheticClimate& climate);

// The ASHRAE clear-day constants of day `dayOfYear` (1..365), interpolated between 21sts;
// on a 21st they are that month's own.
void SyntheticClearSkyConstants(int dayOfYear, double& a, double& b, double& c);

}  // namespace m44::weather
