// Plant report benchmarks: a 4-chiller plant with 12 outputs and a stored year; all ten
// simulation reports with the hourly range the whole year (730 tables, an 8,760-point graph,
// an 8,760-line export), graph pictures rendered into the section files, the viewer's page
// layout left out; and the input data and design reports of the same plant.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>

#include "app/reports/plant/CPlantReports.h"
#include "app/testing/MainFixture.h"
#include "bench/ReportClassBench.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/weather/SimWeatherYear.h"
#include "project_services/clsProject.h"

namespace m44::qzt::testing {

// A project made once for all runs, as the main window tests make theirs.
class BenchProject : public ReportClassBenchProject {
  public:
    void Open() {
        StartWithCharts();
        std::string flags;
        for (int id = 2001; id <= 2012; ++id)
            flags += std::string(flags.empty() ? "" : ", ") + "(" + std::to_string(id) +
                     ", 'Output " + std::to_string(id) + "', 57, 57)";
        Sql(state->paths.g_szProgramDataDb,
            "CREATE TABLE IF NOT EXISTS OutFlags (nOutflag INTEGER PRIMARY KEY, szColumnLabel "
            "TEXT, nMonthUnits INTEGER, nHourUnits INTEGER)");
        Sql(state->paths.g_szProgramDataDb, "INSERT INTO OutFlags VALUES " + flags);
        FlatSimulationYear(0);
        std::int16_t chillers[4];
        for (int i = 0; i < 4; ++i) {
            items::ChillerData c;
            c.New();
            c.SetChillerType(ChillerType::WCCentrifugal);
            c.SetFullLoadCapacity(250.0f);
            chillers[i] = Save(c, state->paths.g_szChillerFile, "CH " + std::to_string(i + 1));
        }
        items::PlantObject p;
        p.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        p.SetWorkFolder(state->paths.g_szPlantFolder);
        p.SetFilePrefix(state->paths.g_szPlantFilePrefix);
        p.New();
        p.SetName("Central Plant");
        p.General().SetPlantType(PlantType::ChillerPlant);
        p.Data().SetUnitCount(4);
        p.Data().SetDistributionType(DistributionType::PrimarySecondaryVariable);
        for (int i = 1; i <= 4; ++i) {
            p.Data().SetUnitName("CH-" + std::to_string(i), i);
            p.Data().SetEquipmentIndex(chillers[i - 1], i);
        }
        p.General().SetOutputCount(12);
        p.SimulationOutputs().SetCount(12);
        for (int i = 1; i <= 12; ++i) {
            p.General().SetOutputFlag(static_cast<std::int16_t>(2000 + i), i);
            for (int h = 1; h <= items::HourlySeries::kHours; ++h)
                p.SimulationOutputs().Item(i).SetValue(h, static_cast<float>(i * 10 + h % 24));
        }
        for (int m = 1; m <= 12; ++m) {
            p.UnmetLoadStatistics().SetHoursSufficient(700.0f, m);
            for (int h = 0; h <= 23; ++h) p.LoadProfile().SetLoad(m, h, 500.0f + h);
        }
        p.Save();
        p.Database()->Close();
        index = p.Index();
    }
    template <class T>
    std::int16_t Save(T& item, const std::string& file, const std::string& name) {
        item.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        item.SetDataFile(file);
        item.SetName(name);
        item.Save();
        item.Database()->Close();
        return item.Index();
    }
    // One run of the report class over the plant; `run` is one of its three runs.
    void Report(void (CPlantReports::*run)(), ReportOptions& options) {
        auto db = db::OpenDatabase(state->paths.g_szIndexDb);
        auto rs = db->OpenRecordset("SELECT nIndex FROM Plantindex WHERE nIndex = ?",
                                    db::dbOpenDynaset, 0, {db::Value(index)});
        RunClass(run, options, *rs);
        rs->Close();
        db->Close();
    }

    std::int16_t index = 0;
};

namespace {

BenchProject& Project() { return OpenedOnce<BenchProject>(); }

void BM_PlantSimulationReportsWholeYear(benchmark::State& st) {
    auto& p = Project();
    ReportOptions o;
    auto& sim = o.PlantSimulation();
    for (std::int16_t i = 0; i <= 3; ++i) sim.SetTableSelected(i, true);
    for (std::int16_t i = 0; i <= 2; ++i) {
        sim.SetGraphSelected(i, true);
        sim.SetTextSelected(i, true);
        sim.SetGraphOutput(i, static_cast<std::int16_t>(2001 + i));
    }
    sim.SetStart(1, 7, 1);
    sim.SetStart(2, 1, 1);
    sim.SetEnd(2, 12, 31);
    for (auto _ : st) p.Report(&CPlantReports::MakePlantSimulation, o);
}
BENCHMARK(BM_PlantSimulationReportsWholeYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlantInputAndDesignReports(benchmark::State& st) {
    auto& p = Project();
    ReportOptions o;
    auto& d = o.PlantDesign();
    d.SetTableSelected(0, true);
    d.SetTableSelected(2, true);
    d.SetGraphSelected(2, true);
    for (auto _ : st) {
        p.Report(&CPlantReports::MakePlants, o);
        p.Report(&CPlantReports::MakePlantDesign, o);
    }
}
BENCHMARK(BM_PlantInputAndDesignReports)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace m44::qzt::testing

// The chart renderer draws with Qt widgets: they need the application object.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return m44::qzt::testing::RunChartBenchmarks(argc, argv);
}
