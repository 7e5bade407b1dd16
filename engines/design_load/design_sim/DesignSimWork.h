// Internal to the calculator: the working set of one design-day system simulation, sized once
// per run so that the hour loop allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/space_loads/ItemLibrary.h"
#include "engines/system_translate/SystemRecords.h"
#include "engines/system_translate/SystemTranslate.h"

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
          reheatAvail(1, zones),
          keptQz(KeptCells(zones)),
          keptUnitHeat(KeptCells(zones)),
          keptUnitFanKW(KeptCells(zones)),
          keptInfilCFM(KeptCells(zones)),
          keptCO2Generation(KeptCells(zones)) {}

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
    // The hour's outdoor state, occupancy and central coils.
    float fTamb = 0.0f;  // F
    float fWamb = 0.0f;  // lb/lb
    bool occupied = false;
    systranslate::CoilAvailability coils{};

    // The cooling hours of a month as its first warm-up day worked them out. The later
    // warm-up days and the design day give the engine the same hours: nothing they are made
    // from changes between the days, so that the zone loads, the heating units and the
    // lookups behind them are worked out once a month and not once a day.
    struct KeptHour {
        float tamb = 0.0f, wamb = 0.0f, qPlenum = 0.0f, latUA = 0.0f, unitFanKWTotal = 0.0f;
        bool occupied = false;
        systranslate::CoilAvailability coils{};
    };
    std::array<KeptHour, 24> keptHours{};
    // By hour and zone (KeptCell): the zone's sensible load, its outdoor-controlled units'
    // heat and fan power, and the infiltration and CO2 generation its state is sent.
    std::vector<float> keptQz, keptUnitHeat, keptUnitFanKW, keptInfilCFM, keptCO2Generation;
    static std::size_t KeptCells(int zones) { return 24 * static_cast<std::size_t>(zones); }
    std::size_t KeptCell(int hour, int zone) const {
        return static_cast<std::size_t>(hour) * static_cast<std::size_t>(n) +
               static_cast<std::size_t>(zone - 1);
    }
    // Each space's cooling result and multiplier (index: the space's slot - 1), looked up once
    // a run for the design days' latent correction.
    std::vector<CCCoolingLoads*> spaceCooling;
    std::vector<double> spaceMultiplier;
};

}  // namespace m44::designload
