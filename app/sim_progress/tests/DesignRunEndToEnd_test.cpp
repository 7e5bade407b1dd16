// A design report from a project made as the main window makes it, through the report driver,
// the real simulation control with its progress window and the design-load calculator: the
// run calculates, stores and flags the system, and a second run finds it up to date.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/main/ItemObjects.h"
#include "app/reports/CSysReports.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "app/sim_progress/SimControlAdapter.h"
#include "app/sim_progress/frmProgress.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WeatherData.h"

namespace m44::qzt::testing {
namespace {

using items::InputDataObject;

class DesignRunEndToEnd : public ReportRun {
  protected:
    void StartReal() {
        StartWithDriver(false);
        services.simControl = [this] {
            return MakeSimControl(DesktopSimHost(ui->Host(), [this](ProgressWindow&) {
                ++progressWindows;
            }));
        };
        RegisterReportDriver(*state, services);
    }
    // An item made and saved as the main window's editors save it.
    std::int16_t Make(int category, const std::function<void(InputDataObject&)>& fill) {
        auto o = MakeDataObject(*state, category);
        EXPECT_TRUE(o->New());
        fill(*o);
        EXPECT_TRUE(qzt::SaveItem(*o, category));
        const auto index = o->Index();
        CloseObjectDatabase(*o);
        return index;
    }
    // Design weather of a city near 40 degrees north.
    void Weather() {
        items::WeatherData w;
        w.SetCityName("Philadelphia");
        w.SetLatitude(39.9f);
        w.SetLongitude(75.2f);
        w.SetTimeZone(75.0f);
        w.SetElevation(30.0f);
        w.SetBarometricPressure(14.68f);
        w.SetSummerDesignDB(93.0f);
        w.SetSummerCoincidentWB(75.0f);
        w.SetSummerDailyRange(21.0f);
        w.SetWinterDesignDB(10.0f);
        w.SetWinterCoincidentWB(8.0f);
        w.SetFirstDesignMonth(1);
        w.SetLastDesignMonth(12);
        w.RecalcMonthlyTemperatures();
        w.RecalcDesignSolar();
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
        w.Database()->Close();
    }
    // A one-zone VAV system over a 1,000 ft2 room whose only load is 1 W/ft2 of equipment
    // from 8:00 to 18:00, with an office thermostat.
    long System() {
        const auto equipment = Make(8, [](InputDataObject& o) {
            auto& s = dynamic_cast<items::ScheduleData&>(o);
            s.SetName("Equipment");
            s.SetScheduleType(0);
            for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 100 : 0);
        });
        const auto thermostat = Make(8, [](InputDataObject& o) {
            auto& s = dynamic_cast<items::ScheduleData&>(o);
            s.SetName("Thermostat");
            s.SetScheduleType(1);
            for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 1 : 0);
        });
        const auto space = Make(3, [equipment](InputDataObject& o) {
            auto& s = dynamic_cast<items::SpaceData&>(o);
            s.SetName("Room");
            s.SetFloorArea(1000.0f);
            s.SetAvgCeilingHeight(10.0f);
            s.SetBuildingWeight(70.0f);
            s.People().SetOccupancyUnits(0);
            s.People().SetOccupancy(0.0f);
            s.Lighting().SetOverheadWattage(0.0f);
            s.Lighting().SetTaskWattage(0.0f);
            s.Infiltration().SetCoolingValue(0.0f);
            s.Infiltration().SetHeatingValue(0.0f);
            s.Equipment().SetEquipmentUnits(1);
            s.Equipment().SetEquipmentWattage(1.0f);
            s.Equipment().SetEquipmentSchedule(equipment);
            s.Ventilation().SetOAReq1(0.0f);
            s.Ventilation().SetOAReq2(0.0f);
        });
        return Make(4, [space, thermostat](InputDataObject& o) {
            auto& a = dynamic_cast<items::AirSystemData&>(o);
            a.SetName("AHU-1");
            a.General().SetNumberOfZones(1);
            a.ZoneComponents().SetThermostatSchedule(thermostat);
            items::ZoneData& z = a.Zone(1);
            z.SetSpaceCount(1);
            z.SetSpaceIndex(space, 1);
            z.SetSpaceMultiplier(1, 1);
        });
    }
    std::string Flag(const char* column, long index) {
        return Query(state->paths.g_szIndexDb, std::string("SELECT ") + column +
                                                   " FROM AirSystemIndex WHERE nIndex = " +
                                                   std::to_string(index));
    }

    // The design result files of the working folder with their times of writing.
    std::map<std::string, std::filesystem::file_time_type> ResultFiles() const {
        std::map<std::string, std::filesystem::file_time_type> out;
        for (const auto& e : std::filesystem::directory_iterator(WorkFolder()))
            if (e.path().filename().string().rfind("QZT42D", 0) == 0)
                out[e.path().filename().string()] = e.last_write_time();
        return out;
    }

    int progressWindows = 0;
};

TEST_F(DesignRunEndToEnd, ARunCalculatesStoresAndFlagsAndTheNextFindsItUpToDate) {
    services.designBodies.systemSizingSummary = [](CSysReports& r) {
        r.DocumentObject()->AddParagraph("sized");
    };
    StartReal();
    Weather();
    const long system = System();
    ASSERT_GT(system, 0);
    onDialog = [](ReportOptions& o) {
        for (std::int16_t i = 0; i <= 8; ++i) o.SystemDesign().SetTableSelected(i, i == 0);
    };
    ExpectViewer();
    Run(rmDesign, rcSystems, {static_cast<double>(system)});
    ASSERT_EQ(viewerShown, 1) << "the run ended without a report";
    EXPECT_EQ(progressWindows, 1) << "the calculation ran in the progress window";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("sized"), std::string::npos);
    EXPECT_NE(Flag("bSized", system), "0");
    // The design results are stored in the working folder.
    const auto stored = ResultFiles();
    EXPECT_FALSE(stored.empty()) << "design results stored in the working folder";

    // Unchanged: the second run shows the report without calculating or storing again.
    ExpectViewer();
    Run(rmDesign, rcSystems, {static_cast<double>(system)});
    EXPECT_EQ(viewerShown, 2);
    EXPECT_EQ(ResultFiles(), stored) << "nothing was due";
}

}  // namespace
}  // namespace m44::qzt::testing
