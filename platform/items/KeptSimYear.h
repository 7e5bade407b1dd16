// The kept simulation year: the sun and the solar values of every exposure that the weather
// object derives from the project's hourly weather, kept in a file beside the hourly file
// ("<prefix>HWK.DAT") so that a run with an unchanged weather item reads them back instead of
// deriving them again.
//
// Layout (little-endian; floats IEEE 754 single precision):
//   offset  size  content
//        0     8  magic "M44KHWK" followed by byte 0x1A
//        8     2  format version (4; a file of an earlier version is derived again)
//       10     2  header size in bytes (32)
//       12     4  number of hours (8760)
//       16     4  number of exposures (17)
//       20     4  the version of the derivation that gave the values (kSimSolarDerivation)
//       24     8  key: the checksum of every input of the derivation (the weather item's
//                 fields, the hourly file's site and hours and the derivation's version,
//                 SimYearKey)
//       32        solar altitude, azimuth and direct normal irradiance, 8760 values each;
//                 then diffuse, total, beam transmitted and beam absorbed, 8760 x 17 values
//                 each (hour-major: hour k's exposures at k * 17 .. k * 17 + 16)
//   end - 32   32  the seal of every byte before it (profile::KeptSeal, the use "kept weather
//                 year" and the header's key) under the user's secret: only this user's
//                 program can write a file it takes, whatever values another program or a
//                 hand put in one
// A file of any other size, magic, version, count, derivation, key or hash, or holding a
// value that is not finite, is refused as a whole: the year is then derived again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/items/LeftUnset.h"

namespace m44::items {

// Every value of a year is written (read from the kept file or derived) before it is used.
using SimSolarValues = std::vector<float, LeftUnset<float>>;

// Indexed by standard-time hour k (0..8759); per-exposure values at k * 17 + exposure - 1.
struct SimSolarYear {
    SimSolarValues altitude, azimuth, directNormal;
    SimSolarValues diffuse, total, beamTransmitted, beamAbsorbed;
};

// The version of the derivation of the sun and solar values from the hours. Raise it with
// every change of what the derivation gives (the solar geometry, the exposures' irradiance,
// the ground reflectance's use): years kept by an earlier program are then derived again. A
// test holds a fixed input's derived year to its checksum under this version.
inline constexpr std::uint32_t kSimSolarDerivation = 1;

// The size in bytes of a kept file.
inline constexpr std::size_t kKeptSimYearBytes = 32 + (8760 * 3 + 8760 * 17 * 4) * 4 + 32;

// A 64-bit checksum of `n` bytes, continued from `state` (0 to start), that keys a kept year
// by its inputs. Each 8-byte word goes through a bijection of the state, so any change
// confined to one word always changes it.
std::uint64_t Checksum64(const void* bytes, std::size_t n, std::uint64_t state = 0);

// "<prefix>HW1.DAT" gives "<prefix>HWK.DAT"; any other name its stem with ".hwk".
std::string SimKeptYearBeside(const std::string& hourlyFile);

// The bytes of the kept file of `year` under `key`; error 5 for a year of the wrong size.
std::string KeptSimYearBytes(std::uint64_t key, const SimSolarYear& year);
// Writes the kept file through a temporary beside it, flushed before it takes the name (as
// the hourly file is written). Raises error 75 when it cannot be written.
void WriteKeptSimYear(const std::string& path, std::uint64_t key, const SimSolarYear& year);
// The key a kept file names in its header, or 0 when it is none (missing, another layout);
// nothing beyond the header is read or checked.
std::uint64_t KeptSimYearKey(const std::string& path);
// Reads the kept file into `year` when it is whole, undamaged, written by this user's
// program (its hash) for the derivation of this program and kept under `key`; False
// (with the reason in `why` when given) otherwise, `year` then unspecified. Never raises.
bool ReadKeptSimYear(const std::string& path, std::uint64_t key, SimSolarYear& year,
                     std::string* why = nullptr);

}  // namespace m44::items
