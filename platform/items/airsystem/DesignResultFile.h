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

// The records are followed by a seal of 36 bytes: "M44S" and the keyed seal
// (profile::KeptSeal) of every byte before it, under the user's secret, for the use "design
// results" and the key of the system's index and record size: only this user's program can
// make a file it takes, and only for the system it was calculated for. Files of earlier
// versions hold the records alone, or the records and "M44R" with an unkeyed checksum.
inline constexpr long long kDesignResultSealBytes = 36;

enum class DesignResultState {
    Sealed,    // the records of `recordBytes` and a seal that holds for this system
    Unsealed,  // exactly `recordBytes`, no seal: a file of an earlier version, a file allocated
               // and never written by a crash, or one that lost its seal; designed again,
               // never sealed as found
    Damaged,   // missing, of another size, or a seal that does not hold
};
// What the file at `path` is, for air system `index` whose records take `recordBytes`. Only
// a Sealed file is taken. Never raises.
DesignResultState CheckDesignResultFile(const std::string& path, long long recordBytes,
                                        std::int16_t index);
// Appends the seal for air system `index` to the records just written at `path` and flushes
// the file to the disk; raises error 75 when it cannot.
void SealDesignResultFile(const std::string& path, std::int16_t index);

}  // namespace m44::items
