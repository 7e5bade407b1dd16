// One year (8,760 hours) of a 10-zone VAV system with economizer and terminal reheat, driven
// with synthetic weather and zone loads; the weather and loads are made before timing starts.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/air_sim/VavYear.h"

namespace {

using namespace m44;
using namespace m44::vav_year;

void BM_VAVYear(benchmark::State& state) {
    const std::vector<Hour> year = MakeYear();
    CSimEngine e;
    BuildVAV(e);
    SimBoolArray reheat(1, kZones), unitHeat(1, kZones);
    for (int z = 1; z <= kZones; ++z) {
        reheat(z) = SimTrue;
        unitHeat(z) = SimFalse;
    }
    long failures = 0;
    double coolTotal = 0;
    for (auto _ : state) {
        for (const Hour& y : year) {
            e.ASClgCoilAvail(true);
            e.ASHtgCoilAvail(true);
            float sens = 0;
            for (int z = 0; z < kZones; ++z) {
                CCurrentZoneState& c = e.Curr()(z + 1);
                c.Qz(y.qz[z]);
                c.InfilCFM(40);
                c.CO2Generation(y.occupied ? 0.003f : 0.0f);
                sens += y.qz[z];
            }
            if (e.Calculate(DesignCooling, y.occupied, y.tamb, y.wamb, 80, sens, y.latent, 0,
                            unitHeat, reheat, y.plenum, 1.0f)) {
                coolTotal += e.SeoQTotCoolCoil();
                e.ResetInitialConditions();
            } else {
                ++failures;
            }
        }
    }
    benchmark::DoNotOptimize(coolTotal);
    state.counters["failed_hours"] = static_cast<double>(failures);
    state.counters["hours_per_s"] = benchmark::Counter(
        static_cast<double>(kHours), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VAVYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
