// The three calculators over a small project on disk: what they leave in the item, their
// progress, a cancel at a yield and a failing input leaving the item as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engines/plant_building/CPltDesignLoad.h"
#include "engines/plant_building/cBldSimController.h"
#include "engines/plant_building/cPltSimController.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/weather/SimWeatherYear.h"

namespace m44::calc {
namespace {

using items::testing::TempProject;

struct Recorder : IProgressSink {
    std::vector<std::string> seen;
    long SetText(const std::string& m) override {
        seen.push_back(m);
        return 1;
    }
    int Count(const std::string& m) const {
        int n = 0;
        for (const auto& s : seen) n += s == m;
        return n;
    }
};

// The chilled-water coil load of hour h (1..8760), MBH: a closed form.
float CoilLoad(int h) { return static_cast<float>(50 + (h - 1) % 24); }

class CalculatorProject : public ::testing::Test {
  protected:
    void SetUp() override {
        items::AirSystemData a;
        a.SetDatabase(p.Db());
        a.SetWorkFolder(p.Dir().string());
        a.SetFilePrefix("TA");
        a.New();
        a.SetName("AHU-1");
        a.General().SetIsSized(true);
        a.General().SetDesignLoadsValid(true);
        a.General().SetIsSimulated(simulated);
        a.CoolingCoil().SetPresent(true);
        a.CoolingCoil().SetSource(CoolingSource::ChilledWater);
        a.SizingData().SetFloorArea(5000.0f);
        for (int k = 1; k <= 288; ++k)
            a.EquipmentLoads().SetCentralCoolingHourlyLoad(
                static_cast<float>(k == 7 * 24 - 8 ? 300 : 100), k);
        a.General().SetOutputCount(2);
        a.General().SetOutputFlag(2, 1);
        a.General().SetOutputFlag(1001, 2);
        a.Outputs().SetCount(2);
        for (int h = 1; h <= 8760; ++h) {
            a.Outputs().Item(1).SetValue(h, CoilLoad(h));
            a.Outputs().Item(2).SetValue(h, 10.0f);  // lights, kW
        }
        ASSERT_TRUE(a.Save());
        systemIndex = a.Index();

        items::RateData r;
        r.SetDatabase(p.Db());
        r.SetDataFile(p.Path("TESTERT.DAT"));
        r.New();
        r.SetFlatPrice(0.10);
        r.SetCustomerCharge(15.0f);
        ASSERT_TRUE(r.Save());
        rateIndex = r.Index();
    }

    template <class C>
    void Populate(C& c) {
        const std::string d = p.Dir().string();
        c.CommonData().Populate(p.Path("QZT42INX.MDB"), "", "", p.Path("TESTDES.DAT"), "",
                                p.Path("TESTSCH.DAT"), "", "", "", "", "", p.Path("TESTTWR.DAT"),
                                p.Path("TESTBLR.DAT"), p.Path("TESTCHL.DAT"), p.Path("TESTFRT.DAT"),
                                p.Path("TESTERT.DAT"), p.Path("TESTWTA.DAT"), d, "TP", "TD", false,
                                0, 0);
    }

    std::shared_ptr<items::PlantObject> Plant(int type) {
        auto plant = std::make_shared<items::PlantObject>();
        plant->SetDatabase(p.Db());
        plant->New();
        plant->SetName("Remote CHW");
        plant->General().SetPlantType(KindFromStored<PlantType>(type));
        plant->Systems().SetSystemIndex(systemIndex, 1);
        plant->Systems().SetMultiplier(2, 1);
        plant->General().SetOutputFlags();
        return plant;
    }

    // A new building of the test system at `multiplier`, its electric meter on the
    // fixture's rate unless `electricRate` is false.
    std::shared_ptr<items::BuildingObject> NewBuilding(std::int16_t multiplier,
                                                       bool electricRate = true) {
        auto b = std::make_shared<items::BuildingObject>();
        b->SetDatabase(p.Db());
        b->New();
        b->Data().SetSystemIndex(systemIndex, 1);
        b->Data().SetSystemMultiplier(multiplier, 1);
        if (electricRate) b->Data().SetMeterRate(rateIndex, 1);
        return b;
    }
    // A fuel rate saved under `name` at a flat `price`, with what `more` sets; its index.
    void SaveFuelRate(const char* name, double price, std::int16_t& index,
                      const std::function<void(items::RateData&)>& more = {}) {
        items::RateData r;
        r.SetDatabase(p.Db());
        r.SetDataFile(p.Path("TESTFRT.DAT"));
        r.New();
        r.SetRateKind(m44::RateKind::Fuel);
        r.SetName(name);
        if (more) more(r);
        r.SetFlatPrice(price);
        ASSERT_TRUE(r.Save());
        index = r.Index();
    }
    // The plant's output of this id (2001 its load, 2002 its unmet load, 2501 its energy),
    // 0 when it has none.
    static int OutputOf(const items::PlantObject& plant, int id) {
        const auto& g = plant.General();
        for (int k = 1; k <= g.OutputCount(); ++k)
            if (g.OutputFlag(k) == id) return k;
        return 0;
    }
    // The calculator's errors, as they come, into `error`.
    template <class C>
    static void Watch(C& c, std::string& error) {
        c.OnError.Connect([&error](const ErrorEventArgs& e) { error = e.Description; });
    }

    bool simulated = true;
    TempProject p;
    std::int16_t systemIndex = 0, rateIndex = 0;
};

TEST_F(CalculatorProject, RemoteSourcePlantEnergyEqualsItsLoad) {
    cPltSimController c;
    Populate(c);
    Recorder rec;
    c.SetProgressHwnd(&rec);
    auto plant = Plant(6);
    c.SetPlant(plant);
    std::vector<std::string> errors;
    c.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e.Description); });
    ASSERT_TRUE(c.Calculate()) << (errors.empty() ? "" : errors[0]);
    const int load = OutputOf(*plant, 2001), energy = OutputOf(*plant, 2501);
    ASSERT_GT(load, 0);
    ASSERT_GT(energy, 0);
    for (int h : {1, 15, 4000, 8760}) {
        EXPECT_FLOAT_EQ(plant->Outputs().Value(load, h), 2 * CoilLoad(h)) << h;
        EXPECT_FLOAT_EQ(plant->Outputs().Value(energy, h), 2 * CoilLoad(h)) << h;
    }
    EXPECT_FLOAT_EQ(plant->UnmetLoads().HoursSufficient(1), 744.0f);
    EXPECT_EQ(rec.Count("%F1"), 1);
    EXPECT_EQ(rec.Count("%F2"), 1);
    EXPECT_EQ(rec.Count("%L"), 1 + 12);
}

TEST_F(CalculatorProject, ACancelledOrFailingPlantSimulationLeavesThePlant) {
    cPltSimController c;
    Populate(c);
    auto plant = Plant(6);
    const items::HourlySeries before = plant->Outputs();
    std::vector<ErrorEventArgs> errors;
    c.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
    c.SetYieldHook([&] { c.StopCalculations(); });
    c.SetPlant(plant);
    EXPECT_FALSE(c.Calculate());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, 0);
    EXPECT_EQ(errors[0].Description, "Calculations cancelled.");
    EXPECT_EQ(errors[0].Library, "QZT42PSC");
    EXPECT_TRUE(plant->Outputs() == before);

    // A chiller plant without chillers: a clear error, the plant unchanged.
    c.SetYieldHook({});
    auto chillers = Plant(4);
    chillers->Data().SetUnitCount(0);
    const items::HourlySeries before4 = chillers->Outputs();
    c.SetPlant(chillers);
    EXPECT_FALSE(c.Calculate());
    EXPECT_NE(errors.back().Description.find("no equipment"), std::string::npos);
    EXPECT_TRUE(chillers->Outputs() == before4);
}

TEST_F(CalculatorProject, PlantDesignFindsTheCoolingPeak) {
    CPltDesignLoad d;
    auto common = std::make_shared<PltDesignCommonData>();
    common->SetIndexDBName(p.Path("QZT42INX.MDB"));
    common->SetWorkPath(p.Dir().string());
    common->SetFilePrefix("TP");
    common->SetDesWthFileName(p.Path("TESTDES.DAT"));
    auto plant = Plant(4);
    plant->Data().SetPipeHeatFactor(0.0f);
    d.SetPlant(plant);
    d.Setup(common);
    std::string error;
    d.OnError.Connect([&](const ErrorEventArgs& e) { error = e.Description; });
    ASSERT_TRUE(d.Calculate()) << error;
    // The peak hour: July 15:00 (index 7 x 24 - 8), 2 x 300 MBH = 50 tons.
    EXPECT_NEAR(plant->Loads().MaxLoad(), 600.0 / 12.0, 1e-4);
    EXPECT_EQ(plant->Loads().PeakMonth(), 7);
    EXPECT_EQ(plant->Loads().PeakHour(), 15);
    EXPECT_NEAR(plant->Loads().SystemLoad(1), 300.0 / 12.0, 1e-4);
    EXPECT_NEAR(plant->Loads().FloorArea(), 10000.0, 1e-3);
    EXPECT_NEAR(plant->LoadProfile().Load(1, 0), 200.0 / 12.0, 1e-4);
}

TEST_F(CalculatorProject, BuildingBillsItsElectricMeter) {
    auto b = NewBuilding(3);
    cBldSimController c;
    Populate(c);
    c.SetBuilding(b);
    std::string error;
    Watch(c, error);
    ASSERT_TRUE(c.Calculate()) << error;
    const auto& r = b->Results();
    // Lights 3 x 10 kW: January 22,320 kWh x $0.10 + $15 = $2,247.00.
    EXPECT_NEAR(r.BillingTotalCharge(1, 1), 2247.00, 0.005);
    EXPECT_NEAR(r.MonthlyComponentCost(7, 1), 2247.00, 0.005);
    EXPECT_NEAR(r.AnnualEnergyUse(8), 262800.0, 0.5);
    EXPECT_FLOAT_EQ(b->HourlyProfileValue(1, 100), 30.0f);
    EXPECT_NEAR(r.GrossFloorArea(), 15000.0, 1e-6);

    // A meter used without a rate: an error, and the results stay as they were.
    auto b2 = NewBuilding(1, false);
    c.SetBuilding(b2);
    EXPECT_FALSE(c.Calculate());
    EXPECT_NE(error.find("no utility rate"), std::string::npos);
    EXPECT_FLOAT_EQ(b2->Results().BillingTotalCharge(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(b2->HourlyProfileValue(1, 100), 0.0f);
}

// A meter the building has is billed in a year it draws nothing: the fuel rate's customer
// charge of $25 a month (and its 5 % tax) on the natural-gas meter of a building whose only
// use is electric lights, $26.25 a month, $315 a year.
TEST_F(CalculatorProject, AMeterWithoutUseStillBillsItsCustomerCharge) {
    std::int16_t gas = 0;
    ASSERT_NO_FATAL_FAILURE(SaveFuelRate("Gas", 0.9, gas, [](items::RateData& r) {
        r.SetCustomerCharge(25.0f);
        r.SetTaxRate(5.0f);
    }));
    auto b = NewBuilding(1);
    b->Data().SetMeterRate(gas, 3);
    cBldSimController c;
    Populate(c);
    c.SetBuilding(b);
    std::string error;
    Watch(c, error);
    ASSERT_TRUE(c.Calculate()) << error;
    using R = items::BuildingResults;
    const auto& r = b->Results();
    double year = 0;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_FLOAT_EQ(r.BillingConsumption(R::MM(3, m)), 0.0f) << m;
        EXPECT_NEAR(r.BillingCustomerCharge(R::MM(3, m)), 25.0, 1e-4) << m;
        EXPECT_NEAR(r.BillingTotalCharge(R::MM(3, m)), 26.25, 1e-4) << m;
        year += r.BillingTotalCharge(R::MM(3, m));
    }
    EXPECT_NEAR(year, 315.0, 1e-3);
    // Lights 10 kW: January 7,440 kWh x $0.10 + $15 = $759.00, as before.
    EXPECT_NEAR(r.BillingTotalCharge(1, 1), 759.00, 0.005);
}

// A caller that holds items as stored hands them over and the calculators use them instead
// of loading: the held system's lights are 20 kW against the stored 10 kW, and the held plant
// is stored nowhere (loading it would fail).
TEST_F(CalculatorProject, CalculatorsUseTheItemsTheirCallerHolds) {
    auto held = std::make_shared<items::AirSystemData>();
    held->SetDatabase(p.Db());
    held->SetWorkFolder(p.Dir().string());
    held->SetFilePrefix("TA");
    held->SetLoadParts(items::aspAll);
    ASSERT_TRUE(held->Load(systemIndex));
    for (int h = 1; h <= 8760; ++h) held->Outputs().Item(2).SetValue(h, 20.0f);
    int asked = 0;
    const AirSystemSource systems = [&](int index) -> std::shared_ptr<const items::AirSystemData> {
        ++asked;
        return index == systemIndex ? held : nullptr;
    };

    cPltSimController plantSim;
    Populate(plantSim);
    plantSim.SetAirSystemSource(systems);
    auto plant = Plant(6);
    plantSim.SetPlant(plant);
    std::string error;
    Watch(plantSim, error);
    ASSERT_TRUE(plantSim.Calculate()) << error;
    EXPECT_EQ(asked, 1);
    plant->General().SetIsSimulated(true);  // as the run marks it
    plant->Outputs().Clear();               // a plant of no energy: the building bills lights alone

    auto b = NewBuilding(3);
    b->Data().SetPlantIndex(41, 1);
    cBldSimController c;
    Populate(c);
    c.SetAirSystemSource(systems);
    c.SetPlantSource([&](int index) -> std::shared_ptr<const items::PlantObject> {
        return index == 41 ? plant : nullptr;
    });
    c.SetBuilding(b);
    Watch(c, error);
    ASSERT_TRUE(c.Calculate()) << error;
    // Lights 3 x 20 kW: January 44,640 kWh x $0.10 + $15 = $4,479.00.
    EXPECT_NEAR(b->Results().BillingTotalCharge(1, 1), 4479.00, 0.005);
    EXPECT_EQ(asked, 2);

    // A source without the item: the calculator loads the stored one and says when it cannot.
    c.SetPlantSource([](int) { return nullptr; });
    EXPECT_FALSE(c.Calculate());
    EXPECT_EQ(error, "Unable to load plant 41.");
}

// A remote chilled-water plant's year billed in MMBTU (1,000 kBtu each, as the rate editor
// takes a rate's energy content): the building reports the coil loads in the rate's units.
// By hand: each day of the system's closed-form load holds 24 x 50 + (0 + ... + 23) = 1,476
// kBtu, twice for the plant's multiplier: January 2 x 1,476 x 31 = 91,512 kBtu = 91.512 MMBTU,
// the year 2 x 1,476 x 365 = 1,077,480 kBtu = 1,077.48 MMBTU.
TEST_F(CalculatorProject, RemoteChilledWaterIsBilledInTheRateUnits) {
    cPltSimController plantSim;
    Populate(plantSim);
    auto plant = Plant(6);
    plantSim.SetPlant(plant);
    std::string error;
    Watch(plantSim, error);
    ASSERT_TRUE(plantSim.Calculate()) << error;
    plant->General().SetIsSimulated(true);  // as the run marks it

    std::int16_t district = 0;
    ASSERT_NO_FATAL_FAILURE(SaveFuelRate("District", 12.5, district, [](items::RateData& r) {
        r.SetEnergyUnits("MMBTU");
        r.SetEnergyConversion(1000.0);  // kBtu per MMBTU
    }));

    auto b = NewBuilding(1);
    b->Data().SetPlantIndex(41, 1);
    b->Data().SetMeterRate(district, 8);
    cBldSimController c;
    Populate(c);
    c.SetPlantSource([&](int index) -> std::shared_ptr<const items::PlantObject> {
        return index == 41 ? plant : nullptr;
    });
    c.SetBuilding(b);
    Watch(c, error);
    ASSERT_TRUE(c.Calculate()) << error;
    using R = items::BuildingResults;
    const auto& r = b->Results();
    EXPECT_EQ(r.EnergyUnits(8), "MMBTU");
    EXPECT_NEAR(r.BillingConsumption(R::MM(8, 1)), 91.512, 1e-3);
    EXPECT_NEAR(r.BillingTotalCharge(R::MM(8, 1)), 91.512 * 12.5, 0.01);
    EXPECT_NEAR(r.MonthlyEnergyUse(2, 8, 1), 91.512, 1e-3);
    EXPECT_NEAR(r.AnnualEnergyUse(7), 1077.48, 0.01);
    EXPECT_NEAR(r.AnnualSiteEnergy(7), 1077480.0, 1.0);  // kBtu
}

// A chiller plant takes its outdoor air from the run's weather when the caller holds it (no
// hourly file is read: this project has none) and loads its own otherwise, saying when it
// cannot. Two units of the same chiller and tower share their loaded library items.
TEST_F(CalculatorProject, AChillerPlantTakesTheRunsWeather) {
    items::ChillerData ch;
    ch.SetDatabase(p.Db());
    ch.SetDataFile(p.Path("TESTCHL.DAT"));
    ch.New();  // water-cooled centrifugal, 100 tons
    ch.SetName("CH-1");
    ASSERT_TRUE(ch.Save());
    items::TowerData tw;
    tw.SetDatabase(p.Db());
    tw.SetDataFile(p.Path("TESTTWR.DAT"));
    tw.New();
    tw.SetName("CT-1");
    ASSERT_TRUE(tw.Save());
    auto plant = Plant(4);
    plant->Data().SetUnitCount(2);
    for (int u = 1; u <= 2; ++u) {
        plant->Data().SetEquipmentIndex(ch.Index(), u);
        plant->Data().SetTowerIndex(tw.Index(), u);
    }

    auto weather = std::make_shared<items::WeatherData>();
    weather::SimWeatherHours hours;
    hours.Resize();
    for (std::size_t h = 0; h < hours.dryBulb.size(); ++h) {
        hours.dryBulb[h] = 80.0f;
        hours.humidityRatio[h] = 0.012f;
    }
    weather->SetSimulationWeather(
        weather::SimWeatherSite{"Town", "", "", 40.0f, 90.0f, 90.0f, 0.0f}, hours);
    std::vector<bool> asked;
    cPltSimController c;
    Populate(c);
    c.SetPlant(plant);
    std::string error;
    Watch(c, error);
    EXPECT_FALSE(c.Calculate());
    EXPECT_EQ(error, "Unable to load simulation weather data.");

    c.SetWeatherSource([&](bool simulation) -> std::shared_ptr<const items::WeatherData> {
        asked.push_back(simulation);
        return weather;
    });
    ASSERT_TRUE(c.Calculate()) << error;
    EXPECT_EQ(asked, std::vector<bool>{true});
    // The coil load of every hour is met (two 100-ton chillers against at most 146 MBH).
    const auto& g = plant->General();
    int delivered = 0;  // the position of the unmet-load output
    for (int k = 1; k <= g.OutputCount(); ++k)
        if (g.OutputFlag(k) == 2002) delivered = k;
    ASSERT_GT(delivered, 0);
    for (int h = 1; h <= 8760; h += 997) EXPECT_EQ(plant->Outputs().Value(delivered, h), 0.0f) << h;
    EXPECT_EQ(plant->UnmetLoads().HoursSufficient(7), 744.0f);
}

// A plant short of its load delivers its capacity, no more, and the building's coil loads are
// the heat its plants delivered: the load a plant left unmet is its own unmet load, in none of
// the building's figures. The system's chilled-water coil asks 50 + (h - 1) % 24 MBH and its
// hot-water coil 20 + (h - 1) % 24 MBH, twice each for the plants' and the building's
// multiplier: a 10-ton (120 MBH) air-cooled chiller meets the 100 .. 120 MBH hours of each day
// and gives 120 in the 13 others, 2 (50 + ... + 60) + 13 x 120 = 2,770 kBtu a day of the
// 2,952 asked; a 60 MBH boiler 2 (20 + ... + 30) + 13 x 60 = 1,330 of the 1,512. The year:
// cooling 1,011,050 kBtu (of 1,077,480), heating 485,450 (of 551,880).
TEST_F(CalculatorProject, ABuildingsCoilLoadsAreWhatItsShortPlantsDelivered) {
    {
        items::AirSystemData a;
        a.SetDatabase(p.Db());
        a.SetWorkFolder(p.Dir().string());
        a.SetFilePrefix("TA");
        a.SetLoadParts(items::aspAll);
        ASSERT_TRUE(a.Load(systemIndex));
        a.HeatingCoil().SetPresent(true);
        a.HeatingCoil().SetSource(HeatSource::HotWater);
        a.General().SetOutputCount(3);
        a.General().SetOutputFlag(32, 3);
        a.Outputs().SetCount(3);
        for (int h = 1; h <= 8760; ++h)
            a.Outputs().Item(3).SetValue(h, static_cast<float>(20 + (h - 1) % 24));
        ASSERT_TRUE(a.Save());
    }
    items::ChillerData ch;
    ch.SetDatabase(p.Db());
    ch.SetDataFile(p.Path("TESTCHL.DAT"));
    ch.New();
    ch.SetName("CH-small");
    ch.SetChillerType(ChillerType::ACPackagedScroll);
    ch.SetFullLoadCapacity(10.0f);  // tons
    ASSERT_TRUE(ch.Save());
    items::BoilerData bo;
    bo.SetDatabase(p.Db());
    bo.SetDataFile(p.Path("TESTBLR.DAT"));
    bo.New();
    bo.SetName("B-small");
    bo.SetGrossOutput(60.0f);  // MBH
    ASSERT_TRUE(bo.Save());

    auto weather = std::make_shared<items::WeatherData>();
    weather::SimWeatherHours hours;
    hours.Resize();
    std::fill(hours.dryBulb.begin(), hours.dryBulb.end(), 80.0f);
    std::fill(hours.humidityRatio.begin(), hours.humidityRatio.end(), 0.012f);
    weather->SetSimulationWeather(
        weather::SimWeatherSite{"Town", "", "", 40.0f, 90.0f, 90.0f, 0.0f}, hours);
    struct Case {
        int type, equipment;
        double capacity, delivered;  // MBH; kBtu a year
    };
    const Case cases[] = {{4, ch.Index(), 120.0, 1011050.0}, {7, bo.Index(), 60.0, 485450.0}};
    std::vector<std::shared_ptr<items::PlantObject>> plants;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        auto plant = Plant(k.type);
        plant->Data().SetEquipmentIndex(static_cast<std::int16_t>(k.equipment), 1);
        cPltSimController c;
        Populate(c);
        c.SetWeatherSource(
            [&](bool) -> std::shared_ptr<const items::WeatherData> { return weather; });
        c.SetPlant(plant);
        std::string error;
        Watch(c, error);
        ASSERT_TRUE(c.Calculate()) << error;
        plant->General().SetIsSimulated(true);  // as the run marks it
        const int load = OutputOf(*plant, 2001), unmet = OutputOf(*plant, 2002);
        ASSERT_GT(load, 0);
        ASSERT_GT(unmet, 0);
        double delivered = 0.0, worst = 0.0;
        for (int h = 1; h <= 8760; ++h) {
            const double asked = plant->Outputs().Value(load, h);
            const double gave = asked - plant->Outputs().Value(unmet, h);
            worst = std::max(worst, std::fabs(gave - std::min(asked, k.capacity)));
            delivered += gave;
        }
        EXPECT_LT(worst, 1e-3) << "MBH delivered beyond the plant's capacity or short of it";
        EXPECT_NEAR(delivered, k.delivered, 1.0);
        double short0 = 0.0;
        for (int m = 1; m <= 12; ++m)
            short0 += plant->UnmetLoads().HoursShort0To5(m) +
                      plant->UnmetLoads().HoursShort5To10(m) +
                      plant->UnmetLoads().HoursShortOver10(m);
        EXPECT_EQ(short0, 13.0 * 365.0);
        plants.push_back(plant);
    }

    std::int16_t gas = 0;
    ASSERT_NO_FATAL_FAILURE(SaveFuelRate("Gas", 0.01, gas));
    auto b = NewBuilding(2);
    b->Data().SetPlantIndex(41, 1);
    b->Data().SetPlantIndex(42, 2);
    b->Data().SetMeterRate(gas, 3);
    cBldSimController c;
    Populate(c);
    c.SetPlantSource([&](int index) -> std::shared_ptr<const items::PlantObject> {
        return index == 41 ? plants[0] : index == 42 ? plants[1] : nullptr;
    });
    c.SetBuilding(b);
    std::string error;
    Watch(c, error);
    ASSERT_TRUE(c.Calculate()) << error;
    EXPECT_NEAR(b->Results().AnnualCoolingCoilLoad(), cases[0].delivered, 1.0);
    EXPECT_NEAR(b->Results().AnnualHeatingCoilLoad(), cases[1].delivered, 1.0);
}

class UnsimulatedProject : public CalculatorProject {
  protected:
    void SetUp() override {
        simulated = false;
        CalculatorProject::SetUp();
    }
};

TEST_F(UnsimulatedProject, AServedSystemWithoutResultsIsAnError) {
    cPltSimController c;
    Populate(c);
    c.SetPlant(Plant(6));
    std::string error;
    Watch(c, error);
    EXPECT_FALSE(c.Calculate());
    EXPECT_EQ(error, "Air system 'AHU-1' has no simulation results.");
}

}  // namespace
}  // namespace m44::calc
