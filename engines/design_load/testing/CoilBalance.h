// Test support: a design's central coil summary held to the heat balance of a zone of
// constant equipment heat G and nothing else (no envelope, people, outdoor air or duct gain).
// Over the periodic design day the air carries off the equipment's heat and the supply fan's,
// so the cooling coil's hourly loads, less the heat coils and terminals give, add up to 24
// (G + fan heat), all sensible; the sized coil
// is its peak hour's load, no less than that mean, with state points that carry it.
#pragma once

#include <gtest/gtest.h>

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
// month not designed has none, and fails the mean) average `mean`
// Btu/h within the share `tolerance` of it, none latent, the summary is its peak hour, and its
// state points carry its load within 1 % of `scale` Btu/h.
inline void ExpectCoolingCoilBalances(CDesignLoad& calc, double mean, double tolerance,
                                      double scale) {
    const SSAirRecord& ss = calc.SSAir()->Struct();
    ASSERT_TRUE(ss.CoolCoilUsed != 0) << "no cooling coil summary";
    double sens = 0, lat = 0, peak = 0;
    for (std::int16_t h = 0; h < 24; ++h) {
        const auto r = calc.DLAir()->SystemClgLoads(ss.CoolCoilMonth, h)->Struct();
        // The heat a coil or terminal gives the air (stored as a negative load) comes off the
        // cooling.
        sens += r.CoolCoilSens + r.TermClgSens + r.HeatCoilSens + r.ReheatSens + r.TermHtSens +
                r.SpaceHtSens;
        lat += r.CoolCoilLat;
        if (h == ss.CoolCoilHour) peak = r.CoolCoilSens;
    }
    EXPECT_NEAR(sens / 24.0, mean, tolerance * mean);
    EXPECT_NEAR(lat, 0.0, 1.0);
    EXPECT_NEAR(ss.CoolCoilSens * 1000.0, peak, 1e-4 * peak + 0.5);
    EXPECT_GE(ss.CoolCoilSens * 1000.0, mean * (1.0 - 0.005));
    EXPECT_NEAR(ss.CoolCoilTot, ss.CoolCoilSens, 1e-3);
    EXPECT_NEAR(ss.CoolCoilSens * 1000.0,
                1.08 * ss.CoolCoilCFM * (ss.CoolCoilDBIn - ss.CoolCoilDBOut), 0.01 * scale);
}

}  // namespace m44::designload::testing
