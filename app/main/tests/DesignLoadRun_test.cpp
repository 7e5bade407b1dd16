// A design-load run through the program, headless: a project built on a fresh installation
// with the program's own item services, the calculator's common data filled from the program's
// data file paths as simulation control fills them, Calculate and Save, and the result file read
// back by a fresh calculator and, independently, by a few lines of Python.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/core/ItemObjects.h"
#include "app/setup/InstallationStep.h"
#include "app/testing/MainFixture.h"
#include "app/testing/OfficeProject.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/CityDatabase.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;

class DesignLoadRunTest : public MainWindowTest {
  protected:
    std::shared_ptr<designload::CDLCommonData> Common() const { return DesignRunCommon(*state); }
    // The system as simulation control loads it; null when it cannot be loaded.
    std::shared_ptr<items::AirSystemData> LoadSystem(std::int16_t index) const {
        auto o = MakeDataObject(*state, 4);
        if (!LoadItem(*o, 4, index)) return nullptr;
        return std::shared_ptr<items::AirSystemData>(
            dynamic_cast<items::AirSystemData*>(o.release()));
    }
    // The calculator set up on system `index`, loaded, with the program's common data; what
    // it reports as errors is gathered in `events`. The system, null when it cannot be loaded.
    std::shared_ptr<items::AirSystemData> SetUpCalculator(designload::CDesignLoad& calc,
                                                          std::int16_t index,
                                                          std::string& events) const {
        auto system = LoadSystem(index);
        if (!system) return nullptr;
        calc.OnError.Connect(
            [&events](const ErrorEventArgs& e) { events += e.Method + " " + e.Description; });
        calc.SetAirSystem(system);
        calc.Setup(Common());
        return system;
    }
};

TEST_F(DesignLoadRunTest, CalculateSaveAndReadBack) {
    // The program data a fresh installation adds (among them the city design weather).
    EnsureInstallation(root, DefaultInstallationSources());
    Start();
    BuildDataFilePaths(*state);
    PrepareOpenedProject(*state);
    const DataFilePaths& paths = state->paths;

    // Design weather of a city of the installation's city database, as the weather editor
    // takes it, for every month.
    ASSERT_NO_FATAL_FAILURE(TakeCityDesignWeather(paths, 1, false));
    const OfficeItems kit = MakeOfficeItems(*state);
    const auto space = MakeOfficeSpace(*state, kit, "South office", 9, true);
    const auto systemIndex = MakeOfficeVav(*state, kit, "VAV with reheat", space);

    designload::CDesignLoad calc;
    std::string events;
    const auto system = SetUpCalculator(calc, systemIndex, events);
    ASSERT_TRUE(system);
    ASSERT_TRUE(calc.Calculate()) << events;
    EXPECT_TRUE(system->General().IsSized());
    ASSERT_TRUE(calc.Save()) << events;

    const fs::path file = fs::path(Common()->WorkPath()) / calc.MakeDesFileName(system->Index());
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string bytes = m44::testing::ReadBytes(file);
    // 191110 + 57852 x 1 zone + 1338 x 1 space, and the seal
    EXPECT_EQ(bytes.size(), 250300u + 100u);

    // The sizing the design found stored with the system, as simulation control stores it
    // after the file: the file is taken for the system as it then stands.
    ASSERT_TRUE(system->SaveResults());
    // A fresh calculator given the same system and common data reads equal results.
    designload::CDesignLoad fresh;
    const auto again = LoadSystem(systemIndex);
    ASSERT_TRUE(again);
    fresh.SetAirSystem(again);
    fresh.Setup(Common());
    ASSERT_TRUE(fresh.Load());
    EXPECT_EQ(fresh.DLAir()->CoolingLoads(7, 15)->TotClgSens(),
              calc.DLAir()->CoolingLoads(7, 15)->TotClgSens());
    EXPECT_EQ(fresh.SSAir()->CoolCoilTot(), calc.SSAir()->CoolCoilTot());
    EXPECT_EQ(fresh.DLAir()->SystemHtgLoads()->HeatCoilSens(),
              calc.DLAir()->SystemHtgLoads()->HeatCoilSens());
    EXPECT_EQ(fresh.HLZone(1)->HLZoneClg(7, 15)->SensLoad(),
              calc.HLZone(1)->HLZoneClg(7, 15)->SensLoad());

    // Read independently of our code: the system's July 15:00 cooling record at 21838.
    const auto rec = calc.DLAir()->CoolingLoads(7, 15);
    EXPECT_GT(rec->TotClgSens(), 0.0f);
    const fs::path script = temp.path() / "check.py";
    {
        std::ofstream py(script);
        py << "import struct, sys\n"
              "data = open(sys.argv[1], 'rb').read()\n"
              "month, hour = struct.unpack_from('<hh', data, 21838)\n"
              "# After Month, Hour and 15 sensible components: TotClgSens, then latent loads.\n"
              "tot_sens = struct.unpack_from('<f', data, 21838 + 4 + 16 * 4)[0]\n"
              "tot_lat = struct.unpack_from('<f', data, 21838 + 4 + 21 * 4)[0]\n"
              "f32 = lambda s: struct.unpack('<f', struct.pack('<f', float(s)))[0]\n"
              "ok = (month, hour) == (7, 15) and tot_sens == f32(sys.argv[2]) and "
              "tot_lat == f32(sys.argv[3])\n"
              "sys.exit(0 if ok else 1)\n";
    }
    char sens[32], lat[32];
    std::snprintf(sens, sizeof sens, "%.9g", static_cast<double>(rec->TotClgSens()));
    std::snprintf(lat, sizeof lat, "%.9g", static_cast<double>(rec->TotClgLat()));
    const std::string cmd =
        "python3 '" + script.string() + "' '" + file.string() + "' " + sens + " " + lat;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;

    // A second Save writes the same bytes.
    ASSERT_TRUE(calc.Save());
    EXPECT_EQ(m44::testing::ReadBytes(file), bytes);
}

TEST_F(DesignLoadRunTest, AChicagoOfficeDesignedOverTheYearPeaksInSummer) {
    // Chicago O'Hare picked from the installation's city database as the weather editor
    // takes it (its monthly rows, no recalculation from the annual values), design months
    // January to December, an office zone behind glass facing north, west or south.
    EnsureInstallation(root, DefaultInstallationSources());
    Start();
    BuildDataFilePaths(*state);
    PrepareOpenedProject(*state);
    const DataFilePaths& paths = state->paths;
    long chicago = 0;
    {
        auto cities = db::OpenDatabase(paths.g_szCityWeatherDb);
        auto id = cities->OpenRecordset("SELECT ID FROM Cities WHERE Name = ?", db::dbOpenSnapshot,
                                        0, {db::Value(std::string("Chicago O'Hare"))});
        ASSERT_FALSE(id->Eof());
        chicago = id->Get("ID").AsLong();
    }
    ASSERT_NO_FATAL_FAILURE(TakeCityDesignWeather(paths, chicago, true));
    const OfficeItems kit = MakeOfficeItems(*state);
    struct Case {
        const char* facing;
        int exposure;
        bool summer;  // the peak must fall in June..September (else April..October)
    };
    for (const Case& c :
         {Case{"north", 1, true}, Case{"west", 13, true}, Case{"south", 9, false}}) {
        SCOPED_TRACE(c.facing);
        const auto space =
            MakeOfficeSpace(*state, kit, std::string(c.facing) + " office", c.exposure, true);
        const auto systemIndex = MakeOfficeVav(*state, kit, std::string("VAV ") + c.facing, space);
        designload::CDesignLoad calc;
        std::string events;
        const auto system = SetUpCalculator(calc, systemIndex, events);
        ASSERT_TRUE(system);
        ASSERT_TRUE(calc.Calculate()) << events;
        const int month = calc.SSAir()->CoolCoilMonth();
        const int hour = calc.SSAir()->CoolCoilHour();
        std::cout << "[ coil peak ] Chicago, " << c.facing << "-facing zone: month " << month
                  << ", hour " << hour << "\n";
        if (c.summer) {
            EXPECT_GE(month, 6);
            EXPECT_LE(month, 9);
        } else {
            // South glass gains most from the low sun of autumn, but a winter month can lead
            // only when the months are as hot as July (the summer day copied into each).
            EXPECT_GE(month, 4);
            EXPECT_LE(month, 10);
        }
        EXPECT_GE(hour, 8);
        EXPECT_LE(hour, 18);
    }
}

}  // namespace
}  // namespace m44::qzt::testing
