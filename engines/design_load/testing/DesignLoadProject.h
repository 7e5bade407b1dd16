// A sample project for the design-load tests and benchmark: an index database and item files
// in a folder, written through the item objects, with builders of typical items (wall, roof,
// window, overhang, office schedules, perimeter offices, a city's design weather, a VAV system).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engines/design_load/CDLCommonData.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::db {
class Database;
}

namespace m44::designload::testing {

class DesignLoadProject {
  public:
    // Creates the index database in `folder` (which must exist) and names every data file.
    explicit DesignLoadProject(const std::filesystem::path& folder);
    // Opens the index database such a project left in `folder` (an earlier process made it):
    // its files are named as a new one's; none is written.
    struct Opened {};
    DesignLoadProject(const std::filesystem::path& folder, Opened);
    ~DesignLoadProject();

    const std::shared_ptr<db::Database>& Db() const { return db_; }
    // Common data naming this project's files, reported at each space's peak hour.
    std::shared_ptr<CDLCommonData> Common() const;
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // Saves an item and returns its index (items are bound to this project's files).
    std::int16_t Add(items::WallData& w);
    std::int16_t Add(items::RoofData& r);
    std::int16_t Add(items::WindowData& w);
    std::int16_t Add(items::DoorData& d);
    std::int16_t Add(items::ShadeData& s);
    std::int16_t Add(items::ScheduleData& s);
    std::int16_t Add(items::SpaceData& s);
    void SaveWeather(items::WeatherData& w);

    // Typical items (saved): the default gypsum, batt and brick wall; the default roof; a
    // 5 x 4 ft window, U 0.55, SC 0.6; a 24 in overhang 6 in above the glass; an office profile
    // (100 % from 8:00 to 18:00, else 0) and the matching thermostat schedule (1 occupied).
    std::int16_t StandardWall();
    std::int16_t StandardRoof();
    std::int16_t StandardWindow();
    std::int16_t Overhang();
    std::int16_t OfficeSchedule();
    std::int16_t OfficeThermostat();
    // The design weather of a city near 40 degrees north (Philadelphia) at the given site
    // pressure (psia), calculated from the first to the last design month; returned as saved.
    items::WeatherData CityWeather(float pressure = 14.68f, std::int16_t firstMonth = 1,
                                   std::int16_t lastMonth = 12);

    // A 150 ft2 perimeter office facing `exposure` (1..16): 135 ft2 of wall with two windows
    // under the overhang, 150 ft2 of flat roof, one person per 150 ft2, 1.5 W/ft2 of lights,
    // 1 W/ft2 of equipment, 0.3 air changes of infiltration, 70 lb/ft2. Saved; its index.
    std::int16_t PerimeterOffice(const std::string& name, std::int16_t exposure);

    // A VAV system with reheat of `zones` zones, zone z holding space `spaceIndex(z)`; bound to
    // this project's index database, not saved.
    std::shared_ptr<items::AirSystemData> VavSystem(
        int zones, const std::function<std::int16_t(int)>& spaceIndex);

    // A fraction schedule of 100 % in the hours from..to-1 of every day and 0 elsewhere
    // (every hour when from == to). Saved; its index.
    std::int16_t HoursSchedule(int from, int to);
    // A space without envelope, people, lights or infiltration whose only load is its
    // equipment: `wattsPerSqft` W/ft2 (3.412 Btu/h per W) in the hours from..to-1 (every hour
    // when from == to); 10 ft ceilings; no outdoor-air requirement unless given (cfm, of
    // kind `oaUnits`: 1 airflow, 2 per ft2, 3 per person, 4 fraction of supply); `weight`
    // lb/ft2 of building mass. Saved.
    std::int16_t EquipmentSpace(const std::string& name, float floorArea, float wattsPerSqft,
                                int from, int to, float oa = 0.0f, std::int16_t oaUnits = 1,
                                float weight = 70.0f);
    // An air system of `type` whose zone z holds the spaces zoneSpaces[z - 1] (multiplier 1):
    // both central coils at 55 F and 105 F supply, diffusers, setpoints 75 F and 70 F, no
    // minimum airflow (0 cfm/ft2), no leakage, the office thermostat; bound to this project, not
    // saved.
    std::shared_ptr<items::AirSystemData> System(
        SystemType type, const std::vector<std::vector<std::int16_t>>& zoneSpaces);
    // ---- Items of the annual simulation's tests and benchmark ----
    // The project's simulation weather file and its hourly file beside it.
    std::string SimWeatherFile() const { return Path("QZT42WTA.DAT"); }
    std::string HourlyWeatherFile() const { return Path("QZT42HW1.DAT"); }
    std::string TowerFile() const { return Path("QZT42TWR.DAT"); }
    std::string BoilerFile() const { return Path("QZT42BLR.DAT"); }
    // A synthetic simulation year at sea level (14.696 psia): every hour at dry bulb `db` (F)
    // and humidity ratio `w`, with no sun; 1 January on day type `jan1` (0 Sunday .. 6).
    void ConstantSimulationWeather(float db, float w, std::int16_t jan1 = 1);
    // The clear-sky sample year of the weather module for this city (saved with its hours).
    void SyntheticSimulationWeather(std::int16_t jan1 = 1);
    // A schedule with `value` in every hour of every day type (type 0 fractional, 1 fan /
    // thermostat); saved once per value and type.
    std::int16_t ConstantSchedule(std::int16_t value, std::int16_t type);
    // A space with one wall of `wallArea` ft2 (the standard wall, facing north, no windows),
    // 1000 ft2 of floor over conditioned space, and internal loads in every hour: `people`
    // at `sensiblePerPerson` Btu/h sensible and `latentPerPerson` latent (250 and none unless
    // given), `lightsW` and `equipW` watts, `infilCfm` of infiltration at all times; named
    // `name` (a project's spaces each have their own). Saved; its index.
    std::int16_t WallOnlySpace(float wallArea, float people, float lightsW, float equipW,
                               float infilCfm, float sensiblePerPerson = 250.0f,
                               float latentPerPerson = 0.0f, const std::string& name = "Wall only");
    // A single-zone CAV system serving `space`: supply `cfm` with `ventCfm` of outdoor air at a
    // constant rate, a draw-through supply fan of `fanKW` (motor input) at every airflow, no
    // return fan, no economizer; chilled-water cooling to 55 F and hot-water heating, always
    // available; 75 F cooling and 70 F heating set points. Bound to the project, not saved.
    std::shared_ptr<items::AirSystemData> SingleZoneCav(std::int16_t space, float cfm,
                                                        float ventCfm, float fanKW,
                                                        float heatingSetpoint = 70.0f);
    // Fills the zone sizing a design calculation would give a system for the annual run:
    // per zone `cfm` of supply, 15 % outdoor air, the room-air coefficients of a medium
    // building per ft2 of floor, and fan part-load curves that fall with the airflow.
    void SizeForSimulation(items::AirSystemData& a, float cfm, float floorArea);
    // A cooling tower (detailed model) and a boiler; saved, their indexes.
    std::int16_t Tower(std::int16_t modelingMethod = 2);
    std::int16_t Boiler();
    // ---- Plant equipment and rates of the plant and building tests ----
    // A chiller of `type` named "Chiller <n>" (n counting this project's chillers); saved.
    std::int16_t Chiller(long type, long fuel = 3);
    // A rate of the electric (kind 0) or fuel (kind 1) rate file, flat or, with a schedule,
    // by time of day on it; saved.
    std::int16_t Rate(std::int16_t kind, const std::string& name, std::int16_t todSchedule = 0);

  private:
    std::filesystem::path folder_;
    std::shared_ptr<db::Database> db_;
    std::map<std::pair<int, int>, std::int16_t> hours_;      // HoursSchedule by (from, to)
    std::map<std::pair<int, int>, std::int16_t> constants_;  // ConstantSchedule by (value, type)
    int chillers_ = 0;
    std::int16_t wall_ = 0, roof_ = 0, window_ = 0, shade_ = 0, office_ = 0, thermostat_ = 0;
};

}  // namespace m44::designload::testing
