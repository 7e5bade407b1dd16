// An hour of the engine allocates nothing once the engine is set up: the global allocator is
// counted around the hourly calls.
#include <gtest/gtest.h>

#include "engines/air_sim/tests/SimTestSystem.h"
#include "platform/runtime/testing/CountingAllocator.h"

namespace m44 {
namespace {

using testing_airsim::AllCoilsAvailable;
using testing_airsim::BuildSystem;
using testing_airsim::HourOfYear;

TEST(SimAllocation, AnHourAllocatesNothing) {
    for (const int type : {1, 4, 8, 10, 11, 12, 6, 17}) {
        const int zones = type == 6 ? 1 : 4;
        CSimEngine e;
        BuildSystem(e, type, zones);
        e.ASVentCommonSys(type >= 12);
        SimBoolArray reheat(1, zones), unitHeat(1, zones);
        for (int i = 1; i <= zones; ++i) reheat(i) = SimTrue;
        auto hour = [&](int h) {
            const auto s = HourOfYear(h);
            AllCoilsAvailable(e);
            for (int i = 1; i <= zones; ++i) e.Curr()(i).Qz(s.zoneLoad);
            e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 20, s.zoneLoad * zones, s.latent,
                        0, unitHeat, reheat, s.plenum, 1);
            e.ResetInitialConditions();
        };
        hour(0);  // the first hour sizes the working arrays
        const long before = m44::testing::AllocationCount();
        for (int h = 1; h < 24 * 14; ++h) hour(h * 13 % 8760);
        EXPECT_EQ(m44::testing::AllocationCount() - before, 0) << "system type " << type;
    }
}

}  // namespace
}  // namespace m44
