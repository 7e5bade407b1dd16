// The unit-value control worked headless: typing, validation, unit switching, members,
// blanking, locking and layout.
#include <gtest/gtest.h>

#include "controls/unitvalue/csValspin.h"
#include "controls/unitvalue/tests/PatternCases.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/Convert.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {
namespace {

using forms::testing::FormDriver;
using forms::testing::FormTestHost;

constexpr std::int32_t kKwPerTon = 33;   // kW/Ton, kW/kW in SI
constexpr std::int32_t kKw = 29;         // kW in both systems
constexpr std::int32_t kMbhPerTon = 32;  // MBH/Ton, kW/kW in SI
// 1 ton of refrigeration = 3.516853 kW (12,000 Btu/h at 1 W = 3.412142 Btu/h).
constexpr double kKwPerTonOfRefrigeration = 3.516853;

// A form with two controls and a text box to move the focus to; events are counted.
struct Sample {
    explicit Sample(int system = kUnitSystemInchPound) {
        cnv.UnitSystem(system);
        vs.Change.Connect([this] {
            ++changes;
            valueAtChange = vs.Value();
        });
        vs.UnitsChange.Connect([this] { ++unitsChanges; });
        vs.ValueLostFocus.Connect([this] { ++lostFocus; });
    }
    void Show() {
        f.Show();
        changes = unitsChanges = lostFocus = 0;
    }
    // Types the text over the selected number and presses Enter.
    void EnterText(const std::string& text) {
        d.Type("vs1", text);
        d.Key("vs1", forms::vbKeyReturn);
    }
    bool Red() const { return vs.TextBox().BackColor() == forms::vbRed; }
    std::string Tip() const { return vs.TextBox().ToolTipText(); }

    FormTestHost t;
    UnitConverter cnv;
    forms::Form f{t.Host(), "frmSample"};
    csValspin& vs = f.Add<csValspin>("vs1", 120, 120, 2430, 315);
    forms::TextBox& other = f.Add<forms::TextBox>("txtOther", 120, 600, 1000, 285);
    FormDriver d{f};
    int changes = 0, unitsChanges = 0, lostFocus = 0;
    double valueAtChange = -1;
};

TEST(Valspin, EntryAgainstLimitsUnderInchPound) {
    struct Case {
        double min, max;
        const char* typed;
        bool valid;
        const char* tip;
    };
    const Case cases[] = {
        {0.1, 2, "2", true, "Min = 0.1, Max = 2"},
        {0.1, 2, "0.1", true, "Min = 0.1, Max = 2"},
        {0.1, 2, "2.0001", false, "Value too high: Max = 2"},
        {0.1, 2, "0.0999", false, "Value too low: Min = 0.1"},
        {0.1, 2, "abc", false, "Invalid input (Numeric value required)"},
        {0.1, 2, "", false, "Invalid input (Numeric value required)"},
        {0, 0, "123456789", true, "No Limits"},
        {0, 0, "-5", true, "No Limits"},
        // Min above Max: nothing is valid.
        {5, 0, "4", false, "Value too low: Min = 5"},
        {5, 0, "5", false, "Value too high: Max = 0"},
        {5, 0, "6", false, "Value too high: Max = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + CStr(c.min) + ".." + CStr(c.max));
        Sample s;
        s.vs.AddItem(kKw, c.max, c.min);
        s.vs.Units(kKw);
        s.vs.UnitCnv(&s.cnv);
        s.Show();
        if (*c.typed)
            s.EnterText(c.typed);
        else {
            s.d.Focus("vs1");
            s.d.Key("vs1", 8);  // the selected number is deleted
            s.d.Key("vs1", forms::vbKeyReturn);
        }
        EXPECT_EQ(s.Red(), !c.valid);
        EXPECT_EQ(s.Tip(), c.tip);
        EXPECT_EQ(s.vs.Validate(), c.valid);
        EXPECT_EQ(s.vs.TextBox().Text(), c.typed) << "a plain number reads back as typed";
    }
    // The limits tool tip of Min 5, Max 0.
    Sample s;
    s.vs.AddItem(kKw, 0, 5);
    s.vs.Units(kKw);
    s.vs.UnitCnv(&s.cnv);
    s.Show();
    s.d.Focus("vs1");
    s.d.Tab();
    s.vs.Value(3);
    s.vs.TextBox().Text("4");  // Validate leaves the failure text; typing shows the limits
    EXPECT_EQ(s.Tip(), "Min = 5, Max = 0");
}

TEST(Valspin, TextThatIsNoNumber) {
    Sample s;
    s.vs.AddItem(kKw, 2, 0.1);
    s.vs.UnitCnv(&s.cnv);
    s.vs.Units(kKw);
    s.vs.Value(1.5);
    s.Show();
    s.d.Type("vs1", "abc");
    EXPECT_GT(s.changes, 0);
    EXPECT_EQ(s.valueAtChange, 1.5) << "text that is no number is never taken as a value";
    EXPECT_TRUE(s.Red()) << "marked while typing, before Enter or leaving";
    EXPECT_EQ(s.Tip(), "Invalid input (Numeric value required)");
    s.d.Key("vs1", forms::vbKeyReturn);
    EXPECT_TRUE(s.Red());
    EXPECT_EQ(s.vs.TextBox().Text(), "abc");
    EXPECT_EQ(s.vs.TextBox().SelStart(), 0);
    EXPECT_EQ(s.vs.TextBox().SelLength(), 3) << "the bad text is selected, ready to retype";
    s.d.Tab();
    EXPECT_EQ(s.d.Focused(), "txtOther");
    EXPECT_EQ(s.lostFocus, 0);
    EXPECT_TRUE(s.Red());
    // A valid entry restores white and the limits, and leaving raises ValueLostFocus.
    s.d.Focus("vs1");
    s.d.Type("vs1", "1.25");
    s.d.Tab();
    EXPECT_FALSE(s.Red());
    EXPECT_EQ(s.Tip(), "Min = 0.1, Max = 2");
    EXPECT_EQ(s.lostFocus, 1);
    EXPECT_DOUBLE_EQ(s.vs.Value(), 1.25);
}

// Typing over the selected number replaces it; an emptied box stays empty and white while
// the user types; a text that can be no number turns red at once with its own message and
// white again once it reads as a number.
TEST(Valspin, TypingReplacesTheSelectionAndMarksMalformedTextAtOnce) {
    Sample s;
    s.vs.AddItem(kKw, 9999, 0, "###0.00000");
    s.vs.UnitCnv(&s.cnv);
    s.vs.Units(kKw);
    s.vs.Value(0);
    s.Show();
    s.d.Focus("vs1");
    EXPECT_EQ(s.vs.TextBox().SelLength(), 7) << "the number is selected on entry";
    s.d.Key("vs1", 8);
    EXPECT_EQ(s.vs.TextBox().Text(), "");
    EXPECT_FALSE(s.Red()) << "an emptied box is no error while typing";
    EXPECT_EQ(s.vs.Value(), 0);
    s.d.Type("vs1", "0.12");
    EXPECT_EQ(s.vs.TextBox().Text(), "0.12");
    EXPECT_DOUBLE_EQ(s.vs.Value(), 0.12);
    // Typed key by key: the value is the last text that read as a number.
    for (const auto& [bad, last] : {std::pair{"0.12.", 0.12}, std::pair{"0.12.0", 0.12},
                                    std::pair{"1,2", 1.0}, std::pair{"1-", 1.0}}) {
        SCOPED_TRACE(bad);
        s.vs.TextBox().SelectAll();
        s.d.Type("vs1", bad);
        EXPECT_TRUE(s.Red());
        EXPECT_EQ(s.Tip(), "Invalid input (Numeric value required)");
        EXPECT_DOUBLE_EQ(s.vs.Value(), last) << "text that is no number is never taken";
    }
    s.vs.TextBox().SelectAll();
    s.d.Type("vs1", "1,234.5");
    EXPECT_FALSE(s.Red()) << "a number again";
    EXPECT_DOUBLE_EQ(s.vs.Value(), 1234.5);
    s.d.Tab();
    EXPECT_EQ(s.vs.TextBox().Text(), "1234.50000");
}

// A value shown under a pattern with thousands separators reads back exactly, and the
// separators the patterns write are read as they were meant.
TEST(Valspin, EveryPatternInUseReadsBackWhatItShows) {
    for (const testing::PatternCase& c : testing::kPatternCases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.shown);
        Sample s;
        s.vs.AddItem(kKw, 0, 0, c.pattern);
        s.vs.UnitCnv(&s.cnv);
        s.vs.Units(kKw);
        s.vs.Value(c.value);
        EXPECT_EQ(s.vs.TextBox().Text(), c.shown);
        EXPECT_DOUBLE_EQ(s.vs.Value(), c.readBack) << "the value is what the text shows";
        EXPECT_FALSE(s.Red());
        // Typed as shown, the same value comes back.
        s.Show();
        s.EnterText(c.shown);
        EXPECT_DOUBLE_EQ(s.vs.Value(), c.readBack);
        EXPECT_EQ(s.vs.TextBox().Text(), c.shown);
    }
}

TEST(Valspin, LockedDisabledAndBlankedNeverTurnRed) {
    enum State { kLocked, kDisabled, kBlanked };
    for (State st : {kLocked, kDisabled, kBlanked}) {
        SCOPED_TRACE(st);
        Sample s;
        s.vs.AddItem(kKw, 2, 0.1);
        s.vs.UnitCnv(&s.cnv);
        s.vs.Units(kKw);
        s.vs.Value(5);  // too high
        EXPECT_TRUE(s.Red());
        if (st == kLocked) s.vs.Locked(true);
        if (st == kDisabled) s.vs.Enabled(false);
        if (st == kBlanked) s.vs.Blanked(true);
        EXPECT_FALSE(s.Red());
        if (st != kBlanked) {
            s.vs.TextBox().Text("abc");
            EXPECT_FALSE(s.vs.Validate());
            EXPECT_FALSE(s.Red());
        }
    }
    // Blanked: empty, the button face, disabled; Validate fails with the invalid text.
    Sample s;
    s.vs.AddItem(kKw, 2, 0.1);
    s.vs.UnitCnv(&s.cnv);
    s.vs.Units(kKw);
    s.vs.Value(1);
    s.vs.Blanked(true);
    EXPECT_EQ(s.vs.TextBox().Text(), "");
    EXPECT_EQ(s.vs.TextBox().BackColor(), forms::vbButtonFace);
    EXPECT_FALSE(s.vs.IsUsable());
    EXPECT_FALSE(s.vs.Validate());
    EXPECT_EQ(s.Tip(), "Invalid input (Numeric value required)");
    EXPECT_DOUBLE_EQ(s.vs.Value(), 1) << "blanking keeps the value";
    // Unblanked while disabled: shown again but still disabled.
    s.vs.Enabled(false);
    s.vs.Blanked(false);
    EXPECT_EQ(s.vs.TextBox().Text(), "1");
    EXPECT_EQ(s.vs.TextBox().BackColor(), forms::vbWhite);
    EXPECT_FALSE(s.vs.IsUsable());
    s.vs.Enabled(true);
    EXPECT_TRUE(s.vs.IsUsable());
}

TEST(Valspin, ValueSetRoundsToTheShownTextOnlyUnderInchPound) {
    for (int system : {kUnitSystemInchPound, kUnitSystemSI}) {
        SCOPED_TRACE(system);
        Sample s(system);
        s.vs.AddItem(kKw, 0, 0, "0.##0", "0.##0");
        s.vs.UnitCnv(&s.cnv);
        s.vs.Units(kKw);
        s.vs.Value(1.23456);
        EXPECT_EQ(s.vs.TextBox().Text(), "1.235");
        EXPECT_DOUBLE_EQ(s.vs.Value(), system == kUnitSystemInchPound ? 1.235 : 1.23456);
    }
}

TEST(Valspin, SiDisplayAgainstTheTonOfRefrigeration) {
    Sample s(kUnitSystemSI);
    s.vs.AddItem(kKwPerTon, 2, 0.1, "0.##0", "0.##0");
    s.vs.Units(kKwPerTon);
    s.vs.UnitCnv(&s.cnv);
    s.vs.Value(0.6);
    EXPECT_EQ(s.vs.TextBox().Text(), "0.171");  // 0.6 / 3.516853 = 0.1706
    EXPECT_EQ(s.vs.Combo().Text(), "kW/kW");
    EXPECT_EQ(s.Tip(), "Min = 0.028, Max = 0.569");  // 0.1 and 2 divided by 3.516853
    s.Show();
    s.EnterText("0.2");
    EXPECT_NEAR(s.vs.Value(), 0.2 * kKwPerTonOfRefrigeration, 1e-4);  // 0.7034 kW/Ton
    EXPECT_FALSE(s.Red());
    // The minimum as shown passes although it stores less than the exact minimum.
    s.EnterText("0.028");
    EXPECT_NEAR(s.vs.Value(), 0.028 * kKwPerTonOfRefrigeration, 1e-4);  // 0.0985
    EXPECT_LT(s.vs.Value(), 0.1);
    EXPECT_FALSE(s.Red());
    EXPECT_TRUE(s.vs.Validate());
    s.EnterText("0.027");
    EXPECT_TRUE(s.Red());
    EXPECT_EQ(s.Tip(), "Value too low: Min = 0.028");
}

TEST(Valspin, UnitSwitchUnderEachMode) {
    struct Case {
        const char* name;
        int system;
        std::int32_t mode;
        double before;
        std::int32_t to;
        double after;
        double tol;
    };
    // 0.6 kW/Ton shown in SI as 0.1706 kW/kW; kept as shown in MBH/Ton it is
    // 0.6 x 3412.14 / 1000 = 2.0473 MBH/Ton (1 kW = 3412.14 Btu/h).
    const Case cases[] = {
        {"keep, inch-pound", kUnitSystemInchPound, KEEP_VALUE, 0.6, kMbhPerTon, 0.6, 0},
        {"keep, SI", kUnitSystemSI, KEEP_VALUE, 0.6, kMbhPerTon, 2.0473, 1e-3},
        {"default 0", kUnitSystemInchPound, USE_DEFAULT, 0.6, kKw, 0, 0},
        {"default 200", kUnitSystemInchPound, USE_DEFAULT, 0.6, kMbhPerTon, 200, 0},
        {"times default", kUnitSystemInchPound, MULTIPLY_VALUE_BY_DEFAULT, 0.5, kMbhPerTon, 100, 0},
        {"mode 7", kUnitSystemInchPound, 7, 0.6, kMbhPerTon, 0.6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sample s(c.system);
        s.vs.AddItem(kKwPerTon, 0, 0);
        s.vs.AddItem(kKw, 0, 0, "", "", 0);
        s.vs.AddItem(kMbhPerTon, 50, 40, "", "", 200);  // 0.6 and 100 are out of range
        s.vs.OnUnitsChange(c.mode);
        s.vs.Units(kKwPerTon);
        s.vs.UnitCnv(&s.cnv);
        s.vs.Value(c.before);
        s.Show();
        const int entry = c.to == kKw ? 1 : 2;
        ASSERT_TRUE(s.vs.UserPickUnit(entry));
        EXPECT_EQ(s.vs.Units(), c.to);
        EXPECT_NEAR(s.vs.Value(), c.after, c.tol);
        EXPECT_EQ(s.unitsChanges, 1);
        if (c.mode == 7) {
            EXPECT_FALSE(s.Red()) << "mode 7 validates nothing";
        }
        if (c.mode == KEEP_VALUE && c.to == kMbhPerTon) {
            EXPECT_TRUE(s.Red()) << "kept value checked against the new limits";
        }
        // Picking the unit shown again raises nothing.
        s.changes = 0;
        ASSERT_TRUE(s.vs.UserPickUnit(entry));
        EXPECT_EQ(s.unitsChanges, 1);
        EXPECT_EQ(s.changes, 0);
    }
}

// Tab reaches the value, then the unit list where it offers another unit, then the window's
// next control; Shift+Tab comes back the same way. A unit typed into the list by its name,
// quickly or at an unhurried pace, is that unit, switched to once as it is taken.
TEST(Valspin, TabReachesTheUnitListAndAUnitTypedIsThatUnit) {
    for (const int gap : {50, 600}) {
        SCOPED_TRACE(gap);
        Sample s(kUnitSystemInchPound);
        s.vs.AddItem(kKwPerTon, 0, 0);
        s.vs.AddItem(kKw, 0, 0, "", "", 0);
        s.vs.AddItem(kMbhPerTon, 0, 0);
        s.vs.Units(kKwPerTon);
        s.vs.UnitCnv(&s.cnv);
        s.Show();
        s.d.Focus("vs1");
        EXPECT_EQ(s.vs.InnerFocus(), &s.vs.TextBox());
        EXPECT_EQ(s.vs.TabParts(), 2);
        s.d.Tab();
        EXPECT_EQ(s.d.Focused(), "vs1");
        EXPECT_EQ(s.vs.InnerFocus(), &s.vs.Combo()) << "Tab from the value: its unit list";
        const std::string unit = s.vs.Combo().List(1);
        s.t.Host().AdvanceClock(5 * forms::kTypingIntervalMs);
        for (std::size_t k = 0; k < unit.size(); ++k) {
            if (k > 0) s.t.Host().AdvanceClock(gap);
            s.vs.UserKey(static_cast<unsigned char>(unit[k]));
        }
        EXPECT_EQ(s.vs.Combo().ListIndex(), 1) << "\"" << unit << "\" typed";
        EXPECT_EQ(s.unitsChanges, 0) << "the unit waits until it is taken";
        s.d.Tab();
        EXPECT_EQ(s.d.Focused(), "txtOther");
        EXPECT_EQ(s.vs.Units(), kKw);
        EXPECT_EQ(s.unitsChanges, 1);
        s.d.BackTab();
        EXPECT_EQ(s.vs.InnerFocus(), &s.vs.Combo()) << "Shift+Tab comes back to the unit list";
        s.d.BackTab();
        EXPECT_EQ(s.vs.InnerFocus(), &s.vs.TextBox());
    }
    // A box of one unit offers no unit to pick: Tab goes on from its value.
    Sample one(kUnitSystemInchPound);
    one.vs.AddItem(kKw, 0, 0, "", "", 0);
    one.vs.Units(kKw);
    one.vs.UnitCnv(&one.cnv);
    one.Show();
    one.d.Focus("vs1");
    one.d.Tab();
    EXPECT_EQ(one.d.Focused(), "txtOther");
}

TEST(Valspin, FirstSelectionAfterAConverterTakesTheUnitNotAValue) {
    Sample s;
    forms::PropertyBag saved;
    saved.WriteLong("Units1", kKw);
    saved.WriteDouble("Default1", 7);
    saved.WriteLong("Units2", kKwPerTon);
    saved.WriteDouble("Default2", 9);
    saved.WriteLong("Units", kKwPerTon);
    saved.WriteLong("OnUnitsChange", USE_DEFAULT);
    saved.WriteDouble("Value", 1.5);
    s.vs.LoadProperties(saved);
    // Before the converter: the design-time text on white, an empty list.
    EXPECT_EQ(s.vs.TextBox().Text(), "0.00");
    EXPECT_EQ(s.vs.TextBox().BackColor(), forms::vbWhite);
    EXPECT_EQ(s.vs.Combo().ListCount(), 0);
    s.vs.UnitCnv(&s.cnv);
    EXPECT_EQ(s.unitsChanges, 1);
    EXPECT_EQ(s.vs.Combo().Text(), "kW/Ton");
    EXPECT_EQ(s.vs.Units(), kKwPerTon);
    EXPECT_DOUBLE_EQ(s.vs.Value(), 1.5) << "the default of USE_DEFAULT is not taken";
    EXPECT_EQ(s.vs.TextBox().Text(), "1.5");
    // Attached again: once more one UnitsChange, still no default.
    s.vs.UnitCnv(&s.cnv);
    EXPECT_EQ(s.unitsChanges, 2);
    EXPECT_DOUBLE_EQ(s.vs.Value(), 1.5);
    s.vs.Refresh();
    EXPECT_EQ(s.unitsChanges, 2) << "a refresh re-selects without an event";
}

TEST(Valspin, FormatStringOfTheCurrentUnitShowsAfterReselection) {
    Sample s;
    s.vs.AddItem(kKw, 0, 0, "0.0");
    s.vs.AddItem(kKwPerTon, 0, 0, "0.0");
    s.vs.Units(kKw);
    s.vs.UnitCnv(&s.cnv);
    s.vs.Value(2.5);
    EXPECT_EQ(s.vs.TextBox().Text(), "2.5");
    s.vs.FormatString(kKw, "0.000");
    EXPECT_EQ(s.vs.FormatString(kKw), "0.000");
    EXPECT_EQ(s.vs.Combo().ListCount(), 2);
    EXPECT_EQ(s.vs.TextBox().Text(), "2.5") << "the pattern in use is the old one";
    s.vs.Units(kKwPerTon);
    s.vs.Units(kKw);
    EXPECT_EQ(s.vs.TextBox().Text(), "2.500");
}

TEST(Valspin, EnterRewritesAValidEntryWithItsPattern) {
    Sample s;
    s.vs.AddItem(kKw, 99999, 1, "#####0.0");
    s.vs.Units(kKw);
    s.vs.UnitCnv(&s.cnv);
    s.Show();
    s.EnterText("2.50");
    EXPECT_EQ(s.vs.TextBox().Text(), "2.5");
    EXPECT_EQ(s.vs.TextBox().SelLength(), 3);
    // A click into the box still leaves the whole number selected.
    s.d.Tab();
    s.vs.UserFocusText();
    s.vs.TextBox().UserSelect(1, 0);  // the click places the caret
    s.vs.TextBox().UserMouseMove(0, 0, 30, 30);
    EXPECT_EQ(s.vs.TextBox().SelLength(), 3);
    s.vs.TextBox().UserSelect(1, 0);
    s.vs.TextBox().UserMouseMove(0, 0, 40, 30);
    EXPECT_EQ(s.vs.TextBox().SelLength(), 0) << "only the first move selects";
}

TEST(Valspin, LayoutInTwips) {
    Sample s;
    EXPECT_EQ(s.vs.Width(), 2430) << "1000 + 60 + 1370";
    EXPECT_EQ(s.vs.Combo().Left(), 1060);
    EXPECT_EQ(s.vs.Height(), s.vs.Combo().Height());
    // Narrower than the drop-down and its gap: a 60-twip box, and the control widens.
    s.vs.SetWidth(1000);
    EXPECT_EQ(s.vs.TextBox().Width(), 60);
    EXPECT_EQ(s.vs.TextBoxWidth(), 60);
    EXPECT_EQ(s.vs.Width(), 60 + 60 + 1370);
    EXPECT_EQ(s.vs.Combo().Left(), 120);
    // Wider: the text box takes what the drop-down leaves.
    s.vs.SetWidth(3000);
    EXPECT_EQ(s.vs.TextBoxWidth(), 3000 - 1370 - 60);
    s.vs.LabelSpace(-1);
    EXPECT_EQ(s.vs.LabelSpace(), 60) << "a negative gap is ignored";
    s.vs.LabelWidth(0);
    EXPECT_EQ(s.vs.LabelWidth(), forms::kTwipsPerPixel) << "at least one pixel";
    EXPECT_EQ(s.vs.Combo().Width(), forms::kTwipsPerPixel);
    s.vs.TextBoxWidth(5);
    EXPECT_EQ(s.vs.TextBoxWidth(), forms::kTwipsPerPixel);
}

TEST(Valspin, ItemMembers) {
    Sample s;
    EXPECT_TRUE(s.vs.AllUnits().empty());
    s.vs.AddItem(0, 5, 1);
    s.vs.AddItem(-5, 5, 1);
    EXPECT_TRUE(s.vs.AllUnits().empty());
    s.vs.AddItem(kKw, 5, 1, "0.0");
    s.vs.AddItem(kKw, 9, 3, "0.00");
    ASSERT_EQ(s.vs.AllUnits(), std::vector<std::int32_t>{kKw});
    EXPECT_EQ(s.vs.Max(kKw), 5);
    EXPECT_EQ(s.vs.FormatString(kKw), "0.0");
    // A unit without an item: gets give zero, sets do nothing.
    s.vs.Min(kKwPerTon, 4);
    EXPECT_EQ(s.vs.Min(kKwPerTon), 0);
    EXPECT_EQ(s.vs.FormatStringMetric(kKwPerTon), "");
    EXPECT_EQ(s.vs.Default(kKwPerTon), 0);

    s.vs.AllUnits({kKwPerTon, kKw, kKwPerTon});
    EXPECT_EQ(s.vs.AllUnits(), (std::vector<std::int32_t>{kKwPerTon, kKw}));
    EXPECT_EQ(s.vs.Max(kKw), 0) << "every setting starts again";
    EXPECT_EQ(s.vs.FormatString(kKw), "");

    // Removing the current unit leaves its entry until the list is refilled.
    s.vs.UnitCnv(&s.cnv);
    s.vs.Units(kKw);
    s.vs.RemoveItem(kKw);
    EXPECT_EQ(s.vs.AllUnits(), std::vector<std::int32_t>{kKwPerTon});
    EXPECT_EQ(s.vs.Combo().ListCount(), 2);
    EXPECT_EQ(s.vs.Units(), kKw);
    s.vs.Refresh();
    EXPECT_EQ(s.vs.Combo().ListCount(), 1);
    EXPECT_EQ(s.vs.Units(), kKw);

    EXPECT_EQ(&s.vs.hWnd(), &s.vs.TextBox());
    EXPECT_EQ(s.vs.PropertyPages(), (std::vector<std::string>{"ppgUnitsAllowed", "ppgGrid"}));
}

TEST(Valspin, TranslationStrings) {
    Sample s;
    s.vs.AddItem(kKw, 2, 0.1);
    s.vs.Units(kKw);
    s.vs.UnitCnv(&s.cnv);
    s.vs.TranslationStrings({"Hi ", "Lo ", "Frei", "Zu hoch: ", "Zu tief: ", "Keine Zahl"});
    EXPECT_EQ(s.Tip(), "Lo 0.1, Hi 2");
    s.vs.Value(3);
    EXPECT_EQ(s.Tip(), "Zu hoch: 2");
    // Four texts replace four and leave the tool tip.
    s.vs.TranslationStrings({"A ", "B ", "C", "D "});
    EXPECT_EQ(s.Tip(), "Zu hoch: 2");
    s.vs.Value(1);
    EXPECT_EQ(s.Tip(), "B 0.1, A 2");
    s.vs.Value(0);
    EXPECT_EQ(s.Tip(), "Zu tief: 0.1") << "the fifth text stayed";
}

TEST(Valspin, WithoutAConverterNothingFormatsAndValidateFails) {
    Sample s;
    EXPECT_EQ(s.vs.TextBox().BackColor(), forms::vbWhite);
    s.vs.AddItem(kKw, 2, 0.1);
    s.vs.Units(kKw);
    EXPECT_FALSE(s.vs.Validate());
    EXPECT_TRUE(s.Red());
    EXPECT_EQ(s.vs.Combo().ListCount(), 0);
    EXPECT_EQ(s.vs.Units(), kKw) << "kept until the list is filled";
    // A value set now cannot be shown and is not taken (the member stops at the display).
    s.vs.Value(1.5);
    EXPECT_EQ(s.vs.Value(), 0);
}

TEST(Valspin, DesignTimeMakesItsOwnConverterAndNeverFails) {
    Sample s;
    s.vs.SetAmbientUserMode(false);
    s.vs.AddItem(kKw, 2, 0.1);
    s.vs.Units(kKw);
    s.vs.InitProperties();
    ASSERT_NE(s.vs.Converter(), nullptr);
    EXPECT_EQ(s.vs.Combo().ListCount(), 0) << "a new control has no units";
    s.vs.AddItem(kKw, 2, 0.1);
    EXPECT_EQ(s.vs.Combo().ListCount(), 1);
    s.vs.TextBox().Text("abc");
    EXPECT_TRUE(s.vs.Validate());
    EXPECT_FALSE(s.Red());
}

}  // namespace
}  // namespace m44::controls
