// The shared project services run with the older library's record: its start-up, the
// project's unit system, the descriptor's older form and the mends on the older paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Schema.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/win/LockFile.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/dialogs/ProjectDialogs.h"
#include "project_services/tests/Fixture.h"
#include "project_services_v1/OlderLibrary.h"

namespace m44::ps1 {
namespace {

namespace fs = std::filesystem;
using ps::clsProjectDataServer;

// Runs the shared project server with the older library's variant and checks what it leaves on
// disk (the project database, the PROJECT.K4J descriptor and the lock files) along with return
// codes and message boxes. SetUp installs the variant before a server is built on st; SaveAs then
// gives a test a saved, current project, and Ini and Query read the results back without going
// through the server. Tests that involve the current library build a second LibraryState over the
// same root, so the two generations meet only through the files. Dialog handlers and expected
// boxes must be registered before the call that shows them.
class OlderServer : public ps::testing::InstalledRoot {
  protected:
    // StartUpVersionRows also calls this by hand to get a fresh installation for each of its
    // cases, so it must work more than once in a test.
    void SetUp() override {
        InstalledRoot::SetUp();
        st->variant = OlderLibraryVariant(units, *st);
    }
    // Needs a started server, since it goes through pds. The name serves as both project and
    // folder name, the folder is made before the save, and the new project is the current one
    // afterwards.
    std::string SaveAs(const std::string& name) {
        std::string folder = root + "/Projects/" + name, n = name;
        fs::create_directories(folder);
        EXPECT_EQ(pds->ProjectSaveAs(folder, n), ps::RETURN_OK);
        return folder;
    }
    static std::string Ini(const std::string& section, const std::string& key,
                           const std::string& file) {
        return profile::GetPrivateProfileString(section, key, "<none>", file);
    }
    UnitConversionTable units;
};

TEST_F(OlderServer, StartsWithItsOwnRecord) {
    // Removed before the start, so that its absence afterwards shows that start-up does not create
    // it.
    fs::remove_all(root + "/Projects");
    clsProjectDataServer& s = StartServer();
    EXPECT_EQ(s.DLLInfo().FullVersion(), "1.1.158");
    EXPECT_EQ(fs::path(st->helpFile).filename(), "KVZ11.HLP");
    EXPECT_EQ(st->gPDS, nullptr) << "the older server is not the library's one server";
    EXPECT_FALSE(fs::exists(root + "/Projects")) << "the default folder is not made";
    EXPECT_EQ(units.Count(), 61);
}

TEST_F(OlderServer, StartUpVersionRows) {
    struct Case {
        const char* name;
        const char* sql;
        ps::eProjectReturnCode result;
        const char* text;  // "" when no box is shown
    };
    // The library is 1.1.158. A minimum of 1.1.158 passes because equal is enough, 1.1.159 is
    // refused, and 1.0.9999 passes because the minor version is compared before the revision: 1 is
    // above 0, so 9999 no longer counts.
    const Case cases[] = {
        {"Shipped", "UPDATE Version SET lMinDLLRevision = 158", ps::RETURN_OK, ""},
        {"OneRevisionNewer", "UPDATE Version SET lMinDLLRevision = 159", ps::RETURN_ERROR,
         "Required .DLL version (or greater):  [1.1.159]"},
        {"OlderMinorWithLongRevision",
         "UPDATE Version SET lMinDLLMinorVersion = 0, lMinDLLRevision = 9999", ps::RETURN_OK, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a newly built root; otherwise the version row changed by one case
        // would carry over to the next. The first pass also discards what the test framework's own
        // SetUp made.
        TearDown();
        fs::remove_all(root);
        SetUp();
        // Changed before PDSInitialize, which reads the minimum version while starting.
        Sql(root + "/M44xycfg.mdb", c.sql);
        if (*c.text) ui->Boxes().Expect(c.text);
        // Built by hand instead of with StartServer, because one case expects the start to fail
        // and the return code itself is checked.
        pds = std::make_unique<clsProjectDataServer>(*st);
        EXPECT_EQ(pds->PDSInitialize(CodeFolder(), "QZT42", ""), c.result);
        if (*c.text) {
            EXPECT_NE(ui->Boxes().History().back().prompt.find(
                          "Currently running .DLL version:  [1.1.158]"),
                      std::string::npos);
        }
        // The server was built on *st, so it is released before the next pass tears that state
        // down.
        pds.reset();
    }
}

TEST_F(OlderServer, BothGenerationsStartFromOneRoot) {
    // The current library (2.1.39) passes the shipped minimum as well.
    forms::testing::FormTestHost otherUi;
    ps::LibraryState current(otherUi.Host());
    // This state is not prepared by the fixture, so its temporary folder is pointed below base
    // here.
    current.tempFolderOverride = base + "/wintemp";
    clsProjectDataServer landed(current);
    EXPECT_EQ(landed.PDSInitialize(CodeFolder(), "QZT42", ""), ps::RETURN_OK);
    // The current library leaves before the older one starts: the test is about starting from one
    // root in turn, not at the same time.
    landed.ExitProgram();
    StartServer();
}

TEST_F(OlderServer, MetricProjectKeepsItsUnitSystem) {
    clsProjectDataServer& s = StartServer();
    std::string folder = SaveAs("Metric");
    ASSERT_TRUE(s.Project());
    EXPECT_EQ(s.Project()->ProjectUnitOfMeasure(), ps::nENGLISH);
    // A new project starts as nENGLISH, so metric is the value that shows up a setting that was
    // lost or reset on the way.
    s.Project()->ProjectUnitOfMeasure(ps::nMETRIC);
    ASSERT_EQ(s.ProjectSave(), ps::RETURN_OK);
    // One save has to reach three places: the Config table in the project database and the
    // Properties and Config sections of the descriptor, all holding "1" for metric.
    const std::string k4j = folder + "/PROJECT.K4J";
    EXPECT_EQ(Query(folder + "/Project.mdb",
                    "SELECT sValue FROM Config WHERE sPdsg = 'QZT42' AND sKey = 'UnitOfMeasure'"),
              "1");
    EXPECT_EQ(Ini("Properties", "UnitOfMeasure", k4j), "1");
    EXPECT_EQ(Ini("Config", "UnitOfMeasure", k4j), "1") << "one Config section";
    EXPECT_EQ(Ini("QZT42 Config", "UnitOfMeasure", k4j), "<none>");
    // The older descriptor spells its flags out.
    const std::string flag = Ini("QZT42 File 01", "RequiredFlag", k4j);
    // Either word will do, as only the spelling is checked here.
    // DescriptorFlagsReadBackInBothForms covers the values and the numeric form.
    EXPECT_TRUE(flag == "True" || flag == "False") << flag;

    // Closing and opening again reads the unit system back.
    ASSERT_TRUE(s.CloseCurrentProject());
    // The project was closed first, so the unit system can only come from the files.
    ASSERT_EQ(s.ProjectOpen("Metric"), ps::RETURN_OK);
    EXPECT_EQ(s.Project()->ProjectUnitOfMeasure(), ps::nMETRIC);
    // ... and saving it again keeps it.
    ASSERT_EQ(s.ProjectSave(), ps::RETURN_OK);
    EXPECT_EQ(Ini("Properties", "UnitOfMeasure", k4j), "1");
}

TEST_F(OlderServer, SaveAsAsksForTheProjectNameThenTheFolder) {
    clsProjectDataServer& s = StartServer();
    SaveAs("Existing");
    // Leaves an untitled project current, so "Existing" further down clashes with another saved
    // project and not with the one being saved.
    ASSERT_EQ(s.ProjectNew(), ps::RETURN_OK);
    const std::string projects = root + "/Projects";
    // The same form, frmNew, is shown twice: first for the project name, then from the folder
    // dialog for a new folder. The one handler tells the two apart by this count.
    int nameDialogs = 0;
    ui->OnModal("frmNew", [&](forms::testing::FormDriver& d) {
        if (++nameDialogs > 1) {  // the folder dialog proposes a new folder for the project
            EXPECT_EQ(d.Caption("frmNew"), "New Folder Name");
            EXPECT_EQ(d.Text("txtName"), "Hall Project");
            // A different name from the proposed one, so that the checks at the end can tell the
            // project name "Hall Project" from the folder "Hall".
            d.EnterText("txtName", "Hall");
            d.Click("cmdOk");
            return;
        }
        EXPECT_EQ(d.Caption("frmNew"), "Save Project As");
        EXPECT_EQ(d.Caption("lblName"), "Project Name:");
        // Refused names keep the dialog open; each rule says why.
        for (const char* refused : {"untitled ", ".hidden", "Bad;Name&", "Existing"}) {
            d.EnterText("txtName", refused);
            d.Click("cmdOk");
        }
        d.EnterText("txtName", "Hall Project");
        d.Click("cmdOk");
    });
    ui->OnModal("frmFolder", [&](forms::testing::FormDriver& d) {
        EXPECT_EQ(d.Caption("frmFolder"), "Save Project As");
        EXPECT_EQ(d.Text("txtProjectFolder"), projects + "/Hall");
        d.Click("cmdOk");
    });
    ui->Boxes()
        .Expect("Invalid project name.  [untitled]")
        .Expect("Invalid project name.  A project name cannot begin with a period.")
        .Expect("The following characters cannot be used in a project name:  (;&)")
        .Expect("Project  'Existing'  already exists.\r\nPlease enter a different name.");
    ASSERT_EQ(s.ProjectSaveAs(), ps::RETURN_OK);
    ui->Boxes().VerifyAllShown();
    // Two showings in all: the refused names did not open the dialog anew.
    EXPECT_EQ(nameDialogs, 2);
    ASSERT_TRUE(s.Project());
    EXPECT_EQ(s.Project()->JobName(), "Hall Project");
    EXPECT_EQ(s.Project()->JobPath(), projects + "/Hall");
    EXPECT_TRUE(fs::exists(projects + "/Hall/PROJECT.K4J"));
}

TEST_F(OlderServer, DescriptorWithoutProgramsFailsTheReader) {
    clsProjectDataServer& s = StartServer();
    const std::string file = base + "/PROJECT.K4J";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the server reads it.
    std::ofstream(file) << "[Project]\r\nProject Name=Bare\r\n[Application Data]\r\n";
    std::vector<std::pair<std::string, std::string>> apps{{"OLD", "kept"}};
    // The Application Data section is there but has no entries. That counts as a failure, and the
    // caller's list must still hold its "OLD" entry.
    EXPECT_FALSE(s.GetProjectAppsFromK4JFile(apps, file));
    EXPECT_EQ(apps.size(), 1u) << "the list is left alone";
    // Application Data is the last section, so a line appended to the file falls into it.
    std::ofstream(file, std::ios::app) << "QZT42=HVAC\r\n";
    ASSERT_TRUE(s.GetProjectAppsFromK4JFile(apps, file));
    // Still one entry, but now QZT42: a successful read replaces the caller's list instead of
    // adding to it.
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].first, "QZT42");
}

TEST_F(OlderServer, OrdinarySaveWritesNoArchiveKeys) {
    clsProjectDataServer& s = StartServer();
    const std::string folder = SaveAs("Keys");
    const std::string k4j = folder + "/PROJECT.K4J";
    // Saving under a new name writes the archive keys. They are checked first so that the rest of
    // the test can show an ordinary save leaving them alone.
    EXPECT_EQ(Ini("Project", "Master Archive Version", k4j), "AR002");
    EXPECT_EQ(Ini("XXXYY File 01", "FileName", k4j), "Project.mdb");
    // Another program's edit of the keys survives an ordinary save.
    profile::WritePrivateProfileString("Project", "Master Archive Version", "AR001", k4j);
    profile::DeletePrivateProfileSection("XXXYY File 01", k4j);
    s.Project()->ProjectDirty(true);
    ASSERT_EQ(s.ProjectSave(), ps::RETURN_OK);
    EXPECT_EQ(Ini("Project", "Master Archive Version", k4j), "AR001");
    EXPECT_EQ(Ini("XXXYY File 01", "FileName", k4j), "<none>");
}

TEST_F(OlderServer, DescriptorFlagsReadBackInBothForms) {
    clsProjectDataServer& s = StartServer();
    std::string folder = SaveAs("Flags");
    const std::string k4j = folder + "/PROJECT.K4J";
    std::vector<ps::FileSpecType> specs;
    ASSERT_TRUE(s.GetProjectFileSpecsFromK4JFile("QZT42", specs, k4j));
    ASSERT_FALSE(specs.empty());
    ASSERT_FALSE(st->gtAppFileSpecs.empty());
    // The descriptor holds the flags as words, so this compares the parsed result with the
    // program's own file list.
    EXPECT_EQ(specs[0].bRequiredFlag, st->gtAppFileSpecs[0].bRequiredFlag);
    EXPECT_EQ(specs[0].bArchiveFlag, st->gtAppFileSpecs[0].bArchiveFlag);
    EXPECT_TRUE(ps::TextToBool("True"));
    EXPECT_TRUE(ps::TextToBool(" true "));
    EXPECT_FALSE(ps::TextToBool("False"));
    // The numeric form, in which -1 is Visual Basic's True. Both forms have to be readable.
    EXPECT_TRUE(ps::TextToBool("-1"));
    EXPECT_FALSE(ps::TextToBool("0"));
}

TEST_F(OlderServer, SaveDropsFileSectionsBeyondTheProgramsList) {
    clsProjectDataServer& s = StartServer();
    std::string folder = SaveAs("Sections");
    const std::string k4j = folder + "/PROJECT.K4J";
    // Left by a program version with a longer file list.
    profile::WritePrivateProfileString("QZT42 File 99", "FileName", "QZT42OLD.DAT", k4j);
    std::vector<ps::FileSpecType> specs;
    ASSERT_TRUE(s.GetProjectFileSpecsFromK4JFile("QZT42", specs, k4j));
    // The reader does not stop at the gap in the numbers: section 99 adds one entry although the
    // sections just before it do not exist.
    ASSERT_EQ(specs.size(), st->gtAppFileSpecs.size() + 1) << "the reader counts it";
    ASSERT_EQ(s.ProjectSave(), ps::RETURN_OK);
    EXPECT_EQ(Ini("QZT42 File 99", "FileName", k4j), "<none>");
    // Emptied so that the count below comes from the second read alone.
    specs.clear();
    ASSERT_TRUE(s.GetProjectFileSpecsFromK4JFile("QZT42", specs, k4j));
    EXPECT_EQ(specs.size(), st->gtAppFileSpecs.size());
    // The save removes the surplus section only; the program's own sections must survive.
    EXPECT_NE(Ini("QZT42 File 01", "FileName", k4j), "<none>");
}

TEST_F(OlderServer, ProjectSettingGoesBesideTheDatabaseItWasGiven) {
    clsProjectDataServer& s = StartServer();
    std::string first = SaveAs("First");
    std::string second = SaveAs("Second");
    // Second is current while the setting is written to First, so a server that always used the
    // current project's descriptor would fail below.
    ASSERT_EQ(s.Project()->JobName(), "Second");
    // The answer for success is -1, Visual Basic's True, and not a project return code.
    ASSERT_EQ(s.SetProjConfigValue(first + "/Project.mdb", "Colour", "Blue"), -1);
    EXPECT_EQ(Ini("Config", "Colour", first + "/PROJECT.K4J"), "Blue");
    EXPECT_EQ(Ini("Config", "Colour", second + "/PROJECT.K4J"), "<none>")
        << "the current project's descriptor is not the one written";
    EXPECT_EQ(Query(first + "/Project.mdb", "SELECT sValue FROM Config WHERE sKey = 'Colour'"),
              "Blue");
}

TEST_F(OlderServer, StructureVersions) {
    clsProjectDataServer& s = StartServer();
    std::string folder = SaveAs("Structure");
    const std::string db = folder + "/Project.mdb";
    // The project is closed before the test changes its database directly, so no open project is
    // working with the file.
    ASSERT_TRUE(s.CloseCurrentProject());
    EXPECT_EQ(Query(db, "SELECT sVersion FROM Version"), "1.2.0");
    // What the current library writes stays as it is.
    Sql(db, "UPDATE Version SET sVersion = '1.3.0'");
    EXPECT_TRUE(s.VerifyDataStructure(db));
    EXPECT_EQ(Query(db, "SELECT sVersion FROM Version"), "1.3.0") << "never rewritten down";
    // An older structure is brought up to the older library's version.
    Sql(db, "UPDATE Version SET sVersion = '1.1.0'");
    EXPECT_TRUE(s.VerifyDataStructure(db));
    EXPECT_EQ(Query(db, "SELECT sVersion FROM Version"), "1.2.0");
}

TEST_F(OlderServer, StructureMessagesAreTheOlderLibrarys) {
    clsProjectDataServer& s = StartServer();
    const std::string folder = SaveAs("Texts");
    ASSERT_TRUE(s.CloseCurrentProject());
    const std::string verify = "Open Project";
    const std::string update = "Open Project";
    struct Box {
        std::string prompt, title;  // the prompt's start: a pending error adds its description
    };
    // The damage is done to a private copy of the project database, and the boxes are listed in
    // the order they must appear.
    struct Case {
        const char* name;
        std::function<void(const std::string& db)> damage;
        std::vector<Box> boxes;
    };
    // The prompts say Project.mdb although the file checked is named after the case, for example
    // EmptyVersionTable.mdb, so the name in these texts does not follow the path passed in.
    const Case cases[] = {
        {"EmptyVersionTable",
         [](const std::string& db) { Sql(db, "DELETE FROM Version"); },
         {{"Project.mdb has an empty Version Table; Expected Version 1.1.0 record", verify}}},
        {"VersionWithoutItsField",
         [](const std::string& db) {
             // The new table has a row, so it is not taken for empty; reading the version fails
             // because the field is not there.
             Sql(db, "DROP TABLE Version");
             Sql(db, "CREATE TABLE Version (sOther TEXT)");
             Sql(db, "INSERT INTO Version VALUES ('1.1.0')");
         },
         {{"Error trying to verify Project.mdb Data Structure.", verify}}},
        {"LinkedTagIndex",
         [&](const std::string& db) {
             // The tag index stands in another file: it cannot take the new fields.
             const std::string other = folder + "/Tags.mdb";
             // Copied while the table is still local, so that Tags.mdb holds the real TagIndex for
             // the link to point at.
             fs::copy_file(db, other, fs::copy_options::overwrite_existing);
             // Lowering the version is what starts the update. At 1.2.0 there would be nothing to
             // bring up to date and the link would not matter.
             Sql(db, "UPDATE Version SET sVersion = '1.1.0'");
             // The local table has to go first, because the link takes over its name.
             Sql(db, "DROP TABLE TagIndex");
             auto d = db::OpenDatabase(db, false, false);
             auto link = d->CreateTableDef("TagIndex");
             link->SetConnect(";DATABASE=" + other + ";");
             link->SetSourceTableName("TagIndex");
             d->TableDefs().Append(link);
             d->Close();
         },
         {{"TableDef not Updatable! Unable to Update Project Structure.", update},
          {"Could not Update Project.mdb Structure", verify}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string db = folder + "/" + c.name + ".mdb";
        fs::copy_file(folder + "/Project.mdb", db, fs::copy_options::overwrite_existing);
        c.damage(db);
        for (const Box& b : c.boxes) ui->Boxes().Expect(b.prompt);
        // The history keeps the boxes of earlier cases too, so this case's boxes start at this
        // index.
        const size_t before = ui->Boxes().History().size();
        EXPECT_FALSE(s.VerifyDataStructure(db));
        const auto& shown = ui->Boxes().History();
        ASSERT_EQ(shown.size() - before, c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            // Finding the text at position 0 means that the prompt starts with it; whatever
            // follows, such as an error description, is not compared.
            EXPECT_EQ(shown[before + i].prompt.rfind(c.boxes[i].prompt, 0), 0u)
                << shown[before + i].prompt;
            EXPECT_EQ(shown[before + i].title, c.boxes[i].title);
        }
    }
}

TEST_F(OlderServer, ProjectOfTheCurrentLibraryRoundTrips) {
    // Saved by the current library, opened and saved by the older one, reopened by the
    // current one: the structure version and the project's files stay.
    std::string folder;
    {
        forms::testing::FormTestHost otherUi;
        ps::LibraryState current(otherUi.Host());
        current.tempFolderOverride = base + "/wintemp";
        ps::InstallProjectDialogs(current);
        clsProjectDataServer landed(current);
        ASSERT_EQ(landed.PDSInitialize(CodeFolder(), "QZT42", ""), ps::RETURN_OK);
        folder = root + "/Projects/Shared";
        fs::create_directories(folder);
        std::string name = "Shared";
        ASSERT_EQ(landed.ProjectSaveAs(folder, name), ps::RETURN_OK);
        ASSERT_EQ(landed.ExitProgram(), ps::RETURN_OK);
    }
    clsProjectDataServer& s = StartServer();
    ASSERT_EQ(s.ProjectOpen("Shared"), ps::RETURN_OK);
    s.Project()->ProjectUnitOfMeasure(ps::nMETRIC);
    ASSERT_EQ(s.ProjectSave(), ps::RETURN_OK);
    ASSERT_EQ(s.ExitProgram(), ps::RETURN_OK);
    // The older server is gone before the database is read and the current library opens the
    // project.
    pds.reset();
    // The older library would write 1.2.0 for a project of its own; keeping 1.3.0 shows that its
    // save does not lower the version.
    EXPECT_EQ(Query(folder + "/Project.mdb", "SELECT sVersion FROM Version"), "1.3.0");

    forms::testing::FormTestHost otherUi;
    ps::LibraryState current(otherUi.Host());
    current.tempFolderOverride = base + "/wintemp";
    ps::InstallProjectDialogs(current);
    clsProjectDataServer landed(current);
    ASSERT_EQ(landed.PDSInitialize(CodeFolder(), "QZT42", ""), ps::RETURN_OK);
    ASSERT_EQ(landed.ProjectOpen("Shared"), ps::RETURN_OK);
    EXPECT_EQ(Query(folder + "/Project.mdb", "SELECT sVersion FROM Version"), "1.3.0");
    EXPECT_EQ(Ini("Project", "Project Name", folder + "/PROJECT.K4J"), "Shared");
    landed.ExitProgram();
}

TEST_F(OlderServer, ExportHandsTheSavedFolderToTheTranslator) {
    // Settings go below base for the length of this test, so the user's own are not touched. It is
    // set before the export runs, and the store opened further down reads the same folder.
    m44::testing::ScopedEnv config("XDG_CONFIG_HOME", base + "/config");
    clsProjectDataServer& s = StartServer();
    std::string folder = SaveAs("Export");
    const std::string target = root + "/QZT32";
    // Made in advance because the handler only presses OK: the folder dialog must propose this
    // folder by itself for the output to land here.
    fs::create_directories(target);
    std::ofstream(folder + "/behaviour") << "ok";
    ui->OnModal("frmFolder", [](forms::testing::FormDriver& d) {
        EXPECT_EQ(d.Caption("frmFolder"), "Export to Previous Version");
        d.Click("cmdOk");
    });
    EXPECT_EQ(ExportToPreviousVersion(s, M44_PS_TRANSLATOR), ps::RETURN_OK);
    // The translator is told where its settings stand, not the folders themselves. The section
    // named here, KVZ11 and Translator, must be empty again after the run.
    EXPECT_EQ(ReadText(folder + "/arguments"),
              " [KVZ11] [Translator] [SourceFolder] [TargetFolder] [ResultCode]");
    EXPECT_EQ(ReadText(target + "/QZT42WTD.DAT"), "translated from " + folder)
        << "the saved project folder, not the work folder, is handed over";
    EXPECT_TRUE(
        profile::SettingsStore(base + "/config").GetAllSettings("KVZ11", "Translator").empty());

    // An unsaved change is saved first, after asking; Cancel stops before anything runs.
    s.AppDirty(true);
    ui->Boxes().Expect("must be saved in order to export its data.", vbCancel);
    EXPECT_EQ(ExportToPreviousVersion(s, M44_PS_TRANSLATOR), ps::RETURN_USER_CANCEL);
    // A missing translator program is said before anything is asked.
    ui->Boxes().Expect(
        "The translator/conversion program necessary to convert the selected "
        "project was not found.");
    // The change is still unsaved at this point, so a question about saving would come up here if
    // the program were looked for any later.
    EXPECT_EQ(ExportToPreviousVersion(s, base + "/none"), ps::RETURN_ERROR);
}

TEST_F(OlderServer, LockProjectTakesEveryProgramsLockOfTheCurrentProject) {
    // Installed before the server starts, so that the project has a second program to lock beside
    // QZT42.
    Sql(root + "/M44xycfg.mdb",
        "INSERT INTO Installed (sPdsg, sName, fVersion, nDataStyle) VALUES ('ABC12', 'Other', 1, "
        "2)");
    clsProjectDataServer& s = StartServer();
    // The untitled project has no folder: the project's own box says so (the lock's box
    // has nothing to add).
    ui->Boxes().Expect("Project folder not specified.");
    EXPECT_FALSE(LockProject(s));
    ui->Boxes().VerifyAllShown();

    const std::string folder = SaveAs("Locked");
    // Another holder of one program's lock stops the call at that program.
    {
        // Lives only in this block. Leaving it releases the lock, which is why the next
        // LockProject can succeed.
        win::LockFile other;
        ASSERT_EQ(other.Acquire(folder + "/~ABC12.PLF", "x"), win::LockFile::Outcome::Acquired);
        ui->Boxes().Expect("Project is already in use by another user.");
        EXPECT_FALSE(LockProject(s));
        ui->Boxes().VerifyAllShown();
    }
    // The refused attempt must not stand in the way of this one, even if it had already taken some
    // of the locks.
    EXPECT_TRUE(LockProject(s));
    EXPECT_TRUE(win::LockFile::IsInUse(folder + "/~ABC12.PLF"));
    EXPECT_TRUE(win::LockFile::IsInUse(folder + "/~QZT42.PLF"));
    ASSERT_TRUE(s.CloseCurrentProject());
    EXPECT_FALSE(fs::exists(folder + "/~ABC12.PLF")) << "closing the project lets go";
}

TEST_F(OlderServer, ProjectListShowsCreditsNamingTheLibrary) {
    clsProjectDataServer& s = StartServer();
    SaveAs("Listed");
    ASSERT_TRUE(s.CloseCurrentProject());
    ui->OnModal("frmSelect", [](forms::testing::FormDriver& d) {
        // The mask adds up 1 for Shift, 2 for Ctrl and 4 for Alt, so 3 lacks Alt and 7 has all
        // three. The credits appear for 7 only.
        d.KeyCode("lvwProjects", forms::vbKeyBack, 3);  // Shift and Ctrl only: nothing
        d.KeyCode("lvwProjects", forms::vbKeyBack, 7);
        d.Click("cmdCancel");
    });
    ui->Boxes().Expect("KVZ11");
    s.ProjectOpen("");
    ui->Boxes().VerifyAllShown();
    ASSERT_FALSE(ui->Boxes().History().empty());
    // The first box shown in this test has to be the credits, so saving, closing and the key press
    // with mask 3 showed none before it.
    const auto& box = ui->Boxes().History().front();
    EXPECT_EQ(box.title, "Credits");
    EXPECT_EQ(box.prompt.find('\n'), std::string::npos) << "one line";
}

}  // namespace
}  // namespace m44::ps1
