// The stored blocks' checksum: one multiply and one shift a word, in four lanes that the
// processor runs side by side (word i goes to lane i mod 4), joined at the end.
#include "platform/items/BlockSum.h"

#include <bit>
#include <cstring>

namespace m44::items {

namespace {
constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;

// The little-endian word at `p`: one load on a little-endian machine.
std::uint64_t LoadWord(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * kMul;
    return h ^ (h >> 32);
}
}  // namespace

void BlockSum::Word(std::uint64_t w) {
    std::uint64_t& h = h_[words_ & 3];
    h = Mix(h, w);
    ++words_;
}

void BlockSum::Add(const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    length_ += n;
    while (have_ > 0 && have_ < 8 && n > 0) {
        pending_[have_++] = *p++;
        --n;
    }
    if (have_ == 8) {
        Word(LoadWord(pending_));
        have_ = 0;
    }
    std::size_t i = 0;
    for (; i + 8 <= n && (words_ & 3) != 0; i += 8) Word(LoadWord(p + i));
    // Four words at a time, the lanes in locals: the bytes read may alias the object's own,
    // so members would be stored and loaded again at every word.
    std::uint64_t a = h_[0], b = h_[1], c = h_[2], d = h_[3];
    const std::size_t from = i;
    for (; i + 32 <= n; i += 32) {
        a = Mix(a, LoadWord(p + i));
        b = Mix(b, LoadWord(p + i + 8));
        c = Mix(c, LoadWord(p + i + 16));
        d = Mix(d, LoadWord(p + i + 24));
    }
    h_[0] = a, h_[1] = b, h_[2] = c, h_[3] = d;
    words_ += (i - from) / 8;
    for (; i + 8 <= n; i += 8) Word(LoadWord(p + i));
    for (; i < n; ++i) pending_[have_++] = p[i];
}

std::uint64_t BlockSum::Value() const {
    std::uint64_t tail = 0;
    for (std::size_t j = 0; j < have_; ++j) tail |= std::uint64_t(pending_[j]) << (8 * j);
    // Each lane goes through a bijection of the joined state, so a change of one lane's
    // state (of any one word) changes the sum.
    std::uint64_t h = kMul;
    for (const std::uint64_t lane : h_) h = Mix(h, lane);
    h = Mix(h, tail);
    return Mix(h, length_);
}

std::string BlockSum::Stored() const {
    const std::uint64_t v = Value();
    std::string out(8, '\0');
    for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return out;
}

}  // namespace m44::items
