// Building results of a synthetic building with closed-form hourly use, against hand values.
#include "engines/plant_building/BuildingEnergy.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/items/HourlySeries.h"
#include "platform/items/RateData.h"
#include "platform/items/building/BuildingParts.h"
#include "platform/runtime/Error.h"

namespace m44::calc {
namespace {

using R = items::BuildingResults;

TEST(BuildingEnergy, EnergyIndexByComponentAndMeter) {
    struct Case {
        int component, meter, index;
    } cases[] = {{1, 1, 1}, {3, 3, 2},  {3, 5, 4},   {2, 8, 7},
                 {7, 1, 8}, {10, 3, 9}, {10, 7, 13}, {9, 8, 7}};
    for (const Case& k : cases) EXPECT_EQ(EnergyIndexOf(k.component, k.meter), k.index);
    EXPECT_THROW(EnergyIndexOf(1, 2), RuntimeError);
    BuildingEnergy e;
    const std::vector<float> one(8760, 1.0f);
    EXPECT_THROW(e.AddSeries(6, 1, one.data(), 1.0), RuntimeError);  // index 6 is no component
}

TEST(BuildingEnergy, SyntheticBuildingResults) {
    // Fans 5 kW and lights 10 kW every hour; gas heating 100 MBH every hour, multiplier 2.
    BuildingEnergy e;
    const std::vector<float> fans(8760, 5.0f), lights(8760, 10.0f), gas(8760, 100.0f);
    e.AddSeries(1, 1, fans.data(), 1.0);
    e.AddSeries(7, 1, lights.data(), 1.0);
    e.AddSeries(3, 3, gas.data(), 2.0);

    const YearCalendar cal = MakeYearCalendar(1);
    items::RateData elec;
    elec.New();
    elec.SetFlatPrice(0.10);
    items::RateData fuel;
    fuel.New();
    fuel.SetFlatPrice(0.50);
    fuel.SetEnergyConversion(100.0);  // kBtu per therm
    std::array<MeterBilling, 9> meters{};
    meters[1].billed = true;
    meters[1].bills = ComputeBills(elec, nullptr, e.MeterProfile(1), cal, 90.0);
    meters[1].co2Factor = 1.5;  // lb per kWh
    meters[3].billed = true;
    meters[3].bills = ComputeBills(fuel, nullptr, e.MeterProfile(3), cal, 90.0);
    meters[3].conversion = 100.0;
    meters[3].energyUnits = "Therms";
    meters[3].currency = "$";

    R r;
    items::HourlySeries profiles;
    FillBuildingResults(e, meters, 33.0, 1000.0, 2000.0, 50000.0, r, profiles);

    // January electric: 15 kW x 744 h x $0.10 = $1,116.00, fans one third, lights two.
    EXPECT_NEAR(r.BillingTotalCharge(1, 1), 1116.00, 0.005);
    EXPECT_NEAR(r.MonthlyComponentCost(1, 1), 372.00, 0.005);
    EXPECT_NEAR(r.MonthlyComponentCost(7, 1), 744.00, 0.005);
    // January gas: 200 kBtu x 744 h = 148,800 kBtu = 1,488 therms x $0.50 = $744.00.
    EXPECT_NEAR(r.BillingConsumption(R::MM(3, 1)), 1488.0, 1e-3);
    EXPECT_NEAR(r.MonthlyComponentCost(3, 1), 744.00, 0.005);
    EXPECT_EQ(r.EnergyUnits(3), "Therms");
    EXPECT_EQ(r.EnergyUnits(1), "kWh");
    EXPECT_EQ(r.DemandUnits(1), "kW");

    for (int c : {1, 3, 7}) {
        double months = 0.0;
        for (int mo = 1; mo <= 12; ++mo) months += r.MonthlyComponentCost(c, mo);
        EXPECT_NEAR(months, r.AnnualComponentCost(c), 0.05) << c;  // months add to the year
    }
    for (int mo = 1; mo <= 12; ++mo) {
        // Components add up to the meter, the hourly profile to the month.
        double components = 0.0;
        for (int c = 1; c <= 10; ++c)
            if (c != 6) components += r.MonthlyEnergyUse(c, 1, mo);
        EXPECT_NEAR(components, r.BillingConsumption(R::MM(1, mo)), 0.5) << mo;
        double hours = 0.0;
        for (int h = 0; h < 8760; ++h)
            if (cal.month[h] == mo) hours += profiles.Value(1, h + 1);
        EXPECT_NEAR(hours, components, 0.5) << mo;
    }
    // Annual: electric 15 x 8760 = 131,400 kWh, CO2 = energy x factor; source = site / 0.33.
    EXPECT_NEAR(r.AnnualEnergyUse(1), 43800.0, 0.5);    // HVAC electric: fans
    EXPECT_NEAR(r.AnnualEnergyUse(8), 87600.0, 0.5);    // non-HVAC electric: lights
    EXPECT_NEAR(r.AnnualEnergyUse(2), 1752000.0, 1.0);  // HVAC gas, kBtu
    EXPECT_NEAR(r.AnnualCO2Emission(), 131400.0 * 1.5, 1e-6);
    EXPECT_NEAR(r.AnnualSiteEnergy(1), 43800.0 * kKBtuPerKWh, 0.5);
    EXPECT_NEAR(r.AnnualSourceEnergy(1), 43800.0 * kKBtuPerKWh / 0.33, 1.0);
    EXPECT_NEAR(r.AnnualSourceEnergy(2), r.AnnualSiteEnergy(2), 1e-6);  // fuel: source = site
    EXPECT_NEAR(r.AnnualEnergyCost(1) + r.AnnualEnergyCost(8), 13140.0, 0.05);
    EXPECT_DOUBLE_EQ(r.GrossFloorArea(), 50000.0);
    EXPECT_DOUBLE_EQ(r.AnnualCoolingCoilLoad(), 1000.0);
    EXPECT_EQ(r.CurrencySymbol(), "$");
}

TEST(BuildingEnergy, ABillWithoutUseStaysWithTheMeter) {
    // A customer charge in months without use goes to the meter's main user.
    BuildingEnergy e;
    for (int h = 0; h < 744; ++h) e.Add(9, 1, h, 1.0);  // January only
    items::RateData rate;
    rate.New();
    rate.SetFlatPrice(0.1);
    rate.SetCustomerCharge(20.0f);
    std::array<MeterBilling, 9> meters{};
    meters[1].billed = true;
    meters[1].bills = ComputeBills(rate, nullptr, e.MeterProfile(1), MakeYearCalendar(1), 90.0);
    R r;
    items::HourlySeries profiles;
    FillBuildingResults(e, meters, 33.0, 0, 0, 0, r, profiles);
    EXPECT_NEAR(r.MonthlyComponentCost(9, 2), 20.0, 1e-4);
    EXPECT_NEAR(r.AnnualComponentCost(9), 74.4 + 12 * 20.0, 0.005);
}

}  // namespace
}  // namespace m44::calc
