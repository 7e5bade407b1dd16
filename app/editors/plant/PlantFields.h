// How the plant-equipment editors set up a numeric box from the item's field table, so that
// the box accepts exactly what its member keeps.
#pragma once

#include <string>

namespace m44::items {
class Schema;
}
namespace m44::controls {
class csPintora;
}

namespace m44::editors {

// The coil temperature differences a new plant starts with, °F: 10 for chilled water, 20 for
// hot water.
inline constexpr float kNewChilledWaterCoilDeltaT = 10.0f;
inline constexpr float kNewHotWaterCoilDeltaT = 20.0f;

// Unit code, limits and format (the same in both unit systems) of field `field`.
void SetupPintora(controls::csPintora& box, const items::Schema& schema, const char* field,
                  const std::string& format);

}  // namespace m44::editors
