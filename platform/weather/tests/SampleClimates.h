// Design values of sites for the tests of the synthetic weather year and of its users.
#pragma once

#include "platform/weather/SimWeatherSample.h"

namespace m44::weather {

// Chicago O'Hare, ASHRAE 2009 climatic design conditions converted to inch-pound units:
// 41.98 N, 87.92 W, 201 m; 0.4 % cooling 33.3 C / MCWB 23.7 C, range 10.5 K; 99.6 % -20.0 C.
inline SyntheticClimate ChicagoClimate() {
    SyntheticClimate c;
    c.site.city = "Chicago O'Hare";
    c.site.location = "Illinois";
    c.site.dataType = "SYNTHETIC";
    c.site.latitude = 41.98f;
    c.site.longitudeWest = 87.92f;
    c.site.meridianWest = 90.0f;
    c.site.elevation = 659.4f;
    c.summerDesignDB = 91.94;
    c.summerCoincidentWB = 74.66;
    c.summerDailyRange = 18.9;
    c.winterDesignDB = -4.0;
    return c;
}

}  // namespace m44::weather
