// What the installation step costs at a start of the desktop program (InstallationProblem, as
// the program asks it before its main window): the first start into an empty folder, which
// lays out the family, builds the program's data and writes the sample weather, and a later
// start over the installation the first one made, which should find everything in place and
// make nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "app/setup/InstallationStep.h"
#include "bench/Instructions.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using m44::qzt::InstallationProblem;

void BM_FirstStart(benchmark::State& state) {
    const m44::qzt::InstallationSources sources = m44::qzt::DefaultInstallationSources();
    for (auto _ : state) {
        state.PauseTiming();
        m44::testing::TempDir tmp;
        const std::string root = (tmp.path() / "M44-K").string();
        state.ResumeTiming();
        std::string problem;
        {
            m44::bench::Measured measured;
            problem = InstallationProblem(root, sources);
        }
        if (!problem.empty()) return state.SkipWithError(problem.c_str());
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

void BM_LaterStart(benchmark::State& state) {
    const m44::qzt::InstallationSources sources = m44::qzt::DefaultInstallationSources();
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    if (const std::string problem = InstallationProblem(root, sources); !problem.empty())
        return state.SkipWithError(problem.c_str());
    for (auto _ : state) {
        std::string problem;
        {
            m44::bench::Measured measured;
            problem = InstallationProblem(root, sources);
        }
        if (!problem.empty()) return state.SkipWithError(problem.c_str());
    }
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
