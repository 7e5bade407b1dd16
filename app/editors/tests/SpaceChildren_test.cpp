// Child editors opened from the space editor, with recording doubles in their place, and
// the six done-callbacks.
#include <gtest/gtest.h>

#include "app/editors/tests/SpaceEditorFixture.h"
#include "platform/items/SpaceData.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
}

TEST_F(SpaceEditorTest, EditButtonsOpenTheirKindWithTheRowsIndex) {
    Start();
    AddItem(9, "Brick");
    const std::int16_t window = AddWindow("Picture", 5, 4);
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    e.Select("cmbExposure", "N", 1);
    e.Select("cmbExposure", "E", 2);
    e.Select("cmbExposure", "S", 3);
    struct Case {
        const char* button;
        const char* kind;
        long index;
    };
    for (const Case& c : {Case{"cmdEditWall", "Wall", 1}, Case{"cmdEditWindow2", "Wind", window},
                          Case{"cmdEditShade1", "Shad", 0}, Case{"cmdEditDoor", "Door", 0}}) {
        e.Click(c.button);
        ASSERT_FALSE(children[c.kind]->opened.empty()) << c.button;
        EXPECT_EQ(children[c.kind]->opened.back(), c.index) << c.button;
        EXPECT_EQ(children[c.kind]->parent, &ed);
    }
    // The window editor saved a new window: it goes to column 2 of row 3, which stays current.
    const std::int16_t added = AddWindow("Added", 3, 3);
    e.Click("cmdEditWindow2");
    EXPECT_EQ(ed.WindowColumn(), 2);
    ed.WindowDone("Added", added);
    EXPECT_EQ(ed.WorkingCopy().WallExposure(3).WindowType(2), added);
    EXPECT_EQ(ed.CurrentWallRow(), 3);
    EXPECT_EQ(e.Text("cmbWindowType2"), "Added");
    // Cancelled: the combo shows the row's choice again, nothing changes.
    e.Select("cmbWallType", "(none)");
    ed.WallDone("", 0);
    EXPECT_EQ(e.Text("cmbWallType"), "(none)");
    ed.DoorDone("", 0);
    EXPECT_EQ(ed.WorkingCopy().WallExposure(3).DoorType(), 0);
    // Create-new entries open the editor for a new item.
    e.Select("cmbDoorType", "<create new door>");
    EXPECT_EQ(children["Door"]->opened.back(), 0);
    EXPECT_EQ(ed.WorkingCopy().WallExposure(3).DoorType(), 0);
    const std::int16_t door = AddDoor("Steel", 21);
    ed.DoorDone("Steel", door);
    EXPECT_EQ(ed.WorkingCopy().WallExposure(3).DoorType(), door);

    // A skylight edited on the Roofs tab goes to the current roof row.
    e.SelectTab("SSTab1", 3);
    e.Select("cmbRoofExposure", "H", 2);
    e.Click("cmdEditSkylight");
    EXPECT_EQ(children["Wind"]->opened.back(), 0);
    ed.WindowDone("Added", added);
    EXPECT_EQ(ed.WorkingCopy().RoofExposure(2).SkylightType(), added);
    const std::int16_t roof = AddItem(10, "Deck");
    e.Click("cmdEditRoof");
    ed.RoofDone("Deck", roof);
    EXPECT_EQ(ed.WorkingCopy().RoofExposure(2).RoofType(), roof);
    e.Click("cmdCancel");
}

TEST_F(SpaceEditorTest, SchedulesComeBackFractionalOrAreRefused) {
    Start();
    const std::int16_t office = AddSchedule("Office hours", 0);
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    e.Select("cmbSchedule", "Office hours");
    e.Click("cmdSchedule");
    EXPECT_EQ(children["Sche"]->opened.back(), office);
    EXPECT_EQ(e.Focused(), "cmbSchedule");
    // A second schedule editor is refused while one is open.
    forms::Form open(ui->Host(), "frmSchedule");
    open.Load();
    Boxes().Expect("You can only edit one schedule at a time.");
    e.Click("cmdSchedule");
    EXPECT_EQ(children["Sche"]->opened.size(), 1u);
    open.Unload();
    // A new fractional schedule is chosen in the active combo.
    const std::int16_t night = AddSchedule("Night", 0);
    e.Focus("cmbSchedule");
    ed.ScheduleDone("Night", false);
    EXPECT_EQ(e.Text("cmbSchedule"), "Night");
    EXPECT_EQ(ed.WorkingCopy().People().Schedule(), night);
    // Cancelled: the space's schedule shows again.
    ed.ScheduleDone("", true);
    EXPECT_EQ(e.Text("cmbSchedule"), "Night");
    // A fan schedule is refused, word for word, and "(none)" is what the space keeps.
    AddSchedule("Fan", 1);
    Boxes().Expect(
        "The schedule you created or modified is not a fractional schedule. Any schedule "
        "associated with internal heat gains must be a fractional schedule.");
    ed.ScheduleDone("Fan", false);
    EXPECT_EQ(e.Text("cmbSchedule"), "(none)");
    EXPECT_EQ(ed.WorkingCopy().People().Schedule(), 0);
    EXPECT_EQ(e.ListContents("cmbSchedule").size(), 4u) << "(none), create new, two fractional";
    e.Click("cmdCancel");
}

}  // namespace m44::editors::testing
