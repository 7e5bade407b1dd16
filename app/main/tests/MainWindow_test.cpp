// The main window on a fresh installation: start-up, items of every category created,
// duplicated and deleted from the list, views, save, reopen from the recent list, exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/Categories.h"
#include "app/core/ItemObjects.h"
#include "app/core/ProjectView.h"
#include "app/input/UnitServices.h"
#include "app/main/frmSplash.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Grid.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;

namespace {

// A key that no button has records a failure of its own and gives false, so a misspelt key cannot
// pass unnoticed through an EXPECT_FALSE on the result.
bool ButtonEnabled(frmMain& m, const char* key) {
    for (const auto& b : m.ToolBar1.Buttons())
        if (b.Key == key) return b.Enabled;
    ADD_FAILURE() << "no button " << key;
    return false;
}

}  // namespace

TEST_F(MainWindowTest, FreshInstallationOpensUntitledProjectWithDefaults) {
    Start();
    frmMain& m = Main();
    EXPECT_EQ(m.Caption(), "QZT42 - [Untitled]");
    // Asserted, because the items below are read by position. Mode 0 takes six nodes out of these
    // 18, which leaves the 12 that StoredSettingsAreAppliedAtStartUp expects.
    ASSERT_EQ(m.TreeView1.Count(), 18) << "energy-analysis features are on by default";
    EXPECT_EQ(m.TreeView1.Item(1).Text(), "Untitled");
    EXPECT_EQ(m.TreeView1.Item(7).Key(), "Libr");
    EXPECT_TRUE(m.TreeView1.Item(1).Expanded());
    EXPECT_TRUE(m.TreeView1.Item(7).Expanded());
    // The keys are compared in row order, and the reads by number below lean on it: row 1 is the
    // weather, row 2 the spaces, row 6 the libraries.
    EXPECT_EQ(ListKeys(),
              (std::vector<std::string>{"ProjWeather", "ProjSpaces", "ProjSystems", "ProjPlants",
                                        "ProjBuildings", "ProjLibraries"}));
    EXPECT_EQ(m.ListView1.Item(1).Text(), "Weather: (none)");
    EXPECT_EQ(m.ListView1.Item(2).SubItems(1), "none");
    EXPECT_EQ(m.ListView1.Item(6).SubItems(1), "") << "the libraries row has no count";
    EXPECT_EQ(ColumnTexts(), (std::vector<std::string>{"Component", "Number of entries"}));
    // Defaults of a first run.
    EXPECT_EQ(m.ListView1.View(), 3);
    // The default splitter (2000) widens until the tree's labels fit, up to half the window.
    EXPECT_GT(m.SplitPosition(), 2000);
    // With the default width of 12000 the upper bound is 6000.
    EXPECT_LE(m.SplitPosition(), m.Width() / 2);
    EXPECT_EQ(m.Width(), 12000);
    EXPECT_EQ(m.Height(), 9000);
    EXPECT_TRUE(m.ToolBar1.Visible());
    EXPECT_TRUE(m.StatusBar1.Visible());
    EXPECT_TRUE(m.ShowDate());
    EXPECT_TRUE(m.ShowTime());
    EXPECT_TRUE(m.ShowToolTips());
    EXPECT_FALSE(m.SaveTagsOnProjectSave);
    // -1 is the mode with energy analysis. Stored as 0, the mode shortens the tree, hides the
    // simulation report menu and puts "Design" into the caption.
    EXPECT_EQ(m.QZTMode(), -1);
    EXPECT_EQ(m.StatusBar1.Panel(1).Text, "Ready");
    EXPECT_EQ(m.ToolBar1.Button("Save").ToolTipText, "Save the current project");
    EXPECT_TRUE(FormDriver(m).Visible("mnuReportSimulation"));
    EXPECT_FALSE(FormDriver(m).Visible("mnuFileBar5")) << "no recent projects yet";
    // The expected path is built from the project's own work folder, so the check holds wherever
    // the fixture places it.
    EXPECT_EQ(state->paths.g_szIndexDb, state->PDS().Project()->WorkingJobPath() + "/QZT42INX.MDB");
    EXPECT_EQ(state->paths.g_szSystemFirstFile, "QZT42A00.DAT");
}

// All cases run in one session and one project. Each creates an item, copies it and deletes the
// first, so exactly one item per category is left for the counts after the loop.
TEST_F(MainWindowTest, ItemsOfEveryCategoryAreCreatedDuplicatedAndDeleted) {
    Start();
    frmMain& m = Main();
    FormDriver d(m);
    // The category number picks the editor and is what the list must report. The node key serves
    // twice: as the tree node's key and as the prefix of the keys of the items listed under it.
    struct Case {
        int category;
        const char* nodeKey;
        const char* newKey;
        const char* firstColumn;
    };
    const Case cases[] = {
        {3, "Spac", "SpaceNew", "Space"},
        {4, "Syst", "SystemNew", "System"},
        {5, "Plan", "PlantNew", "Plant"},
        {6, "Buil", "BuildingNew", "Building"},
        {8, "Sche", "ScheduleNew", "Schedule"},
        {9, "Wall", "WallNew", "Wall"},
        {10, "Roof", "RoofNew", "Roof"},
        {11, "Wind", "WindowNew", "Window"},
        {12, "Door", "DoorNew", "Door"},
        {13, "Shad", "ShadeNew", "Shading Geometry Name"},
        {14, "Chil", "ChillerNew", "Chiller Name"},
        {15, "ClgT", "ClgTwrNew", "Cooling Tower Name"},
        {16, "Boil", "BoilerNew", "Boiler Name"},
        {17, "Elec", "ElectricNew", "Electric Rate Name"},
        {18, "Fuel", "FuelNew", "Fuel Rate Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeKey);
        d.ClickNode("TreeView1", c.nodeKey);
        // A new project holds no items, so the new-item row stands alone. A leftover item would
        // shift the row numbers used below.
        ASSERT_EQ(ListKeys(), std::vector<std::string>{c.newKey});
        // Only the first heading is compared here; the headings that name units are covered by
        // ConvertedColumnsNameTheUnitOfTheUnitSystem.
        EXPECT_EQ(ColumnTexts().front(), c.firstColumn);
        EXPECT_EQ(GetCurrentCategory(m.ListView1), c.category);

        // New item from the new-item row.
        editors[c.category]->nextName = std::string("First ") + c.nodeKey;
        d.ClickItem("ListView1", c.newKey);
        d.DblClickItem("ListView1", c.newKey);
        // The count runs on through the case: 1 after the new item, 2 after the duplicate. An
        // editor opened twice by one double click would show here.
        ASSERT_EQ(editors[c.category]->opened, 1);
        // The two rate categories are told apart by form type, 0 for electric and 1 for fuel; the
        // other categories in the table expect -1.
        EXPECT_EQ(editors[c.category]->formType, c.category == 17 ? 0 : c.category == 18 ? 1 : -1);
        // The key is the node key followed by the index the editor last worked with: index 4 under
        // "Spac" gives "Spac4". The index is read back, so the test does not depend on how indexes
        // are handed out.
        const std::string firstKey =
            std::string(c.nodeKey) + std::to_string(editors[c.category]->lastIndex);
        // The new-item row stays on top, so the first stored item is row 2.
        ASSERT_EQ(ListKeys(), (std::vector<std::string>{c.newKey, firstKey}));
        EXPECT_EQ(m.ListView1.Item(2).Text(), std::string("First ") + c.nodeKey);
        // Asserted, because the next line dereferences the selection.
        ASSERT_NE(m.ListView1.SelectedItem(), nullptr);
        EXPECT_EQ(m.ListView1.SelectedItem()->Key(), firstKey) << "the saved item is selected";
        EXPECT_TRUE(state->PDS().AppDirty());
        // Items appear in the list only; creating one adds no node to the tree.
        EXPECT_EQ(m.TreeView1.Count(), 18);

        // Duplicate through the Edit menu: the editor gets a copy, saved as a new item.
        editors[c.category]->nextName = std::string("Copy ") + c.nodeKey;
        d.ClickItem("ListView1", firstKey);
        // The menu is opened before its entries are looked at, so their states are read as a user
        // would see them for the selected item.
        d.ChooseMenu("mnuEdit");
        EXPECT_TRUE(d.Enabled("mnuEditDuplicate"));
        EXPECT_TRUE(d.Enabled("mnuEditDelete"));
        // Replace is offered for spaces only, which are category 3.
        EXPECT_EQ(d.Enabled("mnuEditReplace"), c.category == 3);
        d.ChooseMenu("mnuEditDuplicate");
        ASSERT_EQ(editors[c.category]->opened, 2);
        EXPECT_TRUE(editors[c.category]->lastWasCopy);
        ASSERT_EQ(m.ListView1.Count(), 3);
        const std::string copyKey =
            std::string(c.nodeKey) + std::to_string(editors[c.category]->lastIndex);
        // The copy must get an index of its own; with the same index the two items would share one
        // key in the list.
        EXPECT_NE(copyKey, firstKey);
        // "Copy Spac" sorts before "First Spac", so the item saved later takes row 2 and the first
        // one moves to row 3.
        EXPECT_EQ(m.ListView1.Item(2).Text(), std::string("Copy ") + c.nodeKey) << "sorted by name";

        // Delete the first one.
        d.ClickItem("ListView1", firstKey);
        // The answer is queued before the menu is chosen, because the question comes up while that
        // command runs.
        Boxes().Expect(std::string("Delete First ") + c.nodeKey + "?", vbYes);
        d.ChooseMenu("mnuEditDelete");
        // The deletion goes by the selected key, not by position: the first item stood in row 3,
        // and the copy keeps its key after it is gone.
        EXPECT_EQ(ListKeys(), (std::vector<std::string>{c.newKey, copyKey}));
    }
    // The project view counts one item per category.
    d.ClickNode("TreeView1", "Proj");
    // One space was created, one copied and one deleted, which leaves 1. No case touches the
    // weather, so row 1 still says "none".
    EXPECT_EQ(m.ListView1.Item(2).SubItems(1), "1");
    EXPECT_EQ(m.ListView1.Item(1).SubItems(1), "none");
    d.ClickNode("TreeView1", "Libr");
    // The eleven rows match the cases numbered 8 to 18, each of which left one copy behind.
    ASSERT_EQ(m.ListView1.Count(), 11);
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(m.ListView1.Item(r).SubItems(1), "1") << r;
}

// The parts build on each other: the space made for the toolbar check is the one saved and
// reopened, and the list mode chosen from the menu is the one found in the settings at the end.
TEST_F(MainWindowTest, ViewsToolbarStatesSaveRecentListAndExit) {
    Start();
    frmMain& m = Main();
    FormDriver d(m);

    // List modes from the toolbar and the View menu.
    struct ModeCase {
        const char* button;
        int mode;
    };
    // The list starts in mode 3, so with details last every click really changes the mode and none
    // passes by leaving things as they were.
    for (const ModeCase& mc :
         {ModeCase{"ViewSmall", 1}, {"ViewLarge", 0}, {"ViewList", 2}, {"ViewDetails", 3}}) {
        d.ClickToolButton("ToolBar1", mc.button);
        EXPECT_EQ(m.ListView1.View(), mc.mode);
        // Menu entries and toolbar buttons both run in mode order, the buttons from 16 on. For
        // mode 2, entry 2 is checked and button 18 is down, and the other three of each are not.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(static_cast<forms::Menu&>(d.Find("mnuListViewMode", i)).Checked(),
                      i == mc.mode);
            EXPECT_EQ(m.ToolBar1.Button(16 + i).Value, i == mc.mode);
        }
    }
    // This leaves the list in mode 1, which the stored ViewMode must show after the exit.
    d.ChooseMenu("mnuListViewMode", 1);
    EXPECT_EQ(m.ListView1.View(), 1);

    // Toolbar states follow the list on each tick.
    d.ClickNode("TreeView1", "Spac");
    d.ClickItem("ListView1", "SpaceNew");
    d.DblClickItem("ListView1", "SpaceNew");
    d.ClickItem("ListView1", "Spac" + std::to_string(editors[3]->lastIndex));
    // The tick is called directly, so the test does not wait for a timer. The button states are
    // read only after it, since the tick brings them up to date.
    m.TimerTick();
    for (const char* k : {"Delete", "Duplicate", "Replace", "Rotate", "Inputs"})
        EXPECT_TRUE(ButtonEnabled(m, k)) << k;
    EXPECT_FALSE(ButtonEnabled(m, "Design"));
    EXPECT_FALSE(m.ClockText().empty());
    EXPECT_EQ(m.StatusBar1.Panel(4).Text, m.ClockText());
    d.ClickNode("TreeView1", "Proj");
    m.TimerTick();
    for (const char* k :
         {"Delete", "Duplicate", "Replace", "Rotate", "Inputs", "Design", "Simulation"})
        EXPECT_FALSE(ButtonEnabled(m, k)) << k;

    // Save the untitled project under a name.
    ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
        // This runs while the Save As dialog is open inside the menu command, so it has to be
        // registered before the command is chosen.
        dlg.EnterText("txtName", "Office Tower");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("Project 'Office Tower' was successfully saved.", vbOK);
    d.ChooseMenu("mnuProjectSave");
    EXPECT_EQ(m.Caption(), "QZT42 - [Office Tower]");
    EXPECT_EQ(m.TreeView1.Item(1).Text(), "Office Tower");
    // The cleared flag is what lets the new project below start without a question about saving.
    EXPECT_FALSE(state->PDS().AppDirty());
    EXPECT_TRUE(d.Visible("mnuRecentProject", 0));
    EXPECT_EQ(d.Caption("mnuRecentProject", 0), "&1 - Office Tower");
    EXPECT_FALSE(d.Visible("mnuRecentProject", 1));

    // A new project asks nothing (nothing changed) and keeps the recent entry.
    d.ChooseMenu("mnuProjectNew");
    EXPECT_EQ(m.Caption(), "QZT42 - [Untitled]");
    EXPECT_EQ(m.ListView1.Item(2).SubItems(1), "none") << "the new project has no spaces";
    EXPECT_TRUE(d.Visible("mnuRecentProject", 0));

    // Reopen it from the recent list: its space is there again.
    d.ChooseMenu("mnuRecentProject", 0);
    EXPECT_EQ(m.Caption(), "QZT42 - [Office Tower]");
    EXPECT_EQ(ListKeys().front(), "ProjWeather") << "the project view after a project change";
    EXPECT_EQ(m.ListView1.Item(2).SubItems(1), "1");
    d.ClickNode("TreeView1", "Spac");
    // The two rows are the new-item row and the space that was saved.
    EXPECT_EQ(m.ListView1.Count(), 2);

    // Exit writes the settings.
    m.SetWidth(13000);
    // Asserted, because the settings read below are those written while the window closes. Nothing
    // has changed since the project was reopened, so no question about saving is scripted.
    ASSERT_TRUE(m.Unload());
    EXPECT_EQ(state->g_obPDS, nullptr) << "the server goes with the main window";
    EXPECT_EQ(Config("ViewMode"), "1");
    // The width was changed from its default of 12000 just before, so 13000 shows that the width
    // at exit is the one kept.
    EXPECT_EQ(Config("MainWidth"), "13000");
    // Two things differ between keys and must be kept when adding one. Tooltips and the unit
    // system are stored under the group XXXYY, the others under the default group; and some
    // switches are stored as -1 or 0, others as "True" or "False".
    EXPECT_EQ(Config("ShowToolTips", "XXXYY"), "-1");
    EXPECT_EQ(Config("Metric", "XXXYY"), "0");
    EXPECT_EQ(Config("ShowToolbar"), "True");
    EXPECT_EQ(Config("QZTMode"), "-1");
    EXPECT_EQ(Config("ValidationHighlight"), "True");
}

TEST_F(MainWindowTest, StoredSettingsAreAppliedAtStartUp) {
    Start();
    Restart();
    const std::string cat = catalogue;
    // The old rows go first, so that no key is left with two rows, one of them holding the earlier
    // value.
    Sql(cat,
        "DELETE FROM Config WHERE sKey IN ('ViewMode', 'ShowStatusBar', 'ShowToolTips', 'QZTMode', "
        "'ShowDate', "
        "'ValidationHighlight', 'SplitPosition', 'Metric')");
    struct Row {
        const char* group;
        const char* key;
        const char* value;
    };
    // The values differ from those of a first run, such as list mode 0 against 3 and the mode 0
    // against -1, so a setting that is not read shows up as its default.
    for (const Row& r : {Row{"QZT42", "ViewMode", "0"},
                         {"QZT42", "ShowStatusBar", "False"},
                         {"XXXYY", "ShowToolTips", "0"},
                         {"QZT42", "QZTMode", "0"},
                         {"QZT42", "ShowDate", "0"},
                         {"QZT42", "ValidationHighlight", "False"},
                         {"QZT42", "SplitPosition", "100"},
                         {"XXXYY", "Metric", "1"}})
        Sql(cat, std::string("INSERT INTO Config (sPdsg, sKey, sValue) VALUES ('") + r.group +
                     "', '" + r.key + "', '" + r.value + "')");
    Start();
    frmMain& m = Main();
    EXPECT_EQ(m.ListView1.View(), 0);
    EXPECT_FALSE(m.StatusBar1.Visible());
    EXPECT_FALSE(m.ShowToolTips());
    EXPECT_EQ(m.ToolBar1.Button("Save").ToolTipText, "");
    EXPECT_FALSE(m.ShowDate());
    // The stored 100 is below the limit and is raised to it; the value is not taken as it stands.
    EXPECT_EQ(m.SplitPosition(), 1500) << "the splitter keeps 1500 from the edge";
    EXPECT_EQ(m.QZTMode(), 0);
    EXPECT_EQ(m.Caption(), "QZT42 Design - [Untitled]");
    // Six nodes are missing from the usual 18: buildings, chillers, towers, boilers and the two
    // kinds of rates.
    EXPECT_EQ(m.TreeView1.Count(), 12) << "no buildings, chillers, towers, boilers or rates";
    // With the buildings node gone from above it, the libraries node moves up from place 7 to 6,
    // and the project list drops from six rows to five.
    EXPECT_EQ(m.TreeView1.Item(6).Key(), "Libr");
    EXPECT_EQ(m.ListView1.Count(), 5);
    EXPECT_FALSE(FormDriver(m).Visible("mnuReportSimulation"));
    EXPECT_EQ(state->input.UnitCaption().UnitType(), 1);
}

// The window's place kept from the last session comes back on the screen there is now: a
// window kept partly beyond an edge (a session killed after it was dragged there, or one on a
// larger screen) reopens whole and inside the screen; one kept inside it stays where it was,
// at the size it was left at.
TEST_F(MainWindowTest, AKeptWindowPlaceReopensInsideTheScreen) {
    const int sw = ui->Host().Screen().Width(), sh = ui->Host().Screen().Height();
    // The first four numbers are stored, the last four expected. The third row would reach 10000
    // beyond the right edge, so its left moves back to sw - 12000; the last is cut to the screen's
    // size. The first row stays put only on a screen of at least 13200 by 9900.
    struct Case {
        long left, top, width, height;
        long wantLeft, wantTop, wantWidth, wantHeight;
    } cases[] = {
        {1200, 900, 12000, 9000, 1200, 900, 12000, 9000},
        {1500, 1200, 8880, 6375, 1500, 1200, 8880, 6375},
        {sw - 2000, sh - 1000, 12000, 9000, sw - 12000, sh - 9000, 12000, 9000},
        {-5000, -3000, 12000, 9000, 0, 0, 12000, 9000},
        {0, 0, sw * 2, sh * 2, 0, 0, sw, sh},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        Restart();
        // Maximized is removed and not written again, so that the window comes back by its kept
        // place and size alone.
        Sql(catalogue,
            "DELETE FROM Config WHERE sKey IN ('MainLeft', 'MainTop', 'MainWidth', "
            "'MainHeight', 'Maximized')");
        const std::pair<const char*, long> kept[] = {{"MainLeft", c.left},
                                                     {"MainTop", c.top},
                                                     {"MainWidth", c.width},
                                                     {"MainHeight", c.height}};
        for (const auto& [key, value] : kept)
            Sql(catalogue,
                std::string("INSERT INTO Config (sPdsg, sKey, sValue) VALUES ('QZT42', '") + key +
                    "', '" + std::to_string(value) + "')");
        Start();
        frmMain& m = Main();
        EXPECT_EQ(m.Left(), c.wantLeft);
        EXPECT_EQ(m.Top(), c.wantTop);
        EXPECT_EQ(m.Width(), c.wantWidth);
        EXPECT_EQ(m.Height(), c.wantHeight);
        // The window shown is that size: its inside is the kept size less the frame the
        // window is made with (12000 x 9000 round an inside of 11880 x 8400), as a resize by
        // the user keeps the pair.
        EXPECT_EQ(m.ScaleWidth(), c.wantWidth - 120);
        // The frame takes 120 of the width and 600 of the height. The second case, 8880 by 6375,
        // thus has an inside of 8760 by 5775.
        EXPECT_EQ(m.ScaleHeight(), c.wantHeight - 600);
        // The resize is given as an inside size, while Width and Height include the frame. Taking
        // 300 and 450 off the inside must take the same off the outside: 8880 by 6375 becomes 8580
        // by 5925.
        m.UserResize(m.ScaleWidth() - 300, m.ScaleHeight() - 450);
        EXPECT_EQ(m.Width(), c.wantWidth - 300) << "a resize keeps the frame";
        EXPECT_EQ(m.Height(), c.wantHeight - 450);
    }
}

// Without energy analysis only the generic plants are listed (the others need the plant
// simulation): one plant of each type stored, "P<code>" by its type's code.
TEST_F(MainWindowTest, WithoutEnergyAnalysisThePlantListHoldsTheGenericPlants) {
    Start();
    std::vector<std::string> all, generic;
    for (const PlantType t : KindMembers<PlantType>::members) {
        // 5 is the plant category, the same number as for "Plan" in the table of categories above.
        auto plant = qzt::MakeDataObject(*state, 5);
        ASSERT_TRUE(plant->New());
        // Codes below 10 get a leading zero, 7 giving "P07", so that sorting by name follows the
        // codes. Without it "P10" would come before "P7" and the lists below would differ in
        // order.
        const std::string name =
            "P" + std::string(ToStored(t) < 10 ? "0" : "") + std::to_string(ToStored(t));
        plant->SetName(name);
        // The cast is to a reference, so an object of another type throws here and does not go on
        // with a null pointer.
        dynamic_cast<items::PlantObject&>(*plant).SetType(t);
        ASSERT_TRUE(qzt::SaveItem(*plant, 5));
        qzt::CloseObjectDatabase(*plant);
        all.push_back(name);
        if (IsGenericPlant(t)) generic.push_back(name);
    }
    frmMain& m = Main();
    // Going to the project node first makes the click on the plants a real change of node, so the
    // list is filled again after the mode has changed.
    auto listed = [&] {
        FormDriver(m).ClickNode("TreeView1", "Proj");
        FormDriver(m).ClickNode("TreeView1", "Plan");
        std::vector<std::string> names;
        // Row 1 is the new-item row, so the stored plants start at row 2.
        for (int i = 2; i <= m.ListView1.Count(); ++i) names.push_back(m.ListView1.Item(i).Text());
        return names;
    };
    EXPECT_EQ(listed(), all);
    // The mode is switched in the running window; the plants left out of the list are still
    // stored.
    m.QZTMode(0);
    EXPECT_EQ(listed(), generic);
    // The comparison above would also hold for two empty lists; the fixed count rules that out.
    EXPECT_EQ(generic.size(), 3u);
}

// The list's converted values are in the user's unit system; their headings say which.
TEST_F(MainWindowTest, ConvertedColumnsNameTheUnitOfTheUnitSystem) {
    Start();
    FormDriver d(Main());
    struct Case {
        const char* nodeKey;
        std::vector<std::string> inchPound, metric;
    };
    // Columns without a unit, such as the shade coefficient and the chiller type, must read the
    // same in both systems.
    const Case cases[] = {
        {"Spac", {"Space", "Floor Area (ft²)"}, {"Space", "Floor Area (m²)"}},
        {"Wall",
         {"Wall", "Overall U-value (BTU/hr/ft²/F)", "Overall Weight (lb/ft²)"},
         {"Wall", "Overall U-value (W/m²/K)", "Overall Weight (kg/m²)"}},
        {"Roof",
         {"Roof", "Overall U-value (BTU/hr/ft²/F)", "Overall Weight (lb/ft²)"},
         {"Roof", "Overall U-value (W/m²/K)", "Overall Weight (kg/m²)"}},
        {"Wind",
         {"Window", "Overall U-value (BTU/hr/ft²/F)", "Overall Shade Coefficient"},
         {"Window", "Overall U-value (W/m²/K)", "Overall Shade Coefficient"}},
        {"Door",
         {"Door", "Door U-value (BTU/hr/ft²/F)", "Glass U-value (BTU/hr/ft²/F)"},
         {"Door", "Door U-value (W/m²/K)", "Glass U-value (W/m²/K)"}},
        {"Chil",
         {"Chiller Name", "Chiller Type", "Full Load Capacity (Tons)"},
         {"Chiller Name", "Chiller Type", "Full Load Capacity (kW)"}},
        {"Boil",
         {"Boiler Name", "Boiler Type", "Full Load Capacity (MBH)"},
         {"Boiler Name", "Boiler Type", "Full Load Capacity (kW)"}},
    };
    // 0 is inch-pound and 1 metric. The cases end on the boilers and begin with the spaces, so the
    // first click after the switch also changes the node and the headings are made anew.
    for (const int system : {0, 1}) {
        state->input.UnitCaption().UnitType(system);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nodeKey) + (system ? " metric" : " inch-pound"));
            d.ClickNode("TreeView1", c.nodeKey);
            EXPECT_EQ(ColumnTexts(), system ? c.metric : c.inchPound);
            // The heading is not cut where the column keeps its declared width.
            for (const forms::ColumnHeader& column : Main().ListView1.Columns())
                EXPECT_GE(column.Width, forms::TextWidthTwips(Main().ListView1.Font(), column.Text))
                    << column.Text;
        }
    }
}

}  // namespace m44::qzt::testing

namespace m44::qzt::testing {

TEST_F(MainWindowTest, ASecondInstanceEndsBeforeAnyWindow) {
    bool asked = false;
    program->previousInstance = [&] {
        asked = true;
        return true;
    };
    EXPECT_FALSE(program->Main());
    EXPECT_TRUE(asked);
    EXPECT_EQ(state->mainForm, nullptr) << "no window was made";
    EXPECT_EQ(state->g_obPDS, nullptr);
}

TEST_F(MainWindowTest, AFailedInitialisationEndsWithItsMessage) {
    // The folder is changed before Main runs, because the start itself has to find it unusable.
    // Two boxes are expected, the cause first and then the general message.
    state->programFolder = root + "/Elsewhere/Code";
    Boxes().Expect("Invalid Application Path", vbOK);
    Boxes().Expect("Initialization failed.\r\nProgram cannot be started.  Please contact Wejzon",
                   vbOK);
    EXPECT_FALSE(program->Main());
    // Here the window object exists but was never loaded, unlike with a second instance, where it
    // is not even made.
    EXPECT_FALSE(Main().IsLoaded());
    EXPECT_FALSE(program->Splash()->IsLoaded());
    EXPECT_EQ(state->g_obPDS, nullptr);
}

TEST_F(MainWindowTest, HelpOpensThePagesBesideTheHelpFile) {
    Start();
    std::vector<std::string> opened;
    // The page is recorded instead of being shown; returning true reports it as opened.
    state->openHelpPage = [&](const std::string& page) {
        opened.push_back(page);
        return true;
    };
    // No pages are installed: help says that it is not installed.
    Boxes().Expect("Help is not available: help is not installed.", vbOK);
    FormDriver(Main()).ChooseMenu("mnuHelpContents");
    std::filesystem::create_directories(state->programFolder + "/QZT42");
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before Help is chosen again. The pages are found without a restart.
    std::ofstream(state->programFolder + "/QZT42/index.html") << "<html>contents</html>";
    FormDriver(Main()).ClickToolButton("ToolBar1", "Help");
    // Exactly one page also shows that the first attempt, before the pages were there, opened
    // nothing.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], state->programFolder + "/QZT42/index.html");
}

// Exit with changes asks whether to save them; after Yes the project is saved without a
// second box saying so (only the Save command confirms).
TEST_F(MainWindowTest, ExitSavesAfterTheQuestionWithoutASecondBox) {
    Start();
    frmMain& m = Main();
    FormDriver d(m);
    ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
        dlg.EnterText("txtName", "Kept");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("Project 'Kept' was successfully saved.", vbOK);
    // The project is saved under a name first, so that the question at exit can name it and the
    // save after Yes needs no Save As dialog.
    d.ChooseMenu("mnuProjectSave");
    // The save has just cleared the flag; it is set by hand to stand for a change, since the exit
    // asks only when there is one.
    state->PDS().AppDirty(true);
    Boxes().Expect("Save changes to project 'Kept'?", vbYes);
    d.ChooseMenu("mnuProjectExit");
    EXPECT_FALSE(m.IsLoaded());
    ASSERT_FALSE(Boxes().History().empty());
    // The question being the last box in the history shows that none followed it.
    EXPECT_EQ(Boxes().History().back().prompt, "Save changes to project 'Kept'?");
}

TEST_F(MainWindowTest, RetrieveIntoANamedProjectAsksFirst) {
    Start();
    FormDriver d(Main());
    ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
        dlg.EnterText("txtName", "Kept");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("Project 'Kept' was successfully saved.", vbOK);
    d.ChooseMenu("mnuProjectSave");
    // The answer is No, so the retrieval must stop there and leave the named project open, as the
    // caption shows.
    Boxes().Expect("You are about to retrieve archive data into the current project.", vbNo);
    d.ChooseMenu("mnuProjectRetrieve");
    EXPECT_EQ(Main().Caption(), "QZT42 - [Kept]");
}

}  // namespace m44::qzt::testing
