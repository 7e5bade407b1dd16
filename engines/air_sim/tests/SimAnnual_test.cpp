// Every system type through a synthetic year: no errors, finite outputs, and the sensible
// energy balance of the air loop closing in every hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engines/air_sim/tests/SimTestSystem.h"

namespace m44 {
namespace {

using testing_airsim::AllCoilsAvailable;
using testing_airsim::BuildSystem;
using testing_airsim::ErrorLog;
using testing_airsim::HourOfYear;
using testing_airsim::SyntheticHour;
using testing_airsim::TestEngine;

constexpr double kBtuPerKW = 3412.14;  // Btu/h per kW

// The sensible balance of one hour, from the engine's outputs. The steady-flow energy
// equation over the air loop (supply decks -> zones -> return and plenum -> return fan ->
// mixing with outdoor air -> fans and coils -> ducts -> supply decks): the heat the air takes
// up must equal the heat the coils remove, so
//   zone gains + plenum gain + fan heat + duct gain + ventilation load + heating = cooling,
// where zone gains = 1.08 (sum of zone airflow x zone temperature - deck airflow x deck
// temperature), the ventilation load is outdoor air in less exhaust out, and air that reaches
// the zones at the neutral temperature (bypass decks, VVT ventilation-only air) enters at
// the supply fan's leaving temperature. Zone units balance per zone between the unit's
// mixed air and its supply air; convective panels meet the zone loads with their coils.
struct Balance {
    double residual = 0;  // Btu/h
    double scale = 0;     // sum of the magnitudes of the terms, Btu/h
};

Balance HourBalance(TestEngine& e, int type, int zones) {
    const SimSeo& o = e.Outputs();
    const double k = e.RhoCp();
    Balance b;
    if (type >= 12 && type <= 16) {
        double gains = 0, coolSens = 0;
        for (int i = 1; i <= zones; ++i) {
            const CCurrentZoneState& c = e.Curr()(i);
            gains += k * c.VZone() * (c.TZone() - c.HeatCoilDBOut());
            coolSens += c.CoolCoilSens();
        }
        const double fans = kBtuPerKW * o.SeoPTermFan;
        b.residual = gains + o.SeoQVentSens + fans + o.SeoQTermHeat - coolSens;
        b.scale = std::fabs(gains) + std::fabs(o.SeoQVentSens) + fans + o.SeoQTermHeat + coolSens;
        return b;
    }
    if (type == 17) {
        double loads = 0;
        for (int i = 1; i <= zones; ++i) loads += e.Curr()(i).Qz();
        b.residual = loads - o.SeoQSensCoolCoil + o.SeoQSpaceHeat;
        b.scale = std::fabs(loads) + o.SeoQSensCoolCoil + o.SeoQSpaceHeat;
        return b;
    }
    const double fans = kBtuPerKW * (o.SeoPFan1 + o.SeoPFan2 + o.SeoPReturnFan);
    const double plenum = k * o.SeoVReturn * (o.SeoTPlen - o.SeoTReturn);
    const double coils =
        o.SeoQHeat + o.SeoQPreheat + o.SeoQReheat - o.SeoQSensCoolCoil - o.SeoQSensPrecool;
    double gains = 0;
    if (type == 6) {
        gains = k * o.SeoVColdDeck * (o.SeoTReturn - o.SeoTColdDeck);
    } else {
        double vt = 0, v = 0;
        for (int i = 1; i <= zones; ++i) {
            vt += e.Curr()(i).VPrimary() * e.Curr()(i).TZone();
            v += e.Curr()(i).VPrimary();
        }
        const double neutralAir = v - o.SeoVColdDeck - o.SeoVHotDeck;
        gains = k * (vt - o.SeoVColdDeck * o.SeoTColdDeck - o.SeoVHotDeck * o.SeoTHotDeck -
                     neutralAir * o.SeoTFan1);
    }
    b.residual = gains + plenum + fans + o.SeoQDuctHeat + o.SeoQVentSens + coils;
    b.scale = std::fabs(gains) + std::fabs(plenum) + fans + std::fabs(o.SeoQDuctHeat) +
              std::fabs(o.SeoQVentSens) + std::fabs(coils);
    return b;
}

bool AllFinite(const TestEngine& e) {
    const SimSeo& o = e.Outputs();
    const float* p = &o.SeoTCoolIn;
    const std::size_t n = sizeof(SimSeo) / sizeof(float);
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

class SimYear : public ::testing::TestWithParam<int> {};

TEST_P(SimYear, RunsAYearWithTheAirLoopInBalance) {
    const int type = GetParam();
    const int zones = type == 6 ? 1 : 4;  // tempering ventilation serves one zone
    TestEngine e;
    BuildSystem(e, type, zones);
    e.ASSupplyDuctHeatGain(3.0f);
    e.ASSupplyDuctLeakRate(type == 11 ? 0.0f : 4.0f);
    ErrorLog log;
    log.Attach(e.OnError);
    SimBoolArray reheat(1, zones), unitHeat(1, zones);
    for (int i = 1; i <= zones; ++i) {
        reheat(i) = SimTrue;
        unitHeat(i) = SimFalse;
    }
    int loadedHours = 0, failed = 0, over = 0;
    double worst = 0;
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
        if (!e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 28, sysSens,
                         s.latent * static_cast<float>(zones), 0, unitHeat, reheat, s.plenum, 1)) {
            ++failed;
            continue;
        }
        ASSERT_TRUE(AllFinite(e)) << "hour " << hour;
        const Balance b = HourBalance(e, type, zones);
        // A heating coil asked for a rise of 0.125 F or less raises the air but reports no
        // load; that much heat per cfm of fan air is allowed on top of 1 % of the terms.
        const double threshold = 1.08 * e.SeoVFan1() * 0.125;
        const double allowed = 0.01 * std::max(b.scale, 1000.0) + threshold;
        if (b.scale > 1000.0) ++loadedHours;
        if (std::fabs(b.residual) > allowed) ++over;
        worst = std::max(worst, std::fabs(b.residual) / std::max(b.scale, 1000.0));
        e.ResetInitialConditions();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(log.events.empty())
        << log.events.front().Method << " " << log.events.front().Description;
    EXPECT_EQ(over, 0) << "worst relative residual " << worst;
    EXPECT_GT(loadedHours, type == 6 ? 1500 : 3000);
}

INSTANTIATE_TEST_SUITE_P(AllSystemTypes, SimYear, ::testing::Range(1, 18),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Type" + std::to_string(info.param);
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

INSTANTIATE_TEST_SUITE_P(AllSystemTypes, SimYearShortcut, ::testing::Range(1, 18),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Type" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace m44
