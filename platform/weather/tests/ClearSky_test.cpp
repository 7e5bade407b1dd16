// Clear-sky design day: the monthly constants, the direct normal model and the design-day
// maximum solar heat gains against the published 40 deg N table.
#include "platform/weather/ClearSky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Error.h"
#include "platform/weather/DesignDay.h"
#include "platform/weather/SolarGeometry.h"

namespace m44::weather {
namespace {

constexpr double kWm2PerBtuHFt2 = 3.15459;

TEST(ClearSky, MonthlyConstantsAgreeWithTheSiEditionOfTheTable) {
    // The same table printed in SI: A in W/m2, B and C identical. A converted to Btu/h.ft2
    // must land within the rounding of both editions.
    const struct {
        int month;
        double aSi, b, c;
    } rows[] = {{1, 1230, 0.142, 0.058},  {2, 1215, 0.144, 0.060},  {3, 1186, 0.156, 0.071},
                {4, 1136, 0.180, 0.097},  {5, 1104, 0.196, 0.121},  {6, 1088, 0.205, 0.134},
                {7, 1085, 0.207, 0.136},  {8, 1107, 0.201, 0.122},  {9, 1151, 0.177, 0.092},
                {10, 1192, 0.160, 0.073}, {11, 1221, 0.149, 0.063}, {12, 1233, 0.142, 0.057}};
    for (const auto& r : rows) {
        const ClearSkyConstants k = ClearSkyConstantsForMonth(r.month);
        EXPECT_NEAR(k.a, r.aSi / kWm2PerBtuHFt2, 0.7) << r.month;
        EXPECT_DOUBLE_EQ(k.b, r.b) << r.month;
        EXPECT_DOUBLE_EQ(k.c, r.c) << r.month;
    }
}

TEST(ClearSky, DirectNormalFollowsTheExtinctionModel) {
    // July 21 at 40 deg N, solar noon: altitude 70.6 deg. In SI the model gives
    // 1085 exp(-0.207 / sin 70.6) = 871 W/m2, i.e. 276 Btu/h.ft2; the clearness number
    // scales it.
    const ClearSkyConstants jul = ClearSkyConstantsForMonth(7);
    const double s = std::sin(70.6 * kDegToRad);
    const double si = 1085.0 * std::exp(-0.207 / s) / kWm2PerBtuHFt2;
    const struct { double clearness; } rows[] = {{1.0}, {0.85}, {1.15}};
    for (const auto& r : rows) {
        EXPECT_NEAR(ClearSkyDirectNormal(jul, s, r.clearness), si * r.clearness, 0.3);
        EXPECT_NEAR(ClearSkyDiffuseHorizontal(jul, ClearSkyDirectNormal(jul, s, r.clearness)),
                    0.136 * si * r.clearness, 0.1);
    }
    EXPECT_EQ(ClearSkyDirectNormal(jul, 0.0, 1.0), 0.0);
    EXPECT_EQ(ClearSkyDirectNormal(jul, -0.3, 1.0), 0.0);
}

TEST(ClearSky, MonthOutsideTheYearRaisesTheSubscriptError) {
    for (int month : {0, 13, -1}) {
        try {
            ClearSkyConstantsForMonth(month);
            ADD_FAILURE() << month;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errSubscript);
        }
    }
}

TEST(DesignDay, JanuaryMaximumSolarHeatGainsAtFortyNorth) {
    // Published maximum solar heat gain factors of the reference glass, 40 deg N, January
    // (Btu/h.ft2): N 20, E/W 154, SE/SW 241, S 254, horizontal 133. The site sits on its
    // standard meridian; the table is rounded to whole units and the design day is sampled at
    // whole clock hours, hence 3 Btu/h.ft2 (about 2 %).
    DesignSite site;
    site.latitudeDeg = 40.0;
    site.longitudeWestDeg = 75.0;
    site.meridianWestDeg = 75.0;
    site.clearness = 1.0;
    site.groundReflectance = 0.2;
    DesignDaySolar day;
    ComputeDesignDaySolar(1, site, false, day);
    const struct {
        int code;
        double mshg;
    } rows[] = {{1, 20}, {5, 154}, {13, 154}, {7, 241}, {11, 241}, {9, 254}, {17, 133}};
    for (const auto& r : rows) EXPECT_NEAR(day.maxHeatGain[r.code - 1], r.mshg, 3.0) << r.code;
}

// The solar heat gain factor of the reference glass worked from the handbook's clear-day method
// alone: the table's sun for the 21st (declination, equation of time), A exp(-B / sin(altitude))
// for the direct normal, C times it on the horizontal, the vertical sky ratio Y, ground
// reflectance 0.2 seen by half of a wall's view, and double-strength sheet glass by its
// published polynomials in cos(incidence) with 0.267 of the absorbed heat flowing inward.
struct HandSun {
    double declinationDeg, equationOfTimeMin, a, b, c;
};

double HandGain(const HandSun& sun, double latitudeDeg, double clockHour, int exposure) {
    const double t[6] = {-0.00885, 2.71235, -0.62062, -7.07329, 9.75995, -3.89922};
    const double ab[6] = {0.01154, 0.77674, -3.94657, 8.57881, -8.38135, 3.01188};
    auto poly = [](const double(&k)[6], double x) {
        double r = 0.0;
        for (int j = 5; j >= 0; --j) r = r * x + k[j];
        return r;
    };
    // Diffuse properties: 2 * integral of the beam property times cos over cos 0..1.
    double td = 0.0, ad = 0.0;
    for (int j = 0; j < 6; ++j) td += 2.0 * t[j] / (j + 2), ad += 2.0 * ab[j] / (j + 2);

    const double pi = 3.14159265358979323846;
    const double lat = latitudeDeg * pi / 180.0, dec = sun.declinationDeg * pi / 180.0;
    // The site sits on its standard meridian: solar time is clock time plus the equation of time.
    const double h = (clockHour + sun.equationOfTimeMin / 60.0 - 12.0) * 15.0 * pi / 180.0;
    const double sinAlt =
        std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(h);
    if (sinAlt <= 0.0) return 0.0;
    const double cosAlt = std::sqrt(1.0 - sinAlt * sinAlt);
    const double dn = sun.a * std::exp(-sun.b / sinAlt);
    const double dh = sun.c * dn;
    double cosInc = 0.0, diffuse = 0.0;
    if (exposure == 17) {
        cosInc = sinAlt;
        diffuse = dh;
    } else {
        // Solar azimuth from south (east positive) and the wall's outward normal.
        const double cosAz =
            (std::sin(lat) * std::cos(dec) * std::cos(h) - std::cos(lat) * std::sin(dec)) / cosAlt;
        const double sinAz = -std::cos(dec) * std::sin(h) / cosAlt;
        const double wall = (180.0 - 22.5 * (exposure - 1)) * pi / 180.0;
        cosInc = cosAlt * (cosAz * std::cos(wall) + sinAz * std::sin(wall));
        const double y = std::max(0.45, 0.55 + 0.437 * cosInc + 0.313 * cosInc * cosInc);
        diffuse = dh * y + 0.2 * 0.5 * (dn * sinAlt + dh);
    }
    const double beam = cosInc > 0.0 ? dn * cosInc : 0.0;
    const double c = std::max(cosInc, 0.0);
    return beam * (poly(t, c) + 0.267 * poly(ab, c)) + diffuse * (td + 0.267 * ad);
}

TEST(DesignDay, JulyMaximumSolarHeatGainsAtFortyNorth) {
    // July 21 at 40 deg N worked by hand: declination 20.6 deg, equation of time -6.2 min,
    // A 344, B 0.207, C 0.136, taken at the same whole clock hours as the design day. The
    // engine computes its own sun from the almanac, so a few tenths of a percent apart.
    const HandSun july{20.6, -6.2, 344.0, 0.207, 0.136};
    DesignSite site;
    site.latitudeDeg = 40.0;
    site.longitudeWestDeg = 75.0;
    site.meridianWestDeg = 75.0;
    DesignDaySolar day;
    ComputeDesignDaySolar(7, site, false, day);
    // The handbook's maximum solar heat gain factors for July at 40 deg N (Btu/h.ft2), computed
    // by the same method on the 21st: N 38, E/W 216, SE/SW 170, S 109, horizontal 262. The
    // 276 Btu/h.ft2 of a July noon is the direct normal, not a gain through glass: the
    // horizontal sees 276 sin(70.6 deg) of beam, 88 % of it transmitted, plus the sky.
    const struct {
        int code;
        double published;
    } rows[] = {{1, 38}, {5, 216}, {13, 216}, {7, 170}, {11, 170}, {9, 109}, {17, 262}};
    for (const auto& r : rows) {
        double hand = 0.0;
        for (int h = 1; h <= 24; ++h) hand = std::max(hand, HandGain(july, 40.0, h, r.code));
        EXPECT_NEAR(day.maxHeatGain[r.code - 1], hand, 0.01 * hand) << r.code;
        EXPECT_NEAR(day.maxHeatGain[r.code - 1], r.published, 3.0) << r.code;
    }
    // Noon on the horizontal, step by step: altitude 70.6 deg, direct normal
    // 344 exp(-0.207 / 0.94322) = 276.2, beam 260.5 at cos 0.9432 (glass 0.8758 + 0.267 x
    // 0.0466), sky 0.136 x 276.2 = 37.6 (diffuse glass 0.7990 + 0.267 x 0.0544).
    EXPECT_NEAR(HandGain(july, 40.0, 12.0 + 6.2 / 60.0, 17), 262.0, 0.5);
}

TEST(DesignDay, HoursFollowTheClockAndDaylightSavingShiftsTheSun) {
    DesignSite site;
    site.latitudeDeg = 40.0;
    site.longitudeWestDeg = 75.0;
    site.meridianWestDeg = 75.0;
    DesignDaySolar standard, daylight;
    ComputeDesignDaySolar(7, site, false, standard);
    ComputeDesignDaySolar(7, site, true, daylight);
    // Noon altitude in July at 40 N is 70.6 deg; the clock's noon is 6 min before solar noon.
    EXPECT_NEAR(standard.altitude[11] * kRadToDeg, 70.6, 0.3);
    // Morning sun in the east (positive azimuth), afternoon in the west.
    EXPECT_GT(standard.azimuth[8], 0.0f);
    EXPECT_LT(standard.azimuth[15], 0.0f);
    // Night hours: no sun, no direct normal.
    for (int i : {0, 1, 2, 21, 22, 23}) {
        EXPECT_LE(standard.altitude[i], 0.0f) << i;
        EXPECT_EQ(standard.directNormal[i], 0.0f) << i;
    }
    // With daylight saving, clock hour h shows the sun of standard hour h - 1.
    for (int h = 2; h <= 24; ++h) {
        EXPECT_FLOAT_EQ(daylight.altitude[h - 1], standard.altitude[h - 2]) << h;
        EXPECT_FLOAT_EQ(daylight.directNormal[h - 1], standard.directNormal[h - 2]) << h;
    }
    // The east wall peaks in the morning, the west wall in the afternoon.
    int eastPeak = 0, westPeak = 0;
    for (int i = 0; i < 24; ++i) {
        if (standard.heatGain[i][4] > standard.heatGain[eastPeak][4]) eastPeak = i;
        if (standard.heatGain[i][12] > standard.heatGain[westPeak][12]) westPeak = i;
    }
    EXPECT_LT(eastPeak + 1, 12);
    EXPECT_GT(westPeak + 1, 12);
}

TEST(DesignDay, ClearnessScalesTheDirectNormal) {
    DesignSite clear;
    clear.latitudeDeg = 32.0;
    clear.longitudeWestDeg = 97.0;
    clear.meridianWestDeg = 90.0;
    DesignSite hazy = clear;
    hazy.clearness = 0.9;
    DesignDaySolar a, b;
    ComputeDesignDaySolar(6, clear, false, a);
    ComputeDesignDaySolar(6, hazy, false, b);
    for (int i = 0; i < 24; ++i) EXPECT_NEAR(b.directNormal[i], 0.9f * a.directNormal[i], 1e-3);
}

}  // namespace
}  // namespace m44::weather
