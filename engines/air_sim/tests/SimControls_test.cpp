// Zone ranges, terminal characteristics, fan requests, reset brackets, economizer modes,
// humidity limits, return air, cycled-fan scaling and the carry-over of zone histories, each
// against the closed form of its control rule.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engines/air_sim/tests/SimTestSystem.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44 {
namespace {

using testing_airsim::AllCoilsAvailable;
using testing_airsim::BuildSystem;
using testing_airsim::ErrorLog;
using testing_airsim::Flags;
using testing_airsim::TestEngine;

// Set points of every test zone: cooling 75 / 85 F, heating 70 / 60 F, throttling range 2 F.
struct RangeCase {
    bool occupied;
    float t;
    bool clgAvail, htgAvail, reheat, spaceHt;
    int expected;
};

TEST(SimZoneRanges, RangeOfAZoneTemperature) {
    const std::vector<RangeCase> cases = {
        {true, 77.5f, true, true, false, false, 0},
        {true, 77.0f, true, true, false, false, 1},  // exactly Tc + R
        {true, 75.5f, true, true, false, false, 1},
        {true, 75.0f, true, true, false, false, 2},  // exactly Tc
        {true, 70.0f, true, true, false, false, 2},  // exactly Th
        {true, 69.0f, true, true, false, false, 3},
        {true, 68.0f, true, true, false, false, 3},  // exactly Th - R
        {true, 67.9f, true, true, false, false, 4},
        {false, 86.0f, true, true, false, false, 1},  // unoccupied set points
        {false, 80.0f, true, true, false, false, 2},
        {false, 59.0f, true, true, false, false, 3},
        {false, 57.0f, true, true, false, false, 4},
        // No cooling coil: the cooling set point moves to 130 F.
        {true, 125.0f, false, true, false, false, 2},
        {true, 131.0f, false, true, false, false, 1},
        // No heat at all: the heating set point moves to 30 F; any heat keeps it.
        {true, 50.0f, true, false, false, false, 2},
        {true, 50.0f, true, false, true, false, 4},
        {true, 50.0f, true, false, false, true, 4},
    };
    for (const auto& c : cases) {
        TestEngine e;
        BuildSystem(e, 8, 1);
        e.ASClgCoilAvail(c.clgAvail);
        e.ASHtgCoilAvail(c.htgAvail);
        EXPECT_EQ(e.fnOpRange(c.occupied, c.t, 75, 85, 70, 60, 2, c.reheat, c.spaceHt), c.expected)
            << "T=" << c.t << " occupied=" << c.occupied << " clg=" << c.clgAvail
            << " htg=" << c.htgAvail;
    }
}

// The zone analysis places a zone through bounds it works out once per call: for every
// occupancy, coil availability and heat source, at each bound and a few float steps either
// side (with set points whose sums round), they give the range the rule gives.
TEST(SimZoneRanges, TheAnalysisBoundsPlaceEachTemperatureAsTheRangeRule) {
    struct SetPoints {
        float occCool, unoccCool, occHeat, unoccHeat, range;
    };
    const std::vector<SetPoints> sets = {
        {75, 85, 70, 60, 2}, {75.3f, 84.7f, 69.9f, 60.1f, 1.7f}, {72, 72, 72, 72, 0}};
    int checked = 0;
    for (const SetPoints& sp : sets) {
        TestEngine e;
        BuildSystem(e, 8, 1);
        CSimEngineInput& s = e.Sei()(1);
        s.TOccCool(sp.occCool);
        s.TUnoccCool(sp.unoccCool);
        s.TOccHeat(sp.occHeat);
        s.TUnoccHeat(sp.unoccHeat);
        s.TstatRange(sp.range);
        for (int bits = 0; bits < 32; ++bits) {
            const bool occupied = bits & 1, clg = bits & 2, htg = bits & 4, reheat = bits & 8,
                       spaceHt = bits & 16;
            e.ASClgCoilAvail(clg);
            e.ASHtgCoilAvail(htg);
            const auto a = e.Analysed(s, occupied, reheat, spaceHt);
            std::vector<float> temps = {std::nanf(""), -1e30f, 1e30f};
            for (float b : {sp.occCool, sp.unoccCool, sp.occHeat, sp.unoccHeat, 130.0f, 30.0f}) {
                for (float edge : {b, b + sp.range, b - sp.range}) {
                    float t = edge;
                    for (int k = 0; k < 3; ++k) t = std::nextafter(t, -1e30f);
                    for (int k = 0; k < 7; ++k, t = std::nextafter(t, 1e30f)) temps.push_back(t);
                }
            }
            for (float t : temps) {
                EXPECT_EQ(TestEngine::RangeAt(a, t),
                          e.fnOpRange(occupied, t, sp.occCool, sp.unoccCool, sp.occHeat,
                                      sp.unoccHeat, sp.range, reheat, spaceHt))
                    << "T=" << t << " case " << bits << " set points " << sp.occCool;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 3 * 32 * 100);
}

TEST(SimZoneRanges, BoundsUseThePlainSetPoints) {
    struct Case {
        int range;
        float upper, lower;
    };
    const std::vector<Case> cases = {
        {0, 130, 77}, {1, 77, 75}, {2, 75, 70}, {3, 70, 68}, {4, 68, 30}};
    TestEngine e;
    BuildSystem(e, 8, 1);
    e.ASClgCoilAvail(false);  // the 130 / 30 substitution is not applied to the bounds
    e.ASHtgCoilAvail(false);
    for (const auto& c : cases) {
        float upper = -1, lower = -1;
        e.CheckRange(true, c.range, 75, 85, 70, 60, 2, upper, lower);
        EXPECT_EQ(upper, c.upper) << c.range;
        EXPECT_EQ(lower, c.lower) << c.range;
    }
}

// One zone of 1000 cfm maximum and 300 cfm minimum, fan box fan 200 cfm, reheat 20000 Btu/h,
// heating unit 5000 Btu/h; decks: cold 55, hot 95, plenum 78, neutral 65 F; k = 1.08.
struct ERCase {
    int systemType;
    SimSupplyTerminal_Types term;
    std::int16_t fan;
    int range;
    bool reheat, spaceHt, clgAvail;
    float ventFraction;
    float erMax, erMin, lower, width;
};

TEST(SimZoneRanges, ExtractionCharacteristicOfEachTerminal) {
    const std::vector<ERCase> cases = {
        // VAV box: cold deck air between the minimum and the maximum airflow.
        {8, SupplyTerminal::VAVBox, -1, 0, false, false, true, 0, 81000, 23760, 77, 53},
        {8, SupplyTerminal::VAVBox, -1, 1, false, false, true, 0, 23760, 6480, 75, 2},
        {8, SupplyTerminal::VAVBox, 99, 1, false, false, true, 0, 23760, 0, 75,
         2},  // cycled: no minimum
        {8, SupplyTerminal::VAVBox, -1, 3, true, false, true, 0, 4860, 4212 - 20000, 68, 2},
        {8, SupplyTerminal::VAVBox, -1, 4, true, true, true, 0, 4212 - 25000, -8100 - 25000, 30,
         38},
        // Without a cooling coil the cooling set point is 130 F.
        {8, SupplyTerminal::VAVBox, -1, 1, false, false, false, 0, 83160, 24300, 130, 2},
        // Series fan box: minimum primary air plus plenum air up to the maximum.
        {8, SupplyTerminal::SeriesFanPoweredBox, -1, 2, false, false, true, 0, 6480 - 2268,
         4860 - 6048, 70, 5},
        // Parallel fan box in the lowest range: its fan adds plenum air.
        {8, SupplyTerminal::ParallelFanPoweredBox, -1, 4, false, false, true, 0, 4212 - 2160,
         -8100 - 10368, 30, 38},
        // CAV mixing box heats with hot-deck air.
        {5, SupplyTerminal::CAVMixingBox, -1, 3, false, false, true, 0, 0, -29160, 68, 2},
        // Induction unit: primary air at the hot deck in the top range; reheat only below.
        {7, SupplyTerminal::Induction, -1, 0, false, false, true, 0, 37800, -19440, 77, 53},
        {7, SupplyTerminal::Induction, -1, 4, true, true, true, 0, 14040 - 20000, -27000 - 20000,
         30, 38},
        // VVT terminal: ventilation-only air (minimum x fraction) at the neutral temperature.
        {11, SupplyTerminal::VVT, -1, 2, false, false, true, 0.5f, 1620, 810, 70, 5},
        // VAV mixing box adds hot-deck air above the minimum.
        {9, SupplyTerminal::VAVMixingBox, -1, 3, false, false, true, 0, 4860, 4212 - 20412, 68, 2},
        // Multizone: a plain terminal mixes the decks at constant volume.
        {3, SupplyTerminal::Diffuser, -1, 3, false, false, true, 0, 0, -29160, 68, 2},
        // Fan off: only the heating unit, and the heater of a fan-powered box.
        {8, SupplyTerminal::SeriesFanPoweredBox, 0, 3, true, true, true, 0, 0, -25000, 68, 2},
        {8, SupplyTerminal::SeriesFanPoweredBox, 0, 4, true, true, true, 0, -25000, -25000, 30, 38},
        {8, SupplyTerminal::VAVBox, 0, 3, true, true, true, 0, 0, -5000, 68, 2},
    };
    for (const auto& c : cases) {
        TestEngine e;
        BuildSystem(e, c.systemType, 1);
        AllCoilsAvailable(e);
        e.ASClgCoilAvail(c.clgAvail);
        CSimEngineInput& s = e.Sei()(1);
        s.TermType(c.term);
        s.MaxCFM(1000);
        s.MinFlow(300);
        s.TermFanCFM(200);
        s.ReheatCapy(20000);
        s.SpaceHtCapy(5000);
        float erMin = 0, erMax = 0, width = 0, lower = 0;
        e.CalcERMaxERMin(1, true, c.fan, 55, 95, 78, erMin, erMax, width, lower, c.range, c.reheat,
                         c.spaceHt, c.ventFraction, 65);
        const std::string what = "term " + std::to_string(ToStored(c.term)) + " range " +
                                 std::to_string(c.range) + " fan " + std::to_string(c.fan);
        EXPECT_NEAR(erMax, c.erMax, 0.05) << what;
        EXPECT_NEAR(erMin, c.erMin, 0.05) << what;
        EXPECT_NEAR(lower, c.lower, 1e-4) << what;
        EXPECT_NEAR(width, c.width, 1e-4) << what;
    }
}

TEST(SimZoneRanges, ARangeWhoseExtractionFallsAsTheZoneWarmsIsSolvedAtItsLowerEnd) {
    // A fan coil (1,000 cfm, 300 cfm minimum, 75 F set point, 2 F range) tried in its cooling
    // range at 80 F air, the warm deck of a zone unit's dead band or heating: at 75 F it
    // extracts 300 k (75 - 80) = -1,500 k, at 77 F 1,000 k (77 - 80) = -3,000 k, a fall of
    // 750 k per F. A room whose own response g0 is the same 750 k per F has no temperature the
    // line gives: the zone takes the range's lower end, -1,500 k, and floats with it to
    // 75 + 1,500 k / 750 k = 77 F (no gains, no history).
    TestEngine e;
    BuildSystem(e, 8, 1, 1000.0f);
    AllCoilsAvailable(e);
    CSimEngineInput& s = e.Sei()(1);
    s.TermType(SupplyTerminal::FanCoil);
    s.MinFlow(300.0f);
    s.g1(0.0f);
    s.g2(0.0f);
    s.p1(0.0f);
    const float k = e.RhoCp();
    float erMin = 0, erMax = 0, width = 0, lower = 0;
    e.CalcERMaxERMin(1, true, SimFanOn, 80.0f, 95.0f, 78.0f, erMin, erMax, width, lower,
                     SimRangeCooling, false, false, 0.0f, 65.0f);
    ASSERT_NEAR(erMin, -1500.0f * k, 0.05f);
    ASSERT_NEAR(erMax, -3000.0f * k, 0.05f);
    // The room's response cancels the line's fall to the last bit.
    s.g0(-(erMax - erMin) / width);
    ASSERT_EQ(s.g0() + (erMax - erMin) / width, 0.0f);
    e.Curr()(1).Qz(0.0f);
    e.Prev()(1).TZoneLastHr(75.0f);
    e.Prev()(1).TZone2HrsAgo(75.0f);
    EXPECT_NO_THROW(e.SolveZone(1, true, SimFanOn, 80.0f, 95.0f, 78.0f, SimRangeCooling, false,
                                false, 65.0f, DesignCooling, false, 0.0f));
    EXPECT_FLOAT_EQ(e.Curr()(1).ER(), erMin);
    EXPECT_NEAR(e.Curr()(1).TZone(), 77.0f, 1e-3f);
}

struct FanCase {
    int systemType;
    bool occupied;
    int range;
    bool spaceHt, reheat, htgAvail, cycled;
    SimSupplyTerminal_Types term;
    int expected;
};

TEST(SimZoneRanges, WhatAZoneAsksOfTheSupplyFan) {
    const auto vav = SupplyTerminal::VAVBox;
    const std::vector<FanCase> cases = {
        {8, true, 2, false, false, true, false, vav, -1},
        {8, true, 2, false, false, true, true, vav, 0},
        {8, true, 3, false, false, true, true, vav, 99},
        {8, true, 3, false, false, true, false, vav, -1},
        {8, true, 4, false, false, false, true, vav, 0},  // nothing to heat with
        {8, true, 4, false, false, false, false, vav, -1},
        {8, true, 3, false, true, false, true, vav, 99},  // reheat counts as heat
        {8, true, 0, false, false, true, true, vav, 99},
        {8, true, 1, false, false, true, false, vav, -1},
        {11, true, 2, false, false, true, false, SupplyTerminal::VVT, 99},
        {8, false, 2, false, false, true, false, vav, 0},
        {11, false, 2, false, false, true, false, SupplyTerminal::VVT, 0},
        {8, false, 3, false, false, true, false, vav, 99},
        {8, false, 3, false, false, true, false, SupplyTerminal::SeriesFanPoweredBox, 0},
        {8, false, 4, false, false, true, false, SupplyTerminal::ParallelFanPoweredBox, 0},
        {8, false, 3, true, false, true, false, vav, 0},  // the heating unit heats alone
        {8, false, 3, false, false, false, false, vav, 0},
        {11, false, 3, false, false, true, false, SupplyTerminal::SeriesFanPoweredBox, 99},
        {8, false, 1, false, false, true, false, vav, 99},
    };
    for (const auto& c : cases) {
        TestEngine e;
        BuildSystem(e, c.systemType, 1);
        AllCoilsAvailable(e);
        e.ASHtgCoilAvail(c.htgAvail);
        e.ASCoolSysFanCycled(c.cycled);
        EXPECT_EQ(e.fnFanRunning(c.occupied, c.range, c.spaceHt, c.reheat, c.term), c.expected)
            << "type " << c.systemType << " occ " << c.occupied << " range " << c.range << " term "
            << ToStored(c.term);
    }
}

TEST(SimZoneRanges, ResetTemperatureBrackets) {
    struct Case {
        float tNew, tOld, upper, lower;
        std::int16_t fan;
        float tNewOut, upperOut, lowerOut, change;
    };
    const std::vector<Case> cases = {
        {60, 55, 150, 35, -1, 60, 150, 55, 5},
        {160, 55, 150, 35, -1, 102.5f, 150, 55, 47.5f},  // beyond the bracket: halfway
        {50, 55, 150, 35, -1, 50, 55, 35, 5},
        {30, 55, 150, 35, -1, 45, 55, 35, 10},
        {30, 55, 150, 35, 99, 30, 150, 35, 25},  // a cycled fan brackets nothing
    };
    TestEngine e;
    BuildSystem(e, 8, 1);
    for (const auto& c : cases) {
        float tNew = c.tNew, upper = c.upper, lower = c.lower, change = -1;
        e.CheckResetTemp(tNew, c.tOld, upper, lower, c.fan, change);
        EXPECT_FLOAT_EQ(tNew, c.tNewOut) << c.tNew << " from " << c.tOld;
        EXPECT_FLOAT_EQ(upper, c.upperOut) << c.tNew << " from " << c.tOld;
        EXPECT_FLOAT_EQ(lower, c.lowerOut) << c.tNew << " from " << c.tOld;
        EXPECT_FLOAT_EQ(change, c.change) << c.tNew << " from " << c.tOld;
    }
}

// Minimum outdoor air 2000 cfm of 10000 cfm supply; return air 75 F, 0.010; mixed-air target
// 55 F. The mix that meets the target takes (55 - 75) / (Tamb - 75) of outdoor air.
TEST(SimEconomizer, ModesAndCutOffs) {
    struct Case {
        SimEconomizerControl_Types type;
        float tamb, wamb, lo, up, tMix;
        bool clgAvail;
        float expected;
    };
    const float mix40 = 20.0f * 10000.0f / 35.0f;
    const std::vector<Case> cases = {
        {EconomizerControl::IntegratedEnthalpy, 60, 0.005f, -40, 80, 55, true, 10000},
        {EconomizerControl::IntegratedEnthalpy, 60, 0.020f, -40, 80, 55, true,
         2000},  // more enthalpy
        {EconomizerControl::IntegratedEnthalpy, 40, 0.003f, -40, 80, 55, true, mix40},
        {EconomizerControl::NonIntegratedDryBulb, 55, 0.005f, -40, 80, 55, true, 2000},
        {EconomizerControl::NonIntegratedDryBulb, 40, 0.003f, -40, 80, 55, true, mix40},
        {EconomizerControl::NonIntegratedDryBulb, -30, 0.001f, -40, 80, 55, true,
         2000},  // mix below minimum
        {EconomizerControl::NonIntegratedDryBulb, 74.9f, 0.01f, -40, 80, 80, true,
         10000},  // no difference
        {EconomizerControl::IntegratedDryBulb, 70, 0.005f, -40, 70, 55, true,
         10000},  // at the upper cut-off
        {EconomizerControl::IntegratedDryBulb, 40, 0.003f, 40, 70, 55, true,
         mix40},  // at the lower cut-off
        {EconomizerControl::IntegratedDryBulb, 70.5f, 0.005f, -40, 70, 55, true, 2000},  // above it
        {EconomizerControl::IntegratedDryBulb, 39.5f, 0.003f, 40, 70, 55, true, 2000},   // below it
        {EconomizerControl::IntegratedDryBulb, 60, 0.005f, -40, 80, 55, false,
         2000},  // no cooling coil
        {EconomizerControl::None, 40, 0.003f, -40, 80, 55, true, 2000},
    };
    for (const auto& c : cases) {
        TestEngine e;
        BuildSystem(e, 8, 1);
        AllCoilsAvailable(e);
        e.ASClgCoilAvail(c.clgAvail);
        e.SetCoilsOn(true, false);
        e.ASEconomizerType(c.type);
        e.ASEconomizerLoCutoff(c.lo);
        e.ASEconomizerUpCutoff(c.up);
        float v = -1;
        e.Economizer(2000, 10000, c.tamb, c.wamb, 75, 0.010f, c.tMix, v);
        EXPECT_NEAR(v, c.expected, 0.05) << "type " << ToStored(c.type) << " Tamb " << c.tamb;
    }
}

// Saturation pressure of water at 75 F is 0.43015 psia (ASHRAE Fundamentals, table of moist
// air); W = 0.621945 pv / (p - pv) at 14.696 psia.
float WAt75(float rhFraction) {
    const double pv = rhFraction * 0.43015;
    return static_cast<float>(0.621945 * pv / (14.696 - pv));
}

TEST(SimHumidity, SupplyHumidityLimitsHoldTheZonesAtTheirSetPoints) {
    struct Case {
        bool maxLimit;
        std::int16_t fan;
        float deck, other, otherW, sysLat, latUA;
        bool used;
        double expected;  // NaN: the balance below
    };
    const double nan = std::nan("");
    const std::vector<Case> cases = {
        {true, -1, 1000, 0, 0, 10000, 0, true, nan},
        {true, -1, 1000, 500, 0.008f, 10000, 0, true, nan},
        {true, -1, 1000, 0, 0, 10000, 100000, true, nan},
        {true, -1, 1000, 0, 0, 1e6f, 0, true, 0.001},  // never below 0.001
        {true, 99, 1000, 0, 0, 10000, 0, true, 999},   // a cycled fan: no limit
        {true, -1, 1, 0, 0, 10000, 0, true, 999},      // 1 cfm or less: no limit
        {true, -1, 1000, 0, 0, 10000, 0, false, 999},  // no dehumidification
        {false, -1, 1000, 0, 0, 2000, 0, true, nan},
        {false, -1, 1000, 0, 0, -1e8f, 0, true, 0.1},  // at most 0.1
        {false, -1, 1000, 0, 0, 1e6f, 0, true, 0.001},
        {false, 99, 1000, 0, 0, 2000, 0, true, -999},
        {false, -1, 1000, 0, 0, 2000, 0, false, -999},
    };
    for (const auto& c : cases) {
        TestEngine e;
        BuildSystem(e, 8, 1);
        e.ASDehumidUsed(c.maxLimit && c.used);
        e.ASDehumidSetpoint(0.6f);
        e.ASHumidityUsed(!c.maxLimit && c.used);
        e.ASHumiditySetpoint(0.3f);
        const float got =
            c.maxLimit
                ? e.fnMaxHumidityLevel(c.deck, c.other, c.otherW, 75, c.sysLat, c.latUA, c.fan)
                : e.fnMinHumidityLevel(c.deck, c.other, c.otherW, 75, c.sysLat, c.latUA, c.fan);
        double expected = c.expected;
        if (std::isnan(expected)) {
            const double ws = WAt75(c.maxLimit ? 0.6f : 0.3f);
            const double rh = 4746.6;
            expected =
                ws - (c.sysLat - ws * c.latUA) / (c.deck * rh) + (ws - c.otherW) * c.other / c.deck;
        }
        EXPECT_NEAR(got, expected, 3e-5) << (c.maxLimit ? "max" : "min") << " lat " << c.sysLat;
    }
}

// Three zones of 1000 cfm at 74, 76 and 78 F exhausting 300, 0 and 500 cfm with fans of 0.5,
// 0.7 and 0.2 kW, and 400 cfm of outdoor air: the exhaust is halved to 400 cfm in all.
TEST(SimReturnAir, ExhaustLimitedByOutdoorAirAndReturnMix) {
    TestEngine e;
    BuildSystem(e, 8, 3);
    const float ex[] = {300, 0, 500}, kw[] = {0.5f, 0.7f, 0.2f}, tz[] = {74, 76, 78};
    for (int i = 1; i <= 3; ++i) {
        e.Sei()(i).ExhaustCFM(ex[i - 1]);
        e.Sei()(i).ExhaustFankW(kw[i - 1]);
        e.Curr()(i).VPrimary(1000);
        e.Curr()(i).TZone(tz[i - 1]);
    }
    float tExh = -1;
    e.ReturnAir(400, tExh);
    EXPECT_NEAR(e.SeoVExhaust(), 400, 1e-3);
    EXPECT_NEAR(tExh, (74.0 * 150 + 78.0 * 250) / 400.0, 1e-4);
    EXPECT_NEAR(e.SeoPExhFan(), 0.7, 1e-6);  // zone 2 exhausts nothing: its fan stays off
    EXPECT_NEAR(e.SeoVReturn(), 2600, 1e-3);
    EXPECT_NEAR(e.SeoTReturn(), (74.0 * 850 + 76.0 * 1000 + 78.0 * 750) / 2600.0, 1e-4);

    // All supply air exhausted: no return air, the return temperature is zone 1's.
    for (int i = 1; i <= 3; ++i) e.Sei()(i).ExhaustCFM(2000);
    e.ReturnAir(5000, tExh);
    EXPECT_NEAR(e.SeoVReturn(), 0, 1e-3);
    EXPECT_EQ(e.SeoTReturn(), 74.0f);
    EXPECT_NEAR(tExh, 76.0, 1e-4);
}

TEST(SimReturnAir, PlenumTemperatureLimits) {
    struct Case {
        float tReturn, cfm, q, expected;
    };
    // Rise = q / (1.08 cfm).
    const std::vector<Case> cases = {
        {75, 1000, 10800, 85},  {75, 1000, 108000, 130},
        {75, 1000, -54000, 30}, {75, 1, 10800, 75},  // 1 cfm or less: no rise
        {140, 0, 0, 130},
    };
    TestEngine e;
    BuildSystem(e, 8, 1);
    for (const auto& c : cases) {
        float t = -1;
        e.ZonePlenum(c.tReturn, c.cfm, c.q, t);
        EXPECT_NEAR(t, c.expected, 1e-3) << c.q << " over " << c.cfm;
    }
}

// The outputs that a cycled fan's hour scales by its run fraction; every other output keeps
// its value.
TEST(SimCycling, ScalesFlowsAndCentralLoadsOnly) {
    const std::set<std::string> scaled = {
        "SeoVCool",        "SeoQSensCoolCoil", "SeoQTotCoolCoil", "SeoQReheat",    "SeoVPrecool",
        "SeoQSensPrecool", "SeoQTotPrecool",   "SeoQHeat",        "SeoVHeat",      "SeoVHumid",
        "SeoQHumidSens",   "SeoQHumidLat",     "SeoVolWater",     "SeoQPreheat",   "SeoVPreheat",
        "SeoVFan1",        "SeoPFan1",         "SeoVFan2",        "SeoPFan2",      "SeoPHrv",
        "SeoVReturn",      "SeoVExhaust",      "SeoPExhFan",      "SeoPReturnFan", "SeoVMix",
        "SeoVVent",        "SeoVColdDeck",     "SeoVHotDeck",     "SeoQDuctHeat",  "SeoQVentSens",
        "SeoQVentTot",     "SeoVLeakage"};
    struct Member {
        const char* name;
        float SimSeo::*field;
    };
#define M44_TEST_MEMBER(Name) Member{#Name, &SimSeo::Name},
    const std::vector<Member> members = {M44_SEO_OUTPUTS(M44_TEST_MEMBER)};
#undef M44_TEST_MEMBER
    ASSERT_EQ(members.size(), 76u);

    for (const float ratio : {0.5f, 1.0f, 1.5f}) {
        TestEngine e;
        BuildSystem(e, 8, 2);
        for (const auto& m : members) e.MutableOutputs().*m.field = 10.0f;
        for (int i = 1; i <= 2; ++i) {
            e.Curr()(i).VZone(400);
            e.Curr()(i).VPrimary(300);
            e.Curr()(i).QReheat(1000);
        }
        e.CyclingCorr(ratio);
        const float k = ratio < 1.0f ? ratio : 1.0f;  // a ratio of 1 or more changes nothing
        for (const auto& m : members) {
            const float expected = scaled.count(m.name) ? 10.0f * k : 10.0f;
            EXPECT_FLOAT_EQ(e.Outputs().*m.field, expected) << m.name << " ratio " << ratio;
        }
        for (int i = 1; i <= 2; ++i) {
            EXPECT_FLOAT_EQ(e.Curr()(i).VZone(), 400 * k);
            EXPECT_FLOAT_EQ(e.Curr()(i).VPrimary(), 300 * k);
            EXPECT_FLOAT_EQ(e.Curr()(i).QReheat(), 1000);
        }
    }
}

// The heating design day starts steady: history at the heating set points, extraction equal
// to the load; the system-level carried values stay as they were.
TEST(SimStart, HeatingStartAndHourlyHistory) {
    TestEngine e;
    BuildSystem(e, 8, 3);
    const float heat[] = {68, 70, 72}, loads[] = {-9000, -4000, 0};
    for (int i = 1; i <= 3; ++i) {
        e.Sei()(i).TOccHeat(heat[i - 1]);
        e.Curr()(i).Qz(loads[i - 1]);
    }
    e.InitTNeutral(61);
    e.SetInitialConditionsHtg();
    EXPECT_EQ(e.InitTNeutral(), 61.0f);
    EXPECT_EQ(e.InitTPlenum(), 75.0f);  // zone 1's cooling set point from the cooling start
    for (int i = 1; i <= 3; ++i) {
        const CPreviousZoneState& p = e.Prev()(i);
        EXPECT_EQ(p.TZoneLastHr(), heat[i - 1]);
        EXPECT_EQ(p.TZone2HrsAgo(), heat[i - 1]);
        EXPECT_EQ(p.QzPrev(), loads[i - 1]);
        EXPECT_EQ(p.ERPrev(), loads[i - 1]);
    }
    // One hour on: the history moves back by one hour.
    for (int i = 1; i <= 3; ++i) {
        e.Curr()(i).TZone(heat[i - 1] + 1);
        e.Curr()(i).ER(loads[i - 1] + 100);
        e.Curr()(i).Qz(loads[i - 1] + 200);
    }
    e.ResetZoneData();
    for (int i = 1; i <= 3; ++i) {
        const CPreviousZoneState& p = e.Prev()(i);
        EXPECT_EQ(p.TZone2HrsAgo(), heat[i - 1]);
        EXPECT_EQ(p.TZoneLastHr(), heat[i - 1] + 1);
        EXPECT_EQ(p.ERPrev(), loads[i - 1] + 100);
        EXPECT_EQ(p.QzPrev(), loads[i - 1] + 200);
    }
}

// A zone collection holding fewer items than the zone count: the zone loop stops at the
// missing zone and reports its own routine; the zones before it are already moved on.
TEST(SimStart, MissingZoneStopsTheHistoryLoop) {
    TestEngine e;
    BuildSystem(e, 8, 2);
    ErrorLog log;
    log.Attach(e.OnError);
    e.Curr()(1).TZone(80);
    e.ASNumZones(3);
    e.ResetZoneData();
    EXPECT_TRUE(log.Has("ResetZoneData()"));
    EXPECT_EQ(e.Prev()(1).TZoneLastHr(), 80.0f);
}

// Convective panels work their zones' CO2 out at the hour's end: each zone takes outdoor air
// only, none of it recirculated, so it settles at Co + G / (infiltration + its ventilation
// air) (hand figure); with no ventilation unit its infiltration alone carries the CO2 off.
TEST(SimCO2, PanelZonesSettleOnTheirOutdoorAir) {
    const SimBoolArray f = Flags(2, false);
    for (const bool common : {false, true}) {
        TestEngine e;
        BuildSystem(e, 17, 2);
        e.ASVentCommonSys(common);
        AllCoilsAvailable(e);
        const float gen[] = {0.004f, 0.001f}, infil = 60.0f;
        for (int i = 1; i <= 2; ++i) {
            e.Curr()(i).InfilCFM(infil);
            e.Curr()(i).CO2Generation(gen[i - 1]);
        }
        e.MutableCO2().SeoZoneCO2 = 812;
        ASSERT_TRUE(e.Calculate(DesignCooling, true, 80, 0.01f, 10, 5000, 0, 0, f, f, 0, 1));
        const float vent = e.Outputs().SeoVVent;
        EXPECT_EQ(vent > 0.0f, common);
        double weighted = 0, zonesVent = 0;
        for (int i = 1; i <= 2; ++i) {
            // The zone's share of what the unit moves, by its ventilation airflow.
            const double zoneVent = common ? e.Sei()(i).TermFanCFM() * vent / e.ASVentCFM() : 0.0;
            const double steady = 400.0 + 1e6 * gen[i - 1] / (infil + zoneVent);
            EXPECT_NEAR(e.Curr()(i).CO2Level(), steady, 0.05) << i << (common ? " common" : "");
            weighted += steady * zoneVent;
            zonesVent += zoneVent;
        }
        if (common) {
            EXPECT_NEAR(e.SeoZoneCO2(), weighted / zonesVent, 0.05);
            EXPECT_EQ(e.SeoColdDuctCO2(), 400.0f);
        }
    }
}

TEST(SimCO2, PathsThatComputeNoCO2KeepTheLastLevels) {
    const SimBoolArray f = Flags(2, false);
    {
        // Zone units without a common ventilation system: the zone levels are cleared, and
        // the mixing and coil levels (not set by this path) keep their values.
        TestEngine e;
        BuildSystem(e, 12, 2);
        AllCoilsAvailable(e);
        for (int i = 1; i <= 2; ++i) {
            e.Curr()(i).Qz(8000);
            e.Curr()(i).CO2Generation(0.005f);
            e.Curr()(i).CO2Level(900);
        }
        e.MutableCO2().SeoMixCO2 = 555;
        ASSERT_TRUE(e.Calculate(DesignCooling, true, 85, 0.01f, 10, 16000, 0, 0, f, f, 0, 1));
        for (int i = 1; i <= 2; ++i) EXPECT_EQ(e.Curr()(i).CO2Level(), 0.0f) << i;
        EXPECT_EQ(e.SeoMixCO2(), 555.0f);
        EXPECT_EQ(e.SeoVentCO2(), 400.0f);
    }
}

// Ventilation by the zones' CO2, every system type, with and without a common ventilation
// unit, over two summer days (the dampers open after a night with the fans off): every hour
// runs, and where the hour works the levels out each zone stands between the outdoor level and
// the steady state of its fresh air, C = C_out + G / (infiltration + primary air x the
// supply's outdoor share), which for equal zones is the zone's share of the outdoor air.
TEST(SimCO2, CO2VentilationKeepsEveryZoneBetweenOutdoorAndItsSteadyState) {
    constexpr int kZones = 3;
    constexpr float kOutdoor = 400.0f, kInfil = 50.0f, kGeneration = 0.0021f;  // cfm of CO2
    const int firstHour = 196 * 24;                                            // a Monday
    for (const SystemType type : KindMembers<SystemType>::members)
        for (const bool common : {false, true})
            // The dampers' least opening: none at all (the CO2 alone opens them) or a share.
            for (const float minRate : {0.0f, 0.3f}) {
                // A common ventilation unit serves the types with equipment in their zones only.
                if (common && !HasZoneEquipment(type)) continue;
                const int stored = ToStored(type);
                const bool oneZone = IsSingleZoneType(type);
                const int n = oneZone ? 1 : kZones;
                SCOPED_TRACE("type " + std::to_string(stored) + (common ? ", common unit" : "") +
                             ", least opening " + std::to_string(minRate));
                TestEngine e;
                BuildSystem(e, stored, n);
                e.ASVentType(VentilationControl::CO2Sensor);
                e.ASVentCommonSys(common);
                e.ASVentMinRate(minRate);
                ErrorLog log;
                log.Attach(e.OnError);
                const SimBoolArray on = Flags(n, true), off = Flags(n, false);
                int checked = 0;
                for (int hour = firstHour; hour < firstHour + 48; ++hour) {
                    const testing_airsim::SyntheticHour s = testing_airsim::HourOfYear(hour);
                    AllCoilsAvailable(e);
                    for (int i = 1; i <= n; ++i) {
                        CCurrentZoneState& c = e.Curr()(i);
                        c.Qz(s.zoneLoad);
                        c.InfilCFM(kInfil);
                        c.CO2Generation(s.occupied ? kGeneration : 0.0f);
                    }
                    const float sens = s.zoneLoad * static_cast<float>(n);
                    ASSERT_TRUE(e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 7.0f * n,
                                            sens, s.latent * n, 0, off, on, s.plenum, 1))
                        << "hour " << hour - firstHour;
                    const float supply = e.Outputs().SeoVFan1, vent = e.Outputs().SeoVVent;
                    for (int i = 1; i <= n; ++i) {
                        const CCurrentZoneState& c = e.Curr()(i);
                        if (c.CO2Level() == 0.0f) continue;  // not worked out this hour
                        const float gen = c.CO2Generation() * 1e6f;
                        const float share = supply > 0.0f ? vent / supply : 0.0f;
                        const float fresh = kInfil + c.VPrimary() * share;
                        const float steady = kOutdoor + gen / fresh;
                        // The balance is solved at its steady state (the panels' zones, whose
                        // ventilation air is no primary air, stand below this bound).
                        EXPECT_GE(c.CO2Level(), kOutdoor - 1.0f) << "hour " << hour - firstHour;
                        EXPECT_LE(c.CO2Level(), steady + 0.5f)
                            << "hour " << hour - firstHour << " zone " << i << " fresh " << fresh;
                        if (s.occupied) ++checked;
                    }
                }
                EXPECT_TRUE(log.events.empty())
                    << log.events.front().Method << " " << log.events.front().Description;
                // The hour's end works the zones' levels out on every path but, with no common
                // unit to bring them outdoor air, the zone units'.
                const bool works = common || !IsTerminalUnitSystem(type);
                EXPECT_EQ(checked > 0, works) << checked << " zone hours checked";
            }
}

TEST(SimEnumerations, DisplayTexts) {
    struct Case {
        const char* (*text)(std::int32_t);
        std::int32_t value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {SimSystemTypeText, 1, "1. Single Zone CAV"},
        {SimSystemTypeText, 9, "9. 1-Fan Dual Duct VAV"},
        {SimSystemTypeText, 17, "17. Convective Cooling & Heating"},
        {SimSystemTypeText, 0, ""},
        {SimSystemTypeText, 18, ""},
        {SimSupplyAirTempText, 4, "4. Temperature Reset based on Outdoor Air Schedule"},
        {SimVentilationControlText, 4, "4. CO2 sensor control"},
        {SimVentilationControlText, 0, ""},
        {SimVentilationReclaimText, 2, "2. Sensible and latent heat reclaim"},
        {SimFanTypeText, 3, "3. Forward Curved with Variable Frequencey Drive"},
        {SimFanTypeText, 11, "11. User defined"},
        {SimFanPerfUnitsText, 0, "0. Brakehorsepower (BHP)"},
        {SimFanConfigText, 1, "1. Draw-thru"},
        {SimEconomizerControlText, 3, "3. Non-integrated dry-bulb control"},
        {SimSupplementalHeatUnitText, 0, "0 - Not used "},
        {SimSupplementalHeatUnitText, 4, "4. Fan coil unit, room t-stat control"},
        {SimSupplyTerminalText, 12, "12. Supply Term. VVT"},
        {SimSupplyTerminalText, 13, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.text(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace m44

namespace m44 {
namespace {

// Supply temperatures: cooling 55 F with a reset end of 60 F over outdoor 50..80 F, heating
// 95 F with a reset end of 80 F over outdoor 0..60 F; zones 75 / 70 F with a 2 F range.
struct ResetCase {
    int systemType;
    SimSupplyAirTemp_Types coolReset, heatReset;
    float t1, t2;
    std::int16_t op1, fan;
    float tn, tamb;
    bool clgAvail;
    float cold, hot;
    bool coolOn, heatOn;
};

TEST(SimSupplyReset, DeckTemperaturesOfEachControl) {
    const auto kConst = SupplyAirTempControl::ConstantTempFanOn,
               kZone = SupplyAirTempControl::ResetGreatestZoneDemand,
               kOA = SupplyAirTempControl::ResetOutdoorAirSchedule;
    const std::vector<ResetCase> cases = {
        {8, kConst, kConst, 76, 75.5f, 1, -1, 65, 65, true, 55, 95, true, true},
        // Greatest demand: 60 + (T - 75) (55 - 60) / 2 for the warmest zone; heating
        // 80 + (T - 70) (80 - 95) / 2 for the coldest.
        {8, kZone, kZone, 76, 75.5f, 1, -1, 65, 65, true, 57.5f, 80, true, true},
        {8, kZone, kZone, 69, 70, 3, -1, 65, 65, true, 60, 87.5f, true, true},
        // Outdoor schedule: 55 + 5 (Tamb - 50) / 30, at most 60; 80 - 15 (Tamb - 0) / -60.
        {8, kOA, kOA, 75, 75, 2, -1, 65, 65, true, 57.5f, 95, true, true},
        {8, kOA, kOA, 75, 75, 2, -1, 65, 30, true, 55, 87.5f, true, true},
        {8, kOA, kOA, 75, 75, 2, -1, 65, 90, true, 60, 95, true, true},
        // A cycled fan always supplies the design temperatures.
        {8, kZone, kZone, 76, 75.5f, 1, 99, 65, 65, true, 55, 95, true, true},
        // The cold deck is never above neutral air; without the cooling coil it is neutral air.
        {8, kConst, kConst, 76, 75.5f, 1, -1, 52, 65, true, 52, 95, true, true},
        {8, kConst, kConst, 76, 75.5f, 1, -1, 65, 65, false, 65, 95, false, true},
        // Induction: no central heating; the hot deck is the terminal cooling temperature.
        {7, kConst, kConst, 76, 75.5f, 1, -1, 65, 65, true, 55, 58, true, false},
        // Single zone: the zone's range picks the coil; in the dead band
        // 80 - (80 - 60) (70 - 72) / (70 - 75) = 72.
        {1, kConst, kConst, 72, 72, 2, -1, 65, 65, true, 72, 65, true, true},
        {1, kConst, kConst, 76, 76, 1, -1, 65, 65, true, 55, 65, true, false},
        {1, kConst, kConst, 69, 69, 3, -1, 65, 65, true, 95, 95, false, true},
        // Tempering ventilation: neutral air on both decks.
        {6, kConst, kConst, 76, 76, 1, -1, 65, 65, true, 65, 65, false, false},
    };
    for (const auto& c : cases) {
        TestEngine e;
        BuildSystem(e, c.systemType, 2);
        AllCoilsAvailable(e);
        e.ASClgCoilAvail(c.clgAvail);
        e.ASCoolSysSupAirReset(c.coolReset);
        e.ASHeatSysSupAirReset(c.heatReset);
        e.ASHeatSysOAMinTemp(0);
        e.ASHeatSysOAMaxTemp(60);
        e.Curr()(1).TZone(c.t1);
        e.Curr()(2).TZone(c.t2);
        e.Curr()(1).OpMode(c.op1);
        float cold = -1, hot = -1;
        const long zoneArg = c.systemType == 1 ? 1 : 2;
        e.SupplyAirReset(c.fan, zoneArg, 55, 95, c.tn, c.tamb, true, cold, hot);
        const std::string what = "type " + std::to_string(c.systemType) + " T " +
                                 std::to_string(c.t1) + " Tamb " + std::to_string(c.tamb);
        EXPECT_NEAR(cold, c.cold, 1e-3) << what;
        EXPECT_NEAR(hot, c.hot, 1e-3) << what;
        if (c.systemType != 6) {
            EXPECT_EQ(e.CoolCoilOn(), c.coolOn) << what;
            EXPECT_EQ(e.HeatCoilOn(), c.heatOn) << what;
        }
    }
}

}  // namespace
}  // namespace m44

namespace m44 {
namespace {

// Enthalpy of moist air, h = 0.240 t + W (1061 + 0.444 t) Btu/lb (ASHRAE Fundamentals), and
// its inverse at a given dry bulb.
double EnthalpyOf(double t, double w) { return 0.240 * t + w * (1061.0 + 0.444 * t); }
double HumRatioAt(double t, double h) { return (h - 0.240 * t) / (1061.0 + 0.444 * t); }

// Sensible and latent reclaim, 1000 cfm each way, effectiveness 0.7, device 1.5 kW: outdoor
// air 95 F / 0.016 against exhaust 75 F / 0.009 moves 70 % of the way in temperature
// (to 81 F) and in enthalpy.
TEST(SimReclaim, SensibleAndLatentReclaimFollowsTheEnthalpyExchange) {
    struct Case {
        float tMix, supply;
        double tHrv, throttle;  // throttle: the fraction of the full exchange used
    };
    const std::vector<Case> cases = {
        {0, 1000, 81, 1},        // no mixed-air target: the full exchange
        {55, 1000, 81, 1},       // the target needs more than the device gives
        {81.5f, 2000, 88, 0.5},  // target 75 + (81.5 - 75) x 2 = 88 F: half the exchange
    };
    const double ho = EnthalpyOf(95, 0.016), he = EnthalpyOf(75, 0.009);
    const double wr = HumRatioAt(81, ho + 0.7 * (he - ho));
    for (const auto& c : cases) {
        TestEngine e;
        BuildSystem(e, 8, 1);
        e.ASVentReclaimType(VentilationReclaim::SensibleLatent);
        e.ASVentReclaimThermEff(0.7f);
        e.ASVentReclaimDevPower(1.5f);
        e.ASVentReclaimAvail(true);
        float tHrv = 0, wHrv = 0, tExh = 0, wExh = 0, p = 0;
        e.VentReclaim(95, 0.016f, 1000, 75, 0.009f, 1000, c.tMix, c.supply, tHrv, wHrv, tExh, wExh,
                      p);
        const double w = (1 - c.throttle) * 0.016 + c.throttle * wr;
        EXPECT_NEAR(tHrv, c.tHrv, 1e-3) << c.tMix;
        EXPECT_NEAR(wHrv, w, 2e-6) << c.tMix;
        EXPECT_NEAR(p, 1.5 * c.throttle, 1e-5) << c.tMix;
        // What the outdoor air gains, the exhaust loses.
        EXPECT_NEAR(tExh, 75 + (95 - c.tHrv), 1e-3) << c.tMix;
        EXPECT_NEAR(wExh, 0.009 + (0.016 - w), 2e-6) << c.tMix;
    }
}

TEST(SimVentilation, LoadOfTheOutdoorAirLessTheAirLeaving) {
    TestEngine e;
    BuildSystem(e, 8, 1);
    float sens = 0, tot = 0;
    e.CalcVentLoad(95, 0.016f, 1000, 80, 0.011f, 800, 76, 0.010f, 200, sens, tot);
    const double rh = e.RhoHfg();
    EXPECT_NEAR(e.RhoCp(), 1.08, 1e-4);
    EXPECT_NEAR(sens, 1.08 * (95000.0 - 64000.0 - 15200.0), 0.1);
    EXPECT_NEAR(tot, sens + rh * (16.0 - 8.8 - 2.0), 0.1);
}

}  // namespace
}  // namespace m44

namespace m44 {
namespace {

// Fan-powered boxes of 1000 cfm (minimum primary 300 cfm, box fan 200 cfm of 0.25 kW, heat
// 853.03 Btu/h), cold deck 55 F, plenum 78 F, fan on: the box balances primary air, plenum air,
// fan heat and reheat against the zone's extraction rate. The box fan runs the whole hour and
// draws its 0.25 kW, whatever air it moves.
TEST(SimTerminalsLayer, FanPoweredBoxes) {
    struct Case {
        SimSupplyTerminal_Types term;
        float tz, er;
        std::int16_t op;
        float fan1CFM;
        double vPrimary, vZone, reheat, fanKW;
    };
    const double qf = 0.25 * 3412.121, k = 1.08;
    // Series box cooling: Vc = (1000 k (78 - 76) + Qf + ER) / (k (78 - 55)); the box fan runs
    // all hour and moves 1000 cfm.
    const double vcCool = (1000 * k * 2 + qf + 10000) / (k * 23);
    // Series box heating at the minimum primary air: reheat makes up what primary air, plenum
    // air and fan heat leave: 300 k (78 - 55) - 1000 k (78 - 69) - Qf + 6000.
    const double seriesReheat = 300 * k * 23 - 1000 * k * 9 - qf + 6000;
    // Parallel box heating: shortfall 3000 + 300 k 14; the box fan (200 cfm) adds plenum air
    // and its heat, reheat the rest.
    const double parallelReheat = 3000 + 300 * k * 14 - 200 * k * 9 - qf;
    const std::vector<Case> cases = {
        {SupplyTerminal::SeriesFanPoweredBox, 76, 10000, 1, 5000, vcCool, 1000, 0, 0.25},
        {SupplyTerminal::SeriesFanPoweredBox, 69, -6000, 3, 5000, 300, 1000, seriesReheat, 0.25},
        {SupplyTerminal::ParallelFanPoweredBox, 69, -3000, 3, 5000, 300, 500, parallelReheat, 0.25},
        // Fans short of the primary air: only the primary air is cut (to 200 cfm), and the
        // zone gets it and the box fan's 200 cfm.
        {SupplyTerminal::ParallelFanPoweredBox, 69, -3000, 3, 200, 200, 400, parallelReheat, 0.25},
    };
    for (const auto& c : cases) {
        TestEngine e;
        BuildSystem(e, 8, 1);
        e.SizeWorkArrays();
        CSimEngineInput& s = e.Sei()(1);
        s.TermType(c.term);
        s.MinFlow(300);
        s.MaxCFM(1000);
        s.TermFanCFM(200);
        s.TermFanSpec(FanPerformance::MotorKW);
        s.TermFanVal(0.25f);
        e.SetDeckTemps(55, 95);
        CCurrentZoneState& z = e.Curr()(1);
        z.TZone(c.tz);
        z.ER(c.er);
        z.OpMode(c.op);
        const SimBoolArray on = Flags(1, true), off = Flags(1, false);
        std::int16_t fan = -1;
        float cr = 0, hr = 0, bypass = 0;
        e.Terminals(true, fan, 78, 65, on, off, c.fan1CFM, 0, cr, hr, bypass);
        const std::string what =
            "term " + std::to_string(ToStored(c.term)) + " ER " + std::to_string(c.er);
        EXPECT_NEAR(z.VPrimary(), c.vPrimary, 0.05) << what;
        EXPECT_NEAR(z.VZone(), c.vZone, 0.05) << what;
        EXPECT_NEAR(z.QReheat(), c.reheat, 0.1) << what;
        EXPECT_NEAR(e.SeoPTermFan(), c.fanKW, 1e-5) << what;
        EXPECT_NEAR(e.SeoVColdDeck(), c.vPrimary, 0.05) << what;
    }
}

// A series box's fan draws its motor's power for the share of the hour it runs, and its zone
// is given that power as heat: its power entered in each way the box offers (brake
// horsepower, static pressure, kilowatts), a box fan rated at 0.2, 1 and 1.5 times the zone's
// design airflow (1000 cfm), the central fan on, cycled or off, reheat present or absent.
// Cold deck 55 F, plenum 78 F. Cooling (76 F, 10,000 Btu/h) with the fan on runs the box fan
// all hour; cycled, for the cooling ratio 10,000 / (1000 k 21); with the central fan off a
// heating zone (69 F, 1,000 Btu/h short) runs it on plenum air for the share
// X = 1000 / (Vf k 9 + Qf).
TEST(SimTerminalsLayer, SeriesBoxFanPowerIsItsMotorOverItsRunningShare) {
    struct Rating {
        FanPerformance entered;
        float value, eff;
    };
    // Motor kW by hand: 0.4 bhp x 0.7457 kW/hp; 1.2 in. w.g. x cfm / (6356 x 0.5) hp x 0.7457;
    // 0.25 kW as given.
    const auto kwByHand = [](const Rating& f, double cfm) {
        switch (f.entered) {
            case FanPerformance::BrakeHorsepower:
                return 0.4 * 0.7457;
            case FanPerformance::StaticPressure:
                return 1.2 * cfm / (6356.0 * 0.5) * 0.7457;
            default:
                return 0.25;
        }
    };
    const auto ratingOf = [](FanPerformance p) {
        if (p == FanPerformance::BrakeHorsepower) return Rating{p, 0.4f, 0.5f};
        if (p == FanPerformance::StaticPressure) return Rating{p, 1.2f, 0.5f};
        return Rating{p, 0.25f, 0.5f};
    };
    int cases = 0;
    for (FanPerformance p : KindMembers<FanPerformance>::members)
        for (float ratio : {0.2f, 1.0f, 1.5f})
            for (std::int16_t fanIn : {SimFanOn, SimFanCycled, SimFanOff})
                for (bool reheat : {true, false}) {
                    const Rating f = ratingOf(p);
                    TestEngine e;
                    BuildSystem(e, 8, 1);
                    e.SizeWorkArrays();
                    CSimEngineInput& s = e.Sei()(1);
                    s.TermType(SupplyTerminal::SeriesFanPoweredBox);
                    s.MinFlow(300);
                    s.MaxCFM(1000);
                    s.TermFanCFM(1000 * ratio);
                    s.TermFanSpec(f.entered);
                    s.TermFanVal(f.value);
                    s.TermFanEff(f.eff);
                    s.ReheatCapy(5000);
                    e.SetDeckTemps(55, 95);
                    const bool heating = fanIn == SimFanOff;
                    CCurrentZoneState& z = e.Curr()(1);
                    z.TZone(heating ? 69 : 76);
                    z.ER(heating ? -1000 : 10000);
                    z.OpMode(heating ? 3 : 1);
                    const double k = e.RhoCp(), vf = 1000.0 * ratio;
                    const double kw = kwByHand(f, vf), qf = kw * 3412.121;
                    double run = 1.0;
                    if (fanIn == SimFanCycled) run = 10000.0 / (1000.0 * k * 21.0);
                    if (fanIn == SimFanOff) run = 1000.0 / (vf * k * 9.0 + qf);
                    std::int16_t fan = fanIn;
                    float cr = 0, hr = 0, bypass = 0;
                    e.Terminals(true, fan, 78, 65, Flags(1, reheat), Flags(1, false), 5000, 0, cr,
                                hr, bypass);
                    const std::string what = "fan power entered as " + std::to_string(ToStored(p)) +
                                             ", ratio " + std::to_string(ratio) + ", fan " +
                                             std::to_string(fanIn) + ", reheat " +
                                             std::to_string(reheat);
                    EXPECT_NEAR(e.SeoPTermFan(), kw * run, 2e-4 * kw) << what;
                    // The zone is given what the box's air and coils deliver with that power's
                    // heat: plenum and primary air over the running share, less reheat and fan.
                    const double share = fan == SimFanOff ? 1.0 : cr;
                    const double air = k * share *
                                       (z.VPrimary() * (z.TZone() - 55) +
                                        (z.VZone() - z.VPrimary()) * (z.TZone() - 78));
                    const double given = air - z.QReheat() - z.QSpace() - kw * run * 3412.121;
                    EXPECT_NEAR(z.ER(), given, 1e-4 * std::fabs(air) + 0.5) << what;
                    ++cases;
                }
    EXPECT_EQ(cases, static_cast<int>(std::size(KindMembers<FanPerformance>::members)) * 18);
}

}  // namespace
}  // namespace m44
