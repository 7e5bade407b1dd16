// Tables keyed by the members of a kind set (the label each member is named by in a list, a
// caption or a report; what each member's box takes), each held by the compiler to its set: a
// member added to the set, or one dropped from it, stops the build until the table names it.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/items/Kinds.h"

namespace m44 {

template <class K>
struct KindLabel {
    K kind;
    const char* label;
};

// Whether `table` (rows with a member `kind`) names every member of its kind set exactly once,
// and nothing else: for a static_assert beside the table.
template <class Row, std::size_t N>
constexpr bool KeysEveryMember(const Row (&table)[N]) {
    using K = decltype(Row::kind);
    if (N != std::size(KindMembers<K>::members)) return false;
    for (K m : KindMembers<K>::members) {
        int named = 0;
        for (const Row& row : table) named += row.kind == m ? 1 : 0;
        if (named != 1) return false;
    }
    return true;
}

// The row of `table` for `kind`; null for a stored code outside the set.
template <class Row, std::size_t N>
constexpr const Row* RowOf(const Row (&table)[N], decltype(Row::kind) kind) {
    for (const Row& row : table)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The label `table` gives `kind`; `unknown` for a stored code outside the set.
template <class K, std::size_t N>
constexpr const char* LabelOf(const KindLabel<K> (&table)[N], K kind, const char* unknown = "") {
    const KindLabel<K>* row = RowOf(table, kind);
    return row ? row->label : unknown;
}

}  // namespace m44
