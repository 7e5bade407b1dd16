// The design load reports on the calculated results of a 100-zone VAV system with reheat (one
// perimeter office per zone), each report written into its section and the section's RTF
// file. Time = wall time per report.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/core/AppState.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/design_loads/LoadSummaries.h"
#include "app/reports/frmReport.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44;
using namespace m44::qzt;

// The calculated project and a report class over it, made once.
struct Fixture {
    Fixture() : project(dir.path()) {
        project.CityWeather();
        std::int16_t offices[100];
        for (int i = 0; i < 100; ++i)
            offices[i] = project.PerimeterOffice("Office " + std::to_string(i + 1),
                                                 static_cast<std::int16_t>(i % 16 + 1));
        system = project.VavSystem(100, [&](int z) { return offices[z - 1]; });
        calc = std::make_shared<designload::CDesignLoad>();
        calc->SetAirSystem(system);
        calc->Setup(project.Common());
        ok = calc->Calculate();
        state.input.EnsureUnitCnv();
        ReportViewerServices services;
        services.pictureRenderer = std::make_shared<report::testing::TestRenderer>();
        viewer = std::make_unique<frmReport>(ui.Host(), services);
        rep = std::make_unique<CSysReports>(state, *viewer);
        rep->SetLemvor(&state.input.UnitCaption());
        rep->SetReportOptions(&options);
        rep->DocumentObject()->SetPictureRenderer(services.pictureRenderer);
        // The report reads its own copy of the system's parts.
        auto& a = rep->AirSystem();
        a.General() = system->General();
        a.SafetyFactors() = system->SafetyFactors();
        a.ReturnPlenum() = system->ReturnPlenum();
        a.SupplyDuct() = system->SupplyDuct();
        for (int z = 1; z <= 100; ++z) a.Zone(z) = system->Zone(z);
        rep->SetDesignLoad(calc);
        auto& sd = options.SystemDesign();
        for (std::int16_t i = 2; i <= 6; ++i) sd.SetForPeakHour(i, true);
        sd.SetMonth(5, 1);
        sd.SetEndMonth(5, 12);
        sd.SetMonth(6, 1);
        sd.SetEndMonth(6, 12);
    }
    // Runs `body` inside a new section and writes the section's file.
    template <class F>
    void Section(const std::string& name, F&& body) {
        auto& doc = *rep->DocumentObject();
        doc.Reset();
        bool begun = false;
        doc.BeginSection(name, dir.Str(), "Bench", "P", "C", "Q", "1", 0, begun);
        body();
        doc.EndSection(true, 0);
    }

    testing::TempDir dir;
    designload::testing::DesignLoadProject project;
    std::shared_ptr<items::AirSystemData> system;
    std::shared_ptr<designload::CDesignLoad> calc;
    bool ok = false;
    forms::testing::FormTestHost ui;
    AppState state{ui.Host()};
    ReportOptions options;
    std::unique_ptr<frmReport> viewer;
    std::unique_ptr<CSysReports> rep;
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_SystemAndZoneSummaries(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.ok) state.SkipWithError("the calculation failed");
    for (auto _ : state) {
        f.Section("A1ADLS.RTF", [&] { designloads::MakeSystemLoadSummary(*f.rep); });
        f.Section("A1ZDLS.RTF", [&] { designloads::MakeZoneLoadSummary(*f.rep); });
    }
}
BENCHMARK(BM_SystemAndZoneSummaries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpaceSummary(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.ok) state.SkipWithError("the calculation failed");
    for (auto _ : state)
        f.Section("A1SDLS.RTF", [&] { designloads::MakeSpaceLoadSummary(*f.rep); });
}
BENCHMARK(BM_SpaceSummary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HourlyZoneLoads12Months(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.ok) state.SkipWithError("the calculation failed");
    for (auto _ : state) f.Section("A1HZ.RTF", [&] { designloads::MakeHourlyZoneLoads(*f.rep); });
}
BENCHMARK(BM_HourlyZoneLoads12Months)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HourlySystemGraphs12Months(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.ok) state.SkipWithError("the calculation failed");
    for (auto _ : state)
        f.Section("A1HA-G.RTF", [&] {
            auto& doc = *f.rep->DocumentObject();
            auto& slot = f.viewer->GraphClipboard();
            for (int m = 1; m <= 12; ++m) {
                designloads::DrawHourlySystemGraph(*f.rep, m);
                doc.InsertPicture(slot.GetData(3));
                slot.Clear();
            }
        });
}
BENCHMARK(BM_HourlySystemGraphs12Months)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
