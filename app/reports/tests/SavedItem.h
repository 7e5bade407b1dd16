// An item of the project stored the way its editor stores it, for the report tests that
// build their projects item by item.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/db/Engine.h"

namespace m44::qzt::testing {

// Saves `item` under `name` into the index database at `indexDb` (its data in `file`) and
// returns its index; a refused save fails the test.
template <class T>
std::int16_t SaveItemIn(const std::string& indexDb, T& item, const std::string& file,
                        const std::string& name) {
    item.SetDatabase(db::OpenDatabase(indexDb));
    item.SetDataFile(file);
    item.SetName(name);
    EXPECT_TRUE(item.Save());
    item.Database()->Close();
    return item.Index();
}

}  // namespace m44::qzt::testing
