// The door editor from the main window: new, existing and duplicated doors, typed values
// rounded to their boxes' decimals, SI entry, the glass area bound and the checks on OK.
#include <gtest/gtest.h>

#include "app/editors/envelope/frmDoor.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/DoorData.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
using items::DoorData;
}  // namespace

class DoorEditorTest : public EnvelopeTest {
  protected:
    frmDoor& Door() const { return Editor<frmDoor>("Door"); }
    FormDriver E() const { return Ed<frmDoor>("Door"); }
};

TEST_F(DoorEditorTest, NewDoorIsSavedAndReadBackUnchanged) {
    Start();
    OpenFromList("Door", "DoorNew");
    frmDoor& ed = Door();
    EXPECT_FALSE(Main().Enabled()) << "the main window waits while the editor is open";
    EXPECT_EQ(ed.Owner(), &Main());
    EXPECT_EQ(ed.Caption(), "Door Properties - [Default Door]");
    FormDriver e = E();
    EXPECT_EQ(e.Text("txtGrossArea"), "21.0");
    EXPECT_EQ(e.Caption("lblSqFt", 0), "ft²");
    e.EnterText("txtName", "Steel");
    EXPECT_EQ(ed.Caption(), "Door Properties - [Steel]");
    // Stored at once, rounded to the box's decimals.
    e.EnterText("txtGrossArea", "22.36");
    EXPECT_FLOAT_EQ(ed.WorkingCopy().GrossArea(), 22.4f);
    EXPECT_EQ(ed.DataObject()->GrossArea(), 21.0f) << "the item keeps its value until OK";
    e.Focus("txtOpaqueUValue");
    EXPECT_EQ(e.Text("txtGrossArea"), "22.4");
    e.EnterText("txtOpaqueUValue", "0.1234");
    EXPECT_FLOAT_EQ(ed.WorkingCopy().DoorUValue(), 0.123f);
    e.EnterText("txtGlassArea", "4");
    e.EnterText("txtGlassUValue", "0.48");
    e.EnterText("txtShadeCoefficient", "0.87");
    e.Check("chkShadedAllDay", true);
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    EXPECT_TRUE(Main().Enabled());
    EXPECT_TRUE(state->PDS().AppDirty());

    const std::int16_t index = ed.DataObject()->Index();
    ASSERT_GT(index, 0);
    const std::string key = "Door" + std::to_string(index);
    ASSERT_NE(Main().ListView1.SelectedItem(), nullptr);
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), key);
    auto door = Stored<DoorData>(12, index);
    EXPECT_EQ(door->Name(), "Steel");
    EXPECT_FLOAT_EQ(door->GrossArea(), 22.4f);
    EXPECT_FLOAT_EQ(door->DoorUValue(), 0.123f);
    EXPECT_FLOAT_EQ(door->GlassArea(), 4.0f);
    EXPECT_FLOAT_EQ(door->GlassUValue(), 0.48f);
    EXPECT_FLOAT_EQ(door->GlassShadeCoefficient(), 0.87f);
    EXPECT_TRUE(door->GlassShadedAllDay());

    OpenFromList("Door", key);
    FormDriver again = E();
    EXPECT_EQ(Door().Caption(), "Door Properties - [Steel]");
    EXPECT_EQ(again.Text("txtGrossArea"), "22.4");
    EXPECT_EQ(again.Text("txtOpaqueUValue"), "0.123");
    EXPECT_EQ(again.Text("txtShadeCoefficient"), "0.870");
    EXPECT_EQ(again.Get<forms::CheckBox>("chkShadedAllDay").Value(), forms::vbChecked);
    again.Click("cmdOK");
    auto reread = Stored<DoorData>(12, index);
    EXPECT_EQ(reread->Name(), "Steel");
    EXPECT_FLOAT_EQ(reread->GrossArea(), 22.4f);
    EXPECT_TRUE(reread->GlassShadedAllDay());
}

TEST_F(DoorEditorTest, DuplicateSavesANewDoor) {
    Start();
    const std::int16_t first = AddItem(12, "Oak");
    auto d = Driver();
    d.ClickNode("TreeView1", "Door");
    d.ClickItem("ListView1", "Door" + std::to_string(first));
    d.ChooseMenu("mnuEditDuplicate");
    FormDriver e = E();
    EXPECT_EQ(e.Text("txtName"), "Copy of Oak");
    e.EnterText("txtGrossArea", "30");
    e.Click("cmdOK");
    const std::int16_t copy = Door().DataObject()->Index();
    EXPECT_NE(copy, first);
    EXPECT_FLOAT_EQ(Stored<DoorData>(12, copy)->GrossArea(), 30.0f);
    EXPECT_FLOAT_EQ(Stored<DoorData>(12, first)->GrossArea(), 21.0f);
}

TEST_F(DoorEditorTest, SiEntryIsStoredInInchPoundUnits) {
    Start();
    state->input.UnitCaption().UnitType(1);
    OpenFromList("Door", "DoorNew");
    FormDriver e = E();
    EXPECT_EQ(e.Caption("lblSqFt", 0), "m²");
    EXPECT_EQ(e.Caption("lblBTUHrSqftF", 1), "W/m²/K");
    e.EnterText("txtGrossArea", "2.0");
    e.EnterText("txtOpaqueUValue", "1.000");
    e.EnterText("txtShadeCoefficient", "0.5");
    e.Click("cmdOK");
    auto door = Stored<DoorData>(12, Door().DataObject()->Index());
    // Independent factors: 1 m2 = 10.7639 ft2, 1 W/m2.K = 0.176110 Btu/h.ft2.F; the
    // tolerances cover single precision. The shade coefficient has no unit.
    EXPECT_NEAR(door->GrossArea(), 21.53, 0.01);
    EXPECT_NEAR(door->DoorUValue(), 0.1761, 0.0001);
    EXPECT_FLOAT_EQ(door->GlassShadeCoefficient(), 0.5f);
}

TEST_F(DoorEditorTest, RangesTurnBoxesRedAndOkRefusesToSave) {
    Start();
    OpenFromList("Door", "DoorNew");
    frmDoor& ed = Door();
    FormDriver e = E();
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{"txtOpaqueUValue", "0.005", "Value too low (min. 0.01)"},
                          Case{"txtShadeCoefficient", "1.2", "Value too high (max. 1.10)"},
                          // Letters are no number: kept as typed, never read as 0.
                          Case{"txtGlassUValue", "abc", "Numeric Input Required"}}) {
        e.EnterText(c.box, c.text);
        e.Focus("chkShadedAllDay");
        EXPECT_TRUE(e.IsRed(c.box)) << c.box;
        EXPECT_EQ(state->input.TxtVal().Msg(), c.message) << c.box;
        EXPECT_EQ(StatusText(), "Ready");
    }
    Boxes().Expect(
        "Validation Error(s).  You must correct all data highlighted in red before exiting.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SaveAttempts(), 0) << "a refused press does not count";
    EXPECT_EQ(Main().ListView1.FindKey("Door1"), nullptr);
    e.Click("cmdCancel");
}

TEST_F(DoorEditorTest, TheGlassAreaIsBoundedByTheGrossArea) {
    Start();
    OpenFromList("Door", "DoorNew");
    FormDriver e = E();
    e.EnterText("txtGrossArea", "20");
    e.Focus("txtGlassArea");
    EXPECT_EQ(StatusText(), "Maximum: 20.0, Minimum: 0.0");
    e.EnterText("txtGlassArea", "20");
    e.Focus("txtName");
    EXPECT_FALSE(e.IsRed("txtGlassArea")) << "equal to the gross area is allowed";
    // Lowering the gross area marks the glass at once; raising it clears the mark.
    e.EnterText("txtGrossArea", "15");
    e.Focus("txtName");
    EXPECT_TRUE(e.IsRed("txtGlassArea"));
    EXPECT_EQ(state->input.TxtVal().Msg(), "Value too high (max. 15.00)");
    e.EnterText("txtGrossArea", "25");
    e.Focus("txtName");
    EXPECT_FALSE(e.IsRed("txtGlassArea"));
    // Above the gross area, OK refuses; a box left for Cancel is not checked.
    e.EnterText("txtGlassArea", "30");
    e.Focus("cmdCancel");
    EXPECT_FALSE(e.IsRed("txtGlassArea"));
    Boxes().Expect("Validation Error(s).  You must");
    e.Click("cmdOK");
    EXPECT_TRUE(e.IsRed("txtGlassArea"));
    EXPECT_TRUE(Door().IsLoaded());
    e.Click("cmdCancel");
}

TEST_F(DoorEditorTest, AValidationPassGivesTheUsersBeepSettingBack) {
    Start();
    OpenFromList("Door", "DoorNew");
    frmDoor& ed = Door();
    for (bool beep : {false, true}) {
        state->input.TxtVal().Beeps(beep);
        EXPECT_TRUE(ed.ValidateControls());
        EXPECT_EQ(state->input.TxtVal().Beeps(), beep);
    }
    E().Paste("txtName", "");
    EXPECT_FALSE(ed.ValidateControls()) << "an empty name fails even with every number valid";
    // The name box: red when left blank, a hint of its width, no 31st character.
    E().Paste("txtName", "   ");
    E().Focus("txtGrossArea");
    EXPECT_TRUE(E().IsRed("txtName"));
    E().Focus("txtName");
    EXPECT_EQ(StatusText(), "Input Range: 1 to 30 char(s).");
    E().EnterText("txtName", std::string(31, 'n'));
    EXPECT_EQ(E().Text("txtName"), std::string(30, 'n'));
    E().Focus("txtGrossArea");
    EXPECT_FALSE(E().IsRed("txtName"));
    E().Click("cmdCancel");
}

}  // namespace m44::editors::testing
