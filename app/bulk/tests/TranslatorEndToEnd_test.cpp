// End to end through the main window: "Convert QZT v3.2 Data..." runs the real Qzt32240 as a
// child process on an old project folder; the project then lists the translated items with
// their references, the hand-over settings are gone, and save and reopen keep it all.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/bulk/CDataUpgrade.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/ListView.h"
#include "platform/items/DatabaseManager.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Strings.h"
#include "project_services/clsProjectDataServer.h"
#include "tools/translator/OldFiles.h"
#include "tools/translator/tests/OldFixtures.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;
namespace fx = translator::fixtures;
using forms::testing::FormDriver;

class TranslatorEndToEnd : public MainWindowTest {
  protected:
    // The item names the main window lists under a category node, in list order (by name),
    // without the row that makes a new item.
    std::vector<std::string> Listed(const std::string& node) {
        Driver().ClickNode("TreeView1", "Proj");
        Driver().ClickNode("TreeView1", node);
        std::vector<std::string> names;
        for (const auto& item : Main().ListView1.Items())
            if (item->Text().rfind("<New default", 0) != 0) names.push_back(RTrim(item->Text()));
        return names;
    }
    // What the project folder holds, read through the items: each space's first wall and
    // window, people schedule and first shade; each system's zones and fan schedule.
    void CheckProject(const std::string& folder) {
        items::DatabaseManager dbm;
        auto db = dbm.OpenDatabase(folder + "/QZT42INX.MDB", "IndexDB");
        items::SpaceData sp;
        sp.SetDatabase(db);
        sp.SetDataFile(folder + "/QZT42SPC.DAT");
        items::AirSystemData a;
        a.SetDatabase(db);
        a.SetWorkFolder(folder + "/");
        a.SetFilePrefix("QZT42A");
        items::ScheduleData s;
        s.SetDatabase(db);
        s.SetDataFile(folder + "/QZT42SCH.DAT");

        // Old spaces 1, 3 and 4 (2 unused) are the new spaces 1 to 3.
        ASSERT_TRUE(sp.Load(1));
        EXPECT_EQ(RTrim(sp.Name()), "Office");
        EXPECT_EQ(sp.WallExposure(1).WallType(), 1);
        EXPECT_EQ(sp.WallExposure(1).WindowType(1), 1);
        EXPECT_EQ(sp.WallExposure(1).DoorType(), 1);
        EXPECT_EQ(sp.WallExposure(1).ShadeType(1), 1);
        EXPECT_EQ(sp.People().Schedule(), 1);
        ASSERT_TRUE(sp.Load(2));
        EXPECT_EQ(RTrim(sp.Name()), "Lab");
        EXPECT_EQ(sp.WallExposure(1).WindowType(1), 2);  // old window 3: the second saved
        EXPECT_EQ(sp.WallExposure(1).DoorType(), 1);     // the same door: one item
        EXPECT_EQ(sp.WallExposure(1).ShadeType(1), 2);
        ASSERT_TRUE(sp.Load(3));
        EXPECT_EQ(sp.Name(), "OFFICE[1]");

        ASSERT_TRUE(a.Load(1));
        EXPECT_EQ(RTrim(a.Name()), "Main");
        EXPECT_EQ(a.General().SystemType(), SystemType::VAV);
        ASSERT_EQ(a.General().NumberOfZones(), 2);
        EXPECT_EQ(a.Zone(1).SpaceIndex(1), 1);  // old space 1
        EXPECT_EQ(a.Zone(1).SpaceIndex(2), 2);  // old space 3
        EXPECT_EQ(a.Zone(2).SpaceIndex(1), 3);  // old space 4
        // Two old schedules come first; the fan/thermostat schedule is the third.
        EXPECT_EQ(a.ZoneComponents().ThermostatSchedule(), 3);
        ASSERT_TRUE(s.Load(3));
        EXPECT_EQ(s.Name(), "Fan/Thermostat Schedule");
        EXPECT_EQ(s.ScheduleType(), ScheduleKind::FanThermostat);
        dbm.CloseDatabase("IndexDB");
    }
};

TEST_F(TranslatorEndToEnd, ConvertsAnOldProjectAndKeepsItThroughSaveAndReopen) {
    Start();
    bulk::RegisterDataUpgrade(*state, M44_TRANSLATOR_DIR);
    // The folder the picker opens at: the old generation's data folder of the installation.
    const std::string old = root + "/QZT32";
    fs::create_directories(old);
    fx::WriteOldProject(old);
    fx::System main("Main");
    main.zones = {fx::Zone("North", {1, 3}), fx::Zone("South", {4})};
    fx::Write(old + "/QZT32" + translator::OldSystemFileName(1), fx::SystemFile(main));
    fx::Write(old + "/QZT32INA.DAT", fx::SystemSlots({1}));
    const fs::file_time_type sourceTime = fs::last_write_time(old + "/QZT32SPC.DAT");

    ui->OnModal("frmFolder", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmFolder"), "Retrieve Previous Version");
        d.Click("cmdOk");
    });
    Driver().ChooseMenu("mnuRetrieveQZT32");  // untitled: no question first
    EXPECT_TRUE(Boxes().History().empty())
        << Boxes().History().back().title << ": " << Boxes().History().back().prompt;
    EXPECT_TRUE(profile::SettingsStore(config).GetAllSettings("KVZ21", "Translator").empty());
    EXPECT_EQ(fs::last_write_time(old + "/QZT32SPC.DAT"), sourceTime);

    EXPECT_EQ(Listed("Spac"), (std::vector<std::string>{"Lab", "Office", "OFFICE[1]"}));
    EXPECT_EQ(Listed("Syst"), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(Listed("Wall"), (std::vector<std::string>{"Brick wall"}));
    EXPECT_EQ(Listed("Door"), (std::vector<std::string>{"Door Type 1"}));
    const auto schedules = Listed("Sche");
    EXPECT_EQ(schedules.size(), 3u);
    CheckProject(state->PDS().Project()->WorkingJobPath());

    ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
        dlg.EnterText("txtName", "Translated");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("Project 'Translated' was successfully saved.", vbOK);
    Driver().ChooseMenu("mnuProjectSave");
    const std::string folder = state->PDS().Project()->JobPath();

    Restart();
    ui->OnModal("frmSelect", [](FormDriver& dlg) {
        auto& list = static_cast<forms::ListView&>(dlg.Find("lvwProjects"));
        forms::ListItem* saved = list.FindItem("Translated");
        ASSERT_NE(saved, nullptr);
        dlg.ClickItem("lvwProjects", saved->Key());
        dlg.Click("cmdOK");
    });
    Start();
    EXPECT_EQ(Main().Caption(), "QZT42 - [Translated]");
    EXPECT_EQ(Listed("Syst"), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(Listed("Spac"), (std::vector<std::string>{"Lab", "Office", "OFFICE[1]"}));
    CheckProject(state->PDS().Project()->WorkingJobPath());
    EXPECT_TRUE(fs::exists(folder + "/QZT42A01.DAT"));
}

TEST_F(TranslatorEndToEnd, OtherVersionsAreNotAvailable) {
    Start();
    bulk::CDataUpgrade upgrade(state->PDS(), M44_TRANSLATOR_DIR);
    std::string said;
    upgrade.OnError.Connect([&said](const ErrorEventArgs& e) { said = e.Description; });
    upgrade.ConvertData(40, 42, "old.zip");
    EXPECT_EQ(said, "Conversion of version 40 data to version 42 is not available.");
    EXPECT_EQ(bulk::CDataUpgrade::TranslatorPath("/opt/qzt"), "/opt/qzt/Qzt32240");
}

}  // namespace
}  // namespace m44::qzt::testing
