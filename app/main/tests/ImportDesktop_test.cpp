// Import Data of the real program under a window manager, driven by mouse and keys alone:
// a schedule and a wall of a second project chosen in "Select Data to Import" (a category by
// a click and the arrow keys, an item ticked with a click, another with the space bar),
// imported, and the project saved with them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/core/ItemObjects.h"
#include "app/main/tests/XSession.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/InputDataObject.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::testing {

using namespace std::chrono_literals;
using forms::testing::FormDriver;

namespace {

int Px(int twips) { return twips / 15; }
// The project list's header and rows, pixels.
constexpr int kHeader = 19, kRow = 18;

// The names of a project's index table `table`.
std::set<std::string> Names(const std::filesystem::path& project, const std::string& table) {
    std::set<std::string> out;
    auto db = db::OpenDatabase((project / "QZT42INX.MDB").string());
    auto rs = db->OpenRecordset("SELECT szName FROM " + table);
    for (; !rs->Eof(); rs->MoveNext()) out.insert(Trim(rs->Get("szName").AsText()));
    rs->Close();
    db->Close();
    return out;
}

}  // namespace

class ImportDesktop : public DesktopSessionTest<MainWindowTest> {
  protected:
    void SetUp() override {
        DesktopSessionTest::SetUp();
        if (IsSkipped()) return;
        if (!x_->HasWindowManager())
            GTEST_SKIP() << "openbox is not installed (scripts/bootstrap installs it)";
        KeepPicturesIn("import-screens");
        std::filesystem::create_directories(base + "/tmp");
    }
    void TearDown() override {
        if (HasFailure() && x_) x_->SaveWindowPictures(shots_, "failed", true);
        DesktopSessionTest::TearDown();
    }
    std::string Errors() const {
        std::ifstream f(base + "/qzt42-errors.txt");
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Saves the open project under `name` headless; its folder.
    std::string SaveAs(const std::string& name) {
        SaveProjectAs(name);
        return state->PDS().Project()->JobPath();
    }
    void Item(int category, const std::string& name) {
        auto o = MakeDataObject(*state, category);
        ASSERT_TRUE(o->New());
        o->SetName(name);
        ASSERT_TRUE(SaveItem(*o, category));
        CloseObjectDatabase(*o);
    }
    void Key(const std::string& key, const std::string& modifier = {}) {
        x_->Key(key, modifier);
        x_->Handled();
    }
    void ClickIn(const XWindowInfo& w, int x, int y) {
        x_->ClickIn(w, x, y);
        x_->Handled();
    }
};

TEST_F(ImportDesktop, AScheduleAndAWallOfAnotherProjectImportedByMouseAndKeys) {
    // The second project, with two schedules and two walls; then the project worked on.
    Start();
    for (const char* name : {"Lobby hours", "Night setback"}) Item(8, name);
    for (const char* name : {"Brick cavity", "Curtain wall"}) Item(9, name);
    const std::string source = SaveAs("Source");
    Driver().ChooseMenu("mnuProjectNew");
    const std::string target = SaveAs("Target");
    Main().SaveConfigData = false;
    program.reset();
    state.reset();
    ui.reset();
    ASSERT_NE(source, target);

    const std::map<std::string, std::string> env = {
        {"M44K_ROOT", root},        {"XDG_CONFIG_HOME", config}, {"HOME", base},
        {"QT_QPA_PLATFORM", "xcb"}, {"TMPDIR", base + "/tmp"},   {"XDG_RUNTIME_DIR", ""}};
    pid_ = x_->Launch(M44_QZT42_PROGRAM, {}, env, {}, base + "/qzt42-errors.txt");
    auto splash = x_->WaitWindow("frmSplash", 20s);
    ASSERT_TRUE(splash) << "no splash: " << Errors();
    splash = x_->WaitSettled("frmSplash", 5s);
    ASSERT_TRUE(splash);
    x_->Click(splash->x + Px(6720 + 600), splash->y + Px(4020 + 187));
    ASSERT_TRUE(x_->WaitGone("frmSplash", 5s));
    // The project list at the start: Target, the second row (below the header), chosen
    // with a click and opened with Enter.
    auto start = x_->WaitSettled("frmSelect", 10s);
    ASSERT_TRUE(start) << "no project list";
    ASSERT_TRUE(x_->WaitFocus("frmSelect", 5s));
    x_->Handled();
    x_->Screenshot(*start, (shots_ / "0-start-list.png").string());
    ClickIn(*start, Px(120) + 60, Px(420) + kHeader + kRow + kRow / 2);
    Key("Return");
    ASSERT_TRUE(x_->WaitGone("frmSelect", 5s));
    ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Target]", 10s));
    ASSERT_TRUE(x_->WaitFocus("frmMain", 10s));
    x_->Handled();

    // Project > Import Data...: the menu by its key, the entry by the arrow keys (it has no
    // letter of its own): New, Open, Save, Save As, Delete, Properties, the archive's two,
    // the two conversions, then Import Data.
    Key("p", "Alt");
    for (int i = 0; i < 10; ++i) {
        x_->Key("Down");
        x_->Handled();
    }
    Key("Return");
    // The source: its row in the project list chosen with a click, then OK.
    auto list = x_->WaitSettled("frmSelect", 10s);
    ASSERT_TRUE(list) << "Import Data offers no project list";
    ASSERT_TRUE(x_->WaitFocus("frmSelect", 5s));
    x_->Handled();
    x_->Screenshot(*list, (shots_ / "1-source-list.png").string());
    // The rows as listed: Source was saved first and sorts first. Home takes the first row
    // by the keys too (a click on it would do the same).
    Key("Home");
    ClickIn(*list, Px(7380 + 600), Px(420 + 175));  // OK
    ASSERT_TRUE(x_->WaitGone("frmSelect", 5s));

    auto dlg = x_->WaitSettled("frmImportData", 20s);
    ASSERT_TRUE(dlg) << "no Select Data to Import: " << Errors();
    ASSERT_TRUE(x_->WaitFocus("frmImportData", 5s));
    x_->Handled();
    const XWindowInfo d = *dlg;
    x_->Screenshot(d, (shots_ / "2-select.png").string());
    // The first category (Weather) with a click, then Schedules with the down arrow: its
    // source items show.
    const int catX = Px(240) + 40, catY = Px(780) + 9;
    const int srcX = Px(2880) + 60, srcY = Px(780) + 9;
    const std::string weatherItems = x_->PixelsIn(d, Px(2880), Px(780), Px(3375), Px(3555));
    ClickIn(d, catX, catY);
    Key("Down");
    ASSERT_TRUE(x_->WaitUntil(
        [&] { return x_->PixelsIn(d, Px(2880), Px(780), Px(3375), Px(3555)) != weatherItems; },
        20s))
        << "the down arrow in the categories does not show the schedules";
    x_->Screenshot(d, (shots_ / "3-schedules.png").string());
    // The first schedule ticked with a click on its row.
    ClickIn(d, srcX, srcY);
    // Walls: back to the categories with a click, the arrow keys down two rows; the second
    // wall ticked by the keys (down from the first, the space bar).
    ClickIn(d, catX, catY);
    Key("Down");
    Key("Down");
    x_->Handled();
    ClickIn(d, srcX, srcY);
    ClickIn(d, srcX, srcY);  // ticked and back: the click is the list's
    Key("Down");
    Key("space");
    x_->Screenshot(d, (shots_ / "4-walls.png").string());
    // Import...: the question, answered Yes with Enter; after the import the summary, OK.
    ClickIn(d, Px(5520 + 667), Px(5280 + 187));
    auto question = x_->WaitSettled("frmImportMsgBox", 10s);
    ASSERT_TRUE(question) << "Import... asks nothing";
    ASSERT_TRUE(x_->WaitFocus("frmImportMsgBox", 5s));
    x_->Screenshot(*question, (shots_ / "5-question.png").string());
    Key("Return");
    ASSERT_TRUE(x_->WaitGone("frmImportData", 30s));
    auto summary = x_->WaitSettled("frmImportMsgBox", 60s);
    ASSERT_TRUE(summary) << "no summary after the import: " << Errors();
    x_->Screenshot(*summary, (shots_ / "6-imported.png").string());
    ASSERT_TRUE(x_->WaitFocus("frmImportMsgBox", 5s));
    Key("Return");
    ASSERT_TRUE(x_->WaitGone("frmImportMsgBox", 10s));

    // Saved with Ctrl+S; the project's index lists what was chosen, and only that.
    ASSERT_TRUE(x_->WaitFocus("frmMain", 10s));
    Key("s", "Control");
    if (x_->WaitWindow("MsgBox", 5s)) {
        ASSERT_TRUE(x_->WaitFocus("MsgBox", 5s));
        Key("Return");
    }
    ASSERT_TRUE(
        x_->WaitUntil([&] { return Names(target, "ScheduleIndex").count("Lobby hours") > 0; }, 10s))
        << "the imported schedule is not saved in the project";
    const auto schedules = Names(target, "ScheduleIndex"), walls = Names(target, "WallIndex");
    EXPECT_EQ(schedules.count("Lobby hours"), 1u);
    EXPECT_EQ(schedules.count("Night setback"), 0u) << "a schedule not ticked was imported";
    EXPECT_EQ(walls.count("Curtain wall"), 1u) << "the wall ticked by the space bar is missing";
    EXPECT_EQ(walls.count("Brick cavity"), 0u) << "the wall ticked and unticked was imported";
    // The source as it was.
    const auto sourceWalls = Names(source, "WallIndex");
    EXPECT_EQ(sourceWalls.count("Brick cavity") + sourceWalls.count("Curtain wall"), 2u);
}

}  // namespace m44::qzt::testing
