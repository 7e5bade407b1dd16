// Measured hourly weather years in the public EPW text format, turned into the simulation
// weather year that the ".hw1" files store, so an installation can carry measured years.
#pragma once

#include <string>
#include <string_view>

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

// Converts the EPW file `epwPath` into the weather file `hw1Path`. Nothing is written when
// the conversion is refused (the error names why); returns the count of bridged values.
int ConvertEpwFile(const std::string& epwPath, const std::string& hw1Path);

}  // namespace m44::items
