// Catalogue and project settings, project counts, partial deletion, the recently used
// list in the catalogue, locking for every program, and the project database upgrade.
#include <filesystem>
#include <fstream>

#include "platform/db/Engine.h"
#include "platform/profile/ProfileFile.h"
#include "platform/win/LockFile.h"
#include "project_services/clsMRUJobs.h"
#include "project_services/dialogs/ProjectDialogs.h"
#include "project_services/modProject.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

using Catalogue = InstalledRoot;

TEST_F(Catalogue, SettingsOfTheCatalogue) {
    clsProjectDataServer& s = StartServer();
    std::string v;
    EXPECT_EQ(s.GetConfigValue("SplitPosition", v, "2000"), 0);
    EXPECT_EQ(v, "2000");
    EXPECT_EQ(s.GetConfigValue("SplitPosition", v), 0);
    EXPECT_EQ(v, "");
    EXPECT_EQ(s.SetConfigValue("SplitPosition", ""), -1);
    EXPECT_EQ(s.GetConfigValue("SplitPosition", v, "2000"), -1);
    EXPECT_EQ(v, " ") << "an empty value is stored as one space";
    EXPECT_EQ(s.SetConfigValue("ShowToolbar", "True"), -1);
    EXPECT_EQ(s.SetConfigValue("ShowToolBar", "False"), -1);
    EXPECT_EQ(s.GetConfigValue("SHOWTOOLBAR", v), -1);
    EXPECT_EQ(v, "False") << "keys differing only in case are one setting";
    EXPECT_EQ(s.SetConfigValue("   ", "x"), 0);
    EXPECT_EQ(s.SetConfigValue("Metric", "1", "XXXYY"), -1);
    EXPECT_EQ(s.GetConfigValue("Metric", v), 0) << "a shared setting is not the program's own";
    EXPECT_EQ(s.GetConfigValue("Metric", v, "", "XXXYY"), -1);
    EXPECT_EQ(v, "1");
}

// A catalogue copied, restored or written by another version may hold a Job row whose
// lJobID is no Long: opening that project shows one message naming it, and the project that
// was open stays open.
TEST_F(Catalogue, DamagedJobRowGivesOneMessageAndKeepsTheOpenProject) {
    clsProjectDataServer& s = StartServer();
    SaveAsNew(s, "Good");
    SaveAsNew(s, "Broken");
    for (const char* damage : {"'text'", "1099511627776"}) {
        SCOPED_TRACE(damage);
        ASSERT_EQ(s.ProjectOpen("Good"), RETURN_OK);
        Sql(Catalog(),
            std::string("UPDATE Job SET lJobID = ") + damage + " WHERE sJobName = 'Broken'");
        const size_t shown = ui->Boxes().History().size();
        ui->Boxes().Expect("The catalogue entry of this project is damaged.  [Broken]", vbOK);
        EXPECT_NE(s.ProjectOpen("Broken"), RETURN_OK);
        EXPECT_EQ(ui->Boxes().History().size(), shown + 1) << "one message";
        ASSERT_TRUE(s.Project());
        EXPECT_EQ(s.Project()->JobName(), "Good");
        ui->Boxes().Expect("The catalogue entry of this project is damaged.  [Broken]", vbOK);
        long id = -1;
        std::string folder = "x";
        EXPECT_FALSE(s.GetProjectInfo("Broken", id, folder));
        EXPECT_EQ(id, 0);
        EXPECT_EQ(folder, "");
    }
}

TEST_F(Catalogue, BusyCatalogueAsksAndCancelLeavesItAlone) {
    clsProjectDataServer& s = StartServer();
    auto holder = db::OpenDatabase(Catalog(), true);  // another user holds it exclusively
    ui->Boxes().Expect("Database currently in use.  Try Again?", vbRetry);
    ui->Boxes().Expect("Database currently in use.  Try Again?", vbCancel);
    EXPECT_EQ(s.SetConfigValue("Key", "v"), 0);
    EXPECT_EQ(ui->Boxes().History().back().title, "KVZ21");
    holder->Close();
    EXPECT_EQ(s.SetConfigValue("Key", "v"), -1);
    DbPtr d;
    RsPtr r;
    ui->Boxes().Expect("Error; cannot access database.  Name of database file was not provided.",
                       vbOK);
    EXPECT_EQ(OpenDbAndRecordset(*st, d, r, "  ", "Job", 2, false, true), -1);
    EXPECT_FALSE(d);
    EXPECT_EQ(ui->Boxes().History().back().title, "Error Accessing Database");
}

TEST_F(Catalogue, ProjectSettingsGoToTheDatabaseAndTheDescriptor) {
    clsProjectDataServer& s = StartServer();
    std::string folder = SaveAsNew(s, "Settings");
    EXPECT_EQ(s.SetProjConfigValue("", "Units", "SI"), -1);
    std::string v;
    EXPECT_EQ(s.GetProjConfigValue("units", v), -1);
    EXPECT_EQ(v, "SI");
    EXPECT_EQ(
        profile::GetPrivateProfileString("QZT42 Config", "Units", "?", folder + "/PROJECT.K4J"),
        "SI");
    EXPECT_EQ(s.DeleteProjConfigValue("Units"), -1);
    EXPECT_EQ(s.GetProjConfigValue("Units", v, "none"), 0);
    EXPECT_EQ(v, "none");
    EXPECT_EQ(
        profile::GetPrivateProfileString("QZT42 Config", "Units", "?", folder + "/PROJECT.K4J"), "")
        << "the key stays with an empty value";
    EXPECT_EQ(s.DeleteProjConfigValue("NeverSet"), -1);
}

TEST_F(Catalogue, CountsLookupsAndRegistration) {
    clsProjectDataServer& s = StartServer();
    long n = -1;
    EXPECT_EQ(s.ProjectCount(n), RETURN_OK);
    EXPECT_EQ(n, 0);
    std::string a = SaveAsNew(s, "Alpha");
    SaveAsNew(s, "Beta");
    Sql(Catalog(),
        "DELETE FROM JobUsage WHERE lJobID = (SELECT lJobID FROM Job WHERE sJobName = 'Beta')");
    EXPECT_EQ(s.ProjectCount(n), RETURN_OK);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(s.ProjectCount(n, "QZT42"), RETURN_OK);
    EXPECT_EQ(n, 1) << "only projects with the program's usage row";
    EXPECT_TRUE(s.IsAppDataRegistered("alpha"));
    EXPECT_FALSE(s.IsAppDataRegistered("Beta"));
    long id = 0;
    std::string path;
    EXPECT_TRUE(s.GetProjectInfo("  ALPHA ", id, path));
    EXPECT_GT(id, 0);
    EXPECT_EQ(path, a);
    EXPECT_FALSE(s.GetProjectInfo("Gamma", id, path));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(path, "");
}

TEST_F(Catalogue, DeletingKeepsWhatOtherProgramsStillUse) {
    clsProjectDataServer& s = StartServer();
    std::string folder = SaveAsNew(s, "Shared");
    const std::string k4j = folder + "/PROJECT.K4J";
    // Another program has data here too.
    profile::WritePrivateProfileString("Application Data", "ABC12", "Other Program", k4j);
    profile::WritePrivateProfileString("ABC12 File 01", "FileName", "ABC12X.DAT", k4j);
    Sql(Catalog(), "INSERT INTO JobUsage (lJobID, sPdsg) SELECT lJobID, 'ABC12' FROM Job");
    ASSERT_EQ(s.ProjectDelete("Shared"), RETURN_OK);
    EXPECT_TRUE(fs::exists(k4j));
    EXPECT_FALSE(fs::exists(folder + "/QZT42INX.MDB"));
    EXPECT_TRUE(fs::exists(folder + "/Project.mdb"));
    EXPECT_EQ(profile::GetPrivateProfileString("Application Data", "QZT42", "gone", k4j), "gone");
    EXPECT_EQ(profile::GetPrivateProfileString("QZT42 File 01", "FileName", "gone", k4j), "gone");
    EXPECT_EQ(profile::GetPrivateProfileString("ABC12 File 01", "FileName", "", k4j), "ABC12X.DAT");
    EXPECT_EQ(Query(Catalog(), "SELECT COUNT(*) FROM Job"), "1");
    EXPECT_EQ(Query(Catalog(), "SELECT group_concat(sPdsg) FROM JobUsage"), "ABC12");
    EXPECT_EQ(s.Project()->JobName(), "Untitled");
}

TEST_F(Catalogue, DeleteRefusals) {
    clsProjectDataServer& s = StartServer();
    EXPECT_EQ(s.ProjectDelete("Not Catalogued"), RETURN_ERROR) << "and no box";
    std::string folder = SaveAsNew(s, "Kept");
    ASSERT_TRUE(s.CloseCurrentProject());
    std::ofstream(folder + "/notes.txt") << "mine";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ui->Boxes().Expect("However, the project folder could not be removed", vbOK);
    EXPECT_EQ(s.ProjectDelete("Kept"), RETURN_OK);
    EXPECT_TRUE(fs::exists(folder + "/notes.txt"));
    EXPECT_FALSE(fs::exists(folder + "/PROJECT.K4J"));
    EXPECT_FALSE(fs::exists(folder + "/~QZT42.PLF"));
}

TEST_F(Catalogue, RecentListSurvivesTheProgram) {
    {
        clsProjectDataServer& s = StartServer();
        SaveAsNew(s, "One");
        SaveAsNew(s, "Two");
        ASSERT_EQ(s.MRUJobs().Count(), 2);
        EXPECT_EQ(s.MRUJobs().Item(1)->JobID(), 2);
        EXPECT_EQ(s.ExitProgram(), RETURN_OK);
        EXPECT_EQ(Query(Catalog(), "SELECT group_concat(lIndex || ':' || lJobID) FROM MRUJobNames"),
                  "1:2,2:1");
        pds.reset();
    }
    st = std::make_unique<LibraryState>(ui->Host());
    InstallProjectDialogs(*st);
    st->tempFolderOverride = base + "/wintemp";
    clsProjectDataServer& s = StartServer();
    ASSERT_EQ(s.MRUJobs().Count(), 2);
    EXPECT_EQ(s.MRUJobs().Item(1)->JobName(), "Two");
    EXPECT_EQ(s.MRUJobs().Item(2)->JobName(), "One");
    EXPECT_FALSE(s.Project()) << "a catalogue with projects gives no new project at start";
}

// The stored list: loading keeps the lowest positions up to the capacity and skips rows
// of deleted projects; saving reuses the designation's rows in place, empties the rest
// and adds rows when there are too few. Other designations' rows stay.
TEST_F(Catalogue, RecentListRowsLoadAndSaveInPlace) {
    const std::string cat = Catalog();
    if (!fs::exists(cat)) fs::copy_file(root + "/Vovize/Prjxy.ro", cat);
    for (const char* n : {"A", "B", "C", "D", "E", "F"})
        Sql(cat, std::string("INSERT INTO Job (sJobName, sJobPath) VALUES ('") + n + "', '/p')");
    Sql(cat,
        "INSERT INTO MRUJobNames (lIndex, sPdsg, lJobID) VALUES (1, 'QZT42', 6), (2, 'QZT42', "
        "99), (3, 'QZT42', 5), (4, 'QZT42', 4), (5, 'QZT42', 3), (6, 'QZT42', 2), (7, 'QZT42', 1), "
        "(8, 'QZT99', 1), (9, 'QZT77', 3), (10, 'QZT77', 4)");
    {
        clsProjectDataServer s(*st);
        DbPtr db = db::OpenDatabase(cat, true, true);
        ASSERT_TRUE(s.MRULoadList(db, "QZT42"));
        db->Close();
        std::string names;
        for (const auto& j : s.MRUJobs()) names += j->JobName();
        EXPECT_EQ(names, "FEDC");
    }
    struct Case {
        const char* pdsg;
        std::vector<long> ids;  // most recent first
        const char* expected;   // lIndex:lJobID of the designation's rows
    };
    const Case cases[] = {
        {"QZT42", {1, 2}, "1:1,2:2,3:N,4:N,5:N,6:N,7:N"},
        {"QZT77", {6, 5, 2, 1}, "9:6,10:5,11:2,12:1"},
    };
    for (const Case& c : cases) {
        clsMRUJobs list;
        for (auto it = c.ids.rbegin(); it != c.ids.rend(); ++it)
            list.Add(std::make_shared<clsMRUJob>(*it, "J" + std::to_string(*it), c.pdsg), true);
        ASSERT_TRUE(list.SaveList(*st, cat, c.pdsg)) << c.pdsg;
        EXPECT_EQ(Query(cat, std::string("SELECT group_concat(lIndex || ':' || ifnull(lJobID, "
                                         "'N')) FROM (SELECT * FROM MRUJobNames WHERE sPdsg = '") +
                                 c.pdsg + "' ORDER BY lIndex)"),
                  c.expected)
            << c.pdsg;
    }
    EXPECT_EQ(Query(cat, "SELECT lJobID FROM MRUJobNames WHERE sPdsg = 'QZT99'"), "1");
}

TEST_F(Catalogue, LockProjectTakesEveryInstalledProgramsLock) {
    Sql(root + "/M44xycfg.mdb",
        "INSERT INTO Installed (sPdsg, sName, fVersion, nDataStyle) VALUES ('ABC12', 'Other', 1, "
        "2)");
    clsProjectDataServer& s = StartServer();
    ProjectPtr none;
    ui->Boxes().Expect("Project folder not specified.", vbOK);
    EXPECT_FALSE(s.LockProject(none)) << "an untitled project has no folder to lock";
    std::string folder = SaveAsNew(s, "Locked");
    ProjectPtr current;
    EXPECT_TRUE(s.LockProject(current));
    EXPECT_EQ(current, s.Project());
    EXPECT_TRUE(win::LockFile::IsInUse(folder + "/~ABC12.PLF"));
    EXPECT_TRUE(win::LockFile::IsInUse(folder + "/~QZT42.PLF"));
    ASSERT_TRUE(s.CloseCurrentProject());
    current.reset();
    EXPECT_FALSE(fs::exists(folder + "/~ABC12.PLF")) << "the locks go with the last reference";
}

TEST_F(Catalogue, ProjectDatabaseUpgrade) {
    clsProjectDataServer& s = StartServer();
    const std::string db = base + "/old.mdb";
    fs::copy_file(root + "/Vovize/Project.ro", db);
    fs::permissions(db, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(s.VerifyDataStructure(db));
    EXPECT_EQ(Query(db, "SELECT sVersion || '|' || mNotes FROM Version"),
              "1.3.0|Structure Changed");
    Sql(db, "INSERT INTO TagIndex (sApp, sTagName) VALUES ('QZT', 'AHU-1')");
    Sql(db,
        "INSERT INTO TagData (lTagId, lSeqNumber, sKey, sValue) SELECT lTagId, 1, 'k', 'v' FROM "
        "TagIndex");
    EXPECT_TRUE(s.VerifyDataStructure(db)) << "the current version is left as it is";
    // A newer version text is brought back to this structure, rebuilding the relation.
    Sql(db, "UPDATE Version SET sVersion = '1.4.0'");
    ASSERT_TRUE(s.VerifyDataStructure(db));
    EXPECT_EQ(Query(db, "SELECT sVersion FROM Version"), "1.3.0");
    EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM TagData"), "1") << "no row is changed by an upgrade";
    Sql(db, "DELETE FROM Version");
    ui->Boxes().Expect(
        "Project database version could not be determined because the Version table is empty; "
        "Expected Version 1.3.0",
        vbOK);
    EXPECT_FALSE(s.VerifyDataStructure(db));
}

TEST_F(Catalogue, WorkFolderGuard) {
    clsProjectDataServer& s = StartServer();
    const std::string notWork = base + "/Important";
    fs::create_directories(notWork);
    std::ofstream(notWork + "/keep.txt") << "x";
    ui->Boxes().Expect("Attempting to delete an invalid folder.", vbOK);
    EXPECT_FALSE(s.DeleteWorkFolder(notWork));
    EXPECT_TRUE(fs::exists(notWork + "/keep.txt"));
    EXPECT_FALSE(s.DeleteWorkFolder(""));
    EXPECT_TRUE(s.DeleteWorkFolder(base + "/missing/~QZT42"));
}

TEST_F(Catalogue, FileSectionsReadBack) {
    clsProjectDataServer& s = StartServer();
    const std::string k4j = base + "/read.K4J";
    std::ofstream(k4j)
        << "[QZT42 File 01]\r\nFileName=A.DAT\r\nRequiredFlag=-1\r\nCreateMethod=1\r\n"
           "[QZT42 File 03]\r\nFileName=C.DAT\r\n";
    std::vector<FileSpecType> list;
    ASSERT_TRUE(s.GetProjectFileSpecsFromK4JFile("QZT42", list, k4j));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].sFileName, "A.DAT");
    EXPECT_TRUE(list[0].bRequiredFlag);
    EXPECT_EQ(list[0].nCreateMethod, 1);
    EXPECT_EQ(list[1].sFileName, "") << "File 02 is missing: reading stops";
    std::ofstream(k4j, std::ios::app) << "[QZT42 File 02]\r\nFileName=B.DAT\r\nCreateMethod=x\r\n";
    ui->Boxes().Expect("", vbOK);
    EXPECT_FALSE(s.GetProjectFileSpecsFromK4JFile("QZT42", list, k4j));
}

}  // namespace
}  // namespace m44::ps::testing
