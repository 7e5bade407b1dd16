// An outside client of the drawing manager: only the public header and the shared
// library, with stand-in viewer, converter and print programs named in drafton.ini and
// the settings store's registry values.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "drawing/CDrawView.h"

namespace {

namespace fs = std::filesystem;
using m44::drawing::CDrawView;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

const std::string kDrawing =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nTABLES\r\n  "
    "0\r\nTABLE\r\n"
    "  2\r\nLAYER\r\n 70\r\n     1\r\n  0\r\nLAYER\r\n  2\r\nWALLS\r\n 70\r\n     0\r\n 62\r\n     "
    "3\r\n"
    "  6\r\nCONTINUOUS\r\n  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
    "  0\r\nTEXT\r\n  8\r\nWALLS\r\n  1\r\nOLD\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

class Client : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/drafton-client-XXXXXX";
        root = mkdtemp(pattern);
        for (const char* sub : {"lib", "config/M44-K", "bin", "work"})
            fs::create_directories(root / sub);
        setenv("DRAFTON_LIBRARY_FOLDER", (root / "lib").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        Program("viewer", "cat \"$1\" > \"$(dirname \"$0\")/viewer-seen\"\n");
        Program("lp", "cat \"$1\" > \"$(dirname \"$0\")/lp-seen\"\n");
        Program("dxf2pdf", "{ printf 'PDF:'; cat \"$3\"; } > \"$2\"\n");
        Write(root / "config/M44-K/registry.ini",
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Client\\Viewer]\r\n@=" + (root / "bin").string() +
                  "\r\nLocation=" + (root / "bin").string() + "\r\n");
        Write(root / "lib/drafton.ini",
              "[PDF]\r\nRegSection=SOFTWARE\\Client\\Viewer\r\nPDFViewer=viewer\r\n[DXF]"
              "\r\nRegSection=SOFTWARE\\Client\\"
              "Viewer\r\nDXFViewer=viewer\r\nDXFToPDF=" +
                  (root / "bin/dxf2pdf").string() +
                  "\r\n[PRINT]\r\nPrintQueue=" + (root / "bin/lp").string() + "\r\n");
        Write(W("in.dxf"), kDrawing);
        Write(W("in.pdf"), "%PDF-1.4 caller");
        Write(W("job.cfg"),
              "[CONFIG]\r\nDxfIn=" + W("in.dxf") + "\r\nDxfOut=" + W("out.dxf") +
                  "\r\nLayerAction=2\r\n[LAYERS]\r\nWALLS\r\n[REPLACE]\r\nOLD=NEW\r\n");
    }
    void TearDown() override { fs::remove_all(root); }
    void Program(const std::string& name, const std::string& body) {
        Write(root / "bin" / name, "#!/bin/sh\n" + body);
        fs::permissions(root / "bin" / name, fs::perms::owner_all);
    }
    std::string W(const std::string& name) const { return (root / "work" / name).string(); }

    fs::path root;
};

TEST_F(Client, ViewsPrintsAndSavesThroughTheLibrary) {
    const auto inTime = fs::last_write_time(W("in.dxf"));
    CDrawView view;
    const std::string rewritten = "WALLS\r\n 70\r\n     0\r\n 62\r\n-3\r\n";

    std::string cmd = W("job.cfg");
    ASSERT_TRUE(view.ViewDrawing(cmd)) << cmd;
    const std::string seen = Read(root / "bin/viewer-seen");
    EXPECT_NE(seen.find(rewritten), std::string::npos);
    EXPECT_NE(seen.find("  1\r\nNEW\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(W("out.dxf")));

    cmd = W("in.pdf");
    ASSERT_TRUE(view.PrintDrawing(cmd)) << cmd;
    EXPECT_EQ(Read(root / "bin/lp-seen"), "%PDF-1.4 caller");
    cmd = W("job.cfg");
    ASSERT_TRUE(view.PrintDrawing(cmd)) << cmd;
    EXPECT_NE(Read(root / "bin/lp-seen").find("PDF:  0\r\nSECTION"), std::string::npos);
    EXPECT_FALSE(fs::exists(W("out.dxf")));

    cmd = W("job.cfg");
    ASSERT_TRUE(view.SaveDrawingAs(cmd)) << cmd;
    EXPECT_NE(Read(W("out.dxf")).find(rewritten), std::string::npos);

    cmd = "";
    EXPECT_FALSE(view.ViewDrawing(cmd));
    EXPECT_EQ(cmd, "[-2147211503 - Invalid Command String Argument (clsDrawView.ParseCommand)]");

    EXPECT_EQ(Read(W("in.dxf")), kDrawing);
    EXPECT_EQ(fs::last_write_time(W("in.dxf")), inTime);
}

}  // namespace
