// New projects and their work folders when something is in the way, the command line's
// options, and saving without a project.
#include <filesystem>
#include <fstream>

#include "platform/db/Engine.h"
#include "project_services/clsStartupManager.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

struct NewProjectCase {
    const char* name;
    std::function<void(LibraryState&, const std::string& root, const std::string& temp)> breakIt;
    const char* message;
    const char* then = nullptr;  // a second box that follows
};

class NewProjectFailure : public InstalledRoot,
                          public ::testing::WithParamInterface<NewProjectCase> {};

TEST_P(NewProjectFailure, ReportsOnceAndKeepsNoHalfProject) {
    clsProjectDataServer& s = StartServer();
    const std::string temp = base + "/wintemp";
    ASSERT_TRUE(s.CloseCurrentProject());
    GetParam().breakIt(*st, root, temp);
    ui->Boxes().Expect(GetParam().message, vbOK);
    if (GetParam().then) ui->Boxes().Expect(GetParam().then, vbOK);
    EXPECT_EQ(s.ProjectNew(), RETURN_ERROR);
    EXPECT_FALSE(s.Project());
}

INSTANTIATE_TEST_SUITE_P(
    WorkArea, NewProjectFailure,
    ::testing::Values(
        NewProjectCase{"TempPathTooLong",
                       [](LibraryState& st, auto&, auto&) { st.maxTempPathLength = 5; },
                       "ERROR - Could not create the new project work area because the Windows "
                       "Temp path was too long."},
        NewProjectCase{"FileNamedLikeTheWorkFolder",
                       [](LibraryState&, auto&, const std::string& temp) {
                           std::ofstream(temp + "/~QZT42") << "x";
                       },
                       "A file with the same name as the work folder already exists:  \r["},
        NewProjectCase{"TemplateMissing",
                       [](LibraryState&, const std::string& root, auto&) {
                           fs::remove(root + "/QZT42/Code/QZT42INX.RO");
                       },
                       "Error:  The following application file is missing.",
                       "Error creating application file(s) in project work area."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledRoot, LeftoverWorkFolderIsEmptiedNotReused) {
    clsProjectDataServer& s = StartServer();
    const std::string work = s.Project()->WorkingJobPath();
    std::ofstream(work + "/QZT42SPC.DAT") << "from a crash";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    EXPECT_EQ(s.Project()->WorkingJobPath(), work);
    EXPECT_FALSE(fs::exists(work + "/QZT42SPC.DAT"));
    EXPECT_TRUE(fs::exists(work + "/QZT42INX.MDB"));
}

// A program killed while it changed the index of a saved project's work folder leaves that
// copy's journal there. The next open copies the saved index in afresh: the old copy's
// journal must go with the old copy, or SQLite plays it back onto the fresh one and the
// project opens with pages of two indexes.
TEST_F(InstalledRoot, AWorkCopysJournalGoesWithItAtTheNextOpen) {
    clsProjectDataServer& s = StartServer();
    ui->Boxes().AcceptUnscripted(false);
    const std::string inx = s.Project()->WorkingJobPath() + "/QZT42INX.MDB";
    Sql(inx, "CREATE TABLE Saved (v TEXT); INSERT INTO Saved VALUES ('as saved')");
    const std::string folder = SaveAsNew(s, "Killed");
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ASSERT_EQ(s.ProjectOpen("Killed"), RETURN_OK);
    const std::string work = s.Project()->WorkingJobPath();
    ASSERT_EQ(work.rfind(folder, 0), 0u) << "a saved project's work folder is in its folder";
    // Two changes of the work copy, the second cut short: its journal holds the pages as the
    // first left them.
    Sql(work + "/QZT42INX.MDB", "INSERT INTO Saved VALUES ('first change')");
    KillWhileWriting(work + "/QZT42INX.MDB",
                     "DELETE FROM Saved; CREATE TABLE Cut (x BLOB); "
                     "INSERT INTO Cut VALUES (zeroblob(300000));");
    ASSERT_TRUE(fs::exists(work + "/QZT42INX.MDB-journal"));
    pds.reset();  // the killed program's own end: nothing closed
    clsProjectDataServer& next = StartServer();
    ASSERT_EQ(next.ProjectOpen("Killed"), RETURN_OK);
    const std::string reopened = next.Project()->WorkingJobPath() + "/QZT42INX.MDB";
    EXPECT_EQ(Query(reopened, "SELECT group_concat(v, ', ') FROM Saved"), "as saved");
    EXPECT_EQ(Query(reopened, "PRAGMA integrity_check"), "ok");
}

TEST_F(InstalledRoot, SaveWithoutProject) {
    clsProjectDataServer& s = StartServer();
    ASSERT_TRUE(s.CloseCurrentProject());
    ui->Boxes().Expect("There is no current project to save.", vbOK);
    EXPECT_EQ(s.ProjectSave(), RETURN_ERROR);
    ASSERT_TRUE(s.Project());
    EXPECT_EQ(s.Project()->JobName(), "Untitled");
}

// A program with tags needs its application database: without the file the start-up
// fails with its message; with it the server starts and holds it open.
TEST_F(InstalledRoot, TagProgramNeedsItsApplicationDatabase) {
    Sql(root + "/M44xycfg.mdb", "INSERT INTO Installed VALUES ('TGB10', 'Tags Only', 1.0, 4)");
    const std::string code = root + "/TGB10/Code";
    std::filesystem::create_directories(code);
    for (bool present : {false, true}) {
        if (present) db::CreateDatabase(code + "/TGB10App.mdb")->Close();
        pds.reset();
        pds = std::make_unique<clsProjectDataServer>(*st);
        if (!present) ui->Boxes().Expect("Couldn't open Application database: [" + code, vbOK);
        EXPECT_EQ(pds->PDSInitialize(code, "TGB10", ""), present ? RETURN_OK : RETURN_ERROR);
        EXPECT_EQ(static_cast<bool>(pds->AppDB()), present);
        EXPECT_EQ(st->gPDS, present ? pds.get() : nullptr);
    }
}

// A new project folder's path must fit its catalogue field: 236 characters pass, 237 not.
TEST_F(InstalledRoot, SaveAsFolderPathLimit) {
    clsProjectDataServer& s = StartServer();
    struct Case {
        size_t length;
        eProjectReturnCode expected;
    };
    int n = 0;
    for (Case c : {Case{237, RETURN_ERROR}, Case{236, RETURN_OK}}) {
        std::string folder = base + "/" + std::to_string(n++);
        ASSERT_LT(folder.size() + 1, c.length);
        folder += "/" + std::string(c.length - folder.size() - 1, 'p');
        ASSERT_EQ(folder.size(), c.length);
        std::filesystem::create_directories(folder);
        std::string path = folder, name = "Long" + std::to_string(c.length);
        if (c.expected != RETURN_OK)
            ui->Boxes().Expect("Invalid project path.  The path is too long.", vbOK);
        EXPECT_EQ(s.ProjectSaveAs(path, name), c.expected) << c.length;
    }
    EXPECT_EQ(s.Project()->JobName(), "Long236");
}

TEST_F(InstalledRoot, CommandLineOptions) {
    struct Case {
        const char* line;
        int brand;
        const char* user;
        bool ok;
    };
    const Case cases[] = {
        {"", TARVEK, "", true},
        {"no options at all", TARVEK, "", true},
        {"/B:[vesko] /U:user7", VESKO, "user7", true},
        {"/b:KULLAR /B:VESKO", KULLAR, "", true},  // the first brand wins
        {"/U:a /U:b", TARVEK, "b", true},          // the last user wins
        {"/B: /U:x", TARVEK, "x", true},           // an empty value is ignored
        {"/X:anything /B:orneva", ORNEVA, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clsStartupManager m(*st);
        ASSERT_TRUE(m.SetPdsg("QZT42"));
        EXPECT_EQ(m.ParseCommandLine(c.line), c.ok);
        EXPECT_TRUE(m.SetBrandAndLogo(""));
        EXPECT_EQ(m.Brand(), c.brand);
        EXPECT_EQ(m.NetworkUserID(), c.user);
    }
    // A /P option replaces the program folder, and its check counts even when the folder
    // passed by the program would have passed.
    clsStartupManager m(*st);
    ASSERT_TRUE(m.SetPdsg("QZT42"));
    ui->Boxes().Expect(
        "Invalid Application Path.  Path does not exist.  [" + base + "/Other/QZT42/Code]", vbOK);
    EXPECT_FALSE(m.ParseCommandLine("/P:[" + base + "/Other/QZT42/Code]"));
    EXPECT_TRUE(m.SetPaths(CodeFolder())) << "only the first folder counts";
}

}  // namespace
}  // namespace m44::ps::testing
