// The project's weather: storage of the design and simulation records, and the design-day
// temperature profiles and solar quantities derived with the weather engine.
#include "platform/items/WeatherData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/items/ItemStore.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/Calendar.h"
#include "platform/weather/DesignTemperature.h"

namespace m44::items {

M44_RECORD_SCHEMA(DesignWeatherRecord, M44_DESIGN_WEATHER_FIELDS)
M44_RECORD_SCHEMA(SimWeatherRecord, M44_SIM_WEATHER_FIELDS)

namespace {
constexpr int kWeatherIndex = kWeatherRecordIndex;  // the one weather record of a project
// Out of line, so that the checks of the design day's tables, read in the calculators' inner
// loops (millions of reads a design), are a compare and a branch where they are made.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseSubscript() {
    Raise(errSubscript, {}, "WeatherData");
}
inline void CheckMonthHour(int month, int hour) {
    if (month < 1 || month > 12 || hour < 1 || hour > 24) [[unlikely]]
        RaiseSubscript();
}
}  // namespace

WeatherData::WeatherData() {
    SetSimCityName("NONE");
    RecalcDesignTemperatures();
    RecalcDesignSolar();
}

int WeatherData::Exposure(int e) {
    if (e < 1 || e > weather::kExposureCount) [[unlikely]]
        RaiseSubscript();
    return e - 1;
}

const weather::DesignDaySolar& WeatherData::Day(int month) const {
    if (month < 1 || month > 12) [[unlikely]]
        RaiseSubscript();
    return days_[static_cast<size_t>(month - 1)];
}

float WeatherData::DesignDryBulb(int month, int hour) const {
    return DesignDryBulbTable(HourSlot(month, hour));
}
void WeatherData::SetDesignDryBulb(int month, int hour, float value) {
    SetDesignDryBulbTable(value, HourSlot(month, hour));
}
float WeatherData::DesignHumidityRatio(int month, int hour) const {
    return DesignHumidityRatioTable(HourSlot(month, hour));
}
void WeatherData::SetDesignHumidityRatio(int month, int hour, float value) {
    SetDesignHumidityRatioTable(value, HourSlot(month, hour));
}
float WeatherData::DesignSolarAltitude(int month, int hour) const {
    CheckMonthHour(month, hour);
    return Day(month).altitude[hour - 1];
}
float WeatherData::DesignSolarAzimuth(int month, int hour) const {
    CheckMonthHour(month, hour);
    return Day(month).azimuth[hour - 1];
}
float WeatherData::DesignDirectNormal(int month, int hour) const {
    CheckMonthHour(month, hour);
    return Day(month).directNormal[hour - 1];
}
int WeatherData::HourSlot(int month, int hour) {
    CheckMonthHour(month, hour);
    return (month - 1) * 24 + hour;
}
int WeatherData::SolarSlot(int month, int hour, int exposure) {
    CheckMonthHour(month, hour);
    return ((month - 1) * weather::kExposureCount + Exposure(exposure)) * 24 + hour;
}

float WeatherData::DesignSolar1(int m, int h, int e) const {
    return DesignSolar1Table(SolarSlot(m, h, e));
}
float WeatherData::DesignSolar2(int m, int h, int e) const {
    return DesignSolar2Table(SolarSlot(m, h, e));
}
float WeatherData::DesignSolar3(int m, int h, int e) const {
    return DesignSolar3Table(SolarSlot(m, h, e));
}
float WeatherData::DesignSolar4(int m, int h, int e) const {
    return DesignSolar4Table(SolarSlot(m, h, e));
}
void WeatherData::SetDesignSolar1(int m, int h, int e, float v) {
    SetDesignSolar1Table(v, SolarSlot(m, h, e));
}
void WeatherData::SetDesignSolar2(int m, int h, int e, float v) {
    SetDesignSolar2Table(v, SolarSlot(m, h, e));
}
void WeatherData::SetDesignSolar3(int m, int h, int e, float v) {
    SetDesignSolar3Table(v, SolarSlot(m, h, e));
}
void WeatherData::SetDesignSolar4(int m, int h, int e, float v) {
    SetDesignSolar4Table(v, SolarSlot(m, h, e));
}
float WeatherData::DesignHourly3(int m, int h) const { return DesignHourly3Table(HourSlot(m, h)); }
void WeatherData::SetDesignHourly3(int m, int h, float v) {
    SetDesignHourly3Table(v, HourSlot(m, h));
}
float WeatherData::DesignHourFactor1(int m, int h) const {
    return DesignHourFactor1Table(HourSlot(m, h));
}
float WeatherData::DesignHourFactor2(int m, int h) const {
    return DesignHourFactor2Table(HourSlot(m, h));
}
float WeatherData::DesignHourFactor3(int m, int h) const {
    return DesignHourFactor3Table(HourSlot(m, h));
}
void WeatherData::SetDesignHourFactor1(int m, int h, float v) {
    SetDesignHourFactor1Table(v, HourSlot(m, h));
}
void WeatherData::SetDesignHourFactor2(int m, int h, float v) {
    SetDesignHourFactor2Table(v, HourSlot(m, h));
}
void WeatherData::SetDesignHourFactor3(int m, int h, float v) {
    SetDesignHourFactor3Table(v, HourSlot(m, h));
}

float WeatherData::DesignSolarMonthly(int e, int m) const {
    if (m < 1 || m > 12) Raise(errSubscript, {}, "WeatherData");
    return DesignSolarMonthlyTable((m - 1) * weather::kExposureCount + Exposure(e) + 1);
}
void WeatherData::SetDesignSolarMonthly(int e, int m, float v) {
    if (m < 1 || m > 12) Raise(errSubscript, {}, "WeatherData");
    SetDesignSolarMonthlyTable(v, (m - 1) * weather::kExposureCount + Exposure(e) + 1);
}

float WeatherData::DesignDiffuseFlux(int m, int h, int e) const { return DesignSolar1(m, h, e); }
float WeatherData::DesignSolarFlux(int m, int h, int e) const { return DesignSolar2(m, h, e); }
float WeatherData::DesignBeamTransmitted(int m, int h, int e) const {
    return DesignSolar3(m, h, e);
}
float WeatherData::DesignBeamAbsorbed(int m, int h, int e) const { return DesignSolar4(m, h, e); }
float WeatherData::MaxSolarHeatGain(int e, int m) const { return DesignSolarMonthly(e, m); }

void WeatherData::GetDesignDay(int month, DesignDayData& out) const {
    for (int h = 1; h <= 24; ++h) {
        out.DryBulb[h - 1] = DesignDryBulb(month, h);
        out.HumidityRatio[h - 1] = DesignHumidityRatio(month, h);
        for (int e = 1; e <= weather::kExposureCount; ++e) {
            out.DiffuseFlux[e - 1][h - 1] = DesignSolar1(month, h, e);
            out.SolarFlux[e - 1][h - 1] = DesignSolar2(month, h, e);
            out.BeamTransmitted[e - 1][h - 1] = DesignSolar3(month, h, e);
            out.BeamAbsorbed[e - 1][h - 1] = DesignSolar4(month, h, e);
        }
    }
    for (int e = 1; e <= weather::kExposureCount; ++e)
        out.Mshg[e - 1] = DesignSolarMonthly(e, month);
    out.SolarMultiplier = SolarMultiplier(month);
}

bool WeatherData::DaylightSavingInMonth(int month) const {
    if (!UseDaylightSaving()) return false;
    const int day = weather::DayOfYear(month, weather::kDesignDayOfMonth);
    const int begin = weather::DayOfYear(
        DstBeginMonth(), std::min<int>(DstBeginDay(), weather::DaysInMonth(DstBeginMonth())));
    const int end = weather::DayOfYear(
        DstEndMonth(), std::min<int>(DstEndDay(), weather::DaysInMonth(DstEndMonth())));
    return begin <= end ? (day >= begin && day <= end) : (day >= begin || day <= end);
}

void WeatherData::RecalcMonthTemperatures(int month) {
    const bool dst = DaylightSavingInMonth(month);
    float db[24], wb[24];
    weather::DesignDayDryBulb(MaxCoolingDB(month), MaxCoolingDB(month) - MinCoolingDB(month), dst,
                              db);
    weather::DesignDayDryBulb(MaxCoolingWB(month), MaxCoolingWB(month) - MinCoolingWB(month), dst,
                              wb);
    const CPsychrometrics& psy = Psychrometrics();
    const double p = BarometricPressure();
    for (int h = 1; h <= 24; ++h) {
        const double t = db[h - 1];
        const double twb =
            std::min<double>(wb[h - 1], t);  // a wet bulb above the dry bulb means saturation
        const double ws = psy.HumRatio(p, psy.SatPressure(twb));
        SetDesignDryBulb(month, h, static_cast<float>(t));
        SetDesignHumidityRatio(
            month, h, static_cast<float>(std::max(0.0, psy.HumRatioFromWetBulb(p, t, ws, twb))));
    }
}

void WeatherData::RecalcMonthSolar(int month, bool fillTables) {
    weather::DesignSite site;
    site.latitudeDeg = Latitude();
    site.longitudeWestDeg = Longitude();
    site.meridianWestDeg = TimeZone();
    site.clearness = AtmosphericClearness();
    site.groundReflectance = GroundReflectance();
    weather::DesignDaySolar& d = days_[static_cast<size_t>(month - 1)];
    weather::ComputeDesignDaySolar(month, site, DaylightSavingInMonth(month), d);
    if (!fillTables) return;
    // The month's part of each table is one run of slots, exposure by exposure, hour by hour.
    constexpr int kE = weather::kExposureCount;
    std::array<std::array<double, kE * 24>, 4> tables;
    for (int h = 1; h <= 24; ++h)
        for (int e = 1; e <= kE; ++e) {
            const weather::HourSolar& hs = d.hour[h - 1];
            const std::size_t at = static_cast<std::size_t>((e - 1) * 24 + h - 1);
            tables[0][at] = hs.diffuse[e - 1];
            tables[1][at] = hs.total[e - 1];
            tables[2][at] = hs.beamTransmitted[e - 1];
            tables[3][at] = hs.beamAbsorbed[e - 1];
        }
    // Set through the record with the slots counted here, not checked again for each value.
    const int first = SolarSlot(month, 1, 1);
    Record& r = DesignWeatherRecord::rec_;
    constexpr int kTable[4] = {
        DesignWeatherRecord::fDesignSolar1Table, DesignWeatherRecord::fDesignSolar2Table,
        DesignWeatherRecord::fDesignSolar3Table, DesignWeatherRecord::fDesignSolar4Table};
    for (int t = 0; t < 4; ++t)
        for (std::size_t k = 0; k < tables[t].size(); ++k)
            r.SetNumber(kTable[t], tables[t][k], first + static_cast<int>(k));
    for (int e = 1; e <= weather::kExposureCount; ++e)
        SetDesignSolarMonthly(e, month, d.maxHeatGain[e - 1]);
}

void WeatherData::RecalcDesignTemperatures() {
    for (int m = 1; m <= 12; ++m) RecalcMonthTemperatures(m);
}

void WeatherData::SetMonthlyDesign(int month, float maxDryBulb, float coincidentWetBulb,
                                   float dailyRange) {
    if (month < 1 || month > 12) Raise(errSubscript, {}, "WeatherData.SetMonthlyDesign");
    const CPsychrometrics& psy = Psychrometrics();
    const double p = BarometricPressure();
    const double maxDb = maxDryBulb;
    const double maxWb = std::min<double>(coincidentWetBulb, maxDb);
    const double minDb = maxDb - std::max(0.0f, dailyRange);
    const double w =
        psy.HumRatioFromWetBulb(p, maxDb, psy.HumRatio(p, psy.SatPressure(maxWb)), maxWb);
    const double wsAtMin = psy.HumRatio(p, psy.SatPressure(minDb));
    const double minWb = w >= wsAtMin ? minDb : psy.WetBulb(p, minDb, std::max(0.0, w));
    SetMaxCoolingDB(static_cast<float>(maxDb), month);
    SetMinCoolingDB(static_cast<float>(minDb), month);
    SetMaxCoolingWB(static_cast<float>(maxWb), month);
    SetMinCoolingWB(static_cast<float>(minWb), month);
}

void WeatherData::RecalcMonthlyTemperatures() {
    const weather::MonthlyDesign md =
        weather::EstimateMonthlyDesign(SummerDesignDB(), SummerCoincidentWB(), SummerDailyRange(),
                                       WinterDesignDB(), Latitude(), BarometricPressure());
    for (int m = 1; m <= 12; ++m)
        SetMonthlyDesign(m, static_cast<float>(md.maxDryBulb[m - 1]),
                         static_cast<float>(md.coincidentWetBulb[m - 1]),
                         static_cast<float>(md.dailyRange[m - 1]));
    RecalcDesignTemperatures();
}

void WeatherData::RecalcDesignSolar() {
    for (int m = 1; m <= 12; ++m) RecalcMonthSolar(m, true);
}

void WeatherData::RecalcDesignDay(int month) {
    if (month < 1 || month > 12) Raise(errSubscript, {}, "WeatherData.RecalcDesignDay");
    RecalcMonthTemperatures(month);
    RecalcMonthSolar(month, true);
}

bool WeatherData::Fail(const ErrObject& err, const char* method) {
    ErrorEventArgs e;
    e.Number = err.Number;
    e.Description = err.Description.empty() ? DefaultErrorDescription(err.Number) : err.Description;
    e.Library = "QZT42WOL";
    e.ClassName = "WeatherData";
    e.Method = method;
    OnError(e);
    return false;
}

namespace {
// The stored weather record read into `rec`, from its text as the store left it.
void TakeStoredRecord(Record& rec, const ItemStore::Stored& s, const ItemStore& store,
                      const std::string& file) {
    if (s.parsed) return rec.FromJson(s.doc);
    try {
        rec.FromJsonText(s.text);
    } catch (const nlohmann::json::exception&) {
        store.RaiseDamagedRecord(file, kWeatherIndex);
    }
}
}  // namespace

bool WeatherData::Load(std::int16_t kind, long mask) {
    return Trap(
        [&] {
            if (!db_)
                Raise(errItemNoDatabase, "No project index database was given.", "WeatherData");
            if (kind == kDesign) {
                ItemStore store(db_, Category(catWeather));
                if (auto s =
                        store.Load(designFile_, kWeatherIndex, {}, ItemStore::RecordForm::Text)) {
                    DesignWeatherRecord scratch;
                    TakeStoredRecord(scratch.Rec(), *s, store, designFile_);
                    DesignWeatherRecord::rec_ = scratch.Rec();
                }
                // The sun follows the site; the stored solar tables stay as they were saved.
                for (int m = 1; m <= 12; ++m) RecalcMonthSolar(m, false);
            } else if (kind == kSimulation) {
                ItemStore store(db_, SimWeatherCategory());
                if (auto s = store.Load(simFile_, kWeatherIndex, {}, ItemStore::RecordForm::Text)) {
                    SimWeatherRecord scratch;
                    TakeStoredRecord(scratch.Rec(), *s, store, simFile_);
                    SimWeatherRecord::rec_ = scratch.Rec();
                }
                LoadSimHours(mask);
            } else {
                Raise(errInvalidProcCall, "Weather kind is 1 (simulation) or 2 (design).",
                      "WeatherData");
            }
            return true;
        },
        [&](const ErrObject& err) { return Fail(err, "Load()"); });
}

bool WeatherData::Save(std::int16_t kind) {
    return Trap(
        [&] {
            if (!db_)
                Raise(errItemNoDatabase, "No project index database was given.", "WeatherData");
            if (kind == kDesign) {
                ItemStore store(db_, Category(catWeather));
                store.SetFaultHook(hook_);
                std::string name = CityName();
                if (name.find_first_not_of(' ') == std::string::npos) name = "User-defined";
                store.Save([this](int) { return designFile_; }, kWeatherIndex, name,
                           DesignWeatherRecord::rec_.ToJson(), {db::Value(CityName())});
                KeepSavedYear();
            } else if (kind == kSimulation) {
                // The hours first: the hourly file is replaced whole or not at all.
                WritePendingSimHours();
                ItemStore store(db_, SimWeatherCategory());
                store.SetFaultHook(hook_);
                std::string name = SimCityName();
                if (name.find_first_not_of(' ') == std::string::npos) name = "NONE";
                store.Save([this](int) { return simFile_; }, kWeatherIndex, name,
                           SimWeatherRecord::rec_.ToJson(),
                           {db::Value(SimCityName()), db::Value(JanFirstDay())});
                KeepSavedYear();
            } else {
                Raise(errInvalidProcCall, "Weather kind is 1 (simulation) or 2 (design).",
                      "WeatherData");
            }
            return true;
        },
        [&](const ErrObject& err) { return Fail(err, "Save()"); });
}

std::string SimHourlyFileBeside(const std::string& simFile) {
    std::filesystem::path p(simFile);
    std::string name = p.filename().string();
    const std::string tail = "WTA.DAT";
    if (name.size() >= tail.size() && UCase(name.substr(name.size() - tail.size())) == tail)
        name = name.substr(0, name.size() - tail.size()) + "HW1.DAT";
    else
        name = p.stem().string() + ".hw1";
    return (p.parent_path() / name).string();
}

}  // namespace m44::items
