// The query that selects the index rows of the items of a report request's item list.
#pragma once

#include <string>
#include <vector>

#include "platform/db/Value.h"
#include "platform/runtime/CItemList.h"

namespace m44::simcontrol {

// The list itself lives in the runtime; simulation control names it as its own.
using m44::CItemList;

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
