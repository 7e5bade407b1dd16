// The journey's driver: the real program under a window manager, started in a temporary
// installation and driven only by X input (mouse clicks and keys) as a user drives it, and
// the steps of a job (items made in their editors, reports run and read back). Tests of
// the real program derive from `Journey` and reuse its steps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/main/tests/XSession.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

using namespace std::chrono_literals;

// Twips of the declared layouts to pixels of the Qt view.
inline int Px(int twips) { return twips / 15; }

class Journey : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!x_.Start(why)) GTEST_SKIP() << "no X display for the journey: " << why;
        if (!x_.HasWindowManager())
            GTEST_SKIP() << "openbox is not installed (scripts/bootstrap installs it)";
        shots_ = std::filesystem::current_path() / "journey-screens";
        std::filesystem::create_directories(shots_);
        root_ = temp_.Str() + "/M44-K";
        std::filesystem::create_directories(temp_.Str() + "/config");
        std::filesystem::create_directories(temp_.Str() + "/tmp");
    }
    void TearDown() override {
        if (HasFailure()) DumpWindows("failed");
        if (pid_ > 0) x_.Kill(pid_);
    }

    // ---- the program ----
    void StartProgram() {
        std::map<std::string, std::string> env{{"M44K_ROOT", root_},
                                               {"XDG_CONFIG_HOME", temp_.Str() + "/config"},
                                               {"HOME", temp_.Str()},
                                               {"QT_QPA_PLATFORM", "xcb"},
                                               {"TMPDIR", temp_.Str() + "/tmp"},
                                               {"XDG_RUNTIME_DIR", ""}};
        for (const auto& [k, v] : extraEnv_) env[k] = v;
        pid_ = x_.Launch(M44_QZT42_PROGRAM, {}, env, {}, temp_.Str() + "/qzt42-errors.txt");
    }
    std::string ErrorLog() const {
        std::ifstream f(temp_.Str() + "/qzt42-errors.txt");
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    XWindowInfo Window(const std::string& role) {
        auto w = x_.WaitWindow(role, 10s);
        if (!w) {
            ADD_FAILURE() << "no window " << role;
            return {};
        }
        return *w;
    }
    // Waits until a window of this role shows a title that begins so; the title then.
    std::string WaitTitleStarting(const std::string& role, const std::string& prefix,
                                  std::chrono::milliseconds timeout = 10s) {
        std::string seen;
        const auto until = std::chrono::steady_clock::now() + XSession::Scaled(timeout);
        while (std::chrono::steady_clock::now() < until) {
            for (const auto& w : x_.Windows())
                if (w.role == role) {
                    seen = w.title;
                    if (seen.rfind(prefix, 0) == 0) return seen;
                }
            x_.Handled();
        }
        ADD_FAILURE() << role << " never shows a title beginning \"" << prefix << "\" (last \""
                      << seen << "\")";
        return seen;
    }
    void Shot(const std::string& role, const std::string& name) {
        x_.Handled();
        if (auto w = x_.WaitWindow(role, 20s)) x_.Screenshot(*w, (shots_ / name).string());
    }
    void DumpWindows(const std::string& prefix) { x_.SaveWindowPictures(shots_, prefix, true); }

    // ---- the user's moves ----
    // A menu entry by its access keys (Alt+menu letter, then the entry's letter).
    void Menu(const std::string& menuLetter, const std::string& entryLetter) {
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s)) << "the main window does not get the keys";
        x_.Key(menuLetter, "Alt");
        x_.Handled();
        x_.Key(entryLetter);
        x_.Handled();
    }
    // Answers the message box that must come now with a key; its picture is kept.
    void AnswerBox(const std::string& key, const std::string& shot = {}) {
        auto box = x_.WaitWindow("MsgBox", 20s);
        ASSERT_TRUE(box) << "no message box";
        ASSERT_TRUE(x_.WaitFocus("MsgBox", 5s)) << "the message box does not get the keys";
        if (!shot.empty()) Shot("MsgBox", shot);
        x_.Key(key);
        ASSERT_TRUE(x_.WaitGone("MsgBox", 5s));
    }
    // The main window's tree and list: a click on a blank part of each gives it the keys
    // without choosing anything (the tree's and list's rows sit at their tops).
    void ClickTreeBlank() {
        const XWindowInfo m = Window("frmMain");
        x_.ClickIn(m, 40, m.height - 40);
        x_.Handled();
    }
    void ClickListBlank() {
        const XWindowInfo m = Window("frmMain");
        x_.ClickIn(m, m.width - 60, m.height - 40);
        x_.Handled();
    }
    // Waits until the window's picture stays the same for a while: the program has done
    // with what came before (a save refilling the lists, a tree rebuilt) and takes keys.
    void WaitStill(const std::string& role) {
        const XWindowInfo w = Window(role);
        const auto until = std::chrono::steady_clock::now() + XSession::Scaled(10s);
        std::string before = x_.PixelsIn(w, 0, 0, w.width, w.height);
        while (std::chrono::steady_clock::now() < until) {
            x_.Handled();
            std::string now = x_.PixelsIn(w, 0, 0, w.width, w.height);
            if (now == before) return;
            before = std::move(now);
        }
    }
    // The project's own view (the tree's top node), then the list's row `row` (0 the first)
    // opened with Enter: Weather, Spaces, Systems, Plants, Buildings, Project Libraries.
    void OpenProjectRow(int row) {
        WaitStill("frmMain");
        ClickTreeBlank();
        x_.Key("Home");
        x_.Handled();
        ClickListBlank();
        x_.Key("Home");
        for (int i = 0; i < row; ++i) x_.Key("Down");
        x_.Handled();
        if (std::getenv("M44K_JOURNEY_DEBUG")) Shot("frmMain", "debug-before-enter.png");
        x_.Key("Return");
        x_.Handled();
    }
    // The first item of the category at tree row `row` chosen in the item list.
    void SelectFirstItemOf(int row) {
        OpenProjectRow(row);
        x_.Key("Home");
        x_.Key("Down");
        x_.Handled();
    }
    // Reports > the menu's entry `entry` for the first item of the category at tree row
    // `row`: the report options dialog, placed and with the keys.
    void OpenReportOptions(int row, const std::string& entry, std::optional<XWindowInfo>& options) {
        SelectFirstItemOf(row);
        ASSERT_NO_FATAL_FAILURE(Menu("r", entry));
        options = x_.WaitSettled("frmReportOptions", 20s);
        ASSERT_TRUE(options) << "no report options";
        ASSERT_TRUE(x_.WaitFocus("frmReportOptions", 5s));
        x_.Handled();
    }
    // The report viewer, once the window manager has placed it and it has drawn; its
    // picture kept as `shot`.
    void ViewerSettled(std::optional<XWindowInfo>& viewer, const std::string& shot) {
        viewer = x_.WaitSettled("frmReport", 10s);
        ASSERT_TRUE(viewer);
        x_.Handled();
        Shot("frmReport", shot);
    }
    // A library's list: Schedules, Walls, Roofs, Windows, Doors, Shades, Chillers, Cooling
    // Towers, Boilers, Electric Rates, Fuel Rates.
    void OpenLibraryRow(int row) {
        OpenProjectRow(5);
        x_.Key("Home");
        for (int i = 0; i < row; ++i) x_.Key("Down");
        x_.Handled();
        x_.Key("Return");
        x_.Handled();
    }
    // The category's new-item row (the list's first) opened with Enter: its editor. `row`
    // 1 or more: the item of that row below it.
    XWindowInfo OpenNewItem(const std::string& editorRole, int row = 0) {
        x_.Key("Home");
        for (int i = 0; i < row; ++i) x_.Key("Down");
        x_.Handled();
        x_.Key("Return");
        auto w = x_.WaitWindow(editorRole, 20s);
        if (!w) {
            DumpWindows("no-" + editorRole);
            ADD_FAILURE() << "no " << editorRole;
            return {};
        }
        EXPECT_TRUE(x_.WaitFocus(editorRole, 5s)) << editorRole << " does not get the keys";
        w = x_.WaitSettled(editorRole, 5s);
        return w ? *w : XWindowInfo{};
    }
    // Clicks the button at the window's declared place (twips of its layout: left, top,
    // width, height).
    void ClickButton(const XWindowInfo& w, int left, int top, int width, int height) {
        x_.ClickIn(w, Px(left + width / 2), Px(top + height / 2));
        x_.Handled();
    }
    // A new item of the list shown: its editor opened from the new-item row, its name typed
    // into the name box (at the window's pixel `nameAt`), saved with OK (its declared
    // rectangle in twips). The editor's picture is kept as `shot`.
    struct Rect {
        int left, top, width, height;
    };
    void NewNamedItem(const std::string& role, std::pair<int, int> nameAt, const std::string& name,
                      Rect ok, const std::string& shot,
                      const std::function<void(const XWindowInfo&)>& more = {}) {
        SCOPED_TRACE(role + " " + name);
        const XWindowInfo w = OpenNewItem(role);
        ASSERT_NE(w.id, 0u);
        x_.ClickIn(w, nameAt.first, nameAt.second);
        x_.Handled();
        x_.Key("a", "Control");
        x_.Type(name);
        x_.Handled();
        if (more) more(w);
        Shot(role, shot);
        ClickButton(w, ok.left, ok.top, ok.width, ok.height);
        if (!x_.WaitGone(role, 20s)) {
            DumpWindows("stays-" + role);
            FAIL() << role << " stays after OK";
        }
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
    }

    // Types into the text box at the window's point, replacing what it held; the editor's
    // title then names the item so (`role` given).
    void TypeInto(const XWindowInfo& w, int x, int y, const std::string& text,
                  const std::string& role = {}) {
        x_.ClickIn(w, x, y);
        x_.Handled();
        x_.Key("a", "Control");
        x_.Handled();
        x_.Type(text);
        x_.Handled();
        if (role.empty()) return;
        const std::string want = "[" + text + "]";
        std::string seen;
        if (x_.WaitUntil(
                [&] {
                    for (const auto& o : x_.Windows())
                        if (o.role == role) seen = o.title;
                    return seen.find(want) != std::string::npos;
                },
                20s))
            return;
        ADD_FAILURE() << "the typed name is not the item's: \"" << seen << "\"";
    }
    // A list of a dialog opened with a click and the entry that begins with `text` taken
    // (the list's own search by typed letters).
    void Choose(const XWindowInfo& w, int x, int y, const std::string& text) {
        x_.ClickIn(w, x, y);
        x_.Handled();
        x_.Type(text);
        x_.Key("Return");
        x_.Handled();
    }
    // A click on an editor's OK: the editor closes without a message box.
    void OkCloses(const XWindowInfo& w, const std::string& role, int x, int y) {
        x_.ClickIn(w, x, y);
        if (!x_.WaitGone(role, 20s)) {
            DumpWindows("stays-" + role);
            FAIL() << role << " stays after OK";
        }
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
    }

    // The enlarged profile of the schedule editor, window pixels: (8, 64)-(294, 297), its
    // caption band the top 16 pixels, its 24 bars down to 273; under them the hour numbers (a
    // click there sets the hour to the foot of the scale) and, from 285, the "Hour n:" field
    // (a click there goes into the field). Above a bar's top the paper shows.
    static int ProfileHourX(int h) { return 8 + (2 * h + 1) * 286 / 48; }
    static constexpr int kProfileTopY = 120, kProfileBandY = 72, kProfileBottomY = 279;
    static constexpr unsigned long kProfilePaper = 0xFFFFFF;

    // Schedules: Hourly Profiles, the first profile enlarged with a click on its thumbnail,
    // and the hours `hours` set by a click at the height `y` (window pixels) of their bars.
    // The bars' tops show the change: each clicked hour loses the bar it had at the top,
    // hour 12 keeps it.
    void EditHours(const XWindowInfo& w, const std::vector<int>& hours, int y) {
        x_.ClickIn(w, 137, 15);  // Hourly Profiles
        x_.Handled();
        x_.ClickIn(w, 355, 72);  // profile 1's thumbnail
        x_.Handled();
        auto hourX = ProfileHourX;
        const int topY = kProfileTopY;
        constexpr unsigned long kPaper = kProfilePaper;
        const unsigned long bar = x_.PixelAt(w, hourX(12), topY);
        ASSERT_NE(bar, kPaper) << "the profile is not shown";
        for (int h : hours) ASSERT_NE(x_.PixelAt(w, hourX(h), topY), kPaper) << "hour " << h;
        for (int h : hours) {
            x_.ClickIn(w, hourX(h), y);
            x_.Handled();
        }
        x_.Handled();
        x_.Screenshot(w, (shots_ / "10-schedule-hours.png").string());
        for (int h : hours)
            EXPECT_EQ(x_.PixelAt(w, hourX(h), topY), kPaper) << "hour " << h << " was not edited";
        EXPECT_EQ(x_.PixelAt(w, hourX(12), topY), bar) << "hour 12 changed";
    }

    // The places below are window pixels of each editor, measured on its pictures: the
    // dialogs have fixed layouts, and the window manager moves a window, not its content.
    void SchedulesWithHours() {
        struct Step {
            const char* name;
            bool fan;
        };
        for (const Step& st : {Step{"Office Lights", false}, Step{"Office Fans", true}}) {
            SCOPED_TRACE(st.name);
            const XWindowInfo w = NewScheduleEditor(st.name, st.fan);
            ASSERT_NE(w.id, 0u);
            // Night hours near the bottom of their bars: near nothing for the lights,
            // unoccupied for the fans.
            ASSERT_NO_FATAL_FAILURE(EditHours(w, {0, 1, 2, 3, 4, 5, 6, 19, 20, 21, 22, 23}, 279));
            Shot("frmSchedule", std::string("10-schedule-") + st.name + ".png");
            ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSchedule", 264, 352));
            EXPECT_TRUE(x_.WaitTitle("frmMain", "QZT42 - [Untitled]", 20s));
        }
    }

    // Spaces: the name, and on Internals the lights schedule for the lights, the equipment
    // and the people.
    void Spaces() {
        for (const char* name : {"Office North", "Office South"}) {
            SCOPED_TRACE(name);
            OpenProjectRow(1);
            const XWindowInfo w = OpenNewItem("frmSpace");
            ASSERT_NE(w.id, 0u);
            TypeInto(w, 189, 58, name, "frmSpace");
            x_.ClickIn(w, 96, 15);  // Internals
            x_.Handled();
            for (auto [x, y] : {std::pair{128, 135}, std::pair{128, 288}, std::pair{435, 169}})
                Choose(w, x, y, "Office L");
            Shot("frmSpace", std::string("11-space-") + name + ".png");
            ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSpace", 388, 416));
        }
    }

    // The VAV system (the editor's default type): its components' panels open by a click on
    // their entries without changing a tick; its one zone gets both spaces and the fans
    // schedule on its thermostats.
    void AirSystem() {
        OpenProjectRow(2);
        const XWindowInfo w = OpenNewItem("frmSystem");
        ASSERT_NE(w.id, 0u);
        TypeInto(w, 250, 57, "Office VAV", "frmSystem");
        // The checklist's rows and the panels right of it.
        auto rowY = [](int r) { return Px(90) + Px(336) + Px(288 * (1 + r)) + 9; };
        auto panel = [&] { return x_.PixelsIn(w, 140, 46, 350, 250); };
        // Whether an entry's tick box shows its tick: dark pixels of the mark (the box's
        // frame and the entry's background are light).
        auto tick = [&](int r) {
            int dark = 0;
            for (unsigned p : x_.Pixels(w, Px(330) + 1, rowY(r) - 6, 13, 13))
                dark += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
            return dark > 3;
        };
        x_.ClickIn(w, 125, 17);  // System Components
        x_.Handled();
        // Supply Fan, Duct System and Central Cooling (always part of a VAV system), the
        // economizer and the ventilation air (optional, ticked): each opens its panel.
        for (int row : {8, 9, 7, 1, 0}) {
            SCOPED_TRACE(row);
            const std::string before = panel();
            const bool ticked = tick(row);
            EXPECT_TRUE(ticked) << "a VAV system's entry is not ticked";
            x_.ClickIn(w, 80, rowY(row));
            x_.Handled();
            EXPECT_TRUE(panel() != before) << "the entry's panel did not open";
            EXPECT_EQ(tick(row), ticked) << "a click on the entry's text changed its tick";
        }
        x_.Screenshot(w, (shots_ / "13-system-components.png").string());
        x_.ClickIn(w, 237, 17);  // Zone Components: Spaces
        x_.Handled();
        for (int y : {118, 131}) {
            x_.ClickIn(w, 200, y);
            x_.Handled();
            x_.ClickIn(w, 315, 157);  // Add
            x_.Handled();
        }
        x_.Screenshot(w, (shots_ / "13-system-zone.png").string());
        const std::string before = panel();
        x_.ClickIn(w, 80, rowY(1));  // Thermostats
        x_.Handled();
        EXPECT_TRUE(panel() != before) << "the thermostat panel did not open";
        Choose(w, 360, 272, "Office F");
        Shot("frmSystem", "13-system-thermostats.png");
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSystem", 270, 340));
    }

    // The boiler plant's boiler, made in its editor from the project's library with its
    // defaults (natural gas) and a name.
    void Boiler() {
        OpenLibraryRow(8);  // Boilers
        const XWindowInfo w = OpenNewItem("frmBoiler");
        ASSERT_NE(w.id, 0u);
        TypeInto(w, Px(1080) + 60, Px(120) + 10, "Gas Boiler", "frmBoiler");
        Shot("frmBoiler", "14-boiler.png");
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmBoiler", Px(3960 + 667), Px(4740 + 187)));
    }

    // The chiller of the plant's first unit, made from the schedule grid: the cell's list
    // opened with a click, "<create new chiller>" taken with the keys, the chiller editor
    // filled (an air-cooled chiller needs no cooling tower) and saved; the row then shows it.
    void NewChillerFromTheSchedule(const XWindowInfo& plant) {
        const std::string before = x_.PixelsIn(plant, 68, 81, 370, 14);
        x_.ClickIn(plant, 160, 88);
        x_.Handled();
        x_.Key("Down");
        x_.Key("Return");
        auto w = x_.WaitSettled("frmChiller", 20s);
        if (!w) DumpWindows("no-chiller-editor");
        ASSERT_TRUE(w) << "<create new chiller> opened no chiller editor";
        ASSERT_TRUE(x_.WaitFocus("frmChiller", 5s));
        x_.Handled();
        TypeInto(*w, 250, 69, "Air Chiller", "frmChiller");
        Choose(*w, 250, 101, "Air");  // the chiller type: Air-Cooled Packaged Screw
        Shot("frmChiller", "14-chiller.png");
        x_.ClickIn(*w, Px(6600 + 667), Px(7200 + 187));  // OK
        if (!x_.WaitGone("frmChiller", 20s)) {
            DumpWindows("stays-frmChiller");
            FAIL() << "frmChiller stays after OK";
        }
        ASSERT_TRUE(x_.WaitFocus("frmPlant", 10s)) << "the plant editor does not get the keys";
        x_.Handled();
        EXPECT_TRUE(x_.PixelsIn(plant, 68, 81, 370, 14) != before)
            << "the new chiller is not in the schedule";
    }

    // A chiller plant and a hot-water boiler plant, each serving the system from its Systems
    // tab (the list offers it): the chiller made from the schedule grid's drop-down, the
    // boiler chosen in the configuration's list. OK saves each without a word.
    void Plants() {
        struct Step {
            const char* name;
            const char* type;
        };
        for (const Step& st :
             {Step{"Chiller Plant", "Chiller P"}, Step{"Boiler Plant", "Hot Water B"}}) {
            SCOPED_TRACE(st.name);
            const bool chillers = std::string(st.name) == "Chiller Plant";
            OpenProjectRow(3);
            const XWindowInfo w = OpenNewItem("frmPlant");
            ASSERT_NE(w.id, 0u);
            TypeInto(w, 256, 57, st.name, "frmPlant");
            Choose(w, 256, 91, st.type);
            x_.ClickIn(w, 94, 15);  // Systems
            x_.Handled();
            EXPECT_GT(x_.ColoursIn(w, 16, 57, 200, 12), 2) << "the Systems tab offers no system";
            x_.ClickIn(w, 40, 63);  // the system
            x_.Handled();
            x_.ClickIn(w, 320, 148);  // Add
            x_.Handled();
            Shot("frmPlant", std::string("14-plant-") + st.name + "-systems.png");
            if (chillers) {
                x_.ClickIn(w, 262, 15);  // Schedule of Eqpt.
                x_.Handled();
                ASSERT_NO_FATAL_FAILURE(NewChillerFromTheSchedule(w));
            } else {
                x_.ClickIn(w, 168, 15);  // Configuration
                x_.Handled();
                Choose(w, 300, 67, "Gas");
            }
            Shot("frmPlant", std::string("14-plant-") + st.name + ".png");
            ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmPlant", 384, 392));
        }
    }

    // An electric rate (the chiller, fans and pumps) and a gas rate (the boiler) with typed
    // flat prices (the box keeps what is typed: it is not marked red).
    void Rates() {
        struct Step {
            int libraryRow;
            const char* name;
            const char* price;
        };
        for (const Step& st : {Step{9, "City Electric", "0.12"}, Step{10, "City Gas", "0.95"}}) {
            SCOPED_TRACE(st.name);
            OpenLibraryRow(st.libraryRow);
            const XWindowInfo w = OpenNewItem("frmUtilityRate");
            ASSERT_NE(w.id, 0u);
            TypeInto(w, 240, 74, st.name, "frmUtilityRate");
            if (st.libraryRow == 10) {
                TypeInto(w, 194, 178, "therm");  // Energy Units
                TypeInto(w, 195, 206, "100");    // Conversion
            }
            TypeInto(w, 195, 262, st.price);
            x_.Key("Tab");
            x_.Handled();
            Shot("frmUtilityRate", std::string("15-rate-") + st.name + ".png");
            const unsigned long field = x_.CommonColourIn(w, 150, 256, 80, 12);
            EXPECT_GT((field >> 8) & 0xFF, 0xC0u) << "the typed price is marked red";
            ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmUtilityRate", 465, 428));
        }
    }

    // The building: both plants ticked (the system comes with them), the rates on the
    // electric and natural-gas meters.
    void Building() {
        OpenProjectRow(4);
        const XWindowInfo w = OpenNewItem("frmBuilding");
        ASSERT_NE(w.id, 0u);
        TypeInto(w, 290, 74, "Office Building", "frmBuilding");
        for (int y : {139, 153}) {  // the plants' tick boxes
            x_.ClickIn(w, 35, y);
            x_.Handled();
        }
        x_.ClickIn(w, 90, 19);  // Systems: the plants' system is in the building
        x_.Handled();
        EXPECT_GT(x_.ColoursIn(w, 464, 80, 200, 10), 2) << "the system is not in the building";
        x_.ClickIn(w, 232, 19);  // Meters
        x_.Handled();
        Choose(w, 330, 76, "City E");
        Choose(w, 330, 112, "City G");
        Shot("frmBuilding", "16-building.png");
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmBuilding", 505, 460));
    }

    // Reports of the list's first item (`projectRow`) by the Reports menu entry `key`: the
    // first two reports ticked, generated; the viewer shows a page at once and Next shows
    // another. The viewer is left open and returned.
    // `tick` false: the options keep the reports chosen at the last run (a click would take
    // them off).
    XWindowInfo Reports(int projectRow, const std::string& key, const std::string& step,
                        bool tick = true) {
        OpenProjectRow(projectRow);
        x_.Key("Home");
        x_.Key("Down");  // the item's row
        x_.Handled();
        Menu("r", key);
        auto options = x_.WaitSettled("frmReportOptions", 20s);
        if (!options) {
            DumpWindows("no-options-" + step);
            ADD_FAILURE() << "no report options";
            return {};
        }
        x_.Handled();
        for (int y : {16, 40}) {
            if (!tick) break;
            x_.ClickIn(*options, 14, y);
            x_.Handled();
        }
        Shot("frmReportOptions", "17-options-" + step + ".png");
        ClickButton(*options, 8700, 6600, 1300, 400);  // Generate
        // The viewer, or a message box (errors found before the run: their report is kept).
        std::optional<XWindowInfo> viewer;
        bool box = false;
        x_.WaitUntil(
            [&] {
                viewer = x_.Shown("frmReport");
                box = !viewer && x_.Shown("MsgBox");
                return viewer || box;
            },
            std::chrono::minutes(2));
        if (box) {
            DumpWindows("box-" + step);
            x_.Key("Return");
            if (auto errors = x_.WaitWindow("frmReport", 20s)) {
                x_.Handled();
                Shot("frmReport", "errors-" + step + ".png");
            }
            ADD_FAILURE() << "a message box instead of the reports";
            return {};
        }
        if (!viewer) {
            DumpWindows("no-viewer-" + step);
            ADD_FAILURE() << "no report viewer: " << ErrorLog();
            return {};
        }
        viewer = x_.WaitSettled("frmReport", 10s);
        if (!viewer) return {};
        // The page area below the menu and tool bar: white paper and text, not the bare
        // grey area.
        const XWindowInfo v = *viewer;
        auto page = [&] { return x_.PixelsIn(v, 20, 58, v.width - 50, v.height - 90); };
        auto colours = [&] { return x_.ColoursIn(v, 20, 58, v.width - 50, v.height - 90); };
        x_.WaitUntil([&] { return colours() > 8; }, 20s);
        Shot("frmReport", "18-viewer-" + step + ".png");
        EXPECT_GT(colours(), 8) << "the viewer shows no page";
        // Next, the tool bar's fourth button (Save As, Print, Previous, Next, Zoom In, Zoom
        // Out): the second report's page.
        const auto buttons = x_.DrawnRuns(v, 20, 22, 8);
        EXPECT_EQ(buttons.size(), 6u) << "the tool bar's buttons are not where they were";
        if (buttons.size() == 6) {
            const std::string first = page();
            x_.ClickIn(v, (buttons[3].first + buttons[3].second) / 2, 31);
            x_.WaitUntil([&] { return page() != first; }, 20s);
            x_.Handled();
            Shot("frmReport", "19-viewer-next-" + step + ".png");
            EXPECT_TRUE(page() != first) << "Next did not show the next report";
            EXPECT_GT(colours(), 8) << "no page after Next";
        }
        return v;
    }
    void CloseViewer(const XWindowInfo& v) {
        x_.CloseBox(v);
        ASSERT_TRUE(x_.WaitGone("frmReport", 20s));
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
    }

    // ---- schedules ----
    // The schedules' library shown, a new schedule named `name` in its editor (a
    // fan/thermostat schedule when `fan`), the editor left open.
    XWindowInfo NewScheduleEditor(const std::string& name, bool fan) {
        OpenLibraryRow(0);
        const XWindowInfo w = OpenNewItem("frmSchedule");
        if (w.id == 0) return w;
        TypeInto(w, 208, 55, name, "frmSchedule");
        if (fan) x_.ClickIn(w, 156, 122);  // Fan/Thermostat
        x_.Handled();
        return w;
    }
    // A new fan/thermostat schedule `name`, its first profile drawn by the user: the hours
    // `clicked` by a click near the bottom of their bars, the hours `keyed` (consecutive) by
    // Down, the first chosen with a click in the profile's caption band and Right moving
    // on. Saved with OK; the enlarged profile's picture is kept.
    void FanScheduleDrawn(const std::string& name, const std::vector<int>& clicked,
                          const std::vector<int>& keyed) {
        const XWindowInfo w = NewScheduleEditor(name, true);
        ASSERT_NE(w.id, 0u);
        x_.ClickIn(w, 137, 15);  // Hourly Profiles
        x_.Handled();
        x_.ClickIn(w, 355, 72);  // profile 1's thumbnail
        x_.Handled();
        auto hourX = ProfileHourX;
        constexpr int kTopY = kProfileTopY, kBandY = kProfileBandY, kBottomY = kProfileBottomY;
        constexpr unsigned long kPaper = kProfilePaper;
        for (int h = 0; h < 24; ++h)
            ASSERT_NE(x_.PixelAt(w, hourX(h), kTopY), kPaper) << "hour " << h << " not occupied";
        for (int h : clicked) {
            x_.ClickIn(w, hourX(h), kBottomY);
            x_.Handled();
        }
        if (!keyed.empty()) {
            x_.ClickIn(w, hourX(keyed.front()), kBandY);
            x_.Handled();
            for (std::size_t i = 0; i < keyed.size(); ++i) {
                x_.Key("Down");
                x_.Handled();
                if (i + 1 < keyed.size()) x_.Key("Right");
                x_.Handled();
            }
        }
        x_.Handled();
        x_.Screenshot(w, (shots_ / ("20-fan-" + name + ".png")).string());
        for (int h = 0; h < 24; ++h) {
            const bool off = std::find(clicked.begin(), clicked.end(), h) != clicked.end() ||
                             std::find(keyed.begin(), keyed.end(), h) != keyed.end();
            EXPECT_EQ(x_.PixelAt(w, hourX(h), kTopY) == kPaper, off) << "hour " << h;
        }
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSchedule", 264, 352));
    }
    // The words of the report shown, printed to the PDF file `pdf` (empty after a failure).
    std::string PrintedWords(const std::string& pdf) {
        x_.Key("p", "Control");
        auto dialog = x_.WaitFocusTitled("Print to PDF File", 10s);
        if (!dialog) {
            DumpWindows("no-pdf-dialog");
            ADD_FAILURE() << "Print offers no PDF file: " << ErrorLog();
            return {};
        }
        x_.Handled();
        x_.Key("a", "Control");
        x_.TypeText(pdf);
        x_.Key("Return");
        x_.WaitUntil([&] { return std::filesystem::exists(pdf); }, 30s);
        x_.Handled();
        if (!std::filesystem::exists(pdf)) {
            ADD_FAILURE() << "no PDF written";
            return {};
        }
        const std::string text = temp_.Str() + "/report.txt";
        if (std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()) != 0) {
            ADD_FAILURE() << "pdftotext failed";
            return {};
        }
        std::ifstream t(text);
        return std::string(std::istreambuf_iterator<char>(t), {});
    }

    // ---- weather ----
    // The weather editor's Simulation tab, then its Change City...: the Select City dialog of
    // the weather files is up.
    void OpenSelectCity(const XWindowInfo& w) {
        // The editor shown now: picking a city may have rebuilt the one first opened.
        cityEditor_ = Window("frmWeather");
        x_.ClickIn(w, 345, 12);  // Simulation
        x_.Handled();
        x_.ClickIn(w, 567, 54);  // Change City...
        ASSERT_TRUE(x_.WaitFocusTitled("Select City", 20s))
            << "no weather file dialog has the keys";
        x_.Handled();
    }
    // The weather file chosen in Select City is taken in: the weather editor whose Change
    // City... opened it closes, comes back opened on the converted year (its picture kept as
    // `shot`) and is saved with OK; the weather's list is refilled and the tree rebuilt.
    void WeatherEditorBackAndSaved(const std::string& shot = {}) {
        // Taking a year in converts and derives it: on a loaded machine that can take a minute.
        if (!x_.WaitGone(cityEditor_, 120s)) {
            DumpWindows("weather-file-not-taken");
            FAIL() << "the weather file was not taken: " << ErrorLog();
        }
        auto again = x_.WaitSettled("frmWeather", 30s);
        ASSERT_TRUE(again) << "the weather editor did not come back";
        ASSERT_TRUE(x_.WaitFocus("frmWeather", 10s));
        x_.Handled();
        if (!shot.empty()) Shot("frmWeather", shot);
        ClickButton(*again, 5640, 6360, 1200, 375);  // OK
        ASSERT_TRUE(x_.WaitGone("frmWeather", 20s)) << "the weather editor stays after OK";
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
        x_.Handled();
    }

    // ---- second hour: edits ----
    // The systems' list shown, and the first system's Sizing Status and Simulation Status
    // cells as the user sees them.
    std::string SystemStatus() {
        OpenProjectRow(2);
        WaitStill("frmMain");
        const XWindowInfo m = Window("frmMain");
        return x_.PixelsIn(m, 440, 76, 340, 16);
    }
    // The first space's overhead lighting wattage typed on its Internals tab, saved with OK.
    void EditSpaceLighting(const std::string& watts, const std::string& shot) {
        OpenProjectRow(1);
        const XWindowInfo w = OpenNewItem("frmSpace", 1);
        ASSERT_NE(w.id, 0u);
        x_.ClickIn(w, 96, 15);  // Internals
        x_.Handled();
        TypeInto(w, 160, 87, watts);  // Overhead Lighting: Wattage
        x_.Key("Tab");
        Shot("frmSpace", shot);
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSpace", 388, 416));
    }
    // The first system's central cooling supply temperature typed on its Central Cooling
    // panel, saved with OK.
    void EditCoolingSupply(const std::string& degrees, const std::string& shot) {
        OpenProjectRow(2);
        const XWindowInfo w = OpenNewItem("frmSystem", 1);
        ASSERT_NE(w.id, 0u);
        x_.ClickIn(w, 125, 17);  // System Components
        x_.Handled();
        x_.ClickIn(w, 80, Px(90) + Px(336) + Px(288 * 8) + 9);  // Central Cooling
        x_.Handled();
        TypeInto(w, 348, 101, degrees);  // the supply temperature, right of its meaning
        x_.Key("Tab");
        Shot("frmSystem", shot);
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSystem", 270, 340));
    }
    // The number that follows the words `label` (in this order) in a report's words, thousands
    // separators left out; NaN when the words or the number are not there.
    static double NumberAfter(const std::string& words, const std::vector<std::string>& label) {
        std::istringstream in(words);
        std::vector<std::string> w{std::istream_iterator<std::string>(in), {}};
        for (std::size_t i = 0; i + label.size() < w.size(); ++i) {
            if (!std::equal(label.begin(), label.end(), w.begin() + static_cast<long>(i))) continue;
            std::string n = w[i + label.size()];
            n.erase(std::remove(n.begin(), n.end(), ','), n.end());
            char* end = nullptr;
            const double v = std::strtod(n.c_str(), &end);
            return !n.empty() && *end == '\0' ? v : std::nan("");
        }
        return std::nan("");
    }

    // ---- second hour: input ----
    // The program started, its splash answered with a click on its OK: the main window of
    // an untitled project has the keys.
    void StartPastTheSplash() {
        ASSERT_NO_FATAL_FAILURE(StartThroughTheSplash());
        ASSERT_TRUE(x_.WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
    }
    // Starts the program and answers its splash with OK (what follows depends on the
    // installation: a new project, or the project list).
    void StartThroughTheSplash() {
        StartProgram();
        auto splash = x_.WaitWindow("frmSplash", 30s);
        ASSERT_TRUE(splash) << "no splash: " << ErrorLog();
        ASSERT_TRUE(x_.WaitFocus("frmSplash", 10s));
        splash = x_.WaitSettled("frmSplash", 5s);
        ASSERT_TRUE(splash);
        x_.ClickIn(*splash, Px(6720 + 600), Px(4020 + 187));
        ASSERT_TRUE(x_.WaitGone("frmSplash", 10s));
    }
    // Types each text into the box at its window point and leaves the box with Tab.
    void TypeAndLeave(const XWindowInfo& w,
                      std::initializer_list<std::tuple<int, int, const char*>> entries) {
        for (const auto& [x, y, text] : entries) {
            TypeInto(w, x, y, text);
            x_.Key("Tab");
        }
        x_.Handled();
    }
    // OK (at the window point `ok`) pressed over a refused value: the editor's validation
    // message must come (its picture kept as `shot`) and the editor stay open with the keys;
    // then Cancel by its key, and the list shown is as it was before (`listBefore`):
    // nothing was saved.
    void RefusedAndNothingSaved(const XWindowInfo& w, const std::string& role,
                                std::pair<int, int> ok, const std::string& shot,
                                const std::string& listBefore) {
        Shot(role, "red-" + shot);
        x_.ClickIn(w, ok.first, ok.second);
        if (!x_.WaitWindow("MsgBox", 10s)) {
            DumpWindows("no-refusal-" + role);
            FAIL() << "OK took the editor's red value without a word";
        }
        ASSERT_NO_FATAL_FAILURE(AnswerBox("Return", shot));
        x_.Handled();
        EXPECT_TRUE(x_.ShowsAfterInput(role)) << role << " closed after the refusal";
        EXPECT_TRUE(x_.WaitFocus(role, 5s)) << role << " does not get the keys back";
        x_.Key("Escape");
        if (!x_.WaitGone(role, 10s)) {
            DumpWindows("stays-" + role);
            FAIL() << role << " stays after Cancel";
        }
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
        EXPECT_EQ(ListRows(), listBefore) << "the item was saved";
    }
    // A new space (the spaces' list shown) named so and saved with OK; with `internals`, its
    // lights, equipment and people are first given, on Internals, the schedule whose name
    // begins so.
    void NewSpaceSaved(const std::string& name, const std::string& internals = {}) {
        const XWindowInfo w = OpenNewItem("frmSpace");
        ASSERT_NE(w.id, 0u);
        TypeInto(w, 189, 58, name, "frmSpace");
        if (!internals.empty()) {
            x_.ClickIn(w, 96, 15);  // Internals
            x_.Handled();
            for (auto [x, y] : {std::pair{128, 135}, std::pair{128, 288}, std::pair{435, 169}})
                Choose(w, x, y, internals);
        }
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSpace", 388, 416));
    }
    // What a design or simulation run needs besides weather: a fractional "Lights" schedule for
    // the "Office" space's lights, equipment and people, and the "Office VAV" system of the
    // space with the fan/thermostat schedule "Fans" on its thermostats.
    void OfficeSystem() {
        for (const bool fan : {false, true}) {
            const XWindowInfo w = NewScheduleEditor(fan ? "Fans" : "Lights", fan);
            ASSERT_NE(w.id, 0u);
            ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSchedule", 264, 352));
        }
        OpenProjectRow(1);
        ASSERT_NO_FATAL_FAILURE(NewSpaceSaved("Office", "Lights"));
        OpenProjectRow(2);
        const XWindowInfo w = NewSystemOfTheSpace("Office VAV", "Fans");
        ASSERT_NE(w.id, 0u);
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSystem", 270, 340));
    }
    // A new air system (the systems' list shown) named so, its one zone given the project's
    // first space and its thermostats the schedule whose name begins with `schedule`; the
    // thermostat panel is left shown.
    XWindowInfo NewSystemOfTheSpace(const std::string& name, const std::string& schedule) {
        const XWindowInfo w = OpenNewItem("frmSystem");
        if (w.id == 0) return w;
        TypeInto(w, 250, 57, name, "frmSystem");
        x_.ClickIn(w, 237, 17);  // Zone Components: Spaces
        x_.Handled();
        x_.ClickIn(w, 200, 118);  // the space
        x_.Handled();
        x_.ClickIn(w, 315, 157);  // Add
        x_.Handled();
        x_.ClickIn(w, 80, Px(90) + Px(336) + Px(288 * 2) + 9);  // Thermostats
        x_.Handled();
        Choose(w, 360, 272, schedule);
        return w;
    }
    // The rows below the new-item row of the list shown, as the user sees them: the same
    // picture before an editor opened and after it was left means nothing was saved. They are
    // read with the list's first row current: a list with the keys and no current row shows its
    // focus over the whole of its face, and the same rows would read apart before the editor
    // opened (no row current) and after it closed.
    std::string ListRows() {
        x_.Key("Home");
        x_.Handled();
        WaitStill("frmMain");
        const XWindowInfo m = Window("frmMain");
        return x_.PixelsIn(m, 200, 100, 300, 40);
    }

    XSession x_;
    // Set before StartProgram: more of the program's environment (a test hook).
    std::map<std::string, std::string> extraEnv_;
    m44::testing::TempDir temp_;
    std::string root_;
    std::filesystem::path shots_;
    pid_t pid_ = -1;
    // The weather editor whose Change City... opened Select City last.
    XWindowInfo cityEditor_;

    // ---- The steps of the whole job (Journey.FromTheSplashToReportsAndBackIntoTheProject).

    // The splash, above the main window, answered with a click on its OK.
    void PastTheSplashByItsOk() {
        StartProgram();
        auto splash = x_.WaitWindow("frmSplash", 30s);
        ASSERT_TRUE(splash) << "no splash: " << ErrorLog();
        ASSERT_TRUE(x_.WaitWindow("frmMain", 20s)) << "no main window";
        ASSERT_TRUE(x_.WaitFocus("frmSplash", 10s)) << "the splash does not have the keys";
        splash = x_.WaitSettled("frmSplash", 5s);
        ASSERT_TRUE(splash);
        const int okX = splash->x + Px(6720 + 600), okY = splash->y + Px(4020 + 187);
        const auto atOk = x_.TopAt(okX, okY);
        ASSERT_TRUE(atOk && atOk->role == "frmSplash") << "the splash is covered at its OK";
        x_.Click(okX, okY);
        ASSERT_TRUE(x_.WaitGone("frmSplash", 10s)) << "the splash stays after OK";
        ASSERT_TRUE(x_.WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
        Shot("frmMain", "01-main.png");
    }
    // The weather: a city picked from the lists, and a simulation year by its file's name.
    void WeatherPickedWithItsYear() {
        OpenProjectRow(0);
        Shot("frmMain", "02-weather-list.png");
        {
            const XWindowInfo w = OpenNewItem("frmWeather");
            Shot("frmWeather", "03-weather.png");
            // Region, location and city: each list opened with a click and its next entry taken
            // with the keys. The boxes sit on the first tab's page (its origin in the window:
            // 17, 36 pixels).
            const int pageX = 17, pageY = 36;
            struct Box {
                int left, top, width;
            };
            for (const Box& b :
                 {Box{1200, 120, 2400}, Box{4800, 120, 2400}, Box{1200, 540, 2400}}) {
                x_.ClickIn(w, pageX + Px(b.left + b.width / 2), pageY + Px(b.top) + 10);
                x_.Handled();
                x_.Key("Down");
                x_.Key("Return");
                x_.Handled();
            }
            const std::string title = WaitTitleStarting("frmWeather", "Weather Properties - [");
            EXPECT_NE(title, "Weather Properties - []") << "no city chosen";
            Shot("frmWeather", "04-weather-city.png");
            // The simulation year: Simulation tab, Change City..., a weather file by its name.
            ASSERT_NO_FATAL_FAILURE(OpenSelectCity(w));
            x_.TypeText("Chicago_O_Hare_Illinois.hw1");
            x_.Key("Return");
            // The file is converted with its progress shown, and the editor is opened anew on
            // the weather saved so.
            ASSERT_NO_FATAL_FAILURE(WeatherEditorBackAndSaved("04-weather-simulation.png"));
        }
        Shot("frmMain", "05-weather-saved.png");
    }
    // The second hour's reports against the first's: the zone airflow and the building's
    // energy and cost moved as the lights and the supply temperature say by hand.
    static void ExpectTheSecondHoursNumbers(const std::string& zones, const std::string& zonesAgain,
                                            const std::string& building,
                                            const std::string& buildingAgain) {
        {
            SCOPED_TRACE(zones + "\n----\n" + zonesAgain);
            // The zone's design airflow by hand: sensible load / (1.08 x density ratio x (room -
            // supply)), with the office thermostat's 75 F; the ratio of the two runs leaves out
            // the site's air density. The lights' 500 W more are about 1.7 MBH of the peak.
            const std::vector<std::string> load{"Maximum", "Cooling", "Sensible", "(MBH)"};
            const std::vector<std::string> flow{"Design", "Air", "Flow", "(CFM)"};
            const double q1 = NumberAfter(zones, load), q2 = NumberAfter(zonesAgain, load);
            const double cfm1 = NumberAfter(zones, flow), cfm2 = NumberAfter(zonesAgain, flow);
            EXPECT_NEAR(q1 - q2, 0.5 * 1000 * 3.412 / 1000, 0.25);
            EXPECT_NEAR(cfm2 / cfm1, (q2 / q1) * (75.0 - 55.0) / (75.0 - 52.0), 0.015);
        }
        {
            SCOPED_TRACE(building + "\n----\n" + buildingAgain);
            // Lights and equipment on 12 h a day all year (the lights schedule drawn above): two
            // 1,000 ft2 offices at 1.5 W/ft2 of lights and 1.0 W/ft2 of equipment, then one of
            // them at 1.0 W/ft2 of lights; electricity at $0.12/kWh.
            const std::vector<std::string> energy{"Non-HVAC", "Components", "Electric", "(kWh)"};
            const std::vector<std::string> cost{"Non-HVAC", "Components", "Electric"};
            const double hours = 12.0 * 365.0;
            EXPECT_DOUBLE_EQ(NumberAfter(building, energy), (3.0 + 2.0) * 1000 * hours / 1000);
            EXPECT_DOUBLE_EQ(NumberAfter(buildingAgain, energy), (2.5 + 2.0) * 1000 * hours / 1000);
            EXPECT_DOUBLE_EQ(NumberAfter(building, cost), std::round(5.0 * hours * 0.12));
            EXPECT_DOUBLE_EQ(NumberAfter(buildingAgain, cost), std::round(4.5 * hours * 0.12));
        }
    }
    // Saved under a name, the program left with its keys, and started again into the project.
    void SavedLeftAndStartedAgain() {
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
        x_.Key("s", "Control");
        ASSERT_TRUE(x_.WaitWindow("frmSaveProjectAs", 10s)) << "no Save As";
        ASSERT_TRUE(x_.WaitFocus("frmSaveProjectAs", 5s));
        x_.Type("Journey Tower");
        x_.Key("Return");
        ASSERT_NO_FATAL_FAILURE(AnswerBox("Return", "15-saved.png"));
        ASSERT_TRUE(x_.WaitTitle("frmMain", "QZT42 - [Journey Tower]", 10s));
        // The keys in the list, then Project > Exit by its keys.
        OpenProjectRow(1);
        ASSERT_NO_FATAL_FAILURE(Menu("p", "x"));
        const auto code = x_.WaitExit(pid_, 20s);
        ASSERT_TRUE(code) << "the program did not end after Project > Exit";
        EXPECT_EQ(*code, 0) << ErrorLog();
        pid_ = -1;

        ASSERT_NO_FATAL_FAILURE(StartThroughTheSplash());
        auto list = x_.WaitSettled("frmSelect", 20s);
        ASSERT_TRUE(list) << "no project list at the second start";
        ASSERT_TRUE(x_.WaitFocus("frmSelect", 5s));
        Shot("frmSelect", "16-project-list.png");
        ClickButton(*list, 7380, 420, 1200, 350);  // Open: the project saved last is chosen
        ASSERT_TRUE(x_.WaitTitle("frmMain", "QZT42 - [Journey Tower]", 20s))
            << "the second start did not come back into the project";
    }
    // The project opened again lists its spaces, and its design reports show the saved results.
    void TheReopenedProjectShowsItsItemsAndResults(const std::string& zonesAgain) {
        // Its items are there: the spaces' list shows the two spaces.
        OpenProjectRow(1);
        Shot("frmMain", "17-spaces-again.png");
        const XWindowInfo m = Window("frmMain");
        // Rows of text below the new-item row: the list's area holds their letters.
        EXPECT_TRUE(x_.WaitUntil([&] { return x_.ColoursIn(m, 200, 100, 300, 40) > 4; }, 20s))
            << "the spaces' rows are not shown";
        // The design reports of the first run show again from the saved project's results: no
        // box says their data could not be loaded.
        {
            const XWindowInfo v = Reports(2, "r", "design-reopened", false);
            ASSERT_NE(v.id, 0u);
            // The saved results, not a new run: the same zone airflow as the second run.
            const std::string reopened = PrintedWords(temp_.Str() + "/zones-reopened.pdf");
            const std::vector<std::string> flow{"Design", "Air", "Flow", "(CFM)"};
            EXPECT_EQ(NumberAfter(reopened, flow), NumberAfter(zonesAgain, flow)) << reopened;
            ASSERT_NO_FATAL_FAILURE(CloseViewer(v));
        }
    }
};

}  // namespace m44::qzt::testing
