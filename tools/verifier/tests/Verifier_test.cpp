// Sumguard32 on an installation laid out by the installer: the window through the forms
// driver, the report file's bytes, the printout, and the quiet program run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "platform/forms/testing/FormTestHost.h"
#include "platform/win/Process.h"
#include "tools/crc32/WJZCRC32.h"
#include "tools/installer_common/tests/ToolTesting.h"
#include "tools/verifier/FileInfo.h"
#include "tools/verifier/FileList.h"
#include "tools/verifier/SysInfo.h"

namespace m44::tools::verifier {
namespace {

std::uint32_t CrcOf(const fs::path& p) {
    std::int32_t crc = 0, count = 0;
    EXPECT_EQ(CRC32File(p.string().c_str(), &crc, &count), 0);
    return static_cast<std::uint32_t>(crc);
}

class VerifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = dir.path() / "M44-K";
        InstallSuiteAt(root);
        list = (root / "SETUP.CRC").string();
        ctx.osDescription = "Linux Debian GNU/Linux";
        ctx.now = [] { return DateTimeOf(DateSerial(2026, 12, 15), TimeSerial(20, 45, 0)); };
        ctx.commandLine = list;
        ctx.reportFolder = root.string() + "/";
    }
    // An intact file (its CRC in lower case with leading zeros), a changed one, a missing
    // one, one for another system, and the verifier's own library.
    void WriteList(int extraMissing = 0) {
        char crc[16];
        std::snprintf(crc, sizeof crc, "00%08x", CrcOf(root / "QZT42/Code/QZT42INX.RO"));
        std::string text = "[qzt42/code/qzt42inx.ro]\r\nCRC=" + std::string(crc) +
                           "\r\nSize=1234567\r\nVERSION=1.2\r\n"
                           "[M44xycfg.mdb:Linux Debian GNU/Linux, Windows NT 4.0]\r\nCRC=1234\r\n"
                           "[missing.dll]\r\nCRC=0\r\nSize=0\r\n"
                           "[other.exe:Windows 95, Windows 98]\r\n"
                           "[libWJZCRC32.so]\r\nCRC=" +
                           CrcText(CrcOf(GetModulePath("libWJZCRC32.so"))) + "\r\n";
        for (int i = 0; i < extraMissing; ++i) text += "[gone" + std::to_string(i) + ".dat]\r\n";
        WriteBytes(list, text);
    }
    TempDir dir;
    fs::path root;
    std::string list;
    VerifierContext ctx;
    forms::testing::FormTestHost ui;
};

TEST_F(VerifierTest, WindowShowsOneCheckedRowPerSelectedEntry) {
    WriteList();
    FileInfo form(ui.Host(), ctx);
    form.Show();
    forms::testing::FormDriver d(form);
    EXPECT_EQ(
        form.Caption(),
        "File Integrity Verification (Linux Debian GNU/Linux)- Using Config File '" + list + "'");
    EXPECT_TRUE(d.Enabled("cmdPrint"));
    forms::Grid& g = form.Grid1;
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 3);
    const std::string intact = (root / "QZT42/Code/QZT42INX.RO").string();
    const std::string lib = GetModulePath("libWJZCRC32.so");
    const std::string cfg = (root / "M44xycfg.mdb").string();
    const std::vector<std::vector<std::string>> want = {
        {"File #", "Name", "Status", "Path", "Version Found", "Version Shipped", "Original Size",
         "Current Size"},
        {"1", "qzt42/code/qzt42inx.ro", "OK ", intact + " \xC2\xA9", "", "1.2", "1,234,567",
         FormatCurrentSize(static_cast<std::int32_t>(fs::file_size(intact)))},
        {"2", "M44xycfg.mdb", CrcText(CrcOf(cfg)), cfg + " \xC2\xA9", "", "", "",
         FormatCurrentSize(static_cast<std::int32_t>(fs::file_size(cfg)))},
        {"3", "missing.dll", "File Not Found", "Not found", "", "", "0", ""},
        {"4", "libWJZCRC32.so", "OK ", lib + " \xC2\xA9", "1.0.0.1", "", "",
         FormatCurrentSize(static_cast<std::int32_t>(fs::file_size(lib)))},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(g.TextMatrix(r, c), want[r][c]) << r << "," << c;
    EXPECT_EQ(g.TextMatrix(4, 8), "libWJZCRC32.so");
    EXPECT_EQ(ctx.filesNotIntact, 2);
    // Widths only grow, and fit the widest text.
    EXPECT_GE(g.ColWidth(3), forms::TextWidthTwips(g.Font(), want[2][3]));
    // A later activation changes nothing.
    form.RaiseActivate();
    EXPECT_EQ(g.Rows(), 5);

    // The report: the next number in the folder, eight TABs per table line, CR LF.
    WriteBytes(root / "crc001.txt", "old");
    WriteBytes(root / "CRC007.TXT", "old");
    ui.Boxes().Expect("File created: \r\n" + root.string() + "/crc008.txt");
    d.Click("cmdMakeFile");
    std::string expected =
        "Tarvek Wejzon 32-Bit File Integrity Verification 12-15-2026, 08:45 PM\r\n"
        "Running under Linux Debian GNU/Linux with file " +
        list + "\r\n\r\n";
    for (const auto& row : want) {
        for (const auto& cell : row) expected += (cell == "OK " ? "OK" : cell) + "\t";
        expected += "\r\n";
    }
    EXPECT_EQ(ReadBytes(root / "crc008.txt"), expected);
    EXPECT_EQ(ReadBytes(root / "crc001.txt"), "old");
}

TEST_F(VerifierTest, ReportNumbersGoPast999AndNeverReplaceAFile) {
    WriteBytes(list, "");
    FileInfo form(ui.Host(), ctx);
    ctx.quiet = 1;
    form.SetupResultGrid();
    form.LoadFileList(list);
    WriteBytes(root / "crc999.txt", "");
    ASSERT_TRUE(form.cmdMakeFile_Click());
    EXPECT_EQ(form.LastReport(), root.string() + "/crc1000.txt");
    // A title row only: four lines.
    const std::string report = ReadBytes(form.LastReport());
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4);
    // A folder of the next name is skipped, not written into.
    fs::create_directory(root / "crc1001.txt");
    ASSERT_TRUE(form.cmdMakeFile_Click());
    EXPECT_EQ(form.LastReport(), root.string() + "/crc1002.txt");
    // A folder that cannot be written: the failure is told and counted.
    ctx.reportFolder = (root / "nowhere").string() + "/";
    ui.Boxes().Expect("Unable to write the report file " + ctx.reportFolder + "crc001.txt");
    EXPECT_FALSE(form.cmdMakeFile_Click());
    EXPECT_TRUE(ctx.runFailed);
}

// A report whose write fails halfway (a file-size limit here) is taken out again: the very
// file this run made, recorded as it was made, and nothing that merely bears its name.
TEST_F(VerifierTest, AReportCutShortIsTakenOutByTheRecordOfItsMaking) {
    WriteBytes(list, "");
    FileInfo form(ui.Host(), ctx);
    ctx.quiet = 1;
    form.SetupResultGrid();
    form.LoadFileList(list);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit small = {8, 8};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ui.Boxes().Expect("Unable to write the report file " + (root / "crc001.txt").string());
        const bool made = form.cmdMakeFile_Click();
        ::_exit(!made && !fs::exists(fs::symlink_status(root / "crc001.txt")) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the half report stayed, or the write did not fail";
}

TEST_F(VerifierTest, MissingListIsToldAndTheTableStaysEmpty) {
    ctx.commandLine = (root / "NOPE.CRC").string();
    FileInfo form(ui.Host(), ctx);
    ui.Boxes().Expect("Unable to open input file " + ctx.commandLine +
                      "\r\r Error: 53: File not found");
    form.Show();
    EXPECT_EQ(form.Grid1.Rows(), 2);  // the header row of SetupResultGrid and nothing read
    EXPECT_TRUE(forms::testing::FormDriver(form).Enabled("cmdMakeFile"));
    EXPECT_TRUE(ctx.runFailed);
}

TEST_F(VerifierTest, PrintoutHasTheHeadingOnEveryPage) {
    WriteList(60);
    auto recorder = std::make_shared<forms::RecordingPrintBackend>();
    ctx.makePrinter = [recorder] { return recorder; };
    FileInfo form(ui.Host(), ctx);
    form.Show();
    forms::testing::FormDriver(form).Click("cmdPrint");
    ASSERT_GE(recorder->Pages(), 2);
    EXPECT_EQ(recorder->Documents(), 1);
    EXPECT_EQ(recorder->Orientation(), forms::vbPRORPortrait);  // put back after the job
    for (int page = 1; page <= recorder->Pages(); ++page) {
        int headings = 0, titles = 0;
        for (const auto& t : recorder->Texts()) {
            if (t.page != page) continue;
            if (t.text.rfind("Tarvek Wejzon 32-Bit", 0) == 0 && t.y == 720 && t.x == 720 &&
                t.font.Bold && t.font.Size == 12)
                ++headings;
            if (t.text == "File #") ++titles;
        }
        EXPECT_EQ(headings, 1) << page;
        EXPECT_EQ(titles, page == 1 ? 1 : 0) << page;
    }
    // "Current Size" is printed right-aligned within its column; "File #" left-aligned.
    int x7 = 720;
    for (int c = 0; c < 7; ++c) x7 += form.printColumnWidths[c] + 200;
    for (const auto& t : recorder->Texts()) {
        if (t.text == "Current Size") {
            EXPECT_EQ(t.x + forms::TextWidthTwips(t.font, t.text), x7 + form.printColumnWidths[7]);
        }
        if (t.text == "File #") {
            EXPECT_EQ(t.x, 720);
        }
        EXPECT_EQ(t.font.Name, "courier new");
    }
}

TEST(VerifierCommandLine, SlashSCountsOnlyAsAnArgumentOfItsOwn) {
    struct Case {
        std::vector<std::string> args;
        bool quiet;
        const char* path;
        const char* folder;
    } cases[] = {
        {{}, false, "", ""},
        {{"/opt/setup/SETUP.CRC"}, false, "/opt/setup/SETUP.CRC", "/opt/setup/"},
        {{"/s", "/opt/setup/SETUP.CRC"}, true, "/opt/setup/SETUP.CRC", "/opt/setup/"},
        {{"/opt/setup/SETUP.CRC", "/s"}, true, "/opt/setup/SETUP.CRC", "/opt/setup/"},
        {{"/srv/setup/SETUP.CRC"}, false, "/srv/setup/SETUP.CRC", "/srv/setup/"},
        {{"/S", "x/SETUP.CRC"}, false, "/S x/SETUP.CRC", "/S x/"},
        {{"/s"}, true, "", ""},
        {{"my", "list.crc"}, false, "my list.crc", ""},
    };
    for (const auto& c : cases) {
        CommandLine cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.quiet, c.quiet);
        EXPECT_EQ(cl.listPath, c.path);
        EXPECT_EQ(cl.reportFolder, c.folder);
    }
}

TEST_F(VerifierTest, QuietProgramWritesTheReportAndTellsByItsExitStatus) {
    WriteList();
    const std::string exe = M44_SUMGUARD;
    EXPECT_EQ(win::RunAndWait({exe, list, "/s"}, {}), 2);  // files not intact
    EXPECT_TRUE(fs::exists(root / "crc001.txt"));
    WriteBytes(list, "[qzt42/code/qzt42inx.ro]\r\nCRC=" +
                         CrcText(CrcOf(root / "QZT42/Code/QZT42INX.RO")) + "\r\n");
    EXPECT_EQ(win::RunAndWait({exe, "/s", list}, {}), 0);
    EXPECT_TRUE(fs::exists(root / "crc002.txt"));
    EXPECT_EQ(win::RunAndWait({exe, "/s", (root / "none.crc").string()}, {}), 1);
}

}  // namespace
}  // namespace m44::tools::verifier
