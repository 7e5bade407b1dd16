// Sun position from the almanac's low-precision solar theory and spherical astronomy.
#include "platform/weather/SolarGeometry.h"

#include <cmath>

namespace m44::weather {

namespace {

double Wrap360(double deg) {
    double r = std::fmod(deg, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

}  // namespace

double JulianDay(int year, int month, int day, double utHours) {
    int y = year;
    int m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const int a = y / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + b - 1524.5 +
           utHours / 24.0;
}

void SunAtJulianDay(double julianDay, double& declinationDeg, double& equationOfTimeMin) {
    const double t = (julianDay - 2451545.0) / 36525.0;  // Julian centuries from J2000.0
    const double l0 = Wrap360(280.46646 + t * (36000.76983 + t * 0.0003032));  // mean longitude
    const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);            // mean anomaly
    const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);       // eccentricity
    const double mr = m * kDegToRad;
    const double centre = std::sin(mr) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * mr) * (0.019993 - 0.000101 * t) +
                          std::sin(3 * mr) * 0.000289;
    const double trueLong = l0 + centre;
    const double omega = (125.04 - 1934.136 * t) * kDegToRad;
    const double apparentLong = (trueLong - 0.00569 - 0.00478 * std::sin(omega)) * kDegToRad;
    const double meanObliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = (meanObliquity + 0.00256 * std::cos(omega)) * kDegToRad;

    declinationDeg = std::asin(std::sin(obliquity) * std::sin(apparentLong)) * kRadToDeg;

    const double y = std::tan(obliquity / 2) * std::tan(obliquity / 2);
    const double l0r = l0 * kDegToRad;
    const double eot = y * std::sin(2 * l0r) - 2 * e * std::sin(mr) +
                       4 * e * y * std::sin(mr) * std::cos(2 * l0r) -
                       0.5 * y * y * std::sin(4 * l0r) - 1.25 * e * e * std::sin(2 * mr);
    equationOfTimeMin = 4.0 * eot * kRadToDeg;
}

namespace {
// The sun at midnight starting Julian day `jd`, with its hourly rates of change over the
// day to the next midnight.
SolarDay SolarDayAtJulianDay(double jd) {
    double d0 = 0, e0 = 0, d1 = 0, e1 = 0;
    SunAtJulianDay(jd, d0, e0);
    SunAtJulianDay(jd + 1.0, d1, e1);
    SolarDay s;
    s.declinationDeg = d0;
    s.declinationRateDegPerHour = (d1 - d0) / 24.0;
    s.equationOfTimeMin = e0;
    s.equationOfTimeRateMinPerHour = (e1 - e0) / 24.0;
    return s;
}
}  // namespace

SolarDay SolarDayForDate(int year, int month, int day) {
    return SolarDayAtJulianDay(JulianDay(year, month, day, 0.0));
}

SolarDay SolarDayForDayOfYear(int dayOfYear) {
    // Day n of a common year is n - 1 days after January 1.
    return SolarDayAtJulianDay(JulianDay(kTypicalYear, 1, 1, 0.0) + (dayOfYear - 1));
}

double SolarTimeHours(double localStandardHours, double longitudeWestDeg, double meridianWestDeg,
                      double equationOfTimeMin) {
    // Four minutes of time per degree between the standard meridian and the site.
    return localStandardHours + (meridianWestDeg - longitudeWestDeg) / 15.0 +
           equationOfTimeMin / 60.0;
}

SolarPosition SunPosition(double sinLatitude, double cosLatitude, double sinDeclination,
                          double cosDeclination, double hourAngleRad) {
    const double cosW = std::cos(hourAngleRad);
    const double sinW = std::sin(hourAngleRad);
    SolarPosition p;
    double sinAlt = sinLatitude * sinDeclination + cosLatitude * cosDeclination * cosW;
    if (sinAlt > 1.0) sinAlt = 1.0;
    if (sinAlt < -1.0) sinAlt = -1.0;
    p.sinAltitude = sinAlt;
    p.cosAltitude = std::sqrt(1.0 - sinAlt * sinAlt);
    p.altitude = std::asin(sinAlt);
    // Horizon components of the sun's direction: towards east (ye) and towards south (xs).
    const double ye = -cosDeclination * sinW;
    const double xs = sinLatitude * cosDeclination * cosW - cosLatitude * sinDeclination;
    const double h = std::hypot(ye, xs);
    if (h > 1e-12) {
        p.azimuth = std::atan2(ye, xs);
        p.sinAzimuth = ye / h;
        p.cosAzimuth = xs / h;
    } else {  // sun at the zenith or nadir: any azimuth will do
        p.azimuth = 0.0;
        p.sinAzimuth = 0.0;
        p.cosAzimuth = 1.0;
    }
    return p;
}

SolarSite::SolarSite(double latitudeDeg, double longitudeWestDeg, double meridianWestDeg)
    : latitudeDeg_(latitudeDeg),
      longitudeWestDeg_(longitudeWestDeg),
      meridianWestDeg_(meridianWestDeg),
      sinLat_(std::sin(latitudeDeg * kDegToRad)),
      cosLat_(std::cos(latitudeDeg * kDegToRad)),
      utOffsetHours_(meridianWestDeg / 15.0),
      longitudeShiftH_((meridianWestDeg - longitudeWestDeg) / 15.0) {}

SolarPosition SolarSite::At(const SolarDay& day, double localStandardHours) const {
    const double ut = localStandardHours + utOffsetHours_;
    const double decl = (day.declinationDeg + day.declinationRateDegPerHour * ut) * kDegToRad;
    const double eot = day.equationOfTimeMin + day.equationOfTimeRateMinPerHour * ut;
    const double solarTime = localStandardHours + longitudeShiftH_ + eot / 60.0;
    return SunPosition(sinLat_, cosLat_, std::sin(decl), std::cos(decl), HourAngleRad(solarTime));
}

}  // namespace m44::weather
