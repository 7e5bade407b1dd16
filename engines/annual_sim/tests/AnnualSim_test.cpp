// The annual simulation against hand energy balances of a one-space single-zone CAV system.
#include <gtest/gtest.h>

#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "platform/items/AssemblyData.h"

namespace m44::annualsim::testing {
namespace {

// One space of 400 ft2 of wall with people at 250 Btu/h sensible, lights, equipment and 50 cfm
// of infiltration in every hour, in a single-zone CAV system of 2000 cfm.
struct Loads {
    float people, lightsW, equipW, ventCfm, fanKW;
};
struct HandBalance : AnnualFixture {
    static constexpr float kWall = 400.0f, kInfil = 50.0f, kCfm = 2000.0f;
    static constexpr float kCoolSetpoint = 75.0f, kHeatSetpoint = 74.0f;
    Loads L;
    std::shared_ptr<items::AirSystemData> system;
    float U = 0.0f;
    HandBalance(float outdoor, Loads loads) : L(loads) {
        project.ConstantSimulationWeather(outdoor, 0.0f);
        const auto space = project.WallOnlySpace(kWall, L.people, L.lightsW, L.equipW, kInfil);
        system = project.SingleZoneCav(space, kCfm, L.ventCfm, L.fanKW, kHeatSetpoint);
        ChooseOutputs(*system, {1, 31, 151, 1001, 1002});
        items::WallData w;
        w.SetDatabase(project.Db());
        w.SetDataFile(project.Path("QZT42WAL.DAT"));
        w.Load(project.StandardWall());
        U = w.OverallUValue();
    }
    // Btu/h that the air side must remove (positive) or add (negative) at a zone held at
    // `zone`: conduction, people, lights and equipment, outdoor air and infiltration, fan.
    double HandHourly(float outdoor, float zone) const {
        const double dT = outdoor - zone;
        return U * kWall * dT + L.people * 250.0 + (L.lightsW + L.equipW) * 3.412121 +
               1.08 * (L.ventCfm + kInfil) * dT + 3412.121 * L.fanKW;
    }
};

TEST(AnnualHandBalance, CoolingCoilMeetsTheYearAt95F) {
    HandBalance f(95.0f, {10.0f, 2000.0f, 1000.0f, 100.0f, 2.0f});
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate())
        << (f.errors.empty() ? "" : f.errors[0].Description + " " + f.errors[0].Method);
    const double coil = HandBalance::YearSum(*f.system, 1) * 1000.0;  // Btu
    const double hand = 8760.0 * f.HandHourly(95.0f, HandBalance::kCoolSetpoint);
    EXPECT_NEAR(coil / hand, 1.0, 0.01) << "coil " << coil << " hand " << hand;
    EXPECT_NEAR(HandBalance::YearSum(*f.system, 151), 8760.0 * 2.0, 8760.0 * 2.0 * 0.001);
    EXPECT_NEAR(HandBalance::YearSum(*f.system, 1001), 8760.0 * 2.0, 1.0);
    EXPECT_NEAR(HandBalance::YearSum(*f.system, 1002), 8760.0 * 1.0, 1.0);
    EXPECT_NEAR(HandBalance::YearSum(*f.system, 31), 0.0, 1.0);
}

TEST(AnnualHandBalance, HeatingCoilMeetsTheYearAt20F) {
    HandBalance f(20.0f, {2.0f, 500.0f, 0.0f, 300.0f, 0.5f});
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    const double coil = HandBalance::YearSum(*f.system, 31) * 1000.0;
    // The heating coil makes up what the gains and the fan do not.
    const double hand = -8760.0 * f.HandHourly(20.0f, HandBalance::kHeatSetpoint);
    EXPECT_NEAR(coil / hand, 1.0, 0.01) << "coil " << coil << " hand " << hand;
    EXPECT_NEAR(HandBalance::YearSum(*f.system, 1), 0.0, 1.0);
}

}  // namespace
}  // namespace m44::annualsim::testing
