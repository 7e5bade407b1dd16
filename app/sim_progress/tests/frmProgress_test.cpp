// The progress window: the decoder of the thirteen commands, the run of a calculation object
// and Cancel, worked headless through the forms driver.
#include "app/sim_progress/frmProgress.h"

#include <gtest/gtest.h>

#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::qzt {
namespace {

using forms::testing::FormDriver;
using forms::testing::FormTestHost;

// A calculation object that sends a script of commands, yielding after each one, and stops
// when asked, as the real calculators do.
class ScriptedCalc : public simcontrol::ICalculation {
  public:
    ScriptedCalc(std::string name, std::vector<std::string> script)
        : name_(std::move(name)), script_(std::move(script)) {}
    std::string ClassName() const override { return name_; }
    bool Calculate() override {
        ++runs;
        for (const auto& m : script_) {
            if (sink_) sink_->SetText(m);
            if (yield_) yield_();
            if (stop_) {
                error_(ErrorEventArgs{0, "Calculations cancelled.", "LIB", name_, "Calculate()"});
                return false;
            }
        }
        if (fail) error_(ErrorEventArgs{7, "Out of memory", "LIB", name_, "Calculate()"});
        return !fail;
    }
    void StopCalculations() override { stop_ = true; }
    ErrorSignal& OnError() override { return error_; }
    void SetProgressHwnd(IProgressSink* sink) override { sink_ = sink; }
    void SetYieldHook(YieldHook hook) override { yield_ = std::move(hook); }
    bool fail = false;
    int runs = 0;

  private:
    std::string name_;
    std::vector<std::string> script_;
    IProgressSink* sink_ = nullptr;
    YieldHook yield_;
    bool stop_ = false;
    ErrorSignal error_;
};

struct ProgressFixture : ::testing::Test {
    FormTestHost t;
    frmProgress form{t.Host()};
    void SetUp() override { form.Load(); }
    void Send(const std::string& m) { form.Text1Sink().SetText(m); }
};

TEST_F(ProgressFixture, LoadsCentredWithTheDesignTimeTexts) {
    EXPECT_EQ(form.Caption(), "Calculation In Progress");
    EXPECT_FALSE(form.Text1.Visible());
    EXPECT_EQ(form.Left(),
              static_cast<int>(t.Host().Screen().Width() / 2.0f - form.Width() / 2.0f));
    EXPECT_EQ(form.lblStep2.Caption(), "Airflow Sizing Calculations");
    EXPECT_EQ(form.cmdCancel.Caption(), "&Cancel");
}

// Command B: each keyword (in any case) sets the kind, the heading, the first task and the
// item word, and empties the two step lines; another payload changes nothing.
TEST_F(ProgressFixture, KindCommandTable) {
    struct Row {
        const char* payload;
        long kind;
        const char* step1;
        const char* task;
        const char* word;
    } rows[] = {
        {"SYSTEMLOADS", 0, "System Design Calculations", "Task 1 of 3: Space Loads", "System"},
        {"plantloads", 1, "Plant Design Calculations", "Task 1 of 1: Sizing Plant", "Plant"},
        {"SystemSimulation", 2, "Air System Simulations", "Task 1 of 2: Space Loads", "System"},
        {"PLANTSIMULATION", 3, "Plant Simulations", "Task 1 of 2: Assembling Coil Load Profile",
         "Plant"},
        {"BUILDINGSIMULATION", 4, "Building Simulations",
         "Task 1 of 2: Assembling Energy Use Profiles", "Building"},
    };
    for (const auto& r : rows) {
        form.lblStep2.Caption("x");
        Send(std::string("%B") + r.payload);
        EXPECT_EQ(form.Kind(), r.kind) << r.payload;
        EXPECT_EQ(form.lblStep1.Caption(), r.step1);
        EXPECT_EQ(form.lblSubObject.Caption(), r.task);
        EXPECT_EQ(form.Label1.Caption(), r.word);
        EXPECT_EQ(form.lblStep2.Caption(), "");
        EXPECT_EQ(form.lblStep3.Caption(), "");
        EXPECT_EQ(form.Text1.Text(), "");
    }
    Send("%BWEATHER");
    EXPECT_EQ(form.Kind(), 4);
    EXPECT_EQ(form.lblStep1.Caption(), "Building Simulations");
}

// Commands C, D, E and F by kind: the display texts of the codes and the task captions.
TEST_F(ProgressFixture, LineAndTaskCommandTable) {
    struct Row {
        const char* kind;
        const char* message;
        const char* label;
        const char* expected;
    } rows[] = {
        {"SYSTEMLOADS", "%C8", "lblType", "System Type: VAV"},
        {"SYSTEMLOADS", "%C99", "lblType", "System Type: Unknown type"},
        {"PLANTLOADS", "%C8", "lblType", ""},
        {"SYSTEMSIMULATION", "%D5", "lblClass", "System Class: Chiller Water AHU"},
        {"SYSTEMLOADS", "%D0", "lblClass", "System Class: unknown equipment class"},
        {"PLANTSIMULATION", "%D4", "lblClass", "Plant Type: Chiller Plant"},
        {"PLANTLOADS", "%D11", "lblClass", "Plant Type: Unknown Type"},
        {"BUILDINGSIMULATION", "%D4", "lblClass", ""},
        {"SYSTEMLOADS", "%ENorth wing", "lblName", "System Name: North wing"},
        {"PLANTLOADS", "%EBoilers", "lblName", "Plant Name: Boilers"},
        {"BUILDINGSIMULATION", "%E", "lblName", "Building Name: "},
        {"SYSTEMLOADS", "%F2", "lblSubObject", "Task 2 of 3: Airflow Sizing"},
        {"SYSTEMLOADS", "%F3", "lblSubObject", "Task 3 of 3: Coil Sizing"},
        {"PLANTLOADS", "%F2", "lblSubObject", "Task 1 of 1: Plant Sizing"},
        {"SYSTEMSIMULATION", "%F1", "lblSubObject", "Task 1 of 2: Annual Space Loads"},
        {"SYSTEMSIMULATION", "%F2", "lblSubObject", "Task 2 of 2: System Simulation"},
        {"PLANTSIMULATION", "%F2", "lblSubObject", "Task 2 of 2: Simulating Plant"},
        {"BUILDINGSIMULATION", "%F2", "lblSubObject", "Task 2 of 2: Calculating Energy Costs"},
        // A task the kind does not have leaves the caption of command B.
        {"SYSTEMSIMULATION", "%F3", "lblSubObject", "Task 1 of 2: Space Loads"},
    };
    FormDriver d(form);
    for (const auto& r : rows) {
        Send(std::string("%B") + r.kind);
        Send(r.message);
        EXPECT_EQ(d.Get<forms::Label>(r.label).Caption(), r.expected) << r.kind << " " << r.message;
    }
}

// Counters and bars: G, H, I, J, K, L and the guards for bad payloads and counts of 0.
TEST_F(ProgressFixture, CountersAndBars) {
    Send("%G 3 ");
    EXPECT_EQ(form.ObjectCount(), 3);
    EXPECT_EQ(form.lblNumber.Caption(), "3");
    EXPECT_TRUE(form.pbarObjects.Visible());
    Send("%I0");
    EXPECT_EQ(form.lblCurrentNumber.Caption(), "1 of ");
    Send("%K");
    Send("%K");
    EXPECT_EQ(form.pbarObjects.Value(), 67);
    Send("%K");
    EXPECT_EQ(form.pbarObjects.Value(), 100);
    EXPECT_EQ(form.lblCurrentNumber.Caption(), "4 of ");
    // Beyond the count: neither bar nor label moves, the step index still resets.
    Send("%H4");
    Send("%L");
    Send("%K");
    EXPECT_EQ(form.ObjectIndex(), 4);
    EXPECT_EQ(form.lblCurrentNumber.Caption(), "4 of ");
    EXPECT_EQ(form.ItemIndex(), 0);
    // Two L in a row are decoded twice; the step bar reaches 100 after H steps.
    Send("%J0");
    for (int i = 0; i < 4; ++i) Send("%L");
    EXPECT_EQ(form.pbarSubObject.Value(), 100);
    Send("%L");  // above its count: the bar stays at 100
    EXPECT_EQ(form.pbarSubObject.Value(), 100);
    // F resets the step index but not the bar.
    Send("%F1");
    EXPECT_EQ(form.ItemIndex(), 0);
    EXPECT_EQ(form.pbarSubObject.Value(), 100);
    // G with 1 hides the object bar and leaves bar and label until the next I or K.
    Send("%G1");
    EXPECT_FALSE(form.pbarObjects.Visible());
    EXPECT_EQ(form.lblCurrentNumber.Caption(), "4 of ");
    EXPECT_EQ(form.ObjectIndex(), 0);
    // Payloads that are no integers and counts of 0 change nothing.
    Send("%Habc");
    Send("%Gmany");
    EXPECT_EQ(form.ObjectCount(), 1);
    EXPECT_EQ(form.ItemCount(), 4);
    Send("%H0");
    Send("%J2");
    EXPECT_EQ(form.pbarSubObject.Value(), 100);
    Send("%Ixyz");
    EXPECT_EQ(form.ObjectIndex(), 0);
}

// Messages that are no commands stay in the box; letters beyond M are dropped; A sets the
// caption; M unloads without emptying the box.
TEST_F(ProgressFixture, MessagesThatAreNoCommands) {
    Send("hello");
    EXPECT_EQ(form.Text1.Text(), "hello");
    Send("%");
    EXPECT_EQ(form.Text1.Text(), "%");
    // A small letter is no command letter: dropped like one beyond M.
    for (const char* m : {"%Z1", "%b"}) {
        Send(m);
        EXPECT_EQ(form.Text1.Text(), "") << m;
    }
    Send("%AWorking");
    EXPECT_EQ(form.Caption(), "Working");
    Send("%M");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.Text1.Text(), "%M");
}

TEST_F(ProgressFixture, CalculateRunsKnownClassesAndRecordsTheirErrors) {
    ScriptedCalc design("CDesignLoad", {"%ENorth", "%F1"});
    design.SetProgressHwnd(&form.Text1Sink());
    EXPECT_EQ(form.Calculate(design), std::optional<bool>(true));
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Kind(), 0);
    EXPECT_EQ(form.lblName.Caption(), "System Name: North");

    ScriptedCalc failing("cPltSimController", {});
    failing.fail = true;
    EXPECT_EQ(form.Calculate(failing), std::optional<bool>(false));
    EXPECT_EQ(form.Kind(), 3);
    EXPECT_EQ(form.ErrorNumber(), 7);
    EXPECT_EQ(form.ErrorDescription(), "Out of memory in cPltSimController Calculate()");

    // An unknown class (the name is compared exactly) runs nothing and gives no value.
    ScriptedCalc other("cdesignload", {});
    EXPECT_EQ(form.Calculate(other), std::nullopt);
    EXPECT_EQ(other.runs, 0);
    EXPECT_EQ(form.Kind(), 3);
}

TEST_F(ProgressFixture, CancelStopsTheRunningObjectAndHidesTheWindow) {
    FormDriver d(form);
    form.Show();
    d.Click("cmdCancel");  // before any object: nothing to stop
    EXPECT_TRUE(form.Cancelled());
    form.Unload();
    form.Load();
    EXPECT_FALSE(form.Cancelled());

    ScriptedCalc sim("CAirSysAnnual", {"%L", "%L", "%L", "%L", "%L", "%L", "%L", "%L"});
    sim.SetProgressHwnd(&form.Text1Sink());
    int yields = 0;
    sim.SetYieldHook([&] {
        t.Host().DoEvents();
        if (++yields == 6) d.Click("cmdCancel");
    });
    EXPECT_EQ(form.Calculate(sim), std::optional<bool>(false));
    EXPECT_EQ(yields, 6);
    EXPECT_TRUE(form.Cancelled());
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.ErrorDescription(), "Calculations cancelled. in CAirSysAnnual Calculate()");
    // Later objects still run, hidden.
    ScriptedCalc next("CAirSysAnnual", {});
    EXPECT_EQ(form.Calculate(next), std::optional<bool>(true));
    EXPECT_FALSE(form.Visible());
}

}  // namespace
}  // namespace m44::qzt
