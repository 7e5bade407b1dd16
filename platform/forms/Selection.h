// The extended selection that every list selecting several rows shares.
#pragma once

#include <vector>

namespace m44::forms {

// A user's click on row `row` (counted from 0) of a list with extended selection, as the
// common controls take it: a plain click selects the row alone, Ctrl+click turns the row
// over, and both make it the anchor; Shift+click selects the rows from the anchor to the
// row and nothing else, Ctrl+Shift+click adds them to the rows selected; the anchor stays.
// An anchor outside the list (none yet, or its row removed) counts as the clicked row.
// Returns the rows selected after the click.
std::vector<bool> ExtendedClick(std::vector<bool> selected, int& anchor, int row, int shift);

}  // namespace m44::forms
