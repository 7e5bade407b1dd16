// The annual hour loops allocate nothing: the global allocator is counted at the progress
// reports that each pass sends every 736 hours, and two reports of one pass (one space in
// the space-load pass) must see the same count.
#include <gtest/gtest.h>

#include <array>

#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "platform/runtime/testing/CountingAllocator.h"

namespace m44::annualsim::testing {
namespace {

// Notes the allocation count at every next-item report of each pass, without allocating.
struct PassCounter : IProgressSink {
    int pass = 0;  // 1 the space loads, 2 the system
    std::array<std::array<long, 16>, 3> at{};
    std::array<int, 3> reports{};
    long SetText(const std::string& m) override {
        if (m == "%F1") pass = 1;
        if (m == "%F2") pass = 2;
        if (pass > 0 && m == "%L" && reports[static_cast<std::size_t>(pass)] < 16) {
            const auto p = static_cast<std::size_t>(pass);
            at[p][static_cast<std::size_t>(reports[p]++)] = m44::testing::AllocationCount();
        }
        return 1;
    }
};

TEST(AnnualAllocation, TheHourLoopsAllocateNothing) {
    AnnualFixture f;
    f.project.SyntheticSimulationWeather(1);
    // A perimeter office (wall, windows under an overhang, roof, people, lights, equipment on
    // the office schedule) in a one-zone VAV system with an economizer and water coils.
    const auto office = f.project.PerimeterOffice("Office", 9);
    auto system = f.project.VavSystem(1, [&](int) { return office; });
    f.project.SizeForSimulation(*system, 500.0f, 150.0f);
    system->CoolingCoil().SetSource(CoolingSource::ChilledWater);
    system->HeatingCoil().SetSource(HeatSource::HotWater);
    system->Economizer().SetPresent(true);
    ASSERT_TRUE(system->General().SetOutputFlags());
    auto calc = f.Make(system);
    PassCounter counter;
    calc->SetProgressHwnd(&counter);
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    for (std::size_t pass : {1u, 2u}) {
        ASSERT_EQ(counter.reports[pass], 12) << "pass " << pass;
        for (std::size_t k = 1; k < 12; ++k)
            EXPECT_EQ(counter.at[pass][k] - counter.at[pass][k - 1], 0)
                << "pass " << pass << ", report " << k + 1;
    }
}

}  // namespace
}  // namespace m44::annualsim::testing
