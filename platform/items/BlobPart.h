// One block of large results stored beside an item's record, under a part name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace m44::items {

// The block is `bytes` followed by `tail`, a view of memory that lasts through the save: a
// year of hourly values goes to the file without being copied into one string first.
struct BlobPart {
    std::string name;
    std::string bytes;
    std::string_view tail = {};
};
using BlobParts = std::vector<BlobPart>;

}  // namespace m44::items
