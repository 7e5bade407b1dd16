// Airflow sizing: the formulas, checks and ventilation against hand values, the branches'
// worked examples on prepared loads, and whole runs of small generated projects.
#include <gtest/gtest.h>

#include <cmath>

#include "engines/design_load/DLErrors.h"
#include "engines/design_load/tests/DLTestSupport.h"

namespace m44::designload {
namespace {

using testing::DesignRun;

// A calculator over a system of the sample project, with empty working tables at a site
// pressure, ready for the sizing phase without the space phase (loads are set by hand).
struct Bench : testing::SizingBench {
    Bench(SystemType type, const std::vector<std::vector<float>>& zoneAreas, float psia = 14.696f)
        : SizingBench(type, zoneAreas, 0.0f, psia) {}
    items::ZoneData& Zone(int z) { return sys->Zone(z); }
    items::ZoneSizingData& ZoneSizing(int z) { return sys->ZoneSizing(z); }
    // Zone design loads (Btu/h), stored as the space phase stores them.
    void Loads(int z, float cooling, float heating) {
        ZoneSizing(z).SetMaxCoolingLoad(cooling * 0.001f);
        ZoneSizing(z).SetMaxHeatingLoad(heating * 0.001f);
    }
};

TEST(SizingFormulas, AirflowTemperatureAndLeakageByHand) {
    Bench b(SystemType::SingleZoneCAV, {{100.0f}});
    CDesignLoad& c = b.calc;
    // 20,000 Btu/h at 75 F room and 55 F supply: 20,000 / (1.08 x 20).
    EXPECT_NEAR(c.fnCFMFromLoad(20000.0f, 75.0f, 55.0f), 925.93, 0.01);
    EXPECT_NEAR(c.fnCFMFromLoad(-20000.0f, 70.0f, 110.0f), 462.96, 0.01);
    EXPECT_EQ(c.fnCFMFromLoad(20000.0f, 75.0f, 74.75f), 0.0f);
    EXPECT_EQ(c.fnCFMFromLoad(-20000.0f, 75.0f, 55.0f), 0.0f);
    EXPECT_EQ(c.fnTempFromLoad(20000.0f, 0.1f, 75.0f), 0.0f);
    EXPECT_NEAR(c.fnTempFromLoad(12000.0f, 300.0f, 75.0f), 75.0 - 12000.0 / (1.08 * 300), 1e-3);
    EXPECT_NEAR(c.fnLoadFromCFM(1000.0f, 70.0f, 55.0f), 16200.0, 0.01);
    EXPECT_NEAR(c.fnCFMAfterLeakage(1000.0f, 5), 950.0, 1e-3);
    EXPECT_NEAR(c.fnCFMBeforeLeakage(950.0f, 5), 1000.0, 1e-3);
    EXPECT_EQ(c.fnCFMAfterLeakage(1000.0f, 0), 1000.0f);
    EXPECT_NEAR(c.fnCFMByRatio(2000.0f, 1000.0f, 4000.0f), 500.0, 1e-3);
    b.Zone(1).SetOccCoolingSetpoint(75.0f);
    EXPECT_NEAR(c.fnMaxClgSupplyTemp(), 74.0, 1e-6);
    EXPECT_TRUE(b.run.errors.empty()) << b.run.Events();

    // At 12.23 psia the air carries less heat: 14.696 / 12.23 times the airflow.
    Bench thin(SystemType::SingleZoneCAV, {{100.0f}}, 12.23f);
    EXPECT_NEAR(thin.calc.fnCFMFromLoad(20000.0f, 75.0f, 55.0f) / 925.926, 14.696 / 12.23, 1e-4);
}

TEST(SizingFormulas, LowestSetpointLessOneDegree) {
    Bench b(SystemType::VAV, {{100.0f}, {100.0f}, {100.0f}});
    const float sp[] = {75.0f, 74.0f, 76.0f};
    for (int z = 1; z <= 3; ++z) b.Zone(z).SetOccCoolingSetpoint(sp[z - 1]);
    EXPECT_NEAR(b.calc.fnMaxClgSupplyTemp(), 73.0, 1e-6);
}

TEST(SizingFormulas, FullLeakageIsADivisionErrorNeverInfinity) {
    Bench b(SystemType::SingleZoneCAV, {{100.0f}});
    const float v = b.calc.fnCFMBeforeLeakage(1000.0f, 100);
    EXPECT_TRUE(std::isfinite(v));
    ASSERT_EQ(b.run.errors.size(), 1u);
    EXPECT_EQ(b.run.errors[0].Method, "fnCFMBeforeLeakage()");
    EXPECT_EQ(b.run.errors[0].Number, errDivByZero);
}

TEST(SizingFormulas, FanPowerByTheFanLaw) {
    Bench b(SystemType::SingleZoneCAV, {{100.0f}});
    CDesignLoad& c = b.calc;
    // hp = cfm x in. w.g. / (6356 x efficiency); kW = hp x 0.7457.
    const double hp = 10000.0 * 2.5 / (6356.0 * 0.6);
    EXPECT_NEAR(hp, 6.556, 1e-3);
    const float kW = c.fnFanMotorKW(FanPerformance::StaticPressure, 2.5f, 0.6f, 10000.0f);
    EXPECT_NEAR(kW, hp * 0.7457, 0.005);
    EXPECT_NEAR(kW, 4.888, 0.001);
    EXPECT_NEAR(c.fnFanMotorBHP(kW), hp, 0.005);
    EXPECT_NEAR(c.fnFanMotorKW(FanPerformance::StaticPressure, 2.5f, 0.0f, 10000.0f), 293.3, 0.05);
    EXPECT_NEAR(c.fnFanMotorKW(FanPerformance::BrakeHorsepower, 10.0f, 0.5f, 1.0f), 7.457, 1e-4);
    EXPECT_NEAR(c.fnFanMotorBHP(7.457f), 10.0, 1e-4);
    EXPECT_EQ(c.fnFanMotorKW(FanPerformance::MotorKW, 3.2f, 0.5f, 1.0f), 3.2f);
    EXPECT_EQ(c.fnFanMotorKW(KindFromStored<FanPerformance>(5), 3.2f, 0.5f, 1.0f), 0.0f);
    EXPECT_EQ(c.fnFanStatic(FanPerformance::StaticPressure, 2.5f), 2.5f);
    EXPECT_EQ(c.fnFanStatic(FanPerformance::BrakeHorsepower, 12.0f), -1.0f);
}

TEST(SizingFormulas, MinimumAirflowByItsKind) {
    Bench b(SystemType::VAV, {{100.0f}});
    struct Row {
        std::int16_t terminal, spec;
        float value, want;
    } rows[] = {{3, 1, 250.0f, 250.0f}, {3, 2, 0.4f, 200.0f},   {3, 3, 15.0f, 150.0f},
                {3, 4, 30.0f, 300.0f},  {3, 5, 6.0f, 1000.0f},  {3, 0, 30.0f, 0.0f},
                {0, 4, 30.0f, 1000.0f}, {13, 1, 30.0f, 1000.0f}};
    for (const Row& r : rows)  // floor area 500, 10 people, supply 1000, volume 10,000
        EXPECT_NEAR(b.calc.fnMinimumCFM(KindFromStored<SupplyTerminal>(r.terminal),
                                        KindFromStored<MinAirflowSpec>(r.spec), r.value, 500.0f,
                                        10.0f, 1000.0f, 10000.0f),
                    r.want, 1e-3)
            << r.terminal << " " << r.spec;
}

TEST(SizingChecks, RaisesAndFeedbacksByHand) {
    // CheckSpaceCFM: zone 400 raised to 500 scales spaces of 100 and 300 to 125 and 375.
    Bench b(SystemType::CAVTerminalReheat, {{100.0f, 100.0f}, {100.0f}});
    b.Space(1).AirFlow = 100.0f;
    b.Space(2).AirFlow = 300.0f;
    float zone = 400.0f;
    b.calc.CheckSpaceCFM(zone, 500.0f, 1);
    EXPECT_NEAR(b.Space(1).AirFlow, 125.0, 1e-3);
    EXPECT_NEAR(b.Space(2).AirFlow, 375.0, 1e-3);
    EXPECT_EQ(zone, 500.0f);

    // SpaceCFMFeedback: multipliers 2 and 1, spaces 100 and 50, zone 200 -> 250; the minimum
    // follows for constant volume (type 2), not for VAV (type 8).
    for (SystemType type : {SystemType::CAVTerminalReheat, SystemType::VAV}) {
        Bench f(type, {{100.0f, 100.0f}});
        f.sys->SizingData().SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByFloorArea);
        f.Zone(1).SetSpaceMultiplier(2, 1);
        f.Space(1).AirFlow = 100.0f;
        f.Space(2).AirFlow = 50.0f;
        ZoneList cfm(1, 1), mins(1, 1);
        cfm(1) = 200.0f;
        mins(1) = 80.0f;
        f.calc.SpaceCFMFeedback(cfm, mins);
        EXPECT_EQ(cfm(1), 250.0f);
        EXPECT_EQ(mins(1), type == SystemType::CAVTerminalReheat ? 250.0f : 80.0f);
    }

    // ZoneCFMFeedback: zones of 1000 with 10 % leakage deliver 900 of 1000: 1000 / 0.9.
    Bench z(SystemType::TwoDeckMultizone, {{100.0f}, {100.0f}});
    z.sys->SupplyDuct().SetLeakagePercent(10);
    ZoneList cfm(1, 2);
    cfm(1) = 600.0f;
    cfm(2) = 400.0f;
    float system = 1000.0f;
    z.calc.ZoneCFMFeedback(cfm, system);
    EXPECT_NEAR(system, 1111.11, 0.01);
    system = 1200.0f;
    z.calc.ZoneCFMFeedback(cfm, system);
    EXPECT_EQ(system, 1200.0f);

    // Zone lists check their indices (100 zones, 50 spaces a zone are the tables' bounds).
    EXPECT_THROW(cfm(3), RuntimeError);
    EXPECT_THROW(cfm(0), RuntimeError);
    EXPECT_TRUE(b.run.errors.empty()) << b.run.Events();
}

TEST(SizingChecks, ZeroAirflowRulesByType) {
    Bench b(SystemType::VAV, {{100.0f}});
    ZoneList cfm(1, 1), fan(1, 1);
    cfm(1) = 0.5f;
    struct Row {
        SystemType type;
        float hotDeck;
        bool zero;
    } rows[] = {{SystemType::VAV, 0.0f, true},
                {SystemType::TwoFanDualDuctVAV, 1.0f, false},
                {SystemType::TwoFanDualDuctVAV, 0.0f, true},
                {SystemType::TemperingVentilation, 0.0f, false},
                {SystemType::ConvectiveCoolingHeating, 0.0f, false},
                {SystemType::WaterSourceHeatPump, 0.0f, true},
                {SystemType::SingleZoneCAV, 1.0f, true}};
    for (const Row& r : rows) {
        b.sys->General().SetSystemType(r.type);
        EXPECT_EQ(b.calc.fnCheckZeroAirflows(cfm, fan, 100.0f, r.hotDeck, 100.0f), r.zero)
            << ToStored(r.type);
    }
}

TEST(SizingVentilation, MultipleSpacesEquationOfTheStandard) {
    // Supplies 1000 and 400, requirements 150 and 100: Z 0.25 (second space), X 0.178571,
    // Y = X / (1 + X - Z) = 0.192308, corrected 192.31 and 76.92, system 269.23.
    Bench b(SystemType::VAV, {{100.0f, 100.0f}});
    b.Space(1).VentAirflow = 150.0f;
    b.Space(2).VentAirflow = 100.0f;
    NumberedList<float> vs(1, 2), corr(1, 2), z(1, 2);
    vs(1) = 1000.0f;
    vs(2) = 400.0f;
    std::vector<std::string> names{"", "Office", "Conference"};
    float reqd = 0, X = 0, Y = 0, Zmax = 0;
    std::string critical;
    b.calc.SizeASHRAEStd62(1, 1, 1400.0f, 250.0f, vs, corr, z, reqd, names, X, Y, Zmax, critical);
    EXPECT_NEAR(Zmax, 0.25, 1e-6);
    EXPECT_EQ(critical, "Conference");
    EXPECT_NEAR(X, 0.178571, 1e-6);
    EXPECT_NEAR(Y, 0.192308, 1e-6);
    EXPECT_NEAR(corr(1), 192.31, 0.01);
    EXPECT_NEAR(corr(2), 76.92, 0.01);
    EXPECT_NEAR(reqd, 269.23, 0.01);
}

// The space requirement kinds: airflow, per floor area, per person, fraction of the supply;
// two of one kind add up. Each space is raised to its requirement, so the largest Z is at
// least X and the corrected fraction Y at least X.
TEST(SizingVentilation, SpaceRequirementsAndTheCorrectedFraction) {
    struct Req {
        float r1;
        std::int16_t u1;
        float r2;
        std::int16_t u2;
        float people, supply, want;  // want: cfm
    } reqs[] = {{50.0f, 1, 0.0f, 1, 0.0f, 1000.0f, 50.0f},
                {0.1f, 2, 0.0f, 1, 0.0f, 1000.0f, 50.0f},  // 500 ft2
                {20.0f, 3, 0.0f, 1, 5.0f, 1000.0f, 100.0f},
                {0.2f, 4, 0.0f, 1, 0.0f, 1000.0f, 200.0f},
                {10.0f, 3, 5.0f, 3, 4.0f, 1000.0f, 60.0f},
                {300.0f, 1, 0.0f, 1, 0.0f, 100.0f, 300.0f}};  // supply raised to 300
    DesignRun run;
    std::vector<std::int16_t> spaces;
    for (const Req& r : reqs) {
        items::SpaceData s;
        s.New();
        s.SetName("R" + std::to_string(spaces.size() + 1));
        s.SetFloorArea(500.0f);
        s.People().SetOccupancyUnits(m44::OccupancySpec::People);
        s.People().SetOccupancy(r.people);
        s.Ventilation().SetOAReq1Units(KindFromStored<OaRequirementSpec>(r.u1));
        s.Ventilation().SetOAReq1(r.r1);
        s.Ventilation().SetOAReq2Units(KindFromStored<OaRequirementSpec>(r.u2));
        s.Ventilation().SetOAReq2(r.r2);
        spaces.push_back(run.project.Add(s));
    }
    auto sys = run.project.System(SystemType::VAV, {spaces});
    sys->Ventilation().SetSizingMethod(VentilationSizingMethod::MultipleSpacesMaxOnly);
    run.calc.SetAirSystem(sys);
    run.calc.Setup(run.project.Common());
    run.calc.SetSitePressure(14.696f);
    run.calc.CreateRunTables();
    double supply = 0, reqd = 0;
    for (std::size_t k = 0; k < std::size(reqs); ++k) {
        run.calc.Tables().SpaceRecords[k].AirFlow = reqs[k].supply;
        run.calc.Tables().SpaceRecords[k].FloorArea = 500.0f;  // as the space phase leaves it
        supply += std::max(reqs[k].supply, reqs[k].want);
        reqd += reqs[k].want;
    }
    float sumReq = 0;
    auto governing = KindFromStored<VentilationDesignCondition>(-1);
    std::array<float, 2> sums{};
    VentCases cases;
    ZoneList zoneCFM(1, 1);
    const float vent = run.calc.fnVentilationSpec(1, 1, sumReq, governing, sums, cases, zoneCFM);
    ASSERT_TRUE(run.errors.empty()) << run.Events();
    EXPECT_NEAR(sumReq, reqd, 0.01);
    EXPECT_NEAR(sums[0], supply, 0.01);
    EXPECT_NEAR(cases.X[0], reqd / supply, 1e-6);
    EXPECT_GE(cases.Z[0], cases.X[0]);
    EXPECT_GE(cases.Y[0], cases.X[0]);
    EXPECT_NEAR(cases.Z[0], 1.0, 1e-6);  // the raised space: Z = 300 / 300
    EXPECT_EQ(governing, VentilationDesignCondition::TerminalsFullOpen);
    // Y = X / (1 + X - 1) = 1: every space is corrected to its whole supply.
    EXPECT_NEAR(vent, supply, 0.05);
}

// A VAV system sized for multiple spaces with the boxes at their minimum as well: the
// condition whose corrected outdoor air is the larger governs, and the design ventilation is
// its figure. Two spaces, requirements 150 and 100 cfm, by the standard's equation
// Y = X / (1 + X - Z), X the requirements over the supply, Z the critical space's share:
//   full open (1000 and 400 cfm): X = 250 / 1400, Z = 100 / 400, Y = 0.192308, 269.23 cfm;
//   at minimum (`mins`): X = 250 / (m1 + m2), Z the larger of 150 / m1 and 100 / m2.
// With minimums of 300 and 100 the minimum case gives Y = 0.625 / 0.625 = 1, 400 cfm, and
// governs; with minimums of 900 and 400 it gives X = 0.192308, Z = 0.25, Y = 0.204082,
// 265.31 cfm, and the boxes full open govern. Each space is given its governing case's share.
TEST(SizingVentilation, TheConditionWithTheLargerCorrectedAirGoverns) {
    struct Row {
        float min1, min2;
        VentilationDesignCondition governs;
        float reqd0, reqd1, vent, space1, space2;
    } rows[] = {{300.0f, 100.0f, VentilationDesignCondition::TerminalsAtMinimum, 269.23f, 400.0f,
                 400.0f, 300.0f, 100.0f},
                {900.0f, 400.0f, VentilationDesignCondition::TerminalsFullOpen, 269.23f, 265.31f,
                 269.23f, 192.31f, 76.92f}};
    for (const Row& r : rows) {
        DesignRun run;
        std::vector<std::int16_t> spaces;
        for (const float req : {150.0f, 100.0f}) {
            items::SpaceData s;
            s.New();
            s.SetName("R" + std::to_string(spaces.size() + 1));
            s.SetFloorArea(500.0f);
            s.Ventilation().SetOAReq1Units(OaRequirementSpec::Airflow);
            s.Ventilation().SetOAReq1(req);
            spaces.push_back(run.project.Add(s));
        }
        // Each space a zone of its own, its boxes' minimum airflow given in cfm.
        auto sys = run.project.System(SystemType::VAV, {{spaces[0]}, {spaces[1]}});
        sys->Ventilation().SetSizingMethod(VentilationSizingMethod::MultipleSpaces);
        const float mins[] = {r.min1, r.min2};
        for (int z = 1; z <= 2; ++z) {
            sys->Zone(z).SetMinAirflowSpec(MinAirflowSpec::Airflow);
            sys->Zone(z).SetMinAirflowValue(mins[z - 1]);
        }
        run.calc.SetAirSystem(sys);
        run.calc.Setup(run.project.Common());
        run.calc.SetSitePressure(14.696f);
        run.calc.CreateRunTables();
        const float supply[] = {1000.0f, 400.0f};
        for (std::size_t k = 0; k < 2; ++k) {
            auto& rec = run.calc.Tables().SpaceRecords[k];
            rec.AirFlow = supply[k];
            rec.FloorArea = 500.0f;
        }
        float sumReq = 0;
        auto governing = KindFromStored<VentilationDesignCondition>(-1);
        std::array<float, 2> sums{};
        VentCases cases;
        ZoneList zoneCFM(1, 2);
        const float vent =
            run.calc.fnVentilationSpec(1, 2, sumReq, governing, sums, cases, zoneCFM);
        const std::string at = "minimums " + std::to_string(r.min1) + ", " + std::to_string(r.min2);
        ASSERT_TRUE(run.errors.empty()) << run.Events();
        EXPECT_EQ(governing, r.governs) << at;
        EXPECT_NEAR(cases.ReqdOA[0], r.reqd0, 0.01) << at;
        EXPECT_NEAR(cases.ReqdOA[1], r.reqd1, 0.01) << at;
        EXPECT_NEAR(vent, r.vent, 0.01) << at;
        EXPECT_NEAR(run.calc.Tables().SpaceRecords[0].VentAirflow, r.space1, 0.01) << at;
        EXPECT_NEAR(run.calc.Tables().SpaceRecords[1].VentAirflow, r.space2, 0.01) << at;
    }
}

TEST(SizingHeatingCoils, ReheatAndHeatingUnitsByTheirControl) {
    // Minimum 1000 cfm from 55 F to 70 F: 1.08 x 1000 x 15 = 16,200 of tempering, 20,000 of
    // heating load.
    struct Row {
        bool reheat;
        long unit;
        float wantReheat, wantUnit;
    } rows[] = {{true, 0, 36200.0f, 0.0f},  {false, 3, 0.0f, 36200.0f},
                {false, 1, 0.0f, 20000.0f}, {true, 4, 16200.0f, 20000.0f},
                {false, 0, 0.0f, 0.0f},     {false, 5, 0.0f, 0.0f}};
    for (const Row& r : rows) {
        Bench b(SystemType::CAVTerminalReheat, {{100.0f}});
        b.Loads(1, 0.0f, 20000.0f);
        b.Zone(1).SetHasReheatCoil(r.reheat);
        b.Zone(1).SetHeatingUnitType(KindFromStored<ZoneHeatingUnit>(r.unit));
        ZoneList mins(1, 1), reheat(1, 1), unit(1, 1);
        mins(1) = 1000.0f;
        b.calc.SizeHeatingCoils(55.0f, mins, reheat, unit);
        EXPECT_NEAR(reheat(1), r.wantReheat, 0.5) << r.reheat << r.unit;
        EXPECT_NEAR(unit(1), r.wantUnit, 0.5) << r.reheat << r.unit;
        // A supply warmer than the setpoint tempers nothing.
        b.calc.SizeHeatingCoils(80.0f, mins, reheat, unit);
        EXPECT_LE(reheat(1) + unit(1), 20000.5f);
    }
}

}  // namespace
}  // namespace m44::designload
