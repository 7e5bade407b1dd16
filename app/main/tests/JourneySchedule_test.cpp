// A fan/thermostat schedule in the user's hands: drawn in the real program by mouse and keys,
// its input report then reads back each hour in the state the profile showed.
#include <sstream>
#include <string>
#include <vector>

#include "app/main/tests/JourneyFixture.h"

namespace m44::qzt::testing {

TEST_F(Journey, AFanScheduleDrawnByMouseAndKeysReadsBackInItsInputReport) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());

    // The night: hours 0-5 by clicks near the bottom of their bars, 19-23 by Down, the
    // key the profile's note gives for a lower value.
    const std::vector<int> clicked{0, 1, 2, 3, 4, 5}, keyed{19, 20, 21, 22, 23};
    ASSERT_NO_FATAL_FAILURE(FanScheduleDrawn("Night Off", clicked, keyed));

    // The saved schedule is the list's selected row: View Input Data, printed to a file.
    ASSERT_NO_FATAL_FAILURE(Menu("r", "i"));
    auto viewer = x_.WaitWindow("frmReport", 60s);
    if (!viewer) DumpWindows("no-input-report");
    ASSERT_TRUE(viewer) << "no report viewer: " << ErrorLog();
    ASSERT_NO_FATAL_FAILURE(ViewerSettled(viewer, "21-fan-input-report.png"));
    const std::string words = PrintedWords(temp_.Str() + "/schedule.pdf");
    ASSERT_NO_FATAL_FAILURE(CloseViewer(*viewer));

    // The profile's row of values, between the schedule's heading and the legend: one
    // letter per hour (the text extraction may break the table's words, not its letters).
    const std::size_t at = words.find("Night Off (Fan / Thermostat)");
    ASSERT_NE(at, std::string::npos) << "the report holds: " << words;
    const std::size_t legend = words.find("O = Occupied; U = Unoccupied", at);
    ASSERT_NE(legend, std::string::npos) << words.substr(at);
    std::istringstream in(words.substr(at, legend - at));
    std::string expected, read, word;
    for (int h = 0; h < 24; ++h) expected += h <= 5 || h >= 19 ? "U" : "O";
    while (in >> word)
        if (word == "O" || word == "U") read += word;
    EXPECT_EQ(read, expected) << "hours 00-23, O occupied, U unoccupied: "
                              << words.substr(at, legend - at);
}

// An hour's value typed into the enlarged profile and left with Tab is taken, as Enter
// takes it: back on the profile (Shift+Tab) the hour shows it, and its neighbours do not.
TEST_F(Journey, AnHourTypedIntoAProfileAndLeftWithTabIsTaken) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    const XWindowInfo w = NewScheduleEditor("Typed", true);
    ASSERT_NE(w.id, 0u);
    x_.ClickIn(w, 137, 15);  // Hourly Profiles
    x_.Handled();
    x_.ClickIn(w, 355, 72);  // profile 1's thumbnail
    x_.Handled();
    // A new fan schedule is occupied every hour: the bars reach the top.
    for (int h : {4, 5, 6})
        ASSERT_NE(x_.PixelAt(w, ProfileHourX(h), kProfileTopY), kProfilePaper) << "hour " << h;
    x_.ClickIn(w, ProfileHourX(5), kProfileBandY);  // hour 5 chosen
    x_.Handled();
    x_.Key("u");  // unoccupied, typed as the field shows it
    x_.Handled();
    x_.Key("Tab");
    x_.Handled();
    x_.Key("Tab", "Shift");
    x_.Handled();
    x_.Screenshot(w, (shots_ / "20-typed-and-left.png").string());
    EXPECT_EQ(x_.PixelAt(w, ProfileHourX(5), kProfileTopY), kProfilePaper)
        << "the value typed into hour 5 was dropped when Tab left the profile";
    for (int h : {4, 6})
        EXPECT_NE(x_.PixelAt(w, ProfileHourX(h), kProfileTopY), kProfilePaper) << "hour " << h;
    ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSchedule", 264, 352));
}

// The report viewer is left with Esc, as its user leaves a window that only shows: the keys
// are the document's, and the window closes all the same.
TEST_F(Journey, EscClosesTheReportViewer) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    ASSERT_NO_FATAL_FAILURE(FanScheduleDrawn("Night Off", {0, 1}, {22, 23}));
    ASSERT_NO_FATAL_FAILURE(Menu("r", "i"));
    auto viewer = x_.WaitWindow("frmReport", 60s);
    if (!viewer) DumpWindows("no-input-report");
    ASSERT_TRUE(viewer) << "no report viewer: " << ErrorLog();
    ASSERT_NO_FATAL_FAILURE(ViewerSettled(viewer, "21-esc-viewer.png"));
    ASSERT_TRUE(x_.WaitFocus("frmReport", 10s)) << "the viewer has no keys";
    x_.Key("Escape");
    const bool gone = x_.WaitGone("frmReport", 20s);
    if (!gone) DumpWindows("esc-left-the-viewer");
    ASSERT_TRUE(gone) << "Esc left the viewer open";
    ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
}

}  // namespace m44::qzt::testing
