// The design-day system simulation checked against hand energy balances, its worked numbers,
// its control flow and its bad input.
#include <gtest/gtest.h>

#include "engines/design_load/design_sim/DesignSimWork.h"
#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/items/AssemblyData.h"

namespace m44::designload {
namespace {

using testing::DesignRun;

constexpr double kFanHeat = 3412.121;  // Btu/h per kW

// One zone, one space whose only load is constant equipment heat, a constant-volume system
// without outdoor air occupied all day: every design hour the system removes the equipment
// heat, and the cooling coil that heat plus the supply fan's.
TEST(DesignSimPhysics, ConstantEquipmentHeatThroughASingleZoneSystem) {
    DesignRun run;
    auto& p = run.project;
    p.CityWeather(14.696f);
    const float watts = 3.0f;  // W/ft2 over 1000 ft2
    const auto space = p.EquipmentSpace("Equipment", 1000.0f, watts, 0, 0);
    const float fanKW = 0.5f;
    auto system = p.SingleZoneCav(space, 1000.0f, 0.0f, fanKW);
    ASSERT_TRUE(run.Calculate(system)) << run.Events();
    EXPECT_TRUE(system->General().IsSized());
    const double G = 1000.0 * watts * 3.412;  // Btu/h, the fixture's W to Btu/h
    const double fanHeat = fanKW * kFanHeat;
    int hours = 0;
    for (int m = 1; m <= 12; ++m) {
        if (!run.calc.CalcMonth(m)) continue;
        for (std::int16_t h = 0; h < 24; ++h) {
            const auto r = run.calc.DLAir()->SystemClgLoads(m, h)->Struct();
            EXPECT_NEAR(r.ZoneSensCond, G, 0.005 * G) << m << " " << h;
            EXPECT_NEAR(r.CoolCoilSens, G + fanHeat, 0.01 * (G + fanHeat)) << m << " " << h;
            EXPECT_NEAR(r.SupplyFanSens, fanHeat, 1.0);
            const auto s = run.calc.SPAir()->SPAirClg(m, h)->Struct();
            // Entering air is the return air (no outdoor air, draw-through fan).
            const double balance = 1.08 * s.CoolCoilCFM * (s.MixDB - s.CoolCoilDB);
            EXPECT_NEAR(r.CoolCoilSens, balance, 0.01 * balance) << m << " " << h;
            ++hours;
        }
    }
    EXPECT_GT(hours, 24);
    // The sizing summary holds the coil's peak with its state points.
    const SSAirRecord& ss = run.calc.SSAir()->Struct();
    EXPECT_TRUE(ss.CoolCoilUsed != 0);
    EXPECT_NEAR(ss.CoolCoilSens * 1000.0,
                1.08 * ss.CoolCoilCFM * (ss.CoolCoilDBIn - ss.CoolCoilDBOut),
                0.01 * ss.CoolCoilSens * 1000.0);
}

// One exterior wall and infiltration at all times, heated by the same system: at the heating
// design condition the coil supplies the wall and infiltration losses less the fan's heat, and
// the latent infiltration is corrected by the simulated zone air's humidity.
TEST(DesignSimPhysics, HeatingConditionOfAWallAndInfiltration) {
    DesignRun run;
    auto& p = run.project;
    const items::WeatherData w = p.CityWeather(14.696f);
    const float wallArea = 600.0f, infil = 100.0f, fanKW = 0.5f;
    items::SpaceData s;
    s.SetDatabase(p.Db());
    s.SetDataFile(p.Common()->SpaceFileName());
    const auto space = p.WallOnlySpace(wallArea, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(s.Load(space));
    // The design infiltration, in cfm (units 0), in every hour.
    s.Infiltration().SetHeatingUnits(0);
    s.Infiltration().SetHeatingValue(infil);
    s.Infiltration().SetCoolingUnits(0);
    s.Infiltration().SetCoolingValue(infil);
    ASSERT_TRUE(s.Save());
    auto system = p.SingleZoneCav(space, 1000.0f, 0.0f, fanKW);
    ASSERT_TRUE(run.Calculate(system)) << run.Events();
    items::WallData wall;
    wall.SetDatabase(p.Db());
    wall.SetDataFile(p.Common()->WallFileName());
    ASSERT_TRUE(wall.Load(p.StandardWall()));
    const double dT = 70.0 - w.WinterDesignDB();
    const double loss = wall.OverallUValue() * wallArea * dT + 1.08 * infil * dT;
    const SystemHtgLoadsRecord H = run.calc.DLAir()->SystemHtgLoads()->Struct();
    const double coil = loss - fanKW * kFanHeat;
    EXPECT_NEAR(H.HeatCoilSens, coil, 0.01 * coil);
    EXPECT_NEAR(H.SupplyFanSens, -fanKW * kFanHeat, 1.0);
    EXPECT_NEAR(H.ZoneSensCond, loss, 0.01 * loss);

    // Latent infiltration: 4746.6 x cfm x (W_out - W_zone), W_zone by hand from the zone's
    // reported dry bulb and relative humidity (a whole percent: half a percent of tolerance).
    const auto zone = run.calc.HLZone(1)->HLZoneHtg();
    const double wZone = testing::HandHumidityRatio(14.696, zone->DB(), zone->RH());
    const double wTol = testing::HandHumidityRatio(14.696, zone->DB(), zone->RH() + 0.5) - wZone;
    const double wOut = run.calc.SPAir()->SPAirHtg()->VentSH();
    EXPECT_NEAR(zone->DB(), 70.0, 0.5);
    const double want = 4746.6 * infil * (wOut - wZone);
    const HeatingLoadsRecord& zh = run.calc.DLZone(1)->HeatingLoads()->Struct();
    EXPECT_NEAR(zh.InfilHtgLat, want, 4746.6 * infil * wTol + 1.0);
    EXPECT_EQ(run.calc.DLAir()->HeatingLoads()->InfilHtgLat(), zh.InfilHtgLat);
    EXPECT_EQ(run.calc.DLZone(1)->DLSpace(1)->HeatingLoads()->InfilHtgLat(), zh.InfilHtgLat);
}

}  // namespace
}  // namespace m44::designload
