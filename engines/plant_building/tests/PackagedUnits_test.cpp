// Packaged-unit models against their published curves, standards and hand values.
#include "engines/plant_building/PackagedUnits.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engines/plant_building/PerformanceCurves.h"
#include "engines/plant_building/PlantComponents.h"
#include "platform/runtime/Error.h"

namespace m44::calc {
namespace {

// The published curves equal 1 at the AHRI 210/240 rating points they are normalised to
// (cooling 67 F wet bulb / 95 F outdoors = 19.44 / 35 C; heating 47 F = 8.33 C), to the
// four digits the sources print.
TEST(PerformanceCurves, PublishedCurvesAreOneAtTheirRatingPoints) {
    EXPECT_NEAR(kDXCoolCapFT(19.44, 35.0), 1.0, 0.001);
    EXPECT_NEAR(kDXCoolEIRFT(19.44, 35.0), 1.0, 0.001);
    EXPECT_NEAR(kHPHeatCapFT(8.33), 1.0, 0.002);
    EXPECT_NEAR(kHPHeatEIRFT(8.33), 1.0, 0.001);
}

// PLF = 1 - Cd (1 - PLR) with the AHRI 210/240 default Cd of 0.25.
TEST(PerformanceCurves, PartLoadFactorWithTheStandardsDefaultCd) {
    const struct { double plr, plf; } cases[] = {{1.0, 1.0}, {0.5, 0.875}, {0.0, 0.75}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(PartLoadFactor(c.plr), c.plf) << c.plr;
}

CAirCooledDXUnit RatedUnit() {
    CAirCooledDXUnit u;
    u.SetGrossCapacity(120.0f);   // MBH
    u.SetCompressorPower(10.0f);  // kW
    u.SetDesignOAT(95.0f);
    u.SetCutoffOAT(55.0f);
    u.SetLowTempCutoffOAT(0.0f);
    u.Initialize();
    return u;
}

TEST(CAirCooledDXUnit, RatingPointGivesGrossCapacityAndCompressorPower) {
    CAirCooledDXUnit u = RatedUnit();
    u.SetCoolingLoad(200.0f);
    u.SetOutdoorDryBulb(95.0f);
    u.SetEnteringWetBulb(67.0f);
    u.Calculate();
    EXPECT_NEAR(u.MainResult(), 120.0f, 1e-3);
    EXPECT_NEAR(u.SecondResult(), 10.0f, 1e-4);
    EXPECT_EQ(u.CapacityBand(), bandShortOver10);
}

TEST(CAirCooledDXUnit, HalfLoadAtRatingCyclesWithTheStandardsLoss) {
    CAirCooledDXUnit u = RatedUnit();
    u.SetCoolingLoad(60.0f);
    u.SetOutdoorDryBulb(95.0f);
    u.SetEnteringWetBulb(67.0f);
    u.Calculate();
    // 10 kW x 0.5 / 0.875.
    EXPECT_NEAR(u.SecondResult(), 5.7142857f, 1e-4);
    EXPECT_EQ(u.CapacityBand(), bandSufficient);
}

TEST(CAirCooledDXUnit, OffRatingFollowsTheCurvesByHand) {
    // 62 F wet bulb (16.667 C), 85 F outdoors (29.444 C).
    const double x = (62.0 - 32.0) / 1.8, y = (85.0 - 32.0) / 1.8;
    const double cap = 0.942587793 + 0.009543347 * x + 0.000683770 * x * x - 0.011042676 * y +
                       0.000005249 * y * y - 0.000009720 * x * y;
    const double eir = 0.342414409 + 0.034885008 * x - 0.000623700 * x * x + 0.004977216 * y +
                       0.000437951 * y * y - 0.000728028 * x * y;
    const double x0 = (67.0 - 32.0) / 1.8, y0 = 35.0;
    const double cap0 = 0.942587793 + 0.009543347 * x0 + 0.000683770 * x0 * x0 - 0.011042676 * y0 +
                        0.000005249 * y0 * y0 - 0.000009720 * x0 * y0;
    const double eir0 = 0.342414409 + 0.034885008 * x0 - 0.000623700 * x0 * x0 + 0.004977216 * y0 +
                        0.000437951 * y0 * y0 - 0.000728028 * x0 * y0;
    CAirCooledDXUnit u = RatedUnit();
    u.SetCoolingLoad(1000.0f);
    u.SetOutdoorDryBulb(85.0f);
    u.SetEnteringWetBulb(62.0f);
    u.Calculate();
    EXPECT_NEAR(u.MainResult(), 120.0 * cap / cap0, 1e-3);
    EXPECT_NEAR(u.SecondResult(), 10.0 * (cap / cap0) * (eir / eir0), 1e-3);
}

TEST(CAirCooledDXUnit, CutOffAndLowAmbientOperation) {
    const struct {
        bool lowTemp;
        float odb;
        bool runs;
    } cases[] = {
        {false, 54.0f, false}, {false, 55.0f, true}, {true, 20.0f, true}, {true, -1.0f, false}};
    for (const auto& c : cases) {
        CAirCooledDXUnit u = RatedUnit();
        u.SetLowTempOperation(c.lowTemp);
        u.SetCoolingLoad(10.0f);
        u.SetOutdoorDryBulb(c.odb);
        u.SetEnteringWetBulb(60.0f);
        u.Calculate();
        EXPECT_EQ(u.MainResult() > 0.0f, c.runs) << c.odb;
        // A locked-out compressor is off by its control, not short of capacity: the hour
        // counts as sufficient although it meets none of the load.
        EXPECT_EQ(u.CapacityBand(), bandSufficient) << c.odb;
        EXPECT_EQ(u.SecondResult() > 0.0f, c.runs) << c.odb;
    }
}

TEST(CapacityBand, ShortfallBands) {
    const struct {
        double load, met;
        std::int16_t band;
    } cases[] = {{0, 0, 0}, {100, 100, 0}, {100, 95, 1}, {100, 93, 2}, {100, 90, 2}, {100, 89, 3}};
    for (const auto& c : cases) EXPECT_EQ(CapacityBandOf(c.load, c.met), c.band) << c.met;
}

TEST(CAirSourceHeatPump, ShortfallGoesToTheAuxiliaryHeat) {
    CAirSourceHeatPump u;
    u.SetDesignOAT(47.0f);
    u.SetGrossCapacity(60.0f);
    u.SetCompressorPower(5.0f);
    u.SetCutoffOAT(0.0f);
    u.SetAuxHeatingType(HeatSource::ElectricResistance);
    u.SetAuxHeatingCapacity(0.0f);
    u.SetAuxEfficiency(1.0f);
    u.Initialize();
    // Below the cut-off the auxiliary heat carries the whole load: 34.12 MBH = 10 kW.
    u.SetHeatingLoad(34.12121f);
    u.SetOutdoorDryBulb(-5.0f);
    u.Calculate();
    EXPECT_FLOAT_EQ(u.MainResult(), 0.0f);
    EXPECT_NEAR(u.AuxEnergyResult(), 10.0f, 1e-4);
    EXPECT_EQ(u.CapacityBand(), bandSufficient);
    // At the rating point the heat pump alone: full capacity, rated power.
    u.SetHeatingLoad(60.0f);
    u.SetOutdoorDryBulb(47.0f);
    u.Calculate();
    EXPECT_NEAR(u.MainResult(), 60.0f, 1e-3);
    EXPECT_NEAR(u.SecondResult(), 5.0f, 1e-3);
    EXPECT_FLOAT_EQ(u.AuxHeatingLoad(), 0.0f);
}

// A heat pump with its auxiliary heat is one unit, short only where the two together could not
// give the load: with resistance heat sized to the need (capacity 0) it meets every load, so no
// hour is short, whatever share the heat pump gives (from all of it above the balance point to
// none below its cut-off). And with a 28 MBH burner beside a 5.6 MBH heat pump (the packaged
// rooftop's 8.2 kW and 1.64 kW) a load up to their sum is met, and one beyond it short by hand:
// 40 MBH at -5 F (heat pump locked out) is short by (40 - 28) / 40 = 30 %.
TEST(CAirSourceHeatPump, ShortOnlyWhereTheHeatPumpAndItsAuxiliaryTogetherFallShort) {
    const auto unit = [](float auxCapacity) {
        CAirSourceHeatPump u;
        u.SetDesignOAT(47.0f);
        u.SetGrossCapacity(5.6f);
        u.SetCompressorPower(0.5f);
        u.SetCutoffOAT(0.0f);
        u.SetAuxHeatingType(auxCapacity > 0.0f ? HeatSource::NaturalGas
                                               : HeatSource::ElectricResistance);
        u.SetAuxHeatingCapacity(auxCapacity);
        u.SetAuxEfficiency(auxCapacity > 0.0f ? 0.8f : 1.0f);
        u.Initialize();
        return u;
    };
    int shortHours = 0, hours = 0;
    CAirSourceHeatPump unlimited = unit(0.0f);
    for (float odb = -10.0f; odb <= 60.0f; odb += 0.7f)
        for (float load = 0.013f; load < 60.0f; load = load * 1.071f + 0.0037f) {
            unlimited.SetOutdoorDryBulb(odb);
            unlimited.SetHeatingLoad(load);
            unlimited.Calculate();
            ++hours;
            shortHours += unlimited.CapacityBand() != bandSufficient;
        }
    EXPECT_EQ(shortHours, 0) << "of " << hours << " loads met by the heat pump and its heater";
    CAirSourceHeatPump burner = unit(28.0f);
    shortHours = 0;
    for (float odb = -10.0f; odb <= 60.0f; odb += 0.7f)
        for (float load = 0.013f; load < 28.0f; load = load * 1.071f + 0.0037f) {
            burner.SetOutdoorDryBulb(odb);
            burner.SetHeatingLoad(load);
            burner.Calculate();
            shortHours += burner.CapacityBand() != bandSufficient;
        }
    EXPECT_EQ(shortHours, 0) << "loads within the burner alone";
    burner.SetOutdoorDryBulb(-5.0f);
    burner.SetHeatingLoad(40.0f);
    burner.Calculate();
    EXPECT_FLOAT_EQ(burner.AuxHeatingLoad(), 28.0f);
    EXPECT_EQ(burner.CapacityBand(), bandShortOver10);
}

// Every heat source as the auxiliary heat, below the cut-off with a 20 MBH load at 80 %:
// electric resistance draws the heat in kW at its efficiency, a burner the fuel in MBH, and
// every other source (a heat pump, hot water, steam, none named, a code outside the set)
// gives no auxiliary heat, leaving the load unmet.
TEST(CAirSourceHeatPump, OnlyElectricAndCombustionAuxiliaryHeatCarryTheShortfall) {
    std::vector<HeatSource> sources(std::begin(KindMembers<HeatSource>::members),
                                    std::end(KindMembers<HeatSource>::members));
    sources.push_back(KindFromStored<HeatSource>(9));
    for (HeatSource aux : sources) {
        CAirSourceHeatPump u;
        u.SetDesignOAT(47.0f);
        u.SetGrossCapacity(60.0f);
        u.SetCompressorPower(5.0f);
        u.SetCutoffOAT(0.0f);
        u.SetAuxHeatingType(aux);
        u.SetAuxHeatingCapacity(0.0f);
        u.SetAuxEfficiency(0.8f);
        u.Initialize();
        u.SetHeatingLoad(20.0f);
        u.SetOutdoorDryBulb(-5.0f);
        u.Calculate();
        const long code = ToStored(aux);
        EXPECT_FLOAT_EQ(u.MainResult(), 0.0f) << code;
        if (aux == HeatSource::ElectricResistance) {
            EXPECT_FLOAT_EQ(u.AuxHeatingLoad(), 20.0f) << code;
            EXPECT_NEAR(u.AuxEnergyResult(), 25.0f / 3.412142f, 1e-3) << code;
        } else if (aux == HeatSource::NaturalGas || aux == HeatSource::FuelOil ||
                   aux == HeatSource::Propane) {
            EXPECT_FLOAT_EQ(u.AuxHeatingLoad(), 20.0f) << code;
            EXPECT_NEAR(u.AuxEnergyResult(), 25.0f, 1e-4) << code;
        } else {
            EXPECT_FLOAT_EQ(u.AuxHeatingLoad(), 0.0f) << code;
            EXPECT_FLOAT_EQ(u.AuxEnergyResult(), 0.0f) << code;
            EXPECT_NE(u.CapacityBand(), bandSufficient) << code;
        }
    }
}

TEST(CCombustionHeater, FuelIsOutputOverEfficiencyWithinCapacity) {
    CCombustionHeater h;
    h.SetEfficiency(0.8f);
    h.SetHeatingCapacity(100.0f);
    h.SetMiscElectricPower(0.3f);
    h.SetHeatingLoad(80.0f);
    h.Calculate();
    EXPECT_FLOAT_EQ(h.EnergyResult(), 100.0f);
    EXPECT_FLOAT_EQ(h.MiscElectricResult(), 0.3f);
    h.SetHeatingLoad(108.0f);
    h.Calculate();
    EXPECT_FLOAT_EQ(h.MainResult(), 100.0f);
    EXPECT_EQ(h.CapacityBand(), bandShort5To10);
}

TEST(CHumidifierUnit, EnergyPerPoundOfWater) {
    CHumidifierUnit h;
    h.SetEnergySource(3);
    h.SetWaterFlow(10.0f);  // lb/h
    h.Calculate();
    EXPECT_NEAR(h.EnergyResult(), 10.0 * 1132.3 / 3412.121, 1e-3);  // kW
    h.SetEnergySource(4);
    h.Calculate();
    EXPECT_NEAR(h.EnergyResult(), 10.0 * 1.1323 / 0.8, 1e-4);  // MBH of gas
}

TEST(UnitSets, BandCountsAndSums) {
    CCombustionHeaters set;
    set.SetUnitCount(3);
    for (std::int16_t i = 1; i <= 3; ++i) {
        set.Item(i).SetEfficiency(1.0f);
        set.Item(i).SetHeatingCapacity(10.0f);
        set.Item(i).SetHeatingLoad(i == 3 ? 20.0f : 5.0f);
    }
    set.Calculate();
    EXPECT_EQ(set.BandCount(0), 2);
    EXPECT_EQ(set.BandCount(3), 1);
    EXPECT_EQ(set.BandCount(4), 0);
    EXPECT_FLOAT_EQ(set.MainResult(), 20.0f);
    EXPECT_THROW(set.Item(4), RuntimeError);
}

TEST(CPumpModel, WaterHorsepowerOverEfficiencies) {
    CPumpModel p;
    p.SetWaterFlow(300.0);
    p.SetHead(60.0);
    p.SetMechEfficiency(0.70);
    p.SetElecEfficiency(0.90);
    p.Calculate();
    EXPECT_NEAR(p.Power(), 5.38, 0.005);
}

TEST(CBoilerModel, EfficiencyInterpolatedByPartLoad) {
    CBoilerModel b;
    b.SetGrossOutput(100.0);
    for (int k = 1; k <= 11; ++k) b.SetEfficiency(k, 0.80 - 0.02 * (k - 1));
    b.SetFuelType(PlantFuel::NaturalGas);
    EXPECT_NEAR(b.Calculate(100.0), 100.0, 1e-9);
    EXPECT_NEAR(b.FuelResult(), 125.0, 1e-9);
    b.Calculate(45.0);  // between 50 % (0.70) and 40 % (0.68)
    EXPECT_NEAR(b.FuelResult(), 45.0 / 0.69, 1e-9);
    b.SetFuelType(PlantFuel::Electric);
    b.Calculate(34.12121);
    EXPECT_NEAR(b.FuelResult(), 34.12121 / (0.80 - 0.2 * (1.0 - 0.3412121)) / 3.412121, 1e-6);
}

}  // namespace
}  // namespace m44::calc
