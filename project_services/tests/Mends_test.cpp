// Unsafe behaviours made sound: the deleted-file sync, Save As over another project, the
// untitled work folder, line breaks in descriptor values, link loops in the project
// search, and outside text in SQL.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/profile/ProfileFile.h"
#include "platform/win/TempFiles.h"
#include "project_services/modBrowse.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

// The temporary stream closes at the end of the statement, so the file is complete on return. An
// existing file is replaced.
void Touch(const std::string& path, const std::string& text = "x") { std::ofstream(path) << text; }

class Mends : public InstalledRoot {
  protected:
    // A saved project "Plant" that is the current project.
    clsProjectDataServer& SavedProject() {
        clsProjectDataServer& s = StartServer();
        folder = root + "/Projects/Plant";
        fs::create_directories(folder);
        std::string p = folder, n = "Plant";
        // EXPECT and not ASSERT, because ASSERT macros return without a value and this function
        // has to return a reference.
        EXPECT_EQ(s.ProjectSaveAs(p, n), RETURN_OK);
        return s;
    }
    // Empty until SavedProject has run, so a test must call that first.
    std::string folder;
};

TEST_F(Mends, DeletedFileSyncRemovesOnlyFilesTheProgramWrote) {
    clsProjectDataServer& s = SavedProject();
    const std::string work = s.Project()->WorkingJobPath();
    struct Case {
        const char* name;
        bool writtenByProgram;  // made in the work folder and saved, then deleted there
        // Expected outcome after the second save, which is the one that finds files missing from
        // the work folder.
        bool removed;
    };
    const Case cases[] = {
        {"QZT42A07.DAT", true, true},      // a deleted air system's file
        {"QZT42SPC.DAT", true, true},      // a deleted spaces file
        {"QZT42A08.DAT", false, false},    // same pattern, but put there by someone else
        {"QZT42ANOTE.DAT", false, false},  // shares the first six characters only
        {"QZT42A-notes.txt", false, false},
        {"QZT42X01.DAT", false, false},  // no configured name covers it
        {"OTHER01.DAT", false, false},   // another designation
    };
    for (const Case& c : cases)
        if (c.writtenByProgram) Touch(work + "/" + c.name);
    // Copies the two touched files into the project folder and so makes them files the program
    // wrote.
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    for (const Case& c : cases) {
        if (c.writtenByProgram) {
            EXPECT_TRUE(fs::exists(folder + "/" + c.name)) << c.name << " was saved";
            fs::remove(work + "/" + c.name);
        } else {
            // Placed straight in the project folder after the first save, so these never passed
            // through the work folder. QZT42A08.DAT looks just like QZT42A07.DAT, and only that
            // history tells them apart.
            Touch(folder + "/" + c.name);
        }
    }
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    // Both sides are true for a file that had to go and false for one that had to stay, so one
    // comparison covers the whole table.
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(folder + "/" + c.name), c.removed) << c.name;
    // The index is still in the work folder, so the sync has no reason to remove the saved one.
    EXPECT_TRUE(fs::exists(folder + "/QZT42INX.MDB"));
}

TEST_F(Mends, DeletedFileSyncDeletesNothingWhenAListingFails) {
    clsProjectDataServer& s = SavedProject();
    Touch(s.Project()->WorkingJobPath() + "/QZT42WAL.DAT");
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    const std::string work = s.Project()->WorkingJobPath();
    // This folder cannot be listed. If the failure were taken for an empty listing, every saved
    // file would seem deleted by the program and would be removed from the project.
    s.Project()->SetWorkingJobPath(base + "/no-such-work-folder");
    EXPECT_EQ(s.SyncDeletedProjectFiles(), RETURN_ERROR);
    EXPECT_TRUE(fs::exists(folder + "/QZT42WAL.DAT"));
    EXPECT_TRUE(fs::exists(folder + "/QZT42INX.MDB"));
    // The real path goes back in because the project is still open after the check.
    s.Project()->SetWorkingJobPath(work);
}

TEST_F(Mends, SaveAsNeverOverwritesAnotherProject) {
    clsProjectDataServer& s = SavedProject();
    ASSERT_TRUE(s.CloseCurrentProject());
    // Save As now starts from an untitled project, with Plant closed and present only as files and
    // a catalogue row.
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    for (const char* marker : {"Project.mdb", "PROJECT.K4J"}) {
        SCOPED_TRACE(marker);
        // The name is "Other P" in both rounds, unlike any saved project, so the refusal has to
        // come from the folder and not from a name clash.
        std::string p = folder, n = std::string("Other ") + marker[0];
        const std::string before = ReadText(folder + "/Project.mdb");
        if (std::string(marker) == "PROJECT.K4J") {
            // The second round uses a folder with a descriptor and no database, which shows that
            // either file alone is enough for a refusal.
            p = root + "/Projects/OnlyDescriptor";
            fs::create_directories(p);
            Touch(p + "/PROJECT.K4J", "[Project]\r\nProject Name=Someone Else\r\n");
        }
        ui->Boxes().Expect("Invalid Project Folder.  Folder is not empty.", vbOK);
        EXPECT_EQ(s.ProjectSaveAs(p, n), RETURN_ERROR);
        EXPECT_EQ(ReadText(folder + "/Project.mdb"), before);
        EXPECT_EQ(Query(folder + "/Project.mdb", "SELECT sJobName FROM Properties"), "Plant");
        EXPECT_EQ(s.Project()->JobName(), "Untitled") << "the current project stays";
    }
}

TEST_F(Mends, UntitledWorkFolderIsPrivateToUserAndProcess) {
    // A separate state and server are set up here instead of through StartServer, so the work
    // folder comes from PDSInitialize with this state alone.
    LibraryState own(ui->Host());
    own.retry = st->retry;
    clsProjectDataServer s(own);
    ASSERT_EQ(s.PDSInitialize(CodeFolder(), "QZT42", ""), RETURN_OK);
    const std::string work = s.Project()->WorkingJobPath();
    const std::string userTemp = win::UserTempFolder();
    // rfind from position 0 is a prefix test. The added slash stops a sibling folder whose name
    // merely begins the same way from matching.
    EXPECT_EQ(work.rfind(userTemp + "/", 0), 0u) << work;
    EXPECT_NE(work.find(std::to_string(::getpid())), std::string::npos)
        << "one folder per process: " << work;
    // The mask keeps the permission bits alone. Equality with owner_all means the owner has full
    // access and group and others have none.
    EXPECT_EQ(fs::status(userTemp).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::path(work).filename(), "~QZT42");
    std::string parent = fs::path(work).parent_path().string();
    s.ExitProgram();
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(Mends, LineBreaksInValuesCannotAddKeysOrSections) {
    clsProjectDataServer& s = SavedProject();
    // Written as it stands, this text would open a second [Project] section with its own name and
    // version. It mixes CR LF with a bare LF so that both kinds of break are covered.
    const std::string notes =
        "First line\r\n[Project]\r\nProject Name=Intruder\nMaster Archive Version=AR999";
    s.Project()->Notes(notes);
    s.Project()->ContactName("Ann\r\n[XXXYY File 01]\r\nFileName=../../etc");
    s.Project()->ProjectDirty(true);
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    const std::string k4j = folder + "/PROJECT.K4J";
    EXPECT_EQ(profile::GetPrivateProfileString("Project", "Project Name", "", k4j), "Plant");
    EXPECT_EQ(profile::GetPrivateProfileString("Project", "Master Archive Version", "", k4j),
              "AR002");
    EXPECT_EQ(profile::GetPrivateProfileString("XXXYY File 01", "FileName", "", k4j),
              "Project.mdb");
    auto names = profile::GetPrivateProfileSectionNames(k4j);
    // A stray section header would show up as a second "Project" in this list even if the key
    // lookups above still found the right values.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Project"), 1);
    // A new object, so what it holds after the call can only have come from the descriptor.
    auto back = std::make_shared<clsProject>(*st);
    ASSERT_TRUE(s.GetProjectPropertiesFromK4JFile(back, k4j));
    // Equality with the original shows that the breaks are stored in a reversible form and not
    // dropped.
    EXPECT_EQ(back->Notes(), notes) << "the value reads back whole";
    EXPECT_EQ(back->JobName(), "Plant");
}

TEST_F(Mends, ProjectSearchDoesNotFollowLinkLoops) {
    StartServer();
    const std::string top = base + "/search";
    fs::create_directories(top + "/A/B");
    Touch(top + "/A/PROJECT.K4J", "[Project]\r\nProject Name=Found Me\r\n");
    // Followed blindly, this link would reach the same descriptor again as A/B/up/A, and the next
    // one as A/self, without end.
    fs::create_directory_symlink(top, top + "/A/B/up");  // leads back to the top
    fs::create_directory_symlink(top + "/A", top + "/A/self");
    ProjectSearchState state{true, "found me", top, "PROJECT.K4J"};
    // The list goes in with one blank entry and must come out with one, so the match takes the
    // blank's place. The name sought is in lower case, so case does not count.
    std::vector<FoundProject> list(1);
    EXPECT_GT(modBrowse::SearchForProjects(*st, state, list), 0);
    ASSERT_EQ(list.size(), 1u) << "each folder is searched once";
    EXPECT_EQ(list[0].Name, "Found Me");
    EXPECT_EQ(list[0].Path, top + "/A/");
}

TEST_F(Mends, OutsideTextInSqlIsOnlyEverAValue) {
    clsProjectDataServer& s = SavedProject();
    struct Case {
        const char* key;
        const char* value;
    };
    // The keys try a lone quote, a condition that is always true and a second statement. Pasted
    // into SQL text they would break or change the command; passed as values they read back
    // unchanged.
    for (Case c : {Case{"it's", "a'b"}, Case{"x' OR 'a'<>'b", "--"},
                   Case{"Key); DROP TABLE Job; --", "v"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.SetConfigValue(c.key, c.value), -1);
        std::string back;
        EXPECT_EQ(s.GetConfigValue(c.key, back), -1);
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(s.SetProjConfigValue("", c.key, c.value), -1);
        EXPECT_EQ(s.GetProjConfigValue(c.key, back), -1);
        EXPECT_EQ(back, c.value);
    }
    // Three different keys give three rows, so none was cut short or merged with another.
    EXPECT_EQ(Query(Catalog(), "SELECT COUNT(*) FROM Config WHERE sPdsg = 'QZT42'"), "3");
    // Starts as true so that the call has to write the answer. Its return value says that the
    // query ran, found says what it found.
    bool found = true;
    EXPECT_TRUE(s.DoesProjectExist("x' OR '1'='1", found));
    EXPECT_FALSE(found);
    long id = 0;
    std::string path;
    // Joined into a query, the quote would end the name and the dashes would hide the rest, which
    // would match Plant. As a value it matches nothing.
    EXPECT_FALSE(s.GetProjectInfo("Plant' --", id, path));
    EXPECT_EQ(Query(Catalog(), "SELECT COUNT(*) FROM Job"), "1");
}

}  // namespace
}  // namespace m44::ps::testing
