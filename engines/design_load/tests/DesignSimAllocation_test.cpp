// The design days allocate nothing once the run is set up: the global allocator is counted
// between the progress reports that close each month (a month is 144 engine hours).
#include <gtest/gtest.h>

#include <array>

#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/runtime/testing/CountingAllocator.h"

namespace m44::designload {
namespace {

// Notes the allocation count at every "%L" after the design days began, without allocating.
struct MonthCounter : IProgressSink {
    bool designDays = false;
    int months = 0;
    std::array<long, 16> at{};
    long SetText(const std::string& m) override {
        if (m == "%F3") designDays = true;
        if (designDays && m == "%L" && months < 16)
            at[static_cast<std::size_t>(months++)] = m44::testing::AllocationCount();
        return 1;
    }
};

TEST(DesignSimAllocation, TheMonthsAllocateNothing) {
    testing::DesignRun run;
    run.project.CityWeather();
    const auto a = run.project.PerimeterOffice("A", 9);
    const auto b = run.project.PerimeterOffice("B", 5);
    MonthCounter counter;
    run.calc.SetProgressHwnd(&counter);
    ASSERT_TRUE(run.Calculate(run.project.VavSystem(2, [&](int z) { return z == 1 ? a : b; })))
        << run.Events();
    ASSERT_EQ(counter.months, 12);
    for (int m = 1; m < 12; ++m)
        EXPECT_EQ(
            counter.at[static_cast<std::size_t>(m)] - counter.at[static_cast<std::size_t>(m - 1)],
            0)
            << "month " << m + 1;
}

}  // namespace
}  // namespace m44::designload
