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

namespace {
// The range a box declares: a unit box's own, else its tag's "min,max[/...]".
bool BoxRange(forms::TextBox& box, double& min, double& max) {
    if (auto* unit = dynamic_cast<controls::csPintora*>(&box)) {
        if (unit->Max() <= unit->Min() || unit->Blanked()) return false;
        min = unit->Min();
        max = unit->Max();
        return true;
    }
    const std::string& tag = box.Tag();
    const auto comma = tag.find(','), slash = tag.find('/');
    if (comma == std::string::npos || (slash != std::string::npos && slash < comma)) return false;
    const auto lo = TryParseNumber(tag.substr(0, comma));
    const auto hi = TryParseNumber(tag.substr(comma + 1, slash - comma - 1));
    if (!lo || !hi || *hi <= *lo) return false;
    min = *lo;
    max = *hi;
    return true;
}
}  // namespace

std::vector<std::string> TypeEveryRangedBoxWithin(forms::Form& form) {
    forms::testing::FormDriver d(form);
    std::vector<std::string> typed;
    std::vector<forms::TextBox*> boxes;
    for (forms::Control* c : form.Controls())
        if (auto* box = dynamic_cast<forms::TextBox*>(c)) boxes.push_back(box);
    for (forms::TextBox* box : boxes) {
        if (!box->IsShown() || !box->IsUsable() || box->Locked()) continue;
        double min = 0, max = 0;
        if (!BoxRange(*box, min, max)) continue;
        const double v = std::round(min + 0.37 * (max - min));
        auto* unit = dynamic_cast<controls::csPintora*>(box);
        const std::string text = unit ? unit->FormatValue(v) : Format(v, "0");
        const std::string was = box->Text();
        if (text == was) continue;
        d.EnterText(box->Name(), text, box->Index());
        d.Tab();
        if (d.IsRed(box->Name(), box->Index())) {
            d.EnterText(box->Name(), was, box->Index());
            d.Tab();
            continue;
        }
        typed.push_back(box->Name() + "(" + std::to_string(box->Index()) + ")");
    }
    return typed;
}

std::string Choice::Describe() const {
    std::string out;
    for (const auto& [name, index] : controls) {
        if (!out.empty()) out += "/";
        out += name + (index >= 0 ? "(" + std::to_string(index) + ")" : "");
    }
    if (!tabControl.empty()) out += " on " + tabControl + " tab " + std::to_string(tab);
    for (const ChoiceStep& step : path)
        out += " after " + step.choice.Describe() + "=" + std::to_string(step.option);
    return out;
}

namespace {
forms::Control* Named(forms::Form& form, const std::string& name, int index) {
    for (forms::Control* c : form.Controls())
        if (c->Name() == name && c->Index() == index) return c;
    return nullptr;
}

// The choices shown and usable now, beside those already found.
void CollectShown(forms::Form& form, const std::string& tabControl, int tab,
                  std::vector<Choice>& out) {
    auto known = [&](forms::Control* c) {
        for (const Choice& k : out)
            for (const auto& [name, index] : k.controls)
                if (name == c->Name() && index == c->Index()) return true;
        return false;
    };
    for (forms::Control* c : form.Controls()) {
        if (!c->IsShown() || !c->IsUsable() || known(c)) continue;
        Choice k;
        k.tabControl = tabControl;
        k.tab = tab;
        if (auto* list = dynamic_cast<forms::ComboBox*>(c)) {
            if (list->Style() != forms::vbComboDropDownList || list->Locked() ||
                list->ListCount() < 2)
                continue;
            k.kind = Choice::List;
            k.controls.emplace_back(c->Name(), c->Index());
        } else if (dynamic_cast<forms::CheckBox*>(c)) {
            k.kind = Choice::Check;
            k.controls.emplace_back(c->Name(), c->Index());
        } else if (auto* option = dynamic_cast<forms::OptionButton*>(c)) {
            // The group: the option buttons of the same container and tab.
            k.kind = Choice::Options;
            for (forms::Control* o : form.Controls())
                if (auto* other = dynamic_cast<forms::OptionButton*>(o);
                    other && other->Container() == option->Container() &&
                    other->ContainerTab() == option->ContainerTab())
                    k.controls.emplace_back(o->Name(), o->Index());
            if (k.controls.size() < 2) continue;
        } else {
            continue;
        }
        out.push_back(std::move(k));
    }
}
}  // namespace

namespace {
// The choices shown and usable on every page of `form`, beside those already in `out`.
void CollectEveryPage(forms::Form& form, std::vector<Choice>& out) {
    CollectShown(form, "", -1, out);
    std::vector<forms::Control*> tabs;
    for (forms::Control* c : form.Controls())
        if (dynamic_cast<forms::TabbedDialog*>(c) || dynamic_cast<forms::TabStrip*>(c))
            tabs.push_back(c);
    for (forms::Control* t : tabs) {
        if (!t->IsShown() || !t->IsUsable()) continue;
        if (auto* dialog = dynamic_cast<forms::TabbedDialog*>(t)) {
            for (int k = 0; k < dialog->Tabs(); ++k)
                if (dialog->TabVisible(k) && dialog->TabEnabled(k) && dialog->UserSelect(k))
                    CollectShown(form, t->Name(), k, out);
        } else if (auto* strip = dynamic_cast<forms::TabStrip*>(t)) {
            for (int k = 1; k <= strip->TabCount(); ++k)
                if (strip->UserSelect(k)) CollectShown(form, t->Name(), k, out);
        }
    }
}

bool MakeOption(forms::Form& form, const Choice& c, int option, const ChoiceMaker& make) {
    if (make) return make(c, option);
    Choose(form, c, option);
    return true;
}
}  // namespace

std::vector<Choice> EveryChoice(forms::Form& form, const ChoiceMaker& make) {
    std::vector<Choice> out;
    CollectEveryPage(form, out);
    const std::vector<Choice> first = out;
    for (const Choice& k : first) {
        if (!ShowChoice(form, k, make)) continue;
        const int was = ChosenOption(form, k), options = OptionCount(form, k);
        for (int option = 0; option < options; ++option) {
            if (option == was || !ShowChoice(form, k, make)) continue;
            if (!MakeOption(form, k, option, make)) continue;
            const size_t before = out.size();
            CollectEveryPage(form, out);
            for (size_t i = before; i < out.size(); ++i) out[i].path.push_back({k, option});
            if (was >= 0 && ShowChoice(form, k, make)) MakeOption(form, k, was, make);
        }
    }
    return out;
}

bool ShowChoice(forms::Form& form, const Choice& c, const ChoiceMaker& make) {
    for (const ChoiceStep& step : c.path) {
        if (!ShowChoice(form, step.choice, make)) return false;
        if (ChosenOption(form, step.choice) != step.option &&
            !MakeOption(form, step.choice, step.option, make))
            return false;
    }
    if (!c.tabControl.empty()) {
        forms::Control* t = Named(form, c.tabControl, -1);
        if (!t || !t->IsShown() || !t->IsUsable()) return false;
        if (auto* dialog = dynamic_cast<forms::TabbedDialog*>(t)) {
            if (dialog->Tab() != c.tab && !dialog->UserSelect(c.tab)) return false;
        } else if (auto* strip = dynamic_cast<forms::TabStrip*>(t)) {
            if (strip->SelectedIndex() != c.tab && !strip->UserSelect(c.tab)) return false;
        }
    }
    for (const auto& [name, index] : c.controls) {
        forms::Control* k = Named(form, name, index);
        if (!k || !k->IsShown() || !k->IsUsable()) return false;
    }
    return true;
}

int OptionCount(forms::Form& form, const Choice& c) {
    if (c.kind == Choice::List) {
        auto* list = dynamic_cast<forms::ComboBox*>(
            Named(form, c.controls.front().first, c.controls.front().second));
        return list ? list->ListCount() : 0;
    }
    return c.kind == Choice::Check ? 2 : static_cast<int>(c.controls.size());
}

int ChosenOption(forms::Form& form, const Choice& c) {
    switch (c.kind) {
        case Choice::List: {
            auto* list = dynamic_cast<forms::ComboBox*>(
                Named(form, c.controls.front().first, c.controls.front().second));
            return list ? list->ListIndex() : -1;
        }
        case Choice::Check: {
            auto* check = dynamic_cast<forms::CheckBox*>(
                Named(form, c.controls.front().first, c.controls.front().second));
            return check ? (check->Value() == forms::vbChecked ? 1 : 0) : -1;
        }
        case Choice::Options:
            for (size_t i = 0; i < c.controls.size(); ++i) {
                auto* o = dynamic_cast<forms::OptionButton*>(
                    Named(form, c.controls[i].first, c.controls[i].second));
                if (o && o->Value()) return static_cast<int>(i);
            }
            return -1;
    }
    return -1;
}

void Choose(forms::Form& form, const Choice& c, int option) {
    forms::testing::FormDriver d(form);
    switch (c.kind) {
        case Choice::List:
            d.SelectIndex(c.controls.front().first, option, c.controls.front().second);
            return;
        case Choice::Check:
            d.Check(c.controls.front().first, option == 1, c.controls.front().second);
            return;
        case Choice::Options: {
            const auto& [name, index] = c.controls.at(static_cast<size_t>(option));
            d.Check(name, true, index);
            return;
        }
    }
}

bool MakeInEditor(forms::UiHost& host, const forms::Form& main, forms::Form& editor,
                  const Choice& c, int option) {
    Choose(editor, c, option);
    bool opened = false;
    for (int k = 0; k < 5; ++k) {
        forms::Form* a = host.ActiveForm();
        if (!a || a == &editor || a == &main || !a->IsLoaded()) break;
        opened = true;
        forms::testing::FormDriver(*a).Click("cmdCancel");
    }
    return !opened;
}

}  // namespace m44::qzt::testing
