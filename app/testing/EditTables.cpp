// Reading an item's stored document, comparing two documents, typing boxes beyond and back.
#include "app/testing/EditTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/db/Engine.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/Categories.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/ItemStore.h"
#include "platform/items/RecordItem.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::testing {

using nlohmann::json;

json StoredDocument(AppState& state, int category, int index) {
    auto obj = MakeDataObject(state, category);
    items::ItemStore store(obj->Database(), items::Category(category));
    // An air system, plant or building keeps each item in a file of its own.
    const auto* perItem = dynamic_cast<const items::PerItemFiles*>(obj.get());
    const auto stored = store.Load(perItem ? perItem->PathOf(index) : obj->DataFile(), index);
    CloseObjectDatabase(*obj);
    if (!stored) throw std::runtime_error("item " + std::to_string(index) + " is not stored");
    return stored->doc;
}

void StoreForeignValue(AppState& state, int category, int index, const std::string& jsonPath,
                       double value) {
    auto obj = MakeDataObject(state, category);
    const auto* perItem = dynamic_cast<const items::PerItemFiles*>(obj.get());
    const std::string file = perItem ? perItem->PathOf(index) : obj->DataFile();
    CloseObjectDatabase(*obj);
    auto db = db::OpenDatabase(file);
    db->Execute(
        "UPDATE M44Items SET doc = json_set(doc, ?, ?) WHERE nIndex = ?",
        {db::Value(jsonPath), db::Value(value), db::Value(static_cast<std::int32_t>(index))});
    const long changed = db->RecordsAffected();
    db->Close();
    if (changed != 1) throw std::runtime_error("item " + std::to_string(index) + " is not stored");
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

namespace {

// The range a box declares, when the user can type in the box now: a unit box's own, else
// its tag's "min,max[/format]" (a tag may leave its minimum out).
struct BoxLimits {
    std::optional<double> min;
    double max = 0;
    controls::csPintora* unit = nullptr;  // the unit box, which formats its own values
};
// A box's limits wherever it is shown: a unit box's own, else its tag's.
std::optional<BoxLimits> LimitsOf(forms::TextBox& box) {
    if (!box.IsUsable() || box.Locked()) return std::nullopt;
    if (auto* unit = dynamic_cast<controls::csPintora*>(&box)) {
        if (unit->Max() <= unit->Min() || unit->Blanked()) return std::nullopt;
        return BoxLimits{unit->Min(), unit->Max(), unit};
    }
    const std::string& tag = box.Tag();
    const auto comma = tag.find(','), slash = tag.find('/');
    if (comma == std::string::npos || (slash != std::string::npos && slash < comma))
        return std::nullopt;
    const auto max = TryParseNumber(tag.substr(comma + 1, slash - comma - 1));
    if (!max) return std::nullopt;
    return BoxLimits{TryParseNumber(tag.substr(0, comma)), *max, nullptr};
}
std::optional<BoxLimits> RangeOf(forms::TextBox& box) {
    if (!box.IsShown()) return std::nullopt;
    return LimitsOf(box);
}

// A value as the box shows it: a unit box's own format, else `pattern`.
std::string BoxText(const BoxLimits& r, double v, const char* pattern) {
    return r.unit ? r.unit->FormatValue(v) : Format(v, pattern);
}
// A value beyond the box's upper limit, and the middle of its range (from 0 without a minimum).
std::string Beyond(const BoxLimits& r) { return BoxText(r, std::floor(r.max) * 10 + 1, "0"); }
std::string Inside(const BoxLimits& r) {
    return BoxText(r, (r.min.value_or(0) + r.max) / 2, "0.00");
}

// The text boxes of a form, taken before any is typed: typing may load or unload controls.
std::vector<forms::TextBox*> TextBoxes(forms::Form& form) {
    std::vector<forms::TextBox*> boxes;
    for (forms::Control* c : form.Controls())
        if (auto* box = dynamic_cast<forms::TextBox*>(c)) boxes.push_back(box);
    return boxes;
}

}  // namespace

std::vector<std::string> TypeEveryRangedBoxBeyondAndBack(forms::Form& form) {
    forms::testing::FormDriver d(form);
    std::vector<std::string> typed;
    for (forms::TextBox* box : TextBoxes(form)) {
        const auto range = RangeOf(*box);
        if (!range) continue;
        const std::string was = box->Text();
        d.EnterText(box->Name(), Beyond(*range), box->Index());
        d.Tab();
        d.EnterText(box->Name(), was, box->Index());
        d.Tab();
        typed.push_back(box->Name() + "(" + std::to_string(box->Index()) + ")");
    }
    return typed;
}

void TypeEveryRangedBoxInside(forms::Form& form) {
    forms::testing::FormDriver d(form);
    for (forms::TextBox* box : TextBoxes(form)) {
        const auto range = RangeOf(*box);
        if (!range) continue;
        d.EnterText(box->Name(), Inside(*range), box->Index());
        d.Tab();
    }
}

std::string TypedCell::Where() const {
    return grid + "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

namespace {

// The digits shown after the decimal point of a number's text.
int ShownDecimals(const std::string& text) {
    const auto point = text.find('.');
    if (point == std::string::npos) return 0;
    int n = 0;
    for (size_t i = point + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
         ++i)
        ++n;
    return n;
}

std::string CellName(const forms::DataGrid& g, long row, int column) {
    return g.Name() + "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

std::vector<forms::DataGrid*> ShownGrids(forms::Form& form) {
    std::vector<forms::DataGrid*> grids;
    for (forms::Control* c : form.Controls())
        if (auto* g = dynamic_cast<forms::DataGrid*>(c); g && g->IsShown() && g->IsUsable())
            grids.push_back(g);
    return grids;
}

// The choice after `shown` in a column's list (the first after the last), or "" when there is
// no other; entries in angle brackets are commands ("<create new ...>"), not values.
std::string OtherChoice(const std::vector<std::string>& items, const std::string& shown) {
    std::vector<std::string> values;
    for (const std::string& item : items)
        if (!item.empty() && item.front() != '<') values.push_back(item);
    const auto at = std::find(values.begin(), values.end(), shown);
    if (at == values.end()) return values.empty() ? std::string() : values.front();
    const auto next = std::next(at) == values.end() ? values.begin() : std::next(at);
    return *next == shown ? std::string() : *next;
}

}  // namespace

std::vector<TypedCell> TypeEveryGridCell(forms::Form& form, const std::vector<std::string>& only) {
    std::vector<TypedCell> typed;
    size_t turn = 0;
    for (forms::DataGrid* g : ShownGrids(form)) {
        if (!g->AllowUpdate()) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), g->Name()) == only.end()) continue;
        for (long row = 0; row < g->ApproxCount(); ++row) {
            for (int column = 0; column < g->ColumnCount(); ++column) {
                const forms::GridColumn& col = g->Column(column);
                if (!col.Visible || col.Locked || g->CellStyleOf(row, column).Locked) continue;
                TypedCell cell{g->Name(), row, column, g->CellText(row, column), {}, false};
                ++turn;
                if (!col.ValueItems.empty()) {
                    cell.typed = OtherChoice(col.ValueItems, cell.was);
                    if (cell.typed.empty()) continue;
                    cell.taken = g->UserEditCell(row, column, cell.typed);
                } else {
                    const auto x = TryParseNumber(cell.was);
                    if (!x) {
                        // A name is typed longer by a letter; an empty cell is a row not in
                        // use, left so.
                        if (Trim(cell.was).empty()) continue;
                        cell.typed = Trim(cell.was) + "b";
                        cell.taken = g->UserEditCell(row, column, cell.typed);
                        typed.push_back(cell);
                        continue;
                    }
                    const int decimals = ShownDecimals(cell.was);
                    const double step =
                        std::pow(10.0, -decimals) * static_cast<double>(1 + turn % 7);
                    const std::string pattern = decimals ? "0." + std::string(decimals, '0') : "0";
                    for (const double moved : {*x + step, *x - step}) {
                        cell.typed = Format(moved, pattern);
                        cell.taken = g->UserEditCell(row, column, cell.typed);
                        if (cell.taken) break;
                    }
                }
                typed.push_back(cell);
            }
        }
    }
    return typed;
}

GridCells ShownGridCells(forms::Form& form) {
    GridCells cells;
    for (forms::DataGrid* g : ShownGrids(form))
        for (long row = 0; row < g->ApproxCount(); ++row)
            for (int column = 0; column < g->ColumnCount(); ++column)
                if (g->Column(column).Visible)
                    cells[CellName(*g, row, column)] = g->CellText(row, column);
    return cells;
}

std::string GridCellDifferences(const GridCells& was, const GridCells& now) {
    std::string out;
    for (const auto& [where, text] : was) {
        const auto it = now.find(where);
        if (it == now.end()) {
            out += where + ": " + text + " is no longer shown\n";
            continue;
        }
        const auto a = TryParseNumber(Trim(text)), b = TryParseNumber(Trim(it->second));
        const bool same = a && b ? std::fabs(*a - *b) <=
                                       0.5 * std::pow(10.0, -std::min(ShownDecimals(text),
                                                                      ShownDecimals(it->second))) +
                                           1e-9
                                 : Trim(text) == Trim(it->second);
        if (!same) out += where + ": \"" + text + "\" became \"" + it->second + "\"\n";
    }
    return out;
}

namespace {

// How the last typed cell is left for OK.
enum class Leave { ClickOk, Enter, TabThenOk };

void LeaveAndOk(forms::Form& ed, Leave way) {
    forms::testing::FormDriver d(ed);
    switch (way) {
        case Leave::ClickOk:
            d.Click("cmdOK");
            break;
        case Leave::Enter:  // OK is the default button
            d.Enter();
            break;
        case Leave::TabThenOk:
            d.Tab();
            d.Click("cmdOK");
            break;
    }
}

std::vector<TypedCell> TypeOkAndReopen(const std::function<forms::Form&()>& open,
                                       const std::vector<GridView>& views, Leave way) {
    std::vector<TypedCell> typed;
    GridCells before;
    forms::Form& ed = open();
    for (const GridView& v : views) {
        SCOPED_TRACE(v.name);
        v.show(ed);
        const std::vector<TypedCell> cells = TypeEveryGridCell(ed, v.only);
        EXPECT_FALSE(cells.empty()) << "no cell to type in " << v.name;
        for (const TypedCell& c : cells) {
            EXPECT_TRUE(c.taken) << c.Where() << " refused " << c.typed << " (showed " << c.was
                                 << ")";
            typed.push_back(c);
        }
        // The grids typed: a grid that only shows what a typed one derives may not show it
        // yet while the last typed row waits for OK to be written.
        for (auto& [where, text] : ShownGridCells(ed))
            for (const TypedCell& c : cells)
                if (where.rfind(c.grid + "(", 0) == 0) {
                    before[where] = text;
                    break;
                }
    }
    LeaveAndOk(ed, way);
    std::string cells;
    for (const TypedCell& c : typed) cells += c.Where() + " " + c.was + " -> " + c.typed + "\n";
    EXPECT_FALSE(ed.IsLoaded()) << "OK refused the typed cells:\n" << cells;
    if (ed.IsLoaded()) {
        forms::testing::FormDriver(ed).Click("cmdCancel");
        return typed;
    }
    GridCells after;
    forms::Form& again = open();
    for (const GridView& v : views) {
        v.show(again);
        for (auto& [where, text] : ShownGridCells(again)) after[where] = text;
    }
    GridCells typedValues;
    for (const TypedCell& c : typed)
        if (c.taken) typedValues[c.Where()] = c.typed;
    EXPECT_EQ(GridCellDifferences(before, after), "") << "shown before OK, then reopened";
    EXPECT_EQ(GridCellDifferences(typedValues, after), "") << "typed, then reopened:\n" << cells;
    forms::testing::FormDriver(again).Click("cmdCancel");
    return typed;
}

}  // namespace

std::vector<TypedCell> ExpectEveryGridCellStored(const std::function<forms::Form&()>& open,
                                                 const std::vector<GridView>& views) {
    std::vector<TypedCell> typed;
    const std::pair<Leave, const char*> ways[] = {{Leave::ClickOk, "left by a click on OK"},
                                                  {Leave::Enter, "left by Enter (OK)"},
                                                  {Leave::TabThenOk, "left by Tab, then OK"}};
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        for (TypedCell& c : TypeOkAndReopen(open, views, way)) typed.push_back(std::move(c));
    }
    return typed;
}

std::vector<std::string> TypeEveryRangedBoxWithin(forms::Form& form) {
    forms::testing::FormDriver d(form);
    std::vector<std::string> typed;
    for (forms::TextBox* box : TextBoxes(form)) {
        const auto range = RangeOf(*box);
        if (!range || !range->min || range->max <= *range->min) continue;
        const double v = std::round(*range->min + 0.37 * (range->max - *range->min));
        const std::string text = BoxText(*range, v, "0");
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

namespace {
// Within this many twips of a box's edge a control lies beside it.
constexpr int kBesideGap = 240;

bool OnRowOf(const forms::Control& c, const forms::Control& box) {
    const int middle = c.Top() + c.Height() / 2;
    return middle >= box.Top() && middle <= box.Top() + box.Height();
}
bool SamePlace(const forms::Control& c, const forms::Control& box) {
    return &c != &box && c.Container() == box.Container() &&
           c.ContainerTab() == box.ContainerTab() && c.IsShown();
}
std::string Named(const forms::Control& c) {
    return c.Name() + "(" + std::to_string(c.Index()) + ")";
}
bool IsValueBox(forms::TextBox& box) {
    if (!box.IsShown()) return false;
    if (auto* unit = dynamic_cast<controls::csPintora*>(&box)) return unit->UnitCode() > 0;
    // A plain box with a tag's "min,max" range, whether or not it can be typed in now (a
    // locked box still shows its unit).
    const std::string& tag = box.Tag();
    const auto comma = tag.find(','), slash = tag.find('/');
    if (comma == std::string::npos || (slash != std::string::npos && slash < comma)) return false;
    const auto lo = TryParseNumber(tag.substr(0, comma));
    const auto hi = TryParseNumber(tag.substr(comma + 1, slash - comma - 1));
    return lo && hi && *hi > *lo;
}
}  // namespace

std::vector<std::string> ValueBoxesWithoutUnitText(forms::Form& form) {
    std::vector<std::string> out;
    const std::vector<forms::Control*> controls = form.Controls();
    for (forms::TextBox* box : TextBoxes(form)) {
        if (!IsValueBox(*box)) continue;
        const std::string what = Named(*box) + " showing \"" + box->Text() + "\"";
        const int right = box->Left() + box->Width();
        bool labelBeside = false;
        for (forms::Control* c : controls) {
            if (!SamePlace(*c, *box) || !OnRowOf(*c, *box)) continue;
            if (dynamic_cast<forms::Label*>(c) && c->Left() >= right &&
                c->Left() <= right + kBesideGap) {
                labelBeside = true;
                if (Trim(c->Caption()).empty()) out.push_back(what + " beside " + Named(*c));
            }
            auto* list = dynamic_cast<forms::ComboBox*>(c);
            if (!list || list->Style() != forms::vbComboDropDownList) continue;
            const int listRight = list->Left() + list->Width();
            const bool left = listRight <= box->Left() && listRight >= box->Left() - kBesideGap;
            const bool after = list->Left() >= right && list->Left() <= right + kBesideGap;
            if ((left || after) && Trim(list->Text()).empty())
                out.push_back(what + " beside " + Named(*c));
        }
        if (auto* unit = dynamic_cast<controls::csPintora*>(box);
            unit && !labelBeside && Trim(unit->UnitCaption()).empty())
            out.push_back(what + " with its own unit caption");
    }
    return out;
}

namespace {
// The number after `label` in `text` ("Minimum: 0.10" -> "0.10"), as written.
std::optional<std::string> LimitText(const std::string& text, const std::string& label) {
    const auto at = text.find(label);
    if (at == std::string::npos) return std::nullopt;
    size_t b = at + label.size(), e = b;
    while (e < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[e])) || text[e] == '.' || text[e] == '-'))
        ++e;
    if (e == b) return std::nullopt;
    return text.substr(b, e - b);
}
// `shown` moved by one step of its last digit, written with as many digits.
std::string OneStep(const std::string& shown, int direction) {
    const int decimals = ShownDecimals(shown);
    const double step = std::pow(10.0, -decimals) * direction;
    const double v = *TryParseNumber(shown) + step;
    return Format(v, decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0'));
}
}  // namespace

std::vector<std::string> RangeHintsNotEnforced(forms::Form& form,
                                               const std::function<std::string()>& statusText,
                                               std::set<std::string>* seen) {
    forms::testing::FormDriver d(form);
    std::vector<std::string> out;
    for (forms::TextBox* box : TextBoxes(form)) {
        if (dynamic_cast<controls::csPintora*>(box)) continue;
        const auto range = RangeOf(*box);
        if (!range || !box->IsShown() || !box->IsUsable() || box->Locked()) continue;
        const std::string was = box->Text(), name = box->Name();
        const int index = box->Index();
        d.Focus(name, index);
        const std::string hint = statusText();
        const auto max = LimitText(hint, "Maximum: "), min = LimitText(hint, "Minimum: ");
        if (!max || !min) continue;
        if (seen && !seen->insert(Named(*box) + ": " + hint).second) {
            d.Tab();
            continue;
        }
        const std::string where = Named(*box) + " (\"" + hint + "\")";
        // Whether the box refuses `text` when left; nothing when it did not take the keys
        // (a minus sign a box keeps out).
        auto refused = [&](const std::string& text) -> std::optional<bool> {
            d.EnterText(name, text, index);
            const bool typed = box->Text() == text;
            d.Tab();
            if (!typed) return std::nullopt;
            return d.IsRed(name, index);
        };
        for (const std::string& limit : {*min, *max})
            if (refused(limit).value_or(false)) out.push_back(where + ": " + limit + " is refused");
        if (refused(Beyond(*range)).value_or(false)) {
            // A step below the resolution of the single-precision value the box keeps is
            // no step.
            auto resolved = [](const std::string& limit) {
                return std::pow(10.0, -ShownDecimals(limit)) >
                       std::fabs(*TryParseNumber(limit)) * 2.4e-7;
            };
            const std::string below = OneStep(*min, -1), above = OneStep(*max, +1);
            if (resolved(*min) && !refused(below).value_or(true))
                out.push_back(where + ": " + below + " is taken");
            if (resolved(*max) && !refused(above).value_or(true))
                out.push_back(where + ": " + above + " is taken");
        }
        d.EnterText(name, was, index);
        d.Tab();
    }
    return out;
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
// Selects in turn every page of the form's shown and usable tab controls that the user can
// select (a tabbed dialog's visible, enabled pages from 0, a tab strip's tabs from 1) and
// calls `visit` with the tab control and the page.
void EachUsablePage(forms::Form& form, const std::function<void(forms::Control&, int)>& visit) {
    std::vector<forms::Control*> tabs;
    for (forms::Control* c : form.Controls())
        if (dynamic_cast<forms::TabbedDialog*>(c) || dynamic_cast<forms::TabStrip*>(c))
            tabs.push_back(c);
    for (forms::Control* t : tabs) {
        if (!t->IsShown() || !t->IsUsable()) continue;
        if (auto* dialog = dynamic_cast<forms::TabbedDialog*>(t)) {
            for (int k = 0; k < dialog->Tabs(); ++k)
                if (dialog->TabVisible(k) && dialog->TabEnabled(k) && dialog->UserSelect(k))
                    visit(*t, k);
        } else if (auto* strip = dynamic_cast<forms::TabStrip*>(t)) {
            for (int k = 1; k <= strip->TabCount(); ++k)
                if (strip->UserSelect(k)) visit(*t, k);
        }
    }
}

// The choices shown and usable on every page of `form`, beside those already in `out`.
void CollectEveryPage(forms::Form& form, std::vector<Choice>& out) {
    CollectShown(form, "", -1, out);
    EachUsablePage(form, [&](forms::Control& t, int k) { CollectShown(form, t.Name(), k, out); });
}

bool MakeOption(forms::Form& form, const Choice& c, int option, const ChoiceMaker& make) {
    if (make) return make(c, option);
    Choose(form, c, option);
    return true;
}
}  // namespace

std::string RuleBox::Where() const {
    return "rule " + std::to_string(rule) + " " + name + "(" + std::to_string(index) + ")";
}

namespace {
bool Inside(const forms::Control& c, const forms::Control& container) {
    for (const forms::Control* k = c.Container(); k; k = k->Container())
        if (k == &container) return true;
    return false;
}
bool Refused(const forms::Form& form, const forms::Control& c) {
    const auto& failed = form.FailingFields();
    return c.BackColor() == forms::vbRed ||
           std::find(failed.begin(), failed.end(), &c) != failed.end();
}
}  // namespace

std::vector<RuleBox> RangedBoxesOfRules(forms::Form& form) {
    std::vector<RuleBox> out;
    const auto& rules = form.Rules();
    for (size_t i = 0; i < rules.size(); ++i) {
        const forms::Form::FieldRule& r = rules[i];
        if (r.applies && !r.applies()) continue;
        auto add = [&](forms::TextBox& box) {
            if (LimitsOf(box)) out.push_back({i, box.Name(), box.Index()});
        };
        if (auto* box = dynamic_cast<forms::TextBox*>(r.field)) {
            add(*box);
            continue;
        }
        if (!r.field->IsContainer()) continue;
        for (forms::Control* c : form.Controls())
            if (auto* box = dynamic_cast<forms::TextBox*>(c); box && Inside(*box, *r.field))
                add(*box);
    }
    return out;
}

std::vector<std::string> RefusedDefaults(forms::Form& form) {
    const std::vector<RuleBox> boxes = RangedBoxesOfRules(form);
    form.CheckRules();
    std::vector<std::string> out;
    for (const RuleBox& rb : boxes) {
        auto* box = dynamic_cast<forms::TextBox*>(form.Find(rb.name, rb.index));
        if (!box || !Refused(form, *box)) continue;
        // A box that shows nothing holds no default (a page its editor fills when shown).
        if (Trim(box->Text()).empty()) continue;
        const bool sized = rb.name.find("Capacity") != std::string::npos ||
                           rb.name.find("Power") != std::string::npos ||
                           rb.name.find("Elec") != std::string::npos ||
                           rb.name.find("Area") != std::string::npos ||
                           rb.name.find("SupplyAir") != std::string::npos;
        const auto* unit = dynamic_cast<const controls::csPintora*>(box);
        const double shown = unit ? unit->Value() : TryParseNumber(box->Text()).value_or(0);
        if (sized && shown == 0) continue;
        out.push_back(rb.name + "(" + std::to_string(rb.index) + ") shows \"" + box->Text() + "\"");
    }
    return out;
}

std::string OkRefusedAtTheFirstRefusedField(forms::Form& form, const RuleBox& rb,
                                            const std::function<void()>& beforeOk, bool* reached) {
    if (reached) *reached = false;
    auto* box = dynamic_cast<forms::TextBox*>(form.Find(rb.name, rb.index));
    if (!box) return "no box " + rb.Where();
    const auto limits = LimitsOf(*box);
    if (!limits) return rb.Where() + " takes no typing";
    const std::string beyond = Beyond(*limits);
    // Typed as the user types it, the box brought where the user reaches it (its tab, its
    // panel).
    form.BringForward(*box);
    if (!box->IsShown() || !box->CanFocus()) return {};
    forms::testing::FormDriver(form).EnterText(rb.name, beyond, rb.index);
    if (reached) *reached = true;
    if (beforeOk) beforeOk();
    // The refused value is to be found by OK, not by the user looking at it.
    for (forms::Control* c : form.Controls())
        if (auto* tabs = dynamic_cast<forms::TabbedDialog*>(c); tabs && tabs->IsShown())
            for (int k = 0; k < tabs->Tabs(); ++k)
                if (tabs->TabVisible(k) && tabs->TabEnabled(k)) {
                    if (tabs->Tab() != k) tabs->UserSelect(k);
                    break;
                }
    forms::testing::FormDriver(form).Click("cmdOK");
    if (!form.IsLoaded()) return rb.Where() + " = " + beyond + ": OK took the form";
    std::string faults;
    if (box->BackColor() != forms::vbRed) faults += " the box is not red;";
    forms::Control* active = form.ActiveControl();
    if (!active) return rb.Where() + " = " + beyond + ": no control has the focus";
    if (!active->IsShown()) faults += " " + active->Name() + " has the focus unseen;";
    if (!Refused(form, *active)) faults += " " + active->Name() + " has the focus, not refused;";
    for (forms::Control* c : form.TabOrder()) {
        if (c == active) break;
        if (Refused(form, *c)) {
            faults += " " + c->Name() + "(" + std::to_string(c->Index()) + ") is refused before " +
                      active->Name() + ";";
            break;
        }
    }
    return faults.empty() ? std::string() : rb.Where() + " = " + beyond + ":" + faults;
}

void OnEveryPage(forms::Form& form, const std::function<void(const std::string&)>& visit) {
    visit("as opened");
    EachUsablePage(
        form, [&](forms::Control& t, int k) { visit(t.Name() + " tab " + std::to_string(k)); });
}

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
