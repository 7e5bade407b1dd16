// Setmend on an installation laid out by the installer: the command line, the search with
// its window, the refresh of a healthy database, the repair of a damaged one, the rebuild
// of an unreadable one, and the program run without a display.
#include "tools/config_repair/Setmend.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "install/Installer.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/testing/Damage.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/win/Process.h"
#include "tools/installer_common/tests/ToolTesting.h"

namespace m44::tools::setmend {
namespace {

TEST(SetmendCommandLine, OptionsAreFoundAsPlainCaseSensitiveText) {
    struct Case {
        const char* line;
        bool commandLineMode;
        char drive;
        const char* pdsg;
        long error;
        const char* errorText;
    };
    const Case cases[] = {
        {"", false, 'C', "", 0, ""},
        {"/d:E", false, 'C', "", 0, ""},  // lower-case d is not the option
        {"/D:e", true, 'E', "", 0, ""},
        {"x /D:E y", true, 'E', "", 0, ""},
        {"/D:1", true, 'C', "", 32000, "Invalid drive letter \"1\""},
        {"/D:", true, 'C', "", 32000, "Invalid drive letter \"\""},
        {"/D:E /PDSG:QZT4", true, 'E', "", 32001, "Invalid PDSG \"QZT4\""},
        {"/D:E /PDSG:QZT42", true, 'E', "QZT42", 0, ""},
        {"/PDSG:QZT42 /D:E", true, 'E', "QZT42", 0, ""},
        {"/D:E /PDSG:QZT42xyz", true, 'E', "QZT42", 0, ""},
        {"/PDSG:QZT42", false, 'C', "", 0, ""},  // ignored without /D:
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Options o = ParseCommandLine(c.line);
        EXPECT_EQ(o.commandLineMode, c.commandLineMode);
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(o.errorText, c.errorText);
        if (!c.error) {
            EXPECT_EQ(o.drive, c.drive);
            EXPECT_EQ(o.pdsg, c.pdsg);
        }
    }
}

TEST(SetmendList, VersionTextsAndProgramLines) {
    EXPECT_EQ(VersionText(4.2), "4.2x");
    EXPECT_EQ(VersionText(0.5), "0.5x");
    EXPECT_EQ(VersionText(12), "12.0x");
    EXPECT_EQ(LeadingNumber("21"), 21);
    EXPECT_EQ(LeadingNumber("1A"), 1);
    EXPECT_EQ(LeadingNumber("A1"), 0);
    EXPECT_TRUE(IsLibraryDesignation("kvz21"));
    EXPECT_FALSE(IsLibraryDesignation("QZT42"));
    // "v. " starts at column 38 (index 37) for names of up to 35 characters; a longer name
    // keeps one blank instead of making the search fail.
    for (size_t len : {1u, 20u, 34u, 35u}) {
        const std::string line = ProgramLine({"QZT42", std::string(len, 'N'), "4.2x"});
        EXPECT_EQ(line.find("v. 4.2x"), 37u) << len;
    }
    EXPECT_EQ(ProgramLine({"QZT42", std::string(36, 'N'), "4.2x"}),
              "  " + std::string(36, 'N') + " v. 4.2x");
    EXPECT_EQ(ProgramLine({"QZT42", std::string(50, 'N'), "4.2x"}),
              "  " + std::string(50, 'N') + " v. 4.2x");
}

class SetmendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = dir.path() / "M44-K";
        fs::create_directories(dir.path() / "E");
        fs::create_directories(bin);
        InstallSuiteAt(root);
        BuildDefaultDatabase(install::DefaultDataDir(), (bin / "M44deflt.mdb").string());
        config = (root / "M44xycfg.mdb").string();
    }
    // A program of the default database and, when `install` is set, its files on disk.
    void AddProgram(const std::string& pdsg, const std::string& name, double version,
                    const std::vector<std::string>& files, bool install = true) {
        auto d = db::OpenDatabase((bin / "M44deflt.mdb").string());
        d->Execute("INSERT INTO Installed (sPdsg, sName, fVersion, nDataStyle) VALUES (?, ?, ?, 1)",
                   {db::Value(pdsg), db::Value(name), db::Value(version)});
        for (const std::string& f : files)
            d->Execute("INSERT INTO ProgSpecification (sPdsg, sFileName) VALUES (?, ?)",
                       {db::Value(pdsg), db::Value(f)});
        d->Close();
        fs::create_directories(root / pdsg / "Code");
        if (install)
            for (const std::string& f : files) WriteBytes(root / pdsg / "Code" / f, "x");
    }
    std::vector<std::string> Column(const std::string& sql, const std::string& path) {
        std::vector<std::string> out;
        auto d = db::OpenDatabase(path, false, true);
        auto rs = d->OpenRecordset(sql, db::dbOpenSnapshot);
        while (!rs->Eof()) {
            out.push_back(rs->Fields(0L).Value().AsText());
            rs->MoveNext();
        }
        rs->Close();
        d->Close();
        return out;
    }
    void Exec(const std::string& sql, const std::vector<db::Value>& params = {}) {
        auto d = db::OpenDatabase(config);
        d->Execute(sql, params);
        d->Close();
    }

    TempDir dir;
    fs::path root, bin = dir.path() / "bin";
    std::string config;
    ScopedEnv rootEnv{"M44K_ROOT", (dir.path() / "M44-K").string()};
    ScopedEnv driveC{"M44K_DRIVE_C", dir.path().string()};
    ScopedEnv driveE{"M44K_DRIVE_E", (dir.path() / "E").string()};
    ScopedEnv noDriveQ{"M44K_DRIVE_Q", std::nullopt};
    forms::testing::FormTestHost ui;
};

TEST_F(SetmendTest, WindowListsTheProgramsFoundAndTheHighestLibraryOnly) {
    AddProgram("KVZ21", "Project Services 2.1", 2.1, {"KVZ21.DLL"});
    AddProgram("KVZ10", "Project Services 1.0", 1.0, {"KVZ10.DLL"});
    AddProgram("ABC10", "Folder without files", 1.0, {"ABC10.EXE"}, false);
    AddProgram("LNG10", std::string(40, 'L'), 3.0, {"lng10.exe"});
    AddProgram("NOF10", "Not installed", 1.0, {"NOF10.EXE"});
    fs::remove_all(root / "NOF10");
    Setmend app(ui.Host(), bin.string());
    app.OpenDefault();
    Form1 form(ui.Host(), app);
    form.Show();
    forms::testing::FormDriver d(form);
    EXPECT_EQ(form.Caption().rfind("M44XYCFG Database Repair Utility (v1.0.6 - ", 0), 0u);
    EXPECT_EQ(d.Caption("Label1"),
              "The following programs have been located on drive C: and can be repaired:\r\n"
              "\r\n  HVAC Design and Energy Analysis    v. 4.2x"
              "\r\n  Project Services 2.1               v. 2.1x"
              "\r\n  " +
                  std::string(40, 'L') + " v. 3.0x");
    EXPECT_TRUE(d.Enabled("cmdRepair"));
    ASSERT_EQ(app.RepairList.size(), 4u);
    EXPECT_EQ(app.RepairList[1].sPDSG, "KVZ21");
    EXPECT_EQ(app.RepairList[3].sPDSG, "XXXYY");

    // A drive without the installation finds nothing; a lower-case letter is upper-cased.
    ui.Boxes().Expect("An error occurred searching drive Q: \r\nError 68 ");
    d.EnterText("Text1", "q");
    EXPECT_EQ(d.Text("Text1"), "Q");
    EXPECT_EQ(app.driveLetter, 'Q');
    EXPECT_FALSE(d.Enabled("cmdRepair"));
    EXPECT_EQ(d.Caption("Label1"), "Working...");
    d.EnterText("Text1", "e");
    EXPECT_EQ(app.driveLetter, 'E');
    EXPECT_TRUE(d.Enabled("cmdRepair"));
    ui.Boxes().Expect("Repair Complete.");
    d.Click("cmdRepair");
    EXPECT_EQ(Column("SELECT sPdsg FROM Installed ORDER BY sPdsg", config),
              (std::vector<std::string>{"KVZ21", "LNG10", "QZT42"}));
    EXPECT_TRUE(form.IsLoaded());  // the window stays open after a repair
    fs::remove(root / "QZT42" / "Code" / "QZT42INX.RO");
    fs::remove(root / "KVZ21" / "Code" / "KVZ21.DLL");
    fs::remove(root / "KVZ10" / "Code" / "KVZ10.DLL");
    fs::remove(root / "LNG10" / "Code" / "lng10.exe");
    app.FindInstalledPrograms("");
    EXPECT_EQ(d.Caption("Label1"), "No Quorlink/M44 programs were found on this drive!");
    EXPECT_FALSE(d.Enabled("cmdRepair"));
    EXPECT_EQ(app.RepairList.size(), 1u);  // "XXXYY" alone
    d.Click("cmdCancel");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(app.defaultDb);
}

TEST_F(SetmendTest, RepairRefreshesTheFoundProgramsRowsOfAHealthyDatabase) {
    Exec("UPDATE Installed SET sName = 'Changed'");
    Exec("DELETE FROM ProgSpecification");
    Exec("INSERT INTO ProgSpecification (sPdsg, sFileName) VALUES ('ZZZ99', 'KEEP.EXE')");
    Exec("DELETE FROM DataSpecification WHERE sPdsg = 'XXXYY'");
    Exec("INSERT INTO UserRegistration (sNetworkUserID, sM44UserID) VALUES ('alice', '001')");
    Setmend app(ui.Host(), bin.string());
    EXPECT_EQ(app.Main("/D:E", [](Setmend&) { FAIL() << "no window in command-line mode"; }), 0);
    EXPECT_EQ(Column("SELECT sName FROM Installed", config),
              std::vector<std::string>{"HVAC Design and Energy Analysis"});
    EXPECT_EQ(Column("SELECT sFileName FROM ProgSpecification ORDER BY sFileName", config),
              (std::vector<std::string>{"KEEP.EXE", "QZT42INX.RO"}));
    EXPECT_EQ(Column("SELECT sFileName FROM DataSpecification WHERE sPdsg = 'XXXYY'", config),
              std::vector<std::string>{"Project.mdb"});
    EXPECT_EQ(Column("SELECT sNetworkUserID FROM UserRegistration", config),
              std::vector<std::string>{"alice"});
    EXPECT_TRUE(ui.Boxes().History().empty());
}

TEST_F(SetmendTest, OneDesignationInCommandLineMode) {
    Exec("DELETE FROM DataSpecification");
    Setmend app(ui.Host(), bin.string());
    EXPECT_EQ(app.Main("/D:E /PDSG:QZT42", {}), 0);
    // Only QZT42 was refreshed: "XXXYY" is added only when all programs are searched.
    EXPECT_EQ(Column("SELECT DISTINCT sPdsg FROM DataSpecification", config),
              std::vector<std::string>{"QZT42"});
    // The designation is compared case-sensitively: nothing found, nothing repaired.
    Exec("DELETE FROM DataSpecification");
    Setmend again(ui.Host(), bin.string());
    EXPECT_EQ(again.Main("/D:E /PDSG:qzt42", {}), 1);
    EXPECT_TRUE(Column("SELECT sPdsg FROM DataSpecification", config).empty());
    EXPECT_TRUE(ui.Boxes().History().empty());
}

TEST_F(SetmendTest, FatalErrorsOfTheCommandLineAndTheDefaultDatabase) {
    ui.Boxes().Expect("Fatal Error 32000 loading data: Invalid drive letter \"1\"");
    Setmend a(ui.Host(), bin.string());
    EXPECT_EQ(a.Main("/D:1", {}), 1);
    ui.Boxes().Expect("Fatal Error 32001 loading data: Invalid PDSG \"QZT4\"");
    Setmend b(ui.Host(), bin.string());
    EXPECT_EQ(b.Main("/D:E /PDSG:QZT4", {}), 1);
    // The default database is held exclusively: a second copy of the program stops.
    Setmend first(ui.Host(), bin.string());
    first.OpenDefault();
    ui.Boxes().Expect("Fatal Error 3356 loading data: ");
    Setmend second(ui.Host(), bin.string());
    EXPECT_EQ(second.Main("/D:E", {}), 1);
    EXPECT_EQ(ui.Boxes().History().back().title, "Setmend");
}

TEST_F(SetmendTest, DamagedIndexIsMendedWithoutAQuestion) {
    db::testing::DamageIndexesOf(config, "Installed");
    ASSERT_FALSE(db::QuickCheckDatabase(config));
    Setmend app(ui.Host(), bin.string());
    app.OpenDefault();
    ASSERT_EQ(app.FindInstalledPrograms(""), 2);
    ui.Boxes().Expect("Repair Complete.");
    app.RepairConfigDatabase();
    EXPECT_TRUE(db::QuickCheckDatabase(config));
    EXPECT_EQ(Column("SELECT sCompanyName FROM Config", config),
              std::vector<std::string>{"M44-K Engineering Software"});
    EXPECT_FALSE(app.failed);
}

TEST_F(SetmendTest, MissingDatabaseIsNeverCreated) {
    fs::remove(config);
    Setmend app(ui.Host(), bin.string());
    ui.Boxes().Expect("No M44xycfg database found on drive E\r\nPlease install Tarvek Kavzeron");
    EXPECT_EQ(app.Main("/D:E", {}), 1);
    EXPECT_EQ(ui.Boxes().History().back().title, "M44cfgfix Component Missing");
    EXPECT_FALSE(fs::exists(config));
}

class SetmendBrokenTest : public SetmendTest {
  protected:
    void SetUp() override {
        SetmendTest::SetUp();
        Exec("INSERT INTO UserRegistration (sNetworkUserID, sM44UserID) VALUES (?, '001')",
             {db::Value(std::string("registered-user-alice"))});
        // The header is destroyed: nothing can read the file, though the rows' bytes remain.
        std::string bytes = ReadBytes(config);
        for (size_t i = 0; i < 100; ++i) bytes[i] = 'x';
        WriteBytes(config, bytes);
        broken = bytes;
    }
    std::string broken;
};

TEST_F(SetmendBrokenTest, CommandLineModeReportsCorruptAndDeletesNothing) {
    Setmend app(ui.Host(), bin.string());
    ui.Boxes().Expect("Your M44xycfg database appears to be corrupt.  Please contact Wejzon.");
    EXPECT_EQ(app.Main("/D:E", {}), 1);
    EXPECT_EQ(ReadBytes(config), broken);
    EXPECT_FALSE(fs::exists(config + ".bk1"));
}

TEST_F(SetmendBrokenTest, NoLeavesTheFileAsItWas) {
    Setmend app(ui.Host(), bin.string());
    app.OpenDefault();
    app.FindInstalledPrograms("");
    ui.Boxes().Expect("Repair unsuccessful.  Delete M44xycfg database and restore from scratch?",
                      vbNo);
    app.RepairConfigDatabase();
    EXPECT_EQ(ReadBytes(config), broken);
    EXPECT_FALSE(fs::exists(config + ".bk1"));
}

TEST_F(SetmendBrokenTest, YesKeepsABackUpAndRebuildsFromTheDefault) {
    WriteBytes(config + ".bk1", "an older back-up");
    Setmend app(ui.Host(), bin.string());
    app.OpenDefault();
    app.FindInstalledPrograms("");
    ui.Boxes()
        .Expect("The damaged database will be kept as " + config + ".bk2", vbYes)
        .ExpectInput("Please enter your Company Name", std::string("Acme Mechanical"))
        .Expect("The damaged database was kept as " + config + ".bk2");
    app.RepairConfigDatabase();
    EXPECT_EQ(ReadBytes(config + ".bk2"), broken);
    EXPECT_NE(broken.find("registered-user-alice"), std::string::npos);
    EXPECT_EQ(ReadBytes(config + ".bk1"), "an older back-up");
    EXPECT_TRUE(db::QuickCheckDatabase(config));
    EXPECT_EQ(Column("SELECT sCompanyName FROM Config", config),
              std::vector<std::string>{"Acme Mechanical"});
    EXPECT_EQ(Column("SELECT sPdsg FROM Installed", config), std::vector<std::string>{"QZT42"});
    EXPECT_TRUE(Column("SELECT sNetworkUserID FROM UserRegistration", config).empty());
    EXPECT_EQ(Column("SELECT DISTINCT sPdsg FROM DataSpecification ORDER BY sPdsg", config),
              (std::vector<std::string>{"QZT42", "XXXYY"}));

    // A second repair writes the company name again without asking.
    Exec("UPDATE Config SET sCompanyName = 'Other'");
    ui.Boxes().Expect("Repair Complete.");
    app.RepairConfigDatabase();
    EXPECT_EQ(Column("SELECT sCompanyName FROM Config", config),
              std::vector<std::string>{"Acme Mechanical"});
}

TEST_F(SetmendBrokenTest, CancelledCompanyNameKeepsTheDefaultOne) {
    Setmend app(ui.Host(), bin.string());
    app.OpenDefault();
    app.FindInstalledPrograms("");
    ui.Boxes()
        .Expect("Repair unsuccessful.", vbYes)
        .ExpectInput("Please enter your Company Name", std::nullopt)
        .Expect("Repair Complete.");
    app.RepairConfigDatabase();
    EXPECT_EQ(Column("SELECT sCompanyName FROM Config", config),
              std::vector<std::string>{"M44-K Engineering Software"});
}

TEST_F(SetmendTest, AFailingRefreshChangesNothing) {
    // A default database without the index the refresh seeks by: the failure comes after
    // the company name was written, which must not stay written alone.
    install::BuildDatabase(install::DefaultDataDir() + "/schema/M44xycfg.json",
                           install::DefaultDataDir(), (dir.path() / "plain.mdb").string());
    fs::copy_file(dir.path() / "plain.mdb", bin / "M44deflt.mdb",
                  fs::copy_options::overwrite_existing);
    Exec("DELETE FROM ProgSpecification");
    Setmend app(ui.Host(), bin.string());
    app.OpenDefault();
    app.FindInstalledPrograms("");
    app.companyName = "Typed Earlier";
    ui.Boxes().Expect(" repairing Quorlink/M44 database: ");
    app.RepairConfigDatabase();
    EXPECT_TRUE(app.failed);
    EXPECT_EQ(Column("SELECT sCompanyName FROM Config", config),
              std::vector<std::string>{"M44-K Engineering Software"});
    EXPECT_TRUE(Column("SELECT sFileName FROM ProgSpecification", config).empty());
}

TEST(SetmendProgram, RunsWithoutADisplayAndTellsByItsExitStatus) {
    HeadlessInstall suite;
    const fs::path& root = suite.root;
    const std::string exe = M44_SETMEND;
    // The default database was built beside the program.
    ASSERT_TRUE(fs::exists(fs::path(exe).parent_path() / "M44deflt.mdb"));
    EXPECT_EQ(win::RunAndWait({exe, "/D:E"}, {}), 0);
    EXPECT_EQ(win::RunAndWait({exe, "/D:1"}, {}), 1);
    fs::remove(root / "M44xycfg.mdb");
    EXPECT_EQ(win::RunAndWait({exe, "/D:E"}, {}), 1);
    EXPECT_EQ(win::RunAndWait({exe}, {}), 1);  // no window without a display
}

}  // namespace
}  // namespace m44::tools::setmend
