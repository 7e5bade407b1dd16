// The air-system input data report driven headless through the report driver: systems of the
// sample project, read back from each section's text dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/main/tests/MainFixture.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/system_input/InputReport.h"
#include "app/reports/system_input/RegisterSystemInput.h"
#include "app/reports/tests/SampleProject.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

class SystemInput : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
        services.viewer.editorBackend = &backend;
        services.viewer.pictureRenderer = std::make_shared<report::testing::TestRenderer>();
        services.viewer.tempPath = [] { return std::string(); };
        services.viewer.openHelpPage = [](const std::string&) { return true; };
        RegisterSystemInputReports(services);
        RegisterReportDriver(*state, services);
        sample = std::make_unique<SampleProject>(*state);
    }
    // Shows the report of `systems`; the sections the viewer got, as title|file and dump.
    std::vector<std::string> Report(const std::vector<std::int16_t>& systems) {
        std::vector<std::string> shown;
        ui->OnModal("frmReport", [&](FormDriver& v) {
            auto* driver = dynamic_cast<CIDOReport*>(state->reportDriver.get());
            ASSERT_NE(driver, nullptr);
            report::ReportDocument* doc = driver->Viewer()->GetDocument();
            ASSERT_NE(doc, nullptr);
            for (int i = 1; i <= doc->Count(); ++i) {
                shown.push_back(doc->Section(i).Title() + "|" + doc->Section(i).FileName() + "\n" +
                                report::DumpSection(doc->Section(i)));
                EXPECT_TRUE(fs::exists(doc->Section(i).Path())) << "a stored section is a file";
            }
            v.form().Unload();
        });
        std::vector<double> selection(systems.begin(), systems.end());
        state->reportDriver = state->plugins.reportDriver();
        state->reportDriver->UnitCaption = &state->input.UnitCaption();
        state->reportDriver->SetOwner(&Main());
        int mode = rmInputData, category = rcSystems;
        state->reportDriver->BuildReport(mode, category, selection, true, false);
        return shown;
    }
    std::string One(std::int16_t system) {
        auto s = Report({system});
        EXPECT_EQ(s.size(), 1u);
        return s.empty() ? std::string() : s[0];
    }
    void SI() { state->input.UnitCaption().UnitType(1); }

    ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
    std::unique_ptr<SampleProject> sample;
};

TEST_F(SystemInput, Explore) {
    auto i = sample->AddSystem(8, "AHU-1");
    std::cout << One(i) << std::endl;
}

}  // namespace m44::qzt::testing
