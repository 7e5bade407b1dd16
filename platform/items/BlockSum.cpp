// The stored blocks' checksum: two CRC-32C lanes over the block's 8-byte words, by the
// processor's CRC instruction (one a word) where it has it, by tables otherwise.
#include "platform/items/BlockSum.h"

#include <array>
#include <bit>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define M44_CRC32C_SSE42 1
#include <nmmintrin.h>
#endif

namespace m44::items {

namespace {

// The little-endian word at `p`: one load on a little-endian machine.
std::uint64_t LoadWord(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

// Slicing-by-8 tables of the reflected Castagnoli polynomial: table k gives a byte's effect
// k bytes further on, so a word costs eight look-ups and no loop over its bits.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr Tables MakeTables() {
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int b = 0; b < 8; ++b) c = (c >> 1) ^ (0x82F63B78u & (0u - (c & 1u)));
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}
constexpr Tables kTables = MakeTables();

std::uint32_t TableByte(std::uint32_t c, unsigned char b) {
    return kTables[0][(c ^ b) & 0xFF] ^ (c >> 8);
}

std::uint32_t TableWord(std::uint32_t c, std::uint64_t w) {
    const std::uint32_t lo = c ^ static_cast<std::uint32_t>(w);
    const auto hi = static_cast<std::uint32_t>(w >> 32);
    return kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^ kTables[5][(lo >> 16) & 0xFF] ^
           kTables[4][lo >> 24] ^ kTables[3][hi & 0xFF] ^ kTables[2][(hi >> 8) & 0xFF] ^
           kTables[1][(hi >> 16) & 0xFF] ^ kTables[0][hi >> 24];
}

std::uint32_t TableBytes(std::uint32_t c, const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) c = TableWord(c, LoadWord(p + i));
    for (; i < n; ++i) c = TableByte(c, p[i]);
    return c;
}

// `pairs` pairs of words from `p`: the first of each to lane a, the second to lane b.
void TablePairs(std::uint32_t& a, std::uint32_t& b, const unsigned char* p, std::size_t pairs) {
    std::uint32_t x = a, y = b;
    for (const unsigned char* end = p + 16 * pairs; p < end; p += 16) {
        x = TableWord(x, LoadWord(p));
        y = TableWord(y, LoadWord(p + 8));
    }
    a = x, b = y;
}

#ifdef M44_CRC32C_SSE42
// The same by the SSE4.2 CRC instruction, which is CRC-32C's reflected step exactly (the
// machine is little-endian, so a word is its eight bytes as they lie).
__attribute__((target("sse4.2"))) std::uint32_t HardwareWord(std::uint32_t c, std::uint64_t w) {
#if defined(__x86_64__)
    return static_cast<std::uint32_t>(_mm_crc32_u64(c, w));
#else
    c = _mm_crc32_u32(c, static_cast<std::uint32_t>(w));
    return _mm_crc32_u32(c, static_cast<std::uint32_t>(w >> 32));
#endif
}

__attribute__((target("sse4.2"))) std::uint32_t HardwareBytes(std::uint32_t c,
                                                              const unsigned char* p,
                                                              std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) c = HardwareWord(c, LoadWord(p + i));
    for (; i < n; ++i) c = _mm_crc32_u8(c, p[i]);
    return c;
}

// Sixteen pairs a turn: the two lanes' instructions do not wait on each other, and the loop's
// own count is paid once in 32 words. The lanes are held in 64 bits (the instruction's
// own width), so no word costs a conversion.
__attribute__((target("sse4.2"))) void HardwarePairs(std::uint32_t& a, std::uint32_t& b,
                                                     const unsigned char* p, std::size_t pairs) {
#if defined(__x86_64__)
    std::uint64_t x = a, y = b;
    const unsigned char* end = p + 16 * pairs;
    for (; end - p >= 256; p += 256) {
#pragma GCC unroll 16
        for (int k = 0; k < 256; k += 16) {
            x = _mm_crc32_u64(x, LoadWord(p + k));
            y = _mm_crc32_u64(y, LoadWord(p + k + 8));
        }
    }
    for (; p < end; p += 16) {
        x = _mm_crc32_u64(x, LoadWord(p));
        y = _mm_crc32_u64(y, LoadWord(p + 8));
    }
    a = static_cast<std::uint32_t>(x), b = static_cast<std::uint32_t>(y);
#else
    for (const unsigned char* end = p + 16 * pairs; p < end; p += 16) {
        a = HardwareWord(a, LoadWord(p));
        b = HardwareWord(b, LoadWord(p + 8));
    }
#endif
}
#endif

struct Kernels {
    std::uint32_t (*word)(std::uint32_t, std::uint64_t);
    std::uint32_t (*bytes)(std::uint32_t, const unsigned char*, std::size_t);
    void (*pairs)(std::uint32_t&, std::uint32_t&, const unsigned char*, std::size_t);
};

constexpr Kernels kTableKernels{TableWord, TableBytes, TablePairs};

const Kernels& Chosen() {
    static const Kernels k = [] {
#ifdef M44_CRC32C_SSE42
        if (__builtin_cpu_supports("sse4.2"))
            return Kernels{HardwareWord, HardwareBytes, HardwarePairs};
#endif
        return kTableKernels;
    }();
    return k;
}

}  // namespace

std::uint32_t Crc32c(const void* bytes, std::size_t n) {
    return ~Chosen().bytes(0xFFFFFFFFu, static_cast<const unsigned char*>(bytes), n);
}

std::uint32_t Crc32cByTable(const void* bytes, std::size_t n) {
    return ~TableBytes(0xFFFFFFFFu, static_cast<const unsigned char*>(bytes), n);
}

void BlockSum::Add(const void* bytes, std::size_t n) {
    const Kernels& k = byTable_ ? kTableKernels : Chosen();
    const auto* p = static_cast<const unsigned char*>(bytes);
    length_ += n;
    auto word = [&](std::uint64_t w) {
        std::uint32_t& lane = lane_[words_ & 1];
        lane = k.word(lane, w);
        ++words_;
    };
    while (have_ > 0 && have_ < 8 && n > 0) {
        pending_[have_++] = *p++;
        --n;
    }
    if (have_ == 8) {
        word(LoadWord(pending_));
        have_ = 0;
    }
    if (n >= 8 && (words_ & 1) != 0) {
        word(LoadWord(p));
        p += 8, n -= 8;
    }
    // The lanes through locals of the kernel: the bytes read may alias the object's own.
    const std::size_t pairs = n / 16;
    k.pairs(lane_[0], lane_[1], p, pairs);
    words_ += 2 * pairs;
    p += 16 * pairs, n -= 16 * pairs;
    if (n >= 8) {
        word(LoadWord(p));
        p += 8, n -= 8;
    }
    for (std::size_t i = 0; i < n; ++i) pending_[have_++] = p[i];
}

std::uint64_t BlockSum::Value() const {
    const Kernels& k = byTable_ ? kTableKernels : Chosen();
    std::uint32_t lane[2] = {lane_[0], lane_[1]};
    lane[words_ & 1] = k.bytes(lane[words_ & 1], pending_, have_);
    for (std::uint32_t& c : lane) c = ~k.word(c, length_);
    return std::uint64_t(lane[0]) | (std::uint64_t(lane[1]) << 32);
}

std::string BlockSum::Stored() const {
    const std::uint64_t v = Value();
    std::string out(8, '\0');
    for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return out;
}

}  // namespace m44::items
