// The kinds of a space's parts by name: the floor and partition types, each with the code the
// item record stores, and the questions the program asks about them. Each set is a scoped
// enumeration (platform/items/Kinds.h): the records read and write it, and a comparison with a
// bare number does not compile.
#pragma once

#include "platform/items/Kinds.h"

namespace m44 {

// `SpaceFloor.FloorType`. The space-load engine's floor type is this type.
#define M44_FLOOR_TYPE_MEMBERS(X) \
    X(AboveConditioned, 1)        \
    X(AboveUnconditioned, 2)      \
    X(SlabOnGrade, 3)             \
    X(SlabBelowGrade, 4)
M44_KIND_SET(FloorType, M44_FLOOR_TYPE_MEMBERS);

// `SpacePartition.PartitionType`.
#define M44_PARTITION_TYPE_MEMBERS(X) \
    X(Ceiling, 1)                     \
    X(Wall, 2)
M44_KIND_SET(PartitionType, M44_PARTITION_TYPE_MEMBERS);

// `SpacePeople.OccupancyUnits`: the occupancy as a number of people or as floor area per
// person.
#define M44_OCCUPANCY_SPEC_MEMBERS(X) \
    X(People, 0)                      \
    X(FloorAreaPerPerson, 1)
M44_KIND_SET(OccupancySpec, M44_OCCUPANCY_SPEC_MEMBERS);

// `SpaceLighting.OverheadUnits` and `TaskUnits`, `SpaceEquipment.EquipmentUnits`: a power in
// watts, or in watts per floor area.
#define M44_POWER_SPEC_MEMBERS(X) \
    X(Watts, 0)                   \
    X(WattsPerFloorArea, 1)
M44_KIND_SET(PowerSpec, M44_POWER_SPEC_MEMBERS);

// `SpaceLighting.FixtureType` and the space-load engine's `CSLLight.FixtureType`: how a light
// fixture gives its heat to the room (and to a return plenum).
#define M44_LIGHT_FIXTURE_MEMBERS(X) \
    X(RecessedUnvented, 1)           \
    X(RecessedVented, 2)             \
    X(FreeHanging, 3)
M44_KIND_SET(LightFixture, M44_LIGHT_FIXTURE_MEMBERS);

// The space-load engine's `CSLLight.LightingType`: overhead lighting, whose plenum share
// goes to the plenum, or task lighting, all of whose heat stays in the room.
#define M44_LIGHTING_USE_MEMBERS(X) \
    X(Overhead, 1)                  \
    X(Task, 2)
M44_KIND_SET(LightingUse, M44_LIGHTING_USE_MEMBERS);

// `SpaceInfiltration.CoolingUnits`, `HeatingUnits` and `TypicalUnits`: an airflow, an airflow
// per gross wall area, or air changes per hour.
#define M44_INFILTRATION_SPEC_MEMBERS(X) \
    X(Airflow, 0)                        \
    X(AirflowPerWallArea, 1)             \
    X(AirChangesPerHour, 2)
M44_KIND_SET(InfiltrationSpec, M44_INFILTRATION_SPEC_MEMBERS);

// `SpaceVentilation.OAReq1Units` and `OAReq2Units`: an outdoor-air requirement as an airflow,
// an airflow per floor area, an airflow per person, or a fraction of the supply airflow (stored
// as a fraction; the editor shows it as a percentage).
#define M44_OA_REQUIREMENT_SPEC_MEMBERS(X) \
    X(Airflow, 1)                          \
    X(AirflowPerFloorArea, 2)              \
    X(AirflowPerPerson, 3)                 \
    X(FractionOfSupply, 4)
M44_KIND_SET(OaRequirementSpec, M44_OA_REQUIREMENT_SPEC_MEMBERS);

// Exposure codes (`SpaceWallExposure.Exposure`, `SpaceRoofExposure.Exposure`) are compass steps,
// not a kind: 1 north to 16 in steps of 22.5 degrees clockwise, 17 horizontal, and 0 a row not
// in use. The program turns them by arithmetic and indexes the weather's irradiance with them,
// so they stay numbers; these questions are the only place their ranges are spelled.
constexpr long kHorizontalExposure = 17;
constexpr bool IsExposureInUse(long e) { return e != 0; }
constexpr bool IsCompassExposure(long e) { return e >= 1 && e < kHorizontalExposure; }
constexpr bool IsExposureCode(long e) { return e >= 0 && e <= kHorizontalExposure; }

// `SpacePeople.ActivityLevel` 0: the gains per person the user entered (levels 1 to 7 take
// theirs from the activity table, which the level indexes).
constexpr bool IsUserDefinedActivity(long level) { return level == 0; }

// The floors with a load of their own, 2 to 4: over an unconditioned space, a slab on grade
// and a slab below grade (a floor above a conditioned space exchanges no heat). Only such a
// floor is bounded by the floor area of its space.
constexpr bool HasFloorLoad(FloorType t) {
    return t == FloorType::AboveUnconditioned || t == FloorType::SlabOnGrade ||
           t == FloorType::SlabBelowGrade;
}

}  // namespace m44
