// The list of selected item indexes a report request hands to simulation control, and the
// query that selects the index rows of the listed items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace m44::simcontrol {

// Item indexes in the order they were added; a position runs from FirstIndex to LastIndex.
// An index may stand more than once.
class CItemList {
  public:
    void Add(long item) { items_.push_back(item); }
    // Keeps the first occurrence of each index, in list order.
    void RemoveDuplicates();
    long Count() const { return static_cast<long>(items_.size()); }
    long FirstIndex() const { return 1; }
    long LastIndex() const { return Count(); }
    // The item at a 1-based position; the subscript error outside 1..Count.
    long Item(std::int16_t position) const;
    void Clear() { items_.clear(); }

  private:
    std::vector<long> items_;
};

// A query with its bound values: the items of a list never enter the text.
struct BoundQuery {
    std::string sql;
    std::vector<db::Value> params;
};

// Selects the rows of `table` whose `keyField` equals one of the list's items, the
// conditions joined by `joiner` (" OR "); `allFields` selects every field, else the key only.
// Table and key are the caller's own constants; an empty list selects no row.
BoundQuery BuildSelectSql(const std::string& table, const std::string& keyField,
                          const CItemList& list, const std::string& joiner, bool allFields);

}  // namespace m44::simcontrol
