// A year of results goes to the file and back without an allocation per value: the global
// allocator is counted over the save and over the load of a system's results, and twice
// the series (twice the values) must cost no more allocations than once.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/items/SystemItems.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/testing/CountingAllocator.h"

namespace m44::items {
namespace {

struct Counts {
    long save = 0, load = 0;
};

// Allocations of a save of `series` fresh series over stored ones of the same size, and of a
// load of the whole system.
Counts CountFor(int series) {
    testing::TempProject p;
    auto bind = [&](AirSystemData& a) {
        a.SetDatabase(p.Db());
        a.SetWorkFolder(std::filesystem::path(p.Path("x")).parent_path().string());
        a.SetFilePrefix("QZT42A");
    };
    auto fill = [&](AirSystemData& a, float seed) {
        a.General().SetOutputCount(series);
        testing::FillDistinctHours(a.Outputs(), series, seed);
    };
    AirSystemData a;
    bind(a);
    a.New();
    a.SetName("Results");
    a.General().SetNumberOfZones(10);
    fill(a, 50.0f);
    EXPECT_TRUE(a.Save());
    fill(a, 60.0f);
    Counts c;
    long before = m44::testing::AllocationCount();
    EXPECT_TRUE(a.Save());
    c.save = m44::testing::AllocationCount() - before;

    AirSystemData b;
    bind(b);
    b.SetLoadParts(aspAll);
    before = m44::testing::AllocationCount();
    EXPECT_TRUE(b.Load(1));
    c.load = m44::testing::AllocationCount() - before;
    EXPECT_EQ(b.Outputs().Count(), series);
    EXPECT_EQ(b.Outputs().Value(series, 8760), 60.0f + series + 0.001f * (8759 % 997));
    return c;
}

TEST(SeriesAllocation, TwiceTheValuesCostNoMoreAllocations) {
    const Counts once = CountFor(20), twice = CountFor(40);
    EXPECT_GT(once.save, 0);  // the counter sees the save at all
    EXPECT_LE(twice.save, once.save);
    EXPECT_LE(twice.load, once.load);
}

}  // namespace
}  // namespace m44::items
