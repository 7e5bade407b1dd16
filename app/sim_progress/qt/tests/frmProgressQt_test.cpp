// The progress window shown by the Qt view (offscreen) during a run: a screenshot taken while
// the system simulation runs, and a click on the real Cancel button stopping the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "app/sim_progress/frmProgress.h"
#include "engines/sim_control/tests/SimFixture.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::qzt {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "app_sim_progress_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class ProgressQt : public simcontrol::testing::SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        App();
        forms::qt::InstallQtView(ui.Host());
    }
    forms::testing::FormTestHost ui;
    ProgressWindow* window = nullptr;
};

TEST_F(ProgressQt, ShownDuringARunAndCancelledByItsButton) {
    const auto n = Vav(1, "Qt");
    SetFlags("AirSystemIndex", n, {{"bSized", true}});
    bool shot = false, clicked = false;
    tuneAirSim = [&](simcontrol::testing::FakeAirSim& s) {
        s.steps = 12;
        s.onStep = [&](int step) {
            if (step != 6) return;
            frmProgress& f = window->Form();
            shot = forms::qt::SaveScreenshot(ui.Host(), f, "sim_progress_window.png");
            auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui.Host(), f));
            ASSERT_NE(win, nullptr);
            win->FlushNow();
            auto* button = qobject_cast<QPushButton*>(win->ViewOf(&f.cmdCancel)->widget());
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            clicked = true;
            ui.Host().DoEvents();
        };
    };
    auto host = Host();
    host.progressWindow =
        DesktopSimHost(ui.Host(), [this](ProgressWindow& w) { window = &w; }).progressWindow;
    simcontrol::CSimControl sc(host);
    sc.OnError.Connect([this](const ErrorEventArgs& e) { events.push_back(e); });
    const auto rec = Record();
    ASSERT_TRUE(sc.CreateSimContext(
        &rec,
        std::make_shared<simcontrol::testing::FakeOptions<simcontrol::SystemSimReportOptions>>(),
        List({n})));
    EXPECT_EQ(sc.Run(), simcontrol::SC_SYSERROR);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(clicked);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Description, "Calculations cancelled.");
    EXPECT_FALSE(Field("AirSystemIndex", n, "bSimulated").AsBool());
}

}  // namespace
}  // namespace m44::qzt
