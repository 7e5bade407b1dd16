// The project's weather: the design weather of the site (design conditions, monthly design
// temperatures, design-day temperature profiles and clear-sky solar quantities per exposure)
// and the simulation-weather settings. One record of each kind per project, no index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/items/FieldTable.h"
#include "platform/items/SaveFault.h"
#include "platform/items/SimWeatherStatistics.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"
#include "platform/weather/DesignDay.h"

namespace m44::weather {
struct SimWeatherHours;
struct SimWeatherSite;
}  // namespace m44::weather

namespace m44::db {
class Database;
}

namespace m44::items {

// The index of the one record of each weather half in its file.
inline constexpr int kWeatherRecordIndex = 1;

// Degrees: latitude north positive, longitude and time-zone meridian west positive.
// Temperatures F, pressure psia, elevation ft, soil conductivity Btu/h.ft.F. Monthly
// tables are indexed by month 1..12; the hourly design tables by (month - 1) * 24 + hour.
#define M44_DESIGN_WEATHER_FIELDS(X)                                 \
    X(RegionId, Long, 0, 0, 0, 2147483647, 1)                        \
    X(CityName, Text, 0, 0, 0, 40, 1)                                \
    X(LocationName, Text, 0, 0, 0, 40, 1)                            \
    X(DataSource, Text, 0, 0, 0, 80, 1)                              \
    X(DataSourceId, Integer, 0, 1, 0, 32767, 1)                      \
    X(Latitude, Single, 0, 40.0, -90.0, 90.0, 1)                     \
    X(Longitude, Single, 0, 75.0, -180.0, 180.0, 1)                  \
    X(TimeZone, Single, 0, 75.0, -210.0, 195.0, 1)                   \
    X(Elevation, Single, 19, 0.0, -1000.0, 30000.0, 1)               \
    X(BarometricPressure, Single, 0, 14.696, 4.0, 16.0, 1)           \
    X(SummerDesignDB, Single, 38, 93.0, -60.0, 150.0, 1)             \
    X(SummerCoincidentWB, Single, 38, 75.0, -60.0, 150.0, 1)         \
    X(SummerDailyRange, Single, 40, 20.0, 0.0, 100.0, 1)             \
    X(WinterDesignDB, Single, 38, 10.0, -80.0, 120.0, 1)             \
    X(WinterCoincidentWB, Single, 38, 8.0, -80.0, 120.0, 1)          \
    X(AtmosphericClearness, Single, 0, 1.0, 0.5, 1.5, 1)             \
    X(GroundReflectance, Single, 0, 0.2, 0.0, 1.0, 1)                \
    X(SoilConductivity, Single, 41, 0.8, 0.01, 10.0, 1)              \
    X(UseDaylightSaving, Boolean, 0, -1, 0, 0, 1)                    \
    X(DstBeginMonth, Integer, 0, 4, 1, 12, 1)                        \
    X(DstBeginDay, Integer, 0, 1, 1, 31, 1)                          \
    X(DstEndMonth, Integer, 0, 10, 1, 12, 1)                         \
    X(DstEndDay, Integer, 0, 31, 1, 31, 1)                           \
    X(FirstDesignMonth, Integer, 0, 1, 1, 12, 1)                     \
    X(LastDesignMonth, Integer, 0, 12, 1, 12, 1)                     \
    X(MaxCoolingDB, Single, 38, 93.0, -60.0, 150.0, 12)              \
    X(MinCoolingDB, Single, 38, 73.0, -60.0, 150.0, 12)              \
    X(MaxCoolingWB, Single, 38, 75.0, -60.0, 150.0, 12)              \
    X(MinCoolingWB, Single, 38, 69.0, -60.0, 150.0, 12)              \
    X(SolarMultiplier, Single, 0, 1.0, 0.0, 10.0, 12)                \
    X(Region, Long, 0, 0, 0, 2147483647, 1)                          \
    X(DesignDryBulbTable, Single, 38, 0.0, -80.0, 150.0, 12 * 24)    \
    X(DesignHumidityRatioTable, Single, 0, 0.0, 0.0, 1.0, 12 * 24)   \
    X(DesignHourly3Table, Single, 0, 0.0, -1e30, 1e30, 12 * 24)      \
    X(DesignSolar1Table, Single, 31, 0.0, -1e30, 1e30, 12 * 17 * 24) \
    X(DesignSolar2Table, Single, 31, 0.0, -1e30, 1e30, 12 * 17 * 24) \
    X(DesignSolar3Table, Single, 31, 0.0, -1e30, 1e30, 12 * 17 * 24) \
    X(DesignSolar4Table, Single, 31, 0.0, -1e30, 1e30, 12 * 17 * 24) \
    X(DesignHourFactor1Table, Single, 0, 0.0, -1e30, 1e30, 12 * 24)  \
    X(DesignHourFactor2Table, Single, 0, 0.0, -1e30, 1e30, 12 * 24)  \
    X(DesignHourFactor3Table, Single, 0, 0.0, -1e30, 1e30, 12 * 24)  \
    X(DesignMonthFactor, Single, 0, 0.0, -1e30, 1e30, 12)            \
    X(DesignMonthCode, Integer, 0, 0, -32768, 32767, 12)             \
    X(DesignSolarMonthlyTable, Single, 31, 0.0, -1e30, 1e30, 17 * 12)

#define M44_SIM_WEATHER_FIELDS(X)                             \
    X(SimCityName, Text, 0, 0, 0, 40, 1)                      \
    X(SimLocationName, Text, 0, 0, 0, 40, 1)                  \
    X(SimDataType, Text, 0, 0, 0, 15, 1)                      \
    X(SimCitySelected, Boolean, 0, 0, 0, 0, 1)                \
    X(JanFirstDay, Integer, 0, 0, 0, 6, 1)                    \
    X(SimLatitude, Single, 0, 0.0, -90.0, 90.0, 1)            \
    X(SimLongitude, Single, 0, 0.0, -180.0, 180.0, 1)         \
    X(SimTimeZoneMeridian, Single, 0, 0.0, -210.0, 195.0, 1)  \
    X(SimElevation, Single, 19, 0.0, -1000.0, 30000.0, 1)     \
    X(SimBarometricPressure, Single, 0, 14.696, 4.0, 16.0, 1) \
    X(IsHoliday, Boolean, 0, 0, 0, 0, 365)                    \
    X(DstShiftBeginDay, Integer, 0, 0, 0, 365, 1)             \
    X(DstShiftEndDay, Integer, 0, 0, 0, 365, 1)

// The simulation year belongs to the weather module (SimWeatherFile.h names it here too);
// a second forward declaration in this namespace would be another type to a strict compiler.
using weather::SimWeatherHours;
using weather::SimWeatherSite;
struct SimWeatherHourly;

class DesignWeatherRecord {
    M44_RECORD_BODY(DesignWeatherRecord, M44_DESIGN_WEATHER_FIELDS)
};
class SimWeatherRecord {
    M44_RECORD_BODY(SimWeatherRecord, M44_SIM_WEATHER_FIELDS)
};

// One month's design day in the order the reports take it.
struct DesignDayData {
    float DryBulb[24];
    float HumidityRatio[24];
    float DiffuseFlux[17][24];  // [exposure - 1][hour - 1]
    float SolarFlux[17][24];
    float BeamTransmitted[17][24];
    float BeamAbsorbed[17][24];
    float Mshg[17];
    float SolarMultiplier;
};

class WeatherData : public DesignWeatherRecord, public SimWeatherRecord {
  public:
    enum Kind : std::int16_t { kSimulation = 1, kDesign = 2 };

    WeatherData();
    ErrorSignal OnError;

    // The time zone as the user reads and types it, hours from Greenwich (Chicago -6), and
    // the meridian the object stores, degrees west positive like its longitude (Chicago 90).
    // Every path that shows or takes the time zone goes through these two.
    // Greenwich itself is +0 either way: a negated 0 would be shown as "-0.0".
    static float TimeZoneHours(float meridianWest) { return 0.0f - meridianWest / 15.0f; }
    static float MeridianFromTimeZoneHours(float hours) { return 0.0f - hours * 15.0f; }

    void SetDatabase(std::shared_ptr<db::Database> database) { db_ = std::move(database); }
    const std::shared_ptr<db::Database>& Database() const { return db_; }
    void SetDesignDataFileName(const std::string& p) { designFile_ = p; }
    const std::string& DesignDataFileName() const { return designFile_; }
    void SetSimDataFileName(const std::string& p) { simFile_ = p; }
    const std::string& SimDataFileName() const { return simFile_; }
    void SetSimHourlyFileName(const std::string& p) { hourlyFile_ = p; }
    const std::string& SimHourlyFileName() const { return hourlyFile_; }
    void SetDesignTableFile(const std::string& p) { tableFile_ = p; }

    // Kind 2 design, 1 simulation. A project without a stored weather of that kind gets
    // the defaults (True); a damaged file gives False after OnError. The whole record is
    // always read; for kind 1 the hourly weather only when the mask holds kSimHourlyPart.
    bool Load(std::int16_t kind, long mask = 0);
    bool Save(std::int16_t kind);
    void SetSaveFaultHook(SaveFaultHook hook) { hook_ = std::move(hook); }

    // Design-day tables, month 1..12, hour 1..24 (hour h ends at clock h:00), exposure 1..17.
    float DesignDryBulb(int month, int hour) const;
    void SetDesignDryBulb(int month, int hour, float value);
    float DesignHumidityRatio(int month, int hour) const;
    void SetDesignHumidityRatio(int month, int hour, float value);
    // The four per-exposure hourly tables of a design day, in the order of DesignDayData:
    // 1 diffuse flux, 2 total solar flux, 3 beam transmitted, 4 beam absorbed (reference
    // glass). RecalcDesignSolar fills them; they are stored, and a converter may set them.
    float DesignSolar1(int month, int hour, int exposure) const;
    float DesignSolar2(int month, int hour, int exposure) const;
    float DesignSolar3(int month, int hour, int exposure) const;
    float DesignSolar4(int month, int hour, int exposure) const;
    void SetDesignSolar1(int month, int hour, int exposure, float v);
    void SetDesignSolar2(int month, int hour, int exposure, float v);
    void SetDesignSolar3(int month, int hour, int exposure, float v);
    void SetDesignSolar4(int month, int hour, int exposure, float v);
    // Further hourly tables of a design day, kept as given.
    float DesignHourly3(int month, int hour) const;
    void SetDesignHourly3(int month, int hour, float v);
    float DesignHourFactor1(int month, int hour) const;
    float DesignHourFactor2(int month, int hour) const;
    float DesignHourFactor3(int month, int hour) const;
    void SetDesignHourFactor1(int month, int hour, float v);
    void SetDesignHourFactor2(int month, int hour, float v);
    void SetDesignHourFactor3(int month, int hour, float v);
    // Largest solar heat gain of the reference glass per exposure and month.
    float DesignSolarMonthly(int exposure, int month) const;
    void SetDesignSolarMonthly(int exposure, int month, float v);
    // The monthly extremes under the names a converter uses.
    float DesignMaxDryBulb(int month) const { return MaxCoolingDB(month); }
    float DesignMinDryBulb(int month) const { return MinCoolingDB(month); }
    float DesignMaxWetBulb(int month) const { return MaxCoolingWB(month); }
    float DesignMinWetBulb(int month) const { return MinCoolingWB(month); }
    void SetDesignMaxDryBulb(int month, float v) { SetMaxCoolingDB(v, month); }
    void SetDesignMinDryBulb(int month, float v) { SetMinCoolingDB(v, month); }
    void SetDesignMaxWetBulb(int month, float v) { SetMaxCoolingWB(v, month); }
    void SetDesignMinWetBulb(int month, float v) { SetMinCoolingWB(v, month); }

    // The sun of the design day, from the site (recomputed, not stored).
    float DesignSolarAltitude(int month, int hour) const;  // radians
    float DesignSolarAzimuth(int month, int hour) const;   // radians from south, east positive
    float DesignDirectNormal(int month, int hour) const;   // Btu/h.ft2
    float DesignDiffuseFlux(int month, int hour, int exposure) const;
    float DesignSolarFlux(int month, int hour, int exposure) const;  // total on the surface
    float DesignBeamTransmitted(int month, int hour, int exposure) const;
    float DesignBeamAbsorbed(int month, int hour, int exposure) const;
    float MaxSolarHeatGain(int exposure, int month) const;
    void GetDesignDay(int month, DesignDayData& out) const;

    // Hourly design temperatures and humidity ratios of every month from its extremes:
    // the dry bulb (and wet bulb) fall below the day's maximum by the ASHRAE fraction of
    // the daily range, clock hours shifted in the daylight-saving months.
    void RecalcDesignTemperatures();
    // One month's extremes from its design dry bulb, mean coincident wet bulb and daily
    // range: the minimum dry bulb is the maximum less the range, the minimum wet bulb that of
    // the day's constant humidity ratio at the minimum dry bulb (saturated when the day
    // would fall below its dew point). The hourly values are not recomputed.
    void SetMonthlyDesign(int month, float maxDryBulb, float coincidentWetBulb, float dailyRange);
    // Monthly extremes for conditions the user typed, by the monthly estimate of the weather
    // module (weather::EstimateMonthlyDesign: the summer design day in the hottest month
    // of the hemisphere, cooler months by the annual swing between the summer and winter
    // design dry bulbs), then the hourly values. A picked city brings its monthly rows
    // from the city database instead.
    void RecalcMonthlyTemperatures();
    // Clear-sky sun and irradiance of every month's design day (the 21st), into the tables.
    void RecalcDesignSolar();
    void RecalcDesignDay(int month);
    // True when `month`'s design day (the 21st) lies in the daylight-saving period.
    bool DaylightSavingInMonth(int month) const;

    // ---- Simulation weather. The hourly weather of the site lives in the project's hourly
    // file (SimHourlyFileName, a ".hw1" file, see SimWeatherFile.h), kept in local standard
    // time. Load(kSimulation, mask) reads the record always and the hours only when the
    // mask holds 8 (kSimHourlyPart); a project without an hourly file loads with no hours.
    static constexpr long kSimHourlyPart = 8;

    // True when `path` is a complete, undamaged ".hw1" file. Never raises, raises no event.
    bool ValidateSimFile(const std::string& path) const;
    // Reads the project's hourly file: the site of the simulation weather and the hours,
    // then the sun and the solar values of every exposure (with the ground reflectance of
    // the design weather). False after OnError when the file is missing or damaged.
    bool RecalcSimulationWeather();
    // remove False: from now on the clock hours of the daylight-saving period set
    // (DstBegin/DstEnd) read the standard-time weather of one hour earlier. remove True:
    // takes out the shift in effect. The stored hours are never moved, so applying and
    // removing gives back exactly the original hours.
    bool ShiftDaylightSaving(bool remove);
    // True when clock hours of `day` (1..365) are shifted.
    bool SimDayShifted(int day) const;
    bool HasSimulationWeather() const { return hourly_ != nullptr; }
    // The file that keeps the derived sun and solar values of the hours (SimKeptYearBeside,
    // KeptSimYear.h, names it beside the hourly file); empty, as by default, keeps nothing.
    // With a name, a load of the hours reads them from it when it was kept for the very same
    // weather item (every field of both records as loaded) and hourly file, and otherwise
    // derives them and writes it; a failure to write it only leaves the next load to derive.
    // A save of either record keeps the year of the item as saved with the hourly file as
    // it stands (derived then, unless that very year is kept already), so that the first
    // run after a change reads it too.
    void SetSimKeptYearFileName(const std::string& p) { keptFile_ = p; }
    // True when the loaded hours' sun and solar values were read from the kept file.
    bool SimSolarKept() const { return solarKept_; }
    // Replaces the hourly weather (a converter or a tool); the next Save(kSimulation) writes
    // it to the hourly file. Raises 5 for hours that a ".hw1" file cannot hold.
    void SetSimulationWeather(const SimWeatherSite& site, const SimWeatherHours& hours);
    // The hours as stored (standard time), or null when none are loaded.
    const SimWeatherHours* SimHours() const;

    // The hour's weather on the clock of the simulation: day 1..365, hour 1..24 (the hour
    // that ends at that clock time), exposure 1..17. A value out of range raises the
    // subscript error; reading with no hours loaded raises 5. No allocation.
    float HourlyDryBulb(int day, int hour) const;        // F
    float HourlyHumidityRatio(int day, int hour) const;  // lb/lb
    float HourlySolarAltitude(int day, int hour) const;  // radians, mid-hour
    float HourlySolarAzimuth(int day, int hour) const;   // radians from south, east positive
    float HourlyDirectNormal(int day, int hour) const;   // Btu/h.ft2, 0 with the sun down
    float HourlyDiffuse(int day, int hour, int exposure) const;  // Btu/h.ft2
    float HourlyDiffuseSolar(int day, int hour, int exposure) const {
        return HourlyDiffuse(day, hour, exposure);
    }
    float HourlyTotalSolar(int day, int hour, int exposure) const;
    float HourlyBeamAbsorbed(int day, int hour, int exposure) const;
    float HourlyBeamTransmitted(int day, int hour, int exposure) const;
    // Every value above of one hour at once (the rows by exposure 1..17 at [0..16]), with one
    // check of the day and hour; the rows stay valid while the hours stay loaded.
    struct SimHourValues {
        float dryBulb, humidityRatio, altitude, azimuth, directNormal;
        const float *diffuse, *total, *beamAbsorbed, *beamTransmitted;
    };
    SimHourValues SimHour(int day, int hour) const;

    // Monthly statistics of the loaded hours (on the simulation clock); PrepareSimStatistics
    // computes them and gives False in `ok` (and returns it) when no hours are loaded.
    bool PrepareSimStatistics(bool& ok);
    const SimWeatherStatistics& SimStatistics() const { return stats_; }

    // The sun and solar values of a month's design day as last computed (month 1..12,
    // another raises the subscript error).
    const weather::DesignDaySolar& Day(int month) const;

  private:
    static int Exposure(int e);
    static int HourSlot(int month, int hour);
    static int SolarSlot(int month, int hour, int exposure);
    bool Fail(const ErrObject& err, const char* method);
    void RecalcMonthTemperatures(int month);
    void RecalcMonthSolar(int month, bool fillTables);
    int SimSlot(int day, int hour) const;
    void ApplySimSite(const SimWeatherSite& site);
    void DeriveSimSolar();
    bool KeptSolarStillDerived() const;
    std::uint64_t SimYearKey(const SimWeatherSite& site, const SimWeatherHours& hours) const;
    void RebuildShiftDays();
    void LoadSimHours(long mask);
    void KeepSavedYear();
    void WritePendingSimHours();

    std::shared_ptr<db::Database> db_;
    std::string designFile_, simFile_, hourlyFile_, tableFile_, keptFile_;
    SaveFaultHook hook_;
    std::array<weather::DesignDaySolar, 12> days_{};
    std::shared_ptr<SimWeatherHourly> hourly_;
    bool simHoursPending_ = false;  // set hours not yet written to the hourly file
    bool solarKept_ = false;        // the sun and solar values read from the kept file
    std::array<bool, 365> shiftDay_{};
    SimWeatherStatistics stats_;
};

// The hourly weather file that the program names beside the simulation weather file:
// "<prefix>WTA.DAT" gives "<prefix>HW1.DAT"; any other name its stem with ".hw1".
std::string SimHourlyFileBeside(const std::string& simFile);

}  // namespace m44::items
