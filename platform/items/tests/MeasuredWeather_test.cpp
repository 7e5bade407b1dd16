// The build's conversion of the measured sample years: each EPW file kept with the sources
// becomes the year of its hand-typed city under that city's file name, and a folder the
// conversion cannot take whole is refused with nothing written.
#include "platform/items/MeasuredWeather.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/items/SimWeatherFile.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

namespace fs = std::filesystem;

const std::string kData = M44_ITEMS_DATA_DIR;
const std::string kChicago = "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw.gz";
const std::string kGolden = "USA_CO_Golden-NREL.724666_TMY3.epw.gz";

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

TEST(MeasuredWeather, FileNamesFollowThePlace) {
    EXPECT_EQ(WeatherFileNameFor("Chicago O'Hare", "Illinois"), "Chicago_O_Hare_Illinois.hw1");
    EXPECT_EQ(WeatherFileNameFor("Chicago Ohare Intl Ap", "IL"), "Chicago_Ohare_Intl_Ap_IL.hw1");
    // No character that a path or another system would read otherwise.
    EXPECT_EQ(WeatherFileNameFor("A/B\\C:D", "é"), "A_B_C_D___.hw1");
}

TEST(MeasuredWeather, TheBuildsYearsAreTheStationsUnderTheirCitysName) {
    // What the build wrote, named after the city rows; each is its EPW file converted.
    const fs::path built = M44_MEASURED_WEATHER_DIR;
    SimWeatherSite site;
    SimWeatherHours hours;
    ASSERT_TRUE(ReadSimWeatherFile((built / "Chicago_O_Hare_Illinois.hw1").string(), site, &hours));
    const EpwYear year = ReadEpwYearFile(kData + "/measured/" + kChicago);
    EXPECT_EQ(site.city, "Chicago Ohare Intl Ap");
    EXPECT_EQ(site.dataType, "TMY3");
    EXPECT_EQ(hours.dryBulb, year.hours.dryBulb);
    EXPECT_EQ(hours.directNormal, year.hours.directNormal);
    int files = 0;
    for (const auto& e : fs::directory_iterator(built)) files += e.path().extension() == ".hw1";
    EXPECT_EQ(files, 14);
    // Denver Buckley (724695) has no TMY3 year of its own: the nearest measured one, Golden
    // NREL's (724666, 37 km west), is its sample year, under the station's own site.
    ASSERT_TRUE(ReadSimWeatherFile((built / "Denver_Buckley_Colorado.hw1").string(), site, &hours));
    const EpwYear golden = ReadEpwYearFile(kData + "/measured/" + kGolden);
    EXPECT_EQ(site.city, "Denver Centennial Golden Nr") << "one blank between the words";
    EXPECT_EQ(site.dataType, "TMY3");
    EXPECT_FLOAT_EQ(site.latitude, 39.74f);
    EXPECT_FLOAT_EQ(site.longitudeWest, 105.18f);
    EXPECT_EQ(hours.dryBulb, golden.hours.dryBulb);
}

// The converter takes a year compressed with gzip as the weather editor does: the same year
// as the stream unpacked.
TEST(MeasuredWeather, TheConverterTakesACompressedYear) {
    m44::testing::TempDir dir;
    const std::string gz = kData + "/measured/" + kChicago;
    const std::string hw1 = dir.File("chicago.hw1");
    ConvertEpwFile(gz, hw1);
    SimWeatherSite site;
    SimWeatherHours hours;
    ASSERT_TRUE(ReadSimWeatherFile(hw1, site, &hours));
    const EpwYear plain = ReadEpwText(ReadWeatherText(gz), "chicago.epw");
    EXPECT_EQ(site.city, plain.site.city);
    EXPECT_EQ(hours.dryBulb, plain.hours.dryBulb);
    // Its bytes handed over as text are said to be what they are.
    try {
        ReadEpwText(Bytes(gz), kChicago);
        ADD_FAILURE() << "taken as text";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Description().find(kChicago + " is compressed with gzip, not EPW text"),
                  std::string::npos)
            << e.Description();
    }
}

TEST(MeasuredWeather, AFolderThatCannotBeTakenWholeIsRefusedWithNothingWritten) {
    const std::string chicago = ReadWeatherText(kData + "/measured/" + kChicago);
    const std::string gz = Bytes(kData + "/measured/" + kChicago);
    const std::string golden = Bytes(kData + "/measured/" + kGolden);
    std::string head;  // the first 100 lines
    {
        std::istringstream in(chicago);
        std::string line;
        for (int i = 0; i < 100 && std::getline(in, line); ++i) head += line + "\n";
    }
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, bytes
        const char* message;
    };
    const Case cases[] = {
        {"a station without a city row",
         {{"x.epw", "LOCATION,Nowhere,XX,USA,TMY3,999999,40.0,-90.0,-6.0,200.0\n"}},
         "x.epw: station 999999 is not a city typed into cities.csv"},
        {"two files of one station",
         {{"a.epw.gz", gz}, {"b.epw", chicago}},
         "b.epw: station 725300 is already given by a.epw.gz"},
        {"a damaged compressed file",
         {{"c.epw.gz", gz.substr(0, gz.size() / 2)}},
         "c.epw.gz: the compressed file is damaged"},
        {"a year the converter refuses", {{"d.epw", head}}, "d.epw line 100: the records end"},
        {"a stand-in for a station without a city row",
         {{"g.epw.gz", golden}, {"nearby.csv", "station,city station\n724666,999999\n"}},
         "g.epw.gz: station 724666 stands in for station 999999, which is not a city"},
        {"a stand-in far from its city",
         {{"g.epw.gz", golden}, {"nearby.csv", "station,city station\n724666,725300\n"}},
         "g.epw.gz: station 724666 is 1470 km from Chicago O'Hare, too far to stand in"},
        {"a stand-in for a city with a year of its own",
         {{"a.epw.gz", gz},
          {"g.epw.gz", golden},
          {"nearby.csv", "station,city station\n724666,725300\n"}},
         "g.epw.gz: station 725300 is already given by a.epw.gz"},
        {"a stand-in list that is not one",
         {{"g.epw.gz", golden}, {"nearby.csv", "station,city station\n724666\n"}},
         "nearby.csv line 2: not \"station,city station\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m44::testing::TempDir tmp;
        const fs::path in = tmp.path() / "in", out = tmp.path() / "out";
        fs::create_directories(in);
        fs::create_directories(out);
        for (const auto& [name, bytes] : c.files)
            std::ofstream(in / name, std::ios::binary) << bytes;
        std::ofstream(out / "old.hw1") << "from before";
        try {
            WriteMeasuredWeatherFiles(kData, in.string(), out.string());
            ADD_FAILURE() << "converted";
        } catch (const RuntimeError& e) {
            EXPECT_NE(e.Description().find(c.message), std::string::npos) << e.Description();
        }
        EXPECT_EQ(Bytes(out / "old.hw1"), "from before");
        int files = 0;
        for (const auto& e : fs::directory_iterator(out)) files += e.is_regular_file();
        EXPECT_EQ(files, 1);
    }
}

// A second run takes out exactly the years the first one wrote and recorded, each while it
// is still the very file written then: a year of a station taken out of the set goes; the
// user's own converted year beside them, and a recorded name the user wrote over since,
// stay byte for byte (names from the first run's own list of what it wrote).
TEST(MeasuredWeather, ARunTakesOutOnlyTheYearsAnEarlierRunWrote) {
    m44::testing::TempDir tmp;
    const fs::path all = tmp.path() / "all", one = tmp.path() / "one", out = tmp.path() / "out";
    fs::create_directories(one);
    fs::copy(kData + "/measured", all);
    fs::copy_file(all / kChicago, one / kChicago);
    const std::vector<std::string> first =
        WriteMeasuredWeatherFiles(kData, all.string(), out.string());
    ASSERT_GE(first.size(), 3u);
    const fs::path chicago = out / "Chicago_O_Hare_Illinois.hw1";
    std::vector<fs::path> gone;
    for (const std::string& f : first)
        if (fs::path(f) != chicago) gone.push_back(f);
    ASSERT_GE(gone.size(), 2u);
    // The user converts a year of their own, of this program's very format, into the folder,
    // and writes another year over one the run wrote.
    const fs::path mine = out / ("Mine_" + gone[0].filename().string());
    fs::copy_file(gone[0], mine);
    const fs::path overwritten = gone[1];
    {
        SimWeatherSite site;
        SimWeatherHours hours;
        ASSERT_TRUE(ReadSimWeatherFile(gone[0].string(), site, &hours));
        fs::remove(overwritten);
        WriteSimWeatherFile(overwritten.string(), site, hours);
    }
    gone.erase(gone.begin() + 1);
    const std::string mineBytes = Bytes(mine), overwrittenBytes = Bytes(overwritten);
    const std::vector<std::string> second =
        WriteMeasuredWeatherFiles(kData, one.string(), out.string());
    ASSERT_EQ(second, std::vector<std::string>{chicago.string()});
    for (const fs::path& f : gone) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_EQ(Bytes(mine), mineBytes);
    EXPECT_EQ(Bytes(overwritten), overwrittenBytes);
    EXPECT_TRUE(fs::exists(chicago));
}

// An EPW file cut anywhere inside its last record (a copy that ran out of room) is not a
// whole year, whichever sample year it is and wherever the cut falls, even inside the last
// field, where the rest would still read as a number; whole, each reads.
TEST(MeasuredWeather, AYearCutInsideItsLastRecordIsRefused) {
    int years = 0;
    for (const auto& e : fs::directory_iterator(kData + "/measured")) {
        const std::string name = e.path().filename().string();
        if (!name.ends_with(".epw.gz")) continue;
        SCOPED_TRACE(name);
        ++years;
        const std::string text = ReadWeatherText(e.path().string());
        EXPECT_NO_THROW(ReadEpwText(text, name));
        // The last record: from the line end before it to its own.
        std::size_t end = text.find_last_not_of("\r\n \t");
        ASSERT_NE(end, std::string::npos);
        const std::size_t start = text.rfind('\n', end) + 1;
        // Every place in one year's record; in the others, inside the last field, where
        // the field count cannot tell.
        std::vector<std::size_t> cuts;
        for (std::size_t cut = name == kChicago ? start + 1 : end - 1; cut <= end; ++cut)
            cuts.push_back(cut);
        for (const std::size_t cut : cuts) {
            SCOPED_TRACE(text.substr(start, cut - start));
            try {
                (void)ReadEpwText(text.substr(0, cut), name);
                ADD_FAILURE() << "a year cut inside its last record was taken whole";
            } catch (const RuntimeError& err) {
                EXPECT_NE(err.Description().find("line 8768"), std::string::npos)
                    << err.Description();
            }
        }
    }
    EXPECT_GE(years, 10);
}

}  // namespace
}  // namespace m44::items
