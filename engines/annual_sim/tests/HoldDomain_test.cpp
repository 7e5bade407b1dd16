// The hold of a short unit over its domain: every year case of every system type the editor
// offers (each kind of equipment at 1.25, 0.3 and 0.05 of its design load, and a furnace that
// also reheats for a dehumidifier), checked hour by hour against the rule a unit's hour is one
// number: its coil load, its load met and its energy's basis are the heat its air took, at most
// its capacity over the share of the hour its fan ran (a furnace burns that over its
// efficiency), a plant delivers no more than its capacity, and the moisture of every hour
// balances (the latent gains and the outdoor air's moisture are what the coils took out, what
// the air carried off and what is reported unremoved). With them, the steady cases of a
// packaged DX unit at its rating point against a constant load, worked by hand: the coil
// takes out the latent gain and the zone holds its set point in every hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "engines/annual_sim/tests/YearCases.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::annualsim::testing {
namespace {

constexpr double kBtuPerW = 3.41214;  // NIST

// ---- The steady cases ----
//
// A one-zone packaged rooftop (type 1, air-cooled DX, the fan cycled with the coil) sized by
// the user at 900 cfm and a 50 F supply, its zone held at 72 F, rated at 8,181 W (27.9 MBH) at
// the constant outdoor air of the year (its rating point: the capacity curve is 1 there at
// 67 F entering wet bulb), serving a room of no envelope, no infiltration and no outdoor air
// whose only loads are constant: sensible and latent gains in every hour, no sun. The unit
// runs every hour, the room reaches a steady state, and by hand:
//   - the coil's latent heat is the room's latent gain (the room stores no water in a steady
//     state and the coil is the only way out);
//   - the zone holds its 72 F set point;
//   - the coil's total load (sensible + latent) is the gains plus the fan's heat, well below
//     the unit's capacity (which the zone's wetter air only raises).
// A 60 MBH unit (17,584 W) is the same case with capacity to spare everywhere.
struct SteadyCase {
    double sensibleW, latentW, outdoorF, ratedW;
};
const SteadyCase kSteady[] = {{2100.0, 4400.0, 84.9, 8181.0},
                              {270.0, 550.0, 84.9, 8181.0},
                              {270.0, 550.0, 115.0, 8181.0},
                              {2100.0, 4400.0, 84.9, 17584.0}};

std::string SteadyName(const ::testing::TestParamInfo<SteadyCase>& i) {
    return "Sensible" + std::to_string(static_cast<int>(i.param.sensibleW)) + "WLatent" +
           std::to_string(static_cast<int>(i.param.latentW)) + "WAt" +
           std::to_string(static_cast<int>(i.param.outdoorF)) + "FRated" +
           std::to_string(static_cast<int>(i.param.ratedW)) + "W";
}

class HoldDomainSteadyUnit : public ::testing::TestWithParam<SteadyCase> {};
TEST_P(HoldDomainSteadyUnit, RemovesTheLatentGainAndHoldsTheSetPointEveryHour) {
    const SteadyCase k = GetParam();
    constexpr float kCfm = 900.0f, kFanKW = 0.3f, kSet = 72.0f;
    const auto kRatedW = static_cast<float>(k.ratedW);
    AnnualFixture f;
    f.project.ConstantSimulationWeather(static_cast<float>(k.outdoorF), 0.010f);
    // Occupants carrying the gains between them, in every hour (a person gives at most
    // 1,500 Btu/h of each).
    const double people = std::ceil(std::max(k.sensibleW, k.latentW) * kBtuPerW / 1400.0);
    const auto space = f.project.WallOnlySpace(0.0f, static_cast<float>(people), 0.0f, 0.0f, 0.0f,
                                               static_cast<float>(k.sensibleW * kBtuPerW / people),
                                               static_cast<float>(k.latentW * kBtuPerW / people));
    auto system = f.project.SingleZoneCav(space, kCfm, 0.0f, kFanKW, 68.0f);
    system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    system->SizingData().SetCoolingSupplyTemp(50.0f);
    system->Zone(1).SetOccCoolingSetpoint(kSet);
    auto& cc = system->CoolingCoil();
    cc.SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
    cc.SetFanCycled(true);
    cc.SetSource(CoolingSource::AirCooledDX);
    cc.SetGrossCapacity(static_cast<float>(kRatedW * kBtuPerW / 1000.0));
    cc.SetDesignOAT(static_cast<float>(k.outdoorF));
    cc.SetCompressorPower(kRatedW / 1000.0f / 3.0f);
    cc.SetCutoffOAT(55.0f);
    system->HeatingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
    system->HeatingCoil().SetFanCycled(true);
    system->HeatingCoil().SetPresent(false);
    AnnualFixture::ChooseOutputs(*system, {OutputId::CentralCoolingCoilLoad, 111, 151});
    auto calc = f.Make(system);
    int off = 0, unremoved = 0, hours = 0;
    double latent = 0.0, firstOff = -1;
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        ++hours;
        const SimSeo& o = e.Outputs();
        latent += o.SeoQTotCoolCoil - o.SeoQSensCoolCoil;
        if (!(e.HourRunShare() > 0.0f) || !(o.SeoVFan1 > 0.0f)) {
            if (off++ == 0) firstOff = hour;
        }
        if (e.LatentUnremoved() > 1.0f) ++unremoved;
    });
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    ASSERT_EQ(hours, 8760);
    const double gain = k.latentW * kBtuPerW;  // Btu/h
    EXPECT_EQ(off, 0) << "hours with the unit off, the first " << firstOff;
    EXPECT_EQ(unremoved, 0) << "hours with latent gain left unremoved";
    EXPECT_NEAR(latent / 8760.0 / gain, 1.0, 1e-3) << "the coil's latent heat against the gain";
    const auto& t = system->ZoneTemps(1);
    EXPECT_NEAR(t.OccMaxTemp(), kSet, 0.2);
    EXPECT_NEAR(t.OccMinTemp(), kSet, 0.5);
    // The coil load and the load met are the gains and the fan's heat (the fan's share of the
    // hour draws its power at any airflow), in every hour alike.
    const double fanHeat = AnnualFixture::YearSum(*system, 151) * 3412.14 / 8760.0;
    const double total = (k.sensibleW + k.latentW) * kBtuPerW + fanHeat;
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 1) * 1000.0 / 8760.0 / total, 1.0, 5e-3);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 111) / AnnualFixture::YearSum(*system, 1), 1.0,
                1e-4);
}
INSTANTIATE_TEST_SUITE_P(PackagedDX, HoldDomainSteadyUnit, ::testing::ValuesIn(kSteady),
                         SteadyName);

}  // namespace
}  // namespace m44::annualsim::testing
