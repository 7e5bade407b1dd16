// Airflow sizing of whole systems: the branches' worked examples on loads set by hand, runs of
// small generated projects through Calculate, the invariants over system types and sizing
// options, the mends and the bad inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engines/design_load/DLErrors.h"
#include "engines/design_load/tests/DLTestSupport.h"

namespace m44::designload {
namespace {

using testing::DesignRun;

// A calculator over a system of equipment-only spaces, with empty working tables, ready for
// the sizing phase on zone and space loads set by hand; zones sized from their peaks by the
// spaces' own, the floor areas those of the spaces.
struct Bench : testing::SizingBench {
    Bench(SystemType type, const std::vector<std::vector<float>>& zoneAreas, float oa = 0.0f)
        : SizingBench(type, zoneAreas, oa, 14.696f, [&](items::AirSystemData& s) {
              s.SizingData().SetAirflowSizingMethod(
                  m44::AirflowSizingMethod::ZonePeakByIndividualSpaces);
              float total = 0;
              for (std::size_t z = 1; z <= zoneAreas.size(); ++z) {
                  float area = 0;
                  for (float a : zoneAreas[z - 1]) area += a;
                  s.ZoneSizing(static_cast<int>(z)).SetFloorArea(area);
                  total += area;
              }
              s.SizingData().SetFloorArea(total);
          }) {}
    // Zone design loads (Btu/h), stored as the space phase stores them, at peak month 7, 15:00,
    // where the zone's hourly load is the design load.
    void Loads(int z, float cooling, float heating) {
        sys->ZoneSizing(z).SetMaxCoolingLoad(cooling * 0.001f);
        sys->ZoneSizing(z).SetMaxHeatingLoad(heating * 0.001f);
        calc.Tables().ZoneTermSizing.at(z - 1).CoolingMonth = 7;
        calc.Tables().ZoneTermSizing.at(z - 1).CoolingHour = 15;
        calc.HLZone(static_cast<std::int16_t>(z))->HLZoneClg(7, 15)->SetSensLoad(cooling);
    }
    void SpaceLoads(int k, float cooling, float heating) {
        Space(k).ClgSensible = cooling * 0.001f;
        Space(k).HeatingLoad = heating * 0.001f;
    }
    bool Size() { return calc.SizingController() && !calc.ErrorOccurred(); }
};

TEST(SizingBranches, MultizoneTakesTheLargerOfCoolingAndHeating) {
    // 24,000 Btu/h from 55 F into 75 F needs 1111.11 cfm; 20,000 from 110 F into 70 F, 462.96.
    for (SystemType type :
         {SystemType::TwoDeckMultizone, SystemType::ThreeDeckMultizone, SystemType::DualDuctCAV}) {
        Bench b(type, {{500.0f}});
        b.sys->HeatingCoil().SetDesignValue(110.0f);
        b.Loads(1, 24000.0f, 20000.0f);
        b.SpaceLoads(1, 24000.0f, 20000.0f);
        ASSERT_TRUE(b.Size()) << b.run.Events();
        EXPECT_NEAR(b.sys->ZoneSizing(1).SupplyAirflow(), 1111.11, 0.01);
        EXPECT_NEAR(b.sys->ZoneSizing(1).MinimumAirflow(), 1111.11, 0.01);
        EXPECT_NEAR(b.sys->SizingData().SupplyAirflow(), 1111.11, 0.01);
        EXPECT_EQ(b.sys->SizingData().HotDeckAirflow(), 0.0f);
        EXPECT_EQ(b.calc.Tables().SysSizing.SupplyFanMonth, 7);  // one zone: its peak
        EXPECT_EQ(b.calc.Tables().SysSizing.SupplyFanHour, 15);
    }
}

// Sized from the spaces' peaks, a zone carries each space's airflow times its multiplier. Spaces
// of 10,800 and 4,320 Btu/h from 55 F into 75 F need 10,800 / (1.08 x 20) = 500 and 200 cfm; two
// of the first and three of the second make a zone of 2 x 500 + 3 x 200 = 1,600 cfm (700 if the
// multipliers were lost). The zone's coincident peak, 30,000 Btu/h, needs less (1,388.9 cfm,
// and a series box's fan heat adds some 2 % to it), so the spaces' sum governs every terminal.
// The zone exhausts 1,000 cfm: less than it carries, so its spaces keep their airflows (a zone
// taken at 700 cfm would scale them to its exhaust, and carry 2,285.7 cfm in the end).
// Every system kind whose zones have supply terminals, with each terminal its zone list offers.
TEST(SizingBranches, SpaceFirstZonesCarryTheirSpacesTimesTheirMultipliers) {
    int cases = 0;
    for (SystemType type : KindMembers<SystemType>::members)
        for (SupplyTerminal terminal : TerminalsOffered(type)) {
            SCOPED_TRACE("type " + std::to_string(ToStored(type)) + " terminal " +
                         std::to_string(ToStored(terminal)));
            Bench b(type, {{500.0f, 300.0f}});
            b.sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::SumOfSpacePeaks);
            b.sys->Zone(1).SetTerminalType(terminal);
            b.sys->Zone(1).SetSpaceMultiplier(2, 1);
            b.sys->Zone(1).SetSpaceMultiplier(3, 2);
            b.sys->Zone(1).SetExhaustAirflow(1000.0f);
            b.Loads(1, 30000.0f, 0.0f);
            b.SpaceLoads(1, 10800.0f, 0.0f);
            b.SpaceLoads(2, 4320.0f, 0.0f);
            ASSERT_TRUE(b.Size()) << b.run.Events();
            EXPECT_NEAR(b.Space(1).AirFlow, 500.0, 0.01);
            EXPECT_NEAR(b.Space(2).AirFlow, 200.0, 0.01);
            EXPECT_NEAR(b.sys->ZoneSizing(1).SupplyAirflow(), 1600.0, 0.05);
            ++cases;
        }
    EXPECT_GE(cases, 12);
}

TEST(SizingBranches, InductionTerminalTemperatureFromThePrimaryAirflow) {
    // 12,000 Btu/h carried by 300 cfm of primary air into 75 F: 75 - 12,000 / (1.08 x 300).
    Bench b(SystemType::FourPipeInduction, {{500.0f}}, 300.0f);
    b.Loads(1, 12000.0f, 0.0f);
    b.SpaceLoads(1, 12000.0f, 0.0f);
    ASSERT_TRUE(b.Size()) << b.run.Events();
    EXPECT_NEAR(b.sys->SizingData().TermCoolingSupplyTemp(), 37.96, 0.01);
    EXPECT_NEAR(b.sys->SizingData().SupplyAirflow(), 300.0, 0.01);
    EXPECT_EQ(b.sys->SizingData().VentilationAirflow(), b.sys->SizingData().SupplyAirflow());
    EXPECT_NEAR(b.sys->ZoneSizing(1).TerminalFanAirflow(), 300.0, 0.01);
}

TEST(SizingBranches, TwoFanDualDuctHotDeck) {
    // Minimum 200 cfm of 55 F air at the 70 F setpoint cools 1.08 x 200 x 15 = 3,240; with the
    // 20,000 heating load the hot deck at 110 F carries 23,240 / (40 x 1.08) = 537.96 cfm.
    Bench b(SystemType::TwoFanDualDuctVAV, {{500.0f}});
    b.sys->HeatingCoil().SetDesignValue(110.0f);
    b.sys->Zone(1).SetTerminalType(SupplyTerminal::VAVMixingBox);
    b.sys->Zone(1).SetMinAirflowSpec(m44::MinAirflowSpec::Airflow);
    b.sys->Zone(1).SetMinAirflowValue(200.0f);
    b.Loads(1, 10000.0f, 20000.0f);
    b.SpaceLoads(1, 10000.0f, 20000.0f);
    ASSERT_TRUE(b.Size()) << b.run.Events();
    EXPECT_NEAR(b.sys->SizingData().HotDeckAirflow(), 537.96, 0.01);
    // The cold deck: the zone's larger airflow, 20,000 / (1.08 x 40) = 462.96, at its peak.
    EXPECT_NEAR(b.sys->SizingData().SupplyAirflow(), 462.96, 0.01);
    EXPECT_NEAR(b.sys->ZoneSizing(1).MinimumAirflow(), 200.0, 0.01);
}

TEST(SizingBranches, UserDefinedInductionTerminalTemperature) {
    // Zones of 200 and 400 cfm with 4,000 Btu/h each: the 200-cfm zone needs
    // 75 - 4000 / 216 = 56.48 F.
    Bench b(SystemType::FourPipeInduction, {{100.0f}, {100.0f}});
    b.sys->SizingData().SetSizingDataMode(m44::SizingDataMode::UserModified);
    b.sys->SizingData().SetCoolingSupplyTemp(60.0f);
    b.sys->SizingData().SetSupplyAirflow(600.0f);
    b.sys->SizingData().SetVentilationAirflow(600.0f);
    b.Loads(1, 4000.0f, 0.0f);
    b.Loads(2, 4000.0f, 0.0f);
    b.sys->ZoneSizing(1).SetSupplyAirflow(200.0f);
    b.sys->ZoneSizing(2).SetSupplyAirflow(400.0f);
    b.sys->Zone(1).SetTerminalType(SupplyTerminal::Induction);
    b.sys->Zone(2).SetTerminalType(SupplyTerminal::Induction);
    ASSERT_TRUE(b.Size()) << b.run.Events();
    EXPECT_NEAR(b.sys->SizingData().TermCoolingSupplyTemp(), 56.48, 0.01);
    EXPECT_NEAR(b.sys->ZoneSizing(1).MinimumAirflow(), 200.0, 0.01);  // constant volume
    EXPECT_NEAR(b.sys->ZoneSizing(2).TerminalFanAirflow(), 400.0, 0.01);
}

TEST(SizingMends, ASpaceOfAlmostNoAirflowSetsNoSupplyTemperature) {
    // 1000 cfm given, shared by load: 20,000 Btu/h takes 999.95 cfm and 1 Btu/h 0.05 cfm. The
    // large space needs 75 - 20,000 / (1.08 x 999.95); the 0.05-cfm one sets nothing (taken as
    // 0 F it would have dragged the system to 35 F).
    Bench b(SystemType::SingleZoneCAV, {{500.0f, 100.0f}});
    b.sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::SumOfSpacePeaks);
    b.sys->CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::Airflow);
    b.sys->CoolingCoil().SetDesignValue(1000.0f);
    b.Loads(1, 20001.0f, 0.0f);
    b.SpaceLoads(1, 20000.0f, 0.0f);
    b.SpaceLoads(2, 1.0f, 0.0f);
    ASSERT_TRUE(b.Size()) << b.run.Events();
    const double share = 1000.0 * 20000.0 / 20001.0;
    EXPECT_NEAR(b.Space(2).AirFlow, 0.05, 0.001);
    EXPECT_NEAR(b.sys->SizingData().CoolingSupplyTemp(), 75.0 - 20000.0 / (1.08 * share), 0.01);
    EXPECT_NEAR(b.sys->SizingData().SupplyAirflow(), 1000.0, 0.01);
}

TEST(SizingMends, ConvectiveSystemWithCommonVentilation) {
    // Requirements of 100 cfm in each of two zones of 1000 and 3000 ft2: 200 cfm of outdoor air,
    // shared 50 / 150 by floor area.
    Bench b(SystemType::ConvectiveCoolingHeating, {{1000.0f}, {3000.0f}}, 100.0f);
    b.sys->Ventilation().SetCommonVentSystem(true);
    ASSERT_TRUE(b.Size()) << b.run.Events();
    EXPECT_NEAR(b.sys->SizingData().VentilationAirflow(), 200.0, 0.01);
    EXPECT_NEAR(b.sys->SizingData().SupplyAirflow(), 200.0, 0.01);
    EXPECT_NEAR(b.sys->ZoneSizing(1).TerminalFanAirflow(), 50.0, 0.01);
    EXPECT_NEAR(b.sys->ZoneSizing(2).TerminalFanAirflow(), 150.0, 0.01);
    EXPECT_EQ(b.calc.Tables().SysSizing.VentDataUsed, -1);

    Bench none(SystemType::ConvectiveCoolingHeating, {{1000.0f}}, 100.0f);
    ASSERT_TRUE(none.Size()) << none.run.Events();
    EXPECT_EQ(none.sys->SizingData().VentilationAirflow(), 0.0f);

    Bench flat(SystemType::ConvectiveCoolingHeating, {{1000.0f}}, 100.0f);
    flat.sys->Ventilation().SetCommonVentSystem(true);
    flat.sys->SizingData().SetFloorArea(0.0f);
    flat.Size();
    ASSERT_EQ(flat.run.errors.size(), 1u);
    EXPECT_EQ(flat.run.errors[0].Number, errDivByZero);
    EXPECT_NE(flat.run.errors[0].Description.find("floor area"), std::string::npos);
}

TEST(SizingResults, FansAtTheSitePressure) {
    // 10,000 cfm at 12.23 psia is 10,000 x 12.23 / 14.696 = 8321.99 standard cfm.
    Bench b(SystemType::SingleZoneCAV, {{500.0f}});
    b.calc.SetSitePressure(12.23f);
    b.sys->SupplyFan().SetPresent(true);
    b.sys->SupplyFan().SetPerformanceSpec(FanPerformance::StaticPressure);
    b.sys->SupplyFan().SetValue(2.5f);
    b.sys->SupplyFan().SetEfficiency(0.6f);
    SizingWork w;
    w.SizeLists(1);
    w.SystemCFM = 10000.0f;
    w.ZoneCFM(1) = 800.0f;
    w.ZoneMinCFM(1) = 5.0f;
    b.calc.AssignSizingResults(w);
    ASSERT_TRUE(b.run.errors.empty()) << b.run.Events();
    const SSAirRecord& r = b.calc.Tables().SysSizing;
    EXPECT_NEAR(r.SupplyFanStdCFM, 8321.99, 0.01);
    EXPECT_NEAR(r.SupplyFanKW, 4.888, 0.001);
    EXPECT_NEAR(b.sys->ZoneSizing(1).MinimumAirflow(), 8.0, 1e-4);  // 1 % of the supply
    EXPECT_EQ(r.SupplyFanStatic, 2.5f);
}

TEST(SizingBadInput, MessagesAndTheSizingDataLeftAsBefore) {
    struct Case {
        const char* what;
        std::function<void(Bench&)> setUp;
        long number;
        const char* method;
    } cases[] = {
        {"zone without design load",
         [](Bench& b) {
             b.sys->SizingData().SetAirflowSizingMethod(
                 m44::AirflowSizingMethod::ZonePeakByFloorArea);
             b.sys->HeatingCoil().SetPresent(false);
             b.sys->CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::Airflow);
             b.sys->CoolingCoil().SetDesignValue(1000.0f);
         },
         ObjectError(dleNoZoneLoads), "CheckZoneLoad()"},
        {"space loads of 0 with an airflow given",
         [](Bench& b) {
             b.sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::SumOfSpacePeaks);
             b.sys->CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::Airflow);
             b.sys->CoolingCoil().SetDesignValue(1000.0f);
         },
         ObjectError(dleNoAirflow), "SizeSpcCFMFirst()"},
        {"VAV zone with a diffuser",
         [](Bench& b) {
             b.sys->General().SetSystemType(SystemType::VAV);
             b.Loads(1, 10000.0f, 0.0f);
         },
         ObjectError(dleNoAirflow), "SizeZoneCFM()"},
        {"space that does not load",
         [](Bench& b) {
             b.sys->Zone(1).SetSpaceIndex(999, 1);
             b.Loads(1, 10000.0f, 0.0f);
         },
         ObjectError(dleSpace), "fnVentilationSpec()"},
        {"airflow by floor area of no floor",
         [](Bench& b) {
             b.sys->CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::AirflowPerFloorArea);
             b.sys->SizingData().SetFloorArea(0.0f);
             b.Loads(1, 10000.0f, 0.0f);
         },
         0, "fnCFMByRatio()"},
        {"minimum by airflow over no supply",
         [](Bench& b) {
             b.sys->General().SetSystemType(SystemType::TemperingVentilation);
             b.sys->Zone(1).SetMinAirflowSpec(m44::MinAirflowSpec::Airflow);
             b.sys->Zone(1).SetMinAirflowValue(100.0f);
         },
         0, "fnVentilationSpec()"},
    };
    for (const Case& c : cases) {
        Bench b(SystemType::SingleZoneCAV, {{500.0f}});
        c.setUp(b);
        b.sys->SizingData().SetSupplyAirflow(1234.0f);
        b.sys->ZoneSizing(1).SetSupplyAirflow(567.0f);
        b.calc.SizingController();
        ASSERT_EQ(b.run.errors.size(), 1u) << c.what << "\n" << b.run.Events();
        if (c.number != 0) {
            EXPECT_EQ(b.run.errors[0].Number, c.number) << c.what;
        }
        EXPECT_EQ(b.run.errors[0].Method, c.method) << c.what;
        if (c.number == ObjectError(dleNoAirflow)) {
            EXPECT_EQ(b.run.errors[0].Description, "One or more zones has no airflow.");
        } else if (c.number == ObjectError(dleNoZoneLoads)) {
            EXPECT_EQ(b.run.errors[0].Description,
                      "Airflow sizing cannot be completed: one or more zones have no design "
                      "loads.");
        } else if (c.number == ObjectError(dleSpace)) {
            EXPECT_EQ(b.run.errors[0].Description, "Cannot load space file");
        }
        EXPECT_EQ(b.sys->SizingData().SupplyAirflow(), 1234.0f) << c.what;
        EXPECT_EQ(b.sys->ZoneSizing(1).SupplyAirflow(), 567.0f) << c.what;
        EXPECT_TRUE(std::isfinite(b.sys->SizingData().CoolingSupplyTemp()));
    }
}

// ---- Whole runs of generated projects.

constexpr double kBtuhPerW = 3.412;

TEST(SizingRuns, ConstantVolumeZoneOfConstantEquipmentHeat) {
    // 500 ft2 at 2 W/ft2 all day: G = 1000 W x 3.412 = 3,412 Btu/h, needing G / (1.08 x 20)
    // from 55 F into 75 F; 4 air changes of 5,000 ft3 (333.3 cfm) govern when asked for.
    for (int ach : {0, 4}) {
        for (float psia : {14.696f, 12.23f}) {
            DesignRun run;
            run.project.CityWeather(psia);
            const auto s = run.project.EquipmentSpace("Equipment", 500.0f, 2.0f, 0, 0);
            auto sys = run.project.System(SystemType::SingleZoneCAV, {{s}});
            // Cooled around the clock, as the equipment runs: nothing stored overnight.
            sys->ZoneComponents().SetThermostatSchedule(run.project.ConstantSchedule(1, 1));
            sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByFloorArea);
            if (ach > 0) {
                sys->Zone(1).SetMinAirflowSpec(m44::MinAirflowSpec::AirChangesPerHour);
                sys->Zone(1).SetMinAirflowValue(static_cast<float>(ach));
            }
            EXPECT_TRUE(run.Calculate(sys));
            ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
            const double G = 1000.0 * kBtuhPerW;
            const double rhoCp = 1.08 * psia / 14.696;
            const double want = ach > 0 ? 5000.0 * ach / 60.0 : G / (rhoCp * 20.0);
            EXPECT_NEAR(sys->ZoneSizing(1).SupplyAirflow() / want, 1.0, 0.001) << ach << psia;
            EXPECT_NEAR(run.calc.DLZone(1)->DLSpace(1)->Space()->AirFlow() / want, 1.0, 0.001);
            EXPECT_NEAR(run.calc.Tables().SysSizing.SupplyFanStdCFM /
                            (sys->SizingData().SupplyAirflow() * psia / 14.696),
                        1.0, 1e-5);
        }
    }
}

// The same zone on the office thermostat (occupied 8:00 to 18:00, no unoccupied cooling):
// overnight the equipment heat goes into the room and, with no envelope to lose it through
// (the room-air coefficients g0 + g1 + g2 add to 0), must all leave in the ten occupied hours
// of a day that repeats: the air removes 24 G a day. At no more than 76.5 F (75 F and the
// 1.5 F throttling range) full airflow V removes at most 1.08 V (76.5 - 55) an hour, so
// V >= 24 G / (10 x 1.08 x 21.5) = 2.233 G / (1.08 x 20), however slowly a heavy room gives
// its heat back and whatever airflow the terminal keeps at the set point (its thermostat opens
// it to full over the throttling range). The zone so sized stays inside that band in every
// occupied hour of the design day (0.02 F allowed for the engine's single-precision sums).
TEST(SizingRuns, ZoneFloatingOvernightIsSizedForTheHeatItStored) {
    struct Case {
        const char* what;
        SystemType type;
        long terminal;
        float minimumPercent, weight;
    } cases[] = {
        {"constant volume, medium room", SystemType::SingleZoneCAV, 1, 0.0f, 70.0f},
        {"constant volume, heavy room", SystemType::SingleZoneCAV, 1, 0.0f, 130.0f},
        {"VAV box at 30 % minimum, medium room", SystemType::VAV, 3, 30.0f, 70.0f},
        {"VAV box at 30 % minimum, heavy room", SystemType::VAV, 3, 30.0f, 130.0f},
        {"multizone deck dampers, medium room", SystemType::TwoDeckMultizone, 1, 0.0f, 70.0f},
    };
    for (const Case& c : cases) {
        DesignRun run;
        run.project.CityWeather(14.696f);
        const auto s =
            run.project.EquipmentSpace("Equipment", 500.0f, 2.0f, 0, 0, 0.0f, 1, c.weight);
        auto sys = run.project.System(c.type, {{s}});
        sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByFloorArea);
        sys->Zone(1).SetTerminalType(KindFromStored<SupplyTerminal>(c.terminal));
        if (c.minimumPercent > 0.0f) {
            sys->Zone(1).SetMinAirflowSpec(m44::MinAirflowSpec::PercentOfSupply);
            sys->Zone(1).SetMinAirflowValue(c.minimumPercent);
        }
        ASSERT_TRUE(run.Calculate(sys)) << c.what << run.Events();
        const double G = 1000.0 * kBtuhPerW;
        ASSERT_EQ(sys->Zone(1).OccCoolingSetpoint(), 75.0f);
        ASSERT_EQ(sys->Zone(1).ThrottlingRange(), 1.5f);
        ASSERT_EQ(sys->SizingData().CoolingSupplyTemp(), 55.0f);
        EXPECT_GE(sys->ZoneSizing(1).SupplyAirflow(), 24.0 * G / (10.0 * 1.08 * 21.5)) << c.what;
        int checked = 0;
        for (int m = 1; m <= 12; ++m) {
            if (!run.calc.CalcMonth(m)) continue;
            for (std::int16_t h = 8; h < 18; ++h, ++checked)
                EXPECT_LE(run.calc.HLZone(1)->HLZoneClg(m, h)->DB(), 76.52f)
                    << c.what << ": " << m << " " << h;
        }
        EXPECT_GT(checked, 0) << c.what;
    }
}

// A heavy room (130 lb/ft2: room-air coefficients g0 1.85, g1 -1.95, g2 0.10 per ft2 of
// floor, p1 -0.93) floating overnight gives its stored heat back over weeks, not days. Worked
// by hand from those coefficients: the constant 3,412 Btu/h of the 500 ft2 zone replayed day
// after day until no hour moves (3,000 days), with no cooling overnight and full airflow V at
// 55 F above the 75 F set point (1.08 V (t - 55) extracted), the least V that keeps every
// occupied hour at or below 76.5 F. Six days into that replay the zone is still warming and
// needs 2 % less air than the day it settles into.
TEST(SizingRuns, HeavyRoomFloatingOvernightIsSizedForItsSettledDay) {
    constexpr double A = 500.0, Q = 1000.0 * kBtuhPerW;
    constexpr double g0 = 1.85 * A, g1 = -1.95 * A, g2 = 0.10 * A, p1 = -0.93;
    auto warmest = [&](double V, int days) {
        double t1 = 75.0, t2 = 75.0, erPrev = 0.0, qPrev = 0.0, top = 0.0;
        for (int d = 1; d <= days; ++d) {
            top = 0.0;
            for (int h = 0; h < 24; ++h) {
                const bool occupied = h >= 8 && h < 18;
                const double x =
                    (g0 + g1 + g2) * 75.0 - g1 * t1 - g2 * t2 + Q - p1 * (erPrev - qPrev);
                double t = x / g0;
                if (occupied && t > 75.0)
                    t = std::max(75.0, (x + 1.08 * V * 55.0) / (g0 + 1.08 * V));
                erPrev = x - g0 * t;
                qPrev = Q;
                t2 = t1;
                t1 = t;
                if (occupied) top = std::max(top, t);
            }
        }
        return top;
    };
    auto least = [&](int days) {
        double lo = 1.0, hi = 5000.0;
        while (hi - lo > 0.001) {
            const double mid = 0.5 * (lo + hi);
            (warmest(mid, days) <= 76.5 ? hi : lo) = mid;
        }
        return hi;
    };
    const double settled = least(3000);
    ASSERT_GT(settled, least(6) * 1.02) << "the room settles within six days";

    DesignRun run;
    run.project.CityWeather(14.696f);
    const auto s = run.project.EquipmentSpace("Equipment", A, 2.0f, 0, 0, 0.0f, 1, 130.0f);
    auto sys = run.project.System(SystemType::SingleZoneCAV, {{s}});
    sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByFloorArea);
    ASSERT_TRUE(run.Calculate(sys)) << run.Events();
    ASSERT_NEAR(sys->ZoneSizing(1).CoeffP1(), p1, 1e-6);
    // The sizing search stops within 0.5 Btu/h of the least load: 0.03 cfm.
    EXPECT_NEAR(sys->ZoneSizing(1).SupplyAirflow(), settled, 0.1);
    // The repeating day is found directly, not by repeating the design day until it settles:
    // each of the search's twenty-odd trial loads replays two or three days of a design month
    // (repeated until no hour moved by 0.001 F, it took seven and ended short of settled).
    int months = 0;
    for (int m = 1; m <= 12; ++m) months += run.calc.CalcMonth(m) ? 1 : 0;
    ASSERT_GT(months, 0);
    EXPECT_LE(run.calc.ReplayedDays(), 45L * months);
}

// The same zone served by a four-pipe induction unit whose primary air is its 100 cfm of
// outdoor air: the unit's coil makes up what the primary air does not carry, so its full
// extraction at zone temperature t is 1.08 x 100 x (t - TH), TH the terminal cooling supply
// temperature. The 24 G stored and gained over a day leave in the ten occupied hours at no
// more than 76.5 F, so TH <= 76.5 - 24 G / (10 x 1.08 x 100) = 0.67 F (sized for the peak
// hour alone, 75 - G / 108 = 43.41 F). The zone so sized stays inside its band (0.02 F
// allowed: on this small terminal that is 2 Btu/h of the engine's single-precision sums).
TEST(SizingRuns, InductionZoneFloatingOvernightIsSizedForTheHeatItStored) {
    DesignRun run;
    run.project.CityWeather(14.696f);
    const auto s = run.project.EquipmentSpace("Equipment", 500.0f, 2.0f, 0, 0, 100.0f);
    auto sys = run.project.System(SystemType::FourPipeInduction, {{s}});
    sys->Zone(1).SetTerminalType(SupplyTerminal::Induction);
    sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByFloorArea);
    ASSERT_TRUE(run.Calculate(sys)) << run.Events();
    const double G = 1000.0 * kBtuhPerW;
    ASSERT_NEAR(sys->ZoneSizing(1).SupplyAirflow(), 100.0f, 0.01);
    ASSERT_EQ(sys->Zone(1).OccCoolingSetpoint(), 75.0f);
    ASSERT_EQ(sys->Zone(1).ThrottlingRange(), 1.5f);
    EXPECT_LE(sys->SizingData().TermCoolingSupplyTemp(), 76.5 - 24.0 * G / (10.0 * 1.08 * 100.0));
    int checked = 0;
    for (int m = 1; m <= 12; ++m) {
        if (!run.calc.CalcMonth(m)) continue;
        for (std::int16_t h = 8; h < 18; ++h, ++checked)
            EXPECT_LE(run.calc.HLZone(1)->HLZoneClg(m, h)->DB(), 76.52f) << m << " " << h;
    }
    EXPECT_GT(checked, 0);
}

// An induction unit's heating coil tempers its primary air: outdoor air, which the system's
// central heating coil does not heat. At the winter design dry bulb Tw the 100 cfm of primary
// air of a zone without envelope (no heating load) take 1.08 x 100 x (70 - Tw) Btu/h from the
// zone at its 70 F set point, or from the preheat coil's set point when a preheat coil warms
// it first; the unit's heating coil is sized for that, not for primary air at the 55 F cooling
// supply temperature (1.08 x 100 x 15 = 1,620 Btu/h).
TEST(SizingRuns, InductionHeatingCoilTempersTheWinterPrimaryAir) {
    for (const float preheat : {0.0f, 40.0f}) {
        DesignRun run;
        const auto weather = run.project.CityWeather(14.696f);
        const double tw = weather.WinterDesignDB();
        ASSERT_LT(tw, 40.0);
        const auto s = run.project.EquipmentSpace("Equipment", 500.0f, 2.0f, 0, 0, 100.0f);
        auto sys = run.project.System(SystemType::FourPipeInduction, {{s}});
        sys->Zone(1).SetTerminalType(SupplyTerminal::Induction);
        sys->Zone(1).SetHasReheatCoil(true);
        sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByFloorArea);
        if (preheat > 0.0f) {
            sys->PreheatCoil().SetPresent(true);
            sys->PreheatCoil().SetSetpoint(preheat);
        }
        ASSERT_TRUE(run.Calculate(sys)) << run.Events();
        ASSERT_NEAR(sys->ZoneSizing(1).SupplyAirflow(), 100.0f, 0.01);
        ASSERT_NEAR(sys->ZoneSizing(1).MaxHeatingLoad(), 0.0f, 1e-4);
        const double primary = preheat > 0.0f ? preheat : tw;
        EXPECT_NEAR(sys->ZoneSizing(1).ReheatCoilCapacity() * 1000.0,
                    1.08 * 100.0 * (70.0 - primary), 2.0)
            << "preheat " << preheat;
    }
}

TEST(SizingRuns, VariableVolumeTakesTheCoincidentPeak) {
    // Zone 1's equipment runs at 9:00 only, zone 2's at 16:00 only: each zone is sized for its
    // own peak, the fan for the largest hourly sum, with 5 % leakage.
    DesignRun run;
    run.project.CityWeather(14.696f);
    const auto a = run.project.EquipmentSpace("Morning", 500.0f, 4.0f, 9, 10);
    const auto b = run.project.EquipmentSpace("Afternoon", 500.0f, 3.0f, 16, 17);
    auto sys = run.project.System(SystemType::VAV, {{a}, {b}});
    sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByCoincidentSpaces);
    sys->SupplyDuct().SetLeakagePercent(5);
    for (int z = 1; z <= 2; ++z) {
        sys->Zone(z).SetTerminalType(SupplyTerminal::VAVBox);
        sys->Zone(z).SetMinAirflowSpec(m44::MinAirflowSpec::PercentOfSupply);
        sys->Zone(z).SetMinAirflowValue(20.0f);
    }
    EXPECT_TRUE(run.Calculate(sys));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    EXPECT_EQ(run.calc.Tables().ZoneTermSizing[0].CoolingHour, 9);
    EXPECT_EQ(run.calc.Tables().ZoneTermSizing[1].CoolingHour, 16);
    double cfm[3], peak[3];
    for (int z = 1; z <= 2; ++z) {
        peak[z] = sys->ZoneSizing(z).MaxCoolingLoad() / 0.001;
        cfm[z] = peak[z] / (1.08 * 20.0);
        EXPECT_NEAR(sys->ZoneSizing(z).SupplyAirflow(), cfm[z], 0.05);
    }
    double best = 0;
    int bestMonth = 0, bestHour = 0;
    for (int m = 1; m <= 12; ++m)
        for (std::int16_t h = 0; h < 24; ++h) {
            double sum = 0;
            for (int z = 1; z <= 2; ++z)
                sum += std::max(cfm[z] * run.calc.HLZone(z)->HLZoneClg(m, h)->SensLoad() / peak[z],
                                0.2 * cfm[z]);
            if (sum > best + 1e-3) {
                best = sum;
                bestMonth = m;
                bestHour = h;
            }
        }
    const double fan = sys->SizingData().SupplyAirflow();
    EXPECT_NEAR(fan, best / 0.95, 0.05);
    EXPECT_LT(fan * 0.95, cfm[1] + cfm[2]);
    EXPECT_EQ(run.calc.Tables().SysSizing.SupplyFanMonth, bestMonth);
    EXPECT_EQ(run.calc.Tables().SysSizing.SupplyFanHour, bestHour);
    EXPECT_EQ(bestHour, 9);  // the larger zone's peak hour
}

TEST(SizingRuns, FloorAreaShareOfTheZoneAirflow) {
    // Spaces of 1000 and 3000 ft2 sharing a zone airflow of 2000 cfm: 500 and 1500.
    DesignRun run;
    run.project.CityWeather();
    const auto a = run.project.EquipmentSpace("Small", 1000.0f, 1.0f, 8, 18);
    const auto b = run.project.EquipmentSpace("Large", 3000.0f, 0.5f, 8, 18);
    auto sys = run.project.System(SystemType::SingleZoneCAV, {{a, b}});
    sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByFloorArea);
    sys->CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::Airflow);
    sys->CoolingCoil().SetDesignValue(2000.0f);
    EXPECT_TRUE(run.Calculate(sys));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    EXPECT_NEAR(run.calc.DLZone(1)->DLSpace(1)->Space()->AirFlow(), 500.0, 0.01);
    EXPECT_NEAR(run.calc.DLZone(1)->DLSpace(2)->Space()->AirFlow(), 1500.0, 0.01);
}

// Over the system types, sizing methods, coil configurations, design value kinds and the
// user-defined mode: what every sizing must hold, and the sizing data reload unchanged.
TEST(SizingRuns, InvariantsOverTypesMethodsAndCoils) {
    DesignRun base;
    auto& p = base.project;
    p.CityWeather();
    const auto sa = p.EquipmentSpace("A", 400.0f, 3.0f, 8, 18, 20.0f, 1);
    const auto sb = p.EquipmentSpace("B", 600.0f, 2.0f, 10, 20, 0.1f, 2);
    const auto sc = p.EquipmentSpace("C", 300.0f, 4.0f, 12, 16, 30.0f, 1);
    int runs = 0, refused = 0;
    for (SystemType kind : KindMembers<SystemType>::members)
        for (long method = 1; method <= 5; ++method) {
            const long type = ToStored(kind);
            const bool user = method == 5;
            const int coils = static_cast<int>((type + method) % 4);
            const long spec = (type + method) % 3;
            const std::string where = "type " + std::to_string(type) + " method " +
                                      std::to_string(method) + " coils " + std::to_string(coils) +
                                      " spec " + std::to_string(spec);
            auto sys = p.System(kind, {{sa, sb}, {sc}});
            sys->SetName(where);
            sys->SetWorkFolder(base.dir.path().string());
            sys->SetFilePrefix("SYS");
            sys->Zone(1).SetSpaceMultiplier(2, 2);
            sys->SizingData().SetAirflowSizingMethod(
                m44::KindFromStored<m44::AirflowSizingMethod>(user ? 1 : method));
            sys->CoolingCoil().SetPresent(coils == 0 || coils == 1);
            sys->HeatingCoil().SetPresent(coils == 0 || coils == 2);
            sys->CoolingCoil().SetDesignValueSpec(
                m44::KindFromStored<m44::CoilDesignValueSpec>(spec));
            sys->CoolingCoil().SetDesignValue(spec == 0 ? 55.0f : spec == 1 ? 1500.0f : 1.0f);
            sys->HeatingCoil().SetResetSupplyTemp(60.0f);
            const long terminal = type == 8                  ? 4
                                  : type == 7                ? 10
                                  : type >= 12 && type <= 16 ? 11
                                  : type >= 9 && type <= 11  ? 7
                                                             : 1;
            for (int z = 1; z <= 2; ++z)
                sys->Zone(z).SetTerminalType(KindFromStored<SupplyTerminal>(terminal));
            if (user) {
                sys->SizingData().SetSizingDataMode(m44::SizingDataMode::UserModified);
                sys->SizingData().SetSupplyAirflow(900.0f);
                sys->SizingData().SetHotDeckAirflow(300.0f);
                sys->SizingData().SetVentilationAirflow(200.0f);
                for (int z = 1; z <= 2; ++z) {
                    sys->ZoneSizing(z).SetSupplyAirflow(450.0f);
                    sys->ZoneSizing(z).SetTerminalFanAirflow(100.0f);
                }
            }
            CDesignLoad calc;
            std::vector<ErrorEventArgs> errors;
            calc.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
            calc.SetAirSystem(sys);
            calc.Setup(p.Common());
            const bool completed = calc.Calculate();
            EXPECT_EQ(completed, errors.empty()) << where;
            // A cooling airflow on a type that sizes by its supply temperature is never sized.
            const bool unsizable =
                !CoolingDesignValueSizable(kind, sys->CoolingCoil().DesignValueSpec());
            EXPECT_FALSE(completed && unsizable) << where;
            if (!completed) {
                refused += unsizable ? 1 : 0;
                ASSERT_EQ(errors.size(), 1u) << where;
                // Only the documented stops: a zone without airflow, (these spaces have no
                // heating load) a heating-sized zone shared by its heating loads of 0, or the
                // cooling airflow the type cannot size by.
                const bool documented =
                    errors[0].Number == ObjectError(dleNoAirflow) ||
                    (errors[0].Method == "fnCFMByRatio()" && method == 2) ||
                    (unsizable && errors[0].Number == ObjectError(dleCoolingDesignValueKind));
                EXPECT_TRUE(documented) << where << " " << errors[0].Method;
                continue;
            }
            ++runs;
            const items::SystemSizingData& sd = sys->SizingData();
            for (int z = 1; z <= 2; ++z) {
                const items::ZoneSizingData& zs = sys->ZoneSizing(z);
                if (type <= 5 || type == 7) {  // constant volume
                    EXPECT_NEAR(zs.MinimumAirflow(), zs.SupplyAirflow(), 1e-3) << where;
                }
                // The space results carry the space airflows; where no space was raised to
                // its ventilation airflow afterwards, they add up to the zone airflow.
                double sum = 0;
                bool raised = false;
                for (std::int16_t j = 1; j <= sys->Zone(z).SpaceCount(); ++j) {
                    const auto space = calc.DLZone(z)->DLSpace(j)->Space();
                    sum += sys->Zone(z).SpaceMultiplier(j) * space->AirFlow();
                    raised = raised || space->AirFlow() <= space->VentAirflow() + 1e-3f;
                }
                if (!user && !raised && (method == 1 || method == 2) && type != 6 && type != 7 &&
                    type != 17) {
                    EXPECT_NEAR(zs.SupplyAirflow(), sum, 0.01 + 1e-4 * sum)
                        << where << " zone " << z;
                }
            }
            if (type == 7 && !user) {
                EXPECT_NEAR(sd.VentilationAirflow(), sd.SupplyAirflow(), 1e-3) << where;
            }
            if (type >= 12 && type <= 16) {
                const double vent = sys->ZoneSizing(1).TerminalFanAirflow() +
                                    sys->ZoneSizing(2).TerminalFanAirflow();
                EXPECT_NEAR(sd.SupplyAirflow(), vent, 1e-3) << where;
            }
            EXPECT_EQ(sd.ExhaustAirflow(), 0.0f);
            // The sizing data written into the air system save and reload unchanged.
            sys->SizingData().SetExhaustAirflow(125.0f + static_cast<float>(type));
            ASSERT_TRUE(sys->Save()) << where;
            items::AirSystemData back;
            back.SetDatabase(p.Db());
            back.SetWorkFolder(base.dir.path().string());
            back.SetFilePrefix("SYS");
            back.SetLoadParts(items::aspEditor);
            ASSERT_TRUE(back.Load(sys->Index())) << where;
            EXPECT_EQ(back.SizingData().Rec().ToJson(), sys->SizingData().Rec().ToJson()) << where;
            for (int z = 1; z <= 2; ++z)
                EXPECT_EQ(back.ZoneSizing(z).Rec().ToJson(), sys->ZoneSizing(z).Rec().ToJson())
                    << where;
            EXPECT_EQ(back.SizingData().ExhaustAirflow(), 125.0f + static_cast<float>(type));
        }
    // The cases refused for their cooling airflow ran before with the airflow as degrees.
    EXPECT_GT(refused, 0);
    EXPECT_GT(runs + refused, 60);
}

// A reheat coil's water flow is asked of a hot-water loop alone: on steam, electricity, a heat
// pump or a fuel the coil has no water flow (-1); on hot water, or with no source named (a
// hot-water loop serves it), it is the flow that carries its load at the hot-water
// temperature drop, Q x 7.48 gal/ft3 / (62.3 lb/ft3 x 60 min/h x dT). Every heat source of
// the terminal is a case.
TEST(SizingRuns, ReheatWaterFlowOnlyOnHotWater) {
    for (const HeatSource source : KindMembers<HeatSource>::members) {
        SCOPED_TRACE(ToStored(source));
        DesignRun run;
        const auto s = run.project.WallOnlySpace(400.0f, 0.0f, 0.0f, 0.0f, 50.0f);
        auto sys = run.project.System(SystemType::CAVTerminalReheat, {{s}});
        sys->Zone(1).SetTerminalType(SupplyTerminal::DiffuserReheat);
        sys->Zone(1).SetHasReheatCoil(true);
        sys->ZoneComponents().SetTerminalHeatSource(source);
        ASSERT_TRUE(run.Calculate(sys)) << run.Events();
        const TerminalSizingRecord& t = run.calc.Tables().ZoneTermSizing.at(0);
        ASSERT_GT(t.HeatingCoilTot, 0.0f);
        const double dT = sys->SizingData().HotWaterDeltaT();
        if (source == HeatSource::HotWater || source == HeatSource::Any)
            EXPECT_NEAR(t.HeatingGPM / (t.HeatingCoilTot * 7.48 / (dT * 62.3 * 60.0)), 1.0, 1e-5);
        else
            EXPECT_EQ(t.HeatingGPM, -1.0f);
    }
}

// A dehumidifier dries the air at the central cooling coil and reheats it: it changes the
// coils' loads, never a zone's airflow, which comes from the zones' sensible loads alone. So
// every type designs with it as without it, and the supply airflow, the sum of the zones'
// (with the hot deck's on the two-fan dual duct), is the same figure both ways (661.7 cfm in a
// two-fan dual-duct VAV of two zones: 400 + 600 ft2 at 3 and 2 W/ft2, 300 ft2 at 4 W/ft2, as
// without the dehumidifier).
TEST(SizingRuns, EveryTypeDesignsWithADehumidifierAtTheSameSupplyAirflow) {
    DesignRun base;
    auto& p = base.project;
    p.CityWeather();
    const auto sa = p.EquipmentSpace("A", 400.0f, 3.0f, 8, 18, 20.0f, 1);
    const auto sb = p.EquipmentSpace("B", 600.0f, 2.0f, 10, 20, 0.1f, 2);
    const auto sc = p.EquipmentSpace("C", 300.0f, 4.0f, 12, 16, 30.0f, 1);
    int compared = 0;
    for (SystemType kind : KindMembers<SystemType>::members) {
        const long type = ToStored(kind);
        float supply[2] = {0.0f, 0.0f}, hotDeck[2] = {0.0f, 0.0f}, coil[2] = {0.0f, 0.0f};
        for (int dehum = 0; dehum <= 1; ++dehum) {
            const std::string where =
                "type " + std::to_string(type) + (dehum ? " with" : " without") + " dehumidifier";
            auto sys = p.System(kind, {{sa, sb}, {sc}});
            sys->SetName(where);
            sys->SizingData().SetAirflowSizingMethod(
                m44::AirflowSizingMethod::ZonePeakByIndividualSpaces);
            sys->CoolingCoil().SetPresent(true);
            sys->HeatingCoil().SetPresent(true);
            // On the ventilation side (tempering ventilation, terminal units) the dehumidifier
            // works through the ventilation air's cooling coil and reheats with its heating
            // coil.
            if (kind == SystemType::TemperingVentilation || HasZoneEquipment(kind)) {
                sys->Ventilation().SetCommonVentSystem(true);
                sys->PrecoolCoil().SetPresent(true);
                sys->PreheatCoil().SetPresent(true);
            }
            sys->Dehumidifier().SetPresent(dehum == 1);
            sys->Dehumidifier().SetMaxRHSetpoint(0.45f);
            CDesignLoad calc;
            std::vector<ErrorEventArgs> errors;
            calc.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
            calc.SetAirSystem(sys);
            calc.Setup(p.Common());
            const bool completed = calc.Calculate();
            EXPECT_TRUE(completed)
                << where << ": "
                << (errors.empty() ? std::string()
                                   : errors[0].Description + " in " + errors[0].Method);
            if (!completed) break;
            supply[dehum] = sys->SizingData().SupplyAirflow();
            hotDeck[dehum] = sys->SizingData().HotDeckAirflow();
            coil[dehum] = calc.Tables().SysSizing.CoolCoilTot;
            EXPECT_GT(supply[dehum], 0.0f) << where;
            if (dehum == 1) {
                EXPECT_NEAR(supply[1], supply[0], 1e-3f * supply[0]) << where;
                EXPECT_NEAR(hotDeck[1], hotDeck[0], 1e-3f * std::max(1.0f, hotDeck[0])) << where;
                // The drying is the cooling coil's: its design load is no less than without.
                EXPECT_GE(coil[1], coil[0] - 1e-3f) << where;
                ++compared;
            }
            if (kind == SystemType::TwoFanDualDuctVAV)
                std::printf("%s: supply %.1f cfm, hot deck %.1f cfm, cooling coil %.2f MBH\n",
                            where.c_str(), supply[dehum], hotDeck[dehum], coil[dehum]);
        }
    }
    EXPECT_EQ(compared, static_cast<int>(std::size(KindMembers<SystemType>::members)));
}

}  // namespace
}  // namespace m44::designload
