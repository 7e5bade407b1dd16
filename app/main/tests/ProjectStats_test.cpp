// The project statistics published to the shared statistics database.
#include "app/main/ProjectStats.h"

#include <gtest/gtest.h>

#include "app/core/ItemObjects.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/SystemItems.h"

namespace m44::qzt::testing {

TEST(ProjectLocation, CityStateAndCountry) {
    struct Case {
        const char* text;
        const char* city;
        const char* state;
        const char* country;
    };
    const Case cases[] = {
        {"Boston, massachusetts", "Boston", "massachusetts", "USA"},
        {"Toronto,  Ontario ", "Toronto", "Ontario", "Canada"},
        {"Paris, France", "Paris", "France", "France"},
        {"Singapore", "Singapore", "", ""},
        {", Nowhere", ", Nowhere", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        Location l = LocationOf(c.text);
        EXPECT_EQ(l.city, c.city) << c.text;
        EXPECT_EQ(l.state, c.state) << c.text;
        EXPECT_EQ(l.country, c.country) << c.text;
    }
}

class Stats : public MainWindowTest {};

TEST_F(Stats, RowsOfTheProjectAreRewrittenEachTime) {
    Start();
    EXPECT_FALSE(bUpdateProjectStats(*state)) << "an untitled project has no project database";

    forms::testing::FormDriver d(Main());
    ui->OnModal("frmSaveProjectAs", [](forms::testing::FormDriver& dlg) {
        dlg.EnterText("txtName", "Stats Tower");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("was successfully saved.", vbOK);
    d.ChooseMenu("mnuProjectSave");
    const std::string statsDb = root + "/Vovize/ORDELONXT.MDB";
    EXPECT_FALSE(bUpdateProjectStats(*state)) << "no statistics database yet";
    {
        auto db = db::CreateDatabase(statsDb);
        db->Execute(
            "CREATE TABLE Statistics ([Index] COUNTER, PDSG TEXT(10), ProjectID TEXT(255), Name "
            "TEXT(50), "
            "[Value] TEXT(255), Parent LONG, Flag LONG)");
        db->Close();
    }
    // Design weather, one air system (VAV) and one plant (hot water boiler plant).
    Sql(state->paths.g_szIndexDb, "ALTER TABLE DesWeatherIndex ADD COLUMN szDesCityName TEXT");
    Sql(state->paths.g_szIndexDb,
        "INSERT INTO DesWeatherIndex (nIndex, szName, szDesCityName) VALUES (1, 'W', 'Boston, "
        "Massachusetts')");
    auto sys = MakeDataObject(*state, 4);
    ASSERT_TRUE(sys->New());
    sys->SetName("AHU-1");
    dynamic_cast<items::AirSystemData&>(*sys).SetSystemType(SystemType::VAV);
    // The index lists the equipment class (5 "Chilled Water AHU") beside the type.
    dynamic_cast<items::AirSystemData&>(*sys).General().SetEquipmentClass(
        EquipmentClass::ChilledWaterAirHandler);
    ASSERT_TRUE(SaveItem(*sys, 4));
    CloseObjectDatabase(*sys);
    auto plant = MakeDataObject(*state, 5);
    ASSERT_TRUE(plant->New());
    plant->SetName("Boilers");
    dynamic_cast<items::PlantObject&>(*plant).SetType(m44::PlantType::HotWaterBoiler);
    ASSERT_TRUE(SaveItem(*plant, 5));
    CloseObjectDatabase(*plant);

    ASSERT_TRUE(bUpdateProjectStats(*state));
    auto value = [&](const std::string& name) {
        return Query(statsDb, "SELECT Value FROM Statistics WHERE Name = '" + name + "'");
    };
    EXPECT_EQ(Query(statsDb, "SELECT COUNT(*) FROM Statistics"), "25")
        << "1 + 15 + 5 per system + 4 per plant";
    EXPECT_EQ(value("ProjectName"), "Stats Tower");
    EXPECT_EQ(value("City"), "Boston");
    EXPECT_EQ(value("Country"), "USA");
    EXPECT_EQ(value("ProjectCategory"), " ");
    EXPECT_EQ(value("NumAirSys"), "1");
    EXPECT_EQ(value("NumPlant"), "1");
    EXPECT_EQ(value("AirSystemEquipmentType"), "Chilled Water AHU, VAV");
    EXPECT_EQ(value("PlantEquipmentType"), "Hot Water Boiler Plant");
    const std::string id = Query(statsDb, "SELECT ProjectID FROM Statistics WHERE Parent = -1");
    EXPECT_EQ(id.rfind("Stats Tower ", 0), 0u) << id;
    EXPECT_EQ(
        Query(statsDb,
              "SELECT COUNT(*) FROM Statistics WHERE Parent = (SELECT \"Index\" FROM Statistics "
              "WHERE Name = 'AirSystemData')"),
        "4");
    const std::string projectDb = state->PDS().Project()->JobPath() + "/Project.mdb";
    EXPECT_EQ(Query(projectDb, "SELECT sValue FROM Config WHERE sKey = 'ProjectID'"), id);

    // Again: one set of rows, the same identifier.
    ASSERT_TRUE(bUpdateProjectStats(*state));
    EXPECT_EQ(Query(statsDb, "SELECT COUNT(*) FROM Statistics"), "25");
    EXPECT_EQ(Query(statsDb, "SELECT ProjectID FROM Statistics WHERE Parent = -1"), id);
}

}  // namespace m44::qzt::testing
