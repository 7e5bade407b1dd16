// The sun of the design days and of the simulation year crosses the meridian when the almanac
// says it does, for sites east and west of their time zone's meridian in both hemispheres:
// the stored zone is the standard meridian and no path second-guesses its sign.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/items/EpwWeather.h"
#include "platform/items/WeatherData.h"
#include "platform/items/tests/EpwText.h"
#include "platform/weather/Calendar.h"
#include "platform/weather/SimWeatherSample.h"

namespace m44::items {
namespace {

constexpr double kPi = std::numbers::pi;

// Local standard time of solar noon, hours, by the NOAA solar calculator's formulas: the
// equation of time of the fractional year and the longitude's offset from the zone.
double NoaaSolarNoon(int dayOfYear, double longitudeWest, double zoneHoursEast) {
    const double g = 2.0 * kPi / 365.0 * (dayOfYear - 1);
    const double eqTimeMin = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                       0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
    const double minutes = 720.0 + 4.0 * longitudeWest - eqTimeMin + 60.0 * zoneHoursEast;
    return minutes / 60.0;
}

// The sun's hour angle (hours, negative before noon) from its altitude and azimuth (from
// south, east positive) at a latitude, by spherical trigonometry alone.
double HourAngleHours(double latitudeDeg, double altitude, double azimuth) {
    const double phi = latitudeDeg * kPi / 180.0;
    const double east = std::cos(altitude) * std::sin(azimuth);
    const double south = std::cos(altitude) * std::cos(azimuth);
    const double omega =
        std::atan2(-east, std::cos(phi) * std::sin(altitude) + std::sin(phi) * south);
    return omega * 180.0 / kPi / 15.0;
}

struct Site {
    const char* name;
    float latitude, longitudeWest, meridianWest;
    float zoneHoursEast;      // as the weather editor shows it
    const char* epwLocation;  // the year comes from a converted EPW when set
};

// Chicago lies east of 90 W, Madrid and Bordeaux west of 15 E (in UTC+1), Sydney east of
// 150 E; one southern site.
const Site kSites[] = {
    {"Chicago", 41.98f, 87.92f, 90.0f, -6.0f, nullptr},
    {"Madrid", 40.42f, 3.70f, -15.0f, 1.0f, nullptr},
    {"Sydney", -33.87f, -151.21f, -150.0f, 10.0f, nullptr},
    {"Bordeaux", 44.83f, 0.70f, -15.0f, 1.0f,
     "LOCATION,Bordeaux Merignac,,FRA,IWEC,075100,44.83,-0.70,1.0,61.0"},
};

SimWeatherSite SiteOf(const Site& s) {
    SimWeatherSite w;
    w.city = s.name;
    w.dataType = "TEST";
    w.latitude = s.latitude;
    w.longitudeWest = s.longitudeWest;
    w.meridianWest = s.meridianWest;
    return w;
}

// The year of a site: the converted EPW where it has one, else the synthetic year.
void LoadYear(const Site& s, WeatherData& w) {
    if (s.epwLocation) {
        const EpwYear y = ReadEpwText(testing::MakeEpw(false, {}, s.epwLocation), "site.epw");
        w.SetSimulationWeather(y.site, y.hours);
        return;
    }
    weather::SyntheticClimate c;
    c.site = SiteOf(s);
    c.summerDesignDB = 90;
    c.summerCoincidentWB = 72;
    c.summerDailyRange = 18;
    c.winterDesignDB = 20;
    w.SetSimulationWeather(c.site, weather::MakeSyntheticWeatherYear(c));
}

TEST(SolarNoon, DesignDaysAndTheSimulationYearAgreeWithTheAlmanacEastAndWest) {
    for (const Site& s : kSites) {
        SCOPED_TRACE(s.name);
        WeatherData w;
        w.SetUseDaylightSaving(false);
        w.SetLatitude(s.latitude);
        w.SetLongitude(s.longitudeWest);
        w.SetTimeZone(s.meridianWest);
        EXPECT_FLOAT_EQ(WeatherData::TimeZoneHours(w.TimeZone()), s.zoneHoursEast);
        w.RecalcDesignSolar();
        LoadYear(s, w);
        EXPECT_FLOAT_EQ(w.SimTimeZoneMeridian(), s.meridianWest);
        for (const int month : {1, 7}) {
            SCOPED_TRACE(month);
            const int day = weather::DayOfYear(month, weather::kDesignDayOfMonth);
            const double expected = NoaaSolarNoon(day, s.longitudeWest, s.zoneHoursEast);
            // The hour nearest noon of each path: design hours at h:00, simulation hours at
            // mid-hour.
            const weather::DesignDaySolar& dd = w.Day(month);
            int best = 1;
            for (int h = 1; h <= 24; ++h)
                if (dd.altitude[h - 1] > dd.altitude[best - 1]) best = h;
            const double designNoon =
                best - HourAngleHours(s.latitude, dd.altitude[best - 1], dd.azimuth[best - 1]);
            EXPECT_NEAR(designNoon, expected, 5.0 / 60.0) << "design day";
            int bestSim = 1;
            for (int h = 1; h <= 24; ++h)
                if (w.HourlySolarAltitude(day, h) > w.HourlySolarAltitude(day, bestSim))
                    bestSim = h;
            const double simNoon = bestSim - 0.5 -
                                   HourAngleHours(s.latitude, w.HourlySolarAltitude(day, bestSim),
                                                  w.HourlySolarAzimuth(day, bestSim));
            EXPECT_NEAR(simNoon, expected, 5.0 / 60.0) << "simulation year";
        }
    }
}

}  // namespace
}  // namespace m44::items
