// A project whose index was put in another's place (another project's, the same index
// emptied of its air-system rows or without their table, or this project's index of an
// earlier save) is refused at the open, the index named, and no file of it changes: opened,
// it would list fewer items than its files hold, the next save would store it, and a space
// added then would take an unlisted space's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/core/AppState.h"
#include "app/main/tests/FolderSnapshot.h"
#include "app/testing/MainFixture.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/items/Categories.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/zip/ZipWriter.h"
#include "project_services/modFiles.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;

class ReplacedIndex : public MainWindowTest {
  protected:
    // A project `name` of the spaces `spaces` and one air system, saved; its folder.
    fs::path SavedProject(const std::string& name, std::initializer_list<const char*> spaces) {
        Driver().ChooseMenu("mnuProjectNew");
        for (const char* s : spaces) MakeNamedItem(items::catSpace, s);
        MakeNamedItem(items::catAirSystem, name + " system");
        SaveProjectAs(name);
        return state->PDS().Project()->JobPath();
    }
    // Renames the item of `category` named `from` as its editor does; false when none is.
    bool RenameItem(int category, const std::string& from, const std::string& to) {
        const std::string index = db::testing::QueryText(
            state->paths.g_szIndexDb, "SELECT nIndex FROM \"" +
                                          std::string(items::Category(category).indexTable) +
                                          "\" WHERE szName = '" + from + "'");
        if (index.empty()) return false;
        auto o = MakeDataObject(*state, category);
        if (!LoadItem(*o, category, static_cast<std::int16_t>(std::stoi(index)))) return false;
        o->SetName(to);
        const bool saved = qzt::SaveItem(*o, category);
        CloseObjectDatabase(*o);
        return saved;
    }
    void Save(const std::string& name) {
        Boxes().Expect("Project '" + name + "' was successfully saved.", vbOK);
        Driver().ChooseMenu("mnuProjectSave");
        Boxes().VerifyAllShown();
    }
    // Opening `name` from the recent list is refused with the box naming its index; the open
    // project stays and no file of the refused one changes.
    void ExpectIndexRefused(const std::string& name, const fs::path& folder,
                            const std::string& why =
                                "it does not list every item its data "
                                "files hold.") {
        const auto before = FilesUnder(folder);
        const std::string caption = Main().Caption();
        Boxes().Expect("Project '" + name +
                           "' cannot be opened.  Its index is not the one it was last saved "
                           "with: " +
                           why,
                       vbOK);
        Driver().ChooseMenu("mnuRecentProject", RecentEntry(name));
        Boxes().VerifyAllShown();
        ASSERT_FALSE(Boxes().History().empty());
        const std::string said = Boxes().History().back().prompt;
        EXPECT_NE(said.find("[" + (folder / "QZT42INX.MDB").string() + "]"), std::string::npos)
            << said;
        // What the user can do, not only whom to call.
        EXPECT_NE(said.find("Nothing was changed.  Put back the index of the project's last "
                            "save"),
                  std::string::npos)
            << said;
        EXPECT_EQ(Main().Caption(), caption) << "the open project stays";
        EXPECT_TRUE(FilesUnder(folder) == before) << "a file of the refused project changed";
    }
};

TEST_F(ReplacedIndex, AnIndexNotTheLastSavesIsRefusedNamingIt) {
    Start();
    const fs::path other = SavedProject("Other", {"Kitchen"});
    const std::string otherIndex = m44::testing::ReadBytes(other / "QZT42INX.MDB");
    const fs::path items = SavedProject("Items", {"Lobby"});
    const fs::path index = items / "QZT42INX.MDB";
    const std::string earlier = m44::testing::ReadBytes(index);
    MakeNamedItem(items::catSpace, "Office");
    Save("Items");
    const std::string sound = m44::testing::ReadBytes(index);
    ASSERT_NE(sound, earlier);
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Other"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [Other]");

    struct Row {
        const char* name;
        std::function<void()> damage;
    };
    const std::string airIndex = items::Category(items::catAirSystem).indexTable;
    const Row rows[] = {
        {"another project's index", [&] { m44::testing::WriteBytes(index, otherIndex); }},
        {"emptied of its air-system rows",
         [&] { db::testing::ExecSql(index.string(), "DELETE FROM \"" + airIndex + "\""); }},
        {"without the air systems' table",
         [&] { db::testing::ExecSql(index.string(), "DROP TABLE \"" + airIndex + "\""); }},
        {"this project's index of an earlier save",
         [&] { m44::testing::WriteBytes(index, earlier); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.damage();
        ASSERT_NO_FATAL_FAILURE(ExpectIndexRefused("Items", items));
        m44::testing::WriteBytes(index, sound);
    }
    // The index of the last save opens without a word, every space listed.
    const size_t boxes = Boxes().History().size();
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
    EXPECT_EQ(Boxes().History().size(), boxes);
    EXPECT_EQ(
        db::testing::QueryText(state->paths.g_szIndexDb,
                               "SELECT count(*) FROM \"" +
                                   std::string(items::Category(items::catSpace).indexTable) + "\""),
        "2");
}

// An index that lists every number its files hold, but names other items at them, is not the
// last save's either: another project's index of as many items (a project folder copied over
// another), two spaces' names swapped, or a space renamed in the index alone by a database
// tool. Opened, it would show each item under another's name, and the next save would store
// it. It is refused, naming the index and each item the files hold under another name; the
// same renames made by the program open.
TEST_F(ReplacedIndex, AnIndexNamingOtherItemsAtTheSameNumbersIsRefused) {
    Start();
    const fs::path other = SavedProject("Other", {"Kitchen", "Store"});
    const std::string otherIndex = m44::testing::ReadBytes(other / "QZT42INX.MDB");
    const fs::path items = SavedProject("Items", {"Lobby", "Office"});
    const fs::path index = items / "QZT42INX.MDB";
    const std::string sound = m44::testing::ReadBytes(index);
    const std::string spaces = items::Category(items::catSpace).indexTable;
    const std::string numbers =
        "SELECT group_concat(nIndex) FROM (SELECT nIndex FROM \"" + spaces + "\" ORDER BY nIndex)";
    ASSERT_EQ(db::testing::QueryText((other / "QZT42INX.MDB").string(), numbers),
              db::testing::QueryText(index.string(), numbers))
        << "the same numbers";
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Other"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [Other]");

    struct Row {
        const char* name;
        std::function<void()> damage;
        const char* shown;  // one item the box names, with the name the index gives it
    };
    const std::string spaceFile = (items / "QZT42SPC.DAT").string();
    const Row rows[] = {
        {"another project's index of as many items",
         [&] { m44::testing::WriteBytes(index, otherIndex); },
         "1 \"Lobby\", listed as \"Kitchen\""},
        {"two spaces' names swapped",
         [&] {
             db::testing::ExecSql(index.string(),
                                  "UPDATE \"" + spaces +
                                      "\" SET szName = CASE szName WHEN 'Lobby' THEN 'Office' "
                                      "ELSE 'Lobby' END");
         },
         "1 \"Lobby\", listed as \"Office\"; 2 \"Office\", listed as \"Lobby\""},
        {"a space renamed in the index alone",
         [&] {
             db::testing::ExecSql(index.string(), "UPDATE \"" + spaces +
                                                      "\" SET szName = 'Reception' WHERE "
                                                      "szName = 'Lobby'");
         },
         "1 \"Lobby\", listed as \"Reception\")]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.damage();
        ASSERT_NO_FATAL_FAILURE(
            ExpectIndexRefused("Items", items, "it names items other than its data files hold."));
        const std::string said = Boxes().History().back().prompt;
        EXPECT_NE(said.find("[" + spaceFile + " (" + row.shown), std::string::npos) << said;
        m44::testing::WriteBytes(index, sound);
    }

    // Renamed by the program, saved, the project opens without a word under the new names;
    // so does an index whose name of an item differs from its file's only as item names may
    // (in case and trailing blanks: the same name).
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [Items]");
    ASSERT_TRUE(RenameItem(items::catSpace, "Lobby", "Reception"));
    Save("Items");
    const std::function<void()> sameNames[] = {
        [] {},
        [&] {
            db::testing::ExecSql(index.string(), "UPDATE \"" + spaces +
                                                     "\" SET szName = 'RECEPTION  ' WHERE "
                                                     "szName = 'Reception'");
        },
    };
    for (const auto& rewrite : sameNames) {
        Driver().ChooseMenu("mnuProjectNew");
        rewrite();
        const size_t boxes = Boxes().History().size();
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
        EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
        for (size_t i = boxes; i < Boxes().History().size(); ++i)
            ADD_FAILURE() << Boxes().History()[i].prompt;
        EXPECT_EQ(db::testing::QueryText(state->paths.g_szIndexDb,
                                         "SELECT group_concat(upper(rtrim(szName))) FROM (SELECT "
                                         "szName FROM \"" +
                                             spaces + "\" ORDER BY nIndex)"),
                  "RECEPTION,OFFICE");
    }
}

// One reading of an item file serves both judgements of the index: a space file holding a
// space the index does not list and another it names otherwise is named under both, and one
// whose names cannot be read (a file without their column) is still judged by its numbers.
TEST_F(ReplacedIndex, AnItemFileIsJudgedByItsNumbersAndItsNamesApart) {
    Start();
    const fs::path items = SavedProject("Items", {"Lobby", "Office"});
    const fs::path index = items / "QZT42INX.MDB";
    const std::string sound = m44::testing::ReadBytes(index);
    const std::string spaceFile = (items / "QZT42SPC.DAT").string();
    const std::string soundSpaces = m44::testing::ReadBytes(spaceFile);
    const std::string spaces = items::Category(items::catSpace).indexTable;
    Driver().ChooseMenu("mnuProjectNew");

    struct Row {
        const char* name;
        std::function<void()> damageSpaceFile;
        const char* why;
        const char* misnamed;  // what the box says of the space file's names; none if null
    };
    const Row rows[] = {
        {"a space file whose names are read", [] {},
         "it does not list every item its data files hold.  It also names items other than "
         "they hold.",
         " (1 \"Lobby\", listed as \"Kitchen\")]"},
        {"a space file without its names' column",
         [&] { db::testing::ExecSql(spaceFile, "ALTER TABLE M44Items DROP COLUMN szName"); },
         "it does not list every item its data files hold.", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.damageSpaceFile();
        // The index lists the lobby under another name, and not the office.
        db::testing::ExecSql(index.string(),
                             "DELETE FROM \"" + spaces + "\" WHERE szName = 'Office'");
        db::testing::ExecSql(
            index.string(),
            "UPDATE \"" + spaces + "\" SET szName = 'Kitchen' WHERE szName = 'Lobby'");
        ASSERT_NO_FATAL_FAILURE(ExpectIndexRefused("Items", items, row.why));
        const std::string said = Boxes().History().back().prompt;
        const size_t unlisted = said.find("Items its files hold that it does not list:");
        const size_t misnamed = said.find("Items its files hold under other names:");
        ASSERT_NE(unlisted, std::string::npos) << said;
        // The office among the unlisted items, before any list of names.
        const size_t office = said.find("[" + spaceFile + " (2)]", unlisted);
        EXPECT_NE(office, std::string::npos) << said;
        EXPECT_LT(office, misnamed) << said;
        if (row.misnamed) {
            ASSERT_NE(misnamed, std::string::npos) << said;
            EXPECT_NE(said.find("[" + spaceFile + row.misnamed, misnamed), std::string::npos)
                << said;
        } else {
            EXPECT_EQ(misnamed, std::string::npos) << said;
        }
        m44::testing::WriteBytes(index, sound);
        m44::testing::WriteBytes(spaceFile, soundSpaces);
    }
}

// An index whose rows are those of the last save opens without a word, whatever rewrote its
// file: the database compacted (VACUUM), every row of a table written again as it was, or
// the project saved again by an earlier version, whose descriptor writer keeps the record of
// the save before it (the index then holds what the item files hold, and the record is
// stale).
TEST_F(ReplacedIndex, AnIndexRewrittenWithTheSameRowsOpens) {
    Start();
    const fs::path items = SavedProject("Items", {"Lobby"});
    const std::string index = (items / "QZT42INX.MDB").string();
    const std::string descriptor = (items / "PROJECT.K4J").string();
    const std::string spaces = items::Category(items::catSpace).indexTable;
    const std::string airIndex = items::Category(items::catAirSystem).indexTable;
    auto record = [&] {
        return profile::GetPrivateProfileString(ps::kIndexRecordSection, "QZT42INX.MDB", "",
                                                descriptor, 1024);
    };
    struct Row {
        const char* name;
        std::function<void()> rewrite;
    };
    const Row rows[] = {
        {"compacted", [&] { db::testing::ExecSql(index, "VACUUM"); }},
        {"a row rewritten to itself",
         [&] { db::testing::ExecSql(index, "UPDATE \"" + airIndex + "\" SET rowid = rowid"); }},
        {"saved again by a writer that keeps the descriptor's other sections",
         [&] {
             const std::string stale = record();
             Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
             MakeNamedItem(items::catSpace, "Office");
             Save("Items");
             ASSERT_NE(record(), stale);
             ASSERT_TRUE(profile::WritePrivateProfileString(ps::kIndexRecordSection,
                                                            std::string_view("QZT42INX.MDB"),
                                                            std::string_view(stale), descriptor));
         }},
    };
    int listed = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Driver().ChooseMenu("mnuProjectNew");
        const std::string before = m44::testing::ReadBytes(index);
        row.rewrite();
        Driver().ChooseMenu("mnuProjectNew");
        if (std::string(row.name).starts_with("saved again")) ++listed;
        ASSERT_NE(m44::testing::ReadBytes(index), before) << "the file was not rewritten";
        const size_t boxes = Boxes().History().size();
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
        EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
        for (size_t i = boxes; i < Boxes().History().size(); ++i)
            ADD_FAILURE() << Boxes().History()[i].prompt;
        EXPECT_EQ(db::testing::QueryText(state->paths.g_szIndexDb,
                                         "SELECT count(*) FROM \"" + spaces + "\""),
                  std::to_string(listed));
    }
}

// A descriptor without the index's record (the save of an earlier version) proves nothing
// either way: the project opens, an item file holding items the index does not list is named
// with their numbers, a space added then takes a number no record holds, and the next save
// records the index.
TEST_F(ReplacedIndex, ADescriptorWithoutTheRecordOpensNamingUnlistedItems) {
    Start();
    const fs::path items = SavedProject("Items", {"Lobby"});
    const std::string descriptor = (items / "PROJECT.K4J").string();
    const std::string index = (items / "QZT42INX.MDB").string();
    auto recorded = [&] {
        return profile::GetPrivateProfileString(ps::kIndexRecordSection, "QZT42INX.MDB", "",
                                                descriptor, 1024);
    };
    ASSERT_FALSE(recorded().empty());
    ASSERT_EQ(recorded(), ps::IndexRecordText(index));
    ASSERT_TRUE(
        profile::DeletePrivateProfileKey(ps::kIndexRecordSection, "QZT42INX.MDB", descriptor));
    const std::string spaces = items::Category(items::catSpace).indexTable;
    db::testing::ExecSql(index, "DELETE FROM \"" + spaces + "\"");
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    Boxes().Expect("Project 'Items': its index does not list every item its files hold.", vbOK);
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    Boxes().VerifyAllShown();
    EXPECT_NE(
        Boxes().History().back().prompt.find("[" + (items / "QZT42SPC.DAT").string() + " (1)]"),
        std::string::npos)
        << Boxes().History().back().prompt;
    EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
    EXPECT_EQ(MakeNamedItem(items::catSpace, "Atrium"), 2) << "not the unlisted space's number";
    Save("Items");
    EXPECT_EQ(db::testing::QueryText((items / "QZT42SPC.DAT").string(),
                                     "SELECT group_concat(nIndex || ':' || szName) FROM "
                                     "(SELECT nIndex, szName FROM M44Items ORDER BY nIndex)"),
              "1:Lobby,2:Atrium")
        << "no record written over";
    EXPECT_EQ(recorded(), ps::IndexRecordText(index));
}

// An index that lists items no data file holds (1,000 spaces written into it by a database
// tool; its one real space in the sound spaces file) is the file that does not fit: it is
// refused naming the index, and the files that lack its items with how many, never the sound
// spaces file as damaged. No file changes.
TEST_F(ReplacedIndex, AnIndexListingItemsNoFileHoldsIsNamedNotTheSoundFile) {
    Start();
    const fs::path items = SavedProject("Items", {"Lobby"});
    const std::string index = (items / "QZT42INX.MDB").string();
    const std::string spaces = items::Category(items::catSpace).indexTable;
    std::string sql = "CREATE TEMP TABLE ghost AS SELECT * FROM \"" + spaces + "\" LIMIT 1;";
    for (int i = 1; i <= 1000; ++i)
        sql += "UPDATE ghost SET nIndex = " + std::to_string(100 + i) + ", szName = 'Ghost " +
               std::to_string(i) + "'; INSERT INTO \"" + spaces + "\" SELECT * FROM ghost;";
    db::testing::ExecSql(index, sql);
    ASSERT_EQ(db::testing::QueryText(index, "SELECT count(*) FROM \"" + spaces + "\""), "1001");
    Driver().ChooseMenu("mnuProjectNew");
    const auto before = FilesUnder(items);
    const size_t shown = Boxes().History().size();
    Boxes().AcceptUnscripted(true);
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    Boxes().AcceptUnscripted(false);
    std::string said;
    for (size_t i = shown; i < Boxes().History().size(); ++i)
        said += Boxes().History()[i].prompt + "\n";
    EXPECT_NE(said.find("Its index does not fit its data files"), std::string::npos) << said;
    EXPECT_NE(said.find("[" + index + "]"), std::string::npos) << said;
    EXPECT_NE(said.find((items / "QZT42SPC.DAT").string() + " (1,000 items: 101, 102"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
    EXPECT_NE(Main().Caption(), "QZT42 - [Items]");
    EXPECT_TRUE(FilesUnder(items) == before) << "a file of the refused project changed";

    // The same files as an archive, retrieved: the archive is named, and its index as the
    // member that does not fit, never the retrieval's scratch folder.
    const std::string archive = (temp.path() / "Ghosts.K4A").string();
    std::vector<std::string> members;
    for (const char* f : {"PROJECT.K4J", "Project.mdb", "QZT42INX.MDB", "QZT42SPC.DAT"})
        members.push_back((items / f).string());
    for (const auto& e : fs::directory_iterator(items))
        if (e.path().filename().string().starts_with("QZT42A"))
            members.push_back(e.path().string());
    ASSERT_TRUE(zip::ZipFiles(archive, members).ok());
    Driver().ChooseMenu("mnuProjectNew");
    const size_t retrieving = Boxes().History().size();
    Boxes().AcceptUnscripted(true);
    EXPECT_NE(state->PDS().ProjectRetrieve(archive, true), ps::RETURN_OK);
    Boxes().AcceptUnscripted(false);
    said.clear();
    for (size_t i = retrieving; i < Boxes().History().size(); ++i)
        said += Boxes().History()[i].prompt + "\n";
    EXPECT_NE(said.find("cannot be retrieved from the archive\r[" + archive + "]"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("its index QZT42INX.MDB does not fit its data files"), std::string::npos)
        << said;
    EXPECT_NE(said.find("[QZT42SPC.DAT (1,000 items: 101, 102"), std::string::npos) << said;
    EXPECT_EQ(said.find("m44k-retrieve-"), std::string::npos) << said;
}

}  // namespace
}  // namespace m44::qzt::testing
