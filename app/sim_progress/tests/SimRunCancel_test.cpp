// A simulation run through the real progress window: Cancel pressed through the forms driver
// while the system simulation runs ends the run with nothing of the unfinished items stored.
#include <gtest/gtest.h>

#include "app/sim_progress/frmProgress.h"
#include "engines/sim_control/tests/SimFixture.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::qzt {
namespace {

using simcontrol::testing::FakeAirSim;

// Joins the simulation fixture's fake air simulation to a real progress window on a test form
// host, and reads stored data back as text for before-and-after comparison.
class CancelRun : public simcontrol::testing::SimFixture {
  protected:
    forms::testing::FormTestHost ui;
    // Null until the controller opens its window and the callback in WindowedController sets it.
    // It does not own the window and is for use during the run only.
    ProgressWindow* window = nullptr;

    std::unique_ptr<simcontrol::CSimControl> WindowedController() {
        auto host = Host();
        auto desktop = DesktopSimHost(ui.Host(), [this](ProgressWindow& w) { window = &w; });
        // Only the window hook comes from the desktop host; the other members of the host stay the
        // fixture's.
        host.progressWindow = desktop.progressWindow;
        auto sc = std::make_unique<simcontrol::CSimControl>(host);
        sc->OnError.Connect([this](const ErrorEventArgs& e) { events.push_back(e); });
        return sc;
    }
    // The fixed order lets two snapshots compare row by row. The bar after each field keeps values
    // apart: "1","23" gives "1|23|", not the "12|3|" of "12","3".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        auto rs = prj.Db()->OpenRecordset("SELECT * FROM AirSystemIndex ORDER BY nIndex",
                                          db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string r;
            for (long f = 0; f < rs->Fields().Count(); ++f)
                r += rs->Fields(f).Value().AsText() + "|";
            rows.push_back(r);
        }
        rs->Close();
        return rows;
    }
    // Hides the base fixture's Record, so the test must qualify that one. The index goes in
    // unpadded: 2 reads QZT42A02.DAT.
    std::string Record(long n) {
        auto d = db::OpenDatabase(dir.File("QZT42A0" + std::to_string(n) + ".DAT"));
        std::string text;
        auto rs = d->OpenRecordset("SELECT doc FROM M44Items", db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) text += rs->Get("doc").AsText();
        rs->Close();
        d->Close();
        return text;
    }
};

TEST_F(CancelRun, CancelAtTheSixthStepOfTheSystemSimulation) {
    const auto a = Vav(1, "A"), b = Vav(1, "B");
    for (long n : {a, b}) SetFlags("AirSystemIndex", n, {{"bSized", true}});
    int stepsSeen = 0;
    tuneAirSim = [&](FakeAirSim& s) {
        s.steps = 12;
        s.onStep = [&](int step) {
            ++stepsSeen;
            if (step == 6) {
                // A failed ASSERT leaves this lambda only, so the run would go on without the
                // click.
                ASSERT_NE(window, nullptr);
                EXPECT_TRUE(window->Form().Visible());
                EXPECT_EQ(window->Form().lblStep1.Caption(), "Air System Simulations");
                EXPECT_EQ(window->Form().pbarSubObject.Value(), 0);  // no H was sent
                forms::testing::FormDriver(window->Form()).Click("cmdCancel");
            }
        };
    };
    // Taken after SetFlags, so the bSized change is part of the baseline.
    const auto rows = Rows();
    const auto recA = Record(a), recB = Record(b);
    auto sc = WindowedController();
    const auto rec = SimFixture::Record();
    ASSERT_TRUE(sc->CreateSimContext(
        &rec,
        std::make_shared<simcontrol::testing::FakeOptions<simcontrol::SystemSimReportOptions>>(),
        List({a, b})));
    EXPECT_EQ(sc->Run(), simcontrol::SC_SYSERROR);
    // The counter rises before the click, so step 6 itself counts. It is not reset between
    // simulations, so a step of the second system would show here too.
    EXPECT_EQ(stepsSeen, 6);
    EXPECT_TRUE(sc->Cancelled()) << "the stop is known as the user's";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Number, 0);
    EXPECT_EQ(events[0].Description, "Calculations cancelled.");
    EXPECT_EQ(events[0].Method, "Run()");
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Record(a), recA);
    EXPECT_EQ(Record(b), recB);
    // The run released its window.
    EXPECT_TRUE(ui.Host().Forms().empty());
}

}  // namespace
}  // namespace m44::qzt
