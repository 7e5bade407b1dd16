// The installation's sample weather years: measured years converted from the EPW files kept
// in the repository, synthetic years where a city has none.
#include "platform/items/MeasuredWeather.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/items/CityDatabase.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"

namespace m44::items {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "MeasuredWeather";
// The record of the years a run of the converter wrote, kept in the folder it wrote them to.
constexpr const char* kMeasuredYearsRecord = ".~m44made.measured-years";
// A whole EPW year is under 2 MB of text; the converter refuses more than 16 MB. A stream
// that inflates beyond this is refused before it fills memory.
constexpr std::size_t kLargestText = 17u * 1024u * 1024u;
// A measured year of a nearby station stands in for a city only within this distance: the
// weather of a site some 50 km off is the same climate, farther off it need not be.
constexpr double kFarthestStandInKm = 50.0;

std::string Inflate(const std::string& path, const std::string& name) {
    gzFile gz = gzopen(path.c_str(), "rb");
    if (!gz) Raise(errFileNotFound, "Cannot open " + path, kSource);
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const int n = gzread(gz, buffer, sizeof buffer);
        if (n < 0) {
            int code = 0;
            const std::string why = gzerror(gz, &code);
            gzclose(gz);
            Raise(errInvalidProcCall, name + ": the compressed file is damaged (" + why + ")",
                  kSource);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kLargestText) {
            gzclose(gz);
            Raise(errInvalidProcCall, name + ": the file is longer than any weather year", kSource);
        }
    }
    // A stream cut short reads as an end without an error from gzread; gzclose tells.
    if (gzclose(gz) != Z_OK)
        Raise(errInvalidProcCall, name + ": the compressed file is damaged (it ends too soon)",
              kSource);
    return text;
}

bool IsGzip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, "Cannot open " + path, kSource);
    unsigned char magic[2] = {0, 0};
    in.read(reinterpret_cast<char*>(magic), 2);
    return in.gcount() == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
}

bool IsEpwName(const fs::path& p) {
    std::string name = p.filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto ends = [&](const std::string& tail) {
        return name.size() > tail.size() &&
               name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends(".epw") || ends(".epw.gz");
}

// The WMO number of a LOCATION record (its sixth field), trimmed.
std::string StationOf(const std::string& text) {
    const std::string first = text.substr(0, text.find('\n'));
    std::size_t start = 0;
    for (int field = 1; field < 6; ++field) {
        start = first.find(',', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    std::string wmo = first.substr(start, first.find(',', start) - start);
    const auto b = wmo.find_first_not_of(" \t\r");
    const auto e = wmo.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : wmo.substr(b, e - b + 1);
}

// The measured stations that stand in for a hand-typed city whose own station has no
// measured year here: "nearby.csv" of the EPW folder, a header and then one "station,city
// station" row each (WMO numbers). A folder without the file has none.
std::map<std::string, std::string> StandIns(const fs::path& epwFolder) {
    std::map<std::string, std::string> out;
    const fs::path file = epwFolder / "nearby.csv";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return out;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);  // the header
    for (int n = 2; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto comma = line.find(',');
        if (comma == std::string::npos || comma == 0 || comma + 1 == line.size() ||
            line.find(',', comma + 1) != std::string::npos)
            Raise(errInvalidProcCall,
                  "nearby.csv line " + std::to_string(n) + ": not \"station,city station\"",
                  kSource);
        out.emplace(line.substr(0, comma), line.substr(comma + 1));
    }
    return out;
}

// Great-circle distance in km between two sites (degrees north, degrees west), by the
// haversine formula on a sphere of the mean earth radius.
double DistanceKm(double lat1, double lonW1, double lat2, double lonW2) {
    constexpr double kRad = 3.14159265358979323846 / 180.0, kEarthKm = 6371.0;
    const double dLat = (lat2 - lat1) * kRad, dLon = (lonW2 - lonW1) * kRad;
    const double a =
        std::sin(dLat / 2) * std::sin(dLat / 2) +
        std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2.0 * kEarthKm * std::asin(std::min(1.0, std::sqrt(a)));
}

// The file is written whole through a temporary (WriteSimWeatherFile), so that a failure
// leaves what was there.
void Write(const fs::path& target, const SimWeatherSite& site, const SimWeatherHours& hours) {
    WriteSimWeatherFile(target.string(), site, hours);
}

// The bytes of a plain file (not a link, not a folder); empty for anything else.
std::string ReadBytesIfPlain(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string WeatherFileNameFor(const std::string& city, const std::string& location) {
    std::string name = city + " " + location;
    for (char& ch : name) {
        const auto u = static_cast<unsigned char>(ch);
        const bool keep =
            (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!keep) ch = '_';
    }
    return name + ".hw1";
}

std::string ReadWeatherText(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    if (IsGzip(path)) return Inflate(path, name);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > kLargestText)
        Raise(errInvalidProcCall, name + ": the file is longer than any weather year", kSource);
    return ReadEpwFileText(path);
}

EpwYear ReadEpwYearFile(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    if (IsGzip(path)) return ReadEpwText(Inflate(path, name), name);
    // Plain text is read line by line, as the command-line converter reads it, so that a
    // huge file is refused before it fills memory.
    return ReadEpwFile(path);
}

std::vector<std::string> WriteMeasuredWeatherFiles(const std::string& csvFolder,
                                                   const std::string& epwFolder,
                                                   const std::string& weatherFolder) {
    const std::vector<CityDesignRow> cities = ReadHandTypedCities(csvFolder);
    std::vector<fs::path> epws;
    for (const auto& e : fs::directory_iterator(epwFolder))
        if (e.is_regular_file() && IsEpwName(e.path())) epws.push_back(e.path());
    std::sort(epws.begin(), epws.end());
    const std::map<std::string, std::string> standIns = StandIns(epwFolder);
    const auto rowOf = [&](const std::string& wmo) {
        return std::find_if(cities.begin(), cities.end(),
                            [&](const CityDesignRow& c) { return c.wmo == wmo; });
    };
    // Every file is read and checked before anything is written.
    std::map<std::size_t, std::pair<std::string, EpwYear>> years;  // city row -> file, year
    for (const fs::path& p : epws) {
        const std::string name = p.filename().string();
        const std::string text = ReadWeatherText(p.string());
        const std::string wmo = StationOf(text);
        auto row = rowOf(wmo);
        const auto standIn = standIns.find(wmo);
        if (row == cities.end() && standIn != standIns.end()) {
            row = rowOf(standIn->second);
            if (row == cities.end())
                Raise(errInvalidProcCall,
                      name + ": station " + wmo + " stands in for station " + standIn->second +
                          ", which is not a city typed into cities.csv",
                      kSource);
        }
        if (row == cities.end())
            Raise(errInvalidProcCall,
                  name + ": station " + (wmo.empty() ? std::string("(none)") : wmo) +
                      " is not a city typed into cities.csv",
                  kSource);
        const auto at = static_cast<std::size_t>(row - cities.begin());
        if (const auto seen = years.find(at); seen != years.end())
            Raise(errInvalidProcCall,
                  name + ": station " + row->wmo + " is already given by " + seen->second.first,
                  kSource);
        EpwYear year = ReadEpwText(text, name);
        // A year of another station is only the city's when that station is near it.
        if (row->wmo != wmo) {
            const double km = DistanceKm(row->latitude, row->longitudeWest, year.site.latitude,
                                         year.site.longitudeWest);
            if (km > kFarthestStandInKm)
                Raise(errInvalidProcCall,
                      name + ": station " + wmo + " is " + std::to_string(std::lround(km)) +
                          " km from " + row->city + ", too far to stand in for it",
                      kSource);
        }
        years.emplace(at, std::make_pair(name, std::move(year)));
    }
    fs::create_directories(weatherFolder);
    // Years of an earlier run go, so that a station taken out of the set leaves no year
    // behind: exactly the files the record of that run names, each still the very file it
    // wrote (its stamp then). A year the user converted into the folder, a file put under a
    // recorded name since, a link or a folder stay as they are.
    win::GuardedFolder out(weatherFolder);
    std::string recorded;
    std::vector<win::MadeEntry> earlier;
    if (out.ReadFile(kMeasuredYearsRecord, recorded) == 0 &&
        win::ParseMadeRecord(recorded, earlier))
        for (const win::MadeEntry& e : earlier)
            (void)out.Remove(e.name, win::WriteProof::SameFile(e.stamp));
    std::vector<std::string> written;
    std::vector<win::MadeEntry> made;
    for (const auto& [at, year] : years) {
        const CityDesignRow& c = cities[at];
        const std::string name = WeatherFileNameFor(c.city, c.location);
        const fs::path target = fs::path(weatherFolder) / name;
        Write(target, year.second.site, year.second.hours);
        written.push_back(target.string());
        if (const auto stamp = out.StampOf(name)) made.push_back({name, *stamp});
    }
    // The record of what this run wrote, for the next run to take out.
    if (const win::GuardResult r = win::WriteFileWhole(
            (fs::path(weatherFolder) / kMeasuredYearsRecord).string(), win::MadeRecordText(made));
        !r.done)
        Raise(errPathFileAccess, r.message, kSource);
    return written;
}

SampleWeatherUpdate InstallSampleWeather(const std::string& csvFolder,
                                         const std::string& measuredFolder,
                                         const std::string& weatherFolder) {
    std::error_code ec;
    const bool fresh = !fs::is_directory(weatherFolder, ec) || fs::is_empty(weatherFolder, ec);
    fs::create_directories(weatherFolder);
    SampleWeatherUpdate update;
    for (const CityDesignRow& c : ReadHandTypedCities(csvFolder)) {
        const std::string name = WeatherFileNameFor(c.city, c.location);
        const fs::path target = fs::path(weatherFolder) / name;
        const std::string built =
            measuredFolder.empty() ? std::string() : (fs::path(measuredFolder) / name).string();
        const bool hasMeasured = !built.empty() && fs::is_regular_file(built, ec);
        const bool present = fs::exists(target, ec);
        if (hasMeasured) {
            // Only a year the installation itself wrote may give way: the synthetic sample of
            // this very city, byte for byte as it is written (it is made the same way every
            // time). A file its user changed, however little, is the user's, whatever its
            // header says. The year is made only for a file whose size and header are that
            // sample's: a later start finds the measured year, and makes none.
            const weather::SyntheticClimate cl = SyntheticSampleClimate(c);
            std::string ours;
            if (present && SimWeatherFileMayHold(target.string(), cl.site))
                ours = SimWeatherFileBytes(cl.site, weather::MakeSyntheticWeatherYear(cl));
            const bool replaceable = !ours.empty() && ReadBytesIfPlain(target) == ours;
            SimWeatherSite site;
            SimWeatherHours hours;
            if (present && !replaceable) {
                update.kept.push_back(target.string());
            } else if (ReadSimWeatherFile(built, site, &hours)) {
                try {
                    if (present)
                        ReplaceSimWeatherFile(target.string(), ours, site, hours);
                    else
                        WriteNewSimWeatherFile(target.string(), site, hours);
                    update.measured.push_back(target.string());
                } catch (const RuntimeError& e) {
                    if (e.Number() != errFileExists) throw;
                    update.kept.push_back(target.string());  // changed meanwhile: the user's
                }
                continue;
            }
        }
        if (!fs::exists(target, ec) && fresh) {
            const weather::SyntheticClimate cl = SyntheticSampleClimate(c);
            WriteNewSimWeatherFile(target.string(), cl.site, weather::MakeSyntheticWeatherYear(cl));
            update.synthetic.push_back(target.string());
        } else if (present && !hasMeasured) {
            update.kept.push_back(target.string());
        }
    }
    return update;
}

}  // namespace m44::items
