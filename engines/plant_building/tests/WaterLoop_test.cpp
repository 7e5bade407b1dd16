// The cooling tower against a fine-step Merkel integration, and the heat balance of a
// water-source heat pump loop.
#include "engines/plant_building/WaterLoop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/psychro/CPsychrometrics.h"

namespace m44::calc {
namespace {

// Saturated-air enthalpy (Btu/lb) from the psychrometric relations at sea level.
double Hs(double t) {
    const CPsychrometrics& p = Psychrometrics();
    return p.Enthalpy(t, p.HumRatio(14.696, p.SatPressure(t)));
}

// Merkel's integral by the trapezoid rule in 20000 steps.
double FineMerkel(double tIn, double tOut, double wb, double lg) {
    const int n = 20000;
    const double h0 = Hs(wb), dt = (tIn - tOut) / n;
    double s = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double t = tOut + i * dt;
        const double f = 1.0 / (Hs(t) - (h0 + lg * (t - tOut)));
        s += (i == 0 || i == n) ? 0.5 * f : f;
    }
    return s * dt;
}

// Leaving water at which the fine integral equals the required characteristic.
double FineLeaving(double tIn, double wb, double lg, double ntu) {
    double lo = wb + 0.01, hi = tIn - 0.01;
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (FineMerkel(tIn, mid, wb, lg) > ntu)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

CCoolingTowerModel DesignTower() {
    CCoolingTowerModel t;
    t.SetSitePressure(14.696);
    t.SetDesignWetBulb(78.0);
    t.SetDesignRange(10.0);
    t.SetDesignApproach(7.0);
    t.SetFanPower(7.5);
    t.SetFanElecEfficiency(0.9);
    t.Initialize();
    return t;
}

// The tower's table of saturated enthalpies against the psychrometric functions, at the
// pressure of every site elevation the weather accepts (every 500 ft) and over every water
// temperature from below freezing to past the table's end, in hundredths of a degree.
TEST(CCoolingTowerModel, SaturatedEnthalpyIsTheExactOneAtEverySitePressure) {
    const CPsychrometrics& psy = Psychrometrics();
    for (double elevation = -1000.0; elevation <= 30000.0; elevation += 500.0) {
        SCOPED_TRACE(elevation);
        CCoolingTowerModel t = DesignTower();
        t.SetSitePressure(psy.PressureFromAltitude(elevation));
        t.Initialize();
        double worst = 0.0, at = 0.0;
        for (int k = 0; k <= 20000; ++k) {
            const double temp = 0.01 * k;
            if (psy.SatPressure(temp) >= 0.9 * psy.PressureFromAltitude(elevation)) break;
            const double exact = t.ExactSaturatedEnthalpy(temp);
            const double rel = std::fabs(t.SaturatedEnthalpy(temp) - exact) / std::fabs(exact);
            if (rel > worst) worst = rel, at = temp;
        }
        EXPECT_LE(worst, 1e-11) << "at " << at << " F";
    }
}

TEST(CCoolingTowerModel, OffDesignApproachAgreesWithFineMerkelIntegration) {
    const CCoolingTowerModel t = DesignTower();
    const double ntuDesign = FineMerkel(95.0, 85.0, 78.0, 1.2);
    EXPECT_NEAR(t.DesignNTU(), ntuDesign, 0.02 * ntuDesign);
    const struct {
        double tIn, wb, f;
    } cases[] = {{95.0, 78.0, 1.0}, {90.0, 65.0, 1.0}, {92.0, 72.0, 0.8}, {100.0, 75.0, 1.0}};
    for (const auto& c : cases) {
        const double lg = 1.2 / c.f;
        const double ntu = ntuDesign * std::pow(lg / 1.2, -0.6);
        const double fine = FineLeaving(c.tIn, c.wb, lg, ntu);
        EXPECT_NEAR(t.LeavingWater(c.tIn, c.wb, c.f) - c.wb, fine - c.wb, 0.2)
            << c.tIn << " " << c.wb << " " << c.f;
    }
}

// A variable-speed fan slows to the airflow whose capacity is the heat asked for: the speed
// read back from the fan's power (the cube law) removes that heat, to a part in a million,
// from the minimum speed's capacity up to nearly full capacity.
TEST(CCoolingTowerModel, VariableSpeedFanFindsTheAirflowOfTheHeatAsked) {
    CCoolingTowerModel t = DesignTower();
    t.SetTowerControl(3);
    t.SetWaterSetpoint(60.0);  // below any leaving water here: the heat asked limits
    const double gpm = 30.0, perF = gpm * 500.0 * 0.001, fanElec = 7.5 / 0.9;
    const struct {
        double tIn, wb, share;  // share: of the way from 20 % speed's capacity to full's
    } cases[] = {{95.0, 78.0, 0.5}, {90.0, 65.0, 0.05}, {92.0, 72.0, 0.95}, {100.0, 75.0, 0.3}};
    for (const auto& c : cases) {
        const double full = (c.tIn - t.LeavingWater(c.tIn, c.wb, 1.0)) * perF;
        const double atMin = (c.tIn - t.LeavingWater(c.tIn, c.wb, 0.2)) * perF;
        const double need = atMin + c.share * (full - atMin);
        EXPECT_NEAR(t.RejectUpTo(c.tIn, gpm, c.wb, need), need, 1e-9 * need);
        const double speed = std::cbrt(t.FanResult() / fanElec);
        EXPECT_GT(speed, 0.2) << c.tIn;
        EXPECT_LT(speed, 1.0) << c.tIn;
        EXPECT_NEAR((c.tIn - t.LeavingWater(c.tIn, c.wb, speed)) * perF, need, 1e-6 * need)
            << c.tIn << " " << c.wb << " " << c.share;
    }
}

TEST(CWSHPLoopSystem, LoopBalanceClosesEveryHour) {
    CWSHPLoopSystem loop;
    loop.Units().SetUnitCount(2);
    for (std::int16_t i = 1; i <= 2; ++i) {
        CWaterLoopUnit& u = loop.Units().Item(i);
        u.SetCoolingCapacity(36.0f);
        u.SetCoolingEWT(86.0f);
        u.SetCoolingPower(3.0f);
        u.SetHeatingCapacity(40.0f);
        u.SetHeatingEWT(68.0f);
        u.SetHeatingPower(3.5f);
    }
    loop.Tower() = DesignTower();
    loop.Tower().SetFanPower(2.0);
    loop.Tower().Initialize();
    loop.Boiler().SetGrossOutput(200.0);
    loop.SetCondenserWaterFlow(20.0f);
    loop.SetLoopMaxSetpoint(90.0f);
    loop.SetLoopMinSetpoint(60.0f);
    loop.SetOutdoorWetBulb(70.0f);
    double previous = 75.0;
    bool towerRan = false, boilerRan = false;
    for (int h = 0; h < 48; ++h) {
        const bool cooling = h < 24;
        loop.Units().Item(1).SetCoolingLoad(cooling ? 30.0f : 0.0f);
        loop.Units().Item(2).SetCoolingLoad(cooling ? 30.0f : 0.0f);
        loop.Units().Item(1).SetHeatingLoad(cooling ? 0.0f : 35.0f);
        loop.Units().Item(2).SetHeatingLoad(cooling ? 0.0f : 35.0f);
        loop.Calculate();
        const double balance = loop.UnitHeatToLoop() + loop.AuxHeatingLoad() - loop.HeatRejected() -
                               loop.StoredHeatGain();
        EXPECT_NEAR(balance, 0.0, 1e-6) << h;
        EXPECT_NEAR(loop.StoredHeatGain(),
                    (loop.LoopTemperature() - previous) * loop.StorageCapacity(), 1e-6);
        EXPECT_LE(loop.LoopTemperature(), 90.0 + 1e-6);
        EXPECT_GE(loop.LoopTemperature(), 60.0 - 1e-6);
        towerRan = towerRan || loop.HeatRejected() > 0.0;
        boilerRan = boilerRan || loop.AuxHeatingLoad() > 0.0f;
        previous = loop.LoopTemperature();
    }
    EXPECT_TRUE(towerRan);
    EXPECT_TRUE(boilerRan);
}

}  // namespace
}  // namespace m44::calc
