// The share of the hour a cycled fan runs, taken over every supply terminal kind: a zone the
// central air cools asks for its part of the hour; a VVT zone is left out, its fractions
// being the VVT analysis's own, so that a system of VVT zones alone leaves the fan off.
#include <gtest/gtest.h>

#include "engines/air_sim/tests/SimTestSystem.h"

namespace m44 {
namespace {

using testing_airsim::BuildSystem;
using testing_airsim::TestEngine;

TEST(SimCycleRatios, EveryTerminalButVVTAsksForItsShareOfTheHour) {
    for (const SupplyTerminal term : KindMembers<SupplyTerminal>::members) {
        SCOPED_TRACE(ToStored(term));
        TestEngine e;
        BuildSystem(e, 8, 1);
        e.SizeWorkArrays();
        e.SetDeckTemps(55, 95);
        e.Sei()(1).TermType(term);
        CCurrentZoneState& z = e.Curr()(1);
        z.TZone(75);
        z.OpMode(SimRangeCooling);
        // A quarter of what 1000 cfm at 20 F below the room removes in the hour.
        z.ER(0.25f * 1000.0f * e.RhoCp() * 20.0f);
        SimBoolArray off(1, 1);
        off(1) = SimFalse;
        std::int16_t fan = SimFanCycled;
        float cr = 0, hr = 0, bypass = 0;
        e.Terminals(true, fan, 75, 75, off, off, 1000, 0, cr, hr, bypass);
        if (term == SupplyTerminal::VVT) {
            EXPECT_EQ(fan, SimFanOff);
            EXPECT_EQ(cr, 1.0f);
        } else {
            EXPECT_EQ(fan, SimFanCycled);
            EXPECT_NEAR(cr, 0.25f, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace m44
