// The table of item categories and the summary fields of their index tables.
#include "platform/items/Categories.h"

#include "platform/db/Types.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {

using namespace m44::db;

// Describes each item category by its index table, its text identifiers and the summary columns
// that the index holds. The column arrays come first, and the category table refers to them
// through spans, so they must live as long as it does. Category finds a row by number, while
// SimWeatherCategory hands out a second weather description kept outside the table. Prefixes
// follow the column types: n integer, f single, b boolean, sz text.
constexpr IndexColumn kNone[] = {{"nIndex", dbInteger}};  // placeholder for empty spans
constexpr IndexColumn kSpace[] = {{"fFloorArea", dbSingle}};
// Shared by walls and roofs. AssemblyData's Summary returns its U-value and weight in this same
// order, so a change to either list needs the other changed too.
constexpr IndexColumn kAssembly[] = {{"fOverallUValue", dbSingle}, {"fOverallWeight", dbSingle}};
constexpr IndexColumn kWindow[] = {{"fOverallUValue", dbSingle}, {"fOverallShadeCo", dbSingle}};
constexpr IndexColumn kDoor[] = {{"fSolidUValue", dbSingle}, {"fGlassUValue", dbSingle}};
constexpr IndexColumn kSchedule[] = {{"nScheduleType", dbInteger}};
constexpr IndexColumn kChiller[] = {{"nChillerType", dbInteger},
                                    {"fFLCapacity", dbSingle},
                                    {"fCoolerGPM", dbSingle},
                                    {"fCondGPM", dbSingle}};
constexpr IndexColumn kTower[] = {{"nECWTModel", dbInteger}, {"fCondPumpFlow", dbSingle}};
constexpr IndexColumn kBoiler[] = {
    {"nFuelType", dbInteger}, {"fBoilerOutput", dbSingle}, {"fHotWaterGPM", dbSingle}};
constexpr IndexColumn kSystem[] = {{"nSystemType", dbInteger},    {"bSized", dbBoolean},
                                   {"bDesHasChanged", dbBoolean}, {"bSimulated", dbBoolean},
                                   {"bSimHasChanged", dbBoolean}, {"bCWCoilsExist", dbBoolean},
                                   {"bHWCoilsExist", dbBoolean},  {"bSTMCoilsExist", dbBoolean},
                                   {"bCoilDataValid", dbBoolean}, {"nEquipClass", dbInteger}};
constexpr IndexColumn kPlant[] = {{"nType", dbInteger},
                                  {"bSized", dbBoolean},
                                  {"bDesHasChanged", dbBoolean},
                                  {"bSimulated", dbBoolean},
                                  {"bSimHasChanged", dbBoolean}};
constexpr IndexColumn kBuilding[] = {{"bSimulated", dbBoolean}, {"bHasChanged", dbBoolean}};
constexpr IndexColumn kDesWeather[] = {{"szDesCityName", dbText}};
// nJanOne: the weekday of January 1 (0 Sunday), which the hourly reports name days by.
constexpr IndexColumn kSimWeather[] = {{"szSimCityName", dbText}, {"nJanOne", dbInteger}};

// C++ has no arrays of length zero, so the empty span points at the placeholder with a length of
// 0, and its nIndex entry is never part of a category's columns.
constexpr std::span<const IndexColumn> None() { return std::span<const IndexColumn>(kNone, 0); }

// Rows are found by category number, so their order does not matter as long as each number occurs
// once. Different categories may share a class name, as both rate categories do with RateData, but
// their index tables and three-letter codes differ.
const CategoryInfo kCategories[] = {
    {catWeather, "DesWeatherindex", "WTD", "WeatherData", "QZT42WOL", kDesWeather},
    {catSpace, "Spaceindex", "SPC", "SpaceData", "qzt42ido", kSpace},
    {catAirSystem, "AirSystemIndex", "SYS", "AirSystemData", "qzt42sys", kSystem},
    {catPlant, "Plantindex", "PLT", "PlantObject", "QZT42PLT", kPlant},
    {catBuilding, "Buildingindex", "BLD", "BuildingObject", "QZT42BLD", kBuilding},
    {catSchedule, "ScheduleIndex", "SCH", "ScheduleData", "qzt42ido", kSchedule},
    {catWall, "Wallindex", "WAL", "WallData", "qzt42ido", kAssembly},
    {catRoof, "Roofindex", "ROF", "RoofData", "qzt42ido", kAssembly},
    {catWindow, "Windowindex", "WIN", "WindowData", "qzt42ido", kWindow},
    {catDoor, "Doorindex", "DOR", "DoorData", "qzt42ido", kDoor},
    {catShade, "Shadeindex", "SHD", "ShadeData", "qzt42ido", None()},
    {catChiller, "ChillerIndex", "CHL", "ChillerData", "qzt42ido", kChiller},
    {catTower, "TowerIndex", "TWR", "TowerData", "qzt42ido", kTower},
    {catBoiler, "BoilerIndex", "BLR", "BoilerData", "qzt42ido", kBoiler},
    {catElectricRate, "ElectricRateIndex", "ERT", "RateData", "qzt42ido", None()},
    {catFuelRate, "FuelRateIndex", "FRT", "RateData", "qzt42ido", None()},
};

}  // namespace

// Simulation weather has the same category number as design weather, so a row in the table would
// never be reached: Category stops at the first match and returns the design one. Callers needing
// the simulation index must ask here. The object is built on the first call and lasts until the
// program ends, so the reference may be kept.
const CategoryInfo& SimWeatherCategory() {
    static const CategoryInfo sim{catWeather,    "SimWeatherIndex", "WTA",
                                  "WeatherData", "QZT42WOL",        kSimWeather};
    return sim;
}

// Searches the table from the top and returns a reference into it, without a copy. An unknown
// number, including one that has no items, raises the invalid-call error with the number in its
// text; no value is returned after that, so callers need no check for an empty result.
const CategoryInfo& Category(int c) {
    for (const CategoryInfo& info : kCategories)
        if (info.category == c) return info;
    Raise(errInvalidProcCall, "No items in category " + std::to_string(c), "Category");
}

}  // namespace m44::items
