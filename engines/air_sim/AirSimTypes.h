// Enumerations of the air-system simulation engine and the small shared types of its interface.
#pragma once

#include <cstdint>

#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/CheckedArray.h"

namespace m44 {

// The engine's system type is the kind the general part stores (SystemType::VAV...).
using SimSystem_Types = SystemType;

// The engine's supply-air temperature control is the kind the central coils store
// (SupplyAirTempControl::ConstantTempFanCycled...).
using SimSupplyAirTemp_Types = SupplyAirTempControl;

// The engine's ventilation control and reclaim are the kinds the system stores
// (VentilationControl::Proportional..., VentilationReclaim::Unused...).
using SimVentilationControl_Types = VentilationControl;
using SimVentilationReclaim_Types = VentilationReclaim;

// The engine's fan type is the kind the fan part stores (FanType::NotUsed, ForwardCurved...).
using SimFan_Types = FanType;

// The engine's fan performance units are the kind the fans store
// (FanPerformance::BrakeHorsepower, StaticPressure, MotorKW).
using SimFanPerfUnits_Types = FanPerformance;

// The engine's fan configuration is the kind the supply fan stores
// (FanConfiguration::BlowThrough, DrawThrough).
using SimFanConfig_Types = FanConfiguration;

// The engine's economizer control is the kind the economizer stores (EconomizerControl::None...).
using SimEconomizerControl_Types = EconomizerControl;

// The engine's zone heating unit is the kind the zone stores (ZoneHeatingUnit::None...).
using SimSupplementalHeatUnit_Types = ZoneHeatingUnit;

// The engine's supply terminal is the kind the zone stores (SupplyTerminal::Diffuser...).
using SimSupplyTerminal_Types = SupplyTerminal;

// Day type of an hour. Only DesignHeating changes what the engine does (heating set point in
// the zone model, design airflow for scheduled ventilation); every other value is a cooling or
// ordinary day. Callers that number weekdays 1..8 must not pass those numbers here: Monday
// would read as DesignHeating.
enum SimTypeOfDay : std::int32_t {
    DesignCooling = 0,
    DesignHeating = 1,
};

// A zone's operating range: where its temperature lies against its set points and throttling
// range, stored in the zone state's OpMode as this integer. All five occur during the zone
// analysis; after it a zone is left in SimRangeCooling, SimRangeDeadBand or SimRangeHeating.
enum SimOpRange : std::int16_t {
    SimRangeAboveCooling = 0,  // above the cooling throttling range: full cooling
    SimRangeCooling = 1,       // in the cooling throttling range
    SimRangeDeadBand = 2,      // between the heating and the cooling set point
    SimRangeHeating = 3,       // in the heating throttling range
    SimRangeBelowHeating = 4,  // below the heating throttling range: full heating
};

// What the central supply fan does in an hour, passed as this integer. Two zones' requests
// combine by a bitwise Or of the integers: SimFanOn wins over SimFanCycled, SimFanCycled over
// SimFanOff.
enum SimFanStatus : std::int16_t {
    SimFanOff = 0,      // off for the hour
    SimFanOn = -1,      // runs the whole hour
    SimFanCycled = 99,  // runs the fraction of the hour the neediest zone asks for
};

// The display texts of the enumerations, exactly as the type library names its members.
const char* SimSystemTypeText(std::int32_t value);
const char* SimSupplyAirTempText(std::int32_t value);
const char* SimVentilationControlText(std::int32_t value);
const char* SimVentilationReclaimText(std::int32_t value);
const char* SimFanTypeText(std::int32_t value);
const char* SimFanPerfUnitsText(std::int32_t value);
const char* SimFanConfigText(std::int32_t value);
const char* SimEconomizerControlText(std::int32_t value);
const char* SimSupplementalHeatUnitText(std::int32_t value);
const char* SimSupplyTerminalText(std::int32_t value);

// Per-zone flags (zone heating unit / terminal reheat available this hour), indexed 1..zones.
// An automation Boolean: any non-zero value is True (-1 is the classic True). A checked array,
// so a zone number outside the bounds raises 9 instead of reading past the end.
using SimBoolArray = CArray<std::int16_t>;
// Per-zone loads, indexed 1..zones.
using SimSingleArray = CArray<float>;

// The automation Boolean values.
constexpr std::int16_t SimTrue = -1;
constexpr std::int16_t SimFalse = 0;

}  // namespace m44
