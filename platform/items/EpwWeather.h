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
// DESIGN CONDITIONS record (second line) of the layout the 2009 ASHRAE Handbook's climatic
// design tables use.
struct EpwCityRow {
    std::string source;              // the title the record gives its design conditions
    std::vector<std::string> cells;  // cities.csv columns Region .. Daily_Range_C, as written
};

// Reads the two records. Region is LOCATION's country, Location its state or province (the
// country again when the record has none, "-"), City its city, WMO its station; the design
// values are copied as the record writes them (heating 99.6 % dry bulb, cooling 0.4 % dry
// bulb and its mean coincident wet bulb, the hottest month's mean daily range), never
// estimated. A record that cannot give them raises error 5 naming the file, the line and the
// field: no DESIGN CONDITIONS record, none given, a source of another layout, a missing or
// non-numeric value.
EpwCityRow ReadEpwDesignCity(std::string_view text, const std::string& fileName);

// The row as one cities.csv line with `sourceId` as its Source_ID, after the city table's
// own row checks (which raise error 5 naming the file).
std::string EpwCityCsvLine(const EpwCityRow& row, long sourceId, const std::string& fileName);

// The city row of the EPW file `epwPath` as a cities.csv line, its Source_ID the row of
// `csvFolder`/cities_sources.csv whose description is the record's title word for word; a
// title not yet there raises error 5 (the source row is added by hand, so that every source
// is named once).
std::string EpwCityLine(const std::string& epwPath, const std::string& csvFolder);

// Converts the EPW file `epwPath` into the weather file `hw1Path`. Nothing is written when
// the conversion is refused (the error names why); returns the count of bridged values.
int ConvertEpwFile(const std::string& epwPath, const std::string& hw1Path);

}  // namespace m44::items
