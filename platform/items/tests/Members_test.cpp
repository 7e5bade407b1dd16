// Every member that the programs call on the air-system, plant, building, rate and equipment
// objects exists on its class (checked when this file compiles), and the part objects hand
// out live references.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <concepts>
#include <memory>

#include "platform/items/AssemblyData.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/tests/ItemTestSupport.h"

namespace m44::items {
namespace {

// A member: a property read without arguments, with an index, or a method of the item.
#define M44_HAS(C, M)                             \
    static_assert(                                \
        []<class T>(T*) {                         \
            return requires(T & c) { c.M(); }     \
            || requires(T & c) { c.M(1); }        \
            || requires(T & c) { c.M(1, 1); }     \
            || requires(T & c) { c.M(1, 1, 1); }; \
        }(static_cast<C*>(nullptr)),              \
        #C "." #M);

// Each line is settled at compile time: the macro tries the member with no argument, then with
// one, two and three ints, and one form that compiles is enough. Because the lambda is a template,
// a missing member makes the requires-expression false and the message, here
// "AirSystemGeneral.DesignLoadsValid", is shown instead of a raw lookup error. The null pointer
// only carries the type; nothing is called. A member whose arguments can't be built from the
// literal 1, such as one that takes only a scoped enum, doesn't satisfy any of the forms.
M44_HAS(AirSystemGeneral, DesignLoadsValid)
M44_HAS(AirSystemGeneral, EquipmentClass)
M44_HAS(AirSystemGeneral, HasChilledWaterCoils)
M44_HAS(AirSystemGeneral, HasHotWaterCoils)
M44_HAS(AirSystemGeneral, HasSteamCoils)
M44_HAS(AirSystemGeneral, IsSimulated)
M44_HAS(AirSystemGeneral, IsSized)
M44_HAS(AirSystemGeneral, Name)
M44_HAS(AirSystemGeneral, NumberOfZones)
M44_HAS(AirSystemGeneral, OutputCount)
M44_HAS(AirSystemGeneral, OutputFlag)
M44_HAS(AirSystemGeneral, SetOutputFlags)
M44_HAS(AirSystemGeneral, SystemType)
M44_HAS(BoilerData, AccessoriesKw)
M44_HAS(BoilerData, DataFile)
M44_HAS(BoilerData, Database)
M44_HAS(BoilerData, Efficiency)
M44_HAS(BoilerData, EnergyInput)
M44_HAS(BoilerData, FuelType)
M44_HAS(BoilerData, GrossOutput)
M44_HAS(BoilerData, HotWaterFlow)
M44_HAS(BoilerData, Index)
M44_HAS(BoilerData, Load)
M44_HAS(BoilerData, Name)
M44_HAS(BoilerData, New)
M44_HAS(BoilerData, PartLoadModel)
M44_HAS(BoilerData, Save)
M44_HAS(BuildingData, AdditionalFloorArea)
M44_HAS(BuildingData, GeneratingEfficiency)
M44_HAS(BuildingData, MeterRate)
M44_HAS(BuildingData, MiscEnergyType)
M44_HAS(BuildingData, MiscName)
M44_HAS(BuildingData, MiscPeakUse)
M44_HAS(BuildingData, MiscSchedule)
M44_HAS(BuildingData, MiscUsed)
M44_HAS(BuildingData, PlantIndex)
M44_HAS(BuildingData, PowerFactor)
M44_HAS(BuildingData, SystemIndex)
M44_HAS(BuildingData, SystemMultiplier)
M44_HAS(BuildingGeneral, IsSimulated)
M44_HAS(BuildingGeneral, Name)
M44_HAS(BuildingResults, AnnualCO2Emission)
M44_HAS(BuildingResults, AnnualComponentCost)
M44_HAS(BuildingResults, AnnualComponentSiteEnergy)
M44_HAS(BuildingResults, AnnualComponentSourceEnergy)
M44_HAS(BuildingResults, AnnualCoolingCoilLoad)
M44_HAS(BuildingResults, AnnualEnergyCost)
M44_HAS(BuildingResults, AnnualEnergyUse)
M44_HAS(BuildingResults, AnnualHeatingCoilLoad)
M44_HAS(BuildingResults, AnnualNOxEmission)
M44_HAS(BuildingResults, AnnualSO2Emission)
M44_HAS(BuildingResults, AnnualSiteEnergy)
M44_HAS(BuildingResults, AnnualSourceEnergy)
M44_HAS(BuildingResults, BillingAveragePrice)
M44_HAS(BuildingResults, BillingConsumption)
M44_HAS(BuildingResults, BillingCustomerCharge)
M44_HAS(BuildingResults, BillingDemandCharge)
M44_HAS(BuildingResults, BillingEnergyCharge)
M44_HAS(BuildingResults, BillingMaxDemandDay)
M44_HAS(BuildingResults, BillingMaxDemandHour)
M44_HAS(BuildingResults, BillingPeriodConsumption)
M44_HAS(BuildingResults, BillingPeriodDemand)
M44_HAS(BuildingResults, BillingPeriodMaxDemand)
M44_HAS(BuildingResults, BillingTaxes)
M44_HAS(BuildingResults, BillingTotalCharge)
M44_HAS(BuildingResults, CurrencySymbol)
M44_HAS(BuildingResults, DemandUnits)
M44_HAS(BuildingResults, EnergyUnits)
M44_HAS(BuildingResults, GrossFloorArea)
M44_HAS(BuildingResults, MonthlyComponentCost)
M44_HAS(BuildingResults, MonthlyEnergyCost)
M44_HAS(BuildingResults, MonthlyEnergyUse)
M44_HAS(BuildingResults, MonthlyEnergyUseByType)
M44_HAS(ChillerData, CapFactorA)
M44_HAS(ChillerData, CapFactorB)
M44_HAS(ChillerData, CapacityMap)
M44_HAS(ChillerData, ChillerType)
M44_HAS(ChillerData, CondenserFlowRate)
M44_HAS(ChillerData, CondenserPressureDrop)
M44_HAS(ChillerData, CoolerFlowRate)
M44_HAS(ChillerData, CoolerPressureDrop)
M44_HAS(ChillerData, DataLock)
M44_HAS(ChillerData, DataSource)
M44_HAS(ChillerData, Database)
M44_HAS(ChillerData, ElectricInput)
M44_HAS(ChillerData, EngineEfficiency)
M44_HAS(ChillerData, FuelType)
M44_HAS(ChillerData, FullLoadCapacity)
M44_HAS(ChillerData, FullLoadCondenserTemp)
M44_HAS(ChillerData, FullLoadInput)
M44_HAS(ChillerData, FullLoadLchwt)
M44_HAS(ChillerData, HotGasBypass)
M44_HAS(ChillerData, Index)
M44_HAS(ChillerData, InputUnits)
M44_HAS(ChillerData, Load)
M44_HAS(ChillerData, MapColumns)
M44_HAS(ChillerData, MapCondenserTemp)
M44_HAS(ChillerData, MapLoadPoint)
M44_HAS(ChillerData, MapRows)
M44_HAS(ChillerData, MinimumCondenserSetpoint)
M44_HAS(ChillerData, MinimumLoad)
M44_HAS(ChillerData, Name)
M44_HAS(ChillerData, Notes)
M44_HAS(ChillerData, PerfFactorA)
M44_HAS(ChillerData, PerfFactorB)
M44_HAS(ChillerData, PerformanceMap)
M44_HAS(ChillerData, Save)
M44_HAS(ChillerData, StagedMap)
M44_HAS(ChillerData, SteamHeatContent)
M44_HAS(CoolingCoilData, AvailabilitySchedule)
M44_HAS(CoolingCoilData, BypassAirflow)
M44_HAS(CoolingCoilData, BypassFactor)
M44_HAS(CoolingCoilData, CapacityControl)
M44_HAS(CoolingCoilData, ChangeoverTime)
M44_HAS(CoolingCoilData, CompressorPower)
M44_HAS(CoolingCoilData, CutoffOAT)
M44_HAS(CoolingCoilData, DesignOAT)
M44_HAS(CoolingCoilData, DesignValue)
M44_HAS(CoolingCoilData, DesignValueSpec)
M44_HAS(CoolingCoilData, FanCycled)
M44_HAS(CoolingCoilData, GrossCapacity)
M44_HAS(CoolingCoilData, LowTempCutoffOAT)
M44_HAS(CoolingCoilData, LowTempOperation)
M44_HAS(CoolingCoilData, MonthAvailable)
M44_HAS(CoolingCoilData, Present)
M44_HAS(CoolingCoilData, ResetMaxOAT)
M44_HAS(CoolingCoilData, ResetMinOAT)
M44_HAS(CoolingCoilData, ResetSupplyTemp)
M44_HAS(CoolingCoilData, Source)
M44_HAS(CoolingCoilData, UnoccupiedCoolingAvailable)
M44_HAS(DehumidifierData, MaxRHSetpoint)
M44_HAS(DehumidifierData, Present)
M44_HAS(EconomizerData, ControlType)
M44_HAS(EconomizerData, LowerCutoff)
M44_HAS(EconomizerData, Present)
M44_HAS(EconomizerData, UpperCutoff)
M44_HAS(EquipmentLoadSummary, CentralCoolingLoad)
M44_HAS(EquipmentLoadSummary, CentralHeatingLoad)
M44_HAS(EquipmentLoadSummary, PrecoolLoad)
M44_HAS(EquipmentLoadSummary, PreheatLoad)
M44_HAS(FanData, Configuration)
M44_HAS(FanData, Efficiency)
M44_HAS(FanData, FanType)
M44_HAS(FanData, PartLoadPower)
M44_HAS(FanData, PerformanceSpec)
M44_HAS(FanData, Present)
M44_HAS(FanData, Value)
M44_HAS(HeatingCoilData, AuxHeatingType)
M44_HAS(HeatingCoilData, AvailabilitySchedule)
M44_HAS(HeatingCoilData, AverageEfficiency)
M44_HAS(HeatingCoilData, CapacityControl)
M44_HAS(HeatingCoilData, CompressorPower)
M44_HAS(HeatingCoilData, CutoffOAT)
M44_HAS(HeatingCoilData, DesignOAT)
M44_HAS(HeatingCoilData, DesignValue)
M44_HAS(HeatingCoilData, DesignValueSpec)
M44_HAS(HeatingCoilData, FanCycled)
M44_HAS(HeatingCoilData, GrossCapacity)
M44_HAS(HeatingCoilData, HeatingCapacity)
M44_HAS(HeatingCoilData, MiscElectricPower)
M44_HAS(HeatingCoilData, MonthAvailable)
M44_HAS(HeatingCoilData, Present)
M44_HAS(HeatingCoilData, ResetMaxOAT)
M44_HAS(HeatingCoilData, ResetMinOAT)
M44_HAS(HeatingCoilData, ResetSupplyTemp)
M44_HAS(HeatingCoilData, Source)
M44_HAS(HumidifierData, EnergySource)
M44_HAS(HumidifierData, HumidifierType)
M44_HAS(HumidifierData, InputPower)
M44_HAS(HumidifierData, MinRHSetpoint)
M44_HAS(HumidifierData, Present)
M44_HAS(MiscComponentsData, AuxBoilerIndex)
M44_HAS(MiscComponentsData, CoolingTowerIndex)
M44_HAS(MiscComponentsData, LoopConfiguration)
M44_HAS(MiscComponentsData, LoopMaxSetpoint)
M44_HAS(MiscComponentsData, LoopMinSetpoint)
M44_HAS(PlantData, ChillerCount)
M44_HAS(PlantData, ChillerTower)
M44_HAS(PlantData, CoilDeltaT)
M44_HAS(PlantData, DesignLCHWT)
M44_HAS(PlantData, DesignLWT)
M44_HAS(PlantData, DistributionType)
M44_HAS(PlantData, EquipmentCount)
M44_HAS(PlantData, EquipmentIndex)
M44_HAS(PlantData, EquipmentTag)
M44_HAS(PlantData, FluidDensity)
M44_HAS(PlantData, FluidName)
M44_HAS(PlantData, FluidSpecificHeat)
M44_HAS(PlantData, FreeCooling)
M44_HAS(PlantData, FreeCoolingType)
M44_HAS(PlantData, HXApproach)
M44_HAS(PlantData, MaxLCHWT)
M44_HAS(PlantData, MaxLWT)
M44_HAS(PlantData, MinEquipmentFlow)
M44_HAS(PlantData, PermitMaxCap)
M44_HAS(PlantData, PipeHeatFactor)
M44_HAS(PlantData, PlantControl)
M44_HAS(PlantData, PrimaryControlHead)
M44_HAS(PlantData, PrimaryMinPumpFlow)
M44_HAS(PlantData, PrimaryPumpElecEff)
M44_HAS(PlantData, PrimaryPumpElecEfficiency)
M44_HAS(PlantData, PrimaryPumpFlow)
M44_HAS(PlantData, PrimaryPumpHead)
M44_HAS(PlantData, PrimaryPumpMechEff)
M44_HAS(PlantData, PrimaryPumpMechEfficiency)
M44_HAS(PlantData, SecondaryControlHead)
M44_HAS(PlantData, SecondaryMinPumpFlow)
M44_HAS(PlantData, SecondaryPumpElecEff)
M44_HAS(PlantData, SecondaryPumpElecEfficiency)
M44_HAS(PlantData, SecondaryPumpFlow)
M44_HAS(PlantData, SecondaryPumpHead)
M44_HAS(PlantData, SecondaryPumpMechEff)
M44_HAS(PlantData, SecondaryPumpMechEfficiency)
M44_HAS(PlantData, SharedBoiler)
M44_HAS(PlantData, SharedTower)
M44_HAS(PlantData, SharedTowerIndex)
M44_HAS(PlantData, SteamSourceIndex)
M44_HAS(PlantData, TowerArrangement)
M44_HAS(PlantData, TowerConfig)
M44_HAS(PlantData, TowerConfiguration)
M44_HAS(PlantData, TowerIndex)
M44_HAS(PlantData, UnitCount)
M44_HAS(PlantData, UnitName)
M44_HAS(PlantGeneral, IsSimulated)
M44_HAS(PlantGeneral, IsSized)
M44_HAS(PlantGeneral, Name)
M44_HAS(PlantGeneral, OutputCount)
M44_HAS(PlantGeneral, OutputFlag)
M44_HAS(PlantGeneral, PlantType)
M44_HAS(PlantGeneral, SetOutputFlags)
M44_HAS(PlantGeneral, Sized)
M44_HAS(PlantLoadProfile, Load)
M44_HAS(PlantLoadProfile, OutdoorTemp)
M44_HAS(PlantLoads, FloorArea)
M44_HAS(PlantLoads, MaxLoad)
M44_HAS(PlantLoads, PeakHour)
M44_HAS(PlantLoads, PeakMonth)
M44_HAS(PlantLoads, SystemLoad)
M44_HAS(PlantSystems, Count)
M44_HAS(PlantSystems, Multiplier)
M44_HAS(PlantSystems, SystemIndex)
M44_HAS(PlantUnmetLoadStatistics, Clear)
M44_HAS(PlantUnmetLoadStatistics, HoursShort0To5)
M44_HAS(PlantUnmetLoadStatistics, HoursShort5To10)
M44_HAS(PlantUnmetLoadStatistics, HoursShortOver10)
M44_HAS(PlantUnmetLoadStatistics, HoursSufficient)
M44_HAS(PreconditioningCoilData, AvailabilitySchedule)
M44_HAS(PreconditioningCoilData, AverageEfficiency)
M44_HAS(PreconditioningCoilData, BypassFactor)
M44_HAS(PreconditioningCoilData, CompressorPower)
M44_HAS(PreconditioningCoilData, CutoffOAT)
M44_HAS(PreconditioningCoilData, DesignOAT)
M44_HAS(PreconditioningCoilData, GrossCapacity)
M44_HAS(PreconditioningCoilData, HeatingCapacity)
M44_HAS(PreconditioningCoilData, LowTempCutoffOAT)
M44_HAS(PreconditioningCoilData, LowTempOperation)
M44_HAS(PreconditioningCoilData, MiscElectricPower)
M44_HAS(PreconditioningCoilData, MonthAvailable)
M44_HAS(PreconditioningCoilData, Position)
M44_HAS(PreconditioningCoilData, Present)
M44_HAS(PreconditioningCoilData, Setpoint)
M44_HAS(PreconditioningCoilData, Source)
M44_HAS(RateData, AppliesMonthStart)
M44_HAS(RateData, AppliesMonthStop)
M44_HAS(RateData, CO2Factor)
M44_HAS(RateData, Copy)
M44_HAS(RateData, Currency)
M44_HAS(RateData, CustomerCharge)
M44_HAS(RateData, DataFile)
M44_HAS(RateData, Database)
M44_HAS(RateData, DemandBlockSize)
M44_HAS(RateData, DemandChargeUsed)
M44_HAS(RateData, DemandClauseID)
M44_HAS(RateData, DemandMultiplier)
M44_HAS(RateData, DemandMultiplierClause)
M44_HAS(RateData, DemandPeriod)
M44_HAS(RateData, DemandPrice)
M44_HAS(RateData, DemandSeason)
M44_HAS(RateData, DemandUnits)
M44_HAS(RateData, EmissionsAnalysis)
M44_HAS(RateData, EnergyBlockSize)
M44_HAS(RateData, EnergyBlockUnits)
M44_HAS(RateData, EnergyChargeType)
M44_HAS(RateData, EnergyChargeUsed)
M44_HAS(RateData, EnergyClauseID)
M44_HAS(RateData, EnergyConversion)
M44_HAS(RateData, EnergyPeriod)
M44_HAS(RateData, EnergyPrice)
M44_HAS(RateData, EnergySeason)
M44_HAS(RateData, EnergyStepType)
M44_HAS(RateData, EnergyUnits)
M44_HAS(RateData, FlatPrice)
M44_HAS(RateData, Index)
M44_HAS(RateData, Load)
M44_HAS(RateData, MinimumCharge)
M44_HAS(RateData, MinimumDemand)
M44_HAS(RateData, MinimumDemandClause)
M44_HAS(RateData, MonthSeason)
M44_HAS(RateData, MultiplierPeriod)
M44_HAS(RateData, MultiplierSeason)
M44_HAS(RateData, NOxFactor)
M44_HAS(RateData, Name)
M44_HAS(RateData, New)
M44_HAS(RateData, PeakingMonthStart)
M44_HAS(RateData, PeakingMonthStop)
M44_HAS(RateData, PowerFactorClause)
M44_HAS(RateData, PowerFactorMultiplier)
M44_HAS(RateData, RatchetClause)
M44_HAS(RateData, RatchetMultiplier)
M44_HAS(RateData, RateKind)
M44_HAS(RateData, RateType)
M44_HAS(RateData, SO2Factor)
M44_HAS(RateData, Save)
M44_HAS(RateData, SeasonalScheduling)
M44_HAS(RateData, TODSchedule)
M44_HAS(RateData, TODScheduling)
M44_HAS(RateData, TaxRate)
M44_HAS(RateData, TrailingWindowClause)
M44_HAS(RateData, WindowMonths)
M44_HAS(RateData, WindowMultiplier)
M44_HAS(ReturnPlenumData, LightingHeatGainPercent)
M44_HAS(ReturnPlenumData, ReturnVia)
M44_HAS(ReturnPlenumData, RoofHeatGainPercent)
M44_HAS(ReturnPlenumData, WallHeatGainPercent)
M44_HAS(SafetyFactorsData, CoolingLatentPercent)
M44_HAS(SafetyFactorsData, CoolingSensiblePercent)
M44_HAS(SafetyFactorsData, HeatingPercent)
M44_HAS(SupplyDuctData, HeatGainPercent)
M44_HAS(SupplyDuctData, LeakagePercent)
M44_HAS(SystemSizingData, AirflowSizingMethod)
M44_HAS(SystemSizingData, ChilledWaterDeltaT)
M44_HAS(SystemSizingData, CoolingSupplyTemp)
M44_HAS(SystemSizingData, DesignLoadsForPeakHour)
M44_HAS(SystemSizingData, DesignLoadsHour)
M44_HAS(SystemSizingData, DesignLoadsMonth)
M44_HAS(SystemSizingData, FirstCalcMonth)
M44_HAS(SystemSizingData, FloorArea)
M44_HAS(SystemSizingData, HeatingSupplyTemp)
M44_HAS(SystemSizingData, HotDeckAirflow)
M44_HAS(SystemSizingData, HotWaterDeltaT)
M44_HAS(SystemSizingData, LastCalcMonth)
M44_HAS(SystemSizingData, SizingDataMode)
M44_HAS(SystemSizingData, SpaceLoadsForPeakHour)
M44_HAS(SystemSizingData, SpaceLoadsHour)
M44_HAS(SystemSizingData, SpaceLoadsMonth)
M44_HAS(SystemSizingData, SupplyAirflow)
M44_HAS(SystemSizingData, TermCoolingSupplyTemp)
M44_HAS(SystemSizingData, VentilationAirflow)
M44_HAS(TowerData, ApproachFanKw)
M44_HAS(TowerData, CondenserWaterFlow)
M44_HAS(TowerData, DataFile)
M44_HAS(TowerData, Database)
M44_HAS(TowerData, DesignApproach)
M44_HAS(TowerData, DesignRange)
M44_HAS(TowerData, DesignWetBulb)
M44_HAS(TowerData, FanElecEfficiency)
M44_HAS(TowerData, FanPower)
M44_HAS(TowerData, FanPowerUnits)
M44_HAS(TowerData, Index)
M44_HAS(TowerData, Load)
M44_HAS(TowerData, LowSpeedAirflow)
M44_HAS(TowerData, ModelingMethod)
M44_HAS(TowerData, MonthlyWaterTemp)
M44_HAS(TowerData, Name)
M44_HAS(TowerData, New)
M44_HAS(TowerData, PumpElecEfficiency)
M44_HAS(TowerData, PumpHead)
M44_HAS(TowerData, PumpMechEfficiency)
M44_HAS(TowerData, Save)
M44_HAS(TowerData, TowerApproach)
M44_HAS(TowerData, TowerControl)
M44_HAS(TowerData, TurnDownFanKw)
M44_HAS(TowerData, TurnDownFullLoadEcwt)
M44_HAS(TowerData, TurnDownRate)
M44_HAS(UnmetLoadStatistics, Clear)
M44_HAS(UnmetLoadStatistics, EquipmentExists)
M44_HAS(UnmetLoadStatistics, EquipmentName)
M44_HAS(UnmetLoadStatistics, EquipmentType)
M44_HAS(UnmetLoadStatistics, EquipmentUsed)
M44_HAS(UnmetLoadStatistics, HoursShort0To5)
M44_HAS(UnmetLoadStatistics, HoursShort5To10)
M44_HAS(UnmetLoadStatistics, HoursShortOver10)
M44_HAS(UnmetLoadStatistics, HoursSufficient)
M44_HAS(UnmetLoadStatistics, Reset)
M44_HAS(VentReclaimData, AvailabilitySchedule)
M44_HAS(VentReclaimData, InputPower)
M44_HAS(VentReclaimData, MonthAvailable)
M44_HAS(VentReclaimData, Present)
M44_HAS(VentReclaimData, ReclaimType)
M44_HAS(VentReclaimData, ThermalEfficiency)
M44_HAS(VentilationData, AirflowControl)
M44_HAS(VentilationData, CommonVentSystem)
M44_HAS(VentilationData, DamperLeakRate)
M44_HAS(VentilationData, MaxCO2Differential)
M44_HAS(VentilationData, MinCO2Differential)
M44_HAS(VentilationData, MinimumAirflow)
M44_HAS(VentilationData, OutdoorCO2Level)
M44_HAS(VentilationData, Schedule)
M44_HAS(VentilationData, SizingMethod)
M44_HAS(VentilationData, UnoccupiedDamperOpen)
M44_HAS(ZoneComponentsData, TerminalCoolingSchedule)
M44_HAS(ZoneComponentsData, TerminalCoolingSource)
M44_HAS(ZoneComponentsData, TerminalHeatSource)
M44_HAS(ZoneComponentsData, TerminalHeatingAvailable)
M44_HAS(ZoneComponentsData, TerminalHeatingSchedule)
M44_HAS(ZoneComponentsData, ThermostatSchedule)
M44_HAS(ZoneComponentsData, ZoneUnitAvailable)
M44_HAS(ZoneComponentsData, ZoneUnitHeatSource)
M44_HAS(ZoneComponentsData, ZoneUnitSchedule)
M44_HAS(ZoneData, DiversityPercent)
M44_HAS(ZoneData, ExhaustAirflow)
M44_HAS(ZoneData, ExhaustAirflowSpec)
M44_HAS(ZoneData, ExhaustFanPower)
M44_HAS(ZoneData, HasHeatingUnit)
M44_HAS(ZoneData, HasReheatCoil)
M44_HAS(ZoneData, HasSupplyTerminal)
M44_HAS(ZoneData, HeatingUnitFanEfficiency)
M44_HAS(ZoneData, HeatingUnitFanSpec)
M44_HAS(ZoneData, HeatingUnitFanValue)
M44_HAS(ZoneData, HeatingUnitSameForAllZones)
M44_HAS(ZoneData, HeatingUnitSupplyTemp)
M44_HAS(ZoneData, HeatingUnitTripTemp)
M44_HAS(ZoneData, HeatingUnitType)
M44_HAS(ZoneData, HeatingUnitsSameForAllZones)
M44_HAS(ZoneData, MinAirflowSpec)
M44_HAS(ZoneData, MinAirflowValue)
M44_HAS(ZoneData, Name)
M44_HAS(ZoneData, OccCoolingSetpoint)
M44_HAS(ZoneData, OccHeatingSetpoint)
M44_HAS(ZoneData, SameForAllZones)
M44_HAS(ZoneData, SpaceCount)
M44_HAS(ZoneData, SpaceIndex)
M44_HAS(ZoneData, SpaceMultiplier)
M44_HAS(ZoneData, Spaces)
M44_HAS(ZoneData, TermCombustionCapacity)
M44_HAS(ZoneData, TermCombustionEfficiency)
M44_HAS(ZoneData, TermCoolingCompressorPower)
M44_HAS(ZoneData, TermCoolingCutoffOAT)
M44_HAS(ZoneData, TermCoolingDesignOAT)
M44_HAS(ZoneData, TermCoolingGrossCapacity)
M44_HAS(ZoneData, TermHeatingCompressorPower)
M44_HAS(ZoneData, TermHeatingCutoffOAT)
M44_HAS(ZoneData, TermHeatingDesignOAT)
M44_HAS(ZoneData, TermHeatingGrossCapacity)
M44_HAS(ZoneData, TermHeatingOption)
M44_HAS(ZoneData, TermMiscElectricPower)
M44_HAS(ZoneData, TermUnitOption)
M44_HAS(ZoneData, TerminalFanEfficiency)
M44_HAS(ZoneData, TerminalFanSpec)
M44_HAS(ZoneData, TerminalFanValue)
M44_HAS(ZoneData, TerminalSameForAllZones)
M44_HAS(ZoneData, TerminalSupplyTemp)
M44_HAS(ZoneData, TerminalType)
M44_HAS(ZoneData, TerminalsSameForAllZones)
M44_HAS(ZoneData, ThrottlingRange)
M44_HAS(ZoneData, UnoccCoolingSetpoint)
M44_HAS(ZoneData, UnoccHeatingSetpoint)
M44_HAS(ZoneSizingData, CoeffG0)
M44_HAS(ZoneSizingData, CoeffG1)
M44_HAS(ZoneSizingData, CoeffG2)
M44_HAS(ZoneSizingData, CoeffP1)
M44_HAS(ZoneSizingData, FloorArea)
M44_HAS(ZoneSizingData, HeatingUnitCapacity)
M44_HAS(ZoneSizingData, MaxCoolingLoad)
M44_HAS(ZoneSizingData, MaxHeatingLoad)
M44_HAS(ZoneSizingData, MaxPeople)
M44_HAS(ZoneSizingData, MinimumAirflow)
M44_HAS(ZoneSizingData, ReheatCoilCapacity)
M44_HAS(ZoneSizingData, SupplyAirflow)
M44_HAS(ZoneSizingData, TermCoolingLoad)
M44_HAS(ZoneSizingData, TermHeatingLoad)
M44_HAS(ZoneSizingData, TerminalFanAirflow)
M44_HAS(ZoneTempStatistics, Clear)
M44_HAS(ZoneTempStatistics, OccCoolingLimit)
M44_HAS(ZoneTempStatistics, OccHeatingLimit)
M44_HAS(ZoneTempStatistics, OccHoursInBand)
M44_HAS(ZoneTempStatistics, OccMaxTemp)
M44_HAS(ZoneTempStatistics, OccMinTemp)
M44_HAS(ZoneTempStatistics, Reset)
M44_HAS(ZoneTempStatistics, UnoccCoolingLimit)
M44_HAS(ZoneTempStatistics, UnoccHeatingLimit)
M44_HAS(ZoneTempStatistics, UnoccMaxTemp)
M44_HAS(ZoneTempStatistics, UnoccMinTemp)

// The calls as the programs make them, with their arguments and Boolean results.
static_assert(requires(BuildingObject & b) {
    { b.Save(3, 0) } -> std::same_as<bool>;
});
// same_as compares the exact result type, so a Load that returned an int or a bool reference would
// fail here even though callers could still test it in an if.
static_assert(requires(BuildingObject & b) {
    { b.Load(3, 1) } -> std::same_as<bool>;
});
static_assert(requires(PlantObject & p) {
    { p.Save(252, 0) } -> std::same_as<bool>;
});
// The requires-expression checks types only: no file is opened, and 16 and 1 matter just as two
// int arguments.
static_assert(requires(PlantObject & p) {
    { p.Load(16, 1) } -> std::same_as<bool>;
});
// An air system is saved with one argument, where the building and plant objects above take two;
// the separate assertion keeps the shorter signature from being made uniform by accident.
static_assert(requires(AirSystemData & a) {
    { a.Save(0) } -> std::same_as<bool>;
});
static_assert(requires(WeatherData & w) {
    { w.Load(2, 48) } -> std::same_as<bool>;
});
static_assert(requires(WeatherData & w) {
    { w.Save(2) } -> std::same_as<bool>;
});
// The wall's Save gives a 16-bit integer and not a bool like the others. Changing it to bool would
// still compile at most call sites but lose any value other than 0 and 1, so the exact type is
// pinned.
static_assert(requires(WallData & w) {
    { w.Save() } -> std::same_as<std::int16_t>;
});
// Copy hands its result over as a unique_ptr, so the caller owns the new rate and it is freed with
// the pointer. A raw pointer or a reference would change that ownership and fails here.
static_assert(requires(RateData & r) {
    { r.Copy(1) } -> std::same_as<std::unique_ptr<RateData>>;
});

// Values are written through the accessors of a non-const system and read back through a const
// reference to it. If Zone or SupplyFan returned a copy, the write would be lost with the
// temporary and the read would give the value left by New.
TEST(Members, PartsAreLiveObjectsOfTheirSystem) {
    AirSystemData a;
    a.New();
    a.Zone(3).SetOccCoolingSetpoint(76.5f);
    a.SupplyFan().SetEfficiency(0.6f);
    // Reading through a const reference makes the const overloads of Zone, SupplyFan, ReturnFan
    // and Outputs necessary, and shows that they reach the same stored parts as the non-const
    // ones.
    const AirSystemData& c = a;
    EXPECT_FLOAT_EQ(c.Zone(3).OccCoolingSetpoint(), 76.5f);
    EXPECT_FLOAT_EQ(c.SupplyFan().Efficiency(), 0.6f);
    // 0.54 is what the return fan holds after New. Had the fans shared one object, the 0.6 written
    // to the supply fan would appear here.
    EXPECT_FLOAT_EQ(c.ReturnFan().Efficiency(), 0.54f);  // the other fans are parts of their own
    // The clone must be deep: zone 3 is set to 70 in the clone next, and the original still has to
    // read 76.5. A clone that shared its zones would change both.
    auto copy = a.Clone();
    copy->Zone(3).SetOccCoolingSetpoint(70.0f);
    EXPECT_FLOAT_EQ(c.Zone(3).OccCoolingSetpoint(), 76.5f);
    // The clone's general part prepares the clone's outputs, not the original's.
    EXPECT_TRUE(copy->General().SetOutputFlags());
    // The count is checked to be above zero first, since the equality below would also hold for
    // two empty lists.
    EXPECT_GT(copy->Outputs().Count(), 0);
    EXPECT_EQ(copy->Outputs().Count(), copy->General().OutputCount());
    // SetOutputFlags was called on the clone alone, so the original still has no series. A general
    // part that kept pointing at the system it was copied from would have filled this list
    // instead.
    EXPECT_EQ(c.Outputs().Count(), 0);
}

// The unit that reheats for a dehumidifier is a heating unit of the system, ticked or not:
// its coil's outputs (its load, on hot water or steam the plant's; its load met and its fuel)
// are listed as for the coil ticked, so that its heat is held, billed and carried to its
// plant. Every class and type the editor lists, with every heat source its dehumidifier list
// offers (the class's "Any" alone for the undefined class, else electric resistance, the
// three fuels, hot water and steam); on the ventilation side (terminal units, tempering
// ventilation) the unit is the preheat (vent heating) unit, else the central heating unit.
TEST(Members, ADehumidifiersReheatUnitIsListedAsItsCoilTicked) {
    // Counts every class, type and source that is really run, so that a narrower ClassOffersType
    // or a shorter member list can't let the loops pass with less work. The total comes to 4 + 6 *
    // 40 = 244, or 4 + 6 * 41 = 250 where terminal units also offer the convective type.
    int cases = 0;
    for (const EquipmentClass c : KindMembers<EquipmentClass>::members)
        for (const SystemType t : KindMembers<SystemType>::members) {
            // Pairs the class doesn't offer are left out here and so aren't counted in the total
            // at the end.
            if (!ClassOffersType(c, t)) continue;
            // This flag picks the heating unit under test: preheat when true, central heating when
            // false. The same flag later selects the matching output ids, so the two uses must
            // stay in step.
            const bool vent =
                c == EquipmentClass::TerminalUnits || t == SystemType::TemperingVentilation;
            const std::vector<HeatSource> sources =
                c == EquipmentClass::Undefined
                    ? std::vector<HeatSource>{HeatSource::Any}
                    : std::vector<HeatSource>{HeatSource::ElectricResistance,
                                              HeatSource::NaturalGas,
                                              HeatSource::FuelOil,
                                              HeatSource::Propane,
                                              HeatSource::HotWater,
                                              HeatSource::Steam};
            for (const HeatSource s : sources) {
                // Builds a fresh system per call, so no setting carries over between the
                // configurations compared. The first argument ticks the heating unit on the side
                // chosen by vent, the second adds the dehumidifier; everything else is the same in
                // each call, which makes any difference between two lists the work of these two
                // flags.
                const auto build = [&](bool ticked, bool dehumidifier) {
                    AirSystemData a;
                    a.New();
                    a.General().SetEquipmentClass(c);
                    a.General().SetSystemType(t);
                    a.Ventilation().SetCommonVentSystem(true);
                    a.CoolingCoil().SetPresent(true);
                    // The precool coil follows vent alone, not ticked, so it adds the same ids to
                    // each list that is compared.
                    a.PrecoolCoil().SetPresent(vent);
                    a.HeatingCoil().SetPresent(!vent && ticked);
                    a.PreheatCoil().SetPresent(vent && ticked);
                    // The source is set on both heating units even when neither is ticked: an
                    // unticked unit that reheats for the dehumidifier still needs its source to
                    // decide which load and fuel ids are listed.
                    a.HeatingCoil().SetSource(s);
                    a.PreheatCoil().SetPreheatSource(s);
                    a.Dehumidifier().SetPresent(dehumidifier);
                    return AirSystemOutputIds(a);
                };
                const std::string where = "class " + std::to_string(ToStored(c)) + " type " +
                                          std::to_string(ToStored(t)) + " source " +
                                          std::to_string(ToStored(s));
                // The first list has the coil ticked and no dehumidifier, the second the
                // dehumidifier and no ticked coil. They are compared whole, order included, so a
                // dehumidifier must not add an id of its own or move the heating ids to another
                // place.
                const std::vector<int> ticked = build(true, false), reheat = build(false, true);
                EXPECT_EQ(reheat, ticked) << where;
                // Not two empty lists: the unit's load is there, on its plant's water where
                // it takes hot water or steam, and a fuel's energy where it burns one.
                const int load = (vent ? 41 : 31) + (s == HeatSource::HotWater ? 1
                                                     : s == HeatSource::Steam  ? 2
                                                                               : 0);
                // The ids looked for run 31, 32, 33 for the central unit and 41, 42, 43 for the
                // preheat unit: direct heat, hot water, steam. A steam preheat unit, for example,
                // must list 41 + 2 = 43.
                EXPECT_NE(std::find(reheat.begin(), reheat.end(), load), reheat.end()) << where;
                // Hot water and steam skip this step: their heat comes from a plant, so the unit
                // has no fuel series and the load id checked above is what carries it.
                if (IsCombustion(s) || s == HeatSource::ElectricResistance) {
                    // Fuel ids lie ten apart, one step per stored source value counted from 3. A
                    // value of 3 gives 251 for the central unit and 252 for the preheat unit; a
                    // value of 4 gives 261 and 262. New enum members placed between these sources
                    // would shift the ids and break the formula.
                    const int fuel = (vent ? 252 : 251) + 10 * (ToStored(s) - 3);
                    EXPECT_NE(std::find(reheat.begin(), reheat.end(), fuel), reheat.end()) << where;
                }
                // With no dehumidifier the unticked coil's unit has nothing to do.
                const std::vector<int> none = build(false, false);
                // Only the load id is looked for, because this list isn't empty in general: the
                // ticked cooling coil and other parts of the system still report their own series.
                EXPECT_EQ(std::find(none.begin(), none.end(), load), none.end()) << where;
                // Counted once per source, after the checks. The checks are EXPECTs, so a failed
                // case is reported and still counted, and the total isn't thrown off by it.
                ++cases;
            }
        }
    // 4 types of the undefined class with its one source; 10, 4, 10 and 11 types of the other
    // central classes and 5 of terminal units (and the convective panels a stored system may
    // carry), six sources each.
    EXPECT_EQ(cases, 4 + 6 * (10 + 4 + 10 + 11 + 5 +
                              (ClassOffersType(EquipmentClass::TerminalUnits,
                                               SystemType::ConvectiveCoolingHeating)
                                   ? 1
                                   : 0)))
        << cases;
}

// Follows one system through two builds of its output list: first from a stale list, then after a
// change of cooling source. SetOutputFlags has to be called again after such a change, as it is
// what brings both the ids and the stored series in line with the configuration.
TEST(Members, OutputListIsBuiltFromTheConfiguration) {
    AirSystemData a;
    a.New();
    a.CoolingCoil().SetPresent(true);
    a.CoolingCoil().SetSource(
        CoolingSource::AirCooledDX);  // air-cooled DX: load, load met, compressor
    a.HeatingCoil().SetPresent(true);
    a.HeatingCoil().SetSource(
        HeatSource::NaturalGas);  // natural gas: its gas series, not the electric one
    // A stale list with a repeated id and a zero: the build replaces it.
    a.General().SetOutputCount(3);
    // The id comes first and the position, counted from 1, second. Positions 1 and 2 now hold the
    // same id and position 3 holds 0, so a build that appended to the list or kept old entries
    // would leave a duplicate or a zero behind.
    a.General().SetOutputFlag(1001, 1);
    a.General().SetOutputFlag(1001, 2);
    a.General().SetOutputFlag(0, 3);
    // An ASSERT, since every later check reads the list this call builds; going on after a failure
    // would only repeat the same error.
    ASSERT_TRUE(a.General().SetOutputFlags());
    std::vector<int> ids;
    for (int i = 1; i <= a.General().OutputCount(); ++i) ids.push_back(a.General().OutputFlag(i));
    // AirSystemOutputIds works the ids out from the configuration without storing them. The stored
    // list has to match it in content and order, which also proves the three stale entries are
    // gone.
    EXPECT_EQ(ids, AirSystemOutputIds(a));
    // The list of ids and the collection of series are kept separately, so their lengths are
    // compared: position k in one must stand for position k in the other.
    EXPECT_EQ(a.Outputs().Count(), static_cast<int>(ids.size()));
    // Among the expected ids, 1 and 201 are the load and the compressor of the DX coil, and 31 and
    // 261 the load and the fuel of the gas-heated coil.
    for (int id : {1, 111, 201, 31, 121, 261, 291, 1001, 1002})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    // These must be missing: 2 is the cooling load when the coil runs on chilled water, and 251 is
    // the electric heating energy that gas replaces with 261.
    for (int id : {2, 251, 271, 711})
        EXPECT_EQ(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    // Each listed id must have a row in the output table; FindOutput gives null for an id without
    // one, and its component, energy code and units would then be unknown.
    for (int id : ids) EXPECT_NE(FindOutput(id), nullptr) << id;

    // A series keeps its values when its id stays; a removed id's series goes.
    a.OutputItem(1001).SetValue(8760, 2.5f);
    // OutputItem finds a series by its output id, while Outputs().Item takes a position. Hours
    // count from 1, so 1 here and 8760 above are the first and last hour of a 365-day year.
    a.OutputItem(201).SetValue(1, 7.0f);
    a.CoolingCoil().SetSource(CoolingSource::ChilledWater);  // now chilled water: no compressor
    ASSERT_TRUE(a.General().SetOutputFlags());
    // OutputPosition answers 0 for an id that isn't listed, which can't be mistaken for a real
    // place because positions start at 1.
    EXPECT_EQ(a.General().OutputPosition(201), 0);
    // The value is found under the same id after the rebuild, so series must be carried over by
    // id. Matching them by position would mix them up as soon as an id earlier in the list is
    // added or dropped.
    EXPECT_FLOAT_EQ(a.OutputItem(1001).Value(8760), 2.5f);
    // Id 2 is new in this build and starts at zero. Reading 7 at hour 1 would mean it had taken
    // over the storage of the dropped compressor series.
    EXPECT_FLOAT_EQ(a.OutputItem(2).Value(1), 0.0f);

    // A general part that stands alone has no system whose coils and fans it could read, so the
    // build reports false instead of producing a list.
    AirSystemGeneral loose;
    EXPECT_FALSE(loose.SetOutputFlags());
}

// A terminal-unit system's supply fan is its common ventilation system's: its energy is
// offered with that system and not without it.
TEST(Members, CommonVentilationFansAreOutputs) {
    // Both settings are run, as a list that offered the fan energy regardless of the system would
    // pass the first round alone.
    for (bool common : {true, false}) {
        AirSystemData a;
        a.New();
        a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        a.General().SetSystemType(SystemType::ConvectiveCoolingHeating);
        // The supply fan is ticked in both rounds, which leaves the common ventilation setting as
        // the one thing that can add or remove its energy, id 151.
        a.SupplyFan().SetPresent(true);
        a.Ventilation().SetCommonVentSystem(common);
        const auto ids = AirSystemOutputIds(a);
        // One comparison covers both rounds: the id must be found when common is true and must not
        // be found when it is false.
        EXPECT_EQ(std::find(ids.begin(), ids.end(), 151) != ids.end(), common) << common;
    }
}

// Each coil of a system is one quantity however many series report it: the annual coil loads
// count it once. Every system type, every cooling and heat source (from the kinds), with all
// coils present; each coil's series carry that coil's own hourly load (a power of two, so a
// coil counted twice or left out shows in the sum).
TEST(Members, AnnualCoilLoadsCountEachCoilOnce) {
    // These two counters guard the loops themselves: the first shows that enough combinations were
    // run, the second that coils with more than one series, the case this is about, really came
    // up.
    int systems = 0, coilsWithTwoSeries = 0;
    for (SystemType type : KindMembers<SystemType>::members)
        for (CoolingSource cool : KindMembers<CoolingSource>::members)
            for (HeatSource heat : KindMembers<HeatSource>::members) {
                AirSystemData a;
                a.New();
                // The loops pair every type with every source, including pairs a setter may not
                // take, so the setters that depend on the pairing go through SetIfTaken. The
                // expected sums below are worked out from the list that results, not from the
                // values asked for, and hold either way.
                const auto set = [](auto&& f) { testing::SetIfTaken(f); };
                set([&] {
                    a.General().SetEquipmentClass(HasZoneEquipment(type)
                                                      ? EquipmentClass::TerminalUnits
                                                      : EquipmentClass::ChilledWaterAirHandler);
                });
                set([&] { a.General().SetSystemType(type); });
                set([&] { a.General().SetNumberOfZones(2); });
                a.CoolingCoil().SetPresent(true);
                set([&] { a.CoolingCoil().SetSource(cool); });
                a.HeatingCoil().SetPresent(true);
                set([&] { a.HeatingCoil().SetSource(heat); });
                a.PrecoolCoil().SetPresent(true);
                set([&] { a.PrecoolCoil().SetPrecoolSource(cool); });
                a.PreheatCoil().SetPresent(true);
                set([&] { a.PreheatCoil().SetPreheatSource(heat); });
                set([&] { a.ZoneComponents().SetTerminalHeatSource(heat); });
                set([&] { a.ZoneComponents().SetZoneUnitHeatSource(heat); });
                set([&] { a.ZoneComponents().SetTerminalCoolingSource(cool); });
                // Both zones get a reheat coil and a heating unit, so that the zone-level coils
                // can appear in the list beside the central ones.
                for (int z = 1; z <= 2; ++z) {
                    a.Zone(z).SetHasReheatCoil(true);
                    a.Zone(z).SetHasHeatingUnit(true);
                }
                ASSERT_TRUE(a.General().SetOutputFlags());
                const auto& g = a.General();
                // The expected totals are gathered here, apart from SystemCoilLoads, by adding
                // each coil at the first of its series.
                double cooling = 0.0, heating = 0.0;
                // One counter per coil, indexed by the coil's stored value. This needs the stored
                // values to stay below the number of Coil members; a gap in the numbering would
                // index past the end.
                std::array<int, std::size(KindMembers<Coil>::members)> series{};
                for (int k = 1; k <= g.OutputCount(); ++k) {
                    // Maps an output id to the coil whose load it reports. Fan energy, fuel and
                    // other series that aren't a coil load give None and are skipped.
                    const Coil coil = CoilOfLoadOutput(g.OutputFlag(k));
                    if (coil == Coil::None) continue;
                    const auto c = static_cast<std::size_t>(ToStored(coil));
                    // A coil with stored value 3 gets 1 << 3 = 8 in each hour, which makes 8 *
                    // 8760 = 70080 for the year. Powers of two are exact in float, so rounding
                    // doesn't blur the comparison.
                    const float load = static_cast<float>(1 << c);
                    // Uses k both as a place in the id list and as a place in the series
                    // collection, which relies on SetOutputFlags having built the two in the same
                    // order.
                    for (int h = 1; h <= 8760; ++h) a.Outputs().Item(k).SetValue(h, load);
                    // The post-increment counts every series but lets only the first add to the
                    // total. A coil with two series of 8 an hour therefore adds 70080 once, not
                    // 140160.
                    if (series[c]++ == 0)
                        (IsCoolingCoil(coil) ? cooling : heating) += 8760.0 * load;
                }
                // Adds 1 for each coil with two or more series, however many it has, and keeps
                // adding over all the systems.
                for (int n : series) coilsWithTwoSeries += n > 1;
                const std::string where = std::to_string(ToStored(type)) + "/" +
                                          std::to_string(ToStored(cool)) + "/" +
                                          std::to_string(ToStored(heat));
                // Reads the system as it now stands, ids and hourly values together, so it has to
                // come after the series are filled.
                const AnnualCoilLoads sum = SystemCoilLoads(a);
                EXPECT_DOUBLE_EQ(sum.cooling, cooling) << where;
                EXPECT_DOUBLE_EQ(sum.heating, heating) << where;
                ++systems;
            }
    // A lower bound rather than an exact count, so new system types or sources can be added freely
    // while a member list that shrank badly is still noticed.
    EXPECT_GT(systems, 500);
    // The water-source heat pump's terminal coils, reported twice each, are in the domain.
    EXPECT_GT(coilsWithTwoSeries, 0);
}

// A coil's load is its series of the lowest id, in any stored order: the heat pumps' own
// series of the terminal coil (a larger number while a unit is short) is not its load.
TEST(Members, AnnualCoilLoadsTakeTheCoilsOwnSeries) {
    // The list and its series are set by hand here, without SetOutputFlags, to get an order of ids
    // that the normal build need not produce.
    AirSystemData a;
    a.New();
    a.General().SetOutputCount(4);
    // Each heat pump series is put ahead of the terminal coil's own one. Code that took the first
    // series it met for a coil would pick the wrong one for cooling and for heating.
    const int ids[] = {OutputId::WSHPCoolingLoad, OutputId::TerminalCoolingLoad,
                       OutputId::WSHPHeatingLoad, OutputId::TerminalHeatingLoad};
    const float loads[] = {9.0f, 2.0f, 7.0f, 3.0f};
    // The arrays count from 0 and the list positions from 1, hence k - 1. The loads below are
    // stored with the same shift, so loads[k - 1] belongs to ids[k - 1].
    for (int k = 1; k <= 4; ++k) a.General().SetOutputFlag(ids[k - 1], k);
    // Setting ids one by one doesn't go through the build that sizes the series, so the collection
    // is given its four places before they are written.
    a.Outputs().SetCount(4);
    // Only hour 1 gets a value; the other hours add nothing, so the annual load equals that single
    // number.
    for (int k = 1; k <= 4; ++k) a.Outputs().Item(k).SetValue(1, loads[k - 1]);
    const AnnualCoilLoads sum = SystemCoilLoads(a);
    // The result must be 2, from the terminal coil. 9 would mean the heat pump series was taken,
    // and 11 that both were added.
    EXPECT_DOUBLE_EQ(sum.cooling, 2.0);
    // The same for heating: 3 is right, 7 would be the heat pump series and 10 the sum of both.
    EXPECT_DOUBLE_EQ(sum.heating, 3.0);
}

// Checks the table behind FindOutput in three ways: rules that hold for every row, a handful of
// rows with their exact codes, and the ids a chiller plant draws from it.
TEST(Members, OutputTableRows) {
    // Ascending ids, every component and energy code one the building simulation knows.
    int last = 0;
    for (const OutputDefinition& r : OutputTable()) {
        // Starting from 0 and asking for strictly more each time also rules out a zero, a negative
        // and a repeated id.
        EXPECT_GT(r.id, last);
        last = r.id;
        EXPECT_TRUE(r.component >= 0 && r.component <= 10 && r.component != 6) << r.id;
        EXPECT_TRUE(r.energy == 0 || (r.energy >= 1 && r.energy <= 8 && r.energy != 2)) << r.id;
        // The two codes are zero together or not at all. Id 1, a load, has 0 and 0; id 151, a
        // fan's energy, has 1 and 1. A row with just one of them set would name energy without a
        // component to charge it to, or the reverse.
        EXPECT_EQ(r.component == 0, r.energy == 0) << r.id;
    }
    struct Case {
        int id, component, energy, hourUnits;
    } cases[] = {{1, 0, 0, 28},    {151, 1, 1, 29},  {263, 3, 3, 28},
                 {801, 4, 1, 29},  {711, 5, 1, 29},  {1001, 7, 1, 29},
                 {1002, 8, 1, 29}, {2101, 2, 1, 29}, {2501, 2, 8, 28}};
    for (const Case& k : cases) {
        const OutputDefinition* r = FindOutput(k.id);
        // An ASSERT, because the pointer is read in the next lines and a missing row would
        // otherwise crash the run instead of naming the id.
        ASSERT_NE(r, nullptr) << k.id;
        EXPECT_EQ(r->component, k.component) << k.id;
        EXPECT_EQ(r->energy, k.energy) << k.id;
        EXPECT_EQ(r->hourUnits, k.hourUnits) << k.id;
    }
    // An id that isn't in the table has to give null, not the nearest row below or above it.
    EXPECT_EQ(FindOutput(277), nullptr);

    PlantObject p;
    p.New();
    p.General().SetPlantType(PlantType::ChillerPlant);
    ASSERT_TRUE(p.General().SetOutputFlags());
    // The plant's build must keep its id list and its series the same length, as the air system's
    // does.
    EXPECT_EQ(p.Outputs().Count(), p.General().OutputCount());
    // The list of a plant starts at position 1 too, and for a chiller plant that first id is 2001,
    // away from the air-system numbers.
    EXPECT_EQ(p.General().OutputFlag(1), 2001);
}

// Shows the values Clear must leave behind for a running maximum and minimum: the maximum at or
// below any real temperature and the minimum at or above it. Clearing both to 0 would pass for the
// maximum, as max(0, 72) is 72, but leave the minimum stuck at min(0, 72) = 0.
TEST(Members, ClearedZoneTemperaturesTakeTheFirstHour) {
    ZoneTempStatistics z;
    z.Clear();
    const float t = 72.0f;
    z.SetOccMaxTemp(std::max(z.OccMaxTemp(), t));
    z.SetOccMinTemp(std::min(z.OccMinTemp(), t));
    EXPECT_FLOAT_EQ(z.OccMaxTemp(), 72.0f);
    EXPECT_FLOAT_EQ(z.OccMinTemp(), 72.0f);
    // The hour counters are sums and not extremes, so they do start from zero.
    EXPECT_EQ(z.OccHoursInBand(5), 0);
}

}  // namespace
}  // namespace m44::items
