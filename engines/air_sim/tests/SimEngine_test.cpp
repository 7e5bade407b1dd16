// The engine as its callers drive it: collections, start and carry-over of state, steady
// hours against closed-form zone balances, and the guarded faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engines/air_sim/tests/SimTestSystem.h"

namespace m44 {
namespace {

using testing_airsim::AllCoilsAvailable;
using testing_airsim::BuildSystem;
using testing_airsim::ErrorLog;
using testing_airsim::Flags;
using testing_airsim::TestEngine;

TEST(SimCollections, AddWithAndWithoutKeys) {
    CSimEngine e;
    ErrorLog log;
    log.Attach(e.OnError);
    CSimEngineInput* first = e.Sei().Add("");
    ASSERT_NE(first, nullptr);
    first->TOccCool(74);
    ASSERT_NE(e.Sei().Add("north"), nullptr);
    EXPECT_EQ(e.Sei().Count(), 2);
    EXPECT_EQ(e.Sei().Item(1).TOccCool(), 74.0f);
    EXPECT_EQ(&e.Sei().Item("NORTH"), &e.Sei().Item(2));
    // A key already in use: the collection's event, passed on by the engine, and no item.
    EXPECT_EQ(e.Sei().Add("north"), nullptr);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].ClassName, "CSEICollection");
    EXPECT_EQ(log.events[0].Method, "Add()");
    EXPECT_EQ(log.events[0].Library, "Airsimo");
    // A bad position passes to the caller.
    EXPECT_THROW(e.Curr().Item(1), RuntimeError);
}

TEST(SimStart, InitialConditionsAndCarryOver) {
    TestEngine e;
    BuildSystem(e, 8, 3);
    e.Sei()(1).TOccCool(76);
    e.SetInitialConditions();
    EXPECT_EQ(e.InitTPlenum(), 76.0f);
    EXPECT_EQ(e.InitTNeutral(), 76.0f);
    EXPECT_EQ(e.Prev()(2).TZoneLastHr(), 75.0f);
    EXPECT_EQ(e.Prev()(1).TZone2HrsAgo(), 76.0f);

    // The heating day starts steady: extraction equal to each zone's heating load.
    for (int i = 1; i <= 3; ++i) e.Curr()(i).Qz(-5000.0f * i);
    e.SetInitialConditionsHtg();
    EXPECT_EQ(e.Prev()(3).ERPrev(), -15000.0f);
    EXPECT_EQ(e.Prev()(3).TZoneLastHr(), 70.0f);

    // A new engine's outputs are 0: they carry into the next hour as they stand.
    e.Curr()(1).TZone(71.5f);
    e.ResetInitialConditions();
    EXPECT_EQ(e.InitTPlenum(), 0.0f);
    EXPECT_EQ(e.InitTNeutral(), 71.5f);
    EXPECT_EQ(e.Prev()(1).TZoneLastHr(), 71.5f);
}

TEST(SimStart, SystemTypeOutsideTheRangeDoesNothing) {
    for (const int type : {0, 18}) {
        TestEngine e;
        BuildSystem(e, 8, 1);
        e.ASSystemType(KindFromStored<SystemType>(type));
        const SimBoolArray f = Flags(1, true);
        EXPECT_TRUE(e.Calculate(DesignCooling, true, 90, 0.01f, 5, 1000, 100, 0, f, f, 0, 1));
        EXPECT_EQ(e.SeoVFan1(), 0.0f);
        EXPECT_EQ(e.SeoTPlen(), 0.0f);
    }
}

// Steady single-zone hours. At steady state the room transfer function gives
// ER = Qz + (g0 + g1 + g2) (Tset - T) / (1 + p1) = Qz + 125 (75 - T) for the test zone, and the
// terminal extracts ER = 1.08 V (T - Tsupply) with 55 F supply air. Constant volume
// (1000 cfm): T = (Qz + 68775) / 1205. VAV between 300 and 1000 cfm in the throttling range
// 75..77 F: ER = 6480 + 8640 (T - 75), so T = 75 + (Qz - 6480) / 8765.
TEST(SimSteadyZone, SupplyAirCarriesTheZoneLoad) {
    struct Case {
        int type;
        float qz;
        SimFanConfig_Types config;
    };
    for (const Case c : {Case{1, 22000, FanConfiguration::BlowThrough},
                         Case{1, 22800, FanConfiguration::BlowThrough},
                         Case{1, 22000, FanConfiguration::DrawThrough},
                         Case{8, 15000, FanConfiguration::BlowThrough},
                         Case{8, 9000, FanConfiguration::DrawThrough}}) {
        TestEngine e;
        BuildSystem(e, c.type, 1);
        e.ASSupplyFan().Configuration(c.config);
        ErrorLog log;
        log.Attach(e.OnError);
        const SimBoolArray f = Flags(1, false);
        for (int hour = 0; hour < 150; ++hour) {
            AllCoilsAvailable(e);
            e.Curr()(1).Qz(c.qz);
            ASSERT_TRUE(e.Calculate(DesignCooling, true, 85, 0.012f, 7, c.qz, 1000, 0, f, f, 0, 1));
            e.ResetInitialConditions();
        }
        EXPECT_TRUE(log.events.empty());
        const CCurrentZoneState& z = e.Curr()(1);
        const double expectedT =
            c.type == 1 ? (c.qz + 68775.0) / 1205.0 : 75.0 + (c.qz - 6480.0) / 8765.0;
        EXPECT_NEAR(z.TZone(), expectedT, 0.02) << c.type << " " << c.qz;
        EXPECT_NEAR(z.ER(), c.qz + 125.0 * (75.0 - z.TZone()), 3.0);
        EXPECT_NEAR(e.SeoTColdDeck(), 55.0, 1e-3);
        EXPECT_NEAR(1.08 * z.VZone() * (z.TZone() - e.SeoTColdDeck()), z.ER(), z.ER() * 1e-3);
        // Fan power from the fan law at the hour's airflow (linear part-load curve).
        const double design = 1000 * 3.0 / (6356 * 0.6) * 0.7457;
        EXPECT_NEAR(e.SeoPFan1(), design * e.SeoVFan1() / 1000.0, design * 2e-3);
        if (c.config == FanConfiguration::BlowThrough) {
            // The coil takes the fan-heated mixed air down to the supply temperature.
            EXPECT_NEAR(e.SeoQSensCoolCoil(), 1.08 * e.SeoVCool() * (e.SeoTFan1() - 55.0), 2.0);
            EXPECT_EQ(e.SeoTCoolIn(), e.SeoTFan1());
        } else {
            // Draw-through: the coil cools the mixed air below 55 F by the fan's rise, and the
            // fan brings it back up to the supply temperature.
            EXPECT_NEAR(e.SeoTFan1(), 55.0, 0.01);
            EXPECT_EQ(e.SeoTCoolIn(), e.SeoTMix());
            const double rise = e.SeoPFan1() * 3412.14 / (1.08 * e.SeoVFan1());
            EXPECT_NEAR(e.SeoTCoolOut(), 55.0 - rise, 0.01);
            EXPECT_NEAR(e.SeoQSensCoolCoil(), 1.08 * e.SeoVCool() * (e.SeoTMix() - e.SeoTCoolOut()),
                        2.0);
        }
    }
}

TEST(SimSteadyZone, MixedAirIsTheOutdoorFractionOfTheReturn) {
    TestEngine e;
    BuildSystem(e, 1, 1);
    const SimBoolArray f = Flags(1, false);
    for (int hour = 0; hour < 30; ++hour) {
        AllCoilsAvailable(e);
        e.Curr()(1).Qz(20000);
        ASSERT_TRUE(e.Calculate(DesignCooling, true, 92, 0.014f, 7, 20000, 1000, 0, f, f, 0, 1));
        e.ResetInitialConditions();
    }
    const double x = e.SeoVVent() / e.SeoVFan1();
    EXPECT_NEAR(x, 0.2, 1e-4);
    EXPECT_NEAR(e.SeoTMix(), x * 92 + (1 - x) * e.SeoTRetFan(), 0.01);
    EXPECT_NEAR(e.SeoWMix(), x * 0.014 + (1 - x) * e.SeoWReturnDuct(), 1e-6);
}

// An idle VVT hour (no zone needs air, so the fan stays off) must leave the plenum where it
// was rather than at 0 F, since the next hour starts its plenum estimate from it.
TEST(SimFaults, IdleVVTHourKeepsThePlenumEstimate) {
    TestEngine e;
    BuildSystem(e, 11, 2);
    const SimBoolArray f = Flags(2, false);
    for (int hour = 0; hour < 5; ++hour) {
        AllCoilsAvailable(e);
        for (int i = 1; i <= 2; ++i) e.Curr()(i).Qz(15000);
        ASSERT_TRUE(e.Calculate(DesignCooling, true, 88, 0.012f, 10, 30000, 2000, 0, f, f, 500, 1));
        e.ResetInitialConditions();
    }
    const float plenum = e.InitTPlenum();
    ASSERT_GT(plenum, 60.0f);
    AllCoilsAvailable(e);
    for (int i = 1; i <= 2; ++i) e.Curr()(i).Qz(0);
    ASSERT_TRUE(e.Calculate(DesignCooling, false, 70, 0.008f, 0, 0, 0, 0, f, f, 0, 0));
    EXPECT_EQ(e.SeoVFan1(), 0.0f);
    e.ResetInitialConditions();
    EXPECT_EQ(e.InitTPlenum(), plenum);
}

// A VVT zone in an occupied hour: the zone analysis at a fixed neutral temperature, for a
// zone load qz (Btu/h). Returns the fan status; t is the zone's temperature.
std::int16_t VVTZoneAnalysis(float qz, float& t, int& range) {
    TestEngine e;
    BuildSystem(e, 11, 1);
    AllCoilsAvailable(e);
    e.Curr()(1).Qz(qz);
    const SimBoolArray f = Flags(1, false), reheat = Flags(1, true);
    SimSingleArray loads(1, 1);
    std::int16_t fan = SimFanOff;
    float cold = 0, hot = 0;
    e.ZoneAnalysis(true, 50, 72, 55.09f, f, reheat, 55, 95, fan, cold, hot, loads, DesignCooling);
    t = e.Curr()(1).TZone();
    range = e.Curr()(1).OpMode();
    return fan;
}

// An occupied VVT hour runs its fan for the ventilation, whatever range its zones are in.
// A zone whose load lands it on the heating set point is solved in the dead band a rounding
// below the set point and in the heating range a rounding above it: no range holds it
// exactly, and left unplaced it turned the fan off for the hour, the ventilation air still
// given to the zones. Every load across that edge, a float step apart, keeps the fan running
// with the zone in a range its temperature lies in, or on the edge of.
TEST(SimFaults, AVVTZoneOnTheHeatingSetPointIsPlaced) {
    // The load that holds the zone at 70 F, found by bisection (the temperature rises with it).
    float lo = -20000, hi = 20000, t = 0;
    int range = 0;
    for (int i = 0; i < 60; ++i) {
        const float mid = 0.5f * (lo + hi);
        VVTZoneAnalysis(mid, t, range);
        (t < 70.0f ? lo : hi) = mid;
    }
    int unplaced = 0, steps = 0;
    for (float qz = lo - 2.0f; qz <= lo + 2.0f; qz = std::nextafter(qz, 1e9f), ++steps) {
        const std::int16_t fan = VVTZoneAnalysis(qz, t, range);
        const bool onEdge = std::fabs(t - 70.0f) <= 0.001f;
        const bool inRange = range == (t >= 70.0f ? SimRangeDeadBand : SimRangeHeating);
        if (fan == SimFanOff || !(inRange || onEdge)) {
            if (++unplaced <= 3)
                ADD_FAILURE() << "load " << qz << " Btu/h: fan " << fan << ", zone at " << t
                              << " F in range " << range;
        }
    }
    EXPECT_EQ(unplaced, 0) << "of " << steps << " loads";
    EXPECT_GT(steps, 1000);
}

// One zone of a VAV system with reheat through the zone analysis at a fixed plenum and
// neutral temperature, its last two hours at `last` F.
struct PlacedZone {
    float t, er;
    int range;
    std::int16_t fan;
    float cold;
};
PlacedZone VAVZoneAnalysis(float qz, float last, bool firstTryLastRange) {
    TestEngine e;
    BuildSystem(e, 8, 1);
    e.FirstTryLastRange(firstTryLastRange);
    AllCoilsAvailable(e);
    e.Prev()(1).TZoneLastHr(last);
    e.Prev()(1).TZone2HrsAgo(last);
    e.Curr()(1).Qz(qz);
    const SimBoolArray f = Flags(1, false), reheat = Flags(1, true);
    SimSingleArray loads(1, 1);
    std::int16_t fan = SimFanOff;
    float cold = 0, hot = 0;
    e.ZoneAnalysis(true, 50, 72, 60, f, reheat, 55, 95, fan, cold, hot, loads, DesignCooling);
    return {e.Curr()(1).TZone(), e.Curr()(1).ER(), e.Curr()(1).OpMode(), fan, cold};
}

// Trying a zone first in its last range, and leaving that range out of the search when it
// did not hold, places the zone where the full search does, bit for bit, also for every load
// a float step apart across each range's edge (where a zone is placed within a rounding of
// the edge), from a last hour in each range.
TEST(SimFaults, AZoneAcrossEachRangeEdgeIsPlacedAsTheFullSearchPlacesIt) {
    // The zone's set points (BuildSystem): heating 70 F, cooling 75 F, throttling ranges 2 F.
    for (const float edge : {68.0f, 70.0f, 75.0f, 77.0f}) {
        for (const float last : {60.0f, 69.0f, 72.0f, 76.0f, 85.0f}) {
            float lo = -100000, hi = 100000;
            for (int i = 0; i < 60; ++i) {
                const float mid = 0.5f * (lo + hi);
                (VAVZoneAnalysis(mid, last, false).t < edge ? lo : hi) = mid;
            }
            int differ = 0, steps = 0;
            for (float qz = lo - 0.5f; qz <= lo + 0.5f; qz = std::nextafter(qz, 1e9f), ++steps) {
                const PlacedZone a = VAVZoneAnalysis(qz, last, false),
                                 b = VAVZoneAnalysis(qz, last, true);
                if (std::memcmp(&a.t, &b.t, sizeof a.t) != 0 ||
                    std::memcmp(&a.er, &b.er, sizeof a.er) != 0 || a.range != b.range ||
                    a.fan != b.fan || std::memcmp(&a.cold, &b.cold, sizeof a.cold) != 0) {
                    if (++differ <= 2)
                        ADD_FAILURE() << "edge " << edge << " F, last hour " << last << " F, load "
                                      << qz << " Btu/h: full search " << a.t << " F range "
                                      << a.range << " fan " << a.fan << ", last range first " << b.t
                                      << " F range " << b.range << " fan " << b.fan;
                }
            }
            EXPECT_EQ(differ, 0) << "of " << steps << " loads";
            EXPECT_GT(steps, 30) << "edge " << edge << " F, last hour " << last << " F";
        }
    }
}

TEST(SimFaults, OutdoorResetWithNoRangeIsAStep) {
    TestEngine e;
    BuildSystem(e, 8, 1);
    ErrorLog log;
    log.Attach(e.OnError);
    AllCoilsAvailable(e);
    e.ASCoolSysSupAirReset(SupplyAirTempControl::ResetOutdoorAirSchedule);
    e.ASCoolSysResetTemp(62);
    e.ASCoolSysOAMinTemp(60);
    e.ASCoolSysOAMaxTemp(60);
    e.ASHeatSysSupAirReset(SupplyAirTempControl::ResetOutdoorAirSchedule);
    e.ASHeatSysResetTemp(80);
    e.ASHeatSysOAMinTemp(40);
    e.ASHeatSysOAMaxTemp(40);
    struct Case {
        float tamb, cold, hot;
    };
    for (const Case c : {Case{50, 55, 95}, Case{60, 62, 95}, Case{75, 62, 95}, Case{30, 55, 80}}) {
        float cold = 0, hot = 0;
        e.SupplyAirReset(-1, 1, 55, 95, 70, c.tamb, true, cold, hot);
        EXPECT_EQ(cold, std::min(c.cold, 70.0f)) << c.tamb;
        EXPECT_EQ(hot, c.hot) << c.tamb;
    }
    EXPECT_TRUE(log.events.empty());
}

TEST(SimFaults, ZoneTablesAreIndexChecked) {
    // Availability arrays shorter than the zone count: reported, no read past the end.
    TestEngine e;
    BuildSystem(e, 8, 3);
    ErrorLog log;
    log.Attach(e.OnError);
    AllCoilsAvailable(e);
    const SimBoolArray shortFlags = Flags(1, false);
    e.Calculate(DesignCooling, true, 85, 0.01f, 5, 20000, 1000, 0, shortFlags, shortFlags, 0, 1);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front().Number, errSubscript);

    // Fewer zone objects than zones: the hour fails with "Calculate()".
    TestEngine e2;
    BuildSystem(e2, 8, 2);
    ErrorLog log2;
    log2.Attach(e2.OnError);
    e2.ASNumZones(3);
    const SimBoolArray f = Flags(3, false);
    EXPECT_FALSE(e2.Calculate(DesignCooling, true, 85, 0.01f, 5, 20000, 1000, 0, f, f, 0, 1));
    EXPECT_TRUE(log2.Has("Calculate()"));
}

TEST(SimFaults, NoSupplyAirMeansNoLatentDivision) {
    // A zone-load hour with the cold deck at 0 cfm (heating-only induction of primary air)
    // gives finite humidity outputs and no error.
    TestEngine e;
    BuildSystem(e, 1, 1);
    e.Sei()(1).MaxCFM(0);
    e.Sei()(1).MinFlow(0);
    ErrorLog log;
    log.Attach(e.OnError);
    AllCoilsAvailable(e);
    const SimBoolArray f = Flags(1, false);
    EXPECT_TRUE(e.Calculate(DesignCooling, true, 85, 0.01f, 5, 0, 500, 0, f, f, 0, 1));
    EXPECT_TRUE(std::isfinite(e.SeoWLeakage()));
    EXPECT_TRUE(std::isfinite(e.SeoWReturn()));
}

}  // namespace
}  // namespace m44

namespace m44 {
namespace {

// A cycled packaged unit (fan coil terminal) in its cooling throttling range: with the fan
// cycling, the characteristic runs from no extraction at Tc to full airflow at Tc + R, so
// ER = 1000 x 1.08 x (Tc + R - 55) (T - Tc) / R = 11880 (T - 75), and the steady room gives
// ER = Qz + 125 (75 - T): T = 75 + Qz / 12005. The unit runs ER / (1.08 MaxCFM (T - 55)) of
// the hour.
TEST(SimZoneUnits, CycledUnitRunsTheFractionTheLoadNeeds) {
    for (const float qz : {6000.0f, 12000.0f, 20000.0f}) {
        TestEngine e;
        BuildSystem(e, 12, 1);
        e.ASCoolSysFanCycled(true);
        ErrorLog log;
        log.Attach(e.OnError);
        const SimBoolArray f = Flags(1, false);
        for (int hour = 0; hour < 120; ++hour) {
            AllCoilsAvailable(e);
            e.Curr()(1).Qz(qz);
            ASSERT_TRUE(e.Calculate(DesignCooling, true, 85, 0.012f, 7, qz, 0, 0, f, f, 0, 1));
            e.ResetInitialConditions();
        }
        EXPECT_TRUE(log.events.empty());
        const CCurrentZoneState& z = e.Curr()(1);
        const double t = 75.0 + qz / 12005.0;
        EXPECT_NEAR(z.TZone(), t, 0.02) << qz;
        const double ratio = 11880.0 * (t - 75.0) / (1080.0 * (t - 55.0));
        EXPECT_NEAR(z.VZone(), 1000.0 * ratio, 2.0) << qz;
        EXPECT_NEAR(z.HeatCoilDBOut(), 55.0, 0.01);
        // The unit's outdoor air (20 % of its airflow) is reported in QReheat, in cfm.
        EXPECT_NEAR(z.QReheat(), 200.0 * ratio, 0.5);
    }
}

// The share of the hour a cycled central fan ran is the hour's fan airflow over its design
// (1000 cfm, constant volume): a zone asking a quarter of what the air removes at full flow
// runs it for about a quarter, and an hour asking more than the full flow removes runs it the
// whole hour, whatever share the hour before it ran.
TEST(SimCentralHour, TheRunShareIsTheHoursOwn) {
    TestEngine e;
    BuildSystem(e, 1, 1);
    e.ASCoolSysFanCycled(true);
    ErrorLog log;
    log.Attach(e.OnError);
    const SimBoolArray f = Flags(1, false);
    const auto hours = [&](float qz, int n) {
        for (int hour = 0; hour < n; ++hour) {
            AllCoilsAvailable(e);
            e.Curr()(1).Qz(qz);
            ASSERT_TRUE(e.Calculate(DesignCooling, true, 85, 0.012f, 7, qz, 1000, 0, f, f, 0, 1));
            e.ResetInitialConditions();
        }
    };
    for (const float qz : {5400.0f, 40000.0f, 5400.0f, 40000.0f}) {
        SCOPED_TRACE(qz);
        hours(qz, qz < 10000.0f ? 60 : 1);
        const float share = e.SeoVFan1() / 1000.0f;
        EXPECT_NEAR(e.HourRunShare(), share, 1e-4f);
        if (qz < 10000.0f) {
            EXPECT_GT(share, 0.15f);
            EXPECT_LT(share, 0.5f);
        } else {
            EXPECT_NEAR(e.HourRunShare(), 1.0f, 1e-3f);
        }
    }
    EXPECT_TRUE(log.events.empty());
}

TEST(SimZoneUnits, AUnitNeedingAlmostNothingStaysOff) {
    TestEngine e;
    BuildSystem(e, 12, 1);
    e.ASCoolSysFanCycled(true);
    AllCoilsAvailable(e);
    e.Curr()(1).Qz(100);
    std::int16_t fan = 0;
    float tSup = 0, ratio = 0, q = 0;
    const SimBoolArray f = Flags(1, false);
    e.PTACAnalysis(1, 80, 75, true, f, f, 55, 95, fan, tSup, ratio, q, DesignCooling);
    EXPECT_EQ(fan, 0);
    EXPECT_EQ(ratio, 1.0f);
    EXPECT_EQ(q, 100.0f);
    EXPECT_GE(e.Curr()(1).OpMode(), 1);
    EXPECT_LE(e.Curr()(1).OpMode(), 3);
}

TEST(SimZoneUnits, ConvectivePanelsMeetTheLoadsExactly) {
    TestEngine e;
    BuildSystem(e, 17, 3);
    AllCoilsAvailable(e);
    const float loads[] = {5000, -4000, 0.5f};
    for (int i = 1; i <= 3; ++i) e.Curr()(i).Qz(loads[i - 1]);
    const SimBoolArray f = Flags(3, false);
    ASSERT_TRUE(e.Calculate(DesignCooling, true, 40, 0.003f, 0, 1000.5f, 0, 0, f, f, 0, 1));
    EXPECT_NEAR(e.SeoQSensCoolCoil(), 5000, 1e-3);
    EXPECT_NEAR(e.SeoQSpaceHeat(), 4000, 1e-3);
    EXPECT_EQ(e.Curr()(3).CoolCoilTot(), 0.0f);  // between -1 and 1 Btu/h: neither coil
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(e.Curr()(i).TZone(), 75.0f);
}

TEST(SimZoneUnits, TemperingZoneFloatsWithoutAir) {
    // Unoccupied, no air: T = C / g0 with C the transfer-function right-hand side; a steady
    // start at 75 F with a load of 2000 Btu/h gives T = 75 + 2000 / 1200.
    TestEngine e;
    BuildSystem(e, 6, 1);
    AllCoilsAvailable(e);
    e.Curr()(1).Qz(2000);
    const SimBoolArray f = Flags(1, false);
    ASSERT_TRUE(e.Calculate(DesignCooling, false, 60, 0.006f, 0, 2000, 0, 0, f, f, 0, 0));
    EXPECT_NEAR(e.Curr()(1).TZone(), 75.0 + 2000.0 / 1200.0, 1e-3);
    EXPECT_EQ(e.SeoTPlen(), e.Curr()(1).TZone());
    EXPECT_EQ(e.SeoTReturn(), e.Curr()(1).TZone());
}

struct TerminalCase {
    SimSupplyTerminal_Types term;
    bool occupied;
    float tz, er;
    std::int16_t op;
    float vZone, reheat, unitHeat;  // expected
};

// VAV box and diffuser terminals with the fan on, deck at 55 F, zone 1000 cfm max, 300 min:
// cooling airflow = ER / (1.08 (TZ - 55)) within the limits; a heating shortfall goes first to
// reheat in occupied hours and to the zone heating unit otherwise.
TEST(SimTerminalsLayer, AirflowAndHeatingOrder) {
    const std::vector<TerminalCase> cases = {
        {SupplyTerminal::VAVBoxReheat, true, 76, 11340, 1, 500, 0, 0},    // 11340 / (1.08 x 21)
        {SupplyTerminal::VAVBoxReheat, true, 77, 40000, 1, 1000, 0, 0},   // cut to the maximum
        {SupplyTerminal::VAVBoxReheat, true, 75.3f, 1000, 1, 300, 0, 0},  // held at the minimum
        {SupplyTerminal::VAVBoxReheat, true, 69, -10000, 3, 300, 14536,
         0},  // S = 10000 + 300 x 1.08 x 14
        {SupplyTerminal::VAVBoxReheat, false, 69, -10000, 3, 300, 4536, 10000},
        // S = 30000 + 1000 x 1.08 x 14: reheat and the unit each to their capacity.
        {SupplyTerminal::Diffuser, true, 69, -30000, 3, 1000, 20000, 10000},
    };
    for (const TerminalCase& c : cases) {
        TestEngine e;
        BuildSystem(e, 8, 1);
        e.SizeWorkArrays();
        CSimEngineInput& s = e.Sei()(1);
        s.TermType(c.term);
        s.MinFlow(c.term == SupplyTerminal::Diffuser ? 1000.0f : 300.0f);
        s.SpaceHtCapy(10000);
        e.SetDeckTemps(55, 95);
        CCurrentZoneState& z = e.Curr()(1);
        z.TZone(c.tz);
        z.ER(c.er);
        z.OpMode(c.op);
        const SimBoolArray on = Flags(1, true);
        std::int16_t fan = -1;
        float cr = 0, hr = 0, bypass = 0;
        e.Terminals(c.occupied, fan, 75, 75, on, on, 1000, 0, cr, hr, bypass);
        EXPECT_NEAR(z.VZone(), c.vZone, 0.5) << c.tz << " " << c.er;
        EXPECT_NEAR(z.QReheat(), c.reheat, 1.0) << c.tz << " " << c.er;
        EXPECT_NEAR(z.QSpace(), c.unitHeat, 1.0) << c.tz << " " << c.er;
    }
}

TEST(SimTerminalsLayer, CycledFanStaysOffWhenTheZonesNeedAlmostNothing) {
    TestEngine e;
    BuildSystem(e, 8, 2);
    e.SizeWorkArrays();
    e.SetDeckTemps(55, 95);
    for (int i = 1; i <= 2; ++i) {
        CCurrentZoneState& z = e.Curr()(i);
        z.TZone(75.5f);
        z.OpMode(1);
        z.ER(100);  // 100 / (1000 x 1.08 x 20.5) = 0.0045 of the hour
    }
    const SimBoolArray off = Flags(2, false);
    std::int16_t fan = 99;
    float cr = 0, hr = 0, bypass = 0;
    e.Terminals(true, fan, 75, 75, off, off, 2000, 0, cr, hr, bypass);
    EXPECT_EQ(fan, 0);
    EXPECT_EQ(cr, 1.0f);
    EXPECT_EQ(hr, 1.0f);
}

// An occupied VVT hour whose zone analysis left the fan off: the zones were solved floating,
// and no zone receives ventilation air that no fan moves (each zone's minimum airflow was
// given to it, 600 cfm leaving the zones with nothing supplying them).
TEST(SimTerminalsLayer, AVVTFanLeftOffGivesTheZonesNoAir) {
    for (const std::int16_t entering : {SimFanOff, SimFanCycled}) {
        TestEngine e;
        BuildSystem(e, 11, 2);
        e.SizeWorkArrays();
        e.SetVVTFractions(0, 0, 1);
        for (int i = 1; i <= 2; ++i) {
            CCurrentZoneState& z = e.Curr()(i);
            z.TZone(72);
            z.OpMode(SimRangeDeadBand);
            z.ER(0);
        }
        std::int16_t fan = entering;
        float clgBy = 0, htgBy = 0, ventBy = 0, ventZone = 0, clg = 0, htg = 0, vent = 0,
              ventFan = 0;
        e.VVTTerminals(55, 95, 60, true, 2000, clgBy, htgBy, ventBy, ventZone, fan, clg, htg, vent,
                       ventFan);
        const float each = entering == SimFanOff ? 0.0f : e.Sei()(1).MinFlow();
        EXPECT_EQ(fan, entering);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(e.Curr()(i).VZone(), each) << "zone " << i << ", fan " << entering;
            EXPECT_EQ(e.Curr()(i).VPrimary(), each) << "zone " << i << ", fan " << entering;
        }
        EXPECT_EQ(e.SeoVFan1() > 0.0f, entering != SimFanOff);
    }
}

// A VAV with an integrated dry-bulb economizer and a preheat coil on the outdoor air, ahead
// of the mixing box, on a constant hour whose single zone wants cooling. The mixed-air
// controller sees the air the preheat delivers, max(outdoor, set point), so by hand
//   outdoor fraction x = (target - return) / (delivered - return), at most 1,
//   preheat 1.08 x V x (delivered - outdoor), mix = x delivered + (1 - x) return,
// and wherever the delivered air is no warmer than the target the mix meets it: the cooling
// coil takes the fan's rise and nothing the preheat gave. Judged on the raw outdoor air, at
// 10 F the economizer opened to (55 - 75) / (10 - 75) = 31 %, the preheat heated that air to
// 55 F and the mix landed near 69 F, so the chiller took the preheat's heat straight back.
TEST(SimEconomizer, UpstreamPreheatIsNeverCooledBack) {
    struct Case {
        float tamb, preheatSet;
        bool preheats;
    };
    for (const Case c :
         {Case{10, 55, true}, Case{10, 40, true}, Case{30, 45, true}, Case{50, 40, false}}) {
        SCOPED_TRACE(::testing::Message() << c.tamb << " F outdoors, preheat " << c.preheatSet);
        TestEngine e;
        BuildSystem(e, 8, 1);
        e.ASPreheatCoilDownstream(false);
        e.ASPreheatCoilSetpoint(c.preheatSet);
        const SimBoolArray f = Flags(1, false);
        for (int hour = 0; hour < 40; ++hour) {
            AllCoilsAvailable(e);
            e.ASPreheatCoilAvail(true);
            e.Curr()(1).Qz(15000);
            ASSERT_TRUE(
                e.Calculate(DesignCooling, true, c.tamb, 0.001f, 7, 15000, 1000, 0, f, f, 0, 1));
            e.ResetInitialConditions();
        }
        const double v = e.SeoVFan1(), ret = e.SeoTRetFan(), vent = e.SeoVVent();
        ASSERT_GT(v, 100.0);
        const double delivered = std::max<double>(c.tamb, c.preheatSet);
        // The mix's target: the 55 F the cooling coil delivers less the fan's rise ahead of it.
        const double target = 55.0 - (e.SeoTFan1() - e.SeoTMix());
        const double x = std::min(1.0, (target - ret) / (delivered - ret));
        EXPECT_NEAR(vent / v, x, 2e-3);
        EXPECT_NEAR(e.SeoQPreheat(), c.preheats ? 1.08 * vent * (delivered - c.tamb) : 0.0,
                    0.01 * e.SeoQPreheat() + 5.0);
        EXPECT_NEAR(e.SeoTMix(), x * delivered + (1 - x) * ret, 0.05);
        // The coil cools the fan's rise alone: its entering air is the mix plus the fan.
        EXPECT_NEAR(e.SeoQSensCoolCoil(), 1.08 * e.SeoVCool() * (e.SeoTCoolIn() - 55.0), 5.0);
        EXPECT_LE(e.SeoTMix(), 55.0 + 0.05) << "the mix above the target the cooling coil meets";
    }
}

}  // namespace
}  // namespace m44
