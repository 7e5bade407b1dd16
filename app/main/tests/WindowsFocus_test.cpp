// Windows and the keyboard in the real program under a window manager, by X input only:
// boxes that come with the keys, dialogs placed over the window they belong to, a main
// window that comes back where it was left, and windows that cannot be clicked while an
// editor holds the program.
#include "app/main/tests/JourneyFixture.h"

namespace m44::qzt::testing {
namespace {

class WindowsFocus : public Journey {
  protected:
    // Project > Exit by its keys; the program ends.
    void ExitProgram() {
        ASSERT_NO_FATAL_FAILURE(Menu("p", "x"));
        const auto code = x_.WaitExit(pid_, 20s);
        ASSERT_TRUE(code) << "the program did not end after Project > Exit";
        pid_ = -1;
    }
    // The project saved under a name with Ctrl+S (its Save As dialog), the box saying so
    // answered.
    void SaveAs(const std::string& name) {
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
        x_.Key("s", "Control");
        ASSERT_TRUE(x_.WaitWindow("frmSaveProjectAs", 10s)) << "no Save As";
        ASSERT_TRUE(x_.WaitFocus("frmSaveProjectAs", 5s));
        x_.Type(name);
        x_.Key("Return");
        ASSERT_NO_FATAL_FAILURE(AnswerBox("Return"));
        ASSERT_TRUE(x_.WaitTitle("frmMain", "QZT42 - [" + name + "]", 10s));
    }
    // A space named so, saved with OK: the project has changes to save.
    void NewSpace(const std::string& name) {
        OpenProjectRow(1);
        const XWindowInfo w = OpenNewItem("frmSpace");
        ASSERT_NE(w.id, 0u);
        TypeInto(w, 189, 58, name, "frmSpace");
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSpace", 388, 416));
    }
    // Whether the dialog stands centred over the main window, as every dialog of the
    // program is placed (a few pixels for the window manager's frame).
    void CentredOverTheMainWindow(const XWindowInfo& dialog) {
        const XWindowInfo m = Window("frmMain");
        const int dx = (dialog.x + dialog.width / 2) - (m.x + m.width / 2);
        const int dy = (dialog.y + dialog.height / 2) - (m.y + m.height / 2);
        EXPECT_LE(std::abs(dx), 24) << dialog.role << " at +" << dialog.x << "+" << dialog.y
                                    << ", the main window at +" << m.x << "+" << m.y;
        EXPECT_LE(std::abs(dy), 24) << dialog.role << " at +" << dialog.x << "+" << dialog.y
                                    << ", the main window at +" << m.x << "+" << m.y;
    }
};

}  // namespace

// Project > Open with changes: after the Save Changes prompt is answered, the Open Project
// dialog stands over the main window, as it does without the prompt.
TEST_F(WindowsFocus, TheOpenProjectDialogAfterTheSaveChangesPromptStandsOverTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    ASSERT_NO_FATAL_FAILURE(NewSpace("Lab"));
    ASSERT_NO_FATAL_FAILURE(SaveAs("Placed"));
    ASSERT_NO_FATAL_FAILURE(NewSpace("Store"));
    ASSERT_NO_FATAL_FAILURE(Menu("p", "o"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("y"));
    auto dialog = x_.WaitSettled("frmSelect", 10s);
    ASSERT_TRUE(dialog) << "no Open Project dialog";
    Shot("frmSelect", "w1-open-after-prompt.png");
    CentredOverTheMainWindow(*dialog);
    EXPECT_TRUE(x_.WaitFocus("frmSelect", 5s)) << "the Open Project dialog has not the keys";
}

// The main window, where the window manager put it at the first start, comes back to the
// same place at the next start, though the project list shown first there would make the
// manager put it elsewhere.
TEST_F(WindowsFocus, TheMainWindowComesBackWhereItWasLeft) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    const auto first = x_.WaitSettled("frmMain", 10s);
    ASSERT_TRUE(first);
    ASSERT_NO_FATAL_FAILURE(SaveAs("Placed"));
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    StartProgram();
    auto splash = x_.WaitSettled("frmSplash", 30s);
    ASSERT_TRUE(splash) << "no splash at the second start";
    ASSERT_TRUE(x_.WaitFocus("frmSplash", 10s));
    x_.ClickIn(*splash, Px(6720 + 600), Px(4020 + 187));
    ASSERT_TRUE(x_.WaitGone("frmSplash", 10s));
    auto list = x_.WaitSettled("frmSelect", 20s);
    ASSERT_TRUE(list) << "no project list at the second start";
    ASSERT_TRUE(x_.WaitFocus("frmSelect", 5s));
    ClickButton(*list, 7380, 420, 1200, 350);  // Open
    ASSERT_TRUE(x_.WaitTitle("frmMain", "QZT42 - [Placed]", 20s));
    const auto second = x_.WaitSettled("frmMain", 10s);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->x, first->x) << "first at +" << first->x << "+" << first->y << ", then +"
                                   << second->x << "+" << second->y;
    EXPECT_EQ(second->y, first->y);
}

}  // namespace m44::qzt::testing
