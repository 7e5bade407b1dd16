// Timings of the air-system input data report, from the driver's request to the section files
// written: a 100-zone VAV system with every component and every zone block as a grid (ten
// spaces a zone), a 100-zone terminal-unit system with both terminal tables, and twenty
// systems in one run.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "app/main/tests/MainFixture.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/system_input/RegisterSystemInput.h"
#include "app/reports/tests/SampleProject.h"
#include "platform/report/testing/ReportTesting.h"

namespace m44::qzt::testing {

class SystemInputBench : public MainWindowTest {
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
    // Seconds from the request until the viewer is shown (every section file written).
    double Seconds(const std::vector<std::int16_t>& systems) {
        int sections = 0;
        std::chrono::steady_clock::time_point shown;
        ui->OnModal("frmReport", [&](forms::testing::FormDriver& v) {
            shown = std::chrono::steady_clock::now();
            auto* driver = dynamic_cast<CIDOReport*>(state->reportDriver.get());
            sections = driver->Viewer()->GetDocument()->Count();
            v.form().Unload();
        });
        std::vector<double> selection(systems.begin(), systems.end());
        int mode = rmInputData, category = rcSystems;
        const auto start = std::chrono::steady_clock::now();
        state->reportDriver = state->plugins.reportDriver();
        state->reportDriver->UnitCaption = &state->input.UnitCaption();
        state->reportDriver->SetOwner(&Main());
        state->reportDriver->BuildReport(mode, category, selection, true, false);
        EXPECT_EQ(sections, static_cast<int>(systems.size()));
        return std::chrono::duration<double>(shown - start).count();
    }
    ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
    std::unique_ptr<SampleProject> sample;
};

TEST_F(SystemInputBench, HundredZoneSystems) {
    std::vector<std::int16_t> spaces;
    for (int k = 1; k <= 1000; ++k)
        spaces.push_back(sample->AddSpace("Space " + std::to_string(k)));
    auto vav = [&](items::AirSystemData& a) {
        a.General().SetEquipmentClass(2);
        a.General().SetNumberOfZones(100);
        a.General().SetIsSized(true);
        a.Economizer().SetPresent(true);
        a.VentReclaim().SetPresent(true);
        a.PrecoolCoil().SetPresent(true);
        a.PreheatCoil().SetPresent(true);
        a.Humidifier().SetPresent(true);
        a.Dehumidifier().SetPresent(true);
        a.HotDeckFan().SetPresent(true);
        a.ReturnFan().SetPresent(true);
        for (int i = 1; i <= 100; ++i) {
            auto& z = a.Zone(i);
            z.SetSameForAllZones(false);
            z.SetTerminalSameForAllZones(false);
            z.SetHeatingUnitSameForAllZones(false);
            z.SetHeatingUnitType(2);
            z.SetSpaceCount(10);
            for (int j = 1; j <= 10; ++j) {
                z.SetSpaceIndex(spaces[static_cast<std::size_t>((i - 1) * 10 + j - 1)], j);
                z.SetSpaceMultiplier(1, j);
            }
        }
    };
    auto terminal = [&](items::AirSystemData& a) {
        a.General().SetNumberOfZones(100);
        a.CoolingCoil().SetPresent(true);
        a.CoolingCoil().SetSource(1);
        a.HeatingCoil().SetPresent(true);
        a.HeatingCoil().SetSource(1);
        for (int i = 1; i <= 100; ++i) {
            a.Zone(i).SetSameForAllZones(false);
            a.Zone(i).SetTerminalSameForAllZones(false);
        }
    };
    const auto v = sample->AddSystem(10, "VAV 100", vav);
    const auto t = sample->AddSystem(13, "Terminal 100", terminal);
    std::vector<std::int16_t> twenty;
    for (int k = 0; k < 10; ++k) {
        twenty.push_back(sample->AddSystem(10, "VAV copy " + std::to_string(k), vav));
        twenty.push_back(sample->AddSystem(13, "Terminal copy " + std::to_string(k), terminal));
    }
    const double vavSeconds = Seconds({v});
    const double terminalSeconds = Seconds({t});
    const double twentySeconds = Seconds(twenty);
    std::cout << "100-zone VAV: " << vavSeconds
              << " s\n100-zone terminal units: " << terminalSeconds
              << " s\n20 systems: " << twentySeconds << " s\n";
    EXPECT_LE(vavSeconds, 1.0);
    EXPECT_LE(terminalSeconds, 1.0);
    EXPECT_LE(twentySeconds, 20.0);
}

}  // namespace m44::qzt::testing
