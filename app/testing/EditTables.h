// The tables of the edit rule for editor tests: what an item is stored as (its JSON document
// read from its data file), the differences between two documents, and every ranged box of
// a form typed beyond its range and back.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace m44::qzt {
struct AppState;
}
namespace m44::forms {
class Form;
}

namespace m44::qzt::testing {

// The document item `index` of `category` is stored as; throws when it is not stored.
nlohmann::json StoredDocument(AppState& state, int category, int index);

// One line "<path>: <was> became <now>" per difference; numbers are equal within a relative
// 1e-4 (a value typed back as it is shown may differ from the stored one in its last digits).
std::string DocumentDifferences(const nlohmann::json& was, const nlohmann::json& now);

// Every box of `form` the user can type in now that has an upper limit (a unit box's own,
// the range of a box's tag) is typed beyond it and left with Tab, then typed back as it
// showed and left again, in the order of the form's controls. Each box's own checks run as
// the user's leaving runs them; the boxes typed are returned as "name(index)".
std::vector<std::string> TypeEveryRangedBoxBeyondAndBack(forms::Form& form);

}  // namespace m44::qzt::testing
