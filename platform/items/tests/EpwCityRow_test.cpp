// City rows made from an EPW file's LOCATION and DESIGN CONDITIONS records: the values copied
// into the city table's columns and converted by the table reader as worked by hand, and every
// header that cannot give a row refused with the field it lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/items/CityDatabase.h"
#include "platform/items/EpwDesignTable.h"
#include "platform/items/EpwWeather.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

namespace fs = std::filesystem;

// Error messages count comma-separated fields from 1, with the record name as field 1. USA is
// therefore field 4, the station 724699 field 6 and the elevation 1650 field 10, the numbers the
// refusal cases below look for.
constexpr const char* kLocation = "LOCATION,Denver Test,CO,USA,TMY3,724699,39.83,-104.65,-7.0,1650";
// The 2009 layout: title, a blank field, "Heating", coldest month, 99.6 % and 99 % dry bulb,
// the humidification and wind values, "Cooling", hottest month, its daily range, 0.4 %
// dry bulb and mean coincident wet bulb, then the further percentiles.
constexpr const char* kDesign =
    "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,Heating,12,-18.8,-15.5,"
    "-26.9,0.4,-14.6,-23.8,0.6,-11.1,13.6,3.8,12.2,4.3,2.6,180,Cooling,7,15.2,34.5,15.6,"
    "33.1,15.5,31.6,15.3,17.8,24.4,16.7,23.4,5.7,150,15.1,12.2,20.6,14.2,11.4,20.3,"
    "Extremes,12.4,10.8,9.6,29.6,-24.2,37.4,3.2,1.9";

std::string Header(const std::string& location = kLocation, const std::string& design = kDesign) {
    return location + "\r\n" + design + "\r\nTYPICAL/EXTREME PERIODS,0\r\n";
}

// Twelve value columns and then the source's ID. The order is not the EPW one: there the daily
// range stands before the cooling dry bulb, here it follows the wet bulb.
constexpr const char* kTableHeader =
    "Region,Location,City,WMO,Latitude,Longitude,UTC_Offset_h,Elevation_m,Heating_99_6_DB_C,"
    "Cooling_0_4_DB_C,Cooling_0_4_MCWB_C,Daily_Range_C,Source_ID\n";

// GoogleTest builds a new fixture for each test, so one that overwrites a table in the folder
// cannot disturb another.
class EpwCity : public ::testing::Test {
  protected:
    void SetUp() override {
        // Description 2 must equal the title in kDesign, since the title is what leads to the ID
        // that ends the row.
        std::ofstream(dir / "cities_sources.csv")
            << "ID,Description\n1,User-defined\n2,Climate Design Data 2009 ASHRAE Handbook\n";
        // The row with a blank Subdivision names the country itself; the one with CO names the
        // state.
        std::ofstream(dir / "place_names.csv")
            << "Country,Subdivision,Name\nUSA,,United States\nUSA,CO,Colorado\n";
    }
    // Binary mode keeps the CR LF line ends as given on every platform. The name is the same at
    // each call, so a later file replaces the earlier one, and the refusal test can look for
    // "in.epw" in each message.
    std::string Write(const std::string& text) {
        const fs::path p = dir / "in.epw";
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    testing::TempDir dir;
};

TEST_F(EpwCity, RowCopiesTheRecordsAndReadsBackConvertedByHand) {
    const std::string line = EpwCityLine(Write(Header()), dir.Str());
    // Numbers are carried over as text, so -7.0 keeps its zero. From "Cooling,7,15.2,34.5,15.6"
    // the month 7 is dropped and 15.2 moves behind 34.5 and 15.6.
    EXPECT_EQ(line,
              "United States,Colorado,Denver Test,724699,39.83,-104.65,-7.0,1650,-18.8,34.5,15.6,"
              "15.2,2");

    std::ofstream(dir / "cities.csv") << kTableHeader << line << "\n";
    const auto rows = ReadCityDesignTable(dir.Str());
    ASSERT_EQ(rows.size(), 1u);
    const CityDesignRow& c = rows[0];
    EXPECT_EQ(c.region, "United States");
    EXPECT_EQ(c.location, "Colorado");
    EXPECT_EQ(c.city, "Denver Test");
    EXPECT_EQ(c.wmo, "724699");
    EXPECT_DOUBLE_EQ(c.latitude, 39.83);
    // EPW longitudes are positive to the east, this member to the west, so -104.65 turns into
    // 104.65. The UTC offset keeps its sign.
    EXPECT_DOUBLE_EQ(c.longitudeWest, 104.65);
    EXPECT_DOUBLE_EQ(c.utcOffset, -7.0);
    EXPECT_NEAR(c.elevation, 5413.3858, 1e-3);  // 1650 m / 0.3048
    EXPECT_NEAR(c.heatingDb, -1.84, 1e-9);      // -18.8 x 1.8 + 32
    EXPECT_NEAR(c.coolingDb, 94.10, 1e-9);      // 34.5 x 1.8 + 32
    EXPECT_NEAR(c.coolingMcwb, 60.08, 1e-9);    // 15.6 x 1.8 + 32
    // A range is a difference of temperatures, so it is scaled without adding 32.
    EXPECT_NEAR(c.dailyRange, 27.36, 1e-9);     // 15.2 K x 1.8
}

TEST_F(EpwCity, NoStateTakesTheCountryAsLocation) {
    const EpwCityRow row =
        ReadEpwDesignCity(Header("LOCATION,Lyon,-,FRA,IWEC,074810,45.73,5.08,1.0,240"), "lyon.epw");
    // The cells leave out the source, which is held apart as a title and not yet as an ID. The
    // assertion also guards the indexing below.
    ASSERT_EQ(row.cells.size(), 12u);
    EXPECT_EQ(row.cells[0], "FRA");
    EXPECT_EQ(row.cells[1], "FRA");
    EXPECT_EQ(row.source, "Climate Design Data 2009 ASHRAE Handbook");
}

TEST_F(EpwCity, HeadersThatCannotGiveARowAreRefusedNamingTheField) {
    const std::string design = kDesign;
    // Ends just before the comma that leads into "Cooling", so a case can use it alone or append a
    // shortened cooling part.
    const std::string cooling = design.substr(0, design.find(",Cooling,"));
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The short records put "Cooling" in field 9, while in kDesign it is field 21. The reader must
    // find it by its label, and the hottest month is then the field after it, 10 in the case with
    // 7.5.
    const Case cases[] = {
        {"no design conditions", Header(kLocation, "DESIGN CONDITIONS,0"),
         "line 2, field 2 (number of design conditions)"},
        {"second record another", Header(kLocation, "TYPICAL/EXTREME PERIODS,0"),
         "not DESIGN CONDITIONS"},
        {"only one line", std::string(kLocation), "DESIGN CONDITIONS record is missing"},
        {"another edition's layout",
         Header(kLocation,
                "DESIGN CONDITIONS,1,Climate Design Data 2005 ASHRAE Handbook,,"
                "Heating,12,-18.8,-15.5,Cooling,7,15.2,34.5,15.6"),
         "line 2, field 3 (title of design condition)"},
        // Values one place off: the month check sees that the layout is not the one read.
        {"values shifted",
         Header(kLocation,
                "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,"
                "Heating,-18.8,-15.5,-26.9,Cooling,7,15.2,34.5,15.6"),
         "line 2, field 6 (coldest month): \"-18.8\" is not a month"},
        {"hottest month not whole",
         Header(kLocation,
                "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,"
                "Heating,12,-18.8,-15.5,Cooling,7.5,15.2,34.5,15.6"),
         "field 10 (hottest month)"},
        {"no cooling values", Header(kLocation, cooling), "no \"Cooling\" field"},
        {"wet bulb cut off", Header(kLocation, cooling + ",Cooling,7,15.2,34.5"),
         "(cooling 0.4% mean coincident wet bulb): missing"},
        {"heating not a number",
         Header(kLocation,
                "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,"
                "Heating,12,cold,-15.5,Cooling,7,15.2,34.5,15.6"),
         "(heating 99.6% dry bulb): not a number"},
        {"no country", Header("LOCATION,Denver Test,CO,,TMY3,724699,39.83,-104.65,-7.0,1650"),
         "line 1, field 4 (country)"},
        {"no station", Header("LOCATION,Denver Test,CO,USA,TMY3,-,39.83,-104.65,-7.0,1650"),
         "line 1, field 6 (WMO station)"},
        {"elevation not a number",
         Header("LOCATION,Denver Test,CO,USA,TMY3,724699,39.83,-104.65,-7.0,high"),
         "line 1, field 10 (elevation)"},
        // The record read, the table's own row checks refuse it.
        {"wet bulb above dry bulb",
         Header(kLocation,
                "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,"
                "Heating,12,-18.8,-15.5,Cooling,7,15.2,24.5,25.6"),
         "wet bulb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const std::string line = EpwCityLine(Write(c.text), dir.Str());
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 5);
            EXPECT_NE(e.Description().find("in.epw"), std::string::npos) << e.Description();
            // Only a part of the description is compared, enough to show which check refused the
            // file.
            EXPECT_NE(e.Description().find(c.message), std::string::npos) << e.Description();
        }
    }
}

TEST_F(EpwCity, ASourceNotInTheSourceTableIsRefused) {
    // Opening the file again empties the table SetUp wrote. ID 2 is still there under another
    // description, so the refusal shows that the match is made on the text.
    std::ofstream(dir / "cities_sources.csv")
        << "ID,Description\n1,User-defined\n2,ASHRAE Handbook - Fundamentals (2009)\n";
    try {
        EpwCityLine(Write(Header()), dir.Str());
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_NE(e.Description().find("no source \"Climate Design Data 2009 ASHRAE Handbook\""),
                  std::string::npos)
            << e.Description();
    }
}

}  // namespace
}  // namespace m44::items
