// Item limits, deletion (selected items, whole categories, tree nodes, items still in use),
// the pop-up menu, the splitter, the options dialog and the splash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>

#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/core/ProjectView.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "app/main/frmSplash.h"
#include "app/testing/MainFixture.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Error.h"
#include "project_services/LibraryState.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;

namespace {

// Path of the SQLite index database, which holds one table of item rows for each category; the
// tests write to it directly to set up rows that the window did not make.
std::string IndexDb(AppState& s) { return s.paths.g_szIndexDb; }

}  // namespace

// Shared helpers for the command tests. One makes items the way a user does, through the list and
// the editor; the other writes bare index rows, which is enough where only the number of rows
// matters.
class Commands : public MainWindowTest {
  protected:
    // New spaces named so, each made from the spaces' list (shown) by a double click on its
    // new-item row.
    void NewSpaces(FormDriver& d, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            // The name has to be in place before the double click, because that click is what
            // opens the editor. Index 3 is the spaces' category number, as in MakeDataObject and
            // FillListView.
            editors[3]->nextName = n;
            d.ClickItem("ListView1", "SpaceNew");
            d.DblClickItem("ListView1", "SpaceNew");
        }
    }
    // Puts `n` rows straight into an index table (a project at or near a limit).
    void FillIndex(const std::string& table, int n) {
        // Emptying the table first makes the row count exactly n, whatever an earlier case or a
        // made item left there.
        Sql(IndexDb(*state), "DELETE FROM " + table);
        // The recursive query below starts from SELECT 1 without a condition, so with n = 0 it
        // would still insert one row; zero therefore stops after the delete.
        if (n == 0) return;
        // The recursion adds i + 1 while i < n, so n = 3 gives the rows (1, R1), (2, R2), (3, R3).
        // Only the index and the name are filled; the other columns keep their defaults.
        Sql(IndexDb(*state),
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " +
                std::to_string(n) + ") INSERT INTO " + table +
                " (nIndex, szName) SELECT i, 'R' || i FROM k");
    }
};

// A Save As that cannot be finished (the disk fills as the saved project is copied into its
// work folder) leaves the user on the project, and Retry saves again to the name and folder
// typed, without asking for them a second time.
TEST_F(Commands, ARetriedSaveAsKeepsItsNameAndFolder) {
    Start();
    ps::LibraryState& st = state->PDS().State();
    // asked counts how often the Save As dialog came up, failed how many copies went into the work
    // folder, the successful ones included.
    int asked = 0, failed = 0;
    ui->OnModal("frmSaveProjectAs", [&](FormDriver& dlg) {
        ++asked;
        dlg.EnterText("txtName", "Kept");
        dlg.Click("cmdOk");
    });
    st.copyFault = [&](const std::string&, const std::string& destination) {
        // The counter stands after the && and so moves only for copies whose destination lies in
        // the work folder. The first such copy finds 0 and raises the disk error; the later ones
        // are counted and go through.
        if (destination.find("/~QZT42/") != std::string::npos && failed++ == 0)
            Raise(errDiskFull, {}, "FileCopy");
    };
    // The boxes are queued before the menu command, which runs the whole save, failure and retry
    // in one call. Only the last one offers Retry, and that answer starts the second attempt.
    Boxes().Expect("Disk full");
    Boxes().Expect("could not be opened from the chosen folder");
    Boxes().Expect("Operation Failed.", vbRetry);
    FormDriver(Main()).ChooseMenu("mnuProjectSaveAs");
    // The hook holds references to locals of this test while the state belongs to the fixture, so
    // it is taken out before those locals go.
    st.copyFault = nullptr;
    EXPECT_TRUE(Boxes().AllShown());
    // One copy failed and at least one more must follow it; a count of 1 would mean that Retry
    // never reached the copy step again.
    EXPECT_GE(failed, 2) << "the retry copied into the work folder again";
    EXPECT_EQ(asked, 1) << "the retry asked for the name and folder again";
    ASSERT_TRUE(state->PDS().Project());
    EXPECT_EQ(state->PDS().Project()->JobName(), "Kept");
    EXPECT_EQ(Main().Caption(), "QZT42 - [Kept]");
}

// Each case puts a number of rows into the index table, then tries both ways to a new item, the
// double click and Duplicate, and compares how often the editor opened.
TEST_F(Commands, ItemLimitsStopNewItemsAtTheLimit) {
    Start();
    FormDriver d(Main());
    struct Case {
        const char* node;
        const char* table;
        int rows;
        bool stopped;
        int category;
    };
    // Below the limit by two rows both the new-item row and Duplicate open the editor.
    const Case cases[] = {
        {"Spac", "SpaceIndex", 2498, false, 3},    {"Spac", "SpaceIndex", 2500, true, 3},
        {"Syst", "AirSystemIndex", 248, false, 4}, {"Syst", "AirSystemIndex", 250, true, 4},
        {"Plan", "PlantIndex", 100, true, 5},      {"Sche", "ScheduleIndex", 3000, false, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + std::to_string(c.rows));
        FillIndex(c.table, c.rows);
        // Passing through the project node makes the next click a real change of node, even when
        // the case before ended on the same category, as the two Spac cases do.
        d.ClickNode("TreeView1", "Proj");
        d.ClickNode("TreeView1", c.node);
        // The editor's counter runs on through the cases of one category, so only its growth is
        // compared.
        const int before = editors[c.category]->opened;
        // The new-item row is the first one in each of these lists; reading its key here saves a
        // key per category in the table above.
        const std::string newKey = Main().ListView1.Item(1).Key();
        d.ClickItem("ListView1", newKey);
        if (c.stopped) {
            // Only stopped cases get here, and their categories are 3, 4 and 5, so the last
            // branch, 100, stands for plants.
            const std::string text = "The limit of " +
                                     std::to_string(c.category == 3   ? 2500
                                                    : c.category == 4 ? 250
                                                                      : 100) +
                                     " objects of this type has been reached.";
            // Expected twice, once for the double click and once for Duplicate.
            Boxes().Expect(text, vbOK).Expect(text, vbOK);
        }
        editors[c.category]->nextName = "New A";
        d.DblClickItem("ListView1", newKey);
        editors[c.category]->nextName = "New B";
        // Duplicate runs with the new-item row selected, and there it opens the editor on a new
        // item just as the double click does.
        d.ClickItem("ListView1", newKey);
        d.ChooseMenu("mnuEditDuplicate");
        EXPECT_EQ(editors[c.category]->opened, before + (c.stopped ? 0 : 2));
        // The made-up rows are taken out again, so that they do not count in the cases that
        // follow.
        FillIndex(c.table, 0);
    }
}

TEST_F(Commands, DeletingAnItemThatASpaceUsesAsksFirst) {
    Start();
    FormDriver d(Main());
    // A wall, and a space whose first exposure uses it.
    auto wall = MakeDataObject(*state, 9);
    ASSERT_TRUE(wall->New());
    wall->SetName("Brick");
    ASSERT_TRUE(SaveItem(*wall, 9));
    // The index is read after the save and kept, since both the space's link and the list key
    // below are built from it.
    const auto wallIndex = wall->Index();
    CloseObjectDatabase(*wall);
    auto space = MakeDataObject(*state, 3);
    ASSERT_TRUE(space->New());
    space->SetName("Office 1");
    // This link is what the second question reports. The cast is to a reference, so an object of
    // another type would throw here instead of going on with a null pointer.
    dynamic_cast<items::SpaceData&>(*space).WallExposure(1).SetWallType(wallIndex);
    ASSERT_TRUE(SaveItem(*space, 3));
    CloseObjectDatabase(*space);

    d.ClickNode("TreeView1", "Wall");
    const std::string key = "Wall" + std::to_string(wallIndex);
    // Two rows are the new-item row and the wall.
    ASSERT_EQ(Main().ListView1.Count(), 2);
    d.ClickItem("ListView1", key);
    // The first question asks about the deletion itself, the second about the use by the space.
    // Yes to the first does not settle it: No to the second must still keep the wall.
    Boxes().Expect("Delete Brick?", vbYes).Expect("'Brick' is used by 1 space (Office 1)", vbNo);
    d.ChooseMenu("mnuEditDelete");
    EXPECT_EQ(Main().ListView1.Count(), 2) << "No keeps the wall";
    d.ClickItem("ListView1", key);
    // The same two questions again, now both answered Yes, which leaves only the new-item row.
    Boxes().Expect("Delete Brick?", vbYes).Expect("'Brick' is used by 1 space (Office 1)", vbYes);
    d.ChooseMenu("mnuEditDelete");
    EXPECT_EQ(Main().ListView1.Count(), 1);
    EXPECT_TRUE(state->PDS().AppDirty());
}

// Deletes whole categories twice over, first from the rows of the project view and then from the
// tree. The two ways ask in different words, which shows which of them handled the command.
TEST_F(Commands, DeletingWholeCategoriesFromTheProjectViewAndTheTree) {
    Start();
    FormDriver d(Main());
    frmMain& m = Main();
    d.ClickNode("TreeView1", "Spac");
    NewSpaces(d, {"A", "B", "C"});
    d.ClickNode("TreeView1", "Proj");
    // In the project view the second row is Spaces and its second column holds the number of
    // items; an empty category shows "none" there instead of 0, as checked further down.
    ASSERT_EQ(m.ListView1.Item(2).SubItems(1), "3");

    // The Weather row: refused after the question.
    Sql(IndexDb(*state), "ALTER TABLE DesWeatherIndex ADD COLUMN szDesCityName TEXT");
    Sql(IndexDb(*state),
        "INSERT INTO DesWeatherIndex (nIndex, szName, szDesCityName) VALUES (1, 'W', 'Boston, "
        "MA')");
    // The weather row went in by SQL, unseen by the window, so the project view (category 1) is
    // filled again by hand.
    FillListView(*state, m.ListView1, 1);
    EXPECT_EQ(m.ListView1.Item(1).Text(), "Weather: Boston, MA");
    d.ClickItem("ListView1", "ProjWeather");
    // The refusal comes only after Yes, so both boxes have to be queued, in this order.
    Boxes()
        .Expect("You have defined 1 Weather.\r\nDelete them all?", vbYes)
        .Expect("Can't delete Weather!", vbOK);
    d.ChooseMenu("mnuEditDelete");
    // A library row with nothing in it.
    d.ClickItem("ListView1", "ProjLibraries");
    Boxes().Expect("Nothing to delete", vbOK);
    d.ChooseMenu("mnuEditDelete");
    // The Spaces row deletes all three.
    d.ClickItem("ListView1", "ProjSpaces");
    Boxes().Expect("You have defined 3 Spaces.\r\nDelete them all?", vbYes);
    d.ChooseMenu("mnuEditDelete");
    // Deleting from a project row must leave the user in the project view, not in the list of the
    // category just emptied.
    EXPECT_EQ(m.ListView1.Item(1).Key(), "ProjWeather") << "back in the project view";
    EXPECT_EQ(m.ListView1.Item(2).SubItems(1), "none");

    // From the tree: the project node is refused, an empty category says so.
    d.ClickNode("TreeView1", "Proj");
    Boxes().Expect("To delete the project, please use the Delete option on the Project Menu.",
                   vbOK);
    d.ChooseMenu("mnuEditDelete");
    d.ClickNode("TreeView1", "Spac");
    Boxes().Expect("No Spaces to delete.", vbOK);
    d.ChooseMenu("mnuEditDelete");
    editors[3]->nextName = "D";
    d.ClickItem("ListView1", "SpaceNew");
    d.DblClickItem("ListView1", "SpaceNew");
    // The last click was on a list row, so the tree is clicked again, by way of the project node,
    // to make the command act on the node. The question expected below is the tree's wording.
    d.ClickNode("TreeView1", "Proj");
    d.ClickNode("TreeView1", "Spac");
    Boxes().Expect("You have defined 1 Spaces.\r\nDo you want to delete them all?", vbYes);
    d.ChooseMenu("mnuEditDelete");
    EXPECT_EQ(m.ListView1.Count(), 1);
}

TEST_F(Commands, RightClickShowsThePopupOfTheRowOrNodeUnderTheMouse) {
    Start();
    frmMain& m = Main();
    FormDriver d(m);
    // The Spaces node is selected; the right click lands on the Weather node.
    d.ClickNode("TreeView1", "Spac");
    // A pop-up has to be announced before the click that brings it up.
    ui->Backend().ExpectPopup("");
    d.RightClickNode("TreeView1", "Weat");
    ASSERT_NE(m.LastHitNode(), nullptr);
    EXPECT_EQ(m.LastHitNode()->Key().substr(0, 4), "Weat");
    EXPECT_EQ(d.Find("mnuPopPrint", 2).Caption(), "Print / View Weather Data")
        << "the weather node's pop-up";
    // The node hit and the node selected are kept apart: a right click on Weather moves only the
    // hit, and Spaces stays selected.
    EXPECT_EQ(m.TreeView1.SelectedItem()->Key().substr(0, 4), "Spac");

    // Two spaces, the first selected; the right click lands on the second.
    NewSpaces(d, {"A", "B"});
    d.ClickNode("TreeView1", "Proj");
    d.ClickNode("TreeView1", "Spac");
    // The keys come in list order: the new-item row, then A, then B.
    const auto keys = ListKeys();
    ASSERT_EQ(keys.size(), 3u);
    d.ClickItem("ListView1", keys[1]);
    ui->Backend().ExpectPopup("");
    d.RightClickItem("ListView1", keys[2]);
    ASSERT_NE(m.LastHitItem(), nullptr);
    EXPECT_EQ(m.LastHitItem()->Key(), keys[2]);
    EXPECT_EQ(m.ListView1.SelectedItem()->Key(), keys[1]);
    // Below the last row nothing is hit: no pop-up (an unexpected one fails the test).
    d.RightClickAt("ListView1", 10, static_cast<float>(m.ListView1.Height() - 10));
    EXPECT_EQ(m.LastHitItem(), nullptr);
}

// The Edit menu's commands act on the selection: with the row clicked last deselected
// again (Ctrl+click), none of them is offered; with one row selected they are.
TEST_F(Commands, TheEditMenuOffersNothingWithNothingSelected) {
    Start();
    frmMain& m = Main();
    FormDriver d(m);
    d.ClickNode("TreeView1", "Spac");
    editors[3]->nextName = "A";
    d.ClickItem("ListView1", "SpaceNew");
    d.DblClickItem("ListView1", "SpaceNew");
    const auto keys = ListKeys();
    ASSERT_EQ(keys.size(), 2u);
    const char* commands[] = {"mnuEditDuplicate", "mnuEditDelete", "mnuEditInvert",
                              "mnuEditReplace", "mnuEditRotate"};
    d.ClickItem("ListView1", keys[1]);
    // The menu is opened anew after each change of the selection, and the entries' states are read
    // only then.
    d.ChooseMenu("mnuEdit");
    for (const char* c : commands) EXPECT_TRUE(d.Enabled(c)) << c << " with A selected";
    // A Ctrl+click on a row already selected takes it out of the selection. The row was still the
    // last one clicked, so this tells commands that look at the selection from commands that look
    // at the last click.
    m.ListView1.UserClickItem(m.ListView1.Item(keys[1]), forms::vbCtrlMask);
    ASSERT_TRUE(m.ListView1.SelectedItems().empty());
    d.ChooseMenu("mnuEdit");
    for (const char* c : commands) EXPECT_FALSE(d.Enabled(c)) << c << " with nothing selected";
}

// A multi-select list keeps every row the commands select. Invert Selection deselects what
// was selected (the new-item row included, never selecting it) and makes the first row it
// selects the list's selected row and the last hit; Select All does the same for the first
// item row.
TEST_F(Commands, SelectAllAndInvertSelectionKeepSeveralRowsSelected) {
    Start();
    frmMain& m = Main();
    FormDriver d(m);
    d.ClickNode("TreeView1", "Spac");
    NewSpaces(d, {"A", "B", "C"});
    d.ClickNode("TreeView1", "Proj");
    d.ClickNode("TreeView1", "Spac");
    const auto keys = ListKeys();
    ASSERT_EQ(keys.size(), 4u);
    ASSERT_EQ(keys[0], "SpaceNew");
    // Gives the keys of the selected rows in list order, so a comparison checks the order as well
    // as the rows.
    auto selected = [&] {
        std::vector<std::string> out;
        for (forms::ListItem* i : m.ListView1.SelectedItems()) out.push_back(i->Key());
        return out;
    };

    // The new-item row and A selected, C Ctrl-clicked on and off again (so the last row
    // clicked); inverted: B and C, B the selected row.
    d.ClickItem("ListView1", keys[0]);
    // From the new-item row alone the selection grows to rows 0 and 3, then 0, 1 and 3, and the
    // last click takes 3 out again, leaving 0 and 1.
    for (int row : {3, 1, 3})
        m.ListView1.UserClickItem(m.ListView1.Item(keys[row]), forms::vbCtrlMask);
    ASSERT_EQ(selected(), (std::vector<std::string>{keys[0], keys[1]}));
    d.ChooseMenu("mnuEditInvert");
    EXPECT_EQ(selected(), (std::vector<std::string>{keys[2], keys[3]}));
    ASSERT_NE(m.ListView1.SelectedItem(), nullptr);
    EXPECT_EQ(m.ListView1.SelectedItem()->Key(), keys[2]);
    ASSERT_NE(m.LastHitItem(), nullptr);
    EXPECT_EQ(m.LastHitItem()->Key(), keys[2]);
    // Inverted again: A alone.
    d.ChooseMenu("mnuEditInvert");
    EXPECT_EQ(selected(), (std::vector<std::string>{keys[1]}));
    EXPECT_EQ(m.ListView1.SelectedItem()->Key(), keys[1]);

    // Select All: every item row, never the new-item row; the first one is the selected row.
    d.ChooseMenu("mnuEditSelectAll");
    EXPECT_EQ(selected(), (std::vector<std::string>{keys[1], keys[2], keys[3]}));
    EXPECT_EQ(m.ListView1.SelectedItem()->Key(), keys[1]);
    EXPECT_EQ(m.LastHitItem()->Key(), keys[1]);
    // A selected new-item row stays selected; the first item row is still the selected one.
    d.ClickItem("ListView1", keys[0]);
    d.ChooseMenu("mnuEditSelectAll");
    EXPECT_EQ(selected(), keys);
    EXPECT_EQ(m.ListView1.SelectedItem()->Key(), keys[1]);
}

TEST_F(Commands, PopupMenuStatesByWhatWasHit) {
    Start();
    frmMain& m = Main();
    FormDriver d(m);
    // An index of -1 stands for a control that is not part of a control array; the numbered ones,
    // such as mnuPopPrint, need theirs.
    auto shown = [&](const char* name, int index = -1) { return d.Find(name, index).Visible(); };
    auto usable = [&](const char* name, int index = -1) { return d.Find(name, index).Enabled(); };

    // The spaces node of the tree with no spaces: "New" enabled, the rest disabled.
    d.ClickNode("TreeView1", "Spac");
    ui->Backend().ExpectPopup("");
    d.RightClickNode("TreeView1", "Spac");
    EXPECT_TRUE(shown("mnuPopNew"));
    EXPECT_EQ(d.Find("mnuPopNew").Caption(), "New");
    EXPECT_TRUE(usable("mnuPopNew"));
    // With no spaces these entries have nothing to act on; they stay in the menu but disabled,
    // rather than being hidden.
    for (const char* n : {"mnuPopReplace", "mnuPopRotate", "mnuPopDelete"}) {
        EXPECT_TRUE(shown(n)) << n;
        EXPECT_FALSE(usable(n)) << n;
    }
    EXPECT_FALSE(usable("mnuPopPrint", 0));
    EXPECT_FALSE(shown("mnuPopPrint", 2));

    // The weather node renames the weather report entries.
    d.ClickNode("TreeView1", "Weat");
    ui->Backend().ExpectPopup("");
    d.RightClickNode("TreeView1", "Weat");
    EXPECT_EQ(d.Find("mnuPopPrint", 2).Caption(), "Print / View Weather Data");
    EXPECT_EQ(d.Find("mnuReportInputVP").Caption(), "Print / View Weather Data");

    // A row of the air-system list: Duplicate, Design and Simulation.
    d.ClickNode("TreeView1", "Syst");
    d.ClickItem("ListView1", "SystemNew");
    d.DblClickItem("ListView1", "SystemNew");
    // The index the new system got is taken from the editor, and the list key is the category's
    // prefix followed by that index.
    const std::string key = "Syst" + std::to_string(editors[4]->lastIndex);
    d.ClickItem("ListView1", key);
    ui->Backend().ExpectPopup("");
    d.RightClickItem("ListView1", key);
    // The same menu entry serves both uses: it reads New on a category node and Duplicate on an
    // item's row.
    EXPECT_EQ(d.Find("mnuPopNew").Caption(), "Duplicate");
    EXPECT_TRUE(usable("mnuPopDesign"));
    EXPECT_TRUE(shown("mnuPopSimulation"));
    EXPECT_TRUE(usable("mnuPopProperties"));
    EXPECT_FALSE(shown("mnuPopRotate"));

    // A design report with no report driver says so; the Reports menu offers it here.
    EXPECT_TRUE(usable("mnuReportDesign"));
    Boxes().Expect("The report driver is not available in this version.", vbOK);
    d.ChooseMenu("mnuReportDesign");
}

TEST_F(Commands, TreeNodesOfCategoriesFollowTheMode) {
    Start();
    frmMain& m = Main();
    struct Case {
        int category;
        const char* key;
    };
    // Only the first element names its type; that lets the compiler deduce a list of Case, and the
    // plain braces after it are converted.
    for (const Case& c : {Case{1, "Proj"},
                          {2, "Weat"},
                          {6, "Buil"},
                          {7, "Libr"},
                          {8, "Sche"},
                          {13, "Shad"},
                          {15, "ClgT"},
                          {18, "Fuel"}}) {
        forms::Node* n = m.GetTreeviewNode(c.category);
        ASSERT_NE(n, nullptr) << c.category;
        EXPECT_EQ(n->Key(), c.key);
    }
    // Numbers just outside the categories, 19 above and 0 below, give a null node, so a caller has
    // to check before using the result.
    EXPECT_EQ(m.GetTreeviewNode(19), nullptr);
    EXPECT_EQ(m.GetTreeviewNode(0), nullptr);
}

TEST_F(Commands, SplitterStaysInsideTheWindow) {
    Start();
    frmMain& m = Main();
    m.SetWidth(10000);
    struct Case {
        float asked, placed;
    };
    // In a window 10000 wide the splitter keeps 1500 from either side: 200 is moved up to 1500,
    // 9000 down to 10000 - 1500 = 8500, and 4000 stays.
    for (const Case& c : {Case{200, 1500}, {9000, 8500}, {4000, 4000}}) {
        float x = c.asked;
        // SizeControls writes the position it settled on back into its argument, hence a variable
        // and not the constant from the case.
        m.SizeControls(x);
        EXPECT_FLOAT_EQ(x, c.placed);
        EXPECT_EQ(m.SplitPosition(), static_cast<int>(c.placed));
        // The list begins 40 to the right of the splitter and ends at 9900. For a splitter at 1500
        // that is a left edge of 1540 and a width of 8360.
        EXPECT_EQ(m.ListView1.Left(), static_cast<int>(c.placed) + 40);
        EXPECT_EQ(m.ListView1.Left() + m.ListView1.Width(), 10000 - 100)
            << "100 short of the outer edge";
    }
    // Hiding the toolbar moves tree and list to the top.
    const int h = m.TreeView1.Height();
    FormDriver(m).ChooseMenu("mnuViewToolbar");
    EXPECT_EQ(m.TreeView1.Top(), 0);
    EXPECT_EQ(m.TreeView1.Height(), h + m.ToolBar1.Height());
}

TEST_F(Commands, OptionsApplyOnOkAndSomeChoicesAtOnce) {
    Start();
    frmMain& m = Main();
    FormDriver(m).ChooseMenu("mnuViewOptions");
    // The menu command returns with the dialog still open, so the test drives it through the
    // state; the main window is disabled meanwhile.
    ASSERT_TRUE(state->optionsDialog);
    FormDriver o(*state->optionsDialog);
    EXPECT_FALSE(m.Enabled()) << "the main window waits for the dialog";
    EXPECT_TRUE(o.Enabled("chkMode"));
    EXPECT_FALSE(o.Enabled("chkRed")) << "red highlighting cannot be switched off";
    o.SelectTab("SSTab1", 1);
    o.Check("chkBeep", false);
    EXPECT_FALSE(state->input.TxtVal().Beeps()) << "applies at once";
    // Unlike the beep, the mode waits for OK: it is read from the main window only after the
    // dialog has closed.
    o.Check("chkMode", false);
    o.SelectTab("SSTab1", 0);
    o.Check("optUnits", true, 1);
    o.Check("chkShowDate", false);
    o.Click("cmdOK");
    // Pending events are run before the main window is looked at again, so that the closing of the
    // dialog is complete.
    ui->Host().DoEvents();
    EXPECT_TRUE(m.Enabled());
    EXPECT_EQ(m.QZTMode(), 0);
    EXPECT_EQ(m.Caption(), "QZT42 Design - [Untitled]");
    EXPECT_EQ(m.TreeView1.Count(), 12);
    EXPECT_FALSE(m.ShowDate());
    EXPECT_EQ(state->input.UnitCaption().UnitType(), 1);
    EXPECT_EQ(Config("Metric", "XXXYY"), "1") << "written at once";
    EXPECT_EQ(Main().ListView1.Item(1).Key(), "ProjWeather");

    // Cancel keeps the mode but the caption suffix was already set by the click.
    FormDriver(m).ChooseMenu("mnuViewOptions");
    FormDriver o2(*state->optionsDialog);
    o2.SelectTab("SSTab1", 1);
    o2.Check("chkMode", true);
    o2.Click("cmdCancel");
    EXPECT_EQ(m.QZTMode(), 0);
    EXPECT_EQ(state->g_szCaptionSuffix, "");
}

TEST_F(Commands, SplashVersionComesFromTheVersionFile) {
    struct Case {
        const char* fileText;  // nullptr: no file
        const char* shown;
    };
    for (const Case& c : {Case{nullptr, "Version 4.20"},
                          {"[Version]\r\nQZT42=4.2.7 beta\r\n", "Version 4.2.7 beta"},
                          {"[Version]\r\nQZT42=\r\n", "Version 4.20"}}) {
        const std::string file = state->programFolder + "/QZT42.ver";
        // Each case starts without the file, so the null case does not read what an earlier run or
        // case wrote. A present but empty entry must give the same version text as no file at all.
        std::filesystem::remove(file);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load reads the file.
        if (c.fileText) std::ofstream(file) << c.fileText;
        frmSplash splash(*state);
        splash.Load();
        EXPECT_EQ(splash.lblProgramVer.Caption(), c.shown);
        EXPECT_FALSE(splash.cmdSystemInfo.Visible()) << "only the about window shows it";
        splash.Unload();
    }
}

TEST_F(Commands, WeatherEditorClosedWithoutCancelRefreshesTheWeatherView) {
    Start();
    FormDriver d(Main());
    frmMain& m = Main();
    Sql(IndexDb(*state), "ALTER TABLE DesWeatherIndex ADD COLUMN szDesCityName TEXT");
    struct Case {
        const char* what;
        bool saved;
        const char* cityShown;
    };
    for (const Case& c : {Case{"cancelled", false, ""}, Case{"saved", true, "Denver, CO"}}) {
        SCOPED_TRACE(c.what);
        // Clears the row of the case before, which would otherwise show its city from the start
        // and clash with the insert of index 1.
        Sql(IndexDb(*state), "DELETE FROM DesWeatherIndex");
        d.ClickNode("TreeView1", "Weat");
        int shown = 0;
        // Set anew in each pass, because the function refers to this pass's counter and case.
        state->plugins.weatherEditor = [&](forms::Form& owner) {
            ++shown;
            EXPECT_EQ(&owner, &m);
            Sql(IndexDb(*state),
                "INSERT INTO DesWeatherIndex (nIndex, szName, szDesCityName) VALUES (1, 'W', "
                "'Denver, CO')");
            return c.saved;
        };
        d.ClickItem("ListView1", "Weather");
        d.DblClickItem("ListView1", "Weather");
        EXPECT_EQ(shown, 1);
        ASSERT_GE(m.ListView1.Count(), 1);
        EXPECT_EQ(m.ListView1.Item(1).SubItems(1), c.cityShown);
        if (c.saved) {
            ASSERT_NE(m.ListView1.SelectedItem(), nullptr);
            // The refresh rebuilds the list, and the weather row has to be selected again
            // afterwards.
            EXPECT_EQ(m.ListView1.SelectedItem()->Key(), "Weather");
        }
    }
    // The weather row has no copy.
    Boxes().Expect("no clone for this object yet", vbOK);
    DuplicateItem(*state, m.ListView1.Item(1));
}

TEST_F(Commands, ItemRowsShowTypeNamesAndStatusTexts) {
    Start();
    frmMain& m = Main();
    const std::string db = IndexDb(*state);
    // Adds only the columns a table lacks, since SQLite refuses a second column of the same name
    // and compares names without regard to case. The first letter picks the type: b gives BIT, as
    // for bSized, and anything else INTEGER.
    auto addColumns = [&](const std::string& table, std::initializer_list<const char*> cols) {
        for (const char* c : cols) {
            const std::string type = c[0] == 'b' ? " BIT" : " INTEGER";
            if (Query(db, "SELECT count(*) FROM pragma_table_info('" + table +
                              "') WHERE lower(name) = lower('" + c + "')") == "0")
                Sql(db, "ALTER TABLE " + table + " ADD COLUMN " + c + type);
        }
    };
    addColumns("AirSystemIndex",
               {"nSystemType", "bSized", "bDesHasChanged", "bSimulated", "bSimHasChanged"});
    addColumns("PlantIndex", {"nType", "bSized", "bDesHasChanged", "bSimulated", "bSimHasChanged"});
    addColumns("ScheduleIndex", {"nScheduleType"});
    addColumns("ChillerIndex", {"nChillerType"});
    addColumns("BoilerIndex", {"nFuelType"});
    addColumns("TowerIndex", {"nECWTModel"});
    Sql(db,
        "DELETE FROM AirSystemIndex; DELETE FROM PlantIndex; DELETE FROM ScheduleIndex; DELETE "
        "FROM ChillerIndex;"
        "DELETE FROM BoilerIndex; DELETE FROM TowerIndex");
    // No columns are named, so the values follow the table's order: index, name, then the columns
    // in the order added above. A1 is sized and changed, hence "Sizing Invalidated"; A2 is changed
    // but not sized, and the changed flag then counts for nothing.
    Sql(db,
        "INSERT INTO AirSystemIndex VALUES (1, 'A1', 8, 1, 1, 1, 0), (2, 'A2', 18, 0, 1, 1, 1), "
        "(3, 'A3', 17, 1, 0, NULL, NULL)");
    // P2 has NULL for its sizing flags, and the list has to read that as not sized instead of
    // failing.
    Sql(db,
        "INSERT INTO PlantIndex VALUES (1, 'P1', 5, 1, 0, 0, 0), (2, 'P2', 10, NULL, NULL, 1, 1)");
    Sql(db, "INSERT INTO ScheduleIndex VALUES (1, 'S1', 1), (2, 'S2', 3)");
    Sql(db,
        "INSERT INTO ChillerIndex (nIndex, szName, nChillerType) VALUES (1, 'C1', 13), (2, 'C2', "
        "1)");
    Sql(db,
        "INSERT INTO BoilerIndex (nIndex, szName, nFuelType) VALUES (1, 'B1', 4), (2, 'B2', 2)");
    Sql(db,
        "INSERT INTO TowerIndex (nIndex, szName, nECWTModel) VALUES (1, 'T1', 2), (2, 'T2', 4), "
        "(3, 'T3', 3)");
    struct Case {
        int category;
        const char* key;
        std::vector<std::string> columns;  // columns 2 onwards
    };
    // Values without a name are not shown alike: systems, plants, schedules and boilers say that
    // the type is unknown, while chillers (13) and towers (4) leave the column blank.
    const Case cases[] = {
        {4, "Syst1", {"VAV", "Sizing Invalidated", "Simulated"}},
        {4, "Syst2", {"Unknown type", "Not Sized", "Simulation Invalidated"}},
        {4, "Syst3", {"Convective Cooling & Heating", "Sized", "Not Simulated"}},
        {5, "Plan1", {"Unknown Type", "Sized", "Not Simulated"}},
        {5, "Plan2", {"Remote Steam", "Not Sized", "Simulation Invalidated"}},
        {8, "Sche1", {"Fan & Thermostat"}},
        {8, "Sche2", {"Unknown Type"}},
        {14, "Chil1", {""}},
        {14, "Chil2", {"W/C Centrifugal"}},
        {15, "ClgT1", {"Cooling Tower Model"}},
        {15, "ClgT2", {""}},
        {15, "ClgT3", {"River/Sea/Well Water"}},
        {16, "Boil1", {"Natural Gas"}},
        {16, "Boil2", {"Unknown Type"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FillListView(*state, m.ListView1, c.category);
        const forms::ListItem* row = nullptr;
        // The row is looked up by key, not by position, because the list also holds the new-item
        // row.
        for (const auto& item : m.ListView1.Items())
            if (item->Key() == c.key) row = item.get();
        ASSERT_NE(row, nullptr);
        // SubItems counts from 1 for the second column, so columns[0] is compared with
        // SubItems(1).
        for (std::size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(row->SubItems(static_cast<int>(i) + 1), c.columns[i]) << "column " << i + 2;
    }
}

TEST_F(Commands, HandlerErrorsShowOnlyTheErrorLineUnderTheHandlersTitle) {
    Start();
    frmMain& m = Main();
    // A status flag without a value in the systems view.
    const std::string db = IndexDb(*state);
    Sql(db, "ALTER TABLE AirSystemIndex ADD COLUMN bSimulated BIT");
    // The row leaves bSimulated NULL. The list can show such a row, but GetStatusList cannot turn
    // the missing value into a code and reports an error.
    Sql(db, "INSERT INTO AirSystemIndex (nIndex, szName) VALUES (1, 'A')");
    FillListView(*state, m.ListView1, 4);

    bool cancel = false, failure = false;
    struct Case {
        const char* title;
        std::function<void()> run;
    };
    // The order matters: the second case closes the project, so the status list, which reads its
    // index, has to come first.
    const Case cases[] = {
        {"GetStatusList",
         [&] {
             std::vector<long> codes;
             EXPECT_FALSE(m.GetStatusList(codes));
         }},
        {"Save Project",
         [&] {
             ASSERT_TRUE(state->PDS().CloseCurrentProject());
             m.CheckAndSaveProject(true, false, cancel, failure);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Boxes().Expect("Error ", vbOK);
        // The history also holds earlier boxes; comparing its size shows that exactly one more
        // came, and makes sure that back() is that one.
        const std::size_t before = Boxes().History().size();
        c.run();
        ASSERT_EQ(Boxes().History().size(), before + 1);
        const auto& shown = Boxes().History().back();
        EXPECT_EQ(shown.title, c.title);
        // rfind with position 0 can match only at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(shown.prompt.rfind("Error ", 0), 0u)
            << "no blank lines before the error line: " << shown.prompt;
        EXPECT_NE(shown.prompt.find(" - "), std::string::npos);
    }
    // A failed save sets both flags, so a caller that looks only at cancel stops as well.
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(failure);
}

}  // namespace m44::qzt::testing
