// The fixture of the end-to-end design and simulation tests: a project made as the main window
// makes it, run through the report driver, the real simulation control with its progress
// window and the real calculators.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "app/core/ItemObjects.h"
#include "app/reports/CSysReports.h"
#include "app/reports/building/RegisterBuilding.h"
#include "app/reports/plant/RegisterPlant.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "app/sim_progress/SimControlAdapter.h"
#include "app/sim_progress/frmProgress.h"
#include "app/testing/OfficeProject.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/ItemStore.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/ProvedOpen.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"
#include "project_services/Enums.h"
#include "project_services/clsProjectDataServer.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
using items::InputDataObject;

class DesignRunEndToEnd : public ReportRun {
  protected:
    void StartReal() {
        StartWithDriver(false);
        services.simControl = [this] {
            return MakeSimControl(
                DesktopSimHost(ui->Host(), [this](ProgressWindow&) { ++progressWindows; }));
        };
        RegisterReportDriver(*state, services);
    }
    // Design weather of a city near 40 degrees north.
    void Weather() {
        items::WeatherData w;
        FillDesignWeather(w, {"Philadelphia", 39.9f, 75.2f, 75.0f, 30.0f, 14.68f, 93.0f, 75.0f,
                              21.0f, 10.0f, 8.0f});
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
        w.Database()->Close();
    }
    // A one-zone VAV system over a 1,000 ft2 room whose only load is 1 W/ft2 of equipment
    // from 8:00 to 18:00, with an office thermostat.
    long System() {
        const auto equipment = MakeItem(8, [](InputDataObject& o) {
            auto& s = dynamic_cast<items::ScheduleData&>(o);
            s.SetName("Equipment");
            s.SetScheduleType(ScheduleKind::Fractional);
            for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 100 : 0);
        });
        const auto thermostat = MakeItem(8, [](InputDataObject& o) {
            auto& s = dynamic_cast<items::ScheduleData&>(o);
            s.SetName("Thermostat");
            s.SetScheduleType(ScheduleKind::FanThermostat);
            for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 1 : 0);
        });
        const auto space = MakeEquipmentSpace(*state, "Room", 1000.0f, 1.0f, equipment);
        return MakeItem(4, [space, thermostat](InputDataObject& o) {
            auto& a = dynamic_cast<items::AirSystemData&>(o);
            a.SetName("AHU-1");
            a.General().SetNumberOfZones(1);
            // The data of its packaged units (air-cooled DX, gas heat) as a user enters them.
            a.CoolingCoil().SetGrossCapacity(12.0f);
            a.CoolingCoil().SetCompressorPower(1.2f);
            a.HeatingCoil().SetHeatingCapacity(12.0f);
            a.ZoneComponents().SetThermostatSchedule(thermostat);
            items::ZoneData& z = a.Zone(1);
            z.SetSpaceCount(1);
            z.SetSpaceIndex(space, 1);
            z.SetSpaceMultiplier(1, 1);
        });
    }
    // The record kept of what was proved of the files of the project open now.
    std::string OpenRecordFile() const {
        const win::HeldFolder& held = state->PDS().Project()->OpenedFolder();
        return items::ProvedOpenFile({held.Device(), held.Inode(), held.RealPath()});
    }
    // The project open now, closed with no record kept of its files (as a project copied from
    // another computer): the next open of it judges in full.
    void CloseUnproved() {
        std::filesystem::remove(OpenRecordFile());
        Driver().ChooseMenu("mnuProjectNew");
    }
    std::string Flag(const char* column, long index, const std::string& table = "AirSystemIndex") {
        return Query(state->paths.g_szIndexDb, std::string("SELECT ") + column + " FROM " + table +
                                                   " WHERE nIndex = " + std::to_string(index));
    }
    // The project's simulation weather: the weather module's clear-sky year of the city.
    void SimulationWeather() {
        items::WeatherData wd;
        wd.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        wd.SetSimDataFileName(state->paths.g_szSimWeatherFile);
        wd.SetSimHourlyFileName(state->paths.g_szHourlyWeatherFile);
        const weather::SyntheticClimate c = weather::PhiladelphiaClimate();
        wd.SetSimulationWeather(c.site, weather::MakeSyntheticWeatherYear(c));
        wd.SetJanFirstDay(1);
        ASSERT_TRUE(wd.Save(items::WeatherData::kSimulation));
        wd.Database()->Close();
    }
    // A chiller plant and a boiler plant serving the system, electric and gas rates, and the
    // building that gathers them; its index.
    // The real calculators on the project's design and simulation weather, and a building
    // of one system with its plants; the building's index (the system's in `system`).
    long StartWithBuilding(long& system) {
        StartReal();
        Weather();
        SimulationWeather();
        system = System();
        return Building(system);
    }
    // The same building, run once with its report builder quiet; its index, 0 if it could not
    // be made.
    long BuildingRunOnce(long& system) {
        services.builders.entries["BuildingSimulation"] = [](ReportBuildRequest&) { return false; };
        const long building = StartWithBuilding(system);
        if (building <= 0) return 0;
        onDialog = [](ReportOptions&) {};
        Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
        return building;
    }
    long Building(long system) {
        const auto chiller = MakeItem(14, [](InputDataObject& o) {
            auto& c = dynamic_cast<items::ChillerData&>(o);
            c.SetName("Chiller");
            c.SetFullLoadCapacity(20.0f);
        });
        const auto tower = MakeItem(15, [](InputDataObject& o) {
            auto& t = dynamic_cast<items::TowerData&>(o);
            t.SetName("Tower");
            t.SetModelingMethod(TowerModelingMethod::DetailedModel);
        });
        const auto boiler = MakeItem(16, [](InputDataObject& o) { o.SetName("Boiler"); });
        auto plant = [&](const char* name, long type) {
            return MakeServingPlant(*state, name, type, system, type == 4 ? chiller : boiler,
                                    type == 4 ? tower : 0);
        };
        const auto chw = plant("Chillers", 4), hw = plant("Boilers", 7);
        return MakeOfficeBuilding(*state, system, {chw, hw});
    }

    // The equipment of the project's only room, as the space editor stores it.
    void SetEquipment(float wattsPerSqft) {
        const std::string space = Query(state->paths.g_szIndexDb, "SELECT nIndex FROM SpaceIndex");
        ASSERT_FALSE(space.empty());
        auto o = MakeDataObject(*state, 3);
        ASSERT_TRUE(LoadItem(*o, 3, static_cast<std::int16_t>(std::stoi(space))));
        dynamic_cast<items::SpaceData&>(*o).Equipment().SetEquipmentWattage(wattsPerSqft);
        ASSERT_TRUE(qzt::SaveItem(*o, 3));
        CloseObjectDatabase(*o);
    }

    // The design result files of the working folder with their times of writing.
    std::map<std::string, std::filesystem::file_time_type> ResultFiles() const {
        std::map<std::string, std::filesystem::file_time_type> out;
        for (const auto& e : std::filesystem::directory_iterator(WorkFolder()))
            if (e.path().filename().string().rfind("QZT42D", 0) == 0)
                out[e.path().filename().string()] = e.last_write_time();
        return out;
    }

    // Results taken as stored: the building's run simulates nothing again, every file of the
    // working folder left as it was.
    void ExpectNothingWrittenBy(long building) {
        std::map<std::string, std::string> before;
        for (const auto& e : std::filesystem::directory_iterator(WorkFolder()))
            before[e.path().filename().string()] = m44::testing::ReadBytes(e.path());
        Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
        for (const auto& [n, bytes] : before)
            EXPECT_TRUE(m44::testing::ReadBytes(std::filesystem::path(WorkFolder()) / n) == bytes)
                << n << " was written again";
    }

    // The test installation's program data has no output table: it gets the catalog's rows.
    void OutputFlagsTable() {
        Sql(state->paths.g_szProgramDataDb,
            "CREATE TABLE IF NOT EXISTS OutFlags (nOutflag INTEGER PRIMARY KEY, szColumnLabel "
            "TEXT, "
            "nMonthUnits INTEGER, nHourUnits INTEGER)");
        for (const auto& d : items::OutputTable()) {
            std::string label = d.label;
            for (std::size_t i = label.find('\''); i != std::string::npos;
                 i = label.find('\'', i + 2))
                label.insert(i, 1, '\'');
            Sql(state->paths.g_szProgramDataDb, "INSERT OR IGNORE INTO OutFlags VALUES (" +
                                                    std::to_string(d.id) + ", '" + label + "', " +
                                                    std::to_string(d.monthUnits) + ", " +
                                                    std::to_string(d.hourUnits) + ")");
        }
    }

    int progressWindows = 0;
};

}  // namespace m44::qzt::testing
