// The name of an air system's design result file, shared by the calculator that writes it,
// the reports that read it and the commands that remove it with its system.
#pragma once

#include <cstdint>
#include <string>

namespace m44::items {

// `prefix` followed by the system's index in at least two upper-case hexadecimal digits and
// ".DAT" ("QZT42D" and 26 give "QZT42D1A.DAT"); "" when the prefix is empty.
std::string DesignResultFileName(const std::string& prefix, std::int16_t index);

// The file holds no description of its own structure: its size follows from the system's
// zones and their spaces (the six system-level records, then each zone's records and one
// record per space of the zone).
inline constexpr long long kDesignResultSystemBytes = 191110;
inline constexpr long long kDesignResultZoneBytes = 57852;
inline constexpr long long kDesignResultSpaceBytes = 1338;

class AirSystemData;
// The size in bytes of the design result file of `system` as it now stands.
long long DesignResultFileBytes(const AirSystemData& system);

}  // namespace m44::items
