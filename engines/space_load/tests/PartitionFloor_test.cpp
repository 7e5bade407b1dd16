// Partitions and floors: unconditioned-space temperature, transfer function, slab heat flow.
#include <gtest/gtest.h>

#include <cmath>

#include "engines/space_load/CSLFloor.h"
#include "engines/space_load/CSLPartition.h"
#include "engines/space_load/tests/TestSupport.h"

namespace m44::spaceload {
namespace {

// Unconditioned space at 50 F when it is 0 F outside and at 90 F when it is 100 F outside.
template <class T>
void SetUnconditioned(T& e) {
    e.SetMinAmb(0);
    e.SetMaxAmb(100);
    e.SetMinTemp(50);
    e.SetMaxTemp(90);
}

const struct {
    float outdoor;
    double tu;
} kTemps[] = {{-20, 50}, {0, 50}, {25, 60}, {50, 70}, {100, 90}, {120, 90}};

TEST(PartitionTest, SteadyLoadFollowsTheUnconditionedSpaceTemperature) {
    const CSLBuilding b = test::Building(70);
    for (const auto& c : kTemps) {
        SCOPED_TRACE(c.outdoor);
        CSLPartition p;
        p.SetArea(120);
        p.SetUvalue(0.35f);
        SetUnconditioned(p);
        const CSLWeather w = test::NightWeather(c.outdoor);
        p.CalculateSingleHour(72, w, b);
        EXPECT_NEAR(p.PrevHtGain(), 0.35 * 120 * (c.tu - 72), 1e-3);
        for (int h = 0; h < 300; ++h) p.CalculateSingleHour(72, w, b);
        EXPECT_NEAR(p.SensLoad(), 0.35 * 120 * (c.tu - 72), 1e-2);
    }
}

TEST(PartitionTest, DegenerateTemperatureLineClearsTheHistory) {
    const CSLBuilding b = test::Building(70);
    CSLPartition p;
    p.SetArea(100);
    p.SetUvalue(0.5f);
    SetUnconditioned(p);
    p.CalculateSingleHour(72, test::NightWeather(10), b);
    ASSERT_NE(p.PrevLoad(), 0.0f);
    p.SetMaxAmb(0);  // equal to MinAmb
    p.CalculateSingleHour(72, test::NightWeather(10), b);
    EXPECT_EQ(p.SensLoad(), 0.0f);
    EXPECT_EQ(p.PrevHtGain(), 0.0f);
    EXPECT_EQ(p.PrevLoad(), 0.0f);
}

TEST(FloorTest, AboveUnconditionedSpaceAndDegenerateLineKeepsHistory) {
    const CSLBuilding b = test::Building(70);
    CSLFloor f;
    f.SetFloorType(m44::FloorType::AboveUnconditioned);
    f.SetArea(500);
    f.SetFloorUvalue(0.2f);
    SetUnconditioned(f);
    for (int h = 0; h < 300; ++h) f.CalculateSingleHour(70, test::NightWeather(25), b);
    EXPECT_NEAR(f.SensLoad(), 0.2 * 500 * (60 - 70), 1e-2);
    const float prev = f.PrevLoad();
    f.SetMaxAmb(0);
    f.CalculateSingleHour(70, test::NightWeather(25), b);
    EXPECT_EQ(f.SensLoad(), 0.0f);
    EXPECT_EQ(f.PrevLoad(), prev);  // unlike the partition
}

TEST(FloorTest, OtherTypesReportZeroOrKeepTheirLoad) {
    const CSLBuilding b = test::Building(70);
    CSLFloor f;
    f.SetArea(500);
    f.SetFloorUvalue(0.2f);
    f.SetPerimeter(60);
    f.SetSoilConductivity(0.8f);
    f.SetFloorType(m44::FloorType::AboveConditioned);
    f.CalculateSingleHour(70, test::NightWeather(0), b);
    EXPECT_EQ(f.SensLoad(), 0.0f);
    f.SetFloorType(m44::FloorType::SlabOnGrade);
    f.CalculateSingleHour(70, test::NightWeather(0), b);
    const float slab = f.SensLoad();
    EXPECT_LT(slab, 0.0f);
    f.SetFloorType(m44::KindFromStored<m44::FloorType>(5));
    f.CalculateSingleHour(70, test::NightWeather(90), b);
    EXPECT_EQ(f.SensLoad(), slab);
    CSLFloor fresh;
    fresh.SetFloorType(m44::KindFromStored<m44::FloorType>(5));
    fresh.CalculateSingleHour(70, test::NightWeather(90), b);
    EXPECT_EQ(fresh.SensLoad(), 0.0f);
}

// Heat flow from a slab edge through soil of conductivity k along quarter-circle paths:
// integrating dr / (R + pi r / k) over the path length gives (k / pi) ln((pi a / k + R) / R)
// per unit of perimeter and of temperature difference.
double SlabEdgeFactor(double k, double a, double r) {
    return k / M_PI * std::log((M_PI / k * a + r) / r);
}

TEST(FloorTest, SlabOnGradeLossPerUnitPerimeter) {
    const struct {
        float area, perimeter, k, floorU, edgeR, outdoor;
    } cases[] = {
        {2000, 180, 0.8f, 1.0f, 0, 0},
        {10000, 400, 1.2f, 0.5f, 5, 20},
        {900, 120, 0.5f, 2.0f, 10, 95},
    };
    const CSLBuilding b = test::Building(70);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        CSLFloor f;
        f.SetFloorType(m44::FloorType::SlabOnGrade);
        f.SetArea(c.area);
        f.SetPerimeter(c.perimeter);
        f.SetSoilConductivity(c.k);
        f.SetFloorUvalue(c.floorU);
        f.SetEdgeInsulRvalue(c.edgeR);
        f.CalculateSingleHour(70, test::NightWeather(c.outdoor), b);  // no lag: first hour
        const double r = 1.0 / 6 + 1.64 + c.edgeR + 1.0 / c.floorU;
        const double expected =
            SlabEdgeFactor(c.k, c.area / c.perimeter, r) * c.perimeter * (c.outdoor - 70.0);
        EXPECT_NEAR(f.SensLoad(), expected, 1e-4 * std::fabs(expected) + 1e-3);
    }
    // Edge insulation cuts the loss.
    CSLFloor bare, insulated;
    for (CSLFloor* f : {&bare, &insulated}) {
        f->SetFloorType(m44::FloorType::SlabOnGrade);
        f->SetArea(2000);
        f->SetPerimeter(180);
        f->SetSoilConductivity(0.8f);
        f->SetFloorUvalue(1);
    }
    insulated.SetEdgeInsulRvalue(10);
    bare.CalculateSingleHour(70, test::NightWeather(0), b);
    insulated.CalculateSingleHour(70, test::NightWeather(0), b);
    EXPECT_LT(std::fabs(insulated.SensLoad()), 0.6 * std::fabs(bare.SensLoad()));
}

TEST(FloorTest, SlabOnGradeWithoutPerimeterOrSoilReportsZero) {
    const CSLBuilding b = test::Building(70);
    for (int missing = 0; missing < 4; ++missing) {
        CSLFloor f;
        f.SetFloorType(m44::FloorType::SlabOnGrade);
        f.SetArea(missing == 0 ? 0.0f : 1000.0f);
        f.SetPerimeter(missing == 1 ? 0.0f : 100.0f);
        f.SetSoilConductivity(missing == 2 ? 0.0f : 0.8f);
        f.SetFloorUvalue(missing == 3 ? 0.0f : 1.0f);
        f.CalculateSingleHour(70, test::NightWeather(0), b);
        EXPECT_EQ(f.SensLoad(), 0.0f) << missing;
    }
}

TEST(FloorTest, BelowGradeWallAndFloorBands) {
    const CSLBuilding b = test::Building(70);
    auto basement = [&](float insulDepth, float wallDepth) {
        CSLFloor f;
        f.SetFloorType(m44::FloorType::SlabBelowGrade);
        f.SetArea(1600);
        f.SetPerimeter(160);
        f.SetSoilConductivity(0.8f);
        f.SetFloorUvalue(1.0f);
        f.SetWallUvalue(0.5f);
        f.SetWallInsulRvalue(8);
        f.SetInsulDepth(insulDepth);
        f.SetWallDepth(wallDepth);
        f.CalculateSingleHour(70, test::NightWeather(10), b);
        return static_cast<double>(f.SensLoad());
    };
    // Closed form of the two wall bands (insulated to dI, bare below) and the floor beyond.
    const double k = 0.8, s = M_PI / k, rw = 2.0, dT = 10.0 - 70.0, P = 160, a = 10;
    auto expected = [&](double dI, double depth) {
        const double b1 = std::log(s * dI / 2 + 1.0 / 6 + 8 + rw) - std::log(1.0 / 6 + 8 + rw);
        const double b2 =
            std::log(s * depth / 2 + 1.0 / 6 + rw) - std::log(s * dI / 2 + 1.0 / 6 + rw);
        const double rf = 1.0 + 1.0 / 6;
        const double floor =
            (std::log((depth / 2 + a) * s + rf) - std::log(s * depth / 2 + rf)) * dT * P / s;
        return (b1 + b2) * 2 * dT * P / s + floor;
    };
    EXPECT_NEAR(basement(2, 8), expected(2, 8), 1e-3 * std::fabs(expected(2, 8)));
    EXPECT_NEAR(basement(8, 8), expected(8, 8), 1e-3 * std::fabs(expected(8, 8)));
    // Insulation deeper than the wall is insulation down to the wall's foot.
    EXPECT_NEAR(basement(12, 8), basement(8, 8), 1e-3);
    EXPECT_LT(std::fabs(basement(8, 8)), std::fabs(basement(2, 8)));
}

TEST(FloorTest, BelowGradeDivisionByZeroRaisesTheFloorsEvent) {
    const CSLBuilding b = test::Building(70);
    for (int zero = 0; zero < 3; ++zero) {
        CSLFloor f;
        test::ErrorLog log;
        log.Listen(f.OnError);
        f.SetFloorType(m44::FloorType::SlabBelowGrade);
        f.SetArea(1600);
        f.SetPerimeter(160);
        f.SetWallDepth(8);
        f.SetSoilConductivity(zero == 0 ? 0.0f : 0.8f);
        f.SetWallUvalue(zero == 1 ? 0.0f : 0.5f);
        f.SetFloorUvalue(zero == 2 ? 0.0f : 1.0f);
        f.CalculateSingleHour(70, test::NightWeather(10), b);
        ASSERT_EQ(log.events.size(), 1u) << zero;
        EXPECT_EQ(log.events[0].Number, errDivByZero);
        EXPECT_TRUE(log.Has("CSLFloor", "CalculateSingleHour()"));
    }
}

}  // namespace
}  // namespace m44::spaceload
