// Test support: a design's central coil summary held to the heat balance of a zone of
// constant equipment heat G and nothing else (no envelope, people or duct gain), with or
// without outdoor air. Over the periodic design day the air carries off the equipment's heat,
// the supply fan's and what the outdoor air brings, so the cooling coil's hourly loads, less
// the heat coils and terminals give, add up to 24 (G + fan heat + outdoor air's sensible
// heat), its latent loads to the outdoor air's latent heat (none without outdoor air); the
// sized coil is its peak hour's load, no less than that mean, with state points that carry it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engines/design_load/CDesignLoad.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload::testing {

// The terminal a zone of the type takes.
inline SupplyTerminal TerminalOf(SystemType t) {
    switch (t) {
        case SystemType::VAV:
            return SupplyTerminal::VAVBox;
        case SystemType::DualDuctCAV:
            return SupplyTerminal::CAVMixingBox;
        case SystemType::FourPipeInduction:
            return SupplyTerminal::Induction;
        case SystemType::OneFanDualDuctVAV:
        case SystemType::TwoFanDualDuctVAV:
            return SupplyTerminal::VAVMixingBox;
        case SystemType::VVT:
            return SupplyTerminal::VVT;
        default:
            return SupplyTerminal::Diffuser;
    }
}

// The cooling coil summary of a designed (or loaded) `calc`: its design day's hourly loads (a
// month not designed has none, and fails the mean) average `mean` sensible and `meanLat`
// latent Btu/h within the share `tolerance` of each (a latent mean of none to 1 Btu/h over the
// day), the summary is its peak hour, and its state points carry its load within 1 % of
// `scale` Btu/h.
inline void ExpectCoolingCoilBalances(CDesignLoad& calc, double mean, double tolerance,
                                      double scale, double meanLat = 0.0) {
    const SSAirRecord& ss = calc.SSAir()->Struct();
    ASSERT_TRUE(ss.CoolCoilUsed != 0) << "no cooling coil summary";
    double sens = 0, lat = 0, peak = 0, peakLat = 0, terminal = 0;
    for (std::int16_t h = 0; h < 24; ++h) {
        const auto r = calc.DLAir()->SystemClgLoads(ss.CoolCoilMonth, h)->Struct();
        // The heat a coil or terminal gives the air (stored as a negative load) comes off the
        // cooling.
        sens += r.CoolCoilSens + r.TermClgSens + r.HeatCoilSens + r.ReheatSens + r.TermHtSens +
                r.SpaceHtSens;
        lat += r.CoolCoilLat;
        terminal += r.TermClgSens;
        if (h == ss.CoolCoilHour) {
            peak = r.CoolCoilSens;
            peakLat = r.CoolCoilLat;
        }
    }
    EXPECT_NEAR(sens / 24.0, mean, tolerance * mean);
    // A latent mean is held to the share and to what the stored humidity ratios resolve.
    EXPECT_NEAR(lat / 24.0, meanLat, tolerance * std::fabs(meanLat) + 1.0 / 24.0 + 1e-5 * scale);
    EXPECT_NEAR(ss.CoolCoilSens * 1000.0, peak, 1e-4 * peak + 0.5);
    // The central coil carries all of it but what the zones' own coils (induction units) take.
    EXPECT_GE(ss.CoolCoilSens * 1000.0, (mean - terminal / 24.0) * (1.0 - 0.005));
    EXPECT_NEAR((ss.CoolCoilTot - ss.CoolCoilSens) * 1000.0, peakLat, 1e-4 * peak + 1.0);
    EXPECT_NEAR(ss.CoolCoilSens * 1000.0,
                1.08 * ss.CoolCoilCFM * (ss.CoolCoilDBIn - ss.CoolCoilDBOut), 0.01 * scale);
}

}  // namespace m44::designload::testing
