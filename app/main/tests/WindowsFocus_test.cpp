// Windows in the real program under a window manager, by X input only: a wait box in front
// of the windows it waits for, a dialog placed over the main window after a box, and a main
// window that comes back where it was left.
#include <functional>
#include <utility>
#include <vector>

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
    // A space named so, its loads on a fractional schedule made for it (OK refuses loads
    // without one), saved with OK: the project has changes to save.
    void NewSpace(const std::string& name) {
        const XWindowInfo w = NewScheduleEditor("Lights", false);
        ASSERT_NE(w.id, 0u);
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSchedule", 264, 352));
        OpenProjectRow(1);
        ASSERT_NO_FATAL_FAILURE(NewSpaceSaved(name, "Lights"));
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
    // The weather editor: a city picked from its lists (each opened with a click and its
    // next entry taken with the keys), then on the Simulation tab "Change City..." given a
    // weather year with a double click. While the year is taken in, the wait box must be
    // seen in front of the program's windows; the editor comes back rebuilt and is saved
    // with OK.
    void WeatherWithAYear() {
        OpenProjectRow(0);
        const XWindowInfo w = OpenNewItem("frmWeather");
        ASSERT_NE(w.id, 0u);
        const int pageX = 17, pageY = 36;
        for (auto [left, top, width] : {std::tuple{1200, 120, 2400}, std::tuple{4800, 120, 2400},
                                        std::tuple{1200, 540, 2400}}) {
            x_.ClickIn(w, pageX + Px(left + width / 2), pageY + Px(top) + 10);
            x_.Handled();
            x_.Key("Down");
            x_.Key("Return");
            x_.Handled();
        }
        WaitTitleStarting("frmWeather", "Weather Properties - [");
        ASSERT_NO_FATAL_FAILURE(OpenSelectCity(w));
        // The second year of the list, Chicago's, taken with a double click on its row.
        auto files = x_.WaitFocusTitled("Select City", 20s);
        ASSERT_TRUE(files);
        ASSERT_TRUE(x_.WaitFileRows(*files, 20s)) << "the Select City list is empty";
        x_.ClickIn(*files, 180, 88, true);
        // The wait box, shown anew with each step while the year is taken in: each showing
        // settles above the editor and the main window in the window stack (the manager may
        // take a moment to raise it), until the editor goes to be rebuilt.
        int showings = 0, behind = 0;
        bool shown = false, lastAbove = false;
        x_.WaitUntil(
            [&] {
                bool editor = false, popup = false, above = false;
                for (const auto& o : x_.Windows()) {  // bottom first
                    if (o.role == "frmWeather" || o.role == "frmMain") {
                        // This editor: the one rebuilt may be up before a look sees the gap.
                        editor = editor || o.id == cityEditor_.id;
                        above = false;
                    } else if (o.role == "frmPopup") {
                        popup = above = true;
                    }
                }
                if (shown && !popup && !lastAbove && behind++ == 0) DumpWindows("popup-behind");
                if (!shown && popup) ++showings;
                shown = popup;
                lastAbove = above;
                return !editor;
            },
            60s);
        if (shown && !lastAbove) ++behind;
        EXPECT_GT(showings, 0) << "no wait box while the weather year is taken in";
        EXPECT_EQ(behind, 0) << "the wait box stayed behind the program's windows " << behind
                             << " of " << showings << " times it was shown";
        ASSERT_NO_FATAL_FAILURE(WeatherEditorBackAndSaved());
    }
};

}  // namespace

// "Change City..." of the weather editor: the wait box shown while the weather year is
// taken in stands in front of the editor and the main window.
TEST_F(WindowsFocus, TheWaitBoxOfAWeatherYearIsInFront) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    ASSERT_NO_FATAL_FAILURE(WeatherWithAYear());
}

// Project > Open with changes: after the Save Changes prompt is answered, the Open Project
// dialog stands over the main window, as every dialog does, also when the window the
// program worked in last was a wait box (an input report printed without preview).
TEST_F(WindowsFocus, TheOpenProjectDialogAfterTheSaveChangesPromptStandsOverTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    ASSERT_NO_FATAL_FAILURE(NewSpace("Lab"));
    // Reports > Print Input Data of the space: the PDF file's dialog, cancelled.
    SelectFirstItemOf(1);
    ASSERT_NO_FATAL_FAILURE(Menu("r", "p"));
    ASSERT_TRUE(x_.WaitFocusTitled("Print to PDF File", 20s))
        << "Print Input Data offers no PDF file";
    x_.Handled();
    x_.Key("Escape");
    ASSERT_TRUE(x_.WaitUntil(
        [&] {
            for (const auto& w : x_.Windows())
                if (w.title == "Print to PDF File") return false;
            return true;
        },
        10s));
    ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
    x_.Handled();
    ASSERT_NO_FATAL_FAILURE(Menu("p", "o"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("y"));
    // The untitled project is saved under a name first.
    ASSERT_TRUE(x_.WaitWindow("frmSaveProjectAs", 10s)) << "no Save As";
    ASSERT_TRUE(x_.WaitFocus("frmSaveProjectAs", 5s));
    x_.Type("Placed");
    x_.Key("Return");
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
    ASSERT_NO_FATAL_FAILURE(StartThroughTheSplash());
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

// A dialog shown over the main window opens at the same place every time, its client
// area centred over the main window's: the place does not hang on whether the window
// manager has told the frame round it yet (Report Options came a title bar lower about one
// time in three, and a click on Generate missed).
TEST_F(WindowsFocus, ADialogOpensAtTheSamePlaceEveryTime) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    const XWindowInfo m = Window("frmMain");
    struct Opening {
        const char* role;
        std::function<void()> open;
    };
    const std::vector<Opening> openings = {
        {"frmReportOptions",
         [&] {
             SelectFirstItemOf(0);
             x_.Key("r", "Alt");
             x_.Handled();
             x_.Key("Return");
         }},
    };
    for (const Opening& o : openings) {
        std::vector<std::pair<int, int>> places;
        for (int time = 0; time < 8; ++time) {
            SCOPED_TRACE(std::string(o.role) + " opened " + std::to_string(time + 1) + " times");
            ASSERT_NO_FATAL_FAILURE(o.open());
            auto w = x_.WaitSettled(o.role, 20s);
            ASSERT_TRUE(w) << "no " << o.role;
            places.emplace_back(w->x, w->y);
            const int dx = (w->x + w->width / 2) - (m.x + m.width / 2);
            const int dy = (w->y + w->height / 2) - (m.y + m.height / 2);
            EXPECT_LE(std::abs(dx), 2) << "not centred over the main window at +" << w->x << "+"
                                       << w->y << ", the main window at +" << m.x << "+" << m.y;
            EXPECT_LE(std::abs(dy), 2) << "not centred over the main window at +" << w->x << "+"
                                       << w->y << ", the main window at +" << m.x << "+" << m.y;
            ASSERT_TRUE(x_.WaitFocus(o.role, 5s));
            x_.Key("Escape");
            ASSERT_TRUE(x_.WaitGone(o.role, 10s)) << "Escape left " << o.role << " open";
            x_.Handled();
        }
        for (const auto& p : places)
            EXPECT_EQ(p, places.front())
                << o.role << " opened at +" << p.first << "+" << p.second << " after +"
                << places.front().first << "+" << places.front().second;
    }
}

// The run command given while the program runs brings the running window forward as it
// is: a maximised main window stays maximised.
TEST_F(WindowsFocus, ASecondStartKeepsTheRunningWindowMaximised) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    auto m = x_.WaitSettled("frmMain", 10s);
    ASSERT_TRUE(m);
    ASSERT_LT(m->frameY, m->y) << "the main window has no title bar";
    // A double click on the title bar maximises it (the window manager's own binding).
    x_.Click(m->x + m->width / 2, (m->frameY + m->y) / 2, 1, true);
    ASSERT_TRUE(x_.WaitUntil(
        [&] {
            auto now = x_.Shown("frmMain");
            return now && now->width >= 1270;
        },
        10s))
        << "the main window was not maximised";
    x_.Handled();
    const auto maximised = x_.WaitWindow("frmMain", 20s);
    ASSERT_TRUE(maximised);
    const pid_t running = pid_;
    StartProgram();
    const pid_t second = pid_;
    pid_ = running;
    const auto code = x_.WaitExit(second, 20s);
    ASSERT_TRUE(code) << "the second copy did not end";
    EXPECT_EQ(*code, 0);
    x_.Handled();
    const auto after = x_.WaitSettled("frmMain", 10s);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->width, maximised->width) << "the running window was un-maximised";
    EXPECT_EQ(after->height, maximised->height);
    EXPECT_EQ(after->x, maximised->x);
    EXPECT_EQ(after->y, maximised->y);
}

// A main window left partly off the screen comes back at the next start wholly on it,
// frame and all.
TEST_F(WindowsFocus, AWindowLeftOffTheScreenComesBackOnIt) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    auto m = x_.WaitSettled("frmMain", 10s);
    ASSERT_TRUE(m);
    ASSERT_LT(m->frameY, m->y) << "the main window has no title bar";
    // Dragged by its title bar until its right and bottom parts are past the screen's edges.
    const int grabX = m->x + 40, grabY = (m->frameY + m->y) / 2;
    x_.Drag(grabX, grabY, 1280 - m->width / 3, 1024 - m->height / 3);
    x_.Handled();
    m = x_.WaitWindow("frmMain", 20s);
    ASSERT_TRUE(m);
    ASSERT_GT(m->x + m->width, 1280) << "the window was not dragged off the screen";
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    ASSERT_NO_FATAL_FAILURE(StartThroughTheSplash());
    const auto back = x_.WaitSettled("frmMain", 10s);
    ASSERT_TRUE(back);
    EXPECT_GE(back->frameX, 0);
    EXPECT_GE(back->frameY, 0);
    EXPECT_LE(back->x + back->width, 1280) << "at +" << back->x << "+" << back->y;
    EXPECT_LE(back->y + back->height, 1024) << "at +" << back->x << "+" << back->y;
}

}  // namespace m44::qzt::testing
