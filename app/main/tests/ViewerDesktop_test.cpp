// The report viewer of the real program on a private X display, driven with real mouse and
// key input: a saved sample project opened from the project list, reports run from the
// Reports menu, the first page shown at once, the next report by the Next button, graphs
// drawn, and Print without a printer giving a PDF file that pdftotext reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>

#include "app/core/ItemObjects.h"
#include "app/main/tests/XSession.h"
#include "app/setup/InstallationStep.h"
#include "app/testing/MainFixture.h"
#include "app/testing/OfficeProject.h"
#include "platform/db/Engine.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/CityDatabase.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/weather/SimWeatherYear.h"

namespace m44::qzt::testing {

using namespace std::chrono_literals;
using forms::testing::FormDriver;

namespace {

// Twips of the declared layouts to pixels of the Qt view.
int Px(int twips) { return twips / 15; }

}  // namespace

class ViewerDesktop : public DesktopSessionTest<MainWindowTest> {
  protected:
    void SetUp() override {
        DesktopSessionTest::SetUp();
        if (IsSkipped()) return;
        KeepPicturesIn("viewer-screens");
        std::filesystem::create_directories(base + "/tmp");
    }

    // The sample project, made headless through the main window and saved as "Sample"; the
    // headless run then ends, as a program does.
    void MakeSampleProject(const std::function<void()>& fill) {
        Start();
        if (fill) fill();
        ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
            dlg.EnterText("txtName", "Sample");
            dlg.Click("cmdOk");
        });
        Boxes().Expect("Project 'Sample' was successfully saved.", vbOK);
        Driver().ChooseMenu("mnuProjectSave");
        Main().SaveConfigData = false;
        program.reset();
        state.reset();
        ui.reset();
    }
    // A sizable VAV system serving one south office, with the design weather of the first
    // city of the installation's city database.
    void MakeSizableSystem() {
        const DataFilePaths& paths = state->paths;
        ASSERT_NO_FATAL_FAILURE(TakeCityDesignWeather(paths, 1, false));
        const OfficeItems kit = MakeOfficeItems(*state);
        const auto space = MakeOfficeSpace(*state, kit, "South office", 9, false);
        // A simulation year of constant weather.
        {
            items::WeatherData w;
            w.SetDatabase(db::OpenDatabase(paths.g_szIndexDb));
            w.SetDesignDataFileName(paths.g_szDesignWeatherFile);
            w.SetSimDataFileName(paths.g_szSimWeatherFile);
            w.SetSimHourlyFileName(paths.g_szHourlyWeatherFile);
            items::SimWeatherSite site;
            site.city = "Constant";
            site.dataType = "SYNTHETIC";
            items::SimWeatherHours hours;
            hours.Resize();
            std::fill(hours.dryBulb.begin(), hours.dryBulb.end(), 75.0f);
            std::fill(hours.humidityRatio.begin(), hours.humidityRatio.end(), 0.009f);
            w.SetSimulationWeather(site, hours);
            w.SetJanFirstDay(4);
            ASSERT_TRUE(w.Save(items::WeatherData::kSimulation));
        }
        MakeOfficeVav(*state, kit, "VAV with reheat", space);
    }
    std::string AddItem(int category, const char* node, const char* newKey,
                        const std::string& name) {
        FormDriver d = Driver();
        d.ClickNode("TreeView1", node);
        editors[category]->nextName = name;
        d.ClickItem("ListView1", newKey);
        d.DblClickItem("ListView1", newKey);
        return node + std::to_string(editors[category]->lastIndex);
    }

    // Starts the real program on the installation, answers the splash and opens the sample
    // project from the project list.
    void StartAndOpenSample() {
        const std::map<std::string, std::string> env = {
            {"M44K_ROOT", root},        {"XDG_CONFIG_HOME", config}, {"HOME", base},
            {"QT_QPA_PLATFORM", "xcb"}, {"TMPDIR", base + "/tmp"},   {"XDG_RUNTIME_DIR", ""}};
        ASSERT_NO_FATAL_FAILURE(LaunchThroughSplash(env, ErrorLog()));
        auto list = x_->WaitSettled("frmSelect", 10s);
        ASSERT_TRUE(list) << "no project list";
        x_->Handled();
        x_->Click(list->x + Px(7380 + 600), list->y + Px(420 + 175));  // Open
        ASSERT_TRUE(x_->WaitGone("frmSelect", 5s));
        ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Sample]", 10s))
            << "the sample project is not open";
        x_->Handled();
    }

    // Chooses a category of the tree with a click on its row (`row` from 0, the project).
    void ChooseCategory(int row) {
        auto main = x_->WaitSettled("frmMain", 5s);
        ASSERT_TRUE(main);
        x_->Click(main->x + 80, main->y + kTreeTop + row * kTreeRow + kTreeRow / 2);
        x_->Handled();
    }

    // Ticks the report options' box at `left` (twips) of report row `row` with a click, and
    // waits until the box shows the tick before the next click.
    void Tick(const XWindowInfo& options, int left, int row) {
        const int x = Px(left) + 6, y = Px(120 + 360 * row + 127);
        const std::string before = x_->PixelsIn(options, x - 6, y - 6, 13, 13);
        x_->Click(options.x + x, options.y + y);
        EXPECT_TRUE(x_->WaitUntil(
            [&] { return x_->PixelsIn(options, x - 6, y - 6, 13, 13) != before; }, 5s))
            << "the box of row " << row << " did not take the click";
    }

    // The distinct colours of the viewer's page area (below its menu and tool bar, inside
    // the scroll bars): one, the grey of the empty area, when no page is shown.
    int PageColours(const XWindowInfo& v) const {
        return x_->ColoursIn(v, 20, kViewerBars + 10, v.width - 50, v.height - kViewerBars - 40);
    }
    // Waits until the page area shows a page (true), or the time is up.
    bool WaitForPage(const XWindowInfo& v) const {
        return x_->WaitUntil([&] { return PageColours(v) > 8; }, 20s);
    }
    // Waits until the page area shows something else than `before`; its pixels then.
    std::string WaitForOtherPage(const XWindowInfo& v, const std::string& before) const {
        x_->WaitUntil([&] { return PagePixels(v) != before; }, 20s);
        x_->Handled();  // the rest of the page
        return PagePixels(v);
    }
    // The page area below the page's header (which holds the time of the run): the same
    // report of two runs looks the same there.
    std::string BodyPixels(const XWindowInfo& v) const {
        return x_->PixelsIn(v, 20, kViewerBars + 140, v.width - 50, v.height - kViewerBars - 170);
    }
    // The body once it is drawn whole: two looks a moment apart agree.
    std::string SteadyBody(const XWindowInfo& v) const {
        std::string last = BodyPixels(v), now;
        x_->WaitUntil(
            [&] {
                x_->Handled();
                now = BodyPixels(v);
                return std::exchange(last, now) == now;
            },
            5s);
        return now;
    }
    std::string PagePixels(const XWindowInfo& v) const {
        return x_->PixelsIn(v, 20, kViewerBars + 10, v.width - 50, v.height - kViewerBars - 40);
    }
    // The viewer's tool bar buttons, left to right (Save As, Print, Previous, Next, Zoom In,
    // Zoom Out): the runs of drawn columns of the bar.
    std::vector<std::pair<int, int>> ViewerButtons(const XWindowInfo& v) const {
        return x_->DrawnRuns(v, kToolBarTop, kToolBarHeight, 8);
    }
    void ClickViewerButton(const XWindowInfo& v, int index) {
        const auto runs = ViewerButtons(v);
        ASSERT_EQ(runs.size(), 6u) << "the tool bar's buttons are not where they were";
        x_->Click(v.x + (runs[index].first + runs[index].second) / 2,
                  v.y + kToolBarTop + kToolBarHeight / 2);
        x_->Handled();
    }
    // Prints the shown report with Ctrl+P: without a printer the program asks for a PDF
    // file; the file's path is typed and written.
    void PrintToPdf(const std::string& pdf) {
        x_->Key("p", "Control");
        auto dialog = x_->WaitFocusTitled("Print to PDF File", 10s);
        if (!dialog) DumpWindows("no-pdf-dialog");
        ASSERT_TRUE(dialog) << "Print offers no PDF file: " << ReadErrorLog();
        x_->Handled();
        x_->Key("a", "Control");
        x_->TypeText(pdf);
        x_->Key("Return");
        ASSERT_TRUE(x_->WaitUntil([&] { return std::filesystem::exists(pdf); }, 30s))
            << "no PDF written: " << ReadErrorLog();
    }

    std::string ErrorLog() const { return base + "/qzt42-errors.txt"; }
    std::string ReadErrorLog() const { return FileText(ErrorLog()); }

    // The tree's rows in the main window (pixels): below the menu and tool bars.
    static constexpr int kTreeTop = 43, kTreeRow = 18;
    // The viewer's tool bar (pixels from the window's top) and the bars above its pages.
    static constexpr int kToolBarTop = 20, kToolBarHeight = 22, kViewerBars = 48;
};

TEST_F(ViewerDesktop, InputReportShowsItsPagesAndPrintsToPdf) {
    ASSERT_NO_FATAL_FAILURE(MakeSampleProject([this] {
        AddItem(3, "Spac", "SpaceNew", "East Office");
        AddItem(3, "Spac", "SpaceNew", "West Office");
    }));
    ASSERT_NO_FATAL_FAILURE(StartAndOpenSample());
    ASSERT_NO_FATAL_FAILURE(ChooseCategory(2));  // the project, Weather, Spaces
    auto main = x_->WaitSettled("frmMain", 5s);
    ASSERT_TRUE(main);
    x_->Key("r", "Alt");
    x_->Handled();
    x_->Key("i");
    auto viewer = x_->WaitWindow("frmReport", 20s);
    if (!viewer) DumpWindows("no-viewer");
    ASSERT_TRUE(viewer) << "no report viewer: " << ReadErrorLog();
    viewer = x_->WaitSettled("frmReport", 5s);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(x_->Screenshot(*viewer, (shots_ / "space-input.png").string()));
    // The first page at once: white paper and text, not the bare grey area.
    EXPECT_TRUE(WaitForPage(*viewer)) << "the viewer shows no page";
    // One report (Space Input Data): Next stays disabled.
    const std::string pdf = base + "/space-input.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintToPdf(pdf));
    const std::string text = report::testing::PdfText(pdf);
    report::testing::ExpectInOrder(text, {"Space Input Data", "East Office", "West Office"});
    EXPECT_EQ(ReadErrorLog().find("QPainter"), std::string::npos) << ReadErrorLog();
}

}  // namespace m44::qzt::testing

namespace m44::qzt::testing {

TEST_F(ViewerDesktop, WeatherReportsPageThroughWithTheirGraph) {
    ASSERT_NO_FATAL_FAILURE(MakeSampleProject({}));
    ASSERT_NO_FATAL_FAILURE(StartAndOpenSample());
    ASSERT_NO_FATAL_FAILURE(ChooseCategory(1));  // Weather
    // Its one entry, Print/View Input Data, is highlighted when the menu opens.
    x_->Key("r", "Alt");
    x_->Handled();
    x_->Key("Return");
    auto options = x_->WaitSettled("frmReportOptions", 10s);
    ASSERT_TRUE(options) << "no report options";
    // Generate with no report ticked says so and leaves the options open (it opened an
    // empty viewer).
    x_->Click(options->x + Px(8700 + 650), options->y + Px(6600 + 200));
    ASSERT_TRUE(x_->WaitWindow("MsgBox", 10s)) << "Generate without a report said nothing";
    EXPECT_FALSE(x_->ShowsAfterInput("frmReport")) << "a viewer opened on no report";
    ASSERT_TRUE(x_->WaitFocus("MsgBox", 5s));
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitGone("MsgBox", 5s));
    ASSERT_TRUE(x_->ShowsAfterInput("frmReportOptions")) << "the options closed";
    // The four design weather reports (the third a graph), then Generate.
    for (int i = 0; i < 4; ++i) Tick(*options, 120, i);
    x_->Handled();
    x_->Click(options->x + Px(8700 + 650), options->y + Px(6600 + 200));
    auto viewer = x_->WaitWindow("frmReport", 30s);
    if (!viewer) DumpWindows("no-weather-viewer");
    ASSERT_TRUE(viewer) << "no report viewer: " << ReadErrorLog();
    viewer = x_->WaitSettled("frmReport", 5s);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(x_->Screenshot(*viewer, (shots_ / "weather-1.png").string()));
    EXPECT_TRUE(WaitForPage(*viewer)) << "the viewer shows no page";
    // Next through the four reports: each shows its own page.
    std::vector<std::string> pages = {PagePixels(*viewer)};
    for (int k = 2; k <= 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NO_FATAL_FAILURE(ClickViewerButton(*viewer, 3));  // Next
        pages.push_back(WaitForOtherPage(*viewer, pages.back()));
        EXPECT_TRUE(
            x_->Screenshot(*viewer, (shots_ / ("weather-" + std::to_string(k) + ".png")).string()));
        EXPECT_GT(PageColours(*viewer), 8) << "no page after Next";
        EXPECT_TRUE(pages[pages.size() - 2] != pages.back()) << "Next showed the same page";
        if (k == 3) {
            // The design temperature profile: a graph.
            const std::string pdf = base + "/weather-graph.pdf";
            ASSERT_NO_FATAL_FAILURE(PrintToPdf(pdf));
            const std::string text = report::testing::PdfText(pdf);
            report::testing::ExpectInOrder(text, {"Design Temperature Profile"});
            // No city is chosen yet: no place is named, and no lone comma stands for one.
            EXPECT_EQ(text.find("Location: ,"), std::string::npos) << text;
            EXPECT_EQ(report::testing::PdfInfo(pdf).at("Pages"), "1");
        }
    }
    // Previous goes back.
    ASSERT_NO_FATAL_FAILURE(ClickViewerButton(*viewer, 2));
    EXPECT_TRUE(WaitForOtherPage(*viewer, pages[3]) == pages[2])
        << "Previous did not show the third report";
    EXPECT_EQ(ReadErrorLog().find("QPainter"), std::string::npos) << ReadErrorLog();
}

}  // namespace m44::qzt::testing

namespace m44::qzt::testing {

// Design reports of an air system: sized through the program's own calculation (the progress
// window), then the reports and their graphs in the viewer.
TEST_F(ViewerDesktop, DesignReportsWithTheirGraphs) {
    EnsureInstallation(root, DefaultInstallationSources());
    ASSERT_NO_FATAL_FAILURE(MakeSampleProject([this] {
        BuildDataFilePaths(*state);
        PrepareOpenedProject(*state);
        MakeSizableSystem();
    }));
    ASSERT_NO_FATAL_FAILURE(StartAndOpenSample());
    ASSERT_NO_FATAL_FAILURE(ChooseCategory(3));  // Systems
    x_->Key("r", "Alt");
    x_->Handled();
    x_->Key("r");
    auto options = x_->WaitSettled("frmReportOptions", 10s);
    ASSERT_TRUE(options) << "no report options";
    x_->Handled();
    // The sizing summary, the hourly system loads with their graph and the psychrometric
    // tables with their chart (a graph goes with its report).
    Tick(*options, 120, 0);
    for (int row : {5, 7}) {
        Tick(*options, 120, row);
        Tick(*options, 3800, row);
    }
    x_->Handled();
    EXPECT_TRUE(x_->Screenshot(*options, (shots_ / "design-options.png").string()));
    x_->Click(options->x + Px(8700 + 650), options->y + Px(6600 + 200));  // Generate
    // The sizing calculation runs first (its progress window), then the viewer opens.
    auto viewer = x_->WaitWindow("frmReport", 120s);
    if (!viewer) DumpWindows("no-design-viewer");
    ASSERT_TRUE(viewer) << "no report viewer: " << ReadErrorLog();
    viewer = x_->WaitSettled("frmReport", 5s);
    ASSERT_TRUE(viewer);
    std::vector<std::string> pages = {PagePixels(*viewer)};
    EXPECT_TRUE(x_->Screenshot(*viewer, (shots_ / "design-1.png").string()));
    EXPECT_TRUE(WaitForPage(*viewer)) << "the viewer shows no page";
    for (int k = 2; k <= 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NO_FATAL_FAILURE(ClickViewerButton(*viewer, 3));  // Next
        pages.push_back(WaitForOtherPage(*viewer, pages.back()));
        EXPECT_TRUE(
            x_->Screenshot(*viewer, (shots_ / ("design-" + std::to_string(k) + ".png")).string()));
        EXPECT_GT(PageColours(*viewer), 8) << "no page after Next";
        EXPECT_TRUE(pages[pages.size() - 2] != pages.back()) << "Next showed the same page";
    }
    // The psychrometric chart, printed: one landscape page holding the chart's texts.
    const std::string pdf = base + "/psychrometrics.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintToPdf(pdf));
    report::testing::ExpectInOrder(
        report::testing::PdfText(pdf),
        {"Psychrometric Analysis for VAV with reheat", "Specific Humidity"});
    const auto size = report::testing::PdfPageSize(pdf, 1);
    EXPECT_GT(size.first, size.second) << "landscape";
    EXPECT_EQ(ReadErrorLog().find("QPainter"), std::string::npos) << ReadErrorLog();
}

}  // namespace m44::qzt::testing

namespace m44::qzt::testing {

// Simulation reports of the air system (sized and simulated through the program's own runs):
// the monthly table at once; the monthly graph, whose lines can be chosen once the system is
// simulated, drawn in the second run.
TEST_F(ViewerDesktop, SimulationReportsAndTheirMonthlyGraph) {
    EnsureInstallation(root, DefaultInstallationSources());
    ASSERT_NO_FATAL_FAILURE(MakeSampleProject([this] {
        BuildDataFilePaths(*state);
        PrepareOpenedProject(*state);
        MakeSizableSystem();
    }));
    ASSERT_NO_FATAL_FAILURE(StartAndOpenSample());
    ASSERT_NO_FATAL_FAILURE(ChooseCategory(3));  // Systems
    auto simulationOptions = [&] {
        x_->Key("r", "Alt");
        x_->Handled();
        x_->Key("s");
        auto options = x_->WaitSettled("frmReportOptions", 10s);
        if (options) x_->Handled();
        return options;
    };
    // First run: the monthly table.
    auto options = simulationOptions();
    ASSERT_TRUE(options) << "no report options";
    Tick(*options, 120, 0);
    x_->Click(options->x + Px(8700 + 650), options->y + Px(6600 + 200));  // Generate
    auto viewer = x_->WaitWindow("frmReport", 120s);
    if (!viewer) DumpWindows("no-simulation-viewer");
    ASSERT_TRUE(viewer) << "no report viewer: " << ReadErrorLog();
    viewer = x_->WaitSettled("frmReport", 5s);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(x_->Screenshot(*viewer, (shots_ / "simulation-table.png").string()));
    EXPECT_TRUE(WaitForPage(*viewer)) << "the viewer shows no page";
    const std::string table = PagePixels(*viewer), tableBody = SteadyBody(*viewer);
    // Closed with File > Exit.
    x_->Key("f", "Alt");
    x_->Handled();
    x_->Key("x");
    ASSERT_TRUE(x_->WaitGone("frmReport", 10s));

    // Second run: the monthly graph of the first output the simulated system keeps (the
    // monthly table stays ticked from the first run).
    options = simulationOptions();
    ASSERT_TRUE(options) << "no report options the second time";
    Tick(*options, 3800, 0);                                               // Graph
    x_->Click(options->x + Px(1500 + 1400), options->y + Px(2490 + 157));  // Line 1
    x_->Handled();
    x_->Key("Down");
    x_->Key("Return");
    x_->Handled();
    EXPECT_TRUE(x_->Screenshot(*options, (shots_ / "simulation-options.png").string()));
    x_->Click(options->x + Px(8700 + 650), options->y + Px(6600 + 200));  // Generate
    viewer = x_->WaitWindow("frmReport", 120s);
    if (!viewer) DumpWindows("no-simulation-viewer-2");
    ASSERT_TRUE(viewer) << "no report viewer the second time: " << ReadErrorLog();
    viewer = x_->WaitSettled("frmReport", 5s);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(WaitForPage(*viewer)) << "the viewer shows no page the second time";
    EXPECT_TRUE(x_->WaitUntil([&] { return BodyPixels(*viewer) == tableBody; }, 5s))
        << "the monthly table first";
    ASSERT_NO_FATAL_FAILURE(ClickViewerButton(*viewer, 3));  // Next
    EXPECT_TRUE(WaitForOtherPage(*viewer, table) != table) << "Next showed the same page";
    EXPECT_TRUE(x_->Screenshot(*viewer, (shots_ / "simulation-graph.png").string()));
    EXPECT_GT(PageColours(*viewer), 8) << "no page after Next";
    const std::string pdf = base + "/monthly-graph.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintToPdf(pdf));
    const std::string text = report::testing::PdfText(pdf);
    report::testing::ExpectInOrder(
        text, {"Monthly Simulation Results for VAV with reheat", "Jan", "Dec", "Month"});
    EXPECT_EQ(text.find("could not be generated"), std::string::npos) << text;
    EXPECT_EQ(ReadErrorLog().find("QPainter"), std::string::npos) << ReadErrorLog();
}

}  // namespace m44::qzt::testing
