// What both files of the chiller editor read: which full-load rows have a box and a units
// list, and a map cell as a number.
#pragma once

#include <optional>
#include <string>

namespace m44::editors::chiller {

// Rows 9 (fuel list) and 17 (hot-gas bypass) have no box; rows 5 to 8 have units.
inline bool HasBox(int row) { return row != 9 && row != 17; }
inline bool HasUnits(int row) { return row >= 5 && row <= 8; }

// A cell as one number: blanks around are allowed, anything else in the text is not
// ("1-2" is no number). An empty cell reads as 0.
std::optional<double> CellNumber(const std::optional<std::string>& cell);

}  // namespace m44::editors::chiller
