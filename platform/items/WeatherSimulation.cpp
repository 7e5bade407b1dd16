// The project's simulation weather: the hourly file, the sun and the solar values of every
// exposure for each hour of the year, the daylight-saving clock and the monthly statistics.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/items/KeptSimYear.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Error.h"
#include "platform/weather/Calendar.h"
#include "platform/weather/ExposureSolar.h"
#include "platform/weather/SolarGeometry.h"

namespace m44::items {

// The hours as read and everything derived from them, indexed by standard-time hour k
// (0..8759); per-exposure values at k * 17 + exposure - 1.
struct SimWeatherHourly : SimSolarYear {
    SimWeatherHours base;
};

namespace {
constexpr int kE = weather::kExposureCount;
constexpr const char* kSource = "WeatherData";
// The solar constant, 1367 W/m2, in Btu/h.ft2 (1 W/m2 = 0.3170 Btu/h.ft2).
constexpr double kSolarConstant = 433.3;
}  // namespace

std::size_t SimWeatherStatistics::Index(int m) {
    if (m < 1 || m > 12) Raise(errSubscript, {}, "SimWeatherStatistics");
    return static_cast<std::size_t>(m - 1);
}

bool WeatherData::ValidateSimFile(const std::string& path) const {
    try {
        SimWeatherSite site;
        return ReadSimWeatherFile(path, site, nullptr);
    } catch (...) {  // an allocation failure on a huge path is still "not a weather file"
        return false;
    }
}

void WeatherData::ApplySimSite(const SimWeatherSite& site) {
    SetSimCityName(site.city);
    SetSimLocationName(site.location);
    SetSimDataType(site.dataType);
    SetSimLatitude(site.latitude);
    SetSimLongitude(site.longitudeWest);
    SetSimTimeZoneMeridian(site.meridianWest);
    SetSimElevation(site.elevation);
    SetSimBarometricPressure(
        static_cast<float>(Psychrometrics().PressureFromAltitude(site.elevation)));
}

namespace {
// The sun and the solar values of one hour: standard-time hour k, hour `hr` of `day`.
struct DerivedHour {
    float altitude, azimuth, directNormal;
    weather::HourSolar hs;
};
void DeriveHour(const weather::SolarSite& site, const weather::SolarDay& day, int hr, double rho,
                const SimWeatherHours& base, std::size_t k, DerivedHour& out) {
    // The file's irradiances are hourly averages: the sun is taken at mid-hour.
    const weather::SolarPosition sun = site.At(day, hr - 0.5);
    const bool up = sun.sinAltitude > 0.0;
    const double dni = up ? base.directNormal[k] : 0.0;
    weather::ComputeExposureSolar(sun, dni, base.diffuseHorizontal[k], rho, out.hs);
    out.altitude = static_cast<float>(sun.altitude);
    out.azimuth = static_cast<float>(sun.azimuth);
    out.directNormal = static_cast<float>(dni);
}
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameBits(const float* a, const float* b) { return std::memcmp(a, b, kE * sizeof(float)) == 0; }
}  // namespace

namespace {
// The sun and the solar values of every hour of `base` at the site, into `out`.
void DeriveSolarYear(const weather::SolarSite& site, double rho, const SimWeatherHours& base,
                     SimSolarYear& out) {
    const std::size_t n = kSimHours;
    // Every value of every hour is set below.
    out.altitude.resize(n);
    out.azimuth.resize(n);
    out.directNormal.resize(n);
    out.diffuse.resize(n * kE);
    out.total.resize(n * kE);
    out.beamTransmitted.resize(n * kE);
    out.beamAbsorbed.resize(n * kE);
    DerivedHour one;
    for (int d = 1; d <= weather::kDaysInYear; ++d) {
        const weather::SolarDay day = weather::SolarDayForDayOfYear(d);
        for (int hr = 1; hr <= 24; ++hr) {
            const std::size_t k = static_cast<std::size_t>((d - 1) * 24 + hr - 1);
            DeriveHour(site, day, hr, rho, base, k, one);
            const weather::HourSolar& hs = one.hs;
            out.altitude[k] = one.altitude;
            out.azimuth[k] = one.azimuth;
            out.directNormal[k] = one.directNormal;
            std::copy_n(hs.diffuse, kE, out.diffuse.begin() + static_cast<long>(k * kE));
            std::copy_n(hs.total, kE, out.total.begin() + static_cast<long>(k * kE));
            std::copy_n(hs.beamTransmitted, kE,
                        out.beamTransmitted.begin() + static_cast<long>(k * kE));
            std::copy_n(hs.beamAbsorbed, kE, out.beamAbsorbed.begin() + static_cast<long>(k * kE));
        }
    }
}
}  // namespace

void WeatherData::DeriveSimSolar() {
    SimWeatherHourly& h = *hourly_;
    DeriveSolarYear(weather::SolarSite(SimLatitude(), SimLongitude(), SimTimeZoneMeridian()),
                    GroundReflectance(), h.base, h);
}

bool WeatherData::KeptSolarStillDerived() const {
    // Every 73rd hour (120 hours, each hour of the day five times, every season) derived
    // again: a kept year from a program that derived other values is not taken.
    const SimWeatherHourly& h = *hourly_;
    const weather::SolarSite site(SimLatitude(), SimLongitude(), SimTimeZoneMeridian());
    const double rho = GroundReflectance();
    DerivedHour one;
    for (std::size_t k = 0; k < static_cast<std::size_t>(kSimHours); k += 73) {
        const int d = static_cast<int>(k / 24) + 1, hr = static_cast<int>(k % 24) + 1;
        DeriveHour(site, weather::SolarDayForDayOfYear(d), hr, rho, h.base, k, one);
        const std::size_t row = k * kE;
        if (!SameBits(one.altitude, h.altitude[k]) || !SameBits(one.azimuth, h.azimuth[k]) ||
            !SameBits(one.directNormal, h.directNormal[k]) ||
            !SameBits(one.hs.diffuse, &h.diffuse[row]) || !SameBits(one.hs.total, &h.total[row]) ||
            !SameBits(one.hs.beamTransmitted, &h.beamTransmitted[row]) ||
            !SameBits(one.hs.beamAbsorbed, &h.beamAbsorbed[row]))
            return false;
    }
    return true;
}

namespace {
// Appends the bytes of a value to the key's text.
template <class T>
void Put(std::string& key, T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    key.append(b, sizeof v);
}
void PutText(std::string& key, const std::string& t) {
    Put(key, static_cast<std::uint64_t>(t.size()));
    key += t;
}
void PutRecord(std::string& key, const Record& r) {
    const Schema& schema = r.GetSchema();
    PutText(key, schema.Name());
    for (int f = 0; f < static_cast<int>(schema.Fields().size()); ++f) {
        const FieldDef& def = schema.Field(f);
        for (int i = 1; i <= def.count; ++i) {
            if (def.type == FieldType::Text)
                PutText(key, r.Text(f, i));
            else
                Put(key, r.Number(f, i));
        }
    }
}
void PutSeries(std::string& key, const std::vector<float>& v) {
    Put(key, static_cast<std::uint64_t>(v.size()));
    key.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(float));
}
}  // namespace

std::uint64_t WeatherData::SimYearKey(const SimWeatherSite& site,
                                      const SimWeatherHours& hours) const {
    // The derivation's version is an input: a program that derives other values keys the
    // same weather otherwise.
    std::string key = "derived sun and solar of the year, " + std::to_string(kSimSolarDerivation);
    PutRecord(key, DesignWeatherRecord::Rec());
    PutRecord(key, SimWeatherRecord::Rec());
    PutText(key, site.city);
    PutText(key, site.location);
    PutText(key, site.dataType);
    for (const float v : {site.latitude, site.longitudeWest, site.meridianWest, site.elevation})
        Put(key, v);
    for (const auto* v :
         {&hours.dryBulb, &hours.humidityRatio, &hours.directNormal, &hours.diffuseHorizontal})
        PutSeries(key, *v);
    return Checksum64(key.data(), key.size());
}

namespace {
// Reads the whole hourly file into a new set of hours; raises when it is missing or damaged.
std::shared_ptr<SimWeatherHourly> ReadHours(const std::string& path, SimWeatherSite& site) {
    auto fresh = std::make_shared<SimWeatherHourly>();
    std::string why;
    if (path.empty())
        Raise(errFileNotFound, "No hourly simulation weather file was given.", kSource);
    if (!ReadSimWeatherFile(path, site, &fresh->base, &why))
        // Only this file is at fault, and the user can mend it: the year is imported again.
        Raise(errFileNotFound,
              "The hourly weather file " + path + " cannot be used: " + why +
                  ".  Nothing else of the project is affected: import the weather year again "
                  "(Change City...) to replace this file.",
              kSource);
    return fresh;
}
}  // namespace

bool WeatherData::RecalcSimulationWeather() {
    return Trap(
        [&] {
            SimWeatherSite site;
            auto fresh = ReadHours(hourlyFile_, site);
            ApplySimSite(site);
            hourly_ = std::move(fresh);
            simHoursPending_ = false;
            solarKept_ = false;
            DeriveSimSolar();
            return true;
        },
        [&](const ErrObject& err) { return Fail(err, "RecalcSimulationWeather()"); });
}

void WeatherData::LoadSimHours(long mask) {
    RebuildShiftDays();
    std::error_code ec;
    if (hourlyFile_.empty() || !std::filesystem::exists(hourlyFile_, ec)) {
        // No simulation weather chosen yet: the record alone describes the project.
        if (mask & kSimHourlyPart) hourly_.reset();
        return;
    }
    SimWeatherSite site;
    if (mask & kSimHourlyPart) {
        auto fresh = ReadHours(hourlyFile_, site);
        // The key of the weather item as stored, before the file's site is taken into it.
        const std::uint64_t key = keptFile_.empty() ? 0 : SimYearKey(site, fresh->base);
        ApplySimSite(site);
        hourly_ = std::move(fresh);
        simHoursPending_ = false;
        solarKept_ = !keptFile_.empty() && ReadKeptSimYear(keptFile_, key, *hourly_) &&
                     KeptSolarStillDerived();
        if (solarKept_) return;
        DeriveSimSolar();
        if (keptFile_.empty()) return;
        try {
            WriteKeptSimYear(keptFile_, key, *hourly_);
        } catch (const RuntimeError&) {
            // Not kept (a read-only folder, a full disk): the next load derives it again.
        }
    } else if (ReadSimWeatherSite(hourlyFile_, site)) {
        // The file names its own site: after a new file is copied in, the record may still
        // hold the previous city until it is saved again.
        ApplySimSite(site);
    }
}

void WeatherData::KeepSavedYear() {
    std::error_code ec;
    if (keptFile_.empty() || hourlyFile_.empty() || !std::filesystem::exists(hourlyFile_, ec))
        return;
    try {
        // The hours as a run reads them: from the file, under the key of the records just
        // saved; a year already kept under that key is left as it is.
        SimWeatherSite site;
        SimWeatherHours hours;
        if (!ReadSimWeatherFile(hourlyFile_, site, &hours)) return;
        const std::uint64_t key = SimYearKey(site, hours);
        if (KeptSimYearKey(keptFile_) == key) return;
        // Derived afresh, as a run's load would derive it: the object's own solar values may
        // be those of inputs changed since.
        SimSolarYear year;
        const weather::SolarSite at(site.latitude, site.longitudeWest, site.meridianWest);
        DeriveSolarYear(at, GroundReflectance(), hours, year);
        WriteKeptSimYear(keptFile_, key, year);
    } catch (const RuntimeError&) {
        // Not kept (a read-only folder, a full disk): the next run derives it.
    } catch (const std::exception&) {
    }
}

void WeatherData::WritePendingSimHours() {
    if (!simHoursPending_ || !hourly_) return;
    if (hourlyFile_.empty())
        Raise(errFileNotFound, "No hourly simulation weather file was given.", kSource);
    SimWeatherSite site;
    site.city = SimCityName();
    site.location = SimLocationName();
    site.dataType = SimDataType();
    site.latitude = SimLatitude();
    site.longitudeWest = SimLongitude();
    site.meridianWest = SimTimeZoneMeridian();
    site.elevation = SimElevation();
    WriteSimWeatherFile(hourlyFile_, site, hourly_->base);
    simHoursPending_ = false;
}

void WeatherData::SetSimulationWeather(const SimWeatherSite& site, const SimWeatherHours& hours) {
    for (const auto* v :
         {&hours.dryBulb, &hours.humidityRatio, &hours.directNormal, &hours.diffuseHorizontal})
        if (v->size() != static_cast<std::size_t>(kSimHours))
            Raise(errInvalidProcCall, "A weather year has 8760 hours.", kSource);
    auto fresh = std::make_shared<SimWeatherHourly>();
    fresh->base = hours;
    ApplySimSite(site);
    hourly_ = std::move(fresh);
    simHoursPending_ = true;
    solarKept_ = false;
    DeriveSimSolar();
}

const SimWeatherHours* WeatherData::SimHours() const { return hourly_ ? &hourly_->base : nullptr; }

void WeatherData::RebuildShiftDays() {
    const int b = DstShiftBeginDay(), e = DstShiftEndDay();
    for (int d = 1; d <= weather::kDaysInYear; ++d) {
        bool in = false;
        if (b >= 1 && e >= 1)  // clocks forward on day b, back on day e (standard from then)
            in = b <= e ? (d >= b && d < e) : (d >= b || d < e);
        shiftDay_[static_cast<std::size_t>(d - 1)] = in;
    }
}

bool WeatherData::SimDayShifted(int day) const {
    if (day < 1 || day > weather::kDaysInYear) Raise(errSubscript, {}, kSource);
    return shiftDay_[static_cast<std::size_t>(day - 1)];
}

bool WeatherData::ShiftDaylightSaving(bool remove) {
    return Trap(
        [&] {
            if (remove) {
                // Whatever shift is in effect goes: the hours themselves were never moved.
                SetDstShiftBeginDay(0);
                SetDstShiftEndDay(0);
            } else {
                const auto day = [](int month, int dayOfMonth) {
                    if (month < 1 || month > 12 || dayOfMonth < 1)
                        Raise(errInvalidProcCall, "Invalid daylight-saving date.", kSource);
                    return weather::DayOfYear(month,
                                              std::min(dayOfMonth, weather::DaysInMonth(month)));
                };
                const int b = day(DstBeginMonth(), DstBeginDay());
                const int e = day(DstEndMonth(), DstEndDay());
                SetDstShiftBeginDay(static_cast<std::int16_t>(b));
                SetDstShiftEndDay(static_cast<std::int16_t>(e));
            }
            RebuildShiftDays();
            return true;
        },
        [&](const ErrObject& err) { return Fail(err, "ShiftDaylightSaving()"); });
}

int WeatherData::SimSlot(int day, int hour) const {
    if (day < 1 || day > weather::kDaysInYear || hour < 1 || hour > 24)
        Raise(errSubscript, {}, kSource);
    if (!hourly_) Raise(errInvalidProcCall, "No simulation weather is loaded.", kSource);
    int k = (day - 1) * 24 + hour - 1;
    // A shifted clock hour reads the standard hour before it.
    if (shiftDay_[static_cast<std::size_t>(day - 1)]) k = k == 0 ? kSimHours - 1 : k - 1;
    return k;
}

namespace {
int ExposureSlot(int k, int exposure) {
    if (exposure < 1 || exposure > kE) Raise(errSubscript, {}, kSource);
    return k * kE + exposure - 1;
}
}  // namespace

float WeatherData::HourlyDryBulb(int d, int h) const {
    const int k = SimSlot(d, h);
    return hourly_->base.dryBulb[static_cast<std::size_t>(k)];
}
float WeatherData::HourlyHumidityRatio(int d, int h) const {
    const int k = SimSlot(d, h);
    return hourly_->base.humidityRatio[static_cast<std::size_t>(k)];
}
float WeatherData::HourlySolarAltitude(int d, int h) const {
    const int k = SimSlot(d, h);
    return hourly_->altitude[static_cast<std::size_t>(k)];
}
float WeatherData::HourlySolarAzimuth(int d, int h) const {
    const int k = SimSlot(d, h);
    return hourly_->azimuth[static_cast<std::size_t>(k)];
}
float WeatherData::HourlyDirectNormal(int d, int h) const {
    const int k = SimSlot(d, h);
    return hourly_->directNormal[static_cast<std::size_t>(k)];
}
float WeatherData::HourlyDiffuse(int d, int h, int e) const {
    const int k = SimSlot(d, h);
    return hourly_->diffuse[static_cast<std::size_t>(ExposureSlot(k, e))];
}
float WeatherData::HourlyTotalSolar(int d, int h, int e) const {
    const int k = SimSlot(d, h);
    return hourly_->total[static_cast<std::size_t>(ExposureSlot(k, e))];
}
float WeatherData::HourlyBeamAbsorbed(int d, int h, int e) const {
    const int k = SimSlot(d, h);
    return hourly_->beamAbsorbed[static_cast<std::size_t>(ExposureSlot(k, e))];
}
float WeatherData::HourlyBeamTransmitted(int d, int h, int e) const {
    const int k = SimSlot(d, h);
    return hourly_->beamTransmitted[static_cast<std::size_t>(ExposureSlot(k, e))];
}

WeatherData::SimHourValues WeatherData::SimHour(int d, int h) const {
    const auto k = static_cast<std::size_t>(SimSlot(d, h));
    const std::size_t row = k * kE;
    return {
        hourly_->base.dryBulb[k], hourly_->base.humidityRatio[k], hourly_->altitude[k],
        hourly_->azimuth[k],      hourly_->directNormal[k],       &hourly_->diffuse[row],
        &hourly_->total[row],     &hourly_->beamAbsorbed[row],    &hourly_->beamTransmitted[row]};
}

bool WeatherData::PrepareSimStatistics(bool& ok) {
    stats_.Clear();
    ok = hourly_ != nullptr;
    if (!ok) return false;
    const weather::SolarSite site(SimLatitude(), SimLongitude(), SimTimeZoneMeridian());
    for (int m = 1; m <= 12; ++m) {
        SimWeatherStatistics::Month& s = stats_.Edit(m);
        const int days = weather::DaysInMonth(m);
        double sumDb = 0, sumMax = 0, sumMin = 0, sumSolar = 0, sumKt = 0;
        float absMax = -std::numeric_limits<float>::max();
        float absMin = std::numeric_limits<float>::max();
        float maxSolar = 0, minSolar = std::numeric_limits<float>::max();
        float maxKt = 0, minKt = std::numeric_limits<float>::max();
        for (int dm = 1; dm <= days; ++dm) {
            const int d = weather::DayOfYear(m, dm);
            const weather::SolarDay sd = weather::SolarDayForDayOfYear(d);
            // Extraterrestrial irradiance on the horizontal, with the earth-sun distance.
            const double i0 =
                kSolarConstant * (1.0 + 0.033 * std::cos(2.0 * weather::kPi * d / 365.0));
            float dayMax = -std::numeric_limits<float>::max();
            float dayMin = std::numeric_limits<float>::max();
            double daySolar = 0, dayTop = 0;
            for (int h = 1; h <= 24; ++h) {
                const float t = HourlyDryBulb(d, h);
                sumDb += t;
                dayMax = std::max(dayMax, t);
                dayMin = std::min(dayMin, t);
                if (t > absMax) {
                    absMax = t;
                    s.absMaxDryBulbDay = static_cast<std::int16_t>(dm);
                    s.absMaxDryBulbHour = static_cast<std::int16_t>(h - 1);
                }
                if (t < absMin) {
                    absMin = t;
                    s.absMinDryBulbDay = static_cast<std::int16_t>(dm);
                    s.absMinDryBulbHour = static_cast<std::int16_t>(h - 1);
                }
                daySolar += HourlyTotalSolar(d, h, weather::kHorizontalExposure);
                const double sinAlt = site.At(sd, h - 0.5).sinAltitude;
                if (sinAlt > 0.0) dayTop += i0 * sinAlt;
            }
            const float kt = dayTop > 0.0 ? static_cast<float>(daySolar / dayTop) : 0.0f;
            sumMax += dayMax;
            sumMin += dayMin;
            sumSolar += daySolar;
            sumKt += kt;
            const float solar = static_cast<float>(daySolar);
            if (dm == 1 || solar > maxSolar) {
                maxSolar = solar;
                s.maxDailySolarDay = static_cast<std::int16_t>(dm);
            }
            if (solar < minSolar) {
                minSolar = solar;
                s.minDailySolarDay = static_cast<std::int16_t>(dm);
            }
            maxKt = std::max(maxKt, kt);
            minKt = std::min(minKt, kt);
        }
        s.absMaxDryBulb = absMax;
        s.absMinDryBulb = absMin;
        s.avgDryBulb = static_cast<float>(sumDb / (days * 24));
        s.avgMaxDryBulb = static_cast<float>(sumMax / days);
        s.avgMinDryBulb = static_cast<float>(sumMin / days);
        s.maxDailySolar = maxSolar;
        s.minDailySolar = minSolar;
        s.avgDailySolar = static_cast<float>(sumSolar / days);
        s.maxClearness = maxKt;
        s.minClearness = minKt;
        s.avgClearness = static_cast<float>(sumKt / days);
    }
    return true;
}

}  // namespace m44::items
