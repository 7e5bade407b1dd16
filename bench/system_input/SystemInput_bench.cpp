// Timings of the air-system input data report, from the driver's request to the section files
// written: a 100-zone VAV system with every component and every zone block as a grid (ten
// spaces a zone), a 100-zone terminal-unit system with both terminal tables, and twenty such
// systems in one run.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/reports/CIDOReport.h"
#include "app/reports/system_input/RegisterSystemInput.h"
#include "app/reports/tests/SampleProject.h"
#include "app/testing/MainFixture.h"
#include "bench/DriverBench.h"
#include "platform/report/testing/ReportTesting.h"

namespace m44::qzt::testing {
namespace {

// The running program with its project (the main-window fixture outside a test) and the
// systems of the benchmark, made once: the saves are not what is measured.
class Project : public bench::DriverBenchProject {
  public:
    Project() {
        RegisterSystemInputReports(services);
        RegisterReportDriver(*state, services);
        SampleProject sample(*state);
        std::vector<std::int16_t> spaces;
        for (int k = 1; k <= 1000; ++k)
            spaces.push_back(sample.AddSpace("Space " + std::to_string(k)));
        auto vav = [&](items::AirSystemData& a) {
            a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
            a.General().SetNumberOfZones(100);
            a.General().SetIsSized(true);
            a.Economizer().SetPresent(true);
            a.VentReclaim().SetPresent(true);
            a.PrecoolCoil().SetPresent(true);
            a.PreheatCoil().SetPresent(true);
            a.Humidifier().SetPresent(true);
            a.Dehumidifier().SetPresent(true);
            a.HotDeckFan().SetPresent(true);
            a.ReturnFan().SetPresent(true);
            for (int i = 1; i <= 100; ++i) {
                auto& z = a.Zone(i);
                z.SetSameForAllZones(false);
                z.SetTerminalSameForAllZones(false);
                z.SetHeatingUnitSameForAllZones(false);
                z.SetHeatingUnitType(ZoneHeatingUnit::FanCoilOATControl);
                z.SetSpaceCount(10);
                for (int j = 1; j <= 10; ++j) {
                    z.SetSpaceIndex(spaces[static_cast<std::size_t>((i - 1) * 10 + j - 1)], j);
                    z.SetSpaceMultiplier(1, j);
                }
            }
        };
        auto terminal = [&](items::AirSystemData& a) {
            a.General().SetNumberOfZones(100);
            a.CoolingCoil().SetPresent(true);
            a.CoolingCoil().SetSource(CoolingSource::AirCooledDX);
            a.HeatingCoil().SetPresent(true);
            a.HeatingCoil().SetSource(HeatSource::AirSourceHeatPump);
            for (int i = 1; i <= 100; ++i) {
                a.Zone(i).SetSameForAllZones(false);
                a.Zone(i).SetTerminalSameForAllZones(false);
            }
        };
        vavSystem = sample.AddSystem(10, "VAV 100", vav);
        terminalSystem = sample.AddSystem(13, "Terminal 100", terminal);
        for (int k = 0; k < 10; ++k) {
            twenty.push_back(sample.AddSystem(10, "VAV copy " + std::to_string(k), vav));
            twenty.push_back(sample.AddSystem(13, "Terminal copy " + std::to_string(k), terminal));
        }
    }
    ~Project() override { TearDown(); }

    // One report run through the driver, until the viewer is shown with every section
    // written; the number of sections shown.
    int Run(const std::vector<std::int16_t>& systems) {
        return RunReport(rmInputData, rcSystems,
                         std::vector<double>(systems.begin(), systems.end()));
    }

    std::int16_t vavSystem = 0, terminalSystem = 0;
    std::vector<std::int16_t> twenty;
};

// Made on first use and removed before the program's statics go.
Project& TheProject() { return bench::TheProject<Project>(); }

void Report(benchmark::State& state, const std::vector<std::int16_t>& systems) {
    Project& p = TheProject();
    for (auto _ : state) {
        if (p.Run(systems) != static_cast<int>(systems.size()))
            state.SkipWithError("the report did not show every section");
    }
}

void BM_Vav100Zones(benchmark::State& state) { Report(state, {TheProject().vavSystem}); }
void BM_TerminalUnits100Zones(benchmark::State& state) {
    Report(state, {TheProject().terminalSystem});
}
void BM_TwentySystems(benchmark::State& state) { Report(state, TheProject().twenty); }

BENCHMARK(BM_Vav100Zones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerminalUnits100Zones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentySystems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m44::qzt::testing

int main(int argc, char** argv) {
    return m44::bench::RunBenchmarks<m44::qzt::testing::Project>(argc, argv);
}
