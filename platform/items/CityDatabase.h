// The city design-weather database of the program folder ("QZT42WTH.MDB"): built at
// installation from readable source tables, read by the weather editor's city lists.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/weather/SimWeatherSample.h"

namespace m44::db {
class Database;
class Recordset;
}  // namespace m44::db

namespace m44::items {

class WeatherData;

// One city of cities.csv, converted to the program's inch-pound units.
struct CityDesignRow {
    std::string region, location, city, wmo;
    double latitude = 0;       // degrees north
    double longitudeWest = 0;  // degrees west
    double utcOffset = 0;      // hours (standard time minus universal time)
    double elevation = 0;      // ft
    double coolingDb = 0, coolingMcwb = 0, dailyRange = 0, heatingDb = 0;  // F, F, F, F
    long sourceId = 0;
};
// Checks one row of cells in the cities.csv column order and converts it; a bad row raises
// error 5 beginning with `where` and naming the column: a missing column, a number that is
// not one or lies beyond what a station can show, a wet bulb above its dry bulb, a heating
// dry bulb not below the cooling one, an empty name or station, a city name over 20
// characters.
CityDesignRow CheckCityRow(const std::vector<std::string>& cells, const std::string& where);

// Reads and checks `csvFolder`/cities.csv; a bad row raises error 5 naming its line, and so
// does a station or a region/location/city already on an earlier line (naming that line).
std::vector<CityDesignRow> ReadCityDesignTable(const std::string& csvFolder);

// Whether a row was typed by hand (its source is not a DESIGN CONDITIONS title of
// `sources`, the rows of cities_sources.csv), and the hand-typed rows of the table.
bool IsHandTypedCity(const CityDesignRow& c, const std::vector<std::vector<std::string>>& sources);
std::vector<CityDesignRow> ReadHandTypedCities(const std::string& csvFolder);

// The synthetic year's climate of a city row (type of data "SYNTHETIC").
weather::SyntheticClimate SyntheticSampleClimate(const CityDesignRow& c);

// Writes one synthetic ".hw1" year per city of the table typed by hand (not the rows made
// from EPW header records, whose source is a DESIGN CONDITIONS title) into `weatherFolder`
// (created if needed), named after the city and its location; returns the paths written.
std::vector<std::string> WriteSampleWeatherFiles(const std::string& csvFolder,
                                                 const std::string& weatherFolder);

// Published monthly design conditions of one station, degrees C (range K), Jan..Dec.
struct MonthlyDesignRows {
    double dryBulb[12], coincidentWetBulb[12], dailyRange[12];
    std::string file;  // "<excerpt file>: <path> <commit>" it was read from
};
// Reads every "*.txt" excerpt of `csvFolder`/monthly_design (none when the folder is
// missing): per entry "@ <path> <commit>", " WMO Station <n>" and the rows labelled
// "Drybulb 2.0%", "Coincident Wetbulb 2.0%" and "Drybulb" (mean daily range) with twelve
// numbers each. A malformed entry, a station given twice, a wet bulb above its dry bulb or
// a range outside 0..40 K raises error 5 naming file and line. Keyed by WMO station.
std::map<std::string, MonthlyDesignRows> ReadMonthlyDesignTable(const std::string& csvFolder);

// Source marks of the Profiles rows.
inline constexpr const char* kMonthlySourcePublished =
    "ASHRAE 2009 monthly 2% design conditions (EnergyPlus stat file)";
inline constexpr const char* kMonthlySourceEstimated =
    "Estimated from the annual design conditions";

inline constexpr const char* kCityDatabaseName = "QZT42WTH.MDB";

// Builds `programFolder`/QZT42WTH.MDB from `csvFolder`/cities.csv (one row per city, design
// values in SI units as the ASHRAE climatic design tables publish them) and
// `csvFolder`/cities_sources.csv (the data-source descriptions, row n = source number n).
// The database is written under a temporary name and takes the place of an existing one only
// when complete. Tables: Regions (ID, Name), Locations (ID, RegionID, Name), Cities (ID,
// LocationID, Name, the design fields of qryCity_Params in inch-pound units), Profiles
// (CityID, Month, the monthly extremes and Source: the published monthly rows of
// monthly_design/ where the station has them, else weather::EstimateMonthlyDesign),
// Data_Sources (ID, Description). A bad row raises
// error 5 naming it; a missing table raises 53.
void BuildCityDatabase(const std::string& csvFolder, const std::string& programFolder);

// The editor's parameter queries by name: "qryLocations_From_Region" (region ID),
// "qryCities_From_Locations" (location ID), "qryCity_Params" (city ID) and
// "qryProfiles_From_City" (city ID, twelve rows in month order). The ID is bound as a
// parameter. Another name raises error 3265 (item not found).
std::shared_ptr<db::Recordset> OpenCityQuery(db::Database& database, const std::string& query,
                                             long id);

// Copies one city's design data into the weather object as picking it in the editor does:
// site, pressure from the elevation, design conditions, data source (number and
// description) and the twelve monthly extremes. False when the city is not in the database.
bool ApplyCityToWeather(db::Database& database, long cityId, WeatherData& weather);

}  // namespace m44::items
