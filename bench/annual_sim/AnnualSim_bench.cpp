// A year of a 5-zone office VAV system (five perimeter offices, the synthetic clear-sky year of
// a city near 40 degrees north): both passes of the annual simulation.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/FiveOfficeVav.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

void BM_AnnualVavYear(benchmark::State& state) {
    m44::testing::TempDir dir;
    m44::designload::testing::DesignLoadProject project(dir.path());
    auto system = m44::bench::FiveOfficeVav(project);
    const std::int16_t outputs[4] = {1, 31, 151, 1001};
    system->General().SetOutputCount(4);
    for (int i = 0; i < 4; ++i) system->General().SetOutputFlag(outputs[i], i + 1);
    system->General().SetOutputFlags();
    auto d = project.Common();
    for (auto _ : state) {
        // Simulation control clears the results before each run.
        for (int z = 1; z <= 5; ++z) system->ZoneTemps(z).Reset();
        system->UnmetLoads().Reset();
        m44::annualsim::CAirSysAnnual calc;
        calc.SetAirSystem(system);
        calc.OnError.Connect([](const m44::ErrorEventArgs& e) {
            std::fprintf(stderr, "%s: %s\n", e.Method.c_str(), e.Description.c_str());
        });
        calc.GetCommonData()->Populate(
            d->IndexDBName(), "", "", d->DesWthFileName(), d->SpaceFileName(),
            d->ScheduleFileName(), d->ShadeFileName(), d->DoorFileName(), d->WallFileName(),
            d->WindowFileName(), d->RoofFileName(), "", "", "", "", "", project.SimWeatherFile(),
            d->WorkPath(), "QZT42", "QZT42D", false, 0, 0);
        if (!calc.Calculate()) state.SkipWithError("the annual run failed");
    }
}
BENCHMARK(BM_AnnualVavYear)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
