// Walls and roofs: conduction transfer function, sol-air temperature, plenum split, faults.
#include <gtest/gtest.h>

#include <cmath>

#include "engines/space_load/CSLDoor.h"
#include "engines/space_load/CSLRoof.h"
#include "engines/space_load/CSLWall.h"
#include "engines/space_load/CSLWindow.h"
#include "engines/space_load/CSpaceLds.h"
#include "engines/space_load/tests/TestSupport.h"

namespace m44::spaceload {
namespace {

using test::kLayeredU;

template <class Surface>
void RunHours(Surface& s, int hours, float tRoom, const CSLWeather& w, const CSLBuilding& b) {
    for (int h = 0; h < hours; ++h) s.CalculateSingleHour(tRoom, w, b);
}

TEST(WallTest, SteadyConditionsSettleToUATimesDeltaT) {
    struct Case {
        float outdoor, room, area, weight;
        std::int16_t exposure;
    };
    const Case cases[] = {
        {0.0f, 70.0f, 100.0f, 70.0f, 1},
        {95.0f, 75.0f, 250.0f, 10.0f, 5},
        {-20.0f, 72.0f, 40.0f, 160.0f, 9},
        {75.0f, 75.0f, 120.0f, 100.0f, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outdoor << " " << c.area << " " << c.weight);
        CSLWall wall;
        wall.SetGrossArea(c.area);
        wall.SetExposure(c.exposure);
        test::SetLayeredConstruction(wall.BldgMatl(), 0.9f);  // no sun: absorptivity is idle
        const CSLBuilding b = test::Building(c.weight);
        RunHours(wall, 400, c.room, test::NightWeather(c.outdoor), b);
        const double expected = kLayeredU * c.area * (c.outdoor - c.room);
        EXPECT_NEAR(wall.WallLoad(), expected, std::fabs(expected) * 1e-4 + 1e-3);
        EXPECT_NEAR(wall.History().Gain(0), kLayeredU * (c.outdoor - c.room), 1e-4);
        EXPECT_EQ(wall.PlenumLoad(), 0.0f);
    }
}

TEST(WallTest, StepResponseFollowsTheClosedForm) {
    // Two-term function q(n) = b1 Te(n) + b2 Te(n-1) - d2 q(n-1): after a step of Te from 0 to
    // T at hour 1, q(n) = qs + (b1 T - qs)(-d2)^(n-1) with qs = (b1 + b2) T / (1 + d2).
    struct Case {
        float b1, b2, d2, step;
    };
    const Case cases[] = {
        {0.02f, 0.08f, -0.5f, 40.0f}, {0.1f, 0.05f, -0.8f, -25.0f}, {0.01f, 0.2f, 0.3f, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b1 << " " << c.b2 << " " << c.d2);
        CSLWall wall;
        wall.SetGrossArea(1);
        wall.SetExposure(9);
        auto& m = wall.BldgMatl();
        m.SetCoeffUBound(2);
        m.SetBTrans(1, c.b1);
        m.SetBTrans(2, c.b2);
        m.SetDTrans(2, c.d2);
        m.SetOutsideSurfaceResistance(0.333f);
        const double qs = (static_cast<double>(c.b1) + c.b2) * c.step / (1.0 + c.d2);
        const CSLWeather w = test::NightWeather(c.step);
        for (int n = 1; n <= 12; ++n) {
            wall.CalculateSingleHour(0.0f, w, test::Building(70));
            const double expected =
                qs + (c.b1 * c.step - qs) * std::pow(-static_cast<double>(c.d2), n - 1);
            EXPECT_NEAR(wall.History().Gain(0), expected, 1e-4 * (1 + std::fabs(expected))) << n;
        }
    }
}

TEST(WallTest, SunRaisesTheSolAirTemperatureByAlphaIOverHo) {
    // ASHRAE: a dark wall (alpha 0.9) with ho = 3.0 Btu/h.ft2.F sees alpha/ho = 0.3 F per
    // Btu/h.ft2; 200 Btu/h.ft2 raise the sol-air temperature by 60 F.
    CSLWall wall;
    wall.SetGrossArea(100);
    wall.SetExposure(5);
    test::SetLayeredConstruction(wall.BldgMatl(), 0.9f);
    CSLWeather w = test::NightWeather(80.0f);
    w.SetItot(5, 200.0f);
    w.SetItot(9, 999.0f);  // another exposure is not read
    RunHours(wall, 400, 75.0f, w, test::Building(70));
    EXPECT_NEAR(wall.History().SolAir(0), 80.0 + 0.9 * 200 * 0.333, 1e-3);
    EXPECT_NEAR(wall.WallLoad(), kLayeredU * 100 * (80.0 + 59.94 - 75.0), 0.05);
}

TEST(WallTest, PlenumShareIsTakenFromTheGrossArea) {
    struct Case {
        std::int16_t toPlenum;
        float gross, windowArea;
        double plenumArea, spaceArea;
    };
    const Case cases[] = {
        {0, 100, 0, 0, 100},
        {100, 100, 0, 100, 0},
        {30, 100, 80, 20, 0},
        {30, 100, 20, 30, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toPlenum << " " << c.windowArea);
        CSLWall wall;
        wall.SetGrossArea(c.gross);
        wall.SetAmtToPlenum(c.toPlenum);
        wall.SetExposure(9);
        test::SetLayeredConstruction(wall.BldgMatl());
        if (c.windowArea > 0) {
            auto win = wall.Window().Add();  // U 0 and no sun: adds area but no load
            win->SetHeight(c.windowArea / 4);
            win->SetWidth(4);
            win->SetQuantity(1);
            win->SetExposure(9);
        }
        RunHours(wall, 400, 70.0f, test::NightWeather(10.0f), test::Building(70));
        const double perFt2 = kLayeredU * (10.0 - 70.0);
        EXPECT_NEAR(wall.PlenumLoad(), perFt2 * c.plenumArea,
                    1e-3 + 1e-4 * std::fabs(perFt2 * c.plenumArea));
        EXPECT_NEAR(wall.WallLoad(), perFt2 * c.spaceArea,
                    1e-3 + 1e-4 * std::fabs(perFt2 * c.spaceArea));
    }
}

TEST(WallTest, NoGrossAreaMeansNoLoadsAndNoContainedElements) {
    CSLWall wall;
    test::ErrorLog log;
    log.Listen(wall.OnError);
    auto win = wall.Window().Add();
    win->SetQuantity(1);
    win->SetExposure(0);  // would fail if it were calculated
    wall.CalculateSingleHour(70, test::NightWeather(0), test::Building(70));
    EXPECT_EQ(wall.WallLoad(), 0.0f);
    EXPECT_TRUE(log.events.empty());
}

TEST(WallTest, OpeningsCoveringTheWallLeaveItsHistoryAlone) {
    CSLWall wall;
    wall.SetGrossArea(20);
    wall.SetExposure(9);
    test::SetLayeredConstruction(wall.BldgMatl());
    auto door = wall.Door().Add();
    door->SetGrossArea(20);
    door->SetQuantity(1);
    door->SetSolidUvalue(0.5f);
    const CSLBuilding b = test::Building(70);
    RunHours(wall, 200, 70.0f, test::NightWeather(30.0f), b);
    EXPECT_NEAR(wall.WallLoad(), 0.5 * 20 * (30.0 - 70.0), 1e-2);  // the door alone
    EXPECT_EQ(wall.History().Gain(0), 0.0f);
}

TEST(WallTest, SingleCoefficientConstructionHasNoMemory) {
    CSLWall wall;
    wall.SetGrossArea(10);
    wall.SetExposure(9);
    auto& m = wall.BldgMatl();
    m.SetCoeffUBound(1);
    m.SetBTrans(1, 0.2f);
    m.SetCTrans(0.25f);
    m.SetOutsideSurfaceResistance(0.25f);
    wall.CalculateSingleHour(70, test::NightWeather(90), test::Building(70));
    EXPECT_NEAR(wall.History().Gain(0), 0.2 * 90 - 0.25 * 70, 1e-5);
    for (int k = 1; k < CSLBldgMaterial::kMaxCoeffs; ++k) EXPECT_EQ(wall.History().Gain(k), 0.0f);
}

TEST(WallTest, FaultOfOneHourDoesNotStopTheNextHours) {
    CSpaceLds space;
    space.SetBuildingWt(70);
    space.SetTSpace(70);
    test::ErrorLog log;
    log.Listen(space.OnError);
    auto wall = space.Wall().Add();
    wall->SetGrossArea(100);
    wall->SetExposure(9);
    test::SetLayeredConstruction(wall->BldgMatl());
    wall->BldgMatl().SetOutsideSurfaceResistance(0.0f);  // division by zero
    const CSLWeather w = test::NightWeather(20);

    EXPECT_FALSE(space.CalculateOneHour(false, w));
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].ClassName, "CSLWall");
    EXPECT_EQ(log.events[0].Number, errDivByZero);

    wall->BldgMatl().SetOutsideSurfaceResistance(0.333f);
    EXPECT_TRUE(space.CalculateOneHour(false, w));
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_LT(space.SpaceSensibleLoad(), 0.0f);

    // A door glass failing one hour stops that hour of the wall only.
    auto door = wall->Door().Add();
    door->SetGrossArea(21);
    door->SetQuantity(1);
    auto glass = door->Window().Add();
    glass->SetQuantity(1);
    glass->SetHeight(1);
    glass->SetWidth(1);
    glass->SetExposure(0);
    EXPECT_FALSE(space.CalculateOneHour(false, w));
    EXPECT_TRUE(log.Has("CSLWindow", "CalculateSingleHour()"));
    glass->SetExposure(9);
    EXPECT_TRUE(space.CalculateOneHour(false, w));
}

TEST(WallTest, CoefficientIndexOutsideRangeFails) {
    CSLBldgMaterial m;
    for (std::int16_t bad : {0, 21}) {
        EXPECT_THROW(m.SetBTrans(bad, 1), RuntimeError);
        EXPECT_THROW((void)m.DTrans(bad), RuntimeError);
    }
    CSLWall wall;
    test::ErrorLog log;
    log.Listen(wall.OnError);
    wall.SetGrossArea(10);
    wall.SetExposure(9);
    wall.BldgMatl().SetOutsideSurfaceResistance(0.33f);
    wall.BldgMatl().SetCoeffUBound(21);
    wall.CalculateSingleHour(70, test::NightWeather(0), test::Building(70));
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].Number, errSubscript);
}

TEST(RoofTest, SteadyLoadIncludesTheSkyLongWaveTerm) {
    // ASHRAE: the long-wave correction of a horizontal surface is 20 Btu/h.ft2 / ho, about
    // 7 F for ho = 3.0; a tilted roof sees the sky by cos(tilt). At night I = 0.
    struct Case {
        float slope;
        std::int16_t exposure;
        std::int16_t toPlenum;
    };
    const Case cases[] = {{0, 17, 0}, {30, 9, 0}, {60, 5, 50}, {1, 13, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slope << " " << c.toPlenum);
        CSLRoof roof;
        roof.SetGrossArea(1000);
        roof.SetSlope(c.slope);
        roof.SetExposure(c.exposure);
        roof.SetAmtToPlenum(c.toPlenum);
        test::SetLayeredConstruction(roof.BldgMatl(), 0.8f);
        RunHours(roof, 400, 75.0f, test::NightWeather(60.0f), test::Building(70));
        const double longWave = 20.0 * 0.333 * std::cos(c.slope * M_PI / 180.0);
        if (c.slope == 0) {
            EXPECT_NEAR(longWave, 7.0, 0.4);
        }
        const double total = kLayeredU * 1000 * (60.0 - longWave - 75.0);
        EXPECT_NEAR(roof.RoofLoad(), total * (1 - c.toPlenum / 100.0), 0.05);
        EXPECT_NEAR(roof.PlenumLoad(), total * c.toPlenum / 100.0, 0.05);
    }
}

TEST(RoofTest, FlatRoofTakesItsExposuresTotalIrradiance) {
    CSLRoof roof;
    roof.SetGrossArea(100);
    roof.SetExposure(17);
    test::SetLayeredConstruction(roof.BldgMatl(), 0.9f);
    CSLWeather w = test::NightWeather(85);
    w.SetAltAngle(1.0f);
    w.SetItot(17, 300);
    RunHours(roof, 400, 75, w, test::Building(70));
    EXPECT_NEAR(roof.History().SolAir(0), 85 + 0.9 * 300 * 0.333 - 20 * 0.333, 1e-3);
}

TEST(RoofTest, SlopeOfOneDegreeIsTilted) {
    // Tilted roofs take the irradiance on their own plane, not the exposure's table value.
    const struct {
        float slope;
        bool tilted;
    } cases[] = {{0.99f, false}, {1.0f, true}, {5.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slope);
        CSLRoof roof;
        roof.SetGrossArea(100);
        roof.SetExposure(9);
        roof.SetSlope(c.slope);
        test::SetLayeredConstruction(roof.BldgMatl(), 1.0f);
        CSLWeather w = test::NightWeather(70);
        w.SetAltAngle(static_cast<float>(50 * M_PI / 180));
        w.SetIdn(200);
        w.SetIDiff(17, 20);
        w.SetItot(9, 0);  // the table value of the exposure, if it were read
        roof.CalculateSingleHour(75, w, test::Building(70));
        const double longWave = 20 * 0.333 * std::cos(c.slope * M_PI / 180);
        if (c.tilted) {
            EXPECT_GT(roof.History().SolAir(0), 70 - longWave + 0.333 * 150);
        } else {
            EXPECT_NEAR(roof.History().SolAir(0), 70 - longWave, 1e-3);
        }
    }
}

TEST(RoofTest, TiltedRoofUsesTheIrradianceOnItsPlane) {
    // South roof tilted 30 degrees, sun due south at 60 degrees altitude: the beam strikes it
    // normally (cos incidence = cos(60) sin(30) + sin(60) cos(30) = 1).
    CSLRoof roof;
    roof.SetGrossArea(100);
    roof.SetExposure(9);
    roof.SetSlope(30);
    test::SetLayeredConstruction(roof.BldgMatl(), 1.0f);
    CSLWeather w = test::NightWeather(70);
    w.SetAltAngle(static_cast<float>(60 * M_PI / 180));
    w.SetAziAngle(0);
    w.SetIdn(250);
    w.SetIDiff(17, 30);
    w.SetGrdReflect(0.2f);
    roof.CalculateSingleHour(75, w, test::Building(70));
    const double tilt = 30 * M_PI / 180, sinAlt = std::sin(60 * M_PI / 180);
    const double sky = 30 * (1 + std::cos(tilt)) / 2;
    const double ground = (250 * sinAlt + 30) * 0.2 * (1 - std::cos(tilt)) / 2;
    const double irradiance = 250 + sky + ground;
    EXPECT_NEAR(roof.History().SolAir(0), 70 + irradiance * 0.333 - 20 * std::cos(tilt) * 0.333,
                0.02);
}

}  // namespace
}  // namespace m44::spaceload
