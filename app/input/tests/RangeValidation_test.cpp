// Range tags, number reading, fixed and special range checks and their hints.
#include <gtest/gtest.h>

#include <cmath>

#include "app/input/RangeTag.h"
#include "app/input/tests/TestServices.h"

namespace m44::app {
namespace {

using testing::InputFixture;

TEST(NumberReading, CheckAndStoredValueFollowOneRule) {
    struct Case {
        const char* text;
        bool valid;
        double value;  // what is stored (ParseNumber)
    };
    const Case cases[] = {
        {"1,234.5", true, 1234.5},
        {"1,234", true, 1234},
        {"-3.25e1", true, -32.5},
        {" 42 ", true, 42},
        {"12,5", false, 12},
        {"1,2,3", false, 1},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"7 m", false, 7},
        {"1.5", true, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = ReadTypedNumber(c.text);
        EXPECT_EQ(v.has_value(), c.valid);
        if (v) {
            EXPECT_DOUBLE_EQ(*v, ParseNumber(c.text));
        }
        if (c.valid) {
            EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value);
        }
    }
}

TEST(RangeTag, PartsDecimalsAndFactor) {
    struct Case {
        const char* tag;
        const char* format;
        int digits;
        int factor;
    };
    const Case cases[] = {{"0,99/###0.0", "###0.0", 1, 10},
                          {"0.00006,99.99999/#0.00000", "#0.00000", 5, 100000},
                          {"-55/##0.0", "##0.0", 1, 10},
                          {"/###0.00", "###0.00", 2, 100},
                          {"0,99", "", 0, 1},
                          {"-3000,3000/#####0", "#####0", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(FormatPart(c.tag), c.format);
        EXPECT_EQ(DecimalDigits(c.tag), c.digits);
        EXPECT_EQ(DecimalFactor(c.tag), c.factor);
    }
}

TEST(RangeTag, TruncateFixedRoundsToCentsThenCuts) {
    const std::pair<double, double> cases[] = {
        {-177.77, -177}, {372.22, 372}, {1.999, 2}, {-0.004, 0}, {99.994, 99}};
    for (auto [x, want] : cases) EXPECT_DOUBLE_EQ(TruncateFixed(x), want) << x;
}

// ParseTag in each unit system: SI bounds keep the tag's decimals and are cut toward zero.
TEST(RangeValidation, ParseTagBoundsInDisplayUnits) {
    struct Case {
        int system;
        const char* tag;
        int code;
        double min, max;
    };
    const Case cases[] = {
        {0, "0,99/###0.0", 38, 0, 99},
        {1, "0,99/###0.0", 38, -17.7, 37.2},   // 0 F = -17.78 C, 99 F = 37.22 C
        {1, "50,140/##0.00", 38, 10.0, 60.0},  // exact in Celsius
        {1, "0,1000/###0.0", 1, 0, 92.9},      // 1000 ft2 = 92.903 m2
        {1, ".6,1000/###0.00", 0, 0.6, 1000},  // unitless: unchanged
        {0, "-3000,3000/#####0.0", 0, -3000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        InputFixture f(c.system);
        double max = -1, min = -1;
        f.s.TxtVal().ParseTag(c.tag, max, min, c.code);
        EXPECT_NEAR(min, c.min, 1e-9);
        EXPECT_NEAR(max, c.max, 1e-9);
    }
    InputFixture f;
    double max = 5, min = 6;
    f.s.TxtVal().ParseTag("55/##0.0", max, min, 38);
    EXPECT_EQ(max, 5);  // no comma: the caller's values stay
    EXPECT_EQ(min, 6);
}

struct BoxCase {
    int system;
    const char* tag;
    int code;
    const char* text;
    bool ok;
    const char* msg;  // expected Msg after a failure
};

TEST(RangeValidation, FixedRangeInclusiveBoundsAndTexts) {
    const BoxCase cases[] = {
        {0, "0,99/###0.0", 0, "0", true, ""},
        {0, "0,99/###0.0", 0, "99", true, ""},
        {0, "0,99/###0.0", 0, "-0.1", false, "Value too low (min. 0.00)"},
        {0, "0,99/###0.0", 0, "99.1", false, "Value too high (max. 99.00)"},
        {0, "0,99/###0.0", 0, "1,5", false, "Numeric Input Required"},
        {0, "0,99/###0.0", 0, "abc", false, "Numeric Input Required"},
        {0, "0,99/###0.0", 0, "", false, "Numeric Input Required"},
        {0, "0,9999/###0.0", 0, "1,234.5", true, ""},
        {0, "0,9999/###0.0", 0, "12,345", false, "Value too high (max. 9999.00)"},
        {0, "0,9999/###0.0", 0, "0.120.00000", false, "Numeric Input Required"},
        {1, "0,99/###0.0", 38, "37.2", true, ""},
        {1, "0,99/###0.0", 38, "37.3", false, "Value too high (max. 37.20)"},
        {1, "0,99/###0.0", 38, "-17.7", true, ""},
        {1, "0,99/###0.0", 38, "-17.8", false, "Value too low (min. -17.70)"},
        {0, "55/##0.0", 0, "0", true, ""},  // no range: both bounds 0
        {0, "55/##0.0", 0, "0.1", false, "Value too high (max. 0.00)"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " <- '" + c.text + "' system " +
                     std::to_string(c.system));
        InputFixture f(c.system);
        forms::TextBox box("txtValue");
        box.SetTag(c.tag);
        box.Text(c.text);
        clsTxtVal& v = f.s.TxtVal();
        EXPECT_EQ(v.ValidateFixedRange(box, c.code), c.ok);
        EXPECT_EQ(box.BackColor(), c.ok ? forms::vbWhite : forms::vbRed);
        if (!c.ok) {
            EXPECT_EQ(v.Msg(), c.msg);
            EXPECT_EQ(f.status.Current(), c.msg);
            EXPECT_EQ(f.ui.Backend().Beeps(), 1);
        }
    }
}

TEST(RangeValidation, FailureActionsFollowTheOptions) {
    InputFixture f;
    clsTxtVal& v = f.s.TxtVal();
    ApplyValidationSettings(v, /*messageBox=*/true, /*beep=*/false);
    v.RollBack(true);
    forms::TextBox box("txtValue");
    box.SetTag("0,10/##0.0");
    box.Text("11");
    f.ui.Boxes().Expect("Value too high (max. 10.00)").Expect("Rollback not yet implemented");
    EXPECT_FALSE(v.ValidateFixedRange(box, 0));
    EXPECT_EQ(f.ui.Backend().Beeps(), 0);
    ASSERT_EQ(f.ui.Boxes().History().size(), 2u);
    EXPECT_EQ(f.ui.Boxes().History()[0].buttons, vbCritical);

    v.HighLight(false);
    v.Warn(false);
    v.RollBack(false);
    v.StatusBarMessage(false);
    forms::TextBox other("txtOther");
    other.SetTag("0,10/##0.0");
    other.Text("12");
    const auto statusBefore = f.status.History().size();
    EXPECT_FALSE(v.ValidateFixedRange(other, 0));
    EXPECT_NE(other.BackColor(), forms::vbRed);
    EXPECT_EQ(f.status.History().size(), statusBefore);
}

TEST(RangeValidation, HintShowsMaximumFirstInTheTagFormat) {
    struct Case {
        int system;
        const char* tag;
        int code;
        const char* hint;
    };
    const Case cases[] = {
        {0, "0,99/###0.0", 0, "Maximum: 99.0, Minimum: 0.0"},
        {1, "0,99/###0.0", 38, "Maximum: 37.2, Minimum: -17.7"},
        {0, "55/##0.0", 0, "Maximum: 0.0, Minimum: 0.0"},
        {0, "1,2", 0, "Maximum: 2.00, Minimum: 1.00"},  // no format: "Fixed"
    };
    for (const Case& c : cases) {
        InputFixture f(c.system);
        forms::TextBox box("txt");
        box.SetTag(c.tag);
        EXPECT_EQ(f.s.TxtVal().sGetValidRange(box, c.code), c.hint) << c.tag;
    }
}

TEST(RangeValidation, StringCheckForNameFields) {
    InputFixture f;
    forms::TextBox box("txtName");
    box.Text("   ");
    EXPECT_FALSE(f.s.TxtVal().ValidateFixedRangeString(box, true));
    EXPECT_EQ(box.BackColor(), forms::vbRed);
    EXPECT_EQ(f.status.Current(), "Invalid Input");
    box.Text(" Office ");
    EXPECT_TRUE(f.s.TxtVal().ValidateFixedRangeString(box, true));
    EXPECT_EQ(box.BackColor(), forms::vbWhite);
}

// Special ranges take one bound from a related box.
TEST(SpecialRange, BoundsByCode) {
    struct Case {
        int system;
        int code;
        const char* tag;
        const char* related;
        const char* relatedTag;
        double min, max, tol;
    };
    const Case cases[] = {
        // Code 1: wet bulb of nearly dry air (W = 0.00001) at 95 F and 14.696 psia: 54.73 F
        // (12.63 C) by the ASHRAE Fundamentals wet-bulb relation, solved separately; the
        // tolerance covers the box's rounding. The maximum is the dry bulb less 0.5 F.
        {0, 1, "/##0.0", "95", "", 54.7, 94.5, 0.06},
        {1, 1, "/##0.00", "35", "", 12.63, 35 - 5.0 / 18, 0.006},
        {0, 3, "-60/##0.0", "95", "", -60, 85, 1e-9},
        {1, 3, "-60/##0.0", "35", "", -51.1, 35 - 100.0 / 18, 1e-9},
        {0, 5, "70,85/##0.0", "75", "", 75, 85, 1e-9},
        {0, 6, "50,/##0.0", "70", "", 50, 70, 1e-9},
        {0, 6, "40,90/##0.0", "70", "", 40, 70, 1e-9},
        {0, 7, "/##0.0", "", "100,5000/###0", 100, 5000, 1e-9},
        {0, 8, "30/##0.0", "85", "", 30, 84, 1e-9},
        {1, 8, "32/##0.0", "30", "", 0, 29.4, 1e-9},  // 1 F difference = 0.56 K
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " system " + std::to_string(c.system));
        InputFixture f(c.system);
        forms::TextBox box("txt"), rel("txtRel");
        box.SetTag(c.tag);
        rel.Text(c.related);
        rel.SetTag(c.relatedTag);
        double max = 0, min = 0;
        f.s.TxtVal().ParseTagSpecial(box, rel, c.code, 38, max, min);
        EXPECT_NEAR(min, c.min, c.tol);
        EXPECT_NEAR(max, c.max, c.tol);
    }
}

TEST(SpecialRange, UnknownCodeWarnsAndChecksAgainstZero) {
    InputFixture f;
    forms::TextBox box("txt"), rel("txtRel");
    box.SetTag("10,20/##0.0");
    box.Text("5");
    rel.Text("50");
    f.ui.Boxes().Expect("Bad nCode");
    EXPECT_FALSE(f.s.TxtVal().ValidateSpecialRange(box, rel, 9, 38));
    EXPECT_EQ(f.s.TxtVal().Msg(), "Value too high (max. 0.00)");
}

TEST(SpecialRange, EmptyBoxOrPartnerFailsAndKeepsTheText) {
    InputFixture f;
    clsTxtVal& v = f.s.TxtVal();
    forms::TextBox box("txt"), rel("txtRel");
    box.SetTag("40,90/##0.0");
    box.Text("");
    rel.Text("70");
    v.Msg("earlier failure");
    EXPECT_FALSE(v.ValidateSpecialRange(box, rel, 6, 38));
    EXPECT_EQ(box.BackColor(), forms::vbRed);
    EXPECT_EQ(v.Msg(), "earlier failure");

    box.Text("60");
    rel.Text(" ");
    EXPECT_FALSE(v.ValidateSpecialRange(box, rel, 6, 38));
    rel.Text("70");
    EXPECT_TRUE(v.ValidateSpecialRange(box, rel, 6, 38));
    box.Text("71");
    EXPECT_FALSE(v.ValidateSpecialRange(box, rel, 6, 38));
    EXPECT_EQ(v.Msg(), "Value too high (max. 70.00)");
}

TEST(SpecialRange, AirflowHintsScaleByTheSpace) {
    InputFixture f;
    f.s.spaceGeometry = [](double& area, double& height) {
        area = 1000;  // ft2
        height = 10;  // ft
        return true;
    };
    forms::Form form(f.ui.Host(), "frmSpace");
    auto& arr = form.AddArray<forms::TextBox>("txtAir");
    auto& perArea = arr.Add(1, 0, 0, 100, 100);
    auto& ach = arr.Add(2, 0, 0, 100, 100);
    forms::TextBox rel("txtSupply");
    rel.SetTag("0,2000/###0");
    perArea.SetTag("/##0.00");
    ach.SetTag("/##0.00");
    EXPECT_EQ(f.s.TxtVal().sGetSpecialRange(perArea, rel, 7, 13), "Maximum: 2.00, Minimum: 0.00");
    // 2000 cfm in 10 000 ft3 is 12 air changes per hour.
    EXPECT_EQ(f.s.TxtVal().sGetSpecialRange(ach, rel, 7, 13), "Maximum: 12.00, Minimum: 0.00");
}

}  // namespace
}  // namespace m44::app
