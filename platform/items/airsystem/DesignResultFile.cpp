// The design result file's name.
#include "platform/items/airsystem/DesignResultFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Error.h"

namespace m44::items {

std::string DesignResultFileName(const std::string& prefix, std::int16_t index) {
    if (prefix.empty()) return {};
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X",
                  static_cast<unsigned>(static_cast<std::uint16_t>(index)));
    return prefix + hex + ".DAT";
}

long long DesignResultFileBytes(const AirSystemData& system) {
    long long bytes = kDesignResultSystemBytes;
    const int zones = std::min<int>(system.General().NumberOfZones(), AirSystemData::kMaxZones);
    for (int z = 1; z <= zones; ++z)
        bytes += kDesignResultZoneBytes + kDesignResultSpaceBytes * system.Zone(z).SpaceCount();
    return bytes;
}

namespace {

constexpr char kSealTag[4] = {'M', '4', '4', 'R'};

struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The CRC-32 of the first `bytes` bytes of the open file; false when they cannot be read.
bool Checksum(int fd, long long bytes, std::uint32_t& crc) {
    uLong c = ::crc32(0L, Z_NULL, 0);
    unsigned char buffer[1 << 16];
    for (long long at = 0; at < bytes;) {
        const auto want = static_cast<std::size_t>(std::min<long long>(bytes - at, sizeof buffer));
        const ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(at));
        if (n <= 0) return false;
        c = ::crc32(c, buffer, static_cast<uInt>(n));
        at += n;
    }
    crc = static_cast<std::uint32_t>(c);
    return true;
}

}  // namespace

DesignResultState CheckDesignResultFile(const std::string& path, long long recordBytes) {
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return DesignResultState::Damaged;
    if (st.st_size == recordBytes) return DesignResultState::Unsealed;
    if (st.st_size != recordBytes + kDesignResultSealBytes) return DesignResultState::Damaged;
    unsigned char seal[kDesignResultSealBytes];
    std::uint32_t crc = 0;
    if (::pread(f.fd, seal, sizeof seal, static_cast<off_t>(recordBytes)) !=
            static_cast<ssize_t>(sizeof seal) ||
        !std::equal(kSealTag, kSealTag + 4, seal) || !Checksum(f.fd, recordBytes, crc))
        return DesignResultState::Damaged;
    const std::uint32_t stored = std::uint32_t(seal[4]) | std::uint32_t(seal[5]) << 8 |
                                 std::uint32_t(seal[6]) << 16 | std::uint32_t(seal[7]) << 24;
    return stored == crc ? DesignResultState::Sealed : DesignResultState::Damaged;
}

void SealDesignResultFile(const std::string& path) {
    const char* src = "DesignResultFile";
    Fd f(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    std::uint32_t crc = 0;
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !Checksum(f.fd, st.st_size, crc))
        Raise(errPathFileAccess, "Unable to write " + path, src);
    unsigned char seal[kDesignResultSealBytes] = {'M', '4', '4', 'R'};
    for (int i = 0; i < 4; ++i) seal[4 + i] = static_cast<unsigned char>(crc >> (8 * i));
    if (::pwrite(f.fd, seal, sizeof seal, st.st_size) != static_cast<ssize_t>(sizeof seal) ||
        ::fsync(f.fd) != 0)
        Raise(errPathFileAccess, "Unable to write " + path, src);
}

}  // namespace m44::items
