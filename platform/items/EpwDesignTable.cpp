// The city table's rows made from EPW header records: place names by code, the excerpt
// files kept in the repository, and cities.csv rebuilt from them.
#include "platform/items/EpwDesignTable.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "platform/items/CityDatabase.h"
#include "platform/profile/AtomicFile.h"
#include "platform/runtime/Error.h"

namespace m44::items {

std::string EpwCityCsvLine(const EpwCityRow& row, long sourceId, const std::string& fileName) {
    std::vector<std::string> cells = row.cells;
    cells.push_back(std::to_string(sourceId));
    CheckCityRow(cells, fileName);
    return CsvLine(cells);
}

namespace {

constexpr const char* kSource = "EpwDesignTable";

[[noreturn]] void RefuseAt(const std::string& where, const std::string& why) {
    Raise(errInvalidProcCall, where + ": " + why, kSource);
}

std::string At(const std::string& file, int line) { return file + " line " + std::to_string(line); }

// Where a station name's words meet: blanks, and the marks that join words in names such as
// "Shanghai-Hongqiao.Intl" or "Ottawa=Macdonald-Cartier".
constexpr const char* kWordBreaks = " -./=";

// The name cut to the room: at the last word break that leaves a name that fits (the words
// after it dropped whole), or at the room itself when `atWordBreak` is false or no break
// serves.
std::string FitCityName(const std::string& name, bool atWordBreak = true) {
    if (name.size() <= kCityNameRoom) return name;
    std::size_t cut =
        atWordBreak ? name.find_last_of(kWordBreaks, kCityNameRoom) : std::string::npos;
    if (cut == std::string::npos || cut == 0) {
        cut = kCityNameRoom;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string fitted = name.substr(0, cut);
    while (!fitted.empty() &&
           std::string_view(kWordBreaks).find(fitted.back()) != std::string_view::npos)
        fitted.pop_back();
    return fitted;
}

// A city is never nameless: a station name that leaves nothing once cut (only word-break
// marks, or bytes that are no whole character) falls back to the cut at the room, and then to
// the station's WMO number, which the row always has.
std::string CityNameOf(const std::string& raw, const std::string& wmo, bool atWordBreak) {
    // Station names come with doubled blanks where a mark was dropped ("Cahokia St  Louis"):
    // the lists show one.
    std::string name;
    for (char c : raw)
        if (c != ' ' || (!name.empty() && name.back() != ' ')) name += c;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::string fitted = FitCityName(name, atWordBreak);
    if (fitted.empty() && atWordBreak) fitted = FitCityName(name, false);
    if (fitted.empty()) fitted = FitCityName("WMO " + wmo, false);
    return fitted;
}

bool IsHex40(std::string_view t) {
    return t.size() == 40 && std::all_of(t.begin(), t.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

std::vector<std::string_view> Words(std::string_view t) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < t.size() && t[i] != ' ' && t[i] != '\t') ++i;
        if (i > start) out.push_back(t.substr(start, i - start));
    }
    return out;
}

// The second field of a DESIGN CONDITIONS record says how many sets it holds; 0 is a
// station the tables do not cover.
bool GivesNoDesignConditions(std::string_view design) {
    constexpr std::string_view kNone = "DESIGN CONDITIONS,0";
    return design.starts_with(kNone) &&
           (design.size() == kNone.size() || design[kNone.size()] == ',');
}

std::string PlaceKey(const std::vector<std::string>& cells) {
    return cells[0] + '\n' + cells[1] + '\n' + cells[2];
}

}  // namespace

PlaceNames ReadPlaceNames(const std::string& csvFolder) {
    const std::string name = "place_names.csv";
    const CsvRows rows = ReadCsvFile((std::filesystem::path(csvFolder) / name).string());
    PlaceNames names;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string where = At(name, static_cast<int>(i + 1));
        const std::vector<std::string>& r = rows[i];
        if (r.size() != 3) RefuseAt(where, "expected 3 columns (Country, Subdivision, Name)");
        if (r[0].empty() || r[2].empty()) RefuseAt(where, "Country and Name must not be empty");
        const bool added = r[1].empty()
                               ? names.countries.emplace(r[0], r[2]).second
                               : names.subdivisions.emplace(std::pair(r[0], r[1]), r[2]).second;
        if (!added)
            RefuseAt(where,
                     "the code " + (r[1].empty() ? r[0] : r[0] + " " + r[1]) + " is already named");
    }
    return names;
}

EpwCityRow NameCityRow(const EpwCityRow& row, const PlaceNames& names) {
    EpwCityRow named = row;
    const std::string& country = row.cells[0];
    const std::string& state = row.cells[1];
    const auto c = names.countries.find(country);
    if (c != names.countries.end()) named.cells[0] = c->second;
    if (state == country) {
        // A record without a state or province: the country stands in for it.
        named.cells[1] = named.cells[0];
    } else {
        const auto s = names.subdivisions.find({country, state});
        if (s != names.subdivisions.end()) named.cells[1] = s->second;
    }
    named.cells[2] = CityNameOf(row.cells[2], row.cells[3], true);
    return named;
}

long CitySourceId(const CsvRows& sources, std::string_view title) {
    for (std::size_t i = 1; i < sources.size(); ++i)
        if (sources[i].size() == 2 && sources[i][1] == title) return static_cast<long>(i);
    return 0;
}

std::string EpwCityLine(const std::string& epwPath, const std::string& csvFolder) {
    const std::string name = std::filesystem::path(epwPath).filename().string();
    const EpwCityRow row = ReadEpwDesignCity(ReadEpwHeadText(epwPath, 2), name);
    const CsvRows sources =
        ReadCsvFile((std::filesystem::path(csvFolder) / "cities_sources.csv").string());
    const long id = CitySourceId(sources, row.source);
    if (id == 0)
        RefuseAt(name, "cities_sources.csv has no source \"" + row.source +
                           "\"; add it as its next row first.");
    return EpwCityCsvLine(NameCityRow(row, ReadPlaceNames(csvFolder)), id, name);
}

std::vector<EpwExcerptEntry> ReadEpwExcerpt(std::string_view text, const std::string& fileName) {
    std::vector<EpwExcerptEntry> entries;
    std::string repository;
    // What the next line of an entry must be: 0 none (between entries), 1 LOCATION,
    // 2 DESIGN CONDITIONS.
    int expecting = 0;
    int lineNo = 0;
    std::size_t start = 0;
    auto unfinished = [&](int line) {
        RefuseAt(At(fileName, line),
                 "the entry of line " + std::to_string(entries.back().line) + " lacks its " +
                     (expecting == 1 ? "LOCATION" : "DESIGN CONDITIONS") + " record");
    };
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') {
            if (expecting != 0) unfinished(lineNo);
            constexpr std::string_view kRepository = "# Repository:";
            if (line.starts_with(kRepository)) {
                const auto words = Words(line.substr(kRepository.size()));
                if (words.empty() || words[0].find('/') == std::string_view::npos)
                    RefuseAt(At(fileName, lineNo), "the repository is not named as owner/name");
                repository = std::string(words[0]);
            }
            continue;
        }
        if (line.front() == '@') {
            if (expecting != 0) unfinished(lineNo);
            const auto words = Words(line.substr(1));
            if (repository.empty())
                RefuseAt(At(fileName, lineNo), "an entry before any \"# Repository:\" line");
            if (words.size() != 2) RefuseAt(At(fileName, lineNo), "expected \"@ <path> <commit>\"");
            if (!IsHex40(words[1]))
                RefuseAt(At(fileName, lineNo), "the commit \"" + std::string(words[1]) +
                                                   "\" is not 40 hexadecimal digits");
            EpwExcerptEntry e;
            e.repository = repository;
            e.path = std::string(words[0]);
            e.commit = std::string(words[1]);
            e.line = lineNo;
            entries.push_back(std::move(e));
            expecting = 1;
            continue;
        }
        if (expecting == 1 && line.starts_with("LOCATION,")) {
            entries.back().location = std::string(line);
            entries.back().locationLine = lineNo;
            expecting = 2;
        } else if (expecting == 2 && line.starts_with("DESIGN CONDITIONS,")) {
            entries.back().design = std::string(line);
            entries.back().designLine = lineNo;
            expecting = 0;
        } else if (expecting != 0) {
            unfinished(lineNo);
        } else {
            RefuseAt(At(fileName, lineNo), "a line outside any entry (entries begin with \"@\")");
        }
    }
    if (expecting != 0) unfinished(lineNo + 1);
    return entries;
}

CityTableUpdate UpdateCityTable(const std::string& csvFolder,
                                const std::vector<std::string>& excerptPaths) {
    namespace fs = std::filesystem;
    const CsvRows sources = ReadCsvFile((fs::path(csvFolder) / "cities_sources.csv").string());
    const PlaceNames names = ReadPlaceNames(csvFolder);
    const CsvRows table = ReadCsvFile((fs::path(csvFolder) / "cities.csv").string());
    if (table.empty()) RefuseAt("cities.csv", "the table has no header");

    CityTableUpdate update;
    std::string hand;
    // Where each station and each region/location/city was given, for the messages.
    std::map<std::string, std::string> stations, places;
    std::map<std::string, std::string> handStations;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const std::string where = At("cities.csv", static_cast<int>(i + 1));
        const CityDesignRow c = CheckCityRow(table[i], where);
        if (c.sourceId < static_cast<long>(sources.size()) &&
            IsKnownDesignTitle(sources[static_cast<std::size_t>(c.sourceId)].back()))
            continue;  // made by this converter: made again from the excerpts below
        if (!stations.emplace(c.wmo, where).second)
            RefuseAt(where, "station " + c.wmo + " is already on " + stations[c.wmo]);
        if (!places.emplace(PlaceKey(table[i]), where).second)
            RefuseAt(where, c.city + " is already on " + places[PlaceKey(table[i])]);
        handStations.emplace(c.wmo, where);
        hand += CsvLine(table[i]) + "\n";
        ++update.handRows;
    }

    std::vector<std::vector<std::string>> made;
    for (const std::string& path : excerptPaths) {
        const std::string file = fs::path(path).filename().string();
        for (const EpwExcerptEntry& e : ReadEpwExcerpt(ReadEpwFileText(path), file)) {
            if (GivesNoDesignConditions(e.design)) {
                update.notes.push_back(At(file, e.designLine) + ": " + e.path +
                                       " gives no design conditions; no row.");
                continue;
            }
            const EpwCityRow record =
                ReadEpwDesignRecords(e.location, e.locationLine, e.design, e.designLine, file);
            EpwCityRow row = NameCityRow(record, names);
            const long id = CitySourceId(sources, row.source);
            if (id == 0)
                RefuseAt(At(file, e.designLine) + ", field 3 (title of design condition)",
                         "cities_sources.csv has no source \"" + row.source +
                             "\"; add it as its next row first.");
            const std::string where = At(file, e.locationLine);
            EpwCityCsvLine(row, id, where);  // the table's own row checks
            const std::string& wmo = row.cells[3];
            const auto byHand = handStations.find(wmo);
            if (byHand != handStations.end()) {
                update.notes.push_back(where + ": station " + wmo + " is typed by hand on " +
                                       byHand->second + "; that row is kept.");
                continue;
            }
            if (!stations.emplace(wmo, where).second)
                RefuseAt(where + ", field 6 (WMO station)",
                         "station " + wmo + " is already given on " + stations[wmo]);
            // Two long names that share their first words: the later one keeps the letters
            // up to the room, which usually tell them apart.
            if (places.count(PlaceKey(row.cells)) != 0)
                row.cells[2] = CityNameOf(record.cells[2], record.cells[3], false);
            if (!places.emplace(PlaceKey(row.cells), where).second)
                RefuseAt(where + ", field 2 (city)", row.cells[2] + " (" + row.cells[1] + ", " +
                                                         row.cells[0] + ") is already given on " +
                                                         places[PlaceKey(row.cells)]);
            std::vector<std::string> cells = row.cells;
            cells.push_back(std::to_string(id));
            made.push_back(std::move(cells));
        }
    }
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) {
        return std::tie(a[0], a[1], a[2]) < std::tie(b[0], b[1], b[2]);
    });
    update.text = CsvLine(table[0]) + "\n" + hand;
    for (const auto& cells : made) update.text += CsvLine(cells) + "\n";
    update.excerptRows = made.size();
    return update;
}

CityTableUpdate RewriteCityTable(const std::string& csvFolder,
                                 const std::vector<std::string>& excerptPaths) {
    CityTableUpdate update = UpdateCityTable(csvFolder, excerptPaths);
    const std::filesystem::path table = std::filesystem::path(csvFolder) / "cities.csv";
    if (const std::error_code ec = profile::WriteFileAtomically(table, update.text))
        Raise(errPathFileAccess, "Cannot write " + table.string() + ": " + ec.message(), kSource);
    return update;
}

}  // namespace m44::items
