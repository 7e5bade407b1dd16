// The tables of the edit rule for editor tests: what an item is stored as (its JSON document
// read from its data file), the differences between two documents, every ranged box of a
// form typed beyond its range and back, and every choice a form offers made and made back.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace m44::qzt {
struct AppState;
}
namespace m44::forms {
class Form;
class UiHost;
}  // namespace m44::forms

namespace m44::qzt::testing {

// The document item `index` of `category` is stored as; throws when it is not stored.
nlohmann::json StoredDocument(AppState& state, int category, int index);
// Writes `value` at `jsonPath` ("$.MinimumLoad", "$.Efficiency[2]") of item `index`'s stored
// document with SQLite's own JSON functions, as another program would, past every check of
// the item layer.
void StoreForeignValue(AppState& state, int category, int index, const std::string& jsonPath,
                       double value);

// One line "<path>: <was> became <now>" per difference; numbers are equal within a relative
// 1e-4 (a value typed back as it is shown may differ from the stored one in its last digits).
std::string DocumentDifferences(const nlohmann::json& was, const nlohmann::json& now);

// Every box of `form` the user can type in now that has an upper limit (a unit box's own,
// the range of a box's tag) is typed beyond it and left with Tab, then typed back as it
// showed and left again, in the order of the form's controls. Each box's own checks run as
// the user's leaving runs them; the boxes typed are returned as "name(index)".
std::vector<std::string> TypeEveryRangedBoxBeyondAndBack(forms::Form& form);
// Every such box typed the middle of its range and left with Tab: a form's empty defaults
// made into an item OK takes.
void TypeEveryRangedBoxInside(forms::Form& form);

// One grid cell typed by TypeEveryGridCell.
struct TypedCell {
    std::string grid;
    long row = 0;
    int column = 0;
    std::string was;    // what the cell showed
    std::string typed;  // the last text typed into it
    bool taken = false;
    std::string Where() const;
};

// Every cell of every grid of `form` the user can type in now (the grid shown, usable and
// open to updates; the column shown and not locked; the cell not locked) is typed a value
// of its own kind that differs from the one shown: the next of the column's choices, or a
// number moved by a few steps of its last shown digit (a different count of steps in each
// cell, so that two cells never take the same move; up, or down when up is refused), a
// name lengthened by a letter. An empty cell is a row not in use and is left so. A
// cell is left as the user leaves it for the next one: by typing there. The last cell of
// each grid is left as it is, for the caller to leave (OK, a tab, another control).
// `only`, when not empty, names the grids typed.
std::vector<TypedCell> TypeEveryGridCell(forms::Form& form,
                                         const std::vector<std::string>& only = {});

// What every cell of every shown grid of `form` shows, by "grid(row,column)".
using GridCells = std::map<std::string, std::string>;
GridCells ShownGridCells(forms::Form& form);

// One line "<cell>: <was> became <now>" per cell that differs (numbers equal within half a
// step of the fewer digits shown) or is missing.
std::string GridCellDifferences(const GridCells& was, const GridCells& now);

// The rule for an editor's grids: `open` opens the editor on a stored item; each view in
// turn is shown (a tab, an option) and every cell of its grids typed; the last cell is left
// for OK (a click on OK, Enter for the default button, or Tab and then OK: one session of
// the editor each); the editor opened again shows in every cell of the grids typed what it
// showed before OK, each typed cell the value typed. A cell that refuses a valid value fails
// the test with its name. Returns the cells typed in all sessions.
struct GridView {
    std::string name;
    std::function<void(forms::Form&)> show;
    // The grids typed in this view, when not every grid shown (a grid whose cells another
    // grid's rule rewrites is typed in an editor session of its own).
    std::vector<std::string> only = {};
};
std::vector<TypedCell> ExpectEveryGridCellStored(const std::function<forms::Form&()>& open,
                                                 const std::vector<GridView>& views);

// Every box of `form` the user can type in now that has a range is typed a value inside it
// that differs from the one shown (37 % of the way from its minimum to its maximum) and
// left with Tab; a box that refuses it (turns red) is typed back as it showed. Returns the
// boxes that kept their new value, as "name(index)".
std::vector<std::string> TypeEveryRangedBoxWithin(forms::Form& form);

// Every value box of `form` shown now (a text box with a range, a unit-value box with a unit)
// whose unit box beside it names no unit: the unit-value box's own caption, a label just
// right of the box on its row, or a drop-down list just left or right of it on its row (the
// list of how the value is given, as cfm or percent). Returned as "box(index) beside
// unit(index)" with what the box shows.
std::vector<std::string> ValueBoxesWithoutUnitText(forms::Form& form);

// Every ranged text box of `form` the user can type in now, focused: the limits the status
// bar then shows ("Maximum: X, Minimum: Y", read with `statusText`) are typed as shown and
// each must be taken, and where the box refuses a value far beyond its range, a value one
// shown digit beyond each limit must be refused. Each box gets its text back. Returned as
// one line per box and fault. A box already in `seen` with the same limits is passed over;
// each box tried is added ("name(index): limits").
std::vector<std::string> RangeHintsNotEnforced(forms::Form& form,
                                               const std::function<std::string()>& statusText,
                                               std::set<std::string>* seen = nullptr);

// One ranged box a rule of a form judges: the rule's own field, or a box inside the frame or
// panel the rule judges as a whole (a row, a zone panel). `rule` is the rule's place in the
// form's declaration order, the same in every instance of the form.
struct RuleBox {
    size_t rule = 0;
    std::string name;
    int index = -1;
    std::string Where() const;
};
// The ranged boxes (a unit box's own limits, a tag's "min,max") the user can type in (enabled,
// not locked, wherever they are shown) of every rule of `form` that applies now.
std::vector<RuleBox> RangedBoxesOfRules(forms::Form& form);
// The ranged boxes of the rules of `form` that apply now whose rule refuses the value they
// show, the form judged as OK judges it (the boxes are marked as OK marks them): the defaults a
// new item brings that its own editor refuses. A box showing 0 for what the user sizes (a
// capacity, a power, an electric input, an area, a supply airflow: its name says so) is an entry
// the item leaves to its user, and a box showing nothing holds no default. One line "name(index)
// shows <text>" per box.
std::vector<std::string> RefusedDefaults(forms::Form& form);
// `box` brought where the user reaches it (`Form::BringForward`) and typed a value beyond its
// upper limit, the form moved to its first page, then OK pressed with a click: "" when the
// box cannot be reached now (a box its form keeps hidden), or the form stayed open, the box
// was refused (red) and the focus is on a refused field (red, or failed its rule) that is shown,
// with no refused field the user can reach before it in tab order; else what went wrong. The form
// is left open for the caller. `beforeOk`, when given, runs once the box is typed (another zone
// shown, say); `reached`, when given, is told whether the box could be typed.
std::string OkRefusedAtTheFirstRefusedField(forms::Form& form, const RuleBox& box,
                                            const std::function<void()>& beforeOk = {},
                                            bool* reached = nullptr);

// Runs `visit` on every page of `form` the user can show: once as it opens, then on each
// visible, enabled tab of each of its tab controls in turn, named "<control> tab <k>".
void OnEveryPage(forms::Form& form, const std::function<void(const std::string&)>& visit);

// One choice a form offers the user: a drop-down list, a group of option buttons or a check
// box, with the page it shows on (a tab of a tab control; "" where it always shows).
struct ChoiceStep;
struct Choice {
    enum Kind { List, Options, Check } kind = List;
    // The control, or each button of the group in its order: name and array index.
    std::vector<std::pair<std::string, int>> controls;
    std::string tabControl;
    int tab = -1;
    // The choices made first that bring it up (a mode's own choices), in order.
    std::vector<ChoiceStep> path;
    std::string Describe() const;
};
struct ChoiceStep {
    Choice choice;
    int option = 0;
};

// Makes option `option` of `c` on `editor` as the user does. An option that opens another
// editor (a list's entry for a new item) is no mode of this one: that editor is cancelled
// and false returned. `main` is the window the editor was opened from.
bool MakeInEditor(forms::UiHost& host, const forms::Form& main, forms::Form& editor,
                  const Choice& c, int option);

// Makes an option of a choice as the user does; false when it did not stay a choice of the
// form (it opened another window, which the maker closed).
using ChoiceMaker = std::function<bool(const Choice&, int)>;

// Every choice `form` offers that the user can make on one of its pages, found by showing
// each tab of each of its tab controls in turn; then the choices each option of those brings
// up (one level: a mode's own choices), each option made with `make` and made back.
std::vector<Choice> EveryChoice(forms::Form& form, const ChoiceMaker& make = {});
// Makes the choices of `c`'s path with `make` and shows its page; false when its control
// is not there, or shown but not usable.
bool ShowChoice(forms::Form& form, const Choice& c, const ChoiceMaker& make = {});
// How many options the choice has now, and which one is chosen (-1 none).
int OptionCount(forms::Form& form, const Choice& c);
int ChosenOption(forms::Form& form, const Choice& c);
// Makes option `option` as the user does (a pick from the list, a click on the button, a
// click on the box when it shows the other state).
void Choose(forms::Form& form, const Choice& c, int option);

}  // namespace m44::qzt::testing
