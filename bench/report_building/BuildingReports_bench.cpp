// Building report benchmarks: a building of 5 air systems and 2 plants with stored results and
// a stored year of hourly use; all fifteen simulation reports over the whole year (41 grids,
// an 8,760-point graph, an 8,760-line export, the pies and monthly graphs rendered into the
// section files, the viewer's page layout left out); the export alone; and the input data
// report of 100 buildings.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>

#include "app/reports/building/CBldgReports.h"
#include "app/testing/MainFixture.h"
#include "bench/ReportClassBench.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/WeatherData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/weather/SimWeatherYear.h"
#include "project_services/clsProject.h"

namespace m44::qzt::testing {

using R = items::BuildingResults;

// A project made once for all runs, as the main window tests make theirs.
class BenchProject : public ReportClassBenchProject {
  public:
    void Open() {
        StartWithCharts();
        FlatSimulationYear(1);
        Sql(state->paths.g_szIndexDb,
            "INSERT INTO Plantindex (nIndex, szName) VALUES (1, 'CHW Plant'), (2, 'HW Plant')");
        for (int i = 1; i <= 5; ++i)
            Sql(state->paths.g_szIndexDb, "INSERT INTO AirSystemIndex (nIndex, szName) VALUES (" +
                                              std::to_string(i) + ", 'AHU-" + std::to_string(i) +
                                              "')");
        // The input report names the miscellaneous items' schedules by their type.
        Sql(state->paths.g_szIndexDb, "ALTER TABLE ScheduleIndex ADD COLUMN nScheduleType INTEGER");
        simulated = SaveBuilding("Simulated", true);
        for (int i = 0; i < 100; ++i)
            inputOnly.push_back(SaveBuilding("Building " + std::to_string(1000 + i), false));
    }
    // The export-only run ends with the box naming its file.
    void ExpectBox(const std::string& text) { Boxes().Expect(text, vbOK); }

    std::int16_t SaveBuilding(const std::string& name, bool results) {
        items::BuildingObject b;
        b.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        b.SetWorkFolder(state->paths.g_szBuildingFolder);
        b.SetFilePrefix(state->paths.g_szBuildingFilePrefix);
        b.New();
        auto& d = b.Data();
        d.SetPlantIndex(1, 1);
        d.SetPlantIndex(2, 2);
        for (int i = 1; i <= 5; ++i) {
            d.SetSystemIndex(static_cast<std::int16_t>(i), i);
            d.SetSystemMultiplier(static_cast<std::int16_t>(i), i);
        }
        d.SetMiscUsed(true, 1);
        d.SetMiscName("Kitchen", 1);
        d.SetMiscPeakUse(10.0f, 1);
        d.SetAdditionalFloorArea(2000.0f);
        if (results) {
            auto& r = b.Results();
            r.SetCurrencySymbol("$");
            r.SetGrossFloorArea(20000.0);
            for (int meter = 1; meter <= 8; ++meter) {
                r.SetEnergyUnits(meter == 1 ? "kWh" : "kBtu", meter);
                r.SetDemandUnits(meter == 1 ? "kW" : "kBtu/hr", meter);
            }
            for (int c = 1; c <= 13; ++c) {
                r.SetAnnualComponentCost(1000.0f * static_cast<float>(c), c);
                r.SetAnnualComponentSiteEnergy(5000.0f * static_cast<float>(c), c);
                r.SetAnnualComponentSourceEnergy(9000.0f * static_cast<float>(c), c);
                r.SetAnnualEnergyCost(800.0f * static_cast<float>(c), c);
                r.SetAnnualEnergyUse(4000.0f * static_cast<float>(c), c);
                r.SetAnnualSiteEnergy(4000.0f * static_cast<float>(c), c);
                r.SetAnnualSourceEnergy(7000.0f * static_cast<float>(c), c);
                for (int m = 1; m <= 12; ++m) {
                    r.SetMonthlyComponentCost(80.0f * static_cast<float>(c + m), R::CM(c, m));
                    r.SetMonthlyEnergyCost(70.0f * static_cast<float>(c + m), R::EM(c, m));
                    r.SetMonthlyEnergyUseByType(300.0f * static_cast<float>(c + m), R::EM(c, m));
                }
            }
            for (int m = 1; m <= 12; ++m) {
                r.SetBillingTotalCharge(7455.0f, R::MM(1, m));
                r.SetBillingConsumption(74400.0f, R::MM(1, m));
                r.SetBillingPeriodConsumption(74400.0f, R::PMM(5, 1, m));
                r.SetBillingPeriodMaxDemand(180.0f, R::PMM(5, 1, m));
                r.SetBillingMaxDemandDay(17, R::PMM(5, 1, m));
                r.SetBillingMaxDemandHour(14, R::PMM(5, 1, m));
            }
            for (int meter = 1; meter <= 8; ++meter) {
                auto p = b.HourlyProfile(meter);
                for (int h = 1; h <= items::HourlySeries::kHours; ++h)
                    p.SetValue(h, 100.0f + static_cast<float>(h % 24) * static_cast<float>(meter));
            }
        }
        b.SetName(name);
        b.Save(15);
        b.Database()->Close();
        return static_cast<std::int16_t>(b.Index());
    }
    // One run of the report class over `buildings`; `run` is one of its two runs.
    void Report(void (CBldgReports::*run)(), ReportOptions& options,
                const std::vector<std::int16_t>& buildings) {
        auto db = db::OpenDatabase(state->paths.g_szIndexDb);
        std::string in;
        for (auto i : buildings) in += (in.empty() ? "" : ", ") + std::to_string(i);
        auto rs = db->OpenRecordset(
            "SELECT nIndex FROM Buildingindex WHERE nIndex IN (" + in + ") ORDER BY szName",
            db::dbOpenDynaset, 0);
        RunClass(run, options, *rs);
        rs->Close();
        db->Close();
    }

    std::int16_t simulated = 0;
    std::vector<std::int16_t> inputOnly;
};

namespace {

BenchProject& Project() { return OpenedOnce<BenchProject>(); }

void WholeYear(ReportOptions& o, std::initializer_list<int> choices) {
    auto& b = o.Building();
    for (std::int16_t c = 0; c <= 14; ++c) b.SetReportSelected(c, false);
    for (int c : choices) b.SetReportSelected(static_cast<std::int16_t>(c), true);
    b.SetBillingEnergyType(1);
    b.SetProfileEnergyType(1);
    b.SetStart(1, 1);
    b.SetEnd(12, 31);
}

void BM_BuildingSimulationReportsWholeYear(benchmark::State& st) {
    auto& p = Project();
    ReportOptions o;
    WholeYear(o, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    for (auto _ : st) p.Report(&CBldgReports::MakeBldgSimulation, o, {p.simulated});
}
BENCHMARK(BM_BuildingSimulationReportsWholeYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildingHourlyExportWholeYear(benchmark::State& st) {
    auto& p = Project();
    ReportOptions o;
    WholeYear(o, {14});
    for (auto _ : st) {
        p.ExpectBox("The hourly use profiles were written to:");
        p.Report(&CBldgReports::MakeBldgSimulation, o, {p.simulated});
    }
}
BENCHMARK(BM_BuildingHourlyExportWholeYear)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildingInputReport100(benchmark::State& st) {
    auto& p = Project();
    ReportOptions o;
    for (auto _ : st) p.Report(&CBldgReports::MakeBuildings, o, p.inputOnly);
}
BENCHMARK(BM_BuildingInputReport100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace m44::qzt::testing

// The chart renderer draws with Qt widgets: they need the application object.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return m44::qzt::testing::RunChartBenchmarks(argc, argv);
}
