// Reading an item's stored document and comparing two documents.
#include "app/testing/ItemDocuments.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "platform/items/Categories.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/ItemStore.h"

namespace m44::qzt::testing {

using nlohmann::json;

// The data object serves only to name the database and data file of the category; the document
// itself comes from the store, not from the object's own Load.
json StoredDocument(AppState& state, int category, int index) {
    auto obj = MakeDataObject(state, category);
    items::ItemStore store(obj->Database(), items::Category(category));
    const auto stored = store.Load(obj->DataFile(), index);
    // Closed before the check below, so the throw for an item not stored leaves no database open.
    CloseObjectDatabase(*obj);
    if (!stored) throw std::runtime_error("item " + std::to_string(index) + " is not stored");
    return stored->doc;
}

namespace {
void Differences(const json& a, const json& b, const std::string& at, std::string& out) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        // The floor of 1.0 makes the tolerance absolute for small numbers: 0 and 0.00005 are
        // equal, 2000 may move by 0.2.
        if (std::fabs(x - y) > 1e-4 * std::max({1.0, std::fabs(x), std::fabs(y)}))
            out += at + ": " + a.dump() + " became " + b.dump() + "\n";
        return;
    }
    if (a.is_object() && b.is_object()) {
        // A key gone from `b` is compared as null, so it reads "became null"; a stored null that
        // vanished gives no line.
        for (auto it = a.begin(); it != a.end(); ++it)
            Differences(it.value(), b.contains(it.key()) ? b.at(it.key()) : json(),
                        at + "/" + it.key(), out);
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) out += at + "/" + it.key() + ": added\n";
        return;
    }
    // Arrays of different lengths fall through to the last comparison and give one line with both
    // arrays whole.
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            Differences(a[i], b[i], at + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (a != b) out += at + ": " + a.dump() + " became " + b.dump() + "\n";
}
}  // namespace

std::string DocumentDifferences(const json& was, const json& now) {
    std::string out;
    Differences(was, now, "", out);
    return out;
}

}  // namespace m44::qzt::testing
