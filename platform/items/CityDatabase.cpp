// Building and reading the city design-weather database.
#include "platform/items/CityDatabase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/items/MeasuredWeather.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/StagedDatabase.h"
#include "platform/items/WeatherData.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/DesignTemperature.h"
#include "platform/weather/SimWeatherSample.h"

namespace m44::items {
namespace {

constexpr const char* kSource = "BuildCityDatabase";

// Columns of cities.csv, in order.
enum Col {
    cRegion,
    cLocation,
    cCity,
    cWmo,
    cLatitude,     // degrees, north positive
    cLongitude,    // degrees, EAST positive, as the tables print it
    cUtcOffset,    // hours, standard time minus universal time
    cElevation,    // m
    cHeatingDb,    // C, 99.6 % heating dry bulb
    cCoolingDb,    // C, 0.4 % cooling dry bulb
    cCoolingMcwb,  // C, its mean coincident wet bulb
    cDailyRange,   // K, mean daily range of the hottest month
    cSourceId,
    kColumns
};

// A bound as the table writes it: whole numbers without decimals.
std::string FormatBound(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

double ToF(double c) { return c * 9.0 / 5.0 + 32.0; }

const char* const kSchema[] = {
    "CREATE TABLE Regions (ID LONG PRIMARY KEY, Name TEXT(50))",
    "CREATE TABLE Locations (ID LONG PRIMARY KEY, RegionID LONG, Name TEXT(50))",
    "CREATE TABLE Cities (ID LONG PRIMARY KEY, LocationID LONG, Name TEXT(50), WMO TEXT(10), "
    "Latitude DOUBLE, Longitude DOUBLE, Time_Zone_Meridian DOUBLE, Local_Time_Zone DOUBLE, "
    "Elevation DOUBLE, Summer_Design_DB DOUBLE, Summer_Coinc_WB DOUBLE, "
    "Summer_Daily_Range DOUBLE, Winter_Design_DB DOUBLE, Winter_Coinc_WB DOUBLE, "
    "Atmospheric_Clearness DOUBLE, Avg_Ground_Reflectivity DOUBLE, Soil_Conductivity DOUBLE, "
    "Source_ID LONG)",
    "CREATE TABLE Profiles (CityID LONG, Month LONG, MaxCoolingDB DOUBLE, MinCoolingDB DOUBLE, "
    "MaxCoolingWB DOUBLE, MinCoolingWB DOUBLE, Source TEXT(80), PRIMARY KEY (CityID, Month))",
    "CREATE TABLE Data_Sources (ID LONG PRIMARY KEY, Description TEXT(255))",
};

struct Query {
    const char* name;
    const char* sql;
};
const Query kQueries[] = {
    {"qryLocations_From_Region", "SELECT ID, Name FROM Locations WHERE RegionID = ? ORDER BY Name"},
    {"qryCities_From_Locations", "SELECT ID, Name FROM Cities WHERE LocationID = ? ORDER BY Name"},
    {"qryCity_Params",
     "SELECT Latitude, Longitude, Time_Zone_Meridian, Local_Time_Zone, Elevation, "
     "Summer_Design_DB, Summer_Coinc_WB, Summer_Daily_Range, Winter_Design_DB, Winter_Coinc_WB, "
     "Atmospheric_Clearness, Avg_Ground_Reflectivity, Soil_Conductivity, Source_ID "
     "FROM Cities WHERE ID = ?"},
    {"qryProfiles_From_City",
     "SELECT Month, MaxCoolingDB, MinCoolingDB, MaxCoolingWB, MinCoolingWB, Source FROM Profiles "
     "WHERE CityID = ? ORDER BY Month"},
};

}  // namespace

CityDesignRow CheckCityRow(const std::vector<std::string>& r, const std::string& where) {
    auto refuse = [&](const std::string& why) {
        Raise(errInvalidProcCall, where + ": " + why, kSource);
    };
    if (r.size() != kColumns)
        refuse("expected " + std::to_string(kColumns) + " columns, found " +
               std::to_string(r.size()) + ".");
    // Each number within the bounds any weather station on earth can show; a value beyond
    // them is a typing or unit slip (a Fahrenheit figure, feet for metres).
    struct Bound {
        Col col;
        const char* name;
        double lo, hi;
    };
    static constexpr Bound kBounds[] = {
        {cLatitude, "Latitude", -90, 90},
        {cLongitude, "Longitude", -180, 180},
        {cUtcOffset, "UTC_Offset_h", -12, 14},
        {cElevation, "Elevation_m", -500, 9000},
        {cHeatingDb, "Heating_99_6_DB_C", -70, 40},
        {cCoolingDb, "Cooling_0_4_DB_C", -20, 60},
        {cCoolingMcwb, "Cooling_0_4_MCWB_C", -20, 45},
        {cDailyRange, "Daily_Range_C", 0, 40},
        {cSourceId, "Source_ID", 1, 1e6},
    };
    double v[kColumns] = {};
    for (const Bound& b : kBounds) {
        const std::string& s = r[static_cast<std::size_t>(b.col)];
        const std::optional<double> n = FiniteDecimal(s);
        if (n) v[b.col] = *n;
        if (!n) refuse(std::string(b.name) + " \"" + s + "\" is not a number.");
        if (v[b.col] < b.lo || v[b.col] > b.hi)
            refuse(std::string(b.name) + " " + s + " is outside " + FormatBound(b.lo) + " to " +
                   FormatBound(b.hi) + ".");
    }
    if (v[cSourceId] != static_cast<double>(static_cast<long>(v[cSourceId])))
        refuse("Source_ID \"" + r[cSourceId] + "\" is not a whole number.");
    if (v[cCoolingMcwb] > v[cCoolingDb])
        refuse("the wet bulb Cooling_0_4_MCWB_C is above the dry bulb Cooling_0_4_DB_C.");
    if (v[cHeatingDb] >= v[cCoolingDb])
        refuse("the heating dry bulb is not below the cooling dry bulb.");
    if (r[cRegion].empty() || r[cLocation].empty() || r[cCity].empty())
        refuse("Region, Location and City must not be empty.");
    // The weather object keeps a 20-character city name.
    if (r[cCity].size() > 20) refuse("the City name is longer than 20 characters.");
    // The lists show the names as written: a doubled blank reads as a typing slip and an
    // outer one as a misaligned list ("Cahokia St  Louis").
    for (const int col : {cRegion, cLocation, cCity}) {
        const std::string& name = r[static_cast<std::size_t>(col)];
        if (name.find("  ") != std::string::npos || name.front() == ' ' || name.back() == ' ')
            refuse("the name \"" + name + "\" has a doubled, leading or trailing blank.");
    }
    if (r[cWmo].empty()) refuse("the station (WMO) is empty.");
    CityDesignRow c;
    c.region = r[cRegion];
    c.location = r[cLocation];
    c.city = r[cCity];
    c.wmo = r[cWmo];
    c.latitude = v[cLatitude];
    c.longitudeWest = -v[cLongitude];
    c.utcOffset = v[cUtcOffset];
    c.elevation = v[cElevation] / 0.3048;
    c.heatingDb = ToF(v[cHeatingDb]);
    c.coolingDb = ToF(v[cCoolingDb]);
    c.coolingMcwb = ToF(v[cCoolingMcwb]);
    c.dailyRange = v[cDailyRange] * 9.0 / 5.0;
    c.sourceId = static_cast<long>(v[cSourceId]);
    return c;
}

std::vector<CityDesignRow> ReadCityDesignTable(const std::string& csvFolder) {
    const CsvRows cities = ReadCsvFile((std::filesystem::path(csvFolder) / "cities.csv").string());
    std::vector<CityDesignRow> out;
    // Station and place of each row already read, so that a repeated one names both lines.
    std::map<std::string, std::size_t> stations;
    std::map<std::string, std::size_t> places;
    for (std::size_t i = 1; i < cities.size(); ++i) {
        const std::size_t line = i + 1;
        const std::string where = "cities.csv line " + std::to_string(line);
        CityDesignRow c = CheckCityRow(cities[i], where);
        const auto station = stations.emplace(c.wmo, line);
        if (!station.second)
            Raise(errInvalidProcCall,
                  where + ": station " + c.wmo + " is already on line " +
                      std::to_string(station.first->second) + ".",
                  kSource);
        // The editor's lists pick a city by region, location and name: two equal ones could
        // not be told apart.
        const auto place = places.emplace(c.region + '\n' + c.location + '\n' + c.city, line);
        if (!place.second)
            Raise(errInvalidProcCall,
                  where + ": " + c.city + " (" + c.location + ", " + c.region +
                      ") is already on line " + std::to_string(place.first->second) + ".",
                  kSource);
        out.push_back(std::move(c));
    }
    return out;
}

std::map<std::string, MonthlyDesignRows> ReadMonthlyDesignTable(const std::string& csvFolder) {
    namespace fs = std::filesystem;
    std::map<std::string, MonthlyDesignRows> out;
    const fs::path dir = fs::path(csvFolder) / "monthly_design";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f);
        const std::string name = f.filename().string();
        std::string line, entry, wmo;
        int lineNo = 0, entryLine = 0;
        MonthlyDesignRows rows{};
        bool have[3] = {false, false, false};
        auto refuse = [&](int at, const std::string& why) {
            Raise(errInvalidProcCall, name + " line " + std::to_string(at) + ": " + why, kSource);
        };
        auto finish = [&] {
            if (entry.empty()) return;
            if (wmo.empty() || !have[0] || !have[1] || !have[2])
                refuse(entryLine, "the entry lacks its WMO station or one of its three rows.");
            for (int m = 0; m < 12; ++m) {
                if (rows.coincidentWetBulb[m] > rows.dryBulb[m])
                    refuse(entryLine,
                           "a wet bulb above its dry bulb in month " + std::to_string(m + 1) + ".");
                if (rows.dailyRange[m] < 0 || rows.dailyRange[m] > 40 || rows.dryBulb[m] < -70 ||
                    rows.dryBulb[m] > 60)
                    refuse(entryLine, "a value beyond what a station can show in month " +
                                          std::to_string(m + 1) + ".");
            }
            rows.file = name + ": " + entry;
            if (!out.emplace(wmo, rows).second)
                refuse(entryLine, "station " + wmo + " is given twice.");
            entry.clear();
            wmo.clear();
            rows = MonthlyDesignRows{};
            have[0] = have[1] = have[2] = false;
        };
        while (std::getline(in, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '@') {
                finish();
                entry = Trim(line.substr(1));
                entryLine = lineNo;
                if (entry.empty()) refuse(lineNo, "an entry without its path and commit.");
                continue;
            }
            if (entry.empty()) refuse(lineNo, "a line before the first \"@\" entry.");
            const std::string t = Trim(line);
            if (t.rfind("WMO Station ", 0) == 0) {
                wmo = Trim(t.substr(12));
                continue;
            }
            // A row: its label, then twelve values, separated by tabs.
            std::vector<std::string> cells;
            std::stringstream ss(t);
            for (std::string c; std::getline(ss, c, '\t');)
                if (!Trim(c).empty()) cells.push_back(Trim(c));
            int which = -1;
            if (!cells.empty() && cells[0] == "Drybulb 2.0%") which = 0;
            if (!cells.empty() && cells[0] == "Coincident Wetbulb 2.0%") which = 1;
            if (!cells.empty() && cells[0] == "Drybulb") which = 2;
            if (which < 0) refuse(lineNo, "a row that is none of the three read.");
            if (cells.size() != 13) refuse(lineNo, "a row without twelve values.");
            double* target = which == 0   ? rows.dryBulb
                             : which == 1 ? rows.coincidentWetBulb
                                          : rows.dailyRange;
            for (int m = 0; m < 12; ++m) {
                const std::optional<double> v = FiniteDecimal(cells[m + 1]);
                if (!v) refuse(lineNo, "\"" + cells[m + 1] + "\" is not a number.");
                target[m] = *v;
            }
            have[which] = true;
        }
        finish();
    }
    return out;
}

namespace {

// An insert prepared once and run for row after row.
class Insert {
  public:
    Insert(db::Database& d, const char* sql) : st_(d, sql) {}
    void Run(const std::vector<db::Value>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            st_.Bind(static_cast<int>(i) + 1, values[i]);
        st_.Step();
        st_.Reset();
    }

  private:
    db::SqlStatement st_;
};

void Fill(db::Database& d, const std::vector<CityDesignRow>& cities, const CsvRows& sources,
          const std::map<std::string, MonthlyDesignRows>& monthly) {
    // The schema joins the rows' transaction: each statement on its own was a disk flush.
    d.BeginTrans();
    for (const char* sql : kSchema) d.Execute(sql, db::dbFailOnError);
    // Each insert is prepared once for all its rows (prepared again for every row, the
    // statements cost more than the rows themselves).
    Insert addSource(d, "INSERT INTO Data_Sources (ID, Description) VALUES (?, ?)");
    Insert addRegion(d, "INSERT INTO Regions (ID, Name) VALUES (?, ?)");
    Insert addLocation(d, "INSERT INTO Locations (ID, RegionID, Name) VALUES (?, ?, ?)");
    Insert addCity(d,
                   "INSERT INTO Cities (ID, LocationID, Name, WMO, Latitude, Longitude, "
                   "Time_Zone_Meridian, Local_Time_Zone, Elevation, Summer_Design_DB, "
                   "Summer_Coinc_WB, Summer_Daily_Range, Winter_Design_DB, Winter_Coinc_WB, "
                   "Atmospheric_Clearness, Avg_Ground_Reflectivity, Soil_Conductivity, Source_ID) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Insert addProfile(d,
                      "INSERT INTO Profiles (CityID, Month, MaxCoolingDB, MinCoolingDB, "
                      "MaxCoolingWB, MinCoolingWB, Source) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 1; i < sources.size(); ++i) {
        if (sources[i].size() != 2)
            Raise(errInvalidProcCall, "cities_sources.csv line " + std::to_string(i + 1), kSource);
        // A picked city hands its source's description to the weather object, which holds
        // at most 80 characters and would refuse the pick.
        if (sources[i][1].size() > 80)
            Raise(errInvalidProcCall,
                  "cities_sources.csv line " + std::to_string(i + 1) +
                      ": the description is longer than 80 characters.",
                  kSource);
        addSource.Run({db::Value(static_cast<long>(i)), db::Value(sources[i][1])});
    }
    std::map<std::string, long> regions;
    std::map<std::pair<long, std::string>, long> locations;
    // Made once: a weather object is costly to make, and every row takes the same defaults.
    const WeatherData defaults;
    // One object works out every row's monthly extremes: a month's four values follow from
    // the row's pressure (set first) and that month's design values alone.
    WeatherData w;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const CityDesignRow& c = cities[i];
        long& region = regions[c.region];
        if (region == 0) {
            region = static_cast<long>(regions.size());
            addRegion.Run({db::Value(region), db::Value(c.region)});
        }
        long& location = locations[{region, c.location}];
        if (location == 0) {
            location = static_cast<long>(locations.size());
            addLocation.Run({db::Value(location), db::Value(region), db::Value(c.location)});
        }
        const double elevFt = c.elevation, cool = c.coolingDb, mcwb = c.coolingMcwb,
                     rangeF = c.dailyRange, heat = c.heatingDb, utc = c.utcOffset;
        const long source = c.sourceId;
        if (source >= static_cast<long>(sources.size()))
            Raise(errInvalidProcCall,
                  "cities.csv line " + std::to_string(i + 2) + ": Source_ID " +
                      std::to_string(source) + " is not in cities_sources.csv.",
                  kSource);
        const long city = static_cast<long>(i + 1);
        // The tables give no wet bulb for heating: the design air is taken as saturated.
        // Clearness, ground reflectance and soil conductivity are not in the tables either;
        // the weather object's own defaults stand in until the user enters site values.
        addCity.Run({db::Value(city), db::Value(location), db::Value(c.city), db::Value(c.wmo),
                     db::Value(c.latitude), db::Value(c.longitudeWest), db::Value(-utc * 15.0),
                     db::Value(utc), db::Value(elevFt), db::Value(cool), db::Value(mcwb),
                     db::Value(rangeF), db::Value(heat), db::Value(heat),
                     db::Value(static_cast<double>(defaults.AtmosphericClearness())),
                     db::Value(static_cast<double>(defaults.GroundReflectance())),
                     db::Value(static_cast<double>(defaults.SoilConductivity())),
                     db::Value(source)});
        // Monthly extremes: the station's published monthly rows, else the estimate from
        // the annual values; each row says which.
        w.SetBarometricPressure(static_cast<float>(Psychrometrics().PressureFromAltitude(elevFt)));
        weather::MonthlyDesign md{};
        const char* monthlySource = kMonthlySourceEstimated;
        if (const auto pub = monthly.find(c.wmo); pub != monthly.end()) {
            for (int m = 0; m < 12; ++m) {
                md.maxDryBulb[m] = ToF(pub->second.dryBulb[m]);
                md.coincidentWetBulb[m] = ToF(pub->second.coincidentWetBulb[m]);
                md.dailyRange[m] = pub->second.dailyRange[m] * 9.0 / 5.0;
            }
            monthlySource = kMonthlySourcePublished;
        } else {
            md = weather::EstimateMonthlyDesign(cool, mcwb, rangeF, heat, c.latitude,
                                                w.BarometricPressure());
        }
        for (int m = 1; m <= 12; ++m) {
            w.SetMonthlyDesign(m, static_cast<float>(md.maxDryBulb[m - 1]),
                               static_cast<float>(md.coincidentWetBulb[m - 1]),
                               static_cast<float>(md.dailyRange[m - 1]));
            addProfile.Run(
                {db::Value(city), db::Value(m), db::Value(double(w.MaxCoolingDB(m))),
                 db::Value(double(w.MinCoolingDB(m))), db::Value(double(w.MaxCoolingWB(m))),
                 db::Value(double(w.MinCoolingWB(m))), db::Value(std::string(monthlySource))});
        }
    }
    d.CommitTrans();
}

}  // namespace

void BuildCityDatabase(const std::string& csvFolder, const std::string& programFolder) {
    namespace fs = std::filesystem;
    const std::vector<CityDesignRow> cities = ReadCityDesignTable(csvFolder);
    const CsvRows sources = ReadCsvFile((fs::path(csvFolder) / "cities_sources.csv").string());
    const std::map<std::string, MonthlyDesignRows> monthly = ReadMonthlyDesignTable(csvFolder);
    const fs::path target = fs::path(programFolder) / kCityDatabaseName;
    BuildDatabaseFile(
        target.string(), [&](db::Database& d) { Fill(d, cities, sources, monthly); },
        "BuildCityDatabase");
}

bool IsHandTypedCity(const CityDesignRow& c, const CsvRows& sources) {
    const auto source = static_cast<std::size_t>(c.sourceId);
    return !(source < sources.size() && IsKnownDesignTitle(sources[source].back()));
}

std::vector<CityDesignRow> ReadHandTypedCities(const std::string& csvFolder) {
    namespace fs = std::filesystem;
    const CsvRows sources = ReadCsvFile((fs::path(csvFolder) / "cities_sources.csv").string());
    std::vector<CityDesignRow> out;
    for (CityDesignRow& c : ReadCityDesignTable(csvFolder))
        if (IsHandTypedCity(c, sources)) out.push_back(std::move(c));
    return out;
}

weather::SyntheticClimate SyntheticSampleClimate(const CityDesignRow& c) {
    weather::SyntheticClimate cl;
    cl.site.city = c.city;
    cl.site.location = c.location;
    cl.site.dataType = "SYNTHETIC";
    cl.site.latitude = static_cast<float>(c.latitude);
    cl.site.longitudeWest = static_cast<float>(c.longitudeWest);
    cl.site.meridianWest = static_cast<float>(-c.utcOffset * 15.0);
    cl.site.elevation = static_cast<float>(c.elevation);
    cl.summerDesignDB = c.coolingDb;
    cl.summerCoincidentWB = c.coolingMcwb;
    cl.summerDailyRange = c.dailyRange;
    cl.winterDesignDB = c.heatingDb;
    return cl;
}

std::vector<std::string> WriteSampleWeatherFiles(const std::string& csvFolder,
                                                 const std::string& weatherFolder) {
    namespace fs = std::filesystem;
    fs::create_directories(weatherFolder);
    std::vector<std::string> written;
    // Rows made from EPW header records may number hundreds; a synthetic year for each
    // would fill the installation with demonstration files. The rows typed by hand keep
    // theirs.
    for (const CityDesignRow& c : ReadHandTypedCities(csvFolder)) {
        const weather::SyntheticClimate cl = SyntheticSampleClimate(c);
        const std::string path =
            (fs::path(weatherFolder) / WeatherFileNameFor(c.city, c.location)).string();
        WriteSimWeatherFile(path, cl.site, weather::MakeSyntheticWeatherYear(cl));
        written.push_back(path);
    }
    return written;
}

std::shared_ptr<db::Recordset> OpenCityQuery(db::Database& database, const std::string& query,
                                             long id) {
    for (const Query& q : kQueries)
        if (query == q.name)
            return database.OpenRecordset(q.sql, db::dbOpenDynaset, 0, {db::Value(id)});
    Raise(errDbNotACollectionItem, "Item not found in this collection.", "CityDatabase");
}

bool ApplyCityToWeather(db::Database& database, long cityId, WeatherData& w) {
    auto p = OpenCityQuery(database, "qryCity_Params", cityId);
    if (p->Eof()) return false;
    const auto f = [&](const char* name) { return static_cast<float>(p->Get(name).AsDouble()); };
    w.SetLatitude(f("Latitude"));
    w.SetLongitude(f("Longitude"));
    w.SetTimeZone(f("Time_Zone_Meridian"));
    w.SetElevation(f("Elevation"));
    w.SetBarometricPressure(
        static_cast<float>(Psychrometrics().PressureFromAltitude(w.Elevation())));
    w.SetSummerDesignDB(f("Summer_Design_DB"));
    w.SetSummerCoincidentWB(f("Summer_Coinc_WB"));
    w.SetSummerDailyRange(f("Summer_Daily_Range"));
    w.SetWinterDesignDB(f("Winter_Design_DB"));
    w.SetWinterCoincidentWB(f("Winter_Coinc_WB"));
    w.SetAtmosphericClearness(f("Atmospheric_Clearness"));
    w.SetGroundReflectance(f("Avg_Ground_Reflectivity"));
    w.SetSoilConductivity(f("Soil_Conductivity"));
    const long source = p->Get("Source_ID").AsLong();
    p->Close();
    w.SetDataSourceId(static_cast<std::int16_t>(source));
    auto s = database.OpenRecordset("SELECT Description FROM Data_Sources WHERE ID = ?",
                                    db::dbOpenDynaset, 0, {db::Value(source)});
    w.SetDataSource(s->Eof() ? std::string() : s->Get("Description").AsText());
    s->Close();
    auto r = OpenCityQuery(database, "qryProfiles_From_City", cityId);
    for (; !r->Eof(); r->MoveNext()) {
        const int m = r->Get("Month").AsLong();
        if (m < 1 || m > 12) continue;
        w.SetMaxCoolingDB(static_cast<float>(r->Get("MaxCoolingDB").AsDouble()), m);
        w.SetMinCoolingDB(static_cast<float>(r->Get("MinCoolingDB").AsDouble()), m);
        w.SetMaxCoolingWB(static_cast<float>(r->Get("MaxCoolingWB").AsDouble()), m);
        w.SetMinCoolingWB(static_cast<float>(r->Get("MinCoolingWB").AsDouble()), m);
    }
    r->Close();
    return true;
}

}  // namespace m44::items
