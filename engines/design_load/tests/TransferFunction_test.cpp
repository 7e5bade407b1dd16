// The repeating design day: convergence of the room transfer function, the conduction transfer
// function of a generated wall against its steady-periodic mean, and the hours before an hour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engines/design_load/space_loads/DesignDayTF.h"
#include "platform/items/AssemblyData.h"

namespace m44::designload {
namespace {

TEST(DesignDayTF, PreviousHoursWrapAroundTheDay) {
    std::array<int, 4> hrs{};
    PreviousHrs(0, hrs);
    EXPECT_EQ(hrs, (std::array<int, 4>{0, 23, 22, 21}));
    PreviousHrs(5, hrs);
    EXPECT_EQ(hrs, (std::array<int, 4>{5, 4, 3, 2}));
    std::array<int, 26> tooMany{};
    EXPECT_THROW(PreviousHrs(3, tooMany), RuntimeError);
}

TEST(DesignDayTF, RoomTransferFunctionConvergence) {
    Hours24 zero{}, L{};
    EXPECT_EQ(AirTempTFCalc(zero, 0.6f, 0.3f, -0.1f, L), 1);
    for (float v : L) EXPECT_EQ(v, 0.0f);

    // A constant gain of 100 with a normalised set (v0 + v1 = 1 + w1) settles at 100: with
    // w1 = -0.9 within five passes; with -0.97 it is still rising after the tenth.
    Hours24 Q;
    Q.fill(100.0f);
    const float w1a = -0.9f;
    EXPECT_EQ(AirTempTFCalc(Q, 0.06f, 1.0f + w1a - 0.06f, w1a, L), 5);
    for (float v : L) EXPECT_NEAR(v, 100.0f, 0.01f);
    const float w1b = -0.97f;
    EXPECT_EQ(AirTempTFCalc(Q, 0.02f, 1.0f + w1b - 0.02f, w1b, L), 10);
    for (float v : L) {
        EXPECT_LT(v, 100.0f);
        EXPECT_NEAR(v, 99.9f, 0.05f);
    }
}

TEST(DesignDayTF, ANormalisedSetConservesTheDaysEnergy) {
    // An office's lighting gain (on 8:00 to 18:00) and a sol-air-like wave: the 24-hour load
    // sum equals the 24-hour gain sum for light, medium and heavy rooms.
    Hours24 lights{}, wave{};
    for (int h = 0; h < 24; ++h) {
        lights[static_cast<std::size_t>(h)] = h >= 8 && h < 18 ? 5000.0f : 0.0f;
        wave[static_cast<std::size_t>(h)] =
            static_cast<float>(300.0 + 250.0 * std::sin((h - 9) * 3.14159265 / 12.0));
    }
    for (float weight : {30.0f, 70.0f, 130.0f}) {
        const RoomTransferCoefficients tf = spaceload::DesignDayRoomTFs(weight);
        for (const Hours24* q : {&lights, &wave}) {
            for (auto [v0, v1] : {std::pair{tf.radiantV0, tf.radiantV1},
                                  std::pair{tf.conductionV0, tf.conductionV1}}) {
                Hours24 L{};
                AirTempTFCalc(*q, v0, v1, tf.w1, L);
                double sq = 0, sl = 0;
                for (std::size_t h = 0; h < 24; ++h) sq += (*q)[h], sl += L[h];
                EXPECT_NEAR(sl, sq, 0.002 * sq) << weight;
            }
        }
    }
}

// The kept answers are those of a fresh calculation, bit for bit, whatever was asked before:
// asked again, a gain, a coefficient or a zero's sign moved by one bit, and more different
// days than it keeps, in an order that brings early ones back after they gave way.
TEST(DesignDayTF, TheKeptRoomDaysAreThoseAFreshCalculationGives) {
    const RoomTransferCoefficients tf = spaceload::DesignDayRoomTFs(70.0f);
    Hours24 office{};
    for (std::size_t h = 0; h < 24; ++h) office[h] = h >= 8 && h < 18 ? 5000.0f : 0.0f;
    struct Ask {
        Hours24 q;
        float v0, v1, w1;
    };
    std::vector<Ask> asks;
    const auto add = [&](Hours24 q, float v0, float v1, float w1) {
        asks.push_back({q, v0, v1, w1});
    };
    add(office, tf.radiantV0, tf.radiantV1, tf.w1);
    add(office, tf.radiantV0, tf.radiantV1, tf.w1);  // the same again
    add(office, tf.conductionV0, tf.conductionV1, tf.w1);
    add(office, tf.radiantV0, tf.radiantV1, std::nextafter(tf.w1, 0.0f));
    add(office, std::nextafter(tf.radiantV0, 1.0f), tf.radiantV1, tf.w1);
    add(office, tf.radiantV0, std::nextafter(tf.radiantV1, 1.0f), tf.w1);
    for (std::size_t h : {std::size_t{0}, std::size_t{12}, std::size_t{23}}) {
        Hours24 q = office;
        q[h] = q[h] == 0.0f ? -0.0f : std::nextafter(q[h], 1e9f);
        add(q, tf.radiantV0, tf.radiantV1, tf.w1);
    }
    for (int k = 1; k <= 10; ++k) {  // more than are kept
        Hours24 q = office;
        for (float& v : q) v *= static_cast<float>(k) / 10.0f;
        add(q, tf.radiantV0, tf.radiantV1, tf.w1);
    }
    const std::size_t distinct = asks.size();
    for (std::size_t i = 0; i < distinct; ++i) asks.push_back(asks[(i * 7) % distinct]);
    for (std::size_t i = distinct; i-- > 0;) asks.push_back(asks[i]);

    RoomTFMemo memo;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        const Ask& a = asks[i];
        Hours24 fresh{}, kept{};
        AirTempTFCalc(a.q, a.v0, a.v1, a.w1, fresh);
        kept.fill(12345.0f);  // nothing of what the array held before may show
        memo.Solve(a.q, a.v0, a.v1, a.w1, kept);
        EXPECT_EQ(std::memcmp(fresh.data(), kept.data(), sizeof fresh), 0) << "ask " << i;
    }
    EXPECT_GT(memo.Reused(), 0);
}

TEST(DesignDayTF, ConductionWithOneTermSettlesInTheSecondPass) {
    Hours24 Te, q;
    for (std::size_t h = 0; h < 24; ++h) Te[h] = 70.0f + static_cast<float>(h);
    const float b[] = {0.2f}, d[] = {1.0f};
    EXPECT_EQ(ConductionTFCalc(b, d, 0.2f, q, Te, 75.0f), 2);
    for (std::size_t h = 0; h < 24; ++h) EXPECT_NEAR(q[h], 0.2f * Te[h] - 0.2f * 75.0f, 1e-4f);
}

TEST(DesignDayTF, AGeneratedWallsDailyMeanGainIsUTimesTheMeanDifference) {
    items::WallData wall;
    wall.New();  // gypsum, batt, brick
    ASSERT_EQ(wall.Recalculate(), 0);
    std::vector<float> b, d;
    for (int k = wall.CoeffLBound(); k <= wall.CoeffUBound(); ++k) {
        b.push_back(wall.BTrans(k));
        d.push_back(wall.DTrans(k));
    }
    Hours24 Te, q;
    double mean = 0;
    for (int h = 0; h < 24; ++h) {
        Te[static_cast<std::size_t>(h)] =
            static_cast<float>(85.0 + 35.0 * std::sin((h - 10) * 3.14159265 / 12.0));
        mean += Te[static_cast<std::size_t>(h)] / 24.0;
    }
    const float Tc = 75.0f;
    // A heavy wall may need all ten passes; the mean is what the steady-periodic state keeps.
    ConductionTFCalc(b, d, wall.CTrans(), q, Te, Tc);
    double qMean = 0;
    for (float v : q) qMean += v / 24.0;
    const double expected = wall.OverallUValue() * (mean - Tc);
    EXPECT_NEAR(qMean, expected, 0.005 * std::fabs(expected));
}

}  // namespace
}  // namespace m44::designload
