// Tests that conversions and caption lookups allocate nothing, since editors and reports
// call them for every value they show.
#include <gtest/gtest.h>

#include "platform/runtime/testing/CountingAllocator.h"
#include "platform/units/UnitConverter.h"

namespace m44 {
namespace {

TEST(NoAllocationTest, ConversionsAndCaptionsDoNotAllocate) {
    UnitConverter c;
    c.UnitSystem(kUnitSystemSI);
    std::int32_t derived = c.AddUnit(1.8, "1/F", "1/K", "ONEF_TO_ONEK");
    double sum = 0;
    std::size_t captionBytes = 0;
    const long before = m44::testing::AllocationCount();
    for (int round = 0; round < 100; ++round) {
        for (std::int32_t code = 0; code <= c.UnitCount(); ++code) {
            double shown = c.ToDisplay(75.0 + round, code);
            sum += c.ToStored(shown, code) + c.UnitFactor(1.0, code, kUnitSystemSI);
            captionBytes += c.UnitCaption(code).size() + c.UnitCaptionOf(code, 0).size();
        }
    }
    const long after = m44::testing::AllocationCount();
    EXPECT_EQ(after - before, 0);
    EXPECT_GT(sum, 0);
    EXPECT_GT(captionBytes, 0u);
    EXPECT_EQ(c.UnitCaption(derived), "1/K");
}

}  // namespace
}  // namespace m44
