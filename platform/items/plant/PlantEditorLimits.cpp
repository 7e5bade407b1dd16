// The plant, boiler and cooling-tower editors' limits and the check of a stored item against
// them.
#include "platform/items/plant/PlantEditorLimits.h"

#include <algorithm>
#include <string_view>

#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {

using enum PlantLimitPart;

PlantType TypeOf(const PlantLimitItem& i) { return i.plant->General().PlantType(); }

// The plant editor's pages: the chillers' leaving water on a chiller plant; the coil
// temperature difference, pipe factor and fluid of a plant with a water loop (a steam plant
// asks only the pipe factor); the loops' control heads and minimum flows where a pump varies
// its speed.
bool ChillerPlant(const PlantLimitItem& i) { return TypeOf(i) == PlantType::ChillerPlant; }
bool PlateFrameFreeCooling(const PlantLimitItem& i) {
    const PlantData& d = i.plant->Data();
    return ChillerPlant(i) && d.FreeCooling() &&
           d.FreeCoolingType() == FreeCoolingMethod::PlateFrameExchanger;
}
bool ChilledWaterLoop(const PlantLimitItem& i) { return DeliversChilledWater(TypeOf(i)); }
bool HotWaterLoop(const PlantLimitItem& i) { return DeliversHotWater(TypeOf(i)); }
bool WaterLoop(const PlantLimitItem& i) { return HasWaterLoop(TypeOf(i)); }
bool PipedPlant(const PlantLimitItem& i) {
    return HasWaterLoop(TypeOf(i)) || DeliversSteam(TypeOf(i));
}
bool VariablePrimary(const PlantLimitItem& i) {
    return WaterLoop(i) &&
           i.plant->Data().DistributionType() == DistributionType::PrimaryVariableSpeed;
}
bool VariableSecondary(const PlantLimitItem& i) {
    return WaterLoop(i) && HasVariableSecondary(i.plant->Data().DistributionType());
}

// The tower editor's frames, one per modelling method; the detailed model's fan power in the
// units the tower gives it in, its fan motor's efficiency where the fan changes speed, the
// low speed's airflow on a two-speed fan.
TowerModelingMethod MethodOf(const PlantLimitItem& i) { return i.tower->ModelingMethod(); }
bool TurnDown(const PlantLimitItem& i) { return MethodOf(i) == TowerModelingMethod::EcwtTurnDown; }
bool Approach(const PlantLimitItem& i) { return MethodOf(i) == TowerModelingMethod::TowerApproach; }
bool Detailed(const PlantLimitItem& i) { return MethodOf(i) == TowerModelingMethod::DetailedModel; }
bool DetailedFanKw(const PlantLimitItem& i) {
    return Detailed(i) && i.tower->FanPowerUnits() == TowerFanPowerUnits::Kilowatts;
}
bool DetailedFanKwPerTon(const PlantLimitItem& i) {
    return Detailed(i) && i.tower->FanPowerUnits() == TowerFanPowerUnits::KilowattsPerTon;
}
bool SpeedChangingFan(const PlantLimitItem& i) {
    const TowerFanControl c = i.tower->TowerControl();
    return Detailed(i) &&
           (c == TowerFanControl::TwoSpeedFan || c == TowerFanControl::VariableSpeedFan);
}
bool TwoSpeedFan(const PlantLimitItem& i) {
    return Detailed(i) && i.tower->TowerControl() == TowerFanControl::TwoSpeedFan;
}

// The grids' cells: an array field stored row by row (a loop's pump per unit, a month, a map's
// condenser temperature), a scalar shown in a grid's one row, a map's cell.
int ByRow(int row, int) { return row + 1; }
int Scalar(int, int) { return 1; }
int MapCell(int row, int column) { return ChillerData::MapAt(row + 1, column); }
int OneRow(const PlantLimitItem&) { return 1; }

// The loop grids: the primary loop's pump of each unit (one design pump where the primary
// pump varies its speed), the secondary loop's pump where the distribution has one; the
// secondary flow is typed only for a remote source (a plant's is its units' flow).
bool PrimaryLoop(const PlantLimitItem& i) {
    return WaterLoop(i) && HasPrimaryLoop(i.plant->Data().DistributionType());
}
int PrimaryRows(const PlantLimitItem& i) {
    const PlantData& d = i.plant->Data();
    if (d.DistributionType() == DistributionType::PrimaryVariableSpeed) return 1;
    return std::clamp<int>(d.UnitCount(), 0, 12);
}
bool SecondaryLoop(const PlantLimitItem& i) {
    return WaterLoop(i) && HasSecondaryLoop(i.plant->Data().DistributionType());
}
bool TypedSecondaryFlow(const PlantLimitItem& i) {
    return SecondaryLoop(i) && IsRemoteSource(TypeOf(i));
}
constexpr PlantGridCells kPrimaryHead{"Head", 2, 2, 0, PrimaryRows, ByRow};
constexpr PlantGridCells kPrimaryMech{"Mech Efficiency", 3, 3, 0, PrimaryRows, ByRow};
constexpr PlantGridCells kPrimaryElec{"Elec Efficiency", 4, 4, 0, PrimaryRows, ByRow};
constexpr PlantGridCells kSecondaryFlow{"Flow", 1, 1, 0, OneRow, Scalar};
constexpr PlantGridCells kSecondaryHead{"Head", 2, 2, 0, OneRow, Scalar};
constexpr PlantGridCells kSecondaryMech{"Mech Efficiency", 3, 3, 0, OneRow, Scalar};
constexpr PlantGridCells kSecondaryElec{"Elec Efficiency", 4, 4, 0, OneRow, Scalar};

// The boiler's part-load table: the efficiency at each tenth of the load below full load, the
// grid's rows 1 to 10 (its first row is the full-load box's). Held whatever the boiler's
// model: the year interpolates every point, and a constant efficiency's editor shows (and
// its OK judges) each point as the full-load one.
int PartLoadRows(const PlantLimitItem&) { return 11; }
constexpr PlantGridCells kPartLoad{"Efficiency", 1, 1, 1, PartLoadRows, ByRow};

// A river, sea or well tower's water temperature of each month (the thirteenth, their mean,
// is the editor's sum).
bool RiverWater(const PlantLimitItem& i) {
    return i.tower->ModelingMethod() == TowerModelingMethod::RiverSeaWell;
}
int Months(const PlantLimitItem&) { return 12; }
constexpr PlantGridCells kMonthly{"Water Temperature", 1, 1, 0, Months, ByRow};

// The chiller editor's input rows by the chiller's kind: the condenser of a water-cooled
// electric or engine chiller, an absorber's, or the outdoor air; the input of an electric,
// a direct-fired, a steam or an engine chiller, per ton or in total.
ChillerType KindOf(const PlantLimitItem& i) { return i.chiller->ChillerType(); }
bool CondenserWater(const PlantLimitItem& i) {
    return IsWaterCooledChiller(KindOf(i)) && !IsAbsorptionChiller(KindOf(i));
}
bool AbsorberWater(const PlantLimitItem& i) { return IsAbsorptionChiller(KindOf(i)); }
bool OutdoorAir(const PlantLimitItem& i) { return IsAirCooledChiller(KindOf(i)); }
bool Electric(const PlantLimitItem& i) {
    return IsWaterCooledElectric(KindOf(i)) || IsAirCooledChiller(KindOf(i));
}
bool SteamDriven(const PlantLimitItem& i) {
    return KindOf(i) == ChillerType::WCSingleEffectAbsorption ||
           KindOf(i) == ChillerType::WCDoubleEffectAbsorption;
}
bool DirectFired(const PlantLimitItem& i) {
    return KindOf(i) == ChillerType::WCDirectFiredAbsorption;
}
bool Engine(const PlantLimitItem& i) { return KindOf(i) == ChillerType::WCEngine; }
bool EngineOrAbsorber(const PlantLimitItem& i) { return Engine(i) || AbsorberWater(i); }
bool PerTon(const PlantLimitItem& i) {
    return i.chiller->InputUnits() == ChillerInputUnits::PerUnitCapacity;
}
bool Total(const PlantLimitItem& i) {
    return i.chiller->InputUnits() == ChillerInputUnits::TotalInput;
}
bool ElectricPerTon(const PlantLimitItem& i) { return Electric(i) && PerTon(i); }
bool ElectricTotal(const PlantLimitItem& i) { return Electric(i) && Total(i); }
bool DirectFiredPerTon(const PlantLimitItem& i) { return DirectFired(i) && PerTon(i); }
bool DirectFiredTotal(const PlantLimitItem& i) { return DirectFired(i) && Total(i); }
bool SteamPerTon(const PlantLimitItem& i) { return SteamDriven(i) && PerTon(i); }
bool SteamTotal(const PlantLimitItem& i) { return SteamDriven(i) && Total(i); }
bool EnginePerTon(const PlantLimitItem& i) { return Engine(i) && PerTon(i); }
bool EngineTotal(const PlantLimitItem& i) { return Engine(i) && Total(i); }
// (The steam heat content's unit, like the map factors', is one the program adds to the
// converter.)
// The map's size and factors, where the chiller keeps a map of its own to show.
bool OwnMap(const PlantLimitItem& i) {
    return i.chiller->DataSource() != ChillerDataSource::ImportedMap;
}
// Where the year reads the map: its capacities filled in every row and column it has.
bool MapFilled(const PlantLimitItem& i) {
    const ChillerData& c = *i.chiller;
    const int rows = c.MapRows(), cols = c.MapColumns();
    if (rows < 1 || cols < 1 || rows > ChillerData::kMapRows || cols > ChillerData::kMapColumns)
        return false;
    for (int r = 1; r <= rows; ++r)
        for (int k = 1; k <= cols; ++k)
            if (!(c.CapacityMap(r, k) > 0.0f)) return false;
    return true;
}
bool StagedColumns(const PlantLimitItem& i) {
    return OwnMap(i) && i.chiller->StagedMap() == ChillerMapColumns::Stages;
}
bool PercentLoadColumns(const PlantLimitItem& i) {
    return OwnMap(i) && i.chiller->StagedMap() == ChillerMapColumns::PercentLoad;
}
// The map's grids: the power map's condenser temperatures (the capacity map shows them again)
// and its load columns, in the chiller's input units; the capacity map's columns the user
// types (every stage; of a percent-load map its maximum, the part loads following it).
int MapRowsOf(const PlantLimitItem& i) {
    return std::clamp<int>(i.chiller->MapRows(), 0, ChillerData::kMapRows);
}
int MapColumnsOf(const PlantLimitItem& i) {
    return std::clamp<int>(i.chiller->MapColumns(), 0, ChillerData::kMapColumns);
}
// (A map's rows are told by the chiller's kind. The run holds them where the editor judges
// the cells, a map the user types, and the year reads it, every capacity filled: a map made
// from a template shows locked, and the editor never judges it.)
bool TypedMapFilled(const PlantLimitItem& i) {
    return i.chiller->DataSource() == ChillerDataSource::UserInput && MapFilled(i);
}
bool WaterMap(const PlantLimitItem& i) { return !OutdoorAir(i); }
bool FuelDriven(const PlantLimitItem& i) { return DirectFired(i) || Engine(i); }
bool FuelPerTon(const PlantLimitItem& i) { return FuelDriven(i) && PerTon(i); }
bool FuelTotal(const PlantLimitItem& i) { return FuelDriven(i) && Total(i); }
constexpr PlantGridCells kMapTemps{"condenser temperature", 0, 0, 0, MapRowsOf, ByRow};
constexpr PlantGridCells kMapPower{"load", 1, 1, 0, MapRowsOf, MapCell, MapColumnsOf};
constexpr PlantGridCells kMapStages{"stage", 1, 1, 0, MapRowsOf, MapCell, MapColumnsOf};
constexpr PlantGridCells kMapMaxCapacity{"Max Cap", 1, 1, 0, MapRowsOf, MapCell};

// A map's power column runs from none to the full-load input box's ceiling for the unit.
#define M44_MAP_POWER(where, ceiling, code, name)                                                \
    {                                                                                            \
        .part = Chiller, .field = "PerformanceMap", .element = 0, .box = "gridPerf", .min = 0.0, \
        .max = ceiling, .unitCode = code, .label = name, .shown = where, .read = TypedMapFilled, \
        .grid = &kMapPower                                                                       \
    }

constexpr PlantEditorLimit kLimits[] = {
    // A leaving chilled water below 34 F freezes in the cooler.
    {Plant, "DesignLWT", 0, "csuDesignLCHWT", 34.0, 70.0, 38,
     "plant's design leaving chilled water temperature", ChillerPlant},
    // The reset lets the chilled water rise from its design temperature, never fall below it.
    {Plant, "MaxLWT", 0, "csuMaxLCHWT", 34.0, 70.0, 38,
     "plant's maximum leaving chilled water temperature", ChillerPlant, "DesignLWT", 0, false,
     "its design leaving chilled water temperature"},
    {Plant, "HXApproach", 0, "csHXApp", 0.1, 6.0, 40, "free cooling heat exchanger's approach",
     PlateFrameFreeCooling},
    // The coils' water is sized to warm (cool) by it: none asks an infinite flow.
    {Plant, "CoilDeltaT", 0, "csuCoilDeltaT", 2.0, 40.0, 40,
     "plant's chilled water coil delta-T at design", ChilledWaterLoop},
    {Plant, "CoilDeltaT", 0, "csuCoilDeltaT", 2.0, 80.0, 40,
     "plant's hot water coil delta-T at design", HotWaterLoop},
    {Plant, "PipeHeatFactor", 0, "csuPipeHeatFactor", 0.0, 25.0, 61, "plant's pipe heat factor (%)",
     PipedPlant},
    {Plant, "FluidDensity", 0, "csuFluidDensity", 1.0, 200.0, 23, "plant fluid's density",
     WaterLoop},
    {Plant, "FluidSpecHeat", 0, "csuFluidSpecHeat", 0.1, 4.0, 37, "plant fluid's specific heat",
     WaterLoop},
    // A control head is the part of the pump's head that flow does not change: no more than
    // the head itself.
    {Plant, "PrimaryCtlHead", 0, "csuPrimCtlHead", 0.0, 1000.0, 34, "primary loop's control head",
     VariablePrimary, "PrimaryPumpHead", 1, true, "its pump's design head"},
    {Plant, "PrimaryMinFlow", 0, "csuPrimMinFlow", 10.0, 100.0, 61,
     "primary loop's minimum pump flow (%)", VariablePrimary},
    {Plant, "UnitMinFlow", 0, "csuUnitMinFlow", 10.0, 100.0, 61,
     "primary loop's minimum unit flow (%)", VariablePrimary},
    {Plant, "SecondaryCtlHead", 0, "csuSecondaryCtlHead", 0.0, 1000.0, 34,
     "secondary loop's control head", VariableSecondary, "SecondaryPumpHead", 0, true,
     "its pump's design head"},
    {Plant, "SecondaryMinFlow", 0, "csuSecondaryMinFlow", 10.0, 100.0, 61,
     "secondary loop's minimum pump flow (%)", VariableSecondary},
    // The loops' pumps, a row of the grid per pump: a head of at most 250 ft, efficiencies of
    // 25 % and more.
    {.part = Plant,
     .field = "PrimaryPumpHead",
     .element = 0,
     .box = "gridPrimaryLoop",
     .min = 0.0,
     .max = 250.0,
     .unitCode = 34,
     .label = "primary loop pump's design head",
     .shown = PrimaryLoop,
     .grid = &kPrimaryHead},
    {.part = Plant,
     .field = "PrimaryPumpMechEff",
     .element = 0,
     .box = "gridPrimaryLoop",
     .min = 25.0,
     .max = 100.0,
     .unitCode = 61,
     .label = "primary loop pump's mechanical efficiency (%)",
     .shown = PrimaryLoop,
     .grid = &kPrimaryMech},
    {.part = Plant,
     .field = "PrimaryPumpElecEff",
     .element = 0,
     .box = "gridPrimaryLoop",
     .min = 25.0,
     .max = 100.0,
     .unitCode = 61,
     .label = "primary loop pump's electrical efficiency (%)",
     .shown = PrimaryLoop,
     .grid = &kPrimaryElec},
    // A remote source's secondary flow, as a chiller's water flows, is run at any positive
    // value (the editor starts it at 5 gpm; a small building on district water is sound).
    {.part = Plant,
     .field = "SecondaryPumpFlow",
     .element = 0,
     .box = "gridSecondaryLoop",
     .min = 5.0,
     .max = 999999.0,
     .unitCode = 14,
     .label = "secondary loop's design flow",
     .shown = TypedSecondaryFlow,
     .runHolds = false,
     .grid = &kSecondaryFlow},
    {.part = Plant,
     .field = "SecondaryPumpHead",
     .element = 0,
     .box = "gridSecondaryLoop",
     .min = 0.0,
     .max = 250.0,
     .unitCode = 34,
     .label = "secondary loop pump's design head",
     .shown = SecondaryLoop,
     .grid = &kSecondaryHead},
    {.part = Plant,
     .field = "SecondaryPumpMechEff",
     .element = 0,
     .box = "gridSecondaryLoop",
     .min = 25.0,
     .max = 100.0,
     .unitCode = 61,
     .label = "secondary loop pump's mechanical efficiency (%)",
     .shown = SecondaryLoop,
     .grid = &kSecondaryMech},
    {.part = Plant,
     .field = "SecondaryPumpElecEff",
     .element = 0,
     .box = "gridSecondaryLoop",
     .min = 25.0,
     .max = 100.0,
     .unitCode = 61,
     .label = "secondary loop pump's electrical efficiency (%)",
     .shown = SecondaryLoop,
     .grid = &kSecondaryElec},
    // A boiler's output and input; its full-load efficiency in per cent, as typed.
    {Boiler, "GrossOutput", 0, "csGrossOutput", 1.0, 200000.0, 28, "boiler's gross output"},
    {Boiler, "EnergyInput", 0, "csEnergyInput", 1.0, 200000.0, 28, "boiler's energy input"},
    {Boiler, "Efficiency", 1, "csEfficiency", 1.0, 100.0, 61, "boiler's full-load efficiency (%)"},
    {.part = Boiler,
     .field = "Efficiency",
     .element = 0,
     .box = "grdPartLoad",
     .min = 1.0,
     .max = 100.0,
     .unitCode = 61,
     .label = "boiler's part-load efficiency (%)",
     .grid = &kPartLoad},
    {Boiler, "AccessoriesKw", 0, "csAccessories", 0.0, 99.0, 29,
     "boiler's accessories electric power"},
    {Boiler, "HotWaterFlow", 0, "csHotWaterFlow", 5.0, 99999.0, 14, "boiler's hot water flow"},
    // A tower's condenser water pump, whatever its model.
    {Tower, "CondenserWaterFlow", 0, "uncFlowRate", 5.0, 99999.0, 14,
     "cooling tower's condenser water flow"},
    {Tower, "PumpHead", 0, "uncPumpHead", 0.0, 250.0, 34, "cooling tower pump's head"},
    {Tower, "PumpMechEfficiency", 0, "uncPumpMechEff", 25.0, 100.0, 61,
     "cooling tower pump's mechanical efficiency (%)"},
    {Tower, "PumpElecEfficiency", 0, "uncPumpElecEff", 25.0, 100.0, 61,
     "cooling tower pump's electrical efficiency (%)"},
    {Tower, "TurnDownFullLoadEcwt", 0, "uncTurndownEcwt", 75.0, 95.0, 38,
     "cooling tower's full-load entering condenser water temperature", TurnDown},
    {Tower, "TurnDownFanKw", 0, "uncTurndownFanKw", 0.0, 5000.0, 29,
     "cooling tower's turn-down fan power", TurnDown},
    {Tower, "TowerApproach", 0, "uncTowerApproach", 0.0, 30.0, 40, "cooling tower's approach",
     Approach},
    {Tower, "ApproachFanKw", 0, "uncApproachFanKW", 0.0, 5000.0, 29,
     "cooling tower's approach fan power", Approach},
    {Tower, "DesignWetBulb", 0, "uncDesignWB", 55.0, 85.0, 38,
     "cooling tower's design wet bulb temperature", Detailed},
    {Tower, "DesignRange", 0, "uncDesignRange", 6.0, 23.0, 40, "cooling tower's design range",
     Detailed},
    {Tower, "DesignApproach", 0, "uncDesignApproach", 6.0, 20.0, 40,
     "cooling tower's design approach", Detailed},
    // The full-load fan power, in kW or per ton rejected as the tower gives it.
    {Tower, "FanPower", 0, "undFanKw", 0.0, 5000.0, 29, "cooling tower's full-load fan power",
     DetailedFanKw},
    {Tower, "FanPower", 0, "undFanKw", 0.0, 0.5, 33, "cooling tower's full-load fan power per ton",
     DetailedFanKwPerTon},
    {Tower, "FanElecEfficiency", 0, "csFanElecEff", 25.0, 100.0, 61,
     "cooling tower fan motor's efficiency (%)", SpeedChangingFan},
    {Tower, "LowSpeedAirflow", 0, "csSpdAirflow", 5.0, 95.0, 61,
     "cooling tower fan's low-speed airflow (%)", TwoSpeedFan},
    {.part = Tower,
     .field = "MonthlyWaterTemp",
     .element = 0,
     .box = "gridCT",
     .min = 45.0,
     .max = 95.0,
     .unitCode = 38,
     .label = "cooling tower's monthly water temperature",
     .shown = RiverWater,
     .grid = &kMonthly},
    // A chiller's full-load point: the leaving chilled water, the condenser's entering water
    // (or the outdoor air) and the capacity.
    {Chiller, "FullLoadLchwt", 0, "uncInputControl(0)", 34.0, 70.0, 38,
     "chiller's full-load leaving chilled water temperature"},
    {Chiller, "FullLoadCondenserTemp", 0, "uncInputControl(1)", 75.0, 95.0, 38,
     "chiller's full-load entering condenser water temperature", CondenserWater},
    {Chiller, "FullLoadCondenserTemp", 0, "uncInputControl(2)", 75.0, 125.0, 38,
     "air-cooled chiller's full-load outdoor air temperature", OutdoorAir},
    {Chiller, "FullLoadCondenserTemp", 0, "uncInputControl(3)", 75.0, 95.0, 38,
     "absorption chiller's full-load entering absorber/condenser water temperature", AbsorberWater},
    {Chiller, "FullLoadCapacity", 0, "uncInputControl(4)", 3.0, 5000.0, 24,
     "chiller's full-load capacity", nullptr, nullptr, 0, false, nullptr, false},
    // Its full-load input per ton, or in total, as the chiller gives it: an electric
    // chiller's at most 5 kW per ton, a heat-driven one's 99 MBH (or lb/h of steam) per ton.
    {Chiller, "FullLoadInput", 0, "uncInputControl(5)", 0.1, 5.0, 33,
     "chiller's full-load power per ton", ElectricPerTon},
    {Chiller, "FullLoadInput", 0, "uncInputControl(5)", 1.0, 99999.0, 29,
     "chiller's full-load power", ElectricTotal},
    {Chiller, "FullLoadInput", 0, "uncInputControl(6)", 0.5, 99.0, 32,
     "chiller's full-load burner input per ton", DirectFiredPerTon},
    {Chiller, "FullLoadInput", 0, "uncInputControl(6)", 1.0, 500000.0, 28,
     "chiller's full-load burner input", DirectFiredTotal},
    {Chiller, "FullLoadInput", 0, "uncInputControl(7)", 0.5, 99.0, 22,
     "chiller's full-load steam input per ton", SteamPerTon},
    {Chiller, "FullLoadInput", 0, "uncInputControl(7)", 1.0, 500000.0, 62,
     "chiller's full-load steam input", SteamTotal},
    {Chiller, "FullLoadInput", 0, "uncInputControl(8)", 0.5, 99.0, 32,
     "chiller's full-load engine input per ton", EnginePerTon},
    {Chiller, "FullLoadInput", 0, "uncInputControl(8)", 1.0, 500000.0, 28,
     "chiller's full-load engine input", EngineTotal},
    {Chiller, "EngineEfficiency", 0, "uncInputControl(10)", 10.0, 100.0, 61,
     "engine chiller's average engine efficiency (%)", Engine},
    {Chiller, "ElectricInput", 0, "uncInputControl(11)", 0.0, 99.0, 29, "chiller's electric input",
     EngineOrAbsorber},
    {Chiller, "SteamHeatContent", 0, "uncInputControl(12)", 700.0, 1500.0, kEditorOwnUnit,
     "steam chiller's steam heat content (Btu/lb)", SteamDriven},
    {Chiller, "MinimumCondenserSetpoint", 0, "uncInputControl(13)", 45.0, 95.0, 38,
     "chiller's minimum entering condenser water set point", CondenserWater},
    {Chiller, "MinimumCondenserSetpoint", 0, "uncInputControl(14)", 45.0, 95.0, 38,
     "absorption chiller's minimum entering absorber/condenser water set point", AbsorberWater},
    {Chiller, "MinimumCondenserSetpoint", 0, "uncInputControl(15)", -60.0, 75.0, 38,
     "air-cooled chiller's minimum outdoor air set point", OutdoorAir},
    {Chiller, "MinimumLoad", 0, "uncInputControl(16)", 1.0, 100.0, 61,
     "chiller's minimum load (%)"},
    // The water through its cooler and condenser (or absorber).
    {Chiller, "CoolerFlowRate", 0, "uncInputControl(18)", 5.0, 99999.0, 14,
     "chiller's cooler flow rate", nullptr, nullptr, 0, false, nullptr, false},
    {Chiller, "CoolerPressureDrop", 0, "uncInputControl(19)", 0.0, 250.0, 34,
     "chiller's cooler pressure drop"},
    {Chiller, "CondenserFlowRate", 0, "uncInputControl(20)", 5.0, 99999.0, 14,
     "chiller's condenser flow rate", CondenserWater, nullptr, 0, false, nullptr, false},
    {Chiller, "CondenserPressureDrop", 0, "uncInputControl(21)", 0.0, 250.0, 34,
     "chiller's condenser pressure drop", CondenserWater},
    {Chiller, "CondenserFlowRate", 0, "uncInputControl(22)", 5.0, 99999.0, 14,
     "absorption chiller's absorber/condenser flow rate", AbsorberWater, nullptr, 0, false, nullptr,
     false},
    {Chiller, "CondenserPressureDrop", 0, "uncInputControl(23)", 0.0, 250.0, 34,
     "absorption chiller's absorber/condenser pressure drop", AbsorberWater},
    // The map's size (a percent-load map's first column is its maximum capacity, so it has
    // two at the least) and the leaving water factors, per degree and per degree squared.
    {Chiller, "MapRows", 0, "csuRows", 1.0, 6.0, 0, "chiller map's condenser temperature rows",
     OwnMap, nullptr, 0, false, nullptr, true, MapFilled},
    {Chiller, "MapColumns", 0, "csuCols", 1.0, 24.0, 0, "chiller map's stage columns",
     StagedColumns, nullptr, 0, false, nullptr, true, MapFilled},
    {Chiller, "MapColumns", 0, "csuCols", 2.0, 24.0, 0, "chiller map's part-load columns",
     PercentLoadColumns, nullptr, 0, false, nullptr, true, MapFilled},
    {Chiller, "PerfFactorA", 0, "csuPerfFactorsA", -0.5, 0.5, kEditorOwnUnit,
     "chiller performance's leaving water factor a", OwnMap, nullptr, 0, false, nullptr, true,
     MapFilled},
    {Chiller, "PerfFactorB", 0, "csuPerfFactorsB", -0.5, 0.5, kEditorOwnUnit,
     "chiller performance's leaving water factor b", OwnMap, nullptr, 0, false, nullptr, true,
     MapFilled},
    {Chiller, "CapFactorA", 0, "csuCapFactorsA", -0.5, 0.5, kEditorOwnUnit,
     "chiller capacity's leaving water factor a", OwnMap, nullptr, 0, false, nullptr, true,
     MapFilled},
    {Chiller, "CapFactorB", 0, "csuCapFactorsB", -0.5, 0.5, kEditorOwnUnit,
     "chiller capacity's leaving water factor b", OwnMap, nullptr, 0, false, nullptr, true,
     MapFilled},
    // The map's condenser temperatures: water from 45 F to 100 F, outdoor air from -60 F.
    {.part = Chiller,
     .field = "MapCondenserTemp",
     .element = 0,
     .box = "gridPerf",
     .min = 45.0,
     .max = 100.0,
     .unitCode = 38,
     .label = "chiller map's entering condenser water temperature",
     .shown = WaterMap,
     .read = TypedMapFilled,
     .grid = &kMapTemps},
    {.part = Chiller,
     .field = "MapCondenserTemp",
     .element = 0,
     .box = "gridPerf",
     .min = -60.0,
     .max = 125.0,
     .unitCode = 38,
     .label = "chiller map's outdoor air temperature",
     .shown = OutdoorAir,
     .read = TypedMapFilled,
     .grid = &kMapTemps},
    M44_MAP_POWER(ElectricPerTon, 5.0, 33, "chiller map's power per ton"),
    M44_MAP_POWER(ElectricTotal, 99999.0, 29, "chiller map's power"),
    M44_MAP_POWER(FuelPerTon, 99.0, 32, "chiller map's fuel input per ton"),
    M44_MAP_POWER(FuelTotal, 500000.0, 28, "chiller map's fuel input"),
    M44_MAP_POWER(SteamPerTon, 99.0, 22, "chiller map's steam input per ton"),
    M44_MAP_POWER(SteamTotal, 500000.0, 62, "chiller map's steam input"),
    // Its capacities, as the chiller's own, are run at any positive size.
    {.part = Chiller,
     .field = "CapacityMap",
     .element = 0,
     .box = "gridCap",
     .min = 3.0,
     .max = 5000.0,
     .unitCode = 24,
     .label = "chiller map's stage capacity",
     .shown = StagedColumns,
     .runHolds = false,
     .grid = &kMapStages},
    {.part = Chiller,
     .field = "CapacityMap",
     .element = 0,
     .box = "gridCap",
     .min = 3.0,
     .max = 5000.0,
     .unitCode = 24,
     .label = "chiller map's maximum capacity",
     .shown = PercentLoadColumns,
     .runHolds = false,
     .grid = &kMapMaxCapacity},
};
#undef M44_MAP_POWER

}  // namespace

std::span<const PlantEditorLimit> PlantEditorLimits() { return kLimits; }

const Schema& SchemaOf(PlantLimitPart part) {
    switch (part) {
        case Boiler:
            return BoilerData::TheSchema();
        case Tower:
            return TowerData::TheSchema();
        case Chiller:
            return ChillerData::TheSchema();
        case Plant:
            break;
    }
    return PlantData::TheSchema();
}

const Record& LimitRecord(const PlantLimitItem& item, PlantLimitPart part) {
    switch (part) {
        case Boiler:
            if (item.boiler) return item.boiler->Rec();
            break;
        case Tower:
            if (item.tower) return item.tower->Rec();
            break;
        case Chiller:
            if (item.chiller) return item.chiller->Rec();
            break;
        case Plant:
            if (item.plant) return item.plant->Data().Rec();
            break;
    }
    Raise(errInvalidProcCall, "LimitRecord: no item of the part");
}

bool HasPart(const PlantLimitItem& item, PlantLimitPart part) {
    switch (part) {
        case Boiler:
            return item.boiler != nullptr;
        case Tower:
            return item.tower != nullptr;
        case Chiller:
            return item.chiller != nullptr;
        case Plant:
            break;
    }
    return item.plant != nullptr;
}

bool LimitApplies(const PlantEditorLimit& limit, const PlantLimitItem& item) {
    if (!HasPart(item, limit.part)) return false;
    return !limit.shown || limit.shown(item);
}

bool RunHolds(const PlantEditorLimit& limit, const PlantLimitItem& item) {
    return limit.runHolds && LimitApplies(limit, item) && (!limit.read || limit.read(item));
}

std::string PlantLimitBoxName(const std::string& control, int index) {
    return index < 0 ? control : control + "(" + std::to_string(index) + ")";
}

std::vector<const PlantEditorLimit*> PlantLimitsOfBox(PlantLimitPart part, std::string_view box) {
    std::vector<const PlantEditorLimit*> rows;
    for (const PlantEditorLimit& l : kLimits)
        if (l.part == part && box == l.box) rows.push_back(&l);
    return rows;
}

const PlantEditorLimit& PlantLimitFor(PlantLimitPart part, std::string_view box,
                                      const PlantLimitItem& item) {
    const auto rows = PlantLimitsOfBox(part, box);
    if (rows.empty()) Raise(errSubscript, "PlantLimitFor " + std::string(box));
    for (const PlantEditorLimit* l : rows)
        if (LimitApplies(*l, item)) return *l;
    return *rows.front();
}

std::vector<const PlantEditorLimit*> PlantLimitsOfColumn(PlantLimitPart part, std::string_view grid,
                                                         int column) {
    std::vector<const PlantEditorLimit*> rows;
    for (const PlantEditorLimit* l : PlantLimitsOfBox(part, grid))
        // A column past the first a row names is one of its columns where the row runs to
        // the map's last (the grid shows no more than the item holds).
        if (l->grid && column >= l->grid->first &&
            (column <= l->grid->last ||
             (l->grid->lastColumn && column <= ChillerData::kMapColumns)))
            rows.push_back(l);
    return rows;
}

const PlantEditorLimit& PlantColumnLimitFor(PlantLimitPart part, std::string_view grid, int column,
                                            const PlantLimitItem& item) {
    const auto rows = PlantLimitsOfColumn(part, grid, column);
    if (rows.empty())
        Raise(errSubscript,
              "PlantColumnLimitFor " + std::string(grid) + " " + std::to_string(column));
    for (const PlantEditorLimit* l : rows)
        if (LimitApplies(*l, item)) return *l;
    return *rows.front();
}

std::vector<PlantGridCell> PlantGridCellsOf(const PlantEditorLimit& l, const PlantLimitItem& item) {
    std::vector<PlantGridCell> cells;
    if (!l.grid) return cells;
    const PlantGridCells& g = *l.grid;
    const int last = g.lastColumn ? g.lastColumn(item) : g.last;
    const int rows = g.rows(item);
    for (int r = g.firstRow; r < rows; ++r)
        for (int k = g.first; k <= last; ++k) cells.push_back({r, k, g.element(r, k)});
    return cells;
}

PlantLimitBounds PlantBounds(const PlantEditorLimit& l, const PlantLimitItem& item) {
    PlantLimitBounds b{l.min, l.max};
    if (!l.boundField) return b;
    const Record& rec = LimitRecord(item, l.part);
    const int f = SchemaOf(l.part).Find(l.boundField);
    if (f < 0) Raise(errSubscript, std::string("PlantEditorLimit ") + l.boundField);
    const double v = rec.Number(f, std::max(l.boundElement, 1));
    if (l.upper && v < b.max) b = {b.min, v, nullptr, l.boundName};
    if (!l.upper && v > b.min) b = {v, b.max, l.boundName, nullptr};
    return b;
}

std::vector<PlantLimitBreach> PlantLimitBreaches(const PlantLimitItem& item, PlantLimitPart part) {
    std::vector<PlantLimitBreach> found;
    const Record& rec = LimitRecord(item, part);
    for (const PlantEditorLimit& l : kLimits) {
        if (l.part != part || !RunHolds(l, item)) continue;
        const int f = SchemaOf(part).Find(l.field);
        if (f < 0) Raise(errSubscript, std::string("PlantEditorLimit ") + l.field);
        if (l.grid) {
            // Bounds compared as the stored Single holds them.
            for (const PlantGridCell& c : PlantGridCellsOf(l, item)) {
                const double v = rec.Number(f, c.element);
                if (v < static_cast<float>(l.min) || v > static_cast<float>(l.max))
                    found.push_back({&l, v, {l.min, l.max}, c.row, c.column, f, c.element});
            }
            continue;
        }
        const double v = rec.Number(f, std::max(l.element, 1));
        const PlantLimitBounds b = PlantBounds(l, item);
        // Bounds compared as the stored Single holds them.
        if (v < static_cast<float>(b.min) || v > static_cast<float>(b.max))
            found.push_back({&l, v, b, -1, -1, f, std::max(l.element, 1)});
    }
    // A value out of its own limits is reported once: the box bounded by it (the maximum
    // leaving water by a design leaving water of 96 F) is not named again while it keeps its
    // own.
    const auto ownBreach = [&](const char* field, int element) {
        return std::ranges::any_of(found, [&](const PlantLimitBreach& x) {
            return std::string_view(x.limit->field) == field &&
                   std::max(x.limit->element, 1) == std::max(element, 1) &&
                   (x.value < static_cast<float>(x.limit->min) ||
                    x.value > static_cast<float>(x.limit->max));
        });
    };
    std::erase_if(found, [&](const PlantLimitBreach& x) {
        const PlantEditorLimit& l = *x.limit;
        const bool keepsOwn =
            x.value >= static_cast<float>(l.min) && x.value <= static_cast<float>(l.max);
        return keepsOwn && l.boundField && ownBreach(l.boundField, l.boundElement);
    });
    // A value past its field's own range loads as stored (the field table keeps it for these
    // records) so that this check names it: where no row judged it (a row the item's editor
    // does not show, a size the run does not hold to the editor's, a field no box shows), the
    // field's range is its limits. No calculation may take such a value.
    const Schema& schema = SchemaOf(part);
    const auto fields = schema.Fields();
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
        const FieldDef& d = fields[static_cast<size_t>(f)];
        for (int k = 1; k <= d.count; ++k) {
            const double v = d.type == FieldType::Text ? 0.0 : rec.Number(f, k);
            if (!PastRange(d, v)) continue;
            if (std::ranges::any_of(found, [&](const PlantLimitBreach& x) {
                    return x.field == f && x.element == k;
                }))
                continue;
            found.push_back({nullptr, v, {d.minValue, d.maxValue}, -1, -1, f, k, &schema});
        }
    }
    return found;
}

std::string DescribePlantBreach(const PlantLimitBreach& b,
                                const std::function<std::string(double, int)>& quantity) {
    if (!b.limit) {
        // No box judges it: named by its field, in the field's own unit, against its range.
        const FieldDef& d = b.schema->Field(b.field);
        const std::string element =
            d.count > 1 ? " element " + std::to_string(b.element) : std::string();
        return "the stored value (" + b.schema->Name() + "." + d.name + ")" + element + " is " +
               quantity(b.value, d.unitCode) + "; its field allows " +
               quantity(b.bounds.min, d.unitCode) + " to " + quantity(b.bounds.max, d.unitCode);
    }
    const PlantEditorLimit& l = *b.limit;
    const int unit = l.unitCode == kEditorOwnUnit ? 0 : l.unitCode;
    const auto bound = [&](double v, const char* from) {
        return from ? quantity(v, unit) + " (" + from + ")" : quantity(v, unit);
    };
    // A grid's cell by its grid, column and row, as the user counts rows (from 1).
    const std::string element =
        l.grid ? std::string(" in grid ") + l.box + " column " + std::to_string(b.column) + " (" +
                     l.grid->column + ") row " + std::to_string(b.row + 1)
        : l.element > 0 && SchemaOf(l.part).Field(SchemaOf(l.part).Find(l.field)).count > 1
            ? " element " + std::to_string(l.element)
            : std::string();
    return std::string("the ") + l.label + " (" + SchemaOf(l.part).Name() + "." + l.field + ")" +
           element + " is " + quantity(b.value, unit) + "; its editor allows " +
           bound(b.bounds.min, b.bounds.minFrom) + " to " + bound(b.bounds.max, b.bounds.maxFrom);
}

}  // namespace m44::items
