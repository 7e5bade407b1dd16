// Reading, checking and writing the kept simulation year (the derived sun and solar values).
#include "platform/items/KeptSimYear.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>

#include "platform/items/SimWeatherFile.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/ExposureSolar.h"
#include "platform/win/FileGuard.h"

namespace m44::items {
namespace {

constexpr char kMagic[8] = {'M', '4', '4', 'K', 'H', 'W', 'K', '\x1A'};
constexpr std::uint16_t kVersion = 2;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kHours = kSimHours;
constexpr std::size_t kExposures = weather::kExposureCount;
constexpr std::size_t kValues = kHours * 3 + kHours * kExposures * 4;
constexpr std::size_t kFileSize = kHeaderSize + kValues * 4 + 8;
static_assert(kFileSize == kKeptSimYearBytes);

// The seven series in file order with the length of each.
template <class Year>
auto Series(Year& y) {
    struct Part {
        decltype(&y.altitude) values;
        std::size_t count;
    };
    return std::array<Part, 7>{{{&y.altitude, kHours},
                                {&y.azimuth, kHours},
                                {&y.directNormal, kHours},
                                {&y.diffuse, kHours * kExposures},
                                {&y.total, kHours * kExposures},
                                {&y.beamTransmitted, kHours * kExposures},
                                {&y.beamAbsorbed, kHours * kExposures}}};
}

std::uint64_t LoadU64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native != std::endian::little) {
        std::uint64_t r = 0;
        for (int i = 0; i < 8; ++i) r = r << 8 | ((v >> (8 * i)) & 0xFFu);
        v = r;
    }
    return v;
}
void PutU64(unsigned char* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
std::uint32_t GetU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// The values of a series as the file's little-endian bytes, in place.
void SwapToLittle(std::vector<float>& v) {
    if constexpr (std::endian::native != std::endian::little)
        for (float& f : v) {
            std::uint32_t u = std::bit_cast<std::uint32_t>(f);
            u = (u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24);
            f = std::bit_cast<float>(u);
        }
}

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

}  // namespace

namespace {
constexpr std::uint32_t kExponent = 0x7F800000u;

std::uint64_t Rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// SipHash-2-4 taken a word at a time, so that a file's series are hashed as they are read,
// with no copy of the bytes.
class Sip {
  public:
    Sip(std::uint64_t k0, std::uint64_t k1)
        : v0_(k0 ^ 0x736f6d6570736575ull),
          v1_(k1 ^ 0x646f72616e646f6dull),
          v2_(k0 ^ 0x6c7967656e657261ull),
          v3_(k1 ^ 0x7465646279746573ull) {}
    // `n` a whole number of words. With `finite`, the same pass clears it when one of the
    // floats the words hold is not finite (all its exponent bits set).
    void Add(const unsigned char* p, std::size_t n, bool* finite = nullptr) {
        bool allFinite = true;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            const std::uint64_t w = LoadU64(p + i);
            Word(w);
            allFinite &= (static_cast<std::uint32_t>(w) & kExponent) != kExponent;
            allFinite &= (static_cast<std::uint32_t>(w >> 32) & kExponent) != kExponent;
        }
        if (finite && !allFinite) *finite = false;
        length_ += n;
    }
    // The hash, with the last `tail` bytes (fewer than eight) of the message.
    std::uint64_t Finish(const unsigned char* tail = nullptr, std::size_t n = 0) {
        std::uint64_t b = static_cast<std::uint64_t>(length_ + n) << 56;
        for (std::size_t j = 0; j < n; ++j) b |= std::uint64_t(tail[j]) << (8 * j);
        Word(b);
        v2_ ^= 0xff;
        for (int r = 0; r < 4; ++r) Round();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

  private:
    void Round() {
        v0_ += v1_;
        v1_ = Rotl(v1_, 13) ^ v0_;
        v0_ = Rotl(v0_, 32);
        v2_ += v3_;
        v3_ = Rotl(v3_, 16) ^ v2_;
        v0_ += v3_;
        v3_ = Rotl(v3_, 21) ^ v0_;
        v2_ += v1_;
        v1_ = Rotl(v1_, 17) ^ v2_;
        v2_ = Rotl(v2_, 32);
    }
    void Word(std::uint64_t m) {
        v3_ ^= m;
        Round();
        Round();
        v0_ ^= m;
    }
    std::uint64_t v0_, v1_, v2_, v3_;
    std::size_t length_ = 0;
};

// ---- The secret of the kept years' hashes.
struct Secret {
    std::uint64_t k0 = 0, k1 = 0;
};

void RandomBytes(unsigned char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::getrandom(out + got, n - got, 0);
        if (r > 0) {
            got += static_cast<std::size_t>(r);
        } else if (r < 0 && errno != EINTR) {
            std::random_device rd;  // no getrandom: the library's own source of the system
            for (; got < n; ++got) out[got] = static_cast<unsigned char>(rd());
        }
    }
}

Secret FromBytes(const unsigned char (&b)[16]) { return {LoadU64(b), LoadU64(b + 8)}; }

// The secret held in `path`: a plain file of this user's, of 16 bytes, that no one else may
// read or write.
std::optional<Secret> ReadSecret(const std::string& path, bool* missing = nullptr) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (missing) *missing = fd < 0 && errno == ENOENT;
    if (fd < 0) return std::nullopt;
    struct stat st {};
    unsigned char b[16];
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & 077) == 0 && st.st_size == 16 &&
                    ::pread(fd, b, sizeof b, 0) == static_cast<ssize_t>(sizeof b);
    ::close(fd);
    if (!ok) return std::nullopt;
    return FromBytes(b);
}

// Makes the secret at `path` when there is none: written whole under a fresh name and put in
// place only where no file has the name, so that of two programs making it at once both use
// the one that took it.
std::optional<Secret> MakeSecret(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    win::StagedFile staged(path);
    const int fd = staged.Create(0600);  // the user's alone
    if (fd < 0) return std::nullopt;
    unsigned char b[16];
    RandomBytes(b, sizeof b);
    const bool written =
        ::write(fd, b, sizeof b) == static_cast<ssize_t>(sizeof b) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !staged.Seal() || !staged.Commit(false)) (void)staged.Discard();
    return ReadSecret(path);
}

struct SecretStore {
    std::mutex lock;
    std::string file;  // empty: the user's
    std::optional<Secret> loaded;
};
SecretStore& Store() {
    static SecretStore s;
    return s;
}

Secret CurrentSecret() {
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.loaded) {
        const std::string path = s.file.empty() ? KeptYearSecretFile() : s.file;
        bool missing = false;
        s.loaded = ReadSecret(path, &missing);
        if (!s.loaded && missing) s.loaded = MakeSecret(path);
        if (!s.loaded) {
            unsigned char b[16];
            RandomBytes(b, sizeof b);
            s.loaded = FromBytes(b);
        }
    }
    return *s.loaded;
}
}  // namespace

std::uint64_t SipHash24(const unsigned char (&key)[16], const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    Sip h(LoadU64(key), LoadU64(key + 8));
    const std::size_t whole = n / 8 * 8;
    h.Add(p, whole);
    return h.Finish(p + whole, n - whole);
}

std::string KeptYearSecretFile() {
    return (profile::DefaultConfigHome() / std::string(profile::kSettingsFolderName) /
            "kept-year.key")
        .string();
}

void UseKeptYearSecretFile(const std::string& path) {
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    s.file = path;
    s.loaded.reset();
}

std::uint64_t KeptYearHash(const void* bytes, std::size_t n) {
    const Secret k = CurrentSecret();
    const auto* p = static_cast<const unsigned char*>(bytes);
    Sip h(k.k0, k.k1);
    const std::size_t whole = n / 8 * 8;
    h.Add(p, whole);
    return h.Finish(p + whole, n - whole);
}

std::uint64_t Checksum64(const void* bytes, std::size_t n, std::uint64_t state) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t kSeed = 0x6A09E667F3BCC908ull;
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint64_t h = state ^ kSeed;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        h = (h ^ LoadU64(p + i)) * kMul;
        h ^= h >> 32;
    }
    std::uint64_t tail = n - i;  // the length of a short last word is part of it
    for (std::size_t j = 0; i + j < n; ++j) tail |= std::uint64_t(p[i + j]) << (8 * (j + 1));
    h = (h ^ tail) * kMul;
    h ^= h >> 29;
    return h ^ kSeed;
}

std::string SimKeptYearBeside(const std::string& hourlyFile) {
    std::filesystem::path p(hourlyFile);
    std::string name = p.filename().string();
    const std::string tail = "HW1.DAT";
    if (name.size() >= tail.size() && UCase(name.substr(name.size() - tail.size())) == tail)
        name = name.substr(0, name.size() - tail.size()) + "HWK.DAT";
    else
        name = p.stem().string() + ".hwk";
    return (p.parent_path() / name).string();
}

std::string KeptSimYearBytes(std::uint64_t key, const SimSolarYear& year) {
    std::string bytes(kFileSize, '\0');
    auto* b = reinterpret_cast<unsigned char*>(bytes.data());
    std::memcpy(b, kMagic, sizeof kMagic);
    PutU16(b + 8, kVersion);
    PutU16(b + 10, static_cast<std::uint16_t>(kHeaderSize));
    PutU32(b + 12, static_cast<std::uint32_t>(kHours));
    PutU32(b + 16, static_cast<std::uint32_t>(kExposures));
    PutU32(b + 20, kSimSolarDerivation);
    PutU64(b + 24, key);
    unsigned char* at = b + kHeaderSize;
    for (const auto& part : Series(year)) {
        if (part.values->size() != part.count)
            Raise(errInvalidProcCall, "A kept weather year has 8760 hours.", "KeptSimYear");
        for (const float v : *part.values) {
            PutU32(at, std::bit_cast<std::uint32_t>(v));
            at += 4;
        }
    }
    PutU64(at, KeptYearHash(b, kFileSize - 8));
    return bytes;
}

void WriteKeptSimYear(const std::string& path, std::uint64_t key, const SimSolarYear& year) {
    WriteWeatherFileBytes(path, KeptSimYearBytes(key, year));
}

namespace {
// The header as this program writes it, whatever its key.
bool OurHeader(const unsigned char* head) {
    return std::memcmp(head, kMagic, sizeof kMagic) == 0 && (head[8] | head[9] << 8) == kVersion &&
           (head[10] | head[11] << 8) == kHeaderSize && GetU32(head + 12) == kHours &&
           GetU32(head + 16) == kExposures;
}
}  // namespace

std::uint64_t KeptSimYearKey(const std::string& path) {
    try {
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) != kFileSize || ec) return 0;
        std::ifstream in(path, std::ios::binary);
        unsigned char head[kHeaderSize];
        if (!in.read(reinterpret_cast<char*>(head), kHeaderSize) || !OurHeader(head)) return 0;
        return LoadU64(head + 24);
    } catch (...) {
        return 0;
    }
}

bool ReadKeptSimYear(const std::string& path, std::uint64_t key, SimSolarYear& year,
                     std::string* why) {
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return Fail(why, "no such file");
        const auto size = std::filesystem::file_size(path, ec);
        if (ec || size != kFileSize) return Fail(why, "wrong file size");
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail(why, "cannot open the file");
        unsigned char head[kHeaderSize];
        if (!in.read(reinterpret_cast<char*>(head), kHeaderSize)) return Fail(why, "too short");
        if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return Fail(why, "not a kept year");
        if (!OurHeader(head)) return Fail(why, "another layout");
        // The derivation and the key are checked after the hash: a damaged field is damage.
        const Secret secret = CurrentSecret();
        Sip sum(secret.k0, secret.k1);
        sum.Add(head, kHeaderSize);
        bool finite = true;
        for (const auto& part : Series(year)) {
            std::vector<float>& v = *part.values;
            v.resize(part.count);
            const auto n = static_cast<std::streamsize>(part.count * 4);
            if (!in.read(reinterpret_cast<char*>(v.data()), n)) return Fail(why, "too short");
            // Every series is a whole number of 8-byte words, so the hash runs on across them;
            // a value is not finite when its exponent bits are all set.
            sum.Add(reinterpret_cast<const unsigned char*>(v.data()), part.count * 4, &finite);
            SwapToLittle(v);
        }
        unsigned char trailer[8];
        if (!in.read(reinterpret_cast<char*>(trailer), 8)) return Fail(why, "too short");
        if (LoadU64(trailer) != sum.Finish()) return Fail(why, "not written by this program");
        if (!finite) return Fail(why, "a value that is not finite");
        if (GetU32(head + 20) != kSimSolarDerivation)
            return Fail(why, "derived by another version");
        if (LoadU64(head + 24) != key) return Fail(why, "kept for other weather");
        return true;
    } catch (...) {  // an allocation failure is still "not kept"
        return Fail(why, "cannot be read");
    }
}

}  // namespace m44::items
