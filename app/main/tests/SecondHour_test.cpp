// Input in the real program under a window manager, by X input only: a value refused in red
// is never dropped without a word when OK is pressed, and Enter in a grid cell only ends the
// cell's edit. Each test makes just the items it needs.
#include "app/main/tests/JourneyFixture.h"

namespace m44::qzt::testing {
namespace {
// Window pixels measured on the editors' pictures: the Walls, Windows, Doors tab of the
// space editor, the Distribution tab of the plant editor, and the thermostat panel's
// occupied cooling set point and diversity boxes.
constexpr int kSpaceWallsTab = 190;
constexpr int kPlantDistributionTab = 360;
constexpr int kSetPointX = 335, kCoolingOccY = 108, kDiversityY = 177;
}  // namespace

// A wall's gross area typed as -320 over a stored 320 turns the cell red; OK must refuse
// the space with the editor's message instead of saving it with the old area.
TEST_F(Journey, ARedWallGrossAreaRefusesOkAndNothingIsSaved) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    OpenLibraryRow(1);  // a wall, so that the new wall row has a type
    ASSERT_NO_FATAL_FAILURE(NewNamedItem("frmWall", {Px(2400) + 30, Px(120) + 10}, "Brick Wall",
                                         {9600, 1320, 1215, 375}, "h1-wall.png"));
    OpenProjectRow(1);
    const std::string before = ListRows();
    const XWindowInfo w = OpenNewItem("frmSpace");
    ASSERT_NE(w.id, 0u);
    TypeInto(w, 189, 58, "Lab", "frmSpace");
    x_.ClickIn(w, kSpaceWallsTab, 15);
    x_.Handled();
    // Row 1: exposure N, then its gross area 320 (stored) and -320 (refused, red).
    Choose(w, Px(60 + 120 + 420 + 550), Px(60 + 420 + 480 + 157), "N");
    const int areaX = Px(60 + 120 + 1520 + 550), areaY = Px(60 + 420 + 480 + 157);
    TypeAndLeave(w, {{areaX, areaY, "320"}, {areaX, areaY, "-320"}});
    RefusedAndNothingSaved(w, "frmSpace", {388, 416}, "h1-space-refused.png", before);
}

// A cooling set point of 150 F on the thermostat panel turns red and its zone keeps 75 F;
// OK must refuse the system instead of saving it with the diversity typed beside it. The
// system made again and saved, a plant serving it: Enter after a value typed into a cell of
// the plant's Distribution grid ends the cell's edit, and the plant editor (whose OK is the
// dialog's default button) stays open.
TEST_F(Journey, ARedSetPointRefusesOkAndEnterInThePlantGridStaysInTheCell) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    // A fan/thermostat schedule, and a space for the system's one zone with a fractional
    // schedule on its loads (OK refuses loads without one).
    for (const bool fan : {false, true}) {
        const XWindowInfo w = NewScheduleEditor(fan ? "Fans" : "Lights", fan);
        ASSERT_NE(w.id, 0u);
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSchedule", 264, 352));
    }
    OpenProjectRow(1);
    ASSERT_NO_FATAL_FAILURE(NewSpaceSaved("Office", "Lights"));
    OpenProjectRow(2);
    const std::string before = ListRows();
    {
        const XWindowInfo w = NewSystemOfTheSpace("Office VAV", "Fans");
        ASSERT_NE(w.id, 0u);
        TypeAndLeave(w, {{kSetPointX, kCoolingOccY, "150"}, {kSetPointX, kDiversityY, "90"}});
        RefusedAndNothingSaved(w, "frmSystem", {270, 340}, "h2-system-refused.png", before);
    }
    {
        OpenProjectRow(2);
        const XWindowInfo w = NewSystemOfTheSpace("Office VAV", "Fans");
        ASSERT_NE(w.id, 0u);
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSystem", 270, 340));
    }
    OpenProjectRow(3);
    const XWindowInfo w = OpenNewItem("frmPlant");
    ASSERT_NE(w.id, 0u);
    TypeInto(w, 256, 57, "Chiller Plant", "frmPlant");
    Choose(w, 256, 91, "Chiller P");
    x_.ClickIn(w, 94, 15);  // Systems
    x_.Handled();
    x_.ClickIn(w, 40, 63);  // the system
    x_.Handled();
    x_.ClickIn(w, 320, 148);  // Add
    x_.Handled();
    x_.ClickIn(w, kPlantDistributionTab, 15);
    x_.Handled();
    // The primary loop's first row, its Head column: the frame at (120, 2080) of the tab,
    // the grid at (120, 270) of the frame, a heading of three lines and a first column of
    // 1500 twips.
    const int cellX = Px(60 + 120 + 120 + 1500 + 890 + 445);
    const int cellY = Px(60 + 2080 + 270 + 3 * 225 + 112);
    const std::string cell = x_.PixelsIn(w, cellX - 25, cellY - 6, 50, 12);
    x_.ClickIn(w, cellX, cellY);
    x_.Handled();
    x_.Type("55");
    x_.Key("Return");
    x_.Handled();
    Shot("frmPlant", "h3-plant-grid-enter.png");
    // The plant has no chiller yet: an OK pressed by the Enter would have refused it with
    // a message, or else saved it and closed the editor.
    EXPECT_FALSE(x_.ShowsAfterInput("MsgBox")) << "Enter in the cell pressed OK";
    EXPECT_TRUE(x_.ShowsAfterInput("frmPlant")) << "Enter in the cell closed the plant editor";
    EXPECT_TRUE(
        x_.WaitUntil([&] { return x_.PixelsIn(w, cellX - 25, cellY - 6, 50, 12) != cell; }, 20s))
        << "the cell does not show the typed value";
}

// A profile chosen from the Profile drop-down of Hourly Profiles is enlarged for editing,
// without the message meant for a name typed while no profile is chosen.
TEST_F(Journey, AProfileChosenFromTheDropDownIsEnlargedWithoutAMessage) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    OpenLibraryRow(0);
    const XWindowInfo w = OpenNewItem("frmSchedule");
    ASSERT_NE(w.id, 0u);
    x_.ClickIn(w, 137, 15);  // Hourly Profiles
    x_.Handled();
    const std::string before = x_.PixelsIn(w, 8, 64, 286, 232);  // where a profile enlarges
    Choose(w, 277, 40, "Profile 3");  // the drop-down's arrow opens its list
    Shot("frmSchedule", "h4-schedule-profile-chosen.png");
    EXPECT_FALSE(x_.ShowsAfterInput("MsgBox")) << "choosing a profile asked to choose one first";
    EXPECT_TRUE(x_.WaitUntil([&] { return x_.PixelsIn(w, 8, 64, 286, 232) != before; }, 20s))
        << "the chosen profile is not shown";
}

// A profile's name typed into the Profile list opened by its arrow is that profile, typed over
// the one shown and never added to its name: the list shows the same after "Profile 3" typed
// from profile 5 as after "Profile 3" typed from the list as it opened, and otherwise than
// after "Profile 5".
TEST_F(Journey, AProfileNameTypedIntoTheOpenedProfileListIsThatProfile) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    OpenLibraryRow(0);
    const XWindowInfo w = OpenNewItem("frmSchedule");
    ASSERT_NE(w.id, 0u);
    x_.ClickIn(w, 137, 15);  // Hourly Profiles
    x_.Handled();
    // The list's edit line once Tab has taken the focus on from it (no caret blinks there).
    auto typed = [&](const std::string& name) {
        Choose(w, 277, 40, name);  // the drop-down's arrow opens its list
        x_.Key("Tab");
        x_.Handled();
        return x_.PixelsIn(w, 64, 32, 190, 16);
    };
    const std::string three = typed("Profile 3");
    const std::string five = typed("Profile 5");
    EXPECT_TRUE(three != five) << "the list shows no other name for profile 5";
    EXPECT_FALSE(x_.ShowsAfterInput("MsgBox"));
    const bool same = typed("Profile 3") == three;
    Shot("frmSchedule", "h4-schedule-profile-typed.png");
    EXPECT_TRUE(same) << "\"Profile 3\" typed from profile 5 is not profile 3";
}

}  // namespace m44::qzt::testing
