// The installation's sample weather: measured TMY3 years for the sample cities (Denver's from
// the nearest measured station), synthetic years where the build has none, and an older
// installation brought up to the measured years without losing a file of the user's.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/setup/InstallationStep.h"
#include "platform/items/CityDatabase.h"
#include "platform/items/MeasuredWeather.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

namespace fs = std::filesystem;

// The sample cities (file of the installation) and the TMY3 file of their station.
struct Sample {
    const char* file;
    const char* epw;  // empty: no measured year
};
const Sample kSamples[] = {
    {"Phoenix_Arizona.hw1", "USA_AZ_Phoenix-Sky.Harbor.Intl.AP.722780_TMY3.epw.gz"},
    {"San_Francisco_California.hw1", "USA_CA_San.Francisco.Intl.AP.724940_TMY3.epw.gz"},
    {"Miami_Florida.hw1", "USA_FL_Miami.Intl.AP.722020_TMY3.epw.gz"},
    {"Chicago_O_Hare_Illinois.hw1", "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw.gz"},
    {"Washington_Dulles_Virginia.hw1",
     "USA_VA_Sterling-Washington.Dulles.Intl.AP.724030_TMY3.epw.gz"},
    {"Fresno_California.hw1", "USA_CA_Fresno.Air.Terminal.723890_TMY3.epw.gz"},
    {"Denver_Buckley_Colorado.hw1", "USA_CO_Golden-NREL.724666_TMY3.epw.gz"},
    {"Orlando_Florida.hw1", "USA_FL_Orlando.Intl.AP.722050_TMY3.epw.gz"},
    {"Tampa_Florida.hw1", "USA_FL_Tampa.Intl.AP.722110_TMY3.epw.gz"},
    {"Las_Vegas_Nevada.hw1", "USA_NV_Las.Vegas-McCarran.Intl.AP.723860_TMY3.epw.gz"},
    {"Newark_New_Jersey.hw1", "USA_NJ_Newark.Intl.AP.725020_TMY3.epw.gz"},
    {"Oklahoma_City_Oklahoma.hw1", "USA_OK_Oklahoma.City-Will.Rogers.World.AP.723530_TMY3.epw.gz"},
    {"Colorado_Springs_Colorado.hw1", "USA_CO_Colorado.Springs-Peterson.Field.724660_TMY3.epw.gz"},
    {"Champaign_Willard_Illinois.hw1",
     "USA_IL_University.of.Illinois-Willard.AP.725315_TMY3.epw.gz"},
};

std::string EpwText(const std::string& name) {
    return items::ReadWeatherText(DefaultInstallationSources().itemsData + "/measured/" + name);
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) f.push_back(cell);
    return f;
}

// Heating degree-hours below 65 F of an EPW year, from its data records' dry bulb (field 7,
// C), worked here on the text itself.
double EpwHeatingDegreeHours(const std::string& text) {
    std::stringstream in(text);
    std::string line;
    double sum = 0.0;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n <= 8 || line.empty()) continue;
        const std::vector<std::string> f = Fields(line);
        if (f[1] == "2" && f[2] == "29") continue;
        sum += std::max(0.0, 65.0 - (std::stod(f[6]) * 1.8 + 32.0));
    }
    return sum;
}

double HeatingDegreeHours(const items::SimWeatherHours& h) {
    double sum = 0.0;
    for (float t : h.dryBulb) sum += std::max(0.0, 65.0 - t);
    return sum;
}

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out[e.path().filename().string()] = Bytes(e.path());
    return out;
}

TEST(SampleWeather, AFreshInstallationHoldsTheMeasuredYearsOfItsCities) {
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, DefaultInstallationSources());
    const fs::path weather = fs::path(root) / "Weather";
    EXPECT_EQ(FolderBytes(weather).size(), std::size(kSamples)) << "one file per sample city";
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.file);
        items::SimWeatherSite site;
        items::SimWeatherHours hours;
        std::string why;
        ASSERT_TRUE(items::ReadSimWeatherFile((weather / s.file).string(), site, &hours, &why))
            << why;
        if (!*s.epw) {
            EXPECT_EQ(site.dataType, "SYNTHETIC");
            continue;
        }
        // The station's own site, as its LOCATION record gives it (longitude and time zone
        // east positive there, west positive in the weather file; elevation m there, ft here).
        const std::string text = EpwText(s.epw);
        const std::vector<std::string> loc = Fields(text.substr(0, text.find('\n')));
        ASSERT_GE(loc.size(), 10u);
        EXPECT_EQ(site.dataType, "TMY3");
        // The names with one blank between their words (the Golden record pads them).
        EXPECT_EQ(site.city, CollapseBlanks(loc[1]));
        EXPECT_EQ(site.location, CollapseBlanks(loc[2]));
        EXPECT_FLOAT_EQ(site.latitude, static_cast<float>(std::stod(loc[6])));
        EXPECT_FLOAT_EQ(site.longitudeWest, static_cast<float>(-std::stod(loc[7])));
        EXPECT_FLOAT_EQ(site.meridianWest, static_cast<float>(-15.0 * std::stod(loc[8])));
        EXPECT_NEAR(site.elevation, std::stod(loc[9]) / 0.3048, 0.01);
    }
    // Chicago's heating degree-hours are the EPW year's (a synthetic year's differ).
    items::SimWeatherSite site;
    items::SimWeatherHours hours;
    ASSERT_TRUE(items::ReadSimWeatherFile((weather / "Chicago_O_Hare_Illinois.hw1").string(), site,
                                          &hours));
    const double epw =
        EpwHeatingDegreeHours(EpwText("USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw.gz"));
    EXPECT_NEAR(HeatingDegreeHours(hours) / epw, 1.0, 0.001);
    // Chicago's published heating degree-days (base 65 F) are about 6,500, 156,000 degree-hours.
    EXPECT_NEAR(epw, 156000.0, 20000.0);
    // Denver's year is Golden's measured one: about 154,000 degree-hours (the synthetic year
    // that it replaced had 204,000).
    ASSERT_TRUE(items::ReadSimWeatherFile((weather / "Denver_Buckley_Colorado.hw1").string(), site,
                                          &hours));
    EXPECT_NEAR(HeatingDegreeHours(hours), 154094.0, 100.0);
}

TEST(SampleWeather, AnOlderInstallationGainsTheMeasuredYearsAndKeepsTheUsersFiles) {
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    InstallationSources sources = DefaultInstallationSources();
    // Every sample city has a measured year; one is left out of the build's here, so that a
    // city without one is among them.
    const fs::path measured = tmp.path() / "measured";
    fs::copy(sources.measuredWeather, measured);
    fs::remove(measured / "Denver_Buckley_Colorado.hw1");
    sources.measuredWeather = measured.string();
    EnsureInstallation(root, sources);
    // The Weather folder as an older installation left it: synthetic years only, then
    // changed by its user.
    const fs::path weather = fs::path(root) / "Weather";
    fs::remove_all(weather);
    items::WriteSampleWeatherFiles(sources.itemsData, weather.string());
    const std::string synthetic = Bytes(weather / "Chicago_O_Hare_Illinois.hw1");
    // A year of the user's own under a sample's name, a synthetic one of another place under
    // another's, a file of his own name; two samples deleted.
    items::SimWeatherSite site;
    items::SimWeatherHours hours;
    ASSERT_TRUE(
        items::ReadSimWeatherFile((weather / "Phoenix_Arizona.hw1").string(), site, &hours));
    site.city = "Miami Beach";
    site.dataType = "TMY";
    items::WriteSimWeatherFile((weather / "Miami_Florida.hw1").string(), site, hours);
    site.city = "Tampa Bay";
    site.dataType = "SYNTHETIC";
    items::WriteSimWeatherFile((weather / "Tampa_Florida.hw1").string(), site, hours);
    fs::copy_file(weather / "Newark_New_Jersey.hw1", weather / "My_Site.hw1");
    fs::remove(weather / "Orlando_Florida.hw1");
    fs::remove(weather / "Denver_Buckley_Colorado.hw1");
    const auto before = FolderBytes(weather);

    EnsureInstallation(root, sources);
    const auto after = FolderBytes(weather);
    for (const char* kept : {"Miami_Florida.hw1", "Tampa_Florida.hw1", "My_Site.hw1"})
        EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
    EXPECT_EQ(after.count("Denver_Buckley_Colorado.hw1"), 0u)
        << "a synthetic year the user deleted came back";
    EXPECT_NE(after.at("Chicago_O_Hare_Illinois.hw1"), synthetic);
    for (const char* measured :
         {"Chicago_O_Hare_Illinois.hw1", "Orlando_Florida.hw1", "Phoenix_Arizona.hw1"}) {
        ASSERT_TRUE(items::ReadSimWeatherSite((weather / measured).string(), site)) << measured;
        EXPECT_EQ(site.dataType, "TMY3") << measured;
    }
    EXPECT_FALSE(fs::exists(weather / "Chicago_O_Hare_Illinois.hw1.tmp"));
    // Once up to date, a start changes nothing.
    EnsureInstallation(root, sources);
    EXPECT_EQ(FolderBytes(weather), after);
}

// The upgrade replaces a sample year only where it is byte for byte the synthetic year the
// installation wrote; every sample city is tried with each kind of change a user (or a copy,
// or a disk) may have made to it, its header left as the installation wrote it.
TEST(SampleWeather, TheUpgradeReplacesOnlyTheSyntheticYearsAsWritten) {
    m44::testing::TempDir tmp;
    const InstallationSources sources = DefaultInstallationSources();
    const fs::path written = tmp.path() / "written";
    items::WriteSampleWeatherFiles(sources.itemsData, written.string());
    const auto synthetic = FolderBytes(written);
    ASSERT_EQ(synthetic.size(), std::size(kSamples));
    using Change = void (*)(const fs::path& file, const fs::path& elsewhere);
    struct Kind {
        const char* name;
        Change change;
        bool replaced;
    };
    const Kind kinds[] = {
        {"as written", [](const fs::path&, const fs::path&) {}, true},
        {"July 5 F warmer, checksum right",
         [](const fs::path& f, const fs::path&) {
             items::SimWeatherSite site;
             items::SimWeatherHours hours;
             ASSERT_TRUE(items::ReadSimWeatherFile(f.string(), site, &hours));
             for (int h = 181 * 24; h < 212 * 24; ++h)
                 hours.dryBulb[static_cast<std::size_t>(h)] += 5.0f;
             items::WriteSimWeatherFile(f.string(), site, hours);
         },
         false},
        {"one byte changed",
         [](const fs::path& f, const fs::path&) {
             std::string b = Bytes(f);
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x01);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << b;
         },
         false},
        {"a link to the year as written",
         [](const fs::path& f, const fs::path& elsewhere) {
             fs::copy_file(f, elsewhere);
             fs::remove(f);
             fs::create_symlink(elsewhere, f);
         },
         false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const fs::path weather = tmp.path() / k.name / "Weather";
        const fs::path aside = tmp.path() / k.name / "aside";
        fs::create_directories(aside);
        fs::copy(written, weather);
        for (const auto& [file, bytes] : synthetic) k.change(weather / file, aside / file);
        const auto before = FolderBytes(weather);
        const auto asideBefore = FolderBytes(aside);
        items::InstallSampleWeather(sources.itemsData, sources.measuredWeather, weather.string());
        const auto after = FolderBytes(weather);
        EXPECT_EQ(FolderBytes(aside), asideBefore) << "a file reached through a link changed";
        EXPECT_EQ(after.size(), before.size()) << "no file added or left behind";
        for (const auto& [file, bytes] : synthetic) {
            SCOPED_TRACE(file);
            const bool measured = fs::exists(fs::path(sources.measuredWeather) / file);
            if (measured && k.replaced) {
                EXPECT_EQ(after.at(file), Bytes(fs::path(sources.measuredWeather) / file));
                EXPECT_FALSE(fs::is_symlink(weather / file));
            } else {
                EXPECT_EQ(after.at(file), before.at(file)) << "a file of the user's was replaced";
                EXPECT_EQ(fs::is_symlink(weather / file), !asideBefore.empty());
            }
        }
    }
}

// Without the build's measured years (a folder that is missing) a fresh installation still
// gets a year for every city, synthetic.
TEST(SampleWeather, WithoutMeasuredYearsEveryCityGetsASyntheticOne) {
    m44::testing::TempDir tmp;
    InstallationSources sources = DefaultInstallationSources();
    sources.measuredWeather = (tmp.path() / "none").string();
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, sources);
    for (const Sample& s : kSamples) {
        items::SimWeatherSite site;
        ASSERT_TRUE(items::ReadSimWeatherSite((fs::path(root) / "Weather" / s.file).string(), site))
            << s.file;
        EXPECT_EQ(site.dataType, "SYNTHETIC") << s.file;
    }
}

}  // namespace
}  // namespace m44::qzt
