// The series' values are held by an allocator that leaves unset what nothing sets (a load
// reads over them): every way a series gets its values must still give exactly them, and a
// series a count adds must read zero even where the storage held values before.
#include "platform/items/HourlySeries.h"

#include <gtest/gtest.h>

#include <string>

namespace m44::items {
namespace {

// `count` series whose values name their series and hour.
HourlySeries Numbered(int count, float seed) {
    HourlySeries s;
    s.SetCount(count);
    for (int p = 1; p <= count; ++p)
        for (int h = 1; h <= HourlySeries::kHours; ++h)
            s.Item(p).SetValue(h, seed + static_cast<float>(p * 10000 + h));
    return s;
}

void ExpectNumbered(const HourlySeries& s, int count, float seed, const std::string& what) {
    ASSERT_EQ(s.Count(), count) << what;
    for (int p = 1; p <= count; ++p)
        for (int h : {1, 2, 4380, 8759, 8760})
            EXPECT_EQ(s.Value(p, h), seed + static_cast<float>(p * 10000 + h))
                << what << ", series " << p << ", hour " << h;
}

TEST(HourlySeries, EveryCopyAndReadGivesTheValuesOfItsSource) {
    // Copies into series of fewer, as many and more series than the source, and a read of
    // the stored form over each of them.
    for (int before : {0, 1, 3, 5}) {
        const std::string what = "over " + std::to_string(before) + " series";
        const HourlySeries source = Numbered(3, 0.5f);
        HourlySeries assigned = Numbered(before, -7.0f);
        assigned = source;
        ExpectNumbered(assigned, 3, 0.5f, "assigned " + what);
        const HourlySeries copied(assigned);
        ExpectNumbered(copied, 3, 0.5f, "copied " + what);
        EXPECT_TRUE(copied == source) << what;

        HourlySeries read = Numbered(before, -7.0f);
        const std::string blob = source.ToBlob();
        read.ReadBlob(blob.size(), [&](std::size_t at, void* dest, std::size_t n) {
            blob.copy(static_cast<char*>(dest), n, at);
        });
        ExpectNumbered(read, 3, 0.5f, "read " + what);
        HourlySeries parsed = Numbered(before, -7.0f);
        parsed.FromBlob(blob);
        EXPECT_TRUE(parsed == source) << what;
    }
    HourlySeries self = Numbered(2, 1.0f);
    const HourlySeries& same = self;
    self = same;
    ExpectNumbered(self, 2, 1.0f, "assigned to itself");
}

TEST(HourlySeries, SeriesACountAddsReadZeroWhereValuesWereBefore) {
    // Fewer series, then more again within the storage the values filled; and a copy made
    // over a larger series, then shrunk and grown past its old count.
    HourlySeries regrown = Numbered(4, 3.0f);
    regrown.SetCount(1);
    regrown.SetCount(4);
    HourlySeries copied = Numbered(6, 9.0f);
    copied = Numbered(4, 3.0f);
    copied.SetCount(2);
    copied.SetCount(5);
    struct Case {
        const char* what;
        const HourlySeries* series;
        int count, kept;
    };
    for (const Case& c : {Case{"shrunk and grown", &regrown, 4, 1},
                          Case{"copied, shrunk and grown", &copied, 5, 2}}) {
        ASSERT_EQ(c.series->Count(), c.count) << c.what;
        for (int p = 1; p <= c.count; ++p)
            for (int h : {1, 4380, 8760})
                EXPECT_EQ(c.series->Value(p, h),
                          p <= c.kept ? 3.0f + static_cast<float>(p * 10000 + h) : 0.0f)
                    << c.what << ", series " << p << ", hour " << h;
    }
}

}  // namespace
}  // namespace m44::items
