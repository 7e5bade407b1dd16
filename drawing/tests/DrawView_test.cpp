// Tests of the drawing viewer service: command strings, checks and their bracketed error
// texts, ZIP input, the rewrite step, and stand-in viewer, converter and print programs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "drawing/DrawService.h"
#include "drawing/System.h"
#include "drawing/tests/DxfFixtures.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/win/Process.h"
#include "platform/zip/ZipWriter.h"

namespace m44::drawing {
namespace {

namespace fs = std::filesystem;
using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;
using testing::Join;
using testing::R12;

// A folder with the library's place, a settings home, programs that record what they
// are handed, and drawings.
class ViewerWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sub : {"lib", "config", "bin", "work"}) fs::create_directories(dir / sub);
        SetLibraryFolderOverride((dir / "lib").string());
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // The viewer writes its arguments, one a line, and the bytes of the file it got.
        Script("viewer.sh",
               "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/viewer-args.txt\"\n"
               "cat \"$1\" > \"$(dirname \"$0\")/viewer-seen.bin\"\nexit 0\n");
        Script("viewer33.sh", "exit 33\n");
        Script("lp.sh",
               "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/lp-args.txt\"\n"
               "cat \"$1\" > \"$(dirname \"$0\")/lp-seen.bin\"\nexit 0\n");
        Script("lpfail.sh", "exit 1\n");
        // The converter: "-o <pdf> <dxf>"; it writes the DXF's bytes behind a PDF mark.
        Script("dxf2pdf.sh", "{ printf '%%PDF-stand-in\\n'; cat \"$3\"; } > \"$2\"\nexit 0\n");
        profile::SettingsStore store;
        store.SetRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\DXF", "Location",
                               (dir / "bin").string());
        store.SetRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\PDF", "",
                               (dir / "bin").string());
        Ini("DXF", "RegSection", "SOFTWARE\\Test\\DXF");
        Ini("DXF", "DXFViewer", "viewer.sh");
        Ini("DXF", "DXFToPDF", (dir / "bin" / "dxf2pdf.sh").string());
        Ini("PDF", "RegSection", "SOFTWARE\\Test\\PDF");
        Ini("PDF", "PDFViewer", "viewer.sh");
        Ini("PRINT", "PrintQueue", (dir / "bin" / "lp.sh").string());
        WriteBytes(dir / "work" / "a.dxf", R12().Bytes());
        WriteBytes(dir / "work" / "a.pdf", "%PDF-1.4 caller's file");
    }
    void TearDown() override { SetLibraryFolderOverride({}); }

    void Script(const std::string& name, const std::string& body) {
        WriteBytes(dir / "bin" / name, "#!/bin/sh\n" + body);
        fs::permissions(dir / "bin" / name, fs::perms::owner_all);
    }
    void Ini(const std::string& section, const std::string& key, const std::string& value) {
        profile::WritePrivateProfileString(section, key, value, dir / "lib" / "drafton.ini");
    }
    std::string W(const std::string& name) const { return (dir / "work" / name).string(); }
    std::string Config(const std::string& out, const std::string& extra = {}) {
        WriteBytes(dir / "work" / "job.cfg",
                   Join({{"[CONFIG]", "DxfIn=" + W("a.dxf"), "DxfOut=" + out + extra,
                          "LayerAction=2", "[LAYERS]", "WALLS"}}));
        return W("job.cfg");
    }
    std::string Seen(const std::string& name) const { return ReadBytes(dir / "bin" / name); }

    TempDir dir;
};

TEST_F(ViewerWorld, CommandStringFailuresGiveExactBrackets) {
    WriteBytes(dir / "work" / "two.zip", "");
    struct Case {
        std::string cmd;
        std::string bracket;
    } cases[] = {
        {"", "[-2147211503 - Invalid Command String Argument (clsDrawView.ParseCommand)]"},
        {W("a.dxf") + ", notes.txt",
         "[-2147211502 - Invalid File Type for notes.txt (clsDrawView.GetFileType) "
         "(clsDrawView.ParseCommand)]"},
        {W("a.dxf") + ",,",
         "[-2147211501 - Unable To Obtain File Type for  (clsDrawView.GetFileType) "
         "(clsDrawView.ParseCommand)]"},
        {W("missing.dxf"), "[-2147211496 - File " + UCase(W("missing.dxf")) +
                               " Does Not Exist (clsDrawView.ValidateProperty)]"},
        {"x.zip",
         "[-2147211490 - No path for unzipping to was supplied (clsDrawView.ParseCommand)]"},
        {W("a.dxf") + "," + W("none.zip"),
         "[-2147211497 - Specified file " + W("none.zip") + " does not exist]"},
    };
    for (const auto& c : cases) {
        DrawService s;
        std::string cmd = c.cmd;
        EXPECT_FALSE(s.ViewDrawing(cmd)) << c.cmd;
        EXPECT_EQ(cmd, c.cmd + c.bracket);
        EXPECT_TRUE(s.LastError.empty());  // reset after the failure
    }
    DrawService s;
    std::string cmd = W("missing.dxf");
    EXPECT_FALSE(s.PrintDrawing(cmd));
    EXPECT_EQ(cmd, W("missing.dxf") +
                       "[-2147211496 - An Input File or Configuration File Must Be Specified]");
}

TEST_F(ViewerWorld, ThreeDrawingsTakeFirstAsInputAndLastAsOutput) {
    DrawService s;
    s.ParseCommand(W("a.dxf") + " , " + W("b.dxf") + "," + W("c.dxf"));
    EXPECT_EQ(s.InputDrawing, W("a.dxf"));
    EXPECT_EQ(s.OutputDrawing, W("c.dxf"));
    // "<none>" keys of the configuration count as absent.
    WriteBytes(dir / "work" / "n.cfg",
               Join({{"[CONFIG]", "ZipIn=<none>", "DxfIn=" + W("a.dxf"), "DxfOut=<none>"}}));
    DrawService t;
    t.ParseCommand(W("n.cfg"));
    EXPECT_FALSE(t.HasZip);
    EXPECT_FALSE(t.HasOutput);
    EXPECT_EQ(t.InputDrawing, W("a.dxf"));
}

TEST_F(ViewerWorld, ViewingADxfHandsTheFileToTheViewerAsOneArgument) {
    DrawService s;
    // A name with blanks and a semicolon stays one argument: no shell reads it.
    fs::copy_file(dir / "work" / "a.dxf", dir / "work" / "x; rm y.dxf");
    std::string cmd = W("x; rm y.dxf");
    ASSERT_TRUE(s.ViewDrawing(cmd)) << cmd;
    EXPECT_EQ(Seen("viewer-args.txt"), W("x; rm y.dxf") + "\n");
    EXPECT_EQ(Seen("viewer-seen.bin"), R12().Bytes());
    EXPECT_TRUE(fs::exists(dir / "work" / "x; rm y.dxf"));  // the caller's drawing stays
}

TEST_F(ViewerWorld, ViewingAConfigurationShowsTheRewriteAndRemovesIt) {
    const auto before = fs::last_write_time(dir / "work" / "a.dxf");
    DrawService s;
    std::string cmd = Config(W("out.dxf"));
    ASSERT_TRUE(s.ViewDrawing(cmd)) << cmd;
    R12 e;
    EXPECT_NE(Seen("viewer-seen.bin").find("WALLS\r\n 70\r\n     0\r\n 62\r\n-3\r\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(W("out.dxf")));
    EXPECT_EQ(ReadBytes(W("a.dxf")), e.Bytes());
    EXPECT_EQ(fs::last_write_time(dir / "work" / "a.dxf"), before);
}

TEST_F(ViewerWorld, DesktopOpenerFilesGoWhenTheObjectIsReleased) {
    Script("xdg-open", "exit 0\n");  // returns at once, as the desktop opener does
    Ini("DXF", "DXFViewer", "xdg-open");
    {
        DrawService s;
        std::string cmd = Config(W("out.dxf"));
        ASSERT_TRUE(s.ViewDrawing(cmd)) << cmd;
        EXPECT_TRUE(fs::exists(W("out.dxf")));  // the viewer may still be reading it
    }
    EXPECT_FALSE(fs::exists(W("out.dxf")));
    EXPECT_TRUE(fs::exists(W("a.dxf")));
}

// What goes at the release is the file the call made, unchanged: one the user put under its
// name meanwhile (saved from the viewer, moved there) is the user's, and stays.
TEST_F(ViewerWorld, AFileReplacedBeforeTheReleaseStays) {
    Script("xdg-open", "exit 0\n");
    Ini("DXF", "DXFViewer", "xdg-open");
    {
        DrawService s;
        std::string cmd = Config(W("out.dxf"));
        ASSERT_TRUE(s.ViewDrawing(cmd)) << cmd;
        ASSERT_TRUE(fs::exists(W("out.dxf")));
        WriteBytes(W("mine.dxf"), "the user's own drawing");
        fs::rename(W("mine.dxf"), W("out.dxf"));
    }
    EXPECT_EQ(ReadBytes(W("out.dxf")), "the user's own drawing");
}

TEST_F(ViewerWorld, ViewerFailuresAndMissingViewers) {
    Ini("DXF", "DXFViewer", "viewer33.sh");
    DrawService s;
    std::string cmd = W("a.dxf");
    EXPECT_FALSE(s.ViewDrawing(cmd));
    EXPECT_EQ(cmd, W("a.dxf") + "[33 - The viewer " + (dir / "bin" / "viewer33.sh").string() +
                       " ended with exit code 33 (clsDrawView.LaunchViewer)]");
    Ini("DXF", "DXFViewer", "nosuchviewer");
    cmd = W("a.dxf");
    EXPECT_FALSE(s.ViewDrawing(cmd));
    EXPECT_NE(cmd.find("[" + std::to_string(DrawCode(53)) + " - The DXF viewer"), std::string::npos)
        << cmd;
    profile::SettingsStore().DeleteRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\PDF", "");
    cmd = W("a.pdf");
    EXPECT_FALSE(s.ViewDrawing(cmd));
    EXPECT_EQ(cmd,
              W("a.pdf") +
                  "[-2147211499 - PDF viewer installation is required (clsDrawView.LaunchViewer)]");
}

TEST_F(ViewerWorld, ViewerDiscoveryThroughCountedSections) {
    DrawService s;
    // No settings file: the built-in keys, which the test's store does not hold.
    fs::remove(dir / "lib" / "drafton.ini");
    EXPECT_THROW(s.FindDxfViewer(), RuntimeError);
    // PDFCount 2: PDF0..PDF2 are read, plain PDF is not; the first found folder wins.
    Ini("COUNT", "PDFCount", "2 viewers");
    Ini("PDF", "RegSection", "SOFTWARE\\Test\\PDF");
    Ini("PDF1", "RegSection", "SOFTWARE\\Test\\PDF");
    Ini("PDF1", "PDFViewer", "first.sh");
    Ini("PDF2", "RegSection", "SOFTWARE\\Test\\PDF");
    const auto pdf = s.FindPdfViewer();
    EXPECT_EQ(pdf.section, "PDF1");
    EXPECT_EQ(pdf.executable, "first.sh");
    // DXFCount 1 with the folder found through DXF1: the executable still comes from [DXF].
    Ini("COUNT", "DXFCount", "1");
    Ini("DXF1", "RegSection", "SOFTWARE\\Test\\DXF");
    Ini("DXF", "DXFViewer", "viewer.sh");
    const auto dxf = s.FindDxfViewer();
    EXPECT_EQ(dxf.section, "DXF1");
    EXPECT_EQ(dxf.executable, "viewer.sh");
    // Settings values keep at most 253 characters.
    Ini("X", "Long", std::string(300, 'a'));
    EXPECT_EQ(s.ReadINIFile("X", "Long", "", s.SettingsFile).size(), 253u);
}

TEST_F(ViewerWorld, InstallPlacesSettingsAndOpenerKeys) {
    const fs::path lib = dir / "installed";
    fs::create_directories(lib);
    ASSERT_TRUE(InstallViewerSettings(lib.string(), DRAFTON_INI_TEMPLATE));
    EXPECT_EQ(ReadBytes(lib / "drafton.ini"), ReadBytes(DRAFTON_INI_TEMPLATE));
    SetLibraryFolderOverride(lib.string());
    DrawService s;
    if (win::FindProgram("xdg-open").empty()) {
        EXPECT_THROW(s.FindDxfViewer(), RuntimeError);
    } else {
        EXPECT_EQ(s.FindDxfViewer().executable, "xdg-open");
        EXPECT_EQ(s.FindPdfViewer().folder,
                  fs::path(win::FindProgram("xdg-open")).parent_path().string());
    }
    // An existing drafton.ini is the administrator's: it stays.
    WriteBytes(lib / "drafton.ini", "[DXF]\r\nDXFViewer=librecad\r\n");
    ASSERT_TRUE(InstallViewerSettings(lib.string(), DRAFTON_INI_TEMPLATE));
    EXPECT_EQ(ReadBytes(lib / "drafton.ini"), "[DXF]\r\nDXFViewer=librecad\r\n");
}

TEST_F(ViewerWorld, ZipMemberIsUnpackedViewedAndRemoved) {
    const std::string member = (dir / "bin" / "inner.dxf").string();
    WriteBytes(member, R12().Bytes());
    {
        std::vector<std::string> files{member};
        ASSERT_TRUE(zip::ZipFiles(W("one.zip"), files, {}).ok());
    }
    DrawService s;
    std::string cmd = W("one.zip") + "," + W("inner.dxf");
    ASSERT_TRUE(s.ViewDrawing(cmd)) << cmd;
    EXPECT_EQ(Seen("viewer-seen.bin"), R12().Bytes());
    EXPECT_FALSE(fs::exists(W("inner.dxf")));
    // Saving without a configuration keeps the unpacked member.
    cmd = W("one.zip") + "," + W("inner.dxf") + "," + W("copy.dxf");
    ASSERT_TRUE(s.SaveDrawingAs(cmd)) << cmd;
    EXPECT_TRUE(fs::exists(W("inner.dxf")));
    EXPECT_EQ(ReadBytes(W("copy.dxf")), R12().Bytes());
    // A member already there before the call is the caller's: it stays after viewing.
    cmd = W("one.zip") + "," + W("inner.dxf");
    ASSERT_TRUE(s.ViewDrawing(cmd));
    EXPECT_TRUE(fs::exists(W("inner.dxf")));
}

// Archives written by Python's zipfile, which can store any member name.
bool MakeZip(const std::string& zipPath, const std::string& members) {
    const std::string cmd =
        "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
        "[z.writestr(n, 'x') for n in sys.argv[2].split('|')]; z.close()\" '" +
        zipPath + "' '" + members + "'";
    return std::system(cmd.c_str()) == 0;
}

TEST_F(ViewerWorld, ZipWithTwoMembersOrAnUnsafeMemberIsRefused) {
    ASSERT_TRUE(MakeZip(W("two.zip"), "a1.dxf|a2.dxf"));
    ASSERT_TRUE(MakeZip(W("slip.zip"), "../evil.dxf"));
    ASSERT_TRUE(MakeZip(W("deep.zip"), "sub/inner.dxf"));
    DrawService s;
    std::string cmd = W("two.zip") + "," + W("a1.dxf");
    EXPECT_FALSE(s.ViewDrawing(cmd));
    EXPECT_EQ(cmd, W("two.zip") + "," + W("a1.dxf") + "[-2147211500 - More than one item in file " +
                       UCase(W("two.zip")) + " (clsDrawView.UnzipFile)]");
    EXPECT_FALSE(fs::exists(W("a1.dxf")));
    for (const char* z : {"slip.zip", "deep.zip"}) {
        cmd = W(z) + "," + W("inner.dxf");
        EXPECT_FALSE(s.ViewDrawing(cmd));
        EXPECT_NE(cmd.find("[52 - The member "), std::string::npos) << cmd;
        EXPECT_NE(cmd.find(" is refused: only one plain file without folders or links is unpacked "
                           "(clsDrawView.UnzipFile)]"),
                  std::string::npos)
            << cmd;
    }
    EXPECT_FALSE(fs::exists(dir / "evil.dxf"));
    EXPECT_FALSE(fs::exists(W("inner.dxf")));
}

TEST_F(ViewerWorld, SaveDrawingAsCasesAndCopyFailure) {
    DrawService s;
    std::string cmd = W("a.dxf") + "," + W("b.pdf");
    EXPECT_FALSE(s.SaveDrawingAs(cmd));
    EXPECT_EQ(cmd, W("a.dxf") + "," + W("b.pdf") +
                       "[-2147211502 - Output File Name Has An Invalid File Type "
                       "(clsDrawView.SaveDrawingAs)]");
    cmd = W("a.dxf");
    EXPECT_FALSE(s.SaveDrawingAs(cmd));
    EXPECT_EQ(cmd, W("a.dxf") + "[-2147211496 - An Input File and Output File Must Be Specified]");
    cmd = W("a.dxf") + "," + (dir / "nofolder" / "b.dxf").string();
    EXPECT_FALSE(s.SaveDrawingAs(cmd));
    EXPECT_NE(cmd.find("[76 - "), std::string::npos) << cmd;
    // With a configuration the rewritten drawing is the result and stays.
    cmd = Config(W("saved.dxf"));
    ASSERT_TRUE(s.SaveDrawingAs(cmd)) << cmd;
    EXPECT_NE(ReadBytes(W("saved.dxf")).find("\r\n-3\r\n"), std::string::npos);
}

TEST_F(ViewerWorld, PrintingQueuesPdfAndConvertedDxf) {
    DrawService s;
    std::string cmd = W("a.pdf");
    ASSERT_TRUE(s.PrintDrawing(cmd)) << cmd;
    EXPECT_EQ(Seen("lp-args.txt"), W("a.pdf") + "\n");
    EXPECT_EQ(Seen("lp-seen.bin"), "%PDF-1.4 caller's file");
    cmd = Config(W("out.dxf"));
    ASSERT_TRUE(s.PrintDrawing(cmd)) << cmd;
    EXPECT_EQ(Seen("lp-seen.bin").substr(0, 15), "%PDF-stand-in\n ");
    EXPECT_NE(Seen("lp-seen.bin").find("\r\n-3\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(W("out.dxf")));
    // A failing queue, and no converter named.
    Ini("PRINT", "PrintQueue", (dir / "bin" / "lpfail.sh").string());
    cmd = W("a.pdf");
    EXPECT_FALSE(s.PrintDrawing(cmd));
    EXPECT_EQ(cmd, W("a.pdf") + "[-2147211488 - There was an error launching the PDF print queue]");
    Ini("DXF", "DXFToPDF", "");
    cmd = W("a.dxf");
    EXPECT_FALSE(s.PrintDrawing(cmd));
    EXPECT_EQ(
        cmd,
        W("a.dxf") +
            "[-2147211487 - There was an error launching the DXF viewer ][-2147211487 - No DXF to "
            "PDF converter is named in section [DXF], key DXFToPDF, of " +
            s.SettingsFile + " (clsDrawView.PrintDxf)]");
}

TEST_F(ViewerWorld, ADxfPrintRemovesOnlyTheTemporaryFolderItMade) {
    // The converter is handed a PDF name inside the print's temporary folder. Where the
    // converter puts another folder under that folder's name (its own moved aside), the
    // folder standing there is not the print's and stays with everything in it.
    const std::string swap =
        "d=$(dirname \"$2\"); mv \"$d\" \"$d.moved\"; mkdir \"$d\"\n"
        "printf \"the user's\" > \"$d/notes.txt\"\n";
    const std::string convert = "{ printf '%%PDF-stand-in\\n'; cat \"$3\"; } > \"$2\"\n";
    struct Case {
        const char* what;
        std::string body;
        bool printed, swapped;
    } cases[] = {
        {"its own folder, printed", convert + "exit 0\n", true, false},
        {"its own folder, the conversion failed", "exit 3\n", false, false},
        {"a folder put in its place, printed", swap + convert + "exit 0\n", true, true},
        {"a folder put in its place, the conversion failed", swap + "exit 3\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path tmp = dir / ("tmp-" + std::to_string(&c - cases));
        fs::create_directories(tmp);
        m44::testing::ScopedEnv tmpdir("TMPDIR", tmp.string());
        Script("convert.sh", c.body);
        Ini("DXF", "DXFToPDF", (dir / "bin" / "convert.sh").string());
        DrawService s;
        std::string cmd = Config(W("out.dxf"));
        EXPECT_EQ(s.PrintDrawing(cmd), c.printed) << cmd;
        std::vector<fs::path> left;
        for (const auto& e : fs::directory_iterator(tmp))
            if (!e.path().filename().string().ends_with(".moved")) left.push_back(e.path());
        if (!c.swapped) {
            EXPECT_TRUE(left.empty()) << "the print's own temporary folder stayed";
            continue;
        }
        EXPECT_EQ(left.size(), 1u) << "the folder put under the temporary folder's name went";
        if (left.size() == 1) {
            EXPECT_EQ(ReadBytes(left[0] / "notes.txt"), "the user's");
        }
    }
}

TEST_F(ViewerWorld, InvalidConfigurationsAreRefused) {
    DrawService s;
    WriteBytes(dir / "work" / "bad.cfg",
               Join({{"[CONFIG]", "DxfIn=" + W("a.dxf"), "DxfOut=" + W("o.dxf"), "LayerAction=7",
                      "[LAYERS]", "WALLS"}}));
    std::string cmd = W("bad.cfg");
    EXPECT_FALSE(s.ViewDrawing(cmd));
    EXPECT_NE(cmd.find("[5 - LayerAction 7 is not 1 to 4 (clsDrawView.ProcessDXF) "
                       "(clsDrawView.LaunchViewer)]"),
              std::string::npos)
        << cmd;
    EXPECT_FALSE(fs::exists(W("o.dxf")));
    cmd = W("none.cfg");
    EXPECT_FALSE(s.ViewDrawing(cmd));
    EXPECT_EQ(cmd, W("none.cfg") +
                       "[-2147211494 - Configuration File Is Invalid or Does Not Exist "
                       "(clsDrawView.ValidateProperty)]");
    EXPECT_FALSE(fs::exists(W("none.cfg")));
}

}  // namespace
}  // namespace m44::drawing
