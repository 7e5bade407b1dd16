// The extended selection of the lists.
#include "platform/forms/Selection.h"

#include <algorithm>

#include "platform/forms/Types.h"

namespace m44::forms {

std::vector<bool> ExtendedClick(std::vector<bool> selected, int& anchor, int row, int shift) {
    const int n = static_cast<int>(selected.size());
    if (row < 0 || row >= n) return selected;
    const bool ctrl = (shift & vbCtrlMask) != 0;
    if (shift & vbShiftMask) {
        if (anchor < 0 || anchor >= n) anchor = row;
        const int lo = std::min(anchor, row), hi = std::max(anchor, row);
        for (int i = 0; i < n; ++i) selected[i] = (i >= lo && i <= hi) || (ctrl && selected[i]);
        return selected;
    }
    anchor = row;
    if (ctrl) {
        selected[row] = !selected[row];
        return selected;
    }
    for (int i = 0; i < n; ++i) selected[i] = i == row;
    return selected;
}

}  // namespace m44::forms
