// Report commands: what the report driver receives, refused categories, and the project
// marked changed when a run changed calculated status.
#include <gtest/gtest.h>

#include "app/core/Categories.h"
#include "app/testing/MainFixture.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;

namespace {

// One BuildReport call as the driver received it. RecordingDriver fills it by position, so the
// order of these members must stay mode, code, selection, preview.
struct ReportRun {
    int mode = 0, code = -1;
    std::vector<double> selection;
    bool preview = false;
};

// Stands in for the report driver and draws nothing. It writes through a reference into the
// fixture's list, so the records remain after the program has released the driver.
class RecordingDriver : public IReportDriver {
  public:
    RecordingDriver(std::vector<ReportRun>& runs, std::function<void()> during)
        : runs_(runs), during_(std::move(during)) {}
    void SetOwner(forms::Form*) override {}
    void SetMode(int) override {}
    void BuildReport(int& mode, int code, const std::vector<double>& selection, bool preview,
                     bool) override {
        runs_.push_back({mode, code, selection, preview});
        // Runs while the program is still inside its report command, so a test can change the
        // project at the moment a real calculation would. An empty function is skipped.
        if (during_) during_();
    }

  private:
    std::vector<ReportRun>& runs_;
    std::function<void()> during_;
};

}  // namespace

class Reports : public MainWindowTest {
  protected:
    std::vector<ReportRun> runs;
    std::function<void()> during;
    void Install() {
        // The factory reads `during` each time a driver is made, not when Install is called. A
        // test may therefore set it between two runs, and the next driver gets the new value.
        state->plugins.reportDriver = [this] {
            return std::make_unique<RecordingDriver>(runs, during);
        };
    }
    // Adds an item through the window as a user would and returns its list key, the node's key
    // followed by the index the editor last used: "Spac" and index 3 give "Spac3". `category` must
    // be the number that belongs to `node`, since the name is handed to that category's editor
    // before the double-click opens it.
    std::string AddItem(FormDriver& d, int category, const char* node, const char* newKey,
                        const std::string& name) {
        d.ClickNode("TreeView1", node);
        editors[category]->nextName = name;
        d.ClickItem("ListView1", newKey);
        d.DblClickItem("ListView1", newKey);
        return node + std::to_string(editors[category]->lastIndex);
    }
};

TEST_F(Reports, SelectionAndCategoryReachTheDriver) {
    Start();
    Install();
    FormDriver d(Main());
    const std::string a = AddItem(d, 3, "Spac", "SpaceNew", "A");
    const std::string b = AddItem(d, 3, "Spac", "SpaceNew", "B");
    // The new-item row chosen in the list: no input report from the menu.
    d.ClickItem("ListView1", "SpaceNew");
    EXPECT_FALSE(d.Enabled("mnuReportInput", 1));
    // From the tree with no row selected: every item of the list.
    d.ClickNode("TreeView1", "Proj");
    d.ClickNode("TreeView1", "Spac");
    d.ChooseMenu("mnuReportInput", 1);
    // Stops the test here if no run was recorded, because the next lines index into the list.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].mode, 1);
    EXPECT_EQ(runs[0].code, 2) << "spaces";
    EXPECT_EQ(runs[0].selection, (std::vector<double>{static_cast<double>(KeyIndex(a)),
                                                      static_cast<double>(KeyIndex(b))}));
    EXPECT_TRUE(runs[0].preview);
    // One row chosen: that item only, printed.
    d.ClickItem("ListView1", b);
    d.ChooseMenu("mnuReportInput", 0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].selection, std::vector<double>{static_cast<double>(KeyIndex(b))});
    EXPECT_FALSE(runs[1].preview);
    // The libraries view names the category by the row last hit (the pop-up's entry there).
    d.ClickNode("TreeView1", "Libr");
    d.ClickItem("ListView1", "LibrClgTwrs");
    EXPECT_FALSE(d.Enabled("mnuReportInput", 1)) << "the Reports menu offers nothing in this view";
    // Calls the command directly, since the disabled menu entry can't be chosen. The code then has
    // to come from the row clicked, not from the tree node.
    Main().ReportInputCommand(1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].code, 13);
}

TEST_F(Reports, DesignReportsOnlyForSystemsAndPlants) {
    Start();
    Install();
    FormDriver d(Main());
    // Both commands are expected to refuse with this same text, the simulation one included.
    const char* refusal = "Design Reports for the selected category are not available. ";
    struct Case {
        const char* node;
        bool design, simulation;
    };
    for (const Case& c : {Case{"Spac", false, false},
                          {"Weat", false, false},
                          {"Buil", false, true},
                          {"Syst", true, true},
                          {"Plan", true, true}}) {
        SCOPED_TRACE(c.node);
        d.ClickNode("TreeView1", c.node);
        // The runs add up over the cases, so each case counts from its own start: "Buil" goes from
        // 0 to 1, "Syst" from 1 to 3 and "Plan" from 3 to 5.
        const std::size_t before = runs.size();
        if (!c.design) Boxes().Expect(refusal, vbOK);
        Main().ReportDesignCommand();
        if (!c.simulation) Boxes().Expect(refusal, vbOK);
        Main().ReportSimulationCommand();
        EXPECT_EQ(runs.size(), before + (c.design ? 1 : 0) + (c.simulation ? 1 : 0));
    }
}

TEST_F(Reports, ARunThatChangesStatusMarksTheProjectChanged) {
    Start();
    Install();
    FormDriver d(Main());
    AddItem(d, 4, "Syst", "SystemNew", "AHU");
    // Clears the flag after the item is added, so that what is read below comes from the report
    // runs alone.
    state->PDS().AppDirty(false);
    // A run that changes nothing leaves the flag.
    Main().ReportDesignCommand();
    EXPECT_FALSE(state->PDS().AppDirty());
    // A run that sizes the system sets it.
    during = [this] { Sql(state->paths.g_szIndexDb, "UPDATE AirSystemIndex SET bSized = 1"); };
    Main().ReportDesignCommand();
    EXPECT_TRUE(state->PDS().AppDirty());
    std::vector<long> codes;
    ASSERT_TRUE(Main().GetStatusList(codes));
    // One entry for the one system; the new-item row adds none.
    EXPECT_EQ(codes, std::vector<long>{2});
}

namespace {

// A driver that counts the drivers alive (a report it shows lives as long as it does)
// and records the unit-label object it was given.
class LivingDriver : public IReportDriver {
  public:
    LivingDriver(int& alive, std::vector<app::clsUnitCaption*>& captions)
        : alive_(alive), captions_(captions) {
        ++alive_;
    }
    ~LivingDriver() override { --alive_; }
    void SetOwner(forms::Form*) override {}
    void SetMode(int) override {}
    void BuildReport(int&, int, const std::vector<double>&, bool, bool) override {
        // Read at the moment of the call, so the program must have set the object before it calls
        // BuildReport.
        captions_.push_back(UnitCaption);
    }

  private:
    int& alive_;
    std::vector<app::clsUnitCaption*>& captions_;
};

}  // namespace

TEST_F(Reports, TheDriverOfARunLivesUntilTheNextRunOrTheWindowCloses) {
    Start();
    int alive = 0;
    std::vector<app::clsUnitCaption*> captions;
    // Used in place of Install(). The drivers hold references to these two locals, so the last
    // driver has to be gone before the test body ends; the Unload below sees to that.
    state->plugins.reportDriver = [&] { return std::make_unique<LivingDriver>(alive, captions); };
    FormDriver d(Main());
    d.ClickNode("TreeView1", "Wall");
    struct Step {
        const char* what;
        void (frmMain::*command)(int);
        int entry;
    };
    for (const Step& st : {Step{"view input data", &frmMain::ReportInputCommand, 1},
                           Step{"print input data", &frmMain::ReportInputCommand, 0},
                           Step{"view again", &frmMain::ReportInputCommand, 1}}) {
        SCOPED_TRACE(st.what);
        (Main().*st.command)(st.entry);
        // A driver released as soon as its run ended would give 0 here, and one never released
        // would give 2 at the second step and 3 at the third.
        EXPECT_EQ(alive, 1) << "the last run's driver is kept, the one before it released";
    }
    ASSERT_EQ(captions.size(), 3u);
    for (app::clsUnitCaption* c : captions) EXPECT_EQ(c, &state->input.UnitCaption());
    ASSERT_TRUE(Main().Unload());
    EXPECT_EQ(alive, 0) << "released when the main window unloads";
}

}  // namespace m44::qzt::testing
