// Reading one part of a multi-record item (air system, plant, building) from the item's
// JSON document.
#pragma once

#include <nlohmann/json.hpp>

namespace m44::items {

// Fills the part's record from the member `key` of `doc`; without that member the part
// keeps what it holds.
template <class P>
void PartFrom(P& part, const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    if (it != doc.end()) part.Rec().FromJson(*it);
}

}  // namespace m44::items
