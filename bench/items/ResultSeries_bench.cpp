// What a run does with a year of results of a 100-zone system, 100 series (one a zone) or
// 220 (two a zone and 20 of the system): the save of the system with results just simulated
// (new values every time, over the results stored before, durably committed), and the
// load of the whole system into a fresh object, as the reports and the plant runs load it.
// Wall time is the figure (a save waits for its syncs); CPU is the process's.
#include <benchmark/benchmark.h>

#include "bench/Instructions.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44::items;

constexpr int kZones = 100;

struct Project {
    Project() { db = m44::db::CreateDatabase(temp.File("QZT42INX.MDB")); }
    ~Project() { db->Close(); }
    void Bind(AirSystemData& a) const {
        a.SetDatabase(db);
        a.SetWorkFolder(temp.path().string());
        a.SetFilePrefix("QZT42A");
    }
    m44::testing::TempDir temp;
    std::shared_ptr<m44::db::Database> db;
};

// Results of run `run`: every value differs from the last run's.
void Simulate(AirSystemData& a, int series, int run) {
    a.General().SetOutputCount(series);
    a.Outputs().SetCount(series);
    for (int s = 1; s <= series; ++s) {
        float* v = a.Outputs().Item(s).Data();
        for (int h = 0; h < HourlySeries::kHours; ++h)
            v[h] = 55.0f + 0.01f * static_cast<float>((h * 7 + s * 13 + run) % 3001);
    }
    a.General().SetIsSimulated(true);
}

// A stored system with results, index 1.
bool Stored(const Project& p, int series) {
    AirSystemData a;
    p.Bind(a);
    a.New();
    a.General().SetNumberOfZones(kZones);
    for (int z = 1; z <= kZones; ++z) a.ZoneTemps(z).SetOccMaxTemp(76.0f);
    a.UnmetLoads().SetHoursSufficient(10.0f, 1);
    Simulate(a, series, 0);
    return a.Save();
}

void BM_SaveYearOfResults(benchmark::State& state) {
    const int series = static_cast<int>(state.range(0));
    Project p;
    if (!Stored(p, series)) return state.SkipWithError("the system was not saved");
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AirSystemData a;
        p.Bind(a);
        a.SetLoadParts(aspAll);
        if (!a.Load(1)) return state.SkipWithError("the system was not loaded");
        Simulate(a, series, ++run);
        state.ResumeTiming();
        bool saved = false;
        {
            m44::bench::Measured measured;
            saved = a.SaveResults();
        }
        if (!saved) return state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveYearOfResults)
    ->Arg(100)
    ->Arg(220)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
// Two saves of a year of results in one process, as a user's second run after an edit makes
// them: the process's peak size (`/usr/bin/time -v`) shows whether the first save's pages
// outlive it.
BENCHMARK(BM_SaveYearOfResults)
    ->Name("BM_SaveYearOfResultsTwice")
    ->Arg(220)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_LoadYearOfResults(benchmark::State& state) {
    const int series = static_cast<int>(state.range(0));
    Project p;
    if (!Stored(p, series)) return state.SkipWithError("the system was not saved");
    for (auto _ : state) {
        AirSystemData a;
        p.Bind(a);
        a.SetLoadParts(aspAll);
        if (!a.Load(1) || a.Outputs().Count() != series)
            return state.SkipWithError("the system was not loaded");
        benchmark::DoNotOptimize(a.Outputs().Value(series, 8760));
    }
}
BENCHMARK(BM_LoadYearOfResults)
    ->Arg(100)
    ->Arg(220)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
