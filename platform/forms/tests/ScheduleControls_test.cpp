// The profile bars and the assignment grid worked by a user: drags, arrow keys, typed
// values and type changes on the bars; block selection and assignment on the grid.
#include "platform/forms/ScheduleControls.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/Error.h"

namespace m44::forms {
namespace {

using testing::FormDriver;
using testing::FormTestHost;

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

TEST(TirvelX, ValuesStayInTheirTypesRange) {
    TirvelX p("Profile1");
    p.HourValue(3, 150);
    EXPECT_EQ(p.HourValue(3), 100);
    p.HourValue(4, 40);
    p.HourValue(5, 0);
    // Each value moves to the nearest value the new type allows.
    p.ScheduleType(1);
    EXPECT_EQ(p.HourValue(4), 1);
    EXPECT_EQ(p.HourValue(5), 0);
    p.HourValue(6, -1);
    p.ScheduleType(2);
    EXPECT_EQ(p.HourValue(4), 1);
    EXPECT_EQ(p.HourValue(5), 1);
    EXPECT_EQ(p.HourValue(6), 1);
    p.HourValue(7, 9);
    EXPECT_EQ(p.HourValue(7), 4);
    EXPECT_THROW(p.HourValue(24), RuntimeError);
    EXPECT_THROW(p.ScheduleType(3), RuntimeError);
}

TEST(TirvelX, EnlargedBarsTakeDragsArrowKeysAndTypedValues) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& p = f.Add<TirvelX>("Profile1", 0, 0, TirvelX::kThumbWidth, TirvelX::kThumbHeight);
    f.Show();
    std::vector<std::string> events;
    p.SizeChanged.Connect([&](bool small) { events.push_back(small ? "small" : "large"); });
    p.ThumbnailClicked.Connect([&] { events.push_back("thumb"); });
    p.ProfileClicked.Connect([&] { events.push_back("profile"); });
    // Small: a click asks to be enlarged and changes nothing.
    p.UserMouseDown(vbLeftButton, 0, 100, 800);
    EXPECT_EQ(events, std::vector<std::string>{"thumb"});
    EXPECT_EQ(p.HourValue(0), 0);
    p.BeginEditing();
    p.Enlarge();
    EXPECT_EQ(p.DisplayState(), 0);
    // 100 twips per hour, 1000 twips of bars between the caption band and the axis band.
    p.Move(0, 0, 2400, TirvelX::kCaptionBand + 1000 + TirvelX::kAxisBand);
    EXPECT_EQ(p.BarsBottom(), TirvelX::kCaptionBand + 1000);
    // Dragging along the top edge sets hours 2 to 4 to the top of the scale.
    p.UserMouseDown(vbLeftButton, 0, 250, TirvelX::kCaptionBand);
    p.UserMouseMove(vbLeftButton, 0, 350, TirvelX::kCaptionBand);
    p.UserMouseMove(vbLeftButton, 0, 450, 740);  // half way down: 50 %
    p.UserMouseUp(vbLeftButton, 0, 450, 740);
    EXPECT_EQ(p.HourValue(2), 100);
    EXPECT_EQ(p.HourValue(3), 100);
    EXPECT_EQ(p.HourValue(4), 50);
    EXPECT_EQ(p.SelectedHour(), 4);
    FormDriver d(f);
    d.KeyCode("Profile1", kUp);
    EXPECT_EQ(p.HourValue(4), 55);
    d.KeyCode("Profile1", kRight);
    d.KeyCode("Profile1", kDown);
    EXPECT_EQ(p.HourValue(5), 0) << "kept at the bottom of the range";
    d.KeyCode("Profile1", kLeft);
    EXPECT_EQ(p.SelectedHour(), 4);
    // Typed digits go to the selected hour with Enter, which moves on to the next.
    d.Key("Profile1", '7');
    d.Key("Profile1", '5');
    EXPECT_EQ(p.Entry(), "75");
    d.Key("Profile1", vbKeyReturn);
    EXPECT_EQ(p.HourValue(4), 75);
    EXPECT_EQ(p.SelectedHour(), 5);
    // Not editing (a palette on the assignments tab): a click picks the profile.
    p.EndEditing();
    p.ThumbnailMode(false);
    p.Shrink();
    p.UserMouseDown(vbLeftButton, 0, 100, 800);
    EXPECT_EQ(events, (std::vector<std::string>{"thumb", "large", "small", "profile"}));
    EXPECT_EQ(p.HourValue(0), 0);
}

TEST(TirvelX, AFanThermostatProfileHasTwoStatesReachedByEveryInput) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& p = f.Add<TirvelX>("Profile1", 0, 0, TirvelX::kThumbWidth, TirvelX::kThumbHeight);
    f.Show();
    p.ScheduleType(1);
    EXPECT_EQ(p.MinValue(), 0);
    EXPECT_EQ(p.MaxValue(), 1);
    // Older schedules mark occupied hours -1: shown (and kept) as occupied.
    p.HourValue(0, -1);
    p.HourValue(1, 1);
    p.HourValue(2, 0);
    EXPECT_EQ(p.HourValue(0), 1);
    EXPECT_EQ(p.HourValue(1), 1);
    EXPECT_EQ(p.HourValue(2), 0);
    EXPECT_STREQ(TirvelX::FanStateName(p.HourValue(0)), "Occupied");
    EXPECT_STREQ(TirvelX::FanStateName(p.HourValue(2)), "Unoccupied");
    p.BeginEditing();
    p.Enlarge();
    // 100 twips per hour, the bars from the band down to 880 (the axis band under them).
    p.Move(0, 0, 2400, 1240);
    // A click near the bottom of a bar is unoccupied, near the top occupied.
    p.HourValue(3, 1);
    p.UserMouseDown(vbLeftButton, 0, 350, 870);
    p.UserMouseUp(vbLeftButton, 0, 350, 870);
    p.UserMouseDown(vbLeftButton, 0, 450, TirvelX::kCaptionBand + 50);
    p.UserMouseUp(vbLeftButton, 0, 450, TirvelX::kCaptionBand + 50);
    EXPECT_EQ(p.HourValue(3), 0);
    EXPECT_EQ(p.HourValue(4), 1);
    // Down is unoccupied and stays so; Up is occupied and stays so.
    FormDriver d(f);
    d.KeyCode("Profile1", kDown);
    EXPECT_EQ(p.HourValue(4), 0);
    d.KeyCode("Profile1", kDown);
    EXPECT_EQ(p.HourValue(4), 0);
    d.KeyCode("Profile1", kUp);
    d.KeyCode("Profile1", kUp);
    EXPECT_EQ(p.HourValue(4), 1);
    // Typed values: 0 unoccupied, 1 or -1 occupied.
    for (const char* typed : {"0", "-1", "1"}) {
        const int hour = p.SelectedHour();
        for (const char* c = typed; *c; ++c) d.Key("Profile1", *c);
        d.Key("Profile1", vbKeyReturn);
        EXPECT_EQ(p.HourValue(hour), typed[0] == '0' ? 0 : 1) << typed;
    }
    // The states typed as the field shows them (O, U), in either case, each taken with Enter
    // and moving on; a letter typed over a number replaces it.
    for (long state : {0L, 1L, 0L, 1L})
        for (bool lower : {false, true}) {
            p.HourValue(p.SelectedHour(), 1 - state);
            const int hour = p.SelectedHour();
            const std::string shown = p.ValueText(state);
            ASSERT_EQ(shown.size(), 1u);
            d.Key("Profile1", '1');
            d.Key("Profile1", lower ? std::tolower(shown[0]) : shown[0]);
            EXPECT_EQ(p.Entry(), shown);
            d.Key("Profile1", vbKeyReturn);
            EXPECT_EQ(p.HourValue(hour), state) << shown << (lower ? " lower case" : "");
            EXPECT_EQ(p.SelectedHour(), hour + 1);
        }
    // A fractional profile takes no letters.
    p.ScheduleType(0);
    d.Key("Profile1", 'O');
    EXPECT_EQ(p.Entry(), "");
    p.ScheduleType(1);
    for (int h = 0; h < TirvelX::kHours; ++h) {
        EXPECT_GE(p.HourValue(h), 0) << h;
        EXPECT_LE(p.HourValue(h), 1) << h;
    }
}

// A value typed into the hour field is the user's whatever way the profile is left: the
// focus moving to another control, a click on another hour, shrinking the profile or the end
// of editing takes it as Enter does, for the hour it was typed into.
TEST(TirvelX, ATypedValueIsTakenWhenTheProfileIsLeftAnyWay) {
    struct Case {
        const char* way;
        int type;
        const char* typed;
        long expected;
        std::function<void(TirvelX&, FormDriver&)> leave;
    };
    const Case cases[] = {
        {"focus to another control", 0, "98", 98,
         [](TirvelX&, FormDriver& d) { d.Focus("txtOther"); }},
        {"a click on another hour", 0, "98", 98,
         [](TirvelX& p, FormDriver&) {
             p.UserMouseDown(vbLeftButton, 0, 1550, 100);
             p.UserMouseUp(vbLeftButton, 0, 1550, 100);
         }},
        {"shrunk", 0, "7", 7, [](TirvelX& p, FormDriver&) { p.Shrink(); }},
        {"editing ended", 0, "100", 100, [](TirvelX& p, FormDriver&) { p.EndEditing(); }},
        {"a fan state, focus moved", 1, "u", 0,
         [](TirvelX&, FormDriver& d) { d.Focus("txtOther"); }},
        // Up and Down step from the value typed, not from the one it replaced.
        {"Up", 0, "90", 95, [](TirvelX&, FormDriver& d) { d.KeyCode("Profile1", kUp); }},
        {"Down", 0, "90", 85, [](TirvelX&, FormDriver& d) { d.KeyCode("Profile1", kDown); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        FormTestHost t;
        Form f(t.Host(), "frmT");
        auto& p = f.Add<TirvelX>("Profile1", 0, 0, TirvelX::kThumbWidth, TirvelX::kThumbHeight);
        f.Add<TextBox>("txtOther", 0, 3000, 1000, 300);
        f.Show();
        p.ScheduleType(c.type);
        for (int h = 0; h < TirvelX::kHours; ++h) p.HourValue(h, 1 - c.expected % 2);
        p.BeginEditing();
        p.Enlarge();
        p.Move(0, 0, 2400, 1240);
        FormDriver d(f);
        d.Focus("Profile1");
        // Hour 5 chosen in the caption band (100 twips an hour), its value typed.
        p.UserMouseDown(vbLeftButton, 0, 550, 100);
        p.UserMouseUp(vbLeftButton, 0, 550, 100);
        const long before = p.HourValue(5);
        for (const char* k = c.typed; *k; ++k) d.Key("Profile1", *k);
        EXPECT_EQ(p.HourValue(5), before) << "taken before the profile was left";
        c.leave(p, d);
        EXPECT_EQ(p.HourValue(5), c.expected);
        EXPECT_EQ(p.Entry(), "");
        EXPECT_EQ(p.HourValue(4), before) << "the neighbour took nothing";
        EXPECT_EQ(p.HourValue(6), before) << "the neighbour took nothing";
    }
}

// The enlarged bars end above the axis band: a drag on the hour numbers is the bottom of
// the scale, and the bars' own bottom edge too; a small profile has no axis band.
TEST(TirvelX, TheAxisBandUnderEnlargedBarsTakesNoValue) {
    TirvelX p("Profile1");
    p.Move(0, 0, 2400, TirvelX::kCaptionBand + 1000 + TirvelX::kAxisBand);
    EXPECT_EQ(p.BarsBottom(), p.Height()) << "small: bars to the bottom";
    p.BeginEditing();
    p.Enlarge();
    const int bottom = TirvelX::kCaptionBand + 1000;
    ASSERT_EQ(p.BarsBottom(), bottom);
    struct Case {
        float y;
        long value;
    };
    for (const Case& c :
         {Case{TirvelX::kCaptionBand, 100}, Case{bottom - 250.0f, 25}, Case{bottom - 10.0f, 1},
          Case{static_cast<float>(bottom), 0}, Case{bottom + 200.0f, 0}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(p.ValueAt(c.y), c.value);
    }
}

// Each value as the bars show it, and the legend under them, by schedule type.
TEST(TirvelX, ValuesAreShownAsPercentStateOrPeriod) {
    TirvelX p("Profile1");
    struct Case {
        int type;
        long value;
        const char* text;
    };
    for (const Case& c : {Case{0, 0, "0"}, Case{0, 45, "45"}, Case{0, 100, "100"}, Case{1, 1, "O"},
                          Case{1, 0, "U"}, Case{1, -1, "O"}, Case{2, 3, "3"}}) {
        p.ScheduleType(c.type);
        EXPECT_EQ(p.ValueText(c.value), c.text) << c.type << " " << c.value;
    }
    p.ScheduleType(1);
    EXPECT_EQ(p.Legend(), "O = occupied, U = unoccupied");
    p.ScheduleType(0);
    EXPECT_EQ(p.Legend(), "Percent of the peak value");
}

TEST(MavrelX, BlocksAreChosenByMouseOrArrowsAndFilledByANumberOrTheCurrentProfile) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& g = f.Add<MavrelX>("Mavrel1", 0, 0, 4212, 3372);
    f.Show();
    EXPECT_FALSE(g.AllCellsFilled());
    const float cw = g.CellWidth(), ch = g.CellHeight();
    auto at = [&](int row, int month, bool x) {
        return x ? MavrelX::kHeadWidth + (month - 0.5f) * cw
                 : MavrelX::kHeadHeight + (row + 0.5f) * ch;
    };
    // Monday to Friday of March to May, by mouse, with profile 3 current.
    g.CurrentProfile(3);
    g.UserMouseDown(vbLeftButton, 0, at(1, 3, true), at(1, 3, false));
    g.UserMouseMove(vbLeftButton, 0, at(5, 5, true), at(5, 5, false));
    g.UserMouseUp(vbLeftButton, 0, at(5, 5, true), at(5, 5, false));
    EXPECT_EQ(g.Cell(1, 3), 3);
    EXPECT_EQ(g.Cell(5, 5), 3);
    EXPECT_EQ(g.Cell(6, 5), 0);
    EXPECT_EQ(g.Cell(1, 6), 0);
    // Arrows with Shift grow the block from the cursor; a number key fills it.
    FormDriver d(f);
    d.KeyCode("Mavrel1", kDown, vbShiftMask);
    d.KeyCode("Mavrel1", kDown, vbShiftMask);
    d.Key("Mavrel1", '7');
    EXPECT_EQ(g.Cell(7, 4), 7);
    EXPECT_EQ(g.Cell(1, 3), 7);
    d.KeyCode("Mavrel1", kRight);
    EXPECT_FALSE(g.Selected(7, 4)) << "an arrow alone starts a new block";
    EXPECT_TRUE(g.Selected(7, 6));
    for (int r = 0; r < 9; ++r)
        for (int m = 1; m <= 12; ++m) g.Cell(r, m, 1);
    EXPECT_TRUE(g.AllCellsFilled());
    g.Cell(8, 12, 0);
    EXPECT_FALSE(g.AllCellsFilled());
    // Without energy analysis only the design day counts; the other rows keep their values.
    g.EnergyAnalysisMode(false);
    EXPECT_TRUE(g.AllCellsFilled());
    EXPECT_EQ(g.Cell(8, 11), 1);
    EXPECT_THROW(g.Cell(9, 1), RuntimeError);
    EXPECT_THROW(g.Cell(0, 13, 1), RuntimeError);
}

}  // namespace
}  // namespace m44::forms
