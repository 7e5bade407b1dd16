// The kinds of an air system by name: equipment classes, system types, supply terminals, zone
// heating units, cooling and heat sources and hourly output ids, each with the code the item
// record stores, and the questions every part of the program asks about them. Code outside the
// stored records compares kinds only by these names (scripts/check-layers refuses a bare number),
// so that a mend made for one spelling of "a terminal-unit system" reaches every place that means
// it.
//
// Every set but the output ids is a scoped enumeration (platform/items/Kinds.h): the parts read
// and write them, a comparison with a bare number does not compile, and a range of a set is one
// of the named questions below, never spelled at its use (scripts/kind_literals.py refuses an
// ordering of members outside the kinds headers). A stored code outside its set simply answers
// false to every question.
#pragma once

#include <span>

#include "platform/items/FieldTable.h"
#include "platform/items/Kinds.h"

namespace m44 {

// `AirSystemGeneral.EquipmentClass`.
enum class EquipmentClass : long {
    Undefined = 1,
    PackagedRooftop = 2,
    PackagedVertical = 3,
    SplitAirHandler = 4,
    ChilledWaterAirHandler = 5,
    TerminalUnits = 6,
};
template <>
struct KindMembers<EquipmentClass> {
    static constexpr EquipmentClass members[] = {EquipmentClass::Undefined,
                                                 EquipmentClass::PackagedRooftop,
                                                 EquipmentClass::PackagedVertical,
                                                 EquipmentClass::SplitAirHandler,
                                                 EquipmentClass::ChilledWaterAirHandler,
                                                 EquipmentClass::TerminalUnits};
};

// `AirSystemGeneral.SystemType`. The editor never offers ConvectiveCoolingHeating; a stored or
// translated system can carry it.
enum class SystemType : long {
    SingleZoneCAV = 1,
    CAVTerminalReheat = 2,
    TwoDeckMultizone = 3,
    ThreeDeckMultizone = 4,
    DualDuctCAV = 5,
    TemperingVentilation = 6,
    FourPipeInduction = 7,
    VAV = 8,
    OneFanDualDuctVAV = 9,
    TwoFanDualDuctVAV = 10,
    VVT = 11,
    PackagedDXFanCoil = 12,
    SplitDXFanCoil = 13,
    WaterSourceHeatPump = 14,
    TwoPipeFanCoil = 15,
    FourPipeFanCoil = 16,
    ConvectiveCoolingHeating = 17,
};
template <>
struct KindMembers<SystemType> {
    static constexpr SystemType members[] = {SystemType::SingleZoneCAV,
                                             SystemType::CAVTerminalReheat,
                                             SystemType::TwoDeckMultizone,
                                             SystemType::ThreeDeckMultizone,
                                             SystemType::DualDuctCAV,
                                             SystemType::TemperingVentilation,
                                             SystemType::FourPipeInduction,
                                             SystemType::VAV,
                                             SystemType::OneFanDualDuctVAV,
                                             SystemType::TwoFanDualDuctVAV,
                                             SystemType::VVT,
                                             SystemType::PackagedDXFanCoil,
                                             SystemType::SplitDXFanCoil,
                                             SystemType::WaterSourceHeatPump,
                                             SystemType::TwoPipeFanCoil,
                                             SystemType::FourPipeFanCoil,
                                             SystemType::ConvectiveCoolingHeating};
};

// `ZoneData.TerminalType`. The air-system engine's supply terminal is this type.
enum class SupplyTerminal : long {
    Diffuser = 1,
    DiffuserReheat = 2,
    VAVBox = 3,
    VAVBoxReheat = 4,
    SeriesFanPoweredBox = 5,
    ParallelFanPoweredBox = 6,
    VAVMixingBox = 7,
    CAVMixingBox = 8,
    CAVMixingBoxReheat = 9,
    Induction = 10,
    FanCoil = 11,
    VVT = 12,
};
template <>
struct KindMembers<SupplyTerminal> {
    static constexpr SupplyTerminal members[] = {SupplyTerminal::Diffuser,
                                                 SupplyTerminal::DiffuserReheat,
                                                 SupplyTerminal::VAVBox,
                                                 SupplyTerminal::VAVBoxReheat,
                                                 SupplyTerminal::SeriesFanPoweredBox,
                                                 SupplyTerminal::ParallelFanPoweredBox,
                                                 SupplyTerminal::VAVMixingBox,
                                                 SupplyTerminal::CAVMixingBox,
                                                 SupplyTerminal::CAVMixingBoxReheat,
                                                 SupplyTerminal::Induction,
                                                 SupplyTerminal::FanCoil,
                                                 SupplyTerminal::VVT};
};

// `ZoneData.HeatingUnitType`. The air-system engine's zone heating unit is this type.
enum class ZoneHeatingUnit : long {
    None = 0,
    BaseboardOATControl = 1,
    FanCoilOATControl = 2,
    BaseboardTstatControl = 3,
    FanCoilTstatControl = 4,
};
template <>
struct KindMembers<ZoneHeatingUnit> {
    static constexpr ZoneHeatingUnit members[] = {
        ZoneHeatingUnit::None, ZoneHeatingUnit::BaseboardOATControl,
        ZoneHeatingUnit::FanCoilOATControl, ZoneHeatingUnit::BaseboardTstatControl,
        ZoneHeatingUnit::FanCoilTstatControl};
};

// Cooling sources: `CoolingCoilData.Source`, the precool coil's source,
// `ZoneComponentsData.TerminalCoolingSource`.
enum class CoolingSource : long {
    Any = 0,
    AirCooledDX = 1,
    WaterCooledDX = 2,
    ChilledWater = 3,
};
template <>
struct KindMembers<CoolingSource> {
    static constexpr CoolingSource members[] = {CoolingSource::Any, CoolingSource::AirCooledDX,
                                                CoolingSource::WaterCooledDX,
                                                CoolingSource::ChilledWater};
};

// Heat sources: `HeatingCoilData.Source`, the preheat coil's source,
// `ZoneComponentsData.TerminalHeatSource` and `ZoneUnitHeatSource`; the humidifier's
// `EnergySource` uses codes 3 to 8 of the same set.
enum class HeatSource : long {
    Any = 0,
    AirSourceHeatPump = 1,
    WaterSourceHeatPump = 2,
    ElectricResistance = 3,
    NaturalGas = 4,
    FuelOil = 5,
    Propane = 6,
    HotWater = 7,
    Steam = 8,
};
template <>
struct KindMembers<HeatSource> {
    static constexpr HeatSource members[] = {HeatSource::Any,
                                             HeatSource::AirSourceHeatPump,
                                             HeatSource::WaterSourceHeatPump,
                                             HeatSource::ElectricResistance,
                                             HeatSource::NaturalGas,
                                             HeatSource::FuelOil,
                                             HeatSource::Propane,
                                             HeatSource::HotWater,
                                             HeatSource::Steam};
};

// `FanData.FanType`: 0 no fan, then the fan kinds of the editor's list. The air-system
// engine's fan type is this type.
enum class FanType : long {
    NotUsed = 0,
    ForwardCurved = 1,
    FCDampers = 2,
    FCVariableFrequency = 3,
    FCVariableSpeed = 4,
    FCInletVanes = 5,
    BackwardInclined = 6,
    BIInletVanes = 7,
    BIVariableFrequency = 8,
    BIVariableSpeed = 9,
    ControlledPitchAxial = 10,
    UserDefined = 11,
};
template <>
struct KindMembers<FanType> {
    static constexpr FanType members[] = {FanType::NotUsed,
                                          FanType::ForwardCurved,
                                          FanType::FCDampers,
                                          FanType::FCVariableFrequency,
                                          FanType::FCVariableSpeed,
                                          FanType::FCInletVanes,
                                          FanType::BackwardInclined,
                                          FanType::BIInletVanes,
                                          FanType::BIVariableFrequency,
                                          FanType::BIVariableSpeed,
                                          FanType::ControlledPitchAxial,
                                          FanType::UserDefined};
};

// Hourly output ids: `AirSystemGeneral.OutputFlag`, `PlantGeneral.OutputFlag` and the rows of
// the output table (platform/items/data/output_flags.csv), each named after its label.
struct OutputId {
    enum Code : int {
        CentralCoolingCoilLoad = 1,
        CentralCoolingCoilLoadChilledWater = 2,
        PrecoolCoilLoad = 11,
        PrecoolCoilLoadChilledWater = 12,
        TerminalCoolingLoad = 21,
        TerminalCoolingLoadChilledWater = 22,
        WSHPCoolingLoad = 23,
        CentralHeatingCoilLoad = 31,
        CentralHeatingCoilLoadHotWater = 32,
        CentralHeatingCoilLoadSteam = 33,
        PreheatCoilLoad = 41,
        PreheatCoilLoadHotWater = 42,
        PreheatCoilLoadSteam = 43,
        TerminalHeatingLoad = 51,
        TerminalHeatingLoadHotWater = 52,
        TerminalHeatingLoadSteam = 53,
        WSHPHeatingLoad = 54,
        ZoneHeatingUnitLoad = 61,
        ZoneHeatingUnitLoadHotWater = 62,
        ZoneHeatingUnitLoadSteam = 63,
        HumidifierWater = 71,
        HumidifierLoad = 72,
        HumidifierLoadSteam = 73,
        CentralASHPAuxiliaryHeatingLoad = 81,
        TerminalASHPAuxiliaryHeatingLoad = 91,
        WSHPAuxiliaryHeatingLoad = 92,
        CentralCoolingUnitLoadMet = 111,
        PrecoolUnitLoadMet = 112,
        TerminalCoolingUnitLoadMet = 113,
        WSHPCoolingLoadMet = 114,
        CentralHeatingUnitLoadMet = 121,
        PreheatUnitLoadMet = 122,
        TerminalHeatingUnitLoadMet = 123,
        WSHPHeatingLoadMet = 125,
        SupplyFan = 151,
        HotDeckSupplyFan = 152,
        ReturnFan = 153,
        TerminalFans = 154,
        ZoneHeatingUnitFans = 155,
        ExhaustFans = 156,
        SupplyFanConstantVolume = 157,
        ReturnFanConstantVolume = 158,
        HeatRecoveryVentilator = 159,
        HumidifierElectric = 160,
        HumidifierNaturalGas = 171,
        HumidifierFuelOil = 172,
        HumidifierPropane = 173,
        CentralCoolingCompressor = 201,
        WSHPCoolingCompressors = 202,
        TerminalCoolingCompressors = 206,
        PrecoolCompressor = 211,
        CentralHeatPumpCompressor = 221,
        TerminalHeatPumpCompressors = 231,
        WSHPHeatingCompressors = 232,
        CentralElectricHeating = 251,
        PreheatElectric = 252,
        TerminalHeatingElectric = 253,
        ZoneHeatingUnitsElectric = 254,
        CentralASHPAuxiliaryElectric = 255,
        TerminalASHPAuxiliaryElectric = 256,
        WSHPLoopBoilerElectric = 258,
        CentralHeatingNaturalGas = 261,
        PreheatNaturalGas = 262,
        TerminalHeatingNaturalGas = 263,
        ZoneHeatingUnitsNaturalGas = 264,
        CentralASHPAuxiliaryNaturalGas = 265,
        TerminalASHPAuxiliaryNaturalGas = 266,
        CentralHeatingFuelOil = 271,
        PreheatFuelOil = 272,
        TerminalHeatingFuelOil = 273,
        ZoneHeatingUnitsFuelOil = 274,
        CentralASHPAuxiliaryFuelOil = 275,
        TerminalASHPAuxiliaryFuelOil = 276,
        CentralHeatingPropane = 281,
        PreheatPropane = 282,
        TerminalHeatingPropane = 283,
        ZoneHeatingUnitsPropane = 284,
        CentralASHPAuxiliaryPropane = 285,
        TerminalASHPAuxiliaryPropane = 286,
        CentralHeatingMiscElectric = 291,
        PreheatMiscElectric = 292,
        TerminalHeatingMiscElectric = 293,
        CentralHeatPumpMiscElectric = 295,
        TerminalHeatPumpMiscElectric = 296,
        WSHPAuxiliaryHeatingLoadLoop = 312,
        WSHPLoopBoilerRemoteHotWater = 501,
        WSHPLoopBoilerAccessories = 503,
        WSHPLoopBoilerNaturalGas = 511,
        WSHPLoopBoilerFuelOil = 512,
        WSHPLoopBoilerPropane = 513,
        WaterCooledDXTowerFan = 711,
        WSHPLoopTowerFan = 721,
        CondenserWaterPump = 801,
        Lighting = 1001,
        ElectricEquipment = 1002,
        PlantLoad = 2001,
        PlantUnmetLoad = 2002,
        FreeCoolingLoad = 2003,
        ChillersElectric = 2101,
        ChillersNaturalGas = 2102,
        ChillersFuelOil = 2103,
        ChillersPropane = 2104,
        ChillersRemoteHotWater = 2105,
        ChillersRemoteSteam = 2106,
        CoolingTowerFans = 2201,
        PrimaryPumps = 2301,
        SecondaryPumps = 2302,
        CondenserWaterPumps = 2303,
        BoilersElectric = 2401,
        BoilersNaturalGas = 2402,
        BoilersFuelOil = 2403,
        BoilersPropane = 2404,
        BoilersRemoteHotWater = 2405,
        BoilersRemoteSteam = 2406,
        BoilerAccessories = 2411,
        RemoteChilledWater = 2501,
        RemoteHotWater = 2502,
        RemoteSteam = 2503,
    };
};

// ---- System types ----

// The central air-handler types 1 to 11: one air handler with central coils and fans.
constexpr bool IsCentralSystem(SystemType t) {
    return t >= SystemType::SingleZoneCAV && t <= SystemType::VVT;
}
// The terminal-unit types of equipment class 6, 12 to 16: a packaged unit or fan coil in each
// zone, with direct ventilation or a common ventilation system.
constexpr bool IsTerminalUnitSystem(SystemType t) {
    return t >= SystemType::PackagedDXFanCoil && t <= SystemType::FourPipeFanCoil;
}
// The terminal-unit types and convective cooling & heating, 12 to 17: every type whose zones
// hold their own cooling and heating equipment, the central part being ventilation only.
constexpr bool HasZoneEquipment(SystemType t) {
    return t >= SystemType::PackagedDXFanCoil && t <= SystemType::ConvectiveCoolingHeating;
}
// Zone equipment on the plant's water loops, 15 to 17: the 2- and 4-pipe fan coils and the
// convective panels (no compressor in the zone; heat from electricity, hot water or steam).
constexpr bool HasHydronicZoneEquipment(SystemType t) {
    return t == SystemType::TwoPipeFanCoil || t == SystemType::FourPipeFanCoil ||
           t == SystemType::ConvectiveCoolingHeating;
}
// Types whose number of zones is fixed at one.
constexpr bool IsSingleZoneType(SystemType t) {
    return t == SystemType::SingleZoneCAV || t == SystemType::TemperingVentilation;
}
// The packaged DX terminal units (zone units with their own compressor), 12 and 13.
constexpr bool IsDXTerminalUnit(SystemType t) {
    return t == SystemType::PackagedDXFanCoil || t == SystemType::SplitDXFanCoil;
}
// Fan coils on a chilled and hot water loop, 15 and 16.
constexpr bool IsFanCoilSystem(SystemType t) {
    return t == SystemType::TwoPipeFanCoil || t == SystemType::FourPipeFanCoil;
}
// The 2-pipe fan coil: one water loop switched between cooling and heating.
constexpr bool IsTwoPipe(SystemType t) { return t == SystemType::TwoPipeFanCoil; }
// Types with a hot deck or bypass deck beside the cold deck, one fan for both: 3, 4, 5, 9.
constexpr bool IsOneFanDualDeck(SystemType t) {
    return t == SystemType::TwoDeckMultizone || t == SystemType::ThreeDeckMultizone ||
           t == SystemType::DualDuctCAV || t == SystemType::OneFanDualDuctVAV;
}
// Every dual-deck type, 3, 4, 5, 9 and 10 (10 with a fan for each deck).
constexpr bool IsDualDeck(SystemType t) {
    return IsOneFanDualDeck(t) || t == SystemType::TwoFanDualDuctVAV;
}
// The constant-volume multizone and dual-duct types, 3, 4, 5.
constexpr bool IsCAVDualDeck(SystemType t) {
    return t == SystemType::TwoDeckMultizone || t == SystemType::ThreeDeckMultizone ||
           t == SystemType::DualDuctCAV;
}
// The variable-volume central types, 8 to 11: VAV, both dual-duct VAV types and VVT.
constexpr bool IsVariableVolume(SystemType t) {
    return t >= SystemType::VAV && t <= SystemType::VVT;
}
// Types whose zones take their air through plain diffusers (with or without reheat), 1 to 4:
// the single-zone and terminal-reheat systems and both multizone types.
constexpr bool SuppliesThroughDiffusers(SystemType t) {
    return t == SystemType::SingleZoneCAV || t == SystemType::CAVTerminalReheat ||
           t == SystemType::TwoDeckMultizone || t == SystemType::ThreeDeckMultizone;
}
// Constant-volume types whose zones each take a fixed share of the central fan's air, 1 to 5
// and 7: the diffuser and dual-duct systems and the induction system (the zone airflows add up
// to the supply fan's, and the zone dampers hold their design positions). Tempering
// ventilation's single zone floats on outdoor air instead.
constexpr bool HasConstantZoneAirflow(SystemType t) {
    return SuppliesThroughDiffusers(t) || t == SystemType::DualDuctCAV ||
           t == SystemType::FourPipeInduction;
}
// Central air handlers that mix return with outdoor air and feed the zones' supply terminals,
// 1 to 5 and 8 to 11: every central type but tempering ventilation (outdoor air only) and the
// induction system (its primary air goes to induction units). Their preconditioning coils may
// sit before or after the mixing point, and their zones' terminals are sized.
constexpr bool IsMixedAirCentralSystem(SystemType t) {
    return IsCentralSystem(t) && t != SystemType::TemperingVentilation &&
           t != SystemType::FourPipeInduction;
}
// Types whose central cooling coil is part of the system (the checklist's cooling entry is
// optional or required): every central type but tempering ventilation.
constexpr bool HasCentralCooling(SystemType t) {
    return IsCentralSystem(t) && t != SystemType::TemperingVentilation;
}
// Types whose central cooling coil may be sized by a supply airflow (cfm or cfm per floor
// area, `CoolingCoilData.DesignValueSpec` 1 or 2) in place of a supply temperature: the
// constant-volume types 1 and 2, whose editor offers the choice. The other central types with
// a cooling coil size it by its supply temperature alone and would read an airflow as degrees;
// the run refuses such a coil.
constexpr bool CoolingSizedByAirflow(SystemType t) {
    return t == SystemType::SingleZoneCAV || t == SystemType::CAVTerminalReheat;
}

// ---- Equipment classes ----

constexpr bool IsTerminalUnitClass(EquipmentClass c) { return c == EquipmentClass::TerminalUnits; }
// The central air-handler classes 1 to 5.
constexpr bool IsCentralClass(EquipmentClass c) {
    return c == EquipmentClass::Undefined || c == EquipmentClass::PackagedRooftop ||
           c == EquipmentClass::PackagedVertical || c == EquipmentClass::SplitAirHandler ||
           c == EquipmentClass::ChilledWaterAirHandler;
}

// ---- Supply terminals ----

// Terminals with a reheat coil: 2, 4, 5, 6, 9.
constexpr bool HasReheat(SupplyTerminal terminal) {
    return terminal == SupplyTerminal::DiffuserReheat || terminal == SupplyTerminal::VAVBoxReheat ||
           terminal == SupplyTerminal::SeriesFanPoweredBox ||
           terminal == SupplyTerminal::ParallelFanPoweredBox ||
           terminal == SupplyTerminal::CAVMixingBoxReheat;
}
// Fan-powered mixing boxes, 5 and 6: they draw plenum air with their own fan, also while the
// central fan is off.
constexpr bool IsFanPoweredBox(SupplyTerminal terminal) {
    return terminal == SupplyTerminal::SeriesFanPoweredBox ||
           terminal == SupplyTerminal::ParallelFanPoweredBox;
}
// The variable-volume boxes a VAV system sizes, 3 to 6: VAV boxes with or without reheat and
// the fan-powered boxes.
constexpr bool IsVAVBoxTerminal(SupplyTerminal terminal) {
    return terminal == SupplyTerminal::VAVBox || terminal == SupplyTerminal::VAVBoxReheat ||
           IsFanPoweredBox(terminal);
}
// Terminals with a fan of their own: the fan-powered boxes and the fan coil.
constexpr bool HasTerminalFan(SupplyTerminal terminal) {
    return IsFanPoweredBox(terminal) || terminal == SupplyTerminal::FanCoil;
}

// ---- Zone heating units ----

// Units switched by the outdoor air temperature, 1 and 2.
constexpr bool IsOATControlledUnit(ZoneHeatingUnit unit) {
    return unit == ZoneHeatingUnit::BaseboardOATControl ||
           unit == ZoneHeatingUnit::FanCoilOATControl;
}
// Units switched by the room thermostat, 3 and 4.
constexpr bool IsThermostatControlledUnit(ZoneHeatingUnit unit) {
    return unit == ZoneHeatingUnit::BaseboardTstatControl ||
           unit == ZoneHeatingUnit::FanCoilTstatControl;
}
// Units with a fan, 2 and 4.
constexpr bool IsFanCoilUnit(ZoneHeatingUnit unit) {
    return unit == ZoneHeatingUnit::FanCoilOATControl ||
           unit == ZoneHeatingUnit::FanCoilTstatControl;
}

// ---- Sources ----

// DX cooling (air- or water-cooled), 1 and 2.
constexpr bool IsDXCooling(CoolingSource source) {
    return source == CoolingSource::AirCooledDX || source == CoolingSource::WaterCooledDX;
}
// Heat pumps, 1 and 2.
constexpr bool IsHeatPump(HeatSource source) {
    return source == HeatSource::AirSourceHeatPump || source == HeatSource::WaterSourceHeatPump;
}
// Burners, 4 to 6.
constexpr bool IsCombustion(HeatSource source) {
    return source == HeatSource::NaturalGas || source == HeatSource::FuelOil ||
           source == HeatSource::Propane;
}
// Heat from a plant's water or steam loop, 7 and 8.
constexpr bool IsPlantHeat(HeatSource source) {
    return source == HeatSource::HotWater || source == HeatSource::Steam;
}
// Coils a chilled-water loop serves: chilled water, or no source named (a design calculation
// takes an unnamed source to be the plant's).
constexpr bool TakesChilledWater(CoolingSource source) {
    return source == CoolingSource::Any || source == CoolingSource::ChilledWater;
}
// Coils a hot-water loop serves: hot water, or no source named.
constexpr bool TakesHotWater(HeatSource source) {
    return source == HeatSource::Any || source == HeatSource::HotWater;
}
// Coils a plant's hot water or steam serves, or with no source named.
constexpr bool TakesPlantHeat(HeatSource source) {
    return source == HeatSource::Any || IsPlantHeat(source);
}

}  // namespace m44

namespace m44::items::field_types {
using FanTypeKind = KindField<::m44::FanType>;
using CoolingSourceKind = KindField<::m44::CoolingSource>;
using HeatSourceKind = KindField<::m44::HeatSource>;
using ZoneHeatingUnitKind = KindField<::m44::ZoneHeatingUnit>;
using SupplyTerminalKind = KindField<::m44::SupplyTerminal>;
using EquipmentClassKind = KindField<::m44::EquipmentClass>;
using SystemTypeKind = KindField<::m44::SystemType>;
// The humidifier's energy source, a heat source stored as an Integer.
using HumidifierSourceKind = KindField<::m44::HeatSource, FieldType::Integer>;
}  // namespace m44::items::field_types

// ---- Controls of the central coils ----

namespace m44 {

// `CoolingCoilData.CapacityControl`, `HeatingCoilData.CapacityControl`: how a central coil
// holds its supply air temperature. The air-system engine's supply-air temperature control is
// this type.
enum class SupplyAirTempControl : long {
    ConstantTempFanCycled = 0,
    ConstantTempFanOn = 1,
    CycledOrStagedCoilFanOn = 2,
    ResetGreatestZoneDemand = 3,
    ResetOutdoorAirSchedule = 4,
};
template <>
struct KindMembers<SupplyAirTempControl> {
    static constexpr SupplyAirTempControl members[] = {
        SupplyAirTempControl::ConstantTempFanCycled, SupplyAirTempControl::ConstantTempFanOn,
        SupplyAirTempControl::CycledOrStagedCoilFanOn,
        SupplyAirTempControl::ResetGreatestZoneDemand,
        SupplyAirTempControl::ResetOutdoorAirSchedule};
};

// The controls that reset the supply temperature between its design value and a limit, 3 and
// 4: the limit's box is theirs.
constexpr bool IsSupplyTempReset(SupplyAirTempControl control) {
    return control == SupplyAirTempControl::ResetGreatestZoneDemand ||
           control == SupplyAirTempControl::ResetOutdoorAirSchedule;
}
// The controls that keep the fan on while the coil follows the load, 2 to 4 (a heating coil
// set to constant temperature takes the cooling coil's when the cooling coil changes to one).
constexpr bool FollowsLoadWithFanOn(SupplyAirTempControl control) {
    return control == SupplyAirTempControl::CycledOrStagedCoilFanOn || IsSupplyTempReset(control);
}
namespace detail {
using C = SupplyAirTempControl;
inline constexpr C kSingleZoneControls[] = {C::ConstantTempFanCycled, C::CycledOrStagedCoilFanOn,
                                            C::ResetGreatestZoneDemand, C::ResetOutdoorAirSchedule};
inline constexpr C kConstantControls[] = {C::ConstantTempFanOn};
inline constexpr C kCentralControls[] = {C::ConstantTempFanOn, C::CycledOrStagedCoilFanOn,
                                         C::ResetGreatestZoneDemand, C::ResetOutdoorAirSchedule};
}  // namespace detail
// The cooling coil's capacity controls the editor offers a system of type `t`, in the order
// of its list: only a single-zone unit cycles its fan, and four-pipe induction and VVT hold a
// constant temperature.
constexpr std::span<const SupplyAirTempControl> CoolingControlsOffered(SystemType t) {
    if (t == SystemType::SingleZoneCAV) return detail::kSingleZoneControls;
    if (t == SystemType::FourPipeInduction || t == SystemType::VVT)
        return detail::kConstantControls;
    return detail::kCentralControls;
}

}  // namespace m44

// ---- Ventilation and economizer ----

namespace m44 {

// `VentilationData.AirflowControl`: how the outdoor airflow is set. The air-system engine's
// ventilation control is this type.
enum class VentilationControl : long {
    Proportional = 1,
    Constant = 2,
    Scheduled = 3,
    CO2Sensor = 4,
};
template <>
struct KindMembers<VentilationControl> {
    static constexpr VentilationControl members[] = {
        VentilationControl::Proportional, VentilationControl::Constant,
        VentilationControl::Scheduled, VentilationControl::CO2Sensor};
};

// `VentReclaimData.ReclaimType`. The air-system engine's ventilation reclaim is this type.
enum class VentilationReclaim : long {
    Unused = 0,
    Sensible = 1,
    SensibleLatent = 2,
};
template <>
struct KindMembers<VentilationReclaim> {
    static constexpr VentilationReclaim members[] = {VentilationReclaim::Unused,
                                                     VentilationReclaim::Sensible,
                                                     VentilationReclaim::SensibleLatent};
};

// `EconomizerData.ControlType`. The air-system engine's economizer control is this type.
enum class EconomizerControl : long {
    None = 0,
    IntegratedEnthalpy = 1,
    IntegratedDryBulb = 2,
    NonIntegratedDryBulb = 3,
};
template <>
struct KindMembers<EconomizerControl> {
    static constexpr EconomizerControl members[] = {
        EconomizerControl::None, EconomizerControl::IntegratedEnthalpy,
        EconomizerControl::IntegratedDryBulb, EconomizerControl::NonIntegratedDryBulb};
};

}  // namespace m44

namespace m44::items::field_types {
using SupplyAirTempControlKind = KindField<::m44::SupplyAirTempControl>;
using VentilationControlKind = KindField<::m44::VentilationControl>;
using VentilationReclaimKind = KindField<::m44::VentilationReclaim>;
using EconomizerControlKind = KindField<::m44::EconomizerControl>;
}  // namespace m44::items::field_types

// ---- Fans ----

namespace m44 {

// `FanData.Configuration`: where the supply fan stands against the cooling coil. The
// air-system engine's fan configuration is this type.
enum class FanConfiguration : long {
    BlowThrough = 0,
    DrawThrough = 1,
};
template <>
struct KindMembers<FanConfiguration> {
    static constexpr FanConfiguration members[] = {FanConfiguration::BlowThrough,
                                                   FanConfiguration::DrawThrough};
};

}  // namespace m44

namespace m44::items::field_types {
using FanConfigurationKind = KindField<::m44::FanConfiguration>;
}  // namespace m44::items::field_types

namespace m44 {

// `FanData.PerformanceSpec`, `ZoneData.TerminalFanSpec`, `ZoneData.HeatingUnitFanSpec`: what a
// fan's performance value gives, its brake horsepower, its total static pressure or its motor
// kW. The air-system engine's fan performance units are this type.
enum class FanPerformance : long {
    BrakeHorsepower = 0,
    StaticPressure = 1,
    MotorKW = 2,
};
template <>
struct KindMembers<FanPerformance> {
    static constexpr FanPerformance members[] = {
        FanPerformance::BrakeHorsepower, FanPerformance::StaticPressure, FanPerformance::MotorKW};
};

}  // namespace m44

namespace m44::items::field_types {
using FanPerformanceKind = KindField<::m44::FanPerformance>;
}  // namespace m44::items::field_types
