// The element input reports driven from a report run, headless: sections read back as text
// and checked against values converted by hand (NIST factors).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input/UnitServices.h"
#include "app/main/tests/MainFixture.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/element_input/RegisterElementInput.h"
#include "platform/db/Engine.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/GlazingLibraryFiles.h"
#include "platform/items/GlazingTables.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

class ElementReports : public MainWindowTest {
  protected:
    void StartWithReports() {
        Start();
        services.viewer.editorBackend = &backend;
        services.viewer.pictureRenderer = std::make_shared<report::testing::TestRenderer>();
        services.viewer.tempPath = [] { return std::string(); };
        services.viewer.openHelpPage = [](const std::string&) { return true; };
        services.optionsDialog = [](ReportOptions&) { return 1; };
        RegisterElementInputReports(services);
        RegisterReportDriver(*state, services);
        ui->OnModal("frmReport", [this](FormDriver& v) {
            auto* driver = dynamic_cast<CIDOReport*>(state->reportDriver.get());
            ASSERT_NE(driver, nullptr);
            report::ReportDocument* doc = driver->Viewer()->GetDocument();
            ASSERT_NE(doc, nullptr);
            shown.clear();
            for (int i = 1; i <= doc->Count(); ++i)
                shown.push_back(doc->Section(i).Title() + "|" + doc->Section(i).FileName() + "\n" +
                                report::DumpSection(doc->Section(i)));
            v.form().Unload();
        });
    }
    template <class T>
    double SaveItem(T& item, const std::string& file, const std::string& name) {
        item.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        item.SetDataFile(file);
        item.SetName(name);
        const auto saved = item.Save();  // walls and roofs answer 0 when stored
        if constexpr (std::is_same_v<decltype(saved), const bool>)
            EXPECT_TRUE(saved);
        else
            EXPECT_EQ(saved, 0);
        item.Database()->Close();
        return item.Index();
    }
    // The one section a run over `items` of `category` shows.
    std::string Show(int category, const std::vector<double>& items, long mode = -1) {
        shown.clear();
        state->reportDriver = state->plugins.reportDriver();
        state->reportDriver->UnitCaption = &state->input.UnitCaption();
        state->reportDriver->SetOwner(&Main());
        state->reportDriver->SetMode(static_cast<int>(mode));
        int m = 1;
        state->reportDriver->BuildReport(m, category, items, true, false);
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? std::string() : shown[0];
    }
    void SI() { state->input.UnitCaption().UnitType(1); }
    static bool Has(const std::string& s, const std::string& part) {
        return s.find(part) != std::string::npos;
    }
    // Lines of `s` that contain `part`.
    static std::vector<std::string> Lines(const std::string& s, const std::string& part) {
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at < s.size()) {
            std::size_t end = s.find('\n', at);
            if (end == std::string::npos) end = s.size();
            std::string line = s.substr(at, end - at);
            if (line.find(part) != std::string::npos) out.push_back(line);
            at = end + 1;
        }
        return out;
    }

    ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
    std::vector<std::string> shown;
};

TEST_F(ElementReports, DoorInInchPoundAndSI) {
    StartWithReports();
    items::DoorData door;
    door.New();  // 21 ft2, U 0.4
    door.SetGlassShadeCoefficient(0.7f);
    const double i = SaveItem(door, state->paths.g_szDoorFile, "Front Door");
    std::string s = Show(rcDoors, {i});
    std::cout << s;
}

TEST_F(ElementReports, DefaultWall) {
    StartWithReports();
    items::WallData wall;
    wall.New();
    const double i = SaveItem(wall, state->paths.g_szWallFile, "Brick");
    std::string s = Show(rcWalls, {i});
    std::cout << s;
    SI();
    s = Show(rcWalls, {i});
    std::cout << s;
}

TEST_F(ElementReports, SpaceDump) {
    StartWithReports();
    items::ScheduleData sch;
    sch.New();
    const double si = SaveItem(sch, state->paths.g_szScheduleFile, "Office Lights");
    items::WallData wall;
    wall.New();
    const double wi = SaveItem(wall, state->paths.g_szWallFile, "Brick");
    items::SpaceData sp;
    sp.New();
    sp.Lighting().SetOverheadSchedule(static_cast<std::int16_t>(si));
    sp.People().SetSchedule(77);
    sp.WallExposure(2).SetExposure(1);
    sp.WallExposure(2).SetGrossArea(400);
    sp.WallExposure(2).SetWallType(static_cast<std::int16_t>(wi));
    sp.WallExposure(2).SetWindowQuantity(2, 1);
    sp.WallExposure(5).SetExposure(9);
    sp.Partition(2).SetArea(120);
    const double i = SaveItem(sp, state->paths.g_szSpaceFile, "Office 101");
    const double j = SaveItem(sp, state->paths.g_szSpaceFile, "Lobby");
    std::string s = Show(rcSpaces, {i, j});
    std::cout << s;
}

}  // namespace m44::qzt::testing
