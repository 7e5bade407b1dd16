// The whole job in a user's hands: the real program under a window manager, driven only by
// mouse clicks and keys as a new user drives it, from the splash to reports and back into
// the saved project at the next start. Every check reads what the user sees: window titles,
// window pictures and the files written.
#include <cmath>
#include <string>
#include <vector>

#include "app/main/tests/JourneyFixture.h"

namespace m44::qzt::testing {

TEST_F(Journey, FromTheSplashToReportsAndBackIntoTheProject) {
    ASSERT_NO_FATAL_FAILURE(PastTheSplashByItsOk());

    ASSERT_NO_FATAL_FAILURE(WeatherPickedWithItsYear());

    // ---- the envelope: a wall, a roof and a window of the project's library ----
    OpenLibraryRow(1);
    NewNamedItem("frmWall", {Px(2400) + 30, Px(120) + 10}, "Brick Wall", {9600, 1320, 1215, 375},
                 "06-wall.png");
    OpenLibraryRow(2);
    NewNamedItem("frmRoof", {Px(2400) + 30, Px(120) + 10}, "Flat Roof", {9600, 1320, 1215, 375},
                 "07-roof.png");
    OpenLibraryRow(3);
    NewNamedItem("frmWindow", {Px(120 + 2160) + 30, Px(60 + 300) + 10}, "Office Window",
                 {1560, 6120, 1215, 375}, "08-window.png");
    Shot("frmMain", "09-windows-list.png");

    // ---- two schedules with hours of their own, two spaces using them ----
    ASSERT_NO_FATAL_FAILURE(SchedulesWithHours());
    ASSERT_NO_FATAL_FAILURE(Spaces());
    Shot("frmMain", "12-spaces-list.png");

    // ---- a VAV system serving the spaces, a boiler, a chiller plant (its chiller made from
    // its schedule) and a boiler plant serving the system, electric and gas rates with typed
    // prices, a building ----
    ASSERT_NO_FATAL_FAILURE(AirSystem());
    ASSERT_NO_FATAL_FAILURE(Boiler());
    ASSERT_NO_FATAL_FAILURE(Plants());
    ASSERT_NO_FATAL_FAILURE(Rates());
    ASSERT_NO_FATAL_FAILURE(Building());

    // ---- the system's design reports and the building's simulation reports, their pages
    // shown and paged through; a simulation report printed to a PDF file ----
    std::string zones, building;
    {
        const XWindowInfo v = Reports(2, "r", "design");
        ASSERT_NE(v.id, 0u);
        zones = PrintedWords(temp_.Str() + "/zones.pdf");  // the page shown: zone sizing
        ASSERT_NO_FATAL_FAILURE(CloseViewer(v));
    }
    {
        const XWindowInfo v = Reports(4, "s", "simulation");
        ASSERT_NE(v.id, 0u);
        building = PrintedWords(temp_.Str() + "/report.pdf");
        EXPECT_NE(building.find("Office Building"), std::string::npos) << building;
        ASSERT_NO_FATAL_FAILURE(CloseViewer(v));
    }

    // ---- the second hour: Office North's lights lowered from 1.5 to 1.0 W/ft2 and the
    // system's cooling supply from 55 to 52 F in their editors; the list says at once that
    // the results are out of date, and the same reports run again show the new numbers ----
    const std::string calculated = SystemStatus();
    ASSERT_NO_FATAL_FAILURE(EditSpaceLighting("1.0", "22-space-lights.png"));
    EXPECT_TRUE(SystemStatus() != calculated) << "a space edit left the system shown calculated";
    Shot("frmMain", "22-systems-invalidated.png");
    ASSERT_NO_FATAL_FAILURE(EditCoolingSupply("52", "23-system-cooling.png"));
    std::string zonesAgain, buildingAgain;
    {
        const XWindowInfo v = Reports(2, "r", "design-again", false);
        ASSERT_NE(v.id, 0u);
        zonesAgain = PrintedWords(temp_.Str() + "/zones-again.pdf");
        ASSERT_NO_FATAL_FAILURE(CloseViewer(v));
    }
    {
        const XWindowInfo v = Reports(4, "s", "simulation-again", false);
        ASSERT_NE(v.id, 0u);
        buildingAgain = PrintedWords(temp_.Str() + "/report-again.pdf");
        ASSERT_NO_FATAL_FAILURE(CloseViewer(v));
    }
    EXPECT_TRUE(SystemStatus() == calculated) << "the runs left the system shown out of date";
    ExpectTheSecondHoursNumbers(zones, zonesAgain, building, buildingAgain);

    ASSERT_NO_FATAL_FAILURE(SavedLeftAndStartedAgain());
    ASSERT_NO_FATAL_FAILURE(TheReopenedProjectShowsItsItemsAndResults(zonesAgain));
    // The building's simulation reports of the reopened project, from its saved results too.
    {
        const XWindowInfo v = Reports(4, "s", "simulation-reopened", false);
        ASSERT_NE(v.id, 0u);
        ASSERT_NO_FATAL_FAILURE(CloseViewer(v));
    }
    // Nothing was edited since the open: Exit ends the program without asking to save.
    ASSERT_NO_FATAL_FAILURE(Menu("p", "x"));
    if (x_.ShowsAfterInput("MsgBox")) {
        DumpWindows("exit-asks");
        ADD_FAILURE() << "Exit after reports alone asks about the project";
        x_.Key("n");
    }
    ASSERT_TRUE(x_.WaitExit(pid_, 20s));
    pid_ = -1;
}

}  // namespace m44::qzt::testing
