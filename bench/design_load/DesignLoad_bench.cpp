// The design-load calculation of a 100-zone VAV system with reheat (one perimeter office per
// zone: windows under an overhang, a roof, people, lights, equipment, infiltration) over the
// twelve design months of a city. Time = CPU per run of 100 spaces; items are spaces.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44::designload;

// Process CPU time at each phase's first progress command ("%F1" space loads, "%F2" sizing,
// "%F3" design days), so that a whole run can be split into its phases.
struct PhaseClock : m44::IProgressSink {
    std::clock_t start = 0, space = 0, sizing = 0, designDays = 0;
    long SetText(const std::string& m) override {
        if (m == "%F1") space = std::clock();
        if (m == "%F2") sizing = std::clock();
        if (m == "%F3") designDays = std::clock();
        return 1;
    }
};

// The design weather of the project's city and a VAV system of 100 perimeter offices, facing
// the sixteen exposures in turn.
auto HundredOffices(testing::DesignLoadProject& project) {
    project.CityWeather();
    std::int16_t offices[100];
    for (int i = 0; i < 100; ++i)
        offices[i] = project.PerimeterOffice("Office " + std::to_string(i + 1),
                                             static_cast<std::int16_t>(i % 16 + 1));
    return project.VavSystem(100, [&](int z) { return offices[z - 1]; });
}

// The whole calculation (space loads, sizing, design-day system simulation), with each
// phase's share of the CPU time as counters (ms per run).
void BM_Calculate100Offices(benchmark::State& state) {
    m44::testing::TempDir dir;
    testing::DesignLoadProject project(dir.path());
    auto system = HundredOffices(project);
    auto common = project.Common();
    double setup = 0, space = 0, sizing = 0, designDays = 0;
    const double ms = 1000.0 / CLOCKS_PER_SEC;
    for (auto _ : state) {
        PhaseClock clock;
        CDesignLoad calc;
        calc.SetProgressHwnd(&clock);
        calc.SetAirSystem(system);
        calc.Setup(common);
        clock.start = std::clock();
        if (!calc.Calculate()) state.SkipWithError("the calculation failed");
        const std::clock_t end = std::clock();
        setup += static_cast<double>(clock.space - clock.start) * ms;
        space += static_cast<double>(clock.sizing - clock.space) * ms;
        sizing += static_cast<double>(clock.designDays - clock.sizing) * ms;
        designDays += static_cast<double>(end - clock.designDays) * ms;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["weather_ms"] = setup / n;
    state.counters["space_ms"] = space / n;
    state.counters["sizing_ms"] = sizing / n;
    state.counters["design_days_ms"] = designDays / n;
    state.SetItemsProcessed(state.iterations() * 100);  // spaces
}
BENCHMARK(BM_Calculate100Offices)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The sizing phase alone over the same system (zone-first, floor-area space shares), on the
// working tables a full run of the space phase left. Time = CPU per sizing of 100 zones.
void BM_SizingPhase100Offices(benchmark::State& state) {
    m44::testing::TempDir dir;
    testing::DesignLoadProject project(dir.path());
    auto system = HundredOffices(project);
    auto common = project.Common();
    CDesignLoad loads;
    loads.SetAirSystem(system);
    loads.Setup(common);
    loads.Calculate();
    const DesignRunTables tables = loads.Tables();
    for (auto _ : state) {
        state.PauseTiming();
        auto calc = std::make_unique<CDesignLoad>();
        calc->SetAirSystem(system);
        calc->Setup(common);
        calc->SetSitePressure(loads.BaroPressure());
        calc->CreateRunTables();
        calc->Tables() = tables;
        state.ResumeTiming();
        benchmark::DoNotOptimize(calc->SizingController());
        if (calc->ErrorOccurred()) state.SkipWithError("the sizing failed");
        state.PauseTiming();
        calc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);  // zones
}
BENCHMARK(BM_SizingPhase100Offices)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
