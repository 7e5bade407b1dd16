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

// The records are followed by a seal of eight bytes: "M44R" and the CRC-32 (IEEE 802.3, as
// zlib) of every byte before the seal, little-endian. Files written before the seal was
// added hold the records alone.
inline constexpr long long kDesignResultSealBytes = 8;

enum class DesignResultState {
    Sealed,    // the records of `recordBytes` and a seal whose checksum holds
    Unsealed,  // exactly `recordBytes`, no seal: a file of an earlier version (or one that lost
               // its seal), taken only when every value reads as a result, then sealed
    Damaged,   // missing, of another size, or a seal that does not hold
};
// What the file at `path` is, for a system whose records take `recordBytes`. Never raises.
DesignResultState CheckDesignResultFile(const std::string& path, long long recordBytes);
// Appends the seal to the records written at `path` and flushes the file to the disk; raises
// error 75 when it cannot.
void SealDesignResultFile(const std::string& path);

}  // namespace m44::items
