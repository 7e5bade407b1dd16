// The wall and roof rows: defaults of newly used rows, quantities and spinners, the
// horizontal roof, and the area checks on OK.
#include <gtest/gtest.h>

#include "app/editors/tests/SpaceEditorFixture.h"
#include "platform/items/SpaceData.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
// Windows virtual-key codes of the up and down arrow keys, sent to a box to step its spinner
// without the mouse.
constexpr int kUp = 38, kDown = 40;
}  // namespace

// Picking an exposure is what brings a row into use and fills in its types. Row 1 has no row above
// it and falls back on the items in the list, while row 2 copies the wall of row 1.
TEST_F(SpaceEditorTest, NewlyUsedWallRowsTakeDefaultTypes) {
    Start();
    AddItem(9, "Brick");
    // Two walls are needed to tell the two defaults apart: row 1 takes Brick at index 1, and row 2
    // must take Block, which it would miss if it also went for the smallest index.
    const std::int16_t wall = AddItem(9, "Block");
    const std::int16_t window = AddWindow("Picture", 5, 4);
    const std::int16_t shade = AddItem(13, "Overhang");
    const std::int16_t door = AddDoor("Steel", 21);
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    e.Select("cmbExposure", "N", 1);
    const auto& row1 = ed.WorkingCopy().WallExposure(1);
    EXPECT_EQ(row1.WallType(), 1) << "the wall with the smallest index";
    EXPECT_EQ(row1.WindowType(1), window);
    EXPECT_EQ(row1.WindowType(2), window);
    EXPECT_EQ(row1.ShadeType(1), shade);
    EXPECT_EQ(row1.ShadeType(2), shade);
    EXPECT_EQ(row1.DoorType(), 0) << "the door is never defaulted";
    // The types are filled in but the quantities stay 0, so a newly used row adds no window or
    // door area until the user types one.
    for (const char* box : {"txtGrossArea", "txtWindowQty1", "txtWindowQty2", "txtDoorQty"})
        EXPECT_EQ(e.Text(box, 1), "0");
    // These lists take no row index. They act on the current row, still row 1 here because its
    // exposure was picked last.
    e.Select("cmbWallType", "Block");
    e.Select("cmbDoorType", "Steel");
    e.Select("cmbExposure", "E", 2);
    const auto& row2 = ed.WorkingCopy().WallExposure(2);
    EXPECT_EQ(row2.WallType(), wall) << "the row above's wall";
    EXPECT_EQ(row2.WindowType(2), window);
    // Row 1 has the Steel door by now, so 0 shows that the door is not copied from the row above
    // either.
    EXPECT_EQ(row2.DoorType(), 0);
    EXPECT_EQ(ed.CurrentWallRow(), 2);
    EXPECT_EQ(ed.lblExposure->Caption(), "2 (E)");
    EXPECT_EQ((*ed.pnlRow)[2].BackColor(), kHighlight3D);
    EXPECT_EQ((*ed.pnlRow)[1].BackColor(), forms::vbButtonFace);
    (void)door;
    e.Click("cmdCancel");
}

TEST_F(SpaceEditorTest, QuantitiesRoundHalvesToEvenAndSpinnersStopAtTheirBounds) {
    Start();
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    e.Select("cmbExposure", "N", 1);
    const auto& row = ed.WorkingCopy().WallExposure(1);
    // It takes both halves to pin the rounding: 2.5 to 2 rules out rounding half up, which gives
    // 3, and 3.5 to 4 rules out truncation, which gives 3.
    e.EnterText("txtDoorQty", "2.5", 1);
    EXPECT_EQ(row.DoorQuantity(), 2);
    e.EnterText("txtDoorQty", "3.5", 1);
    EXPECT_EQ(row.DoorQuantity(), 4);
    EXPECT_TRUE(ed.UpDown1->Visible());
    e.KeyCode("txtDoorQty", kUp, 0, 1);
    EXPECT_EQ(e.Text("txtDoorQty", 1), "5");
    EXPECT_EQ(row.DoorQuantity(), 5);
    e.EnterText("txtWindowQty1", "0", 1);
    e.KeyCode("txtWindowQty1", kDown, 0, 1);
    EXPECT_EQ(row.WindowQuantity(1), 0) << "the spinner stops at 0";
    e.EnterText("txtWindowQty1", "9999", 1);
    e.Focus("txtWindowQty2", 1);
    e.Focus("txtWindowQty1", 1);
    e.KeyCode("txtWindowQty1", kUp, 0, 1);
    EXPECT_EQ(row.WindowQuantity(1), 9999) << "and at 9999";
    // The gross area box has no spinner, so moving the focus to it hides the control that the
    // quantity boxes share.
    e.Focus("txtGrossArea", 1);
    EXPECT_FALSE(ed.UpDown1->Visible());

    // A horizontal roof row: the floor area, no skylights, no slope.
    e.SelectTab("SSTab1", 3);
    e.Select("cmbRoofExposure", "H", 1);
    const auto& roof = ed.WorkingCopy().RoofExposure(1);
    EXPECT_EQ(roof.Exposure(), 17);
    EXPECT_EQ(roof.Slope(), 0);
    EXPECT_FALSE(ed.txtSlope->At(1).Enabled());
    // Compared with the floor area box as text, so the check holds for whatever floor area a new
    // space starts with.
    EXPECT_EQ(e.Text("txtRoofArea", 1), e.Text("txtFloorArea"));
    // Leaving the horizontal exposure gives the row a slope of 5 again instead of keeping the 0
    // that H forced.
    e.Select("cmbRoofExposure", "NE", 1);
    EXPECT_EQ(roof.Slope(), 5);
    e.EnterText("txtSlope", "30", 1);
    e.KeyCode("txtSlope", kUp, 0, 1);
    EXPECT_EQ(roof.Slope(), 31);
    e.EnterText("txtSkylightQty", "12.5", 1);
    EXPECT_EQ(roof.SkylightQuantity(), 12);
    e.EnterText("txtSkylightQty", "13.5", 1);
    EXPECT_EQ(roof.SkylightQuantity(), 14);
    e.Click("cmdCancel");
}

// The wall check allows openings that fill the wall exactly and refuses the smallest excess: two
// windows of 5 x 10 = 50 ft2 use up the 100 ft2, then a door of 0.02 ft2 brings the total to
// 100.02.
TEST_F(SpaceEditorTest, WindowsAndDoorsMayNotExceedTheirWall) {
    Start();
    AddSchedule("Office hours", 0);
    AddItem(9, "Brick");
    const std::int16_t window = AddWindow("Tall", 5, 10);
    AddItem(13, "Overhang");
    AddDoor("Hatch", 0.02f);
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    // Without these schedules OK would stop at the Internals tab and never get to the wall areas
    // on tab 2.
    for (const char* c : {"cmbOverheadSchedule", "cmbTaskSchedule", "cmbElecEqptSchedule",
                          "cmbSchedule", "cmbMiscSensibleSchedule", "cmbMiscLatentSchedule"})
        e.Select(c, "Office hours");
    e.SelectTab("SSTab1", 2);
    e.Select("cmbExposure", "N", 1);
    EXPECT_EQ(ed.WorkingCopy().WallExposure(1).WindowType(1), window);
    e.EnterText("txtGrossArea", "100", 1);
    e.EnterText("txtWindowQty1", "2", 1);
    // The new row was given a window and a shade in its second slot too. Clearing them leaves only
    // the first slot's windows to count.
    e.Select("cmbShadeType2", "(none)");
    e.Select("cmbWindowType2", "(none)");
    EXPECT_TRUE(ed.ValidateWallAreas(1)) << "100 ft2 less two 50 ft2 windows leaves 0";
    e.Select("cmbDoorType", "Hatch");
    e.EnterText("txtDoorQty", "1", 1);
    EXPECT_FALSE(ed.ValidateWallAreas(1));
    // The boxes are scripted before the click that raises them: first the message for the row,
    // then the general one.
    Boxes().Expect(
        "Total area of windows and doors on exposure N (row 1)\r\nexceeds the total area of that "
        "wall.");
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SSTab1->Tab(), 2);
    EXPECT_TRUE(e.IsRed("txtGrossArea", 1));
    e.Click("cmdCancel");
}

// A row box whose value the row refused (a negative area, letters) is red and holds what
// was typed while the row keeps its stored value. OK refuses it with the editor's message
// on its tab, with the focus on it, and saves nothing of what was edited beside it.
TEST_F(SpaceEditorTest, ARedRowBoxRefusesOkAndNothingIsSaved) {
    Start();
    AddItem(9, "Brick");
    AddItem(10, "Deck");
    AddSchedule("Office hours", 0);
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.EnterText("txtName", "Lab");
    e.EnterText("txtFloorArea", "1000");
    // Its loads' schedules, without which OK refuses the space on the Internals tab.
    e.SelectTab("SSTab1", 1);
    for (const char* c : {"cmbOverheadSchedule", "cmbTaskSchedule", "cmbElecEqptSchedule",
                          "cmbSchedule", "cmbMiscSensibleSchedule", "cmbMiscLatentSchedule"})
        e.Select(c, "Office hours");
    e.SelectTab("SSTab1", 2);
    e.Select("cmbExposure", "N", 1);
    e.EnterText("txtGrossArea", "320", 1);
    e.SelectTab("SSTab1", 3);
    e.Select("cmbRoofExposure", "H", 1);
    // This first OK must succeed. It stores the baseline of 1000 ft2 floor and 320 ft2 wall that
    // each case below reopens and must leave unchanged.
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    const std::string key = "Spac" + std::to_string(index);

    struct Case {
        int tab;
        const char* box;
        const char* typed;
        const char* shown;  // rewritten in the box's format when it is left
    };
    // Refused numbers are still reformatted on leaving the box, areas to one decimal (-320 becomes
    // -320.0) and quantities as whole numbers, while letters stay as typed.
    for (const Case& c :
         {Case{2, "txtGrossArea", "-320", "-320.0"}, Case{2, "txtGrossArea", "abc", "abc"},
          Case{2, "txtWindowQty1", "-2", "-2"}, Case{2, "txtDoorQty", "x", "x"},
          Case{3, "txtRoofArea", "-5", "-5.0"}, Case{3, "txtSkylightQty", "abc", "abc"}}) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        const std::string before = Bytes(state->paths.g_szSpaceFile);
        OpenFromList(key);
        FormDriver again = Ed();
        // A valid edit on another tab. If OK saved the good fields and skipped only the red one,
        // the stored floor area would become 2000.
        again.EnterText("txtFloorArea", "2000");
        again.SelectTab("SSTab1", c.tab);
        again.EnterText(c.box, c.typed, 1);
        // Going to tab 0 makes the user leave the bad box, and it lets the later tab check prove
        // that OK itself jumped back to the box's tab.
        again.SelectTab("SSTab1", 0);
        Boxes().Expect(kSpaceValidationErrors);
        again.Click("cmdOK");
        frmSpace& open = Editor();
        ASSERT_TRUE(open.IsLoaded()) << "OK closed the editor over a red box";
        EXPECT_EQ(open.SSTab1->Tab(), c.tab);
        EXPECT_EQ(again.Text(c.box, 1), c.shown);
        EXPECT_TRUE(again.IsRed(c.box, 1));
        EXPECT_EQ(open.ActiveControl(), open.Find(c.box, 1)) << "OK did not jump to it";
        // Closes the editor so that the next case reopens the stored space, and puts the file
        // comparison after the whole refuse-and-cancel sequence.
        again.Click("cmdCancel");
        EXPECT_EQ(Bytes(state->paths.g_szSpaceFile), before) << "something was saved";
        auto stored = Stored(index);
        EXPECT_FLOAT_EQ(stored->FloorArea(), 1000.0f);
        EXPECT_FLOAT_EQ(stored->WallExposure(1).GrossArea(), 320.0f);
    }
}

}  // namespace m44::editors::testing
