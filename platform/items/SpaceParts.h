// The parts of a space: ventilation, people, lighting, equipment, infiltration, floor,
// partitions and the wall and roof exposure rows, each described by one field list.
#pragma once

#include "platform/items/FieldTable.h"
#include "platform/items/SpaceKinds.h"

namespace m44::items {

namespace field_types {
using FloorTypeKind = KindField<::m44::FloorType, FieldType::Integer>;
using PartitionTypeKind = KindField<::m44::PartitionType, FieldType::Integer>;
using OccupancySpecKind = KindField<::m44::OccupancySpec, FieldType::Integer>;
using PowerSpecKind = KindField<::m44::PowerSpec, FieldType::Integer>;
using InfiltrationSpecKind = KindField<::m44::InfiltrationSpec, FieldType::Integer>;
using OaRequirementSpecKind = KindField<::m44::OaRequirementSpec, FieldType::Integer>;
}  // namespace field_types

// OA requirement kinds: 1 airflow (CFM), 2 CFM/ft2, 3 CFM/person, 4 fraction of supply (stored
// as a fraction; the editor shows it as a percentage).
#define M44_SPACE_VENTILATION_FIELDS(X)                  \
    X(SpaceUsageID, Long, 0, 0, 0, 2147483647, 1)        \
    X(VentCodeID, Long, 0, 1, 0, 2147483647, 1)          \
    X(SpaceName, Text, 0, 0, 0, 64, 1)                   \
    X(OAReq1Units, OaRequirementSpecKind, 0, 3, 1, 4, 1) \
    X(OAReq1, Single, 0, 15.0, 0.0, 9000000.0, 1)        \
    X(OAReq2Units, OaRequirementSpecKind, 0, 2, 1, 4, 1) \
    X(OAReq2, Single, 0, 0.0, 0.0, 9000000.0, 1)

// OccupancyUnits 0 people, 1 ft2/person; ActivityLevel 0 user-defined .. 7 athletics;
// heat gains Btu/h per person (ASHRAE office work: 250 sensible, 200 latent).
#define M44_SPACE_PEOPLE_FIELDS(X)                          \
    X(Occupancy, Single, 0, 143.0, 0.0, 10000000.0, 1)      \
    X(OccupancyUnits, OccupancySpecKind, 0, 1, 0, 1, 1)     \
    X(ActivityLevel, Integer, 0, 2, 0, 7, 1)                \
    X(SensiblePerPerson, Single, 27, 250.0, 0.0, 1500.0, 1) \
    X(LatentPerPerson, Single, 27, 200.0, 0.0, 1500.0, 1)   \
    X(Schedule, Integer, 0, 0, 0, 32767, 1)

// Units 0 watts, 1 W/ft2; FixtureType 1 recessed unvented, 2 recessed vented, 3 free hanging.
#define M44_SPACE_LIGHTING_FIELDS(X)                      \
    X(FixtureType, Integer, 0, 1, 1, 3, 1)                \
    X(OverheadWattage, Single, 0, 1.5, 0.0, 9000000.0, 1) \
    X(OverheadUnits, PowerSpecKind, 0, 1, 0, 1, 1)        \
    X(BallastMultiplier, Single, 0, 1.0, 1.0, 2.0, 1)     \
    X(OverheadSchedule, Integer, 0, 0, 0, 32767, 1)       \
    X(TaskWattage, Single, 0, 0.0, 0.0, 9000000.0, 1)     \
    X(TaskUnits, PowerSpecKind, 0, 1, 0, 1, 1)            \
    X(TaskSchedule, Integer, 0, 0, 0, 32767, 1)

// Misc loads Btu/h.
#define M44_SPACE_EQUIPMENT_FIELDS(X)                         \
    X(EquipmentWattage, Single, 0, 1.0, 0.0, 9000000.0, 1)    \
    X(EquipmentUnits, PowerSpecKind, 0, 1, 0, 1, 1)           \
    X(EquipmentSchedule, Integer, 0, 0, 0, 32767, 1)          \
    X(MiscSensible, Single, 27, 0.0, -999999.0, 1000000.0, 1) \
    X(MiscSensibleSchedule, Integer, 0, 0, 0, 32767, 1)       \
    X(MiscLatent, Single, 27, 0.0, -999999.0, 1000000.0, 1)   \
    X(MiscLatentSchedule, Integer, 0, 0, 0, 32767, 1)

// Units 0 CFM, 1 CFM/ft2 of gross wall, 2 air changes per hour.
#define M44_SPACE_INFILTRATION_FIELDS(X)                 \
    X(CoolingUnits, InfiltrationSpecKind, 0, 2, 0, 2, 1) \
    X(CoolingValue, Single, 0, 0.0, 0.0, 9000000.0, 1)   \
    X(HeatingUnits, InfiltrationSpecKind, 0, 2, 0, 2, 1) \
    X(HeatingValue, Single, 0, 0.0, 0.0, 9000000.0, 1)   \
    X(TypicalUnits, InfiltrationSpecKind, 0, 2, 0, 2, 1) \
    X(TypicalValue, Single, 0, 0.0, 0.0, 9000000.0, 1)   \
    X(AtAllTimes, Boolean, 0, 0, 0, 0, 1)

// FloorType 1 above conditioned, 2 above unconditioned, 3 slab on grade, 4 slab below grade.
#define M44_SPACE_FLOOR_FIELDS(X)                              \
    X(FloorType, FloorTypeKind, 0, 1, 1, 4, 1)                 \
    X(Area, Single, 1, 0.0, 0.0, 9000000.0, 1)                 \
    X(FloorUValue, Single, 44, 0.1, 0.01, 5.0, 1)              \
    X(UnconditionedMaxTemp, Single, 38, 90.0, -60.0, 150.0, 1) \
    X(AmbientAtMaxTemp, Single, 38, 95.0, -60.0, 150.0, 1)     \
    X(UnconditionedMinTemp, Single, 38, 50.0, -60.0, 150.0, 1) \
    X(AmbientAtMinTemp, Single, 38, 0.0, -61.0, 150.0, 1)      \
    X(ExposedPerimeter, Single, 19, 0.0, 0.0, 5000.0, 1)       \
    X(EdgeInsulationR, Single, 42, 0.0, 0.0, 100.0, 1)         \
    X(FloorDepth, Single, 19, 0.0, 0.0, 50.0, 1)               \
    X(BasementWallUValue, Single, 44, 0.1, 0.01, 5.0, 1)       \
    X(WallInsulationR, Single, 42, 0.0, 0.0, 100.0, 1)         \
    X(WallInsulationDepth, Single, 19, 0.0, 0.0, 20.0, 1)

// PartitionType 1 ceiling, 2 wall.
#define M44_SPACE_PARTITION_FIELDS(X)                          \
    X(PartitionType, PartitionTypeKind, 0, 1, 1, 2, 1)         \
    X(Area, Single, 1, 0.0, 0.0, 9000000.0, 1)                 \
    X(UValue, Single, 44, 0.1, 0.01, 5.0, 1)                   \
    X(UnconditionedMaxTemp, Single, 38, 90.0, -60.0, 150.0, 1) \
    X(AmbientAtMaxTemp, Single, 38, 95.0, -60.0, 150.0, 1)     \
    X(UnconditionedMinTemp, Single, 38, 50.0, -60.0, 150.0, 1) \
    X(AmbientAtMinTemp, Single, 38, 0.0, -61.0, 150.0, 1)

// Exposure 0 not used, 1..16 N..NNW; types are item indices (0 none); windows in two columns.
#define M44_SPACE_WALL_EXPOSURE_FIELDS(X)           \
    X(Exposure, Integer, 0, 0, 0, 16, 1)            \
    X(GrossArea, Single, 1, 0.0, 0.0, 9000000.0, 1) \
    X(WallType, Integer, 0, 0, 0, 32767, 1)         \
    X(WindowType, Integer, 0, 0, 0, 32767, 2)       \
    X(WindowQuantity, Integer, 0, 0, 0, 9999, 2)    \
    X(ShadeType, Integer, 0, 0, 0, 32767, 2)        \
    X(DoorType, Integer, 0, 0, 0, 32767, 1)         \
    X(DoorQuantity, Integer, 0, 0, 0, 9999, 1)

// Exposure 0 not used, 1..16, 17 horizontal; slope in whole degrees from horizontal.
#define M44_SPACE_ROOF_EXPOSURE_FIELDS(X)           \
    X(Exposure, Integer, 0, 0, 0, 17, 1)            \
    X(GrossArea, Single, 1, 0.0, 0.0, 9000000.0, 1) \
    X(Slope, Integer, 0, 0, 0, 90, 1)               \
    X(RoofType, Integer, 0, 0, 0, 32767, 1)         \
    X(SkylightType, Integer, 0, 0, 0, 32767, 1)     \
    X(SkylightQuantity, Integer, 0, 0, 0, 9999, 1)

class SpaceVentilation {
    M44_RECORD_BODY(SpaceVentilation, M44_SPACE_VENTILATION_FIELDS)
};
class SpacePeople {
    M44_RECORD_BODY(SpacePeople, M44_SPACE_PEOPLE_FIELDS)
};
class SpaceLighting {
    M44_RECORD_BODY(SpaceLighting, M44_SPACE_LIGHTING_FIELDS)
};
class SpaceEquipment {
    M44_RECORD_BODY(SpaceEquipment, M44_SPACE_EQUIPMENT_FIELDS)
};
class SpaceInfiltration {
    M44_RECORD_BODY(SpaceInfiltration, M44_SPACE_INFILTRATION_FIELDS)
};
class SpaceFloor {
    M44_RECORD_BODY(SpaceFloor, M44_SPACE_FLOOR_FIELDS)
};
class SpacePartition {
    M44_RECORD_BODY(SpacePartition, M44_SPACE_PARTITION_FIELDS)
};
class SpaceWallExposure {
    M44_RECORD_BODY(SpaceWallExposure, M44_SPACE_WALL_EXPOSURE_FIELDS)
};
class SpaceRoofExposure {
    M44_RECORD_BODY(SpaceRoofExposure, M44_SPACE_ROOF_EXPOSURE_FIELDS)
};

}  // namespace m44::items
