// The design-load calculation of a 100-zone VAV system with reheat (one perimeter office per
// zone: windows under an overhang, a roof, people, lights, equipment, infiltration) over the
// twelve design months of a city. Time = CPU per run of 100 spaces; items are spaces.
#include <benchmark/benchmark.h>

#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44::designload;

void BM_SpacePhase100Offices(benchmark::State& state) {
    m44::testing::TempDir dir;
    testing::DesignLoadProject project(dir.path());
    project.CityWeather();
    std::int16_t offices[100];
    for (int i = 0; i < 100; ++i)
        offices[i] = project.PerimeterOffice("Office " + std::to_string(i + 1),
                                             static_cast<std::int16_t>(i % 16 + 1));
    auto system = project.VavSystem(100, [&](int z) { return offices[z - 1]; });
    auto common = project.Common();
    for (auto _ : state) {
        CDesignLoad calc;
        calc.SetAirSystem(system);
        calc.Setup(common);
        benchmark::DoNotOptimize(calc.Calculate());
        if (calc.Tables().Slots != 100) state.SkipWithError("the space phase did not run");
    }
    state.SetItemsProcessed(state.iterations() * 100);  // spaces
}
BENCHMARK(BM_SpacePhase100Offices)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The sizing phase alone over the same system (zone-first, floor-area space shares), on the
// working tables a full run of the space phase left. Time = CPU per sizing of 100 zones.
void BM_SizingPhase100Offices(benchmark::State& state) {
    m44::testing::TempDir dir;
    testing::DesignLoadProject project(dir.path());
    project.CityWeather();
    std::int16_t offices[100];
    for (int i = 0; i < 100; ++i)
        offices[i] = project.PerimeterOffice("Office " + std::to_string(i + 1),
                                             static_cast<std::int16_t>(i % 16 + 1));
    auto system = project.VavSystem(100, [&](int z) { return offices[z - 1]; });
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
