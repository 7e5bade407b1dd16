// How the plant-equipment editors set up a numeric box from the table of editor limits, so
// that the box accepts what the run check holds the stored value to.
#pragma once

#include <string>

#include "platform/items/plant/PlantEditorLimits.h"

namespace m44::controls {
class csPintora;
}

namespace m44::editors {

// The coil temperature differences a new plant starts with, °F: 10 for chilled water, 20 for
// hot water.
inline constexpr float kNewChilledWaterCoilDeltaT = 10.0f;
inline constexpr float kNewHotWaterCoilDeltaT = 20.0f;

// Unit code and limits of `box` from its row of the table: the row that holds for `item`
// (the coil temperature difference of the plant's fluid), the box's first where none does.
void TakePlantLimits(controls::csPintora& box, items::PlantLimitPart part,
                     const items::PlantLimitItem& item = {});
// Its row's unit code and limits, and its format (the same in both unit systems).
void SetupPintora(controls::csPintora& box, items::PlantLimitPart part, const std::string& format);

}  // namespace m44::editors
