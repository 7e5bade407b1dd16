// OK refused over a red field takes the user to it: the first field, in tab order, that its
// own rule or a check between fields refused, with its text selected for typing over, in
// every element editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/editors/envelope/frmAssembly.h"
#include "app/editors/envelope/frmDoor.h"
#include "app/editors/envelope/frmShade.h"
#include "app/editors/envelope/frmWindow.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "platform/forms/TextControls.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;

struct Entry {
    const char* box;
    int index;
    const char* text;
};
struct Case {
    const char* what;
    const char* prefix;
    const char* key;
    std::vector<Entry> typed;  // in the order typed
    Entry focused;             // the field that must have the focus after OK
};
}  // namespace

class RefusedOkTest : public EnvelopeTest {
  protected:
    forms::Form& Opened(const std::string& prefix) const {
        if (prefix == "Door") return Editor<frmDoor>(prefix);
        if (prefix == "Shad") return Editor<frmShade>(prefix);
        if (prefix == "Wind") return Editor<frmWindow>(prefix);
        if (prefix == "Wall") return Editor<frmWall>(prefix);
        return Editor<frmRoof>(prefix);
    }
};

TEST_F(RefusedOkTest, TheFocusGoesToTheFirstRedField) {
    const Case cases[] = {
        // Typed last but first in tab order: the opaque U-value, not the glass U-value.
        {"door: two U-values out of range",
         "Door",
         "DoorNew",
         {{"txtGlassUValue", -1, "9"}, {"txtOpaqueUValue", -1, "9"}},
         {"txtOpaqueUValue", -1, ""}},
        // Inside its own range, refused by the check against the gross area.
        {"door: glass above the gross area",
         "Door",
         "DoorNew",
         {{"txtGlassArea", -1, "30"}},
         {"txtGlassArea", -1, ""}},
        {"shade: a negative reveal",
         "Shad",
         "ShadeNew",
         {{"txtRevealDepth", -1, "-1"}},
         {"txtRevealDepth", -1, ""}},
        {"window: too low",
         "Wind",
         "WindowNew",
         {{"txtHeight", -1, "0.59"}},
         {"txtHeight", -1, ""}},
        {"wall: absorptivity above 1",
         "Wall",
         "WallNew",
         {{"txtAbsorptivity", -1, "1.5"}},
         {"txtAbsorptivity", -1, ""}},
        {"roof: no inside surface resistance",
         "Roof",
         "RoofNew",
         {{"txtSRRValue", 0, "0"}},
         {"txtSRRValue", 0, ""}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFromList(c.prefix, c.key);
        forms::Form& ed = Opened(c.prefix);
        FormDriver e(ed);
        for (const Entry& t : c.typed) e.EnterText(t.box, t.text, t.index);
        e.Focus("cmdHelp");
        Boxes().Expect("Validation Error(s).");
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded()) << "OK took a red value";
        const forms::Control* want = ed.Find(c.focused.box, c.focused.index);
        ASSERT_NE(want, nullptr);
        EXPECT_EQ(ed.ActiveControl(), want)
            << "the focus is on " << e.Focused() << ", not on the red field";
        const auto* box = dynamic_cast<const forms::TextBox*>(want);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->SelStart(), 0);
        EXPECT_EQ(box->SelLength(), static_cast<int>(box->Text().size())) << "typing replaces it";
        e.Click("cmdCancel");
        ASSERT_FALSE(ed.IsLoaded());
    }
}

// A name left empty is refused without red (blanks count as a name), and the user is taken
// to the name box all the same.
TEST_F(RefusedOkTest, AnEmptyNameTakesTheUserToTheNameBox) {
    Start();
    OpenFromList("Door", "DoorNew");
    forms::Form& ed = Opened("Door");
    FormDriver e(ed);
    e.Paste("txtName", "");
    e.Focus("cmdHelp");
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(e.Focused(), "txtName");
    e.Click("cmdCancel");
}

}  // namespace m44::editors::testing
