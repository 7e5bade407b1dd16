// The boiler and cooling-tower editors, every ranged box typed beyond its range and back:
// the item saved is the item that was, whatever the editor derives from the box (a boiler's
// efficiency from its output and input, a tower's flows from its capacity).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/editors/plant/frmBoiler.h"
#include "app/editors/plant/frmClgTowers.h"
#include "app/editors/plant/tests/PlantEditorFixture.h"
#include "app/input/UnitServices.h"
#include "app/testing/EditTables.h"
#include "platform/items/Categories.h"

namespace m44::editors::testing {

TEST_F(PlantEditorTest, EveryRangedBoxTypedOutOfRangeAndBackLeavesTheItemAsItWas) {
    Start();
    struct Case {
        const char* node;
        const char* key;
        int category;
        std::function<std::int16_t()> add;
        std::function<forms::Form&()> editor;
    };
    const Case cases[] = {{"Boil", "Boil", items::catBoiler, [this] { return AddBoiler("B-1"); },
                           [this]() -> forms::Form& { return Boiler(); }},
                          {"ClgT", "ClgT", items::catTower, [this] { return AddTower("CT-1"); },
                           [this]() -> forms::Form& { return Tower(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        const std::int16_t index = c.add();
        OpenFromList(c.node, c.key + std::to_string(index));
        forms::testing::FormDriver(c.editor()).Click("cmdOK");
        ASSERT_FALSE(c.editor().IsLoaded()) << "the stored item is accepted as it is";
        const auto before = qzt::testing::StoredDocument(*state, c.category, index);
        OpenFromList(c.node, c.key + std::to_string(index));
        forms::Form& ed = c.editor();
        const std::vector<std::string> typed = qzt::testing::TypeEveryRangedBoxBeyondAndBack(ed);
        EXPECT_FALSE(typed.empty());
        forms::testing::FormDriver(ed).Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded()) << "the item typed back as it was is accepted";
        const auto after = qzt::testing::StoredDocument(*state, c.category, index);
        std::string boxes;
        for (const std::string& b : typed) boxes += b + " ";
        EXPECT_EQ(qzt::testing::DocumentDifferences(before, after), "") << "typed: " << boxes;
    }
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// The boiler's part-load model switched from the curve to a constant efficiency and back:
// every point of the curve the user typed is there again, the full-load one being the
// boiler's efficiency.
TEST_F(PlantEditorTest, APartLoadCurveSwitchedToConstantAndBackIsKept) {
    Start();
    OpenFromList("Boil", "BoilerNew");
    forms::testing::FormDriver e = BoilerDriver();
    e.Check("optPartLoadModel", true, 1);
    const long rows = Boiler().grdPartLoad->ApproxCount();
    ASSERT_GT(rows, 2);
    for (long r = 1; r < rows; ++r)
        ASSERT_TRUE(e.EditCell("grdPartLoad", r, 1, std::to_string(40 + 5 * r)));
    const std::string full = e.GridCell("grdPartLoad", 0, 1);
    e.Check("optPartLoadModel", true, 0);
    EXPECT_EQ(e.GridCell("grdPartLoad", rows - 1, 1), full) << "constant: one efficiency";
    e.Check("optPartLoadModel", true, 1);
    EXPECT_EQ(e.GridCell("grdPartLoad", 0, 1), full);
    for (long r = 1; r < rows; ++r)
        EXPECT_EQ(app::ParseNumber(e.GridCell("grdPartLoad", r, 1)), 40 + 5 * r) << r;
    e.Click("cmdCancel");
}

}  // namespace m44::editors::testing
