// One allowed unit of the unit-value control: its code (also its key), limits, patterns and
// default, all in stored terms. Internal to the control and its property pages.
#pragma once

#include <cstdint>
#include <string>

namespace m44::controls {

struct CUnitData {
    std::int32_t Units = 0;          // unit code
    double Max = 0;                  // upper limit, stored terms
    double Min = 0;                  // lower limit, stored terms
    std::string FormatString;        // pattern for inch-pound display
    std::string FormatStringMetric;  // pattern for SI display
    double Default = 0;              // default value, stored terms
};

}  // namespace m44::controls
