// The kinds of a plant and its equipment by name: plant types, chiller types and the cooling
// tower arrangement, each with the code the item record stores, and the questions the
// program asks about them. Each set is a scoped enumeration (platform/items/Kinds.h): the
// records read and write it, and a comparison with a bare number does not compile.
#pragma once

#include "platform/items/FieldTable.h"
#include "platform/items/Kinds.h"

namespace m44 {

// `PlantGeneral.PlantType`. The editor never offers CoolStorage; a stored plant can carry it,
// and no calculation serves it.
#define M44_PLANT_TYPE_MEMBERS(X) \
    X(GenericChilledWater, 1)     \
    X(GenericHotWater, 2)         \
    X(GenericSteam, 3)            \
    X(ChillerPlant, 4)            \
    X(CoolStorage, 5)             \
    X(RemoteChilledWater, 6)      \
    X(HotWaterBoiler, 7)          \
    X(SteamBoiler, 8)             \
    X(RemoteHotWater, 9)          \
    X(RemoteSteam, 10)
M44_KIND_SET(PlantType, M44_PLANT_TYPE_MEMBERS);

// `ChillerData.ChillerType` (also the record number of the chiller defaults and templates).
#define M44_CHILLER_TYPE_MEMBERS(X) \
    X(WCCentrifugal, 1)             \
    X(WCRotaryScrew, 2)             \
    X(WCPackagedScrew, 3)           \
    X(WCPackagedReciprocating, 4)   \
    X(WCPackagedScroll, 5)          \
    X(WCSingleEffectAbsorption, 6)  \
    X(WCDoubleEffectAbsorption, 7)  \
    X(WCDirectFiredAbsorption, 8)   \
    X(WCEngine, 9)                  \
    X(ACPackagedScrew, 10)          \
    X(ACPackagedReciprocating, 11)  \
    X(ACPackagedScroll, 12)
M44_KIND_SET(ChillerType, M44_CHILLER_TYPE_MEMBERS);

// `PlantData.TowerConfig` (`TowerArrangement`): a tower for each chiller, or one shared.
#define M44_TOWER_ARRANGEMENT_MEMBERS(X) \
    X(TowerPerChiller, 0)                \
    X(Shared, 1)
M44_KIND_SET(TowerArrangement, M44_TOWER_ARRANGEMENT_MEMBERS);

// `ChillerData.DataSource`: where a chiller's data came from. Only data the user entered may
// be edited; a map imported whole (3) has no map of its own to show.
#define M44_CHILLER_DATA_SOURCE_MEMBERS(X) \
    X(UserInput, 0)                        \
    X(TemplateData, 1)                     \
    X(ImportedData, 2)                     \
    X(ImportedMap, 3)
M44_KIND_SET(ChillerDataSource, M44_CHILLER_DATA_SOURCE_MEMBERS);

// `TowerData.ModelingMethod`: how a tower's entering condenser water is found. The detailed
// model solves the tower itself; the others set the water and let the fan follow the load.
#define M44_TOWER_MODELING_METHOD_MEMBERS(X) \
    X(EcwtTurnDown, 0)                       \
    X(TowerApproach, 1)                      \
    X(DetailedModel, 2)                      \
    X(RiverSeaWell, 3)
M44_KIND_SET(TowerModelingMethod, M44_TOWER_MODELING_METHOD_MEMBERS);

// `TowerData.FanPowerUnits`: the fan power in kW, or in kW per ton rejected.
#define M44_TOWER_FAN_POWER_UNITS_MEMBERS(X) \
    X(Kilowatts, 1)                          \
    X(KilowattsPerTon, 2)
M44_KIND_SET(TowerFanPowerUnits, M44_TOWER_FAN_POWER_UNITS_MEMBERS);

// `PlantGeneral.PlantControl`: how the units share the load. The editor offers 1, 3 and 4; a
// stored 2 (the part-load chiller at low loads only) is named by the input report and run
// sequenced by the year.
#define M44_PLANT_UNIT_CONTROL_MEMBERS(X) \
    X(Sequenced, 1)                       \
    X(PartLoadChillerLowLoads, 2)         \
    X(PartLoadChiller, 3)                 \
    X(EqualUnloading, 4)
M44_KIND_SET(PlantUnitControl, M44_PLANT_UNIT_CONTROL_MEMBERS);

// `PlantGeneral.FreeCoolingType`: the strainer cycle, or a plate-frame exchanger (which has an
// approach of its own).
#define M44_FREE_COOLING_METHOD_MEMBERS(X) \
    X(StrainerCycle, 0)                    \
    X(PlateFrameExchanger, 1)
M44_KIND_SET(FreeCoolingMethod, M44_FREE_COOLING_METHOD_MEMBERS);

// `TowerData.TowerControl`: how a tower holds its water at part load.
#define M44_TOWER_FAN_CONTROL_MEMBERS(X) \
    X(FanCycling, 0)                     \
    X(WaterBypass, 1)                    \
    X(TwoSpeedFan, 2)                    \
    X(VariableSpeedFan, 3)
M44_KIND_SET(TowerFanControl, M44_TOWER_FAN_CONTROL_MEMBERS);

// `ChillerData.DataLock`: a chiller the import reader marks as fixed has its type and its
// full-load rating locked.
#define M44_CHILLER_DATA_LOCK_MEMBERS(X) \
    X(Unlocked, 0)                       \
    X(ImportLocked, 2)
M44_KIND_SET(ChillerDataLock, M44_CHILLER_DATA_LOCK_MEMBERS);

// `ChillerData.InputUnits`: the full-load and map inputs per unit of capacity (kW/ton), or
// the total input (kW). The editor stores the index of its choice.
#define M44_CHILLER_INPUT_UNITS_MEMBERS(X) \
    X(PerUnitCapacity, 0)                  \
    X(TotalInput, 1)
M44_KIND_SET(ChillerInputUnits, M44_CHILLER_INPUT_UNITS_MEMBERS);

// `ChillerData.StagedMap`: the map's columns are percent loads, or stages.
#define M44_CHILLER_MAP_COLUMNS_MEMBERS(X) \
    X(PercentLoad, 0)                      \
    X(Stages, 1)
M44_KIND_SET(ChillerMapColumns, M44_CHILLER_MAP_COLUMNS_MEMBERS);

// `BoilerData.PartLoadModel`: one efficiency at every load, or the part-load table.
#define M44_BOILER_PART_LOAD_MODEL_MEMBERS(X) \
    X(ConstantEfficiency, 1)                  \
    X(PartLoadCurve, 2)
M44_KIND_SET(BoilerPartLoadModel, M44_BOILER_PART_LOAD_MODEL_MEMBERS);

// `PlantData.DistributionType`: the pump and piping system. Steam plants store none; primary
// systems serve plants with units of their own (4, 7 and 8), secondary-only systems the remote
// sources (6, 9 and 10).
#define M44_DISTRIBUTION_TYPE_MEMBERS(X) \
    X(NoDistribution, 0)                 \
    X(PrimaryConstantSpeed, 1)           \
    X(PrimaryVariableSpeed, 2)           \
    X(PrimarySecondaryVariable, 3)       \
    X(SecondaryConstantSpeed, 7)         \
    X(SecondaryVariableSpeed, 8)
M44_KIND_SET(DistributionType, M44_DISTRIBUTION_TYPE_MEMBERS);

// `BoilerData.FuelType`, `ChillerData.FuelType`: what a boiler or a fuel-driven chiller burns or
// buys.
#define M44_PLANT_FUEL_MEMBERS(X) \
    X(Electric, 3)                \
    X(NaturalGas, 4)              \
    X(FuelOil, 5)                 \
    X(Propane, 6)                 \
    X(RemoteHotWater, 7)          \
    X(RemoteSteam, 8)
M44_KIND_SET(PlantFuel, M44_PLANT_FUEL_MEMBERS);

// Electric resistance and the remote sources run at one efficiency at every load.
constexpr bool RunsAtOneEfficiency(PlantFuel f) {
    return f == PlantFuel::Electric || f == PlantFuel::RemoteHotWater ||
           f == PlantFuel::RemoteSteam;
}

// ---- Distribution ----

// The systems with a secondary loop (its frame shown, with the control head for 3 and 8).
constexpr bool HasSecondaryLoop(DistributionType d) {
    return d == DistributionType::PrimarySecondaryVariable ||
           d == DistributionType::SecondaryConstantSpeed ||
           d == DistributionType::SecondaryVariableSpeed;
}
// The systems whose secondary pump runs at variable speed, 3 and 8.
constexpr bool HasVariableSecondary(DistributionType d) {
    return d == DistributionType::PrimarySecondaryVariable ||
           d == DistributionType::SecondaryVariableSpeed;
}
// The systems with a primary loop of one pump per unit or a design pump, 1 to 3.
constexpr bool HasPrimaryLoop(DistributionType d) {
    return d == DistributionType::PrimaryConstantSpeed ||
           d == DistributionType::PrimaryVariableSpeed ||
           d == DistributionType::PrimarySecondaryVariable;
}

// ---- Tower methods ----

// The methods whose water the tower's last hour leaves for the next (turn-down and detailed
// model); the approach and the water source give it from the hour's own weather or month.
constexpr bool CarriesLastHourWater(TowerModelingMethod m) {
    return m == TowerModelingMethod::EcwtTurnDown || m == TowerModelingMethod::DetailedModel;
}

// ---- Plant types ----

// The generic plants 1 to 3: a load sum with no equipment model.
constexpr bool IsGenericPlant(PlantType t) {
    return t == PlantType::GenericChilledWater || t == PlantType::GenericHotWater ||
           t == PlantType::GenericSteam;
}
// The plants that deliver chilled water, 1, 4 and 6.
constexpr bool IsCoolingPlant(PlantType t) {
    return t == PlantType::GenericChilledWater || t == PlantType::ChillerPlant ||
           t == PlantType::RemoteChilledWater;
}
// The plants that deliver hot water or steam, 2, 3 and 7 to 10.
constexpr bool IsHeatingPlant(PlantType t) {
    return t == PlantType::GenericHotWater || t == PlantType::GenericSteam ||
           t == PlantType::HotWaterBoiler || t == PlantType::SteamBoiler ||
           t == PlantType::RemoteHotWater || t == PlantType::RemoteSteam;
}
// The plants that deliver a fluid from a source of their own (equipment or a utility), as
// opposed to the generic plants, which sum loads: chilled water 4 and 6, hot water 7 and 9,
// steam 8 and 10.
constexpr bool DeliversChilledWater(PlantType t) {
    return t == PlantType::ChillerPlant || t == PlantType::RemoteChilledWater;
}
constexpr bool DeliversHotWater(PlantType t) {
    return t == PlantType::HotWaterBoiler || t == PlantType::RemoteHotWater;
}
constexpr bool DeliversSteam(PlantType t) {
    return t == PlantType::SteamBoiler || t == PlantType::RemoteSteam;
}
// The plants with a water loop whose fluid the editor asks for: 4, 6, 7 and 9.
constexpr bool HasWaterLoop(PlantType t) { return DeliversChilledWater(t) || DeliversHotWater(t); }
// The boiler plants 7 and 8.
constexpr bool IsBoilerPlant(PlantType t) {
    return t == PlantType::HotWaterBoiler || t == PlantType::SteamBoiler;
}
// The plants with modelled units (chillers or boilers), 4, 7 and 8.
constexpr bool HasPlantUnits(PlantType t) {
    return t == PlantType::ChillerPlant || IsBoilerPlant(t);
}
// The remote sources 6, 9 and 10: a purchased utility.
constexpr bool IsRemoteSource(PlantType t) {
    return t == PlantType::RemoteChilledWater || t == PlantType::RemoteHotWater ||
           t == PlantType::RemoteSteam;
}

// ---- Chiller types ----

// Water-cooled chillers, 1 to 9: they need a cooling tower.
constexpr bool IsWaterCooledChiller(ChillerType t) {
    return t >= ChillerType::WCCentrifugal && t <= ChillerType::WCEngine;
}
// Air-cooled chillers, 10 to 12.
constexpr bool IsAirCooledChiller(ChillerType t) {
    return t >= ChillerType::ACPackagedScrew && t <= ChillerType::ACPackagedScroll;
}
// Absorption chillers, 6 to 8: driven by heat, so their input does not follow the lift.
constexpr bool IsAbsorptionChiller(ChillerType t) {
    return t >= ChillerType::WCSingleEffectAbsorption && t <= ChillerType::WCDirectFiredAbsorption;
}
// The chillers that burn fuel, 8 and 9: direct-fired absorption and engine-driven.
constexpr bool BurnsFuel(ChillerType t) {
    return t == ChillerType::WCDirectFiredAbsorption || t == ChillerType::WCEngine;
}
// The water-cooled electric (vapour-compression) chillers, 1 to 5.
constexpr bool IsWaterCooledElectric(ChillerType t) {
    return t >= ChillerType::WCCentrifugal && t <= ChillerType::WCPackagedScroll;
}
// The types of the chiller template library (the template dialog offers them), 1 to 4.
constexpr bool HasChillerTemplate(ChillerType t) {
    return t >= ChillerType::WCCentrifugal && t <= ChillerType::WCPackagedReciprocating;
}
// The packaged chillers, 3 to 5 (water-cooled) and 10 to 12 (air-cooled).
constexpr bool IsWaterCooledPackaged(ChillerType t) {
    return t >= ChillerType::WCPackagedScrew && t <= ChillerType::WCPackagedScroll;
}
constexpr bool IsPackagedChiller(ChillerType t) {
    return IsWaterCooledPackaged(t) || IsAirCooledChiller(t);
}
// The chillers driven by heat or fuel, 6 to 9: absorption and engine-driven.
constexpr bool IsHeatOrFuelDriven(ChillerType t) {
    return IsAbsorptionChiller(t) || t == ChillerType::WCEngine;
}
// Steam absorption chillers, 6 and 7: they draw on a steam source.
constexpr bool IsSteamAbsorptionChiller(ChillerType t) {
    return t == ChillerType::WCSingleEffectAbsorption || t == ChillerType::WCDoubleEffectAbsorption;
}

// ---- Tower arrangement ----

constexpr bool IsSharedTower(TowerArrangement a) { return a == TowerArrangement::Shared; }

}  // namespace m44

namespace m44::items::field_types {
using PlantTypeKind = KindField<::m44::PlantType>;
using ChillerTypeKind = KindField<::m44::ChillerType>;
using TowerArrangementKind = KindField<::m44::TowerArrangement>;
using ChillerDataSourceKind = KindField<::m44::ChillerDataSource>;
using ChillerDataLockKind = KindField<::m44::ChillerDataLock, FieldType::Integer>;
using ChillerInputUnitsKind = KindField<::m44::ChillerInputUnits, FieldType::Integer>;
using ChillerMapColumnsKind = KindField<::m44::ChillerMapColumns, FieldType::Integer>;
using BoilerPartLoadModelKind = KindField<::m44::BoilerPartLoadModel, FieldType::Integer>;
using DistributionTypeKind = KindField<::m44::DistributionType>;
using PlantFuelKind = KindField<::m44::PlantFuel>;
using PlantFuelIntegerKind = KindField<::m44::PlantFuel, FieldType::Integer>;
using PlantUnitControlKind = KindField<::m44::PlantUnitControl>;
using FreeCoolingMethodKind = KindField<::m44::FreeCoolingMethod>;
using TowerModelingMethodKind = KindField<::m44::TowerModelingMethod, FieldType::Integer>;
using TowerFanPowerUnitsKind = KindField<::m44::TowerFanPowerUnits, FieldType::Integer>;
using TowerFanControlKind = KindField<::m44::TowerFanControl, FieldType::Integer>;
}  // namespace m44::items::field_types
