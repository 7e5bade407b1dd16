// Worked numbers of the design-day results (water flows, equipment loads, the sizing summary,
// terminal sizing, the winter month), the run's control flow and its bad input.
#include <gtest/gtest.h>

#include "engines/design_load/design_sim/DesignSimWork.h"
#include "engines/design_load/tests/DLTestSupport.h"
#include "engines/system_translate/SystemTranslate.h"

namespace m44::designload {
namespace {

using testing::DesignRun;

TEST(DesignSimNumbers, WaterFlowOfACoilLoad) {
    CDesignLoad calc;
    // Q x 7.48 / (dT x 62.3 x 60): a little above Q / (500 dT).
    EXPECT_NEAR(calc.fnWaterGPM(12000.0f, 10.0f), 2.40f, 0.005f);
    EXPECT_NEAR(calc.fnWaterGPM(120000.0f, 10.0f), 24.01f, 0.005f);
    EXPECT_NEAR(calc.fnWaterGPM(500000.0f, 10.0f), 100.05f, 0.005f);
    for (float dT : {0.0f, -5.0f}) EXPECT_EQ(calc.fnWaterGPM(120000.0f, dT), 0.0f);
}

TEST(DesignSimNumbers, EquipmentLoadSummary) {
    CDesignLoad calc;
    auto a = std::make_shared<items::AirSystemData>();
    a->General().SetSystemType(
        SystemType::FourPipeFanCoil);  // 4-pipe fan coil: terminal cooling by its coil source
    a->General().SetNumberOfZones(1);
    a->CoolingCoil().SetPresent(true);
    a->CoolingCoil().SetSource(CoolingSource::ChilledWater);  // chilled water
    a->HeatingCoil().SetPresent(true);
    a->PrecoolCoil().SetPresent(false);
    a->ZoneComponents().SetTerminalHeatSource(
        HeatSource::ElectricResistance);  // electric resistance: not recorded
    a->ZoneComponents().SetZoneUnitHeatSource(HeatSource::HotWater);  // hot water
    calc.SetAirSystem(a);
    calc.SetSitePressure(14.696f);
    // An earlier calculation's precool profile must not survive.
    a->EquipmentLoads().SetPrecoolHourlyLoad(3, 4, 55.0f);
    a->EquipmentLoads().SetPrecoolLoad(55.0f);
    SSAirRecord& s = calc.Tables().SysSizing;
    s.CoolCoilTot = 42.0f;  // MBH
    s.HumidCFM = 1000.0f;
    s.HumidGain = 0.002f;
    SysComponentsTable& t = calc.Tables().SysClgComponents;
    t[MH(7, 15)].CoolCoilSens = 30000.0f;
    t[MH(7, 15)].CoolCoilLat = 12000.0f;
    t[MH(7, 15)].TermClgSens = 30000.0f;  // the largest sensible ...
    t[MH(8, 10)].TermClgSens = 25000.0f;  // ... and the largest total, in another hour
    t[MH(8, 10)].TermClgLat = 15000.0f;
    SystemHtgLoadsRecord h;
    h.HeatCoilSens = 80000.0f;
    h.ReheatSens = 20000.0f;
    h.TermHtSens = 7000.0f;
    h.SpaceHtSens = 5000.0f;
    calc.DLAir()->SystemHtgLoads()->SetStruct(h);
    calc.AssignCoilSize();
    ASSERT_FALSE(calc.ErrorOccurred());
    const items::EquipmentLoadSummary& e = a->EquipmentLoads();
    EXPECT_FLOAT_EQ(e.CentralCoolingHourlyLoad(7, 15), 42.0f);
    EXPECT_FLOAT_EQ(e.CentralCoolingLoad(), 42.0f);
    EXPECT_FLOAT_EQ(e.TerminalCoolingLoad(), 30.0f);
    EXPECT_FLOAT_EQ(e.TerminalCoolingHourlyLoad(8, 10), 40.0f);
    EXPECT_FLOAT_EQ(e.TerminalCoolingHourlyLoad(7, 15), 30.0f);
    EXPECT_FLOAT_EQ(e.CentralHeatingLoad(), 100.0f);
    EXPECT_NEAR(e.HumidifierLoad(), 9.49f, 0.005f);  // 1000 x 4746.6 x 0.002 / 1000
    EXPECT_EQ(e.TerminalHeatingLoad(), 0.0f);
    EXPECT_FLOAT_EQ(e.ZoneHeatingUnitLoad(), 5.0f);
    EXPECT_EQ(e.PrecoolLoad(), 0.0f);
    EXPECT_EQ(e.PrecoolHourlyLoad(3, 4), 0.0f);
    // Air-cooled DX terminal units record no terminal cooling.
    a->CoolingCoil().SetSource(CoolingSource::AirCooledDX);
    calc.AssignCoilSize();
    EXPECT_EQ(e.TerminalCoolingLoad(), 0.0f);
    EXPECT_EQ(e.TerminalCoolingHourlyLoad(8, 10), 0.0f);
}

TEST(DesignSimNumbers, CoolingCoilAirflowWithDuctLeakage) {
    CDesignLoad calc;
    auto a = std::make_shared<items::AirSystemData>();
    a->General().SetSystemType(SystemType::VAV);
    a->General().SetNumberOfZones(2);
    a->CoolingCoil().SetPresent(true);
    a->CoolingCoil().SetSource(CoolingSource::WaterCooledDX);  // water-cooled DX: no water flow
    a->SupplyDuct().SetLeakagePercent(10);
    a->ZoneSizing(1).SetSupplyAirflow(900.0f);
    a->ZoneSizing(2).SetSupplyAirflow(1800.0f);
    a->SizingData().SetFloorArea(2000.0f);
    for (int z = 1; z <= 2; ++z) {
        a->Zone(z).SetOccCoolingSetpoint(75.0f);
        a->Zone(z).SetThrottlingRange(1.0f);
    }
    calc.SetAirSystem(a);
    calc.SetSitePressure(14.696f);
    SSAirRecord& s = calc.Tables().SysSizing;
    s.CoolCoilTot = 60.0f;  // MBH: 5 tons
    s.CoolCoilMonth = 7;
    s.CoolCoilHour = 15;
    calc.HLZone(1)->HLZoneClg(7, 15)->SetDB(76.0f);  // exactly at its limit: satisfied
    calc.HLZone(2)->HLZoneClg(7, 15)->SetDB(77.5f);  // 1.5 F over
    calc.AssignSystemSizing2();
    ASSERT_FALSE(calc.ErrorOccurred());
    const SSAirRecord& r = calc.SSAir()->Struct();
    EXPECT_FLOAT_EQ(r.CoolCoilMaxCFM, 3000.0f);
    EXPECT_NE(r.CoolCoilUsed, 0);
    EXPECT_EQ(r.CoolCoilGPM, -1.0f);
    EXPECT_FLOAT_EQ(r.CoolCoilAreaPerLoad, 400.0f);  // 2000 ft2 / 5 tons
    EXPECT_FLOAT_EQ(r.CoolCoilLoadPerArea, 30.0f);   // Btu/h per ft2
    EXPECT_EQ(r.NumZonesOK, 1);
    EXPECT_FLOAT_EQ(r.MaxZoneTempDev, 1.5f);
}

TEST(DesignSimNumbers, TerminalSizingOfAFanCoilZone) {
    CDesignLoad calc;
    auto a = std::make_shared<items::AirSystemData>();
    a->General().SetSystemType(SystemType::FourPipeFanCoil);
    a->General().SetNumberOfZones(1);
    a->CoolingCoil().SetSource(CoolingSource::ChilledWater);
    a->HeatingCoil().SetSource(HeatSource::Steam);  // steam: no water flow
    a->SizingData().SetChilledWaterDeltaT(10.0f);
    calc.SetAirSystem(a);
    calc.Tables().ZoneTermSizing.assign(1, TerminalSizingRecord{});
    DesignSimWork s(1);
    s.czs(1).CoolCoilTot = 12000.0f;
    s.czs(1).CoolCoilSens = 9000.0f;
    s.czs(1).HeatCoilTot = 5000.0f;
    s.czs(1).ZoneRH = 50.0f;
    calc.AssignZnTerm(7, 15, s);
    // The same load later changes nothing: the earliest hour of the largest load stays.
    calc.AssignZnTerm(8, 16, s);
    ASSERT_FALSE(calc.ErrorOccurred());
    const TerminalSizingRecord& t = calc.TSZone(1)->TerminalSizing()->Struct();
    EXPECT_NEAR(t.CoolingCoilGPM, 2.40f, 0.005f);
    EXPECT_FLOAT_EQ(t.CoolingCoilTot, 12.0f);
    EXPECT_EQ(t.CoolingCoilMonth, 7);
    EXPECT_EQ(t.CoolingCoilHour, 15);
    EXPECT_EQ(t.HeatingGPM, -1.0f);
    EXPECT_FLOAT_EQ(a->ZoneSizing(1).TermCoolingLoad(), 12.0f);
    EXPECT_FLOAT_EQ(a->ZoneSizing(1).TermHeatingLoad(), 5.0f);
}

TEST(DesignSimNumbers, WinterMonthIsTheEarliestWithTheLowestHour) {
    CDesignLoad calc;
    items::WeatherData w;
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 24; ++h) w.SetDesignDryBulb(m, h, 140.0f);
    EXPECT_EQ(calc.fnFindWinterMonth(w), 1);  // all equal: the first month
    w.SetDesignDryBulb(11, 6, 5.0f);
    w.SetDesignDryBulb(3, 20, 5.0f);
    w.SetDesignDryBulb(7, 3, 5.5f);
    EXPECT_EQ(calc.fnFindWinterMonth(w), 3);
    w.SetDesignDryBulb(12, 1, 4.9f);
    EXPECT_EQ(calc.fnFindWinterMonth(w), 12);
}

TEST(DesignSimFlow, ProgressOfAWholeRun) {
    DesignRun run;
    run.project.CityWeather();
    const auto space = run.project.PerimeterOffice("Office", 9);
    testing::ProgressRecorder rec;
    run.calc.SetProgressHwnd(&rec);
    ASSERT_TRUE(run.Calculate(run.project.VavSystem(1, [&](int) { return space; })))
        << run.Events();
    std::vector<std::string> want = {
        "%EVAV with reheat", "%C8", "%D1", "%F1", "%H1", "%L", "%F2", "%H1", "%L", "%F3", "%H12"};
    for (int m = 1; m <= 12; ++m) want.push_back("%L");
    EXPECT_EQ(rec.sent, want);
}

TEST(DesignSimFlow, AStopAfterAMonthLeavesHeatingAndCoilSizesUnwritten) {
    DesignRun run;
    run.project.CityWeather();
    const auto space = run.project.PerimeterOffice("Office", 9);
    testing::ProgressRecorder rec;
    run.calc.SetProgressHwnd(&rec);
    // The first yield after the design days began comes at the end of January.
    run.calc.SetYieldHook([&] {
        if (std::find(rec.sent.begin(), rec.sent.end(), "%F3") != rec.sent.end())
            run.calc.StopCalculations();
    });
    auto system = run.project.VavSystem(1, [&](int) { return space; });
    system->EquipmentLoads().SetCentralHeatingLoad(77.0f);
    EXPECT_FALSE(run.Calculate(system));
    EXPECT_TRUE(run.errors.empty()) << run.Events();
    EXPECT_EQ(rec.sent.back(), "%H12");  // no month reported done
    EXPECT_FALSE(system->General().IsSized());
    EXPECT_FALSE(run.calc.StopRequested());
    EXPECT_EQ(run.calc.DLAir()->SystemHtgLoads()->HeatCoilSens(), 0.0f);
    EXPECT_EQ(run.calc.SPAir()->SPAirHtg()->VentDB(), 0.0f);
    EXPECT_EQ(system->EquipmentLoads().CentralHeatingLoad(), 77.0f);
}

TEST(DesignSimFlow, WithoutACalculatedMonthTheHeatingConditionStillRuns) {
    DesignRun run;
    run.project.CityWeather();
    const auto space = run.project.PerimeterOffice("Office", 9);
    testing::ProgressRecorder rec;
    run.calc.SetProgressHwnd(&rec);
    // After the sizing (its "%L"), before the design days: no month is left to simulate.
    run.calc.SetYieldHook([&] {
        if (std::find(rec.sent.begin(), rec.sent.end(), "%F2") != rec.sent.end())
            for (int m = 1; m <= 12; ++m) run.calc.SetCalcMonth(m, false);
    });
    auto system = run.project.VavSystem(1, [&](int) { return space; });
    ASSERT_TRUE(run.Calculate(system)) << run.Events();
    EXPECT_EQ(std::count(rec.sent.begin(), rec.sent.end(), "%L"), 1 + 1 + 12);
    // No cooling hour, but the heating condition, the completed sizing and the coil sizes.
    EXPECT_EQ(run.calc.HLAir()->HourlyAir(7, 15)->AirFlow(), 0.0f);
    const SystemHtgLoadsRecord h = run.calc.DLAir()->SystemHtgLoads()->Struct();
    EXPECT_GT(h.TermHtSens + h.HeatCoilSens, 0.0f);  // the zone's reheat
    EXPECT_GT(run.calc.SPAir()->SPAirHtg()->SupplyFanCFM(), 0.0f);
    EXPECT_GT(run.calc.HLZone(1)->HLZoneHtg()->SupplyCFM(), 0.0f);
    // The sizing summary was completed and stored: any coil peak is the heating condition's.
    EXPECT_TRUE(run.calc.SSAir()->CoolCoilUsed());
    EXPECT_EQ(run.calc.SSAir()->CoolCoilMonth(), 0);
    EXPECT_EQ(system->EquipmentLoads().CentralCoolingLoad(), run.calc.SSAir()->CoolCoilTot());
    EXPECT_TRUE(system->General().IsSized());
}

TEST(DesignSimBadInput, SchedulesThatDoNotLoad) {
    struct Case {
        const char* what;
        std::function<void(items::AirSystemData&)> spoil;
        long number;
        const char* text;
        const char* method;
    } cases[] = {
        {"thermostat",
         [](items::AirSystemData& a) { a.ZoneComponents().SetThermostatSchedule(999); },
         // The space phase meets it first, for the infiltration of unoccupied hours.
         ObjectError(109), "Cannot load thermostat schedule.", "CalcInfiltrationObj()"},
        {"ventilation",
         [](items::AirSystemData& a) {
             a.Ventilation().SetAirflowControl(VentilationControl::Scheduled);
             a.Ventilation().SetSchedule(998);
         },
         ObjectError(116), "Unable to load ventilation schedule.", "AirSysDesignSimController()"},
    };
    for (const Case& c : cases) {
        DesignRun run;
        run.project.CityWeather();
        const auto space = run.project.PerimeterOffice("Office", 9);
        auto system = run.project.VavSystem(1, [&](int) { return space; });
        c.spoil(*system);
        EXPECT_FALSE(run.Calculate(system)) << c.what;
        ASSERT_EQ(run.errors.size(), 1u) << c.what << run.Events();
        EXPECT_EQ(run.errors[0].Number, c.number) << c.what;
        EXPECT_EQ(run.errors[0].Description, c.text) << c.what;
        EXPECT_EQ(run.errors[0].Method, c.method) << c.what;
        EXPECT_FALSE(system->General().IsSized());
    }
}

}  // namespace
}  // namespace m44::designload
