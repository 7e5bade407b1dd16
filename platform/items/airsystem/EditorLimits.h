// The limits the air-system editors hold a box's value to, written once: the editors take each
// box's validation tag from here, and the run check refuses a stored system (imported,
// translated, written by another program) whose value lies outside them, since the engines
// take such a value at its word (a 96 F cooling supply designs a coil that never cools).
//
// A limit names the field of its part's field table that it bounds; it holds only where its
// editor shows that box (a cooling design value is a temperature, an airflow or an airflow per
// floor area, as the coil is designed; a terminal unit's design point is an outdoor air temperature
// or, for a water-source heat pump, an entering water temperature; a zone fan's value a static
// pressure, a brake horsepower or a motor power, as its performance units say).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/items/airsystem/SystemKinds.h"

namespace m44::items {

class AirSystemData;
class Record;
class Schema;

enum class EditorLimitId {
    CoolingSupplyTemperature,
    CoolingSupplyAirflow,
    CoolingSupplyAirflowPerArea,
    HeatingSupplyTemperature,
    UnitCoolingDesignOAT,
    UnitCoolingDesignEWT,
    UnitHeatingDesignOAT,
    UnitHeatingDesignEWT,
    OccupiedCoolingSetpoint,
    SupplyFanEfficiency,
    HotDeckFanEfficiency,
    ReturnFanEfficiency,
    UnoccupiedCoolingSetpoint,
    UnoccupiedHeatingSetpoint,
    ThrottlingRange,
    CoolingCoilBypassFactor,
    PrecoolCoilBypassFactor,
    PrecoolSetpoint,
    PreheatSetpoint,
    TerminalFanEfficiency,
    HeatingUnitFanEfficiency,
    UnitCoolingCapacity,
    UnitCoolingPower,
    UnitCoolingCutoffOAT,
    UnitHeatingCapacity,
    UnitHeatingPower,
    UnitHeatingCutoffOAT,
    UnitCombustionCapacity,
    UnitCombustionEfficiency,
    UnitMiscElectricPower,
    TerminalFanStaticPressure,
    TerminalFanBrakeHorsepower,
    TerminalFanMotorKW,
    HeatingUnitFanStaticPressure,
    HeatingUnitFanBrakeHorsepower,
    HeatingUnitFanMotorKW,
    TerminalSupplyTemperature,
    HeatingUnitSupplyTemperature,
    HeatingResetSupplyTemperature,
    EconomizerUpperCutoff,
    EconomizerLowerCutoff,
    CentralCoolingDesignOAT,
    CentralCoolingDesignEWT,
    CentralCoolingCapacity,
    CentralCoolingPower,
    CentralCoolingCutoffOAT,
    CentralCoolingLowTempCutoffOAT,
    CentralHeatingDesignOAT,
    CentralHeatingCapacity,
    CentralHeatingPower,
    CentralHeatingCutoffOAT,
    AuxHeatingCapacity,
    AuxHeatingEfficiency,
    AuxMiscElectricPower,
    CentralCombustionCapacity,
    CentralCombustionEfficiency,
    CentralMiscElectricPower,
    PrecoolDesignOAT,
    PrecoolDesignEWT,
    PrecoolCapacity,
    PrecoolPower,
    PrecoolCutoffOAT,
    PrecoolLowTempCutoffOAT,
    PreheatDesignEWT,
    PreheatCapacity,
    PreheatPower,
    PreheatCombustionCapacity,
    PreheatCombustionEfficiency,
    PreheatMiscElectricPower,
    CoolingResetSupplyTemperature,
    CoolingResetMinOAT,
    CoolingResetMaxOAT,
    HeatingResetMinOAT,
    HeatingResetMaxOAT,
    VVTBypassAirflow,
    VVTChangeoverTime,
    VentilationMaxCO2Differential,
    HumidifierMinRH,
    HumidifierElectricInput,
    HumidifierFuelInput,
    WaterCooledLoopMinSetpoint,
    HeatPumpLoopMinSetpoint,
    HeatPumpLoopMaxSetpoint,
    SupplyFanStaticPressure,
    SupplyFanBrakeHorsepower,
    SupplyFanMotorKW,
    HotDeckFanStaticPressure,
    HotDeckFanBrakeHorsepower,
    HotDeckFanMotorKW,
    ReturnFanStaticPressure,
    ReturnFanBrakeHorsepower,
    ReturnFanMotorKW,
    OccupiedHeatingSetpoint,
    ZoneMinAirflow,
    ZoneMinAirflowPerArea,
    ZoneMinAirflowPerPerson,
    ZoneMinAirflowPercent,
    ZoneMinAirflowAirChanges,
    SizingCoolingSupplyTemperature,
    SizingHeatingSupplyTemperature,
    SizingSupplyAirflow,
    SizingVentilationAirflow,
    SizingHotDeckAirflow,
    SizingChilledWaterDeltaT,
    SizingHotWaterDeltaT,
    SafetyCoolingSensible,
    SafetyCoolingLatent,
    SafetyHeating,
    ZoneSizingSupplyAirflow,
    ZoneSizingHeatingUnitCapacity,
    ZoneSizingReheatCoilCapacity,
    ZoneSizingTerminalFanAirflow,
    NumberOfZones,
    VentilationMinimumAirflow,
    VentilationDamperLeakRate,
    VentilationMinCO2Differential,
    VentilationOutdoorCO2Level,
    ReclaimThermalEfficiency,
    ReclaimInputPower,
    DehumidifierMaxRH,
    TemperingAverageZoneTemperature,
    SupplyDuctHeatGain,
    SupplyDuctLeakage,
    ReturnPlenumWallHeat,
    ReturnPlenumRoofHeat,
    ReturnPlenumLightingHeat,
    SupplyFanPartLoadPower,
    HotDeckFanPartLoadPower,
    ReturnFanPartLoadPower,
    ZoneDiversity,
    ZoneExhaustAirflow,
    ZoneExhaustFanPower,
    HeatingUnitTripTemperature,
};

// Which records of a system a limit reads: the system's one part, or every zone's.
enum class LimitPart {
    CoolingCoil,
    HeatingCoil,
    PrecoolCoil,
    PreheatCoil,
    Zone,
    SupplyFan,
    HotDeckFan,
    ReturnFan,
    Economizer,
    Ventilation,
    Humidifier,
    Dehumidifier,
    SystemSizing,    // the sizing a user keeps in place of the calculated
    MiscComponents,  // the condenser water loops of water-cooled units and heat pumps
    General,
    VentReclaim,
    SupplyDuct,
    ReturnPlenum,
    SafetyFactors,
    ZoneSizing  // every zone's sizing a user keeps
};
// Whether the part's record is each zone's.
constexpr bool IsZonePart(LimitPart part) {
    return part == LimitPart::Zone || part == LimitPart::ZoneSizing;
}

struct EditorLimit {
    EditorLimitId id;
    LimitPart part;
    const char* field;  // the field of the part's field table
    // The boxes of the editors that show the value, by control name, separated by spaces (a
    // control array's every element; the equipment editor's view of each unit that has it).
    const char* boxes;
    double min, max;      // stored (inch-pound) values
    int unitCode;         // the unit converter's code of the value
    const char* format;   // the editor's display format
    const char* label;    // the value as the user knows it
    bool simulationOnly;  // read by the simulation alone (the units' equipment data)
    // Held at its field's own range wherever the value is stored, not only where its editor
    // shows the box (a sizing's delta-T, a zone's diversity: the engines read them whatever
    // the system's configuration).
    bool heldWhereverStored;
    double display = 1.0;  // the box's value per stored unit (100 for a fraction shown in %)
    // A stored zero is a value never entered (a unit's compressor power, which nothing sizes):
    // the run's equipment check asks for it by name, so it is no breach here.
    bool zeroUnentered = false;
    // The display format in SI where it differs (a pressure in whole pascals); null: `format`.
    const char* formatSI = nullptr;
};

// Every limit, in EditorLimitId order.
std::span<const EditorLimit> AirSystemEditorLimits();
const EditorLimit& EditorLimitOf(EditorLimitId id);
// The editor box's validation tag, "min,max/format".
const std::string& EditorTag(EditorLimitId id);
// The tag of a box whose editor narrows a bound (a supply temperature above the zone's heating
// set point: `min` as the editor writes it, never below the limit's) or shows another format
// (whole pascals in SI); an empty part keeps the limit's own.
std::string EditorTagWith(EditorLimitId id, std::string_view min, std::string_view max = {},
                          std::string_view format = {});
// The limits of a fan's value box under each of its performance units.
struct FanValueLimits {
    EditorLimitId brakeHorsepower, staticPressure, motorKW;
};
// Central fan `f`'s (supply, hot deck, return), a zone's terminal fan's and its heating
// unit fan's.
FanValueLimits CentralFanValueLimits(int f);
FanValueLimits TerminalFanValueLimits();
FanValueLimits HeatingUnitFanValueLimits();
// The limit a fan's value box holds for a fan rated by `spec`; none for a code of no known
// performance units. The editors tag the box by it, the run check holds the stored value by it.
std::optional<EditorLimitId> FanValueLimit(FanPerformance spec, const FanValueLimits& l);
// The limit the cooling coil's design value box holds for a coil designed by `spec` (a supply
// temperature, an airflow, an airflow per floor area); none for a code of no known spec.
std::optional<EditorLimitId> CoolingDesignValueLimit(CoilDesignValueSpec spec);
// Whether a coil's reset box (`id`: the cooling or heating reset's supply temperature, or
// either of its outdoor temperatures) asks a value under capacity control `control`: the
// supply temperature under either reset, the outdoor temperatures under the outdoor air
// schedule's. The editors enable the box by it, the run check holds the value by it.
bool ResetAsks(EditorLimitId id, SupplyAirTempControl control);
// The value box's tag for a fan rated by `spec`: the limit of its brake horsepower, its static
// pressure or its motor kW, the pressure shown in whole pascals in SI.
std::string FanValueTag(FanPerformance spec, bool si, const FanValueLimits& l);
// The equipment views the air-system editor's five equipment buttons open for `sys`: the precool
// (or ventilation cooling) unit, the preheat (or ventilation heating) unit, the central (or
// terminal) cooling and heating units, and the miscellaneous components. A button is shown
// where the system has the unit; it opens view `type` in frame `frame`, none where both are 0.
// `listed` is the class the editor's list shows (the system's own once chosen).
struct EquipmentButton {
    bool shown = false;
    int frame = 0, type = 0;
};
std::array<EquipmentButton, 5> EquipmentButtonsOf(const AirSystemData& sys, EquipmentClass listed);
// Whether a shown button of `sys` opens view `type`.
bool OpensEquipmentView(const AirSystemData& sys, int type);

// How the sizing tab offers its value `i` (UserSizingBoxesOf) for `sys` of type `type` in the
// user's own sizing: a value that follows its coil typed where the system has the coil, else
// locked.
UserSizingBox UserSizingBoxOf(const AirSystemData& sys, SystemType type, int i);
// Whether zone `z`'s cell `column` of the zone sizing grid (its supply airflow, heating unit
// capacity, reheat coil capacity, and a fan-powered box's fan or a terminal unit's ventilation
// airflow) is the user's to type in their own sizing.
bool ZoneSizingCellTyped(const AirSystemData& sys, int z, int column);
// Whether `sys` has the component whose record `part` names (a coil, a fan, the economizer,
// the humidifier, the dehumidifier, the ventilation reclaim): the editor judges the
// component's boxes on OK, and the run check holds their values, only where it does. True
// for a part that is no component (the zones, the sizing, the system's general data).
bool ComponentPresent(LimitPart part, const AirSystemData& sys);
// Whether the ventilation's CO2 boxes (its two differentials and the outdoor level's) ask for
// values: where its dampers follow the CO2 sensor.
constexpr bool DampersFollowCO2(VentilationControl control) {
    return control == VentilationControl::CO2Sensor;
}
// Whether a type's central cooling coil bypasses part of its air and changes over between
// cooling and heating (VVT) instead of resetting its supply temperature: its two boxes under
// the capacity control ask the bypass airflow and the changeover time.
constexpr bool BypassesAndChangesOver(SystemType type) { return type == SystemType::VVT; }
// Whether the rows under a type's cooling capacity control ask a supply reset's values (the
// maximum supply temperature and the reset schedule's two outdoor temperatures): every type but
// VVT, whose rows ask its bypass airflow and changeover time, and four-pipe induction, whose
// first row is its ventilation sizing method. The editor shows the rows by it, the run check
// holds their values by it (each box as ResetAsks says under the coil's control).
constexpr bool CoolingResetRowsShown(SystemType type) {
    return !BypassesAndChangesOver(type) && type != SystemType::FourPipeInduction;
}
// Whether a system of class `cls` and type `type` has outdoor air of its own, which its
// ventilation data are about: a terminal-unit system through its common ventilation system,
// when it has one; induction units take theirs from the primary air. The editor judges the
// ventilation boxes on OK by it.
constexpr bool HasOwnOutdoorAir(EquipmentClass cls, SystemType type, bool commonVent) {
    return IsTerminalUnitClass(cls) ? commonVent : type != SystemType::FourPipeInduction;
}
// Whether such a system asks its CO2 differentials: on outdoor air of its own whose dampers
// follow the CO2 sensor. The editor enables the two boxes by it, the run check holds the
// maximum by it.
constexpr bool CO2DifferentialsAsked(EquipmentClass cls, SystemType type, bool commonVent,
                                     VentilationControl control) {
    return HasOwnOutdoorAir(cls, type, commonVent) && DampersFollowCO2(control);
}
// Whether a type serves one average zone temperature (kept as zone 1's occupied cooling set
// point) in place of each zone's thermostat set points: the tempering ventilation unit, whose
// supply fan frame asks it beside the fan's schedule. The editor shows those rows by it and
// takes no zone set point as a bound; the run check holds the average, or the zones' set
// points, by it.
constexpr bool ServesAverageZoneTemperature(SystemType type) {
    return type == SystemType::TemperingVentilation;
}
// Whether the heat pumps' loop floats between the two set points its view asks (a closed loop;
// an open one takes its water as the source gives it).
constexpr bool LoopFloatsBetweenSetpoints(WaterLoopConfiguration configuration) {
    return configuration != WaterLoopConfiguration::Open;
}
// The limit of the humidifier's input energy box for a humidifier of `source`: an electric or a
// fuel-fired one's (per pound of water); none where the humidifier takes its heat from the plant,
// whose box then asks nothing.
std::optional<EditorLimitId> HumidifierInputLimit(HeatSource source);
// The limit of a zone's minimum airflow given as `spec` says.
EditorLimitId MinAirflowLimit(MinAirflowSpec spec);
// How far limit `id`'s value is kept from `field` (of its own record, a coil's or every zone's):
// that value plus the offset is its bound (+10 for the maximum CO2 differential over the minimum,
// -0.02 for the humidifier's humidity under the dehumidifier's). The editors narrow their boxes
// by it, the run check holds stored values to it.
double EditorBoundOffset(EditorLimitId id, std::string_view field);
// A bound as an editor's tag writes it: "35", "9000000", ".01".
std::string EditorTagBound(double v);
// The record of a part a limit reads: the system's one, or zone `z`'s.
const Record& LimitRecord(const AirSystemData& sys, LimitPart part, int z);
// The field table of a limit's part.
const Schema& SchemaOf(LimitPart part);
// Whether the editor holds `sys` to the limit (the box is the one it shows for the system): a
// limit held at its field's own range wherever stored always, any other by its one rule of
// where its box is shown, written from the selectors above and the editors' own rules
// (EquipmentButtonsOf, UserSizingBoxOf, ZoneSizingCellTyped, ComponentPresent).
bool LimitApplies(const EditorLimit& limit, const AirSystemData& sys);
// Whether it holds zone `z` of such a system to a zone's limit (a terminal's or heating unit's
// fan efficiency only where the zone's fan is given by its static pressure, the one case the
// run reads it; its fan value by the limit of the units the zone gives it in; a supply
// temperature only where the zone's terminal or heating unit has a fan); true for a limit of
// a system part.
bool LimitAppliesToZone(const EditorLimit& limit, const AirSystemData& sys, int z);

// The bounds limit `limit` holds the value of `sys`'s record (zone `z`'s for a zone's limit) to:
// its own, narrowed where its editor takes a bound from another value, in stored units.
struct LimitBounds {
    double min, max;
};
LimitBounds EditorBounds(const EditorLimit& limit, const AirSystemData& sys, int z);
// Whether every bound `sys` narrows the limit by comes from another value of the same record (the
// economizer's lower cutoff by its upper one), which its editor holds by that box's check when
// the box is left rather than by the box's own limits.
bool BoundFromOwnRecord(const EditorLimit& limit, const AirSystemData& sys);
// Whether `box` is one of the boxes that show the limit's value.
bool ShownIn(const EditorLimit& limit, std::string_view box);

// One stored value outside its limit: the record (0 for a system part, else the zone), the
// value and the bounds it broke. A box the editor bounds by another value of the same record
// (a lower cutoff by the upper one, a supply temperature by the zone's heating set point) is
// held to it where it is the narrower; `minFrom` / `maxFrom` then name that value.
struct LimitBreach {
    const EditorLimit* limit;
    int zone;
    double value;
    double min, max;
    const char* minFrom = nullptr;
    const char* maxFrom = nullptr;
    int element = 0;  // the element of an array field (1..), 0 for a single value
};
// Every value of `sys` that its editor would refuse and that a design (or, with `simulation`,
// a simulation) reads, in table then zone order; a zero never entered is left to the check
// that asks for it.
std::vector<LimitBreach> EditorLimitBreaches(const AirSystemData& sys, bool simulation = true);
// "the heat pump's heating design entering water temperature (ZoneData.TermHeatingDesignOAT) of
// zone 2 is 0.0 °F; its editor allows 40.0 °F to 95.0 °F": the run error's text of a breach,
// each quantity stated by `quantity` (stored value, unit code) in the project's units, a bound
// taken from another value followed by its name ("71.0 °F (above the zone's occupied heating
// set point)").
std::string DescribeBreach(const LimitBreach& breach,
                           const std::function<std::string(double, int)>& quantity);

}  // namespace m44::items
