// Small helpers the plant editor's source files share.
#pragma once

#include <cstddef>

#include "app/input/GridHelpers.h"
#include "platform/runtime/Convert.h"

namespace m44::editors::plant_detail {

// A cell of an editor array read as a number; a Null or missing cell reads 0.
inline float Cell(const app::GridArray& a, std::size_t r, int c) {
    if (r >= a.size() || c < 0 || static_cast<std::size_t>(c) >= a[r].size() || !a[r][c])
        return 0.0f;
    return static_cast<float>(ParseNumber(*a[r][c]));
}

}  // namespace m44::editors::plant_detail
