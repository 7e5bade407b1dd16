// The editors' limits against the field tables, and the stored values they refuse: every limit
// over every system type, cooling and heat source and design value kind (from the kinds).
#include "platform/items/airsystem/EditorLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

// Each limit bounds a number of its part's field table, in that field's unit, and lies inside
// the range the table stores (a value the editor takes can always be saved).
TEST(EditorLimits, EachNamesANumberOfItsFieldTable) {
    for (const EditorLimit& l : AirSystemEditorLimits()) {
        const Schema& schema = SchemaOf(l.part);
        const int f = schema.Find(l.field);
        ASSERT_GE(f, 0) << l.field;
        const FieldDef& d = schema.Field(f);
        // A whole number where the box takes one (VVT's bypass airflow and changeover time,
        // the CO2 differentials).
        EXPECT_TRUE(d.type == FieldType::Single || d.type == FieldType::Double ||
                    d.type == FieldType::Integer || d.type == FieldType::Long)
            << l.field;
        // A humidifier's input energy is per pound of water, in kWh or kBtu by its source.
        const bool perPound =
            l.part == LimitPart::Humidifier && l.field == std::string("InputPower");
        if (d.unitCode != 0 && !perPound) {
            EXPECT_EQ(d.unitCode, l.unitCode) << l.label;
        }
        EXPECT_LT(l.min, l.max) << l.label;
        EXPECT_GE(l.min, d.minValue) << l.label;
        EXPECT_LE(l.max, d.maxValue) << l.label;
        EXPECT_EQ(&EditorLimitOf(l.id), &l);
        EXPECT_NE(EditorTag(l.id).find('/'), std::string::npos);
    }
    EXPECT_EQ(EditorTag(EditorLimitId::CoolingSupplyTemperature), "35,95/##0.0");
    EXPECT_EQ(EditorTag(EditorLimitId::CoolingSupplyAirflowPerArea), ".01,99/#0.00");
    EXPECT_EQ(EditorTag(EditorLimitId::UnitCoolingCutoffOAT), "-15,75/##0.0");
    EXPECT_EQ(EditorTag(EditorLimitId::UnitHeatingPower), ".1,20000/####0.00");
    // A bound or the format the editor narrows or changes; the rest the limit's.
    EXPECT_EQ(EditorTagWith(EditorLimitId::TerminalSupplyTemperature, "71.0"), "71.0,150/##0.0");
    EXPECT_EQ(EditorTagWith(EditorLimitId::CoolingSupplyTemperature, {}, "74.0"), "35,74.0/##0.0");
    EXPECT_EQ(EditorTagWith(EditorLimitId::HeatingUnitFanStaticPressure, {}, {}, "#####0"),
              "0,20/#####0");
}

// A system of one configuration; a setting its type refuses is left as it was. Every zone's
// terminal and heating unit has a fan given by its static pressure; with `k`, the settings the
// table's zone and part limits turn on vary by it and by zone across their kinds: each zone's
// fans take performance units of their own, the economizer and the heating coil's control a
// kind each.
struct Config {
    SystemType type;
    CoolingSource cool;
    HeatSource heat;
    CoilDesignValueSpec spec;
    std::optional<std::size_t> k = std::nullopt;
};

template <class Kind>
Kind KindAt(std::size_t k) {
    const auto& members = KindMembers<Kind>::members;
    return members[k % std::size(members)];
}

AirSystemData Make(const Config& c) {
    AirSystemData a;
    a.New();
    const auto set = [](auto&& f) { testing::SetIfTaken(f); };
    set([&] {
        a.General().SetEquipmentClass(HasZoneEquipment(c.type) ? EquipmentClass::TerminalUnits
                                                               : EquipmentClass::PackagedRooftop);
    });
    set([&] { a.General().SetSystemType(c.type); });
    set([&] { a.General().SetNumberOfZones(IsSingleZoneType(c.type) ? 1 : 3); });
    a.CoolingCoil().SetPresent(true);
    set([&] { a.CoolingCoil().SetSource(c.cool); });
    a.HeatingCoil().SetPresent(true);
    set([&] { a.HeatingCoil().SetSource(c.heat); });
    a.CoolingCoil().SetDesignValueSpec(c.spec);
    a.HeatingCoil().SetDesignValueSpec(CoilDesignValueSpec::SupplyTemperature);
    const std::size_t k = c.k.value_or(0);
    if (c.k) {
        set([&] { a.HeatingCoil().SetCapacityControl(KindAt<SupplyAirTempControl>(k)); });
        set([&] { a.CoolingCoil().SetCapacityControl(KindAt<SupplyAirTempControl>(k + 1)); });
        a.Economizer().SetPresent(true);
        a.Economizer().SetControlType(KindAt<EconomizerControl>(k));
        // The preconditioning units' sources and the units' options their views show.
        set([&] { a.PrecoolCoil().SetPrecoolSource(KindAt<CoolingSource>(k)); });
        set([&] { a.PreheatCoil().SetPreheatSource(KindAt<HeatSource>(k)); });
        set([&] { a.HeatingCoil().SetAuxHeatingType(KindAt<HeatSource>(k + 2)); });
        set([&] { a.Ventilation().SetCommonVentSystem(k % 2 == 0); });
        a.CoolingCoil().SetLowTempOperation(k % 3 != 0);
        a.PrecoolCoil().SetLowTempOperation(k % 3 != 1);
        // The ventilation's damper control, the humidifier's type with the source the editor
        // gives it, a dehumidifier or none, the heat pumps' loop closed or open.
        set([&] { a.Ventilation().SetAirflowControl(KindAt<VentilationControl>(k)); });
        const HumidifierType humidifier = KindAt<HumidifierType>(k + 1);
        a.Humidifier().SetPresent(true);
        a.Humidifier().SetHumidifierType(humidifier);
        a.Humidifier().SetEnergySource(HumidifierSource(humidifier));
        a.Dehumidifier().SetPresent(k % 2 == 1);
        set([&] { a.MiscComponents().SetLoopConfiguration(KindAt<WaterLoopConfiguration>(k)); });
        // The sizing as calculated, or kept as the user changed it.
        a.SizingData().SetSizingDataMode(KindAt<SizingDataMode>(k));
    }
    // Each central fan's value in performance units of its own.
    std::size_t f = 0;
    for (FanData* fan : {&a.SupplyFan(), &a.HotDeckFan(), &a.ReturnFan()}) {
        set([&] { fan->SetPresent(true); });
        if (c.k) fan->SetPerformanceSpec(KindAt<FanPerformance>(k + ++f));
    }
    a.PrecoolCoil().SetPresent(true);
    a.PreheatCoil().SetPresent(true);
    for (int z = 1; z <= a.General().NumberOfZones(); ++z) {
        ZoneData& d = a.Zone(z);
        set([&] {
            d.SetTerminalType(HasZoneEquipment(c.type) ? SupplyTerminal::FanCoil
                                                       : SupplyTerminal::SeriesFanPoweredBox);
        });
        const FanPerformance units = c.k ? KindAt<FanPerformance>(k + static_cast<std::size_t>(z))
                                         : FanPerformance::StaticPressure;
        d.SetTerminalFanSpec(units);
        d.SetHasHeatingUnit(true);
        d.SetHeatingUnitType(ZoneHeatingUnit::FanCoilTstatControl);
        d.SetHeatingUnitFanSpec(units);
        if (c.k) d.SetMinAirflowSpec(KindAt<MinAirflowSpec>(k + static_cast<std::size_t>(z)));
    }
    return a;
}

// The record a limit reads, to be written (the system is the test's own).
Record& RecordOf(AirSystemData& a, LimitPart part, int z) {
    return const_cast<Record&>(LimitRecord(a, part, z));
}

// Every value inside its limits (the middle of each limit that holds for its record; a reset's
// outdoor temperature for its maximum supply, which must lie under that for its minimum, at its
// floor).
// The number of zones is the configuration's own, not a value put inside.
void PutInside(AirSystemData& a) {
    for (const EditorLimit& l : AirSystemEditorLimits()) {
        if (!LimitApplies(l, a) || l.id == EditorLimitId::NumberOfZones) continue;
        const int f = SchemaOf(l.part).Find(l.field);
        // The humidifier's humidity lies under the dehumidifier's, so at its floor too.
        const bool underMinOAT = l.id == EditorLimitId::CoolingResetMaxOAT ||
                                 l.id == EditorLimitId::HeatingResetMaxOAT ||
                                 l.id == EditorLimitId::HumidifierMinRH;
        const double mid = underMinOAT ? l.min : 0.5 * (l.min + l.max);
        const int count = SchemaOf(l.part).Field(f).count;
        const auto put = [&](int z) {
            for (int i = 1; i <= count; ++i) RecordOf(a, l.part, z).SetNumber(f, mid, i);
        };
        if (!IsZonePart(l.part)) put(0);
        if (IsZonePart(l.part))
            for (int z = 1; z <= a.General().NumberOfZones(); ++z)
                if (LimitAppliesToZone(l, a, z)) put(z);
    }
}

// The first zone of `a` whose record a zone's limit holds (0 for a part's limit, -1 if none).
int FirstHeldZone(const EditorLimit& l, const AirSystemData& a) {
    if (!IsZonePart(l.part)) return 0;
    for (int z = 1; z <= a.General().NumberOfZones(); ++z)
        if (LimitAppliesToZone(l, a, z)) return z;
    return -1;
}

std::string Plain(double v, int) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", v);
    return t;
}

// Each limit that holds for a configuration refuses a value just outside either bound, in its
// own record only (the first zone it holds for, for a zone's limit), naming the field, the
// value and both bounds; values inside every limit pass.
TEST(EditorLimits, AValueOutsideItsEditorsLimitsIsABreach) {
    int refused = 0;
    std::size_t k = 0;
    std::vector<int> seen(AirSystemEditorLimits().size(), 0);
    for (SystemType type : KindMembers<SystemType>::members)
        for (CoolingSource cool : KindMembers<CoolingSource>::members)
            for (HeatSource heat : KindMembers<HeatSource>::members)
                for (CoilDesignValueSpec spec : KindMembers<CoilDesignValueSpec>::members) {
                    AirSystemData a = Make({type, cool, heat, spec, k++});
                    PutInside(a);
                    const std::string where =
                        std::to_string(ToStored(type)) + "/" + std::to_string(ToStored(cool)) +
                        "/" + std::to_string(ToStored(heat)) + "/" + std::to_string(ToStored(spec));
                    for (const LimitBreach& b : EditorLimitBreaches(a))
                        ADD_FAILURE() << where << ": " << DescribeBreach(b, Plain);
                    ASSERT_TRUE(EditorLimitBreaches(a).empty()) << where;
                    const auto limits = AirSystemEditorLimits();
                    for (std::size_t n = 0; n < limits.size(); ++n) {
                        const EditorLimit& l = limits[n];
                        const int zone = LimitApplies(l, a) ? FirstHeldZone(l, a) : -1;
                        if (zone < 0) continue;
                        ++seen[n];
                        const int f = SchemaOf(l.part).Find(l.field);
                        const FieldDef& d = SchemaOf(l.part).Field(f);
                        Record& rec = RecordOf(a, l.part, zone);
                        const double keep = rec.Number(f);
                        const double step = std::max(0.01, 0.01 * (l.max - l.min));
                        for (const double v : {l.min - step, l.max + step}) {
                            if (v < d.minValue || v > d.maxValue) continue;  // cannot be stored
                            rec.SetNumber(f, v);
                            // Its own breach; besides it, at most those of the boxes that
                            // take a bound from this value (of its record, or a zone's set
                            // points from a coil's design temperature).
                            const LimitBreach* own = nullptr;
                            int owns = 0;
                            const auto found = EditorLimitBreaches(a);
                            for (const LimitBreach& x : found) {
                                if (x.limit == &l) {
                                    own = &x;
                                    ++owns;
                                    continue;
                                }
                                EXPECT_TRUE(x.minFrom || x.maxFrom) << where << " " << l.label;
                                if (x.limit->part == l.part) {
                                    EXPECT_EQ(x.zone, zone) << where << " " << l.label;
                                } else {
                                    EXPECT_EQ(x.limit->part, LimitPart::Zone)
                                        << where << " " << l.label;
                                }
                            }
                            ASSERT_EQ(owns, 1) << where << " " << l.label << " " << v;
                            EXPECT_EQ(own->zone, zone);
                            // The limit's bounds, or narrower ones taken from another value.
                            const LimitBreach& b = *own;
                            EXPECT_EQ(b.min, b.minFrom ? std::max(b.min, l.min) : l.min);
                            EXPECT_EQ(b.max, b.maxFrom ? std::min(b.max, l.max) : l.max);
                            const std::string text = DescribeBreach(b, Plain);
                            for (const std::string& part :
                                 {std::string(l.field), std::string(l.label),
                                  SchemaOf(l.part).Name(), Plain(rec.Number(f) * l.display, 0),
                                  Plain(b.min * l.display, 0), Plain(b.max * l.display, 0)})
                                EXPECT_NE(text.find(part), std::string::npos) << text;
                            ++refused;
                        }
                        rec.SetNumber(f, keep);
                    }
                }
    // Every limit holds for some configuration.
    for (std::size_t n = 0; n < seen.size(); ++n) EXPECT_GT(seen[n], 0) << n;
    EXPECT_GT(refused, 1000);
}

// The values of the cases: a 96, 120 or 3,727 F cooling supply and a water-source heat
// pump at 0 F entering water. The supply is named once: the zones' set points it bounds (each a
// degree above it) are not named again unless they break their own limits as well.
TEST(EditorLimits, TheStoredValuesNoEditorAccepts) {
    for (const float t : {96.0f, 120.0f, 3727.0f, 34.0f}) {
        AirSystemData a = Make({SystemType::VAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                                CoilDesignValueSpec::SupplyTemperature});
        a.CoolingCoil().SetDesignValue(t);
        auto found = EditorLimitBreaches(a);
        ASSERT_EQ(found.size(), 1u) << t;
        EXPECT_EQ(found[0].limit->id, EditorLimitId::CoolingSupplyTemperature);
        EXPECT_FLOAT_EQ(static_cast<float>(found[0].value), t);
        a.Zone(3).SetOccCoolingSetpoint(40.0f);
        found = EditorLimitBreaches(a);
        ASSERT_EQ(found.size(), 2u) << t;
        EXPECT_EQ(found[1].limit->id, EditorLimitId::OccupiedCoolingSetpoint);
        EXPECT_EQ(found[1].zone, 3);
    }
    AirSystemData w =
        Make({SystemType::WaterSourceHeatPump, CoolingSource::Any, HeatSource::WaterSourceHeatPump,
              CoilDesignValueSpec::SupplyTemperature});
    for (int z = 1; z <= w.General().NumberOfZones(); ++z) {
        w.Zone(z).SetTermCoolingDesignOAT(85.0f);
        w.Zone(z).SetTermHeatingDesignOAT(70.0f);
    }
    EXPECT_TRUE(EditorLimitBreaches(w).empty());
    w.Zone(2).SetTermHeatingDesignOAT(0.0f);
    const auto found = EditorLimitBreaches(w);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].limit->id, EditorLimitId::UnitHeatingDesignEWT);
    EXPECT_EQ(found[0].zone, 2);
}

// A fan of no efficiency (which would draw infinite power) and a 40 F occupied cooling set
// point are refused; an absent fan's efficiency and a tempering unit's set point (its average
// zone temperature, to other limits) are not read, so not held.
TEST(EditorLimits, NoFanWithoutEfficiencyNorAColdCoolingSetpoint) {
    AirSystemData a = Make({SystemType::VAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                            CoilDesignValueSpec::SupplyTemperature});
    a.SupplyFan().SetEfficiency(0.0f);
    a.Zone(3).SetOccCoolingSetpoint(40.0f);
    auto found = EditorLimitBreaches(a);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].limit->id, EditorLimitId::OccupiedCoolingSetpoint);
    EXPECT_EQ(found[0].zone, 3);
    EXPECT_EQ(found[1].limit->id, EditorLimitId::SupplyFanEfficiency);
    EXPECT_NE(DescribeBreach(found[1], Plain).find("0.00 %; its editor allows 1.00 % to 100.00 %"),
              std::string::npos)
        << DescribeBreach(found[1], Plain);
    a.SupplyFan().SetPresent(false);
    found = EditorLimitBreaches(a);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].limit->id, EditorLimitId::OccupiedCoolingSetpoint);
    AirSystemData t = Make({SystemType::TemperingVentilation, CoolingSource::ChilledWater,
                            HeatSource::HotWater, CoilDesignValueSpec::SupplyTemperature});
    t.Zone(1).SetOccCoolingSetpoint(40.0f);
    EXPECT_TRUE(EditorLimitBreaches(t).empty());
}

// A terminal's or heating unit's fan of no efficiency is refused where its power is figured
// from its static pressure, and not read (so not held) where it is given in kW or brake
// horsepower; a zone's unoccupied heating set point below the editor's 35 F is refused.
TEST(EditorLimits, AZoneFanOfNoEfficiencyAndAColdNightSetpoint) {
    AirSystemData a = Make({SystemType::VAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                            CoilDesignValueSpec::SupplyTemperature});
    a.Zone(1).SetTerminalFanEfficiency(0.0f);
    a.Zone(2).SetHeatingUnitFanEfficiency(0.0f);
    a.Zone(3).SetUnoccHeatingSetpoint(30.0f);
    // Each breach as its limit and zone.
    using Breach = std::pair<EditorLimitId, int>;
    const auto breaches = [&a] {
        std::vector<Breach> out;
        for (const LimitBreach& b : EditorLimitBreaches(a)) out.emplace_back(b.limit->id, b.zone);
        return out;
    };
    using enum EditorLimitId;
    EXPECT_EQ(breaches(), (std::vector<Breach>{{UnoccupiedHeatingSetpoint, 3},
                                               {TerminalFanEfficiency, 1},
                                               {HeatingUnitFanEfficiency, 2}}));
    a.Zone(1).SetTerminalFanSpec(FanPerformance::MotorKW);
    a.Zone(2).SetHeatingUnitFanSpec(FanPerformance::BrakeHorsepower);
    EXPECT_EQ(breaches(), (std::vector<Breach>{{UnoccupiedHeatingSetpoint, 3}}));
}

// The systems the shown and hidden cases start from, each coil designed by temperature.
namespace configs {
constexpr auto kByTemperature = CoilDesignValueSpec::SupplyTemperature;
const Config vav{SystemType::VAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                 kByTemperature};
const Config dx{SystemType::PackagedDXFanCoil, CoolingSource::AirCooledDX,
                HeatSource::AirSourceHeatPump, kByTemperature};
const Config loop{SystemType::WaterSourceHeatPump, CoolingSource::Any,
                  HeatSource::WaterSourceHeatPump, kByTemperature};
const Config fanCoils{SystemType::FourPipeFanCoil, CoolingSource::ChilledWater,
                      HeatSource::HotWater, kByTemperature};
const Config centralDX{SystemType::VAV, CoolingSource::AirCooledDX, HeatSource::HotWater,
                       kByTemperature};
const Config centralWC{SystemType::VAV, CoolingSource::WaterCooledDX, HeatSource::AirSourceHeatPump,
                       kByTemperature};
const Config centralBurner{SystemType::VAV, CoolingSource::ChilledWater, HeatSource::NaturalGas,
                           kByTemperature};
const Config induction{SystemType::FourPipeInduction, CoolingSource::ChilledWater,
                       HeatSource::HotWater, kByTemperature};
const Config waterCooled{SystemType::VAV, CoolingSource::WaterCooledDX, HeatSource::HotWater,
                         kByTemperature};
const Config panels{SystemType::ConvectiveCoolingHeating, CoolingSource::ChilledWater,
                    HeatSource::HotWater, kByTemperature};
const Config single{SystemType::SingleZoneCAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                    kByTemperature};
}  // namespace configs

// Where a box is shown: the system, a change to it, the limit, whether it holds (in zone 2 for
// a zone's limit) and, where a value past it can be stored, that value.
using Change = std::function<void(AirSystemData&)>;
struct ShownCase {
    const char* what;
    Config config;
    Change change;
    EditorLimitId id;
    bool holds;
    std::optional<float> past;
};

// Each case's limit holds as the case says; a value past it, every other value inside its
// limits, is its one breach where it holds and no breach where it does not.
void ExpectHeldWhereShown(std::span<const ShownCase> cases) {
    for (const ShownCase& c : cases) {
        AirSystemData a = Make(c.config);
        c.change(a);
        const EditorLimit& l = EditorLimitOf(c.id);
        const int zone = IsZonePart(l.part) ? 2 : 0;
        EXPECT_EQ(LimitApplies(l, a) && LimitAppliesToZone(l, a, zone), c.holds) << c.what;
        if (!c.past) continue;
        PutInside(a);
        const int f = SchemaOf(l.part).Find(l.field);
        RecordOf(a, l.part, zone).SetNumber(f, *c.past);
        using Breach = std::pair<EditorLimitId, int>;
        std::vector<Breach> found, expected;
        for (const LimitBreach& b : EditorLimitBreaches(a)) found.emplace_back(b.limit->id, b.zone);
        // A zero never entered is asked for by the equipment check instead.
        if (c.holds && *c.past != 0.0f) expected.emplace_back(c.id, zone);
        EXPECT_EQ(found, expected) << c.what;
    }
}

// Where the editor shows a box, its limit holds; where it hides it (for the system type, the
// zone's terminal or heating unit, the fan's performance units, the coils' sources, the
// heating coil's control, the economizer's), the engines do not read it and a value outside it
// is no breach.
TEST(EditorLimits, ALimitHoldsWhereItsEditorShowsTheBox) {
    using namespace configs;
    using enum EditorLimitId;
    using HS = HeatSource;
    const Change none = [](AirSystemData&) {};
    const auto zone2 = [](std::function<void(ZoneData&)> f) {
        return Change([f](AirSystemData& a) { f(a.Zone(2)); });
    };
    const auto terminal = [&](SupplyTerminal t, FanPerformance units) {
        return zone2([t, units](ZoneData& z) {
            z.SetTerminalType(t);
            z.SetTerminalFanSpec(units);
        });
    };
    const auto unit = [&](ZoneHeatingUnit u, FanPerformance units) {
        return zone2([u, units](ZoneData& z) {
            z.SetHeatingUnitType(u);
            z.SetHeatingUnitFanSpec(units);
        });
    };
    const auto heatSource = [](HS s) {
        return Change([s](AirSystemData& a) { a.HeatingCoil().SetSource(s); });
    };
    const auto heatControl = [](SupplyAirTempControl c) {
        return Change([c](AirSystemData& a) { a.HeatingCoil().SetCapacityControl(c); });
    };
    const auto economizer = [](bool present, EconomizerControl c) {
        return Change([present, c](AirSystemData& a) {
            a.Economizer().SetPresent(present);
            a.Economizer().SetControlType(c);
        });
    };
    using FP = FanPerformance;
    using ZT = SupplyTerminal;
    using HU = ZoneHeatingUnit;
    using SC = SupplyAirTempControl;
    using EC = EconomizerControl;
    const ShownCase cases[] = {
        {"series box by static pressure", vav,
         terminal(ZT::SeriesFanPoweredBox, FP::StaticPressure), TerminalFanStaticPressure, true,
         20.5f},
        {"the same value read as BHP", vav, terminal(ZT::SeriesFanPoweredBox, FP::BrakeHorsepower),
         TerminalFanStaticPressure, false, 20.5f},
        {"series box in BHP", vav, terminal(ZT::SeriesFanPoweredBox, FP::BrakeHorsepower),
         TerminalFanBrakeHorsepower, true, 700.0f},
        {"parallel box in motor kW", vav, terminal(ZT::ParallelFanPoweredBox, FP::MotorKW),
         TerminalFanMotorKW, true, 600.0f},
        {"a VAV box has no fan", vav, terminal(ZT::VAVBox, FP::StaticPressure),
         TerminalFanStaticPressure, false, 20.5f},
        {"parallel box's supply", vav, terminal(ZT::ParallelFanPoweredBox, FP::StaticPressure),
         TerminalSupplyTemperature, true, 38.0f},
        {"a reheat box has no supply of its own", vav,
         terminal(ZT::VAVBoxReheat, FP::StaticPressure), TerminalSupplyTemperature, false, 38.0f},
        {"a fan coil's air is the unit's", dx, none, TerminalSupplyTemperature, false, 38.0f},
        {"a fan coil's own fan", dx, none, TerminalFanStaticPressure, true, 20.5f},
        {"a baseboard has no fan", vav, unit(HU::BaseboardTstatControl, FP::StaticPressure),
         HeatingUnitFanStaticPressure, false, 20.5f},
        {"fan-coil unit by pressure", vav, unit(HU::FanCoilOATControl, FP::StaticPressure),
         HeatingUnitFanStaticPressure, true, 20.5f},
        {"fan-coil unit in BHP", vav, unit(HU::FanCoilTstatControl, FP::BrakeHorsepower),
         HeatingUnitFanBrakeHorsepower, true, 700.0f},
        {"fan-coil unit in motor kW", vav, unit(HU::FanCoilOATControl, FP::MotorKW),
         HeatingUnitFanMotorKW, true, 600.0f},
        {"fan-coil unit's supply", vav, unit(HU::FanCoilTstatControl, FP::StaticPressure),
         HeatingUnitSupplyTemperature, true, std::nullopt},
        {"a baseboard blows no air", vav, unit(HU::BaseboardOATControl, FP::StaticPressure),
         HeatingUnitSupplyTemperature, false, std::nullopt},
        {"air-cooled DX unit's capacity", dx, none, UnitCoolingCapacity, true, 61000.0f},
        {"its power", dx, none, UnitCoolingPower, true, 0.05f},
        {"its power never entered", dx, none, UnitCoolingPower, true, 0.0f},
        {"its cutoff", dx, none, UnitCoolingCutoffOAT, true, 80.0f},
        {"no cooling coil", dx, [](AirSystemData& a) { a.CoolingCoil().SetPresent(false); },
         UnitCoolingCapacity, false, 61000.0f},
        {"chilled-water fan coils", fanCoils, none, UnitCoolingCapacity, false, 61000.0f},
        {"a central DX unit's data are its coil's", centralDX, none, UnitCoolingCapacity, false,
         61000.0f},
        {"heat pumps on the loop", loop, none, UnitCoolingCapacity, true, 61000.0f},
        {"their heating power", loop, none, UnitHeatingPower, true, 20100.0f},
        {"no outdoor cutoff on the loop", loop, none, UnitCoolingCutoffOAT, false, 80.0f},
        {"nor in heating", loop, none, UnitHeatingCutoffOAT, false, 55.0f},
        {"air-source unit's cutoff", dx, none, UnitHeatingCutoffOAT, true, 55.0f},
        {"air-source unit's capacity", dx, none, UnitHeatingCapacity, true, 61000.0f},
        {"a burner's capacity", dx, heatSource(HS::NaturalGas), UnitCombustionCapacity, true,
         210000.0f},
        {"its efficiency", dx, heatSource(HS::Propane), UnitCombustionEfficiency, true, 4.0f},
        {"its electric power", dx, heatSource(HS::FuelOil), UnitMiscElectricPower, true, 100.0f},
        {"a burner is no heat pump", dx, heatSource(HS::NaturalGas), UnitHeatingCapacity, false,
         61000.0f},
        {"resistance heat burns nothing", dx, heatSource(HS::ElectricResistance),
         UnitCombustionEfficiency, false, 4.0f},
        {"reset heating coil", vav, heatControl(SC::ResetOutdoorAirSchedule),
         HeatingResetSupplyTemperature, true, std::nullopt},
        {"its outdoor temperature for the minimum supply", vav,
         heatControl(SC::ResetOutdoorAirSchedule), HeatingResetMinOAT, true, std::nullopt},
        {"and for the maximum", vav, heatControl(SC::ResetOutdoorAirSchedule), HeatingResetMaxOAT,
         true, 100.0f},
        {"a reset by the zones' demand has no schedule", vav,
         heatControl(SC::ResetGreatestZoneDemand), HeatingResetMinOAT, false, std::nullopt},
        {"nor a terminal unit's coil", dx, heatControl(SC::ResetOutdoorAirSchedule),
         HeatingResetMaxOAT, false, 100.0f},
        {"constant heating supply", vav, heatControl(SC::ConstantTempFanOn),
         HeatingResetSupplyTemperature, false, std::nullopt},
        {"the terminal units' coil is no central coil", dx,
         heatControl(SC::ResetGreatestZoneDemand), HeatingResetSupplyTemperature, false,
         std::nullopt},
        {"dry-bulb economizer", vav, economizer(true, EC::IntegratedDryBulb), EconomizerUpperCutoff,
         true, std::nullopt},
        {"economizer of no control", vav, economizer(true, EC::None), EconomizerLowerCutoff, false,
         std::nullopt},
        {"no economizer", vav, economizer(false, EC::IntegratedEnthalpy), EconomizerUpperCutoff,
         false, std::nullopt},
    };
    ExpectHeldWhereShown(cases);
}

// The system components' boxes hold where the editor shows them: the CO2 differentials while
// the system's own outdoor air follows a CO2 sensor (a terminal-unit system's through its common
// ventilation system; induction units take the primary air's), the humidifier's boxes while it
// is present (its input energy for a self-contained steam unit, by its source's units), a
// water-cooled central unit's condenser water, the heat pumps' loop set points while the loop
// is closed, each central fan's value by its performance units while the system has it, a
// zone's minimum airflow as it is given where the type has terminals, and the supply
// temperatures of a sizing the user keeps where the type lets them type it.
TEST(EditorLimits, AComponentsLimitHoldsWhereItsBoxIsShown) {
    using namespace configs;
    using enum EditorLimitId;
    const auto ventilation = [](VentilationControl control, bool common) {
        return Change([control, common](AirSystemData& a) {
            a.Ventilation().SetAirflowControl(control);
            a.Ventilation().SetCommonVentSystem(common);
        });
    };
    const auto humidifier = [](bool present, HumidifierType type) {
        return Change([present, type](AirSystemData& a) {
            a.Humidifier().SetPresent(present);
            a.Humidifier().SetHumidifierType(type);
            a.Humidifier().SetEnergySource(HumidifierSource(type));
        });
    };
    const auto loopConfig = [](WaterLoopConfiguration c) {
        return Change([c](AirSystemData& a) { a.MiscComponents().SetLoopConfiguration(c); });
    };
    const auto returnFan = [](bool present, FanPerformance units) {
        return Change([present, units](AirSystemData& a) {
            a.ReturnFan().SetPresent(present);
            a.ReturnFan().SetPerformanceSpec(units);
        });
    };
    const Change none = [](AirSystemData&) {};
    const auto sizing = [](SizingDataMode mode, bool heatingCoil) {
        return Change([mode, heatingCoil](AirSystemData& a) {
            a.SizingData().SetSizingDataMode(mode);
            a.HeatingCoil().SetPresent(heatingCoil);
        });
    };
    const auto minAirflow = [](MinAirflowSpec spec) {
        return Change([spec](AirSystemData& a) { a.Zone(2).SetMinAirflowSpec(spec); });
    };
    using MAS = MinAirflowSpec;
    using VC = VentilationControl;
    using HT = HumidifierType;
    using FP = FanPerformance;
    using LC = WaterLoopConfiguration;
    const ShownCase cases[] = {
        {"demand-controlled ventilation", vav, ventilation(VC::CO2Sensor, false),
         VentilationMaxCO2Differential, true, std::nullopt},
        {"scheduled dampers", vav, ventilation(VC::Scheduled, false), VentilationMaxCO2Differential,
         false, std::nullopt},
        {"fan coils without a common ventilation system", fanCoils,
         ventilation(VC::CO2Sensor, false), VentilationMaxCO2Differential, false, std::nullopt},
        {"fan coils on one", fanCoils, ventilation(VC::CO2Sensor, true),
         VentilationMaxCO2Differential, true, std::nullopt},
        {"induction units", induction, ventilation(VC::CO2Sensor, false),
         VentilationMaxCO2Differential, false, std::nullopt},
        {"a humidifier's humidity", vav, humidifier(true, HT::DirectSteamInjection),
         HumidifierMinRH, true, std::nullopt},
        {"no humidifier", vav, humidifier(false, HT::SteamElectric), HumidifierMinRH, false,
         std::nullopt},
        {"an electric steam unit's energy", vav, humidifier(true, HT::SteamElectric),
         HumidifierElectricInput, true, 7.5f},
        {"is no fuel's", vav, humidifier(true, HT::SteamElectric), HumidifierFuelInput, false,
         std::nullopt},
        {"a gas unit's", vav, humidifier(true, HT::SteamNaturalGas), HumidifierFuelInput, true,
         7.5f},
        {"a propane unit's", vav, humidifier(true, HT::SteamPropane), HumidifierFuelInput, true,
         7.5f},
        {"steam from the plant", vav, humidifier(true, HT::DirectSteamInjection),
         HumidifierFuelInput, false, 7.5f},
        {"a hot-water pan", vav, humidifier(true, HT::HeatedPanHotWaterHX), HumidifierElectricInput,
         false, 7.5f},
        {"an absent humidifier", vav, humidifier(false, HT::SteamElectric), HumidifierElectricInput,
         false, 7.5f},
        {"a water-cooled unit's return water", waterCooled, none, WaterCooledLoopMinSetpoint, true,
         96.0f},
        {"too cold", waterCooled, none, WaterCooledLoopMinSetpoint, true, 39.0f},
        {"a chilled-water coil has none", vav, none, WaterCooledLoopMinSetpoint, false, 96.0f},
        {"nor do the heat pumps", loop, none, WaterCooledLoopMinSetpoint, false, std::nullopt},
        {"closed loop's maximum", loop, loopConfig(LC::Closed), HeatPumpLoopMaxSetpoint, true,
         106.0f},
        {"its minimum", loop, loopConfig(LC::Closed), HeatPumpLoopMinSetpoint, true, 39.0f},
        {"an open loop has no set points", loop, loopConfig(LC::Open), HeatPumpLoopMaxSetpoint,
         false, 106.0f},
        {"nor a VAV system", vav, none, HeatPumpLoopMaxSetpoint, false, 106.0f},
        {"return fan by static pressure", vav, returnFan(true, FP::StaticPressure),
         ReturnFanStaticPressure, true, 10.5f},
        {"the same value read as BHP", vav, returnFan(true, FP::BrakeHorsepower),
         ReturnFanStaticPressure, false, 10.5f},
        {"return fan in BHP", vav, returnFan(true, FP::BrakeHorsepower), ReturnFanBrakeHorsepower,
         true, 1001.0f},
        {"return fan in motor kW", vav, returnFan(true, FP::MotorKW), ReturnFanMotorKW, true,
         1001.0f},
        {"no return fan", vav, returnFan(false, FP::StaticPressure), ReturnFanStaticPressure, false,
         10.5f},
        {"supply fan", vav, none, SupplyFanStaticPressure, true, 10.5f},
        {"hot deck fan", vav, none, HotDeckFanStaticPressure, true, 10.5f},
        {"minimum airflow in per cent of the supply", vav, minAirflow(MAS::PercentOfSupply),
         ZoneMinAirflowPercent, true, 101.0f},
        {"the same number per floor area", vav, minAirflow(MAS::PercentOfSupply),
         ZoneMinAirflowPerArea, false, std::nullopt},
        {"per floor area", vav, minAirflow(MAS::AirflowPerFloorArea), ZoneMinAirflowPerArea, true,
         100.0f},
        {"per person", vav, minAirflow(MAS::AirflowPerPerson), ZoneMinAirflowPerPerson, true,
         100.0f},
        {"air changes", vav, minAirflow(MAS::AirChangesPerHour), ZoneMinAirflowAirChanges, true,
         100.0f},
        {"an airflow", vav, minAirflow(MAS::Airflow), ZoneMinAirflow, true, 9000001.0f},
        {"convective panels have no terminal", panels, minAirflow(MAS::PercentOfSupply),
         ZoneMinAirflowPercent, false, 101.0f},
        {"a user's sizing", vav, sizing(SizingDataMode::UserModified, true),
         SizingCoolingSupplyTemperature, true, 96.0f},
        {"the calculated sizing is the design's", vav, sizing(SizingDataMode::Calculated, true),
         SizingCoolingSupplyTemperature, false, 96.0f},
        {"VAV's heating supply is locked", vav, sizing(SizingDataMode::UserModified, true),
         SizingHeatingSupplyTemperature, false, 39.0f},
        {"a single-zone unit's follows its coil", single,
         sizing(SizingDataMode::UserModified, true), SizingHeatingSupplyTemperature, true, 151.0f},
        {"which it may lack", single, sizing(SizingDataMode::UserModified, false),
         SizingHeatingSupplyTemperature, false, 151.0f},
    };
    ExpectHeldWhereShown(cases);
}

// A central or preconditioning unit's box holds where the system's equipment buttons open its
// view and the year runs the unit: by the coil's source and options (low-temperature operation,
// a burner as a heat pump's auxiliary heat), a central class's coils only, a terminal-unit
// system's preconditioning units only on its common ventilation system, the water-source vent
// units only on the heat pumps' loop. A shared field (an air-cooled unit's design outdoor air,
// a water-cooled one's entering water) is held to the limit of the unit the system has. The
// cooling reset's maximum holds where the coil's control resets its supply.
TEST(EditorLimits, AUnitsEquipmentLimitHoldsWhereItsViewOpens) {
    using namespace configs;
    using enum EditorLimitId;
    using ST = SystemType;
    using CS = CoolingSource;
    using HS = HeatSource;
    using SC = SupplyAirTempControl;
    constexpr auto T = CoilDesignValueSpec::SupplyTemperature;
    const Change none = [](AirSystemData&) {};
    const auto heatSource = [](HS s) {
        return Change([s](AirSystemData& a) { a.HeatingCoil().SetSource(s); });
    };
    const auto lowTemp = [](bool precool) {
        return Change([precool](AirSystemData& a) {
            if (precool)
                a.PrecoolCoil().SetLowTempOperation(true);
            else
                a.CoolingCoil().SetLowTempOperation(true);
        });
    };
    const auto auxHeat = [](HS s) {
        return Change([s](AirSystemData& a) { a.HeatingCoil().SetAuxHeatingType(s); });
    };
    // The preconditioning units' sources; `common` puts a terminal-unit system's on a common
    // ventilation system.
    const auto precool = [](CS s, bool common) {
        return Change([s, common](AirSystemData& a) {
            a.PrecoolCoil().SetPrecoolSource(s);
            a.Ventilation().SetCommonVentSystem(common);
        });
    };
    const auto preheat = [](HS s, bool common) {
        return Change([s, common](AirSystemData& a) {
            a.PreheatCoil().SetPreheatSource(s);
            a.Ventilation().SetCommonVentSystem(common);
        });
    };
    const auto coolControl = [](SupplyAirTempControl c) {
        return Change([c](AirSystemData& a) { a.CoolingCoil().SetCapacityControl(c); });
    };
    const ShownCase cases[] = {
        {"central air-cooled unit's design OAT", centralDX, none, CentralCoolingDesignOAT, true,
         130.0f},
        {"its capacity", centralDX, none, CentralCoolingCapacity, true, 61000.0f},
        {"its power never entered", centralDX, none, CentralCoolingPower, true, 0.0f},
        {"its cutoff", centralDX, none, CentralCoolingCutoffOAT, true, 76.0f},
        {"its low-temperature cutoff while off", centralDX, none, CentralCoolingLowTempCutoffOAT,
         false, -31.0f},
        {"its low-temperature cutoff", centralDX, lowTemp(false), CentralCoolingLowTempCutoffOAT,
         true, -31.0f},
        {"a chilled-water coil is no unit", vav, none, CentralCoolingCapacity, false, 61000.0f},
        {"a terminal system's coil is its units'", dx, none, CentralCoolingCapacity, false,
         61000.0f},
        {"central water-cooled unit's EWT", centralWC, none, CentralCoolingDesignEWT, true, 110.0f},
        {"its power", centralWC, none, CentralCoolingPower, true, 0.05f},
        {"its EWT is no outdoor air", centralWC, none, CentralCoolingDesignOAT, false, 70.0f},
        {"central heat pump's design OAT", centralWC, none, CentralHeatingDesignOAT, true, 61.0f},
        {"its cutoff", centralWC, none, CentralHeatingCutoffOAT, true, 51.0f},
        {"its capacity", centralWC, none, CentralHeatingCapacity, true, 61000.0f},
        {"electric auxiliary heat asks nothing", centralWC, auxHeat(HS::ElectricResistance),
         AuxHeatingEfficiency, false, 4.0f},
        {"a burner as auxiliary heat", centralWC, auxHeat(HS::FuelOil), AuxHeatingEfficiency, true,
         4.0f},
        {"its capacity", centralWC, auxHeat(HS::NaturalGas), AuxHeatingCapacity, true, 61000.0f},
        {"its electric power", centralWC, auxHeat(HS::Propane), AuxMiscElectricPower, true, 100.0f},
        {"a heat pump is no burner", centralWC, auxHeat(HS::ElectricResistance),
         CentralCombustionCapacity, false, 210000.0f},
        {"central burner's capacity", centralBurner, none, CentralCombustionCapacity, true,
         210000.0f},
        {"its efficiency", centralBurner, none, CentralCombustionEfficiency, true, 4.0f},
        {"its electric power", centralBurner, none, CentralMiscElectricPower, true, 100.0f},
        {"a hot-water coil burns nothing", vav, none, CentralCombustionEfficiency, false, 4.0f},
        {"a terminal system's burners are its units'", dx, heatSource(HS::NaturalGas),
         CentralCombustionCapacity, false, 210000.0f},
        {"air-cooled precool unit", vav, precool(CS::AirCooledDX, false), PrecoolDesignOAT, true,
         130.0f},
        {"its capacity", vav, precool(CS::AirCooledDX, false), PrecoolCapacity, true, 61000.0f},
        {"its cutoff", vav, precool(CS::AirCooledDX, false), PrecoolCutoffOAT, true, 76.0f},
        {"its low-temperature cutoff", vav,
         [&](AirSystemData& a) {
             precool(CS::AirCooledDX, false)(a);
             lowTemp(true)(a);
         },
         PrecoolLowTempCutoffOAT, true, -31.0f},
        {"the same while off", vav, precool(CS::AirCooledDX, false), PrecoolLowTempCutoffOAT, false,
         -31.0f},
        {"no precool coil", vav, [](AirSystemData& a) { a.PrecoolCoil().SetPresent(false); },
         PrecoolCapacity, false, 61000.0f},
        {"a chilled-water precool coil", vav, precool(CS::ChilledWater, false), PrecoolCapacity,
         false, 61000.0f},
        {"a terminal system's vent unit on its own", dx, precool(CS::AirCooledDX, false),
         PrecoolDesignOAT, false, 130.0f},
        {"on a common ventilation system", dx, precool(CS::AirCooledDX, true), PrecoolDesignOAT,
         true, 130.0f},
        {"a water-cooled vent unit on the loop", loop, precool(CS::WaterCooledDX, true),
         PrecoolDesignEWT, true, 110.0f},
        {"its capacity", loop, precool(CS::WaterCooledDX, true), PrecoolCapacity, true, 61000.0f},
        {"off the loop's common system", loop, precool(CS::WaterCooledDX, false), PrecoolDesignEWT,
         false, 110.0f},
        {"a central system's water-cooled precool unit is not run", vav,
         precool(CS::WaterCooledDX, false), PrecoolDesignEWT, false, 110.0f},
        {"preheat burner", vav, preheat(HS::NaturalGas, false), PreheatCombustionEfficiency, true,
         4.0f},
        {"its capacity", vav, preheat(HS::Propane, false), PreheatCombustionCapacity, true,
         210000.0f},
        {"its electric power", vav, preheat(HS::FuelOil, false), PreheatMiscElectricPower, true,
         100.0f},
        {"electric preheat asks nothing", vav, preheat(HS::ElectricResistance, false),
         PreheatCombustionEfficiency, false, 4.0f},
        {"a vent heat pump on the loop", loop, preheat(HS::WaterSourceHeatPump, true),
         PreheatDesignEWT, true, 96.0f},
        {"its capacity", loop, preheat(HS::WaterSourceHeatPump, true), PreheatCapacity, true,
         61000.0f},
        {"its power", loop, preheat(HS::WaterSourceHeatPump, true), PreheatPower, true, 0.05f},
        {"off the loop's common system", loop, preheat(HS::WaterSourceHeatPump, false),
         PreheatDesignEWT, false, 96.0f},
        {"reset cooling coil", vav, coolControl(SC::ResetGreatestZoneDemand),
         CoolingResetSupplyTemperature, true, 96.0f},
        {"constant cooling supply", vav, coolControl(SC::ConstantTempFanOn),
         CoolingResetSupplyTemperature, false, 96.0f},
        {"VVT offers no reset", Config{ST::VVT, CS::ChilledWater, HS::HotWater, T},
         coolControl(SC::ResetOutdoorAirSchedule), CoolingResetSupplyTemperature, false, 96.0f},
        {"cooling reset schedule's outdoor temperature for the minimum supply", vav,
         coolControl(SC::ResetOutdoorAirSchedule), CoolingResetMinOAT, true, std::nullopt},
        {"and for the maximum", vav, coolControl(SC::ResetOutdoorAirSchedule), CoolingResetMaxOAT,
         true, 100.0f},
        {"a reset by the zones' demand has no schedule", vav,
         coolControl(SC::ResetGreatestZoneDemand), CoolingResetMaxOAT, false, 100.0f},
        {"nor has VVT", Config{ST::VVT, CS::ChilledWater, HS::HotWater, T},
         coolControl(SC::ResetOutdoorAirSchedule), CoolingResetMinOAT, false, std::nullopt},
        {"VVT's bypass airflow", Config{ST::VVT, CS::ChilledWater, HS::HotWater, T}, none,
         VVTBypassAirflow, true, std::nullopt},
        {"its changeover time", Config{ST::VVT, CS::ChilledWater, HS::HotWater, T}, none,
         VVTChangeoverTime, true, std::nullopt},
        {"a VAV coil bypasses none", vav, none, VVTBypassAirflow, false, std::nullopt},
        {"nor changes over", vav, none, VVTChangeoverTime, false, std::nullopt},
    };
    ExpectHeldWhereShown(cases);
}

// An outdoor-air reset schedule (the heating coil's is one in the test below) whose maximum
// supply comes at `maxOAT`, its minimum at 60 F.
std::function<void(AirSystemData&)> ResetSchedule(bool cooling, float maxOAT) {
    return [cooling, maxOAT](AirSystemData& a) {
        if (cooling) {
            a.CoolingCoil().SetCapacityControl(SupplyAirTempControl::ResetOutdoorAirSchedule);
            a.CoolingCoil().SetResetMinOAT(60.0f);
            a.CoolingCoil().SetResetMaxOAT(maxOAT);
        } else {
            a.HeatingCoil().SetResetMinOAT(60.0f);
            a.HeatingCoil().SetResetMaxOAT(maxOAT);
        }
    };
}

// The cases of ABoundTakenFromAnotherValue: what each sets on a system.
namespace bound_from {
using enum EditorLimitId;
using Set = std::function<void(AirSystemData&)>;
const auto lowerCutoff = [](float lower) {
    return Set([lower](AirSystemData& a) {
        a.Economizer().SetUpperCutoff(65.0f);
        a.Economizer().SetLowerCutoff(lower);
    });
};
const auto resetFloor = [](float t) {
    return Set([t](AirSystemData& a) {
        a.HeatingCoil().SetDesignValue(95.0f);
        a.HeatingCoil().SetResetSupplyTemp(t);
    });
};
// Zone 2 at heating set point `setpoint`, its heating unit or terminal of kind `kind`
// supplying air at `t`.
const auto zoneSupply = [](auto kind, float setpoint, float t) {
    return Set([=](AirSystemData& a) {
        ZoneData& z = a.Zone(2);
        z.SetOccHeatingSetpoint(setpoint);
        if constexpr (std::is_same_v<decltype(kind), ZoneHeatingUnit>) {
            z.SetHeatingUnitType(kind);
            z.SetHeatingUnitSupplyTemp(t);
        } else {
            z.SetTerminalType(kind);
            z.SetTerminalSupplyTemp(t);
        }
    });
};
// An air-cooled unit (the central coil's, or the precool coil's) kept running down to `low`
// below a conventional cutoff of 40 F.
const auto lowCutoff = [](bool precool, float low) {
    return Set([precool, low](AirSystemData& a) {
        a.CoolingCoil().SetSource(CoolingSource::AirCooledDX);
        a.PrecoolCoil().SetPrecoolSource(CoolingSource::AirCooledDX);
        a.CoolingCoil().SetCutoffOAT(40.0f);
        a.PrecoolCoil().SetCutoffOAT(40.0f);
        if (precool) {
            a.PrecoolCoil().SetLowTempOperation(true);
            a.PrecoolCoil().SetLowTempCutoffOAT(low);
        } else {
            a.CoolingCoil().SetLowTempOperation(true);
            a.CoolingCoil().SetLowTempCutoffOAT(low);
        }
    });
};
// A cooling coil designed for 55 F, or for 5000 cfm, reset up to `t`.
const auto coolingReset = [](bool airflow, float t) {
    return Set([airflow, t](AirSystemData& a) {
        a.CoolingCoil().SetCapacityControl(SupplyAirTempControl::ResetGreatestZoneDemand);
        if (airflow) {
            a.CoolingCoil().SetDesignValueSpec(CoilDesignValueSpec::Airflow);
            a.CoolingCoil().SetDesignValue(5000.0f);
        } else {
            a.CoolingCoil().SetDesignValue(55.0f);
        }
        a.CoolingCoil().SetResetSupplyTemp(t);
    });
};
// A sizing the user keeps with supplies of `cool` and `heat` over zones cooled at 75 F (zone
// 2 at 75, the others above) and heated at 70 F (zone 3 at 72 F).
const auto userSizing = [](float cool, float heat) {
    return Set([cool, heat](AirSystemData& a) {
        a.General().SetSystemType(SystemType::VVT);
        a.SizingData().SetSizingDataMode(SizingDataMode::UserModified);
        a.SizingData().SetCoolingSupplyTemp(cool);
        a.SizingData().SetHeatingSupplyTemp(heat);
        a.SizingData().SetSupplyAirflow(3000.0f);
        a.SizingData().SetHotDeckAirflow(1000.0f);
        for (int z = 1; z <= 3; ++z) {
            a.ZoneSizing(z).SetSupplyAirflow(1000.0f);
            a.ZoneSizing(z).SetTerminalFanAirflow(200.0f);
            a.Zone(z).SetOccCoolingSetpoint(z == 2 ? 75.0f : 78.0f);
            a.Zone(z).SetOccHeatingSetpoint(z == 3 ? 72.0f : 70.0f);
        }
    });
};
// Demand control between CO2 differentials of `min` and `max`.
const auto co2 = [](int min, int max) {
    return Set([min, max](AirSystemData& a) {
        a.Ventilation().SetAirflowControl(VentilationControl::CO2Sensor);
        a.Ventilation().SetMinCO2Differential(min);
        a.Ventilation().SetMaxCO2Differential(max);
    });
};
// A humidifier keeping `min` with, where `max` is given, a dehumidifier keeping `max`.
const auto humidity = [](float min, std::optional<float> max) {
    return Set([min, max](AirSystemData& a) {
        a.Humidifier().SetPresent(true);
        a.Humidifier().SetMinRHSetpoint(min);
        a.Dehumidifier().SetPresent(max.has_value());
        if (max) a.Dehumidifier().SetMaxRHSetpoint(*max);
    });
};
// Water-source heat pumps on a loop held between `min` and `max`, closed or open.
const auto loop = [](float min, float max, WaterLoopConfiguration config) {
    return Set([=](AirSystemData& a) {
        a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        a.General().SetSystemType(SystemType::WaterSourceHeatPump);
        a.MiscComponents().SetLoopConfiguration(config);
        PutInside(a);  // the heat pumps' own data
        a.MiscComponents().SetLoopMinSetpoint(min);
        a.MiscComponents().SetLoopMaxSetpoint(max);
    });
};
// Zone 2 cooled at `cool` and heated at `heat`, the coils designed for 55 F and 95 F.
const auto setpoints = [](float cool, float heat) {
    return Set([cool, heat](AirSystemData& a) {
        a.CoolingCoil().SetDesignValue(55.0f);
        a.HeatingCoil().SetDesignValue(95.0f);
        a.Zone(2).SetOccCoolingSetpoint(cool);
        a.Zone(2).SetOccHeatingSetpoint(heat);
    });
};
constexpr const char* kUnderMin = "a degree below its outdoor temperature for the minimum supply";
constexpr const char* kSetpoint = "above the zone's occupied heating set point";
// The cases, each a system's values set by `set` and the breach the check must find (none
// where not `refused`).
struct Case {
    const char* what;
    Set set;
    EditorLimitId id;
    int zone;
    bool refused;
    double min = 0.0, max = 0.0;
    const char* from = nullptr;  // the value the broken bound comes from
};
std::vector<Case> Cases() {
    return {
        {"lower cutoff above the upper", lowerCutoff(70.0f), EconomizerLowerCutoff, 0, true, -60.0,
         65.0, "its upper cutoff"},
        {"lower cutoff at the upper", lowerCutoff(65.0f), EconomizerLowerCutoff, 0, false},
        {"reset floor above the design", resetFloor(100.0f), HeatingResetSupplyTemperature, 0, true,
         40.0, 95.0, "its design supply temperature"},
        {"reset floor at the design", resetFloor(95.0f), HeatingResetSupplyTemperature, 0, false},
        {"fan coil at its set point",
         zoneSupply(ZoneHeatingUnit::FanCoilTstatControl, 70.0f, 70.0f),
         HeatingUnitSupplyTemperature, 2, true, 71.0, 150.0, kSetpoint},
        {"fan coil a degree above", zoneSupply(ZoneHeatingUnit::FanCoilOATControl, 70.0f, 71.0f),
         HeatingUnitSupplyTemperature, 2, false},
        {"a baseboard blows no air",
         zoneSupply(ZoneHeatingUnit::BaseboardTstatControl, 70.0f, 60.0f),
         HeatingUnitSupplyTemperature, 2, false},
        {"parallel box below its set point",
         zoneSupply(SupplyTerminal::ParallelFanPoweredBox, 70.0f, 68.0f), TerminalSupplyTemperature,
         2, true, 71.0, 150.0, kSetpoint},
        {"the same air over a cooler zone",
         zoneSupply(SupplyTerminal::ParallelFanPoweredBox, 60.0f, 68.0f), TerminalSupplyTemperature,
         2, false},
        {"a reheat box's own supply is not read",
         zoneSupply(SupplyTerminal::VAVBoxReheat, 70.0f, 68.0f), TerminalSupplyTemperature, 2,
         false},
        {"low-temperature cutoff above the conventional", lowCutoff(false, 45.0f),
         CentralCoolingLowTempCutoffOAT, 0, true, -30.0, 40.0, "its conventional cutoff"},
        {"low-temperature cutoff at it", lowCutoff(false, 40.0f), CentralCoolingLowTempCutoffOAT, 0,
         false},
        {"the precool unit's above its conventional", lowCutoff(true, 41.0f),
         PrecoolLowTempCutoffOAT, 0, true, -30.0, 40.0, "its conventional cutoff"},
        {"reset maximum below the design", coolingReset(false, 54.0f),
         CoolingResetSupplyTemperature, 0, true, 55.0, 95.0, "its design supply temperature"},
        {"reset maximum at the design", coolingReset(false, 55.0f), CoolingResetSupplyTemperature,
         0, false},
        {"a coil designed by airflow has no design temperature", coolingReset(true, 40.0f),
         CoolingResetSupplyTemperature, 0, false},
        {"cooling schedule's maximum at its minimum's outdoor temperature",
         ResetSchedule(true, 60.0f), CoolingResetMaxOAT, 0, true, -60.0, 59.0, kUnderMin},
        {"a degree below it", ResetSchedule(true, 59.0f), CoolingResetMaxOAT, 0, false},
        {"heating schedule's maximum above its minimum's", ResetSchedule(false, 75.0f),
         HeatingResetMaxOAT, 0, true, -60.0, 59.0, kUnderMin},
        {"its maximum a degree below", ResetSchedule(false, 59.0f), HeatingResetMaxOAT, 0, false},
        {"zone cooled to half a degree above the coil's air", setpoints(55.5f, 50.0f),
         OccupiedCoolingSetpoint, 2, true, 56.0, 120.0,
         "a degree above the cooling coil's design supply temperature"},
        {"a degree above it", setpoints(56.0f, 50.0f), OccupiedCoolingSetpoint, 2, false},
        {"heated above its cooling set point", setpoints(72.0f, 73.0f), OccupiedHeatingSetpoint, 2,
         true, 35.0, 72.0, "its occupied cooling set point"},
        {"heated at it", setpoints(72.0f, 72.0f), OccupiedHeatingSetpoint, 2, false},
        {"heated to within a degree of the coil's air", setpoints(100.0f, 94.5f),
         OccupiedHeatingSetpoint, 2, true, 35.0, 94.0,
         "a degree below the heating coil's design supply temperature"},
        {"a degree under it", setpoints(100.0f, 94.0f), OccupiedHeatingSetpoint, 2, false},
        {"a user's sizing cooler than no zone", userSizing(75.0f, 95.0f),
         SizingCoolingSupplyTemperature, 0, true, 35.0, 74.0,
         "a degree below the zones' occupied cooling set points"},
        {"a degree below the coolest", userSizing(74.0f, 95.0f), SizingCoolingSupplyTemperature, 0,
         false},
        {"a zone out of its own limits is named alone, not again for the sizing",
         Set([](AirSystemData& a) {
             userSizing(60.0f, 95.0f)(a);
             a.CoolingCoil().SetDesignValue(55.0f);
             a.Zone(2).SetOccCoolingSetpoint(40.0f);
         }),
         OccupiedCoolingSetpoint, 2, true, 56.0, 120.0,
         "a degree above the cooling coil's design supply temperature"},
        // A design supply of 95 F over zones cooled at 75 F: the supply is the one value to
        // change, named once; the zones' set points are not named for it.
        {"a design supply warmer than every zone", Set([](AirSystemData& a) {
             a.CoolingCoil().SetDesignValue(95.0f);
             for (int z = 1; z <= 3; ++z) a.Zone(z).SetOccCoolingSetpoint(75.0f);
         }),
         CoolingSupplyTemperature, 0, true, 35.0, 74.0,
         "a degree below the zones' occupied cooling set points"},
        {"a heating design supply cooler than every zone", Set([](AirSystemData& a) {
             a.HeatingCoil().SetDesignValue(70.0f);
             for (int z = 1; z <= 3; ++z) a.Zone(z).SetOccHeatingSetpoint(70.0f);
         }),
         HeatingSupplyTemperature, 0, true, 71.0, 150.0,
         "a degree above the zones' occupied heating set points"},
        {"a zone's fan-powered box moving more than its zone's supply", Set([](AirSystemData& a) {
             userSizing(55.0f, 95.0f)(a);
             a.Zone(2).SetTerminalType(SupplyTerminal::ParallelFanPoweredBox);
             a.ZoneSizing(2).SetTerminalFanAirflow(1200.0f);
         }),
         ZoneSizingTerminalFanAirflow, 2, true, 1.0, 1000.0, "the zone's sized supply airflow"},
        {"a heating supply at the warmest zone's set point", userSizing(55.0f, 72.0f),
         SizingHeatingSupplyTemperature, 0, true, 73.0, 150.0,
         "a degree above the zones' occupied heating set points"},
        {"CO2 differentials 5 apart", co2(500, 505), VentilationMaxCO2Differential, 0, true, 510.0,
         99999.0, "10 above its minimum CO2 differential"},
        {"10 apart", co2(500, 510), VentilationMaxCO2Differential, 0, false},
        {"humidifier wetter than the dehumidifier dries", humidity(0.59f, 0.6f), HumidifierMinRH, 0,
         true, 0.0, 0.58, "2 % below the dehumidifier's maximum relative humidity"},
        {"2 % under it", humidity(0.58f, 0.6f), HumidifierMinRH, 0, false},
        {"no dehumidifier to fight", humidity(0.95f, std::nullopt), HumidifierMinRH, 0, false},
        {"loop set points 4 F apart", loop(76.0f, 80.0f, WaterLoopConfiguration::Closed),
         HeatPumpLoopMinSetpoint, 0, true, 40.0, 75.0, "below its maximum set point"},
        {"5 F apart", loop(75.0f, 80.0f, WaterLoopConfiguration::Closed), HeatPumpLoopMinSetpoint,
         0, false},
        {"an open loop floats on its source", loop(90.0f, 80.0f, WaterLoopConfiguration::Open),
         HeatPumpLoopMinSetpoint, 0, false},
    };
}
}  // namespace bound_from

// A box its editor bounds by another value of the same record holds a stored value to it where
// that is the narrower bound: an economizer's lower cutoff to its upper one, a reset heating
// supply's floor to the coil's design temperature, a fan-powered box's or fan-coil unit's
// supply to a degree above its zone's occupied heating set point, an air-cooled unit's
// low-temperature cutoff to its conventional one, a cooling reset's maximum to the coil's design
// temperature (none where the coil is designed by its airflow), an outdoor-air reset
// schedule's outdoor temperature for the maximum supply to a degree below that for the minimum
// (the other way round the schedule runs backwards). The breach states the bound
// and names the value it comes from; at the bound, or where the box is not shown, none.
TEST(EditorLimits, ABoundTakenFromAnotherValue) {
    using bound_from::Case;
    for (const Case& c : bound_from::Cases()) {
        AirSystemData a = Make({SystemType::VAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                                CoilDesignValueSpec::SupplyTemperature});
        a.Economizer().SetPresent(true);
        a.Economizer().SetControlType(EconomizerControl::IntegratedDryBulb);
        a.HeatingCoil().SetCapacityControl(SupplyAirTempControl::ResetOutdoorAirSchedule);
        c.set(a);
        const auto found = EditorLimitBreaches(a);
        if (!c.refused) {
            EXPECT_TRUE(found.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(found.size(), 1u)
            << c.what << (found.empty() ? std::string() : ": " + DescribeBreach(found[0], Plain));
        const LimitBreach& b = found[0];
        EXPECT_EQ(b.limit->id, c.id) << c.what;
        EXPECT_EQ(b.zone, c.zone) << c.what;
        // A bound taken from a stored Single carries its rounding.
        EXPECT_NEAR(b.min, c.min, 1e-6) << c.what;
        EXPECT_NEAR(b.max, c.max, 1e-6) << c.what;
        const bool upper = c.max < b.limit->max;
        EXPECT_STREQ(upper ? b.maxFrom : b.minFrom, c.from) << c.what;
        EXPECT_EQ(upper ? b.minFrom : b.maxFrom, nullptr) << c.what;
        // A fraction the box shows in per cent is stated as the user typed it.
        const double display = b.limit->display;
        const std::string bound = Plain((upper ? c.max : c.min) * display, 0) +
                                  (display == 1.0 ? "" : " %") + " (" + c.from + ")";
        EXPECT_NE(DescribeBreach(b, Plain).find(bound), std::string::npos)
            << DescribeBreach(b, Plain);
    }
}

}  // namespace
}  // namespace m44::items

namespace m44::items {
namespace {

// A sizing the user keeps with no supply or hot-deck air (the boxes refuse under 1 cfm) is
// refused, naming the airflow; where the type locks the box (the hot deck of a one-fan system)
// or the sizing is the calculation's, nothing the user typed is held.
TEST(EditorLimits, AUserSizingOfNoAirIsRefused) {
    struct Case {
        SystemType type;
        SizingDataMode mode;
        std::vector<EditorLimitId> refused;
    } cases[] = {
        {SystemType::TwoFanDualDuctVAV,
         SizingDataMode::UserModified,
         {EditorLimitId::SizingSupplyAirflow, EditorLimitId::SizingHotDeckAirflow}},
        {SystemType::VAV, SizingDataMode::UserModified, {EditorLimitId::SizingSupplyAirflow}},
        {SystemType::TwoFanDualDuctVAV, SizingDataMode::Calculated, {}},
    };
    for (const Case& c : cases) {
        AirSystemData a = Make({c.type, CoolingSource::ChilledWater, HeatSource::HotWater,
                                CoilDesignValueSpec::SupplyTemperature});
        PutInside(a);
        a.SizingData().SetSizingDataMode(c.mode);
        PutInside(a);
        a.SizingData().SetSupplyAirflow(0.0f);
        a.SizingData().SetHotDeckAirflow(0.0f);
        std::vector<EditorLimitId> found;
        for (const LimitBreach& b : EditorLimitBreaches(a)) {
            found.push_back(b.limit->id);
            EXPECT_NE(DescribeBreach(b, Plain).find("is 0.00; its editor allows 1.00 to"),
                      std::string::npos)
                << DescribeBreach(b, Plain);
        }
        EXPECT_EQ(found, c.refused) << ToStored(c.type);
    }
}

}  // namespace
}  // namespace m44::items
