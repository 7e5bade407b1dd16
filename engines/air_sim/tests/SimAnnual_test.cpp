// Every system type through a synthetic year: no errors, finite outputs, and the sensible and
// latent balance of the hour closing in every hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "engines/air_sim/tests/SimBalance.h"
#include "engines/air_sim/tests/SimTestSystem.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44 {
namespace {

using testing_airsim::AllCoilsAvailable;
using testing_airsim::BalanceOfHour;
using testing_airsim::BuildSystem;
using testing_airsim::ErrorLog;
using testing_airsim::HourBalance;
using testing_airsim::HourOfYear;
using testing_airsim::SyntheticHour;
using testing_airsim::TestEngine;

bool AllFinite(const TestEngine& e) {
    const SimSeo& o = e.Outputs();
    const float* p = &o.SeoTCoolIn;
    const std::size_t n = sizeof(SimSeo) / sizeof(float);
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

// Each type with and without infiltration: without it the latent gain of an hour in which no
// air reaches a zone has no stream at all, and must be reported as not removed.
class SimYear : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(SimYear, RunsAYearWithTheAirLoopInBalance) {
    const auto [type, infiltration] = GetParam();
    const int zones = type == 6 ? 1 : 4;  // tempering ventilation serves one zone
    TestEngine e;
    BuildSystem(e, type, zones);
    // Every type with duct gain and leakage, VVT too: its leaking and bypass air rejoins the
    // return at a humidity of its own.
    e.ASSupplyDuctHeatGain(3.0f);
    e.ASSupplyDuctLeakRate(4.0f);
    ErrorLog log;
    log.Attach(e.OnError);
    SimBoolArray reheat(1, zones), unitHeat(1, zones);
    for (int i = 1; i <= zones; ++i) {
        reheat(i) = SimTrue;
        unitHeat(i) = SimFalse;
    }
    // 50 cfm of infiltration per zone: its moisture comes in with the latent gain and leaves
    // at the zone's humidity.
    const float latUA = infiltration ? e.RhoHfg() * 50.0f * static_cast<float>(zones) : 0.0f;
    int loadedHours = 0, failed = 0, over = 0, overLatent = 0;
    double worst = 0, worstLatent = 0;
    for (int hour = 0; hour < 8760; ++hour) {
        const SyntheticHour s = HourOfYear(hour);
        AllCoilsAvailable(e);
        float sysSens = 0;
        for (int i = 1; i <= zones; ++i) {
            CCurrentZoneState& c = e.Curr()(i);
            c.Qz(s.zoneLoad * (0.8f + 0.1f * static_cast<float>(i)));
            c.InfilCFM(50);
            c.CO2Generation(s.occupied ? 0.0021f : 0.0f);
            sysSens += c.Qz();
        }
        const float sysLat = s.latent * static_cast<float>(zones) + latUA * s.wamb;
        if (!e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 28, sysSens, sysLat, latUA,
                         unitHeat, reheat, s.plenum, 1)) {
            ++failed;
            continue;
        }
        ASSERT_TRUE(AllFinite(e)) << "hour " << hour;
        const HourBalance b = BalanceOfHour(e, sysLat, latUA);
        // Sensible: every coil reports the heat it gives the air however small the change,
        // and the zones are given the air their decks deliver (duct gain included), so the
        // hour closes to 1e-4 of its largest term (float sums of terms up to 100,000 Btu/h
        // round at 1e-6 of them; the neutral temperature settles at 0.001 F, 4.3 Btu/h over
        // 4,000 cfm of neutral air, below 1e-4 of the ventilation term of such an hour), and
        // to 1 Btu/h for each coil and zone heater, whose load below 1 Btu/h is reported as
        // none: four central coils and two per zone.
        const double floor = 4.0 + 2.0 * zones;
        if (b.sensible.sum > 1000.0) ++loadedHours;
        if (std::fabs(b.sensible.residual) > 1e-4 * b.sensible.largest + floor) {
            ++over;
            if (over <= 3)
                ADD_FAILURE() << "hour " << hour << ": sensible residual " << b.sensible.residual
                              << " Btu/h of " << b.sensible.largest;
        }
        worst = std::max(worst, std::fabs(b.sensible.residual) / std::max(b.sensible.largest, 1.0));
        // Latent: every stream is solved to its fixed point, so the hour closes to 1e-4 of its
        // largest term (float sums of terms up to 20,000 Btu/h round at 1e-6 of them; the
        // humidity is solved to 2e-6 of itself), and to the float resolution of the moisture
        // the supply air carries (2e-6 of it, some 0.4 Btu/h at 4,000 cfm), which the net
        // terms are differences of.
        const double carried = 2e-6 * e.RhoHfg() * e.SeoVFan1() * e.SeoWReturn();
        // Held in every type, tight ones too: zones at saturation have a second state. The
        // air the supply ducts leak into the return takes its humidity from the zones'
        // balance before saturation capped it; a zone held at saturation gives back the capped
        // humidity whatever air reached it, so a loop judged by that humidity alone stopped
        // as soon as it repeated, while the leakage still carried the moisture of an earlier
        // pass's saturation, at that pass's zone temperature. In a tight system's night hours,
        // where only the hot deck recirculates return air into saturated zones and nothing
        // leaves but condensate, the moisture came back in the supply and the zones condensed
        // it on top of the gain: up to 4.3 % more water reported as unremoved than the
        // 800 Btu/h the zones gave, more the more air the hot deck moves (the single-zone
        // system 0.13 %, the dual decks 0.06 %, too much or too little).
        const double rel = std::fabs(b.latent.residual) / std::max(b.latent.largest, 1.0);
        if (std::fabs(b.latent.residual) > 1e-4 * std::max(b.latent.largest, 1.0) + carried) {
            ++overLatent;
            if (overLatent <= 3)
                ADD_FAILURE() << "hour " << hour << ": latent residual " << b.latent.residual
                              << " Btu/h of " << b.latent.largest << " unremoved "
                              << e.LatentUnremoved();
        }
        worstLatent = std::max(worstLatent, rel);
        e.ResetInitialConditions();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(log.events.empty())
        << log.events.front().Method << " " << log.events.front().Description;
    EXPECT_EQ(over, 0) << "worst relative residual " << worst;
    EXPECT_EQ(overLatent, 0) << "worst relative latent residual " << worstLatent;
    EXPECT_GT(loadedHours, type == 6 ? 1500 : 3000);
}

INSTANTIATE_TEST_SUITE_P(
    AllSystemTypes, SimYear,
    ::testing::Combine(::testing::Range(static_cast<int>(SystemType::SingleZoneCAV),
                                        static_cast<int>(SystemType::ConvectiveCoolingHeating) + 1),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
        return "Type" + std::to_string(std::get<0>(info.param)) +
               (std::get<1>(info.param) ? "Infiltration" : "Tight");
    });

// The year of one system type as bytes: every hour's outputs and each zone's temperature,
// range and load, run with or without the zone analysis trying each zone first in the range
// it was last placed in.
std::string YearBytes(int type, bool firstTryLastRange) {
    const int zones = type == 6 ? 1 : 4;
    TestEngine e;
    BuildSystem(e, type, zones);
    e.FirstTryLastRange(firstTryLastRange);
    e.ASSupplyDuctHeatGain(3.0f);
    e.ASSupplyDuctLeakRate(type == 11 ? 0.0f : 4.0f);
    SimBoolArray reheat(1, zones), unitHeat(1, zones);
    for (int i = 1; i <= zones; ++i) {
        reheat(i) = SimTrue;
        unitHeat(i) = SimFalse;
    }
    std::string bytes;
    const auto add = [&](const void* p, std::size_t n) {
        bytes.append(static_cast<const char*>(p), n);
    };
    for (int hour = 0; hour < 8760; ++hour) {
        const SyntheticHour s = HourOfYear(hour);
        AllCoilsAvailable(e);
        float sysSens = 0;
        for (int i = 1; i <= zones; ++i) {
            CCurrentZoneState& c = e.Curr()(i);
            // Zones apart by a swing that changes from hour to hour, odd zones against even
            // ones, so that zones leave the range of their last hour and some heat while
            // others cool.
            const float swing =
                (i % 2 == 1 ? 1.0f : -1.0f) * 6000.0f * static_cast<float>(std::sin(0.7 * hour));
            c.Qz(s.zoneLoad * (0.8f + 0.1f * static_cast<float>(i)) + swing);
            c.InfilCFM(50);
            c.CO2Generation(s.occupied ? 0.0021f : 0.0f);
            sysSens += c.Qz();
        }
        const bool ok =
            e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 28, sysSens,
                        s.latent * static_cast<float>(zones), 0, unitHeat, reheat, s.plenum, 1);
        bytes += ok ? 'y' : 'n';
        add(&e.Outputs(), sizeof(SimSeo));
        for (int i = 1; i <= zones; ++i) {
            const CCurrentZoneState& c = e.Curr()(i);
            const float t = c.TZone(), q = c.Qz();
            const std::int16_t range = c.OpMode();
            add(&t, sizeof t);
            add(&q, sizeof q);
            add(&range, sizeof range);
        }
        e.ResetInitialConditions();
    }
    return bytes;
}

// Trying a zone first in its last range is a shortcut only: the year of every type is the
// year of the full search, byte for byte. A VVT zone, which iterates from its last
// temperature, must not take it.
class SimYearShortcut : public ::testing::TestWithParam<int> {};

TEST_P(SimYearShortcut, StoresTheBytesOfTheFullSearch) {
    const int type = GetParam();
    const std::string full = YearBytes(type, false), shortcut = YearBytes(type, true);
    ASSERT_EQ(full.size(), shortcut.size());
    const auto at = std::mismatch(full.begin(), full.end(), shortcut.begin()).first;
    const std::size_t hour = full.size() / 8760,
                      offset = static_cast<std::size_t>(at - full.begin());
    EXPECT_TRUE(at == full.end()) << "differs in hour " << offset / hour << " at byte "
                                  << offset % hour << " of its " << hour << " (outputs: 1 to "
                                  << sizeof(SimSeo) << ")";
}

INSTANTIATE_TEST_SUITE_P(
    AllSystemTypes, SimYearShortcut,
    ::testing::Range(static_cast<int>(SystemType::SingleZoneCAV),
                     static_cast<int>(SystemType::ConvectiveCoolingHeating) + 1),
    [](const ::testing::TestParamInfo<int>& info) { return "Type" + std::to_string(info.param); });

}  // namespace
}  // namespace m44
