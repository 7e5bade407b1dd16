// The project statistics published to the shared statistics database.
#include "app/main/ProjectStats.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "app/core/ItemObjects.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

// A table test of how one typed text is split. What stands before the comma is the city and what
// follows it, trimmed of blanks, is the state, with the country worked out from it; without a
// usable comma the whole text is the city and the other two stay empty.
TEST(ProjectLocation, CityStateAndCountry) {
    struct Case {
        const char* text;
        const char* city;
        const char* state;
        const char* country;
    };
    // The state is recognised whatever its case but returned as typed: "massachusetts" still gives
    // USA. "France" after the comma comes back as both state and country. A comma with nothing
    // before it does not split, so ", Nowhere" is a city as it stands.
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
    // Scripted before the menu is chosen, as are the boxes: the dialog and the message come up
    // while ChooseMenu runs, so an answer set afterwards would be too late.
    ui->OnModal("frmSaveProjectAs", [](forms::testing::FormDriver& dlg) {
        dlg.EnterText("txtName", "Stats Tower");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("was successfully saved.", vbOK);
    d.ChooseMenu("mnuProjectSave");
    const std::string statsDb = root + "/Vovize/ORDELONXT.MDB";
    EXPECT_FALSE(bUpdateProjectStats(*state)) << "no statistics database yet";
    {
        // The table starts without rows, so the counts below are those of the update alone. Rows
        // form a tree: Parent holds the Index of the row above, and -1 marks the project's root
        // row.
        auto db = db::CreateDatabase(statsDb);
        db->Execute(
            "CREATE TABLE Statistics ([Index] COUNTER, PDSG TEXT(10), ProjectID TEXT(255), Name "
            "TEXT(50), "
            "[Value] TEXT(255), Parent LONG, Flag LONG)");
        db->Close();
    }
    // Design weather, one air system (VAV) and one plant (hot water boiler plant).
    Sql(state->paths.g_szIndexDb, "ALTER TABLE DesWeatherIndex ADD COLUMN szDesCityName TEXT");
    // This city text is the source of the City and Country values expected below: "Boston,
    // Massachusetts" gives "Boston" and "USA".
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
    // Looks a row up by name alone, which is enough while there is one project with one system and
    // one plant. The name goes into the SQL unescaped, so it must hold no quote.
    auto value = [&](const std::string& name) {
        return Query(statsDb, "SELECT Value FROM Statistics WHERE Name = '" + name + "'");
    };
    EXPECT_EQ(Query(statsDb, "SELECT COUNT(*) FROM Statistics"), "25")
        << "1 + 15 + 5 per system + 4 per plant";
    EXPECT_EQ(value("ProjectName"), "Stats Tower");
    EXPECT_EQ(value("City"), "Boston");
    EXPECT_EQ(value("Country"), "USA");
    // A category that was not set is published as one blank, not as empty text.
    EXPECT_EQ(value("ProjectCategory"), " ");
    EXPECT_EQ(value("NumAirSys"), "1");
    EXPECT_EQ(value("NumPlant"), "1");
    EXPECT_EQ(value("AirSystemEquipmentType"), "Chilled Water AHU, VAV");
    EXPECT_EQ(value("PlantEquipmentType"), "Hot Water Boiler Plant");
    const std::string id = Query(statsDb, "SELECT ProjectID FROM Statistics WHERE Parent = -1");
    // rfind from position 0 can match only at the start, so this is a prefix test. The blank in
    // the prefix requires the identifier to go on after the project's name.
    EXPECT_EQ(id.rfind("Stats Tower ", 0), 0u) << id;
    // The system's five rows are the AirSystemData row itself and these four below it. Index is an
    // SQL keyword, hence the quotes.
    EXPECT_EQ(
        Query(statsDb,
              "SELECT COUNT(*) FROM Statistics WHERE Parent = (SELECT \"Index\" FROM Statistics "
              "WHERE Name = 'AirSystemData')"),
        "4");
    const std::string projectDb = state->PDS().Project()->JobPath() + "/Project.mdb";
    EXPECT_EQ(Query(projectDb, "SELECT sValue FROM Config WHERE sKey = 'ProjectID'"), id);

    // Again: one set of rows, the same identifier.
    ASSERT_TRUE(bUpdateProjectStats(*state));
    // Still 25 and not 50: the second update replaced the first one's rows.
    EXPECT_EQ(Query(statsDb, "SELECT COUNT(*) FROM Statistics"), "25");
    EXPECT_EQ(Query(statsDb, "SELECT ProjectID FROM Statistics WHERE Parent = -1"), id);
}

// The journal of a write of `file` cut short, as it stands once the write's first pages are
// in the file: taken while the write is still open, before it is rolled back.
std::string JournalOfACutWrite(const std::string& file) {
    sqlite3* c = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &c), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. The blob of 300,000 bytes fills over 70 pages
    // of 4,096 bytes, far more than the one-page cache, so the write cannot stay in memory.
    EXPECT_EQ(sqlite3_exec(c,
                           "PRAGMA cache_size = 1; BEGIN IMMEDIATE; CREATE TABLE Cut (x BLOB); "
                           "INSERT INTO Cut VALUES (zeroblob(300000))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Forces the changed pages into the file with the transaction still open. SQLite syncs the
    // journal before it overwrites pages, so the bytes read next are a journal that can be played
    // back.
    EXPECT_EQ(sqlite3_db_cacheflush(c), SQLITE_OK);
    // Must come before the ROLLBACK, which by default deletes the journal.
    std::string journal = m44::testing::ReadBytes(file + "-journal");
    sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(c);
    return journal;
}

// The project's own database and the shared statistics database are written in place: each
// is opened only once the journal beside it was judged, and a journal of another database
// (a copy of it with commits of its own) is never played into it.
TEST_F(Stats, AJournalOfAnotherDatabaseIsNotPlayedIntoTheDatabasesItWrites) {
    Start();
    forms::testing::FormDriver d(Main());
    ui->OnModal("frmSaveProjectAs", [](forms::testing::FormDriver& dlg) {
        dlg.EnterText("txtName", "Stats Tower");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("was successfully saved.", vbOK);
    d.ChooseMenu("mnuProjectSave");
    const std::string statsDb = root + "/Vovize/ORDELONXT.MDB";
    {
        auto db = db::CreateDatabase(statsDb);
        db->Execute(
            "CREATE TABLE Statistics ([Index] COUNTER, PDSG TEXT(10), ProjectID TEXT(255), Name "
            "TEXT(50), [Value] TEXT(255), Parent LONG, Flag LONG)");
        db->Close();
    }
    const std::string projectDb = state->PDS().Project()->JobPath() + "/Project.mdb";
    // Each pass removes its journal at the end, so the refusal in the second pass comes from the
    // statistics database alone.
    for (const std::string& file : {projectDb, statsDb}) {
        SCOPED_TRACE(file);
        const std::string other = root + "/other.mdb";
        std::filesystem::copy_file(file, other, std::filesystem::copy_options::overwrite_existing);
        // These commits change the copy's pages, so the journal taken from it restores a state the
        // real file never had.
        Sql(other, "CREATE TABLE Later (y); INSERT INTO Later VALUES (1)");
        Sql(other, "INSERT INTO Later VALUES (2)");
        const std::string journal = JournalOfACutWrite(other);
        std::filesystem::remove(other);
        // The temporary stream closes at the end of the statement, so the whole journal is on disk
        // before the update runs.
        std::ofstream(file + "-journal", std::ios::binary) << journal;
        // Read as plain bytes: opening the file through SQLite here could itself play the journal
        // into it.
        const std::string before = m44::testing::ReadBytes(file);
        Boxes().Expect("not of a change to it", vbOK);
        EXPECT_FALSE(bUpdateProjectStats(*state));
        EXPECT_TRUE(Boxes().AllShown());
        EXPECT_EQ(m44::testing::ReadBytes(file), before) << "played into the database";
        // The refused journal is left as it was found, neither played nor deleted.
        EXPECT_EQ(m44::testing::ReadBytes(file + "-journal"), journal);
        std::filesystem::remove(file + "-journal");
    }
    // Its journal gone, the statistics are written.
    EXPECT_TRUE(bUpdateProjectStats(*state));
}

}  // namespace m44::qzt::testing
