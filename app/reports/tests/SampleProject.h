// A sample project for report tests: air systems made from the installed type templates and
// edited by the test, schedules, cooling towers, boilers and spaces, saved into the running
// program's project (a temporary folder of the main-window fixture).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/core/AppState.h"
#include "app/core/Installation.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"

namespace m44::qzt::testing {

class SampleProject {
  public:
    // The test installation is copied without the type-default files; the program lays
    // them out at start-up, so the project makes them here.
    explicit SampleProject(AppState& s) : s_(s) {
        const auto sources = DefaultInstallationSources();
        items::BuildAirSystemTypeDefaults(sources.itemsData + "/airsystem_types.csv",
                                          s_.paths.g_szProgramFolder, "QZT42A");
    }

    // A system of `type` with the installed template's defaults, changed by `edit`; its index.
    std::int16_t AddSystem(int type, const std::string& name,
                           const std::function<void(items::AirSystemData&)>& edit = {}) {
        items::AirSystemData a;
        a.OnError.Connect([](const ErrorEventArgs& e) { ADD_FAILURE() << e.Description; });
        a.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
        a.SetFilePrefix(s_.paths.g_szSystemFilePrefix);
        EXPECT_TRUE(a.New());
        a.SetName(name);
        a.SetWorkFolder(s_.paths.g_szProgramFolder);
        a.SetDataFileName(items::AirSystemTypeDefaultsFile(s_.paths.g_szSystemFilePrefix, type));
        EXPECT_TRUE(a.LoadTemplate()) << "type " << type;
        a.SetWorkFolder(s_.paths.g_szSystemFolder);
        a.SetDataFileName(s_.paths.g_szSystemFirstFile);
        if (edit) edit(a);
        EXPECT_TRUE(a.Save()) << name;
        a.Database()->Close();
        return a.Index();
    }
    // Changes a saved system.
    void EditSystem(std::int16_t index, const std::function<void(items::AirSystemData&)>& edit) {
        items::AirSystemData a;
        a.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
        a.SetFilePrefix(s_.paths.g_szSystemFilePrefix);
        a.SetWorkFolder(s_.paths.g_szSystemFolder);
        a.SetLoadParts(items::aspAll);
        EXPECT_TRUE(a.Load(index));
        edit(a);
        EXPECT_TRUE(a.Save());
        a.Database()->Close();
    }
    std::int16_t AddSchedule(const std::string& name) {
        items::ScheduleData x;
        return Save(x, s_.paths.g_szScheduleFile, name);
    }
    std::int16_t AddTower(const std::string& name) {
        items::TowerData x;
        return Save(x, s_.paths.g_szTowerFile, name);
    }
    std::int16_t AddBoiler(const std::string& name) {
        items::BoilerData x;
        return Save(x, s_.paths.g_szBoilerFile, name);
    }
    std::int16_t AddSpace(const std::string& name) {
        items::SpaceData x;
        return Save(x, s_.paths.g_szSpaceFile, name);
    }

  private:
    template <class T>
    std::int16_t Save(T& item, const std::string& file, const std::string& name) {
        item.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
        item.SetDataFile(file);
        EXPECT_TRUE(item.New());
        item.SetName(name);
        EXPECT_TRUE(item.Save()) << name;
        item.Database()->Close();
        return item.Index();
    }
    AppState& s_;
};

}  // namespace m44::qzt::testing
