// Relocat10 on fixture catalogues of an installation laid out by the installer: the start-up
// checks, the merge of projects shared by users, the duplicate-name rule with its renames,
// a second run, and the runs that must stop with the installation left in per-user mode.
#include "tools/network_convert/Relocat10.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "install/Installer.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"
#include "platform/win/LockFile.h"
#include "platform/win/Process.h"
#include "project_services/clsProjects.h"
#include "tools/installer_common/tests/ToolTesting.h"

namespace m44::tools::relocat {
namespace {

// A native path gets "/" and a drive-style text gets "\", so the separator follows the kind of
// path. Empty text still gains one, and RemoveBackslash strips outer blanks before it looks for
// the trailing separator.
TEST(RelocatPaths, BackslashesAndDrives) {
    EXPECT_EQ(AddBackslash("C:"), "C:\\");
    EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
    EXPECT_EQ(AddBackslash(""), "\\");
    EXPECT_EQ(AddBackslash("/a/b"), "/a/b/");
    EXPECT_EQ(RemoveBackslash("  C:\\M44-K\\ "), "C:\\M44-K");
    EXPECT_EQ(RemoveBackslash("/a/b/"), "/a/b");
    // The drive letter E is mapped to a folder through the environment and Q is left unmapped, so
    // the DriveExists results below do not depend on the machine's own settings.
    ScopedEnv e("M44K_DRIVE_E", "/tmp");
    ScopedEnv q("M44K_DRIVE_Q", std::nullopt);
    EXPECT_TRUE(DriveExists("e:\\"));
    EXPECT_FALSE(DriveExists("Q:\\"));
    EXPECT_FALSE(DriveExists("1:\\"));
    // A missing folder yields a single blank, not an empty string. The same blank turns up in
    // sDOSJobPath in the merge tests below.
    EXPECT_EQ(GetShortPath("/no/such/folder"), " ");
    EXPECT_EQ(GetShortPath("/tmp/"), "/tmp");
}

class RelocatTest : public ::testing::Test {
  protected:
    // The flag is set here because a run on an installation without it ends at once with nothing
    // converted. The retry window is cut to 100 ms with 20 ms pauses so that a test with a locked
    // catalogue reaches its prompt quickly.
    void SetUp() override {
        InstallSuiteAt(root);
        fs::create_directories(dir.path() / "E");
        vovize = root / "Vovize";
        shared = (vovize / "Prjxy000.mdb").string();
        SetFlag(true);
        st.retry.window = std::chrono::milliseconds(100);
        st.retry.pause = std::chrono::milliseconds(20);
    }
    // Writes the flag straight into the configuration database. The database is closed again
    // before returning, so that the run under test can open it.
    void SetFlag(bool on) {
        auto d = db::OpenDatabase((root / "M44xycfg.mdb").string());
        d->Execute(std::string("UPDATE Config SET bUserIdRequired = ") + (on ? "True" : "False"));
        d->Close();
    }
    bool Flag() {
        auto d = db::OpenDatabase((root / "M44xycfg.mdb").string(), false, true);
        auto rs = d->OpenRecordset("SELECT bUserIdRequired FROM Config", db::dbOpenSnapshot);
        const bool v = rs->Get("bUserIdRequired").AsBool();
        rs->Close();
        d->Close();
        return v;
    }
    // A project folder with its descriptor (spelt as the installer's programs spell it)
    // and its database.
    std::string Project(const std::string& folderName, const std::string& name) {
        const fs::path f = dir.path() / "Projects" / folderName;
        fs::create_directories(f);
        WriteBytes(f / "PROJECT.K4J", "[Project]\r\nProject Name=" + name + "\r\n");
        const std::string data = install::DefaultDataDir();
        install::BuildDatabase(data + "/schema/Project.json", data, (f / "Project.mdb").string());
        auto d = db::OpenDatabase((f / "Project.mdb").string());
        // The name now stands in two places, the descriptor and the Properties table. A rename has
        // to change both, which is why the tests check each one.
        d->Execute("INSERT INTO Properties (sJobName) VALUES (?)", {db::Value(name)});
        d->Close();
        return f.string();
    }
    // A user's catalogue with (id, name, folder, designations) rows.
    struct Job {
        long id;
        std::string name, folder;
        std::vector<std::string> uses;
    };
    // Makes a user catalogue from the installed template, as the merge expects to find it.
    // copy_file throws when the target exists, so each file name can be used once per test; an
    // empty job list gives a catalogue with no rows.
    void Catalogue(const std::string& file, const std::vector<Job>& jobs) {
        const std::string path = (vovize / file).string();
        fs::copy_file(vovize / "Prjxy.ro", path);
        // The copy takes over the template's read-only permission, so write access has to be added
        // before the inserts.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        auto d = db::OpenDatabase(path);
        for (const Job& j : jobs) {
            d->Execute(
                "INSERT INTO Job (lJobID, sJobName, sJobPath, sDOSJobPath) VALUES (?,?,?,?)",
                {db::Value(j.id), db::Value(j.name), db::Value(j.folder), db::Value(j.folder)});
            // Each designation becomes one JobUsage row tied to the job by its id in this
            // catalogue, an id the merge replaces with that of the shared row.
            for (const std::string& u : j.uses)
                d->Execute("INSERT INTO JobUsage (lJobID, sPdsg) VALUES (?, ?)",
                           {db::Value(j.id), db::Value(u)});
        }
        d->Close();
    }
    // Reads the shared catalogue, so it must exist by then. Fields are joined with "|", for
    // example id 1 and name Office give "1|Office". Queries that can return several rows need an
    // ORDER BY, since the results are compared in order.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> out;
        auto d = db::OpenDatabase(shared, false, true);
        auto rs = d->OpenRecordset(sql, db::dbOpenSnapshot);
        while (!rs->Eof()) {
            std::string row;
            for (long i = 0; i < rs->Fields().Count(); ++i)
                row += (i ? "|" : "") + rs->Fields(i).Value().AsText();
            out.push_back(row);
            rs->MoveNext();
        }
        rs->Close();
        d->Close();
        return out;
    }
    // A missing descriptor or key gives the empty default, which differs from every name the tests
    // look for.
    std::string Descriptor(const std::string& folder) {
        return profile::GetPrivateProfileString("Project", "Project Name", "",
                                                fs::path(folder) / "PROJECT.K4J");
    }
    std::string Properties(const std::string& folder) {
        auto d = db::OpenDatabase(folder + "/Project.mdb", false, true);
        auto rs = d->OpenRecordset("SELECT sJobName FROM Properties", db::dbOpenSnapshot);
        const std::string v = rs->Get("sJobName").AsText();
        rs->Close();
        d->Close();
        return v;
    }
    // Builds a new Relocat10 for each run, so nothing kept in its members carries over to a second
    // run, while the library state is shared. The default program name gives box titles that start
    // with "Relocat10.".
    int Run(const std::string& commandLine = "/D:E") {
        Relocat10 r(st);
        return r.Main(commandLine);
    }
    // Expectations are queued before the run, in the order the boxes will appear, and match on
    // part of the text. The notice comes first in each run that goes on to convert.
    void ExpectNotice() { ui.Boxes().Expect("This configuration is no longer supported."); }

    TempDir dir;
    // Initialised from dir, so it has to stay below it. vovize stays empty until SetUp fills it.
    fs::path root = dir.path() / "M44-K", vovize;
    std::string shared;
    ScopedEnv rootEnv{"M44K_ROOT", (dir.path() / "M44-K").string()};
    ScopedEnv driveE{"M44K_DRIVE_E", (dir.path() / "E").string()};
    ScopedEnv noDriveQ{"M44K_DRIVE_Q", std::nullopt};
    forms::testing::FormTestHost ui;
    // Declared last because it takes the host of ui, and so that the environment settings above
    // are in place when it is built. Members are destroyed in reverse order, so it also goes
    // before them.
    ps::LibraryState st{ui.Host()};
};

TEST_F(RelocatTest, StartUpChecksEndTheRunWithTheirMessages) {
    ui.Boxes().Expect("missing required command line argument (M44 drive letter).");
    EXPECT_EQ(Run("/X:E"), 1);
    EXPECT_EQ(ui.Boxes().History().back().title, "Relocat10.modMain.Main");
    EXPECT_EQ(Run("/D:"), 1);  // no letter: no message
    EXPECT_EQ(Run("/D: E"), 1);
    ui.Boxes().Expect(
        "Cannot run conversion utility.  The drive specified does not exist.\r\n\r\n     Q:\\");
    // The switch and the letter are accepted in lower case, and the message shows the letter in
    // upper case as Q:\.
    EXPECT_EQ(Run("/d:q"), 1);
    EXPECT_EQ(ui.Boxes().History().back().title, "Relocat10.modMain.InitializeUtility");
    fs::remove(vovize / "Prjxy.ro");
    ui.Boxes().Expect("Required file does not exist.\r\n\r\n     " +
                      (vovize / "Prjxy.ro").string());
    EXPECT_EQ(Run(), 1);
    // With the root moved away the template is missing as well, yet the box names the folder: the
    // folder check comes before the file check.
    fs::rename(root, dir.path() / "moved");
    ui.Boxes().Expect("Required folder does not exist.\r\n\r\n     " + root.string());
    EXPECT_EQ(Run(), 1);
}

TEST_F(RelocatTest, SharedInstallationIsLeftAloneSilently) {
    SetFlag(false);
    Catalogue("Prjxy001.mdb", {{1, "Office", "/p/a", {"QZT42"}}});
    // Characters after the drive letter are ignored, so "/D:ECD" means drive E. Status 0 with no
    // box and no shared catalogue shows that the cleared flag ended the run before the notice,
    // although a user catalogue was there to merge.
    EXPECT_EQ(Run("/D:ECD"), 0);
    EXPECT_FALSE(fs::exists(shared));
    EXPECT_TRUE(ui.Boxes().History().empty());
}

TEST_F(RelocatTest, NoUserCatalogueMakesTheSharedOneAndClearsTheFlag) {
    ExpectNotice();
    ui.Boxes().Expect("Conversion to [All Data Shared] was successful.");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(fs::exists(shared));
    // There was no earlier shared catalogue, so there is nothing to back up.
    EXPECT_FALSE(fs::exists(shared + ".bk1"));
    // Made from the read-only template, yet writable like any catalogue.
    EXPECT_NE(fs::status(shared).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(Flag());
}

TEST_F(RelocatTest, OneProjectOfTwoUsersGivesOneRowAndTheirUsageRows) {
    const std::string a = Project("Office", "Office");
    Catalogue("Prjxy001.mdb", {{7, "Office", a, {"QZT42", "QZT43"}}, {8, "Empty", "/p/e", {}}});
    // Name and folder differ from the first user's only in case, so this is the same project. Its
    // id 3 maps to the shared id already given to the first user's id 7, and the first spelling is
    // kept.
    Catalogue("Prjxy002.mdb", {{3, "OFFICE", UCase(a), {"QZT42", "QZT44"}}});
    Catalogue("Prjxy003.mdb", {});
    ExpectNotice();
    ui.Boxes().Expect("was successful.");
    EXPECT_EQ(Run(), 0);
    // Shared ids are handed out afresh: 7 becomes 1 and 8 becomes 2. The short path is worked out
    // again during the merge, so "/p/e", which does not exist, ends up as a blank even though the
    // user catalogue held the path.
    EXPECT_EQ(Rows("SELECT lJobID, sJobName, sJobPath, sDOSJobPath FROM Job ORDER BY lJobID"),
              (std::vector<std::string>{"1|Office|" + a + "|" + a, "2|Empty|/p/e| "}));
    // QZT42 is used by both users but entered once, so four usage rows become three. The project
    // named Empty has no designations and adds none.
    EXPECT_EQ(Rows("SELECT lJobID, sPdsg FROM JobUsage ORDER BY sPdsg"),
              (std::vector<std::string>{"1|QZT42", "1|QZT43", "1|QZT44"}));
    EXPECT_EQ(Descriptor(a), "Office");
    EXPECT_FALSE(Flag());
}

TEST_F(RelocatTest, SameNameInTwoFoldersRenamesTheLaterProjectEverywhere) {
    const std::string a = Project("A", "Office"), b = Project("B", "Office"),
                      c = Project("C", "Office");
    // Catalogue order by id: 009, then 00A, then 010.
    Catalogue("Prjxy010.mdb", {{1, "Office", c, {"QZT42"}}});
    Catalogue("Prjxy00A.mdb", {{1, "Office", b, {"QZT42"}}});
    // Created last and spelt in lower case, yet merged first. Its project therefore keeps the
    // plain name and gets id 1 in place of 5, which shows that neither creation order nor file
    // name case matters.
    Catalogue("prjxy009.mdb", {{5, "Office", a, {"QZT42"}}});
    ExpectNotice();
    ui.Boxes()
        .Expect(
            "a duplicate project name was found.  The original project name and location are "
            "shown below.\r\n\r\n\tOrig Name:  Office\r\n\tLocation:  " +
            b +
            "\r\n\r\nThis project has been renamed as follows.  Please make a note of this "
            "change.\r\n\r\n\tNew Name:  Office(1)\r\n\tLocation:  " +
            b)
        .Expect("New Name:  Office(2)")
        .Expect("was successful.");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Rows("SELECT lJobID, sJobName, sJobPath FROM Job ORDER BY lJobID"),
              (std::vector<std::string>{"1|Office|" + a, "2|Office(1)|" + b, "3|Office(2)|" + c}));
    EXPECT_EQ(Descriptor(a), "Office");
    EXPECT_EQ(Descriptor(b), "Office(1)");
    EXPECT_EQ(Properties(b), "Office(1)");
    EXPECT_EQ(Descriptor(c), "Office(2)");
    EXPECT_EQ(Properties(c), "Office(2)");
    // Box 0 is the notice, so box 1 is the first rename message. It carries the program title,
    // unlike the error boxes, which name a routine.
    EXPECT_EQ(ui.Boxes().History()[1].title, "KVZNetConvert");
    // The project services list every project from the shared catalogue now.
    ps::clsProjects projects(st);
    projects.ProjectDb(shared);
    std::vector<std::vector<std::string>> listed;
    ASSERT_EQ(projects.GetProjects(listed, "QZT42"), ps::RETURN_OK);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], (std::vector<std::string>{"Office", "1", a, ""}));
    EXPECT_EQ(listed[1], (std::vector<std::string>{"Office(1)", "2", b, ""}));
    EXPECT_EQ(listed[2], (std::vector<std::string>{"Office(2)", "3", c, ""}));

    // A second run (the flag set again) backs up, finds every project under its name and
    // folder, and adds nothing.
    SetFlag(true);
    // All columns are captured before the second run, so a changed value would show up as well as
    // an added row.
    const auto jobs = Rows("SELECT * FROM Job ORDER BY lJobID");
    const auto usage = Rows("SELECT * FROM JobUsage ORDER BY lJobID");
    ExpectNotice();
    ui.Boxes().Expect("was successful.");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(fs::exists(shared + ".bk1"));
    EXPECT_EQ(Rows("SELECT * FROM Job ORDER BY lJobID"), jobs);
    EXPECT_EQ(Rows("SELECT * FROM JobUsage ORDER BY lJobID"), usage);
    SetFlag(true);
    ExpectNotice();
    ui.Boxes().Expect("was successful.");
    EXPECT_EQ(Run(), 0);
    // The .bk1 name was taken by the previous run, so this backup gets the next number and the
    // earlier one is kept.
    EXPECT_TRUE(fs::exists(shared + ".bk2"));
}

TEST_F(RelocatTest, ProjectWhoseFolderIsGoneIsEnteredAndTheMergeGoesOn) {
    const std::string a = Project("A", "Office");
    const std::string gone = (dir.path() / "Projects" / "Gone").string();
    // Both jobs sit in one catalogue, so the duplicate-name rule applies within a single user's
    // projects too. The first has no designations, which keeps it out of the inner join checked
    // below.
    Catalogue("Prjxy001.mdb", {{1, "Office", a, {}}, {2, "Office", gone, {"QZT42"}}});
    ExpectNotice();
    // The rename tries the descriptor and then the project database. Each failure is reported in
    // its own box, but neither stops the merge, and the new name is still entered in the shared
    // catalogue.
    ui.Boxes()
        .Expect("Cannot update project name in project file because project file does not exist.")
        .Expect(
            "Cannot update project name in project database file because project file does "
            "not exist.")
        .Expect("New Name:  Office(1)")
        .Expect("was successful.");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Rows("SELECT sJobName, sDOSJobPath, sPdsg FROM Job INNER JOIN JobUsage ON "
                   "Job.lJobID = JobUsage.lJobID"),
              std::vector<std::string>{"Office(1)| |QZT42"});
}

TEST_F(RelocatTest, LockedProjectStopsTheMergeBeforeAnythingIsRenamed) {
    const std::string a = Project("A", "Office"), b = Project("B", "Office");
    Catalogue("Prjxy001.mdb", {{1, "Office", a, {"QZT42"}}});
    Catalogue("Prjxy002.mdb", {{1, "Office", b, {"QZT42"}}});
    win::LockFile held;
    // Holding this lock file in the project folder is what makes project B count as open in
    // another program.
    ASSERT_EQ(held.Acquire(b + "/~QZT42.PLF", "user"), win::LockFile::Outcome::Acquired);
    ExpectNotice();
    ui.Boxes()
        .Expect("is open in another program")
        .Expect("Error updating Job table in shared Prjxy database.")
        .Expect("Conversion to [All Data Shared] failed.  Please contact Wejzon for assistance.");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(ui.Boxes().History()[2].title, "Relocat10.modMain.DoMerge");
    // The flag is cleared after a complete merge, not before, so a failed run leaves the
    // installation in per-user mode and the conversion can be started again.
    EXPECT_TRUE(Flag());
    EXPECT_EQ(Descriptor(b), "Office");
    EXPECT_EQ(Properties(b), "Office");
    // Project A was entered before the lock on B was met, and its row stays. The next run has to
    // recognise it instead of adding it twice.
    EXPECT_EQ(Rows("SELECT sJobName FROM Job"), std::vector<std::string>{"Office"});

    // Once the project is closed, a second run completes the merge.
    held.Release();
    ExpectNotice();
    ui.Boxes().Expect("New Name:  Office(1)").Expect("was successful.");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Rows("SELECT sJobName FROM Job ORDER BY lJobID"),
              (std::vector<std::string>{"Office", "Office(1)"}));
    // One row for each project: A's usage row from the failed run was not entered a second time.
    EXPECT_EQ(Rows("SELECT count(*) FROM JobUsage"), std::vector<std::string>{"2"});
    EXPECT_EQ(Descriptor(b), "Office(1)");
    EXPECT_FALSE(Flag());
}

TEST_F(RelocatTest, CatalogueHeldOpenStopsWithTheFlagSet) {
    const std::string a = Project("A", "Office"), b = Project("B", "Office");
    Catalogue("Prjxy001.mdb", {{1, "Office", a, {"QZT42"}}});
    Catalogue("Prjxy002.mdb", {{1, "Office", b, {"QZT42"}}});
    // Opened for exclusive use, so the merge cannot open the second catalogue. It retries until
    // the short window set in SetUp runs out, then asks, and the queued Cancel answer makes it
    // give up.
    auto other = db::OpenDatabase((vovize / "Prjxy002.mdb").string(), true, false);
    ExpectNotice();
    ui.Boxes()
        .Expect("Database currently in use.  Try Again?", vbCancel)
        .Expect("Error opening user Prjxy database.\r\n\r\n" + (vovize / "Prjxy002.mdb").string())
        .Expect("failed.");
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(Flag());
    EXPECT_EQ(Descriptor(b), "Office");
    other->Close();
    ExpectNotice();
    ui.Boxes().Expect("New Name:  Office(1)").Expect("was successful.");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Rows("SELECT count(*) FROM Job"), std::vector<std::string>{"2"});
}

// Runs the built program as a separate process, which also covers main and the way it passes on
// the command line and exit status.
TEST(RelocatProgram, RunsWithoutADisplay) {
    HeadlessInstall suite;
    const fs::path& root = suite.root;
    const std::string exe = M44_RELOCAT10;
    EXPECT_EQ(win::RunAndWait({exe, "/D:E"}, {}), 0);  // already shared
    EXPECT_EQ(win::RunAndWait({exe}, {}), 1);
    auto d = db::OpenDatabase((root / "M44xycfg.mdb").string());
    d->Execute("UPDATE Config SET bUserIdRequired = True");
    d->Close();
    EXPECT_EQ(win::RunAndWait({exe, "/D:E"}, {}), 0);
    // Status 0 is also returned when there is nothing to do, so the new shared catalogue is the
    // proof that this run really converted.
    EXPECT_TRUE(fs::exists(root / "Vovize" / "Prjxy000.mdb"));
}

}  // namespace
}  // namespace m44::tools::relocat
