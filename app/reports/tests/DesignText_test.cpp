// Design times, display values in both unit systems against hand-converted values, the
// markers of results stored as -1, and the look of the design report lines and headings.
#include "app/reports/DesignText.h"

#include <gtest/gtest.h>

#include "app/input/tests/TestServices.h"
#include "app/reports/tests/OpenSection.h"
#include "platform/report/TextDump.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

using app::testing::InputFixture;
using report::Missing;

// The text is a three-letter month, a space and the hour as two digits followed by "00": month 1
// with hour 6 gives "Jan 0600". Month 0 stands for the heating condition and drops the hour, so
// hours 15 and 0 both give "Des Htg".
TEST(DesignTime, MonthAndHourOrTheHeatingCondition) {
    struct Case {
        int month, hour;
        const char* text;
    };
    const Case cases[] = {
        {7, 15, "Jul 1500"}, {1, 6, "Jan 0600"},  {1, 7, "Jan 0700"}, {8, 14, "Aug 1400"},
        {12, 0, "Dec 0000"}, {9, 23, "Sep 2300"}, {0, 15, "Des Htg"}, {0, 0, "Des Htg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.hour));
        EXPECT_EQ(DesignTimeText(c.month, c.hour), c.text);
    }
    // Month 0 has a full name of "Des Htg" but a short one of "Des", so the heating text above
    // cannot come from ShortMonthName.
    EXPECT_EQ(DesignMonthName(0), "Des Htg");
    EXPECT_EQ(DesignMonthName(12), "December");
    EXPECT_EQ(ShortMonthName(6), "Jun");
    EXPECT_EQ(ShortMonthName(0), "Des");
}

TEST(DesignTime, AMonthOutsideTheTableRaisesTheSubscriptError) {
    // The valid months are 0 to 12, and these are the nearest values on either side.
    for (int month : {-1, 13}) {
        SCOPED_TRACE(month);
        try {
            DesignTimeText(month, 0);
            // Reached only when nothing was thrown; without it a call that returned normally would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            // EXPECT_THROW would check only the type, so the error is caught by hand to compare
            // its number too.
            EXPECT_EQ(e.Number(), errSubscript);
        }
    }
}

TEST(DisplayValue, ConvertedThenFormattedInBothUnitSystems) {
    // The fixture argument picks the unit system, 0 for inch-pound and 1 for metric, so each
    // stored value is checked under both.
    InputFixture ip(0), si(1);
    struct Case {
        float stored;
        int code;
        const char* pattern;
        const char* inchPound;
        const char* metric;  // worked by hand with the NIST factors
    };
    // Rounding comes after conversion: 500 ft2 becomes 46.4515, which "######0.0" shows as 46.5.
    // Code 38 also needs an offset, so a factor alone would not do.
    const Case cases[] = {
        // 10,000 CFM x 0.47194745 = 4719.47 L/s
        {10000.0f, 13, "#####0", "10000", "4719"},
        // 390.5 MBH x 0.29307107 = 114.44 kW
        {390.5f, 28, "######0.0", "390.5", "114.4"},
        // 78.14 gpm x 0.0630902 = 4.930 L/s
        {78.14f, 14, "####0.00", "78.14", "4.93"},
        // 500 ft2 x 0.09290304 = 46.45 m2
        {500.0f, 1, "######0.0", "500.0", "46.5"},
        // (80 - 32) / 1.8 = 26.67 C
        {80.0f, 38, "##0.0", "80.0", "26.7"},
        // 925.93 CFM over 500 ft2 = 1.8519 CFM/ft2; x 5.08 = 9.41 L/s.m2
        {1.8519f, 15, "####0.00", "1.85", "9.41"},
        // a plain number is never converted; "###" shows 0 as nothing
        {0.6914f, 0, "0.000", "0.691", "0.691"},
        {0.0f, 0, "###", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DisplayValue(ip.s, c.stored, c.code, c.pattern), c.inchPound);
        EXPECT_EQ(DisplayValue(si.s, c.stored, c.code, c.pattern), c.metric);
    }
}

TEST(DisplayValue, OnlyExactlyMinusOneShowsTheMarker) {
    InputFixture si(1);
    // The marker must be chosen before any conversion. With code 38 a stored -1 would otherwise
    // turn into (-1 - 32) / 1.8 and show as -18.3.
    EXPECT_EQ(DisplayOrMarker(si.s, -1.0f, 14, "####0.00", kNotApplicable), "N/A");
    EXPECT_EQ(DisplayOrMarker(si.s, -1.0f, 38, "##0.0", kNoValue), "-");
    // Any other value, also 0 or another negative one, is converted: -2 gpm = -0.126 L/s.
    EXPECT_EQ(DisplayOrMarker(si.s, 0.0f, 14, "####0.00", kNotApplicable), "0.00");
    EXPECT_EQ(DisplayOrMarker(si.s, -2.0f, 14, "####0.00", kNotApplicable), "-0.13");
    // The comparison has no tolerance: a value this close to -1 is still printed as a number.
    EXPECT_EQ(DisplayOrMarker(si.s, -0.999f, 0, "0.000", kNoValue), "-0.999");
}

TEST(DisplayValue, AMissingConverterReachesTheCaller) {
    forms::testing::FormTestHost ui;
    // These services are built from the host alone, without the fixture that the other tests use,
    // so no unit converter is set.
    app::InputServices s(ui.Host());
    EXPECT_THROW(DisplayValue(s, 1.0f, 13, "0"), RuntimeError);
    EXPECT_EQ(DisplayValue(s, 1.0f, 0, "0"), "1");  // a plain number needs no converter
}

TEST(DesignLines, HeadingsAndDataLinesLookAsTheBlocksNeed) {
    m44::testing::TempDir dir;
    report::ReportDocument doc;
    // An ASSERT inside the helper returns only from the helper; this wrapper also ends the test,
    // so nothing is written to a section that did not open.
    ASSERT_NO_FATAL_FAILURE(testing::OpenTestSection(doc, dir.path().string()));
    long reset = 0;
    doc.ResetFormatting(reset);
    // The data lines take this font, and they still dump as plain Arial 8 after headings that are
    // bold, coloured or size 9.
    doc.SetFontName("Arial");
    doc.SetFontSize(8);

    WriteBlockHeading(doc, "Air System Information");
    WriteHeading(doc, "Zone and Space Sizing Method:", 8.0, kSubHeadingGreen, true);
    WriteDataLine(doc, "Floor Area", "500.0", "ft²", false);
    // Colour 255 dumps as &H0000FF, with red in the low byte. It holds for this line alone, as the
    // next data line shows no colour.
    WriteDataLine(doc, "Thermostat check", "8 of 10", "OK", true, Missing, 255L);
    WriteDataLine(doc, "Design airflow", "1500", "CFM", true, 4.0);
    WriteHeading(doc, "No loads.", 9.0, 255, false, 0, 1);

    std::string d = report::DumpSection(*doc.CurrentSection());
    // Drops everything up to and including the "BODY" line, whose marker is five characters with
    // its newline.
    d = d.substr(d.find("BODY\n") + 5);
    EXPECT_EQ(d,
              "  P left: [Arial 9 b &HFF0000]Air System Information\n"
              "  P left: [Arial 8 b &H008000]Zone and Space Sizing Method:\n"
              "  P left tabs 4L: [Arial 8]Floor Area\\t500.0 ft²\n"
              "  P left tabs 4L: [Arial 8 &H0000FF]Thermostat check\\t8 of 10 OK\n"
              "  P left tabs 4L: [Arial 8]Design airflow\\t1500 CFM\n"
              "  P centre: [Arial 9 &H0000FF]No loads.\n");
}

TEST(StepTrap, FailedStepsGoOnAndOneBoxTellsTheFirstAndTheCount) {
    forms::testing::FormTestHost ui;
    StepTrap trap(ui.Host(), vbOKOnly + vbMsgBoxHelpButton);
    // Records which steps ran to their end; the 3 after a failed step proves that the trap goes
    // on.
    std::vector<int> done;
    EXPECT_TRUE(trap.Step([&] { done.push_back(1); }));
    EXPECT_FALSE(trap.Step([&] { Raise(9, "Subscript out of range"); }));
    EXPECT_TRUE(trap.Step([&] { done.push_back(3); }));
    EXPECT_FALSE(trap.Step([&] { Raise(91, "Object variable not set"); }));
    // A test that fails counts as failed: the block it guards is skipped.
    EXPECT_FALSE(trap.Test([]() -> bool { Raise(5); }));
    EXPECT_TRUE(trap.Test([] { return true; }));
    // A condition that is merely false is an answer, not a failure. The count below is therefore
    // 3, from errors 9, 91 and 5, and the first one is kept.
    EXPECT_FALSE(trap.Test([] { return false; }));
    EXPECT_EQ(done, (std::vector<int>{1, 3}));
    EXPECT_EQ(trap.Failures(), 3);
    EXPECT_EQ(trap.FirstError().Number, 9);

    // The box must be announced before Tell shows it. The text need only be part of the prompt,
    // which also holds the count.
    ui.Boxes().Expect("Subscript out of range");
    trap.Tell();
    ui.Boxes().VerifyAllShown();
    // Fatal, because the lines below index the first entry.
    ASSERT_EQ(ui.Boxes().History().size(), 1u);
    EXPECT_NE(ui.Boxes().History()[0].prompt.find("3 steps"), std::string::npos);
    EXPECT_EQ(ui.Boxes().History()[0].buttons, vbOKOnly + vbMsgBoxHelpButton);
}

TEST(StepTrap, TheBoxNamesItsSubject) {
    forms::testing::FormTestHost ui;
    StepTrap trap(ui.Host());
    trap.SetSubject("Zone 2");
    trap.Step([] { Raise(91, "Object variable not set"); });
    // The subject goes in front of the error text, joined by a colon and a space.
    ui.Boxes().Expect("Zone 2: Object variable not set");
    trap.Tell();
}

TEST(StepTrap, NoFailureShowsNoBox) {
    forms::testing::FormTestHost ui;  // an unexpected box fails the test
    StepTrap trap(ui.Host());
    EXPECT_TRUE(trap.Step([] {}));
    // Tell may be called without looking at Failures first, since it shows nothing when no step
    // failed.
    trap.Tell();
    EXPECT_TRUE(ui.Boxes().History().empty());
}

}  // namespace
}  // namespace m44::qzt
