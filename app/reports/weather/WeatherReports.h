// The weather reports: the dispatcher that writes the ticked weather sections and the bodies
// of the design and simulation weather sections.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// The simulation weather sections; they read the loaded hours and, for the summary, the
// statistics prepared just before it.
void pSimWeatherSummary(WeatherRun& run);
void pSimWeatherProfiles(WeatherRun& run);
void pSimWeatherTempGraph(WeatherRun& run);
void pSimWeatherSolarGraph(WeatherRun& run);
// The days of a range in its order, from day `first` to day `last` of the 365-day year; a
// range whose end comes before its start runs over the year's end.
std::vector<std::int16_t> DayList(std::int16_t first, std::int16_t last);

}  // namespace m44::qzt
