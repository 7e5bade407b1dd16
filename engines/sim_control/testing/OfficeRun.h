// The projects the simulation-control benchmark and its dump run: an office of `zones` zones
// (perimeter offices facing north, east, south and west in turn, every fifth zone a core
// office under the roof only), one VAV system with reheat and an integrated economizer,
// a chiller plant and a hot-water boiler plant, an electric block and demand rate and a gas
// rate, one building holding them all; run through simulation control with the real
// calculators, as the report driver runs a building report or a system design report.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/design_load/testing/DesignLoadProject.h"
#include "engines/sim_control/CSimControl.h"
#include "engines/sim_control/testing/RunSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/KeptSimYear.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/runtime/Csv.h"

namespace m44::bench {

// Runs each object as the progress window would, without a window; with `calculated`, notes
// the class name of each object it runs there.
class NoWindow : public simcontrol::IProgressWindow {
  public:
    explicit NoWindow(std::vector<std::string>* calculated = nullptr) : calculated_(calculated) {}
    IProgressSink* ProgressTarget() override { return nullptr; }
    YieldHook DoEventsHook() override { return {}; }
    std::optional<bool> Calculate(simcontrol::ICalculation& o) override {
        if (calculated_) calculated_->push_back(o.ClassName());
        return m44::testing::CalculateNoting(o, number_, text_, true);
    }
    void SetReConfigure(bool) override {}
    bool Cancelled() const override { return false; }
    long ErrorNumber() const override { return number_; }
    std::string ErrorDescription() const override { return text_; }
    void Unload() override {}

  private:
    std::vector<std::string>* calculated_;
    long number_ = 0;
    std::string text_;
};

// The building reports of the run: the first week, two reports chosen.
struct BuildingOptions : simcontrol::BuildingReportOptions {
    ErrorSignal err;
    std::int16_t LastReportIndex() const override { return 13; }
    ErrorSignal& OnError() override { return err; }
    bool ReportSelected(std::int16_t i) const override { return i == 0 || i == 3; }
    std::int16_t StartMonth() const override { return 1; }
    std::int16_t StartDay() const override { return 1; }
    std::int16_t EndMonth() const override { return 1; }
    std::int16_t EndDay() const override { return 7; }
};

// The system design reports: the sizing summary at each space's peak hour.
struct DesignOptions : simcontrol::SystemDesignReportOptions {
    ErrorSignal err;
    std::int16_t LastReportIndex() const override { return 13; }
    ErrorSignal& OnError() override { return err; }
    bool TableSelected(std::int16_t i) const override { return i == 0; }
    bool GraphSelected(std::int16_t) const override { return false; }
    bool ForPeakHour(std::int16_t) const override { return true; }
    std::int16_t Month(std::int16_t) const override { return 7; }
    std::int16_t EndMonth(std::int16_t) const override { return 7; }
    std::int16_t Hour(std::int16_t) const override { return 15; }
};

class OfficeRun {
  public:
    // Writes the project into `folder` (which must exist); each zone holds `spacesPerZone`
    // spaces (the first of its kind, then copies of it under their own names).
    OfficeRun(const std::string& folder, int zones, int spacesPerZone = 1)
        : folder_(folder), project_(folder) {
        namespace items = m44::items;
        project_.CityWeather(14.68f);
        project_.SyntheticSimulationWeather(1);
        RunErrors();
        const std::int16_t exposures[4] = {1, 5, 9, 13};
        std::vector<std::vector<std::int16_t>> spaces(static_cast<std::size_t>(zones));
        for (int z = 0; z < zones; ++z)
            for (int k = 0; k < spacesPerZone; ++k) {
                const std::string suffix =
                    std::to_string(z + 1) + (k == 0 ? "" : "." + std::to_string(k + 1));
                spaces[static_cast<std::size_t>(z)].push_back(
                    z % 5 == 4
                        ? CoreOffice("Core " + suffix)
                        : project_.PerimeterOffice("Office " + suffix, exposures[(z - z / 5) % 4]));
            }
        system_ = project_.VavSystem(zones, [&](int z) { return spaces[z - 1][0]; });
        auto& system = *system_;
        for (int z = 1; z <= zones; ++z) {
            const auto& held = spaces[static_cast<std::size_t>(z - 1)];
            items::ZoneData& zone = system.Zone(z);
            zone.SetSpaceCount(static_cast<std::int16_t>(held.size()));
            for (std::size_t k = 0; k < held.size(); ++k) {
                zone.SetSpaceIndex(held[k], static_cast<int>(k + 1));
                zone.SetSpaceMultiplier(1, static_cast<int>(k + 1));
            }
        }
        project_.SizeForSimulation(system, 500.0f, 150.0f);
        system.CoolingCoil().SetSource(CoolingSource::ChilledWater);
        system.HeatingCoil().SetSource(HeatSource::HotWater);
        system.Economizer().SetPresent(true);
        system.Economizer().SetUpperCutoff(72.0f);
        system.Economizer().SetLowerCutoff(-10.0f);
        system.General().SetHasChilledWaterCoils(true);
        system.General().SetHasHotWaterCoils(true);
        system.General().SetIsSized(true);
        system.General().SetDesignLoadsValid(true);
        system.SetWorkFolder(folder_);
        system.SetFilePrefix("QZT42A");
        ok_ = system.Save();

        const float scale = static_cast<float>(zones) / 5.0f;
        items::ChillerData chiller;
        chiller.SetDatabase(project_.Db());
        chiller.SetDataFile(project_.Path("QZT42CHL.DAT"));
        chiller.New();
        chiller.SetFullLoadCapacity(20.0f * scale);
        ok_ = chiller.Save() && ok_;
        const std::int16_t tower = project_.Tower(2);
        const std::int16_t boiler = project_.Boiler();

        auto plant = [&](const char* name, PlantType type) {
            items::PlantObject p;
            p.SetDatabase(project_.Db());
            p.SetWorkFolder(folder_);
            p.SetFilePrefix("QZT42P");
            p.New();
            p.SetName(name);
            p.General().SetPlantType(type);
            p.Systems().SetCount(1);
            p.Systems().SetSystemIndex(system_->Index(), 1);
            p.Systems().SetMultiplier(1, 1);
            p.Data().SetUnitCount(1);
            const bool chillers = type == PlantType::ChillerPlant;
            p.Data().SetEquipmentIndex(chillers ? chiller.Index() : boiler, 1);
            if (chillers) p.Data().SetTowerIndex(tower, 1);
            p.Data().SetPrimaryPumpFlow(48.0f * scale, 1);
            p.Data().SetSecondaryPumpFlow(48.0f * scale);
            // The pumps' heads, as an engineer enters them: a pump with a flow and
            // no head is refused by the run checks.
            p.Data().SetPrimaryPumpHead(40.0f, 1);
            p.Data().SetSecondaryPumpHead(60.0f);
            ok_ = p.Save() && ok_;
            return p.Index();
        };
        const auto chw = plant("Chillers", PlantType::ChillerPlant),
                   hw = plant("Boilers", PlantType::HotWaterBoiler);

        items::RateData elec;
        elec.SetDatabase(project_.Db());
        elec.SetDataFile(project_.Path("QZT42ERT.DAT"));
        elec.New();
        elec.SetName("Electric");
        elec.SetRateType(m44::RateType::Complex);
        elec.SetEnergyChargeUsed(true, 1);
        elec.SetEnergyBlockSize(3000.0, 1);
        elec.SetEnergyPrice(0.12, 1);
        elec.SetEnergyChargeUsed(true, 2);
        elec.SetEnergyPrice(0.09, 2);
        elec.SetDemandChargeUsed(true, 1);
        elec.SetDemandPrice(12.0, 1);
        elec.SetCustomerCharge(25.0f);
        ok_ = elec.Save() && ok_;
        items::RateData gas;
        gas.SetDatabase(project_.Db());
        gas.SetDataFile(project_.Path("QZT42FRT.DAT"));
        gas.New();
        gas.SetRateKind(m44::RateKind::Fuel);
        gas.SetName("Gas");
        gas.SetEnergyChargeUsed(true, 1);
        gas.SetEnergyPrice(0.9, 1);
        ok_ = gas.Save() && ok_;

        items::BuildingObject building;
        building.SetDatabase(project_.Db());
        building.SetWorkFolder(folder_);
        building.SetFilePrefix("QZT42B");
        building.New();
        building.SetName("Office");
        building.Data().SetSystemIndex(system_->Index(), 1);
        building.Data().SetSystemMultiplier(1, 1);
        building.Data().SetPlantIndex(chw, 1);
        building.Data().SetPlantIndex(hw, 2);
        building.Data().SetMeterRate(elec.Index(), 1);
        building.Data().SetMeterRate(gas.Index(), 3);
        ok_ = building.Save() && ok_;
        building_ = building.Index();
        systemIndex_ = system_->Index();
        Bind();
    }

    // Opens the project an OfficeRun left in `folder` in an earlier process, as a user's
    // start opens a project: its index database, and the air system and the building found
    // by their index rows (the first of each). Nothing is built or written.
    struct OnDisk {};
    OfficeRun(const std::string& folder, OnDisk)
        : folder_(folder), project_(folder, designload::testing::DesignLoadProject::Opened{}) {
        systemIndex_ = FirstIndex("AirSystemIndex");
        building_ = FirstIndex("BuildingIndex");
        ok_ = systemIndex_ > 0 && building_ > 0;
        Bind();
    }

    OfficeRun(const OfficeRun&) = delete;  // its host notes into it
    OfficeRun& operator=(const OfficeRun&) = delete;

    bool Built() const { return ok_; }

    // Marks everything due again, as after an edit of every item.
    void Reset() {
        project_.Db()->Execute(
            "UPDATE AirSystemIndex SET bSized = 0, bSimulated = 0 WHERE nIndex = ?",
            {db::Value(systemIndex_)});
        db::ExecSql(*project_.Db(), "UPDATE PlantIndex SET bSized = 0, bSimulated = 0");
        db::ExecSql(*project_.Db(), "UPDATE BuildingIndex SET bSimulated = 0");
    }

    // Marks both plants and the building due, the air system left as it is (as after an edit
    // of a plant).
    void ResetPlantsAndBuilding() {
        db::ExecSql(*project_.Db(), "UPDATE PlantIndex SET bSized = 0, bSimulated = 0");
        db::ExecSql(*project_.Db(), "UPDATE BuildingIndex SET bSimulated = 0");
    }

    // Loads the project's weather as a run does, so that its derived year is kept as after
    // an earlier run of the same weather; False when it could not be loaded or kept.
    bool KeepWeatherYear() {
        items::WeatherData w;
        w.SetDatabase(project_.Db());
        w.SetDesignDataFileName(project_.Common()->DesWthFileName());
        const std::string hourly = items::SimHourlyFileBeside(project_.SimWeatherFile());
        w.SetSimDataFileName(project_.SimWeatherFile());
        w.SetSimHourlyFileName(hourly);
        w.SetSimKeptYearFileName(items::SimKeptYearBeside(hourly));
        return w.Load(items::WeatherData::kDesign) &&
               w.Load(items::WeatherData::kSimulation, items::WeatherData::kSimHourlyPart) &&
               std::filesystem::exists(items::SimKeptYearBeside(hourly));
    }
    std::string KeptWeatherYearFile() const {
        return items::SimKeptYearBeside(items::SimHourlyFileBeside(project_.SimWeatherFile()));
    }

    // The building report run: system design and simulation, both plants' design and
    // simulation, the building simulation and energy cost, every save. Empty when it ended
    // with SC_OK, else what went wrong.
    std::string RunBuilding() { return Run(std::make_shared<BuildingOptions>(), building_); }
    // The system design report run: checks, the design calculation, its result file, the save.
    std::string RunDesign() { return Run(std::make_shared<DesignOptions>(), systemIndex_); }
    // The class names of the calculations the last run ran, in their order ("CDesignLoad",
    // "CAirSysAnnual", "CPltDesignLoad", "cPltSimController", "cBldSimController").
    const std::vector<std::string>& Calculated() const { return calculated_; }
    // Applied to each run's simulation control before it runs (a test's seams).
    void SetBeforeRun(std::function<void(simcontrol::CSimControl&)> f) {
        beforeRun_ = std::move(f);
    }
    // The files a design of the system reads, as its run names them.
    items::DesignInputFiles DesignFiles() const {
        return items::DesignInputFilesOf(*project_.Common());
    }
    long SystemIndex() const { return systemIndex_; }

  private:
    // The run's common data (every file of the project) and its host, the real calculators.
    void Bind() {
        auto d = project_.Common();
        rec_.Populate(d->IndexDBName(), "", project_.Path("RPTERR42.MDB"), d->DesWthFileName(),
                      d->SpaceFileName(), d->ScheduleFileName(), d->ShadeFileName(),
                      d->DoorFileName(), d->WallFileName(), d->WindowFileName(), d->RoofFileName(),
                      project_.TowerFile(), project_.BoilerFile(), project_.Path("QZT42CHL.DAT"),
                      project_.Path("QZT42FRT.DAT"), project_.Path("QZT42ERT.DAT"),
                      project_.SimWeatherFile(), folder_ + "/", "QZT42", "QZT42D", true, 7, 15);
        host_.calculators = simcontrol::RealCalculators();
        host_.progressWindow = [this] { return std::make_unique<NoWindow>(&calculated_); };
    }

    // The lowest index of an index table's items; 0 when it holds none.
    long FirstIndex(const char* table) {
        db::SqlStatement q(*project_.Db(),
                           std::string("SELECT nIndex FROM ") + table + " ORDER BY nIndex");
        return q.Step() ? static_cast<long>(q.Int(0)) : 0;
    }

    std::string Run(std::shared_ptr<simcontrol::ReportOptionKind> options, long item) {
        calculated_.clear();
        simcontrol::CSimControl sc(host_);
        if (beforeRun_) beforeRun_(sc);
        std::string why;
        sc.OnError.Connect([&why](const ErrorEventArgs& e) {
            why += e.ClassName + " " + e.Method + ": " + e.Description + "\n";
        });
        auto list = std::make_shared<simcontrol::CItemList>();
        list->Add(item);
        if (!sc.CreateSimContext(&rec_, std::move(options), list)) return why + "no context";
        const auto r = sc.Run();
        if (r == simcontrol::SC_OK) return {};
        if (r == simcontrol::SC_DATA_ERROR)
            for (long i = 1; i <= sc.GetSimError()->Count(); ++i)
                why += std::to_string(sc.GetSimError()->Item(i)->Number()) + " " +
                       sc.GetSimError()->Item(i)->Description() + "\n";
        return why + "the run ended with " + std::to_string(static_cast<long>(r));
    }

    // A 150 ft2 office under 150 ft2 of flat roof, without walls, loaded as the perimeter ones.
    std::int16_t CoreOffice(const std::string& name) {
        items::SpaceData s;
        s.New();
        s.SetName(name);
        s.SetFloorArea(150.0f);
        s.SetAvgCeilingHeight(9.0f);
        s.SetBuildingWeight(70.0f);
        items::SpaceRoofExposure& r = s.RoofExposure(1);
        r.SetExposure(17);
        r.SetGrossArea(150.0f);
        r.SetSlope(0);
        r.SetRoofType(project_.StandardRoof());
        s.People().SetOccupancyUnits(m44::OccupancySpec::FloorAreaPerPerson);
        s.People().SetOccupancy(150.0f);
        s.People().SetSchedule(project_.OfficeSchedule());
        s.Lighting().SetOverheadUnits(m44::PowerSpec::WattsPerFloorArea);
        s.Lighting().SetOverheadWattage(1.5f);
        s.Lighting().SetOverheadSchedule(project_.OfficeSchedule());
        s.Equipment().SetEquipmentUnits(m44::PowerSpec::WattsPerFloorArea);
        s.Equipment().SetEquipmentWattage(1.0f);
        s.Equipment().SetEquipmentSchedule(project_.OfficeSchedule());
        return project_.Add(s);
    }

    // The run-error texts the installation ships, in the run-error database.
    void RunErrors() { m44::testing::WriteRunErrors(project_.Path("RPTERR42.MDB")); }

    std::string folder_;
    designload::testing::DesignLoadProject project_;
    std::shared_ptr<items::AirSystemData> system_;  // as built (none when opened)
    long systemIndex_ = 0;
    long building_ = 0;
    simcontrol::CSCCommonData rec_;
    simcontrol::SimHost host_;
    std::vector<std::string> calculated_;
    std::function<void(simcontrol::CSimControl&)> beforeRun_;
    bool ok_ = false;
};

}  // namespace m44::bench
