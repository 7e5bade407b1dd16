// Hand checks of the design-day space loads: heating components by U.A.dT, the slab's closed
// form, the worked numbers of infiltration, people, lighting and equipment, a space's hourly
// load by the transfer-function method, and the reference glass against published gains.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engines/design_load/space_loads/GlassGains.h"
#include "engines/design_load/tests/DLTestSupport.h"

namespace m44::designload {
namespace {

using testing::DesignRun;

// A space with nothing but what the test adds.
items::SpaceData Bare(const std::string& name, float floorArea) {
    items::SpaceData s;
    s.New();
    s.SetName(name);
    s.SetFloorArea(floorArea);
    s.SetAvgCeilingHeight(9.0f);
    s.SetBuildingWeight(70.0f);
    s.Infiltration().SetCoolingValue(0.0f);
    s.Infiltration().SetHeatingValue(0.0f);
    return s;
}

// A fractional schedule of one value in every hour.
std::int16_t Flat(testing::DesignLoadProject& p, std::int16_t percent, const std::string& name) {
    items::ScheduleData s;
    s.New();
    s.SetName(name);
    for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, percent);
    return p.Add(s);
}

TEST(HandChecks, HeatingComponentsAreUATimesTheDifference) {
    DesignRun run;
    auto& p = run.project;
    p.CityWeather(14.696f);
    items::DoorData door;
    door.New();
    door.SetName("Door");
    door.SetGrossArea(21.0f);
    door.SetGlassArea(0.0f);
    door.SetDoorUValue(0.4f);
    const auto doorIndex = p.Add(door);

    items::SpaceData a = Bare("Envelope", 150.0f);
    auto& row = a.WallExposure(1);
    row.SetExposure(5);
    row.SetGrossArea(200.0f);
    row.SetWallType(p.StandardWall());
    row.SetWindowType(p.StandardWindow(), 1);
    row.SetWindowQuantity(1, 1);
    row.SetDoorType(doorIndex);
    row.SetDoorQuantity(1);
    auto& roof = a.RoofExposure(1);
    roof.SetExposure(17);
    roof.SetGrossArea(150.0f);
    roof.SetRoofType(p.StandardRoof());
    a.Floor().SetFloorType(m44::FloorType::AboveUnconditioned);
    a.Floor().SetArea(150.0f);
    a.Floor().SetFloorUValue(0.1f);  // line: 50 F at 0 F outdoors, 90 F at 95 F
    a.Partition(1).SetPartitionType(m44::PartitionType::Ceiling);
    a.Partition(1).SetArea(100.0f);
    a.Partition(1).SetUValue(0.2f);
    a.Infiltration().SetHeatingUnits(m44::InfiltrationSpec::AirChangesPerHour);
    a.Infiltration().SetHeatingValue(0.3f);
    a.Infiltration().SetAtAllTimes(true);
    const auto ia = p.Add(a);

    items::SpaceData b = Bare("Slab", 150.0f);
    b.Floor().SetFloorType(m44::FloorType::SlabOnGrade);
    b.Floor().SetArea(150.0f);
    b.Floor().SetExposedPerimeter(15.0f);
    b.Floor().SetEdgeInsulationR(5.0f);
    b.Floor().SetFloorUValue(0.1f);
    const auto ib = p.Add(b);

    EXPECT_TRUE(run.Calculate(p.VavSystem(2, [&](int z) { return z == 1 ? ia : ib; })));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();

    const double dT = 70.0 - 10.0;  // heating setpoint, winter design dry bulb
    items::WallData wall;
    items::RoofData rf;
    wall.SetDatabase(p.Db());
    wall.SetDataFile(p.Common()->WallFileName());
    ASSERT_TRUE(wall.Load(p.StandardWall()));
    rf.SetDatabase(p.Db());
    rf.SetDataFile(p.Common()->RoofFileName());
    ASSERT_TRUE(rf.Load(p.StandardRoof()));
    const HeatingLoadsRecord& h = run.calc.DLZone(1)->DLSpace(1)->HeatingLoads()->Struct();
    const double netWall = 200.0 - 20.0 - 21.0;
    const double rhoCp = 14.696 * 0.018 * 60 / 14.696;
    const double uncond = 50.0 + 10.0 * 40.0 / 95.0;  // the unconditioned line at 10 F
    struct Row {
        const char* what;
        double got, want;
    } rows[] = {
        {"wall", h.WallHtgSens, wall.OverallUValue() * netWall * dT},
        {"window", h.GlassHtgSens, 0.55 * 20.0 * dT},
        {"door", h.DoorHtgSens, 0.4 * 21.0 * dT},
        {"roof", h.RoofHtgSens, rf.OverallUValue() * 150.0 * dT},
        {"floor over unconditioned", h.FloorHtgSens, 0.1 * 150.0 * (70.0 - uncond)},
        {"ceiling partition", h.CeilHtgSens, 0.2 * 100.0 * (70.0 - uncond)},
        {"infiltration", h.InfilHtgSens, rhoCp * (150.0 * 0.3 * 9.0 / 60.0) * dT},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.got, r.want, 0.001 * r.want) << r.what;
    EXPECT_NEAR(h.TotHtgSens,
                h.WallHtgSens + h.GlassHtgSens + h.DoorHtgSens + h.RoofHtgSens + h.FloorHtgSens +
                    h.CeilHtgSens + h.InfilHtgSens,
                1.0);

    // Slab on grade: Q = (ln(pi/k A/P + R) - ln R) dT P / (pi/k), R = 1/6 + 1.64 + R_edge + 1/U.
    const double piK = 3.141593 / 0.8;  // soil conductivity 0.8 Btu/h.ft.F
    const double R = 1.0 / 6.0 + 1.64 + 5.0 + 10.0;
    const double slab = (std::log(piK * 150.0 / 15.0 + R) - std::log(R)) * dT * 15.0 / piK;
    EXPECT_NEAR(run.calc.DLZone(2)->DLSpace(1)->HeatingLoads()->FloorHtgSens(), slab, 0.001 * slab);
    EXPECT_EQ(run.calc.DLZone(2)->DLSpace(1)->LoadDetails()->SlabArea(), 150.0f);
}

// The design weather with 95 F and 0.014 lb/lb at 15:00 in July, and common data that
// reports that hour.
std::shared_ptr<CDLCommonData> JulyAfternoon(testing::DesignLoadProject& p) {
    items::WeatherData w = p.CityWeather(14.696f);
    w.SetDesignDryBulb(7, 16, 95.0f);  // table hour 15 reads weather hour 16
    w.SetDesignHumidityRatio(7, 16, 0.014f);
    p.SaveWeather(w);
    auto common = p.Common();
    common->SetForPeakHour(false);
    common->SetMonth(July);
    common->SetHour(15);
    return common;
}

// The humidity ratio of zone 1's air at 15:00 in July, worked from its reported dry bulb and
// relative humidity, and how far the RH's half percent of rounding moves it.
struct ZoneAir {
    double w, tolerance;
};
ZoneAir JulyAfternoonZoneAir(CDesignLoad& calc) {
    const auto zone = calc.HLZone(1)->HLZoneClg(7, 15);
    const double psia = calc.BaroPressure();
    const double w = testing::HandHumidityRatio(psia, zone->DB(), zone->RH());
    return {w, testing::HandHumidityRatio(psia, zone->DB(), zone->RH() + 0.5) - w};
}

TEST(HandChecks, WorkedNumbersOfInfiltrationPeopleLightingAndEquipment) {
    DesignRun run;
    auto& p = run.project;
    const auto common = JulyAfternoon(p);
    const auto full = Flat(p, 100, "Full"), half = Flat(p, 50, "Half");
    items::SpaceData s = Bare("Worked", 500.0f);
    s.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::Airflow);
    s.Infiltration().SetCoolingValue(100.0f);
    s.Infiltration().SetHeatingUnits(m44::InfiltrationSpec::Airflow);
    s.Infiltration().SetHeatingValue(100.0f);
    s.Infiltration().SetAtAllTimes(true);
    s.People().SetOccupancyUnits(m44::OccupancySpec::People);
    s.People().SetOccupancy(10.0f);
    s.People().SetSensiblePerPerson(250.0f);
    s.People().SetLatentPerPerson(200.0f);
    s.People().SetSchedule(half);
    s.Lighting().SetOverheadUnits(m44::PowerSpec::Watts);
    s.Lighting().SetOverheadWattage(1000.0f);
    s.Lighting().SetBallastMultiplier(1.2f);
    s.Lighting().SetOverheadSchedule(full);
    s.Equipment().SetEquipmentUnits(m44::PowerSpec::WattsPerFloorArea);
    s.Equipment().SetEquipmentWattage(2.0f);
    s.Equipment().SetEquipmentSchedule(full);
    s.Equipment().SetMiscSensible(1000.0f);
    s.Equipment().SetMiscSensibleSchedule(half);
    const auto index = p.Add(s);
    auto system = p.VavSystem(1, [&](int) { return index; });
    system->ReturnPlenum().SetReturnVia(true);  // the share goes to a return-air plenum
    system->ReturnPlenum().SetLightingHeatGainPercent(20);
    EXPECT_TRUE(run.Calculate(system, common));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();

    const CoolingLoadsRecord& c = run.calc.DLZone(1)->DLSpace(1)->CoolingLoads()->Struct();
    EXPECT_EQ(c.Month, 7);
    EXPECT_EQ(c.Hour, 15);
    // The results show the latent infiltration less what the simulated zone air already
    // holds: LatUA x W_zone with W_zone worked from the zone's reported state of the hour. The
    // reported RH is a whole percent: its half percent of rounding bounds the tolerance.
    const ZoneAir air = JulyAfternoonZoneAir(run.calc);
    EXPECT_GT(air.w, 0.005);
    EXPECT_NEAR(c.InfilClgLat, 6645.24 - 474660.0 * air.w, 474660.0 * air.tolerance + 1.0);
    struct Row {
        const char* what;
        double got, want;
    } rows[] = {
        {"infiltration sensible", c.InfilClgSens, 2160.0},
        {"latent coefficient", c.LatUA, 474660.0},
        {"infiltration cfm", c.InfilCFM, 100.0},
        {"people sensible", c.PeopleClgSens, 1250.0},  // settled: 375 convective + 875 radiant
        {"people latent", c.PeopleClgLat, 1000.0},
        {"people", c.TotPeople, 5.0},
        {"CO2", c.CO2Generation, 450.0 / 331.2 * 0.00883 * 5.0},
        {"lighting power", c.OverLiteWatts, 1200.0},
        {"lighting load", c.OverLiteClgSens, 3275.52},
        {"equipment power", c.ElecWatts, 1000.0},
        {"equipment load", c.ElecClgSens, 3412.0},
        {"misc sensible", c.MiscClgSens, 500.0},
        {"infiltration heating", run.calc.DLZone(1)->DLSpace(1)->HeatingLoads()->InfilHtgSens(),
         6480.0},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.got, r.want, 0.001 * r.want) << r.what;
    EXPECT_NEAR(run.calc.Tables().SysClgComponents[MH(7, 15)].PlenumLiteSens, 818.88, 0.8);
}

// A zone counts each of its spaces as many times as its multiplier, the latent infiltration
// after the simulated zone air's correction too: 100 cfm of infiltration at all times against
// outdoor air of 0.014 lb/lb at 15:00 in July gives the zone m x 474,660 x (0.014 - W_zone).
TEST(HandChecks, ZoneLatentInfiltrationCountsEachSpaceByItsMultiplier) {
    for (const std::int16_t multiplier : {1, 2, 3}) {
        SCOPED_TRACE("multiplier " + std::to_string(multiplier));
        DesignRun run;
        auto& p = run.project;
        const auto common = JulyAfternoon(p);
        items::SpaceData s = Bare("Leaky", 500.0f);
        s.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::Airflow);
        s.Infiltration().SetCoolingValue(100.0f);
        s.Infiltration().SetAtAllTimes(true);
        const auto index = p.Add(s);
        auto system = p.VavSystem(1, [&](int) { return index; });
        system->Zone(1).SetSpaceMultiplier(multiplier, 1);
        EXPECT_TRUE(run.Calculate(system, common));
        ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();
        const ZoneAir air = JulyAfternoonZoneAir(run.calc);
        EXPECT_GT(air.w, 0.005);
        const double ua = 474660.0 * multiplier;
        EXPECT_NEAR(run.calc.DLZone(1)->CoolingLoads(7, 15)->InfilClgLat(), ua * (0.014 - air.w),
                    ua * air.tolerance + 1.0);
    }
}

TEST(HandChecks, HourlyLoadOfASimpleSpaceByTheTransferFunctionMethod) {
    // Occupants only: the handbook's method carries the room transfer function hour after hour
    // over repeated design days until the day repeats; the design-day passes must agree.
    DesignRun run;
    auto& p = run.project;
    p.CityWeather();
    items::SpaceData s = Bare("People", 1000.0f);
    s.SetBuildingWeight(30.0f);
    s.People().SetOccupancyUnits(m44::OccupancySpec::People);
    s.People().SetOccupancy(40.0f);
    s.People().SetSchedule(p.OfficeSchedule());
    const auto index = p.Add(s);
    EXPECT_TRUE(run.Calculate(p.VavSystem(1, [&](int) { return index; })));
    ASSERT_TRUE(run.SpacePhaseCompleted()) << run.Events();

    // Handbook transfer function: Q(t) = v0 q(t) + v1 q(t-1) - w1 Q(t-1), coefficients of a
    // 30 lb/ft2 room, radiant share 0.7 of 250 Btu/h per person.
    const RoomTransferCoefficients tf = spaceload::DesignDayRoomTFs(30.0f);
    double prevQ = 0.0, prevq = 0.0;
    double load[24] = {};
    for (int day = 0; day < 60; ++day)
        for (int h = 0; h < 24; ++h) {
            const double people = h >= 8 && h < 18 ? 40.0 : 0.0;
            const double q = 0.7 * 250.0 * people;
            const double Q = tf.radiantV0 * q + tf.radiantV1 * prevq - tf.w1 * prevQ;
            prevq = q, prevQ = Q;
            load[h] = Q + 0.3 * 250.0 * people;
        }
    for (int h = 0; h < 24; ++h) {
        const double got = run.calc.Tables().SpaceSensLoads[MH(7, h)];
        EXPECT_NEAR(got, load[h], 0.005 * std::max(std::fabs(load[h]), 100.0)) << h;
    }
}

TEST(HandChecks, ReferenceGlassPeaksAgainstPublishedSolarHeatGainFactors) {
    // Published maximum solar heat gain factors of the reference glass at 40 deg N (Btu/h.ft2):
    // July west 216, south 109, horizontal 262; January south 254. (The 276 Btu/h.ft2 of a
    // July noon at this latitude is the direct normal irradiance, not a gain through glass.)
    items::WeatherData w;
    w.SetLatitude(40.0f);
    w.SetLongitude(75.0f);
    w.SetTimeZone(75.0f);
    w.SetUseDaylightSaving(false);
    w.RecalcDesignSolar();
    const auto diffuse = spaceload::DSAGlassDiffuse();
    Hours24 sunlit;
    sunlit.fill(1.0f);
    struct Row {
        int month;
        std::int16_t exposure;
        double published;
    } rows[] = {{7, 13, 216.0}, {7, 9, 109.0}, {7, 17, 262.0}, {1, 9, 254.0}};
    for (const Row& r : rows) {
        Hours24 qt, qa;
        ReferenceGlassGains(w, r.month, r.exposure, sunlit, diffuse, qt, qa);
        double peak = 0.0;
        for (std::size_t h = 0; h < 24; ++h) peak = std::max(peak, qt[h] + 0.267 * qa[h]);
        EXPECT_NEAR(peak, r.published, 0.05 * r.published) << r.month << " " << r.exposure;
    }
}

}  // namespace
}  // namespace m44::designload
