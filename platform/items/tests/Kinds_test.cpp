// The kind sets as types: a kind does not compare with a bare number nor convert to or from
// one, every stored code of a set survives the trip stored -> kind -> stored (through the
// conversions and through the record that holds it), a code outside the set is kept as it is
// and answers false to every question asked of its set, and each question holds for exactly
// the members the program gives it.
#include "platform/items/Kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/items/KindLabels.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/ScheduleKinds.h"
#include "platform/items/airsystem/AirSystemParts.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/items/plant/PlantObject.h"

namespace m44 {
namespace {

// ---- A bare number does not stand for a kind ----

template <class K, class = void>
struct EqualsNumber : std::false_type {};
template <class K>
struct EqualsNumber<K, std::void_t<decltype(std::declval<K>() == 1)>> : std::true_type {};
template <class K, class = void>
struct NumberEquals : std::false_type {};
template <class K>
struct NumberEquals<K, std::void_t<decltype(1L == std::declval<K>())>> : std::true_type {};
template <class K, class = void>
struct OrdersWithNumber : std::false_type {};
template <class K>
struct OrdersWithNumber<K, std::void_t<decltype(std::declval<K>() >= 12)>> : std::true_type {};

template <class K>
constexpr bool ComparesWithNumber() {
    return EqualsNumber<K>::value || NumberEquals<K>::value || OrdersWithNumber<K>::value ||
           std::is_convertible_v<K, long> || std::is_convertible_v<long, K>;
}

// The detection sees the comparisons of the sets as they were: an unscoped enumeration
// compares with a number, so a check that passes below is not one that cannot fail.
struct OldStyle {
    enum Code : long { VAV = 8 };
};
static_assert(ComparesWithNumber<OldStyle::Code>());
static_assert(ComparesWithNumber<long>());

template <class... K>
struct KindList {};
using AllKinds = KindList<PlantType, ChillerType, TowerArrangement, FanType, CoolingSource,
                          HeatSource, ZoneHeatingUnit, SupplyTerminal, EquipmentClass, SystemType,
                          SupplyAirTempControl, VentilationControl, VentilationReclaim,
                          EconomizerControl, FanConfiguration, FanPerformance>;

template <class... K>
constexpr bool NoneComparesWithNumber(KindList<K...>) {
    return (!ComparesWithNumber<K>() && ...);
}
static_assert(NoneComparesWithNumber(AllKinds{}), "a kind compared with a bare number compiles");

// ---- Stored codes ----

// The codes just outside a set: below its first member, above its last, and between its
// members where a set skips codes.
template <class K>
std::vector<long> CodesOutside() {
    std::vector<long> codes;
    long lo = ToStored(KindMembers<K>::members[0]), hi = lo;
    for (K m : KindMembers<K>::members) {
        lo = std::min(lo, ToStored(m));
        hi = std::max(hi, ToStored(m));
    }
    for (long c = lo - 2; c <= hi + 2; ++c)
        if (std::none_of(std::begin(KindMembers<K>::members), std::end(KindMembers<K>::members),
                         [c](K m) { return ToStored(m) == c; }))
            codes.push_back(c);
    codes.push_back(32767);
    return codes;
}

template <class K>
void CheckRoundTrips(const char* set) {
    long previous = -1000000;
    for (K m : KindMembers<K>::members) {
        const long code = ToStored(m);
        EXPECT_GT(code, previous) << set << ": members are listed in stored order, once";
        previous = code;
        EXPECT_EQ(KindFromStored<K>(code), m) << set << " " << code;
        EXPECT_TRUE(IsKnownKind(m)) << set << " " << code;
    }
    for (long code : CodesOutside<K>()) {
        const K k = KindFromStored<K>(code);
        EXPECT_EQ(ToStored(k), code) << set << ": an unknown code is kept";
        EXPECT_FALSE(IsKnownKind(k)) << set << " " << code;
    }
}

template <class... K>
void CheckAllRoundTrips(KindList<K...>, std::initializer_list<const char*> names) {
    auto name = names.begin();
    (CheckRoundTrips<K>(*name++), ...);
}

TEST(Kinds, EveryStoredCodeSurvivesTheTripThroughItsKind) {
    CheckAllRoundTrips(
        AllKinds{},
        {"PlantType", "ChillerType", "TowerArrangement", "FanType", "CoolingSource", "HeatSource",
         "ZoneHeatingUnit", "SupplyTerminal", "EquipmentClass", "SystemType",
         "SupplyAirTempControl", "VentilationControl", "VentilationReclaim", "EconomizerControl",
         "FanConfiguration", "FanPerformance"});
}

// The records read and write their kind fields as kinds; the stored number is the code.
TEST(Kinds, RecordsStoreTheCodeOfTheKindTheyAreGiven) {
    items::PlantGeneral g;
    for (PlantType t : KindMembers<PlantType>::members) {
        g.SetPlantType(t);
        EXPECT_EQ(g.Rec().Number(items::PlantGeneral::fPlantType), ToStored(t));
        g.Rec().SetNumber(items::PlantGeneral::fPlantType, static_cast<double>(ToStored(t)));
        EXPECT_EQ(g.PlantType(), t);
    }
    items::ChillerData c;
    for (ChillerType t : KindMembers<ChillerType>::members) {
        c.SetChillerType(t);
        EXPECT_EQ(c.Rec().Number(items::ChillerData::fChillerType), ToStored(t));
        c.Rec().SetNumber(items::ChillerData::fChillerType, static_cast<double>(ToStored(t)));
        EXPECT_EQ(c.ChillerType(), t);
    }
    items::PlantData d;
    for (TowerArrangement a : KindMembers<TowerArrangement>::members) {
        d.SetTowerArrangement(a);
        EXPECT_EQ(d.Rec().Number(items::PlantData::fTowerConfig), ToStored(a));
        EXPECT_EQ(d.TowerConfig(), a);
    }
    items::FanData f;
    for (FanType t : KindMembers<FanType>::members) {
        f.SetFanType(t);
        EXPECT_EQ(f.Rec().Number(items::FanData::fFanType), ToStored(t));
        f.Rec().SetNumber(items::FanData::fFanType, static_cast<double>(ToStored(t)));
        EXPECT_EQ(f.FanType(), t);
    }
    // A code the fan field accepts but the set does not name (the field takes 0 to 20) is
    // read back as it was stored, and saved again unchanged.
    f.Rec().SetNumber(items::FanData::fFanType, 12.0);
    EXPECT_FALSE(IsKnownKind(f.FanType()));
    f.SetFanType(f.FanType());
    EXPECT_EQ(f.Rec().Number(items::FanData::fFanType), 12.0);
}

// Every field that holds a cooling or heat source, a zone heating unit, a supply terminal, an
// equipment class, a system type, one of the coil, ventilation and economizer controls or the
// supply fan's configuration or a fan's performance units, over every member and the codes just
// outside the set that the field accepts (the coils' source fields take 0 to 10, the humidifier's 3
// to 8, the heating unit's 0 to 6, the terminal's 1 to 12, the system type 1 to 17, the capacity
// controls 0 to 4, the airflow control 1 to 4, the reclaim 0 to 2, the economizer 0 to 3, the fan
// configuration 0 to 1, the fans' performance units 0 to 2): the record stores the code of the kind
// it is given and reads back the kind of the code it holds.
template <class K, class Part, class Get, class Set>
void CheckSourceField(const char* name, Part& part, int field, Get get, Set set) {
    const auto& def = part.Rec().GetSchema().Field(field);
    std::vector<long> codes = CodesOutside<K>();
    for (K m : KindMembers<K>::members) codes.push_back(ToStored(m));
    for (long code : codes) {
        if (code < def.minValue || code > def.maxValue) continue;  // the field refuses it
        set(part, KindFromStored<K>(code));
        EXPECT_EQ(part.Rec().Number(field), static_cast<double>(code)) << name << " " << code;
        part.Rec().SetNumber(field, static_cast<double>(code));
        EXPECT_EQ(ToStored(get(part)), code) << name << " " << code;
    }
}

TEST(Kinds, SourceAndUnitFieldsStoreTheCodeOfTheKindTheyAreGiven) {
    items::CoolingCoilData cc;
    CheckSourceField<CoolingSource>(
        "CoolingCoil.Source", cc, items::CoolingCoilData::fSource,
        [](const auto& p) { return p.Source(); }, [](auto& p, CoolingSource s) { p.SetSource(s); });
    items::HeatingCoilData hc;
    CheckSourceField<HeatSource>(
        "HeatingCoil.Source", hc, items::HeatingCoilData::fSource,
        [](const auto& p) { return p.Source(); }, [](auto& p, HeatSource s) { p.SetSource(s); });
    items::PreconditioningCoilData pc;
    CheckSourceField<CoolingSource>(
        "PrecoolCoil.Source", pc, items::PreconditioningCoilData::fSource,
        [](const auto& p) { return p.PrecoolSource(); },
        [](auto& p, CoolingSource s) { p.SetPrecoolSource(s); });
    CheckSourceField<HeatSource>(
        "PreheatCoil.Source", pc, items::PreconditioningCoilData::fSource,
        [](const auto& p) { return p.PreheatSource(); },
        [](auto& p, HeatSource s) { p.SetPreheatSource(s); });
    items::ZoneComponentsData zc;
    CheckSourceField<CoolingSource>(
        "TerminalCoolingSource", zc, items::ZoneComponentsData::fTerminalCoolingSource,
        [](const auto& p) { return p.TerminalCoolingSource(); },
        [](auto& p, CoolingSource s) { p.SetTerminalCoolingSource(s); });
    CheckSourceField<HeatSource>(
        "TerminalHeatSource", zc, items::ZoneComponentsData::fTerminalHeatSource,
        [](const auto& p) { return p.TerminalHeatSource(); },
        [](auto& p, HeatSource s) { p.SetTerminalHeatSource(s); });
    CheckSourceField<HeatSource>(
        "ZoneUnitHeatSource", zc, items::ZoneComponentsData::fZoneUnitHeatSource,
        [](const auto& p) { return p.ZoneUnitHeatSource(); },
        [](auto& p, HeatSource s) { p.SetZoneUnitHeatSource(s); });
    items::HumidifierData hu;
    CheckSourceField<HeatSource>(
        "Humidifier.EnergySource", hu, items::HumidifierData::fEnergySource,
        [](const auto& p) { return p.EnergySource(); },
        [](auto& p, HeatSource s) { p.SetEnergySource(s); });
    items::ZoneData z;
    CheckSourceField<ZoneHeatingUnit>(
        "Zone.HeatingUnitType", z, items::ZoneData::fHeatingUnitType,
        [](const auto& p) { return p.HeatingUnitType(); },
        [](auto& p, ZoneHeatingUnit u) { p.SetHeatingUnitType(u); });
    CheckSourceField<SupplyTerminal>(
        "Zone.TerminalType", z, items::ZoneData::fTerminalType,
        [](const auto& p) { return p.TerminalType(); },
        [](auto& p, SupplyTerminal t) { p.SetTerminalType(t); });
    CheckSourceField<HeatSource>(
        "HeatingCoil.AuxHeatingType", hc, items::HeatingCoilData::fAuxHeatingType,
        [](const auto& p) { return p.AuxHeatingType(); },
        [](auto& p, HeatSource s) { p.SetAuxHeatingType(s); });
    CheckSourceField<HeatSource>(
        "PreheatCoil.AuxHeatingType", pc, items::PreconditioningCoilData::fAuxHeatingType,
        [](const auto& p) { return p.AuxHeatingType(); },
        [](auto& p, HeatSource s) { p.SetAuxHeatingType(s); });
    items::AirSystemGeneral g;
    CheckSourceField<EquipmentClass>(
        "General.EquipmentClass", g, items::AirSystemGeneral::fEquipmentClass,
        [](const auto& p) { return p.EquipmentClass(); },
        [](auto& p, EquipmentClass c) { p.SetEquipmentClass(c); });
    CheckSourceField<SystemType>(
        "General.SystemType", g, items::AirSystemGeneral::fSystemType,
        [](const auto& p) { return p.SystemType(); },
        [](auto& p, SystemType t) { p.SetSystemType(t); });
    CheckSourceField<SupplyAirTempControl>(
        "CoolingCoil.CapacityControl", cc, items::CoolingCoilData::fCapacityControl,
        [](const auto& p) { return p.CapacityControl(); },
        [](auto& p, SupplyAirTempControl c) { p.SetCapacityControl(c); });
    CheckSourceField<SupplyAirTempControl>(
        "HeatingCoil.CapacityControl", hc, items::HeatingCoilData::fCapacityControl,
        [](const auto& p) { return p.CapacityControl(); },
        [](auto& p, SupplyAirTempControl c) { p.SetCapacityControl(c); });
    items::VentilationData v;
    CheckSourceField<VentilationControl>(
        "Ventilation.AirflowControl", v, items::VentilationData::fAirflowControl,
        [](const auto& p) { return p.AirflowControl(); },
        [](auto& p, VentilationControl c) { p.SetAirflowControl(c); });
    items::VentReclaimData r;
    CheckSourceField<VentilationReclaim>(
        "VentReclaim.ReclaimType", r, items::VentReclaimData::fReclaimType,
        [](const auto& p) { return p.ReclaimType(); },
        [](auto& p, VentilationReclaim c) { p.SetReclaimType(c); });
    items::EconomizerData e;
    CheckSourceField<EconomizerControl>(
        "Economizer.ControlType", e, items::EconomizerData::fControlType,
        [](const auto& p) { return p.ControlType(); },
        [](auto& p, EconomizerControl c) { p.SetControlType(c); });
    items::FanData fan;
    CheckSourceField<FanConfiguration>(
        "SupplyFan.Configuration", fan, items::FanData::fConfiguration,
        [](const auto& p) { return p.Configuration(); },
        [](auto& p, FanConfiguration c) { p.SetConfiguration(c); });
    CheckSourceField<FanPerformance>(
        "SupplyFan.PerformanceSpec", fan, items::FanData::fPerformanceSpec,
        [](const auto& p) { return p.PerformanceSpec(); },
        [](auto& p, FanPerformance c) { p.SetPerformanceSpec(c); });
    items::ZoneData fz;
    CheckSourceField<FanPerformance>(
        "Zone.TerminalFanSpec", fz, items::ZoneData::fTerminalFanSpec,
        [](const auto& p) { return p.TerminalFanSpec(); },
        [](auto& p, FanPerformance c) { p.SetTerminalFanSpec(c); });
    CheckSourceField<FanPerformance>(
        "Zone.HeatingUnitFanSpec", fz, items::ZoneData::fHeatingUnitFanSpec,
        [](const auto& p) { return p.HeatingUnitFanSpec(); },
        [](auto& p, FanPerformance c) { p.SetHeatingUnitFanSpec(c); });
}

// ---- The questions asked of each set ----

template <class K>
struct Question {
    const char* name;
    bool (*holds)(K);
    std::set<long> codes;  // the members it holds for, by stored code
};

template <class K>
void CheckQuestions(std::initializer_list<Question<K>> questions) {
    for (const Question<K>& q : questions) {
        for (K m : KindMembers<K>::members)
            EXPECT_EQ(q.holds(m), q.codes.count(ToStored(m)) == 1)
                << q.name << " of " << ToStored(m);
        for (long code : CodesOutside<K>())
            EXPECT_FALSE(q.holds(KindFromStored<K>(code))) << q.name << " of unknown " << code;
    }
}

TEST(Kinds, EachPlantTypeQuestionHoldsForItsTypesOnly) {
    CheckQuestions<PlantType>({
        {"IsGenericPlant", IsGenericPlant, {1, 2, 3}},
        {"IsCoolingPlant", IsCoolingPlant, {1, 4, 6}},
        {"IsHeatingPlant", IsHeatingPlant, {2, 3, 7, 8, 9, 10}},
        {"DeliversChilledWater", DeliversChilledWater, {4, 6}},
        {"DeliversHotWater", DeliversHotWater, {7, 9}},
        {"DeliversSteam", DeliversSteam, {8, 10}},
        {"HasWaterLoop", HasWaterLoop, {4, 6, 7, 9}},
        {"IsBoilerPlant", IsBoilerPlant, {7, 8}},
        {"HasPlantUnits", HasPlantUnits, {4, 7, 8}},
        {"IsRemoteSource", IsRemoteSource, {6, 9, 10}},
    });
}

// Chiller types: 1 to 9 are water-cooled ("W/C"), 10 to 12 air-cooled ("A/C"); 6 and 7 the
// steam absorption chillers, 8 direct-fired absorption, 9 the engine chiller.
TEST(Kinds, EachChillerTypeQuestionHoldsForItsTypesOnly) {
    CheckQuestions<ChillerType>({
        {"IsWaterCooledChiller", IsWaterCooledChiller, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"IsAirCooledChiller", IsAirCooledChiller, {10, 11, 12}},
        {"IsWaterCooledElectric", IsWaterCooledElectric, {1, 2, 3, 4, 5}},
        {"IsAbsorptionChiller", IsAbsorptionChiller, {6, 7, 8}},
        {"IsSteamAbsorptionChiller", IsSteamAbsorptionChiller, {6, 7}},
        {"BurnsFuel", BurnsFuel, {8, 9}},
        {"HasChillerTemplate", HasChillerTemplate, {1, 2, 3, 4}},
    });
    CheckQuestions<TowerArrangement>({{"IsSharedTower", IsSharedTower, {1}}});
}

// Sources: 0 any, cooling 1 air-cooled DX, 2 water-cooled DX, 3 chilled water; heat 1 and 2
// the heat pumps, 3 electric resistance, 4 to 6 the fuels, 7 hot water, 8 steam.
TEST(Kinds, EachSourceQuestionHoldsForItsSourcesOnly) {
    CheckQuestions<CoolingSource>({
        {"IsDXCooling", IsDXCooling, {1, 2}},
        {"TakesChilledWater", TakesChilledWater, {0, 3}},
    });
    CheckQuestions<HeatSource>({
        {"IsHeatPump", IsHeatPump, {1, 2}},
        {"IsCombustion", IsCombustion, {4, 5, 6}},
        {"IsPlantHeat", IsPlantHeat, {7, 8}},
        {"TakesHotWater", TakesHotWater, {0, 7}},
        {"TakesPlantHeat", TakesPlantHeat, {0, 7, 8}},
    });
}

// Zone heating units: 1 baseboard and 2 fan coil under outdoor-air control, 3 baseboard and
// 4 fan coil under the room thermostat.
TEST(Kinds, EachZoneHeatingUnitQuestionHoldsForItsUnitsOnly) {
    CheckQuestions<ZoneHeatingUnit>({
        {"IsOATControlledUnit", IsOATControlledUnit, {1, 2}},
        {"IsThermostatControlledUnit", IsThermostatControlledUnit, {3, 4}},
        {"IsFanCoilUnit", IsFanCoilUnit, {2, 4}},
    });
}

// Supply terminals: 1 diffuser, 2 with reheat, 3 VAV box, 4 with reheat, 5 series and 6 parallel
// fan-powered boxes, 7 VAV mixing box, 8 CAV mixing box, 9 with reheat, 10 induction, 11 fan
// coil, 12 VVT.
TEST(Kinds, EachSupplyTerminalQuestionHoldsForItsTerminalsOnly) {
    CheckQuestions<SupplyTerminal>({
        {"HasReheat", HasReheat, {2, 4, 5, 6, 9}},
        {"IsFanPoweredBox", IsFanPoweredBox, {5, 6}},
        {"IsVAVBoxTerminal", IsVAVBoxTerminal, {3, 4, 5, 6}},
        {"HasTerminalFan", HasTerminalFan, {5, 6, 11}},
    });
}

// Equipment classes: 1 undefined, 2 packaged rooftop, 3 packaged vertical, 4 split and 5
// chilled-water air handlers, 6 terminal units.
TEST(Kinds, EachEquipmentClassQuestionHoldsForItsClassesOnly) {
    CheckQuestions<EquipmentClass>({
        {"IsTerminalUnitClass", IsTerminalUnitClass, {6}},
        {"IsCentralClass", IsCentralClass, {1, 2, 3, 4, 5}},
    });
}

// System types: 1 single-zone CAV, 2 CAV terminal reheat, 3 2-deck and 4 3-deck multizone, 5
// CAV dual duct, 6 tempering ventilation, 7 four-pipe induction, 8 VAV, 9 1-fan and 10 2-fan
// dual-duct VAV, 11 VVT, 12 packaged and 13 split DX fan coils, 14 water-source heat pumps, 15
// 2-pipe and 16 4-pipe fan coils, 17 convective cooling & heating.
TEST(Kinds, EachSystemTypeQuestionHoldsForItsTypesOnly) {
    CheckQuestions<SystemType>({
        {"IsCentralSystem", IsCentralSystem, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"IsTerminalUnitSystem", IsTerminalUnitSystem, {12, 13, 14, 15, 16}},
        {"HasZoneEquipment", HasZoneEquipment, {12, 13, 14, 15, 16, 17}},
        {"HasHydronicZoneEquipment", HasHydronicZoneEquipment, {15, 16, 17}},
        {"IsSingleZoneType", IsSingleZoneType, {1, 6}},
        {"IsDXTerminalUnit", IsDXTerminalUnit, {12, 13}},
        {"IsFanCoilSystem", IsFanCoilSystem, {15, 16}},
        {"IsTwoPipe", IsTwoPipe, {15}},
        {"IsOneFanDualDeck", IsOneFanDualDeck, {3, 4, 5, 9}},
        {"IsDualDeck", IsDualDeck, {3, 4, 5, 9, 10}},
        {"IsCAVDualDeck", IsCAVDualDeck, {3, 4, 5}},
        {"IsVariableVolume", IsVariableVolume, {8, 9, 10, 11}},
        {"SuppliesThroughDiffusers", SuppliesThroughDiffusers, {1, 2, 3, 4}},
        {"HasConstantZoneAirflow", HasConstantZoneAirflow, {1, 2, 3, 4, 5, 7}},
        {"IsMixedAirCentralSystem", IsMixedAirCentralSystem, {1, 2, 3, 4, 5, 8, 9, 10, 11}},
        {"HasCentralCooling", HasCentralCooling, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
        {"CoolingSizedByAirflow", CoolingSizedByAirflow, {1, 2}},
    });
}

// Supply-air temperature controls of the central coils: 0 constant temperature with the fan
// cycled, 1 with the fan on, 2 cycled or staged coil with the fan on, 3 reset by the greatest
// zone demand, 4 reset by an outdoor air schedule.
TEST(Kinds, EachSupplyAirTempControlQuestionHoldsForItsControlsOnly) {
    CheckQuestions<SupplyAirTempControl>({
        {"IsSupplyTempReset", IsSupplyTempReset, {3, 4}},
        {"FollowsLoadWithFanOn", FollowsLoadWithFanOn, {2, 3, 4}},
    });
}

}  // namespace
}  // namespace m44

// ---- A table keyed by a kind set names each member once ----

namespace m44 {
namespace {

constexpr KindLabel<ScheduleKind> kWhole[] = {{ScheduleKind::UtilityTimeOfDay, "c"},
                                              {ScheduleKind::Fractional, "a"},
                                              {ScheduleKind::FanThermostat, "b"}};
constexpr KindLabel<ScheduleKind> kMissing[] = {{ScheduleKind::Fractional, "a"},
                                                {ScheduleKind::FanThermostat, "b"}};
constexpr KindLabel<ScheduleKind> kTwice[] = {{ScheduleKind::Fractional, "a"},
                                              {ScheduleKind::FanThermostat, "b"},
                                              {ScheduleKind::FanThermostat, "b"}};
constexpr KindLabel<ScheduleKind> kStranger[] = {{ScheduleKind::Fractional, "a"},
                                                 {ScheduleKind::FanThermostat, "b"},
                                                 {KindFromStored<ScheduleKind>(7), "?"}};
static_assert(KeysEveryMember(kWhole), "in any order");
static_assert(!KeysEveryMember(kMissing));
static_assert(!KeysEveryMember(kTwice));
static_assert(!KeysEveryMember(kStranger), "a code outside the set is no member");

TEST(KindLabels, ALabelIsFoundByItsMemberAndAStrangerGetsTheUnknownText) {
    EXPECT_STREQ(LabelOf(kWhole, ScheduleKind::FanThermostat), "b");
    EXPECT_STREQ(LabelOf(kWhole, ScheduleKind::UtilityTimeOfDay), "c");
    EXPECT_STREQ(LabelOf(kWhole, KindFromStored<ScheduleKind>(7)), "");
    EXPECT_STREQ(LabelOf(kWhole, KindFromStored<ScheduleKind>(-1), "(-1)"), "(-1)");
}

}  // namespace
}  // namespace m44
