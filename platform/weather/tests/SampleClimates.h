// Design values of sites for the tests of the synthetic weather year and of its users.
#pragma once

#include "platform/weather/SimWeatherSample.h"

namespace m44::weather {

// A site of the given design values (F) where the synthetic year puts a site by default.
inline SyntheticClimate DesignClimate(const char* city, double summerDesignDB,
                                      double summerCoincidentWB, double summerDailyRange,
                                      double winterDesignDB) {
    SyntheticClimate c;
    c.site.city = city;
    c.site.dataType = "SYNTHETIC";
    c.summerDesignDB = summerDesignDB;
    c.summerCoincidentWB = summerCoincidentWB;
    c.summerDailyRange = summerDailyRange;
    c.winterDesignDB = winterDesignDB;
    return c;
}

// A site and its design values, as the synthetic year takes them (degrees, ft, F).
inline SyntheticClimate SiteClimate(const char* city, const char* location, float latitude,
                                    float longitudeWest, float meridianWest, float elevation,
                                    double summerDesignDB, double summerCoincidentWB,
                                    double summerDailyRange, double winterDesignDB) {
    SyntheticClimate c =
        DesignClimate(city, summerDesignDB, summerCoincidentWB, summerDailyRange, winterDesignDB);
    c.site.location = location;
    c.site.latitude = latitude;
    c.site.longitudeWest = longitudeWest;
    c.site.meridianWest = meridianWest;
    c.site.elevation = elevation;
    return c;
}

// Chicago O'Hare, ASHRAE 2009 climatic design conditions converted to inch-pound units:
// 41.98 N, 87.92 W, 201 m; 0.4 % cooling 33.3 C / MCWB 23.7 C, range 10.5 K; 99.6 % -20.0 C.
inline SyntheticClimate ChicagoClimate() {
    return SiteClimate("Chicago O'Hare", "Illinois", 41.98f, 87.92f, 90.0f, 659.4f, 91.94, 74.66,
                       18.9, -4.0);
}

// The sample projects' Philadelphia: 39.9 N, 75.2 W, 30 ft; 93 F / 75 F, range 21 F; 10 F.
inline SyntheticClimate PhiladelphiaClimate() {
    return SiteClimate("Philadelphia", "PA", 39.9f, 75.2f, 75.0f, 30.0f, 93.0, 75.0, 21.0, 10.0);
}

}  // namespace m44::weather
