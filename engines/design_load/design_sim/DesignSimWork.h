// Internal to the calculator: the working set of one design-day system simulation, sized once
// per run so that the hour loop allocates nothing.
#pragma once

#include <array>

#include "engines/air_sim/CSimEngine.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/space_loads/ItemLibrary.h"
#include "engines/system_translate/SystemRecords.h"

namespace m44::designload {

struct DesignSimWork {
    explicit DesignSimWork(int zones)
        : n(zones),
          sei(1, zones),
          czs(1, zones),
          zoneSensLoads(1, zones),
          zoneUnitHeat(1, zones),
          zoneUnitFanKW(1, zones),
          fQZone(1, zones),
          spaceHtAvail(1, zones),
          reheatAvail(1, zones) {}

    int n;                                                // zones
    systranslate::SeiArray sei;                           // fixed zone inputs
    systranslate::CzsArray<systranslate::CzsRecord> czs;  // zone states, hour to hour
    CArray<float> zoneSensLoads;                          // Btu/h, before the system acts
    CArray<float> zoneUnitHeat;                           // Btu/h, outdoor-controlled units
    CArray<float> zoneUnitFanKW;                          // kW by zone
    float zoneUnitFanKWTotal = 0.0f;                      // kW
    SimSingleArray fQZone;                                // the engine's zone analyses
    SimBoolArray spaceHtAvail, reheatAvail;
    std::array<float, 288> ventSch{};  // fraction by (month - 1) x 24 + hour
    systranslate::SeoRecord seo{};
    float fQPlenum = 0.0f;  // Btu/h
    float fLatUA = 0.0f;    // Btu/h per lb/lb
    std::int16_t nFanStatus = 0;
    float fTColdDeck = 0.0f, fTHotDeck = 0.0f, fCycleRatio = 0.0f;
    // The run's conditions, set before the first hour.
    const DesignSchedule* thermostat = nullptr;  // the fan/thermostat schedule
    float winterDB = 0.0f;                       // F, the heating design dry bulb
    float latentSafety = 0.0f;                   // the cooling latent safety fraction
    SystemType systemType{};
    // The hour's outdoor state and occupancy.
    float fTamb = 0.0f;  // F
    float fWamb = 0.0f;  // lb/lb
    bool occupied = false;
};

}  // namespace m44::designload
