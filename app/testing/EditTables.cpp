// Reading an item's stored document, comparing two documents, typing boxes beyond and back.
#include "app/testing/EditTables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/Categories.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/ItemStore.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

namespace m44::qzt::testing {

using nlohmann::json;

json StoredDocument(AppState& state, int category, int index) {
    auto obj = MakeDataObject(state, category);
    items::ItemStore store(obj->Database(), items::Category(category));
    const auto stored = store.Load(obj->DataFile(), index);
    CloseObjectDatabase(*obj);
    if (!stored) throw std::runtime_error("item " + std::to_string(index) + " is not stored");
    return stored->doc;
}

namespace {
void Differences(const json& a, const json& b, const std::string& at, std::string& out) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        if (std::fabs(x - y) > 1e-4 * std::max({1.0, std::fabs(x), std::fabs(y)}))
            out += at + ": " + a.dump() + " became " + b.dump() + "\n";
        return;
    }
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            Differences(it.value(), b.contains(it.key()) ? b.at(it.key()) : json(),
                        at + "/" + it.key(), out);
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) out += at + "/" + it.key() + ": added\n";
        return;
    }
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

std::vector<std::string> TypeEveryRangedBoxBeyondAndBack(forms::Form& form) {
    forms::testing::FormDriver d(form);
    std::vector<std::string> typed;
    // The list is taken first: typing may load or unload controls.
    std::vector<forms::TextBox*> boxes;
    for (forms::Control* c : form.Controls())
        if (auto* box = dynamic_cast<forms::TextBox*>(c)) boxes.push_back(box);
    for (forms::TextBox* box : boxes) {
        if (!box->IsShown() || !box->IsUsable() || box->Locked()) continue;
        std::string beyond;
        if (auto* unit = dynamic_cast<controls::csPintora*>(box)) {
            if (unit->Max() <= unit->Min() || unit->Blanked()) continue;
            beyond = unit->FormatValue(std::floor(unit->Max()) * 10 + 1);
        } else {
            const std::string& tag = box->Tag();
            const auto comma = tag.find(','), slash = tag.find('/');
            if (comma == std::string::npos || (slash != std::string::npos && slash < comma))
                continue;
            const auto max = TryParseNumber(tag.substr(comma + 1, slash - comma - 1));
            if (!max) continue;
            beyond = Format(std::floor(*max) * 10 + 1, "0");
        }
        const std::string was = box->Text();
        d.EnterText(box->Name(), beyond, box->Index());
        d.Tab();
        d.EnterText(box->Name(), was, box->Index());
        d.Tab();
        typed.push_back(box->Name() + "(" + std::to_string(box->Index()) + ")");
    }
    return typed;
}

}  // namespace m44::qzt::testing
