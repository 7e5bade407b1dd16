// The one export of the CRC-32 library WJZCRC32: the checksum and byte count of a file.
#pragma once

#include <cstdint>

extern "C" {

// Computes the standard CRC-32 (ISO 3309 / ITU-T V.42, reflected polynomial 0xEDB88320)
// of the whole file at `path`. `*count` always receives the number of bytes read (-1
// after a read error); `*crc` receives the checksum only when the file could be opened.
// Returns 0 when the file was opened, -1 when it could not be.
std::int32_t CRC32File(const char* path, std::int32_t* crc, std::int32_t* count);
}

namespace m44::tools {
// The library's four-part version, which it also carries as its file's version note.
inline constexpr int kWjzCrc32Version[4] = {1, 0, 0, 1};
}  // namespace m44::tools
