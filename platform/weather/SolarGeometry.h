// Sun position: declination, equation of time, solar time, altitude and azimuth.
#pragma once

namespace m44::weather {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

// The simulated year has 365 days and no calendar year of its own; the sun of day n is taken
// from this year, which sits midway between two leap years so that the sun's place on a given
// day number is close to its average over the leap cycle.
inline constexpr int kTypicalYear = 2002;

// Declination and equation of time of one date at 00:00 UT, with their hourly rates of
// change. Computed once per day so that the hourly loop evaluates no series: the values at
// any hour are within 0.01 degree of the full evaluation over the following day and a half.
struct SolarDay {
    double declinationDeg = 0.0;             // degrees, north positive
    double declinationRateDegPerHour = 0.0;  // degrees per hour
    double equationOfTimeMin = 0.0;          // minutes, apparent minus mean solar time
    double equationOfTimeRateMinPerHour = 0.0;
};

// Julian day number of a Gregorian date and universal time (hours).
double JulianDay(int year, int month, int day, double utHours);

// Apparent declination (degrees) and equation of time (minutes) at a Julian day, from the
// low-precision solar theory of the astronomical almanac (good to about 0.01 degree and a few
// seconds of time between 1900 and 2100).
void SunAtJulianDay(double julianDay, double& declinationDeg, double& equationOfTimeMin);

SolarDay SolarDayForDate(int year, int month, int day);
// Day 1 to 365 of the simulated year (kTypicalYear).
SolarDay SolarDayForDayOfYear(int dayOfYear);

// Apparent solar time (hours) from local standard time (hours), the site's longitude and the
// time zone's standard meridian (both degrees WEST of Greenwich, positive west) and the
// equation of time (minutes).
double SolarTimeHours(double localStandardHours, double longitudeWestDeg, double meridianWestDeg,
                      double equationOfTimeMin);

// Hour angle (radians) of an apparent solar time: 0 at solar noon, negative in the morning.
inline double HourAngleRad(double solarTimeHours) {
    return (solarTimeHours - 12.0) * 15.0 * kDegToRad;
}

// The sun seen from the site, geometric (no refraction, as the clear-sky design method).
struct SolarPosition {
    double altitude = 0.0;  // radians above the horizon; 0 or less: the sun is down
    double azimuth = 0.0;   // radians from south, EAST positive (morning sun has azimuth > 0)
    double sinAltitude = 0.0;
    double cosAltitude = 1.0;
    double sinAzimuth = 0.0;  // of the east-positive azimuth
    double cosAzimuth = 1.0;
};

SolarPosition SunPosition(double sinLatitude, double cosLatitude, double sinDeclination,
                          double cosDeclination, double hourAngleRad);

// Cosine of the angle of incidence of the beam on a surface tilted `tilt` from horizontal,
// given the surface-solar azimuth (solar azimuth minus surface azimuth, same convention).
// Negative when the sun is behind the surface.
inline double CosIncidence(double cosAltitude, double sinAltitude, double cosTilt, double sinTilt,
                           double cosSurfaceSolarAzimuth) {
    return cosAltitude * cosSurfaceSolarAzimuth * sinTilt + sinAltitude * cosTilt;
}

// A site with its trigonometry done once: the sun at any local standard time of a day.
class SolarSite {
  public:
    SolarSite(double latitudeDeg, double longitudeWestDeg, double meridianWestDeg);

    SolarPosition At(const SolarDay& day, double localStandardHours) const;

    double LatitudeDeg() const { return latitudeDeg_; }
    double LongitudeWestDeg() const { return longitudeWestDeg_; }
    double MeridianWestDeg() const { return meridianWestDeg_; }

  private:
    double latitudeDeg_;
    double longitudeWestDeg_;
    double meridianWestDeg_;
    double sinLat_;
    double cosLat_;
    double utOffsetHours_;    // universal time minus local standard time
    double longitudeShiftH_;  // solar time minus local standard time, without the equation of time
};

}  // namespace m44::weather
