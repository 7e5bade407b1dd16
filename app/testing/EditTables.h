// The tables of the edit rule for editor tests: what an item is stored as (its JSON document
// read from its data file), the differences between two documents, and every ranged box of
// a form typed beyond its range and back.
#pragma once

#include <functional>
#include <map>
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

}  // namespace m44::qzt::testing
