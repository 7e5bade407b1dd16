// The design result file's name.
#include "platform/items/airsystem/DesignResultFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/items/airsystem/AirSystemData.h"
#include "platform/profile/KeptSeal.h"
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

constexpr char kSealTag[4] = {'M', '4', '4', 'S'};
constexpr std::size_t kTagBytes = sizeof kSealTag;
static_assert(kDesignResultSealBytes == kTagBytes + profile::kKeptSealBytes);

struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The seal, for air system `index`, of the first `bytes` bytes of the open file (the records
// and the seal's tag); false when they cannot be read.
bool SealOf(int fd, long long recordBytes, std::int16_t index,
            std::optional<profile::KeptSeal>& seal) {
    // The inputs' key: the system the file is of and the size its zones and spaces give.
    const std::uint64_t key = std::uint64_t(static_cast<std::uint16_t>(index)) << 48 ^
                              static_cast<std::uint64_t>(recordBytes);
    seal.emplace("design results", key);
    unsigned char buffer[1 << 16];
    for (long long at = 0; at < recordBytes;) {
        const auto want =
            static_cast<std::size_t>(std::min<long long>(recordBytes - at, sizeof buffer));
        const ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(at));
        if (n <= 0) return false;
        seal->Add(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    seal->Add(kSealTag, kTagBytes);
    return true;
}

}  // namespace

DesignResultState CheckDesignResultFile(const std::string& path, long long recordBytes,
                                        std::int16_t index) {
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return DesignResultState::Damaged;
    if (st.st_size == recordBytes) return DesignResultState::Unsealed;
    if (st.st_size != recordBytes + kDesignResultSealBytes) return DesignResultState::Damaged;
    unsigned char seal[kDesignResultSealBytes];
    std::optional<profile::KeptSeal> made;
    try {
        if (::pread(f.fd, seal, sizeof seal, static_cast<off_t>(recordBytes)) !=
                static_cast<ssize_t>(sizeof seal) ||
            !std::equal(kSealTag, kSealTag + kTagBytes, seal) ||
            !SealOf(f.fd, recordBytes, index, made))
            return DesignResultState::Damaged;
        return made->Holds(seal + kTagBytes) ? DesignResultState::Sealed
                                             : DesignResultState::Damaged;
    } catch (const RuntimeError&) {  // no secret to seal with
        return DesignResultState::Damaged;
    }
}

void SealDesignResultFile(const std::string& path, std::int16_t index) {
    const char* src = "DesignResultFile";
    Fd f(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    std::optional<profile::KeptSeal> made;
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !SealOf(f.fd, st.st_size, index, made))
        Raise(errPathFileAccess, "Unable to write " + path, src);
    unsigned char seal[kDesignResultSealBytes] = {'M', '4', '4', 'S'};
    const profile::KeptSealValue v = made->Value();
    std::copy(v.begin(), v.end(), seal + kTagBytes);
    if (::pwrite(f.fd, seal, sizeof seal, st.st_size) != static_cast<ssize_t>(sizeof seal) ||
        ::fsync(f.fd) != 0)
        Raise(errPathFileAccess, "Unable to write " + path, src);
}

}  // namespace m44::items
