// Every ranged box of every element editor, typed beyond its range, left, typed back as it
// was and left: the item saved is the item that was, whatever the editor derives from the
// box (a layer's R and conductivity from its thickness, a weight from a density). The boxes
// are the form's own, so a box added later is in the table too.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/editors/envelope/frmAssembly.h"
#include "app/editors/envelope/frmDoor.h"
#include "app/editors/envelope/frmShade.h"
#include "app/editors/envelope/frmWindow.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "app/testing/EditTables.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/Categories.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

namespace m44::editors::testing {

namespace {

using forms::testing::FormDriver;
using nlohmann::json;

struct EditorCase {
    const char* prefix;
    const char* newKey;
    int category;
};

}  // namespace

class TypedBackTest : public EnvelopeTest {
  protected:
    template <class F>
    void RoundTrip(const EditorCase& e) {
        SCOPED_TRACE(e.prefix);
        OpenFromList(e.prefix, e.newKey);
        Ed<F>(e.prefix).Click("cmdOK");
        ASSERT_FALSE(Editor<F>(e.prefix).IsLoaded()) << "a new item is accepted as it is";
        const json before = qzt::testing::StoredDocument(*state, e.category, 1);

        // The stored item reopened for change.
        OpenFromList(e.prefix, std::string(e.prefix) + "1");
        F& ed = Editor<F>(e.prefix);
        const std::vector<std::string> typed = qzt::testing::TypeEveryRangedBoxBeyondAndBack(ed);
        EXPECT_FALSE(typed.empty());
        FormDriver d(ed);
        d.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded()) << "the item typed back as it was is accepted";
        const json after = qzt::testing::StoredDocument(*state, e.category, 1);
        const std::string diff = qzt::testing::DocumentDifferences(before, after);
        EXPECT_EQ(diff, "") << "typed out of range and back, the item changed";
    }
};

TEST_F(TypedBackTest, WallLayersTypedOutOfRangeAndBackLeaveTheWallAsItWas) {
    Start();
    RoundTrip<frmWall>({"Wall", "WallNew", items::catWall});
}

TEST_F(TypedBackTest, RoofLayersTypedOutOfRangeAndBackLeaveTheRoofAsItWas) {
    Start();
    RoundTrip<frmRoof>({"Roof", "RoofNew", items::catRoof});
}

TEST_F(TypedBackTest, WindowBoxesTypedOutOfRangeAndBackLeaveTheWindowAsItWas) {
    Start();
    RoundTrip<frmWindow>({"Wind", "WindowNew", items::catWindow});
}

TEST_F(TypedBackTest, DoorBoxesTypedOutOfRangeAndBackLeaveTheDoorAsItWas) {
    Start();
    RoundTrip<frmDoor>({"Door", "DoorNew", items::catDoor});
}

TEST_F(TypedBackTest, ShadeBoxesTypedOutOfRangeAndBackLeaveTheShadeAsItWas) {
    Start();
    RoundTrip<frmShade>({"Shad", "ShadeNew", items::catShade});
}

// The two walls an engineer met: a thickness typed far beyond the layer's R cap, and a
// batt's 3.5 in. typed as 35 (within the thickness range, beyond the R range), each
// corrected: the wall's U is the U it had.
TEST_F(TypedBackTest, AThicknessCorrectedGivesTheWallItsConductivityBack) {
    Start();
    struct Case {
        int row;
        const char* typo;
    };
    for (const Case c : {Case{0, "999"}, Case{1, "35"}}) {
        SCOPED_TRACE(c.typo);
        OpenFromList("Wall", "WallNew");
        frmAssembly& ed = Editor<frmWall>("Wall");
        FormDriver d(ed);
        const std::string thickness = d.Text("txtThickness", c.row);
        const std::string r = d.Text("txtRValue", c.row);
        const std::string u = d.Caption("lblOverallUValue");
        const float k = ed.DataObject()->Layer(c.row + 2).Conductivity();
        d.EnterText("txtThickness", c.typo, c.row);
        d.Tab();
        EXPECT_TRUE(d.IsRed("txtThickness", c.row) || d.IsRed("txtRValue", c.row))
            << "the typo is refused where the user sees it";
        EXPECT_FLOAT_EQ(ed.DataObject()->Layer(c.row + 2).Conductivity(), k);
        d.EnterText("txtThickness", thickness, c.row);
        d.Tab();
        EXPECT_FLOAT_EQ(ed.DataObject()->Layer(c.row + 2).Conductivity(), k);
        EXPECT_EQ(d.Text("txtRValue", c.row), r);
        EXPECT_FALSE(d.IsRed("txtRValue", c.row));
        EXPECT_EQ(d.Caption("lblOverallUValue"), u);
        d.Click("cmdCancel");
    }
}

}  // namespace m44::editors::testing
