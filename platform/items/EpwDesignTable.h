// City rows made from EPW header records: place names by code, the excerpt files that keep
// published LOCATION and DESIGN CONDITIONS records in the repository, and the city table
// rebuilt from them beside the rows typed by hand.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/items/EpwWeather.h"
#include "platform/runtime/Csv.h"

namespace m44::items {

// Country names by ISO 3166-1 alpha-3 code, and state or province names by country and
// code, read from `csvFolder`/place_names.csv (columns Country, Subdivision, Name; a row
// with an empty Subdivision names the country). A missing table raises error 53; a row
// without three cells, with an empty code or name, or repeating a code raises error 5
// naming its line.
struct PlaceNames {
    std::map<std::string, std::string> countries;
    std::map<std::pair<std::string, std::string>, std::string> subdivisions;
};
PlaceNames ReadPlaceNames(const std::string& csvFolder);

// The weather object keeps a city name of at most this many characters.
inline constexpr std::size_t kCityNameRoom = 20;

// The row as the city table shows it: Region the country's name, Location the state's or
// province's name (the country's name for a record without one), a code not in the table
// kept as the record gives it; City cut to kCityNameRoom characters at the last word break
// (a blank, "-", ".", "/" or "=") that fits (at the room itself when no break does, never
// inside a UTF-8 character).
EpwCityRow NameCityRow(const EpwCityRow& row, const PlaceNames& names);

// The row as one cities.csv line with `sourceId` as its Source_ID, after the city table's
// own row checks (which raise error 5 beginning with `where`). Here, beside the table it
// joins, so that the EPW reader needs nothing of the city table (which asks the reader
// which design editions it knows).
std::string EpwCityCsvLine(const EpwCityRow& row, long sourceId, const std::string& where);

// The Source_ID whose cities_sources.csv description is `title` word for word; 0 if none.
long CitySourceId(const CsvRows& sources, std::string_view title);

// The city row of the EPW file `epwPath` as a cities.csv line, named by
// `csvFolder`/place_names.csv, its Source_ID the row of `csvFolder`/cities_sources.csv
// whose description is the record's title word for word; a title not yet there raises
// error 5 (the source row is added by hand, so that every source is named once).
std::string EpwCityLine(const std::string& epwPath, const std::string& csvFolder);

// One entry of an excerpt file: the file the records were copied from and the records.
struct EpwExcerptEntry {
    std::string repository;  // of the latest "# Repository:" line before the entry
    std::string path;        // in that repository
    std::string commit;      // 40 hexadecimal digits
    int line = 0;            // of the "@" line
    std::string location, design;
    int locationLine = 0, designLine = 0;
};

// Reads an excerpt file: "#" lines are comments, "# Repository: <owner/name> ..." names the
// repository of the entries after it, blank lines separate entries, and an entry is a line
// "@ <path> <commit>" followed by the LOCATION and the DESIGN CONDITIONS record. Anything
// else raises error 5 naming `fileName` and the line: an entry before any repository, a
// malformed "@" line, a record missing or out of order, a stray line.
std::vector<EpwExcerptEntry> ReadEpwExcerpt(std::string_view text, const std::string& fileName);

// The city table rebuilt from `csvFolder` and the excerpt files.
struct CityTableUpdate {
    std::string text;                // the whole new cities.csv
    std::size_t handRows = 0;        // rows kept as typed
    std::size_t excerptRows = 0;     // rows made from excerpt entries
    std::vector<std::string> notes;  // entries that give no row, and why
};

// Rebuilds cities.csv: the rows whose source is not a DESIGN CONDITIONS title were typed by
// hand and are kept as they are, in their order; the others are this converter's own and
// are made again, one per excerpt entry, sorted by region, location and city. An entry
// whose station has a hand-typed row, or whose record gives no design conditions, is left
// out with a note. Raises error 5 naming file, line and field (nothing is to be written
// then) for an entry that cannot give a row, a title without its cities_sources.csv row, a
// station or a region/location/city given by two entries or by an entry and a hand row,
// and a bad hand row.
CityTableUpdate UpdateCityTable(const std::string& csvFolder,
                                const std::vector<std::string>& excerptPaths);

// UpdateCityTable, then `csvFolder`/cities.csv replaced whole by the new text. A refusal
// leaves the file as it was; so does a failed write (error 75 naming the file).
CityTableUpdate RewriteCityTable(const std::string& csvFolder,
                                 const std::vector<std::string>& excerptPaths);

}  // namespace m44::items
