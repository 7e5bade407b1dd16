// The field tables of an air system's parts: name, type, unit code, default, range and count.
#pragma once

#include "platform/items/airsystem/SystemKinds.h"

// The settings and performance tables of a coil's packaged-equipment model (air- and
// water-cooled DX, heat pumps, combustion units), the same rows in every coil's table.
#define M44_COIL_EQUIPMENT_FIELDS(X)                       \
    X(EquipmentSetting1, Integer, 0, 1, -32768, 32767, 1)  \
    X(EquipmentSetting2, Integer, 0, 0, -32768, 32767, 1)  \
    X(EquipmentTable1, Double, 0, 0.0, -3.4e38, 3.4e38, 6) \
    X(EquipmentTable2, Double, 0, 0.0, -3.4e38, 3.4e38, 3) \
    X(EquipmentTable3, Double, 0, 0.0, -3.4e38, 3.4e38, 6) \
    X(EquipmentTable4, Double, 0, 0.0, -3.4e38, 3.4e38, 6) \
    X(EquipmentTable5, Double, 0, 0.0, -3.4e38, 3.4e38, 3) \
    X(EquipmentTable6, Double, 0, 0.0, -3.4e38, 3.4e38, 6)

// AirSystemGeneral
#define M44_AIR_GENERAL_FIELDS(X)                        \
    X(DesignLoadsValid, Boolean, 0, 0, 0, 0, 1)          \
    X(EquipmentClass, EquipmentClassKind, 0, 1, 1, 6, 1) \
    X(HasChilledWaterCoils, Boolean, 0, 0, 0, 0, 1)      \
    X(HasHotWaterCoils, Boolean, 0, 0, 0, 0, 1)          \
    X(HasSteamCoils, Boolean, 0, 0, 0, 0, 1)             \
    X(IsSimulated, Boolean, 0, 0, 0, 0, 1)               \
    X(IsSized, Boolean, 0, 0, 0, 0, 1)                   \
    X(Name, Text, 0, 0, 0, 32, 1)                        \
    X(NumberOfZones, Integer, 0, 1, 1, 100, 1)           \
    X(OutputCount, Integer, 0, 0, 0, 500, 1)             \
    X(OutputFlag, Integer, 0, 0, 0, 32767, 500)          \
    X(SystemType, SystemTypeKind, 0, 8, 1, 17, 1)

// CoolingCoilData
#define M44_COOLING_COIL_FIELDS(X)                              \
    X(AvailabilitySchedule, Integer, 0, 4095, 0, 4095, 1)       \
    X(BypassAirflow, Integer, 0, 0, 0, 100, 1)                  \
    X(BypassFactor, Single, 0, 0.1, 0.01, 0.5, 1)               \
    X(CapacityControl, SupplyAirTempControlKind, 0, 1, 0, 4, 1) \
    X(ChangeoverTime, Integer, 0, 5, 0, 15, 1)                  \
    X(CompressorPower, Single, 29, 0.0, 0.0, 3.4e38, 1)         \
    X(CutoffOAT, Single, 38, 55.0, -60.0, 150.0, 1)             \
    X(DesignOAT, Single, 38, 95.0, -60.0, 150.0, 1)             \
    X(DesignValue, Single, 0, 55.0, 0.0, 9999999.0, 1)          \
    X(DesignValueSpec, CoilDesignValueSpecKind, 0, 0, 0, 2, 1)  \
    X(FanCycled, Boolean, 0, 0, 0, 0, 1)                        \
    M44_COIL_EQUIPMENT_FIELDS(X)                                \
    X(GrossCapacity, Single, 28, 0.0, 0.0, 3.4e38, 1)           \
    X(LowTempCutoffOAT, Single, 38, 0.0, -60.0, 150.0, 1)       \
    X(LowTempOperation, Boolean, 0, 0, 0, 0, 1)                 \
    X(Present, Boolean, 0, -1, 0, 0, 1)                         \
    X(ResetMaxOAT, Single, 38, 60.0, -60.0, 150.0, 1)           \
    X(ResetMinOAT, Single, 38, 80.0, -59.0, 150.0, 1)           \
    X(ResetSupplyTemp, Single, 38, 60.0, 35.0, 150.0, 1)        \
    X(Source, CoolingSourceKind, 0, 1, 0, 10, 1)                \
    X(UnoccupiedCoolingAvailable, Boolean, 0, 0, 0, 0, 1)

// HeatingCoilData
#define M44_HEATING_COIL_FIELDS(X)                              \
    X(AuxHeatingType, HeatSourceKind, 0, 3, 0, 8, 1)            \
    X(AvailabilitySchedule, Integer, 0, 4095, 0, 4095, 1)       \
    X(AverageEfficiency, Single, 0, 85.0, 0.0, 100.0, 1)        \
    X(CapacityControl, SupplyAirTempControlKind, 0, 1, 0, 4, 1) \
    X(CompressorPower, Single, 29, 0.0, 0.0, 3.4e38, 1)         \
    X(CutoffOAT, Single, 38, -10.0, -60.0, 150.0, 1)            \
    X(DesignOAT, Single, 38, 0.0, -60.0, 150.0, 1)              \
    X(DesignValue, Single, 38, 105.0, 0.0, 9999999.0, 1)        \
    X(DesignValueSpec, CoilDesignValueSpecKind, 0, 0, 0, 2, 1)  \
    X(FanCycled, Boolean, 0, 0, 0, 0, 1)                        \
    M44_COIL_EQUIPMENT_FIELDS(X)                                \
    X(GrossCapacity, Single, 28, 0.0, 0.0, 3.4e38, 1)           \
    X(HeatingCapacity, Single, 28, 0.0, 0.0, 3.4e38, 1)         \
    X(MiscElectricPower, Single, 29, 0.0, 0.0, 3.4e38, 1)       \
    X(Present, Boolean, 0, -1, 0, 0, 1)                         \
    X(ResetMaxOAT, Single, 38, 0.0, -60.0, 150.0, 1)            \
    X(ResetMinOAT, Single, 38, 60.0, -59.0, 150.0, 1)           \
    X(ResetSupplyTemp, Single, 38, 95.0, 40.0, 150.0, 1)        \
    X(Source, HeatSourceKind, 0, 4, 0, 10, 1)

// VentilationData. SecondAirflow holds the second airflow value of a ventilation input
// translated from the earlier generation.
#define M44_VENTILATION_FIELDS(X)                                \
    X(AirflowControl, VentilationControlKind, 0, 1, 1, 4, 1)     \
    X(CommonVentSystem, Boolean, 0, 0, 0, 0, 1)                  \
    X(DamperLeakRate, Integer, 0, 0, 0, 25, 1)                   \
    X(MaxCO2Differential, Long, 0, 700, 60, 99999, 1)            \
    X(MinCO2Differential, Long, 0, 100, 50, 99989, 1)            \
    X(MinimumAirflow, Single, 0, 0.0, 0.0, 1.0, 1)               \
    X(OutdoorCO2Level, Long, 0, 400, 50, 99999, 1)               \
    X(Schedule, Integer, 0, 0, 0, 32767, 1)                      \
    X(SecondAirflow, Single, 0, 0.0, 0.0, 3.4e38, 1)             \
    X(SizingMethod, VentilationSizingMethodKind, 0, 1, 0, 10, 1) \
    X(UnoccupiedDamperOpen, Boolean, 0, 0, 0, 0, 1)

// VentReclaimData
#define M44_VENT_RECLAIM_FIELDS(X)                        \
    X(AvailabilitySchedule, Integer, 0, 4095, 0, 4095, 1) \
    X(InputPower, Single, 29, 0.0, 0.0, 500.0, 1)         \
    X(Present, Boolean, 0, 0, 0, 0, 1)                    \
    X(ReclaimType, VentilationReclaimKind, 0, 1, 0, 2, 1) \
    X(ThermalEfficiency, Single, 0, 0.6, 0.0, 1.0, 1)

// EconomizerData
#define M44_ECONOMIZER_FIELDS(X)                         \
    X(ControlType, EconomizerControlKind, 0, 1, 0, 3, 1) \
    X(LowerCutoff, Single, 38, -60.0, -60.0, 160.0, 1)   \
    X(Present, Boolean, 0, 0, 0, 0, 1)                   \
    X(UpperCutoff, Single, 38, 65.0, -60.0, 160.0, 1)

// PreconditioningCoilData
#define M44_PRECONDITIONING_COIL_FIELDS(X)                \
    X(AuxHeatingType, HeatSourceKind, 0, 3, 0, 8, 1)      \
    X(AvailabilitySchedule, Integer, 0, 4095, 0, 4095, 1) \
    X(AverageEfficiency, Single, 0, 85.0, 0.0, 100.0, 1)  \
    X(BypassFactor, Single, 0, 0.1, 0.01, 0.5, 1)         \
    X(CompressorPower, Single, 29, 0.0, 0.0, 3.4e38, 1)   \
    X(CutoffOAT, Single, 38, 55.0, -60.0, 150.0, 1)       \
    X(DesignOAT, Single, 38, 95.0, -60.0, 150.0, 1)       \
    M44_COIL_EQUIPMENT_FIELDS(X)                          \
    X(GrossCapacity, Single, 28, 0.0, 0.0, 3.4e38, 1)     \
    X(HeatingCapacity, Single, 28, 0.0, 0.0, 3.4e38, 1)   \
    X(LowTempCutoffOAT, Single, 38, 0.0, -60.0, 150.0, 1) \
    X(LowTempOperation, Boolean, 0, 0, 0, 0, 1)           \
    X(MiscElectricPower, Single, 29, 0.0, 0.0, 3.4e38, 1) \
    X(Position, Boolean, 0, 0, 0, 0, 1)                   \
    X(Present, Boolean, 0, 0, 0, 0, 1)                    \
    X(Setpoint, Single, 38, 55.0, 30.0, 150.0, 1)         \
    X(Source, Long, 0, 1, 0, 10, 1)

// HumidifierData
#define M44_HUMIDIFIER_FIELDS(X)                         \
    X(EnergySource, HumidifierSourceKind, 0, 3, 3, 8, 1) \
    X(HumidifierType, HumidifierTypeKind, 0, 0, 0, 5, 1) \
    X(InputPower, Single, 29, 0.0, 0.0, 3.4e38, 1)       \
    X(MinRHSetpoint, Single, 0, 0.3, 0.0, 1.0, 1)        \
    X(Present, Boolean, 0, 0, 0, 0, 1)

// DehumidifierData
#define M44_DEHUMIDIFIER_FIELDS(X)                \
    X(MaxRHSetpoint, Single, 0, 0.6, 0.0, 1.0, 1) \
    X(Present, Boolean, 0, 0, 0, 0, 1)

// FanData
#define M44_FAN_FIELDS(X)                                 \
    X(Configuration, FanConfigurationKind, 0, 0, 0, 1, 1) \
    X(Efficiency, Single, 0, 0.54, 0.0, 1.0, 1)           \
    X(FanType, FanTypeKind, 0, 1, 0, 20, 1)               \
    X(PartLoadPower, Single, 0, 0.0, 0.0, 2.0, 11)        \
    X(PerformanceSpec, FanPerformanceKind, 0, 1, 0, 2, 1) \
    X(Present, Boolean, 0, -1, 0, 0, 1)                   \
    X(Value, Single, 0, 2.0, 0.0, 3.4e38, 1)

// SupplyDuctData
#define M44_SUPPLY_DUCT_FIELDS(X)               \
    X(HeatGainPercent, Integer, 0, 0, 0, 25, 1) \
    X(LeakagePercent, Integer, 0, 0, 0, 25, 1)

// ReturnPlenumData
#define M44_RETURN_PLENUM_FIELDS(X)                       \
    X(LightingHeatGainPercent, Integer, 0, 20, 0, 100, 1) \
    X(ReturnVia, Boolean, 0, 0, 0, 0, 1)                  \
    X(RoofHeatGainPercent, Integer, 0, 30, 0, 100, 1)     \
    X(WallHeatGainPercent, Integer, 0, 0, 0, 100, 1)

// SafetyFactorsData: fractions (10 % is held as 0.10), as the design loads use them.
#define M44_SAFETY_FACTORS_FIELDS(X)                       \
    X(CoolingLatentPercent, Single, 0, 0.0, 0.0, 1.0, 1)   \
    X(CoolingSensiblePercent, Single, 0, 0.0, 0.0, 1.0, 1) \
    X(HeatingPercent, Single, 0, 0.0, 0.0, 1.0, 1)

// SystemSizingData: the supply temperatures and airflows are also the sizing results, which
// take any value the sizing gives (an induction terminal may need air far below freezing, a
// tempering-ventilation system has no supply temperature, 0).
#define M44_SYSTEM_SIZING_FIELDS(X)                                \
    X(AirflowSizingMethod, AirflowSizingMethodKind, 0, 1, 1, 4, 1) \
    X(ChilledWaterDeltaT, Single, 40, 10.0, 2.0, 40.0, 1)          \
    X(CoolingSupplyTemp, Single, 38, 55.0, -3.4e38, 3.4e38, 1)     \
    X(DesignLoadsForPeakHour, Boolean, 0, 0, 0, 0, 1)              \
    X(DesignLoadsHour, Integer, 0, 15, 0, 23, 1)                   \
    X(DesignLoadsMonth, Integer, 0, 7, 0, 12, 1)                   \
    X(ExhaustAirflow, Single, 13, 0.0, 0.0, 3.4e38, 1)             \
    X(FirstCalcMonth, Long, 0, 1, 1, 12, 1)                        \
    X(FloorArea, Single, 1, 0.0, 0.0, 3.4e38, 1)                   \
    X(HeatingSupplyTemp, Single, 38, 95.0, -3.4e38, 3.4e38, 1)     \
    X(HotDeckAirflow, Single, 13, 0.0, 0.0, 9999999.0, 1)          \
    X(HotWaterDeltaT, Single, 40, 20.0, 2.0, 80.0, 1)              \
    X(LastCalcMonth, Long, 0, 12, 1, 12, 1)                        \
    X(SizingDataMode, SizingDataModeKind, 0, 1, 0, 2, 1)           \
    X(SpaceLoadsForPeakHour, Boolean, 0, 0, 0, 0, 1)               \
    X(SpaceLoadsHour, Integer, 0, 15, 0, 23, 1)                    \
    X(SpaceLoadsMonth, Integer, 0, 7, 0, 12, 1)                    \
    X(SupplyAirflow, Single, 13, 0.0, 0.0, 9999999.0, 1)           \
    X(TermCoolingSupplyTemp, Single, 38, 55.0, -3.4e38, 3.4e38, 1) \
    X(VentilationAirflow, Single, 13, 0.0, 0.0, 3.4e38, 1)

// ZoneComponentsData
#define M44_ZONE_COMPONENTS_FIELDS(X)                           \
    X(TerminalCoolingSchedule, Integer, 0, 4095, 0, 4095, 1)    \
    X(TerminalCoolingSource, CoolingSourceKind, 0, 1, 0, 10, 1) \
    X(TerminalHeatSource, HeatSourceKind, 0, 4, 0, 10, 1)       \
    X(TerminalHeatingSchedule, Integer, 0, 4095, 0, 4095, 1)    \
    X(ThermostatSchedule, Integer, 0, 0, 0, 32767, 1)           \
    X(ZoneUnitHeatSource, HeatSourceKind, 0, 4, 0, 10, 1)       \
    X(ZoneUnitSchedule, Integer, 0, 4095, 0, 4095, 1)

// ZoneData. MinAirflowInput keeps the minimum-airflow setting as the earlier generation
// held it, for zones translated from it.
#define M44_ZONE_FIELDS(X)                                         \
    X(DiversityPercent, Single, 0, 1.0, 0.0, 1.0, 1)               \
    X(ExhaustAirflow, Single, 13, 0.0, 0.0, 9000000.0, 1)          \
    X(ExhaustAirflowSpec, Long, 0, 0, 0, 2, 1)                     \
    X(ExhaustFanPower, Single, 29, 0.0, 0.0, 500.0, 1)             \
    X(HasHeatingUnit, Boolean, 0, 0, 0, 0, 1)                      \
    X(HasReheatCoil, Boolean, 0, 0, 0, 0, 1)                       \
    X(HasSupplyTerminal, Boolean, 0, -1, 0, 0, 1)                  \
    X(HeatingUnitFanEfficiency, Single, 0, 0.3, 0.0, 1.0, 1)       \
    X(HeatingUnitFanSpec, FanPerformanceKind, 0, 1, 0, 2, 1)       \
    X(HeatingUnitFanValue, Single, 0, 0.2, 0.0, 3.4e38, 1)         \
    X(HeatingUnitSameForAllZones, Boolean, 0, -1, 0, 0, 1)         \
    X(HeatingUnitSupplyTemp, Single, 38, 105.0, 40.0, 150.0, 1)    \
    X(HeatingUnitTripTemp, Single, 38, 68.0, -60.0, 150.0, 1)      \
    X(HeatingUnitType, ZoneHeatingUnitKind, 0, 0, 0, 6, 1)         \
    X(MinAirflowInput, Integer, 0, 0, -32768, 32767, 1)            \
    X(MinAirflowSpec, MinAirflowSpecKind, 0, 2, 1, 5, 1)           \
    X(MinAirflowValue, Single, 0, 30.0, 0.0, 9999999.0, 1)         \
    X(Name, Text, 0, 0, 0, 24, 1)                                  \
    X(OccCoolingSetpoint, Single, 38, 75.0, 35.0, 120.0, 1)        \
    X(OccHeatingSetpoint, Single, 38, 70.0, 35.0, 120.0, 1)        \
    X(SameForAllZones, Boolean, 0, -1, 0, 0, 1)                    \
    X(SpaceCount, Integer, 0, 0, 0, 50, 1)                         \
    X(SpaceIndex, Integer, 0, 0, 0, 32767, 50)                     \
    X(SpaceMultiplier, Integer, 0, 1, 0, 32767, 50)                \
    X(TermCombustionCapacity, Single, 28, 0.0, 0.0, 3.4e38, 1)     \
    X(TermCombustionEfficiency, Single, 0, 85.0, 0.0, 100.0, 1)    \
    X(TermCoolingCompressorPower, Single, 29, 0.0, 0.0, 3.4e38, 1) \
    X(TermCoolingCutoffOAT, Single, 38, 55.0, -60.0, 150.0, 1)     \
    X(TermCoolingDesignOAT, Single, 38, 95.0, -60.0, 150.0, 1)     \
    X(TermCoolingGrossCapacity, Single, 28, 0.0, 0.0, 3.4e38, 1)   \
    X(TermHeatingCompressorPower, Single, 29, 0.0, 0.0, 3.4e38, 1) \
    X(TermHeatingCutoffOAT, Single, 38, -10.0, -60.0, 150.0, 1)    \
    X(TermHeatingDesignOAT, Single, 38, 0.0, -60.0, 150.0, 1)      \
    X(TermHeatingGrossCapacity, Single, 28, 0.0, 0.0, 3.4e38, 1)   \
    X(TermHeatingOption, Long, 1, 1, 0, 10, 1)                     \
    X(TermMiscElectricPower, Single, 29, 0.0, 0.0, 3.4e38, 1)      \
    X(TermUnitOption, Long, 0, 0, 0, 10, 1)                        \
    X(TerminalFanEfficiency, Single, 0, 0.3, 0.0, 1.0, 1)          \
    X(TerminalFanSpec, FanPerformanceKind, 0, 1, 0, 2, 1)          \
    X(TerminalFanValue, Single, 0, 0.3, 0.0, 3.4e38, 1)            \
    X(TerminalSameForAllZones, Boolean, 0, -1, 0, 0, 1)            \
    X(TerminalSupplyTemp, Single, 38, 105.0, 35.0, 150.0, 1)       \
    X(TerminalType, SupplyTerminalKind, 0, 1, 1, 12, 1)            \
    X(ThrottlingRange, Single, 40, 1.5, 0.1, 6.0, 1)               \
    X(UnoccCoolingSetpoint, Single, 38, 85.0, 0.0, 120.0, 1)       \
    X(UnoccHeatingSetpoint, Single, 38, 60.0, 0.0, 120.0, 1)

// ZoneSizingData
#define M44_ZONE_SIZING_FIELDS(X)                              \
    X(CoeffG0, Single, 0, 0.0, -3.4e38, 3.4e38, 1)             \
    X(CoeffG1, Single, 0, 0.0, -3.4e38, 3.4e38, 1)             \
    X(CoeffG2, Single, 0, 0.0, -3.4e38, 3.4e38, 1)             \
    X(CoeffP1, Single, 0, 0.0, -3.4e38, 3.4e38, 1)             \
    X(FloorArea, Single, 1, 0.0, 0.0, 3.4e38, 1)               \
    X(HeatingUnitCapacity, Single, 28, 0.0, 0.0, 9999999.0, 1) \
    X(MaxCoolingLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 1)     \
    X(MaxHeatingLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 1)     \
    X(MaxPeople, Single, 0, 0.0, 0.0, 3.4e38, 1)               \
    X(MinimumAirflow, Single, 13, 0.0, 0.0, 3.4e38, 1)         \
    X(ReheatCoilCapacity, Single, 28, 0.0, 0.0, 9999999.0, 1)  \
    X(SupplyAirflow, Single, 13, 0.0, 0.0, 9999999.0, 1)       \
    X(TermCoolingLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 1)    \
    X(TermHeatingLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 1)    \
    X(TerminalFanAirflow, Single, 13, 0.0, 0.0, 9999999.0, 1)

// EquipmentLoadSummary
// The three profiles hold 12 months x 24 hours (month-major); every value in MBH.
#define M44_EQUIPMENT_LOAD_FIELDS(X)                                    \
    X(CentralCoolingHourlyLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 288)  \
    X(PrecoolHourlyLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 288)         \
    X(TerminalCoolingHourlyLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 288) \
    X(CentralCoolingLoad, Single, 28, 0.0, 0.0, 3.4e38, 1)              \
    X(CentralHeatingLoad, Single, 28, 0.0, 0.0, 3.4e38, 1)              \
    X(PrecoolLoad, Single, 28, 0.0, 0.0, 3.4e38, 1)                     \
    X(PreheatLoad, Single, 28, 0.0, 0.0, 3.4e38, 1)                     \
    X(TerminalCoolingLoad, Single, 28, 0.0, 0.0, 3.4e38, 1)             \
    X(TerminalHeatingLoad, Single, 28, 0.0, 0.0, 3.4e38, 1)             \
    X(ZoneHeatingUnitLoad, Single, 28, 0.0, 0.0, 3.4e38, 1)             \
    X(HumidifierLoad, Single, 28, 0.0, 0.0, 3.4e38, 1)

// MiscComponentsData
#define M44_MISC_COMPONENTS_FIELDS(X)                               \
    X(AuxBoilerIndex, Long, 0, 0, 0, 32767, 1)                      \
    X(CoolingTowerIndex, Long, 0, 0, 0, 32767, 1)                   \
    X(LoopConfiguration, WaterLoopConfigurationKind, 0, 0, 0, 1, 1) \
    X(LoopMaxSetpoint, Single, 38, 90.0, -60.0, 200.0, 1)           \
    X(LoopMinSetpoint, Single, 38, 60.0, -60.0, 200.0, 1)

// UnmetLoadStatistics
#define M44_UNMET_LOAD_FIELDS(X)                         \
    X(EquipmentExists, Boolean, 0, 0, 0, 0, 6)           \
    X(EquipmentName, Text, 0, 0, 0, 64, 6)               \
    X(EquipmentType, Text, 0, 0, 0, 64, 6)               \
    X(EquipmentUsed, Boolean, 0, 0, 0, 0, 6)             \
    X(HoursShort0To5, Single, 0, 0.0, 0.0, 8784.0, 72)   \
    X(HoursShort5To10, Single, 0, 0.0, 0.0, 8784.0, 72)  \
    X(HoursShortOver10, Single, 0, 0.0, 0.0, 8784.0, 72) \
    X(HoursSufficient, Single, 0, 0.0, 0.0, 8784.0, 72)

// ZoneTempStatistics
#define M44_ZONE_TEMP_FIELDS(X)                               \
    X(OccCoolingLimit, Single, 38, 0.0, -3.4e38, 3.4e38, 1)   \
    X(OccHeatingLimit, Single, 38, 0.0, -3.4e38, 3.4e38, 1)   \
    X(OccHoursInBand, Integer, 0, 0, 0, 8784, 5)              \
    X(OccMaxTemp, Single, 38, 0.0, -3.4e38, 3.4e38, 1)        \
    X(OccMinTemp, Single, 38, 0.0, -3.4e38, 3.4e38, 1)        \
    X(UnoccCoolingLimit, Single, 38, 0.0, -3.4e38, 3.4e38, 1) \
    X(UnoccHeatingLimit, Single, 38, 0.0, -3.4e38, 3.4e38, 1) \
    X(UnoccMaxTemp, Single, 38, 0.0, -3.4e38, 3.4e38, 1)      \
    X(UnoccMinTemp, Single, 38, 0.0, -3.4e38, 3.4e38, 1)
