// The checksum a stored block of results carries beside it, so that a block whose bytes
// changed on the disk (a page zeroed by a write the disk never finished, a flipped byte) is
// found where a database's own check, which looks at its pages' structure only, passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace m44::items {

// A 64-bit sum of a block's bytes, taken as they pass (a save's write, a load's read) in
// pieces of any size: the sum of the whole does not depend on where the pieces end. Each
// 8-byte word goes through a bijection of its lane's state, and each lane through one of the
// sum, so a change confined to one word always changes it; the length is part of it.
class BlockSum {
  public:
    void Add(const void* bytes, std::size_t n);
    std::uint64_t Value() const;
    // The sum as it is stored: eight bytes, little-endian.
    std::string Stored() const;

  private:
    void Word(std::uint64_t w);
    std::uint64_t h_[4] = {0x6A09E667F3BCC908ull, 0xBB67AE8584CAA73Bull, 0x3C6EF372FE94F82Bull,
                           0xA54FF53A5F1D36F1ull};
    std::uint64_t words_ = 0;  // whole words taken
    std::uint64_t length_ = 0;
    unsigned char pending_[8] = {};
    std::size_t have_ = 0;  // bytes in pending_
};

}  // namespace m44::items
