// The older library's descriptor reading, catalogue registration, settings, export and
// retrieval dialog, each run where it differs with both generations' records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/Engine.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "project_services/modProject.h"
#include "project_services/tests/ArchiveFixture.h"
#include "project_services_v1/OlderLibrary.h"

namespace m44::ps1 {
namespace {

namespace fs = std::filesystem;
using forms::testing::FormDriver;
using ps::clsProjectDataServer;
using ps::RETURN_ERROR;
using ps::RETURN_OK;
using ps::RETURN_USER_CANCEL;

class OlderCatalogue : public ps::testing::ArchiveFixture {
  protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        st->variant = OlderLibraryVariant(units, *st);
    }
    // Starts the server and saves the untitled project as `name`.
    clsProjectDataServer& Saved(const std::string& name) {
        clsProjectDataServer& s = pds ? *pds : StartServer();
        if (s.Project()->JobPath().empty()) {
            std::string folder = root + "/Projects/" + name, n = name;
            fs::create_directories(folder);
            EXPECT_EQ(s.ProjectSaveAs(folder, n), RETURN_OK);
        }
        return s;
    }
    std::string Count(const std::string& table, const std::string& where) {
        return Query(Catalog(), "SELECT COUNT(*) FROM " + table + " WHERE " + where);
    }
    static std::string Ini(const std::string& section, const std::string& key,
                           const std::string& file) {
        return profile::GetPrivateProfileString(section, key, "<none>", file);
    }
    UnitConversionTable units;
};

TEST_F(OlderCatalogue, CatalogueSettings) {
    clsProjectDataServer& s = StartServer();
    std::string v;
    // An empty value is stored as one blank and read back as such, not as the default.
    EXPECT_EQ(s.SetConfigValue("Empty", ""), -1);
    EXPECT_EQ(s.GetConfigValue("Empty", v, "Yes"), -1);
    EXPECT_EQ(v, " ");
    // A missing key gives the default, or nothing.
    EXPECT_EQ(s.GetConfigValue("Missing", v, "Yes"), 0);
    EXPECT_EQ(v, "Yes");
    EXPECT_EQ(s.GetConfigValue("Missing", v, ""), 0);
    EXPECT_EQ(v, "");
    // A key of blanks stores nothing.
    const std::string rows = Count("Config", "1 = 1");
    EXPECT_EQ(s.SetConfigValue("   ", "x"), 0);
    EXPECT_EQ(Count("Config", "1 = 1"), rows);
    // A shared value is found under the shared designation by any program.
    EXPECT_EQ(s.SetConfigValue("Shared Key", "all", "XXXYY"), -1);
    EXPECT_EQ(s.GetConfigValue("Shared Key", v, "", "XXXYY"), -1);
    EXPECT_EQ(v, "all");
    EXPECT_EQ(s.GetConfigValue("Shared Key", v), 0) << "not under the program's own";
    // Apostrophes in a key and a designation are values, not SQL.
    EXPECT_EQ(s.SetConfigValue("O'Brien's", "it's", "AB'C"), -1);
    EXPECT_EQ(s.GetConfigValue("O'Brien's", v, "", "AB'C"), -1);
    EXPECT_EQ(v, "it's");
}

TEST_F(OlderCatalogue, ProjectSettingsShareOneDescriptorSection) {
    clsProjectDataServer& s = Saved("Settings");
    const std::string folder = s.Project()->JobPath(), db = s.Project()->ProjectDbPath();
    const std::string k4j = folder + "/PROJECT.K4J";
    ASSERT_EQ(s.SetProjConfigValue(db, "Colour", "Blue"), -1);
    ASSERT_EQ(s.SetProjConfigValue(db, "Colour", "Red", "ABC12"), -1);
    EXPECT_EQ(Ini("Config", "Colour", k4j), "Red") << "the second program's entry wins";
    EXPECT_EQ(Query(db,
                    "SELECT group_concat(sPdsg || '=' || sValue) FROM (SELECT * FROM Config "
                    "WHERE sKey = 'Colour' ORDER BY sPdsg)"),
              "ABC12=Red,QZT42=Blue")
        << "separate rows in the database";
    std::string v;
    EXPECT_EQ(s.GetProjConfigValue("Colour", v), -1);
    EXPECT_EQ(v, "Blue");

    // Without a database path the older library does not fall back to the current
    // project's: it says so and stores nothing.
    ui->Boxes().Expect("Project database file was not specified.", vbOK);
    EXPECT_EQ(s.SetProjConfigValue("  ", "Size", "Large"), 0);
    ui->Boxes().VerifyAllShown();
    EXPECT_EQ(ui->Boxes().History().back().title, "Project Catalogue");
    EXPECT_EQ(Ini("Config", "Size", k4j), "<none>");
    EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM Config WHERE sKey = 'Size'"), "0");
}

TEST_F(OlderCatalogue, RegistrationOfAProgramWithoutDataFiles) {
    // The older library enters every saving program in JobUsage; the current one only a
    // program that keeps data files.
    for (bool older : {true, false}) {
        SCOPED_TRACE(older ? "older" : "current");
        if (!older) {
            TearDown();
            fs::remove_all(root);
            ArchiveFixture::SetUp();
        }
        clsProjectDataServer& s = StartServer();
        st->gtAppFileSpecs.clear();
        auto project = s.Project();
        project->JobName("Bare Job");
        project->SetJobPath(base + "/bare");
        ASSERT_EQ(project->JobID(), 0);
        ASSERT_TRUE(s.RegisterAppData(project, ""));
        const long id = project->JobID();
        EXPECT_GT(id, 0) << "the new row's number";
        EXPECT_EQ(Count("Job", "sJobName = 'Bare Job'"), "1");
        EXPECT_EQ(Count("JobUsage", "lJobID = " + std::to_string(id)), older ? "1" : "0");
        EXPECT_EQ(s.IsAppDataRegistered("Bare Job", ""), older);
    }
}

TEST_F(OlderCatalogue, RegistrationRows) {
    clsProjectDataServer& s = Saved("O'Neil's Job");
    auto project = s.Project();
    const std::string id = std::to_string(project->JobID());
    ASSERT_NE(id, "0");
    EXPECT_TRUE(s.IsAppDataRegistered("O'Neil's Job", "")) << "apostrophes are values";
    EXPECT_FALSE(s.IsAppDataRegistered("O'Neil's Job", "ABC12")) << "a row, but not of ABC12";

    // Another program: a second JobUsage row; registering again adds none; an empty short
    // path keeps the stored one.
    Sql(Catalog(), "UPDATE Job SET sDOSJobPath = 'C:\\SHORT' WHERE lJobID = " + id);
    project->SetDosJobPath("");
    ASSERT_TRUE(s.RegisterAppData(project, "ABC12"));
    ASSERT_TRUE(s.RegisterAppData(project, "ABC12"));
    EXPECT_EQ(Count("JobUsage", "lJobID = " + id), "2");
    EXPECT_EQ(Query(Catalog(), "SELECT sDOSJobPath FROM Job WHERE lJobID = " + id), "C:\\SHORT");
    EXPECT_TRUE(s.IsAppDataRegistered("O'Neil's Job", "ABC12"));

    // A failure after the Job row was written takes it back.
    Sql(Catalog(), "ALTER TABLE JobUsage RENAME TO JobUsageAway");
    project->JobName("Renamed");
    ui->Boxes().Expect("", vbOK);
    EXPECT_FALSE(s.RegisterAppData(project, "XYZ99"));
    ui->Boxes().VerifyAllShown();
    EXPECT_EQ(ui->Boxes().History().back().title, "Save Project");
    Sql(Catalog(), "ALTER TABLE JobUsageAway RENAME TO JobUsage");
    EXPECT_EQ(Query(Catalog(), "SELECT sJobName FROM Job WHERE lJobID = " + id), "O'Neil's Job");
}

TEST_F(OlderCatalogue, LookupsOpenTheCatalogueExclusively) {
    // While another program has the catalogue open, the older lookups cannot open it and
    // say so; the current library's shared lookups go ahead.
    for (bool older : {true, false}) {
        SCOPED_TRACE(older ? "older" : "current");
        if (!older) st->variant = ps::CurrentLibraryVariant();
        clsProjectDataServer& s = Saved("Held");
        auto other = db::OpenDatabase(Catalog(), false, true);
        const size_t shown = ui->Boxes().History().size();
        if (older) {
            ui->Boxes().Expect("file already in use", vbOK);
            EXPECT_FALSE(s.IsAppDataRegistered("Held", ""));
            ui->Boxes().VerifyAllShown();
            EXPECT_EQ(ui->Boxes().History().back().title, "Project Catalogue");
        } else {
            EXPECT_TRUE(s.IsAppDataRegistered("Held", ""));
            auto project = std::make_shared<ps::clsProject>(*st);
            project->JobName("Held");
            EXPECT_TRUE(s.GetDataFromJobTable(project));
            EXPECT_EQ(ui->Boxes().History().size(), shown) << "no box";
        }
        other->Close();
    }
}

TEST_F(OlderCatalogue, ProjectWhoseFolderWasDeleted) {
    clsProjectDataServer& s = Saved("Gone");
    const std::string folder = s.Project()->JobPath();
    const long id = s.Project()->JobID();
    ASSERT_TRUE(s.CloseCurrentProject());
    fs::remove_all(folder);
    auto project = std::make_shared<ps::clsProject>(*st);
    project->JobName("Gone");
    ui->Boxes().Expect(
        "Project not found.  Project folder does not exist." + ps::NewLines(0) + "[" + folder + "]",
        vbOK);
    EXPECT_FALSE(s.GetDataFromJobTable(project));
    ui->Boxes().VerifyAllShown();
    EXPECT_EQ(ui->Boxes().History().back().title, "Project Catalogue");
    EXPECT_EQ(project->JobID(), id);
    EXPECT_EQ(project->JobPath(), folder);
}

TEST_F(OlderCatalogue, ProjectLookupOfTheNameDialogIsSilent) {
    for (bool older : {true, false}) {
        SCOPED_TRACE(older ? "older" : "current");
        if (!older) st->variant = ps::CurrentLibraryVariant();
        clsProjectDataServer& s = pds ? *pds : StartServer();
        auto other = db::OpenDatabase(Catalog(), true, false);  // held exclusively
        ui->Boxes().Expect(db::kDatabaseInUseText, vbCancel);
        if (!older) ui->Boxes().Expect("", vbOK);
        bool found = true;
        EXPECT_FALSE(s.DoesProjectExist("Anything", found));
        EXPECT_FALSE(found);
        ui->Boxes().VerifyAllShown();
        EXPECT_EQ(ui->Boxes().History().back().title == "Project Catalogue", !older);
        other->Close();
    }
}

TEST_F(OlderCatalogue, DescriptorFlagsWithTheClassicConversion) {
    clsProjectDataServer& s = StartServer();
    const std::string file = base + "/FLAGS.K4J";
    struct Case {
        const char* value;
        bool olderReads;  // the older reader accepts it
        bool flag;        // the flag read (older; the current reader's where it accepts)
    };
    const Case cases[] = {
        {"True", true, true}, {"false", true, false}, {"1", true, true},  {"0", true, false},
        {"-1", true, true},   {"yes", false, false},  {"", false, false},
    };
    for (bool older : {true, false}) {
        st->variant = older ? OlderLibraryVariant(units, *st) : ps::CurrentLibraryVariant();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(older ? "older " : "current ") + "[" + c.value + "]");
            std::ofstream(file, std::ios::trunc)
                << "[QZT42 File 01]\r\nFileName=A.DAT\r\nArchiveFlag=" << c.value
                << "\r\nCreateMethod=2\r\n";
            std::vector<ps::FileSpecType> specs;
            const bool refused = older && !c.olderReads;
            if (refused) ui->Boxes().Expect("", vbOK);
            EXPECT_EQ(s.GetProjectFileSpecsFromK4JFile("QZT42", specs, file), !refused);
            ui->Boxes().VerifyAllShown();
            if (refused) {
                EXPECT_EQ(ui->Boxes().History().back().title, "Open Project");
                continue;
            }
            ASSERT_EQ(specs.size(), 1u);
            EXPECT_EQ(specs[0].bArchiveFlag, c.flag);
            EXPECT_EQ(specs[0].nCreateMethod, 2);
        }
    }
    // Section 03 missing between 01, 02 and 04: three counted, the third stays empty.
    st->variant = OlderLibraryVariant(units, *st);
    std::ofstream(file, std::ios::trunc) << "[QZT42 File 01]\r\nFileName=A\r\n"
                                            "[QZT42 File 02]\r\nFileName=B\r\n"
                                            "[QZT42 File 04]\r\nFileName=D\r\n";
    std::vector<ps::FileSpecType> specs;
    ASSERT_TRUE(s.GetProjectFileSpecsFromK4JFile("QZT42", specs, file));
    ASSERT_EQ(specs.size(), 3u);
    EXPECT_EQ(specs[1].sFileName, "B");
    EXPECT_EQ(specs[2].sFileName, "");
}

TEST_F(OlderCatalogue, DescriptorUnitOfMeasure) {
    clsProjectDataServer& s = StartServer();
    const std::string file = base + "/UNITS.K4J";
    const std::string head =
        "[Project]\r\nProject Name=Units\r\n[Properties]\r\nProject Number=1\r\n"
        "Project Date=\r\nContact Name=\r\nContact Type=\r\nSalesperson=\r\n"
        "Last Modified=\r\nProject Notes=\r\n";
    struct Case {
        const char* line;  // the UnitOfMeasure line, or none
        bool ok;
        int unit;
    };
    const Case cases[] = {
        {"", true, ps::nENGLISH},  // written by the current library: no such key
        {"UnitOfMeasure=\r\n", true, ps::nENGLISH},
        {"UnitOfMeasure=1\r\n", true, ps::nMETRIC},
        {"UnitOfMeasure=0\r\n", true, ps::nENGLISH},
        {"UnitOfMeasure=metric\r\n", false, ps::nMETRIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::ofstream(file, std::ios::trunc) << head << c.line;
        auto project = std::make_shared<ps::clsProject>(*st);
        project->ProjectUnitOfMeasure(ps::nMETRIC);
        if (!c.ok) ui->Boxes().Expect("Type mismatch", vbOK);
        EXPECT_EQ(s.GetProjectPropertiesFromK4JFile(project, file), c.ok);
        ui->Boxes().VerifyAllShown();
        if (!c.ok) {
            EXPECT_EQ(ui->Boxes().History().back().title, "Error Reading Project Properties");
        }
        EXPECT_EQ(project->ProjectUnitOfMeasure(), c.unit);
        EXPECT_EQ(project->JobNumber(), "1");
    }
}

TEST_F(OlderCatalogue, RetrieveListsProgramsByName) {
    clsProjectDataServer& s = Saved("Listed");
    const std::string work = s.Project()->WorkingJobPath();
    std::ofstream(work + "/QZT42A01.DAT", std::ios::binary) << "air system 1";
    s.AppDirty(true);
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    archive = base + "/Listed.K4A";
    ASSERT_EQ(s.ProjectArchive(archive), RETURN_OK);
    const auto before = Snapshot(work);
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
        d.FileName = archive;
        return true;
    });
    ui->OnModal("frmProject", [&](FormDriver& d) {
        EXPECT_EQ(d.ListContents("lstApps"),
                  std::vector<std::string>{"HVAC Design and Energy Analysis"});
        EXPECT_EQ(d.Text("txtMasterArchiveVersion"), "AR002");
        d.Click("cmdCancel");
    });
    EXPECT_EQ(pds->ProjectRetrieve(), RETURN_USER_CANCEL);
    EXPECT_EQ(Snapshot(work), before) << "Cancel leaves the work folder alone";
    for (const auto& e : fs::directory_iterator(work))
        EXPECT_NE(e.path().filename().string().rfind("~KZ", 0), 0u) << "no temporary descriptor";
}

TEST_F(OlderCatalogue, ArchiveOfAnUntitledProjectAsksFirst) {
    clsProjectDataServer& s = StartServer();
    // An untitled project must be saved first, even unchanged; Cancel ends it silently.
    ui->Boxes().Expect("Project 'Untitled' must be saved in order to archive its data." +
                           ps::NewLines(2) + "Save Changes to 'Untitled'?",
                       vbCancel);
    EXPECT_EQ(s.ProjectArchive(), RETURN_USER_CANCEL);
    ui->Boxes().VerifyAllShown();
    EXPECT_EQ(ui->Boxes().History().size(), 1u);
    EXPECT_EQ(ui->Boxes().History().back().title, "Archive Project");

    // A saved project whose archive cannot be written: the zip box, then the archive's
    // own; nothing is left under the name.
    Saved("Unwritten");
    const std::string dest = base + "/missing-folder/Unwritten.K4A";
    ui->Boxes().Expect("", vbOK).Expect("Error writing archive data.  Archive file not created.",
                                        vbOK);
    std::string name = dest;
    EXPECT_EQ(s.ProjectArchive(name), RETURN_ERROR);
    EXPECT_EQ(ui->Boxes().History()[1].title.rfind("Archive Error ", 0), 0u)
        << ui->Boxes().History()[1].title;
    EXPECT_FALSE(fs::exists(dest));
}

TEST_F(OlderCatalogue, NotesWithLineBreaksSurviveBothDescriptorForms) {
    // A raw line break in a value would end its line and let the rest pose as keys of the
    // descriptor; both the saved file and the archive's text keep it on one line.
    clsProjectDataServer& s = Saved("Notes");
    const std::string notes = "First line\r\n[Properties]\r\nUnitOfMeasure=abc";
    s.Project()->Notes(notes);
    s.Project()->ProjectUnitOfMeasure(ps::nMETRIC);
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    const std::string k4j = s.Project()->JobPath() + "/PROJECT.K4J";
    auto read = std::make_shared<ps::clsProject>(*st);
    ASSERT_TRUE(s.GetProjectPropertiesFromK4JFile(read, k4j));
    EXPECT_EQ(read->Notes(), notes);
    EXPECT_EQ(read->ProjectUnitOfMeasure(), ps::nMETRIC);

    std::string text;
    ASSERT_TRUE(s.CreateProjectK4JFileAsString(s.Project(), text));
    const std::string copy = base + "/ARCHIVED.K4J";
    std::ofstream(copy, std::ios::binary) << text;
    read = std::make_shared<ps::clsProject>(*st);
    ASSERT_TRUE(s.GetProjectPropertiesFromK4JFile(read, copy));
    EXPECT_EQ(read->Notes(), notes);
    EXPECT_EQ(read->ProjectUnitOfMeasure(), ps::nMETRIC);
}

TEST_F(OlderCatalogue, ExportAsksOnlyForAnUnsavedProject) {
    m44::testing::ScopedEnv config("XDG_CONFIG_HOME", base + "/config");
    clsProjectDataServer& s = Saved("Export");
    const std::string folder = s.Project()->JobPath();
    std::ofstream(folder + "/behaviour") << "ok";
    fs::create_directories(root + "/QZT32");
    // Saved, unchanged and registered: straight to the folder dialog, whose Cancel ends
    // it before the translator runs.
    int folderDialogs = 0;
    ui->OnModal("frmFolder", [&](FormDriver& d) {
        ++folderDialogs;
        d.Click("cmdCancel");
    });
    const size_t shown = ui->Boxes().History().size();
    EXPECT_EQ(ExportToPreviousVersion(s, M44_PS_TRANSLATOR), RETURN_USER_CANCEL);
    EXPECT_EQ(folderDialogs, 1);
    EXPECT_EQ(ui->Boxes().History().size(), shown) << "nothing asked";
    EXPECT_FALSE(fs::exists(folder + "/arguments")) << "the translator did not run";

    // Changed: the question first; OK saves and goes on to the folder dialog.
    s.Project()->JobNumber("E-2");
    s.Project()->ProjectDirty(true);
    ui->Boxes().Expect("Project 'Export' must be saved in order to export its data." +
                           ps::NewLines(2) + "Save changes to 'Export'?",
                       vbOK);
    EXPECT_EQ(ExportToPreviousVersion(s, M44_PS_TRANSLATOR), RETURN_USER_CANCEL);
    ui->Boxes().VerifyAllShown();
    EXPECT_EQ(ui->Boxes().History().back().title, "Save Changes");
    EXPECT_EQ(folderDialogs, 2);
    EXPECT_FALSE(s.Project()->ProjectDirty()) << "saved before the folder was asked for";
    EXPECT_EQ(Ini("Properties", "Project Number", folder + "/PROJECT.K4J"), "E-2");
}

}  // namespace
}  // namespace m44::ps1
