// The cooling tower against a fine-step Merkel integration, and the heat balance of a
// water-source heat pump loop.
#include "engines/plant_building/WaterLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engines/plant_building/AcceptedRanges.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantEditorLimits.h"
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

// Merkel's integral by the four-point Chebyshev rule the Handbook gives (points at 0.1, 0.4,
// 0.6 and 0.9 of the range), and its leaving water by bisection to 1e-12 F: the tower's own
// solve stops at a residual of 1e-10 of the characteristic, well within a millionth of a
// degree of this root, over a grid of wet bulbs, ranges and airflows.
double ChebyshevMerkel(double tIn, double tOut, double wb, double lg) {
    const double h0 = Hs(wb), range = tIn - tOut;
    double s = 0.0;
    for (const double x : {0.1, 0.4, 0.6, 0.9}) {
        const double t = tOut + x * range;
        s += 1.0 / (Hs(t) - (h0 + lg * (t - tOut)));
    }
    return range * s / 4.0;
}

TEST(CCoolingTowerModel, LeavingWaterIsTheRootOfTheChebyshevIntegral) {
    const CCoolingTowerModel t = DesignTower();
    int cases = 0;
    for (const double wb : {40.0, 55.0, 70.0, 80.0}) {
        for (const double lead : {5.0, 15.0, 30.0}) {
            for (const double f : {0.2, 0.5, 1.0}) {
                const double tIn = wb + lead, lg = 1.2 / f;
                const double ntu = t.DesignNTU() * std::pow(lg / 1.2, -0.6);
                // Below the root the integral exceeds the characteristic (or the air at the
                // top would be past saturation); at tIn it is 0.
                double lo = std::max(wb, tIn - (Hs(tIn) - Hs(wb)) / lg), hi = tIn;
                while (hi - lo > 1e-12) {
                    const double mid = 0.5 * (lo + hi);
                    const double top = Hs(tIn) - (Hs(wb) + lg * (tIn - mid));
                    const double g = top > 0.0 ? ChebyshevMerkel(tIn, mid, wb, lg) - ntu : 1.0;
                    (std::isfinite(g) && g <= 0.0 ? hi : lo) = mid;
                }
                EXPECT_NEAR(t.LeavingWater(tIn, wb, f), hi, 1e-7)
                    << tIn << " F water, " << wb << " F wet bulb, airflow " << f;
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 36);
}

// A variable-speed fan slows to the airflow whose capacity is the heat asked for: the speed
// read back from the fan's power (the cube law) removes that heat, to a part in a million,
// from the minimum speed's capacity up to nearly full capacity.
TEST(CCoolingTowerModel, VariableSpeedFanFindsTheAirflowOfTheHeatAsked) {
    CCoolingTowerModel t = DesignTower();
    t.SetTowerControl(TowerFanControl::VariableSpeedFan);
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

// Every condenser water flow the run accepts for a loop's tower runs the loop: the flows at both
// ends of the accepted band and the tower editor's minimum (which the run holds the tower to),
// for loops of a fraction of a ton
// to a hundred tons at full cooling load. The tower takes the water as it returns from the
// units, warmer than the loop by one pass of their heat (Q = 500 gpm dT); while it holds the
// loop at its maximum, its cycling fan runs for the share of the hour that heat takes of its
// full capacity at that water, found here by the fine Merkel integration.
TEST(CWSHPLoopSystem, EveryAcceptedTowerFlowRunsTheLoop) {
    const double itemMinimum =
        items::PlantLimitFor(items::PlantLimitPart::Tower, "uncFlowRate").min;
    const double maxLoop = 90.0, wb = 65.0, fanKW = 2.0, fanEff = 0.9;
    int cases = 0, held = 0;
    for (const double tons : {0.5, 2.4, 10.0, 100.0}) {
        std::vector<double> flows = {LoopTowerFlow::Lowest(tons), LoopTowerFlow::Highest(tons)};
        if (LoopTowerFlow::Accepts(itemMinimum, tons)) flows.push_back(itemMinimum);
        for (const double gpm : flows) {
            SCOPED_TRACE(testing::Message() << tons << " tons, " << gpm << " gpm");
            CWSHPLoopSystem loop;
            loop.Units().SetUnitCount(1);
            CWaterLoopUnit& u = loop.Units().Item(1);
            // The ISO 13256-1 rating point: the capacity and power as rated at 86 F water.
            u.SetCoolingCapacity(static_cast<float>(12.0 * tons));
            u.SetCoolingEWT(86.0f);
            u.SetCoolingPower(static_cast<float>(tons));
            u.SetHeatingCapacity(static_cast<float>(12.0 * tons));
            u.SetHeatingPower(static_cast<float>(tons));
            u.SetCoolingLoad(static_cast<float>(12.0 * tons));
            loop.Tower() = DesignTower();
            loop.Tower().SetFanPower(fanKW);
            loop.Tower().SetFanElecEfficiency(fanEff);
            loop.Tower().Initialize();
            loop.Boiler().SetGrossOutput(static_cast<float>(12.0 * tons));
            loop.SetCondenserWaterFlow(static_cast<float>(gpm));
            loop.SetLoopMaxSetpoint(static_cast<float>(maxLoop));
            loop.SetLoopMinSetpoint(60.0f);
            loop.SetOutdoorWetBulb(static_cast<float>(wb));
            double previous = 75.0;
            for (int h = 0; h < 48; ++h) {
                ASSERT_NO_THROW(loop.Calculate()) << h;
                const double q = loop.UnitHeatToLoop();
                EXPECT_NEAR(q + loop.AuxHeatingLoad() - loop.HeatRejected() - loop.StoredHeatGain(),
                            0.0, 1e-6 * q)
                    << h;
                EXPECT_NEAR(loop.StoredHeatGain(),
                            (loop.LoopTemperature() - previous) * loop.StorageCapacity(), 1e-6 * q);
                // The tower at 65 F wet bulb holds the loop at its maximum.
                EXPECT_NEAR(loop.LoopTemperature(), maxLoop, 1e-6) << h;
                if (h == 47 && std::fabs(previous - maxLoop) < 1e-9) {
                    EXPECT_NEAR(loop.HeatRejected(), q, 1e-6 * q) << h;
                    const double perF = gpm * 500.0 * 0.001, tIn = maxLoop + q / perF;
                    const double lg = 1.2, ntu = loop.Tower().DesignNTU();
                    const double full = (tIn - FineLeaving(tIn, wb, lg, ntu)) * perF;
                    EXPECT_NEAR(loop.TowerResult(), fanKW / fanEff * q / full,
                                0.01 * fanKW / fanEff)
                        << h;
                    ++held;
                }
                previous = loop.LoopTemperature();
            }
            ++cases;
        }
    }
    EXPECT_EQ(cases, 4 * 2 + 1);  // the item minimum lies in the band of 2.4 tons only
    EXPECT_EQ(held, cases);
}

// A water-cooled DX unit on its condenser loop at every flow the run accepts (both ends of the
// band, for a fraction of a ton to a hundred tons at full load): the water returns from the
// condenser warmer by its heat of rejection, Q = 500 gpm dT, and the tower, which holds the
// water no colder than its setpoint, brings it back.
TEST(CWaterCooledDXSystem, EveryAcceptedCondenserFlowRunsTheUnit) {
    int cases = 0;
    for (const double tons : {0.5, 2.4, 10.0, 100.0}) {
        for (const double gpm : {LoopTowerFlow::Lowest(tons), LoopTowerFlow::Highest(tons)}) {
            SCOPED_TRACE(testing::Message() << tons << " tons, " << gpm << " gpm");
            CWaterCooledDXSystem dx;
            dx.Units().SetUnitCount(1);
            CWaterLoopUnit& u = dx.Units().Item(1);
            u.SetCoolingCapacity(static_cast<float>(12.0 * tons));
            u.SetCoolingEWT(85.0f);
            u.SetCoolingPower(static_cast<float>(tons));
            u.SetCoolingLoad(static_cast<float>(12.0 * tons));
            dx.Tower() = DesignTower();
            dx.Tower().SetWaterSetpoint(85.0);
            dx.SetCondenserWaterFlow(static_cast<float>(gpm));
            dx.SetOutdoorWetBulb(78.0f);
            for (int h = 0; h < 48; ++h) {
                const double ewt = dx.CondenserWaterTemp();
                ASSERT_NO_THROW(dx.Calculate()) << h;
                const double rejected = u.HeatToLoop();
                EXPECT_GT(rejected, 12.0 * tons * 0.9) << h;
                if (h > 0) {
                    const double tIn = ewt + rejected / (gpm * 0.5);
                    EXPECT_GE(dx.CondenserWaterTemp(), 85.0 - 1e-9) << h;
                    EXPECT_LT(dx.CondenserWaterTemp(), tIn) << h;
                }
            }
            ++cases;
        }
    }
    EXPECT_EQ(cases, 8);
}

}  // namespace
}  // namespace m44::calc
