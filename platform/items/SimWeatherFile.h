// Hourly simulation weather files (".hw1"): one year of site weather in a compact, checked
// binary form, read and written here and nowhere else.
//
// Layout (all numbers little-endian; floats IEEE 754 single precision):
//   offset  size  content
//        0     8  magic "M44KHW1" followed by byte 0x1A
//        8     2  format version (1)
//       10     2  header size in bytes (256)
//       12     4  number of hourly records (8760: a 365-day year)
//       16     4  values per record (4)
//       20    40  city name, UTF-8, NUL-padded (at least one NUL)
//       60    40  location (state, province or country), NUL-padded
//      100    16  type of data (for example "TMY" or "SYNTHETIC"), NUL-padded
//      116     4  latitude, degrees, north positive
//      120     4  longitude, degrees, WEST positive
//      124     4  standard meridian of the time zone, degrees, WEST positive (15 per hour)
//      128     4  elevation, ft
//      132   124  reserved, zero
//      256  8760 x 16  hourly records in order of the year, January 1 hour 1 first; each record
//                 is dry bulb (F), humidity ratio (lb/lb), direct normal irradiance and diffuse
//                 horizontal irradiance (Btu/h.ft2). Record k covers the hour that ends at
//                 (k mod 24) + 1 o'clock local STANDARD time of day k / 24 + 1; irradiances are
//                 the hour's averages.
//      end - 4     4  CRC-32 (IEEE 802.3, as zlib) of every byte before it
// A file of any other size, magic, version or checksum, or with a value outside its physical
// range, is refused as a whole.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/weather/SimWeatherYear.h"

namespace m44::items {

// The year in memory belongs to the weather module, which also generates synthetic ones.
using weather::kSimHours;
using weather::SimWeatherHours;
using weather::SimWeatherSite;

// The physical range of each hourly value that a file may hold (0 dry bulb F, 1 humidity
// ratio, 2 direct normal, 3 diffuse horizontal, Btu/h.ft2); readers of other formats check
// against it before writing.
bool SimWeatherValueAllowed(int channel, float value);

// Reads and checks a whole file. False (with the reason in `why` when given) for a missing,
// truncated, foreign or damaged file; never raises. `hours` may be null to check only.
bool ReadSimWeatherFile(const std::string& path, SimWeatherSite& site, SimWeatherHours* hours,
                        std::string* why = nullptr);
// Reads only the header (the site); the records are not read or checked.
bool ReadSimWeatherSite(const std::string& path, SimWeatherSite& site, std::string* why = nullptr);
// Whether the file `path` has the size and the very header of a file of `site` as
// SimWeatherFileBytes writes it: what is cheap to tell before the whole bytes are compared.
// False for a file of another site, data type or size, and for no file.
bool SimWeatherFileMayHold(const std::string& path, const SimWeatherSite& site);
// The bytes of the file that holds `site` and `hours`; error 5 for values that the reader
// would refuse (names too long, hours missing or out of range).
std::string SimWeatherFileBytes(const SimWeatherSite& site, const SimWeatherHours& hours);
// Writes a file through a temporary of its own beside it, flushed to the disk before it
// takes the name, so that a failure leaves the old file intact. Raises error 75 (path/file
// access) when it cannot be written, 5 as SimWeatherFileBytes.
void WriteSimWeatherFile(const std::string& path, const SimWeatherSite& site,
                         const SimWeatherHours& hours);
// Writes `bytes` as the file `path` in the same way: the kept derived year beside the hourly
// file goes to the disk as safely as the hours it was derived from.
void WriteWeatherFileBytes(const std::string& path, const std::string& bytes);
// The same of the bytes of `parts` one after the other.
void WriteWeatherFileBytes(const std::string& path, std::span<const std::string_view> parts);
// The same, but only where no file has the name by the time it is written: one there (a
// year written meanwhile by another import) raises error 58 and is left as it is.
void WriteNewSimWeatherFile(const std::string& path, const SimWeatherSite& site,
                            const SimWeatherHours& hours);
// The same, but only in place of a plain file byte-identical to `expected` (the file the
// caller read and judged): anything else there, or nothing, raises error 58 and is left.
void ReplaceSimWeatherFile(const std::string& path, const std::string& expected,
                           const SimWeatherSite& site, const SimWeatherHours& hours);

}  // namespace m44::items
