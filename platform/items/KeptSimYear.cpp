// Reading, checking and writing the kept simulation year (the derived sun and solar values).
#include "platform/items/KeptSimYear.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/items/SimWeatherFile.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/ExposureSolar.h"

namespace m44::items {
namespace {

// Turns a year of sun and solar values into the bytes of a sealed file and reads such a file back,
// refusing it whole at the first failed check. Writing goes through KeptParts, which lays out
// header, seven series and seal as views; KeptSimYearBytes joins them and WriteKeptSimYear hands
// them on unjoined. ReadKeptSimYear walks the same Series table, so both sides feed the seal the
// same bytes in the same order. KeptSimYearKey looks at the size and header alone, and Checksum64
// stands apart as the hash for keys.
constexpr char kMagic[8] = {'M', '4', '4', 'K', 'H', 'W', 'K', '\x1A'};
constexpr std::uint16_t kVersion = 4;  // 2, 3: hashes of our own making
// The fields fill it exactly: 8 + 2 + 2 + 4 + 4 + 4 + 8 = 32.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kHours = kSimHours;
constexpr std::size_t kExposures = weather::kExposureCount;
// Three series hold one value an hour and four hold one for each exposure and hour: 26280 + 595680
// = 621960 floats, which makes a file of 32 + 2487840 + 32 = 2487904 bytes.
constexpr std::size_t kValues = kHours * 3 + kHours * kExposures * 4;
constexpr std::size_t kFileSize = kHeaderSize + kValues * 4 + profile::kKeptSealBytes;
// What the seal names as the file's use.
constexpr std::string_view kSealUse = "kept weather year";
// The header spells the size out in plain numbers; a change of hours, exposures or seal length on
// one side only stops the build here.
static_assert(kFileSize == kKeptSimYearBytes);

// The seven series in file order with the length of each.
template <class Year>
auto Series(Year& y) {
    struct Part {
        // Points to const values when the year is const (writing) and to mutable ones otherwise
        // (reading), so one table serves both directions.
        decltype(&y.altitude) values;
        std::size_t count;
    };
    // This order is the file format: moving an entry changes both the layout and what the seal
    // covers, so it calls for a new kVersion.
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
        // Takes v's lowest byte first and pushes it towards the top, which reverses the eight
        // bytes.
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
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more shifted by
    // 24 would reach the sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// The values of a series as the file's little-endian bytes, in place.
void SwapToLittle(SimSolarValues& v) {
    if constexpr (std::endian::native != std::endian::little)
        for (float& f : v) {
            std::uint32_t u = std::bit_cast<std::uint32_t>(f);
            // Reverses the four bytes: 0x11223344 becomes 0x44332211. Applying it twice restores
            // the value, so the same function serves reading and writing.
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

// No value of `v` has all its exponent bits set (an infinity or not a number); eight values
// a step.
bool AllFinite(const float* v, std::size_t n) {
    using Lanes = std::uint32_t __attribute__((vector_size(16)));
    using Flags = std::int32_t __attribute__((vector_size(16)));
    Flags bad{};
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Lanes x, y;
        // memcpy loads the lanes without asking v to be aligned to 16 bytes.
        std::memcpy(&x, v + i, sizeof x);
        std::memcpy(&y, v + i + 4, sizeof y);
        // A lane comparison gives all ones where it holds, and bad gathers these without a branch.
        // Infinity is 0x7F800000 and is caught; the largest finite float, 0x7F7FFFFF, passes.
        bad |= ((x & kExponent) == kExponent) | ((y & kExponent) == kExponent);
    }
    bool ok = (bad[0] | bad[1] | bad[2] | bad[3]) == 0;
    // Takes what is left after the steps of eight. The year's series leave nothing, as 8760 and
    // 148920 are both multiples of 8.
    for (; i < n; ++i) ok &= (std::bit_cast<std::uint32_t>(v[i]) & kExponent) != kExponent;
    return ok;
}

}  // namespace

std::uint64_t Checksum64(const void* bytes, std::size_t n, std::uint64_t state) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t kSeed = 0x6A09E667F3BCC908ull;
    const auto* p = static_cast<const unsigned char*>(bytes);
    // The return value is XORed with the same seed, so passing a result back as state resumes from
    // the exact inner value. Each call ends with its own tail round, so hashing in two calls
    // differs from hashing the joined bytes in one.
    std::uint64_t h = state ^ kSeed;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // Multiplying by an odd constant and folding the high half down can both be undone, so no
        // two states merge within a round.
        h = (h ^ LoadU64(p + i)) * kMul;
        h ^= h >> 32;
    }
    // The count sits in the low byte and up to seven bytes follow above it: with three left, the
    // count 3 fills bits 0 to 7 and the bytes bits 8 to 31. Trailing zero bytes therefore still
    // alter the result.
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
    // The ending is matched in any case but written in capitals: "abchw1.dat" gives "abcHWK.DAT".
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
    // The views point into this object and, on a little-endian machine, into year itself, so year
    // must stay alive and unchanged while they are used.
    KeptParts(std::uint64_t key, const SimSolarYear& year) {
        std::memcpy(head_, kMagic, sizeof kMagic);
        PutU16(head_ + 8, kVersion);
        PutU16(head_ + 10, static_cast<std::uint16_t>(kHeaderSize));
        PutU32(head_ + 12, static_cast<std::uint32_t>(kHours));
        PutU32(head_ + 16, static_cast<std::uint32_t>(kExposures));
        PutU32(head_ + 20, kSimSolarDerivation);
        PutU64(head_ + 24, key);
        profile::KeptSeal seal(kSealUse, key);
        seal.Add(head_, kHeaderSize);
        views_[0] = {reinterpret_cast<const char*>(head_), kHeaderSize};
        std::size_t i = 0;
        for (const auto& part : Series(year)) {
            // The views take their length from part.count, so a shorter vector has to be refused
            // before its data is touched.
            if (part.values->size() != part.count)
                Raise(errInvalidProcCall, "A kept weather year has 8760 hours.", "KeptSimYear");
            const float* v = part.values->data();
            if constexpr (std::endian::native != std::endian::little) {
                swapped_[i].assign(part.values->begin(), part.values->end());
                SwapToLittle(swapped_[i]);
                v = swapped_[i].data();
            }
            const auto* bytes = reinterpret_cast<const unsigned char*>(v);
            seal.Add(bytes, part.count * 4);
            // Slot 0 is the header, so the series land in slots 1 to 7 and the seal in slot 8,
            // while swapped_ is indexed from 0 before the increment.
            views_[++i] = {reinterpret_cast<const char*>(bytes), part.count * 4};
        }
        trailer_ = seal.Value();
        views_[++i] = {reinterpret_cast<const char*>(trailer_.data()), trailer_.size()};
    }
    // A copy's views would still point into the object it was copied from.
    KeptParts(const KeptParts&) = delete;
    KeptParts& operator=(const KeptParts&) = delete;
    std::span<const std::string_view> Views() const { return views_; }

  private:
    unsigned char head_[kHeaderSize];
    SimSolarValues swapped_[7];  // a big-endian machine's file form
    profile::KeptSealValue trailer_{};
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
    // The derivation at offset 20 and the key at offset 24 are not compared, so a file from
    // another derivation still passes as this layout.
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
        // Checked before the series are resized, so a file of the wrong length costs no
        // allocation.
        if (ec || size != kFileSize) return Fail(why, "wrong file size");
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail(why, "cannot open the file");
        unsigned char head[kHeaderSize];
        if (!in.read(reinterpret_cast<char*>(head), kHeaderSize)) return Fail(why, "too short");
        if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return Fail(why, "not a kept year");
        if (!OurHeader(head)) return Fail(why, "another layout");
        // The derivation and the key are checked after the seal: a damaged field is damage.
        // The seal is of the key the header names, so that a file kept for other weather is
        // told as such.
        profile::KeptSeal sum(kSealUse, LoadU64(head + 24));
        sum.Add(head, kHeaderSize);
        bool finite = true;
        for (const auto& part : Series(year)) {
            SimSolarValues& v = *part.values;
            // Added elements are left unset by the allocator; the read below fills them, and a
            // failed read leaves the year partly overwritten.
            v.resize(part.count);
            const auto n = static_cast<std::streamsize>(part.count * 4);
            if (!in.read(reinterpret_cast<char*>(v.data()), n)) return Fail(why, "too short");
            // The seal covers the bytes as they stand in the file, so they are added before
            // SwapToLittle changes them in place.
            sum.Add(reinterpret_cast<const unsigned char*>(v.data()), part.count * 4);
            SwapToLittle(v);
            // The finding is only noted here, so that a damaged file is reported by its seal and
            // not by a value the damage happened to produce.
            finite = AllFinite(v.data(), v.size()) && finite;
        }
        unsigned char trailer[profile::kKeptSealBytes];
        if (!in.read(reinterpret_cast<char*>(trailer), sizeof trailer))
            return Fail(why, "too short");
        if (!sum.Holds(trailer)) return Fail(why, "not written by this program");
        if (!finite) return Fail(why, "a value that is not finite");
        // Comes before the key check because the derivation's version also goes into the key; the
        // other order would blame the weather for a changed derivation.
        if (GetU32(head + 20) != kSimSolarDerivation)
            return Fail(why, "derived by another version");
        if (LoadU64(head + 24) != key) return Fail(why, "kept for other weather");
        return true;
    } catch (...) {  // an allocation failure is still "not kept"
        return Fail(why, "cannot be read");
    }
}

}  // namespace m44::items
