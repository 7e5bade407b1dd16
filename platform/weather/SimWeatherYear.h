// One year of hourly simulation weather in memory: the site and the four hourly series that
// the ".hw1" files store and the synthetic-year generator produces.
#pragma once

#include <string>
#include <vector>

#include "platform/weather/Calendar.h"

namespace m44::weather {

inline constexpr int kSimHours = kHoursInYear;

struct SimWeatherSite {
    std::string city;
    std::string location;
    std::string dataType;
    float latitude = 0.0f;       // degrees north
    float longitudeWest = 0.0f;  // degrees west
    float meridianWest = 0.0f;   // degrees west
    float elevation = 0.0f;      // ft
};

// One year of hours, each vector kSimHours long (standard time; hour 1 of January 1 first).
struct SimWeatherHours {
    std::vector<float> dryBulb;            // F
    std::vector<float> humidityRatio;      // lb/lb
    std::vector<float> directNormal;       // Btu/h.ft2
    std::vector<float> diffuseHorizontal;  // Btu/h.ft2
    void Resize() {
        dryBulb.assign(kSimHours, 0.0f);
        humidityRatio.assign(kSimHours, 0.0f);
        directNormal.assign(kSimHours, 0.0f);
        diffuseHorizontal.assign(kSimHours, 0.0f);
    }
};

}  // namespace m44::weather
