// Reading, checking and writing hourly simulation weather files (".hw1").
#include "platform/items/SimWeatherFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"

namespace m44::items {
namespace {

constexpr char kMagic[8] = {'M', '4', '4', 'K', 'H', 'W', '1', '\x1A'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 256;
constexpr std::uint32_t kValuesPerRecord = 4;
constexpr std::size_t kRecordBytes = kValuesPerRecord * 4;
constexpr std::size_t kFileSize = kHeaderSize + kSimHours * kRecordBytes + 4;
constexpr std::size_t kCityAt = 20, kCityLen = 40, kLocationAt = 60, kLocationLen = 40,
                      kTypeAt = 100, kTypeLen = 16, kNumbersAt = 116;

std::uint32_t Crc32(const unsigned char* p, std::size_t n) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t GetU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t GetU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
float GetF32(const unsigned char* p) { return std::bit_cast<float>(GetU32(p)); }
void PutU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void PutF32(unsigned char* p, float v) { PutU32(p, std::bit_cast<std::uint32_t>(v)); }

bool Text(const unsigned char* p, std::size_t len, std::string& out) {
    const void* nul = std::memchr(p, 0, len);
    if (!nul) return false;  // a name must end inside its field
    out.assign(reinterpret_cast<const char*>(p), static_cast<const unsigned char*>(nul) - p);
    return true;
}

bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// The physical ranges every value must lie in; anything else marks a damaged or foreign file.
struct Range {
    float lo, hi;
};
constexpr Range kValueRange[kValuesPerRecord] = {
    {-80.0f, 150.0f},  // dry bulb, F
    {0.0f, 0.2f},      // humidity ratio
    {0.0f, 500.0f},    // direct normal: below the solar constant (433 Btu/h.ft2) with margin
    {0.0f, 500.0f},    // diffuse horizontal
};

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

bool ParseHeader(const unsigned char* b, SimWeatherSite& site, std::string* why) {
    if (std::memcmp(b, kMagic, sizeof kMagic) != 0) return Fail(why, "not a weather file");
    if (GetU16(b + 8) != kVersion) return Fail(why, "unknown format version");
    if (GetU16(b + 10) != kHeaderSize || GetU32(b + 12) != kSimHours ||
        GetU32(b + 16) != kValuesPerRecord)
        return Fail(why, "unexpected header layout");
    SimWeatherSite s;
    if (!Text(b + kCityAt, kCityLen, s.city) || !Text(b + kLocationAt, kLocationLen, s.location) ||
        !Text(b + kTypeAt, kTypeLen, s.dataType))
        return Fail(why, "damaged site names");
    s.latitude = GetF32(b + kNumbersAt);
    s.longitudeWest = GetF32(b + kNumbersAt + 4);
    s.meridianWest = GetF32(b + kNumbersAt + 8);
    s.elevation = GetF32(b + kNumbersAt + 12);
    if (!InRange(s.latitude, -90.0f, 90.0f) || !InRange(s.longitudeWest, -180.0f, 180.0f) ||
        !InRange(s.meridianWest, -210.0f, 195.0f) || !InRange(s.elevation, -1000.0f, 30000.0f))
        return Fail(why, "site values out of range");
    site = std::move(s);
    return true;
}

}  // namespace

bool SimWeatherValueAllowed(int channel, float value) {
    if (channel < 0 || channel >= static_cast<int>(kValuesPerRecord)) return false;
    return InRange(value, kValueRange[channel].lo, kValueRange[channel].hi);
}

bool ReadSimWeatherSite(const std::string& path, SimWeatherSite& site, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(why, "cannot open the file");
    unsigned char b[kHeaderSize];
    if (!in.read(reinterpret_cast<char*>(b), kHeaderSize)) return Fail(why, "file too short");
    return ParseHeader(b, site, why);
}

bool ReadSimWeatherFile(const std::string& path, SimWeatherSite& site, SimWeatherHours* hours,
                        std::string* why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(why, "no such file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size != kFileSize) return Fail(why, "wrong file size");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(why, "cannot open the file");
    std::vector<unsigned char> b(kFileSize);
    if (!in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(kFileSize)))
        return Fail(why, "file too short");
    if (Crc32(b.data(), kFileSize - 4) != GetU32(b.data() + kFileSize - 4))
        return Fail(why, "checksum mismatch");
    SimWeatherSite s;
    if (!ParseHeader(b.data(), s, why)) return false;
    SimWeatherHours h;
    h.Resize();
    std::vector<float>* channel[kValuesPerRecord] = {&h.dryBulb, &h.humidityRatio, &h.directNormal,
                                                     &h.diffuseHorizontal};
    const unsigned char* p = b.data() + kHeaderSize;
    for (int k = 0; k < kSimHours; ++k)
        for (std::uint32_t c = 0; c < kValuesPerRecord; ++c, p += 4) {
            const float v = GetF32(p);
            if (!InRange(v, kValueRange[c].lo, kValueRange[c].hi))
                return Fail(why, "hourly value out of range");
            (*channel[c])[static_cast<std::size_t>(k)] = v;
        }
    site = std::move(s);
    if (hours) *hours = std::move(h);
    return true;
}

namespace {

// The header of the file of `site` into `b` (kHeaderSize bytes, zero on entry); error 5 for a
// site the reader would refuse.
void PutHeader(unsigned char* b, const SimWeatherSite& site) {
    const char* src = "SimWeatherFile";
    std::memcpy(b, kMagic, sizeof kMagic);
    PutU16(b + 8, kVersion);
    PutU16(b + 10, kHeaderSize);
    PutU32(b + 12, kSimHours);
    PutU32(b + 16, kValuesPerRecord);
    const auto putText = [&](std::size_t at, std::size_t len, const std::string& s) {
        if (s.size() >= len || s.find('\0') != std::string::npos)
            Raise(errInvalidProcCall, "Weather site name too long: " + s, src);
        std::memcpy(b + at, s.data(), s.size());
    };
    putText(kCityAt, kCityLen, site.city);
    putText(kLocationAt, kLocationLen, site.location);
    putText(kTypeAt, kTypeLen, site.dataType);
    PutF32(b + kNumbersAt, site.latitude);
    PutF32(b + kNumbersAt + 4, site.longitudeWest);
    PutF32(b + kNumbersAt + 8, site.meridianWest);
    PutF32(b + kNumbersAt + 12, site.elevation);
    SimWeatherSite check;
    if (!ParseHeader(b, check, nullptr))
        Raise(errInvalidProcCall, "Weather site values out of range.", src);
}

}  // namespace

bool SimWeatherFileMayHold(const std::string& path, const SimWeatherSite& site) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) != kFileSize || ec) return false;
    unsigned char ours[kHeaderSize] = {};
    try {
        PutHeader(ours, site);
    } catch (const RuntimeError&) {
        return false;  // no file of ours holds a site it cannot write
    }
    std::ifstream in(path, std::ios::binary);
    unsigned char b[kHeaderSize];
    return in.read(reinterpret_cast<char*>(b), kHeaderSize) &&
           std::memcmp(b, ours, kHeaderSize) == 0;
}

std::string SimWeatherFileBytes(const SimWeatherSite& site, const SimWeatherHours& hours) {
    const char* src = "SimWeatherFile";
    const std::vector<float>* channel[kValuesPerRecord] = {
        &hours.dryBulb, &hours.humidityRatio, &hours.directNormal, &hours.diffuseHorizontal};
    std::string bytes(kFileSize, '\0');
    auto* b = reinterpret_cast<unsigned char*>(bytes.data());
    PutHeader(b, site);
    unsigned char* p = b + kHeaderSize;
    for (std::uint32_t c = 0; c < kValuesPerRecord; ++c)
        if (channel[c]->size() != static_cast<std::size_t>(kSimHours))
            Raise(errInvalidProcCall, "A weather year has 8760 hours.", src);
    for (int k = 0; k < kSimHours; ++k)
        for (std::uint32_t c = 0; c < kValuesPerRecord; ++c, p += 4) {
            const float v = (*channel[c])[static_cast<std::size_t>(k)];
            if (!InRange(v, kValueRange[c].lo, kValueRange[c].hi))
                Raise(errInvalidProcCall, "Hourly weather value out of range.", src);
            PutF32(p, v);
        }
    PutU32(b + kFileSize - 4, Crc32(b, kFileSize - 4));
    return bytes;
}

namespace {

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// What a write may find under the file's name.
enum class Finds { Anything, Nothing, Expected };

// The bytes go to a temporary of a name no other writer can take (two imports of one
// station at once each write their own), are flushed to the disk, and only then take the
// file's name, so that a failure or a crash leaves what was there. The temporary is removed,
// and a file replaced, only through the guard of the folder: never a link or a folder under
// the name, and only the temporary this call wrote.
void WriteThroughTemporary(const std::string& path, std::span<const std::string_view> parts,
                           Finds finds, const std::string& expected = {}) {
    const char* src = "SimWeatherFile";
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string name = target.filename().string();
    const std::string written = "Unable to write " + path;
    const std::string taken = "Another file was written as " + path + " meanwhile; it is kept.";
    win::GuardedFolder guard(folder.string());
    if (!guard.IsOpen()) Raise(errPathFileAccess, written + ": " + guard.Message(), src);
    // The folder the guard resolved (the installation's weather folder may be a link).
    Fd dir(::open(guard.RealPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) Raise(errPathFileAccess, written, src);
    // A writer that replaces a file holds the folder while it compares and renames, so that
    // the file it compared is the one it replaces.
    if (finds == Finds::Expected && ::flock(dir.fd, LOCK_EX) != 0)
        Raise(errPathFileAccess, written, src);
    // A staged name of the one rule, so that a write cut short is litter the sweeps know.
    std::string tempName;
    Fd out(-1);
    for (int attempt = 0; attempt < 100 && out.fd < 0; ++attempt) {
        tempName = win::StagedNameFor(name);
        out.fd = ::openat(dir.fd, tempName.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out.fd < 0 && errno != EEXIST) break;
    }
    if (out.fd < 0) Raise(errPathFileAccess, written, src);
    // The proof that the temporary is this call's own: the file it holds open.
    auto own = [&] {
        struct stat st {};
        win::FileStamp f;
        if (::fstat(out.fd, &st) == 0)
            f = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                 static_cast<std::int64_t>(st.st_size),
                 static_cast<std::int64_t>(st.st_mtim.tv_sec),
                 static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
        return win::WriteProof::SameFile(f);
    };
    auto fail = [&](int code, const std::string& why) {
        (void)guard.Remove(tempName, own());
        Raise(code, why, src);
    };
    for (const std::string_view bytes : parts) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fail(errPathFileAccess, written);
            done += static_cast<std::size_t>(n);
        }
    }
    if (::fchmod(out.fd, 0644) != 0 || ::fsync(out.fd) != 0) fail(errPathFileAccess, written);
    if (finds == Finds::Nothing) {
        // Only where no file is: a year written meanwhile under the name is never replaced.
        const win::GuardResult r = guard.Place(tempName, name, own());
        if (!r)
            fail(r.error == EEXIST ? errFileExists : errPathFileAccess,
                 r.error == EEXIST ? taken : written + ": " + r.message);
    } else {
        if (finds == Finds::Expected) {
            // Only the very file the caller read: a plain file of exactly the expected bytes.
            // (A link or a folder under the name is refused below for what it is.)
            const char kind = guard.KindOf(name);
            if (kind == 0) fail(errFileExists, taken);
            if (kind == 'f') {
                std::ifstream in(path, std::ios::binary);
                const std::string now{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
                if (now != expected) fail(errFileExists, taken);
            }
        }
        const win::GuardResult r = guard.Replace(tempName, name, own());
        if (!r) fail(errPathFileAccess, written + ": " + r.message);
    }
    ::fsync(dir.fd);
}
void WriteThroughTemporary(const std::string& path, const std::string& bytes, Finds finds,
                           const std::string& expected = {}) {
    const std::string_view whole[] = {bytes};
    WriteThroughTemporary(path, whole, finds, expected);
}

}  // namespace

void WriteSimWeatherFile(const std::string& path, const SimWeatherSite& site,
                         const SimWeatherHours& hours) {
    WriteThroughTemporary(path, SimWeatherFileBytes(site, hours), Finds::Anything);
}

void WriteWeatherFileBytes(const std::string& path, const std::string& bytes) {
    WriteThroughTemporary(path, bytes, Finds::Anything);
}

void WriteWeatherFileBytes(const std::string& path, std::span<const std::string_view> parts) {
    WriteThroughTemporary(path, parts, Finds::Anything);
}

void WriteNewSimWeatherFile(const std::string& path, const SimWeatherSite& site,
                            const SimWeatherHours& hours) {
    WriteThroughTemporary(path, SimWeatherFileBytes(site, hours), Finds::Nothing);
}

void ReplaceSimWeatherFile(const std::string& path, const std::string& expected,
                           const SimWeatherSite& site, const SimWeatherHours& hours) {
    WriteThroughTemporary(path, SimWeatherFileBytes(site, hours), Finds::Expected, expected);
}

}  // namespace m44::items
