// The design-day system simulation checked against hand energy balances, its worked numbers,
// its control flow and its bad input.
#include <gtest/gtest.h>

#include "engines/design_load/design_sim/DesignSimWork.h"
#include "engines/design_load/testing/FailingEngine.h"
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

// Two VAV zones whose only load is constant equipment heat, boxes at 30 % minimum, occupied
// all day. The zone airflows are sized for 55 F air into the 75 F set point, but on the design
// day the thermostat throttles: each zone settles where the box's linear extraction over the
// throttling range R meets the load,
//   f V k dT + (V k (dT + R) - f V k dT) x / R = V k dT   (V = Q / (k dT), f = 0.3),
// so x = (1 - f) dT R / ((1 - f) dT + R) above the set point, and the box then passes
// Q / (k (dT + x)) = V dT / (dT + x): the coil airflow is the zones' sum times dT / (dT + x),
// below the sum of the design airflows, with every zone inside its throttling range.
TEST(DesignSimPhysics, VavZonesFloatWithinTheThrottlingRange) {
    const double k = 1.08, dT = 75.0 - 55.0, f = 0.3;
    const double Q[2] = {500.0 * 4.0 * 3.412, 800.0 * 2.0 * 3.412};  // Btu/h
    struct Case {
        float range;         // F
        double coilCfmWant;  // worked below
    };
    // R = 1.5: x = 14 x 1.5 / 15.5 = 1.35484 F; design sum (6824 + 5459.2) / 21.6 = 568.667
    // cfm; coil 568.667 x 20 / 21.35484 = 532.59 cfm.
    // R = 3.0: x = 42 / 17 = 2.47059 F; coil 568.667 x 20 / 22.47059 = 506.14 cfm.
    // R = 0.1: x = 1.4 / 14.1 = 0.09929 F; coil 568.667 x 20 / 20.09929 = 565.86 cfm.
    for (const Case c : {Case{1.5f, 532.59}, Case{3.0f, 506.14}, Case{0.1f, 565.86}}) {
        DesignRun run;
        auto& p = run.project;
        // Sea level both ways: the engine takes its air factor from the elevation, the sizing
        // from the barometric pressure; both then use 1.08.
        items::WeatherData w = p.CityWeather(14.696f, 7, 7);
        w.SetElevation(0.0f);
        p.SaveWeather(w);
        const auto a = p.EquipmentSpace("West", 500.0f, 4.0f, 0, 24);
        const auto b = p.EquipmentSpace("East", 800.0f, 2.0f, 0, 24);
        auto sys = p.System(SystemType::VAV, {{a}, {b}});
        sys->ZoneComponents().SetThermostatSchedule(p.ConstantSchedule(1, 1));
        sys->SizingData().SetAirflowSizingMethod(
            m44::AirflowSizingMethod::ZonePeakByCoincidentSpaces);
        for (int z = 1; z <= 2; ++z) {
            sys->Zone(z).SetTerminalType(SupplyTerminal::VAVBox);
            sys->Zone(z).SetMinAirflowSpec(m44::MinAirflowSpec::PercentOfSupply);
            sys->Zone(z).SetMinAirflowValue(30.0f);
            sys->Zone(z).SetThrottlingRange(c.range);
        }
        ASSERT_TRUE(run.Calculate(sys)) << run.Events();
        ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
        const double x = (1.0 - f) * dT * c.range / ((1.0 - f) * dT + c.range);
        double designSum = 0.0;
        for (int z = 1; z <= 2; ++z) {
            const double V = Q[z - 1] / (k * dT);
            designSum += V;
            EXPECT_NEAR(sys->ZoneSizing(z).SupplyAirflow() / V, 1.0, 0.001) << c.range << z;
            // Every design hour the zone settles at its set point plus x.
            for (std::int16_t h = 0; h < 24; ++h) {
                const auto zone = run.calc.HLZone(z)->HLZoneClg(7, h);
                EXPECT_NEAR(zone->DB(), 75.0 + x, 0.02) << c.range << " " << z << " " << h;
            }
        }
        const SSAirRecord& ss = run.calc.SSAir()->Struct();
        EXPECT_NEAR(ss.CoolCoilMaxCFM / designSum, 1.0, 0.001) << c.range;
        EXPECT_NEAR(ss.CoolCoilCFM / (designSum * dT / (dT + x)), 1.0, 0.001) << c.range;
        EXPECT_NEAR(ss.CoolCoilCFM, c.coilCfmWant, 0.05) << c.range;
        // Inside the throttling range counts as comfortable.
        EXPECT_EQ(ss.NumZonesOK, 2) << c.range;
        EXPECT_EQ(ss.MaxZoneTempDev, 0.0f) << c.range;
    }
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
    s.Infiltration().SetHeatingUnits(m44::InfiltrationSpec::Airflow);
    s.Infiltration().SetHeatingValue(infil);
    s.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::Airflow);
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

// An error the engine raises part-way through the run reaches the calculator's client as the
// engine raised it (number, text and the engine's own names), as the only event; the run
// returns False and the system is not marked sized. Two calculated months of a constant-volume
// system: the engine's Calculate runs 24 times a design day, then 71 heating warm-up runs and
// the heating result run.
TEST(DesignSimControl, AnEngineErrorPartWayReachesTheClientUnchanged) {
    // A central system's five warm-up days run the hour as its design day does.
    const long months = 2, day = 24 * 6, cooling = day * months, heating = 72;
    auto run = [&](std::shared_ptr<testing::EngineFault> fault, DesignRun& r) {
        r.project.CityWeather(14.68f, 7, 8);
        const auto space = r.project.EquipmentSpace("Equipment", 1000.0f, 3.0f, 0, 0);
        auto system = r.project.SingleZoneCav(space, 1000.0f, 0.0f, 0.5f);
        testing::UseFailingEngine(r.calc, fault);
        const bool ok = r.Calculate(system);
        return std::make_pair(ok, system);
    };
    {
        // Without a fault the run goes through every hour: the count the cases build on.
        DesignRun r;
        auto fault = std::make_shared<testing::EngineFault>();
        const auto [ok, system] = run(fault, r);
        ASSERT_TRUE(ok) << r.Events();
        EXPECT_EQ(fault->calls, cooling + heating);
        EXPECT_TRUE(system->General().IsSized());
    }
    struct Case {
        const char* where;
        long failAt;
        long number;
        const char* description;
        const char* method;
    };
    for (const Case c : {
             Case{"first warm-up hour", 1, 11, "Division by zero", "Calculate()"},
             Case{"first design hour", 24 * 5 + 1, 11, "Division by zero", "Calculate()"},
             Case{"second month, 1 pm", day + 24 * 5 + 13, 6, "Overflow", "PathA()"},
             Case{"heating warm-up", cooling + 10, 5, "Invalid procedure call or argument",
                  "CoilAnalysis()"},
             Case{"heating result run", cooling + heating, -2147221504 + 77,
                  "The supply fan has no airflow.", "FanAnalysis()"},
         }) {
        DesignRun r;
        auto fault = std::make_shared<testing::EngineFault>();
        fault->failAt = c.failAt;
        fault->number = c.number;
        fault->description = c.description;
        fault->method = c.method;
        const auto [ok, system] = run(fault, r);
        EXPECT_FALSE(ok) << c.where;
        EXPECT_GE(fault->calls, c.failAt) << c.where;
        ASSERT_EQ(r.errors.size(), 1u) << c.where << "\n" << r.Events();
        const ErrorEventArgs& e = r.errors[0];
        EXPECT_EQ(e.Number, c.number) << c.where;
        EXPECT_EQ(e.Description, c.description) << c.where;
        EXPECT_EQ(e.Library, "Airsimo") << c.where;
        EXPECT_EQ(e.ClassName, "CSimEngine") << c.where;
        EXPECT_EQ(e.Method, c.method) << c.where;
        EXPECT_TRUE(r.calc.ErrorOccurred()) << c.where;
        EXPECT_FALSE(system->General().IsSized()) << c.where;
    }
}

}  // namespace
}  // namespace m44::designload
