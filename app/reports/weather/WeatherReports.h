// The weather reports: the dispatcher that writes the ticked weather sections and the bodies
// of the design weather sections.
#pragma once

#include <array>
#include <string>

#include "platform/items/WeatherData.h"

namespace m44::qzt {

class CIDOReport;

// What the section bodies of one weather run share: the project weather, its twelve design
// days and the hour-by-exposure column heads.
struct WeatherRun {
    CIDOReport& r;
    items::WeatherData& weather;
    std::array<items::DesignDayData, 12> designDay{};  // month m at m - 1
    std::array<std::string, 20> hourColumnHeads;       // positions 1..20 at 0..19
};

// Writes every ticked weather section; false when nothing is to be shown. A failure raises
// to the driver, which says it once and shows nothing.
bool MakeWeather(CIDOReport& r);

void pDesignWeatherParams(WeatherRun& run);
void pDesignTempProfilesTab(WeatherRun& run);
void pDesignTempProfileGraph(WeatherRun& run);
void pDesignSolarProfiles(WeatherRun& run);

}  // namespace m44::qzt
