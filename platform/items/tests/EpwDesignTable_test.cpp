// The city table rebuilt from excerpt files of EPW header records: each handbook layout's
// values picked by hand from the record, hand-typed rows kept, bad entries refused naming
// file, line and field with the table left as it was, and the shipped table against its
// shipped sources.
#include "platform/items/EpwDesignTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/items/CityDatabase.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

namespace fs = std::filesystem;

// Builds a small data directory of CSV tables and one excerpt file in a temporary folder, runs the
// converter on it, and checks the returned update and the bytes of cities.csv. The helpers nest: a
// published record or StationRecords goes into Entry, entries go into Excerpt, and the path it
// returns goes to RewriteCityTable or UpdateCityTable. The expected line numbers rest on that
// layout, since Excerpt puts three header lines first and an entry with both its records takes
// four lines. The last two tests leave the temporary folder aside and work on the shipped data
// directory.
constexpr const char* kHeader =
    "Region,Location,City,WMO,Latitude,Longitude,UTC_Offset_h,Elevation_m,Heating_99_6_DB_C,"
    "Cooling_0_4_DB_C,Cooling_0_4_MCWB_C,Daily_Range_C,Source_ID\n";
// The typed row has Source_ID 2 and writes -7 and 337 without decimals, so a rewrite that
// reformatted its numbers would differ from the expected text.
constexpr const char* kPhoenix =
    "United States,Arizona,Phoenix,722780,33.45,-111.98,-7,337,3.7,43.4,21.1,12.0,2\n";

// Published records of each layout, as weather files carry them.
constexpr const char* kAbuDhabi2009 =
    "LOCATION,ABU DHABI,-,ARE,IWEC Data,412170,24.43,54.65,4.0,27.0\n"
    "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,Heating,1,11.5,12.9,0.1,3.8,"
    "30.6,2.7,4.6,29.6,9.9,20.5,9,21.9,2.1,110,Cooling,8,12.5,44.9,23.2,43.3,23.5,42.1,23.7,"
    "30.6,35.3,30,34.8,29.4,34.4,4.3,320,29.4,26.4,33.5,29,25.6,33.2,28.2,24.4,32.9,103.7,35,"
    "100.5,34.8,97.9,34.4,309,Extremes,9.4,8.4,7.5,33.8,8.3,47.2,2.3,0.9,6.6,47.8,5.3,48.4,3.9,"
    "48.9,2.2,49.5\n";
// The record gives the range first and the table puts it last: Cooling,7,9.9,31.4,22.4 has to come
// out as 31.4, 22.4, 9.9, after the heating value -18.1.
constexpr const char* kToronto2013 =
    "LOCATION,TORONTO INTL A,ON,CAN,CWEC2011,716240,43.68,-79.63,-5.0,173.4\n"
    "DESIGN CONDITIONS,1,Climate Design Data 2013 ASHRAE Handbook,,Heating,1,-18.1,-15.6,-23.3,"
    "0.5,-17.6,-20.4,0.6,-15.2,14.2,-4.7,12.7,-4.1,4.8,0,Cooling,7,9.9,31.4,22.4,29.6,21.4,"
    "27.9,20.6,23.7,29.1,22.7,27.8,21.7,26.3,5.8,270,22.1,17.1,26.7,21,16,25.6,20.1,15.1,24.6,"
    "71.9,29.2,68,28.1,64.2,26.2,692,Extremes,12.1,10.5,9.3,28.5,-21.6,33.9,3.3,1.9,-24,35.3\n";
// The state code DU has no row among the place names of SetUp, so the expected table shows the
// code itself. The coordinates keep their trailing zeros, as in 25.25500, because the cells are
// carried over as text.
constexpr const char* kDubai2017 =
    "LOCATION,Dubai Intl AP,DU,ARE,ISD-TMYx,411940,25.25500,55.36400,4.0,10.4\n"
    "DESIGN CONDITIONS,1,2017 ASHRAE Handbook -- Fundamentals - Chapter 14 Climatic Design "
    "Information,,Heating,1,13.1,14.2,-0.1,3.7,29.8,2.1,4.4,28.3,10.3,20.3,9.3,20.4,2.3,180,"
    "Cooling,8,9.4,43.1,23.5,41.8,23.8,40.5,24.2,30.4,35.1,29.8,34.7,29.3,34.5,4.7,200,29.2,"
    "25.9,33.4,28.8,25.3,33.4,28.1,24.2,33.3,102.4,35.2,99.7,34.6,97.2,34.7,32.5,Extremes,9,8,"
    "7.3,11.2,45.8,1.4,0.9,10.2,46.5,9.4,47.1,8.6,47.6,7.6,48.3,7.6\n";
// The 2021 layout adds a value at the end of the heating block (0.562).
constexpr const char* kVancouver2021 =
    "LOCATION,Vancouver Intl AP,BC,CAN,CWEC2020,718920,49.19000,-123.1800,-8.0,4.3\n"
    "DESIGN CONDITIONS,1,2021 ASHRAE Handbook -- Fundamentals - Chapter 14 Climatic Design "
    "Information,,Heating,12,-5.1,-3.0,-12.8,1.2,-2.9,-9.1,1.7,-1.7,13.5,6.7,11.7,7.1,3.0,100,"
    "0.562,Cooling,7,7.7,25.1,18.5,23.7,17.9,22.5,17.3,19.2,23.8,18.5,22.8,17.7,21.8,3.7,290,"
    "17.2,12.3,21.8,16.6,11.8,21.0,15.9,11.3,20.2,54.6,23.9,52.3,23.0,50.0,21.9,23.5,Extremes,"
    "10.7,9.2,8.0,-8.1,28.2,2.6,1.7,-9.9,29.5,-11.5,30.5,-12.9,31.4,-14.8,32.7\n";

// Forty hexadecimal digits, the length of a full commit id; the short commit case shows that seven
// are refused.
constexpr const char* kCommit = "0123456789abcdef0123456789abcdef01234567";

std::string Entry(const std::string& path, const std::string& records) {
    return "@ " + path + " " + kCommit + "\n" + records + "\n";
}

// A test record: Phoenix's station with values of this test's own.
std::string StationRecords(const std::string& city, const std::string& wmo,
                           const std::string& lat = "33.45") {
    // The record stops soon after the values the table takes: 3.7 for heating, then 12.0, 43.4 and
    // 21.1 for range, dry bulb and wet bulb. City, station and latitude can be varied, so a case
    // can cause a name clash, a station clash or a range error by itself while the other fields
    // stay valid.
    return "LOCATION," + city + ",AZ,USA,TMY3," + wmo + "," + lat +
           ",-111.98,-7.0,337.0\n"
           "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,Heating,12,3.7,5.3,"
           "Cooling,7,12.0,43.4,21.1,42.1\n";
}

// GoogleTest makes a new fixture object for each test, so a table that one test rewrites or spoils
// is not seen by the next.
class EpwDesignTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // A record's title must have its row here, and the ID of that row becomes the Source_ID:
        // the 2021 title gives 6. The ID also tells typed rows from converted ones: the Phoenix
        // row with 2 survives a run, while Old Row with 3 is dropped because no entry gives its
        // station.
        Put("cities_sources.csv",
            "ID,Description\n1,User-defined\n"
            "2,\"ASHRAE Handbook - Fundamentals (2009), climatic design conditions\"\n"
            "3,Climate Design Data 2009 ASHRAE Handbook\n"
            "4,Climate Design Data 2013 ASHRAE Handbook\n"
            "5,2017 ASHRAE Handbook -- Fundamentals - Chapter 14 Climatic Design Information\n"
            "6,2021 ASHRAE Handbook -- Fundamentals - Chapter 14 Climatic Design Information\n");
        // A row with an empty Subdivision names the country itself, the others a state or province
        // within it. A code without a row is shown as it stands.
        Put("place_names.csv",
            "Country,Subdivision,Name\nARE,,United Arab Emirates\nCAN,,Canada\n"
            "CAN,BC,British Columbia\nCAN,ON,Ontario\nUSA,,United States\nUSA,AZ,Arizona\n");
        // A hand-typed row, and a row an earlier run made from an excerpt no longer there.
        Put("cities.csv", std::string(kHeader) + kPhoenix +
                              "United States,Arizona,Old Row,722789,33.45,-111.98,-7.0,337.0,"
                              "3.7,43.4,21.1,12.0,3\n");
    }
    void Put(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the converter reads a complete file. Binary mode keeps the line ends as given.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string Get(const std::string& name) const {
        // Binary here too, so the comparisons see the bytes on disk, line ends included.
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Excerpt(const std::string& body, const std::string& name = "ex.txt") {
        Put(name, "# Design conditions for a test.\n# Repository: owner/repo (licence: test)\n#\n" +
                      body);
        return (dir.path() / name).string();
    }
    testing::TempDir dir;
};

// Feeds the four layouts together with two entries that give no row: one without design conditions
// and one for a station already typed by hand. The made rows follow the typed one in order of
// shown region and location, not in excerpt order, so Abu Dhabi goes in first and comes out last.
// Its state, given as -, is shown as the country's name.
TEST_F(EpwDesignTable, EveryLayoutGivesItsValuesAndHandRowsStay) {
    const std::string excerpt = Excerpt(
        Entry("w/ARE_Abu.Dhabi.epw", kAbuDhabi2009) + Entry("w/CAN_ON_Toronto.epw", kToronto2013) +
        Entry("w/ARE_Dubai.epw", kDubai2017) + Entry("w/CAN_BC_Vancouver.epw", kVancouver2021) +
        Entry("w/none.epw",
              "LOCATION,Nowhere,-,ARE,IWEC,999990,24.0,54.0,4.0,1.0\n"
              "DESIGN CONDITIONS,0\n") +
        Entry("w/USA_AZ_Phoenix.epw", StationRecords("Phoenix Sky Harbor Intl AP", "722780")));
    const CityTableUpdate update = RewriteCityTable(dir.Str(), {excerpt});
    // Values picked by eye from each record: the field after the month following "Heating";
    // after "Cooling" and its month, the range, the dry bulb and the wet bulb.
    const std::string expected =
        std::string(kHeader) + kPhoenix +
        "Canada,British Columbia,Vancouver Intl AP,718920,49.19000,-123.1800,-8.0,4.3,-5.1,25.1,"
        "18.5,7.7,6\n"
        "Canada,Ontario,TORONTO INTL A,716240,43.68,-79.63,-5.0,173.4,-18.1,31.4,22.4,9.9,4\n"
        "United Arab Emirates,DU,Dubai Intl AP,411940,25.25500,55.36400,4.0,10.4,13.1,43.1,23.5,"
        "9.4,5\n"
        "United Arab Emirates,United Arab Emirates,ABU DHABI,412170,24.43,54.65,4.0,27.0,11.5,"
        "44.9,23.2,12.5,3\n";
    // The whole text is compared, so a changed order, a reformatted number or a surviving Old Row
    // fails. The file and the returned text are held against the same string, which ties what was
    // written to what was reported.
    EXPECT_EQ(Get("cities.csv"), expected);
    EXPECT_EQ(update.text, expected);
    EXPECT_EQ(update.handRows, 1u);
    EXPECT_EQ(update.excerptRows, 4u);
    // Stops the test on a wrong count, since the indexes below would run past the end of a shorter
    // list.
    ASSERT_EQ(update.notes.size(), 2u);
    EXPECT_NE(update.notes[0].find("ex.txt line 22: w/none.epw gives no design conditions"),
              std::string::npos)
        << update.notes[0];
    EXPECT_NE(update.notes[1].find("ex.txt line 25: station 722780 is typed by hand on "
                                   "cities.csv line 2"),
              std::string::npos)
        << update.notes[1];

    // The builder takes the table: 2021 Vancouver -5.1 C = 22.82 F, 7.7 K = 13.86 F.
    const auto rows = ReadCityDesignTable(dir.Str());
    // Row 0 is the typed Phoenix row, so Vancouver, the first of the sorted rows, is at index 1.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].city, "Vancouver Intl AP");
    EXPECT_NEAR(rows[1].heatingDb, 22.82, 1e-9);
    // A range is a difference of temperatures, so it is scaled by 1.8 without the 32 that the
    // heating temperature gets.
    EXPECT_NEAR(rows[1].dailyRange, 13.86, 1e-9);
    EXPECT_EQ(rows[1].sourceId, 6);

    // A second run makes the same table: converted rows are made again, not kept as typed.
    EXPECT_EQ(RewriteCityTable(dir.Str(), {excerpt}).text, expected);
}

// Runs one faulty excerpt per case and expects a RuntimeError with number 5 whose text names the
// place. The table is read once before the loop and compared after each case, so a converter that
// wrote first and checked later would fail here.
TEST_F(EpwDesignTable, BadEntriesAreRefusedNamingTheirPlaceAndNothingIsWritten) {
    const std::string before = Get("cities.csv");
    const std::string good = Entry("w/a.epw", kAbuDhabi2009);  // ex.txt lines 4-6, blank 7
    // The message is a part of the error text that is searched for, not the whole of it. The name
    // labels a failure and also picks out the one case that needs a different file header.
    struct Case {
        const char* name;
        std::string body;
        const char* message;
    };
    const Case cases[] = {
        {"no repository yet", "@ w/a.epw " + std::string(kCommit) + "\n", "ex.txt line 4:"},
        {"short commit", "@ w/a.epw 0123abc\n", "ex.txt line 4: the commit \"0123abc\""},
        {"no commit", "@ w/a.epw\n", "ex.txt line 4: expected \"@ <path> <commit>\""},
        {"design record missing",
         "@ w/a.epw " + std::string(kCommit) + "\nLOCATION,A,-,ARE,IWEC,1,1,1,1,1\n\n",
         "ex.txt line 6: the entry of line 4 lacks its DESIGN CONDITIONS record"},
        {"records swapped", "@ w/a.epw " + std::string(kCommit) + "\nDESIGN CONDITIONS,0\n",
         "ex.txt line 5: the entry of line 4 lacks its LOCATION record"},
        {"cut off at the end", "@ w/a.epw " + std::string(kCommit) + "\n",
         "ex.txt line 5: the entry of line 4 lacks its LOCATION record"},
        {"stray line", good + "LOCATION,A,-,ARE,IWEC,1,1,1,1,1\n",
         "ex.txt line 8: a line outside any entry"},
        {"title without its source row",
         Entry("w/b.epw",
               "LOCATION,B,-,ARE,IWEC,412171,24.4,54.6,4.0,27.0\n"
               "DESIGN CONDITIONS,1,Climate Design Data 2017 ASHRAE Handbook,,Heating,1,11.5,12.9,"
               "Cooling,8,12.5,44.9,23.2\n"),
         "ex.txt line 6, field 3 (title of design condition): cities_sources.csv has no source"},
        {"heating not a number",
         Entry("w/b.epw",
               "LOCATION,B,-,ARE,IWEC,412171,24.4,54.6,4.0,27.0\n"
               "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,Heating,1,warm,12.9,"
               "Cooling,8,12.5,44.9,23.2\n"),
         "ex.txt line 6, field 7 (heating 99.6% dry bulb): not a number"},
        {"latitude out of range", Entry("w/b.epw", StationRecords("B", "722781", "123.0")),
         "ex.txt line 5: Latitude 123.0 is outside"},
        {"station twice", good + Entry("w/b.epw", std::string(kAbuDhabi2009)),
         "ex.txt line 9, field 6 (WMO station): station 412170 is already given on ex.txt "
         "line 5"},
        {"place twice",
         Entry("w/b.epw", StationRecords("Springfield", "722781")) +
             Entry("w/c.epw", StationRecords("Springfield", "722782")),
         "ex.txt line 9, field 2 (city): Springfield (Arizona, United States) is already given "
         "on ex.txt line 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.body;
        std::string excerpt;
        if (std::string(c.name) == "no repository yet") {
            Put("ex.txt", "# no repository line\n#\n#\n" + text);
            excerpt = (dir.path() / "ex.txt").string();
        } else {
            excerpt = Excerpt(text);
        }
        try {
            RewriteCityTable(dir.Str(), {excerpt});
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and goes on,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 5);
            EXPECT_NE(e.Description().find(c.message), std::string::npos) << e.Description();
        }
        EXPECT_EQ(Get("cities.csv"), before);
    }
}

// Both names are longer than 20 characters and a cut at a word break turns both into Washington
// Dulles. The first keeps that form, and the second is cut at the 20th character instead, giving
// Washington Dulles No, so the two stations stay apart in the table.
TEST_F(EpwDesignTable, LongNamesThatMeetAfterTheCutKeepTheirLettersInstead) {
    const std::string excerpt =
        Excerpt(Entry("w/b.epw", StationRecords("Washington Dulles Intl AP", "722781")) +
                Entry("w/c.epw", StationRecords("Washington Dulles North", "722782")));
    const std::string text = UpdateCityTable(dir.Str(), {excerpt}).text;
    // The newline in front ties the match to the start of a row, and the station number behind it
    // ties the end of the name, so the short name cannot be found inside the longer one.
    EXPECT_NE(text.find("\nUnited States,Arizona,Washington Dulles,722781,"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nUnited States,Arizona,Washington Dulles No,722782,"), std::string::npos)
        << text;
}

TEST_F(EpwDesignTable, ABadHandRowStopsTheRun) {
    Put("cities.csv", std::string(kHeader) + kPhoenix +
                          "United States,Arizona,Phoenix,722781,33.45,-111.98,-7,337,3.7,43.4,21.1,"
                          "12.0,2\n");
    const std::string before = Get("cities.csv");
    try {
        RewriteCityTable(dir.Str(), {Excerpt(Entry("w/a.epw", kAbuDhabi2009))});
        ADD_FAILURE() << "accepted";
    } catch (const RuntimeError& e) {
        EXPECT_NE(
            e.Description().find("cities.csv line 3: Phoenix is already on cities.csv line 2"),
            std::string::npos)
            << e.Description();
    }
    EXPECT_EQ(Get("cities.csv"), before);
}

// The cases show a room of 20 bytes. Montreal-Pierre Elliott would take 23, so the name ends at
// the blank after 15. Without a blank the first 20 letters stay, and a two-byte character that
// straddles byte 20 is left out whole. Kansas City Down - Town loses its last word and then the
// dash left hanging. Dashes alone are trimmed to nothing, and a run of 0x80 bytes, none of which
// can start a character, backs off to nothing, so both take the station number.
TEST_F(EpwDesignTable, NamesTakeTheTableAndCitiesAreCutAtAWordBreak) {
    const PlaceNames names = ReadPlaceNames(dir.Str());
    struct Case {
        std::vector<std::string> codes;  // country, state, city
        std::vector<std::string> shown;
    };
    const std::string twenty = "Abcdefghij Klmnopqrs";  // 20 characters: kept whole
    const Case cases[] = {
        {{"USA", "AZ", "Phoenix"}, {"United States", "Arizona", "Phoenix"}},
        {{"CAN", "QC", "Montreal-Pierre Elliott Trudeau Intl AP"},
         {"Canada", "QC", "Montreal-Pierre"}},
        {{"ARE", "ARE", "Washington Dulles Intl AP"},
         {"United Arab Emirates", "United Arab Emirates", "Washington Dulles"}},
        {{"XYZ", "XYZ", twenty}, {"XYZ", "XYZ", twenty}},
        {{"USA", "ZZ", "Abcdefghijklmnopqrstuvwxyz"},
         {"United States", "ZZ", "Abcdefghijklmnopqrst"}},
        // No blank: cut at the room, backing off a character the cut would split.
        {{"USA", "AZ",
          "aaaaaaaaaaaaaaaaaaa\xC3\xA9"
          "b"},
         {"United States", "Arizona", "aaaaaaaaaaaaaaaaaaa"}},
        // A doubled blank of the station's record is shown as one.
        {{"USA", "AZ", "Cahokia St  Louis "}, {"United States", "Arizona", "Cahokia St Louis"}},
        {{"USA", "AZ", "Kansas City Down - Town"},
         {"United States", "Arizona", "Kansas City Down"}},
        // Names a cut would leave empty fall back to the station's number.
        {{"USA", "AZ", "---------------------------"}, {"United States", "Arizona", "WMO 1"}},
        {{"USA", "AZ", std::string(25, '\x80')}, {"United States", "Arizona", "WMO 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes[2]);
        // The cells stand in the column order of the table. The fourth is the station, and its 1
        // is what the fallback name WMO 1 shows.
        EpwCityRow row;
        row.cells = {c.codes[0], c.codes[1], c.codes[2], "1", "0", "0",
                     "0",        "0",        "0",        "1", "0", "1"};
        const EpwCityRow named = NameCityRow(row, names);
        EXPECT_EQ(std::vector<std::string>(named.cells.begin(), named.cells.begin() + 3), c.shown);
        // The length is counted in bytes, so an accented letter takes two of the room.
        EXPECT_LE(named.cells[2].size(), kCityNameRoom);
        EXPECT_FALSE(named.cells[2].empty());
    }
}

TEST_F(EpwDesignTable, PlaceNameTableRefusesBadRows) {
    const std::pair<std::string, const char*> cases[] = {
        {"Country,Subdivision,Name\nUSA,,United States\nUSA,,America\n",
         "place_names.csv line 3: the code USA is already named"},
        {"Country,Subdivision,Name\nUSA,AZ\n", "place_names.csv line 2: expected 3 columns"},
        {"Country,Subdivision,Name\n,AZ,Arizona\n", "place_names.csv line 2: Country and Name"},
    };
    for (const auto& [text, message] : cases) {
        // Replaces the table from SetUp, so each pass reads its own bad text and nothing of the
        // case before.
        Put("place_names.csv", text);
        try {
            ReadPlaceNames(dir.Str());
            ADD_FAILURE() << text;
        } catch (const RuntimeError& e) {
            EXPECT_NE(e.Description().find(message), std::string::npos) << e.Description();
        }
    }
}

// The shipped names against the published ISO 3166 / USPS / Canada Post lists.
TEST(ShippedPlaceNames, NameTheCodesAsThePublishedListsDo) {
    const PlaceNames names = ReadPlaceNames(M44_ITEMS_DATA_DIR);
    EXPECT_EQ(names.countries.at("USA"), "United States");
    EXPECT_EQ(names.countries.at("CAN"), "Canada");
    EXPECT_EQ(names.countries.at("ARE"), "United Arab Emirates");
    // Subdivisions are keyed by country and code together, so the same code may stand for
    // different places in two countries. A missing key makes at throw, which fails the test.
    EXPECT_EQ(names.subdivisions.at({"USA", "AZ"}), "Arizona");
    EXPECT_EQ(names.subdivisions.at({"USA", "DC"}), "District of Columbia");
    EXPECT_EQ(names.subdivisions.at({"CAN", "NL"}), "Newfoundland and Labrador");
    EXPECT_EQ(names.subdivisions.at({"CAN", "QC"}), "Quebec");
    // The former code NF has a row of its own with the same name as NL, so records carrying either
    // show one province.
    EXPECT_EQ(names.subdivisions.at({"CAN", "NF"}), "Newfoundland and Labrador");
    std::size_t us = 0, ca = 0;
    for (const auto& [key, name] : names.subdivisions) {
        // The comparison counts as 0 or 1, so each line adds up the rows of its country;
        // subdivisions of other countries enter neither sum.
        us += key.first == "USA";
        ca += key.first == "CAN";
    }
    EXPECT_EQ(us, 57u);      // 50 states, DC and 6 outlying areas
    EXPECT_EQ(ca, 13u + 2);  // 10 provinces, 3 territories and the two former codes
    EXPECT_EQ(names.countries.size(), 249u + 1);  // and ROM, Romania's code before 2002
    EXPECT_EQ(names.countries.at("ROM"), "Romania");
    EXPECT_EQ(names.countries.at("ROU"), "Romania");
}

// The shipped table is what the converter makes of the shipped excerpt files, so that no row
// drifts from the record it was copied from.
TEST(ShippedCityTable, IsWhatTheExcerptFilesGive) {
    const fs::path data = M44_ITEMS_DATA_DIR;
    std::vector<std::string> excerpts;
    // Without this folder the list of excerpts stays empty and the comparison still runs.
    if (fs::exists(data / "epw_design"))
        for (const auto& f : fs::directory_iterator(data / "epw_design"))
            if (f.path().extension() == ".txt") excerpts.push_back(f.path().string());
    // The order in which a directory is listed is unspecified, so sorting gives the same run on
    // any machine. Order can matter to the result, as when two names meet after the cut and one of
    // them keeps the short form.
    std::sort(excerpts.begin(), excerpts.end());
    const CityTableUpdate update = UpdateCityTable(data.string(), excerpts);
    std::ifstream in(data / "cities.csv", std::ios::binary);
    std::ostringstream shipped;
    shipped << in.rdbuf();
    // Row by row first, for a message that names the row.
    std::istringstream made(update.text);
    // This finds rows that are made but not shipped. A shipped row that the excerpts do not give,
    // or a different order of rows, shows only in the full comparison that follows.
    for (std::string line; std::getline(made, line);)
        EXPECT_NE(shipped.str().find(line + "\n"), std::string::npos)
            << "not in cities.csv: " << line;
    EXPECT_EQ(shipped.str(), update.text);
    // And the table builds.
    EXPECT_EQ(ReadCityDesignTable(data.string()).size(), update.handRows + update.excerptRows);
}

}  // namespace
}  // namespace m44::items
