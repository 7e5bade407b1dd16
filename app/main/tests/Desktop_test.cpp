// The real desktop program on a private X display, driven with real mouse and key input as
// a new user meets it: splash, a project saved and reopened, and every way out of the
// project list at the next start. Window pictures go beside the test output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/main/tests/FreshDesktop.h"

namespace m44::qzt::testing {

using namespace std::chrono_literals;

namespace {

// Twips of the declared layouts to pixels of the Qt view.
int Px(int twips) { return twips / 15; }

// Whether the user `uid` can run the program at `path` (every folder above it must let
// that user through: a checkout under a private home folder does not).
bool RunnableBy(uid_t uid, const std::string& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(2);
        ::_exit(::access(path.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

class DesktopProgram : public FreshDesktopTest {
  protected:
    void ExitProgram() {
        ASSERT_NO_FATAL_FAILURE(Menu("p", "x"));
        const auto code = x_->WaitExit(pid_, 10s);
        if (!code) DumpWindows("exit");
        ASSERT_TRUE(code) << "the program did not end after Exit";
        EXPECT_EQ(*code, 0) << ReadErrorLog();
        pid_ = -1;
    }

    // A window the user is to answer now: shown, the top-most at its own centre (no other
    // window covers it), with the keyboard, kept above `owner` by the window manager, and
    // (`noMinMax`) without minimise and maximise buttons.
    void ExpectDialogInFront(const std::string& role, const std::string& owner,
                             bool noMinMax = true) {
        SCOPED_TRACE(role);
        auto w = x_->WaitWindow(role, 10s);
        if (!w) DumpWindows("missing-" + role);
        ASSERT_TRUE(w) << "no " << role;
        w = x_->WaitSettled(role, 5s);
        ASSERT_TRUE(w);
        EXPECT_TRUE(x_->WaitFocus(role, 5s)) << role << " does not get the keys";
        const auto top = x_->TopAt(w->x + w->width / 2, w->y + w->height / 2);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->role, role) << "another window covers it";
        if (top->role != role) DumpWindows("covered-" + role);
        const auto o = x_->WaitWindow(owner, 20s);
        ASSERT_TRUE(o) << "no " << owner;
        EXPECT_EQ(x_->TransientFor(*w), o->id) << role << " is not kept above " << owner;
        // A window without a title bar (the splash) has no buttons at all. One with a title
        // bar tells the window manager that it cannot be minimised or maximised. Openbox
        // reads no such hint for the buttons: what it lets the user do, it says itself in
        // the window's allowed actions, and a message box allows neither.
        if (noMinMax && w->y - w->frameY > 4) {
            const auto functions = x_->DeclaredFunctions(*w);
            ASSERT_TRUE(functions) << role << " leaves every function to the window manager";
            EXPECT_EQ(*functions & (1 | 8 | 16), 0) << role << " may be minimised or maximised";
            const auto actions = x_->AllowedActions(*w);
            EXPECT_FALSE(actions.empty()) << "the window manager said nothing of " << role;
            for (const auto& a : actions) {
                EXPECT_TRUE(a.rfind("MAXIMIZE", 0) != 0) << role << " can be " << a;
                if (role == "MsgBox") {
                    EXPECT_NE(a, "MINIMIZE") << role << " can be minimised";
                }
            }
        }
    }
};

TEST_F(DesktopProgram, SaveAProjectThenEveryAnswerToTheProjectListAtTheNextStart) {
    // First start: a fresh installation gives an untitled project at once.
    ASSERT_NO_FATAL_FAILURE(StartThroughSplash("splash.png"));
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
    EXPECT_EQ(ReadErrorLog().find("XDG_RUNTIME_DIR"), std::string::npos)
        << "a normal start warns: " << ReadErrorLog();
    x_->Handled();
    auto main = x_->WaitWindow("frmMain", 20s);
    ASSERT_TRUE(main);
    EXPECT_TRUE(x_->Screenshot(*main, (shots_ / "main.png").string()));

    // New project, its properties, save under a name.
    ASSERT_NO_FATAL_FAILURE(Menu("p", "n"));
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 5s));
    ASSERT_NO_FATAL_FAILURE(Menu("p", "p"));
    auto props = x_->WaitSettled("frmEdit", 5s);
    ASSERT_TRUE(props) << "no Project Properties";
    ASSERT_TRUE(x_->WaitFocus("frmEdit", 5s));
    EXPECT_TRUE(x_->Screenshot(*props, (shots_ / "properties.png").string()));
    x_->Click(props->x + Px(5800 + 600), props->y + Px(240 + 175));  // Ok
    ASSERT_TRUE(x_->WaitGone("frmEdit", 5s));
    ASSERT_TRUE(x_->WaitFocus("frmMain", 5s)) << "the keys do not come back to the main window";
    x_->Key("s", "Control");
    auto saveAs = x_->WaitWindow("frmSaveProjectAs", 5s);
    if (!saveAs) DumpWindows("no-save-as");
    ASSERT_TRUE(saveAs) << "no Save As: " << ReadErrorLog();
    ASSERT_TRUE(x_->WaitFocus("frmSaveProjectAs", 5s));
    x_->Type("OfficeTower");
    x_->Key("Return");
    auto saved = x_->WaitWindow("MsgBox", 5s);
    ASSERT_TRUE(saved) << "no confirmation of the save";
    ASSERT_TRUE(x_->WaitFocus("MsgBox", 5s));
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitGone("MsgBox", 5s));
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [OfficeTower]", 5s));
    ASSERT_NO_FATAL_FAILURE(ExitProgram());

    // Second and later starts: the project list, answered each way.
    struct Case {
        const char* answer;
        const char* title;
    };
    for (const Case& c : {Case{"Open", "QZT42 - [OfficeTower]"},
                          {"Cancel", "QZT42 - [Untitled]"},
                          {"New", "QZT42 - [Untitled]"},
                          {"Close box", "QZT42 - [Untitled]"}}) {
        SCOPED_TRACE(c.answer);
        ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
        auto list = x_->WaitSettled("frmSelect", 10s);
        if (!list) DumpWindows(std::string("no-list-") + c.answer);
        ASSERT_TRUE(list) << "no Open Project at the second start: " << ReadErrorLog();
        EXPECT_EQ(list->title, "Open Project");
        ASSERT_TRUE(x_->WaitFocus("frmSelect", 5s));
        if (std::string(c.answer) == "Open") {
            EXPECT_TRUE(x_->Screenshot(*list, (shots_ / "open-project.png").string()));
        }
        const std::string a = c.answer;
        const int bx = list->x + Px(7380 + 600);
        if (a == "Open") x_->Click(bx, list->y + Px(420 + 175));
        if (a == "Cancel") x_->Click(bx, list->y + Px(900 + 175));
        if (a == "New") x_->Click(bx, list->y + Px(1380 + 175));
        if (a == "Close box") x_->CloseBox(*list);
        ASSERT_TRUE(x_->WaitGone("frmSelect", 5s)) << "the project list stays";
        EXPECT_TRUE(x_->WaitTitle("frmMain", c.title, 5s));
        // The list does not come back: the user is in.
        x_->Handled();
        EXPECT_FALSE(x_->ShowsAfterInput("frmSelect")) << "the project list came back";
        ASSERT_NO_FATAL_FAILURE(ExitProgram());
    }
}

// The weather editor in the real program: its caption before a city is chosen, the
// simulation calendar drawn and a day marked by a double click, with real mouse input.
TEST_F(DesktopProgram, TheWeatherEditorNamesNoEmptyCityAndDrawsItsCalendar) {
    ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
    ASSERT_TRUE(x_->WaitFocus("frmMain", 5s));
    auto main = x_->WaitWindow("frmMain", 20s);
    ASSERT_TRUE(main);
    EXPECT_TRUE(x_->Screenshot(*main, (shots_ / "weather-main.png").string()));
    // The tree's Weather node (its second row), then the weather item, the list's first
    // row; measured on the main window's picture: a menu bar of 22 pixels above the toolbar,
    // tree rows of 18 pixels, list rows under a heading of 16.
    const int menu = 22;
    const int rowX = 240 - 60, rowY = menu + Px(420) + 16 - 6;
    const std::string emptyRow = x_->PixelsIn(*main, rowX, rowY, 150, 12);
    x_->Click(main->x + 60, main->y + menu + Px(420) + 20);
    // The list shows the weather once the node is chosen.
    EXPECT_TRUE(
        x_->WaitUntil([&] { return x_->PixelsIn(*main, rowX, rowY, 150, 12) != emptyRow; }, 5s))
        << "the Weather node shows no item";
    EXPECT_TRUE(x_->Screenshot(*main, (shots_ / "weather-main-node.png").string()));
    x_->Click(main->x + 240, main->y + menu + Px(420) + 16, 1, true);
    auto editor = x_->WaitSettled("frmWeather", 10s);
    if (!editor) DumpWindows("weather");
    ASSERT_TRUE(editor) << "the weather editor did not open";
    EXPECT_EQ(editor->title, "Weather Properties") << "no empty city in the caption";
    EXPECT_TRUE(x_->Screenshot(*editor, (shots_ / "weather-editor.png").string()));
    // Window pixels of the calendar (picture box at 120, 1740 twips in its tab's frame) and
    // of the holiday list's first line.
    const int calX = 25, calY = 152, calW = 238, calH = 138;
    const int listX = 362, listY = 137, listW = 150, listH = 12;
    // The Simulation tab (the fourth tab's heading), its calendar on January: the design
    // tab's boxes, where the holiday list stands, have gone.
    const std::string designTab = x_->PixelsIn(*editor, calX, calY, calW, calH);
    x_->Click(editor->x + 360, editor->y + 19);
    x_->WaitUntil(
        [&] {
            return x_->PixelsIn(*editor, calX, calY, calW, calH) != designTab &&
                   x_->ColoursIn(*editor, calX, calY, calW, calH) > 8 &&
                   x_->ColoursIn(*editor, listX, listY, listW, listH) == 1;
        },
        5s);
    EXPECT_GT(x_->ColoursIn(*editor, calX, calY, calW, calH), 8) << "the calendar is empty";
    EXPECT_EQ(x_->ColoursIn(*editor, listX, listY, listW, listH), 1) << "no holiday yet";
    // The 15th (Sunday column, third week): a click picks it, a double click marks it.
    const int dayX = editor->x + 41, dayY = editor->y + 222;
    const std::string unpicked = x_->PixelsIn(*editor, calX, calY, calW, calH);
    x_->Click(dayX, dayY);
    EXPECT_TRUE(x_->WaitUntil(
        [&] { return x_->PixelsIn(*editor, calX, calY, calW, calH) != unpicked; }, 5s))
        << "the click did not pick the day";
    x_->Click(dayX, dayY, 1, true);
    EXPECT_TRUE(
        x_->WaitUntil([&] { return x_->ColoursIn(*editor, listX, listY, listW, listH) > 2; }, 5s))
        << "the marked day is not listed";
    EXPECT_TRUE(x_->Screenshot(*editor, (shots_ / "weather-calendar.png").string()));
    // The marked day is filled (a point inside the cell, below its number).
    constexpr unsigned long kHolidayRed = 0xC00000;
    EXPECT_TRUE(x_->WaitUntil([&] { return x_->PixelAt(*editor, 48, 230) == kHolidayRed; }, 5s))
        << "the holiday is not drawn";
    // "Change City...": the Select City dialog, its first weather file double clicked.
    x_->Click(editor->x + 567, editor->y + 54);
    auto dialog = x_->WaitWindowTitled("Select City", 10s);
    ASSERT_TRUE(dialog) << "no Select City dialog";
    // Its list is filled (text on the second row) and the window manager is done with it.
    EXPECT_TRUE(x_->WaitFileRows(*dialog, 10s)) << "the Select City list is empty";
    x_->Handled();
    dialog = x_->WaitWindowTitled("Select City", 20s);
    ASSERT_TRUE(dialog) << "the Select City dialog went";
    EXPECT_TRUE(x_->Screenshot(*dialog, (shots_ / "weather-select-city.png").string()));
    // Chicago's year, the list's second file, taken by a double click as Open takes it: the
    // program checks and installs it (with its pauses) and rebuilds the editor, which comes
    // back on the Simulation tab, its calendar in view.
    x_->Click(dialog->x + 180, dialog->y + 88, 1, true);
    ASSERT_TRUE(x_->WaitGone(*editor, 60s)) << "the editor was not rebuilt";
    auto rebuilt = x_->WaitSettled("frmWeather", 20s);
    ASSERT_TRUE(rebuilt) << "no editor after Change City";
    EXPECT_TRUE(x_->WaitUntil(
        [&] {
            return x_->ColoursIn(*rebuilt, calX, calY, calW, calH) > 8 &&
                   x_->PixelAt(*rebuilt, 48, 230) == kHolidayRed;
        },
        10s));
    EXPECT_TRUE(x_->Screenshot(*rebuilt, (shots_ / "weather-rebuilt.png").string()));
    EXPECT_GT(x_->ColoursIn(*rebuilt, calX, calY, calW, calH), 8)
        << "the rebuilt editor is not on the Simulation tab";
    EXPECT_EQ(x_->PixelAt(*rebuilt, 48, 230), kHolidayRed) << "the saved holiday is not drawn";
}

// The category tree takes the arrow keys as it takes the mouse: the node reached is the
// highlighted one and the item list shows its items, the same list a click shows.
TEST_F(DesktopProgram, TheCategoryTreeFollowsTheArrowKeys) {
    ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
    ASSERT_TRUE(x_->WaitFocus("frmMain", 5s));
    auto main = x_->WaitSettled("frmMain", 5s);
    ASSERT_TRUE(main);
    // Tree rows of 18 pixels, the project's at 52 (under the menu and tool bars); the item
    // list's heading and first rows right of the tree; a point of a tree row right of its
    // text, where only the row's highlight is drawn.
    const int rowX = 80, firstRowY = 52, rowH = 18, blankX = 150;
    auto rowY = [&](int row) { return firstRowY + rowH * row; };
    auto list = [&] { return x_->PixelsIn(*main, 175, 46, 400, 60); };
    auto choose = [&](int row) { x_->Click(main->x + rowX, main->y + rowY(row)); };
    // The lists as clicks show them: Weather (row 1), Spaces (2), Systems (3).
    std::vector<std::string> byMouse;
    for (int row : {1, 2, 3}) {
        const std::string before = list();
        choose(row);
        EXPECT_TRUE(x_->WaitUntil([&] { return list() != before; }, 5s))
            << "a click on row " << row << " showed no other list";
        x_->Handled();
        byMouse.push_back(list());
    }
    unsigned long highlight = 0;
    ASSERT_TRUE(x_->WaitUntil(
        [&] {
            highlight = x_->PixelAt(*main, blankX, rowY(3));
            return highlight != x_->PixelAt(*main, blankX, rowY(2));
        },
        20s))
        << "no highlighted row";
    choose(1);
    ASSERT_TRUE(x_->WaitUntil([&] { return list() == byMouse[0]; }, 5s));
    EXPECT_TRUE(x_->Screenshot(*main, (shots_ / "tree-keys-weather.png").string()));
    struct Step {
        const char* key;
        int row;
    };
    for (const Step& step : {Step{"Down", 2}, {"Down", 3}, {"Up", 2}, {"Up", 1}}) {
        SCOPED_TRACE(std::string(step.key) + " to row " + std::to_string(step.row));
        x_->Key(step.key);
        EXPECT_TRUE(x_->WaitUntil([&] { return list() == byMouse[step.row - 1]; }, 5s))
            << "the list is not the one a click on the node shows";
        EXPECT_TRUE(x_->WaitUntil(
            [&] { return x_->PixelAt(*main, blankX, rowY(step.row)) == highlight; }, 5s))
            << "the node reached is not highlighted";
        if (HasFailure())
            x_->Screenshot(*main, (shots_ / ("tree-keys-" + std::string(step.key) + "-" +
                                             std::to_string(step.row) + ".png"))
                                      .string());
    }
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

// An installation the user may not write is said at once, naming the folder, and the
// program ends; no database is waited for.
TEST_F(DesktopProgram, AReadOnlyInstallationIsReportedAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    // Another user of the machine, for whom the installation is read-only.
    namespace fs = std::filesystem;
    const auto readOnly = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
        if (e.is_symlink()) continue;
        fs::permissions(e.path(), readOnly, fs::perm_options::remove);
        fs::permissions(e.path(), fs::perms::others_read | fs::perms::group_read,
                        fs::perm_options::add);
        if (e.is_directory())
            fs::permissions(e.path(), fs::perms::others_exec | fs::perms::group_exec,
                            fs::perm_options::add);
    }
    fs::permissions(root_, readOnly, fs::perm_options::remove);
    fs::permissions(temp_.Str(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
    fs::permissions(config_, fs::perms::all, fs::perm_options::add);
    auto env = Env();
    env["HOME"] = config_;
    // Root writes everywhere: it runs the program as the unprivileged user "nobody".
    const std::optional<uid_t> as =
        ::geteuid() == 0 ? std::optional<uid_t>(65534) : std::optional<uid_t>();
    // A checkout inside a home folder other users cannot enter hides the program from
    // "nobody": a copy of it goes where that user can run it.
    std::string program = M44_QZT42_PROGRAM;
    if (as && !RunnableBy(*as, program)) {
        const fs::path bin = fs::path(temp_.Str()) / "bin";
        fs::create_directories(bin);
        fs::permissions(bin, fs::perms::others_exec | fs::perms::others_read,
                        fs::perm_options::add);
        program = (bin / "qzt42").string();
        fs::copy_file(M44_QZT42_PROGRAM, program, fs::copy_options::overwrite_existing);
        fs::permissions(program, fs::perms::others_exec | fs::perms::others_read,
                        fs::perm_options::add);
        if (!RunnableBy(*as, program))
            GTEST_SKIP() << "the user nobody cannot run the program, not even a copy in "
                         << bin.string();
    }
    pid_ = x_->Launch(program, {}, env, as, ErrorLog());
    // At once: the box is the program's first window, before the splash that the start of
    // its services (and their databases) shows.
    std::optional<XWindowInfo> box;
    bool startedFirst = false;
    x_->WaitUntil(
        [&] {
            startedFirst = startedFirst || x_->Shown("frmSplash") || x_->Shown("frmMain");
            box = x_->Shown("MsgBox");
            return box.has_value();
        },
        20s);
    ASSERT_TRUE(box) << "no message about the read-only installation: " << ReadErrorLog();
    EXPECT_FALSE(startedFirst) << "the program started its services before it said so";
    x_->Handled();
    EXPECT_TRUE(x_->Screenshot(*box, (shots_ / "read-only.png").string()));
    EXPECT_NE(ReadErrorLog().find("The installation folder " + root_ + " cannot be written"),
              std::string::npos)
        << ReadErrorLog();
    EXPECT_FALSE(x_->ShowsAfterInput("frmMain")) << "the program went on";
    x_->Key("Return");
    const auto code = x_->WaitExit(pid_, 5s);
    ASSERT_TRUE(code) << "the program did not end after the message";
    EXPECT_EQ(*code, 1);
    pid_ = -1;
}

// Under a window manager the splash comes up above the main window with the keyboard, and
// every window opened over the main window (the project list, About, a message box) stands
// above it and takes the keys; none of them can be minimised or maximised. Then the main
// window's commands work.
TEST_F(DesktopProgram, TheSplashAndEveryDialogStandAboveTheMainWindowWithTheKeys) {
    if (!x_->HasWindowManager())
        GTEST_SKIP() << "openbox is not installed (scripts/bootstrap installs it)";
    pid_ = x_->Launch(M44_QZT42_PROGRAM, {}, Env(), {}, ErrorLog());
    ASSERT_TRUE(x_->WaitWindow("frmSplash", 20s)) << "no splash";
    ASSERT_TRUE(x_->WaitWindow("frmMain", 10s)) << "no main window";
    ASSERT_NO_FATAL_FAILURE(ExpectDialogInFront("frmSplash", "frmMain"));
    // The user clicks OK where the splash shows it.
    auto splash = x_->WaitWindow("frmSplash", 20s);
    ASSERT_TRUE(splash);
    x_->ClickIn(*splash, Px(6720 + 600), Px(4020 + 187));
    ASSERT_TRUE(x_->WaitGone("frmSplash", 5s)) << "the splash stays after OK";
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));

    // Project > Open: no project is saved yet, and a message box over the main window
    // says so.
    ASSERT_NO_FATAL_FAILURE(Menu("p", "o"));
    ASSERT_NO_FATAL_FAILURE(ExpectDialogInFront("MsgBox", "frmMain"));
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitGone("MsgBox", 5s));

    // Help > About: the splash again, as the About box.
    ASSERT_NO_FATAL_FAILURE(Menu("h", "a"));
    ASSERT_NO_FATAL_FAILURE(ExpectDialogInFront("frmSplash", "frmMain"));
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitGone("frmSplash", 5s));

    // Help > Contents: no help is installed, and a message box says so.
    ASSERT_NO_FATAL_FAILURE(Menu("h", "c"));
    ASSERT_NO_FATAL_FAILURE(ExpectDialogInFront("MsgBox", "frmMain"));
    auto box = x_->WaitWindow("MsgBox", 20s);
    ASSERT_TRUE(box);
    EXPECT_TRUE(x_->Screenshot(*box, (shots_ / "help-not-installed.png").string()));
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitGone("MsgBox", 5s));

    // Project > New, and Exit by its keys.
    ASSERT_NO_FATAL_FAILURE(Menu("p", "n"));
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 5s));
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

// The main window comes back at the next start where the user left it.
TEST_F(DesktopProgram, TheMainWindowComesBackWhereItWasLeft) {
    if (!x_->HasWindowManager())
        GTEST_SKIP() << "openbox is not installed (scripts/bootstrap installs it)";
    ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
    ASSERT_TRUE(x_->WaitFocus("frmMain", 5s));
    auto main = x_->WaitWindow("frmMain", 20s);
    ASSERT_TRUE(main);
    ASSERT_LT(main->frameY, main->y) << "the main window has no title bar";
    // Dragged by its title bar, 150 pixels right and 100 down.
    const int grabX = main->x + main->width / 2, grabY = (main->frameY + main->y) / 2;
    x_->Drag(grabX, grabY, grabX + 150, grabY + 100);
    x_->Handled();
    main = x_->WaitWindow("frmMain", 20s);
    ASSERT_TRUE(main);
    ASSERT_GT(main->x, 100) << "the window did not move";
    // Made smaller by its frame's bottom right corner, 200 pixels narrower and 150 lower.
    const int border = main->x - main->frameX;
    const int cornerX = main->x + main->width + border / 2, cornerY = main->y + main->height + 3;
    const int wasWidth = main->width, wasHeight = main->height;
    x_->Drag(cornerX, cornerY, cornerX - 200, cornerY - 150);
    x_->Handled();
    main = x_->WaitWindow("frmMain", 20s);
    ASSERT_TRUE(main);
    ASSERT_LT(main->width, wasWidth - 100) << "the window was not made smaller";
    ASSERT_LT(main->height, wasHeight - 100);
    const XWindowInfo left = *main;
    ASSERT_NO_FATAL_FAILURE(ExitProgram());

    ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
    main = x_->WaitSettled("frmMain", 5s);
    ASSERT_TRUE(main);
    EXPECT_NEAR(main->x, left.x, 2);
    EXPECT_NEAR(main->y, left.y, 2);
    EXPECT_NEAR(main->width, left.width, 2) << "the size the user left";
    EXPECT_NEAR(main->height, left.height, 2);
    EXPECT_LE(main->y + main->height, 1024) << "the whole window on the screen";
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

}  // namespace m44::qzt::testing
