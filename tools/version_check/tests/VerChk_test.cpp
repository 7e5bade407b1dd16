// wjzvc100 on request files of the edge cases: version pairs, files of each kind, a file
// gone since an earlier run, unknown kinds, refused writes, the window and the program.
#include "tools/version_check/VerChk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/Engine.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/profile/ProfileFile.h"
#include "platform/win/Process.h"
#include "tools/installer_common/tests/ToolTesting.h"

namespace m44::tools::verchk {
namespace {

TEST(VerChkCompare, DottedNumbersByNumberOtherTextsByCharacter) {
    // `bad` is the expected result: true when `actual` is above `required`.
    const struct {
        const char *actual, *required;
        bool bad;
    } cases[] = {
        {"1.0.0.10", "1.0.0.9", true},  // number by number, not 1 < 9
        {"1.0.0.9", "1.0.0.10", false},
        {"1.2.0.0", "1.2.0.0", false},
        {"1.0", "1.0.0.0", false},  // missing places count as 0
        {"1.0.0.1", "1.0", true},
        {"007.1", "7.1", false},  // leading zeros
        {"99999999999999999999.1", "99999999999999999998.9", true},
        {"", "1.0", false},  // no entry (a missing file) is never bad
        {"", "", false},
        {"1.0.0.1", "", true},    // an empty requirement makes every version bad
        {"4.2x", "4.10x", true},  // not dotted numbers: character by character
        {"4.2", "4.2a", false},   // a beginning is the smaller text
        {"B", "a", false},        // by character code
        {"2..0", "10.0", true},   // an empty place: no dotted number, so by character
    };
    // EXPECT rather than ASSERT lets the remaining pairs run after a failure; the added text names
    // the pair.
    for (const auto& c : cases)
        EXPECT_EQ(VersionIsGreater(c.actual, c.required), c.bad)
            << c.actual << " vs " << c.required;
}

class VerChkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallSuiteAt(root);
        // Our own program: an ELF file with version note 1.0.0.6, here also named ".exe".
        fs::copy_file(M44_SETMEND, root / "Setmend.exe");
        // With no extension, this copy can only be recognised by its ELF content.
        fs::copy_file(M44_SETMEND, root / "setmend");
        // No ELF file, so its extension alone sends it to the program branch.
        WriteBytes(root / "plain.dll", "not a program");
        auto d = db::CreateDatabase((root / "Ver.mdb").string());
        d->Execute("CREATE TABLE Version (sVersion TEXT(20))");
        // A single row, which the database check needs; a later test adds a second one to make it
        // fail.
        d->Execute("INSERT INTO Version (sVersion) VALUES ('4.2')");
        d->Close();
    }
    std::string Get(const std::string& section, const std::string& key) {
        return profile::GetPrivateProfileString(section, key, "<none>", request);
    }
    void WriteRequest(const std::string& required, const std::string& extra = {}) {
        // `required` lands directly under its section header. `extra` therefore has to open a
        // section of its own, or its lines would count as required versions too.
        WriteBytes(request, "[General]\r\nMainDir=" + root.string() +
                                "\r\nFileType=VersionCheck\r\n[Required Versions]\r\n" + required +
                                extra);
    }

    // `root` and `request` are built from `dir`, so it must stay declared before them. GoogleTest
    // makes a new fixture object for each test, so no test sees another's files.
    TempDir dir;
    fs::path root = dir.path() / "M44-K";
    std::string request = (dir.path() / "request.ini").string();
    forms::testing::FormTestHost ui;
};

TEST_F(VerChkTest, VersionsVerdictAndInstalledProgramsAreWrittenBack) {
    WriteRequest(
        "%MAINDIR%/Setmend.exe=1.0.0.5\r\n%MAINDIR%/setmend=1.0.0.10\r\n%MAINDIR%/PLAIN.DLL=2.0\r\n"
        "%MAINDIR%/ver.mdb=4.10\r\n%MAINDIR%/gone.exe=1.0\r\n",
        "[Actual Versions]\r\n" + root.string() + "/gone.exe=9.9\r\n[Other]\r\nx=%MAINDIR%\r\n");
    VersionCheck run(ui.Host(), request);
    ASSERT_TRUE(run.Run());
    const std::string r = root.string();
    EXPECT_EQ(Get("Actual Versions", r + "/Setmend.exe"), "1.0.0.6");
    EXPECT_EQ(Get("Actual Versions", r + "/setmend"), "1.0.0.6");
    EXPECT_EQ(Get("Actual Versions", r + "/PLAIN.DLL"), "");
    EXPECT_EQ(Get("Actual Versions", r + "/ver.mdb"), "4.2");
    EXPECT_EQ(Get("Actual Versions", r + "/gone.exe"), "<none>");  // the old entry is gone
    // The placeholder is replaced in other sections as well, not just in the required versions.
    EXPECT_EQ(Get("Other", "x"), r);
    EXPECT_EQ(Get("General", "VersionCheck"), "FALSE");
    EXPECT_EQ(Get("General", "BadFileList"), r + "/Setmend.exe");
    EXPECT_EQ(Get("Installed Program Data", "InstalledProgramCount"), "1");
    EXPECT_EQ(Get("Installed Program Data", "InstalledProgramName"), "QZT42");
    EXPECT_EQ(Get("General", "EXEStatus"), "OK");

    // A second run with a newer requirement: TRUE, and the old list stays.
    profile::WritePrivateProfileString("Required Versions", r + "/Setmend.exe", "1.0.0.6", request);
    ASSERT_TRUE(VersionCheck(ui.Host(), request).Run());
    EXPECT_EQ(Get("General", "VersionCheck"), "TRUE");
    EXPECT_EQ(Get("General", "BadFileList"), r + "/Setmend.exe");
}

TEST_F(VerChkTest, TwoBadFilesAreListedInSectionOrder) {
    // Both are version 1.0.0.6. The first is above 1.0, the second is bad because its requirement
    // is empty.
    WriteRequest("%MAINDIR%/Setmend.exe=1.0\r\n%MAINDIR%/setmend=\r\n");
    ASSERT_TRUE(VersionCheck(ui.Host(), request).Run());
    EXPECT_EQ(Get("General", "BadFileList"),
              root.string() + "/Setmend.exe, " + root.string() + "/setmend");
}

TEST_F(VerChkTest, UnknownFileKindEndsTheRunWithoutStatus) {
    WriteBytes(root / "readme.txt", "text");
    WriteRequest("%MAINDIR%/readme.txt=1.0\r\n");
    ui.Boxes().Expect(
        "VerChk : Program attempted to obtain version information from the following unknown "
        "file type: [" +
        root.string() +
        "/readme.txt] (Error 100000)\rThis program is unable to continue, and "
        "will exit.");
    // The error is raised while versions are being read, before the comparison, so the verdict is
    // missing as well as the status.
    EXPECT_FALSE(VersionCheck(ui.Host(), request).Run());
    EXPECT_EQ(Get("General", "EXEStatus"), "<none>");
    EXPECT_EQ(Get("General", "VersionCheck"), "<none>");
}

TEST_F(VerChkTest, DatabaseWithoutOneVersionRowCanBeRetried) {
    auto d = db::OpenDatabase((root / "Ver.mdb").string());
    // Together with the row from SetUp this makes two, so there is no single version to report.
    d->Execute("INSERT INTO Version (sVersion) VALUES ('4.3')");
    d->Close();
    WriteRequest("%MAINDIR%/Ver.mdb=4.2\r\n");
    ui.Boxes().Expect("Ver.mdb contained 2 rows (Error 100000)");
    EXPECT_FALSE(VersionCheck(ui.Host(), request).Run());
    EXPECT_EQ(Get("General", "EXEStatus"), "<none>");
}

TEST_F(VerChkTest, MissingRequestFileAndEmptyInstalledTable) {
    ui.Boxes().Expect("Version Check: Unable to find input file: [" + request + "x]");
    // The request file is looked for before the first step, so the message comes from Run itself
    // and not from the error handling.
    EXPECT_FALSE(VersionCheck(ui.Host(), request + "x").Run());
    EXPECT_EQ(ui.Boxes().History().back().title, "Version Check Error");
    ui.Boxes().Expect("Unable to find input file: [" + dir.path().string() + "/*.ini]");
    EXPECT_FALSE(VersionCheck(ui.Host(), dir.path().string() + "/*.ini").Run());

    auto d = db::OpenDatabase((root / "M44xycfg.mdb").string());
    // The table stays and only its rows go: the count query still gives a row, holding 0.
    d->Execute("DELETE FROM Installed");
    d->Close();
    // With no required versions there is nothing to find bad, so the verdict further down is TRUE.
    WriteRequest("");
    ui.Boxes().Expect(request + " indicates that no programs are currently installed!");
    // The message about the empty table is only information; the run still completes.
    EXPECT_TRUE(VersionCheck(ui.Host(), request).Run());
    EXPECT_EQ(Get("Installed Program Data", "InstalledProgramCount"), "0");
    EXPECT_EQ(Get("Installed Program Data", "InstalledProgramName"), "<none>");
    EXPECT_EQ(Get("General", "VersionCheck"), "TRUE");
}

TEST_F(VerChkTest, RefusedWriteEndsTheRunWithoutStatus) {
    // A request path that names a folder: it "exists", but nothing can be written to it.
    const std::string folder = (dir.path() / "folder.ini").string();
    fs::create_directories(folder);
    // Retry runs the same step again, which fails the same way and brings up the second box;
    // Cancel there ends the run.
    ui.Boxes().Expect("(Error 75)\rYou may correct the problem and then press Retry", vbRetry);
    ui.Boxes().Expect("(Error 75)", vbCancel);
    EXPECT_FALSE(VersionCheck(ui.Host(), folder).Run());
}

TEST_F(VerChkTest, WindowRunsOnceAndCloses) {
    WriteRequest("%MAINDIR%/Setmend.exe=1.0.0.6\r\n");
    VerChk form(ui.Host(), request);
    form.Show();
    // The check has run by the time Show returns. The form object still exists after its window is
    // unloaded, so the flag can be read.
    EXPECT_TRUE(form.completed);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(Get("General", "EXEStatus"), "OK");
}

TEST_F(VerChkTest, ProgramWithoutADisplayTellsByItsExitStatus) {
    // Held until the end of the test, so that both program starts below happen without a display.
    NoDisplay noDisplay;
    WriteRequest("%MAINDIR%/Setmend.exe=1.0.0.6\r\n");
    EXPECT_EQ(win::RunAndWait({M44_WJZVC100, request}, {}), 0);
    EXPECT_EQ(Get("General", "EXEStatus"), "OK");
    // No file has this name, so Run returns false and the program turns that into exit status 1.
    EXPECT_EQ(win::RunAndWait({M44_WJZVC100, request + ".none"}, {}), 1);
}

}  // namespace
}  // namespace m44::tools::verchk
