// EPW years converted to simulation weather: units against values worked by hand and the
// handbook's saturation table, the leap day dropped, short gaps bridged, and every kind of
// bad file refused with its line and field, nothing written.
#include "platform/items/EpwWeather.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/items/tests/EpwText.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/weather/Calendar.h"

namespace m44::items {
namespace {

using testing::MakeEpw;
using testing::Record;

// Converts made-up weather years and checks the result in the units of the simulation. MakeEpw
// writes eight header lines and then one line per hour, so record n, counted from 0, is on line n
// + 9, and the expected error lines rest on that. Its edit function marks or spoils single fields
// by their number in the format. ReadEpwText takes a year from memory and ConvertEpwFile goes from
// file to file; the bad cases run through both, so that the two refuse alike. ReadSimWeatherFile
// and ReadEpwHeadText are tried on files written for them.
TEST(EpwWeather, UnitsSiteAndHumidityAsWorkedByHand) {
    const EpwYear y = ReadEpwText(MakeEpw(false), "boston.epw");
    EXPECT_EQ(y.site.city, "Boston Logan Intl");
    EXPECT_EQ(y.site.location, "MA");
    EXPECT_EQ(y.site.dataType, "TMY3");
    EXPECT_NEAR(y.site.latitude, 42.37, 1e-5);
    EXPECT_NEAR(y.site.longitudeWest, 71.02, 1e-5) << "east-positive -71.02 is 71.02 west";
    // An hour of UTC offset is 15 degrees of longitude, so -5 becomes 5 x 15 = 75, with the sign
    // turned as for the longitude.
    EXPECT_NEAR(y.site.meridianWest, 75.0, 1e-6) << "UTC-5 is the 75th meridian west";
    // Metres become feet: 6 / 0.3048 = 19.685.
    EXPECT_NEAR(y.site.elevation, 6.0 / 0.3048, 1e-3);
    EXPECT_EQ(y.bridgedValues, 0);
    // The first, a middle and the last of the 8760 hours. All records are alike, so a wrong value
    // at one of them points to the filling of the arrays, not to the data.
    for (int k : {0, 4000, 8759}) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_NEAR(y.hours.dryBulb[i], 68.0, 1e-4);
        // Saturation at 10 C (ASHRAE Handbook of Fundamentals, chapter 1, table 2): humidity
        // ratio 0.007661 at 101.325 kPa.
        EXPECT_NEAR(y.hours.humidityRatio[i], 0.007661, 0.007661 * 0.005);
        // 1 W/m2 = 3.412142 Btu/h over 10.76391 ft2 = 0.316998 Btu/h.ft2.
        EXPECT_NEAR(y.hours.directNormal[i], 500 * 3.412142 / 10.76391, 1e-3);
        EXPECT_NEAR(y.hours.diffuseHorizontal[i], 100 * 0.316998, 1e-4);
    }
    // At 1000 W/m2 the expected value is the conversion factor itself times 1000, 316.998.
    const EpwYear kilo = ReadEpwText(MakeEpw(false, [](int, Record& r) { r[15] = "1000"; }), "k");
    EXPECT_NEAR(kilo.hours.directNormal[0], 316.998, 1e-3);
}

// A station's name padded in its file reads with one blank between its words.
TEST(EpwWeather, ThePaddedWordsOfASitesNameReadWithOneBlank) {
    std::string text = MakeEpw(false);
    const std::string boston = "Boston Logan Intl";
    // The new name has runs of two and three blanks between words and one blank at its end, so
    // both the inner runs and the trailing pad have to go.
    text.replace(text.find(boston), boston.size(), "Denver Centennial  Golden   Nr ");
    const EpwYear y = ReadEpwText(text, "denver.epw");
    EXPECT_EQ(y.site.city, "Denver Centennial Golden Nr");
}

// Counting days from 0, 28 February is day 58, 29 February day 59 and 1 March day 60. Hour 24 of
// day 58 is record 58 x 24 + 23 = 1415, so once the leap day is gone 1 March hour 1 must be at
// index 1416, the 1417th record.
TEST(EpwWeather, LeapDayIsDroppedAndMarchFirstIsRecord1417) {
    // Mark each hour by its day of the file so the records can be told apart.
    const EpwYear y = ReadEpwText(MakeEpw(true,
                                          [](int n, Record& r) {
                                              // n / 24 is the day of the file, and the remainder
                                              // by 40 keeps the marks between 0 and 39 C, within
                                              // what the reader accepts as a dry bulb.
                                              r[7] = std::to_string(n / 24 % 40);
                                              if (r[2] == "3" && r[3] == "1" && r[4] == "1")
                                                  r[7] = "33.5";
                                          }),
                                  "leap.epw");
    // 33.5 C is 92.3 F. If 29 February had stayed, this place would hold its mark of 59 % 40 = 19
    // C, or 66.2 F.
    EXPECT_NEAR(y.hours.dryBulb[1416], 33.5 * 1.8 + 32, 1e-4) << "1 March hour 1";
    EXPECT_NEAR(y.hours.dryBulb[1415], (58 % 40) * 1.8 + 32, 1e-4) << "28 February hour 24";
}

TEST(EpwWeather, ShortGapsAreBridgedByAStraightLine) {
    // Dry bulb 10 C before and 22 C after a 3-hour gap: 13, 16, 19 C between.
    const EpwYear y = ReadEpwText(MakeEpw(false,
                                          [](int n, Record& r) {
                                              // From record 99 to record 103 there are four steps,
                                              // so the line rises by (22 - 10) / 4 = 3 C an hour.
                                              if (n == 99) r[7] = "10";
                                              // 99.9 marks a missing dry bulb; it is a gap to
                                              // fill, not a temperature to refuse.
                                              if (n >= 100 && n <= 102) r[7] = "99.9";
                                              if (n == 103) r[7] = "22";
                                              // 9999 marks missing radiation. No hour comes before
                                              // the first, so it takes the 500 of the hour after
                                              // it.
                                              if (n == 0) r[15] = "9999";  // first hour
                                          }),
                                  "gaps.epw");
    // Three dry bulbs and one radiation value: the count is of values filled in, over all fields.
    EXPECT_EQ(y.bridgedValues, 4);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(y.hours.dryBulb[static_cast<std::size_t>(100 + k)], (13 + 3 * k) * 1.8 + 32,
                    1e-3);
    EXPECT_NEAR(y.hours.directNormal[0], 500 * 0.316998, 1e-3) << "the one neighbour";
}

TEST(EpwWeather, BadFilesAreRefusedWithLineAndFieldAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const std::string good = MakeEpw(false);
    // Every record twice, at minutes 30 and 60, as a half-hourly file has them.
    std::string halfHourly;
    {
        std::istringstream in(good);
        int n = 0;
        for (std::string line; std::getline(in, line); ++n) {
            if (n >= 8) {
                std::string early = line;
                // The minute is the first field of a record that can be 60, as month, day and hour
                // end at 12, 31 and 24. The first match is therefore the minute and not some later
                // value.
                const std::size_t at = early.find(",60,");
                early.replace(at, 4, ",30,");
                // getline takes off the newline but leaves the carriage return, so adding a
                // newline gives back the line end the text had.
                halfHourly += early + "\n";
            }
            halfHourly += line + "\n";
        }
    }
    const Case cases[] = {
        {"sub-hourly", halfHourly,
         "line 10: a second record for month 1, day 1, hour 1: the file holds sub-hourly data "
         "(minute 60); only hourly weather years are taken"},

        {"location not first", "COMMENTS 1,x\r\n" + good, "line 1: the file does not start"},
        {"bad latitude", MakeEpw(false, {}, "LOCATION,X,,USA,TMY3,1,north,-71.0,-5.0,6.0"),
         "line 1, field 7 (latitude): not a number"},
        {"hour missing",
         MakeEpw(false,
                 [](int n, Record& r) {
                     // Record 50 is hour 3 of 3 January, as 50 = 2 x 24 + 2. Calling it hour 4
                     // skips an hour, and its line is 50 + 9 = 59.
                     if (n == 50) r[4] = "4";
                 }),
         "line 59: hours out of order"},
        {"short year", good.substr(0, good.rfind("2023,12,31,24")), "before 31 December hour 24"},
        {"extra hour", good + good.substr(good.rfind("2023,12,31,24")),
         "more than one record per hour"},
        {"non-numeric",
         MakeEpw(false,
                 [](int n, Record& r) {
                     if (n == 10) r[10] = "1013x";
                 }),
         "line 19, field 10 (station pressure): not a number"},
        {"too few fields", good.substr(0, good.find("2023,1,1,1,")) + "2023,1,1,1,60\r\n",
         "line 9: an hourly record needs at least 16 fields"},
        {"long gap",
         MakeEpw(false,
                 [](int n, Record& r) {
                     // Records 200 to 206 are seven hours, and the message names the line of the
                     // first, 200 + 9 = 209. A gap of three hours is bridged in the test above, so
                     // the limit lies between the two.
                     if (n >= 200 && n < 207) r[8] = "99.9";
                 }),
         "line 209, field 8 (dew point): 7 hours missing"},
        {"too hot",
         MakeEpw(false,
                 [](int n, Record& r) {
                     if (n == 5) r[7] = "70";
                 }),
         "line 14, field 7 (dry bulb): a value no weather file may hold"},
        {"negative sun",
         MakeEpw(false,
                 [](int n, Record& r) {
                     if (n == 6) r[16] = "-5";
                 }),
         "line 15, field 16 (diffuse horizontal radiation)"},
        {"leap day split",
         MakeEpw(true,
                 [](int, Record& r) {
                     // The leap day is left out of the result, yet its hours must still come in
                     // order.
                     if (r[2] == "2" && r[3] == "29" && r[4] == "3") r[4] = "5";
                 }),
         "29 February out of order"},
        // Whole numbers beyond int: their conversion was undefined.
        {"month beyond int",
         MakeEpw(false,
                 [](int n, Record& r) {
                     // 1e10 reads as a valid number, so it is the range check that has to stop it,
                     // before it is turned into an int.
                     if (n == 0) r[2] = "1e10";
                 }),
         "line 9, field 2 (month): outside 0 to 9999"},
        {"hour far below zero",
         MakeEpw(false,
                 [](int n, Record& r) {
                     if (n == 3) r[4] = "-1e300";
                 }),
         "line 12, field 4 (hour): outside 0 to 9999"},
        {"NaN dry bulb",
         MakeEpw(false,
                 [](int n, Record& r) {
                     // Some number parsers accept nan, and every ordering comparison with a NaN is
                     // false, so a range check written as two comparisons could let it through. It
                     // has to be refused as no number at all.
                     if (n == 1) r[7] = "nan";
                 }),
         "line 10, field 7 (dry bulb): not a number"},
        {"hexadecimal latitude", MakeEpw(false, {}, "LOCATION,X,,USA,TMY3,1,0x1p4,-71.0,-5.0,6.0"),
         "line 1, field 7 (latitude): not a number"},
        // Refused as they are read, not after a view of every line and field is kept.
        {"a line of commas", good.substr(0, good.find("2023,1,1,1,")) + std::string(20000, ','),
         "line 9: the line is longer than any record of a weather file"},
        {"a file of line ends", std::string(17 * 1024 * 1024, '\n'),
         "the file is longer than any weather year"},
        {"blank line between records",
         good.substr(0, good.find("2023,1,1,2,")) + "\r\n" + good.substr(good.find("2023,1,1,2,")),
         "line 10: an hourly record needs at least 16 fields"},
    };
    m44::testing::TempDir dir;
    for (const Case& c : cases) {
        // From text in memory and from the file read line by line alike.
        try {
            ReadEpwText(c.text, "bad.epw");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RuntimeError& e) {
            EXPECT_NE(e.Description().find(c.message), std::string::npos)
                << c.what << ": " << e.Description();
        }
        // All cases share these two paths, so a case that left an output file behind would fail
        // the check at the end of the loop for itself and for the cases after it.
        const std::string epw = dir.File("bad.epw"), hw1 = dir.File("bad.hw1");
        { std::ofstream(epw, std::ios::binary) << c.text; }
        try {
            ConvertEpwFile(epw, hw1);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 5) << c.what;
            EXPECT_NE(e.Description().find("bad.epw"), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find(c.message), std::string::npos)
                << c.what << ": " << e.Description();
        }
        EXPECT_FALSE(std::filesystem::exists(hw1)) << c.what;
    }
}

TEST(EpwWeather, AConvertedYearReadsBackAsAWeatherFile) {
    m44::testing::TempDir dir;
    const std::string epw = dir.File("good.epw"), hw1 = dir.File("good.hw1");
    // The temporary stream is closed at the end of the statement, so the conversion on the next
    // line reads the whole file.
    std::ofstream(epw, std::ios::binary) << MakeEpw(false);
    EXPECT_EQ(ConvertEpwFile(epw, hw1), 0);
    SimWeatherSite site;
    SimWeatherHours hours;
    std::string why;
    // Stops the test on failure, as the checks below look at what this call fills in.
    ASSERT_TRUE(ReadSimWeatherFile(hw1, site, &hours, &why)) << why;
    EXPECT_EQ(site.city, "Boston Logan Intl");
    EXPECT_NEAR(hours.dryBulb[8759], 68.0, 1e-4);
}

}  // namespace
}  // namespace m44::items

namespace m44::items {
namespace {

TEST(EpwWeather, HeaderReadsStopAfterTheHeaders) {
    m44::testing::TempDir dir;
    const std::string epw = dir.File("head.epw");
    // A third line no record can be: reading two header lines never comes to it.
    std::ofstream(epw, std::ios::binary)
        << "LOCATION,A,,USA,TMY3,1,42.0,-71.0,-5.0,6.0\r\nDESIGN CONDITIONS,0\r\n"
        << std::string(1 << 20, ',');
    // The carriage returns stay in the text, while the newline that ends the last line read is not
    // part of it.
    EXPECT_EQ(ReadEpwHeadText(epw, 2),
              "LOCATION,A,,USA,TMY3,1,42.0,-71.0,-5.0,6.0\r\nDESIGN CONDITIONS,0\r");
    try {
        // Asking for one line more reaches the 1,048,576 commas, which are refused for their
        // length. The same file passed the read of two lines just before.
        ReadEpwHeadText(epw, 3);
        ADD_FAILURE() << "a line of a megabyte read";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Description().find("head.epw line 3: the line is longer"), std::string::npos)
            << e.Description();
    }
}

TEST(EpwWeather, TrailingBlankLinesEndAYear) {
    // Three blank lines follow the last record, one of them holding two spaces. A blank line
    // between two records is refused in the table of bad files, so it is the position after the
    // last hour that makes these acceptable.
    const EpwYear y = ReadEpwText(MakeEpw(false) + "\r\n\n  \n", "blank.epw");
    EXPECT_EQ(y.site.city, "Boston Logan Intl");
}

}  // namespace
}  // namespace m44::items
