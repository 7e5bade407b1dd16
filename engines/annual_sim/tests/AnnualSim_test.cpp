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

// A steady zone stores no moisture: whatever its people give off as vapour leaves through the
// cooling coil, however humid the zone gets. One zone with constant people (11 of them at
// 2,100 W sensible and 4,400 W latent in all, or 2 at 270 W + 550 W), a north wall of 1 ft2
// (so that the zone's drift inside its throttling range does not blur the sum), no outdoor
// air and no infiltration, a packaged DX unit holding its supply air at 50 F with
// its fan cycling or running, at a steady 84.9 F (29.4 C) or 115 F (46.1 C): over the year
// the coil's total load is the gains, the wall's conduction and the fan's heat.
TEST(AnnualHandBalance, ASteadyHumidZoneGivesItsMoistureToTheCoil) {
    struct Gains {
        float people, sensibleW, latentW;
    };
    constexpr double kBtuhPerW = 3.412141633;  // NIST
    constexpr float kWall = 1.0f;
    for (const float outdoor : {84.9f, 115.0f})
        for (const Gains g : {Gains{11.0f, 2100.0f, 4400.0f}, Gains{2.0f, 270.0f, 550.0f}})
            for (const bool cycled : {true, false}) {
                SCOPED_TRACE(::testing::Message()
                             << outdoor << " F, " << g.sensibleW << " W + " << g.latentW
                             << " W, fan " << (cycled ? "cycled" : "on"));
                AnnualFixture f;
                f.project.ConstantSimulationWeather(outdoor, 0.0f);
                const auto space =
                    f.project.WallOnlySpace(kWall, g.people, 0.0f, 0.0f, 0.0f,
                                            static_cast<float>(g.sensibleW * kBtuhPerW / g.people),
                                            static_cast<float>(g.latentW * kBtuhPerW / g.people));
                auto system = f.project.SingleZoneCav(space, 1500.0f, 0.0f, 0.3f, 60.0f);
                system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
                system->SizingData().SetCoolingSupplyTemp(50.0f);
                auto& cc = system->CoolingCoil();
                cc.SetSource(CoolingSource::AirCooledDX);
                cc.SetDesignValue(50.0f);
                cc.SetGrossCapacity(200.0f);
                cc.SetCompressorPower(15.0f);
                cc.SetDesignOAT(95.0f);
                cc.SetFanCycled(cycled);
                AnnualFixture::ChooseOutputs(*system, {1, 31, 151});
                auto calc = f.Make(system);
                ASSERT_TRUE(calc->Calculate())
                    << (f.errors.empty() ? "" : f.errors[0].Description + " " + f.errors[0].Method);
                items::WallData w;
                w.SetDatabase(f.project.Db());
                w.SetDataFile(f.project.Path("QZT42WAL.DAT"));
                w.Load(f.project.StandardWall());
                const double wall = w.OverallUValue() * kWall * (outdoor - 75.0);
                const double fan = AnnualFixture::YearSum(*system, 151) * 3412.141633;
                const double in = 8760.0 * ((g.sensibleW + g.latentW) * kBtuhPerW + wall) + fan;
                const double coil = AnnualFixture::YearSum(*system, 1) * 1000.0;
                EXPECT_NEAR(coil / in, 1.0, 0.002) << "coil " << coil << " Btu, in " << in;
                EXPECT_EQ(AnnualFixture::YearSum(*system, 31), 0.0);
            }
}

}  // namespace
}  // namespace m44::annualsim::testing
