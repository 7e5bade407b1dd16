// What the user types into the number boxes of the real program, on a private X display with
// real mouse and key input: an electric rate's flat price typed over the shown number, a
// number refused as a currency, letters refused in a number box, the readable red of an
// invalid box, and a project whose data files were damaged refused at the next start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "app/main/tests/FreshDesktop.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Twips of the declared layouts to pixels of the Qt view.
int Px(int twips) { return twips / 15; }

// The colours a text box's background is drawn with.
constexpr unsigned long kWhite = 0xFFFFFF;
constexpr unsigned long kInvalid = 0xFF9A9A;  // the readable red of an invalid entry

// A rectangle of a window, in the window's pixels.
struct Box {
    int x, y, w, h;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// Places in the windows, from their declared layouts (twips): a control's place is the sum
// of its containers' places.
// The rate editor: SSTab1 (120,120), its page frame (120,420), the General frame (120,120).
constexpr int kRateGeneralX = 120 + 120 + 120, kRateGeneralY = 120 + 420 + 120;
const Box kCurrency{Px(kRateGeneralX + 1800), Px(kRateGeneralY + 720), Px(1200), Px(315)};
const Box kFlatPrice{Px(kRateGeneralX + 1800), Px(kRateGeneralY + 3120), Px(1500), Px(315)};
// The weather editor: SSTab1 (120,120), the design page (120,420), the latitude box.
const Box kLatitude{Px(120 + 120 + 120 + 2460), Px(120 + 420 + 1020), Px(900), Px(285)};

// Every text of every row of every table of a database file.
std::string AllText(const std::string& path) {
    std::string out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& t : tables) {
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                if (const unsigned char* v = sqlite3_column_text(st, c))
                    out += reinterpret_cast<const char*>(v) + std::string("\n");
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace

class DesktopInput : public FreshDesktopTest {
  protected:
    void TearDown() override {
        if (HasFailure() && x_) DumpWindows("input-failure");
        DesktopSessionTest::TearDown();
    }

    // Opens the first row of a category's list (the new item, or the weather) by a click on
    // the category in the tree and a double click on the row.
    void OpenFirstRow(int treeRow) {
        auto main = x_->WaitSettled("frmMain", 5s);
        ASSERT_TRUE(main);
        x_->Click(main->x + kTreeX, main->y + kTreeTop + treeRow * kTreeRowH + kTreeRowH / 2);
        x_->Handled();
        x_->Click(main->x + kListX, main->y + kListFirstRowY, 1, true);
        x_->Handled();
    }
    // Starts the program on an untitled project and opens its weather.
    void StartIntoTheWeather(std::optional<XWindowInfo>& weather) {
        ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
        ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
        x_->Handled();
        ASSERT_NO_FATAL_FAILURE(OpenFirstRow(kWeatherRow));
        weather = x_->WaitSettled("frmWeather", 5s);
        ASSERT_TRUE(weather) << "no weather editor";
        x_->Handled();
    }
    // Selects all of a text box's text with the keyboard and types over it.
    void TypeOver(const XWindowInfo& w, const Box& b, const std::string& text) {
        x_->Click(w.x + b.cx(), w.y + b.cy());
        x_->Handled();
        x_->Key("a", "Control");
        x_->TypeText(text);
        x_->Handled();
    }
    // The background of a box, read from the screen (a few pixels in from its frame and
    // away from its text at the right).
    unsigned long Background(const XWindowInfo& w, const Box& b) {
        return x_->CommonColourIn(w, b.x + 3, b.y + 3, b.w - 6, b.h - 6);
    }
    // Waits until the box shows this background (what the user is to see), or the time is up.
    bool ShowsBackground(const XWindowInfo& w, const Box& b, unsigned long colour) {
        return x_->WaitUntil([&] { return Background(w, b) == colour; }, 20s);
    }
    void Save(const std::string& name) {
        ASSERT_TRUE(x_->WaitFocus("frmMain", 5s));
        x_->Key("s", "Control");
        ASSERT_TRUE(x_->WaitWindow("frmSaveProjectAs", 5s)) << "no Save As";
        ASSERT_TRUE(x_->WaitFocus("frmSaveProjectAs", 5s));
        x_->Type(name);
        x_->Key("Return");
        ASSERT_TRUE(x_->WaitWindow("MsgBox", 5s)) << "no confirmation of the save";
        ASSERT_TRUE(x_->WaitFocus("MsgBox", 5s));
        x_->Key("Return");
        ASSERT_TRUE(x_->WaitGone("MsgBox", 5s));
        ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [" + name + "]", 5s));
    }
    void ExitProgram() {
        ASSERT_NO_FATAL_FAILURE(Menu("p", "x"));
        const auto code = x_->WaitExit(pid_, 10s);
        ASSERT_TRUE(code) << "the program did not end after Exit";
        EXPECT_EQ(*code, 0) << ReadErrorLog();
        pid_ = -1;
    }
    // The project folder of a saved project (where its files are kept between sessions).
    fs::path ProjectFolder(const std::string& name) const {
        for (const auto& e : fs::recursive_directory_iterator(root_))
            if (e.is_directory() && e.path().filename() == name) return e.path();
        return {};
    }

    // The main window's tree rows and the item list's first row (pixels in the window):
    // the tree lies at (0, 420) twips under the menu bar, its rows one text line apart.
    static constexpr int kMenuBarH = 0;
    static constexpr int kTreeX = 100, kTreeTop = 43 + kMenuBarH, kTreeRowH = 18;
    static constexpr int kListX = 2040 / 15 + 60, kListFirstRowY = 66 + kMenuBarH;
    // Rows of the tree as a new project shows it.
    static constexpr int kWeatherRow = 1, kElectricRatesRow = 16;
};

// An electric rate's flat price and currency typed as a user types them, the rate saved
// with the project and read back from its file.
TEST_F(DesktopInput, AnElectricRateTakesTheTypedPriceAndCurrency) {
    ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
    x_->Handled();
    auto main = x_->WaitSettled("frmMain", 5s);
    ASSERT_TRUE(main);
    EXPECT_TRUE(x_->Screenshot(*main, (shots_ / "input-main.png").string()));

    // A new electric rate.
    ASSERT_NO_FATAL_FAILURE(OpenFirstRow(kElectricRatesRow));
    auto rate = x_->WaitSettled("frmUtilityRate", 5s);
    ASSERT_TRUE(rate) << "no rate editor";
    x_->Handled();
    EXPECT_TRUE(x_->Screenshot(*rate, (shots_ / "input-rate.png").string()));

    // Select all and type: the number replaces the shown one (it became "0.120.00000").
    TypeOver(*rate, kFlatPrice, "0.12");
    EXPECT_TRUE(ShowsBackground(*rate, kFlatPrice, kWhite)) << "0.12 is a number";
    // A malformed number is marked at once, in a red its text reads on.
    TypeOver(*rate, kFlatPrice, "0.12.5");
    EXPECT_TRUE(x_->Screenshot(*rate, (shots_ / "input-rate-malformed.png").string()));
    EXPECT_TRUE(ShowsBackground(*rate, kFlatPrice, kInvalid)) << "marked while typing";
    TypeOver(*rate, kFlatPrice, "0.12");
    EXPECT_TRUE(ShowsBackground(*rate, kFlatPrice, kWhite));

    // A number is no currency: its keys are refused, so "USD" stays "USD" (it became
    // "USD0." and then labelled the prices "USD0./kWh").
    TypeOver(*rate, kCurrency, "USD");
    x_->Key("End");
    x_->TypeText("0.12");
    x_->Handled();
    EXPECT_TRUE(x_->Screenshot(*rate, (shots_ / "input-rate-currency.png").string()));
    EXPECT_TRUE(ShowsBackground(*rate, kCurrency, kWhite));
    x_->Key("Return");  // OK is the editor's default button
    ASSERT_TRUE(x_->WaitGone("frmUtilityRate", 5s))
        << "OK did not take the typed price and currency";

    ASSERT_NO_FATAL_FAILURE(Save("Rates"));
    const fs::path folder = ProjectFolder("Rates");
    ASSERT_FALSE(folder.empty()) << "no project folder";
    const std::string stored = AllText((folder / "QZT42ERT.DAT").string());
    EXPECT_NE(stored.find("\"FlatPrice\":0.12"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"Currency\":\"USD\""), std::string::npos) << stored;
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

// A state typed into the weather's Location key by key with the real keyboard, the list's
// completion showing as it goes, taken with Tab and saved with Enter: the state as typed
// ("New Jersey", once stored "New Jerseyy"), with the first of its cities.
TEST_F(DesktopInput, AStateTypedIntoTheWeathersLocationIsStoredAsTyped) {
    std::optional<XWindowInfo> weather;
    ASSERT_NO_FATAL_FAILURE(StartIntoTheWeather(weather));
    // The region picked from its list with the keys: its first entry of that name.
    const Box region{Px(120 + 120 + 1200), Px(120 + 420 + 120), Px(2400), Px(315)};
    const Box location{Px(120 + 120 + 4800), Px(120 + 420 + 120), Px(2400), Px(315)};
    x_->Click(weather->x + region.cx(), weather->y + region.cy());
    x_->Handled();
    x_->TypeText("United States");
    x_->Key("Return");
    x_->Handled();
    TypeOver(*weather, location, "New Jersey");
    x_->Handled();
    EXPECT_TRUE(x_->Screenshot(*weather, (shots_ / "input-weather-state.png").string()));
    // Tab goes on to the state's cities, Enter presses OK (Tab once went to Cancel, and
    // Enter there threw the typing away).
    x_->Key("Tab");
    x_->Handled();
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitGone("frmWeather", 5s)) << "Enter did not close the editor";
    ASSERT_NO_FATAL_FAILURE(Save("States"));
    const fs::path folder = ProjectFolder("States");
    ASSERT_FALSE(folder.empty()) << "no project folder";
    // The project's weather, wherever in its folder the program keeps it.
    std::string stored;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            stored += AllText(e.path().string()) + m44::testing::ReadBytes(e.path());
    EXPECT_NE(stored.find("New Jersey"), std::string::npos) << "the typed state was not stored";
    EXPECT_NE(stored.find("Atlantic City Intl"), std::string::npos) << "nor its first city";
    EXPECT_EQ(stored.find("New Jerseyy"), std::string::npos) << "stored a letter longer";
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

// Letters in the weather's latitude are refused: marked, never shown as 0, and OK says so.
TEST_F(DesktopInput, LettersInANumberBoxAreRefused) {
    // The weather's latitude: letters are refused, never shown as 0.
    std::optional<XWindowInfo> weather;
    ASSERT_NO_FATAL_FAILURE(StartIntoTheWeather(weather));
    EXPECT_TRUE(x_->Screenshot(*weather, (shots_ / "input-weather.png").string()));
    const Box latitude = kLatitude;
    TypeOver(*weather, latitude, "abc");
    EXPECT_TRUE(ShowsBackground(*weather, latitude, kInvalid)) << "letters are marked while typing";
    x_->Key("Tab");
    x_->Handled();
    EXPECT_TRUE(x_->Screenshot(*weather, (shots_ / "input-weather-letters.png").string()));
    EXPECT_EQ(Background(*weather, latitude), kInvalid)
        << "letters were taken as a number (shown as 0.0)";
    // OK refuses with a message and the editor stays.
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitWindow("MsgBox", 5s)) << "OK said nothing";
    ASSERT_TRUE(x_->WaitFocus("MsgBox", 5s));
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitGone("MsgBox", 5s));
    EXPECT_TRUE(x_->ShowsAfterInput("frmWeather")) << "the editor closed";
    x_->Key("Escape");
    ASSERT_TRUE(x_->WaitGone("frmWeather", 5s));

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

// A project whose index and rate files lost their first 8 KB between two sessions: the next
// start names the damaged file, opens an untitled project instead and changes no file.
TEST_F(DesktopInput, ADamagedProjectIsNamedAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
    x_->Handled();
    ASSERT_NO_FATAL_FAILURE(OpenFirstRow(kElectricRatesRow));
    ASSERT_TRUE(x_->WaitWindow("frmUtilityRate", 5s)) << "no rate editor";
    x_->Handled();
    x_->Key("Return");  // the default rate, saved as it is
    ASSERT_TRUE(x_->WaitGone("frmUtilityRate", 5s));
    ASSERT_NO_FATAL_FAILURE(Save("Rates"));
    const fs::path folder = ProjectFolder("Rates");
    ASSERT_FALSE(folder.empty()) << "no project folder";
    ASSERT_NO_FATAL_FAILURE(ExitProgram());

    // Between sessions the index and the rate file lose their first 8 KB.
    std::map<std::string, std::string> before;
    for (const char* f : {"QZT42INX.MDB", "QZT42ERT.DAT"}) {
        std::fstream file(folder / f, std::ios::in | std::ios::out | std::ios::binary);
        const std::string junk(8192, '\xA5');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) before[e.path().string()] = m44::testing::ReadBytes(e.path());

    ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
    auto list = x_->WaitSettled("frmSelect", 10s);
    ASSERT_TRUE(list) << "no Open Project at the second start";
    x_->Handled();
    x_->Click(list->x + Px(7380 + 600), list->y + Px(420 + 175));  // Open
    ASSERT_TRUE(x_->WaitTitle("MsgBox", "Open Project", 5s))
        << "the damaged project opened without a word";
    auto box = x_->WaitWindow("MsgBox", 20s);
    ASSERT_TRUE(box);
    EXPECT_TRUE(x_->Screenshot(*box, (shots_ / "input-damaged.png").string()));
    ASSERT_TRUE(x_->WaitFocus("MsgBox", 5s));
    x_->Key("Return");
    ASSERT_TRUE(x_->WaitGone("MsgBox", 5s));
    EXPECT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 5s))
        << "the damaged project is not the open one";
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) after[e.path().string()] = m44::testing::ReadBytes(e.path());
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(after[name] == bytes) << name << " was changed";
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

}  // namespace m44::qzt::testing
