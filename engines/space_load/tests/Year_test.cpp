// A full year of the typical office: finite, plausible loads in the right seasons, and an hour
// loop that allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engines/space_load/testing/TypicalOffice.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// Counts heap allocations while a test asks for it. The heap calls sit behind functions of
// their own so that the compiler does not pair this new with that delete by inlining.
[[gnu::noinline]] static void* Acquire(std::size_t n) { return std::malloc(n ? n : 1); }
[[gnu::noinline]] static void Release(void* p) { std::free(p); }

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = Acquire(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace m44::spaceload {
namespace {

using testing::kWarmUpHours;
using testing::kYearHours;

struct YearResult {
    std::vector<float> sensible, latent, plenum;
    long allocations = 0;
    bool allHoursOk = true;
};

YearResult RunYear() {
    static const std::vector<CSLWeather> weather = testing::MakeWeatherYear();
    testing::TypicalOffice office;
    YearResult r;
    r.sensible.resize(kYearHours);
    r.latent.resize(kYearHours);
    r.plenum.resize(kYearHours);
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < kWarmUpHours + kYearHours; ++i) {
        const int h = i < kWarmUpHours ? i : i - kWarmUpHours;
        office.SetSchedules(h);
        r.allHoursOk &= office.space.CalculateOneHour(testing::OfficeOccupied(h),
                                                      weather[static_cast<std::size_t>(h)]);
        if (i >= kWarmUpHours) {
            r.sensible[static_cast<std::size_t>(h)] = office.space.SpaceSensibleLoad();
            r.latent[static_cast<std::size_t>(h)] = office.space.SpaceLatentLoad();
            r.plenum[static_cast<std::size_t>(h)] = office.space.PlenumLoad();
        }
    }
    g_counting = false;
    r.allocations = g_allocations;
    return r;
}

TEST(YearTest, FullYearIsFiniteAndSeasonal) {
    // The counter sees an allocation when there is one.
    g_allocations = 0;
    g_counting = true;
    // Kept through a volatile pointer: a new-expression whose result is only deleted may be
    // left out by the compiler, and then the counter would seem broken.
    int* volatile probe = new int(1);
    delete probe;
    g_counting = false;
    ASSERT_EQ(g_allocations, 1);

    const YearResult r = RunYear();
    EXPECT_TRUE(r.allHoursOk);
    EXPECT_EQ(r.allocations, 0);
    float peakCooling = 0, peakHeating = 0;
    for (int h = 0; h < kYearHours; ++h) {
        ASSERT_TRUE(std::isfinite(r.sensible[h]) && std::isfinite(r.latent[h]) &&
                    std::isfinite(r.plenum[h]))
            << h;
        peakCooling = std::max(peakCooling, r.sensible[h]);
        peakHeating = std::min(peakHeating, r.sensible[h]);
    }
    // 600 ft2 office: rule-of-thumb design loads of perimeter offices are some 15 to 50
    // Btu/h.ft2 of cooling and 10 to 50 of heating in a cold climate.
    std::printf("peak cooling %.1f, peak heating %.1f Btu/h.ft2\n", peakCooling / 600,
                peakHeating / 600);
    EXPECT_GT(peakCooling / 600, 8.0f);
    EXPECT_LT(peakCooling / 600, 60.0f);
    EXPECT_LT(peakHeating / 600, -5.0f);
    EXPECT_GT(peakHeating / 600, -60.0f);

    // Winter nights lose heat; summer weekday afternoons need cooling.
    for (int day = 5; day < 40; ++day)
        for (int hour : {1, 3, 5})
            EXPECT_LT(r.sensible[day * 24 + hour], 0.0f) << day << " " << hour;
    for (int day = 182; day < 230; ++day) {
        if (!testing::OfficeOccupied(day * 24 + 14)) continue;
        for (int hour : {13, 15, 17})
            EXPECT_GT(r.sensible[day * 24 + hour], 0.0f) << day << " " << hour;
    }
    // Occupants and outdoor moisture bring latent gains; lights and the roof heat the plenum.
    EXPECT_GT(r.latent[190 * 24 + 14], 0.0f);
    EXPECT_GT(r.plenum[190 * 24 + 14], 0.0f);
}

}  // namespace
}  // namespace m44::spaceload
