// Snapshots and sums: results at a chosen hour, multipliers, plenum lighting diversity, zone
// weights of several spaces, names, the calculated months and the room-air coefficient bands,
// the shading of a north window under a north-east sun, and a space's rows cleared of the
// space before it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engines/design_load/space_loads/GlassGains.h"
#include "engines/design_load/tests/DLTestSupport.h"
#include "engines/space_load/CSLExtShade.h"
#include "engines/space_load/Utility1.h"

namespace m44::designload {
namespace {

using testing::DesignRun;

TEST(Snapshots, ResultsAtAChosenHourKeepEachSpacesOwnPeak) {
    DesignRun run;
    run.project.CityWeather();
    const auto east = run.project.PerimeterOffice("East office", 5);
    const auto west = run.project.PerimeterOffice("West office", 13);
    auto common = run.project.Common();
    common->SetForPeakHour(false);
    common->SetMonth(July);
    common->SetHour(15);
    EXPECT_TRUE(run.Calculate(run.project.VavSystem(2, [&](int z) { return z == 1 ? east : west; }),
                              common));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    auto& t = run.calc.Tables();
    for (int z = 1; z <= 2; ++z) {
        const auto space = run.calc.DLZone(static_cast<std::int16_t>(z))->DLSpace(1);
        EXPECT_EQ(space->CoolingLoads()->Month(), 7);
        EXPECT_EQ(space->CoolingLoads()->Hour(), 15);
        EXPECT_EQ(space->CoolingLoads()->TotClgSens(), t.SpaceSensLoads[(z - 1) * 288 + MH(7, 15)]);
        // The space record keeps the space's own peak over the calculated months.
        const SpaceDesignRecord& r = t.SpaceRecords[static_cast<std::size_t>(z - 1)];
        float peak = 0;
        for (std::size_t c = 0; c < 288; ++c)
            peak = std::max(peak, t.SpaceSensLoads[(z - 1) * 288 + c]);
        EXPECT_NEAR(r.ClgSensible, peak * 0.001f, 1e-4f);
        EXPECT_EQ(t.SpaceSensLoads[(z - 1) * 288 + MH(r.DesignMonth, r.DesignHour)], peak);
        // Spaces carry their own names.
        EXPECT_EQ(r.Name,
                  std::string(z == 1 ? "East office" : "West office") + std::string(13, ' '));
    }
    EXPECT_TRUE(run.calc.AirSystem()->SizingData().DesignLoadsForPeakHour() == false);
    EXPECT_EQ(run.calc.AirSystem()->SizingData().DesignLoadsMonth(), 7);
}

TEST(Snapshots, AMultiplierOfThreeTriplesTheZoneSums) {
    DesignRun run;
    run.project.CityWeather();
    const auto office = run.project.PerimeterOffice("Office", 9);
    auto system = run.project.VavSystem(2, [&](int) { return office; });
    system->Zone(2).SetSpaceMultiplier(3, 1);
    EXPECT_TRUE(run.Calculate(system));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    auto one = run.calc.DLZone(1);
    auto three = run.calc.DLZone(2);
    for (int m : {1, 7})
        for (std::int16_t h : {3, 15}) {
            EXPECT_NEAR(three->CoolingLoads(m, h)->TotClgSens(),
                        3 * one->CoolingLoads(m, h)->TotClgSens(), 0.5);
            EXPECT_NEAR(three->CoolingLoads(m, h)->TotPeople(),
                        3 * one->CoolingLoads(m, h)->TotPeople(), 1e-4);
        }
    EXPECT_NEAR(three->HeatingLoads()->TotHtgSens(), 3 * one->HeatingLoads()->TotHtgSens(), 0.5);
    EXPECT_NEAR(three->LoadDetails()->WallArea(), 3 * one->LoadDetails()->WallArea(), 1e-3);
    EXPECT_NEAR(run.calc.ZoneVolume(2), 3 * run.calc.ZoneVolume(1), 1e-3);
    EXPECT_NEAR(run.calc.AirSystem()->ZoneSizing(2).FloorArea(), 450.0f, 1e-3);
    // The space's own results are for one space.
    EXPECT_EQ(three->DLSpace(1)->CoolingLoads()->TotClgSens(),
              one->DLSpace(1)->CoolingLoads()->TotClgSens());
    EXPECT_EQ(run.calc.Tables().SpaceRecords[1].Multiplier, 3);
    // The system is the sum of its zones.
    const auto& sys = run.calc.Tables().SysClgLoads[MH(7, 15)];
    EXPECT_NEAR(sys.TotClgSens, 4 * one->CoolingLoads(7, 15)->TotClgSens(), 1.0);
    EXPECT_EQ(sys.Month, 7);
    EXPECT_EQ(sys.Hour, 15);
}

TEST(Snapshots, PlenumLightingTakesTheZoneDiversity) {
    DesignRun run;
    auto& p = run.project;
    p.CityWeather();
    items::ScheduleData full;
    full.New();
    full.SetName("Full");
    const auto fullIndex = p.Add(full);  // a new schedule is 100 % in every hour
    items::SpaceData s;
    s.New();
    s.SetName("Lit");
    s.Infiltration().SetCoolingValue(0.0f);
    s.Lighting().SetOverheadUnits(m44::PowerSpec::Watts);
    s.Lighting().SetOverheadWattage(
        static_cast<float>(1000.0 / (3.412 * 0.2)));  // 1000 Btu/h to the plenum
    s.Lighting().SetOverheadSchedule(fullIndex);
    const auto index = p.Add(s);
    auto system = p.VavSystem(1, [&](int) { return index; });
    system->Zone(1).SetSpaceMultiplier(2, 1);
    system->Zone(1).SetDiversityPercent(0.8f);
    system->ReturnPlenum().SetReturnVia(true);  // the share goes to a return-air plenum
    system->ReturnPlenum().SetLightingHeatGainPercent(20);
    EXPECT_TRUE(run.Calculate(system));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    EXPECT_NEAR(run.calc.Tables().SysClgComponents[MH(7, 12)].PlenumLiteSens, 1600.0, 1.6);
    // The system's lighting is diversified; the zone's is not.
    const float zone = run.calc.DLZone(1)->CoolingLoads(7, 12)->OverLiteClgSens();
    EXPECT_NEAR(run.calc.Tables().SysClgLoads[MH(7, 12)].OverLiteClgSens, 0.8 * zone, 0.001 * zone);
    // After sizing the zone's hourly sensible loads drop by 20 % of its lighting.
    const float before = run.calc.HLZone(1)->HLZoneClg(7, 12)->SensLoad();
    run.calc.AdjustZoneSensForDiversity();
    EXPECT_NEAR(run.calc.HLZone(1)->HLZoneClg(7, 12)->SensLoad(), before - 0.2f * zone, 0.5);
}

// With a ducted return there is no plenum air: the lighting heat stays in the zone whatever
// share the (hidden) plenum box holds, as the annual loads keep it.
TEST(Snapshots, ADuctedReturnKeepsTheLightingInTheZone) {
    DesignRun run;
    auto& p = run.project;
    p.CityWeather();
    items::ScheduleData full;
    full.New();
    full.SetName("Full");
    const auto fullIndex = p.Add(full);
    items::SpaceData s;
    s.New();
    s.SetName("Lit");
    s.Infiltration().SetCoolingValue(0.0f);
    s.Lighting().SetOverheadUnits(m44::PowerSpec::Watts);
    s.Lighting().SetOverheadWattage(1000.0f);
    s.Lighting().SetOverheadSchedule(fullIndex);
    const auto index = p.Add(s);
    auto system = p.VavSystem(1, [&](int) { return index; });
    system->ReturnPlenum().SetReturnVia(false);
    system->ReturnPlenum().SetLightingHeatGainPercent(20);
    system->ReturnPlenum().SetRoofHeatGainPercent(30);
    EXPECT_TRUE(run.Calculate(system));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    EXPECT_EQ(run.calc.Tables().SysClgComponents[MH(7, 12)].PlenumLiteSens, 0.0f);
    EXPECT_EQ(run.calc.Tables().SysClgComponents[MH(7, 12)].PlenumRoofSens, 0.0f);
    // All day at full light the zone's lighting load settles at the whole 1000 W x 3.412.
    EXPECT_NEAR(run.calc.DLZone(1)->CoolingLoads(7, 23)->OverLiteClgSens(), 3412.0, 35.0);
}

TEST(Snapshots, AZoneOfTwoMediumSpacesIsMedium) {
    DesignRun run;
    run.project.CityWeather();
    const auto a = run.project.PerimeterOffice("A", 5);
    const auto b = run.project.PerimeterOffice("B", 13);
    auto system = run.project.VavSystem(1, [&](int) { return a; });
    system->Zone(1).SetSpaceCount(2);
    system->Zone(1).SetSpaceIndex(b, 2);
    system->Zone(1).SetSpaceMultiplier(1, 2);
    EXPECT_TRUE(run.Calculate(system));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    const auto& zs = run.calc.AirSystem()->ZoneSizing(1);
    EXPECT_NEAR(zs.CoeffP1(), -0.87f, 1e-6f);  // the medium row at 70 lb/ft2
    EXPECT_NEAR(zs.CoeffG2(), 0.08f * 300.0f, 1e-3f);
    EXPECT_EQ(run.calc.Tables().SpaceRecords[1].Name, "B" + std::string(23, ' '));
}

TEST(Snapshots, CalculatedMonthsWrapPastDecember) {
    DesignRun run;
    run.project.CityWeather(14.68f, 11, 2);
    const auto office = run.project.PerimeterOffice("Office", 9);
    EXPECT_TRUE(run.Calculate(run.project.VavSystem(1, [&](int) { return office; })));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    for (int m = 1; m <= 12; ++m) {
        const bool calc = m >= 11 || m <= 2;
        EXPECT_EQ(run.calc.CalcMonth(m), calc) << m;
        const float noon = run.calc.Tables().SpaceSensLoads[MH(m, 12)];
        if (calc)
            EXPECT_NE(noon, 0.0f) << m;
        else
            EXPECT_EQ(noon, 0.0f) << m;
    }
}

TEST(Snapshots, RoomAirCoefficientBands) {
    m44::testing::TempDir dir;
    testing::DesignLoadProject project(dir.path());
    CDesignLoad calc;
    calc.SetAirSystem(project.VavSystem(1, [](int) { return std::int16_t{1}; }));
    struct Case {
        float w;
        double g0, g1, g2, p1;
    } cases[] = {{0, 1.68, -1.73, 0.05, -0.82},  {29.99f, 1.68, -1.73, 0.05, -0.82},
                 {30, 1.68, -1.73, 0.05, -0.82}, {50, 1.745, -1.81, 0.065, -0.845},
                 {70, 1.81, -1.89, 0.08, -0.87}, {100, 1.83, -1.92, 0.09, -0.90},
                 {500, 1.85, -1.95, 0.10, -0.93}};
    for (const Case& c : cases) {
        calc.SetHtExtCoeffs(1, c.w, 1000.0f, 0.0f);
        const auto& zs = calc.AirSystem()->ZoneSizing(1);
        EXPECT_NEAR(zs.CoeffP1(), c.p1, 1e-5) << c.w;
        EXPECT_NEAR(zs.CoeffG0(), 1000 * c.g0, 1e-3) << c.w;
        EXPECT_NEAR(zs.CoeffG1(), 1000 * c.g1, 1e-3) << c.w;
        EXPECT_NEAR(zs.CoeffG2(), 1000 * c.g2, 1e-3) << c.w;
    }
    calc.SetHtExtCoeffs(1, 100.0f, 0.0f, 50.0f);
    const auto& zs = calc.AirSystem()->ZoneSizing(1);
    EXPECT_NEAR(zs.CoeffG0(), 50.0, 1e-4);
    EXPECT_NEAR(zs.CoeffG1(), -0.90 * 50.0, 1e-4);
    EXPECT_EQ(zs.CoeffG2(), 0.0f);
}

TEST(Snapshots, AFinnedNorthWindowSeesTheNorthEastSun) {
    spaceload::CSLExtShade fins;
    fins.SetLHFinExt(12.0f);
    fins.SetLHFinHeight(6.0f);
    fins.SetLHFinSep(6.0f);
    fins.SetRHFinExt(12.0f);
    fins.SetRHFinHeight(6.0f);
    fins.SetRHFinSep(6.0f);
    const float north = -180.0f * spaceload::kDegToRad;
    const float altitude = 0.3f;
    const float northEastSun = 135.0f * spaceload::kDegToRad;  // from south, east positive
    spaceload::ShadeGridCache grid;
    const float design =
        DesignSunlitFraction(fins, 5.0f, 4.0f, altitude, northEastSun, north, grid);
    // The hourly engine's shading of the same sun: surface-solar azimuth -45 degrees.
    const float hourly =
        spaceload::fnShade(fins, 5.0f, 4.0f, altitude, static_cast<float>(-std::numbers::pi / 4.0));
    EXPECT_EQ(design, hourly);
    EXPECT_GT(design, 0.0f);
    EXPECT_LT(design, 1.0f);
}

}  // namespace
}  // namespace m44::designload

namespace m44::designload {
namespace {

// Every field of two wall or roof result records alike.
#define M44_SAME_FIELD(K, N) EXPECT_EQ(a.N, b.N) << #N;
void ExpectSameWall(const WallLoadsResultRecord& a, const WallLoadsResultRecord& b) {
    M44DL_WALL_LOADS_FIELDS(M44_SAME_FIELD)
}
void ExpectSameRoof(const RoofLoadsResultRecord& a, const RoofLoadsResultRecord& b) {
    M44DL_ROOF_LOADS_FIELDS(M44_SAME_FIELD)
}
#undef M44_SAME_FIELD

// An office of 150 ft2 with no people, lights or equipment, its envelope alone: a standard
// wall of 135 ft2 on each of `exposures` (with two standard windows each, where `windows`),
// and a flat standard roof of 150 ft2 where `roof`.
std::int16_t EnvelopeOffice(testing::DesignLoadProject& p, const char* name,
                            std::initializer_list<std::int16_t> exposures, bool roof,
                            bool windows) {
    items::SpaceData s;
    s.New();
    s.SetName(name);
    s.SetFloorArea(150.0f);
    int r = 1;
    for (const std::int16_t e : exposures) {
        items::SpaceWallExposure& w = s.WallExposure(r++);
        w.SetExposure(e);
        w.SetGrossArea(135.0f);
        w.SetWallType(p.StandardWall());
        if (windows) {
            w.SetWindowType(p.StandardWindow(), 1);
            w.SetWindowQuantity(2, 1);
        }
    }
    if (roof) {
        items::SpaceRoofExposure& rf = s.RoofExposure(1);
        rf.SetExposure(17);
        rf.SetGrossArea(150.0f);
        rf.SetSlope(0);
        rf.SetRoofType(p.StandardRoof());
    }
    return p.Add(s);
}

// A space's wall and roof rows hold its own envelope only, whatever the space before it in
// the run had: a corner office (two walls with windows, a roof) then a narrow one (one wall,
// no roof) in one zone, and the narrow one alone in the next.
TEST(Snapshots, ASpacesRowsHoldNothingOfTheSpaceBefore) {
    DesignRun run;
    run.project.CityWeather();
    auto& p = run.project;
    auto office = [&](const char* name, std::initializer_list<std::int16_t> exposures, bool roof) {
        return EnvelopeOffice(p, name, exposures, roof, true);
    };
    const auto corner = office("Corner", {5, 9}, true);
    const auto narrow = office("Narrow", {13}, false);
    auto system = p.VavSystem(2, [&](int z) { return z == 1 ? corner : narrow; });
    system->Zone(1).SetSpaceCount(2);
    system->Zone(1).SetSpaceIndex(narrow, 2);
    system->Zone(1).SetSpaceMultiplier(1, 2);
    EXPECT_TRUE(run.Calculate(system));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    const auto first = run.calc.DLZone(1)->DLSpace(1);
    const auto after = run.calc.DLZone(1)->DLSpace(2);
    const auto alone = run.calc.DLZone(2)->DLSpace(1);
    // The corner office wrote its second wall and its roof.
    ASSERT_GT(first->WallLoads(2)->Struct().WallArea, 0.0f);
    ASSERT_GT(first->WallLoads(2)->Struct().Window1Area, 0.0f);
    ASSERT_GT(first->RoofLoads(1)->Struct().RoofArea, 0.0f);
    for (std::int16_t i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        ExpectSameWall(after->WallLoads(i)->Struct(), alone->WallLoads(i)->Struct());
    }
    for (std::int16_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        ExpectSameRoof(after->RoofLoads(i)->Struct(), alone->RoofLoads(i)->Struct());
    }
    ExpectSameWall(after->WallLoads(2)->Struct(), WallLoadsResultRecord{});
    ExpectSameRoof(after->RoofLoads(1)->Struct(), RoofLoadsResultRecord{});
}

// A space's results hold the wall and roof rows of its own exposures, not the eight and four
// the file has room for (a 1,200-space design of one-wall offices held some 1.9 MB of empty
// rows through its whole run): a corner office of two walls and a roof, a narrow one of one
// wall; the rows it does not have are still the empty rows a reader asks for, and the result
// file holds every row as before (the empty ones as a fresh row writes itself).
TEST(Snapshots, ASpaceHoldsTheRowsOfItsOwnExposuresAlone) {
    DesignRun run;
    run.project.CityWeather();
    auto& p = run.project;
    auto office = [&](const char* name, std::initializer_list<std::int16_t> exposures, bool roof) {
        return EnvelopeOffice(p, name, exposures, roof, false);
    };
    const auto corner = office("Corner", {5, 9}, true);
    const auto narrow = office("Narrow", {13}, false);
    EXPECT_TRUE(run.Calculate(p.VavSystem(2, [&](int z) { return z == 1 ? corner : narrow; })));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    const auto first = run.calc.DLZone(1)->DLSpace(1);
    const auto second = run.calc.DLZone(2)->DLSpace(1);
    EXPECT_EQ(first->WallRowsHeld(), 2);
    EXPECT_EQ(first->RoofRowsHeld(), 1);
    EXPECT_EQ(second->WallRowsHeld(), 1);
    EXPECT_EQ(second->RoofRowsHeld(), 0);
    EXPECT_GT(second->WallLoads(1)->Struct().WallArea, 0.0f);
    // Asked for, a row the space does not have is an empty one, and held from then on.
    ExpectSameWall(second->WallLoads(8)->Struct(), WallLoadsResultRecord{});
    ExpectSameRoof(second->RoofLoads(4)->Struct(), RoofLoadsResultRecord{});
    EXPECT_EQ(second->WallRowsHeld(), 2);
    EXPECT_EQ(second->RoofRowsHeld(), 1);
}

TEST(Snapshots, SafetyFactorsAreFractions) {
    items::SafetyFactorsData sf;
    sf.SetCoolingSensiblePercent(0.1f);
    EXPECT_EQ(sf.CoolingSensiblePercent(), 0.1f);
    EXPECT_THROW(sf.SetHeatingPercent(10.0f), RuntimeError);  // 10 % is 0.10, not 10
    DesignRun run;
    run.project.CityWeather();
    const auto office = run.project.PerimeterOffice("Office", 9);
    auto system = run.project.VavSystem(1, [&](int) { return office; });
    system->SafetyFactors().SetCoolingSensiblePercent(0.1f);
    system->SafetyFactors().SetHeatingPercent(0.2f);
    EXPECT_TRUE(run.Calculate(system));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
    const auto& c = run.calc.DLZone(1)->DLSpace(1)->CoolingLoads()->Struct();
    EXPECT_NEAR(c.SafeClgSens, 0.1 * (c.TotClgSens - c.SafeClgSens), 0.01);
    const auto& h = run.calc.DLZone(1)->DLSpace(1)->HeatingLoads()->Struct();
    EXPECT_NEAR(h.SafeHtgSens, 0.2 * (h.TotHtgSens - h.SafeHtgSens), 0.01);
}

}  // namespace
}  // namespace m44::designload
