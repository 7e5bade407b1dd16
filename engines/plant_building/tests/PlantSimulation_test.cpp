// Plant models against closed forms worked by hand: chiller rating and map points, part-load
// curves, pumps, boilers, the towers' heat balance, unmet-load bands and plant design peaks.
#include "engines/plant_building/PlantSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engines/plant_building/CapacityBand.h"
#include "engines/plant_building/ChillerCurves.h"
#include "engines/plant_building/PlantDesign.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"

namespace m44::calc {
namespace {

items::ChillerData DefaultChiller() {
    items::ChillerData c;
    c.New();  // water-cooled centrifugal, 100 tons, 0.6 kW/ton at 44 F / 85 F
    return c;
}

items::TowerData Tower(int method) {
    items::TowerData t;
    t.New();
    t.SetModelingMethod(KindFromStored<TowerModelingMethod>(method));
    t.SetTowerApproach(7.0f);  // the tests' hand values assume a 7 F approach
    return t;
}

TEST(PlantModels, ChillerAtItsFullLoadRating) {
    ChillerModel ch;
    ch.Setup(DefaultChiller());
    EXPECT_DOUBLE_EQ(ch.Capacity(85.0), 1200.0);      // 100 tons
    EXPECT_NEAR(ch.Input(1200.0, 85.0), 60.0, 1e-5);  // 0.6 kW/ton (single precision) x 100
    EXPECT_NEAR(ch.CondenserHeat(1200.0, 60.0), 1200.0 + 60.0 * 3.412121, 1e-6);
    items::ChillerData none = DefaultChiller();
    none.SetFullLoadCapacity(0.0f);
    EXPECT_THROW(ch.Setup(none), RuntimeError);
}

TEST(PlantModels, ChillerMapPointsExactly) {
    items::ChillerData c = DefaultChiller();
    c.SetInputUnits(ChillerInputUnits::TotalInput);
    c.SetMapRows(2);
    c.SetMapColumns(3);
    c.SetMapCondenserTemp(75.0f, 1);
    c.SetMapCondenserTemp(85.0f, 2);
    const float cap[2][3] = {{50, 100, 110}, {48, 95, 105}},
                kw[2][3] = {{25, 55, 65}, {28, 60, 70}};
    for (int r = 1; r <= 2; ++r)
        for (int k = 1; k <= 3; ++k) {
            c.SetCapacityMap(r, k, cap[r - 1][k - 1]);
            c.SetPerformanceMap(r, k, kw[r - 1][k - 1]);
        }
    ChillerModel ch;
    ch.Setup(c);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(ch.Input(cap[r][k] * 12.0, r == 0 ? 75.0 : 85.0), kw[r][k], 1e-9) << r << k;
    EXPECT_NEAR(ch.Capacity(85.0), 105.0 * 12.0, 1e-9);
    EXPECT_NEAR(ch.Capacity(80.0), 107.5 * 12.0, 1e-9);
    EXPECT_NEAR(ch.Input(75.0 * 12.0, 75.0), 40.0, 1e-9);  // halfway between 50 and 100 tons
    EXPECT_NEAR(ch.Input(25.0 * 12.0, 75.0), 12.5, 1e-9);  // cycling below the map
}

TEST(PlantModels, DefaultCurvesAndLift) {
    // Each type's curve at half load, its coefficients typed again from the source and
    // divided by the curve's own full-load value.
    auto quad = [](double a, double b, double c, double x) { return a + b * x + c * x * x; };
    const double cent = quad(0.222903, 0.313387, 0.463710, 0.5) / 1.0;  // sums to 1.000000
    const double recip = quad(0.088065, 1.137742, -0.225806, 0.5) / 1.000001;
    const double screw = quad(0.246643709273782, 0.184575915610184, 0.566463161216033, 0.5) /
                         (0.246643709273782 + 0.184575915610184 + 0.566463161216033);
    const double steam = quad(0.03303, 0.6852, 0.2818, 0.5) / 1.00003;
    const double air =
        (0.0877893569567083 + 0.185696386797038 * 0.5 + 1.56141110643857 * 0.25 -
         0.832304367092322 * 0.125) /
        (0.0877893569567083 + 0.185696386797038 + 1.56141110643857 - 0.832304367092322);
    EXPECT_NEAR(cent, 0.495524, 1e-12);
    struct Case {
        int type;
        double plr, fraction;
    } cases[] = {{1, 1.0, 1.0},   {1, 0.0, 0.222903}, {1, 0.5, cent},  {2, 0.5, screw},
                 {4, 0.5, recip}, {6, 1.0, 1.0},      {6, 0.5, steam}, {7, 0.5, steam},
                 {8, 0.5, 0.5},   {9, 1.0, 1.0},      {12, 1.0, 1.0},  {10, 0.5, air},
                 {11, 1.5, 1.0}};
    for (const Case& k : cases)
        EXPECT_NEAR(ChillerModel::PartLoadInputFraction(KindFromStored<ChillerType>(k.type), k.plr),
                    k.fraction, 1e-12)
            << k.type << " at " << k.plr;
    EXPECT_DOUBLE_EQ(ChillerModel::LiftFactor(44, 85, 44, 85), 1.0);
    EXPECT_NEAR(ChillerModel::LiftFactor(44, 75, 44, 85), 31.0 / 41.0, 1e-12);
    // At half load and 75 F condenser water: 60 kW x 31/41 x the centrifugal curve at 0.5.
    ChillerModel ch;
    ch.Setup(DefaultChiller());
    EXPECT_NEAR(ch.Input(600.0, 75.0), 60.0 * 31.0 / 41.0 * 0.495524, 1e-5);
}

// The 90.1 Appendix J sets are published with the integrated part-load value they were fitted
// to: evaluated at the AHRI 550/590 part-load points (100, 75, 50, 25 % of rated capacity at
// 85/75/65/65 F entering condenser water, air-cooled 95/80/65/55 F, 44 F leaving chilled
// water) the typed coefficients give that value again. IPLV in kW/ton is
// 1 / (0.01/A + 0.42/B + 0.45/C + 0.12/D); in EER 0.01 A + 0.42 B + 0.45 C + 0.12 D.
TEST(PlantModels, AppendixJSetsGiveTheirPublishedPartLoadValues) {
    struct Case {
        const ChillerCurveSet* set;
        bool air;
        double fullLoad, iplv;  // kW/ton (water) or EER (air)
    } cases[] = {{&kAppJWaterPositiveDisplacementC, false, 0.75, 0.6},
                 {&kAppJWaterPositiveDisplacementE, false, 0.66, 0.538},
                 {&kAppJWaterCentrifugalH, false, 0.61, 0.549},
                 {&kAppJAirCooledA, true, 10.1, 13.68}};
    const double lchw = (44.0 - 32.0) / 1.8;
    for (const Case& k : cases) {
        const double water[4] = {85, 75, 65, 65}, air[4] = {95, 80, 65, 55};
        const double loads[4] = {1.0, 0.75, 0.5, 0.25}, weights[4] = {0.01, 0.42, 0.45, 0.12};
        const double ratedCond = ((k.air ? 95.0 : 85.0) - 32.0) / 1.8;
        const double cap0 = k.set->capFT(lchw, ratedCond), eir0 = k.set->eirFT(lchw, ratedCond);
        const double plr0 = k.set->eirFPLR(1.0);
        double sum = 0.0;
        for (int i = 0; i < 4; ++i) {
            const double tc = ((k.air ? air[i] : water[i]) - 32.0) / 1.8;
            const double avail = k.set->capFT(lchw, tc) / cap0;  // of rated capacity
            const double plr = loads[i] / avail;
            // Input relative to the full-load rating, per unit of the delivered load.
            const double rel =
                avail * (k.set->eirFT(lchw, tc) / eir0) * (k.set->eirFPLR(plr) / plr0) / loads[i];
            const double perLoad = k.air ? k.fullLoad / rel : k.fullLoad * rel;
            sum += k.air ? weights[i] * perLoad : weights[i] / perLoad;
        }
        const double iplv = k.air ? sum : 1.0 / sum;
        EXPECT_NEAR(iplv, k.iplv, 0.005 * k.iplv) << k.set->name;
    }
}

TEST(PlantModels, PumpsAsClosedForms) {
    EXPECT_NEAR(VariableFlowPumpKW(10.0, 0.5, 0.3, 0.0, 60.0), 1.25, 1e-12);  // cube law
    EXPECT_NEAR(VariableFlowPumpKW(10.0, 0.2, 0.3, 0.0, 60.0), 0.27, 1e-12);  // minimum flow
    EXPECT_NEAR(VariableFlowPumpKW(10.0, 0.5, 0.3, 20.0, 60.0), 2.5, 1e-12);  // control head
    // A primary pump of 300 gpm at 60 ft, 0.70 x 0.90: 300 x 60 / (3960 x 0.63) x 0.7457.
    items::PlantObject p;
    p.New();
    p.General().SetPlantType(PlantType::ChillerPlant);
    p.Data().SetPrimaryPumpFlow(300.0f, 1);
    p.Data().SetPrimaryPumpHead(60.0f, 1);
    p.Data().SetPrimaryPumpMechEff(70.0f, 1);  // stored in percent
    p.Data().SetPrimaryPumpElecEff(90.0f, 1);
    p.Data().SetSecondaryPumpFlow(0.0f);
    PlantSimulator sim;
    sim.Setup(PlantType::ChillerPlant, p.Data(), {DefaultChiller()}, {Tower(1)}, nullptr, {});
    PlantHour hr;
    sim.Hour(600.0, 90.0, 75.0, 7, hr);
    EXPECT_NEAR(hr.primaryKW, 300.0 * 60.0 / (3960.0 * 0.63) * 0.7457, 1e-4);  // 5.38 kW
}

TEST(PlantModels, BoilerFuelAndAccessories) {
    items::PlantObject p;
    p.New();
    items::BoilerData b;
    b.New();
    b.SetGrossOutput(1000.0f);
    for (int k = 1; k <= 11; ++k) b.SetEfficiency(80.0f, k);
    b.SetFuelType(PlantFuel::NaturalGas);
    b.SetAccessoriesKw(2.0f);
    PlantSimulator sim;
    sim.Setup(PlantType::HotWaterBoiler, p.Data(), {}, {}, nullptr, {b});
    PlantHour hr;
    sim.Hour(500.0, 0.0, 0.0, 1, hr);
    EXPECT_NEAR(hr.boilerEnergy[3], 625.0, 1e-9);  // 500 MBH / 0.80
    EXPECT_NEAR(hr.accessoriesKW, 2.0, 1e-9);
    EXPECT_EQ(hr.band, bandSufficient);
}

TEST(PlantModels, TowersRejectTheChillersHeat) {
    struct Case {
        int method;
        double load, wetBulb;
    } cases[] = {{2, 1200, 78}, {2, 900, 70}, {2, 300, 55}, {2, 1100, 40},
                 {0, 800, 70},  {1, 600, 65}, {3, 1000, 60}};
    for (const Case& k : cases) {
        items::PlantObject p;
        p.New();
        PlantSimulator sim;
        sim.Setup(PlantType::ChillerPlant, p.Data(), {DefaultChiller()}, {Tower(k.method)}, nullptr,
                  {});
        PlantHour hr;
        sim.Hour(k.load, k.wetBulb + 15.0, k.wetBulb, 7, hr);
        const double heat = hr.delivered + hr.chillerEnergy[1] * kMBHPerKW;
        EXPECT_NEAR(hr.condenserHeat, heat, 1e-9) << k.method << " " << k.load;
        EXPECT_NEAR(hr.heatRejected, heat, heat * 0.005) << k.method << " " << k.load;
        EXPECT_GT(hr.chillerEnergy[1], 0.0);
    }
}

TEST(PlantModels, UnmetLoadBandsAndSequencing) {
    items::PlantObject p;
    p.New();
    PlantSimulator sim;
    sim.Setup(PlantType::ChillerPlant, p.Data(), {DefaultChiller()}, {Tower(1)}, nullptr, {});
    PlantHour hr;
    sim.Hour(1200.0 * 1.07, 90.0, 75.0, 7, hr);  // 7 % above capacity: short by 6.5 %
    EXPECT_EQ(hr.band, bandShort5To10);
    EXPECT_NEAR(hr.delivered, 1200.0, 1e-9);
    sim.Hour(1200.0, 90.0, 75.0, 7, hr);
    EXPECT_EQ(hr.band, bandSufficient);

    // Two chillers: sequenced loads the first fully; equal unloading shares the load.
    for (PlantUnitControl control :
         {PlantUnitControl::Sequenced, PlantUnitControl::EqualUnloading}) {
        items::PlantObject q;
        q.New();
        q.Data().SetPlantControl(control);
        q.Data().SetUnitCount(2);
        PlantSimulator two;
        two.Setup(PlantType::ChillerPlant, q.Data(), {DefaultChiller(), DefaultChiller()},
                  {Tower(1), Tower(1)}, nullptr, {});
        two.Hour(1800.0, 90.0, 75.0, 7, hr);
        EXPECT_NEAR(hr.delivered, 1800.0, 1e-9);
        // Input at the tower-approach condenser water (75 + 7 = 82 F).
        const double lift = ChillerModel::LiftFactor(44, 82, 44, 85);
        const double expected =
            control == PlantUnitControl::Sequenced
                ? 60 * lift *
                      (1.0 + ChillerModel::PartLoadInputFraction(ChillerType::WCCentrifugal, 0.5))
                : 2 * 60 * lift *
                      ChillerModel::PartLoadInputFraction(ChillerType::WCCentrifugal, 0.75);
        EXPECT_NEAR(hr.chillerEnergy[1], expected, 1e-5) << ToStored(control);
    }
}

// Three boilers sharing every load equally: their shares, summed back, are the load. No hour
// within the plant's capacity is unmet, and none delivers more than its load (a plant's
// unmet load, load less delivered, never prints as "-0").
TEST(PlantModels, EqualSharesAddUpToTheLoad) {
    items::PlantObject p;
    p.New();
    p.Data().SetPlantControl(PlantUnitControl::EqualUnloading);
    p.Data().SetUnitCount(3);
    std::vector<items::BoilerData> boilers;
    for (float output : {333.3f, 333.3f, 333.4f}) {
        items::BoilerData b;
        b.New();
        b.SetGrossOutput(output);
        for (int k = 1; k <= 11; ++k) b.SetEfficiency(80.0f, k);
        boilers.push_back(b);
    }
    PlantSimulator sim;
    sim.Setup(PlantType::HotWaterBoiler, p.Data(), {}, {}, nullptr, boilers);
    PlantHour hr;
    int unmet = 0, over = 0;
    for (int k = 1; k <= 5000; ++k) {
        const double load = 0.1999 * k + 0.0137;  // 0.2 .. 1000 MBH
        sim.Hour(load, 0.0, 0.0, 1, hr);
        if (hr.band != bandSufficient) ++unmet;
        if (hr.delivered > hr.load) ++over;
    }
    EXPECT_EQ(unmet, 0) << "hours counted short by rounding";
    EXPECT_EQ(over, 0) << "hours delivering more than their load";
}

TEST(PlantDesign, CoolingPeakAndHeatingSumOfTwoSystems) {
    // System A peaks at 15:00 in July, system B at 10:00 in August; multipliers 2 and 3.
    ServedSystemDesign a, b;
    a.multiplier = 2;
    b.multiplier = 3;
    a.floorArea = 1000;
    b.floorArea = 2000;
    for (int m = 1; m <= 12; ++m)
        for (int h = 0; h < 24; ++h) {
            const auto k = static_cast<std::size_t>((m - 1) * 24 + h);
            a.coolingProfile[k] = (m == 7 && h == 15) ? 100.0 : 40.0;
            b.coolingProfile[k] = (m == 8 && h == 10) ? 90.0 : 50.0;
        }
    a.heatingLoad = 120.0;
    b.heatingLoad = 80.0;
    const std::vector<ServedSystemDesign> systems{a, b};
    // By hand: July 15:00 = 2 x 100 + 3 x 50 = 350; August 10:00 = 2 x 40 + 3 x 90 = 350:
    // the earlier hour, July, is the peak; with a 10 % pipe factor 385.
    const PlantDesignResult c = DesignPlantLoads(PlantService::ChilledWater, systems, 10.0);
    EXPECT_NEAR(c.maxLoad, 385.0, 1e-9);
    EXPECT_EQ(c.peakMonth, 7);
    EXPECT_EQ(c.peakHour, 15);
    EXPECT_DOUBLE_EQ(c.systemLoad[0], 100.0);
    EXPECT_DOUBLE_EQ(c.systemLoad[1], 50.0);
    EXPECT_DOUBLE_EQ(c.floorArea, 8000.0);
    EXPECT_NEAR(c.profile[0], (2 * 40 + 3 * 50) * 1.1, 1e-9);
    const PlantDesignResult h = DesignPlantLoads(PlantService::HotWater, systems, 0.0);
    EXPECT_NEAR(h.maxLoad, 2 * 120.0 + 3 * 80.0, 1e-9);
    EXPECT_EQ(h.peakMonth, 0);
}

}  // namespace
}  // namespace m44::calc
