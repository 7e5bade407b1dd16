// Save and load of a simulated 100-zone air system with a year of hourly outputs (one
// series per zone temperature and airflow plus the system series) through the item store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44::items;

struct Project {
    Project() { db = m44::db::CreateDatabase(temp.File("QZT42INX.MDB")); }
    ~Project() { db->Close(); }
    void Bind(AirSystemData& a) const {
        a.SetDatabase(db);
        a.SetWorkFolder(dir.string());
        a.SetFilePrefix("QZT42A");
    }
    m44::testing::TempDir temp;
    std::filesystem::path dir = temp.path();
    std::shared_ptr<m44::db::Database> db;
};

// 100 zones; the series count is the benchmark's argument: 100 (one per zone) or 220 (two
// per zone and 20 of the system).
constexpr int kZones = 100;

void Fill(AirSystemData& a, int kSeries) {
    a.New();
    a.General().SetNumberOfZones(kZones);
    a.General().SetOutputCount(kSeries);
    a.General().SetIsSimulated(true);
    a.Outputs().SetCount(kSeries);
    for (int s = 1; s <= kSeries; ++s) {
        float* v = a.Outputs().Item(s).Data();
        for (int h = 0; h < m44::items::HourlySeries::kHours; ++h)
            v[h] = 70.0f + 0.001f * (h % 997) + s;
    }
    for (int z = 1; z <= kZones; ++z) a.ZoneTemps(z).SetOccMaxTemp(78.0f);
    a.UnmetLoads().SetHoursSufficient(100.0f, 1);
}

// The system bound to the project, filled with `kSeries` series and saved once.
bool SaveFilled(const Project& p, AirSystemData& a, int kSeries) {
    p.Bind(a);
    Fill(a, kSeries);
    return a.Save();
}

void BM_SaveSimulatedSystem(benchmark::State& state) {
    Project p;
    AirSystemData a;
    const int kSeries = static_cast<int>(state.range(0));
    if (!SaveFilled(p, a, kSeries)) state.SkipWithError("save failed");
    for (auto _ : state) {
        a.Outputs().Clear();  // results written again by a new run
        if (!a.Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * kSeries * 8760LL * 4);
}
BENCHMARK(BM_SaveSimulatedSystem)
    ->Arg(0)
    ->Arg(100)
    ->Arg(220)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadSimulatedSystem(benchmark::State& state) {
    Project p;
    AirSystemData a;
    const int kSeries = static_cast<int>(state.range(0));
    if (!SaveFilled(p, a, kSeries)) state.SkipWithError("save failed");
    for (auto _ : state) {
        AirSystemData b;
        p.Bind(b);
        b.SetLoadParts(aspAll);
        if (!b.Load(a.Index()) || b.Outputs().Count() != kSeries)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(b.Outputs().Value(kSeries, 8760));
    }
    state.SetBytesProcessed(state.iterations() * kSeries * 8760LL * 4);
}
BENCHMARK(BM_LoadSimulatedSystem)->Arg(100)->Arg(220)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's load of the same system: the result blocks stay unread.
void BM_LoadSystemInputsOnly(benchmark::State& state) {
    Project p;
    AirSystemData a;
    if (!SaveFilled(p, a, static_cast<int>(state.range(0)))) state.SkipWithError("save failed");
    for (auto _ : state) {
        AirSystemData b;
        p.Bind(b);
        b.SetLoadParts(aspEditor);
        if (!b.Load(a.Index())) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadSystemInputsOnly)->Arg(220)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
