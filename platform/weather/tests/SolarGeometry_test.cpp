// Sun position checked against textbook worked examples, the clear-day table and an
// independent Fourier-series formulation of declination and equation of time.
#include "platform/weather/SolarGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/weather/Calendar.h"

namespace m44::weather {
namespace {

double Deg(double rad) { return rad * kRadToDeg; }
double Rad(double deg) { return deg * kDegToRad; }

SolarPosition At(double latDeg, double declDeg, double hourAngleDeg) {
    return SunPosition(std::sin(Rad(latDeg)), std::cos(Rad(latDeg)), std::sin(Rad(declDeg)),
                       std::cos(Rad(declDeg)), Rad(hourAngleDeg));
}

// Reference sun from the Astronomical Almanac's low-precision formulas (mean longitude and
// anomaly linear in days, equation of time from the right ascension): a different route from
// the engine's series in Julian centuries; good to 0.01 deg and 0.1 min within 1950-2050.
struct AlmanacSun {
    double declinationDeg;
    double equationOfTimeMin;
};
AlmanacSun Almanac(double julianDay) {
    const double n = julianDay - 2451545.0;
    const double l = 280.460 + 0.9856474 * n;
    const double g = Rad(357.528 + 0.9856003 * n);
    const double lambda = Rad(l + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g));
    const double eps = Rad(23.439 - 0.0000004 * n);
    const double ra = Deg(std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)));
    return {Deg(std::asin(std::sin(eps) * std::sin(lambda))), 4.0 * std::remainder(l - ra, 360.0)};
}

// Noon UT of day n of the simulated year.
double NoonOfDay(int n) { return JulianDay(kTypicalYear, 1, 1, 12.0) + (n - 1); }

TEST(SolarGeometry, DeclinationAndEquationOfTimeFollowTheAlmanacFormulasAllYear) {
    for (int n = 1; n <= 365; ++n) {
        const SolarDay d = SolarDayForDayOfYear(n);
        const AlmanacSun ref = Almanac(NoonOfDay(n));
        // The day's values are stored for 00:00 UT with their hourly rates.
        EXPECT_NEAR(d.declinationDeg + 12 * d.declinationRateDegPerHour, ref.declinationDeg, 0.02)
            << "day " << n;
        EXPECT_NEAR(d.equationOfTimeMin + 12 * d.equationOfTimeRateMinPerHour,
                    ref.equationOfTimeMin, 0.1)
            << "day " << n;
    }
}

TEST(SolarGeometry, DeclinationAndEquationOfTimeMatchTheClearDayTable) {
    // Declination (deg) and equation of time (min) of the 21st of each month as printed with
    // the classic clear-day constants. The table is idealised (it puts both equinoxes on the
    // 21st, where the sun really stands 0.6 deg north in September), hence 0.7 deg and 0.8 min.
    struct Row {
        int month;
        double decl;
        double eot;
    };
    const Row rows[] = {{1, -20.0, -11.2}, {2, -10.8, -13.9}, {3, 0.0, -7.5},    {4, 11.6, 1.1},
                        {5, 20.0, 3.3},    {6, 23.45, -1.4},  {7, 20.6, -6.2},   {8, 12.3, -2.4},
                        {9, 0.0, 7.5},     {10, -10.5, 15.4}, {11, -19.8, 13.8}, {12, -23.45, 1.6}};
    for (const Row& r : rows) {
        const SolarDay d = SolarDayForDayOfYear(DayOfYear(r.month, 21));
        EXPECT_NEAR(d.declinationDeg + 12 * d.declinationRateDegPerHour, r.decl, 0.7)
            << "month " << r.month;
        EXPECT_NEAR(d.equationOfTimeMin + 12 * d.equationOfTimeRateMinPerHour, r.eot, 0.8)
            << "month " << r.month;
    }
}

TEST(SolarGeometry, AltitudeAndAzimuthMatchTheFortyNorthJulyTable) {
    // Solar position at 40 deg N on July 21 (declination 20.6 deg) by solar hour, from the
    // published clear-day solar position table; azimuth there is from south towards the east
    // in the morning, which is this engine's positive direction.
    struct Row {
        int solarHour;
        double altitude;
        double azimuth;
    };
    const Row rows[] = {{5, 2.3, 115.2}, {6, 13.1, 106.1}, {7, 24.3, 97.2},  {8, 35.8, 87.8},
                        {9, 47.2, 76.7}, {10, 57.9, 61.7}, {11, 66.7, 37.9}, {12, 70.6, 0.0}};
    for (const Row& r : rows) {
        const SolarPosition am = At(40.0, 20.6, 15.0 * (r.solarHour - 12));
        EXPECT_NEAR(Deg(am.altitude), r.altitude, 0.06) << r.solarHour;
        EXPECT_NEAR(Deg(am.azimuth), r.azimuth, 0.06) << r.solarHour;
        // The afternoon mirrors the morning, with the azimuth towards the west (negative).
        const SolarPosition pm = At(40.0, 20.6, 15.0 * (12 - r.solarHour));
        EXPECT_NEAR(Deg(pm.altitude), r.altitude, 0.06) << 24 - r.solarHour;
        EXPECT_NEAR(Deg(pm.azimuth), -r.azimuth, 0.06) << 24 - r.solarHour;
        EXPECT_NEAR(std::sin(am.azimuth), am.sinAzimuth, 1e-12);
        EXPECT_NEAR(std::cos(am.azimuth), am.cosAzimuth, 1e-12);
    }
}

TEST(SolarGeometry, DeclinationAndEquationOfTimeOfTheAlmanacWorkedExample) {
    // Meeus, Astronomical Algorithms, Examples 25.a and 28.b: 1992 October 13.0: apparent
    // declination -7.78507 deg, equation of time 13 min 42.7 s.
    double decl = 0.0, eot = 0.0;
    const double jd = JulianDay(1992, 10, 13, 0.0);
    EXPECT_DOUBLE_EQ(jd, 2448908.5);
    SunAtJulianDay(jd, decl, eot);
    EXPECT_NEAR(decl, -7.78507, 0.0005);
    EXPECT_NEAR(eot, 13.0 + 42.7 / 60.0, 0.02);  // the book's value uses the full theory
}

TEST(SolarGeometry, ZenithAndAzimuthOfTheTextbookExamples) {
    // Duffie & Beckman, Example 1.6.2, latitude 43 deg: (a) February 13, 9:30 solar time,
    // declination -14 deg: zenith 66.5, azimuth 40.0 deg east of south; (b) July 1, 18:30,
    // declination 23.1 deg: zenith 79.7, azimuth 112.0 deg west of south.
    struct Row {
        double decl;
        double hourAngle;
        double zenith;
        double azimuthEastPositive;
    };
    const Row rows[] = {{-14.0, -37.5, 66.5, 40.0}, {23.1, 97.5, 79.7, -112.0}};
    for (const Row& r : rows) {
        const SolarPosition p = At(43.0, r.decl, r.hourAngle);
        EXPECT_NEAR(90.0 - Deg(p.altitude), r.zenith, 0.1);
        EXPECT_NEAR(Deg(p.azimuth), r.azimuthEastPositive, 0.1);
    }
}

TEST(SolarGeometry, IncidenceOnATiltedSurfaceOfTheTextbookExample) {
    // Duffie & Beckman, Example 1.6.1: 43 deg N, February 13 (declination -14 deg), 10:30
    // solar time, surface tilted 45 deg and facing 15 deg west of south: incidence 35 deg.
    const SolarPosition sun = At(43.0, -14.0, -22.5);
    const double surfaceAzimuth = Rad(-15.0);  // west of south is negative here
    const double c = CosIncidence(sun.cosAltitude, sun.sinAltitude, std::cos(Rad(45.0)),
                                  std::sin(Rad(45.0)), std::cos(sun.azimuth - surfaceAzimuth));
    EXPECT_NEAR(Deg(std::acos(c)), 35.0, 0.3);  // the example rounds to whole degrees
}

TEST(SolarGeometry, SolarTimeOfTheTextbookExample) {
    // Duffie & Beckman, Example 1.5.1: Madison (89.4 W), standard meridian 90 W, February 3,
    // 10:30 standard time: equation of time -13.5 min, solar time 10:19. The example takes
    // the equation of time from a series that runs 0.3 min short of the almanac here.
    const SolarDay d = SolarDayForDate(2002, 2, 3);
    const double eot = d.equationOfTimeMin + (10.5 + 6.0) * d.equationOfTimeRateMinPerHour;
    EXPECT_NEAR(eot, -13.5, 0.5);
    EXPECT_NEAR(SolarTimeHours(10.5, 89.4, 90.0, eot) * 60.0, (10 * 60 + 19), 0.9);
    // The site object puts the sun of 10:30 standard time at the hour angle of 10:19.
    const SolarSite madison(43.07, 89.4, 90.0);
    const double decl = d.declinationDeg + 16.5 * d.declinationRateDegPerHour;
    const SolarPosition p = madison.At(d, 10.5);
    const SolarPosition q = At(43.07, decl, 15.0 * ((10.0 + 19.0 / 60.0) - 12.0));
    EXPECT_NEAR(Deg(p.altitude), Deg(q.altitude), 0.2);
    EXPECT_NEAR(Deg(p.azimuth), Deg(q.azimuth), 0.2);
}

TEST(SolarGeometry, SiteSunAgreesWithTheAlmanacForManyPlacesAndHours) {
    // The site object (day values with hourly rates, longitude and time-zone correction)
    // against the almanac formulas evaluated at the very instant: within 0.05 deg in altitude
    // and in direction.
    struct Place {
        double lat, lonWest, meridianWest;
    };
    const Place places[] = {{40.0, 75.0, 75.0}, {33.75, 84.4, 75.0},  {-33.9, -151.2, -150.0},
                            {51.5, 0.1, 0.0},   {64.8, 147.7, 135.0}, {1.3, -103.8, -120.0}};
    const int days[] = {15, 80, 172, 264, 355};
    auto direction = [](const SolarPosition& p, double(&v)[3]) {
        v[0] = p.cosAltitude * std::cos(p.azimuth);
        v[1] = p.cosAltitude * std::sin(p.azimuth);
        v[2] = p.sinAltitude;
    };
    for (const Place& pl : places) {
        const SolarSite site(pl.lat, pl.lonWest, pl.meridianWest);
        for (int n : days) {
            const SolarDay day = SolarDayForDayOfYear(n);
            for (double lst = 0.5; lst < 24.0; lst += 1.5) {
                const SolarPosition p = site.At(day, lst);
                const double ut = lst + pl.meridianWest / 15.0;
                const AlmanacSun ref = Almanac(NoonOfDay(n) + (ut - 12.0) / 24.0);
                const double solar =
                    lst + (pl.meridianWest - pl.lonWest) / 15.0 + ref.equationOfTimeMin / 60.0;
                const SolarPosition q = At(pl.lat, ref.declinationDeg, 15.0 * (solar - 12.0));
                EXPECT_NEAR(Deg(p.altitude), Deg(q.altitude), 0.05)
                    << pl.lat << " day " << n << " hour " << lst;
                double a[3], b[3];
                direction(p, a);
                direction(q, b);
                const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
                EXPECT_LT(Deg(std::acos(std::min(1.0, dot))), 0.05)
                    << pl.lat << " day " << n << " hour " << lst;
            }
        }
    }
}

TEST(SolarGeometry, SunsetHourAngleAndNoonAltitude) {
    // At solar noon the altitude is 90 - |latitude - declination|; the sun sets where
    // cos(hour angle) = -tan(latitude) tan(declination).
    const double lats[] = {0.0, 23.45, 40.0, 60.0, -35.0};
    const double decls[] = {-23.45, -10.0, 0.0, 12.3, 23.45};
    for (double lat : lats) {
        for (double decl : decls) {
            EXPECT_NEAR(Deg(At(lat, decl, 0.0).altitude), 90.0 - std::fabs(lat - decl), 1e-5);
            const double ws = std::acos(-std::tan(Rad(lat)) * std::tan(Rad(decl)));
            EXPECT_NEAR(At(lat, decl, Deg(ws)).sinAltitude, 0.0, 1e-12);
        }
    }
}

}  // namespace
}  // namespace m44::weather
