// The 5-zone office VAV system (five perimeter offices, the synthetic clear-sky year of a city
// near 40 degrees north) simulated once; timed: a year of its chiller plant (one centrifugal
// chiller, a detailed-model tower, primary and secondary pumps) and of its building (the
// system and the plant on electric and gas meters under demand and block rates).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/FiveOfficeVav.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "engines/plant_building/cBldSimController.h"
#include "engines/plant_building/cPltSimController.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

void Report(const m44::ErrorEventArgs& e) {
    std::fprintf(stderr, "%s %s: %s\n", e.ClassName.c_str(), e.Method.c_str(),
                 e.Description.c_str());
}

template <class C>
void Populate(C& c, const m44::designload::testing::DesignLoadProject& project,
              const std::string& folder) {
    c.CommonData().Populate(project.Path("QZT42INX.MDB"), "", "", project.Path("QZT42DWT.DAT"), "",
                            project.Path("QZT42SCH.DAT"), "", "", "", "", "", project.TowerFile(),
                            project.BoilerFile(), project.Path("QZT42CHL.DAT"),
                            project.Path("QZT42FRT.DAT"), project.Path("QZT42ERT.DAT"),
                            project.SimWeatherFile(), folder, "QZT42P", "QZT42D", false, 0, 0);
}

void BM_PlantAndBuildingYear(benchmark::State& state) {
    namespace items = m44::items;
    m44::testing::TempDir dir;
    const std::string folder = dir.path().string();
    m44::designload::testing::DesignLoadProject project(dir.path());
    auto system = m44::bench::FiveOfficeVav(project);
    system->General().SetOutputFlags();  // the list of its configuration
    {
        auto d = project.Common();
        m44::annualsim::CAirSysAnnual annual;
        annual.SetAirSystem(system);
        annual.OnError.Connect(Report);
        annual.GetCommonData()->Populate(
            d->IndexDBName(), "", "", d->DesWthFileName(), d->SpaceFileName(),
            d->ScheduleFileName(), d->ShadeFileName(), d->DoorFileName(), d->WallFileName(),
            d->WindowFileName(), d->RoofFileName(), "", "", "", "", "", project.SimWeatherFile(),
            d->WorkPath(), "QZT42", "QZT42D", false, 0, 0);
        if (!annual.Calculate()) return state.SkipWithError("the annual run failed");
    }
    system->General().SetIsSimulated(true);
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

    auto plant = std::make_shared<items::PlantObject>();
    plant->SetDatabase(project.Db());
    plant->SetWorkFolder(folder);
    plant->SetFilePrefix("QZT42P");
    plant->New();
    plant->General().SetPlantType(m44::PlantType::ChillerPlant);
    plant->Systems().SetSystemIndex(system->Index(), 1);
    plant->Systems().SetMultiplier(1, 1);
    plant->Data().SetUnitCount(1);
    plant->Data().SetEquipmentIndex(chiller.Index(), 1);
    plant->Data().SetTowerIndex(tower, 1);
    plant->Data().SetPrimaryPumpFlow(48.0f, 1);
    plant->Data().SetSecondaryPumpFlow(48.0f);
    plant->General().SetOutputFlags();

    items::RateData elec;
    elec.SetDatabase(project.Db());
    elec.SetDataFile(project.Path("QZT42ERT.DAT"));
    elec.New();
    elec.SetRateType(m44::RateType::Complex);
    elec.SetEnergyChargeUsed(true, 1);
    elec.SetEnergyBlockSize(3000.0, 1);
    elec.SetEnergyPrice(0.12, 1);
    elec.SetEnergyChargeUsed(true, 2);
    elec.SetEnergyPrice(0.09, 2);
    elec.SetDemandChargeUsed(true, 1);
    elec.SetDemandPrice(12.0, 1);
    elec.SetCustomerCharge(25.0f);
    elec.Save();

    m44::calc::cPltSimController plantSim;
    m44::calc::cBldSimController buildingSim;
    Populate(plantSim, project, folder);
    Populate(buildingSim, project, folder);
    plantSim.OnError.Connect(Report);
    buildingSim.OnError.Connect(Report);
    plantSim.SetPlant(plant);
    if (!plantSim.Calculate()) return state.SkipWithError("the plant run failed");
    plant->General().SetIsSimulated(true);
    plant->Save();

    auto building = std::make_shared<items::BuildingObject>();
    building->SetDatabase(project.Db());
    building->SetWorkFolder(folder);
    building->SetFilePrefix("QZT42B");
    building->New();
    building->Data().SetSystemIndex(system->Index(), 1);
    building->Data().SetSystemMultiplier(1, 1);
    building->Data().SetPlantIndex(plant->Index(), 1);
    building->Data().SetMeterRate(elec.Index(), 1);
    buildingSim.SetBuilding(building);

    // Argument: 0 both calculators, 1 the plant only, 2 the building only.
    const auto which = state.range(0);
    for (auto _ : state) {
        if (which != 2 && !plantSim.Calculate()) state.SkipWithError("the plant run failed");
        if (which != 1 && !buildingSim.Calculate()) state.SkipWithError("the building run failed");
    }
}
BENCHMARK(BM_PlantAndBuildingYear)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
