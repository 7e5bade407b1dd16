// The third hour in the real program under a window manager, by X input only: a run
// cancelled in its progress window ends without a word, a value a weather grid refuses is
// said in the editor's status bar, a new fan/thermostat schedule's Assignments grid takes a
// drag at once, and a set of reports printed without preview asks once for a folder and
// names each file after its report.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/main/tests/JourneyFixture.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;

// The progress window's Cancel (twips of its layout: left, top, width, height).
constexpr int kCancelLeft = 2100, kCancelTop = 3360, kCancelWidth = 1452, kCancelHeight = 492;
// The report options' tick boxes (their rows 360 twips apart) and "Print without preview".
constexpr int kTickX = 14;
int ReportRowY(int row) { return Px(120 + 360 * row) + 8; }
const int kPrintWithoutPreviewY = Px(6300) + 8;
// Window pixels measured on the editors' pictures: the weather editor's Design Temperatures
// tab, its monthly grid's Max dry-bulb column and February row; the schedule editor's
// Assignments tab.
constexpr int kTemperaturesTabX = 165;
constexpr int kMaxMinX = 97, kFebruaryY = 114;
constexpr int kAssignmentsTabX = 222;

class ThirdHour : public Journey {
  protected:
    // The weather's city picked from the design lists (each list's next entry) and saved.
    void WeatherCity() {
        OpenProjectRow(0);
        const XWindowInfo w = OpenNewItem("frmWeather");
        ASSERT_NE(w.id, 0u);
        const int pageX = 17, pageY = 36;
        for (const auto& [left, top] : {std::pair{1200, 120}, {4800, 120}, {1200, 540}}) {
            x_.ClickIn(w, pageX + Px(left + 1200), pageY + Px(top) + 10);
            x_.Handled();
            x_.Key("Down");
            x_.Key("Return");
            x_.Handled();
        }
        WaitTitleStarting("frmWeather", "Weather Properties - [");
        ClickButton(w, 5640, 6360, 1200, 375);  // OK
        ASSERT_TRUE(x_.WaitGone("frmWeather", 20s)) << "the weather editor stays after OK";
        ASSERT_TRUE(x_.WaitFocus("frmMain", 10s));
    }
    // A fan/thermostat schedule, a space and a system of the space: what a design run needs.
    void OneSystem() {
        ASSERT_NO_FATAL_FAILURE(WeatherCity());
        ASSERT_NO_FATAL_FAILURE(OfficeSystem());
    }
    // The system's design reports: the report rows `rows` clicked (a tick given or taken)
    // and "Print without preview" when `print`, then Generate.
    void DesignReports(const std::vector<int>& rows, bool print, const std::string& shot) {
        std::optional<XWindowInfo> options;
        ASSERT_NO_FATAL_FAILURE(OpenReportOptions(2, "r", options));
        for (int row : rows) {
            x_.ClickIn(*options, kTickX, ReportRowY(row));
            x_.Handled();
        }
        if (print) {
            x_.ClickIn(*options, kTickX, kPrintWithoutPreviewY);
            x_.Handled();
        }
        Shot("frmReportOptions", shot);
        ClickButton(*options, 8700, 6600, 1300, 400);  // Generate
    }
    // The run's progress window, cancelled with `how` (Escape, or a click on Cancel): it
    // goes, and no message box, no viewer follows; the main window has the keys again.
    void CancelledQuietly(bool escape, const std::string& shot) {
        auto progress = x_.WaitSettled("frmProgress", 60s);
        if (!progress) DumpWindows("no-progress-" + shot);
        ASSERT_TRUE(progress) << "no progress window: " << ErrorLog();
        EXPECT_EQ(progress->title.rfind("Calculation In Progress", 0), 0u) << progress->title;
        Shot("frmProgress", shot);
        if (escape) {
            ASSERT_TRUE(x_.WaitFocus("frmProgress", 10s)) << "the progress window has no keys";
            x_.Key("Escape");
        } else {
            ClickButton(*progress, kCancelLeft, kCancelTop, kCancelWidth, kCancelHeight);
        }
        if (!x_.WaitGone("frmProgress", 20s)) {
            DumpWindows("stays-progress-" + shot);
            FAIL() << (escape ? "Escape" : "Cancel") << " left the run going";
        }
        if (x_.ShowsAfterInput("MsgBox")) {
            DumpWindows("box-after-cancel-" + shot);
            ADD_FAILURE() << "a message box after the user's Cancel";
            x_.Key("Return");
        }
        EXPECT_FALSE(x_.ShowsAfterInput("frmReport")) << "a viewer opened after Cancel";
        EXPECT_TRUE(x_.WaitFocus("frmMain", 10s)) << "the main window does not get the keys";
    }
};

}  // namespace

// A design run made long (each step of the calculation waits a while) is cancelled in its
// "Calculation In Progress" window, once by Escape and once by the Cancel button: each ends
// without a message box. Then three design reports printed without preview, where no
// printer is installed: one folder is asked for, once, and each report is written there as a
// PDF file named after the report and the system.
TEST_F(ThirdHour, ACancelledRunEndsQuietlyAndAPrintedSetIsOneStep) {
    extraEnv_["M44K_TEST_CALCULATION_PAUSE_MS"] = "1500";
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    ASSERT_NO_FATAL_FAILURE(OneSystem());

    ASSERT_NO_FATAL_FAILURE(DesignReports({0}, false, "t1-options.png"));
    ASSERT_NO_FATAL_FAILURE(CancelledQuietly(true, "t1-progress-escape.png"));
    // The options keep the report ticked at the last run.
    ASSERT_NO_FATAL_FAILURE(DesignReports({}, false, "t1-options-again.png"));
    ASSERT_NO_FATAL_FAILURE(CancelledQuietly(false, "t1-progress-cancel.png"));

    // The first report still ticked, the next two ticked with it, printed without preview.
    const fs::path folder = fs::path(temp_.Str()) / "printed";
    fs::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(DesignReports({1, 2}, true, "t1-options-print.png"));
    // The run goes on through its calculation (a few slowed steps) before it asks.
    auto dialog = x_.WaitFocusTitled("Print to PDF Files", std::chrono::minutes(2));
    if (!dialog) DumpWindows("no-folder-dialog");
    ASSERT_TRUE(dialog) << "the printed set asked for no folder: " << ErrorLog();
    x_.Handled();
    x_.Key("a", "Control");
    x_.TypeText(folder.string());
    x_.Key("Return");
    // The set is written, then said in one box.
    auto box = x_.WaitWindow("MsgBox", 60s);
    if (!box) DumpWindows("no-printed-box");
    ASSERT_TRUE(box) << "the printed set ended without a word";
    EXPECT_FALSE(x_.ShowsTitledAfterInput("Print to PDF File")) << "a report asked again";
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Return", "t1-printed.png"));
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files.insert(e.path().filename());
    EXPECT_EQ(files, (std::set<std::string>{"Air System Sizing Summary - Office VAV.pdf",
                                            "Zone Sizing Summary - Office VAV.pdf",
                                            "Air System Design Load Summary - Office VAV.pdf"}))
        << "the files are not named after their reports";
    EXPECT_FALSE(x_.ShowsAfterInput("frmReport")) << "a viewer opened for a printed set";

    // The system is designed now: the space's lighting edited, its OK marks the system's
    // design out of date and closes the editor at once, as every other OK does: the editor
    // is gone as soon as the program has handled the click, with no box before it goes.
    OpenProjectRow(1);
    const XWindowInfo w = OpenNewItem("frmSpace", 1);
    ASSERT_NE(w.id, 0u);
    x_.ClickIn(w, 96, 15);  // Internals
    x_.Handled();
    TypeInto(w, 160, 87, "1.0");  // Overhead Lighting: Wattage
    x_.Key("Tab");
    x_.Handled();
    x_.ClickIn(w, 388, 416);
    EXPECT_FALSE(x_.ShowsAfterInput("frmSpace")) << "the space editor stays after its OK";
    EXPECT_FALSE(x_.ShowsAfterInput("MsgBox")) << "the space editor's OK asks something";
    ASSERT_TRUE(x_.WaitGone("frmSpace", 20s));
}

// A February maximum of 999 typed into the Design Temperatures grid is put back; the
// editor's status bar says so, where the user of the dialog looks.
TEST_F(ThirdHour, AWeatherGridRefusalIsSeenInTheStatusBar) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    OpenProjectRow(0);
    const XWindowInfo w = OpenNewItem("frmWeather");
    ASSERT_NE(w.id, 0u);
    x_.ClickIn(w, kTemperaturesTabX, 12);  // Design Temperatures
    x_.Handled();
    // The monthly grid: its February row, Max dry bulb column.
    x_.ClickIn(w, kMaxMinX, kFebruaryY);
    x_.Handled();
    const int barY = Px(6900);
    const std::string limits = x_.PixelsIn(w, 4, barY + 4, 400, 16);
    Shot("frmWeather", "t2-weather-limits.png");
    x_.Type("999");
    x_.Key("Return");
    x_.Handled();
    Shot("frmWeather", "t2-weather-refused.png");
    EXPECT_TRUE(x_.WaitUntil([&] { return x_.PixelsIn(w, 4, barY + 4, 400, 16) != limits; }, 20s))
        << "the status bar says nothing of the refused value";
    EXPECT_FALSE(x_.ShowsAfterInput("MsgBox")) << "the grid refuses with a box";
}

// A second new fan/thermostat schedule, straight after the first: a drag over its
// Assignments grid selects the cells at once.
TEST_F(ThirdHour, ANewFanSchedulesAssignmentsGridTakesADragAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    for (const char* name : {"Fans A", "Fans B"}) {
        SCOPED_TRACE(name);
        const XWindowInfo w = NewScheduleEditor(name, true);
        ASSERT_NE(w.id, 0u);
        x_.ClickIn(w, kAssignmentsTabX, 15);  // Assignments
        x_.Handled();
        // The grid's cells right of its day names and below its months (the grid at 120,
        // 120 of its frame, the frame at 120, 360 of the window): January to June of the
        // first rows.
        const int left = Px(240 + 1080) + 4, top = Px(480 + 300) + 4;
        const std::string before = x_.PixelsIn(w, left, top, 120, 40);
        x_.Drag(w.x + left + 6, w.y + top + 6, w.x + left + 100, w.y + top + 30);  // screen
        x_.Handled();
        Shot("frmSchedule", std::string("t3-assignments-") + name + ".png");
        EXPECT_TRUE(x_.WaitUntil([&] { return x_.PixelsIn(w, left, top, 120, 40) != before; }, 20s))
            << "the drag selected nothing in the Assignments grid";
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSchedule", 264, 352));
    }
}

}  // namespace m44::qzt::testing
