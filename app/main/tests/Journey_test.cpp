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
    const auto started = std::chrono::steady_clock::now();
    // ---- the splash, above the main window, answered with a click on its OK ----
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

    // ---- weather: a city picked from the list ----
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
        for (const Box& b : {Box{1200, 120, 2400}, Box{4800, 120, 2400}, Box{1200, 540, 2400}}) {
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

    // ---- saved under a name, the program left with its keys, and started again into the
    // project ----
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
    ASSERT_NO_FATAL_FAILURE(Menu("p", "x"));
    ASSERT_TRUE(x_.WaitExit(pid_, 20s));
    pid_ = -1;
    EXPECT_LT(std::chrono::steady_clock::now() - started, XSession::Scaled(std::chrono::minutes(5)))
        << "the journey takes too long for the test run";
}

}  // namespace m44::qzt::testing
