// What both files of the chiller editor read: which full-load rows have a box and a units
// list, and a map cell as a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace m44::controls {
class csPintora;
}
namespace m44::items {
class ChillerData;
}

namespace m44::editors::chiller {

// The unit code and limits of box `p` from its row of the table of editor limits: the row of
// unit `unit` where the box's limits follow the chiller's input units, else the row that holds
// for chiller `of` (the map's columns by its kind of columns), else the box's first.
void TakeChillerLimits(controls::csPintora& p, std::int32_t unit = 0,
                       const items::ChillerData* of = nullptr);

// Rows 9 (fuel list) and 17 (hot-gas bypass) have no box; rows 5 to 8 have units.
inline bool HasBox(int row) { return row != 9 && row != 17; }
inline bool HasUnits(int row) { return row >= 5 && row <= 8; }

// A cell as one number: blanks around are allowed, anything else in the text is not
// ("1-2" is no number). An empty cell reads as 0.
std::optional<double> CellNumber(const std::optional<std::string>& cell);

}  // namespace m44::editors::chiller
