// Plant design loads: coincident sums of the served systems' design loads.
#include "engines/plant_building/PlantDesign.h"

namespace m44::calc {

// Maps a plant type to the service it delivers and adds up the design loads of the systems on that
// service. Cooling searches a month-by-hour profile for its coincident peak, while every other
// service sums single winter loads.
PlantService ServiceOfPlantType(PlantType plantType) {
    switch (plantType) {
        case PlantType::GenericChilledWater:
        case PlantType::ChillerPlant:
        case PlantType::RemoteChilledWater:
            return PlantService::ChilledWater;
        case PlantType::GenericHotWater:
        case PlantType::HotWaterBoiler:
        case PlantType::RemoteHotWater:
            return PlantService::HotWater;
        case PlantType::GenericSteam:
        case PlantType::SteamBoiler:
        case PlantType::RemoteSteam:
            return PlantService::Steam;
        default:
            return PlantService::None;
    }
}

PlantDesignResult DesignPlantLoads(PlantService service, std::span<const ServedSystemDesign> sys,
                                   double pipeHeatFactor) {
    PlantDesignResult r;
    const double pipe = 1.0 + pipeHeatFactor * 0.01;
    r.systemLoad.assign(sys.size(), 0.0);
    for (const auto& s : sys) r.floorArea += s.multiplier * s.floorArea;
    if (service == PlantService::ChilledWater) {
        int peak = 0;
        for (int k = 0; k < 288; ++k) {
            double sum = 0.0;
            for (const auto& s : sys) sum += s.multiplier * s.coolingProfile[k];
            r.profile[k] = sum * pipe;
            // The strict comparison keeps the earliest hour on a tie.
            if (r.profile[k] > r.profile[peak]) peak = k;
        }
        r.maxLoad = r.profile[peak];
        // Index 182 gives month 182 / 24 + 1 = 8 and hour 182 % 24 = 14.
        r.peakMonth = peak / 24 + 1;
        r.peakHour = peak % 24;
        // These loads carry neither multiplier nor pipe heat, so they need not add up to maxLoad.
        for (std::size_t i = 0; i < sys.size(); ++i) r.systemLoad[i] = sys[i].coolingProfile[peak];
    } else {
        // No hourly search here, so the profile stays at zero.
        double sum = 0.0;
        for (std::size_t i = 0; i < sys.size(); ++i) {
            sum += sys[i].multiplier * sys[i].heatingLoad;
            r.systemLoad[i] = sys[i].heatingLoad;
        }
        r.maxLoad = sum * pipe;
        r.peakMonth = 0;
        r.peakHour = 0;
    }
    return r;
}

}  // namespace m44::calc
