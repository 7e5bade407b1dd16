// Years of the packaged heating and water-cooled equipment through the annual calculator, each
// with a figure worked by hand: electric resistance heat at 3,412.14 Btu per kWh (NIST),
// combustion fuel as heat over the seasonal efficiency, and the heat pump, water-cooled DX
// unit and water-source heat pump at their rating points, where the performance curves are 1
// and only cycling remains: input = rated power x PLR / PLF, PLF = 1 - Cd (1 - PLR), with the
// customary degradation coefficient Cd = 0.25 (AHRI 210/240 default).
#include <gtest/gtest.h>

#include <algorithm>

#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::annualsim::testing {
namespace {

constexpr double kBtuPerKWh = 3412.14;  // NIST
constexpr double kCd = 0.25;

double Cycling(double ratedKW, double plr) { return ratedKW * plr / (1.0 - kCd * (1.0 - plr)); }

std::string FirstError(const AnnualFixture& f) {
    return f.errors.empty() ? "" : f.errors[0].Method + " " + f.errors[0].Description;
}

// A north room of 400 ft2 of wall with 150 cfm of outdoor air and infiltration and nothing
// inside, in a constant-volume system heating it to 74 F through a packaged unit of `source`.
struct HeatingYear : AnnualFixture {
    std::shared_ptr<items::AirSystemData> system;
    HeatingYear(float outdoor, long source, const std::vector<int>& outputs) {
        project.ConstantSimulationWeather(outdoor, 0.0f);
        const auto space = project.WallOnlySpace(400.0f, 0.0f, 0.0f, 0.0f, 50.0f);
        system = project.SingleZoneCav(space, 1000.0f, 100.0f, 0.2f, 74.0f);
        system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        system->HeatingCoil().SetSource(KindFromStored<HeatSource>(source));
        ChooseOutputs(*system, outputs);
    }
};

TEST(AnnualEquipmentYear, ElectricHeaterDrawsItsHeatInKilowattHours) {
    HeatingYear f(20.0f, 3, {31, 251});
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double heat = AnnualFixture::YearSum(*f.system, 31) * 1000.0;  // Btu
    ASSERT_GT(heat, 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 251) / (heat / kBtuPerKWh), 1.0, 1e-4);
}

TEST(AnnualEquipmentYear, CombustionHeaterBurnsItsHeatOverItsEfficiency) {
    HeatingYear f(20.0f, 4, {31, 121, 261});
    f.system->HeatingCoil().SetAverageEfficiency(80.0f);  // percent
    f.system->HeatingCoil().SetHeatingCapacity(500.0f);   // MBH, never short
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double heat = AnnualFixture::YearSum(*f.system, 31);
    ASSERT_GT(heat, 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 121) / heat, 1.0, 1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 261) / (heat / 0.80), 1.0, 1e-4);
}

// A central heating unit too small for its zone cannot hold the set point: the zone falls to
// where the unit's heat, the fan's and the losses balance. At a steady 20 F the losses are the
// wall's conduction, the infiltration and the outdoor air, all at (zone - 20 F), so the zone
// sits at
//   20 F + (capacity + fan heat) / (U A + 1.08 (50 + 100 cfm)),
// the unit is short in every hour and meets its capacity; a unit large enough holds 74 F. A
// furnace's capacity is its heating capacity; a heat pump without auxiliary heat, rated at
// the 20 F it runs at, gives its gross capacity less the 10 % that frosting and defrost take
// between 17 and 45 F. A source that is no
// unit of its own (electric resistance, hot water, steam) heats to the load. Every heat source
// of the central heating coil is a case. The room's weighting factors are given the steady
// conductance of its wall and infiltration, as a room's have.
bool HeatsByUnit(long code) {
    const HeatSource source = KindFromStored<HeatSource>(code);
    return IsCombustion(source) || source == HeatSource::AirSourceHeatPump;
}
class CentralHeatingUnit : public ::testing::TestWithParam<long> {};
TEST_P(CentralHeatingUnit, TooSmallLetsItsZoneFallToWhereItsHeatBalances) {
    const long source = GetParam();
    constexpr float kOutdoor = 20.0f;
    items::WallData w;
    double ua = 0.0, asked = 0.0;
    for (const float share : {2.0f, 0.6f, 0.25f}) {
        SCOPED_TRACE(::testing::Message()
                     << "source " << source << ", unit at " << share << " of the load");
        HeatingYear f(kOutdoor, source, {31, 121});
        if (ua == 0.0) {
            w.SetDatabase(f.project.Db());
            w.SetDataFile(f.project.Path("QZT42WAL.DAT"));
            w.Load(f.project.StandardWall());
            ua = w.OverallUValue() * 400.0 + 1.08 * (50.0 + 100.0);
            asked = ua * (74.0 - kOutdoor) - 0.2 * 3412.14;  // Btu/h, the unit's load at 74 F
        }
        auto& zs = f.system->ZoneSizing(1);
        const double uaSpace = ua - 1.08 * 100.0;
        zs.SetCoeffG2(
            static_cast<float>((1.0 + zs.CoeffP1()) * uaSpace - zs.CoeffG0() - zs.CoeffG1()));
        const double capacity = share * asked;  // Btu/h
        auto& h = f.system->HeatingCoil();
        h.SetAverageEfficiency(80.0f);
        h.SetHeatingCapacity(static_cast<float>(capacity / 1000.0));
        h.SetDesignOAT(kOutdoor);
        h.SetGrossCapacity(static_cast<float>(capacity / 1000.0 / 0.9));
        h.SetCompressorPower(static_cast<float>(capacity / 1000.0 / 3.412142 / 2.0));
        h.SetCutoffOAT(-10.0f);
        h.SetAuxHeatingType(HeatSource::Any);  // none
        auto calc = f.Make(f.system);
        ASSERT_TRUE(calc->Calculate()) << FirstError(f);
        const bool falls = HeatsByUnit(source) && share < 1.0f;
        const double zone = falls ? kOutdoor + (capacity + 0.2 * 3412.14) / ua : 74.0;
        const auto& z = f.system->ZoneTemps(1);
        // The zone settles there (it starts from the set point: its warmest hours are the
        // first ones, falling).
        EXPECT_NEAR(z.OccMinTemp(), zone, 0.3);
        if (!falls) continue;
        EXPECT_GT(z.OccHoursInBand(5), 8700) << "more than 5 F below the heating range";
        const auto& u = f.system->UnmetLoads();
        double over10 = 0.0;
        for (int m = 1; m <= 12; ++m)
            over10 += u.HoursShortOver10(items::UnmetLoadStatistics::At(4, m));
        EXPECT_EQ(over10, 8760.0);
        EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 121) * 1000.0, 8760.0 * capacity,
                    8760.0 * 1.0);
    }
}
INSTANTIATE_TEST_SUITE_P(HeatSources, CentralHeatingUnit,
                         ::testing::Range(ToStored(HeatSource::AirSourceHeatPump),
                                          ToStored(HeatSource::Steam) + 1),
                         [](const ::testing::TestParamInfo<long>& i) {
                             return "Source" + std::to_string(i.param);
                         });

// A furnace burns the capacity it gives over its efficiency, short or not.
TEST(AnnualEquipmentYear, AFurnaceTooSmallBurnsItsCapacityOverItsEfficiency) {
    HeatingYear f(20.0f, 4, {31, 121, 261});
    f.system->HeatingCoil().SetAverageEfficiency(80.0f);
    f.system->HeatingCoil().SetHeatingCapacity(5.0f);  // MBH, short in every hour
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 121), 8760.0 * 5.0, 8760.0 * 0.001);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 261), 8760.0 * 5.0 / 0.8, 8760.0 * 0.002);
}

TEST(AnnualEquipmentYear, HeatPumpAtItsRatingPointCyclesToTheLoad) {
    // 47 F outdoors, the heat pump's rating temperature, above the defrost range (17 to 45 F).
    HeatingYear f(47.0f, 1, {31, 121, 221, 255});
    auto& h = f.system->HeatingCoil();
    h.SetDesignOAT(47.0f);
    h.SetGrossCapacity(60.0f);
    h.SetCompressorPower(5.0f);
    h.SetCutoffOAT(-10.0f);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    double hand = 0.0;
    for (int t = 1; t <= 8760; ++t) {
        const double load = f.system->OutputItem(31).Value(t);
        if (load > 0.0) hand += Cycling(5.0, load / 60.0);
    }
    ASSERT_GT(AnnualFixture::YearSum(*f.system, 31), 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 121) / AnnualFixture::YearSum(*f.system, 31), 1.0,
                1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 221) / hand, 1.0, 1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 255), 0.0, 1e-6) << "no auxiliary heat";
}

// A tower item of the source-water kind whose water is at `t` every month.
std::int16_t SourceWater(AnnualFixture& f, float t) {
    items::TowerData tower;
    tower.SetDatabase(f.project.Db());
    tower.SetDataFile(f.project.TowerFile());
    EXPECT_TRUE(tower.Load(f.project.Tower(3)));
    for (int m = 1; m <= 13; ++m) tower.SetMonthlyWaterTemp(t, m);
    EXPECT_TRUE(tower.Save());
    return tower.Index();
}

TEST(AnnualEquipmentYear, WaterCooledDXAtItsRatedWaterCyclesToTheLoad) {
    // 3 W/ft2 of equipment in 1000 ft2 every hour; a 40 MBH, 3.5 kW unit rated at 85 F
    // entering condenser water, fed 85 F source water all year.
    AnnualFixture f;
    f.project.ConstantSimulationWeather(95.0f, 0.0f);
    const auto space = f.project.EquipmentSpace("Room", 1000.0f, 3.0f, 0, 0);
    auto system = f.project.SingleZoneCav(space, 2000.0f, 100.0f, 2.0f, 74.0f);
    system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    auto& cc = system->CoolingCoil();
    cc.SetSource(CoolingSource::WaterCooledDX);
    cc.SetGrossCapacity(40.0f);
    cc.SetCompressorPower(3.5f);
    cc.SetDesignOAT(85.0f);
    system->MiscComponents().SetCoolingTowerIndex(SourceWater(f, 85.0f));
    AnnualFixture::ChooseOutputs(*system, {1, 111, 201});
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    double hand = 0.0;
    for (int t = 1; t <= 8760; ++t) {
        const double load = system->OutputItem(1).Value(t);
        if (load > 0.0) hand += Cycling(3.5, std::min(load, 40.0) / 40.0);
    }
    ASSERT_GT(hand, 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 111) / AnnualFixture::YearSum(*system, 1), 1.0,
                1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 201) / hand, 1.0, 1e-4);
}

TEST(AnnualEquipmentYear, WaterSourceHeatPumpOnOpenLoopAtItsRatedWaterCyclesToTheLoad) {
    // The same room served by one 30 MBH, 2.5 kW water-source heat pump rated at 85 F entering
    // water, on an open loop of 85 F source water.
    AnnualFixture f;
    f.project.ConstantSimulationWeather(95.0f, 0.0f);
    const auto space = f.project.EquipmentSpace("Room", 1000.0f, 3.0f, 0, 0);
    auto system = f.project.VavSystem(1, [&](int) { return space; });
    system->General().SetSystemType(14);
    system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    f.project.SizeForSimulation(*system, 1000.0f, 1000.0f);
    auto& z = system->Zone(1);
    z.SetTermCoolingGrossCapacity(30.0f);
    z.SetTermCoolingCompressorPower(2.5f);
    z.SetTermCoolingDesignOAT(85.0f);
    auto& misc = system->MiscComponents();
    misc.SetLoopConfiguration(1);
    misc.SetCoolingTowerIndex(SourceWater(f, 85.0f));
    AnnualFixture::ChooseOutputs(*system, {23, 114, 202});
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    // The unit meets its coil load up to its 30 MBH capacity.
    double hand = 0.0, met = 0.0;
    for (int t = 1; t <= 8760; ++t) {
        const double load = system->OutputItem(23).Value(t);
        if (!(load > 0.0)) continue;
        met += std::min(load, 30.0);
        hand += Cycling(2.5, std::min(load, 30.0) / 30.0);
    }
    ASSERT_GT(hand, 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 114) / met, 1.0, 1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 202) / hand, 1.0, 1e-4);
}

// A radiant panel system has no central cooling coil: its panels' cooling is the terminal
// cooling output, and the central coil output holds nothing, so that a report listing both
// counts the panels once.
TEST(AnnualEquipmentYear, PanelCoolingIsTerminalCoolingOnly) {
    AnnualFixture f;
    f.project.ConstantSimulationWeather(95.0f, 0.0f);
    const auto space = f.project.EquipmentSpace("Room", 1000.0f, 3.0f, 0, 0);
    auto system = f.project.VavSystem(1, [&](int) { return space; });
    system->General().SetSystemType(SystemType::ConvectiveCoolingHeating);
    system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    f.project.SizeForSimulation(*system, 1000.0f, 1000.0f);
    AnnualFixture::ChooseOutputs(*system, {OutputId::CentralCoolingCoilLoadChilledWater,
                                           OutputId::TerminalCoolingLoadChilledWater});
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    EXPECT_GT(AnnualFixture::YearSum(*system, OutputId::TerminalCoolingLoadChilledWater), 0.0);
    EXPECT_EQ(AnnualFixture::YearSum(*system, OutputId::CentralCoolingCoilLoadChilledWater), 0.0);
}

}  // namespace
}  // namespace m44::annualsim::testing
