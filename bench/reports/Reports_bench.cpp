// Timings of the input and weather reports from the driver's request to the section files
// written (the test renderer draws the pictures; no page layout): the space input data report
// of 100 full spaces, and the simulation weather summary, the profiles of 365 days and the
// temperature graph of 365 days (8,760 wet bulbs).
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "app/reports/CIDOReport.h"
#include "app/reports/element_input/RegisterElementInput.h"
#include "app/reports/weather/RegisterWeatherReports.h"
#include "app/testing/MainFixture.h"
#include "bench/DriverBench.h"
#include "platform/db/Engine.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/weather/SimWeatherYear.h"

namespace m44::qzt::testing {
namespace {

// The running program with its project (the main-window fixture outside a test), the spaces
// and the simulation year made once: the saves are not what is measured.
class Project : public bench::DriverBenchProject {
  public:
    Project() {
        services.optionsDialog = [this](ReportOptions& o) {
            for (std::int16_t i = 0; i <= 7; ++i)
                o.Weather().SetReportSelected(i, i == weatherReport);
            o.Weather().SetStart(1, 1);
            o.Weather().SetEnd(12, 31);
            return 1;
        };
        RegisterElementInputReports(services);
        RegisterWeatherReports(services);
        RegisterReportDriver(*state, services);
        MakeSpaces();
        MakeYear();
    }
    ~Project() override { TearDown(); }

    // One report run through the driver until the viewer is shown; the sections shown.
    int Run(int category, const std::vector<double>& selection) {
        return RunReport(1, category, selection, [](IReportDriver& d) { d.SetMode(-1); });
    }

    std::vector<double> spaces;
    std::int16_t weatherReport = 4;

  private:
    template <class T>
    double Save(T& item, const std::string& file, const std::string& name) {
        item.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        item.SetDataFile(file);
        item.New();
        item.SetName(name);
        item.Save();
        item.Database()->Close();
        return item.Index();
    }
    // Every block of the report filled: eight wall rows with two windows, shades and doors,
    // four roof rows with skylights, every internal load, a slab floor and two partitions.
    void MakeSpaces() {
        items::ScheduleData sch;
        const auto schedule =
            static_cast<std::int16_t>(Save(sch, state->paths.g_szScheduleFile, "Office"));
        items::WallData wl;
        const auto wall = static_cast<std::int16_t>(Save(wl, state->paths.g_szWallFile, "Brick"));
        items::WindowData wn;
        const auto window =
            static_cast<std::int16_t>(Save(wn, state->paths.g_szWindowFile, "Clear"));
        items::ShadeData sh;
        const auto shade = static_cast<std::int16_t>(Save(sh, state->paths.g_szShadeFile, "Fins"));
        items::DoorData dr;
        const auto door = static_cast<std::int16_t>(Save(dr, state->paths.g_szDoorFile, "Steel"));
        items::RoofData rf;
        const auto roof = static_cast<std::int16_t>(Save(rf, state->paths.g_szRoofFile, "Deck"));
        for (int k = 1; k <= 100; ++k) {
            items::SpaceData sp;
            sp.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
            sp.SetDataFile(state->paths.g_szSpaceFile);
            sp.New();
            sp.Lighting().SetOverheadSchedule(schedule);
            sp.Lighting().SetTaskWattage(850.0f);
            sp.People().SetOccupancy(12.0f);
            sp.Equipment().SetMiscSensible(1234.0f);
            for (int r = 1; r <= 8; ++r) {
                auto& e = sp.WallExposure(r);
                e.SetExposure(static_cast<std::int16_t>(2 * r - 1));
                e.SetGrossArea(400.0f);
                e.SetWallType(wall);
                for (int c = 1; c <= 2; ++c) {
                    e.SetWindowQuantity(4, c);
                    e.SetWindowType(window, c);
                    e.SetShadeType(shade, c);
                }
                e.SetDoorQuantity(1);
                e.SetDoorType(door);
            }
            for (int r = 1; r <= 4; ++r) {
                auto& e = sp.RoofExposure(r);
                e.SetExposure(static_cast<std::int16_t>(r == 4 ? 17 : 4 * r));
                e.SetGrossArea(500.0f);
                e.SetRoofType(roof);
                e.SetSkylightQuantity(2);
            }
            sp.Floor().SetFloorType(m44::FloorType::SlabOnGrade);
            sp.Floor().SetArea(1000.0f);
            sp.Floor().SetExposedPerimeter(120.0f);
            for (int p = 1; p <= 2; ++p) {
                sp.Partition(p).SetPartitionType(m44::KindFromStored<m44::PartitionType>(p));
                sp.Partition(p).SetArea(200.0f);
            }
            sp.SetName("Space " + std::to_string(1000 + k));
            sp.Save();
            sp.Database()->Close();
            spaces.push_back(sp.Index());
        }
    }
    // A year of daily swings and clear-ish afternoons.
    void MakeYear() {
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        w.SetSimDataFileName(state->paths.g_szSimWeatherFile);
        w.SetSimHourlyFileName(state->paths.g_szHourlyWeatherFile);
        w.Load(items::WeatherData::kSimulation, 0);
        weather::SimWeatherSite site;
        site.city = "Bench";
        site.location = "PA";
        site.latitude = 40.0f;
        site.longitudeWest = 75.0f;
        site.meridianWest = 75.0f;
        weather::SimWeatherHours y;
        y.Resize();
        for (std::size_t k = 0; k < y.dryBulb.size(); ++k) {
            const double day = static_cast<double>(k / 24), hour = static_cast<double>(k % 24);
            y.dryBulb[k] = static_cast<float>(55 - 25 * std::cos(2 * 3.14159 * day / 365) +
                                              10 * std::sin(3.14159 * hour / 24));
            y.humidityRatio[k] = 0.008f;
            y.directNormal[k] = hour > 6 && hour < 18 ? 200.0f : 0.0f;
            y.diffuseHorizontal[k] = hour > 6 && hour < 18 ? 30.0f : 0.0f;
        }
        w.SetSimulationWeather(site, y);
        for (int d : {1, 185, 359}) w.SetIsHoliday(true, d);
        w.Save(items::WeatherData::kSimulation);
        w.Database()->Close();
    }
};

// Made on first use and removed before the program's statics go.
Project& TheProject() { return bench::TheProject<Project>(); }

void BM_SpaceReport100FullSpaces(benchmark::State& state) {
    Project& p = TheProject();
    for (auto _ : state)
        if (p.Run(rcSpaces, p.spaces) != 1) state.SkipWithError("no space section shown");
}
BENCHMARK(BM_SpaceReport100FullSpaces)->Unit(benchmark::kMillisecond);

// Report 4 the summary (statistics included), 5 the profiles, 6 the temperature graph; the
// day range is the whole year.
void BM_SimWeatherSection(benchmark::State& state) {
    Project& p = TheProject();
    p.weatherReport = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state)
        if (p.Run(rcWeather, {}) != 1) state.SkipWithError("no weather section shown");
}
BENCHMARK(BM_SimWeatherSection)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m44::qzt::testing

int main(int argc, char** argv) {
    return m44::bench::RunBenchmarks<m44::qzt::testing::Project>(argc, argv);
}
