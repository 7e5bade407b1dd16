// Chillers, cooling towers and boilers of the project library: every member their editors,
// the chiller import and the plant calculations use, each kind described by one field list.
#pragma once

#include "platform/items/RecordItem.h"
#include "platform/items/plant/PlantKinds.h"

namespace m44::items {

// The editors' limits of these items are the table of plant/PlantEditorLimits.h. A field the
// table bounds holds what the year can compute with (no negative size, flow or efficiency;
// a temperature of the chillers' span), so that a value another program stored past its
// editor's limits still loads: the run names it and the editor opens it refused, to mend.
// ChillerType: the type id (1..12); DataLock 2 imported (locked), 0 otherwise; DataSource 0
// user, 1 template, 2 or 3 imported; InputUnits 0 per unit of capacity, 1 total; FuelType
// 3..8. Full-load point: leaving chilled water and condenser temperatures °F, capacity tons,
// input kW/ton or kW. Map: rows 1..6 (condenser temperature), columns 1..24 (percent load or
// stage; 999 the maximum-capacity column); StagedMap 0 percent-load columns, 1 stages.
// A chiller of the default type: a water-cooled centrifugal chiller at ARI conditions
// (44 °F leaving chilled water, 85 °F entering condenser water, 0.6 kW/ton, 2.4 and 3.0 gpm/ton).
#define M44_CHILLER_FIELDS(X)                                      \
    X(Notes, Text, 0, 0, 0, 255, 1)                                \
    X(ChillerType, ChillerTypeKind, 0, 1, 1, 12, 1)                \
    X(DataLock, ChillerDataLockKind, 0, 0, 0, 2, 1)                \
    X(DataSource, ChillerDataSourceKind, 0, 0, 0, 3, 1)            \
    X(FullLoadLchwt, Single, 38, 44.0, 32.0, 80.0, 1)              \
    X(FullLoadCondenserTemp, Single, 38, 85.0, -60.0, 150.0, 1)    \
    X(FullLoadCapacity, Single, 24, 100.0, 0.0, 100000.0, 1)       \
    X(FullLoadInput, Single, 0, 0.6, 0.0, 3.4e38, 1)               \
    X(InputUnits, ChillerInputUnitsKind, 0, 0, 0, 1, 1)            \
    X(FuelType, PlantFuelKind, 0, 3, 3, 8, 1)                      \
    X(EngineEfficiency, Single, 0, 30.0, 0.0, 3.4e38, 1)           \
    X(ElectricInput, Single, 0, 0.0, 0.0, 100000.0, 1)             \
    X(SteamHeatContent, Single, 0, 1000.0, 0.0, 10000.0, 1)        \
    X(MinimumCondenserSetpoint, Single, 38, 65.0, -60.0, 150.0, 1) \
    X(MinimumLoad, Single, 0, 10.0, 0.0, 3.4e38, 1)                \
    X(HotGasBypass, Boolean, 0, 0, 0, 0, 1)                        \
    X(ExtraValue, Single, 0, 0.0, -3.4e38, 3.4e38, 1)              \
    X(CoolerFlowRate, Single, 14, 240.0, 0.0, 1000000.0, 1)        \
    X(CoolerPressureDrop, Single, 34, 15.0, 0.0, 1000.0, 1)        \
    X(CondenserFlowRate, Single, 14, 300.0, 0.0, 1000000.0, 1)     \
    X(CondenserPressureDrop, Single, 34, 15.0, 0.0, 1000.0, 1)     \
    X(MapRows, Integer, 0, 1, 1, 6, 1)                             \
    X(MapColumns, Integer, 0, 1, 1, 24, 1)                         \
    X(StagedMap, ChillerMapColumnsKind, 0, 0, 0, 1, 1)             \
    X(MapCondenserTemp, Single, 38, 85.0, -60.0, 150.0, 6)         \
    X(MapLoadPoint, Integer, 0, 100, 0, 999, 24)                   \
    X(CapacityMap, Single, 0, 0.0, 0.0, 3.4e38, 144)               \
    X(PerformanceMap, Single, 0, 0.0, 0.0, 3.4e38, 144)            \
    X(PerfFactorA, Single, 0, 0.0, -3.4e38, 3.4e38, 1)             \
    X(PerfFactorB, Single, 0, 0.0, -3.4e38, 3.4e38, 1)             \
    X(CapFactorA, Single, 0, 0.0, -3.4e38, 3.4e38, 1)              \
    X(CapFactorB, Single, 0, 0.0, -3.4e38, 3.4e38, 1)

// ModelingMethod 0 ECWT turn down, 1 tower approach, 2 detailed model, 3 river/sea/well;
// TurnDownRate 1..7; FanPowerUnits 1 kW, 2 kW/ton; TowerControl 0 fan cycling, 1 water
// bypass, 2 two-speed fan, 3 variable-speed fan; efficiencies and low-speed airflow in %;
// MonthlyWaterTemp 1..12 and 13 (their mean). A new
// tower is a detailed model (78 °F design wet bulb, 10 °F range, 7 °F approach, 0.1 kW/ton,
// fan cycling, 3 gpm/ton condenser water) whose other methods hold the editor's reset values
// (85 °F turn-down ECWT, 10 °F approach, no fan power; 94 % and 67 % for the fan fields that
// fan cycling leaves unused; 60 °F monthly water).
#define M44_TOWER_FIELDS(X)                                    \
    X(ModelingMethod, TowerModelingMethodKind, 0, 2, 0, 3, 1)  \
    X(TurnDownRate, Integer, 0, 1, 1, 7, 1)                    \
    X(TurnDownFullLoadEcwt, Single, 38, 85.0, -60.0, 150.0, 1) \
    X(TurnDownFanKw, Single, 29, 0.0, 0.0, 3.4e38, 1)          \
    X(TowerApproach, Single, 40, 10.0, 0.0, 3.4e38, 1)         \
    X(ApproachFanKw, Single, 29, 0.0, 0.0, 3.4e38, 1)          \
    X(DesignWetBulb, Single, 38, 78.0, -60.0, 150.0, 1)        \
    X(DesignRange, Single, 40, 10.0, 0.0, 3.4e38, 1)           \
    X(DesignApproach, Single, 40, 7.0, 0.0, 3.4e38, 1)         \
    X(FanPower, Single, 0, 0.1, 0.0, 3.4e38, 1)                \
    X(FanPowerUnits, TowerFanPowerUnitsKind, 0, 2, 1, 2, 1)    \
    X(TowerControl, TowerFanControlKind, 0, 0, 0, 3, 1)        \
    X(FanElecEfficiency, Single, 61, 94.0, 0.0, 3.4e38, 1)     \
    X(LowSpeedAirflow, Integer, 61, 67, 0, 32767, 1)           \
    X(MonthlyWaterTemp, Single, 38, 60.0, -60.0, 150.0, 13)    \
    X(CondenserWaterFlow, Single, 14, 300.0, 0.0, 3.4e38, 1)   \
    X(PumpHead, Single, 34, 60.0, 0.0, 3.4e38, 1)              \
    X(PumpMechEfficiency, Single, 61, 70.0, 0.0, 3.4e38, 1)    \
    X(PumpElecEfficiency, Single, 61, 90.0, 0.0, 3.4e38, 1)

// MBH, kW, gpm; Efficiency(1) the full-load efficiency, (2..11) at 90 % .. 0 % load, in %;
// FuelType 3..8 (electric, natural gas, fuel oil, propane, remote hot water, remote steam);
// PartLoadModel 1 constant efficiency, 2 part-load curve.
#define M44_BOILER_FIELDS(X)                                 \
    X(GrossOutput, Single, 28, 5000.0, 0.0, 3.4e38, 1)       \
    X(EnergyInput, Single, 28, 6250.0, 0.0, 3.4e38, 1)       \
    X(Efficiency, Single, 61, 80.0, 0.0, 3.4e38, 11)         \
    X(FuelType, PlantFuelIntegerKind, 0, 4, 3, 8, 1)         \
    X(AccessoriesKw, Single, 29, 0.0, 0.0, 3.4e38, 1)        \
    X(PartLoadModel, BoilerPartLoadModelKind, 0, 1, 1, 2, 1) \
    X(HotWaterFlow, Single, 14, 80.0, 0.0, 3.4e38, 1)

class ChillerData : public ItemObject<ChillerData> {
    M44_RECORD_BODY(ChillerData, M44_CHILLER_FIELDS)
    M44_SINGLE_RECORD_IO
    M44_FIELD_ALIAS(FLCapacity, FullLoadCapacity)
    ChillerData() : ItemObject(catChiller) {}
    static constexpr int kMapRows = 6, kMapColumns = 24;
    float CapacityMap(int row, int column) const { return CapacityMap(MapAt(row, column)); }
    void SetCapacityMap(int row, int column, float v) { SetCapacityMap(v, MapAt(row, column)); }
    float PerformanceMap(int row, int column) const { return PerformanceMap(MapAt(row, column)); }
    void SetPerformanceMap(int row, int column, float v) {
        SetPerformanceMap(v, MapAt(row, column));
    }
    static int MapAt(int row, int column) {
        return FieldIndex2(row, kMapRows, column, kMapColumns, "ChillerData");
    }

  protected:
    std::vector<db::Value> Summary() const override {
        return {static_cast<std::int16_t>(ToStored(ChillerType())), FullLoadCapacity(),
                CoolerFlowRate(), CondenserFlowRate()};
    }
    std::string DefaultName() const override { return "Default Chiller"; }
};

class TowerData : public ItemObject<TowerData> {
    M44_RECORD_BODY(TowerData, M44_TOWER_FIELDS)
    M44_SINGLE_RECORD_IO
    M44_FIELD_ALIAS(ECWTModel, ModelingMethod)
    TowerData() : ItemObject(catTower) {}

  protected:
    std::vector<db::Value> Summary() const override {
        return {static_cast<std::int16_t>(ToStored(ModelingMethod())), CondenserWaterFlow()};
    }
    std::string DefaultName() const override { return "Default Cooling Tower"; }
};

class BoilerData : public ItemObject<BoilerData> {
    M44_RECORD_BODY(BoilerData, M44_BOILER_FIELDS)
    M44_SINGLE_RECORD_IO
    M44_FIELD_ALIAS(BoilerOutput, GrossOutput)
    BoilerData() : ItemObject(catBoiler) {}

  protected:
    std::vector<db::Value> Summary() const override {
        return {static_cast<std::int16_t>(ToStored(FuelType())), GrossOutput(), HotWaterFlow()};
    }
    std::string DefaultName() const override { return "Default Boiler"; }
};

}  // namespace m44::items
