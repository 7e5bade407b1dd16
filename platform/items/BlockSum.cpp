// The stored blocks' checksum: one multiply and one shift a word.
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

void BlockSum::Word(std::uint64_t w) { h_ = Mix(h_, w); }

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
    // The state in a local: the bytes read may alias the object's own, so a member would be
    // stored and loaded again at every word.
    std::uint64_t h = h_;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) h = Mix(h, LoadWord(p + i));
    h_ = h;
    for (; i < n; ++i) pending_[have_++] = p[i];
}

std::uint64_t BlockSum::Value() const {
    BlockSum s = *this;
    std::uint64_t tail = 0;
    for (std::size_t j = 0; j < s.have_; ++j) tail |= std::uint64_t(s.pending_[j]) << (8 * j);
    s.Word(tail);
    s.Word(s.length_);
    return s.h_;
}

std::string BlockSum::Stored() const {
    const std::uint64_t v = Value();
    std::string out(8, '\0');
    for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return out;
}

}  // namespace m44::items
