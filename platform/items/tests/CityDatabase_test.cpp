// The city design-weather database: built from the source table, it holds the published
// design values in inch-pound units and gives them to the weather object as a city pick does.
#include "platform/items/CityDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

namespace fs = std::filesystem;

// ASHRAE Handbook - Fundamentals 2009 climatic design conditions, converted by hand:
// F = 1.8 C + 32, range F = 1.8 K, ft = m / 0.3048; longitude west, meridian = 15 x hours.
struct Published {
    // Looked up in the Locations table by name, then used to list that location's cities. The
    // spelling has to match the table exactly, because the lookup compares whole names.
    const char* location;
    const char* city;
    // Angles are in degrees with west positive, temperatures in F. The daily range is a
    // difference, so it is scaled by 1.8 without the 32: 10.5 K gives 18.90. Elevations are
    // rounded to two decimals (201 m is 659.4488 ft, written 659.45), which is why they are
    // compared with a wider tolerance.
    double lat, lonW, meridian, elevFt, coolDb, mcwb, rangeF, heatDb;
    // Compared with the city's Source_ID; the texts that belong to 2 and 3 are checked where a
    // city is applied to a weather object.
    long source;
};
// The number of rows is also the number of sample weather files that
// SampleWeatherFilesForEveryCity expects, so a row added here must be a city that gets such a
// file. Its location must lie in the United States region too, since the location list is checked
// against that region alone.
constexpr Published kCities[] = {
    {"Illinois", "Chicago O'Hare", 41.98, 87.92, 90, 659.45, 91.94, 74.66, 18.90, -4.00, 2},
    {"Florida", "Miami", 25.82, 80.30, 75, 36.09, 91.76, 77.54, 12.06, 47.66, 2},
    {"Arizona", "Phoenix", 33.45, 111.98, 105, 1105.64, 110.12, 69.98, 21.60, 38.66, 2},
    {"California", "San Francisco", 37.62, 122.40, 120, 6.56, 82.94, 62.96, 15.30, 38.84, 2},
    {"Virginia", "Washington Dulles", 38.98, 77.47, 75, 269.03, 93.38, 75.02, 20.52, 10.76, 2},
    // The same tables as the EnergyPlus design-day files give them (their source 3).
    {"California", "Fresno", 36.78, 119.72, 120, 334.65, 103.64, 71.24, 29.52, 31.46, 3},
    {"Colorado", "Denver Buckley", 39.72, 104.75, 105, 5662.73, 93.02, 59.00, 26.64, -0.22, 3},
    {"Florida", "Orlando", 28.43, 81.33, 75, 95.14, 93.74, 76.46, 16.92, 37.76, 3},
    {"Florida", "Tampa", 27.97, 82.53, 75, 19.69, 92.48, 77.36, 14.22, 38.48, 3},
    {"Nevada", "Las Vegas", 36.08, 115.15, 120, 2125.98, 108.32, 68.18, 23.40, 30.56, 3},
    {"New Jersey", "Newark", 40.72, 74.18, 75, 9.84, 94.10, 74.84, 16.02, 11.12, 3},
    {"Oklahoma", "Oklahoma City", 35.38, 97.60, 90, 1305.77, 99.50, 74.12, 21.06, 11.48, 3},
    {"Colorado", "Colorado Springs", 38.82, 104.72, 105, 6141.73, 90.32, 58.82, 26.10, -0.76, 3},
    {"Illinois", "Champaign Willard", 40.06, 88.37, 90, 698.82, 92.48, 76.46, 19.44, -0.94, 3},
};

// Gives each test a database freshly built from the shipped tables in a project directory of its
// own, so no test sees another's changes.
class CityDb : public ::testing::Test {
  protected:
    // The build has to finish before the open, as it creates the file that is opened. An exception
    // from either call leaves d null.
    void SetUp() override {
        BuildCityDatabase(M44_ITEMS_DATA_DIR, p.Dir().string());
        d = db::OpenDatabase(p.Path(kCityDatabaseName), false, true);
    }
    // GoogleTest runs this even when SetUp has thrown, so d may still be null. The database is
    // closed here, before the members are destroyed and the project directory goes with them.
    void TearDown() override {
        if (d) d->Close();
    }
    // Returns the ID of the first row with this name, or 0 when there is none; callers test for 0
    // before using it. The table name is joined into the SQL because a parameter cannot stand for
    // a table, while the name is bound, so the apostrophe in "Chicago O'Hare" needs no escaping.
    // Where a name occurs twice the row returned is not determined.
    long Id(const char* table, const std::string& name) {
        auto r = d->OpenRecordset(std::string("SELECT ID FROM ") + table + " WHERE Name = ?",
                                  db::dbOpenDynaset, 0, {db::Value(name)});
        return r->Eof() ? 0 : r->Get("ID").AsLong();
    }
    // Declared before d so that it is destroyed after it: the directory outlives the database
    // handle.
    testing::TempProject p;
    std::shared_ptr<db::Database> d;
};

// Walks the same path as the cascaded lists: location by name, city within that location, then the
// city's values and its monthly profiles. Afterwards the whole location list of one region is
// compared with the source table.
TEST_F(CityDb, EveryCityOfTheTableWithItsPublishedValues) {
    for (const Published& c : kCities) {
        SCOPED_TRACE(c.city);
        const long loc = Id("Locations", c.location);
        ASSERT_NE(loc, 0);
        const long id = Id("Cities", c.city);
        ASSERT_NE(id, 0);
        bool listed = false;
        // The city was found by name alone, so this loop shows that it also hangs under the right
        // location. A city filed under another state would have an ID but would not be listed
        // here.
        for (auto cities = OpenCityQuery(*d, "qryCities_From_Locations", loc); !cities->Eof();
             cities->MoveNext())
            listed = listed || cities->Get("ID").AsLong() == id;
        EXPECT_TRUE(listed);
        auto q = OpenCityQuery(*d, "qryCity_Params", id);
        // Fatal on purpose: the checks below read fields of the current row, and an empty result
        // has none.
        ASSERT_FALSE(q->Eof());
        EXPECT_NEAR(q->Get("Latitude").AsDouble(), c.lat, 1e-9);
        EXPECT_NEAR(q->Get("Longitude").AsDouble(), c.lonW, 1e-9);
        EXPECT_NEAR(q->Get("Time_Zone_Meridian").AsDouble(), c.meridian, 1e-9);
        // The same zone is stored twice, as a meridian in degrees west and as signed hours from
        // UTC. For Chicago, meridian 90 goes with -90 / 15 = -6 hours.
        EXPECT_NEAR(q->Get("Local_Time_Zone").AsDouble(), -c.meridian / 15.0, 1e-9);
        EXPECT_NEAR(q->Get("Elevation").AsDouble(), c.elevFt, 0.01);  // hand rounding
        EXPECT_NEAR(q->Get("Summer_Design_DB").AsDouble(), c.coolDb, 1e-9);
        EXPECT_NEAR(q->Get("Summer_Coinc_WB").AsDouble(), c.mcwb, 1e-9);
        EXPECT_NEAR(q->Get("Summer_Daily_Range").AsDouble(), c.rangeF, 1e-9);
        EXPECT_NEAR(q->Get("Winter_Design_DB").AsDouble(), c.heatDb, 1e-9);
        EXPECT_EQ(q->Get("Source_ID").AsLong(), c.source);
        auto prof = OpenCityQuery(*d, "qryProfiles_From_City", id);
        // The rows must arrive as months 1 to 12 in order, since m is compared with each one as it
        // comes. The Eof check after the loop then rules out a thirteenth row.
        for (int m = 1; m <= 12; ++m, prof->MoveNext()) {
            ASSERT_FALSE(prof->Eof());
            EXPECT_EQ(prof->Get("Month").AsLong(), m);
        }
        EXPECT_TRUE(prof->Eof());
    }
    // The United States' locations, each once and in name order: every state of the rows
    // above, and those of the rows made from EPW headers, all of the table.
    const long us = Id("Regions", "United States");
    ASSERT_NE(us, 0);
    auto locs = OpenCityQuery(*d, "qryLocations_From_Region", us);
    std::vector<std::string> names;
    for (; !locs->Eof(); locs->MoveNext()) names.push_back(locs->Get("Name").AsText());
    // A set is both sorted and free of duplicates, so one comparison with the list read from the
    // database checks its content, its order and that no location appears twice. The order is
    // plain byte order, which the query's sort has to agree with.
    std::set<std::string> expected;
    for (const CityDesignRow& c : ReadCityDesignTable(M44_ITEMS_DATA_DIR))
        if (c.region == "United States") expected.insert(c.location);
    // Guards the expected set itself: were the region name misspelt in the filter above, the set
    // would be empty and this would report each missing state.
    for (const Published& c : kCities) EXPECT_EQ(expected.count(c.location), 1u) << c.location;
    EXPECT_EQ(names, std::vector<std::string>(expected.begin(), expected.end()));
    // A query name that is not known raises an error instead of giving an empty result.
    EXPECT_THROW(OpenCityQuery(*d, "qryEverything", 1), RuntimeError);
}

// Follows one city from the database into a weather object, including the values that are derived
// on the way: the pressure from the elevation and the months from the annual design day.
TEST_F(CityDb, PickingACityGivesTheWeatherObjectItsDesignValues) {
    const long id = Id("Cities", "Chicago O'Hare");
    ASSERT_NE(id, 0);
    WeatherData w;
    ASSERT_TRUE(ApplyCityToWeather(*d, id, w));
    EXPECT_NEAR(w.Latitude(), 41.98, 1e-4);
    EXPECT_NEAR(w.Longitude(), 87.92, 1e-4);
    // The weather object's time zone is the meridian in degrees, not hours: 90 stands for six
    // hours west.
    EXPECT_NEAR(w.TimeZone(), 90.0, 1e-4);
    EXPECT_NEAR(w.Elevation(), 659.45, 0.01);
    // Standard atmosphere at 659.45 ft: 14.696 (1 - 6.8754e-6 z)^5.2559 = 14.349 psia.
    EXPECT_NEAR(w.BarometricPressure(), 14.349, 0.002);
    EXPECT_NEAR(w.SummerDesignDB(), 91.94, 1e-4);
    EXPECT_NEAR(w.SummerCoincidentWB(), 74.66, 1e-4);
    EXPECT_NEAR(w.SummerDailyRange(), 18.9, 1e-4);
    EXPECT_NEAR(w.WinterDesignDB(), -4.0, 1e-4);
    EXPECT_EQ(w.DataSourceId(), 2);
    EXPECT_EQ(w.DataSource(), "ASHRAE Handbook - Fundamentals (2009), climatic design conditions");
    // Chicago has no published monthly rows here: the estimate from its annual values,
    // whose hottest month is July, and never the summer day in every month.
    EXPECT_NEAR(w.MaxCoolingDB(7), 91.94, 1e-4);
    // The month's minimum is its maximum less the daily range: 91.94 - 18.9 = 73.04 F.
    EXPECT_NEAR(w.MinCoolingDB(7), 91.94 - 18.9, 1e-4);
    EXPECT_NEAR(w.MaxCoolingWB(7), 74.66, 1e-4);
    // July must be strictly the highest, so a flat year, with the same value in each month, fails
    // here at m = 1.
    for (int m = 1; m <= 12; ++m)
        if (m != 7) {
            EXPECT_LT(w.MaxCoolingDB(m), w.MaxCoolingDB(7)) << m;
        }
    // A winter month has to be well below the peak, not just below it: January must come out under
    // 76.94 F.
    EXPECT_LT(w.MaxCoolingDB(1), 91.94 - 15.0);
    // A city of the design-day files names them as its source, whole (the weather object
    // keeps at most 80 characters).
    WeatherData vegas;
    // The description expected below is 74 characters long, so it fits the limit of 80 without
    // being cut.
    ASSERT_TRUE(ApplyCityToWeather(*d, Id("Cities", "Las Vegas"), vegas));
    EXPECT_EQ(vegas.DataSourceId(), 3);
    EXPECT_EQ(vegas.DataSource(),
              "ASHRAE Handbook - Fundamentals (2009), via the EnergyPlus design-day files");
    // 42.4 C x 1.8 + 32 = 108.32 F, the value that kCities holds for Las Vegas.
    EXPECT_NEAR(vegas.SummerDesignDB(), 42.4 * 1.8 + 32.0, 1e-4);
    // An ID without a city makes the call return false and leaves the object's latitude at its
    // default. The check relies on no city having ID 999, which matters if the table grows.
    WeatherData untouched;
    EXPECT_FALSE(ApplyCityToWeather(*d, 999, untouched));
    EXPECT_FLOAT_EQ(untouched.Latitude(), WeatherData().Latitude());
}

// ASHRAE 2009 monthly 2 % design dry bulbs, their mean coincident wet bulbs and the mean
// daily dry-bulb ranges, Jan..Dec, as the EnergyPlus statistics files print them (C, K).
struct PublishedMonths {
    // Passed to the fixture's Id, so it has to be spelt as in the Cities table.
    const char* city;
    int hottest;  // the station's hottest month in its annual cooling record
    // Index 0 is January, so month m is read at m - 1. Dry and wet bulbs are in C and the ranges
    // in K.
    double db[12], wb[12], range[12];
};
// Each city here must have published monthly rows in the shipped excerpt, because the test also
// requires its profiles to be marked as published.
constexpr PublishedMonths kMonths[] = {
    {"Phoenix",
     7,
     {23.9, 26.3, 30.7, 35.2, 39.6, 42.9, 43.7, 42.5, 40.7, 36.5, 28.9, 22.5},
     {11.3, 12.5, 14.5, 16.1, 18.0, 19.5, 21.3, 22.2, 20.9, 18.2, 14.3, 11.0},
     {11.5, 11.6, 12.4, 13.2, 13.6, 14.0, 12.0, 11.3, 12.0, 12.5, 12.0, 11.2}},
    {"Miami",
     7,
     {27.3, 27.9, 29.3, 30.3, 31.5, 32.6, 33.0, 33.0, 32.3, 31.2, 29.1, 27.6},
     {22.0, 22.0, 22.7, 22.5, 23.4, 25.2, 25.5, 25.5, 25.4, 24.8, 23.5, 22.4},
     {8.3, 8.0, 7.8, 7.7, 7.1, 6.7, 6.7, 6.8, 6.4, 6.4, 6.7, 7.5}},
    {"Washington Dulles",
     7,
     {16.0, 16.4, 22.3, 26.9, 30.0, 32.4, 34.3, 33.8, 30.9, 26.0, 21.2, 17.0},
     {12.9, 11.6, 14.2, 17.4, 21.1, 23.3, 24.3, 23.8, 22.1, 19.1, 15.5, 13.4},
     {9.6, 10.4, 11.6, 12.7, 12.3, 11.8, 11.4, 11.4, 11.8, 12.6, 11.5, 9.8}},
};

// The month whose design dry bulb is highest (the first of equal ones).
int HottestMonth(const WeatherData& w) {
    // The strict comparison below keeps the earlier month on a tie. Miami has 33.0 C in both July
    // and August, and where the object holds equal values for them the answer is 7.
    int best = 1;
    for (int m = 2; m <= 12; ++m)
        if (w.MaxCoolingDB(m) > w.MaxCoolingDB(best)) best = m;
    return best;
}

// Checks the two origins of monthly values one after the other, then runs a summary over the whole
// database so that a city named in neither list is covered as well.
TEST_F(CityDb, MonthlyRowsComeFromThePublishedMonthsOrTheStatedEstimate) {
    for (const PublishedMonths& c : kMonths) {
        SCOPED_TRACE(c.city);
        WeatherData w;
        ASSERT_TRUE(ApplyCityToWeather(*d, Id("Cities", c.city), w));
        for (int m = 1; m <= 12; ++m) {
            // For Phoenix in July, 43.7 C becomes 110.66 F and 21.3 C becomes 70.34 F.
            const double db = c.db[m - 1] * 1.8 + 32.0, wb = c.wb[m - 1] * 1.8 + 32.0;
            EXPECT_NEAR(w.MaxCoolingDB(m), db, 1.0) << m;
            EXPECT_NEAR(w.MaxCoolingWB(m), wb, 1.0) << m;
            // Converted by 1.8 alone, as it is a difference: 12.0 K is 21.6 F. Since the minimum
            // is subtracted from the maximum of the same month, a deviation common to both cancels
            // out, so this tolerance can be far tighter than the 1.0 F above.
            EXPECT_NEAR(w.MaxCoolingDB(m) - w.MinCoolingDB(m), c.range[m - 1] * 1.8, 0.01) << m;
        }
        EXPECT_EQ(HottestMonth(w), c.hottest);
        // Reads the stored rows directly, because the mark of their origin is checked in the
        // database and not through the weather object.
        auto prof = OpenCityQuery(*d, "qryProfiles_From_City", Id("Cities", c.city));
        for (; !prof->Eof(); prof->MoveNext())
            EXPECT_EQ(prof->Get("Source").AsText(), kMonthlySourcePublished);
    }
    // Cities without published monthly rows: the estimate, marked so, with the hottest month
    // of their hemisphere.
    const struct {
        // Chicago stands for the northern hemisphere, Sydney and Cape Town for the southern, where
        // the peak falls in January.
        const char* city;
        int hottest;
    } estimated[] = {{"Chicago O'Hare", 7}, {"SYDNEY", 1}, {"CAPE TOWN", 1}};
    for (const auto& c : estimated) {
        SCOPED_TRACE(c.city);
        const long id = Id("Cities", c.city);
        ASSERT_NE(id, 0);
        WeatherData w;
        ASSERT_TRUE(ApplyCityToWeather(*d, id, w));
        EXPECT_EQ(HottestMonth(w), c.hottest);
        // The estimate is anchored at the annual design day: its hottest month carries the summer
        // design dry bulb itself.
        EXPECT_NEAR(w.MaxCoolingDB(c.hottest), w.SummerDesignDB(), 1e-3);
        auto prof = OpenCityQuery(*d, "qryProfiles_From_City", id);
        for (; !prof->Eof(); prof->MoveNext())
            EXPECT_EQ(prof->Get("Source").AsText(), kMonthlySourceEstimated);
    }
    // No city of the table has the summer day in every month, and every row names its source.
    auto all = d->OpenRecordset(
        "SELECT CityID, COUNT(*) AS n, MIN(MaxCoolingDB) AS lo, MAX(MaxCoolingDB) AS hi, "
        "SUM(CASE WHEN Source IN (?, ?) THEN 1 ELSE 0 END) AS marked FROM Profiles "
        "GROUP BY CityID",
        db::dbOpenSnapshot, 0,
        {db::Value(std::string(kMonthlySourcePublished)),
         db::Value(std::string(kMonthlySourceEstimated))});
    // Counts the groups of the query. A city with no profile rows forms no group, so the total
    // would fall short of the table size compared after the loop.
    long cities = 0;
    for (; !all->Eof(); all->MoveNext(), ++cities) {
        SCOPED_TRACE(all->Get("CityID").AsLong());
        EXPECT_EQ(all->Get("n").AsLong(), 12);
        // Counts the rows marked with one of the two known origins. A missing or unknown mark adds
        // 0, so 12 here together with 12 rows means that each month is marked.
        EXPECT_EQ(all->Get("marked").AsLong(), 12);
        // The year must span more than 1 F between its lowest and highest monthly maximum; equal
        // values in all twelve months would give 0.
        EXPECT_GT(all->Get("hi").AsDouble() - all->Get("lo").AsDouble(), 1.0);
    }
    EXPECT_EQ(cities, static_cast<long>(ReadCityDesignTable(M44_ITEMS_DATA_DIR).size()));
}

TEST_F(CityDb, NoEstimatedMonthIsSaturatedAtItsDesignMaximum) {
    // Saturated design air at a mild winter maximum would add a latent load no such day has.
    auto rows = d->OpenRecordset(
        "SELECT c.Name AS city, p.Month AS month, p.MaxCoolingDB AS db, p.MaxCoolingWB AS wb "
        "FROM Profiles p JOIN Cities c ON c.ID = p.CityID WHERE p.Source = ?",
        db::dbOpenSnapshot, 0, {db::Value(std::string(kMonthlySourceEstimated))});
    long months = 0;
    // The wet bulb must stay more than 0.5 F below the dry bulb: with a maximum of 50 F, 49.4
    // passes and 49.5 does not.
    for (; !rows->Eof(); rows->MoveNext(), ++months)
        EXPECT_LT(rows->Get("wb").AsDouble(), rows->Get("db").AsDouble() - 0.5)
            << rows->Get("city").AsText() << " month " << rows->Get("month").AsLong();
    // With no rows the loop above would check nothing and pass. More than 1200 months means that
    // more than a hundred cities were really examined.
    EXPECT_GT(months, 12 * 100) << "the table's estimated cities";
}

// Each case writes one faulty excerpt beside good city and source tables, so the error can be
// traced to the excerpt, and expects a message naming the file and the line.
TEST(CityDbBuild, AMalformedMonthlyExcerptIsRefusedByFileAndLine) {
    testing::TempProject p;
    const fs::path bad = p.Dir() / "csv";
    // Creates the csv directory and the one below it in one call. This comes first because
    // copy_file does not create directories.
    fs::create_directories(bad / "monthly_design");
    fs::copy_file(fs::path(M44_ITEMS_DATA_DIR) / "cities.csv", bad / "cities.csv");
    fs::copy_file(fs::path(M44_ITEMS_DATA_DIR) / "cities_sources.csv", bad / "cities_sources.csv");
    // Each of the first values takes five characters, a tab, a blank and three for the number, so
    // substr(5) drops January. A case can then put its own first value in front and still have
    // twelve.
    const std::string twelve =
        "\t 1.0\t 2.0\t 3.0\t 4.0\t 5.0\t 6.0\t 7.0\t 8.0\t 9.0\t 10.0\t"
        " 11.0\t 12.0\t";
    const std::string entry = "@ weather/x.stat 0123\n WMO Station 722780\n";
    const struct {
        const char* what;
        std::string text;
        // A fragment that must occur somewhere in the error's description, not the whole text.
        const char* message;
    } cases[] = {
        {"eleven values", entry + " \tDrybulb 2.0%\t 1\t 2\t 3\t 4\t 5\t 6\t 7\t 8\t 9\t 10\t 11\n",
         "x.txt line 3: a row without twelve values"},
        {"wet bulb above dry bulb",
         entry + " \tDrybulb 2.0%" + twelve + "\n \tCoincident Wetbulb 2.0%\t 9.0" +
             twelve.substr(5) + "\n \tDrybulb" + twelve + "\n",
         "x.txt line 1: a wet bulb above its dry bulb in month 1"},
        {"a row missing", entry + " \tDrybulb 2.0%" + twelve + "\n",
         "x.txt line 1: the entry lacks"},
        {"a hexadecimal value", entry + " \tDrybulb 2.0%\t 0x1p4" + twelve.substr(5) + "\n",
         "x.txt line 3: \"0x1p4\" is not a number."},
        {"a station twice",
         entry + " \tDrybulb 2.0%" + twelve + "\n \tCoincident Wetbulb 2.0%" + twelve +
             "\n \tDrybulb" + twelve + "\n" + entry + " \tDrybulb 2.0%" + twelve +
             "\n \tCoincident Wetbulb 2.0%" + twelve + "\n \tDrybulb" + twelve + "\n",
         "x.txt line 6: station 722780 is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the stream empties the file left by the previous case, and the temporary is
        // destroyed at the end of the statement, so the text is on disk before the build reads it.
        std::ofstream(bad / "monthly_design" / "x.txt") << c.text;
        try {
            BuildCityDatabase(bad.string(), p.Dir().string());
            // Reached only when the build raises nothing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& e) {
            EXPECT_NE(e.Description().find(c.message), std::string::npos) << e.Description();
        }
    }
    // The shipped excerpt reads: four stations.
    EXPECT_EQ(ReadMonthlyDesignTable(M44_ITEMS_DATA_DIR).size(), 4u);
}

// Installs a good database first, then tries to build over it from faulty tables. After each
// refusal the installed one must still open with its full number of cities.
TEST(CityDbBuild, ABadTableLeavesTheInstalledDatabase) {
    testing::TempProject p;
    BuildCityDatabase(M44_ITEMS_DATA_DIR, p.Dir().string());
    const fs::path bad = p.Dir() / "bad";
    fs::create_directories(bad);
    fs::copy_file(fs::path(M44_ITEMS_DATA_DIR) / "cities_sources.csv", bad / "cities_sources.csv");
    struct Case {
        const char* name;
        const char* row;
        long err;
    };
    // The first latitude is written with the letter O: a conversion that stops at the first odd
    // character would read 4 and accept it. 1e999 has the form of a number but overflows a double.
    // The row with a missing column has 12 fields against the 13 of the heading, and the last row
    // has a wet bulb of 31 over a dry bulb of 30.
    const Case cases[] = {
        {"not a number", "United States,Ohio,Nowhere,1,4O.0,-80,-5,100,0,30,20,10,2", 5},
        {"no digits at all", "United States,Ohio,Nowhere,1,north,-80,-5,100,0,30,20,10,2", 5},
        {"beyond a double", "United States,Ohio,Nowhere,1,40.0,-80,-5,1e999,0,30,20,10,2", 5},
        {"missing column", "United States,Ohio,Nowhere,1,40.0,-80,-5,100,0,30,20,2", 5},
        {"wet bulb above dry bulb", "United States,Ohio,Nowhere,1,40.0,-80,-5,100,0,30,31,10,2", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(bad / "cities.csv")
            << "Region,Location,City,WMO,Latitude,Longitude,UTC_Offset_h,Elevation_m,"
               "Heating_99_6_DB_C,Cooling_0_4_DB_C,Cooling_0_4_MCWB_C,Daily_Range_C,Source_ID\n"
            << c.row << "\n";
        try {
            BuildCityDatabase(bad.string(), p.Dir().string());
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.err);
        }
        // Reopened for each case, since any one of the failed builds could have damaged the file.
        auto d = db::OpenDatabase(p.Path(kCityDatabaseName), false, true);
        auto n = d->OpenRecordset("SELECT COUNT(*) AS N FROM Cities");
        EXPECT_EQ(n->Get("N").AsLong(),
                  static_cast<long>(ReadCityDesignTable(M44_ITEMS_DATA_DIR).size()));
        n->Close();
        // Released before the next case builds over the same path.
        d->Close();
        // A refused build must not leave a file with the database's name plus ".new" next to the
        // installed one.
        EXPECT_FALSE(fs::exists(p.Dir() / (std::string(kCityDatabaseName) + ".new")));
    }
    // A source description longer than the weather object keeps (80 characters).
    std::ofstream(bad / "cities_sources.csv")
        << "ID,Description\n1,User-defined\n2,\"" << std::string(81, 'x') << "\"\n";
    std::ofstream(bad / "cities.csv")
        << "Region,Location,City,WMO,Latitude,Longitude,UTC_Offset_h,Elevation_m,"
           "Heating_99_6_DB_C,Cooling_0_4_DB_C,Cooling_0_4_MCWB_C,Daily_Range_C,Source_ID\n"
           "United States,Ohio,Nowhere,1,40.0,-80,-5,100,0,30,20,10,2\n";
    try {
        BuildCityDatabase(bad.string(), p.Dir().string());
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_NE(e.Description().find("line 3"), std::string::npos) << e.Description();
    }
}

// Each bad row is the table's second row (line 3), after a good one on line 2.
TEST(CityDbBuild, RowChecksNameTheLineAndTheFault) {
    testing::TempProject p;
    const fs::path bad = p.Dir() / "bad";
    fs::create_directories(bad);
    fs::copy_file(fs::path(M44_ITEMS_DATA_DIR) / "cities_sources.csv", bad / "cities_sources.csv");
    // A valid row whose station and place the duplicate cases repeat. Being accepted, it also
    // shows that the error comes from the row after it.
    const std::string good =
        "United States,Ohio,Akron,725210,40.92,-81.44,-5,315,-17.1,31.0,22.2,10.6,2";
    struct Case {
        const char* name;
        const char* row;
        const char* message;
    };
    // Each row carries one fault. Most use the city Canton and station 1, so that they do not
    // clash with the good row and trip a duplicate check first. Values in the wrong unit are
    // caught by their range: 9500 as an elevation in metres or 88 as a dry bulb in C.
    const Case cases[] = {
        {"same station", "United States,Ohio,Canton,725210,40.9,-81.4,-5,300,-17,31,22,10,2",
         "station 725210 is already on line 2"},
        {"same place", "United States,Ohio,Akron,725211,40.9,-81.4,-5,300,-17,31,22,10,2",
         "Akron (Ohio, United States) is already on line 2"},
        {"latitude", "United States,Ohio,Canton,1,91,-81.4,-5,300,-17,31,22,10,2", "Latitude 91"},
        {"longitude", "United States,Ohio,Canton,1,40,-181,-5,300,-17,31,22,10,2", "Longitude"},
        {"time zone", "United States,Ohio,Canton,1,40,-81.4,15,300,-17,31,22,10,2",
         "UTC_Offset_h 15 is outside -12 to 14"},
        {"elevation in feet", "United States,Ohio,Canton,1,40,-81.4,-5,9500,-17,31,22,10,2",
         "Elevation_m"},
        {"cooling in Fahrenheit", "United States,Ohio,Canton,1,40,-81.4,-5,300,-17,88,22,10,2",
         "Cooling_0_4_DB_C 88"},
        {"negative range", "United States,Ohio,Canton,1,40,-81.4,-5,300,-17,31,22,-1,2",
         "Daily_Range_C"},
        {"wet bulb above dry bulb", "United States,Ohio,Canton,1,40,-81.4,-5,300,-17,31,32,10,2",
         "wet bulb"},
        {"heating above cooling", "United States,Ohio,Canton,1,40,-81.4,-5,300,35,31,22,10,2",
         "heating dry bulb is not below"},
        {"no station", "United States,Ohio,Canton,,40,-81.4,-5,300,-17,31,22,10,2", "station"},
        {"no city", "United States,Ohio,,1,40,-81.4,-5,300,-17,31,22,10,2", "must not be empty"},
        {"doubled blank in the city",
         "United States,Illinois,Cahokia St  Louis,1,40,-81.4,-5,300,"
         "-17,31,22,10,2",
         "\"Cahokia St  Louis\" has a doubled"},
        {"doubled blank in the state",
         "United States,New  York,Albany,1,40,-81.4,-5,300,-17,31,22,"
         "10,2",
         "\"New  York\" has a doubled"},
        {"source not whole", "United States,Ohio,Canton,1,40,-81.4,-5,300,-17,31,22,10,2.5",
         "Source_ID"},
        {"source not listed", "United States,Ohio,Canton,1,40,-81.4,-5,300,-17,31,22,10,99",
         "Source_ID 99 is not in cities_sources.csv"},
        // Read as numbers by a conversion that takes NaN, infinities and hexadecimal floats.
        {"NaN latitude", "United States,Ohio,Canton,1,nan,-81.4,-5,300,-17,31,22,10,2",
         "Latitude \"nan\" is not a number."},
        {"NaN heating", "United States,Ohio,Canton,1,40,-81.4,-5,300,NaN,31,22,10,2",
         "Heating_99_6_DB_C \"NaN\" is not a number."},
        {"NaN source", "United States,Ohio,Canton,1,40,-81.4,-5,300,-17,31,22,10,nan",
         "Source_ID \"nan\" is not a number."},
        {"infinite source", "United States,Ohio,Canton,1,40,-81.4,-5,300,-17,31,22,10,inf",
         "Source_ID \"inf\" is not a number."},
        {"hexadecimal latitude", "United States,Ohio,Canton,1,0x1p4,-81.4,-5,300,-17,31,22,10,2",
         "Latitude \"0x1p4\" is not a number."},
        {"hexadecimal source", "United States,Ohio,Canton,1,40,-81.4,-5,300,-17,31,22,10,0x2",
         "Source_ID \"0x2\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(bad / "cities.csv")
            << "Region,Location,City,WMO,Latitude,Longitude,UTC_Offset_h,Elevation_m,"
               "Heating_99_6_DB_C,Cooling_0_4_DB_C,Cooling_0_4_MCWB_C,Daily_Range_C,Source_ID\n"
            << good << "\n"
            << c.row << "\n";
        try {
            BuildCityDatabase(bad.string(), p.Dir().string());
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 5);
            // The place and the fault are checked separately: the place is the same for all cases,
            // while the second fragment shows that the intended check refused the row and not some
            // other one.
            EXPECT_NE(e.Description().find("cities.csv line 3: "), std::string::npos)
                << e.Description();
            EXPECT_NE(e.Description().find(c.message), std::string::npos) << e.Description();
        }
    }
}

// 8 regions x 25 locations x 25 cities. Location names repeat in every region and city names
// in every location, and the rows are written shuffled, so the lists must go by the parent's
// ID and sort by name. Each city's values are worked from its indices: C x 1.8 + 32, m / 0.3048.
TEST(CityDbBuild, AGeneratedTableOf5000RowsFillsTheCascadedLists) {
    constexpr int kRegions = 8, kLocations = 25, kPerLocation = 25;
    constexpr int kRows = kRegions * kLocations * kPerLocation;
    // The multiplier in the shuffle below works because it shares no factor with 5000. Changing a
    // dimension stops the build here until that has been looked at again.
    static_assert(kRows == 5000);
    testing::TempProject p;
    const fs::path src = p.Dir() / "big";
    // This directory gets no monthly_design folder and the build must still succeed, so the
    // monthly excerpts are optional.
    fs::create_directories(src);
    fs::copy_file(fs::path(M44_ITEMS_DATA_DIR) / "cities_sources.csv", src / "cities_sources.csv");
    // Pads to two digits so that sorting by text gives the numeric order: "City 02" comes before
    // "City 10", where "City 2" would come after it.
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    {
        // The enclosing block closes the stream, and so writes out its buffer, before the build
        // reads the file.
        std::ofstream out(src / "cities.csv");
        out << "Region,Location,City,WMO,Latitude,Longitude,UTC_Offset_h,Elevation_m,"
               "Heating_99_6_DB_C,Cooling_0_4_DB_C,Cooling_0_4_MCWB_C,Daily_Range_C,Source_ID\n";
        for (int k = 0; k < kRows; ++k) {
            const int n = (k * 2999) % kRows;  // 2999 is prime to 5000: each row once
            // Splits n into its three indices. For k = 1, n = 2999: region 2999 / 625 = 4,
            // location 119 % 25 = 19, city 2999 % 25 = 24.
            const int r = n / (kLocations * kPerLocation), l = n / kPerLocation % kLocations,
                      c = n % kPerLocation;
            // The formulas stay within the limits of the row checks for all indices: latitude runs
            // from -60 to 12.4, longitude from -170 to 70, and the wet bulb reaches 22.4 at most
            // while the dry bulb starts at 30. The station number is 100000 + n and therefore
            // unique.
            out << "Region " << two(r) << ",Location " << two(l) << ",City " << two(c) << ","
                << 100000 + n << "," << -60 + r * 10 + l * 0.1 << "," << -170 + c * 10 << ",-5,"
                << 10 * c << "," << -10 - r << "," << 30 + l * 0.2 << "," << 20 + c * 0.1
                << ",10,2\n";
        }
    }
    BuildCityDatabase(src.string(), p.Dir().string());
    auto d = db::OpenDatabase(p.Path(kCityDatabaseName), false, true);
    // The region list as the weather editor reads it.
    auto regions = d->OpenRecordset("SELECT * FROM Regions ORDER BY Name ASC", db::dbOpenDynaset);
    int r = 0, cities = 0;
    for (; !regions->Eof(); regions->MoveNext(), ++r) {
        // Fatal, so a wrong order stops at the first name instead of reporting thousands of lines.
        ASSERT_EQ(regions->Get("Name").AsText(), "Region " + two(r));
        int l = 0;
        // Location names are the same in each region, so a list selected by name would bring in
        // rows of other regions and fail on the second entry.
        for (auto loc = OpenCityQuery(*d, "qryLocations_From_Region", regions->Get("ID").AsLong());
             !loc->Eof(); loc->MoveNext(), ++l) {
            ASSERT_EQ(loc->Get("Name").AsText(), "Location " + two(l)) << "region " << r;
            int c = 0;
            // Were the cities selected by the location's name, each list would hold 8 x 25 = 200
            // rows instead of 25.
            for (auto city = OpenCityQuery(*d, "qryCities_From_Locations", loc->Get("ID").AsLong());
                 !city->Eof(); city->MoveNext(), ++c, ++cities) {
                ASSERT_EQ(city->Get("Name").AsText(), "City " + two(c));
                auto q = OpenCityQuery(*d, "qryCity_Params", city->Get("ID").AsLong());
                SCOPED_TRACE(std::to_string(r) + "/" + std::to_string(l) + "/" + std::to_string(c));
                EXPECT_NEAR(q->Get("Latitude").AsDouble(), -60 + r * 10 + l * 0.1, 1e-9);
                // The file counts east as positive and the database west, so the sign turns: city
                // 24 is written as 70 and read as -70.
                EXPECT_NEAR(q->Get("Longitude").AsDouble(), 170 - c * 10, 1e-9);
                // City 24 lies at 240 m, which is 787.40 ft.
                EXPECT_NEAR(q->Get("Elevation").AsDouble(), 10 * c / 0.3048, 1e-9);
                EXPECT_NEAR(q->Get("Winter_Design_DB").AsDouble(), (-10 - r) * 1.8 + 32, 1e-9);
                EXPECT_NEAR(q->Get("Summer_Design_DB").AsDouble(), (30 + l * 0.2) * 1.8 + 32, 1e-9);
                EXPECT_NEAR(q->Get("Summer_Coinc_WB").AsDouble(), (20 + c * 0.1) * 1.8 + 32, 1e-9);
                q->Close();
            }
            // A list that ends early has correct names as far as it goes; only the count shows
            // that rows are missing.
            EXPECT_EQ(c, kPerLocation);
        }
        EXPECT_EQ(l, kLocations);
    }
    regions->Close();
    d->Close();
    EXPECT_EQ(r, kRegions);
    EXPECT_EQ(cities, kRows);
}

TEST(CityDbBuild, SampleWeatherFilesForEveryCity) {
    testing::TempProject p;
    const auto files = WriteSampleWeatherFiles(M44_ITEMS_DATA_DIR, (p.Dir() / "Weather").string());
    // One per hand-typed city (those above); none for the rows made from EPW headers.
    ASSERT_EQ(files.size(), std::size(kCities));
    // The table must hold more cities than there are files; otherwise the count above could not
    // show that some rows are left out.
    ASSERT_GT(ReadCityDesignTable(M44_ITEMS_DATA_DIR).size(), std::size(kCities));
    WeatherData w;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(w.ValidateSimFile(f));
        SimWeatherSite s;
        // Fatal, because the site's fields are read next and mean something only after a
        // successful read.
        ASSERT_TRUE(ReadSimWeatherSite(f, s));
        EXPECT_EQ(s.dataType, "SYNTHETIC");
    }
    // The file name is made of the city and the location with an underscore between them. The
    // first file is Phoenix, so the files do not follow the order of kCities, which begins with
    // Chicago.
    EXPECT_NE(files[0].find("Phoenix_Arizona.hw1"), std::string::npos);
}

}  // namespace
}  // namespace m44::items
