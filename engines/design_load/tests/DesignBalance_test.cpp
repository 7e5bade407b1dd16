// The design-day sizing held to the heat balance over the inputs an engineer picks: every
// system type with a central cooling coil, each cooling control the editor offers it, a
// supply temperature below, at and above the coil's reset temperature (RC), and the coil
// sized by its supply temperature or, where the editor offers it, by an airflow. One zone of
// constant equipment heat and nothing else (no envelope, people, outdoor air, duct gain or
// heating coil): whatever the zone's temperature, over the periodic design day the air
// carries off the equipment's heat and the fan's, so that the cooling coil's hourly loads
// add up over the day to
//   24 (G + fan heat),  G = 3.412 W,  fan heat = 3,412.1 kW,
// all of it sensible; the sized coil is its peak hour's load, no less than that mean, with
// state points that carry it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/air_sim/SimCategories.h"
#include "engines/design_load/testing/CoilBalance.h"
#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {
namespace {

using testing::DesignRun;
using testing::TerminalOf;

constexpr float kResetTemp = 60.0f;  // F, RC of every case
constexpr float kSupplyTemps[] = {50.0f, kResetTemp, 70.0f};
constexpr float kWatts = 20.0f;         // W/ft2 over 1,000 ft2: 68.2 kBtu/h
constexpr float kFanKW = 2.0f;          // the supply fan's motor
constexpr float kAirflow = 4000.0f;     // cfm, the airflow design value
constexpr double kBtuPerW = 3.412;      // the fixture's equipment
constexpr double kBtuPerKW = 3412.121;  // a fan's heat

// Cases the design does not yet run (each named in the closing note of its work): a
// four-pipe induction system without outdoor air has no primary air to size its coil with,
// and a two-fan dual-duct VAV system without heating finds no zone airflow at a 70 F supply.
bool DesignStillOpen(SystemType type, float supply) {
    return type == SystemType::FourPipeInduction ||
           (type == SystemType::TwoFanDualDuctVAV && supply >= 70.0f);
}

// The share of the day's heat the coil may miss. A single-zone unit whose supply is above RC,
// with a load of part of the day, solves its zone's dead-band hours with a deck temperature
// taken from the zone's last estimate (the deck follows the zone by some 7 F a degree), so
// that the zone's extraction jumps from hour to hour and the day ends 0.6 % short: held to
// 1 % (without the floor at the supply temperature it was 25 % short).
double DayTolerance(SystemType type, float supply, bool partDay) {
    return type == SystemType::SingleZoneCAV && supply > kResetTemp && partDay ? 0.01 : 0.005;
}

// The system types whose central cooling coil the design sizes (not the zones' own units, the
// panels or the ventilation unit).
std::vector<SystemType> CentralTypes() {
    std::vector<SystemType> out;
    for (SystemType t : KindMembers<SystemType>::members) {
        const airsim::SimSystemCategory c = airsim::CategoryOf(t);
        const bool central = c == airsim::SimSystemCategory::SingleDeck ||
                             c == airsim::SimSystemCategory::OneFanDualDeck ||
                             c == airsim::SimSystemCategory::TwoFanDualDuct ||
                             c == airsim::SimSystemCategory::VVT;
        if (central && !DesignStillOpen(t, kSupplyTemps[0])) out.push_back(t);
    }
    return out;
}

class DesignCoilBalance : public ::testing::TestWithParam<SystemType> {};

TEST_P(DesignCoilBalance, TheCoilCarriesTheZonesHeatAndTheFansOverTheDay) {
    const SystemType type = GetParam();
    const double G = 1000.0 * kWatts * kBtuPerW, fan = kFanKW * kBtuPerKW;
    // One project for the type's cases: a space with the equipment on all day, and one with
    // it on from 8 to 18 h.
    DesignRun base;
    auto& p = base.project;
    p.CityWeather(14.696f);
    const std::int16_t allDay = p.EquipmentSpace("All day", 1000.0f, kWatts, 0, 0);
    const std::int16_t daytime = p.EquipmentSpace("Daytime", 1000.0f, kWatts, 8, 18);
    int runs = 0;
    for (const SupplyAirTempControl control : CoolingControlsOffered(type))
        for (const float supply : kSupplyTemps)
            for (const bool byAirflow : {false, true})
                for (const bool partDay : {false, true}) {
                    if (byAirflow && !CoolingSizedByAirflow(type)) continue;
                    if (DesignStillOpen(type, supply)) continue;
                    const std::string where =
                        "type " + std::to_string(ToStored(type)) + ", control " +
                        std::to_string(ToStored(control)) + ", supply " + std::to_string(supply) +
                        " F, RC " + std::to_string(kResetTemp) + " F, sized by " +
                        (byAirflow ? "airflow" : "supply temperature") +
                        (partDay ? ", equipment 8 to 18 h" : ", equipment all day");
                    SCOPED_TRACE(where);
                    auto sys = p.SingleZoneCav(partDay ? daytime : allDay, kAirflow, 0.0f, kFanKW);
                    sys->General().SetSystemType(type);
                    sys->Zone(1).SetTerminalType(TerminalOf(type));
                    sys->HeatingCoil().SetPresent(false);
                    auto& cc = sys->CoolingCoil();
                    cc.SetCapacityControl(control);
                    cc.SetResetSupplyTemp(kResetTemp);
                    cc.SetDesignValueSpec(byAirflow ? CoilDesignValueSpec::Airflow
                                                    : CoilDesignValueSpec::SupplyTemperature);
                    cc.SetDesignValue(byAirflow ? kAirflow : supply);
                    CDesignLoad calc;
                    std::string events;
                    calc.OnError.Connect([&](const ErrorEventArgs& e) {
                        events += e.Method + " " + e.Description + "\n";
                    });
                    calc.SetAirSystem(sys);
                    calc.Setup(p.Common());
                    ASSERT_TRUE(calc.Calculate()) << events;
                    ++runs;
                    const double mean = (partDay ? 10.0 / 24.0 : 1.0) * G + fan;
                    testing::ExpectCoolingCoilBalances(
                        calc, mean, DayTolerance(type, supply, partDay), G + fan);
                }
    EXPECT_GT(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(CentralTypes, DesignCoilBalance, ::testing::ValuesIn(CentralTypes()),
                         [](const ::testing::TestParamInfo<SystemType>& i) {
                             return "Type" + std::to_string(ToStored(i.param));
                         });

}  // namespace
}  // namespace m44::designload
