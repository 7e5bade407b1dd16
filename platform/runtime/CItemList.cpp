// The ordered item list.
#include "platform/runtime/CItemList.h"

#include <algorithm>

#include "platform/runtime/Error.h"

namespace m44 {

void CItemList::RemoveDuplicates() {
    std::vector<Entry> kept;
    kept.reserve(items_.size());
    for (auto& v : items_)
        if (std::find(kept.begin(), kept.end(), v) == kept.end()) kept.push_back(v);
    items_ = std::move(kept);
}

const CItemList::Entry& CItemList::At(long position) const {
    if (position < 1 || position > Count()) Raise(errSubscript, {}, "CItemList");
    return items_[static_cast<std::size_t>(position - 1)];
}

long CItemList::Item(long position) const {
    const Entry& e = At(position);
    if (e.isText) Raise(errTypeMismatch, {}, "CItemList");
    return e.number;
}

const std::string& CItemList::Text(long position) const { return At(position).text; }

}  // namespace m44
