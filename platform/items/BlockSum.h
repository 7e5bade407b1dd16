// The checksum a stored block of results carries beside it, so that a block whose bytes
// changed on the disk (a page zeroed by a write the disk never finished, a flipped byte) is
// found where a database's own check, which looks at its pages' structure only, passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace m44::items {

// CRC-32C (Castagnoli; reflected, initial and final value all ones) of `n` bytes, as
// published ("123456789" gives 0xE3069283). The processor's own instruction where it has
// one, a table otherwise: the same value either way, so a file reads wherever it was written.
std::uint32_t Crc32c(const void* bytes, std::size_t n);
// The same by the table alone (the way of a processor without the instruction).
std::uint32_t Crc32cByTable(const void* bytes, std::size_t n);

// A 64-bit sum of a block's bytes, taken as they pass (a save's write, a load's read) in
// pieces of any size: the sum of the whole does not depend on where the pieces end. The block
// is read as 8-byte little-endian words, the even ones making one CRC-32C and the odd ones
// another (two that the processor runs side by side); the bytes after the last whole word go
// to the lane whose word they would be, and then the length to both. The sum is the first
// CRC in its low half, the second in its high half. So any change confined to 32 bits in a
// row is always found, and a wider one (a zeroed page) touches both lanes.
class BlockSum {
  public:
    // A sum taken by the tables even where the processor has the instruction (the way of a
    // processor without it), to show that both ways give one value.
    static BlockSum ByTable() {
        BlockSum s;
        s.byTable_ = true;
        return s;
    }
    void Add(const void* bytes, std::size_t n);
    std::uint64_t Value() const;
    // The sum as it is stored: eight bytes, little-endian.
    std::string Stored() const;

  private:
    std::uint32_t lane_[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};  // CRCs before their final inversion
    std::uint64_t words_ = 0;                             // whole words taken
    std::uint64_t length_ = 0;
    unsigned char pending_[8] = {};
    std::size_t have_ = 0;  // bytes in pending_
    bool byTable_ = false;
};

}  // namespace m44::items
