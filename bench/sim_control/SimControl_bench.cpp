// The runs a user starts, through simulation control with the real calculators, on a project
// on disk (bench/sim_control/OfficeRun.h):
// - BM_Office: the building report run of the 5-zone office (4 perimeter zones and a core,
//   VAV with economizer, chiller and boiler plants, electric and gas rates): system design
//   and year, both plants' design and year, the building year and its energy cost, every
//   save; once, the first run of the process (cold), on a project whose derived weather
//   year is kept (as after any earlier run of the same weather).
// - BM_OfficeUnkept: the same, on a project that keeps no weather year yet (an older
//   project's first run: the year is derived and kept).
// - BM_OfficeWarm: the same run repeated in one process after a first untimed run.
// - BM_OfficeFromDisk: the run of BM_OfficeUnkept on the 5-zone office an earlier process
//   left on disk (`sim_control_dump --unrun FOLDER`, then M44K_BENCH_OFFICE5=FOLDER/office5),
//   as a user starts it: the project opened, then run. A copy of the folder is run, so that
//   every run is a first one; the copy is not measured. The process builds no project, so its
//   whole count (callgrind --collect-atstart=yes) is the program's start, the open, the run
//   and the exit.
// - BM_Design100: the system design report run of 100 spaces in one 100-zone system: checks,
//   the design calculation, its result file, the save; once.
// - BM_Design1200: the same design run with 12 spaces in each of the 100 zones (1,200
//   spaces); once. A run linear in spaces takes at most 12 times BM_Design100.
// - BM_Year100: the building report run of the 100-zone office; once.
// - BM_Design100FromDisk, BM_Design1200FromDisk, BM_Year100FromDisk: the runs of BM_Design100,
//   BM_Design1200 and BM_Year100 (its weather year kept) as BM_OfficeFromDisk runs the office:
//   on the projects `sim_control_dump --unrun FOLDER` leaves, named by M44K_BENCH_DESIGN100,
//   M44K_BENCH_DESIGN1200 and M44K_BENCH_YEAR100 (FOLDER/design100, FOLDER/design1200,
//   FOLDER/year100); the process builds none of them. BM_Design300FromDisk: the same design of
//   3 spaces a zone (300 spaces, M44K_BENCH_DESIGN300, FOLDER/design300), the middle point
//   of the design's line in its spaces.
// - BM_NothingDue5, BM_NothingDue100, BM_NothingDue1200: the building run of the 5-zone, the
//   100-zone and the 100-zone office of 1,200 spaces (12 a zone) once more after a first
//   untimed run in the same process, with nothing changed: it simulates nothing and writes
//   nothing, only judges that everything is current.
// - BM_PlantsDue5, BM_PlantsDue100: the building run after a first untimed one, with the air
//   system's design and simulation current and both plants and the building due (as after an
//   edit of a plant).
// CPU is user + system time of the process over the timed runs (per run); peak_MB is the
// process's peak resident size at the end. Take a figure from fresh processes, one case a
// process: bench/sim_control/fresh_runs.py runs each case 5 times and gives min/median/max.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "bench/Instructions.h"
#include "engines/sim_control/testing/OfficeRun.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using m44::bench::OfficeRun;

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; }

rusage Usage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

// The split of the CPU figure shows how much of a run is the kernel's (file writes, syncs,
// page faults) rather than the calculation's.
void Finish(benchmark::State& state, int runs, const rusage& before) {
    const rusage usage = Usage();
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["runs"] = runs;
    if (runs > 0) {
        state.counters["user_ms"] = (Ms(usage.ru_utime) - Ms(before.ru_utime)) / runs;
        state.counters["sys_ms"] = (Ms(usage.ru_stime) - Ms(before.ru_stime)) / runs;
    }
}

void BuildingRun(benchmark::State& state, int zones, bool warm, bool keptWeather = true) {
    m44::testing::TempDir dir;
    OfficeRun run(dir.path().string(), zones);
    if (!run.Built()) return state.SkipWithError("the project was not saved");
    if (keptWeather && !run.KeepWeatherYear())
        return state.SkipWithError("the weather year was not kept");
    if (warm) {
        if (auto why = run.RunBuilding(); !why.empty()) return state.SkipWithError(why.c_str());
    }
    int runs = 0;
    const rusage before = Usage();
    for (auto _ : state) {
        state.PauseTiming();
        run.Reset();  // everything is due again
        state.ResumeTiming();
        std::string why;
        {
            m44::bench::Measured measured;
            why = run.RunBuilding();
        }
        if (!why.empty()) return state.SkipWithError(why.c_str());
        ++runs;
    }
    Finish(state, runs, before);
}

// The project an earlier process left, copied into `to`.
bool CopyProject(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
    return !ec;
}

// The run of a project an earlier process left on disk, in the folder `variable` names
// (`sim_control_dump --unrun FOLDER` leaves each in FOLDER/<project>): a copy of it, made
// outside the measured work, opened and run as a user's start does.
void FromDisk(benchmark::State& state, const char* variable, const char* project, bool design) {
    const char* left = std::getenv(variable);
    if (!left || !std::filesystem::exists(std::filesystem::path(left) / "QZT42INX.MDB")) {
        const std::string why = std::string(
                                    "no project on disk: run sim_control_dump --unrun "
                                    "FOLDER and set ") +
                                variable + "=FOLDER/" + project;
        return state.SkipWithError(why.c_str());
    }
    int runs = 0;
    const rusage before = Usage();
    for (auto _ : state) {
        state.PauseTiming();
        m44::testing::TempDir dir;
        if (!CopyProject(left, dir.path()))
            return state.SkipWithError("the project was not copied");
        state.ResumeTiming();
        std::string why;
        {
            m44::bench::Measured measured;
            OfficeRun run(dir.path().string(), OfficeRun::OnDisk{});
            why = !run.Built() ? "the project did not open"
                  : design     ? run.RunDesign()
                               : run.RunBuilding();
        }
        if (!why.empty()) return state.SkipWithError(why.c_str());
        ++runs;
    }
    Finish(state, runs, before);
}

void BM_OfficeFromDisk(benchmark::State& state) {
    FromDisk(state, "M44K_BENCH_OFFICE5", "office5", false);
}
void BM_Year100FromDisk(benchmark::State& state) {
    FromDisk(state, "M44K_BENCH_YEAR100", "year100", false);
}
void BM_Design100FromDisk(benchmark::State& state) {
    FromDisk(state, "M44K_BENCH_DESIGN100", "design100", true);
}
void BM_Design300FromDisk(benchmark::State& state) {
    FromDisk(state, "M44K_BENCH_DESIGN300", "design300", true);
}
void BM_Design1200FromDisk(benchmark::State& state) {
    FromDisk(state, "M44K_BENCH_DESIGN1200", "design1200", true);
}

// The building run again after a first one in the same process: `plants` marks the plants and
// the building due first (the system stays current), else nothing is due.
void RunAgain(benchmark::State& state, int zones, int spacesPerZone, bool plants) {
    m44::testing::TempDir dir;
    OfficeRun run(dir.path().string(), zones, spacesPerZone);
    if (!run.Built()) return state.SkipWithError("the project was not saved");
    if (!run.KeepWeatherYear()) return state.SkipWithError("the weather year was not kept");
    if (auto why = run.RunBuilding(); !why.empty()) return state.SkipWithError(why.c_str());
    int runs = 0;
    const rusage before = Usage();
    for (auto _ : state) {
        state.PauseTiming();
        if (plants) run.ResetPlantsAndBuilding();
        state.ResumeTiming();
        std::string why;
        {
            m44::bench::Measured measured;
            why = run.RunBuilding();
        }
        if (!why.empty()) return state.SkipWithError(why.c_str());
        ++runs;
    }
    Finish(state, runs, before);
}

void BM_NothingDue5(benchmark::State& state) { RunAgain(state, 5, 1, false); }
void BM_NothingDue100(benchmark::State& state) { RunAgain(state, 100, 1, false); }
void BM_NothingDue1200(benchmark::State& state) { RunAgain(state, 100, 12, false); }
void BM_PlantsDue5(benchmark::State& state) { RunAgain(state, 5, 1, true); }
void BM_PlantsDue100(benchmark::State& state) { RunAgain(state, 100, 1, true); }

void BM_Office(benchmark::State& state) { BuildingRun(state, 5, false); }
void BM_OfficeUnkept(benchmark::State& state) { BuildingRun(state, 5, false, false); }
void BM_OfficeWarm(benchmark::State& state) { BuildingRun(state, 5, true); }
void BM_Year100(benchmark::State& state) { BuildingRun(state, 100, false); }

void DesignRun(benchmark::State& state, int spacesPerZone) {
    m44::testing::TempDir dir;
    OfficeRun run(dir.path().string(), 100, spacesPerZone);
    if (!run.Built()) return state.SkipWithError("the project was not saved");
    int runs = 0;
    const rusage before = Usage();
    for (auto _ : state) {
        state.PauseTiming();
        run.Reset();
        state.ResumeTiming();
        std::string why;
        {
            m44::bench::Measured measured;
            why = run.RunDesign();
        }
        if (!why.empty()) return state.SkipWithError(why.c_str());
        ++runs;
    }
    Finish(state, runs, before);
}

void BM_Design100(benchmark::State& state) { DesignRun(state, 1); }
void BM_Design1200(benchmark::State& state) { DesignRun(state, 12); }

BENCHMARK(BM_Office)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_OfficeUnkept)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_OfficeFromDisk)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_OfficeWarm)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_Design100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_Design1200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_Year100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_NothingDue5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_NothingDue100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_NothingDue1200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_PlantsDue5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_PlantsDue100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_Design100FromDisk)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);
BENCHMARK(BM_Design300FromDisk)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);
BENCHMARK(BM_Design1200FromDisk)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);
BENCHMARK(BM_Year100FromDisk)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
