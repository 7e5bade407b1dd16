// Reading, checking and writing the kept simulation year (the derived sun and solar values).
#include "platform/items/KeptSimYear.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/items/SimWeatherFile.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/ExposureSolar.h"

namespace m44::items {
namespace {

constexpr char kMagic[8] = {'M', '4', '4', 'K', 'H', 'W', 'K', '\x1A'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kHours = kSimHours;
constexpr std::size_t kExposures = weather::kExposureCount;
constexpr std::size_t kValues = kHours * 3 + kHours * kExposures * 4;
constexpr std::size_t kFileSize = kHeaderSize + kValues * 4 + 16;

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

// Two words and four floats of the file at a time.
typedef std::uint64_t Words2 __attribute__((vector_size(16)));
typedef std::uint32_t Floats4 __attribute__((vector_size(16)));
typedef std::int32_t Mask4 __attribute__((vector_size(16)));

// The file's check: two running sums of its 8-byte words, the second summing the first's
// running values, so that a change of any one word, and an exchange of two different words,
// changes it. With `finite`, the same pass clears it when one of the floats the words hold
// is not finite (all its exponent bits set).
struct FileSum {
    std::uint64_t a = 1, b = 0;

    // `n` is a whole number of words.
    void Add(const unsigned char* p, std::size_t n, bool* finite = nullptr) {
        std::size_t i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            bool unused = true;
            i = finite ? Lanes<true>(p, n / 32, *finite) : Lanes<false>(p, n / 32, unused);
        }
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t w = LoadU64(p + i);
            a += w;
            b += a;
            if (finite && ((static_cast<std::uint32_t>(w) & kExponent) == kExponent ||
                           (static_cast<std::uint32_t>(w >> 32) & kExponent) == kExponent))
                *finite = false;
        }
    }

  private:
    // The sums over `blocks` blocks of four words, each word in a lane of its own (lane l of
    // block q is word j = 4q + l, l = 1..4). For m = 4 * blocks words, with A_l the sum of
    // lane l's words and B_l the sum of A_l's running values,
    //   a' = a + A1 + A2 + A3 + A4,
    //   b' = b + m a + sum over j of (m - j + 1) w_j
    //      = b + m a + 4 (B1 + B2 + B3 + B4) - (A2 + 2 A3 + 3 A4),
    // the very sums of the one-word loop (modulo 2^64). Returns the bytes taken.
    template <bool kFinite>
    std::size_t Lanes(const unsigned char* p, std::size_t blocks, bool& finite) {
        Words2 a12{}, a34{}, b12{}, b34{};
        Mask4 bad{};
        const Floats4 e = {kExponent, kExponent, kExponent, kExponent};
        for (std::size_t q = 0; q < blocks; ++q, p += 32) {
            Words2 x12, x34;
            std::memcpy(&x12, p, 16);
            std::memcpy(&x34, p + 16, 16);
            a12 += x12;
            a34 += x34;
            b12 += a12;
            b34 += a34;
            if constexpr (kFinite) {
                Floats4 f12, f34;
                std::memcpy(&f12, p, 16);
                std::memcpy(&f34, p + 16, 16);
                bad |= (f12 & e) == e;
                bad |= (f34 & e) == e;
            }
        }
        const std::uint64_t m = 4 * blocks;
        b += m * a + 4 * (b12[0] + b12[1] + b34[0] + b34[1]) - (a12[1] + 2 * a34[0] + 3 * a34[1]);
        a += a12[0] + a12[1] + a34[0] + a34[1];
        if constexpr (kFinite)
            if (bad[0] | bad[1] | bad[2] | bad[3]) finite = false;
        return 32 * blocks;
    }
};
}  // namespace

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
    PutU64(b + 24, key);
    unsigned char* at = b + kHeaderSize;
    FileSum sum;
    sum.Add(b, kHeaderSize);
    for (const auto& part : Series(year)) {
        if (part.values->size() != part.count)
            Raise(errInvalidProcCall, "A kept weather year has 8760 hours.", "KeptSimYear");
        unsigned char* const from = at;
        for (const float v : *part.values) {
            PutU32(at, std::bit_cast<std::uint32_t>(v));
            at += 4;
        }
        sum.Add(from, part.count * 4);
    }
    PutU64(at, sum.a);
    PutU64(at + 8, sum.b);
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
           GetU32(head + 16) == kExposures && GetU32(head + 20) == 0;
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
        // The key is checked after the checksum: a damaged key is damage, not another year.
        FileSum sum;
        sum.Add(head, kHeaderSize);
        bool finite = true;
        for (const auto& part : Series(year)) {
            std::vector<float>& v = *part.values;
            v.resize(part.count);
            const auto n = static_cast<std::streamsize>(part.count * 4);
            if (!in.read(reinterpret_cast<char*>(v.data()), n)) return Fail(why, "too short");
            // Every series is a whole number of 8-byte words, so the sum runs on across them;
            // a value is not finite when its exponent bits are all set.
            sum.Add(reinterpret_cast<const unsigned char*>(v.data()), part.count * 4, &finite);
            SwapToLittle(v);
        }
        unsigned char trailer[16];
        if (!in.read(reinterpret_cast<char*>(trailer), 16)) return Fail(why, "too short");
        if (LoadU64(trailer) != sum.a || LoadU64(trailer + 8) != sum.b)
            return Fail(why, "checksum mismatch");
        if (!finite) return Fail(why, "a value that is not finite");
        if (LoadU64(head + 24) != key) return Fail(why, "kept for other weather");
        return true;
    } catch (...) {  // an allocation failure is still "not kept"
        return Fail(why, "cannot be read");
    }
}

}  // namespace m44::items
