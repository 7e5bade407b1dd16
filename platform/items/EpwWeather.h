// Measured hourly weather years in the public EPW text format, turned into the simulation
// weather year that the ".hw1" files store, so an installation can carry measured years.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/items/SimWeatherFile.h"

namespace m44::items {

struct EpwYear {
    SimWeatherSite site;
    SimWeatherHours hours;
    int bridgedValues = 0;  // missing values filled from their neighbours (runs of 6 h or less)
};

// Reads an EPW file's text. `fileName` only names the file in messages. A file that cannot
// give a whole checked year raises error 5 naming the file, the line and the field:
// LOCATION not first, not one record per hour from 1 January to 31 December (29 February
// is dropped), hours out of order, missing or non-numeric fields, a gap of more than six
// hours in a used field, or a value no weather file may hold.
EpwYear ReadEpwText(std::string_view text, const std::string& fileName);

// One city row made from an EPW file's header: the LOCATION record (first line) and the
// DESIGN CONDITIONS record (second line) that copies an ASHRAE Handbook's climatic design
// tables.
struct EpwCityRow {
    std::string source;              // the title the record gives its design conditions
    std::vector<std::string> cells;  // cities.csv columns Region .. Daily_Range_C, as written
};

// Reads the two records. Region is LOCATION's country code, Location its state or province
// code (the country again when the record has none, "-"), City its city, WMO its station;
// the design values are copied as the record writes them (heating 99.6 % dry bulb, cooling
// 0.4 % dry bulb and its mean coincident wet bulb, the hottest month's mean daily range),
// never estimated. The layouts read are those of the 2009, 2013, 2017 and 2021 ASHRAE
// Handbook's climatic design tables, known by the record's title. A record that cannot give
// them raises error 5 naming the file, the line and the field: no DESIGN CONDITIONS record,
// none given, a source of another layout, a month out of place, a missing or non-numeric
// value.
EpwCityRow ReadEpwDesignCity(std::string_view text, const std::string& fileName);

// Whether a DESIGN CONDITIONS title names an edition whose layout is read here.
bool IsKnownDesignTitle(std::string_view title);

// The same from the two records given apart, `locationLine` and `designLine` being the
// lines of `fileName` they stand on (for the messages).
EpwCityRow ReadEpwDesignRecords(std::string_view location, int locationLine,
                                std::string_view design, int designLine,
                                const std::string& fileName);

// The whole text of a weather or excerpt file; a file that cannot be opened raises
// errFileNotFound naming it.
std::string ReadEpwFileText(const std::string& path);
// The first `count` lines of an EPW file, joined by line ends; reading stops after them, and
// a line longer than any record of the format is refused (error 5 naming file and line).
std::string ReadEpwHeadText(const std::string& path, int count);

// Reads the EPW file `epwPath` line by line into a checked year (ReadEpwText's refusals,
// naming the file by its name).
EpwYear ReadEpwFile(const std::string& epwPath);

// Converts the EPW file `epwPath` into the weather file `hw1Path`. Nothing is written when
// the conversion is refused (the error names why); returns the count of bridged values.
int ConvertEpwFile(const std::string& epwPath, const std::string& hw1Path);

}  // namespace m44::items
