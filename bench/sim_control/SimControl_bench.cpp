// A building simulation run of a 5-zone office (five perimeter offices, a VAV system with
// chilled- and hot-water coils, a chiller plant, a hot-water boiler plant, electric and gas
// rates) through simulation control on a project on disk: checks, page estimate, the annual
// system simulation, plant design and simulation, building simulation, saves and flags.
// Each run designs and simulates the system, designs and simulates both plants and simulates
// the building: everything is due again.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>

#include "engines/design_load/testing/DesignLoadProject.h"
#include "engines/sim_control/CSimControl.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44;

// Runs each object as the progress window would, without a window.
class NoWindow : public simcontrol::IProgressWindow {
  public:
    IProgressSink* ProgressTarget() override { return nullptr; }
    YieldHook DoEventsHook() override { return {}; }
    std::optional<bool> Calculate(simcontrol::ICalculation& o) override {
        auto link = o.OnError().Connect([this](const ErrorEventArgs& e) {
            number_ = e.Number;
            text_ = e.Description + " in " + e.ClassName + " " + e.Method;
        });
        const bool ok = o.Calculate();
        o.OnError().Disconnect(link);
        return ok;
    }
    void SetReConfigure(bool) override {}
    bool Cancelled() const override { return false; }
    long ErrorNumber() const override { return number_; }
    std::string ErrorDescription() const override { return text_; }
    void Unload() override {}

  private:
    long number_ = 0;
    std::string text_;
};

struct Options : simcontrol::BuildingReportOptions {
    ErrorSignal err;
    std::int16_t LastReportIndex() const override { return 13; }
    ErrorSignal& OnError() override { return err; }
    bool ReportSelected(std::int16_t i) const override { return i == 0 || i == 3; }
    std::int16_t StartMonth() const override { return 1; }
    std::int16_t StartDay() const override { return 1; }
    std::int16_t EndMonth() const override { return 1; }
    std::int16_t EndDay() const override { return 7; }
};

void BM_BuildingRun(benchmark::State& state) {
    namespace items = m44::items;
    m44::testing::TempDir dir;
    const std::string folder = dir.path().string();
    designload::testing::DesignLoadProject project(dir.path());
    project.CityWeather(14.68f);
    project.SyntheticSimulationWeather(1);
    {
        auto d = db::CreateDatabase(project.Path("RPTERR42.MDB"));
        db::ExecSql(*d, "CREATE TABLE RPTErrors (nErrID INTEGER, szErrDescription TEXT)");
        std::ifstream in(M44_RPT_ERRORS_CSV);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto rows = ParseCsv(text);
        for (std::size_t r = 1; r < rows.size(); ++r)
            d->Execute("INSERT INTO RPTErrors VALUES (?, ?)",
                       {db::Value(std::stol(rows[r][0])), db::Value(rows[r][1])});
        d->Close();
    }
    const std::int16_t exposures[5] = {1, 5, 9, 13, 1};
    std::int16_t spaces[5];
    for (int z = 0; z < 5; ++z)
        spaces[z] = project.PerimeterOffice("Office " + std::to_string(z + 1), exposures[z]);
    auto system = project.VavSystem(5, [&](int z) { return spaces[z - 1]; });
    project.SizeForSimulation(*system, 500.0f, 150.0f);
    system->CoolingCoil().SetSource(3);
    system->HeatingCoil().SetSource(7);
    system->General().SetHasChilledWaterCoils(true);
    system->General().SetHasHotWaterCoils(true);
    system->General().SetIsSized(true);
    system->General().SetDesignLoadsValid(true);
    system->SetWorkFolder(folder);
    system->SetFilePrefix("QZT42A");
    if (!system->Save()) return state.SkipWithError("the system was not saved");

    items::ChillerData chiller;
    chiller.SetDatabase(project.Db());
    chiller.SetDataFile(project.Path("QZT42CHL.DAT"));
    chiller.New();
    chiller.SetFullLoadCapacity(20.0f);
    chiller.Save();
    const std::int16_t tower = project.Tower(2);
    const std::int16_t boiler = project.Boiler();

    auto plant = [&](const char* name, long type) {
        items::PlantObject p;
        p.SetDatabase(project.Db());
        p.SetWorkFolder(folder);
        p.SetFilePrefix("QZT42P");
        p.New();
        p.SetName(name);
        p.General().SetPlantType(type);
        p.Systems().SetCount(1);
        p.Systems().SetSystemIndex(system->Index(), 1);
        p.Systems().SetMultiplier(1, 1);
        p.Data().SetUnitCount(1);
        p.Data().SetEquipmentIndex(type == 4 ? chiller.Index() : boiler, 1);
        if (type == 4) p.Data().SetTowerIndex(tower, 1);
        p.Data().SetPrimaryPumpFlow(48.0f, 1);
        p.Data().SetSecondaryPumpFlow(48.0f);
        p.Save();
        return p.Index();
    };
    const auto chw = plant("Chillers", 4), hw = plant("Boilers", 7);

    items::RateData elec;
    elec.SetDatabase(project.Db());
    elec.SetDataFile(project.Path("QZT42ERT.DAT"));
    elec.New();
    elec.SetName("Electric");
    elec.SetRateType(2);
    elec.SetEnergyChargeUsed(true, 1);
    elec.SetEnergyBlockSize(3000.0, 1);
    elec.SetEnergyPrice(0.12, 1);
    elec.SetEnergyChargeUsed(true, 2);
    elec.SetEnergyPrice(0.09, 2);
    elec.SetDemandChargeUsed(true, 1);
    elec.SetDemandPrice(12.0, 1);
    elec.SetCustomerCharge(25.0f);
    elec.Save();
    items::RateData gas;
    gas.SetDatabase(project.Db());
    gas.SetDataFile(project.Path("QZT42FRT.DAT"));
    gas.New();
    gas.SetRateKind(1);
    gas.SetName("Gas");
    gas.SetEnergyChargeUsed(true, 1);
    gas.SetEnergyPrice(0.9, 1);
    gas.Save();

    items::BuildingObject building;
    building.SetDatabase(project.Db());
    building.SetWorkFolder(folder);
    building.SetFilePrefix("QZT42B");
    building.New();
    building.SetName("Office");
    building.Data().SetSystemIndex(system->Index(), 1);
    building.Data().SetSystemMultiplier(1, 1);
    building.Data().SetPlantIndex(chw, 1);
    building.Data().SetPlantIndex(hw, 2);
    building.Data().SetMeterRate(elec.Index(), 1);
    building.Data().SetMeterRate(gas.Index(), 3);
    building.Save();

    simcontrol::CSCCommonData rec;
    auto d = project.Common();
    rec.Populate(d->IndexDBName(), "", project.Path("RPTERR42.MDB"), d->DesWthFileName(),
                 d->SpaceFileName(), d->ScheduleFileName(), d->ShadeFileName(), d->DoorFileName(),
                 d->WallFileName(), d->WindowFileName(), d->RoofFileName(), project.TowerFile(),
                 project.BoilerFile(), project.Path("QZT42CHL.DAT"), project.Path("QZT42FRT.DAT"),
                 project.Path("QZT42ERT.DAT"), project.SimWeatherFile(), folder + "/", "QZT42",
                 "QZT42D", true, 7, 15);
    simcontrol::SimHost host;
    host.calculators = simcontrol::RealCalculators();
    host.progressWindow = [] { return std::make_unique<NoWindow>(); };
    const long systemIndex = system->Index();
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Everything is due again.
        project.Db()->Execute(
            "UPDATE AirSystemIndex SET bSized = 0, bSimulated = 0 WHERE nIndex = ?",
            {db::Value(systemIndex)});
        db::ExecSql(*project.Db(), "UPDATE PlantIndex SET bSized = 0, bSimulated = 0");
        db::ExecSql(*project.Db(), "UPDATE BuildingIndex SET bSimulated = 0");
        state.ResumeTiming();
        simcontrol::CSimControl sc(host);
        sc.OnError.Connect([](const ErrorEventArgs& e) {
            std::fprintf(stderr, "%s %s: %s\n", e.ClassName.c_str(), e.Method.c_str(),
                         e.Description.c_str());
        });
        auto list = std::make_shared<simcontrol::CItemList>();
        list->Add(building.Index());
        if (!sc.CreateSimContext(&rec, std::make_shared<Options>(), list))
            return state.SkipWithError("no context");
        const auto r = sc.Run();
        if (r != simcontrol::SC_OK) {
            if (r == simcontrol::SC_DATA_ERROR)
                for (long i = 1; i <= sc.GetSimError()->Count(); ++i)
                    std::fprintf(stderr, "%d %s\n", sc.GetSimError()->Item(i)->Number(),
                                 sc.GetSimError()->Item(i)->Description().c_str());
            return state.SkipWithError("the run did not end with SC_OK");
        }
        ++runs;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["runs"] = runs;
}
BENCHMARK(BM_BuildingRun)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
