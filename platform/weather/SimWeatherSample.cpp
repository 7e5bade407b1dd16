// The synthetic simulation-weather year: cosine seasons, design-day daily swing, clear sky.
#include "platform/weather/SimWeatherSample.h"

#include <algorithm>
#include <cmath>

#include "platform/psychro/CPsychrometrics.h"
#include "platform/weather/Calendar.h"
#include "platform/weather/ClearSky.h"
#include "platform/weather/DesignTemperature.h"
#include "platform/weather/SolarGeometry.h"

namespace m44::weather {

void SyntheticClearSkyConstants(int dayOfYear, double& a, double& b, double& c) {
    // Find the 21st at or before the day (December's for days before January 21).
    int m = 12;
    for (int i = 12; i >= 1; --i)
        if (DayOfYear(i, 21) <= dayOfYear) {
            m = i;
            break;
        }
    const int next = m == 12 ? 1 : m + 1;
    int from = DayOfYear(m, 21);
    int to = DayOfYear(next, 21);
    int d = dayOfYear;
    if (to <= from) to += kDaysInYear;
    if (d < from) d += kDaysInYear;
    const double f = static_cast<double>(d - from) / (to - from);
    const ClearSkyConstants k0 = ClearSkyConstantsForMonth(m);
    const ClearSkyConstants k1 = ClearSkyConstantsForMonth(next);
    a = k0.a + f * (k1.a - k0.a);
    b = k0.b + f * (k1.b - k0.b);
    c = k0.c + f * (k1.c - k0.c);
}

SimWeatherHours MakeSyntheticWeatherYear(const SyntheticClimate& cl) {
    SimWeatherHours out;
    out.Resize();
    const CPsychrometrics& psy = Psychrometrics();
    const double p = psy.PressureFromAltitude(cl.site.elevation);
    const double range = std::max(0.0, cl.summerDailyRange);
    const double peakMax = cl.summerDesignDB;
    const double troughMax = std::min(peakMax, cl.winterDesignDB + range);
    const double wb = std::min(cl.summerCoincidentWB, cl.summerDesignDB);
    const double wSummer =
        psy.HumRatioFromWetBulb(p, peakMax, psy.HumRatio(p, psy.SatPressure(wb)), wb);
    const double wWinter = psy.HumRatio(p, psy.SatPressure(cl.winterDesignDB));
    const int peakDay = cl.site.latitude >= 0.0f ? DayOfYear(7, 21) : DayOfYear(1, 21);

    const SolarSite site(cl.site.latitude, cl.site.longitudeWest, cl.site.meridianWest);
    for (int d = 1; d <= kDaysInYear; ++d) {
        const double season = std::cos(2.0 * kPi * (d - peakDay) / kDaysInYear);
        const double dayMax = (peakMax + troughMax) / 2.0 + (peakMax - troughMax) / 2.0 * season;
        const double dayW =
            std::max(0.0, (wSummer + wWinter) / 2.0 + (wSummer - wWinter) / 2.0 * season);
        float temps[24];
        DesignDayDryBulb(dayMax, range, false, temps);
        ClearSkyConstants k;
        SyntheticClearSkyConstants(d, k.a, k.b, k.c);
        const SolarDay sd = SolarDayForDayOfYear(d);
        for (int h = 1; h <= 24; ++h) {
            const std::size_t i = static_cast<std::size_t>((d - 1) * 24 + h - 1);
            const double t = temps[h - 1];
            out.dryBulb[i] = static_cast<float>(t);
            out.humidityRatio[i] =
                static_cast<float>(std::min(dayW, psy.HumRatio(p, psy.SatPressure(t))));
            const SolarPosition sun = site.At(sd, h - 0.5);
            const double dni = ClearSkyDirectNormal(k, sun.sinAltitude, 1.0);
            out.directNormal[i] = static_cast<float>(dni);
            out.diffuseHorizontal[i] = static_cast<float>(ClearSkyDiffuseHorizontal(k, dni));
        }
    }
    return out;
}

}  // namespace m44::weather
