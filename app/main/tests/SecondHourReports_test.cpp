// Reports in the real program under a window manager, by X input only: an hour typed into a
// schedule's profile is the hour its input report prints, the hourly simulation report runs
// the days its "from" and "to" boxes name, and a run printed without preview ends at the
// Cancel of its folder dialog.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/main/tests/JourneyFixture.h"

namespace m44::qzt::testing {
namespace {

// Window pixels of the report options of an air system's simulation (twips of its layout
// / 15): the report rows' tick boxes, the hourly report's from and to boxes (a month list,
// then a day box) and "Print without preview".
constexpr int kTickX = 14;
int ReportRowY(int row) { return Px(120 + 360 * row) + 8; }
const int kMonthX = Px(8550 + 700), kDayX = Px(8550 + 1460 + 250);
const int kHourlyFromY = Px(480 + 157), kHourlyToY = Px(840 + 157);
const int kPrintWithoutPreviewY = Px(6300) + 8;

// The dates named after "Results for " in the hourly tables' titles ("Hourly Air System
// Simulation Results for Monday, July 15"), each once, in the order met.
std::vector<std::string> TableDates(const std::string& words) {
    static const std::regex title(R"(Results\s+for\s+[A-Za-z]+,\s+([A-Za-z]+\s+\d+))");
    std::vector<std::string> dates;
    for (std::sregex_iterator it(words.begin(), words.end(), title), end; it != end; ++it) {
        std::string d = std::regex_replace((*it)[1].str(), std::regex(R"(\s+)"), " ");
        if (std::find(dates.begin(), dates.end(), d) == dates.end()) dates.push_back(d);
    }
    return dates;
}

}  // namespace

class SecondHourReports : public Journey {
  protected:
    // A list of a dialog opened with a click on its arrow; once its drop-down is shown (a window of
    // its own), the entry that begins with `text` is taken by its letters, or with an empty `text`
    // the entry after the one shown. Waiting for the drop-down keeps the keys from the dialog,
    // whose default button Enter would press, on a busy machine.
    void Pick(const XWindowInfo& w, int x, int y, const std::string& text) {
        std::set<unsigned long> before;
        for (const auto& o : x_.Windows()) before.insert(o.id);
        x_.ClickIn(w, x, y);
        const bool open = x_.WaitUntil(
            [&] {
                for (const auto& o : x_.Windows())
                    if (!before.count(o.id) && o.width > 40 && o.height >= 10) return true;
                return false;
            },
            10s);
        ASSERT_TRUE(open) << "the list at " << x << ", " << y << " did not drop down";
        x_.Handled();
        if (text.empty())
            x_.Key("Down");
        else
            x_.Type(text);
        x_.Key("Return");
        x_.Handled();
    }

    // A city picked from the design lists and the simulation year `file` (the installed
    // Chicago year by default) chosen by its name; the editor, opened anew on the converted
    // year, saved with OK.
    void WeatherWithASimulationYear(const std::string& file = "Chicago_O_Hare_Illinois.hw1",
                                    const std::string& shot = {}) {
        OpenProjectRow(0);
        const XWindowInfo w = OpenNewItem("frmWeather");
        ASSERT_NE(w.id, 0u);
        const int pageX = 17, pageY = 36;
        for (const auto& [left, top] : {std::pair{1200, 120}, {4800, 120}, {1200, 540}}) {
            // A click on the list's arrow (the city's list takes typing too).
            ASSERT_NO_FATAL_FAILURE(Pick(w, pageX + Px(left + 2400) - 8, pageY + Px(top) + 10, ""));
            x_.Handled();
        }
        WaitTitleStarting("frmWeather", "Weather Properties - [");
        ASSERT_NO_FATAL_FAILURE(OpenSelectCity(w));
        x_.TypeText(file);
        x_.Key("Return");
        ASSERT_NO_FATAL_FAILURE(WeatherEditorBackAndSaved(shot));
    }

    // The systems' list's first system, Reports > Print/View Simulation Data: the options
    // set by `choose` (window pixels of the dialog), then Generate.
    void SimulationOptions(const std::function<void(const XWindowInfo&)>& choose,
                           const std::string& shot) {
        std::optional<XWindowInfo> options;
        ASSERT_NO_FATAL_FAILURE(OpenReportOptions(2, "s", options));
        choose(*options);
        Shot("frmReportOptions", shot);
        ClickButton(*options, 8700, 6600, 1300, 400);  // Generate
    }
};

// Hour 9 and hour 10 of a fractional profile typed as values (a click in the caption band
// above hour 9 chooses it; the "Hour 9:" field under the axis shows the digits typed; Enter
// takes the value and moves to the next hour): the schedule's input report prints 37 and 62
// there and the template's 100 in every other hour.
TEST_F(SecondHourReports, HoursTypedIntoAProfileReadBackInItsInputReport) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    OpenLibraryRow(0);
    {
        const XWindowInfo w = OpenNewItem("frmSchedule");
        ASSERT_NE(w.id, 0u);
        TypeInto(w, 208, 55, "Typed Hours", "frmSchedule");
        x_.ClickIn(w, 137, 15);  // Hourly Profiles
        x_.Handled();
        x_.ClickIn(w, 355, 72);  // profile 1's thumbnail
        x_.Handled();
        // The enlarged profile: 24 bars across (8, 64)-(294, 296), its caption band the top
        // 16 pixels; the "Hour n:" field under the hour axis.
        auto hourX = [](int h) { return 8 + (2 * h + 1) * 286 / 48; };
        x_.ClickIn(w, hourX(9), 72);
        x_.Handled();
        // The field shows the hour's value, then the digits as they are typed.
        auto field = [&] { return x_.PixelsIn(w, 8, 284, 80, 12); };
        const std::string shown = field();
        x_.Type("3");
        x_.Handled();
        EXPECT_TRUE(field() != shown) << "the Hour field does not show the typed digit";
        x_.Type("7");
        x_.Key("Return");
        x_.Handled();
        x_.Type("62");
        x_.Key("Return");
        x_.Handled();
        Shot("frmSchedule", "r1-typed-hours.png");
        ASSERT_NO_FATAL_FAILURE(OkCloses(w, "frmSchedule", 264, 352));
    }
    ASSERT_NO_FATAL_FAILURE(Menu("r", "i"));
    auto viewer = x_.WaitWindow("frmReport", 60s);
    ASSERT_TRUE(viewer) << "no report viewer: " << ErrorLog();
    ASSERT_NO_FATAL_FAILURE(ViewerSettled(viewer, "r1-typed-hours-report.png"));
    const std::string words = PrintedWords(temp_.Str() + "/typed.pdf");
    ASSERT_NO_FATAL_FAILURE(CloseViewer(*viewer));

    // The profile's rows between the schedule's heading and the assignments: the hour row
    // ("00" to "23") and the value row; the typed values lie above 23, so the values are the
    // numbers other than two-digit hours.
    const std::size_t at = words.find("Typed Hours (Fractional)");
    ASSERT_NE(at, std::string::npos) << "the report holds: " << words;
    const std::size_t end = words.find("Assignments:", at);
    ASSERT_NE(end, std::string::npos) << words.substr(at);
    std::istringstream in(words.substr(at, end - at));
    std::vector<std::string> read, expected(24, "100");
    expected[9] = "37";
    expected[10] = "62";
    std::string word;
    while (in >> word)
        if (std::regex_match(word, std::regex(R"(\d+)")) &&
            !(word.size() == 2 && std::stoi(word) <= 23))
            read.push_back(word);
    EXPECT_EQ(read, expected) << "hours 00-23: " << words.substr(at, end - at);
}

// A system simulated for the hourly report of July 15 to July 16 (the month chosen from the
// list right of "Hourly results from:", its day typed beside it, and the same for "to:"):
// the report holds those two days and no other. Then three reports printed without preview
// where no printer is installed: Cancel in the one "Print to PDF Files" dialog ends the
// run, with no further dialog and no viewer.
TEST_F(SecondHourReports, TheHourlyReportRunsItsChosenDaysAndCancelEndsAPrintedRun) {
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    ASSERT_NO_FATAL_FAILURE(WeatherWithASimulationYear());
    // A fractional schedule (the template's full day) for the space's lights, equipment
    // and people, and a fan/thermostat schedule for the system's thermostats.
    ASSERT_NO_FATAL_FAILURE(OfficeSystem());

    // ---- the hourly report's days ----
    ASSERT_NO_FATAL_FAILURE(SimulationOptions(
        [&](const XWindowInfo& o) {
            x_.ClickIn(o, kTickX, ReportRowY(2));  // Hourly Simulation Results
            x_.Handled();
            Pick(o, kMonthX, kHourlyFromY, "July");
            TypeInto(o, kDayX, kHourlyFromY, "15");
            Pick(o, kMonthX, kHourlyToY, "July");
            TypeInto(o, kDayX, kHourlyToY, "16");
        },
        "r2-hourly-days.png"));
    // The simulation runs first, with its progress shown.
    std::optional<XWindowInfo> viewer;
    ASSERT_TRUE(x_.WaitUntil(
        [&] {
            viewer = x_.Shown("frmReport");
            return viewer || x_.Shown("MsgBox");
        },
        std::chrono::minutes(2)))
        << "no report viewer: " << ErrorLog();
    if (!viewer) DumpWindows("hourly-box");  // the box's picture says why
    ASSERT_TRUE(viewer) << "a message box instead of the report";
    ASSERT_NO_FATAL_FAILURE(ViewerSettled(viewer, "r2-hourly-report.png"));
    const std::string words = PrintedWords(temp_.Str() + "/hourly.pdf");
    ASSERT_NO_FATAL_FAILURE(CloseViewer(*viewer));
    EXPECT_EQ(TableDates(words), (std::vector<std::string>{"July 15", "July 16"}))
        << "the report holds: " << words.substr(0, 3000);

    // ---- printed without preview: Monthly and Daily ticked beside the Hourly kept ----
    ASSERT_NO_FATAL_FAILURE(SimulationOptions(
        [&](const XWindowInfo& o) {
            for (int row : {0, 1}) {
                x_.ClickIn(o, kTickX, ReportRowY(row));
                x_.Handled();
            }
            x_.ClickIn(o, kTickX, kPrintWithoutPreviewY);
            x_.Handled();
        },
        "r3-print-without-preview.png"));
    // The set asks once for the folder of its PDF files.
    auto dialog = x_.WaitFocusTitled("Print to PDF Files", 60s);
    if (!dialog) DumpWindows("no-pdf-dialog");
    ASSERT_TRUE(dialog) << "the printed run asked for no PDF folder: " << ErrorLog();
    x_.Handled();
    x_.Key("Escape");
    // Cancel ends the run: the dialog goes, and no report asks after it.
    const bool gone = x_.WaitUntil(
        [&] {
            for (const auto& w : x_.Windows())
                if (w.title == "Print to PDF Files") return false;
            return true;
        },
        10s);
    EXPECT_TRUE(gone) << "the PDF folder dialog is still shown after Cancel: the run went on";
    if (gone) {
        EXPECT_FALSE(x_.ShowsTitledAfterInput("Print to PDF File"))
            << "the run went on to a report's own dialog after Cancel";
        EXPECT_FALSE(x_.ShowsTitledAfterInput("Print to PDF Files")) << "it asked again";
    }
    EXPECT_FALSE(x_.ShowsAfterInput("frmReport")) << "a viewer opened after Cancel";
    EXPECT_TRUE(x_.WaitFocus("frmMain", 10s)) << "the main window does not get the keys back";
}

// A measured EPW year of the user's own chosen in Select City by its path: the program
// converts it into the installation's Weather folder under its station's name and takes it
// as the simulation weather, and the simulation weather summary names the station.
TEST_F(SecondHourReports, AnEpwYearChosenInSelectCityBecomesTheSimulationWeather) {
    const std::string epw = temp_.Str() + "/ohare.epw";
    ASSERT_EQ(
        std::system(("gzip -dc '" + std::string(M44_ITEMS_DATA_DIR) +
                     "/measured/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw.gz' > '" + epw + "'")
                        .c_str()),
        0);
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash());
    ASSERT_NO_FATAL_FAILURE(WeatherWithASimulationYear(epw, "e1-weather-epw.png"));
    EXPECT_TRUE(std::filesystem::exists(root_ + "/Weather/Chicago_Ohare_Intl_Ap_IL.hw1"))
        << "the year was not converted into the Weather folder";
    // Reports > Print/View Weather Data: the simulation weather summary alone (the fifth
    // row), generated and printed.
    SelectFirstItemOf(0);
    x_.Key("r", "Alt");
    x_.Handled();
    x_.Key("Return");
    auto options = x_.WaitSettled("frmReportOptions", 20s);
    ASSERT_TRUE(options) << "no report options";
    x_.Handled();
    x_.ClickIn(*options, kTickX, ReportRowY(4));
    x_.Handled();
    Shot("frmReportOptions", "e2-weather-options.png");
    ClickButton(*options, 8700, 6600, 1300, 400);  // Generate
    ASSERT_TRUE(x_.WaitWindow("frmReport", 60s)) << "no report viewer: " << ErrorLog();
    ASSERT_TRUE(x_.WaitSettled("frmReport", 10s));
    x_.Handled();
    Shot("frmReport", "e3-weather-summary.png");
    const std::string words = PrintedWords(temp_.Str() + "/weather-summary.pdf");
    for (const char* shown : {"Simulation Weather Summary", "Chicago Ohare Intl Ap", "TMY3"})
        EXPECT_NE(words.find(shown), std::string::npos) << shown << " not in:\n" << words;
    EXPECT_EQ(words.find("SYNTHETIC"), std::string::npos) << words;
}

}  // namespace m44::qzt::testing
