// The schedule editor: every tab visited, profiles named and edited, assignments made from
// the palette, the type choice, the grid test on OK, and a schedule made from the space
// editor's internal-load lists.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/ItemObjects.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "app/editors/schedule/frmSchedule.h"
#include "app/editors/space/frmSpace.h"
#include "app/testing/FailedSave.h"
#include "platform/forms/ScheduleControls.h"
#include "platform/items/ScheduleData.h"
#include "platform/runtime/Strings.h"

namespace m44::editors::testing {

namespace {
using forms::MavrelX;
using forms::TirvelX;
using forms::testing::FormDriver;
using items::ScheduleData;
constexpr int kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
}  // namespace

class ScheduleEditorTest : public EnvelopeTest {
  protected:
    frmSchedule& Sched() const { return Editor<frmSchedule>("Sche"); }
    FormDriver E() const { return Ed<frmSchedule>("Sche"); }
    // The program started and a new schedule opened from the list.
    frmSchedule& StartNew() {
        Start();
        OpenFromList("Sche", "ScheduleNew");
        return Sched();
    }
    TirvelX& Profile(int i) const { return (*Sched().Profile1)[i]; }
    // A click on profile i as the user makes it: the focus first, then the mouse.
    void ClickProfile(int i, float x = 100, float y = 600) {
        E().Focus("Profile1", i);
        Profile(i).UserMouseDown(forms::vbLeftButton, 0, x, y);
        Profile(i).UserMouseUp(forms::vbLeftButton, 0, x, y);
    }
    void DragOverGrid(int row0, int month0, int row1, int month1) {
        MavrelX& g = *Sched().Mavrel1;
        auto x = [&](int m) { return MavrelX::kHeadWidth + (m - 0.5f) * g.CellWidth(); };
        auto y = [&](int r) { return MavrelX::kHeadHeight + (r + 0.5f) * g.CellHeight(); };
        E().Focus("Mavrel1");
        g.UserMouseDown(forms::vbLeftButton, 0, x(month0), y(row0));
        g.UserMouseMove(forms::vbLeftButton, 0, x(month1), y(row1));
        g.UserMouseUp(forms::vbLeftButton, 0, x(month1), y(row1));
    }
};

TEST_F(ScheduleEditorTest, NewScheduleThroughEveryTabIsSavedAndReadBackUnchanged) {
    frmSchedule& ed = StartNew();
    EXPECT_FALSE(Main().Enabled());
    EXPECT_EQ(ed.Caption(), "Schedule Properties - [Default Schedule]");
    FormDriver e = E();
    EXPECT_TRUE(e.Visible("Frame0"));
    EXPECT_FALSE(e.Visible("Frame1"));
    e.EnterText("txtName", "Office hours");
    EXPECT_EQ(ed.Caption(), "Schedule Properties - [Office hours]");

    e.SelectTab("SSTab1", 1);
    EXPECT_TRUE(e.Visible("Frame1"));
    EXPECT_FALSE(e.Visible("Frame2"));
    EXPECT_TRUE(e.Visible("cmbProfile"));
    EXPECT_EQ(Profile(0).Caption(), "1:Design_Day");
    // Profile 2 (the third) enlarged by a click on its thumbnail, then named.
    ClickProfile(2);
    EXPECT_EQ(Profile(2).DisplayState(), 0);
    EXPECT_EQ(Profile(2).Left(), 0);
    EXPECT_EQ(Profile(2).Top(), 610);
    EXPECT_EQ(Profile(2).Width(), 4300);
    EXPECT_EQ(ed.CurrentProfile(), 2);
    e.EnterText("cmbProfile", "Weekend");
    EXPECT_EQ(Profile(2).Caption(), "3:Weekend");
    e.Focus("Profile1", 0);  // the list is rebuilt when it loses the focus
    EXPECT_EQ(e.ListContents("cmbProfile")[2], "Weekend");
    // Hours 8 to 17 at 90 %, typed; hour 0 dragged to the top.
    Profile(2).Move(0, 610, 2400, 1240);
    ClickProfile(2, 850, 100);  // in the caption band: selects hour 8 only
    for (int h = 8; h <= 17; ++h) {
        e.Key("Profile1", '9', 2);
        e.Key("Profile1", '0', 2);
        e.Key("Profile1", forms::vbKeyReturn, 2);
    }
    ClickProfile(2, 50, TirvelX::kCaptionBand);
    EXPECT_EQ(Profile(2).HourValue(0), 100);
    EXPECT_EQ(Profile(2).HourValue(12), 90);
    EXPECT_EQ(Profile(2).HourValue(18), 0);

    // Assignments: the profiles become a palette; Saturday and Sunday of every month take 3.
    e.SelectTab("SSTab1", 2);
    EXPECT_TRUE(e.Visible("Frame1"));
    EXPECT_TRUE(e.Visible("Frame2"));
    EXPECT_FALSE(e.Enabled("cmbProfile"));
    // The grid lies over the profiles frame's left half: the list and notes of the profiles
    // tab do not show over it.
    for (const char* c : {"lblProfile", "cmbProfile", "lblProfileNote"})
        EXPECT_FALSE(e.Visible(c)) << c;
    EXPECT_TRUE(e.Visible("Mavrel1"));
    EXPECT_GT(ed.Frame2->ZOrderStamp(), ed.Frame1->ZOrderStamp()) << "the grid is not in front";
    EXPECT_EQ(Profile(2).DisplayState(), 1) << "every profile is small on the assignments tab";
    EXPECT_EQ(Profile(2).Left(), 4560);
    ClickProfile(2);
    EXPECT_EQ(ed.Mavrel1->CurrentProfile(), 3);
    DragOverGrid(6, 1, 7, 12);
    // Holidays in December by keys: profile 2 by its number.
    e.KeyCode("Mavrel1", kKeyDown);
    e.Key("Mavrel1", '2');
    EXPECT_EQ(ed.Mavrel1->Cell(8, 12), 2);
    EXPECT_EQ(ed.DataObject()->Assignment(12, 8), 1) << "nothing reaches the item before OK";
    e.SelectTab("SSTab1", 0);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    EXPECT_TRUE(state->PDS().AppDirty());

    const std::int16_t index = ed.DataObject()->Index();
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), "Sche" + std::to_string(index));
    auto stored = Stored<ScheduleData>(8, index);
    EXPECT_EQ(stored->Name(), "Office hours");
    EXPECT_EQ(stored->ProfileName(3), "3:Weekend");
    EXPECT_EQ(stored->HourlyValue(3, 0), 100);
    EXPECT_EQ(stored->HourlyValue(3, 17), 90);
    EXPECT_EQ(stored->HourlyValue(3, 18), 0);
    EXPECT_EQ(stored->Assignment(1, 6), 3);
    EXPECT_EQ(stored->Assignment(7, 7), 3);
    EXPECT_EQ(stored->Assignment(7, 5), 1);
    EXPECT_EQ(stored->Assignment(12, 8), 2);

    // Reopened, the controls hold all 8 x 24 values, names and 12 x 9 cells; OK keeps them.
    OpenFromList("Sche", "Sche" + std::to_string(index));
    FormDriver again = E();
    for (int t = 1; t <= 2; ++t) again.SelectTab("SSTab1", t);
    again.Click("cmdOK");
    auto reread = Stored<ScheduleData>(8, index);
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(reread->ProfileName(p), stored->ProfileName(p));
        for (int h = 0; h < 24; ++h)
            EXPECT_EQ(reread->HourlyValue(p, h), stored->HourlyValue(p, h));
    }
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d <= 8; ++d) EXPECT_EQ(reread->Assignment(m, d), stored->Assignment(m, d));
}

// Tab from the enlarged profile moves to the next profile: it is the one enlarged and the one
// the Profile list names, and Shift+Tab goes back.
TEST_F(ScheduleEditorTest, TabMovesTheEnlargedProfileWithTheList) {
    frmSchedule& ed = StartNew();
    FormDriver e = E();
    e.SelectTab("SSTab1", 1);
    ClickProfile(0);
    ASSERT_EQ(Profile(0).DisplayState(), 0);
    e.Tab();
    EXPECT_EQ(ed.ActiveControl(), &Profile(1));
    EXPECT_EQ(ed.cmbProfile->ListIndex(), 1);
    EXPECT_EQ(Profile(1).DisplayState(), 0) << "the large chart kept the old profile";
    EXPECT_EQ(Profile(0).DisplayState(), 1);
    EXPECT_EQ(ed.CurrentProfile(), 1);
    ed.TabNext(true);
    EXPECT_EQ(ed.cmbProfile->ListIndex(), 0);
    EXPECT_EQ(Profile(0).DisplayState(), 0);
    EXPECT_EQ(Profile(1).DisplayState(), 1);
    e.Click("cmdCancel");
}

// An hour's value typed into the enlarged profile's field is taken however the profile is
// left, as Enter takes it, and OK stores it; Cancel and Esc still discard the whole edit.
TEST_F(ScheduleEditorTest, ATypedHourValueIsTakenWhateverWayTheProfileIsLeft) {
    Start();
    const std::int16_t index = AddItem(8, "Offices", [](items::InputDataObject& o) {
        auto& s = dynamic_cast<ScheduleData&>(o);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, 52);
    });
    struct Case {
        const char* way;
        std::function<void(FormDriver&)> leave;
        long stored;  // hour 5 of profile 1 once the editor is closed
    };
    const Case cases[] = {
        {"Tab", [](FormDriver& e) { e.Tab(); }, 98},
        {"Shift+Tab", [](FormDriver& e) { e.BackTab(); }, 98},
        {"a click into the profile list", [](FormDriver& e) { e.Focus("cmbProfile"); }, 98},
        {"another profile's thumbnail clicked", [this](FormDriver&) { ClickProfile(3); }, 98},
        {"another profile picked from the list",
         [](FormDriver& e) { e.SelectIndex("cmbProfile", 4); }, 98},
        {"the Assignments tab", [](FormDriver& e) { e.SelectTab("SSTab1", 2); }, 98},
        {"the General tab", [](FormDriver& e) { e.SelectTab("SSTab1", 0); }, 98},
        {"OK", [](FormDriver&) {}, 98},
        {"Cancel", [](FormDriver& e) { e.Click("cmdCancel"); }, 52},
        {"Esc", [](FormDriver& e) { e.Escape(); }, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        OpenFromList("Sche", "Sche" + std::to_string(index));
        frmSchedule& ed = Sched();
        FormDriver e = E();
        e.SelectTab("SSTab1", 1);
        ClickProfile(0);
        Profile(0).Move(0, 610, 2400, 1240);
        ClickProfile(0, 550, 100);  // hour 5, chosen in the caption band
        e.Key("Profile1", '9', 0);
        e.Key("Profile1", '8', 0);
        c.leave(e);
        if (ed.IsLoaded()) {
            // OK alone takes the value with the rest of the edit.
            if (std::string(c.way) != "OK")
                EXPECT_EQ(Profile(0).HourValue(5), 98) << "the typed value was dropped";
            e.Click("cmdOK");
        }
        ASSERT_FALSE(ed.IsLoaded());
        auto stored = Stored<ScheduleData>(8, index);
        EXPECT_EQ(stored->HourlyValue(1, 5), c.stored);
        EXPECT_EQ(stored->HourlyValue(1, 4), 52);
        EXPECT_EQ(stored->HourlyValue(1, 6), 52);
        // The next case starts from the schedule as it was.
        OpenFromList("Sche", "Sche" + std::to_string(index));
        E().SelectTab("SSTab1", 1);
        Profile(0).HourValue(5, 52);
        E().Click("cmdOK");
    }
}

// Enlarging a profile, however it is asked for, leaves every other profile small in its
// place: the one enlarged before does not stay hidden under it.
TEST_F(ScheduleEditorTest, EveryProfileButTheEnlargedOneShowsAsAThumbnail) {
    frmSchedule& ed = StartNew();
    FormDriver e = E();
    e.SelectTab("SSTab1", 1);
    struct Step {
        const char* way;
        int profile;
        std::function<void()> enlarge;
    };
    const Step steps[] = {
        {"a thumbnail clicked", 0, [this] { ClickProfile(0); }},
        {"picked from the list", 1, [&e] { e.SelectIndex("cmbProfile", 1); }},
        {"picked from the list again", 2, [&e] { e.SelectIndex("cmbProfile", 2); }},
        {"a thumbnail clicked after the list", 5, [this] { ClickProfile(5); }},
        {"its name typed into the list and left with Tab", 6,
         [&] {
             e.EnterText("cmbProfile", e.ListContents("cmbProfile")[6]);
             e.Tab();
         }},
        {"Tab", 7, [&e] { e.Tab(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.way);
        s.enlarge();
        EXPECT_EQ(ed.CurrentProfile(), s.profile);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("profile " + std::to_string(i));
            const TirvelX& p = Profile(i);
            if (i == s.profile) {
                EXPECT_EQ(p.DisplayState(), 0);
                EXPECT_EQ(p.Left(), 0);
                EXPECT_EQ(p.Top(), 610);
                continue;
            }
            EXPECT_EQ(p.DisplayState(), 1);
            EXPECT_EQ(p.Left(), i % 2 == 0 ? 4560 : 6000);
            EXPECT_EQ(p.Top(), 240 + 1080 * (i / 2));
            EXPECT_EQ(p.Width(), TirvelX::kThumbWidth);
        }
    }
    e.Click("cmdCancel");
}

// On the Assignments tab Tab goes in the window's reading order: from the grid on the left to
// the eight profiles beside it, then the window's buttons below, then the tab bar above.
TEST_F(ScheduleEditorTest, TabOnTheAssignmentsTabReadsTheGridTheProfilesThenTheButtons) {
    frmSchedule& ed = StartNew();
    FormDriver e = E();
    e.SelectTab("SSTab1", 2);
    e.Focus("Mavrel1");
    std::vector<std::string> reached;
    for (int i = 0; i < 13; ++i) {
        e.Tab();
        const forms::Control* c = ed.ActiveControl();
        ASSERT_NE(c, nullptr);
        reached.push_back(c->Index() >= 0 ? c->Name() + std::to_string(c->Index()) : c->Name());
    }
    EXPECT_EQ(reached,
              (std::vector<std::string>{"Profile10", "Profile11", "Profile12", "Profile13",
                                        "Profile14", "Profile15", "Profile16", "Profile17", "cmdOK",
                                        "cmdCancel", "cmdHelp", "SSTab1", "Mavrel1"}));
    e.Click("cmdCancel");
}

TEST_F(ScheduleEditorTest, ATypeChangeRescalesEveryProfileAndWaitsForOk) {
    Start();
    const std::int16_t index = AddItem(8, "Lights", [](items::InputDataObject& o) {
        auto& s = dynamic_cast<ScheduleData&>(o);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(2, h, h < 12 ? 0 : 60);
    });
    OpenFromList("Sche", "Sche" + std::to_string(index));
    frmSchedule& ed = Sched();
    FormDriver e = E();
    // The fractional uses are listed beside the fractional type alone.
    EXPECT_TRUE(ed.Find("lblFractionalNote")->Visible());
    e.Check("optType", true, 1);
    EXPECT_FALSE(ed.Find("lblFractionalNote")->Visible()) << "a fan schedule lists them";
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Profile(i).ScheduleType(), 1) << i;
    EXPECT_EQ(Profile(1).HourValue(3), 0);
    EXPECT_EQ(Profile(1).HourValue(13), 1) << "the nearest value a fan schedule allows";
    EXPECT_EQ(Profile(0).HourValue(0), 1);
    EXPECT_EQ(ed.DataObject()->ScheduleType(), ScheduleKind::Fractional);
    e.Click("cmdCancel");
    auto kept = Stored<ScheduleData>(8, index);
    EXPECT_EQ(kept->ScheduleType(), ScheduleKind::Fractional);
    EXPECT_EQ(kept->HourlyValue(2, 13), 60);

    OpenFromList("Sche", "Sche" + std::to_string(index));
    E().Check("optType", true, 2);
    E().Click("cmdOK");
    auto rate = Stored<ScheduleData>(8, index);
    EXPECT_EQ(rate->ScheduleType(), ScheduleKind::UtilityTimeOfDay);
    EXPECT_EQ(rate->HourlyValue(2, 3), 1) << "a time-of-day period runs from 1 to 4";
    EXPECT_EQ(rate->HourlyValue(2, 13), 4);
}

TEST_F(ScheduleEditorTest, AFanThermostatScheduleStoresTheTwoStatesItShows) {
    Start();
    // Hours 0-7 marked -1 as older schedules mark occupied hours, 8-17 occupied (1), the
    // evening unoccupied (0): the simulation and the input report take the first two alike.
    const std::int16_t index = AddItem(8, "Fans", [](items::InputDataObject& o) {
        auto& s = dynamic_cast<ScheduleData&>(o);
        s.SetScheduleType(ScheduleKind::FanThermostat);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h < 8 ? -1 : h < 18 ? 1 : 0);
    });
    OpenFromList("Sche", "Sche" + std::to_string(index));
    frmSchedule& ed = Sched();
    FormDriver e = E();
    e.SelectTab("SSTab1", 1);
    for (int h = 0; h < 24; ++h) EXPECT_EQ(Profile(0).HourValue(h), h < 18 ? 1 : 0) << h;
    ClickProfile(0);
    // 100 twips per hour; the bars from the caption band (240) down to 880, the hour numbers
    // and the "Hour n:" field under them.
    Profile(0).Move(0, 610, 2400, 1240);
    // A click on hour 2's number under its bar (the foot of the scale); hour 8 chosen in the
    // caption band, then Down as the note's arrow keys (twice: it stays unoccupied); Up on
    // hour 20 occupies it.
    ClickProfile(0, 250, 1000);
    ClickProfile(0, 850, 100);
    e.KeyCode("Profile1", kKeyDown, 0, 0);
    e.KeyCode("Profile1", kKeyDown, 0, 0);
    ClickProfile(0, 2050, 100);
    e.KeyCode("Profile1", kKeyUp, 0, 0);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto stored = Stored<ScheduleData>(8, index);
    for (int h = 0; h < 24; ++h) {
        const int occupied = (h < 18 && h != 2 && h != 8) || h == 20;
        EXPECT_EQ(stored->HourlyValue(1, h), occupied) << "hour " << h;
    }
}

TEST_F(ScheduleEditorTest, AnIncompleteGridAndNamesWithoutAProfileAreRefused) {
    frmSchedule& ed = StartNew();
    FormDriver e = E();
    e.SelectTab("SSTab1", 1);
    Boxes().Expect("Choose a profile first by either\r\nclicking on it or\r\nchoosing it");
    e.Type("cmbProfile", "X");
    EXPECT_EQ(e.Text("cmbProfile"), "");
    // A name is at most 30 characters.
    e.Focus("Profile1", 4);
    e.Paste("cmbProfile", std::string(30, 'a'));
    const int beeps = ui->Backend().Beeps();
    e.Type("cmbProfile", "b");
    EXPECT_EQ(ui->Backend().Beeps(), beeps + 1);
    EXPECT_EQ(Profile(4).Caption(), "5:" + std::string(30, 'a'));
    e.SelectTab("SSTab1", 2);
    ed.Mavrel1->Cell(5, 7, 0);
    Boxes().Expect("You must fill in every cell on the Assignments tab.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SaveAttempts(), 0);
    e.Key("Mavrel1", '4');  // the block is the cursor cell (0, 1) only
    ed.Mavrel1->Cell(5, 7, 4);
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
}

// With no profile chosen, a profile's name typed into the closed list picks that profile, as
// a click on its entry does (its name is kept as written); what begins no name is refused
// with the box, and a part of a name left behind is taken away.
TEST_F(ScheduleEditorTest, AProfileNameTypedIntoTheClosedListPicksThatProfile) {
    frmSchedule& ed = StartNew();
    FormDriver e = E();
    e.SelectTab("SSTab1", 1);
    const std::vector<std::string> names = e.ListContents("cmbProfile");
    ASSERT_EQ(names.size(), 8u);
    struct Case {
        int profile;
        std::string typed;
    };
    const Case cases[] = {{1, names[1]}, {4, LCase(names[4])}, {7, UCase(names[7])}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(ed.CurrentProfile(), -1);
        const std::string caption = Profile(c.profile).Caption();
        e.Focus("cmbProfile");
        e.Type("cmbProfile", c.typed);
        EXPECT_EQ(ed.CurrentProfile(), c.profile);
        EXPECT_EQ(Profile(c.profile).DisplayState(), 0) << "enlarged";
        EXPECT_EQ(e.Text("cmbProfile"), names[static_cast<size_t>(c.profile)]);
        EXPECT_EQ(Profile(c.profile).Caption(), caption) << "picked, not renamed";
        EXPECT_EQ(ed.cmbProfile->SelStart(), static_cast<int>(c.typed.size()));
        // Tab goes on into the profile picked, which stays the one shown and named.
        e.Tab();
        EXPECT_EQ(ed.ActiveControl(), &Profile(c.profile));
        EXPECT_EQ(ed.CurrentProfile(), c.profile);
        EXPECT_EQ(Profile(c.profile).DisplayState(), 0);
        EXPECT_EQ(ed.cmbProfile->ListIndex(), c.profile);
        Profile(c.profile).Shrink();
        ed.cmbProfile->Text("");
    }
    // Half a name left behind names nothing and goes.
    e.Focus("cmbProfile");
    e.Type("cmbProfile", names[2].substr(0, 3));
    EXPECT_EQ(ed.CurrentProfile(), -1);
    e.Focus("cmdOK");
    EXPECT_EQ(ed.CurrentProfile(), -1);
    EXPECT_EQ(e.Text("cmbProfile"), "");
    EXPECT_EQ(Profile(2).Caption().substr(2), names[2]);
    e.Click("cmdCancel");
}

// With a profile chosen, a name typed into the closed list renames it, but a name another
// profile bears (whatever its case) is that profile: taken with Tab, Enter or a click away,
// that profile is chosen and enlarged, and no profile is renamed.
TEST_F(ScheduleEditorTest, AnotherProfilesNameTypedWithAProfileChosenPicksItAndRenamesNothing) {
    frmSchedule& ed = StartNew();
    FormDriver e = E();
    e.SelectTab("SSTab1", 1);
    const std::vector<std::string> names = e.ListContents("cmbProfile");
    ASSERT_EQ(names.size(), 8u);
    std::vector<std::string> captions;
    for (int i = 0; i < 8; ++i) captions.push_back(Profile(i).Caption());
    struct Case {
        const char* leave;
        int from, to;
        std::string typed;
    };
    const Case cases[] = {
        {"Tab", 2, 7, names[7]}, {"Enter", 0, 3, names[3]}, {"click", 4, 1, UCase(names[1])}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leave) + " from " + names[static_cast<size_t>(c.from)]);
        ClickProfile(c.from);
        ASSERT_EQ(ed.CurrentProfile(), c.from);
        e.EnterText("cmbProfile", c.typed);
        if (std::string(c.leave) == "Tab") e.Tab();
        if (std::string(c.leave) == "Enter") e.Enter();
        if (std::string(c.leave) == "click") e.Focus("cmdOK");
        EXPECT_EQ(ed.CurrentProfile(), c.to);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Profile(i).Caption(), captions[static_cast<size_t>(i)]) << "renamed " << i;
        e.SelectTab("SSTab1", 1);
        Profile(c.to).Shrink();
    }
    // A name no profile bears still renames the one chosen.
    ClickProfile(2);
    e.EnterText("cmbProfile", "Weekend");
    e.Tab();
    EXPECT_EQ(Profile(2).Caption(), "3:Weekend");
    e.Click("cmdCancel");
}

TEST_F(ScheduleEditorTest, WithoutEnergyAnalysisOnlyTheDesignDayCounts) {
    Start();
    state->QZTMode = 0;
    OpenFromList("Sche", "ScheduleNew");
    frmSchedule& ed = Sched();
    EXPECT_FALSE(ed.Mavrel1->EnergyAnalysisMode());
    EXPECT_EQ(ed.Mavrel1->RowsShown(), 1);
    E().SelectTab("SSTab1", 2);
    // Arrows stay on the design-day row.
    E().KeyCode("Mavrel1", kKeyDown);
    E().KeyCode("Mavrel1", kKeyRight);
    E().Key("Mavrel1", '5');
    EXPECT_EQ(ed.Mavrel1->Cell(0, 2), 5);
    EXPECT_EQ(ed.Mavrel1->Cell(1, 2), 1) << "the hidden rows keep their profiles";
    ed.Mavrel1->Cell(0, 3, 0);
    Boxes().Expect(kScheduleGridIncomplete);
    E().Click("cmdOK");
    ed.Mavrel1->Cell(0, 3, 2);
    E().Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto stored = Stored<ScheduleData>(8, ed.DataObject()->Index());
    EXPECT_EQ(stored->Assignment(2, 0), 5);
    EXPECT_EQ(stored->Assignment(2, 1), 1);
}

TEST_F(ScheduleEditorTest, AFanScheduleMadeFromAnInternalLoadListIsRefused) {
    Start();
    OpenFromList("Spac", "SpaceNew");
    auto* slot = dynamic_cast<SpaceEditorSlot*>(state->plugins.editors.at("Spac")());
    frmSpace& space = *slot->Current();
    FormDriver s(space);
    s.SelectTab("SSTab1", 1);
    s.Select("cmbSchedule", "<create new schedule>");
    ASSERT_TRUE(Sched().IsLoaded());
    EXPECT_EQ(Sched().Owner(), &space);
    E().EnterText("txtName", "Fans");
    E().Check("optType", true, 1);
    Boxes().Expect("The schedule you created or modified is not a fractional schedule.");
    E().Click("cmdOK");
    EXPECT_TRUE(space.Enabled());
    EXPECT_EQ(s.Text("cmbSchedule"), "(none)");

    // A fractional one is taken and selected.
    s.Select("cmbSchedule", "<create new schedule>");
    E().EnterText("txtName", "Office");
    E().Click("cmdOK");
    EXPECT_EQ(s.Text("cmbSchedule"), "Office");
    // Cancel puts the previous choice back.
    s.Select("cmbSchedule", "<create new schedule>");
    E().Click("cmdCancel");
    EXPECT_EQ(s.Text("cmbSchedule"), "Office");
    s.Click("cmdCancel");
}

// The item layer cannot save (a full disk): the error event's whole box, which gives the
// disk's error and does not send the user to rename the schedule, then the editor stays open
// for another try.
TEST_F(ScheduleEditorTest, AFailedSaveShowsTheWholeBoxAndKeepsTheEditor) {
    Start();
    const std::int16_t index = AddItem(8, "Lights", [](items::InputDataObject&) {});
    OpenFromList("Sche", "Sche" + std::to_string(index));
    frmSchedule& ed = Sched();
    // The editor saves its working copy.
    qzt::testing::FailSaves(ed.WorkingCopy());
    qzt::testing::ExpectWholeBoxes(
        Boxes(),
        {{qzt::testing::SaveErrorReport("Could not save the Schedule.", "qzt42ido", "ScheduleData"),
          "QZT42", vbExclamation | vbOKOnly | vbMsgBoxHelpButton}},
        [&] { E().Click("cmdOK"); });
    EXPECT_TRUE(ed.IsLoaded());
    E().Click("cmdCancel");
}

// A new schedule made time-of-day starts off-peak in every hour of every profile (no
// weekend billed at the peak price before the user draws the peak hours), and the periods
// are named as the rates bill them, in the legend and beside the hour field.
TEST_F(ScheduleEditorTest, ANewTimeOfDayScheduleIsOffPeakAndNamesItsPeriods) {
    Start();
    OpenFromList("Sche", "ScheduleNew");
    E().Check("optType", true, 2);
    for (int i = 0; i < 8; ++i)
        for (int h = 0; h < 24; ++h) ASSERT_EQ(Profile(i).HourValue(h), 4) << i << " " << h;
    EXPECT_EQ(Profile(0).Legend(), "1 Peak, 2 Mid-Peak, 3 Normal Peak, 4 Off-Peak");
    const char* const names[] = {"Peak", "Mid-Peak", "Normal Peak", "Off-Peak"};
    for (long p = Profile(0).MinValue(); p <= Profile(0).MaxValue(); ++p)
        EXPECT_EQ(Profile(0).ValueName(p), names[p - 1]);
    E().Click("cmdCancel");
}

// Every type switched to every other and back, before OK: the profiles hold the values
// they had, though the type between could hold none of them.
TEST_F(ScheduleEditorTest, ATypeSwitchedAndBackKeepsEveryProfilesValues) {
    Start();
    const int types = 3;
    // Profile p of a schedule of type t holds hour h's value as a step of t's range.
    auto value = [](int t, int p, int h) -> int {
        if (t == 0) return (5 * (p + h)) % 105;
        if (t == 1) return (p + h) % 2;
        return 1 + (p + h) % 4;
    };
    std::vector<std::int16_t> stored(types);
    for (int t = 0; t < types; ++t)
        stored[static_cast<size_t>(t)] =
            AddItem(8, "Mixed " + std::to_string(t), [&](items::InputDataObject& o) {
                auto& s = dynamic_cast<ScheduleData&>(o);
                s.SetScheduleType(KindFromStored<ScheduleKind>(t));
                for (int p = 1; p <= 8; ++p)
                    for (int h = 0; h < 24; ++h)
                        s.SetHourlyValue(p, h, static_cast<std::int16_t>(value(t, p, h)));
            });
    for (int from = 0; from < types; ++from)
        for (int to = 0; to < types; ++to) {
            if (from == to) continue;
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            const std::int16_t index = stored[static_cast<size_t>(from)];
            OpenFromList("Sche", "Sche" + std::to_string(index));
            E().Check("optType", true, to);
            E().Check("optType", true, from);
            for (int i = 0; i < 8; ++i)
                for (int h = 0; h < 24; ++h)
                    ASSERT_EQ(Profile(i).HourValue(h), value(from, i + 1, h)) << i << " " << h;
            E().Click("cmdOK");
            auto back = Stored<ScheduleData>(8, index);
            EXPECT_EQ(ToStored(back->ScheduleType()), from);
            EXPECT_EQ(back->HourlyValue(8, 23), value(from, 8, 23));
        }
}

}  // namespace m44::editors::testing
