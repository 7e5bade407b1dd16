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

#include <array>
#include <span>

#include "platform/items/FieldTable.h"
#include "platform/items/Kinds.h"

namespace m44 {

// `AirSystemGeneral.EquipmentClass`.
#define M44_EQUIPMENT_CLASS_MEMBERS(X) \
    X(Undefined, 1)                    \
    X(PackagedRooftop, 2)              \
    X(PackagedVertical, 3)             \
    X(SplitAirHandler, 4)              \
    X(ChilledWaterAirHandler, 5)       \
    X(TerminalUnits, 6)
M44_KIND_SET(EquipmentClass, M44_EQUIPMENT_CLASS_MEMBERS);

// `AirSystemGeneral.SystemType`. The editor never offers ConvectiveCoolingHeating; a stored or
// translated system can carry it.
#define M44_SYSTEM_TYPE_MEMBERS(X) \
    X(SingleZoneCAV, 1)            \
    X(CAVTerminalReheat, 2)        \
    X(TwoDeckMultizone, 3)         \
    X(ThreeDeckMultizone, 4)       \
    X(DualDuctCAV, 5)              \
    X(TemperingVentilation, 6)     \
    X(FourPipeInduction, 7)        \
    X(VAV, 8)                      \
    X(OneFanDualDuctVAV, 9)        \
    X(TwoFanDualDuctVAV, 10)       \
    X(VVT, 11)                     \
    X(PackagedDXFanCoil, 12)       \
    X(SplitDXFanCoil, 13)          \
    X(WaterSourceHeatPump, 14)     \
    X(TwoPipeFanCoil, 15)          \
    X(FourPipeFanCoil, 16)         \
    X(ConvectiveCoolingHeating, 17)
M44_KIND_SET(SystemType, M44_SYSTEM_TYPE_MEMBERS);

// `ZoneData.TerminalType`. The air-system engine's supply terminal is this type.
#define M44_SUPPLY_TERMINAL_MEMBERS(X) \
    X(Diffuser, 1)                     \
    X(DiffuserReheat, 2)               \
    X(VAVBox, 3)                       \
    X(VAVBoxReheat, 4)                 \
    X(SeriesFanPoweredBox, 5)          \
    X(ParallelFanPoweredBox, 6)        \
    X(VAVMixingBox, 7)                 \
    X(CAVMixingBox, 8)                 \
    X(CAVMixingBoxReheat, 9)           \
    X(Induction, 10)                   \
    X(FanCoil, 11)                     \
    X(VVT, 12)
M44_KIND_SET(SupplyTerminal, M44_SUPPLY_TERMINAL_MEMBERS);

// `ZoneData.HeatingUnitType`. The air-system engine's zone heating unit is this type.
#define M44_ZONE_HEATING_UNIT_MEMBERS(X) \
    X(None, 0)                           \
    X(BaseboardOATControl, 1)            \
    X(FanCoilOATControl, 2)              \
    X(BaseboardTstatControl, 3)          \
    X(FanCoilTstatControl, 4)
M44_KIND_SET(ZoneHeatingUnit, M44_ZONE_HEATING_UNIT_MEMBERS);

// Cooling sources: `CoolingCoilData.Source`, the precool coil's source,
// `ZoneComponentsData.TerminalCoolingSource`.
#define M44_COOLING_SOURCE_MEMBERS(X) \
    X(Any, 0)                         \
    X(AirCooledDX, 1)                 \
    X(WaterCooledDX, 2)               \
    X(ChilledWater, 3)
M44_KIND_SET(CoolingSource, M44_COOLING_SOURCE_MEMBERS);

// Heat sources: `HeatingCoilData.Source`, the preheat coil's source,
// `ZoneComponentsData.TerminalHeatSource` and `ZoneUnitHeatSource`; the humidifier's
// `EnergySource` uses codes 3 to 8 of the same set.
#define M44_HEAT_SOURCE_MEMBERS(X) \
    X(Any, 0)                      \
    X(AirSourceHeatPump, 1)        \
    X(WaterSourceHeatPump, 2)      \
    X(ElectricResistance, 3)       \
    X(NaturalGas, 4)               \
    X(FuelOil, 5)                  \
    X(Propane, 6)                  \
    X(HotWater, 7)                 \
    X(Steam, 8)
M44_KIND_SET(HeatSource, M44_HEAT_SOURCE_MEMBERS);

// `FanData.FanType`: 0 no fan, then the fan kinds of the editor's list. The air-system
// engine's fan type is this type.
#define M44_FAN_TYPE_MEMBERS(X) \
    X(NotUsed, 0)               \
    X(ForwardCurved, 1)         \
    X(FCDampers, 2)             \
    X(FCVariableFrequency, 3)   \
    X(FCVariableSpeed, 4)       \
    X(FCInletVanes, 5)          \
    X(BackwardInclined, 6)      \
    X(BIInletVanes, 7)          \
    X(BIVariableFrequency, 8)   \
    X(BIVariableSpeed, 9)       \
    X(ControlledPitchAxial, 10) \
    X(UserDefined, 11)
M44_KIND_SET(FanType, M44_FAN_TYPE_MEMBERS);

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
        ZoneUnmetCoolingLoad = 131,
        ZoneUnmetHeatingLoad = 132,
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

// ---- Coils of the hourly outputs ----

// The coil an hourly load output reports. One coil can have more than one series: a
// water-source heat pump's terminal coil is reported as the terminal load and as the heat
// pumps' load, the same heat seen from the zone and from the units. Whatever sums coil loads
// (the building's annual coil loads, its energy budget) counts each coil of a system once, by
// this kind, never by listing ids.
#define M44_COIL_MEMBERS(X) \
    X(None, 0)              \
    X(CentralCooling, 1)    \
    X(Precool, 2)           \
    X(TerminalCooling, 3)   \
    X(CentralHeating, 4)    \
    X(Preheat, 5)           \
    X(TerminalHeating, 6)   \
    X(ZoneHeatingUnit, 7)
M44_KIND_SET(Coil, M44_COIL_MEMBERS);

// The coil whose load output `id` is; Coil::None for every other output (energy, fans, "met"
// loads, auxiliary heat, humidifier).
constexpr Coil CoilOfLoadOutput(int id) {
    switch (id) {
        case OutputId::CentralCoolingCoilLoad:
        case OutputId::CentralCoolingCoilLoadChilledWater:
            return Coil::CentralCooling;
        case OutputId::PrecoolCoilLoad:
        case OutputId::PrecoolCoilLoadChilledWater:
            return Coil::Precool;
        case OutputId::TerminalCoolingLoad:
        case OutputId::TerminalCoolingLoadChilledWater:
        case OutputId::WSHPCoolingLoad:
            return Coil::TerminalCooling;
        case OutputId::CentralHeatingCoilLoad:
        case OutputId::CentralHeatingCoilLoadHotWater:
        case OutputId::CentralHeatingCoilLoadSteam:
            return Coil::CentralHeating;
        case OutputId::PreheatCoilLoad:
        case OutputId::PreheatCoilLoadHotWater:
        case OutputId::PreheatCoilLoadSteam:
            return Coil::Preheat;
        case OutputId::TerminalHeatingLoad:
        case OutputId::TerminalHeatingLoadHotWater:
        case OutputId::TerminalHeatingLoadSteam:
        case OutputId::WSHPHeatingLoad:
            return Coil::TerminalHeating;
        case OutputId::ZoneHeatingUnitLoad:
        case OutputId::ZoneHeatingUnitLoadHotWater:
        case OutputId::ZoneHeatingUnitLoadSteam:
            return Coil::ZoneHeatingUnit;
        default:
            return Coil::None;
    }
}
// The cooling coils, central, precool and terminal.
constexpr bool IsCoolingCoil(Coil c) {
    return c == Coil::CentralCooling || c == Coil::Precool || c == Coil::TerminalCooling;
}
// The heating coils, central, preheat, terminal and the zone heating units.
constexpr bool IsHeatingCoil(Coil c) {
    return c == Coil::CentralHeating || c == Coil::Preheat || c == Coil::TerminalHeating ||
           c == Coil::ZoneHeatingUnit;
}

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
// The system types the editor lists under an equipment class: a packaged vertical unit
// serves one zone, terminal reheat, VAV or VVT; rooftop and split units every central type
// but the induction units; a chilled-water air handler every central type; terminal units
// every type whose zones hold their own equipment.
constexpr bool ClassOffersType(EquipmentClass c, SystemType t) {
    switch (c) {
        case EquipmentClass::Undefined:
        case EquipmentClass::PackagedVertical:
            return t == SystemType::SingleZoneCAV || t == SystemType::CAVTerminalReheat ||
                   t == SystemType::VAV || t == SystemType::VVT;
        case EquipmentClass::PackagedRooftop:
        case EquipmentClass::SplitAirHandler:
            return IsCentralSystem(t) && t != SystemType::FourPipeInduction;
        case EquipmentClass::ChilledWaterAirHandler:
            return IsCentralSystem(t);
        case EquipmentClass::TerminalUnits:
            return HasZoneEquipment(t);
    }
    return false;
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
namespace detail {
using T = SupplyTerminal;
inline constexpr T kDiffuserTerminals[] = {T::Diffuser, T::DiffuserReheat};
inline constexpr T kCAVMixingTerminals[] = {T::CAVMixingBox, T::CAVMixingBoxReheat};
inline constexpr T kVAVTerminals[] = {T::VAVBox, T::VAVBoxReheat, T::SeriesFanPoweredBox,
                                      T::ParallelFanPoweredBox};
inline constexpr T kVAVMixingTerminals[] = {T::VAVMixingBox};
inline constexpr T kVVTTerminals[] = {T::VVT};
inline constexpr T kFanCoilTerminals[] = {T::FanCoil};
}  // namespace detail
// The supply terminals the editor's zone list offers a system of type `t`, in its order; none
// for the types whose zones it gives no terminal list (tempering ventilation, induction,
// convective panels).
constexpr std::span<const SupplyTerminal> TerminalsOffered(SystemType t) {
    if (SuppliesThroughDiffusers(t)) return detail::kDiffuserTerminals;
    if (t == SystemType::DualDuctCAV) return detail::kCAVMixingTerminals;
    if (t == SystemType::VAV) return detail::kVAVTerminals;
    if (t == SystemType::OneFanDualDuctVAV || t == SystemType::TwoFanDualDuctVAV)
        return detail::kVAVMixingTerminals;
    if (t == SystemType::VVT) return detail::kVVTTerminals;
    if (IsTerminalUnitSystem(t)) return detail::kFanCoilTerminals;
    return {};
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
// The central cooling sources the editor lists under an equipment class: only a packaged
// vertical unit may be water-cooled.
constexpr bool ClassOffersCoolingSource(EquipmentClass c, CoolingSource s) {
    switch (c) {
        case EquipmentClass::Undefined:
            return s == CoolingSource::Any;
        case EquipmentClass::PackagedRooftop:
        case EquipmentClass::SplitAirHandler:
            return s == CoolingSource::AirCooledDX;
        case EquipmentClass::PackagedVertical:
            return IsDXCooling(s);
        case EquipmentClass::ChilledWaterAirHandler:
            return s == CoolingSource::ChilledWater;
        case EquipmentClass::TerminalUnits:
            return false;
    }
    return false;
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
#define M44_SUPPLY_AIR_TEMP_CONTROL_MEMBERS(X) \
    X(ConstantTempFanCycled, 0)                \
    X(ConstantTempFanOn, 1)                    \
    X(CycledOrStagedCoilFanOn, 2)              \
    X(ResetGreatestZoneDemand, 3)              \
    X(ResetOutdoorAirSchedule, 4)
M44_KIND_SET(SupplyAirTempControl, M44_SUPPLY_AIR_TEMP_CONTROL_MEMBERS);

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
namespace detail {
inline constexpr C kFanCycledControls[] = {C::ConstantTempFanCycled};
inline constexpr C kFanOnControls[] = {C::CycledOrStagedCoilFanOn, C::ResetGreatestZoneDemand,
                                       C::ResetOutdoorAirSchedule};
}  // namespace detail
// The heating coil's capacity controls the editor offers a system of type `t` whose cooling
// coil is present or not and set to `cooling`, in the order of its list: a single-zone unit
// cycles its fan for both coils or for neither, and VVT holds a constant temperature.
constexpr std::span<const SupplyAirTempControl> HeatingControlsOffered(
    SystemType t, bool coolingPresent, SupplyAirTempControl cooling) {
    if (t == SystemType::SingleZoneCAV) {
        if (!coolingPresent) return detail::kSingleZoneControls;
        if (cooling == SupplyAirTempControl::ConstantTempFanCycled)
            return detail::kFanCycledControls;
        return detail::kFanOnControls;
    }
    if (t == SystemType::VVT) return detail::kConstantControls;
    return detail::kCentralControls;
}

}  // namespace m44

// ---- Ventilation and economizer ----

namespace m44 {

// `VentilationData.AirflowControl`: how the outdoor airflow is set. The air-system engine's
// ventilation control is this type.
#define M44_VENTILATION_CONTROL_MEMBERS(X) \
    X(Proportional, 1)                     \
    X(Constant, 2)                         \
    X(Scheduled, 3)                        \
    X(CO2Sensor, 4)
M44_KIND_SET(VentilationControl, M44_VENTILATION_CONTROL_MEMBERS);

// `VentReclaimData.ReclaimType`. The air-system engine's ventilation reclaim is this type.
#define M44_VENTILATION_RECLAIM_MEMBERS(X) \
    X(Unused, 0)                           \
    X(Sensible, 1)                         \
    X(SensibleLatent, 2)
M44_KIND_SET(VentilationReclaim, M44_VENTILATION_RECLAIM_MEMBERS);

// `EconomizerData.ControlType`. The air-system engine's economizer control is this type.
#define M44_ECONOMIZER_CONTROL_MEMBERS(X) \
    X(None, 0)                            \
    X(IntegratedEnthalpy, 1)              \
    X(IntegratedDryBulb, 2)               \
    X(NonIntegratedDryBulb, 3)
M44_KIND_SET(EconomizerControl, M44_ECONOMIZER_CONTROL_MEMBERS);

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
#define M44_FAN_CONFIGURATION_MEMBERS(X) \
    X(BlowThrough, 0)                    \
    X(DrawThrough, 1)
M44_KIND_SET(FanConfiguration, M44_FAN_CONFIGURATION_MEMBERS);

namespace detail {
inline constexpr FanConfiguration kBothFanPositions[] = {FanConfiguration::BlowThrough,
                                                         FanConfiguration::DrawThrough};
inline constexpr FanConfiguration kDrawThroughOnly[] = {FanConfiguration::DrawThrough};
}  // namespace detail
// Whether the editor fixes the supply fan of a system of type `t` and class `c` drawing
// through its coils: the multizone, constant-volume dual-duct, tempering and one-fan
// dual-duct VAV types, and every terminal-unit system.
constexpr bool SupplyFanDrawsThroughOnly(SystemType t, EquipmentClass c) {
    return t == SystemType::TwoDeckMultizone || t == SystemType::ThreeDeckMultizone ||
           t == SystemType::DualDuctCAV || t == SystemType::TemperingVentilation ||
           t == SystemType::OneFanDualDuctVAV || c == EquipmentClass::TerminalUnits;
}
// The supply fan positions the editor offers such a system, in its order.
constexpr std::span<const FanConfiguration> SupplyFanPositionsOffered(SystemType t,
                                                                      EquipmentClass c) {
    if (SupplyFanDrawsThroughOnly(t, c)) return detail::kDrawThroughOnly;
    return detail::kBothFanPositions;
}

}  // namespace m44

namespace m44::items::field_types {
using FanConfigurationKind = KindField<::m44::FanConfiguration>;
}  // namespace m44::items::field_types

namespace m44 {

// `FanData.PerformanceSpec`, `ZoneData.TerminalFanSpec`, `ZoneData.HeatingUnitFanSpec`: what a
// fan's performance value gives, its brake horsepower, its total static pressure or its motor
// kW. The air-system engine's fan performance units are this type.
#define M44_FAN_PERFORMANCE_MEMBERS(X) \
    X(BrakeHorsepower, 0)              \
    X(StaticPressure, 1)               \
    X(MotorKW, 2)
M44_KIND_SET(FanPerformance, M44_FAN_PERFORMANCE_MEMBERS);

}  // namespace m44

namespace m44::items::field_types {
using FanPerformanceKind = KindField<::m44::FanPerformance>;
}  // namespace m44::items::field_types

// ---- Sizing, zones, humidifier and the heat-pump loop ----

namespace m44 {

// `CoolingCoilData.DesignValueSpec`, `HeatingCoilData.DesignValueSpec`: what a central coil's
// design value gives.
#define M44_COIL_DESIGN_VALUE_SPEC_MEMBERS(X) \
    X(SupplyTemperature, 0)                   \
    X(Airflow, 1)                             \
    X(AirflowPerFloorArea, 2)
M44_KIND_SET(CoilDesignValueSpec, M44_COIL_DESIGN_VALUE_SPEC_MEMBERS);

// The design values that size the airflow, 1 and 2, as opposed to a supply temperature.
constexpr bool SizesAirflow(CoilDesignValueSpec s) {
    return s == CoilDesignValueSpec::Airflow || s == CoilDesignValueSpec::AirflowPerFloorArea;
}

// Whether the design can size a system of type `t` from the central coils' design values as
// their kinds say. The cooling value may be an airflow where the type sizes its coil by one
// (types 1 and 2; the zone-unit types, whose cooling value is their terminal coils'); every
// other central type takes its cooling value as the supply temperature, present coil or not,
// and every type takes the heating value as the heating supply temperature: no type sizes
// its heating from an airflow. An airflow there would be read as degrees.
constexpr bool CoolingDesignValueSizable(SystemType t, CoilDesignValueSpec s) {
    return !SizesAirflow(s) || !HasCentralCooling(t) || CoolingSizedByAirflow(t);
}
constexpr bool HeatingDesignValueSizable(CoilDesignValueSpec s) { return !SizesAirflow(s); }

// `SystemSizingData.SizingDataMode`: sizing data as the calculation gave it or as the user
// changed it.
#define M44_SIZING_DATA_MODE_MEMBERS(X) \
    X(Calculated, 1)                    \
    X(UserModified, 2)
M44_KIND_SET(SizingDataMode, M44_SIZING_DATA_MODE_MEMBERS);

// How the sizing tab offers each of its five values (cooling and heating supply temperatures,
// supply, ventilation and hot deck airflows) once the user changes the sizing: to type,
// locked, shown but not editable, or to type where the system has the coil.
enum class UserSizingBox { Typed, Locked, Shown, ByCoil };
using UserSizingBoxes = std::array<UserSizingBox, 5>;
constexpr UserSizingBoxes UserSizingBoxesOf(SystemType t) {
    using enum UserSizingBox;
    switch (t) {
        case SystemType::SingleZoneCAV:
            return {ByCoil, ByCoil, Shown, Typed, Locked};
        case SystemType::CAVTerminalReheat:
            return {Typed, Locked, Shown, Typed, Locked};
        case SystemType::TwoDeckMultizone:
        case SystemType::ThreeDeckMultizone:
        case SystemType::DualDuctCAV:
            return {Typed, Typed, Shown, Typed, Locked};
        case SystemType::TemperingVentilation:
            return {Locked, Locked, Typed, Locked, Locked};
        case SystemType::FourPipeInduction:
            return {Typed, Locked, Shown, Locked, Locked};
        case SystemType::VAV:
            return {Typed, Locked, Typed, Typed, Locked};
        case SystemType::OneFanDualDuctVAV:
        case SystemType::VVT:
            return {Typed, Typed, Typed, Typed, Locked};
        case SystemType::TwoFanDualDuctVAV:
            return {Typed, Typed, Typed, Typed, Typed};
        case SystemType::PackagedDXFanCoil:
        case SystemType::SplitDXFanCoil:
        case SystemType::TwoPipeFanCoil:
            return {ByCoil, ByCoil, Locked, Locked, Locked};
        case SystemType::WaterSourceHeatPump:
        case SystemType::FourPipeFanCoil:
            return {Typed, Typed, Locked, Locked, Locked};
        default:
            return {Typed, Typed, Locked, Locked, Locked};
    }
}

// `VentilationData.SizingMethod`: the system's outdoor air as the sum of its spaces', or
// corrected for multiple spaces (its minimum airflow too, or the maximum only).
#define M44_VENTILATION_SIZING_METHOD_MEMBERS(X) \
    X(SumOfSpaces, 0)                            \
    X(MultipleSpaces, 1)                         \
    X(MultipleSpacesMaxOnly, 2)
M44_KIND_SET(VentilationSizingMethod, M44_VENTILATION_SIZING_METHOD_MEMBERS);

constexpr bool CorrectsForMultipleSpaces(VentilationSizingMethod m) {
    return m == VentilationSizingMethod::MultipleSpaces ||
           m == VentilationSizingMethod::MultipleSpacesMaxOnly;
}

// The terminal-box state whose outdoor air governs a system sized for multiple spaces: the boxes
// full open (the design airflows) or at their minimum flow. The sizing summary stores the
// governing one and keeps the two cases' figures in tables of two, full open first.
#define M44_VENTILATION_DESIGN_CONDITION_MEMBERS(X) \
    X(TerminalsFullOpen, 0)                         \
    X(TerminalsAtMinimum, 1)
M44_KIND_SET(VentilationDesignCondition, M44_VENTILATION_DESIGN_CONDITION_MEMBERS);

// The position of a condition's figures in the sizing summary's tables of two cases.
constexpr int DesignCaseIndex(VentilationDesignCondition c) {
    return static_cast<int>(ToStored(c));
}

// `SystemSizingData.AirflowSizingMethod`: 1 to 3 size the zone airflows from the peak zone
// sensible loads and share them to the spaces by floor area, by coincident space loads or by
// the spaces' own peaks; 4 sums the space airflows sized from their own peaks.
#define M44_AIRFLOW_SIZING_METHOD_MEMBERS(X) \
    X(ZonePeakByFloorArea, 1)                \
    X(ZonePeakByCoincidentSpaces, 2)         \
    X(ZonePeakByIndividualSpaces, 3)         \
    X(SumOfSpacePeaks, 4)
M44_KIND_SET(AirflowSizingMethod, M44_AIRFLOW_SIZING_METHOD_MEMBERS);

// The methods that size the zone airflows from the peak zone loads, 1 to 3.
constexpr bool SizesFromZonePeak(AirflowSizingMethod m) {
    return m == AirflowSizingMethod::ZonePeakByFloorArea ||
           m == AirflowSizingMethod::ZonePeakByCoincidentSpaces ||
           m == AirflowSizingMethod::ZonePeakByIndividualSpaces;
}
// The methods whose space airflows raise their zone's, 1, 2 and 4.
constexpr bool RaisesZoneToSpaces(AirflowSizingMethod m) {
    return m == AirflowSizingMethod::ZonePeakByFloorArea ||
           m == AirflowSizingMethod::ZonePeakByCoincidentSpaces ||
           m == AirflowSizingMethod::SumOfSpacePeaks;
}

// `ZoneData.MinAirflowSpec`: what a zone's minimum airflow value gives.
#define M44_MIN_AIRFLOW_SPEC_MEMBERS(X) \
    X(Airflow, 1)                       \
    X(AirflowPerFloorArea, 2)           \
    X(AirflowPerPerson, 3)              \
    X(PercentOfSupply, 4)               \
    X(AirChangesPerHour, 5)
M44_KIND_SET(MinAirflowSpec, M44_MIN_AIRFLOW_SPEC_MEMBERS);

// `HumidifierData.HumidifierType`: 0 to 2 self-contained steam (electric, natural gas,
// propane), 3 direct steam injection, 4 and 5 heated pans with a steam or hot-water exchanger.
#define M44_HUMIDIFIER_TYPE_MEMBERS(X) \
    X(SteamElectric, 0)                \
    X(SteamNaturalGas, 1)              \
    X(SteamPropane, 2)                 \
    X(DirectSteamInjection, 3)         \
    X(HeatedPanSteamHX, 4)             \
    X(HeatedPanHotWaterHX, 5)
M44_KIND_SET(HumidifierType, M44_HUMIDIFIER_TYPE_MEMBERS);

// The self-contained steam humidifiers, 0 to 2: they have an input power and a model of their
// own; the others draw on the plant.
constexpr bool IsSelfContainedSteam(HumidifierType t) {
    return t == HumidifierType::SteamElectric || t == HumidifierType::SteamNaturalGas ||
           t == HumidifierType::SteamPropane;
}

// Where each humidifier takes its energy: the fuel of a self-contained unit, the plant's steam
// for injection and the steam exchanger's pan, the plant's hot water for the other pan.
constexpr HeatSource HumidifierSource(HumidifierType type) {
    switch (type) {
        case HumidifierType::SteamElectric:
            return HeatSource::ElectricResistance;
        case HumidifierType::SteamNaturalGas:
            return HeatSource::NaturalGas;
        case HumidifierType::SteamPropane:
            return HeatSource::Propane;
        case HumidifierType::DirectSteamInjection:
        case HumidifierType::HeatedPanSteamHX:
            return HeatSource::Steam;
        case HumidifierType::HeatedPanHotWaterHX:
            return HeatSource::HotWater;
    }
    return HeatSource::Any;
}

// `MiscComponentsData.LoopConfiguration`: the water-source heat pumps' loop, closed (a tower
// and a boiler hold it) or open (river, sea or well water). The plant's water loop is this type.
#define M44_WATER_LOOP_CONFIGURATION_MEMBERS(X) \
    X(Closed, 0)                                \
    X(Open, 1)
M44_KIND_SET(WaterLoopConfiguration, M44_WATER_LOOP_CONFIGURATION_MEMBERS);

}  // namespace m44

namespace m44::items::field_types {
using CoilDesignValueSpecKind = KindField<::m44::CoilDesignValueSpec>;
using SizingDataModeKind = KindField<::m44::SizingDataMode>;
using AirflowSizingMethodKind = KindField<::m44::AirflowSizingMethod>;
using VentilationSizingMethodKind = KindField<::m44::VentilationSizingMethod, FieldType::Integer>;
using MinAirflowSpecKind = KindField<::m44::MinAirflowSpec, FieldType::Integer>;
using HumidifierTypeKind = KindField<::m44::HumidifierType>;
using WaterLoopConfigurationKind = KindField<::m44::WaterLoopConfiguration>;
}  // namespace m44::items::field_types
