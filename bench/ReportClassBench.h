// The project of the benchmarks that run a report class directly (the driver and the
// viewer's page layout left out): the main-window fixture outside a test with the Qt chart
// renderer drawing the graph pictures into the section files, a flat simulation year, and
// one run of the class over a selection.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "app/reports/ReportOptions.h"
#include "app/reports/frmReport.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/WeatherData.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/weather/SimWeatherYear.h"
#include "project_services/clsProject.h"

namespace m44::qzt::testing {

class ReportClassBenchProject : public MainWindowTest {
  public:
    void TestBody() override {}
    void Close() { TearDown(); }

  protected:
    // Starts the program on its project, with a job folder for the section files.
    void StartWithCharts() {
        SetUp();
        Start();
        services.pictureRenderer = report::qt::MakeChartRenderer();
        std::filesystem::create_directories(base + "/job");
        state->PDS().Project()->SetJobPath(base + "/job");
    }
    // A simulation year of 80 F and 0.01 humidity ratio every hour, from `janFirstDay`
    // (the weekday of January 1) when it is not 0.
    void FlatSimulationYear(int janFirstDay) {
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetSimDataFileName(state->paths.g_szSimWeatherFile);
        w.SetSimHourlyFileName(state->paths.g_szHourlyWeatherFile);
        w.Load(items::WeatherData::kSimulation, 0);
        weather::SimWeatherSite site;
        weather::SimWeatherHours hours;
        hours.Resize();
        std::fill(hours.dryBulb.begin(), hours.dryBulb.end(), 80.0f);
        std::fill(hours.humidityRatio.begin(), hours.humidityRatio.end(), 0.01f);
        w.SetSimulationWeather(site, hours);
        w.SetSimCityName("Bench");
        if (janFirstDay != 0) w.SetJanFirstDay(static_cast<std::int16_t>(janFirstDay));
        w.Save(items::WeatherData::kSimulation);
        w.Database()->Close();
    }
    // One run of the report class over the items of `rs`; `run` is one of its runs.
    template <class Reports>
    void RunClass(void (Reports::*run)(), ReportOptions& options, db::Recordset& rs) {
        frmReport viewer(state->host, services);
        viewer.Load();
        Reports rep(*state, viewer);
        viewer.SetDocument(rep.DocumentObject());
        rep.SetDataObject(&rs);
        rep.SetReportOptions(&options);
        (rep.*run)();
        viewer.SetDocument(nullptr);
        benchmark::DoNotOptimize(rep.DocumentObject()->Count());
    }

    ReportViewerServices services;
};

// The benchmark's project, made and opened once for all runs.
template <class Project>
Project& OpenedOnce() {
    static Project* p = [] {
        auto* b = new Project;
        b->Open();
        return b;
    }();
    return *p;
}

// The benchmarks' main once the program's application object (the chart renderer draws with
// Qt widgets) is made.
inline int RunChartBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace m44::qzt::testing
