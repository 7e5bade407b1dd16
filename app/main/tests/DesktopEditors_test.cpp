// Item editors of the real desktop program on a private X display, driven with real mouse and
// key input: the air-system checklist opens every panel by click and arrow keys and ticks only
// on its tick box; the schedule editor takes its name, type and hours by mouse and keys, keeps
// them through OK, and its assignment grid is not overdrawn. What is checked is what the user
// sees: window titles and the colours on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>

#include "app/main/tests/FreshDesktop.h"

namespace m44::qzt::testing {

using namespace std::chrono_literals;

namespace {

int Px(int twips) { return twips / 15; }

// Rows of the main window's category tree (the project is row 0) and the item list's
// new-item row, in window pixels.
constexpr int kTreeX = 84, kTreeTop = 52, kTreeRow = 18;
constexpr int kSpacesRow = 2, kSystemsRow = 3, kPlantsRow = 4, kSchedulesRow = 7;
constexpr int kListX = 250, kListFirstRow = 66, kListRow = 18;

}  // namespace

class DesktopEditors : public FreshDesktopTest {
  protected:
    void TearDown() override {
        if (HasFailure() && x_)
            DumpWindows(::testing::UnitTest::GetInstance()->current_test_info()->name());
        DesktopSessionTest::TearDown();
    }

    // A fresh installation; the splash answered with OK; the main window returned.
    XWindowInfo Start() {
        StartThroughSplash();
        auto main = x_->WaitSettled("frmMain", 5s);
        EXPECT_TRUE(main);
        x_->Handled();
        return main.value_or(XWindowInfo{});
    }
    // Chooses a category in the tree and opens the list row `row` (0 the new item).
    std::optional<XWindowInfo> OpenFromList(const XWindowInfo& main, int treeRow, int row,
                                            const std::string& role) {
        x_->Click(main.x + kTreeX, main.y + kTreeTop + kTreeRow * treeRow);
        x_->Handled();
        x_->Click(main.x + kListX, main.y + kListFirstRow + kListRow * row, 1, true);
        auto w = x_->WaitSettled(role, 10s);
        x_->Handled();
        return w;
    }
    // Clicks at (x, y) of a window and lets the program draw what followed.
    void ClickIn(const XWindowInfo& w, int x, int y) {
        x_->Click(w.x + x, w.y + y);
        x_->Handled();
    }
    // Waits (as every wait, scaled) until what the user sees holds.
    bool Shows(const std::function<bool()>& seen) { return x_->WaitUntil(seen, 20s); }
    void Press(const std::string& key) {
        x_->Key(key);
        x_->Handled();
    }
    unsigned Rgb(const XWindowInfo& w, int x, int y) {
        const auto p = x_->Pixels(w, x, y, 1, 1);
        return p.empty() ? 0xFFFFFFFFu : p[0];
    }
};

// Positions in the editors, pixels of their windows: tab captions (measured in the dialog
// font) and controls (from the layouts in twips).
struct ScheduleEditor {
    static constexpr int kTabY = 15, kTypeTabX = 50, kHoursTabX = 137, kGridTabX = 230;
    static constexpr int kOkX = 264, kOkY = 352;
};

// On System Components every entry opens its panel when its text is clicked, whether the
// component is optional or always part of the system; the arrow keys walk the column; the
// tick changes only on the tick box or Space. Zone Components' entries alike.
TEST_F(DesktopEditors, AirSystemEntriesOpenTheirPanelsAndOnlyTheTickBoxTicks) {
    const XWindowInfo main = Start();
    ASSERT_GT(main.width, 0);
    auto sys = OpenFromList(main, kSystemsRow, 0, "frmSystem");
    ASSERT_TRUE(sys) << "no air-system editor";
    const XWindowInfo& w = *sys;
    // The tab bar's captions, measured in the dialog font.
    const int tabY = 17, componentsTabX = 125, zonesTabX = 237;
    // Checklist rows: tab control, page, entry (twips of the layout); the tick box at the left
    // of the entry, its text right of it, the entry's empty right end for its colour.
    auto rowY = [](int r) { return Px(90) + Px(336) + Px(288 * (1 + r)) + 9; };
    const int boxX = Px(90) + Px(120) + Px(120) + 7, textX = 80, endX = 130;
    // Whether the tick box shows its tick: dark pixels of the tick mark (the box's frame and
    // the entry's background are light).
    auto box = [&](int r) {
        int dark = 0;
        for (unsigned p : x_->Pixels(w, boxX - 6, rowY(r) - 6, 13, 13))
            dark += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
        return dark > 3;
    };
    // The panels stand right of the column.
    auto panel = [&] { return x_->Pixels(w, 140, 46, 350, 250); };

    ClickIn(w, componentsTabX, tabY);
    // Ventilation Air (row 0) is the current entry when the tab opens: read once the page is
    // painted, which a loaded machine does later than the click's pause.
    unsigned current = 0, other = 0;
    ASSERT_TRUE(Shows([&] {
        current = Rgb(w, endX, rowY(0));
        other = Rgb(w, endX, rowY(1));
        return current != other;
    })) << "the current entry is not marked";
    x_->Screenshot(w, (shots_ / "system-components.png").string());

    // Central Cooling, Supply Fan and Duct System are always part of a VAV system, which has
    // no central heating or hot deck (their entries are hidden, the rows close up); the
    // economizer is optional and ticked, the return fan optional and not.
    struct Entry {
        const char* caption;
        int row;
    };
    for (const Entry& e : {Entry{"Central Cooling", 7},
                           {"Supply Fan", 8},
                           {"Duct System", 9},
                           {"Return Fan", 10},
                           {"Ventilation Air", 0},
                           {"Economizer", 1}}) {
        SCOPED_TRACE(e.caption);
        const auto before = panel();
        const auto tick = box(e.row);
        ClickIn(w, textX, rowY(e.row));
        EXPECT_TRUE(Shows([&] { return Rgb(w, endX, rowY(e.row)) == current; }))
            << "the entry did not become current";
        EXPECT_TRUE(Shows([&] { return panel() != before; })) << "its panel did not open";
        EXPECT_EQ(box(e.row), tick) << "a click on the text changed the tick";
    }
    // The economizer (optional, ticked) changes on its tick box and with Space.
    ASSERT_TRUE(box(1)) << "the economizer is not ticked";
    EXPECT_FALSE(box(2)) << "vent. reclaim shows a tick";
    ClickIn(w, boxX, rowY(1));
    EXPECT_TRUE(Shows([&] { return !box(1); })) << "the tick box did not clear the economizer";
    Press("space");
    EXPECT_TRUE(Shows([&] { return box(1); })) << "Space did not tick the economizer again";

    // The arrow keys move through the column, each entry opening its panel.
    Press("Down");
    EXPECT_TRUE(Shows([&] { return Rgb(w, endX, rowY(2)) == current; }))
        << "Down did not reach Vent. Reclaim";
    for (int i = 0; i < 5; ++i) Press("Down");
    EXPECT_TRUE(Shows([&] { return Rgb(w, endX, rowY(7)) == current; }))
        << "Down did not reach Central Cooling";
    x_->Handled();  // the panel drawn whole
    const auto cooling = panel();
    Press("Up");
    EXPECT_TRUE(Shows([&] { return Rgb(w, endX, rowY(6)) == current; }))
        << "Up did not reach Dehumidification";
    EXPECT_TRUE(Shows([&] { return panel() != cooling; }));
    EXPECT_TRUE(box(1)) << "walking the column changed a tick";
    EXPECT_FALSE(box(2)) << "walking the column changed a tick";

    // Zone Components: Spaces, Thermostats, Supply Terminals.
    ClickIn(w, zonesTabX, tabY);
    EXPECT_TRUE(Shows([&] { return Rgb(w, endX, rowY(0)) == current; }));
    x_->Screenshot(w, (shots_ / "zone-components.png").string());
    auto before = panel();
    ClickIn(w, textX, rowY(1));
    EXPECT_TRUE(Shows([&] { return Rgb(w, endX, rowY(1)) == current; }))
        << "Thermostats did not become current";
    EXPECT_TRUE(Shows([&] { return panel() != before; })) << "the thermostat panel did not open";
    x_->Handled();  // the panel drawn whole
    before = panel();
    Press("Down");
    EXPECT_TRUE(Shows([&] { return Rgb(w, endX, rowY(2)) == current; }))
        << "Down did not reach Supply Terminals";
    EXPECT_TRUE(Shows([&] { return panel() != before; }))
        << "the supply terminal panel did not open";
    x_->Screenshot(w, (shots_ / "supply-terminals.png").string());
    Press("Escape");
    EXPECT_TRUE(x_->WaitGone("frmSystem", 5s)) << "Esc did not cancel the editor";
}

// A chilled-water VAV system, saved and never sized, is offered on the Systems tab of a
// remote chilled-water plant; linked, the plant saves.
TEST_F(DesktopEditors, AChilledWaterSystemIsOfferedToItsPlantWhichSaves) {
    const XWindowInfo main = Start();
    ASSERT_GT(main.width, 0);
    // A thermostat schedule, a space, then the system (the editor's defaults: chilled-water
    // air handling units, VAV) with the space in its zone and the schedule on its thermostats.
    auto sch = OpenFromList(main, kSchedulesRow, 0, "frmSchedule");
    ASSERT_TRUE(sch) << "no schedule editor";
    ClickIn(*sch, Px(120) + Px(2100) + 60, Px(360) + Px(330) + 9);
    x_->Key("a", "Control");
    x_->Type("Fan");
    ClickIn(*sch, Px(120) + Px(2100) + 8, Px(360) + Px(900 + 420) + 10);
    ClickIn(*sch, ScheduleEditor::kOkX, ScheduleEditor::kOkY);
    ASSERT_TRUE(x_->WaitGone("frmSchedule", 5s)) << "the schedule was not saved";
    // A fractional schedule (the editor's first type) for the space's loads.
    auto hours = OpenFromList(main, kSchedulesRow, 0, "frmSchedule");
    ASSERT_TRUE(hours) << "no schedule editor";
    ClickIn(*hours, Px(120) + Px(2100) + 60, Px(360) + Px(330) + 9);
    x_->Key("a", "Control");
    x_->Type("Office");
    ClickIn(*hours, ScheduleEditor::kOkX, ScheduleEditor::kOkY);
    ASSERT_TRUE(x_->WaitGone("frmSchedule", 5s)) << "the fractional schedule was not saved";
    auto space = OpenFromList(main, kSpacesRow, 0, "frmSpace");
    ASSERT_TRUE(space) << "no space editor";
    // Each load's schedule on the Internals tab (its frames at 120, 420 twips of the tab
    // control, itself at 60, 60), the list opened by a click and "Office" taken from it: OK
    // refuses loads without schedules.
    ClickIn(*space, 100, 15);  // Internals
    struct Load {
        int frameLeft, frameTop, top;
    };
    for (const Load& l : {Load{120, 60, 1350}, Load{120, 1880, 670}, Load{120, 3040, 670},
                          Load{4740, 60, 1850}, Load{4740, 2420, 640}, Load{4740, 2420, 1340}}) {
        ClickIn(*space, Px(180 + l.frameLeft + 120) + 60, Px(480 + l.frameTop + l.top) + 10);
        x_->Type("O");
        Press("Return");
    }
    ClickIn(*space, 388, 416);  // OK
    ASSERT_TRUE(x_->WaitGone("frmSpace", 5s)) << "the space was not saved";
    auto sys = OpenFromList(main, kSystemsRow, 0, "frmSystem");
    ASSERT_TRUE(sys) << "no air-system editor";
    ClickIn(*sys, 237, 17);                                 // Zone Components
    ClickIn(*sys, 200, 122);                                // the space
    ClickIn(*sys, 315, 157);                                // Add
    ClickIn(*sys, 80, Px(90) + Px(336) + Px(288 * 2) + 9);  // Thermostats
    ClickIn(*sys, 360, 272);                                // its schedule list
    Press("Down");
    Press("Down");
    Press("Return");
    x_->Screenshot(*sys, (shots_ / "plant-system.png").string());
    ClickIn(*sys, 270, 340);  // OK
    ASSERT_TRUE(x_->WaitGone("frmSystem", 5s)) << "the air system was not saved";

    // The plant: a remote chilled-water source.
    auto plant = OpenFromList(main, kPlantsRow, 0, "frmPlant");
    ASSERT_TRUE(plant) << "no plant editor";
    const XWindowInfo& w = *plant;
    ClickIn(w, 256, 91);  // the plant type list
    x_->Type("Remote");
    Press("Return");
    ClickIn(w, 94, 15);  // Systems
    x_->Screenshot(w, (shots_ / "plant-systems.png").string());
    // The candidate list's first row carries the system's name.
    const int listX = Px(60) + Px(120), listY = Px(60) + Px(480 + 300);
    EXPECT_TRUE(Shows([&] { return x_->ColoursIn(w, listX + 2, listY + 2, 200, 14) > 1; }))
        << "the Systems tab offers no air system";
    ClickIn(w, listX + 40, listY + 9);
    ClickIn(w, Px(60) + Px(4080 + 660), Px(60) + Px(480 + 1500 + 187));  // Add
    ClickIn(w, 384, 392);                                                // OK
    EXPECT_FALSE(x_->ShowsAfterInput("MsgBox")) << "OK was refused";
    EXPECT_TRUE(x_->WaitGone("frmPlant", 5s)) << "the plant was not saved";
}

// A schedule typed, retyped and given hours by mouse and keys keeps them through OK; the
// assignment grid shows no control of the profiles tab over it.
TEST_F(DesktopEditors, ScheduleNameTypeHoursAndAssignmentsByMouseAndKeys) {
    const XWindowInfo main = Start();
    ASSERT_GT(main.width, 0);
    auto sch = OpenFromList(main, kSchedulesRow, 0, "frmSchedule");
    ASSERT_TRUE(sch) << "no schedule editor";
    XWindowInfo w = *sch;
    const int tabY = 15, typeTabX = 50, hoursTabX = 137, gridTabX = 230;
    // The frames lie at (120, 360) twips of the form.
    const int fx = Px(120), fy = Px(360);
    // The type options' round indicators.
    auto option = [&](int k) {
        return x_->Pixels(w, fx + Px(2100) + 5, fy + Px(900 + 420 * k) + 8, 5, 5);
    };
    // Profile 2's thumbnail, and the enlarged profile's bars: hour h's column, and a point
    // above the zero line of a fan/thermostat profile, where a bar of value 1 is drawn.
    const int thumbX = fx + Px(6000) + 42, thumbY = fy + Px(240) + 32;
    const int bigX = fx, bigY = fy + Px(610), bigW = Px(4300), bigH = Px(3500);
    auto hourX = [&](int h) { return bigX + (2 * h + 1) * bigW / 48; };
    const int barY = bigY + Px(240) + (bigH - Px(240)) / 4;
    // The grid's cells (day type d, month m) on the assignments tab.
    const int gx = fx + Px(120) + Px(1080), gy = fy + Px(120) + Px(300);
    const double cw = (Px(4212) - Px(1080)) / 12.0, ch = (Px(3372) - Px(300)) / 9.0;
    auto cell = [&](int d, int m) {
        return x_->Pixels(w, gx + static_cast<int>((m - 1) * cw) + 3,
                          gy + static_cast<int>(d * ch) + 3, static_cast<int>(cw) - 6,
                          static_cast<int>(ch) - 6);
    };
    auto cellClick = [&](int d, int m) {
        ClickIn(w, gx + static_cast<int>((m - 0.5) * cw), gy + static_cast<int>((d + 0.5) * ch));
    };

    // Schedule Type: the name box and the type buttons take the mouse.
    ClickIn(w, fx + Px(2100) + 60, fy + Px(330) + 9);
    x_->Key("a", "Control");
    x_->Type("Office");
    const auto offLook = option(1);
    ClickIn(w, fx + Px(2100) + 8, fy + Px(900 + 420) + 10);
    EXPECT_TRUE(Shows([&] { return option(1) != offLook; }))
        << "Fan/Thermostat did not take the click";
    const auto onLook = option(1);
    EXPECT_EQ(option(0), offLook) << "Fractional is still chosen";
    x_->Screenshot(w, (shots_ / "schedule-type.png").string());

    // Hourly Profiles: profile 2's thumbnail enlarges it; hour 10 by mouse, hour 11 by the
    // arrow keys, hour 12 by a typed value ended with Enter.
    ClickIn(w, hoursTabX, tabY);
    ClickIn(w, thumbX, thumbY);
    const unsigned empty = Rgb(w, hourX(10), barY);
    ClickIn(w, hourX(10), bigY + Px(240) + 4);
    Press("Right");
    Press("Up");
    Press("Right");
    Press("1");
    Press("Return");  // ends the typed value; the dialog stays
    ASSERT_TRUE(x_->ShowsAfterInput("frmSchedule")) << "Enter in the profile closed it";
    x_->Screenshot(w, (shots_ / "schedule-hours.png").string());
    for (int h : {10, 11, 12})
        EXPECT_TRUE(Shows([&] { return Rgb(w, hourX(h), barY) != empty; }))
            << "no bar at hour " << h;
    for (int h : {9, 13}) EXPECT_EQ(Rgb(w, hourX(h), barY), empty) << "a bar at hour " << h;

    // Assignments: nothing of the profiles tab over the grid's empty corner; profile 2 put in
    // January's Monday by clicking the cell, then the profile.
    ClickIn(w, gridTabX, tabY);
    x_->Screenshot(w, (shots_ / "schedule-assignments.png").string());
    EXPECT_EQ(x_->ColoursIn(w, fx + Px(120) + 1, fy + Px(120) + 1, Px(1080) - 4, Px(300) - 4), 1)
        << "the profiles tab's controls show over the grid";
    cellClick(1, 1);
    ClickIn(w, thumbX, thumbY);
    ClickIn(w, 264, 352);  // OK
    ASSERT_TRUE(x_->WaitGone("frmSchedule", 5s)) << "OK did not save the schedule";

    // Reopened from the list (row 1), everything is kept.
    auto again = OpenFromList(main, kSchedulesRow, 1, "frmSchedule");
    ASSERT_TRUE(again) << "the saved schedule is not in the list";
    w = *again;
    EXPECT_TRUE(x_->WaitTitle("frmSchedule", "Schedule Properties - [Office]", 20s))
        << "the typed name was not kept: " << w.title;
    ClickIn(w, typeTabX, tabY);
    EXPECT_TRUE(Shows([&] { return option(1) == onLook; })) << "the type was not kept";
    ClickIn(w, hoursTabX, tabY);
    ClickIn(w, thumbX, thumbY);
    for (int h : {10, 11, 12})
        EXPECT_TRUE(Shows([&] { return Rgb(w, hourX(h), barY) != empty; }))
            << "hour " << h << " lost";
    for (int h : {9, 13}) EXPECT_EQ(Rgb(w, hourX(h), barY), empty) << "hour " << h << " changed";
    ClickIn(w, gridTabX, tabY);
    cellClick(6, 8);  // the selection away from the cells compared
    EXPECT_TRUE(Shows([&] { return cell(1, 1) != cell(2, 1); }))
        << "profile 2 was not kept in January's Monday";
    EXPECT_EQ(cell(3, 1), cell(2, 1));
    Press("Escape");
    EXPECT_TRUE(x_->WaitGone("frmSchedule", 5s));
}

}  // namespace m44::qzt::testing
