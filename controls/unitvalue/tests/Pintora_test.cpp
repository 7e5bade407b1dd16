// The numeric box with a unit label: display in both unit systems, typing, the check of its
// limits with its colours and messages, blanking, and the input services' view of it.
#include <gtest/gtest.h>

#include <string>

#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/tests/PatternCases.h"
#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {
namespace {

using forms::testing::FormDriver;
using forms::testing::FormTestHost;

struct Sample {
    Sample() {
        p.SetUnitCnv(&cnv);
        p.UnitCode(38);
        p.Limits(75.0, 95.0);
        p.Format("#0.0");
        p.Value(85.0);
        p.ValueChange.Connect([this] { ++changes; });
        f.Show();
    }
    FormTestHost t;
    UnitConverter cnv;
    forms::Form f{t.Host(), "frmSample"};
    csPintora& p = f.Add<csPintora>("unc1", 120, 120, 1200, 285);
    forms::TextBox& other = f.Add<forms::TextBox>("txtOther", 120, 600, 1000, 285);
    FormDriver d{f};
    int changes = 0;
};

TEST(Pintora, ShowsStoredValuesInTheCurrentSystem) {
    Sample s;
    EXPECT_EQ(s.p.Text(), "85.0");
    EXPECT_EQ(s.p.UnitCaption(), "°F");
    s.cnv.UnitSystem(1);
    s.p.RefreshUnits();
    EXPECT_EQ(s.p.Text(), "29.4");  // (85 - 32) × 5/9
    EXPECT_EQ(s.p.UnitCaption(), "°C");
    EXPECT_DOUBLE_EQ(s.p.Value(), 85.0);
    EXPECT_EQ(std::string(s.p.TypeName()), "csPintora");
}

TEST(Pintora, TypingSetsTheStoredValueAndTheCheckUsesTheShownLimits) {
    struct Case {
        int system;
        const char* typed;
        bool passes;
        const char* message;
    };
    for (const Case& c :
         {Case{0, "74.9", false, "Value too low (min. 75.00)"}, Case{0, "75", true, ""},
          Case{0, "95", true, ""}, Case{0, "95.1", false, "Value too high (max. 95.00)"},
          Case{0, "1-2", false, "Numeric Input Required"},
          // 75 °F shows as 23.9 °C: typing the shown minimum passes.
          Case{1, "23.9", true, ""}, Case{1, "23.8", false, "Value too low (min. 23.90)"},
          Case{1, "35", true, ""}}) {
        Sample s;
        s.cnv.UnitSystem(c.system);
        s.p.RefreshUnits();
        s.d.EnterText("unc1", c.typed);
        EXPECT_EQ(s.p.Validate(), c.passes) << c.typed;
        EXPECT_EQ(s.p.ValidationMessage(), c.message) << c.typed;
        EXPECT_EQ(s.p.BackColor() == forms::vbRed, !c.passes) << c.typed;
        if (c.passes) {
            EXPECT_GE(s.p.Value(), 75.0) << c.typed;
            EXPECT_LE(s.p.Value(), 95.0) << c.typed;
        }
    }
    Sample s;
    s.cnv.UnitSystem(1);
    s.p.RefreshUnits();
    s.d.EnterText("unc1", "30");
    EXPECT_DOUBLE_EQ(s.p.Value(), 86.0);
    EXPECT_GE(s.changes, 1);
    s.d.Focus("txtOther");
    EXPECT_EQ(s.p.Text(), "30.0") << "leaving rewrites the number in the format";
}

TEST(Pintora, LettersNeverReachTheBoxAndABlankedBoxKeepsItsValue) {
    Sample s;
    s.d.EnterText("unc1", "8a0");
    EXPECT_EQ(s.p.Text(), "80");
    s.p.Blanked(true);
    EXPECT_EQ(s.p.Text(), "");
    EXPECT_DOUBLE_EQ(s.p.Value(), 80.0);
    s.p.Blanked(false);
    EXPECT_EQ(s.p.Text(), "80.0");
}

// Typing over the selected number replaces it; an emptied box stays empty; text that can
// be no number is red at once with its own message and never becomes the value; the tool
// tip carries the limits.
TEST(Pintora, TypedNumbersReplaceTheSelectionAndMalformedTextIsMarkedAtOnce) {
    FormTestHost t;
    forms::Form f{t.Host(), "frmRate"};
    csPintora& p = f.Add<csPintora>("csUnitFlatPrice", 120, 120, 1500, 315);
    p.Format("###0.00000");
    p.Limits(0, 9999);
    p.Value(0);
    f.Show();
    FormDriver d{f};
    d.Focus("csUnitFlatPrice");
    p.SelectAll();
    d.Key("csUnitFlatPrice", 8);
    EXPECT_EQ(p.Text(), "") << "the emptied box stays empty";
    EXPECT_NE(p.BackColor(), forms::vbRed);
    for (char c : std::string("0.12")) d.Key("csUnitFlatPrice", c);
    EXPECT_EQ(p.Text(), "0.12");
    EXPECT_DOUBLE_EQ(p.Value(), 0.12);
    for (char c : std::string(".5")) d.Key("csUnitFlatPrice", c);
    EXPECT_EQ(p.Text(), "0.12.5");
    EXPECT_EQ(p.BackColor(), forms::vbRed) << "no number: marked while typing";
    EXPECT_EQ(p.ToolTipText(), "Numeric Input Required");
    EXPECT_DOUBLE_EQ(p.Value(), 0.12) << "never taken as the value";
    EXPECT_FALSE(p.Validate());
    EXPECT_EQ(p.ValidationMessage(), csPintora::kNotANumber);
    d.Key("csUnitFlatPrice", 8);
    d.Key("csUnitFlatPrice", 8);
    EXPECT_EQ(p.Text(), "0.12");
    EXPECT_NE(p.BackColor(), forms::vbRed) << "a number again";
    EXPECT_TRUE(p.Validate());
    EXPECT_EQ(p.ToolTipText(), "Min: 0.00000, Max: 9999.00000");
    p.SelectAll();
    for (char c : std::string("12345")) d.Key("csUnitFlatPrice", c);
    EXPECT_FALSE(p.Validate());
    EXPECT_EQ(p.ToolTipText(), "Value too high (max. 9999.00); Min: 0.00000, Max: 9999.00000");
}

TEST(Pintora, EveryPatternInUseReadsBackWhatItShows) {
    for (const testing::PatternCase& c : testing::kPatternCases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.shown);
        FormTestHost t;
        forms::Form f{t.Host(), "frmSample"};
        csPintora& p = f.Add<csPintora>("unc1", 120, 120, 1500, 315);
        p.Format(c.pattern);
        p.Limits(-1e6, 1e7);
        p.Value(c.value);
        EXPECT_EQ(p.Text(), c.shown);
        f.Show();
        FormDriver d{f};
        d.EnterText("unc1", c.shown);
        EXPECT_DOUBLE_EQ(p.Value(), c.readBack);
        EXPECT_TRUE(p.Validate());
    }
}

// A row of unit boxes made at run time: each loaded copy takes the typing meant for it,
// refuses the keys its original refuses and shows its value in the format on leaving,
// while the original keeps its own value.
TEST(Pintora, ALoadedCopyReadsItsOwnTyping) {
    FormTestHost t;
    UnitConverter cnv;
    forms::Form f{t.Host(), "frmRows"};
    auto& rows = f.AddArray<csPintora>("csuPrice");
    csPintora& first = rows.Add(0, 120, 120, 1200, 285);
    first.SetUnitCnv(&cnv);
    first.Format("###0.00000");
    first.Max(9999);
    first.Value(0.18);
    f.Add<forms::TextBox>("txtOther", 120, 900, 1000, 285);
    std::vector<csPintora*> copies;
    for (int i = 1; i <= 3; ++i) {
        csPintora& c = rows.Load(i);
        c.SetVisible(true);
        c.Value(0);
        copies.push_back(&c);
    }
    f.Show();
    FormDriver d{f};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        d.EnterText("csuPrice", "0.0" + std::to_string(i) + "x", i);
        d.Focus("txtOther");
        EXPECT_DOUBLE_EQ(copies[static_cast<size_t>(i - 1)]->Value(), 0.01 * i);
        EXPECT_EQ(d.Text("csuPrice", i), "0.0" + std::to_string(i) + "000");
    }
    EXPECT_DOUBLE_EQ(first.Value(), 0.18);
    EXPECT_EQ(d.Text("csuPrice", 0), "0.18000");
}

}  // namespace
}  // namespace m44::controls
