// The air-system editors' limits and the check of a stored system against them.
#include "platform/items/airsystem/EditorLimits.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/HeatingUnits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {

using enum EditorLimitId;

constexpr EditorLimit kLimits[] = {
    {CoolingSupplyTemperature, LimitPart::CoolingCoil, "DesignValue",
     "txtCoolingDesignValue txtTermCoolSupplyTemp", 35.0, 95.0, 38, "##0.0",
     "cooling coil's design supply temperature", false, false},
    {CoolingSupplyAirflow, LimitPart::CoolingCoil, "DesignValue", "txtCoolingDesignValue", 1.0,
     9000000.0, 13, "######0.0", "cooling coil's design supply airflow", false, false},
    {CoolingSupplyAirflowPerArea, LimitPart::CoolingCoil, "DesignValue", "txtCoolingDesignValue",
     0.01, 99.0, 15, "#0.00", "cooling coil's design supply airflow per floor area", false, false},
    {HeatingSupplyTemperature, LimitPart::HeatingCoil, "DesignValue",
     "txtHeatingDesignValue txtTermHeatSupplyTemp", 40.0, 150.0, 38, "##0.0",
     "heating coil's design supply temperature", false, false},
    {UnitCoolingDesignOAT, LimitPart::Zone, "TermCoolingDesignOAT", "txtTClgACDXClgDesignET", 75.0,
     125.0, 38, "##0.0", "terminal unit's cooling design outdoor air temperature", true, false},
    {UnitCoolingDesignEWT, LimitPart::Zone, "TermCoolingDesignOAT", "txtTClgWSHPClgDesignET", 55.0,
     95.0, 38, "##0.0", "heat pump's cooling design entering water temperature", true, false},
    {UnitHeatingDesignOAT, LimitPart::Zone, "TermHeatingDesignOAT", "txtTHtgASHPHtgDesignET", 40.0,
     60.0, 38, "##0.0", "terminal unit's heating design outdoor air temperature", true, false},
    {UnitHeatingDesignEWT, LimitPart::Zone, "TermHeatingDesignOAT", "txtTHtgWSHPHtgDesignET", 40.0,
     95.0, 38, "##0.0", "heat pump's heating design entering water temperature", true, false},
    // Below 45 F no coil reaches the set point; the engines then cool without end.
    {OccupiedCoolingSetpoint, LimitPart::Zone, "OccCoolingSetpoint", "txtZoneOccCooling", 45.0,
     120.0, 38, "##0.0", "zone's occupied cooling set point", false, false},
    // A fan of no efficiency draws infinite power; the boxes show per cent.
    {SupplyFanEfficiency, LimitPart::SupplyFan, "Efficiency", "txtSupplyFanEfficiency", 0.01, 1.0,
     0, "##0", "supply fan's overall efficiency", false, false, 100.0},
    {HotDeckFanEfficiency, LimitPart::HotDeckFan, "Efficiency", "txtHDSupplyFanEfficiency", 0.01,
     1.0, 0, "##0", "hot deck supply fan's overall efficiency", false, false, 100.0},
    {ReturnFanEfficiency, LimitPart::ReturnFan, "Efficiency", "txtReturnFanEfficiency", 0.01, 1.0,
     0, "##0", "return fan's overall efficiency", false, false, 100.0},
    {UnoccupiedCoolingSetpoint, LimitPart::Zone, "UnoccCoolingSetpoint", "txtZoneUnoccCooling", 0.0,
     120.0, 38, "##0.0", "zone's unoccupied cooling set point", false, false},
    // The box asks no more than the field stores.
    {UnoccupiedHeatingSetpoint, LimitPart::Zone, "UnoccHeatingSetpoint", "txtZoneUnoccHeating",
     35.0, 120.0, 38, "##0.0", "zone's unoccupied heating set point", false, false},
    {ThrottlingRange, LimitPart::Zone, "ThrottlingRange", "txtZoneThrottling", 0.1, 6.0, 40, "0.00",
     "zone's thermostat throttling range", false, false},
    {CoolingCoilBypassFactor, LimitPart::CoolingCoil, "BypassFactor",
     "txtCoolingBypass txtTermCoilBypass", 0.01, 0.5, 0, "0.000", "cooling coil's bypass factor",
     false, false},
    {PrecoolCoilBypassFactor, LimitPart::PrecoolCoil, "BypassFactor", "txtPrecoolCoilBypassFactor",
     0.01, 0.5, 0, "0.000", "precool coil's bypass factor", false, false},
    {PrecoolSetpoint, LimitPart::PrecoolCoil, "Setpoint", "txtPrecoolSetpoint", 35.0, 95.0, 38,
     "##0.0", "precool coil's set point", false, false},
    {PreheatSetpoint, LimitPart::PreheatCoil, "Setpoint", "txtPreheatSetpoint", 30.0, 150.0, 38,
     "##0.0", "preheat coil's set point", false, false},
    // As the central fans': a fan of no efficiency draws infinite power.
    {TerminalFanEfficiency, LimitPart::Zone, "TerminalFanEfficiency", "txtZoneFanEfficiency", 0.01,
     1.0, 0, "##0", "terminal fan's overall efficiency", false, false, 100.0},
    {HeatingUnitFanEfficiency, LimitPart::Zone, "HeatingUnitFanEfficiency",
     "txtZoneHtgFanEfficiency", 0.01, 1.0, 0, "##0", "heating unit fan's overall efficiency", false,
     false, 100.0},
    // The terminal units' equipment data: the year runs each zone's unit at its word.
    {UnitCoolingCapacity, LimitPart::Zone, "TermCoolingGrossCapacity",
     "txtTClgACDXClgDesignCapacity txtTClgWSHPClgDesignCapacity", 0.0, 60000.0, 28, "####0.0",
     "terminal unit's gross cooling capacity", true, false},
    {UnitCoolingPower, LimitPart::Zone, "TermCoolingCompressorPower",
     "txtTClgACDXClgDesignPower txtTClgWSHPClgDesignPower", 0.1, 20000.0, 29, "####0.00",
     "terminal unit's cooling compressor power", true, false, 1.0, true},
    {UnitCoolingCutoffOAT, LimitPart::Zone, "TermCoolingCutoffOAT", "txtTClgACDXClgCutoffOAT",
     -15.0, 75.0, 38, "##0.0", "terminal unit's cooling cutoff outdoor air temperature", true,
     false},
    {UnitHeatingCapacity, LimitPart::Zone, "TermHeatingGrossCapacity",
     "txtTHtgASHPHtgDesignCapacity txtTHtgWSHPHtgDesignCapacity", 0.0, 60000.0, 28, "####0.0",
     "terminal unit's gross heating capacity", true, false},
    {UnitHeatingPower, LimitPart::Zone, "TermHeatingCompressorPower",
     "txtTHtgASHPHtgDesignPower txtTHtgWSHPHtgDesignPower", 0.1, 20000.0, 29, "####0.00",
     "terminal unit's heating compressor power", true, false, 1.0, true},
    {UnitHeatingCutoffOAT, LimitPart::Zone, "TermHeatingCutoffOAT", "txtTHtgASHPHtgCutoffOAT",
     -30.0, 50.0, 38, "##0.0", "terminal heat pump's cutoff outdoor air temperature", true, false},
    {UnitCombustionCapacity, LimitPart::Zone, "TermCombustionCapacity",
     "txtTHtgCombDirectHeatCapacity", 0.0, 200000.0, 28, "#####0.0",
     "terminal unit's combustion heating capacity", true, false},
    // Stored in per cent, as typed.
    {UnitCombustionEfficiency, LimitPart::Zone, "TermCombustionEfficiency",
     "txtTHtgCombDirectHeatEff", 5.0, 100.0, 0, "##0.0",
     "terminal unit's combustion average efficiency (%)", true, false},
    {UnitMiscElectricPower, LimitPart::Zone, "TermMiscElectricPower",
     "txtTHtgCombDirectHeatMiscElec", 0.0, 99.0, 29, "#0.000",
     "terminal unit's miscellaneous electric power", true, false},
    // A zone fan's value is a pressure, a brake horsepower or a motor power, as its
    // performance units say; the engines figure its power from it.
    {TerminalFanStaticPressure, LimitPart::Zone, "TerminalFanValue", "txtZoneFanStatic", 0.0, 20.0,
     55, "###0.00", "terminal fan's total static pressure", false, false, 1.0, false, "#####0"},
    {TerminalFanBrakeHorsepower, LimitPart::Zone, "TerminalFanValue", "txtZoneFanStatic", 0.0,
     650.0, 0, "##0.0", "terminal fan's brake horsepower", false, false},
    {TerminalFanMotorKW, LimitPart::Zone, "TerminalFanValue", "txtZoneFanStatic", 0.0, 500.0, 0,
     "##0.0", "terminal fan's motor power (kW)", false, false},
    {HeatingUnitFanStaticPressure, LimitPart::Zone, "HeatingUnitFanValue", "txtZoneHtgFanStatic",
     0.0, 20.0, 55, "###0.00", "heating unit fan's total static pressure", false, false, 1.0, false,
     "#####0"},
    {HeatingUnitFanBrakeHorsepower, LimitPart::Zone, "HeatingUnitFanValue", "txtZoneHtgFanStatic",
     0.0, 650.0, 0, "##0.0", "heating unit fan's brake horsepower", false, false},
    {HeatingUnitFanMotorKW, LimitPart::Zone, "HeatingUnitFanValue", "txtZoneHtgFanStatic", 0.0,
     500.0, 0, "##0.0", "heating unit fan's motor power (kW)", false, false},
    // The air a fan-powered box or a fan-coil heating unit blows into the zone.
    {TerminalSupplyTemperature, LimitPart::Zone, "TerminalSupplyTemp", "txtZoneSupplyTemp", 40.0,
     150.0, 38, "##0.0", "fan-powered box's design supply temperature", false, false},
    {HeatingUnitSupplyTemperature, LimitPart::Zone, "HeatingUnitSupplyTemp", "txtZoneHtgSupplyTemp",
     40.0, 150.0, 38, "##0.0", "heating unit's design supply temperature", false, false},
    {HeatingResetSupplyTemperature, LimitPart::HeatingCoil, "ResetSupplyTemp", "txtHeatingMin",
     40.0, 150.0, 38, "##0.0", "heating coil's minimum supply temperature", false, false},
    {EconomizerUpperCutoff, LimitPart::Economizer, "UpperCutoff", "txtEconomizerUpperCutoff", -60.0,
     160.0, 38, "##0.0", "economizer's upper cutoff temperature", false, false},
    {EconomizerLowerCutoff, LimitPart::Economizer, "LowerCutoff", "txtEconomizerLowerCutoff", -60.0,
     160.0, 38, "##0.0", "economizer's lower cutoff temperature", false, false},
    // The central and preconditioning units' equipment data, which only the year reads: an
    // air-cooled unit's design point is an outdoor air temperature, a water-cooled one's or a
    // water-source heat pump's an entering water temperature. The low-temperature cutoff lies
    // at or under the conventional one, whose own ceiling it shares.
    {CentralCoolingDesignOAT, LimitPart::CoolingCoil, "DesignOAT", "txtCCACDXDesignET", 75.0, 125.0,
     38, "##0.0", "central cooling unit's design outdoor air temperature", true, false},
    {CentralCoolingDesignEWT, LimitPart::CoolingCoil, "DesignOAT", "txtClgWCDXDesignET", 55.0,
     105.0, 38, "##0.0", "central water-cooled unit's design entering water temperature", true,
     false},
    {CentralCoolingCapacity, LimitPart::CoolingCoil, "GrossCapacity",
     "txtCCACDXDesignCapacity txtClgWCDXDesignCapacity", 0.0, 60000.0, 28, "####0.0",
     "central cooling unit's gross cooling capacity", true, false},
    {CentralCoolingPower, LimitPart::CoolingCoil, "CompressorPower",
     "txtCCACDXDesignPower txtClgWCDXDesignPower", 0.1, 20000.0, 29, "####0.00",
     "central cooling unit's compressor power", true, false, 1.0, true},
    {CentralCoolingCutoffOAT, LimitPart::CoolingCoil, "CutoffOAT", "txtCCACDXCutoffOAT1", -15.0,
     75.0, 38, "##0.0", "central cooling unit's cutoff outdoor air temperature", true, false},
    {CentralCoolingLowTempCutoffOAT, LimitPart::CoolingCoil, "LowTempCutoffOAT",
     "txtCCACDXCutoffOAT2", -30.0, 75.0, 38, "##0.0",
     "central cooling unit's low-temperature cutoff outdoor air temperature", true, false},
    {CentralHeatingDesignOAT, LimitPart::HeatingCoil, "DesignOAT", "txtCHtgASHPDesignET", 40.0,
     60.0, 38, "##0.0", "central heat pump's design outdoor air temperature", true, false},
    {CentralHeatingCapacity, LimitPart::HeatingCoil, "GrossCapacity", "txtCHtgASHPDesignCapacity",
     0.0, 60000.0, 28, "####0.0", "central heat pump's gross heating capacity", true, false},
    {CentralHeatingPower, LimitPart::HeatingCoil, "CompressorPower", "txtCHtgASHPDesignPower", 0.1,
     20000.0, 29, "####0.00", "central heat pump's compressor power", true, false, 1.0, true},
    {CentralHeatingCutoffOAT, LimitPart::HeatingCoil, "CutoffOAT", "txtCHtgASHPCutoffOAT", -30.0,
     50.0, 38, "##0.0", "central heat pump's cutoff outdoor air temperature", true, false},
    // A burner as the heat pump's auxiliary heat; its efficiency stored in per cent, as typed.
    {AuxHeatingCapacity, LimitPart::HeatingCoil, "HeatingCapacity", "txtCHtgASHPDirectHeatCapacity",
     0.0, 60000.0, 28, "####0.0", "heat pump's auxiliary heating capacity", true, false},
    {AuxHeatingEfficiency, LimitPart::HeatingCoil, "AverageEfficiency", "txtCHtgASHPDirectHeatEff",
     5.0, 100.0, 0, "##0.0", "heat pump's auxiliary heating average efficiency (%)", true, false},
    {AuxMiscElectricPower, LimitPart::HeatingCoil, "MiscElectricPower",
     "txtCHtgASHPDirectHeatMiscElec", 0.0, 99.0, 29, "#0.000",
     "heat pump's auxiliary heating miscellaneous electric power", true, false},
    {CentralCombustionCapacity, LimitPart::HeatingCoil, "HeatingCapacity",
     "txtHtgCombDirectHeatCapacity", 0.0, 200000.0, 28, "#####0.0",
     "central heating unit's combustion heating capacity", true, false},
    {CentralCombustionEfficiency, LimitPart::HeatingCoil, "AverageEfficiency",
     "txtHtgCombDirectHeatEff", 5.0, 100.0, 0, "##0.0",
     "central heating unit's combustion average efficiency (%)", true, false},
    {CentralMiscElectricPower, LimitPart::HeatingCoil, "MiscElectricPower",
     "txtHtgCombDirectHeatMiscElec", 0.0, 99.0, 29, "#0.000",
     "central heating unit's miscellaneous electric power", true, false},
    {PrecoolDesignOAT, LimitPart::PrecoolCoil, "DesignOAT", "txtCCACDXDesignET", 75.0, 125.0, 38,
     "##0.0", "precool unit's design outdoor air temperature", true, false},
    {PrecoolDesignEWT, LimitPart::PrecoolCoil, "DesignOAT", "txtClgWCDXDesignET", 55.0, 105.0, 38,
     "##0.0", "vent cooling unit's design entering water temperature", true, false},
    {PrecoolCapacity, LimitPart::PrecoolCoil, "GrossCapacity",
     "txtCCACDXDesignCapacity txtClgWCDXDesignCapacity", 0.0, 60000.0, 28, "####0.0",
     "precool unit's gross cooling capacity", true, false},
    {PrecoolPower, LimitPart::PrecoolCoil, "CompressorPower",
     "txtCCACDXDesignPower txtClgWCDXDesignPower", 0.1, 20000.0, 29, "####0.00",
     "precool unit's compressor power", true, false, 1.0, true},
    {PrecoolCutoffOAT, LimitPart::PrecoolCoil, "CutoffOAT", "txtCCACDXCutoffOAT1", -15.0, 75.0, 38,
     "##0.0", "precool unit's cutoff outdoor air temperature", true, false},
    {PrecoolLowTempCutoffOAT, LimitPart::PrecoolCoil, "LowTempCutoffOAT", "txtCCACDXCutoffOAT2",
     -30.0, 75.0, 38, "##0.0", "precool unit's low-temperature cutoff outdoor air temperature",
     true, false},
    {PreheatDesignEWT, LimitPart::PreheatCoil, "DesignOAT", "txtVHtgDesignET", 40.0, 95.0, 38,
     "##0.0", "vent heating heat pump's design entering water temperature", true, false},
    {PreheatCapacity, LimitPart::PreheatCoil, "GrossCapacity", "txtVHtgDesignCapacity", 0.0,
     60000.0, 28, "####0.0", "vent heating heat pump's gross heating capacity", true, false},
    {PreheatPower, LimitPart::PreheatCoil, "CompressorPower", "txtVHtgDesignPower", 0.1, 20000.0,
     29, "####0.00", "vent heating heat pump's compressor power", true, false, 1.0, true},
    {PreheatCombustionCapacity, LimitPart::PreheatCoil, "HeatingCapacity",
     "txtHtgCombDirectHeatCapacity", 0.0, 200000.0, 28, "#####0.0",
     "preheat unit's combustion heating capacity", true, false},
    {PreheatCombustionEfficiency, LimitPart::PreheatCoil, "AverageEfficiency",
     "txtHtgCombDirectHeatEff", 5.0, 100.0, 0, "##0.0",
     "preheat unit's combustion average efficiency (%)", true, false},
    {PreheatMiscElectricPower, LimitPart::PreheatCoil, "MiscElectricPower",
     "txtHtgCombDirectHeatMiscElec", 0.0, 99.0, 29, "#0.000",
     "preheat unit's miscellaneous electric power", true, false},
    // The warmest air the cooling reset lets the coil supply; the design days read it too.
    {CoolingResetSupplyTemperature, LimitPart::CoolingCoil, "ResetSupplyTemp", "txtCoolingMaxTemp",
     35.0, 95.0, 38, "##0.0", "cooling coil's maximum supply temperature", false, false},
    // The outdoor temperatures between which an outdoor-air reset schedule moves the supply.
    {CoolingResetMinOAT, LimitPart::CoolingCoil, "ResetMinOAT", "txtCoolingOATMin", -59.0, 150.0,
     38, "##0.0", "cooling reset's outdoor air temperature for the minimum supply temperature",
     false, false},
    {CoolingResetMaxOAT, LimitPart::CoolingCoil, "ResetMaxOAT", "txtCoolingOATMax", -60.0, 150.0,
     38, "##0.0", "cooling reset's outdoor air temperature for the maximum supply temperature",
     false, false},
    {HeatingResetMinOAT, LimitPart::HeatingCoil, "ResetMinOAT", "txtHeatingOATMin", -59.0, 150.0,
     38, "##0.0", "heating reset's outdoor air temperature for the minimum supply temperature",
     false, false},
    {HeatingResetMaxOAT, LimitPart::HeatingCoil, "ResetMaxOAT", "txtHeatingOATMax", -60.0, 150.0,
     38, "##0.0", "heating reset's outdoor air temperature for the maximum supply temperature",
     false, false},
    // VVT's coil bypasses part of the air (per cent, as typed) and changes over in minutes.
    {VVTBypassAirflow, LimitPart::CoolingCoil, "BypassAirflow", "txtCoolingBypassAirflow", 0.0,
     100.0, 0, "##0", "VVT cooling coil's bypass airflow (%)", false, false},
    {VVTChangeoverTime, LimitPart::CoolingCoil, "ChangeoverTime", "txtCoolingChangeoverTime", 0.0,
     15.0, 0, "#0", "VVT's changeover time (minutes)", false, false},
    // Demand control opens the dampers between the two CO2 differentials; the upper bound is
    // the field's, so what holds a stored value is its distance above the lower one.
    {VentilationMaxCO2Differential, LimitPart::Ventilation, "MaxCO2Differential", "txtMaxCO2Diff",
     60.0, 99999.0, 0, "####0", "ventilation's maximum CO2 differential (ppm)", false, false},
    // The relative humidity the humidifier keeps at the least, a fraction shown in per cent.
    {HumidifierMinRH, LimitPart::Humidifier, "MinRHSetpoint", "txtHumidifierMinSetpoint", 0.0, 1.0,
     0, "##0", "humidifier's minimum relative humidity", false, false, 100.0},
    // A self-contained steam humidifier's energy per pound of water, electric or fuel.
    {HumidifierElectricInput, LimitPart::Humidifier, "InputPower", "txtHumidifierInputPower", 0.0,
     7.0, 59, "#0.000", "electric humidifier's input energy", true, false},
    {HumidifierFuelInput, LimitPart::Humidifier, "InputPower", "txtHumidifierInputPower", 0.0, 7.0,
     60, "#0.000", "fuel-fired humidifier's input energy", true, false},
    // The condenser water of a water-cooled central unit, and the closed loop the heat pumps
    // float on between its two set points (its tower holds the top, its boiler the bottom).
    {WaterCooledLoopMinSetpoint, LimitPart::MiscComponents, "LoopMinSetpoint",
     "txtMiscWCVPACLoopMinSetpt", 40.0, 95.0, 38, "##0.0",
     "water-cooled unit's minimum return water temperature", true, false},
    // The minimum's ceiling is the maximum's less five degrees (below).
    {HeatPumpLoopMinSetpoint, LimitPart::MiscComponents, "LoopMinSetpoint",
     "txtMiscWSHPLoopMinSetpt", 40.0, 100.0, 38, "##0.0",
     "heat pumps' closed loop minimum set point", true, false},
    {HeatPumpLoopMaxSetpoint, LimitPart::MiscComponents, "LoopMaxSetpoint",
     "txtMiscWSHPLoopMaxSetpt", 45.0, 105.0, 38, "##0.0",
     "heat pumps' closed loop maximum set point", true, false},
    // A central fan's value is a pressure, a brake horsepower or a motor power, as its
    // performance units say; the engines figure its power from it.
    {SupplyFanStaticPressure, LimitPart::SupplyFan, "Value", "txtSupplyFanValue", 0.0, 10.0, 55,
     "#0.00", "supply fan's total static pressure", false, false, 1.0, false, "#####0"},
    {SupplyFanBrakeHorsepower, LimitPart::SupplyFan, "Value", "txtSupplyFanValue", 0.0, 1000.0, 0,
     "###0.00", "supply fan's brake horsepower", false, false},
    {SupplyFanMotorKW, LimitPart::SupplyFan, "Value", "txtSupplyFanValue", 0.0, 1000.0, 0,
     "###0.00", "supply fan's motor power (kW)", false, false},
    {HotDeckFanStaticPressure, LimitPart::HotDeckFan, "Value", "txtHDSupplyFanValue", 0.0, 10.0, 55,
     "#0.00", "hot deck supply fan's total static pressure", false, false, 1.0, false, "#####0"},
    {HotDeckFanBrakeHorsepower, LimitPart::HotDeckFan, "Value", "txtHDSupplyFanValue", 0.0, 1000.0,
     0, "###0.00", "hot deck supply fan's brake horsepower", false, false},
    {HotDeckFanMotorKW, LimitPart::HotDeckFan, "Value", "txtHDSupplyFanValue", 0.0, 1000.0, 0,
     "###0.00", "hot deck supply fan's motor power (kW)", false, false},
    {ReturnFanStaticPressure, LimitPart::ReturnFan, "Value", "txtReturnFanValue", 0.0, 10.0, 55,
     "#0.00", "return fan's total static pressure", false, false, 1.0, false, "#####0"},
    {ReturnFanBrakeHorsepower, LimitPart::ReturnFan, "Value", "txtReturnFanValue", 0.0, 1000.0, 0,
     "###0.00", "return fan's brake horsepower", false, false},
    {ReturnFanMotorKW, LimitPart::ReturnFan, "Value", "txtReturnFanValue", 0.0, 1000.0, 0,
     "###0.00", "return fan's motor power (kW)", false, false},
    // The field's own range; what holds a stored value are the bounds below.
    {OccupiedHeatingSetpoint, LimitPart::Zone, "OccHeatingSetpoint", "txtZoneOccHeating", 35.0,
     120.0, 38, "##0.0", "zone's occupied heating set point", false, false},
    // The least air a zone's terminal passes, in the units the zone gives it in: an
    // airflow, per floor area or person, a share of the zone's supply, air changes an hour.
    {ZoneMinAirflow, LimitPart::Zone, "MinAirflowValue", "txtZoneSupplyMinAirflow", 0.0, 9000000.0,
     13, "######0.0", "zone's minimum airflow", false, false},
    {ZoneMinAirflowPerArea, LimitPart::Zone, "MinAirflowValue", "txtZoneSupplyMinAirflow", 0.0,
     99.0, 15, "###0.00", "zone's minimum airflow per floor area", false, false},
    {ZoneMinAirflowPerPerson, LimitPart::Zone, "MinAirflowValue", "txtZoneSupplyMinAirflow", 0.0,
     99.0, 13, "###0.00", "zone's minimum airflow per person", false, false},
    {ZoneMinAirflowPercent, LimitPart::Zone, "MinAirflowValue", "txtZoneSupplyMinAirflow", 0.0,
     100.0, 0, "##0", "zone's minimum airflow (% of its supply)", false, false},
    {ZoneMinAirflowAirChanges, LimitPart::Zone, "MinAirflowValue", "txtZoneSupplyMinAirflow", 0.0,
     99.0, 0, "#0.00", "zone's minimum airflow (air changes per hour)", false, false},
    // The supply temperatures a user's sizing keeps; the fields store any number.
    {SizingCoolingSupplyTemperature, LimitPart::SystemSizing, "CoolingSupplyTemp",
     "txtSizingCoolTemp", 35.0, 95.0, 38, "##0.0", "sizing's cooling supply temperature", false,
     false},
    {SizingHeatingSupplyTemperature, LimitPart::SystemSizing, "HeatingSupplyTemp",
     "txtSizingHeatTemp", 40.0, 150.0, 38, "##0.0", "sizing's heating supply temperature", false,
     false},
    // The airflows a user's sizing keeps: a supply of no air sizes no coil and no fan.
    {SizingSupplyAirflow, LimitPart::SystemSizing, "SupplyAirflow", "txtSizingSupplyAirflow", 1.0,
     9999999.0, 13, "######0.0", "sizing's supply airflow", false, false},
    {SizingVentilationAirflow, LimitPart::SystemSizing, "VentilationAirflow",
     "txtSizingVentAirflow", 0.0, 9999999.0, 13, "######0.0", "sizing's ventilation airflow", false,
     false},
    {SizingHotDeckAirflow, LimitPart::SystemSizing, "HotDeckAirflow", "txtSizingHDAirflow", 1.0,
     9999999.0, 13, "######0.0", "sizing's hot deck supply airflow", false, false},
    // The field's own ranges: what the coils' water is sized to warm or cool by.
    {SizingChilledWaterDeltaT, LimitPart::SystemSizing, "ChilledWaterDeltaT",
     "txtChilledWaterDeltaT", 2.0, 40.0, 40, "#0.0", "sizing's chilled water delta-T", false, true},
    {SizingHotWaterDeltaT, LimitPart::SystemSizing, "HotWaterDeltaT", "txtHotWaterDeltaT", 2.0,
     80.0, 40, "#0.0", "sizing's hot water delta-T", false, true},
    // Fractions shown in per cent.
    {SafetyCoolingSensible, LimitPart::SafetyFactors, "CoolingSensiblePercent",
     "txtSizingSafetyCoolSens", 0.0, 1.0, 0, "##0", "cooling sensible safety factor", false, true,
     100.0},
    {SafetyCoolingLatent, LimitPart::SafetyFactors, "CoolingLatentPercent",
     "txtSizingSafetyCoolLat", 0.0, 1.0, 0, "##0", "cooling latent safety factor", false, true,
     100.0},
    {SafetyHeating, LimitPart::SafetyFactors, "HeatingPercent", "txtSizingSafetyHeat", 0.0, 1.0, 0,
     "##0", "heating safety factor", false, true, 100.0},
    // Each zone's sizing a user keeps; a fan-powered box (or a terminal unit's ventilation)
    // moves no more air than its zone's supply (below).
    {ZoneSizingSupplyAirflow, LimitPart::ZoneSizing, "SupplyAirflow", "txtSizingSupplyAir", 1.0,
     9999999.0, 13, "######0.0", "zone's sized supply airflow", false, false},
    {ZoneSizingHeatingUnitCapacity, LimitPart::ZoneSizing, "HeatingUnitCapacity",
     "txtSizingZoneHtg", 0.0, 9999999.0, 28, "######0.0", "zone's sized heating unit capacity",
     false, false},
    {ZoneSizingReheatCoilCapacity, LimitPart::ZoneSizing, "ReheatCoilCapacity",
     "txtSizingReheatCoil", 0.0, 9999999.0, 28, "######0.0", "zone's sized reheat coil capacity",
     false, false},
    {ZoneSizingTerminalFanAirflow, LimitPart::ZoneSizing, "TerminalFanAirflow", "txtTermCFM", 1.0,
     9999999.0, 13, "######0.0", "zone's sized terminal fan airflow", false, false},
    // The fields' own ranges, which hold wherever the value is stored.
    {NumberOfZones, LimitPart::General, "NumberOfZones", "txtNumZones", 1.0, 100.0, 0, "###",
     "system's number of zones", false, true},
    {VentilationMinimumAirflow, LimitPart::Ventilation, "MinimumAirflow", "txtMinAirflow", 0.0, 1.0,
     0, "##0", "ventilation's minimum airflow", false, true, 100.0},
    {VentilationDamperLeakRate, LimitPart::Ventilation, "DamperLeakRate", "txtDamperLeakRate", 0.0,
     25.0, 0, "##0", "ventilation damper's leak rate (%)", false, true},
    {VentilationMinCO2Differential, LimitPart::Ventilation, "MinCO2Differential", "txtMinCO2Diff",
     50.0, 99989.0, 0, "####0", "ventilation's minimum CO2 differential (ppm)", false, true},
    {VentilationOutdoorCO2Level, LimitPart::Ventilation, "OutdoorCO2Level", "txtOACO2Level", 50.0,
     99999.0, 0, "####0", "outdoor air CO2 level (ppm)", false, true},
    {ReclaimThermalEfficiency, LimitPart::VentReclaim, "ThermalEfficiency",
     "txtReclaimThermalEfficiency", 0.0, 1.0, 0, "##0", "ventilation reclaim's thermal efficiency",
     false, true, 100.0},
    {ReclaimInputPower, LimitPart::VentReclaim, "InputPower", "txtReclaimInputKW", 0.0, 500.0, 29,
     "##0.0", "ventilation reclaim's input power", false, true},
    {DehumidifierMaxRH, LimitPart::Dehumidifier, "MaxRHSetpoint", "txtDehumidiferSetpoint", 0.0,
     1.0, 0, "##0", "dehumidifier's maximum relative humidity", false, true, 100.0},
    // The tempering unit's average zone temperature, kept as the zones' cooling set point.
    {TemperingAverageZoneTemperature, LimitPart::Zone, "OccCoolingSetpoint", "txtAvgZoneTemp", 35.0,
     120.0, 38, "##0.0", "tempering unit's average zone temperature", false, false},
    {SupplyDuctHeatGain, LimitPart::SupplyDuct, "HeatGainPercent", "txtSupplyDuctHeatGain", 0.0,
     25.0, 0, "##0", "supply duct's heat gain (%)", false, true},
    {SupplyDuctLeakage, LimitPart::SupplyDuct, "LeakagePercent", "txtSupplyDuctLeakage", 0.0, 25.0,
     0, "##0", "supply duct's leakage (%)", false, true},
    {ReturnPlenumWallHeat, LimitPart::ReturnPlenum, "WallHeatGainPercent", "txtReturnDuctWall", 0.0,
     100.0, 0, "##0", "wall heat to the return plenum (%)", false, true},
    {ReturnPlenumRoofHeat, LimitPart::ReturnPlenum, "RoofHeatGainPercent", "txtReturnDuctRoof", 0.0,
     100.0, 0, "##0", "roof heat to the return plenum (%)", false, true},
    {ReturnPlenumLightingHeat, LimitPart::ReturnPlenum, "LightingHeatGainPercent",
     "txtReturnDuctLight", 0.0, 100.0, 0, "##0", "lighting heat to the return plenum (%)", false,
     true},
    // A fan's part-load power at each tenth of its airflow, in per cent of its full-load power:
    // no more than the whole.
    {SupplyFanPartLoadPower, LimitPart::SupplyFan, "PartLoadPower", "txtSupplyFanPercentKW", 0.0,
     1.0, 0, "##0", "supply fan's part-load power", false, false, 100.0},
    {HotDeckFanPartLoadPower, LimitPart::HotDeckFan, "PartLoadPower", "txtHDSupplyFanPercentKW",
     0.0, 1.0, 0, "##0", "hot deck supply fan's part-load power", false, false, 100.0},
    {ReturnFanPartLoadPower, LimitPart::ReturnFan, "PartLoadPower", "txtReturnFanPercentKW", 0.0,
     1.0, 0, "##0", "return fan's part-load power", false, false, 100.0},
    {ZoneDiversity, LimitPart::Zone, "DiversityPercent", "txtZoneDiversity", 0.0, 1.0, 0, "##0",
     "zone's diversity", false, true, 100.0},
    {ZoneExhaustAirflow, LimitPart::Zone, "ExhaustAirflow", "txtZoneExhaustAirflow", 0.0, 9000000.0,
     13, "######0.0", "zone's exhaust airflow", false, true},
    {ZoneExhaustFanPower, LimitPart::Zone, "ExhaustFanPower", "txtZoneExhaustKW", 0.0, 500.0, 29,
     "##0.0", "zone's exhaust fan power", false, true},
    {HeatingUnitTripTemperature, LimitPart::Zone, "HeatingUnitTripTemp", "txtZoneHtgTripTemp",
     -60.0, 150.0, 38, "##0.0", "zone heating unit's trip temperature", false, true},
};

// A bound the editor takes from another value of the same record: its box refuses a value past
// that one (by `offset`, in stored units), which the engines cannot take either.
struct RelatedBound {
    EditorLimitId id;
    bool upper;
    const char* field;
    double offset;
    const char* name;
    // Where the editor takes the bound (null: always).
    bool (*holds)(const AirSystemData&) = nullptr;
    // The part whose record holds `field`, where it is not the limit's own.
    std::optional<LimitPart> from = std::nullopt;
    // `field` of every zone: the coolest of them bounds from above, the warmest from below.
    bool everyZone = false;
    // The other side of a pair held apart both ways (a design supply by the zones' set points,
    // as they are by it): which of the two a breach names is decided by how many zones broke.
    bool mirror = false;
};

bool HasDehumidifier(const AirSystemData& sys) { return sys.Dehumidifier().Present(); }

// A coil the system has, designed for a supply temperature.
bool CoolsToATemperature(const AirSystemData& sys) {
    return sys.CoolingCoil().Present() &&
           sys.CoolingCoil().DesignValueSpec() == CoilDesignValueSpec::SupplyTemperature;
}
bool HeatsToATemperature(const AirSystemData& sys) {
    return sys.HeatingCoil().Present() &&
           sys.HeatingCoil().DesignValueSpec() == CoilDesignValueSpec::SupplyTemperature;
}

// The zones' set points are their own (the tempering unit keeps an average zone temperature)
// and held a degree from the coil's design supply: the same gap, held from the coil's side.
bool ZonesHeldFromTheCoolingSupply(const AirSystemData& sys) {
    return CoolsToATemperature(sys) &&
           sys.General().SystemType() != SystemType::TemperingVentilation;
}
bool ZonesHeldFromTheHeatingSupply(const AirSystemData& sys) {
    return HeatsToATemperature(sys) &&
           sys.General().SystemType() != SystemType::TemperingVentilation;
}

// The cooling coil's design value is a temperature only where the coil is designed by one.
bool CoolingDesignIsTemperature(const AirSystemData& sys) {
    return sys.CoolingCoil().DesignValueSpec() == CoilDesignValueSpec::SupplyTemperature;
}

constexpr RelatedBound kRelated[] = {
    // An economizer whose lower cutoff lies above its upper one never opens.
    {EconomizerLowerCutoff, true, "UpperCutoff", 0.0, "its upper cutoff"},
    // The reset lowers the heating supply from its design temperature, never raises it.
    {HeatingResetSupplyTemperature, true, "DesignValue", 0.0, "its design supply temperature"},
    // A heating supply must be warmer than the zone it heats: the unit's airflow is its load
    // over that rise.
    {TerminalSupplyTemperature, false, "OccHeatingSetpoint", 1.0,
     "above the zone's occupied heating set point"},
    {HeatingUnitSupplyTemperature, false, "OccHeatingSetpoint", 1.0,
     "above the zone's occupied heating set point"},
    // A unit kept running below its conventional cutoff does not stop above it.
    {CentralCoolingLowTempCutoffOAT, true, "CutoffOAT", 0.0, "its conventional cutoff"},
    {PrecoolLowTempCutoffOAT, true, "CutoffOAT", 0.0, "its conventional cutoff"},
    // The reset raises the cooling supply from its design temperature, never lowers it.
    {CoolingResetSupplyTemperature, false, "DesignValue", 0.0, "its design supply temperature",
     CoolingDesignIsTemperature},
    // The schedule gives the warmest supply in the colder weather, a degree or more below the
    // outdoor temperature of the coldest: the other way round it inverts the reset.
    {CoolingResetMaxOAT, true, "ResetMinOAT", -1.0,
     "a degree below its outdoor temperature for the minimum supply"},
    {HeatingResetMaxOAT, true, "ResetMinOAT", -1.0,
     "a degree below its outdoor temperature for the minimum supply"},
    // Ten parts per million apart at the least: at or under the lower differential the
    // dampers' opening divides by nothing or runs backwards.
    {VentilationMaxCO2Differential, false, "MinCO2Differential", 10.0,
     "10 above its minimum CO2 differential"},
    // The loop floats between its set points; the editor keeps five degrees between them
    // (five display degrees, so nine Fahrenheit in SI: the run holds the looser). The bound's
    // value states the gap in the project's units.
    {HeatPumpLoopMinSetpoint, true, "LoopMaxSetpoint", -5.0, "below its maximum set point"},
    // A zone the coil's design air cannot cool, or heat; a zone heated above the temperature
    // it is cooled at is heated and cooled at once.
    {OccupiedCoolingSetpoint, false, "DesignValue", 1.0,
     "a degree above the cooling coil's design supply temperature", CoolsToATemperature,
     LimitPart::CoolingCoil},
    // The design supply a degree cooler than every zone's cooling set point, and warmer than
    // every zone's heating set point: the same gap, seen from the coil.
    {CoolingSupplyTemperature, true, "OccCoolingSetpoint", -1.0,
     "a degree below the zones' occupied cooling set points", ZonesHeldFromTheCoolingSupply,
     LimitPart::Zone, true, true},
    {HeatingSupplyTemperature, false, "OccHeatingSetpoint", 1.0,
     "a degree above the zones' occupied heating set points", ZonesHeldFromTheHeatingSupply,
     LimitPart::Zone, true, true},
    {OccupiedHeatingSetpoint, true, "OccCoolingSetpoint", 0.0, "its occupied cooling set point"},
    {OccupiedHeatingSetpoint, true, "DesignValue", -1.0,
     "a degree below the heating coil's design supply temperature", HeatsToATemperature,
     LimitPart::HeatingCoil},
    // A sizing's supply a degree cooler than every zone's cooling set point, and warmer than
    // every zone's heating set point.
    {SizingCoolingSupplyTemperature, true, "OccCoolingSetpoint", -1.0,
     "a degree below the zones' occupied cooling set points", nullptr, LimitPart::Zone, true},
    {SizingHeatingSupplyTemperature, false, "OccHeatingSetpoint", 1.0,
     "a degree above the zones' occupied heating set points", nullptr, LimitPart::Zone, true},
    // A humidifier wetting the air past what the dehumidifier dries it to fights it every hour.
    // A fan-powered box's fan, or a terminal unit's ventilation, moves no more than the zone's
    // supply.
    {ZoneSizingTerminalFanAirflow, true, "SupplyAirflow", 0.0, "the zone's sized supply airflow"},
    {HumidifierMinRH, true, "MaxRHSetpoint", -0.02,
     "2 % below the dehumidifier's maximum relative humidity", HasDehumidifier,
     LimitPart::Dehumidifier},
};

// The bounds record `rec` holds the limit's value to: the limit's own, narrowed by a related
// value.
struct Bounds {
    double min, max;
    const char* minFrom = nullptr;
    const char* maxFrom = nullptr;
    const RelatedBound* minRel = nullptr;
    const RelatedBound* maxRel = nullptr;
};
Bounds BoundsIn(const EditorLimit& l, const AirSystemData& sys, const Record& rec) {
    Bounds b{l.min, l.max};
    for (const RelatedBound& r : kRelated) {
        if (r.id != l.id || (r.holds && !r.holds(sys))) continue;
        const Record& of = r.from ? LimitRecord(sys, *r.from, r.everyZone ? 1 : 0) : rec;
        const int f = of.GetSchema().Find(r.field);
        if (f < 0) Raise(errSubscript, std::string("EditorLimit ") + r.field);
        double v = of.Number(f);
        for (int z = 2; r.everyZone && z <= sys.General().NumberOfZones(); ++z) {
            const double w = sys.Zone(z).Rec().Number(f);
            v = r.upper ? std::min(v, w) : std::max(v, w);
        }
        v += r.offset;
        if (r.upper && v < b.max) b = {b.min, v, b.minFrom, r.name, b.minRel, &r};
        if (!r.upper && v > b.min) b = {v, b.max, r.name, b.maxFrom, &r, b.maxRel};
    }
    return b;
}

}  // namespace

std::string EditorTagBound(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s(text);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return s;
}

const Record& LimitRecord(const AirSystemData& sys, LimitPart part, int z) {
    switch (part) {
        case LimitPart::CoolingCoil:
            return sys.CoolingCoil().Rec();
        case LimitPart::HeatingCoil:
            return sys.HeatingCoil().Rec();
        case LimitPart::PrecoolCoil:
            return sys.PrecoolCoil().Rec();
        case LimitPart::PreheatCoil:
            return sys.PreheatCoil().Rec();
        case LimitPart::SupplyFan:
            return sys.SupplyFan().Rec();
        case LimitPart::HotDeckFan:
            return sys.HotDeckFan().Rec();
        case LimitPart::ReturnFan:
            return sys.ReturnFan().Rec();
        case LimitPart::Economizer:
            return sys.Economizer().Rec();
        case LimitPart::Ventilation:
            return sys.Ventilation().Rec();
        case LimitPart::Humidifier:
            return sys.Humidifier().Rec();
        case LimitPart::Dehumidifier:
            return sys.Dehumidifier().Rec();
        case LimitPart::SystemSizing:
            return sys.SizingData().Rec();
        case LimitPart::MiscComponents:
            return sys.MiscComponents().Rec();
        case LimitPart::General:
            return sys.General().Rec();
        case LimitPart::VentReclaim:
            return sys.VentReclaim().Rec();
        case LimitPart::SupplyDuct:
            return sys.SupplyDuct().Rec();
        case LimitPart::ReturnPlenum:
            return sys.ReturnPlenum().Rec();
        case LimitPart::SafetyFactors:
            return sys.SafetyFactors().Rec();
        case LimitPart::ZoneSizing:
            return sys.ZoneSizing(z).Rec();
        case LimitPart::Zone:
            break;
    }
    return sys.Zone(z).Rec();
}

std::span<const EditorLimit> AirSystemEditorLimits() { return kLimits; }

const EditorLimit& EditorLimitOf(EditorLimitId id) {
    for (const EditorLimit& l : kLimits)
        if (l.id == id) return l;
    Raise(errSubscript, "EditorLimitOf");
}

const std::string& EditorTag(EditorLimitId id) {
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> v;
        for (const EditorLimit& l : kLimits) v.push_back(EditorTagWith(l.id, {}));
        return v;
    }();
    for (std::size_t k = 0; k < std::size(kLimits); ++k)
        if (kLimits[k].id == id) return tags[k];
    Raise(errSubscript, "EditorTag");
}

std::string EditorTagWith(EditorLimitId id, std::string_view min, std::string_view max,
                          std::string_view format) {
    const EditorLimit& l = EditorLimitOf(id);
    const auto part = [](std::string_view given, double own) {
        return given.empty() ? EditorTagBound(own) : std::string(given);
    };
    return part(min, l.min * l.display) + "," + part(max, l.max * l.display) + "/" +
           (format.empty() ? std::string(l.format) : std::string(format));
}

double EditorBoundOffset(EditorLimitId id, std::string_view field) {
    for (const RelatedBound& r : kRelated)
        if (r.id == id && field == r.field) return r.offset;
    Raise(errSubscript, "EditorBoundOffset");
}

std::string FanValueTag(FanPerformance spec, bool si, const FanValueLimits& l) {
    // A performance of no known kind is typed as a pressure, the first the box offers.
    const EditorLimitId id = FanValueLimit(spec, l).value_or(l.staticPressure);
    // The tag's bounds stay stored inches of water; the box converts them to pascals.
    const char* formatSI = EditorLimitOf(id).formatSI;
    return si && formatSI ? EditorTagWith(id, {}, {}, formatSI) : EditorTag(id);
}

const Schema& SchemaOf(LimitPart part) {
    switch (part) {
        case LimitPart::CoolingCoil:
            return CoolingCoilData::TheSchema();
        case LimitPart::HeatingCoil:
            return HeatingCoilData::TheSchema();
        case LimitPart::PrecoolCoil:
        case LimitPart::PreheatCoil:
            return PreconditioningCoilData::TheSchema();
        case LimitPart::SupplyFan:
        case LimitPart::HotDeckFan:
        case LimitPart::ReturnFan:
            return FanData::TheSchema();
        case LimitPart::Economizer:
            return EconomizerData::TheSchema();
        case LimitPart::Ventilation:
            return VentilationData::TheSchema();
        case LimitPart::Humidifier:
            return HumidifierData::TheSchema();
        case LimitPart::Dehumidifier:
            return DehumidifierData::TheSchema();
        case LimitPart::SystemSizing:
            return SystemSizingData::TheSchema();
        case LimitPart::MiscComponents:
            return MiscComponentsData::TheSchema();
        case LimitPart::General:
            return AirSystemGeneral::TheSchema();
        case LimitPart::VentReclaim:
            return VentReclaimData::TheSchema();
        case LimitPart::SupplyDuct:
            return SupplyDuctData::TheSchema();
        case LimitPart::ReturnPlenum:
            return ReturnPlenumData::TheSchema();
        case LimitPart::SafetyFactors:
            return SafetyFactorsData::TheSchema();
        case LimitPart::ZoneSizing:
            return ZoneSizingData::TheSchema();
        case LimitPart::Zone:
            break;
    }
    return ZoneData::TheSchema();
}

LimitBounds EditorBounds(const EditorLimit& limit, const AirSystemData& sys, int z) {
    const Bounds b = BoundsIn(limit, sys, LimitRecord(sys, limit.part, z));
    return {b.min, b.max};
}

bool BoundFromOwnRecord(const EditorLimit& limit, const AirSystemData& sys) {
    bool any = false;
    for (const RelatedBound& r : kRelated) {
        if (r.id != limit.id || (r.holds && !r.holds(sys))) continue;
        if (r.from) return false;
        any = true;
    }
    return any;
}

bool ShownIn(const EditorLimit& limit, std::string_view box) {
    std::string_view rest = limit.boxes;
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        if (rest.substr(0, space) == box) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

std::vector<LimitBreach> EditorLimitBreaches(const AirSystemData& sys, bool simulation) {
    std::vector<LimitBreach> found;
    // For each breach, the value whose bound alone it broke (none where it broke its own).
    std::vector<const RelatedBound*> brokenBy;
    const int zones = sys.General().NumberOfZones();
    for (const EditorLimit& l : kLimits) {
        if ((l.simulationOnly && !simulation) || !LimitApplies(l, sys)) continue;
        const int f = SchemaOf(l.part).Find(l.field);
        if (f < 0) Raise(errSubscript, std::string("EditorLimit ") + l.field);
        const int first = IsZonePart(l.part) ? 1 : 0;
        const int last = IsZonePart(l.part) ? zones : 0;
        // Each element of an array field (a fan's part-load curve) has the same box.
        const int count = SchemaOf(l.part).Field(f).count;
        for (int z = first; z <= last; ++z) {
            if (!LimitAppliesToZone(l, sys, z)) continue;
            const Record& rec = LimitRecord(sys, l.part, z);
            const Bounds b = BoundsIn(l, sys, rec);
            for (int i = 1; i <= count; ++i) {
                const double v = rec.Number(f, i);
                if (v == 0.0 && l.zeroUnentered) continue;
                // Bounds compared as the stored Single holds them.
                const bool low = v < static_cast<float>(b.min);
                const bool high = v > static_cast<float>(b.max);
                if (!low && !high) continue;
                found.push_back({&l, z, v, b.min, b.max, b.minFrom, b.maxFrom, count > 1 ? i : 0});
                const bool ownsHold =
                    v >= static_cast<float>(l.min) && v <= static_cast<float>(l.max);
                brokenBy.push_back(ownsHold ? (low ? b.minRel : b.maxRel) : nullptr);
            }
        }
    }
    // A value out of its own limits is reported once: the boxes bounded by it (the zones'
    // set points by a 96 F cooling supply, a sizing's supply by any zone's set point) are not
    // named again while they keep their own.
    const auto isBreached = [&](LimitPart part, const char* field, int zone) {
        return std::ranges::any_of(found, [&](const LimitBreach& x) {
            return x.limit->part == part && std::string_view(x.limit->field) == field &&
                   (x.zone == zone || zone < 0);
        });
    };
    // Two values each held a degree from the other (a design supply and the zones' set points)
    // that break only that: the supply is named where every zone breaks with it (the one value
    // to change), the zones where only some do.
    const auto everyZoneBroke = [&](LimitPart part, std::string_view field) {
        int broke = 0;
        for (const RelatedBound* r : brokenBy)
            if (r && !r->mirror && r->from == part && field == r->field) ++broke;
        return broke == zones;
    };
    const auto mirrorBroke = [&](LimitPart part, std::string_view field) {
        for (std::size_t j = 0; j < found.size(); ++j)
            if (brokenBy[j] && brokenBy[j]->mirror && found[j].limit->part == part &&
                field == found[j].limit->field)
                return true;
        return false;
    };
    std::vector<LimitBreach> kept;
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (const RelatedBound* r = brokenBy[k]) {
            const LimitBreach& x = found[k];
            const int zone = !r->from ? x.zone : r->everyZone ? -1 : 0;
            const LimitPart from = r->from.value_or(x.limit->part);
            if (r->mirror) {
                if (!everyZoneBroke(x.limit->part, x.limit->field)) continue;
            } else if (r->from && mirrorBroke(*r->from, r->field)) {
                if (everyZoneBroke(*r->from, r->field)) continue;
            } else if (isBreached(from, r->field, zone)) {
                continue;
            }
        }
        kept.push_back(found[k]);
    }
    return kept;
}

std::string DescribeBreach(const LimitBreach& b,
                           const std::function<std::string(double, int)>& quantity) {
    const EditorLimit& l = *b.limit;
    // A value the box shows in per cent is stated in per cent, as the user typed it.
    const auto shown = [&](double v) {
        return l.display == 1.0 ? quantity(v, l.unitCode) : quantity(v * l.display, 0) + " %";
    };
    const auto bound = [&](double v, const char* from) {
        return from ? shown(v) + " (" + from + ")" : shown(v);
    };
    const std::string element =
        b.element > 0 ? " element " + std::to_string(b.element) : std::string();
    return std::string("the ") + l.label + " (" + SchemaOf(l.part).Name() + "." + l.field + ")" +
           element + (b.zone > 0 ? " of zone " + std::to_string(b.zone) : std::string()) + " is " +
           shown(b.value) + "; its editor allows " + bound(b.min, b.minFrom) + " to " +
           bound(b.max, b.maxFrom);
}

}  // namespace m44::items
