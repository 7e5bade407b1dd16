// The sample projects' equipment-only space, the load every sizing check can figure by hand.
// Header only: it asks nothing of the engine.
#pragma once

#include <cstdint>
#include <string>

#include "platform/items/SpaceData.h"

namespace m44::designload::testing {

// Makes `s` a space of `floorArea` ft2 whose only load is `wattsPerSqft` W/ft2 of equipment on
// `schedule`: 10 ft ceilings, `weight` lb/ft2 of building mass, no people, lights or
// infiltration. Its outdoor air is the caller's.
inline void MakeEquipmentOnly(items::SpaceData& s, const std::string& name, float floorArea,
                              float wattsPerSqft, std::int16_t schedule, float weight) {
    s.SetName(name);
    s.SetFloorArea(floorArea);
    s.SetAvgCeilingHeight(10.0f);
    s.SetBuildingWeight(weight);
    s.People().SetOccupancyUnits(m44::OccupancySpec::People);
    s.People().SetOccupancy(0.0f);
    s.Lighting().SetOverheadWattage(0.0f);
    s.Lighting().SetTaskWattage(0.0f);
    s.Infiltration().SetCoolingValue(0.0f);
    s.Infiltration().SetHeatingValue(0.0f);
    s.Equipment().SetEquipmentUnits(m44::PowerSpec::WattsPerFloorArea);
    s.Equipment().SetEquipmentWattage(wattsPerSqft);
    s.Equipment().SetEquipmentSchedule(schedule);
}

}  // namespace m44::designload::testing
