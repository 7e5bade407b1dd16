// The sample weather years of an installation: measured years converted from EPW files (kept
// compressed with gzip in the repository), synthetic ones for the cities without one, and the
// names they go under in the installation's "Weather" folder.
#pragma once

#include <string>
#include <vector>

#include "platform/items/EpwWeather.h"

namespace m44::items {

// A weather file name from a place: `city` and `location` joined by a blank, every character
// but an ASCII letter or digit written '_', with ".hw1" ("Chicago O'Hare", "Illinois" ->
// "Chicago_O_Hare_Illinois.hw1"). The sample years are named so after their city row, a year
// converted from a user's EPW file after its station.
std::string WeatherFileNameFor(const std::string& city, const std::string& location);

// The text of a weather file, plain or compressed with gzip (known by its first two bytes).
// A file that cannot be opened raises errFileNotFound; a damaged gzip stream, or text longer
// than any weather year, raises error 5 naming the file.
std::string ReadWeatherText(const std::string& path);

// Reads the EPW file at `path` (plain or gzip) into a checked year; the converter's refusal
// (error 5 naming file, line and field) is raised as it is.
EpwYear ReadEpwYearFile(const std::string& path);

// Converts every EPW file (".epw" or ".epw.gz") of `epwFolder` whose station (WMO number of
// its LOCATION record) is a city typed by hand into `csvFolder`/cities.csv into
// `weatherFolder`, named after that city row (WeatherFileNameFor(city, location)); the
// site, hours and type of data are the station's as the converter reads them. The years an
// earlier run wrote there go first: those its record (a hidden file of the folder, rewritten
// by each run) names, each while still the very file it wrote; anything else of the folder
// (a year the user converted, a file put under a recorded name since) stays. Refused with
// error 5 naming the file:
// a station without a hand-typed row, two files of one station, and whatever the converter
// refuses. Returns the paths written, in the order of the city table.
std::vector<std::string> WriteMeasuredWeatherFiles(const std::string& csvFolder,
                                                   const std::string& epwFolder,
                                                   const std::string& weatherFolder);

// What InstallSampleWeather did.
struct SampleWeatherUpdate {
    std::vector<std::string> measured;   // measured years written (added or replacing ours)
    std::vector<std::string> synthetic;  // synthetic years written
    std::vector<std::string> kept;       // files of the sample names left as they were
};

// Lays out the sample years of the hand-typed cities in `weatherFolder` (created if needed):
// - a city with a measured year in `measuredFolder` (as WriteMeasuredWeatherFiles writes it)
//   gets it when its file is missing, and in place of the synthetic year that the
//   installation wrote before, only where the file is byte-identical to it (the synthetic
//   year is made the same way every time); any other file under that name, a link, or a
//   synthetic year its user changed in the least, is the user's and is kept;
// - a city without one gets a synthetic year, but only in a folder that was missing or
//   empty (a sample the user deleted from a working folder does not come back).
// Files of other names are never touched. Each file is written through a temporary beside
// it. An unreadable measured year counts as none.
SampleWeatherUpdate InstallSampleWeather(const std::string& csvFolder,
                                         const std::string& measuredFolder,
                                         const std::string& weatherFolder);

}  // namespace m44::items
