// The running program with its project for the benchmarks of reports asked of the report
// driver: the main-window fixture outside a test, the viewer headless (the test renderer
// draws the pictures, no help pages), one run until the viewer is shown, and the project
// made on first use and removed before the program's statics go.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/reports/CIDOReport.h"
#include "app/testing/MainFixture.h"
#include "platform/report/testing/ReportTesting.h"

namespace m44::bench {

class DriverBenchProject : public qzt::testing::MainWindowTest {
  public:
    // Starts the program on its project with the viewer's services headless.
    DriverBenchProject() {
        SetUp();
        Start();
        services.viewer.editorBackend = &backend;
        services.viewer.pictureRenderer = std::make_shared<report::testing::TestRenderer>();
        services.viewer.tempPath = [] { return std::string(); };
        services.viewer.openHelpPage = [](const std::string&) { return true; };
    }
    void TestBody() override {}

  protected:
    // One report run through a fresh driver (set up further by `prepare`) until the viewer
    // is shown with every section written; the number of sections shown.
    int RunReport(int mode, int category, const std::vector<double>& selection,
                  const std::function<void(qzt::IReportDriver&)>& prepare = {}) {
        int sections = 0;
        ui->OnModal("frmReport", [&](forms::testing::FormDriver& v) {
            auto* driver = dynamic_cast<qzt::CIDOReport*>(state->reportDriver.get());
            sections = driver->Viewer()->GetDocument()->Count();
            v.form().Unload();
        });
        state->reportDriver = state->plugins.reportDriver();
        state->reportDriver->UnitCaption = &state->input.UnitCaption();
        state->reportDriver->SetOwner(&Main());
        if (prepare) prepare(*state->reportDriver);
        state->reportDriver->BuildReport(mode, category, selection, true, false);
        return sections;
    }

    qzt::ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
};

// The benchmark's project, made on first use.
template <class Project>
Project*& ProjectSlot() {
    static Project* project = nullptr;
    return project;
}
template <class Project>
Project& TheProject() {
    Project*& p = ProjectSlot<Project>();
    if (!p) p = new Project;
    return *p;
}

// The benchmarks' main: runs them, then removes the project before the statics go.
template <class Project>
int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete ProjectSlot<Project>();
    benchmark::Shutdown();
    return 0;
}

}  // namespace m44::bench
