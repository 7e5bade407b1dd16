// Skip-table byte search over whole-file buffers with 1-based positions, used for every
// landmark, line end and section header the drawing engine looks for.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace m44::drawing {

// One entry per byte value: how far the window may move when that byte ends it.
using SkipTable = std::array<std::int16_t, 256>;

// Entries m for every byte, then m - j for the pattern's j-th byte (1-based), so the
// last byte of the pattern gets 0 and a repeated byte keeps its last occurrence.
SkipTable BuildSkipTable(std::string_view pattern);

// A read-only view of a buffer addressed by 1-based positions. Position L + 1 and
// beyond read as 0, as the engine's buffers carry one zero byte after the file.
class ByteBuffer {
  public:
    explicit ByteBuffer(std::string_view bytes) : bytes_(bytes) {}
    long Length() const { return static_cast<long>(bytes_.size()); }
    unsigned char At(long pos) const {
        return (pos >= 1 && pos <= Length()) ? static_cast<unsigned char>(bytes_[pos - 1]) : 0;
    }
    // Bytes from..to inclusive (1-based); empty when to < from.
    std::string_view Slice(long from, long to) const {
        if (to < from || from < 1 || to > Length()) return {};
        return bytes_.substr(static_cast<std::size_t>(from - 1),
                             static_cast<std::size_t>(to - from + 1));
    }
    std::string_view Bytes() const { return bytes_; }

    // First match at or after `start` whose last byte lies at or before `limit` (clamped
    // to the length), or 0.
    long FindBytes(std::string_view pattern, const SkipTable& table, long start, long limit) const;
    // The CR of the nearest CR LF that ends before `start`, or 0.
    long FindBytesBack(long start) const;

  private:
    std::string_view bytes_;
};

}  // namespace m44::drawing
