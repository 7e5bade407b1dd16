// Plant design loads from the served air systems' design results: the coincident peak of a
// cooling plant from the systems' design-day coil profiles, the heating plant's from their
// winter design loads, each system weighted by its multiplier and the plant's pipe heat factor.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/items/plant/PlantKinds.h"

namespace m44::calc {

// What a plant of each type delivers; None for the cool storage plant and a code outside the
// set, which no calculation serves.
enum class PlantService { ChilledWater, HotWater, Steam, None };
PlantService ServiceOfPlantType(PlantType plantType);

// One served system's design results for the plant's coils (MBH), unmultiplied.
struct ServedSystemDesign {
    int multiplier = 1;
    std::array<double, 288> coolingProfile{};  // (month - 1) x 24 + hour, hour 0..23
    double heatingLoad = 0.0;                  // winter design
    double floorArea = 0.0;                    // ft2
};

struct PlantDesignResult {
    double maxLoad = 0.0;  // MBH, pipe heat included
    int peakMonth = 0;     // 1..12; 0 the winter design
    int peakHour = 0;      // 0..23
    double floorArea = 0.0;
    std::vector<double> systemLoad;     // each system's coil load at the plant peak, MBH
    std::array<double, 288> profile{};  // plant load by month and hour, MBH
};

// pipeHeatFactor in percent of the coil loads. Cooling: the largest hour of the sum over
// systems of multiplier x profile (the earliest such hour on a tie). Heating: the sum of
// multiplier x design heating load, at month 0 hour 0.
PlantDesignResult DesignPlantLoads(PlantService service, std::span<const ServedSystemDesign> sys,
                                   double pipeHeatFactor);

// MBH per ton of refrigeration (12,000 Btu/h).
inline constexpr double kMBHPerTon = 12.0;

}  // namespace m44::calc
