// The item list of a report request and its select query.
#include "engines/sim_control/CItemList.h"

#include <algorithm>

#include "platform/runtime/Error.h"

namespace m44::simcontrol {

void CItemList::RemoveDuplicates() {
    std::vector<long> kept;
    kept.reserve(items_.size());
    for (long v : items_)
        if (std::find(kept.begin(), kept.end(), v) == kept.end()) kept.push_back(v);
    items_ = std::move(kept);
}

long CItemList::Item(std::int16_t position) const {
    if (position < 1 || position > Count()) Raise(errSubscript, {}, "CItemList");
    return items_[static_cast<std::size_t>(position - 1)];
}

BoundQuery BuildSelectSql(const std::string& table, const std::string& keyField,
                          const CItemList& list, const std::string& joiner, bool allFields) {
    BoundQuery q;
    q.sql = std::string("SELECT ") + (allFields ? "*" : keyField) + " FROM " + table + " WHERE ";
    if (list.Count() == 0) {
        q.sql += "1 = 0";
        return q;
    }
    for (long i = 1; i <= list.Count(); ++i) {
        if (i > 1) q.sql += joiner;
        q.sql += keyField + " = ?";
        q.params.emplace_back(list.Item(static_cast<std::int16_t>(i)));
    }
    return q;
}

}  // namespace m44::simcontrol
