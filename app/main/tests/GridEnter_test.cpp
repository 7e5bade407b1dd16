// Enter in a cell of any grid of boxes of any window (a control array whose elements stand
// in columns, as the space's walls and roofs) commits the cell and leaves the window open,
// as Enter in a data grid's open cell does; found in each window as it declares them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/testing/MainFixture.h"
#include "app/testing/WindowRegistry.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextControls.h"

namespace m44::qzt::testing {
namespace {

// The cells of the window's grids of boxes: each box of a control array with another box
// of the array above or below it.
std::vector<forms::Control*> GridCells(const forms::Form& f) {
    std::map<std::tuple<std::string, const forms::Control*, int>, std::vector<forms::Control*>>
        columns;
    std::vector<forms::Control*> cells;
    for (forms::Control* c : f.Controls()) {
        const std::string kind = c->TypeName();
        const auto* box = dynamic_cast<const forms::TextBox*>(c);
        if (c->Index() >= 0 && ((box && !box->MultiLine()) || kind == "ComboBox"))
            columns[{c->Name(), c->Container(), c->Left()}].push_back(c);
    }
    for (const auto& [where, boxes] : columns)
        for (forms::Control* c : boxes)
            for (const forms::Control* other : boxes)
                if (other->Top() != c->Top()) {
                    cells.push_back(c);
                    break;
                }
    return cells;
}

class GridEnter : public MainWindowTest {};

// The rule is the form's (Form::TakesEnter, which PressEnter asks before it presses the
// default button; the forms' own tests press Enter in each kind of cell): here every cell of
// every window is asked, as the window declares it, without running the window's handlers.
TEST_F(GridEnter, EnterInACellOfAnyGridOfAnyWindowKeepsTheWindowOpen) {
    Start();
    WindowRegistry registry(*state, Main(), ui->Host(), base);
    int cells = 0;
    std::map<std::string, int> byWindow;
    for (const auto& [name, make, category, show] : registry.Windows()) {
        std::shared_ptr<forms::Form> f = make();
        for (forms::Control* cell : GridCells(*f)) {
            EXPECT_TRUE(f->TakesEnter(*cell))
                << name << "." << cell->Name()
                << (cell->Index() >= 0 ? "(" + std::to_string(cell->Index()) + ")" : "")
                << ": Enter in the cell would press the default button";
            ++cells;
            ++byWindow[name];
        }
        // Outside the grids Enter is still the dialog's.
        for (forms::Control* c : f->Controls()) {
            const auto* box = dynamic_cast<forms::TextBox*>(c);
            const bool field = box && c->Index() < 0 && !box->MultiLine();
            if (field || dynamic_cast<forms::CommandButton*>(c)) {
                EXPECT_FALSE(f->TakesEnter(*c)) << name << "." << c->Name();
            }
        }
    }
    // The grids of boxes the windows are known to hold are among those walked.
    EXPECT_GE(byWindow["frmSpace"], 8 * 5 + 4 * 4) << "the walls' and roofs' boxes";
    EXPECT_GT(cells, 60);
}

}  // namespace
}  // namespace m44::qzt::testing
