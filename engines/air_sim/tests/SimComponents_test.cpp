// Component routines against closed-form HVAC relations and published property values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/air_sim/SimMath.h"
#include "engines/air_sim/tests/SimTestSystem.h"

namespace m44 {
namespace {

using testing_airsim::BuildSystem;
using testing_airsim::ErrorLog;
using testing_airsim::TestEngine;

// Saturation humidity ratio from a published saturation pressure (ideal-gas relation,
// ASHRAE Fundamentals ch. 1 eq. 23): W = 0.621945 pws / (p - pws).
double WsFromPublished(double pwsPsia, double p = 14.696) {
    return 0.621945 * pwsPsia / (p - pwsPsia);
}

TEST(SimSite, AirFactorsFollowTheStandardAtmosphere) {
    // Sea level: 1.08 Btu/h per cfm F and 79.11 x 60 = 4746.6 per lb/lb. 5000 ft: 12.228 psia
    // (U.S. Standard Atmosphere 1976, 24.896 in. Hg), so the factors scale by 12.228/14.696.
    struct Case {
        float altitude;
        double pressure;
    };
    for (const Case c : {Case{0.0f, 14.696}, Case{5000.0f, 12.228}}) {
        TestEngine e;
        e.Setup(c.altitude);
        EXPECT_NEAR(e.BaroPressure(), c.pressure, 0.005) << c.altitude;
        EXPECT_NEAR(e.RhoCp(), 1.08 * c.pressure / 14.696, 0.0005) << c.altitude;
        EXPECT_NEAR(e.RhoHfg(), 4746.6 * c.pressure / 14.696, 2.0) << c.altitude;
    }
}

TEST(SimSite, AltitudeOutsideTheRangeChangesNothing) {
    for (const float bad : {-1000.0f, 15001.0f}) {
        TestEngine e;
        ErrorLog log;
        log.Attach(e.OnError);
        e.Setup(bad);
        EXPECT_TRUE(log.Has("Setup()")) << bad;
        EXPECT_EQ(e.BaroPressure(), 0.0f);
        EXPECT_EQ(log.events.at(0).Library, "Airsimo");
        EXPECT_EQ(log.events.at(0).ClassName, "CSimEngine");
    }
    for (const float good : {-999.0f, 15000.0f}) {
        TestEngine e;
        ErrorLog log;
        log.Attach(e.OnError);
        e.Setup(good);
        EXPECT_TRUE(log.events.empty()) << good;
        EXPECT_GT(e.BaroPressure(), 8.0f);
    }
}

TEST(SimFans, MotorPowerFollowsTheFanLaw) {
    // hp = cfm x in. w.g. / (6356 x efficiency); 1 hp = 0.7457 kW.
    struct Case {
        float cfm, inches, eff;
    };
    TestEngine e;
    e.Setup(0);
    for (const Case c :
         {Case{10000, 2.5f, 0.6f}, Case{2000, 1.0f, 0.45f}, Case{50000, 4.0f, 0.7f}}) {
        const double kw = c.cfm * c.inches / (6356.0 * c.eff) * 0.7457;
        EXPECT_NEAR(e.fnFanMotorKW(FanPerformance::StaticPressure, c.inches, c.eff, c.cfm), kw,
                    kw * 1e-3);
    }
    EXPECT_NEAR(e.fnFanMotorKW(FanPerformance::BrakeHorsepower, 10.0f, 0, 0), 7.457, 1e-3);
    EXPECT_NEAR(e.fnFanMotorKW(FanPerformance::MotorKW, 3.5f, 0, 0), 3.5, 1e-6);
    // No efficiency given: the divisor is 0.01 rather than a division by zero.
    EXPECT_NEAR(e.fnFanMotorKW(FanPerformance::StaticPressure, 1.0f, 0.0f, 1000.0f),
                1000 * 0.00011732 / 0.01, 1e-3);
}

TEST(SimFans, PartLoadPowerAndHeatOfTheAir) {
    TestEngine e;
    e.Setup(0);
    CFanSimulation fan;
    testing_airsim::SetFan(fan, 3.0f, 0.6f);
    // A cubic-law curve; between points the power is interpolated linearly.
    for (int i = 1; i <= 11; ++i) {
        const double r = (i - 1) * 0.1;
        fan.KWValue(i, static_cast<float>(r * r * r));
    }
    const double design = 10000 * 3.0 / (6356 * 0.6) * 0.7457;
    struct Case {
        float fraction;
        double powerFraction;
    };
    for (const Case c : {Case{0.45f, 0.064 + (0.125 - 0.064) * 0.5}, Case{1.0f, 1.0},
                         Case{1.2f, 1.0}, Case{0.8f, 0.512}}) {
        const float cfm = 10000.0f * c.fraction;
        float tin = 60.0f, kw = 0, tout = 0;
        e.FanAnalysis(fan, 1, 10000.0f, cfm, tin, kw, tout);
        EXPECT_NEAR(kw, design * c.powerFraction, design * 2e-3) << c.fraction;
        // All fan power ends as heat in the air: 3412.14 Btu/h per kW over 1.08 cfm.
        EXPECT_NEAR(tout - tin, kw * 3412.14 / (1.08 * cfm), 0.01) << c.fraction;
        float back = 0, kw2 = 0, leaving = tout;
        e.FanAnalysis(fan, 2, 10000.0f, cfm, back, kw2, leaving);
        EXPECT_NEAR(back, tin, 0.001);
    }
    // No fan, or less than 1 cfm: no power and no heat.
    CFanSimulation none;
    float tin = 60, kw = 5, tout = 0;
    e.FanAnalysis(none, 1, 10000, 5000, tin, kw, tout);
    EXPECT_EQ(kw, 0.0f);
    EXPECT_EQ(tout, 60.0f);
    e.FanAnalysis(fan, 1, 10000, 0.5f, tin, kw, tout);
    EXPECT_EQ(kw, 0.0f);
}

TEST(SimFans, PartLoadTableIsIndexChecked) {
    CFanSimulation fan;
    EXPECT_EQ(fan.KWValue(11), 1.0f);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(fan.KWValue(i), 0.0f);
    for (const int bad : {0, 12, -1}) {
        try {
            fan.KWValue(bad);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& err) {
            EXPECT_EQ(err.Number(), errSubscript);
        }
    }
}

TEST(SimMixing, MixedAirFollowsTheOutdoorFraction) {
    struct Case {
        float tOA, wOA, vOA, tRet, wRet, total;
    };
    TestEngine e;
    e.Setup(0);
    for (const Case c :
         {Case{95, 0.016f, 2000, 75, 0.010f, 10000}, Case{10, 0.001f, 3000, 72, 0.008f, 6000},
          Case{60, 0.009f, 10000, 75, 0.01f, 10000}}) {
        float t = 0, w = 0;
        e.MixedAir(c.tOA, c.wOA, c.vOA, c.tRet, c.wRet, t, w, c.total);
        const double x = c.vOA / c.total;
        EXPECT_NEAR(t, x * c.tOA + (1 - x) * c.tRet, 1e-3);
        EXPECT_NEAR(w, x * c.wOA + (1 - x) * c.wRet, 1e-6);
    }
    float t = 42, w = 0.5f;
    e.MixedAir(95, 0.016f, 0, 75, 0.01f, t, w, 0);  // no airflow: outputs untouched
    EXPECT_EQ(t, 42.0f);
    EXPECT_EQ(w, 0.5f);
}

TEST(SimCoils, LeavingHumidityFromApparatusDewPointAndBypass) {
    // Entering 80 F, bypass 0.1, set point 53 F: ADP = (53 - 0.1 x 80) / 0.9 = 50 F, whose
    // saturation pressure is 0.17813 psia (ASHRAE Fundamentals 2017, ch. 1, Table 3).
    TestEngine e;
    e.Setup(0);
    e.ASCoolSysCoilBypass(0.1f);
    e.SetCoilsOn(true, false);
    const double ws50 = WsFromPublished(0.17813);
    for (const float wIn : {0.0112f, 0.0090f}) {
        float tOut = 0, tDel = 0, wOut = 0, qs = 0, qt = 0, qr = 0, adp = 0;
        e.CoolingCoil(80.0f, wIn, 10000.0f, 53.0f, false, 999.0f, tOut, tDel, wOut, qs, qt, qr,
                      adp);
        EXPECT_NEAR(adp, 50.0, 1e-3);
        EXPECT_NEAR(tOut, 53.0, 1e-4);
        EXPECT_NEAR(wOut, ws50 + (wIn - ws50) * 0.1, 2e-5) << wIn;
        EXPECT_NEAR(qs, 1.08 * 10000 * 27, 5.0);
        EXPECT_NEAR(qt - qs, 4746.6 * 10000 * (wIn - wOut), 20.0);
    }
    // Dry coil: entering air drier than the ADP air keeps its humidity.
    float tOut = 0, tDel = 0, wOut = 0, qs = 0, qt = 0, qr = 0, adp = 0;
    e.CoolingCoil(80.0f, 0.005f, 10000.0f, 53.0f, false, 999.0f, tOut, tDel, wOut, qs, qt, qr, adp);
    EXPECT_FLOAT_EQ(wOut, 0.005f);
    EXPECT_NEAR(qt, qs, 1e-3);
    // A drop of 0.1 F over 4,000 cfm is 432 Btu/h taken from the air: reported as such.
    e.CoolingCoil(55.0f, 0.005f, 4000.0f, 54.9f, false, 999.0f, tOut, tDel, wOut, qs, qt, qr, adp);
    EXPECT_FLOAT_EQ(tDel, 54.9f);
    EXPECT_NEAR(qs, 1.08 * 4000 * 0.1, 0.2);
    // Air entering below its set point passes as it came, with no load sensible or total: the
    // last run's 432 Btu/h (a humidity pass whose dampers made the mixed air warmer) is not
    // left standing as water the coil took.
    e.CoolingCoil(50.0f, 0.005f, 4000.0f, 54.9f, false, 999.0f, tOut, tDel, wOut, qs, qt, qr, adp);
    EXPECT_FLOAT_EQ(tOut, 50.0f);
    EXPECT_FLOAT_EQ(wOut, 0.005f);
    EXPECT_EQ(qs, 0.0f);
    EXPECT_EQ(qt, 0.0f);
}

TEST(SimCoils, DehumidificationRunsTheCoilToTheDewPointOfTheLimit) {
    // The limit 0.0076311 lb/lb is saturation at 50 F; with no bypass the coil leaves at 50 F
    // and the air is reheated to the 58 F set point.
    TestEngine e;
    e.Setup(0);
    e.ASCoolSysCoilBypass(0.0f);
    e.SetCoilsOn(true, false);
    const double ws50 = WsFromPublished(0.17813);
    float tOut = 0, tDel = 0, wOut = 0, qs = 0, qt = 0, qr = 0, adp = 0;
    e.CoolingCoil(80.0f, 0.012f, 1000.0f, 58.0f, true, static_cast<float>(ws50), tOut, tDel, wOut,
                  qs, qt, qr, adp);
    EXPECT_NEAR(adp, 50.0, 0.02);
    EXPECT_NEAR(tOut, 50.0, 0.02);
    EXPECT_NEAR(tDel, 58.0, 1e-4);
    EXPECT_NEAR(qr, 1.08 * 1000 * 8, 25.0);  // the ADP to 0.02 F
    EXPECT_NEAR(wOut, ws50, 1e-7);
}

TEST(SimCoils, DehumidifiedAirLeavingAboveTheSetPointIsNotCooledFurther) {
    // The coil runs for humidity alone (no cooling call) and removing that little moisture
    // leaves the air above the 55 F set point: no reheat, and the air is delivered as it
    // leaves the coil rather than at the lower set point, which no coil load would explain.
    TestEngine e;
    e.Setup(0);
    e.ASCoolSysCoilBypass(0.2f);
    e.SetCoilsOn(false, false);
    float tOut = 0, tDel = 0, wOut = 0, qs = 0, qt = 0, qr = 0, adp = 0;
    e.CoolingCoil(80.0f, 0.0110f, 1000.0f, 55.0f, true, 0.0108f, tOut, tDel, wOut, qs, qt, qr, adp);
    EXPECT_GT(tOut, 55.0f);
    EXPECT_EQ(tDel, tOut);
    EXPECT_EQ(qr, 0.0f);
    EXPECT_FLOAT_EQ(wOut, 0.0108f);
    EXPECT_NEAR(qs, 1.08 * 1000 * (80 - tOut), 1.0);
}

TEST(SimCoils, DehumidificationBelowWhatTheBypassLeavesRunsAtTheLowestDewPoint) {
    // Bypass 0.1, entering 75 F at 0.010 lb/lb: the bypassed tenth alone leaves 0.001 lb/lb, so
    // a limit of 0.001 (the least the humidity limit asks) or 0.0005 needs the coil's own air
    // at no water or less. The coil runs at its lowest dew point, -120 F: it leaves
    // -120 + 0.1 x (75 + 120) = -100.5 F and 0.001 lb/lb plus 0.9 of saturation at -120 F (a
    // few millionths), is reheated to the 55 F set point, and reports what it took.
    TestEngine e;
    e.Setup(0);
    ErrorLog log;
    log.Attach(e.OnError);
    e.ASCoolSysCoilBypass(0.1f);
    e.SetCoilsOn(true, false);
    for (const float wMax : {0.001f, 0.0005f}) {
        float tOut = 0, tDel = 0, wOut = 0, qs = 0, qt = 0, qr = 0, adp = 0;
        e.CoolingCoil(75.0f, 0.010f, 1000.0f, 55.0f, true, wMax, tOut, tDel, wOut, qs, qt, qr, adp);
        EXPECT_FALSE(log.Has("CoolingCoil()")) << wMax;
        EXPECT_NEAR(adp, -120.0, 0.01) << wMax;
        EXPECT_NEAR(tOut, -100.5, 0.01) << wMax;
        EXPECT_FLOAT_EQ(tDel, 55.0f) << wMax;
        EXPECT_GT(wOut, 0.001f) << wMax;
        EXPECT_LT(wOut, 0.00101f) << wMax;
        EXPECT_NEAR(qs, 1.08 * 1000 * 175.5, 20.0) << wMax;
        EXPECT_NEAR(qr, 1.08 * 1000 * 155.5, 20.0) << wMax;
        EXPECT_NEAR(qt - qs, 4746.6 * 1000 * (0.010 - wOut), 5.0) << wMax;
    }
}

TEST(SimCoils, ABypassFactorOfOneIsAnErrorNotInfinity) {
    TestEngine e;
    e.Setup(0);
    ErrorLog log;
    log.Attach(e.OnError);
    e.ASCoolSysCoilBypass(1.0f);
    e.ASPrecoolCoilAvail(true);
    e.SetCoilsOn(true, false);
    float tOut = 0, tDel = 0, wOut = 0, qs = 0, qt = 0, qr = 0, adp = 0;
    e.CoolingCoil(80.0f, 0.01f, 1000.0f, 55.0f, false, 999.0f, tOut, tDel, wOut, qs, qt, qr, adp);
    ASSERT_TRUE(log.Has("CoolingCoil()"));
    EXPECT_EQ(log.events.back().Number, errDivByZero);
    EXPECT_TRUE(std::isfinite(tOut) && std::isfinite(wOut) && std::isfinite(qs));
    float pt = 0, pw = 0, pqs = 0, pqt = 0;
    e.Precool(55.0f, 1.0f, 80.0f, 0.01f, 1000.0f, pt, pw, pqs, pqt);
    EXPECT_TRUE(log.Has("Precool()"));
    EXPECT_EQ(pt, 80.0f);  // the air passes unchanged
    EXPECT_EQ(pqs, 0.0f);
}

TEST(SimCoils, HeatingAndPreheatAddSensibleHeatOnly) {
    TestEngine e;
    e.Setup(0);
    e.SetCoilsOn(false, true);
    float t = 0, q = 0;
    e.HeatingCoil(50.0f, 2000.0f, 90.0f, t, q);
    EXPECT_NEAR(q, 1.08 * 2000 * 40, 1.0);
    // However small, the rise the air is given is the coil's load (1.08 x 2000 x 0.1)...
    e.HeatingCoil(50.0f, 2000.0f, 50.1f, t, q);
    EXPECT_FLOAT_EQ(t, 50.1f);
    EXPECT_NEAR(q, 1.08 * 2000 * 0.1, 0.05);
    // ...and only a load below 1 Btu/h is reported as none.
    e.HeatingCoil(50.0f, 2.0f, 50.1f, t, q);
    EXPECT_EQ(q, 0.0f);
    e.Preheat(true, 40.0f, 10.0f, 500.0f, t, q);
    EXPECT_NEAR(q, 1.08 * 500 * 30, 0.5);
    e.Preheat(false, 40.0f, 10.0f, 500.0f, t, q);
    EXPECT_EQ(q, 0.0f);
}

TEST(SimHumidity, SupersaturatedZoneAirIsHeldAtSaturation) {
    // 9493.2 Btu/h into 100 cfm raises the humidity by 0.02 lb/lb: beyond saturation at 75 F
    // (0.018719 lb/lb from the published 0.43016 psia), so the zone holds saturated air.
    TestEngine e;
    e.Setup(0);
    float wz = 0, rh = 0;
    e.CalcZoneRH(100, 0.012f, 0, 0, 9493.2f, 0, 75.0f, wz, rh);
    EXPECT_GT(rh, 99.0f);
    EXPECT_NEAR(wz, WsFromPublished(0.43016), 2e-5);
}

TEST(SimHumidity, HumidifierAddsWaterUpToSaturation) {
    TestEngine e;
    e.Setup(0);
    float t = 0, w = 0, gpm = 0, qs = 0, ql = 0;
    e.Humidifier(60.0f, 0.004f, 1000.0f, true, 0.006f, t, w, gpm, qs, ql);
    EXPECT_FLOAT_EQ(w, 0.006f);
    EXPECT_EQ(qs, 0.0f);
    EXPECT_NEAR(ql, 4746.6 * 1000 * 0.002, 1.0);
    // 1000 cfm of standard air is 4500 lb/h; 0.002 lb/lb of it is 9 lb/h of water.
    EXPECT_NEAR(gpm, 9.0 * 7.48 / 3738, 1e-5);
    // Asked for more than saturation at 40 F (0.12173 psia, ASHRAE Table 3), the humidifier
    // stops at saturation.
    e.Humidifier(40.0f, 0.002f, 1000.0f, true, 0.02f, t, w, gpm, qs, ql);
    EXPECT_NEAR(w, WsFromPublished(0.12173), 2e-5);
}

TEST(SimHumidity, ZoneHumidityBalance) {
    // Supply air at W carries the latent load L: Wzone = W + L / (4746.6 x cfm).
    TestEngine e;
    e.Setup(0);
    struct Case {
        float cfm, w, latent;
    };
    for (const Case c : {Case{1000, 0.008f, 9493.2f}, Case{5000, 0.0085f, 20000}}) {
        float wz = 0, rh = 0;
        e.CalcZoneRH(c.cfm, c.w, 0, 0, c.latent, 0, 75.0f, wz, rh);
        EXPECT_NEAR(wz, c.w + c.latent / (4746.6 * c.cfm), 1e-6);
        // RH at 75 F from the published saturation pressure 0.43016 psia (ASHRAE Table 3).
        const double pv = wz * 14.696 / (0.621945 + wz);
        EXPECT_NEAR(rh, 100 * pv / 0.43016, 0.2);
    }
}

TEST(SimDucts, LeakageAndHeatGainShares) {
    TestEngine e;
    e.Setup(0);
    struct Case {
        float leakPct, gainPct, delivered, sysSens, tDeck;
    };
    for (const Case c :
         {Case{10, 5, 9000, 100000, 55}, Case{3, 2, 4000, 40000, 57}, Case{0, 0, 1000, 0, 60}}) {
        e.ASSupplyDuctLeakRate(c.leakPct);
        e.ASSupplyDuctHeatGain(c.gainPct);
        float fan = 0;
        e.DuctLeakage(c.delivered, fan);
        EXPECT_NEAR(fan, c.delivered / (1 - c.leakPct / 100), 0.05);
        float tCoil = c.tDeck, q = 0;
        e.DuctHeatGain(c.delivered, c.tDeck, c.sysSens, tCoil, q);
        EXPECT_NEAR(q, c.sysSens * c.gainPct / 100, 0.01);
        // The gain warms the deck air from the coil to the zones: Q = 1.08 cfm dT.
        EXPECT_NEAR(1.08 * c.delivered * (c.tDeck - tCoil), q, 0.5);
    }
    // A deck with no air picks up no duct heat, and its target temperature stays.
    e.ASSupplyDuctHeatGain(5);
    float tCoil = 55, q = -1;
    e.DuctHeatGain(0, 55, 100000, tCoil, q);
    EXPECT_EQ(q, 0.0f);
    EXPECT_EQ(tCoil, 55.0f);

    ErrorLog log;
    log.Attach(e.OnError);
    e.ASSupplyDuctLeakRate(100);
    float fan = 123;
    e.DuctLeakage(1000, fan);
    EXPECT_TRUE(log.Has("DuctLeakage()"));
    EXPECT_EQ(fan, 123.0f);
}

TEST(SimCO2, SteadyZoneLevelIsSupplyPlusGenerationOverAirflow) {
    // One zone, no infiltration: zone = supply + G / V; with outdoor fraction f the supply
    // settles where zone = outdoor + G / (f V). The balance is a fixed-point iteration that
    // contracts by r = 1 - f and stops on a step of 10 ppm, so the supply level it uses is
    // within 10 / f of the fixed point, and within 10 of the supply level it reports.
    struct Case {
        float cfm, fraction, gen;  // cfm, -, cfm of CO2
    };
    for (const Case c : {Case{1000, 0.5f, 0.5f}, Case{2000, 0.8f, 1.0f}, Case{1000, 1.0f, 0.2f}}) {
        TestEngine e;
        BuildSystem(e, 1, 1);
        CCurrentZoneState& z = e.Curr()(1);
        z.VPrimary(c.cfm);
        z.InfilCFM(0);
        z.CO2Generation(c.gen);
        float sup = 0, ret = 0, mean = 0;
        e.CalcCO2Levels(400, c.cfm, c.cfm, c.fraction * c.cfm, 0, sup, ret, mean);
        const double rise = c.gen * 1e6;  // ppm x cfm
        EXPECT_NEAR(z.CO2Level(), sup + rise / c.cfm, 10.0);
        EXPECT_NEAR(z.CO2Level(), 400 + rise / (c.fraction * c.cfm), 10.0 / c.fraction + 0.5)
            << c.fraction;
    }
    TestEngine e;  // no supply and no infiltration: 0
    BuildSystem(e, 1, 1);
    e.Curr()(1).VPrimary(0);
    float sup = 0, ret = 0, mean = 0;
    e.CalcCO2Levels(400, 0, 0, 0, 0, sup, ret, mean);
    EXPECT_EQ(e.Curr()(1).CO2Level(), 0.0f);
}

// The hour's CO2 balance at its exact steady state, against mass balances worked by hand
// (outdoor level Co, generation G in cfm of CO2, i.e. 1e6 G ppm x cfm):
//  - one zone, primary air V with outdoor share f, no infiltration: C = Co + G / (f V);
//  - zones of primary air V_z sharing one return (no leakage): the supply settles at
//    x = Co + (1 - f) sum G / (f sum V), and each zone at x + G_z / V_z;
//  - one zone, no ventilation, infiltration I: all its CO2 leaves with the infiltration,
//    C = Co + G / I;
//  - with duct leakage L (the fan moves S = sum V + L, the leakage rejoining the return at the
//    supply's level) the return is x + sum G / S, so x = Co + (1 - f) sum G / (f S).
// An iteration stopped on a 10 ppm step is off by up to 10 / f ppm in the first case (86 ppm
// at f = 0.12); the tolerance here is float rounding.
TEST(SimCO2, TheBalanceIsSolvedAtItsSteadyState) {
    constexpr double co = 400.0;
    struct Case {
        std::vector<float> v, g;  // per zone: cfm, cfm of CO2
        float infil, fraction, leak;
    };
    const Case cases[] = {
        {{1000}, {0.005f}, 0, 0.12f, 0},
        {{2000}, {0.01f}, 0, 0.5f, 0},
        {{1000, 3000}, {0.002f, 0.006f}, 0, 0.2f, 0},
        {{500, 800, 1200}, {0.004f, 0.0f, 0.003f}, 0, 0.3f, 0},
        {{1500}, {0.003f}, 40, 0.0f, 0},
        {{1000, 1000}, {0.003f, 0.001f}, 0, 0.25f, 200},
    };
    for (const Case& k : cases) {
        const int n = static_cast<int>(k.v.size());
        TestEngine e;
        BuildSystem(e, 2, n);
        double sumV = 0, sumG = 0;
        for (int z = 1; z <= n; ++z) {
            CCurrentZoneState& c = e.Curr()(z);
            c.VPrimary(k.v[static_cast<std::size_t>(z - 1)]);
            c.InfilCFM(k.infil);
            c.CO2Generation(k.g[static_cast<std::size_t>(z - 1)]);
            sumV += k.v[static_cast<std::size_t>(z - 1)];
            sumG += 1e6 * k.g[static_cast<std::size_t>(z - 1)];
        }
        const float supply = static_cast<float>(sumV) + k.leak;
        float sup = 0, ret = 0, mean = 0;
        e.CalcCO2Levels(400, supply, static_cast<float>(sumV), k.fraction * supply, k.leak, sup,
                        ret, mean);
        SCOPED_TRACE("zones " + std::to_string(n) + ", f " + std::to_string(k.fraction) +
                     ", infiltration " + std::to_string(k.infil));
        if (k.fraction == 0.0f) {  // one zone on infiltration alone
            EXPECT_NEAR(e.Curr()(1).CO2Level(), co + sumG / k.infil, 0.05);
            continue;
        }
        const double x = co + (1.0 - k.fraction) * sumG / (k.fraction * supply);
        EXPECT_NEAR(sup, x, 0.05);
        for (int z = 1; z <= n; ++z) {
            const auto i = static_cast<std::size_t>(z - 1);
            EXPECT_NEAR(e.Curr()(z).CO2Level(), x + 1e6 * k.g[i] / k.v[i], 0.05) << z;
        }
        if (n == 1) {
            EXPECT_NEAR(e.Curr()(1).CO2Level(), co + sumG / (k.fraction * sumV), 0.05);
        }
    }
}

TEST(SimEconomizer, IntegratedDryBulbMeetsTheMixedAirTarget) {
    TestEngine e;
    e.Setup(0);
    e.ASClgCoilAvail(true);
    e.SetCoilsOn(true, false);
    e.ASEconomizerType(EconomizerControl::IntegratedDryBulb);
    e.ASEconomizerUpCutoff(70);
    e.ASEconomizerLoCutoff(-10);
    struct Case {
        float tamb, expected;
    };
    // Return 75 F, target 55 F, 10000 cfm, minimum 2000: M = (55-75)/(t-75) x 10000.
    for (const Case c : {Case{35, 5000}, Case{15, 3333.33f}, Case{65, 10000}, Case{55, 2000},
                         Case{72, 2000}, Case{-15, 2000}}) {
        float v = 0;
        e.Economizer(2000, 10000, c.tamb, 0.005f, 75, 0.01f, 55, v);
        EXPECT_NEAR(v, c.expected, 0.5) << c.tamb;
    }
}

// The outdoor air as a preheat coil ahead of the mixing box delivers it: return 75 F, target
// 55 F, 10000 cfm, minimum 2000, M = (55-75)/(delivered-75) x 10000; the lockout limits (-10
// to 70 F) read the raw outdoor air.
TEST(SimEconomizer, JudgesTheOutdoorAirAsThePreheatDeliversIt) {
    struct Case {
        EconomizerControl type;
        float tamb, delivered, expected;
    };
    const Case cases[] = {
        {EconomizerControl::IntegratedDryBulb, 10, 55, 10000},     // at the target: fully open
        {EconomizerControl::NonIntegratedDryBulb, 10, 55, 10000},  // meets the target alone
        {EconomizerControl::IntegratedDryBulb, 10, 40, 5714.29f},  // 20 / 35 x 10000
        {EconomizerControl::NonIntegratedDryBulb, 10, 40, 5714.29f},
        {EconomizerControl::IntegratedDryBulb, 10, 60, 10000},     // warmer than the target
        {EconomizerControl::NonIntegratedDryBulb, 10, 60, 2000},   // cannot do it alone
        {EconomizerControl::IntegratedDryBulb, 10, 80, 2000},      // warmer than the return
        {EconomizerControl::IntegratedDryBulb, -15, 55, 2000},     // locked out by the raw air
        {EconomizerControl::IntegratedDryBulb, 30, 30, 4444.44f},  // preheat idle: 20 / 45
    };
    for (const Case& c : cases) {
        TestEngine e;
        e.Setup(0);
        e.ASClgCoilAvail(true);
        e.SetCoilsOn(true, false);
        e.ASEconomizerType(c.type);
        e.ASEconomizerUpCutoff(70);
        e.ASEconomizerLoCutoff(-10);
        float v = 0;
        e.Economizer(2000, 10000, c.tamb, 0.001f, 75, 0.01f, 55, v, c.delivered);
        EXPECT_NEAR(v, c.expected, 0.5) << ToStored(c.type) << " " << c.tamb << " " << c.delivered;
    }
}

TEST(SimVentilation, ControlTypes) {
    struct Case {
        SimVentilationControl_Types type;
        bool occupied;
        float sched;
        float expected;
        bool closed;
    };
    // Design 2000 cfm, leakage 5 % = 100 cfm, minimum rate 0.3, supply 8000 of 10000 design.
    const std::vector<Case> cases = {
        {VentilationControl::Proportional, true, 0, 1600, false},
        {VentilationControl::Proportional, false, 0, 100, true},
        {VentilationControl::Constant, true, 0, 2000, false},
        {VentilationControl::Constant, false, 0, 100, true},
        {VentilationControl::Scheduled, true, 0.5f, 1000, false},
        {VentilationControl::Scheduled, true, 0.0f, 100, true},
    };
    for (const Case& c : cases) {
        TestEngine e;
        BuildSystem(e, 8, 2);
        e.ASVentType(c.type);
        e.ASVentLeakRate(5);
        e.ASVentMinRate(0.3f);
        float v = -1;
        e.VentilationAir(DesignCooling, c.occupied, -1, 2000, 8000, 10000, 0, c.sched, 0, v);
        EXPECT_NEAR(v, c.expected, 0.01) << ToStored(c.type) << " " << c.occupied;
        EXPECT_EQ(e.DampersClosed(), c.closed);
    }
    TestEngine e;
    BuildSystem(e, 8, 2);
    float v = -1;
    e.VentilationAir(DesignCooling, true, 0, 2000, 8000, 10000, 0, 1, 0, v);  // fan off
    EXPECT_EQ(v, 0.0f);
    e.ASVentType(VentilationControl::Scheduled);
    e.VentilationAir(DesignHeating, true, -1, 2000, 8000, 10000, 0, 0, 0, v);
    EXPECT_EQ(v, 2000.0f);
    e.ASVentType(VentilationControl::Constant);
    e.VentilationAir(DesignCooling, true, -1, 2000, 1500, 10000, 0, 0, 0, v);
    EXPECT_EQ(v, 1500.0f);  // never above the supply airflow
}

TEST(SimVentilation, CO2ControlHoldsTheWorstZoneAtItsControlLevel) {
    // Dampers modulate from 30 % of design at outdoor + 300 ppm to full design at outdoor +
    // 700 ppm; the search ends when the worst zone sits within 10 ppm of the control level,
    // so the airflow is the linear law at that zone's level to within 10 ppm of it.
    for (const float gen : {0.3f, 0.5f, 0.8f}) {
        TestEngine e;
        BuildSystem(e, 8, 1, 10000.0f);
        e.ASVentType(VentilationControl::CO2Sensor);
        e.ASVentMinRate(0.3f);
        CCurrentZoneState& z = e.Curr()(1);
        z.VPrimary(10000);
        z.InfilCFM(0);
        z.CO2Generation(gen);
        float v = 0;
        e.VentilationAir(DesignCooling, true, -1, 2000, 10000, 10000, 0, 1, 0, v);
        const double lo = 700, hi = 1100, level = z.CO2Level();
        const double f = std::clamp((level - lo) / (hi - lo), 0.0, 1.0);
        const double law = (0.3 + 0.7 * f) * 2000;
        const double perPpm = 0.7 * 2000 / (hi - lo);
        EXPECT_NEAR(v, law, 10 * perPpm + 0.5) << gen;
        EXPECT_GE(v, 600.0f);
        EXPECT_LE(v, 2000.0f);
    }
}

TEST(SimReclaim, SensibleReclaimTemperatureAndThrottle) {
    TestEngine e;
    e.Setup(0);
    e.ASVentReclaimAvail(true);
    e.ASVentReclaimType(VentilationReclaim::Sensible);
    e.ASVentReclaimThermEff(0.6f);
    e.ASVentReclaimDevPower(2.0f);
    // Winter: 10 F outdoor, 72 F exhaust, equal airflows: 10 + 0.6 x 62 = 47.2 F; no target.
    float t = 0, w = 0, te = 0, we = 0, p = 0;
    e.VentReclaim(10, 0.001f, 2000, 72, 0.008f, 2000, 0, 10000, t, w, te, we, p);
    EXPECT_NEAR(t, 47.2, 0.01);
    EXPECT_NEAR(te, 72 - (47.2 - 10), 0.01);  // the exhaust gives up what the outdoor air gains
    EXPECT_EQ(p, 2.0f);
    // A mixed-air target that needs only part of it: T* = 72 + (55 - 72) x 10000/2000 < 10,
    // so no heating is wanted: outdoor air passes.
    e.VentReclaim(10, 0.001f, 2000, 72, 0.008f, 2000, 55, 10000, t, w, te, we, p);
    EXPECT_EQ(t, 10.0f);
    EXPECT_EQ(p, 0.0f);
}

TEST(SimTerminalsLayer, HotDeckFanLimitKeepsDeckTotalsEqualToZoneAirflows) {
    // Two-fan dual duct whose zones ask more hot air than fan 2 moves: the zones are cut in
    // proportion, and the deck totals must add up to what the zones receive.
    TestEngine e;
    BuildSystem(e, 10, 2);
    e.ASSupplyFan2CFM(600);
    e.SizeWorkArrays();
    e.SetDeckTemps(55, 100);
    for (int i = 1; i <= 2; ++i) {
        CCurrentZoneState& c = e.Curr()(i);
        c.TZone(68);
        c.OpMode(3);
        c.ER(-30000);
    }
    SimBoolArray f(1, 2);
    std::int16_t fan = -1;
    float cr = 0, hr = 0, bypass = 0;
    e.Terminals(true, fan, 70, 70, f, f, 2000, 600, cr, hr, bypass);
    const double zones = e.Curr()(1).VPrimary() + e.Curr()(2).VPrimary();
    EXPECT_NEAR(e.SeoVHotDeck(), 600, 0.01);
    EXPECT_NEAR(e.SeoVColdDeck() + e.SeoVHotDeck(), zones, 0.05);
}

TEST(SimHelpers, LesserAndGreaterKeepTheFirstOnATie) {
    EXPECT_EQ(TestEngine::fnLesserOf(2, 2), 2.0f);
    EXPECT_EQ(TestEngine::fnGreaterOf(2, 3), 3.0f);
    EXPECT_EQ(TestEngine::fnLesserOf(2, 3), 2.0f);
}

TEST(SimHelpers, DryBulbAtEnthalpyOnTheSaturationLine) {
    // Saturated air at 60 F has h = 26.46 Btu/lb (ASHRAE Fundamentals 2017 I-P, Table 2).
    TestEngine e;
    e.Setup(0);
    std::int16_t status = -1;
    const float t = e.fnDryBulbAtEnthalpy(14.696f, 26.46f, 100.0f, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(t, 60.0, 0.15);
}

// The humidity fixed point of a zone unit's hour: the zone's moisture balance gives back
// (lat + K w_coil) / (ua + K) for the humidity w it was given, with the coil dry (w_coil = w)
// below its dew point and holding its leaving air nearly constant once wet. A 1,000 cfm unit
// over 50 cfm of infiltration, K / (ua + K) = 0.952: the dry piece is g = 0.952 w + 0.000728,
// whose own fixed point 0.000728 / 0.048 = 0.015167 lb/lb lies where the coil is wet; past a
// dew point of 0.0114 the wet piece rises 0.05 per unit of w, so that the fixed point is
// (0.952 x 0.0114 + 0.000728 - 0.05 x 0.0114) / 0.95 = 0.0115903 lb/lb. From 0 (a unit whose
// return carried no air) the plain secant jumped across the kink and was still 0.0036 lb/lb
// off after twenty passes; bracketed, the passes close in on it. On the dry map alone, affine,
// both land on its fixed point in the pass after the first two.
TEST(SimHumidityFixedPoint, BracketedPassesCloseInOnAKinkedMap) {
    struct Map {
        const char* what;
        float dew, fixed;
        int most;  // passes
    };
    for (const Map m :
         {Map{"coil turning wet", 0.0114f, 0.0115903f, 19}, Map{"coil dry", 1.0f, 0.0151667f, 3}}) {
        const auto g = [&](float w) {
            return w < m.dew ? 0.952f * w + 0.000728f
                             : 0.952f * m.dew + 0.000728f + 0.05f * (w - m.dew);
        };
        airsim::HumidityFixedPoint fp(true);
        float w = 0.0f;
        int passes = 0;
        for (; passes < 20; ++passes) {
            const float next = g(w);
            if (airsim::HumidityFixedPoint::Solved(w, next)) break;
            w = fp.Next(w, next);
        }
        EXPECT_NEAR(w, m.fixed, 1e-7f) << m.what;
        EXPECT_LE(passes, m.most) << m.what;
    }
}

}  // namespace
}  // namespace m44
