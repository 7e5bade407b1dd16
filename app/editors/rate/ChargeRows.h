// Taking one row of a utility rate's charge table out of use: the rows in use are always the
// leading ones, and one unchecked row is offered below them until the table is full.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/runtime/Error.h"

namespace m44::editors::rate {

// What became of the table's rows after a removal.
struct RowRemoval {
    bool offeredRowDropped = false;  // the row below the last one in use went away
};

// `rows` holds the rows that exist (the `inUse` rows in use and, while fewer than `maxRows`,
// the offered row below them). Removing `row` moves the rows below it up one place; the last
// row in use becomes the offered row (cleared to `cleared`) and the former offered row goes.
// With a full table and the last row removed the row is cleared in place and nothing goes.
template <class Row>
RowRemoval RemoveChargeRow(std::vector<Row>& rows, int& inUse, int row, const Row& cleared,
                           int maxRows) {
    if (row < 0 || row >= inUse || static_cast<int>(rows.size()) < inUse)
        Raise(errSubscript, "charge row out of range");
    RowRemoval out;
    if (row == maxRows - 1) {
        rows[static_cast<std::size_t>(row)] = cleared;
    } else {
        for (int j = row; j <= inUse - 2; ++j)
            rows[static_cast<std::size_t>(j)] = rows[static_cast<std::size_t>(j + 1)];
        if (inUse<maxRows&& static_cast<int>(rows.size())> inUse) {
            rows.erase(rows.begin() + inUse);
            out.offeredRowDropped = true;
        }
        rows[static_cast<std::size_t>(inUse - 1)] = cleared;
    }
    --inUse;
    return out;
}

}  // namespace m44::editors::rate
