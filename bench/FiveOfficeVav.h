// The project of the annual benchmarks: five perimeter offices (north, east, south, west and
// north again) of a city near 40 degrees north with its synthetic clear-sky year, and the
// VAV system serving them, sized for the simulation with chilled-water cooling and
// hot-water heating.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::bench {

inline auto FiveOfficeVav(designload::testing::DesignLoadProject& project) {
    project.CityWeather(14.68f);
    project.SyntheticSimulationWeather(1);
    const std::int16_t exposures[5] = {1, 5, 9, 13, 1};
    std::int16_t spaces[5];
    for (int z = 0; z < 5; ++z)
        spaces[z] = project.PerimeterOffice("Office " + std::to_string(z + 1), exposures[z]);
    auto system = project.VavSystem(5, [&](int z) { return spaces[z - 1]; });
    project.SizeForSimulation(*system, 500.0f, 150.0f);
    system->CoolingCoil().SetSource(CoolingSource::ChilledWater);
    system->HeatingCoil().SetSource(HeatSource::HotWater);
    return system;
}

}  // namespace m44::bench
