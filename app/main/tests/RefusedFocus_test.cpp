// OK refused over a red field in the real program, by X input only: the refusal's message
// answered, the keys go to the red field, so that typing replaces the refused value and
// the next OK saves. A name no entry bears typed into a list of entries is refused as the
// box is left, and the keys stay in the list.
#include "app/main/tests/JourneyFixture.h"

namespace m44::qzt::testing {
namespace {
// The door editor's layout (twips): the details frame at (120, 60), in it the name box at
// (2520, 300) and the gross area at (2520, 720); OK at (1260, 4020), 1215 by 375.
const int kNameX = Px(120 + 2520 + 1140), kNameY = Px(60 + 300 + 142);
const int kGrossX = Px(120 + 2520 + 540), kGrossY = Px(60 + 720 + 142);
const int kOkX = Px(1260 + 607), kOkY = Px(4020 + 187);
}  // namespace

TEST_F(Journey, ARefusedDoorTakesTheKeysToTheRedGrossArea) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    OpenLibraryRow(4);  // Doors
    const XWindowInfo w = OpenNewItem("frmDoor");
    ASSERT_NE(w.id, 0u);
    TypeInto(w, kNameX, kNameY, "Oak Door", "frmDoor");
    TypeAndLeave(w, {{kGrossX, kGrossY, "-5"}});
    Shot("frmDoor", "refused-door-red.png");
    x_.ClickIn(w, kOkX, kOkY);
    ASSERT_TRUE(x_.WaitWindow("MsgBox", 10s)) << "OK took the red gross area without a word";
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Return", "refused-door-box.png"));
    ASSERT_TRUE(x_.WaitFocus("frmDoor", 5s)) << "the door editor does not get the keys back";
    x_.Handled();
    // No click: the keys must already be in the gross area, its refused text selected.
    x_.Type("25");
    x_.Key("Tab");
    x_.Handled();
    Shot("frmDoor", "refused-door-retyped.png");
    x_.ClickIn(w, kOkX, kOkY);
    if (x_.ShowsAfterInput("MsgBox")) {
        Shot("MsgBox", "refused-door-again.png");
        FAIL() << "the typed area did not reach the red field: OK refused again";
    }
    EXPECT_TRUE(x_.WaitGone("frmDoor", 20s)) << "the door editor stays after OK";
    EXPECT_TRUE(x_.WaitFocus("frmMain", 10s));
}

// The boiler editor's fuel list (twips): the full-load frame at (120, 540), the list in it at
// (2040, 1560), 2000 wide; the name box at (1080, 120).
const int kFuelX = Px(120 + 2040 + 600), kFuelY = Px(540 + 1560 + 157);

TEST_F(Journey, AFuelNoEntryBearsIsRefusedAsTheListIsLeftAndTheKeysStayInIt) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    OpenLibraryRow(8);  // Boilers
    const XWindowInfo w = OpenNewItem("frmBoiler");
    ASSERT_NE(w.id, 0u);
    TypeInto(w, Px(1080) + 60, Px(120) + 10, "Pellet Boiler", "frmBoiler");
    TypeInto(w, kFuelX, kFuelY, "Wood Pellets");
    x_.Key("Tab");
    ASSERT_TRUE(x_.WaitWindow("MsgBox", 10s)) << "the list took a fuel it does not list";
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Return", "refused-fuel-box.png"));
    ASSERT_TRUE(x_.WaitFocus("frmBoiler", 5s)) << "the boiler editor does not get the keys back";
    x_.Handled();
    // No click: the keys are in the fuel list, its entry selected; a name it lists is taken.
    x_.Type("Electric Resistance");
    x_.Key("Tab");
    x_.Handled();
    Shot("frmBoiler", "refused-fuel-retyped.png");
    EXPECT_FALSE(x_.ShowsAfterInput("MsgBox")) << "a listed fuel was refused";
    ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmBoiler", Px(3960 + 667), Px(4740 + 187)));
}

}  // namespace m44::qzt::testing
