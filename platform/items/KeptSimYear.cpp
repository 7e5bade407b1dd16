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
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string_view>

#include "platform/items/SimWeatherFile.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/ExposureSolar.h"
#include "platform/win/FileGuard.h"

namespace m44::items {
namespace {

constexpr char kMagic[8] = {'M', '4', '4', 'K', 'H', 'W', 'K', '\x1A'};
constexpr std::uint16_t kVersion = 3;  // 2: SipHash-2-4 over every byte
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
void SwapToLittle(SimSolarValues& v) {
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

// SipHash-2-4 taken a word at a time.
class Sip {
  public:
    Sip(std::uint64_t k0, std::uint64_t k1)
        : v0_(k0 ^ 0x736f6d6570736575ull),
          v1_(k1 ^ 0x646f72616e646f6dull),
          v2_(k0 ^ 0x6c7967656e657261ull),
          v3_(k1 ^ 0x7465646279746573ull) {}
    // `n` a whole number of words.
    void Add(const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) AddWord(LoadU64(p + i));
    }
    void AddWord(std::uint64_t m) {
        v3_ ^= m;
        Round();
        Round();
        v0_ ^= m;
        length_ += 8;
    }
    // The hash, with the last `tail` bytes (fewer than eight) of the message.
    std::uint64_t Finish(const unsigned char* tail = nullptr, std::size_t n = 0) {
        std::uint64_t b = static_cast<std::uint64_t>(length_ + n) << 56;
        for (std::size_t j = 0; j < n; ++j) b |= std::uint64_t(tail[j]) << (8 * j);
        v3_ ^= b;
        Round();
        Round();
        v0_ ^= b;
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
    std::uint64_t v0_, v1_, v2_, v3_;
    std::size_t length_ = 0;
};

// The keys of the kept file's hash, derived from the user's secret (KeptYearMacKeys).
struct MacKeys {
    std::array<std::uint64_t, kKeptYearNhWords> nh{};
    std::uint64_t k0 = 0, k1 = 0;
};

// The kept file's keyed hash (KeptYearHash): NH of each block of words, SipHash-2-4 of the
// blocks' values. One multiply for every sixteen bytes, where SipHash-2-4 alone took four
// rounds.
class Mac {
  public:
    explicit Mac(const MacKeys& k) : k_(k), sip_(k.k0, k.k1) {}
    // `n` a whole number of words.
    void Add(const unsigned char* p, std::size_t n) {
        std::size_t i = 0;
        if (half_ && n >= 8) {
            half_ = false;
            Pair(pending_, LoadU64(p));
            i = 8;
        }
        while (n - i >= 16) {
            const std::size_t pairs = std::min((kKeptYearNhWords - at_) / 2, (n - i) / 16);
            const std::uint64_t* k = k_.nh.data() + at_;
            const unsigned char* q = p + i;
            unsigned __int128 sum = sum_;
            for (std::size_t j = 0; j < pairs; ++j)
                sum += static_cast<unsigned __int128>(LoadU64(q + 16 * j) + k[2 * j]) *
                       (LoadU64(q + 16 * j + 8) + k[2 * j + 1]);
            sum_ = sum;
            at_ += 2 * pairs;
            i += 16 * pairs;
            if (at_ == kKeptYearNhWords) EndBlock();
        }
        if (n - i >= 8) {
            pending_ = LoadU64(p + i);
            half_ = true;
        }
        length_ += n;
    }
    // The hash, with the last `n` bytes (fewer than eight) of the message: zeros complete
    // them to a word, a lone last word is paired with a zero word, and the byte count is
    // hashed after the last block.
    std::uint64_t Finish(const unsigned char* tail, std::size_t n) {
        if (n > 0) {
            std::uint64_t w = 0;
            for (std::size_t j = 0; j < n; ++j) w |= std::uint64_t(tail[j]) << (8 * j);
            if (half_) {
                half_ = false;
                Pair(pending_, w);
            } else {
                pending_ = w;
                half_ = true;
            }
        }
        if (half_) Pair(pending_, 0);
        if (at_ > 0) EndBlock();
        sip_.AddWord(length_ + n);
        return sip_.Finish();
    }

  private:
    void Pair(std::uint64_t a, std::uint64_t b) {
        sum_ += static_cast<unsigned __int128>(a + k_.nh[at_]) * (b + k_.nh[at_ + 1]);
        at_ += 2;
        if (at_ == kKeptYearNhWords) EndBlock();
    }
    void EndBlock() {
        sip_.AddWord(static_cast<std::uint64_t>(sum_));
        sip_.AddWord(static_cast<std::uint64_t>(sum_ >> 64));
        sum_ = 0;
        at_ = 0;
    }
    const MacKeys& k_;
    Sip sip_;
    unsigned __int128 sum_ = 0;
    std::size_t at_ = 0;  // the next word's place in its block
    std::uint64_t pending_ = 0;
    bool half_ = false;  // pending_ holds the first word of a pair
    std::size_t length_ = 0;
};

// No value of `v` has all its exponent bits set (an infinity or not a number); eight values
// a step.
bool AllFinite(const float* v, std::size_t n) {
    using Lanes = std::uint32_t __attribute__((vector_size(16)));
    using Flags = std::int32_t __attribute__((vector_size(16)));
    Flags bad{};
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Lanes x, y;
        std::memcpy(&x, v + i, sizeof x);
        std::memcpy(&y, v + i + 4, sizeof y);
        bad |= ((x & kExponent) == kExponent) | ((y & kExponent) == kExponent);
    }
    bool ok = (bad[0] | bad[1] | bad[2] | bad[3]) == 0;
    for (; i < n; ++i) ok &= (std::bit_cast<std::uint32_t>(v[i]) & kExponent) != kExponent;
    return ok;
}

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

// The keys of the kept file's hash under `secret`: each word SipHash-2-4 of a message of its
// own (the file's magic with the letter of its use, and its index) under the secret.
std::shared_ptr<const MacKeys> DeriveKeys(const Secret& secret) {
    const auto word = [&secret](char use, std::uint64_t index) {
        unsigned char m[16];
        std::memcpy(m, kMagic, 7);
        m[7] = static_cast<unsigned char>(use);
        PutU64(m + 8, index);
        Sip h(secret.k0, secret.k1);
        h.Add(m, sizeof m);
        return h.Finish();
    };
    auto keys = std::make_shared<MacKeys>();
    for (std::size_t j = 0; j < kKeptYearNhWords; ++j) keys->nh[j] = word('N', j);
    keys->k0 = word('S', 0);
    keys->k1 = word('S', 1);
    return keys;
}

struct SecretStore {
    std::mutex lock;
    std::string file;                     // empty: the user's
    std::shared_ptr<const MacKeys> keys;  // derived from the secret when it was loaded
};
SecretStore& Store() {
    static SecretStore s;
    return s;
}

std::shared_ptr<const MacKeys> CurrentKeys() {
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.keys) {
        const std::string path = s.file.empty() ? KeptYearSecretFile() : s.file;
        bool missing = false;
        std::optional<Secret> loaded = ReadSecret(path, &missing);
        if (!loaded && missing) loaded = MakeSecret(path);
        if (!loaded) {
            unsigned char b[16];
            RandomBytes(b, sizeof b);
            loaded = FromBytes(b);
        }
        s.keys = DeriveKeys(*loaded);
    }
    return s.keys;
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
    s.keys.reset();
}

std::uint64_t KeptYearHash(const void* bytes, std::size_t n) {
    const auto keys = CurrentKeys();
    const auto* p = static_cast<const unsigned char*>(bytes);
    Mac h(*keys);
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

namespace {
// A kept file as the parts it is written from: the header, the bytes of each series (on a
// little-endian machine the values as held, already in their file form) and the trailer.
class KeptParts {
  public:
    KeptParts(std::uint64_t key, const SimSolarYear& year) {
        std::memcpy(head_, kMagic, sizeof kMagic);
        PutU16(head_ + 8, kVersion);
        PutU16(head_ + 10, static_cast<std::uint16_t>(kHeaderSize));
        PutU32(head_ + 12, static_cast<std::uint32_t>(kHours));
        PutU32(head_ + 16, static_cast<std::uint32_t>(kExposures));
        PutU32(head_ + 20, kSimSolarDerivation);
        PutU64(head_ + 24, key);
        const auto keys = CurrentKeys();
        Mac hash(*keys);
        hash.Add(head_, kHeaderSize);
        views_[0] = {reinterpret_cast<const char*>(head_), kHeaderSize};
        std::size_t i = 0;
        for (const auto& part : Series(year)) {
            if (part.values->size() != part.count)
                Raise(errInvalidProcCall, "A kept weather year has 8760 hours.", "KeptSimYear");
            const float* v = part.values->data();
            if constexpr (std::endian::native != std::endian::little) {
                swapped_[i].assign(part.values->begin(), part.values->end());
                SwapToLittle(swapped_[i]);
                v = swapped_[i].data();
            }
            const auto* bytes = reinterpret_cast<const unsigned char*>(v);
            hash.Add(bytes, part.count * 4);
            views_[++i] = {reinterpret_cast<const char*>(bytes), part.count * 4};
        }
        PutU64(trailer_, hash.Finish(nullptr, 0));
        views_[++i] = {reinterpret_cast<const char*>(trailer_), sizeof trailer_};
    }
    KeptParts(const KeptParts&) = delete;
    KeptParts& operator=(const KeptParts&) = delete;
    std::span<const std::string_view> Views() const { return views_; }

  private:
    unsigned char head_[kHeaderSize];
    SimSolarValues swapped_[7];  // a big-endian machine's file form
    unsigned char trailer_[8];
    std::array<std::string_view, 9> views_;
};
}  // namespace

std::string KeptSimYearBytes(std::uint64_t key, const SimSolarYear& year) {
    const KeptParts parts(key, year);
    std::string bytes;
    bytes.reserve(kFileSize);
    for (const std::string_view part : parts.Views()) bytes.append(part);
    return bytes;
}

void WriteKeptSimYear(const std::string& path, std::uint64_t key, const SimSolarYear& year) {
    const KeptParts parts(key, year);
    WriteWeatherFileBytes(path, parts.Views());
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
        const auto keys = CurrentKeys();
        Mac sum(*keys);
        sum.Add(head, kHeaderSize);
        bool finite = true;
        for (const auto& part : Series(year)) {
            SimSolarValues& v = *part.values;
            v.resize(part.count);
            const auto n = static_cast<std::streamsize>(part.count * 4);
            if (!in.read(reinterpret_cast<char*>(v.data()), n)) return Fail(why, "too short");
            // Every series is a whole number of 8-byte words, so the hash runs on across them.
            sum.Add(reinterpret_cast<const unsigned char*>(v.data()), part.count * 4);
            SwapToLittle(v);
            finite = AllFinite(v.data(), v.size()) && finite;
        }
        unsigned char trailer[8];
        if (!in.read(reinterpret_cast<char*>(trailer), 8)) return Fail(why, "too short");
        if (LoadU64(trailer) != sum.Finish(nullptr, 0))
            return Fail(why, "not written by this program");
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
