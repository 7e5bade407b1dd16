// Internal to the sizing phase: checked access to the space records and the zone records, and
// the conversion of the stored thousands of Btu/h.
#pragma once

#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

// Space record k (1..spaces) of the run; another k is the runtime's subscript error.
inline SpaceDesignRecord& SpaceRec(DesignRunTables& t, long k) {
    if (k < 1 || k > static_cast<long>(t.SpaceRecords.size())) Raise(errSubscript);
    return t.SpaceRecords[static_cast<std::size_t>(k - 1)];
}
inline TerminalSizingRecord& ZoneRec(DesignRunTables& t, long zone) {
    if (zone < 1 || zone > static_cast<long>(t.ZoneTermSizing.size())) Raise(errSubscript);
    return t.ZoneTermSizing[static_cast<std::size_t>(zone - 1)];
}

// A load held as thousands of Btu/h (zone sizing data, space records), in Btu/h.
inline float Btuh(float stored) { return Sng(stored / static_cast<double>(0.001f)); }
// A load in Btu/h as the zone sizing data and the space records hold it.
inline float Thousands(float btuh) { return Sng(btuh * static_cast<double>(0.001f)); }

inline float AddTo(float total, double v) { return Sng(static_cast<double>(total) + v); }

}  // namespace m44::designload
