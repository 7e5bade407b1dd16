// What an item is stored as, for tests that compare an item before and after an edit: its
// JSON document read from its data file, and the differences between two documents.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace m44::qzt {
struct AppState;
}

namespace m44::qzt::testing {

// The document item `index` of `category` is stored as; throws when it is not stored.
nlohmann::json StoredDocument(AppState& state, int category, int index);

// One line "<path>: <was> became <now>" per difference; numbers are equal within a relative
// 1e-4 (a value typed back as it is shown may differ from the stored one in its last digits).
std::string DocumentDifferences(const nlohmann::json& was, const nlohmann::json& now);

}  // namespace m44::qzt::testing
