// What both files of the building editor use: the meters' numbers, the kW unit and the
// item a combo box has chosen.
#pragma once

#include "app/editors/building/frmBuilding.h"
#include "platform/forms/Lists.h"

namespace m44::editors::building {

// The meter of each meter row (2 is no meter).
inline constexpr int kMeterNumber[frmBuilding::kMeters] = {1, 3, 4, 5, 6, 7, 8};
inline constexpr int kUnitKw = 29;

// The item data of the chosen entry; 0 when none is chosen.
inline long Chosen(const forms::ComboBox& c) {
    return c.ListIndex() >= 0 ? c.ItemData(c.ListIndex()) : 0;
}

}  // namespace m44::editors::building
