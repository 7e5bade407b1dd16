// The R12 hatch patterns of Debian's librecad-data, rewritten in every mode and read back
// by an independent reader (ezdxf); drawings of later versions are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "drawing/Dxf.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::drawing {
namespace {

namespace fs = std::filesystem;
using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;

const fs::path kPatterns = "/usr/share/librecad/patterns";

std::string ToCrLf(const std::string& lf) {
    std::string out;
    out.reserve(lf.size() + lf.size() / 8);
    for (char c : lf) {
        if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
        out += c;
    }
    return out;
}

std::vector<std::string> Lines(const std::string& s) { return Split(s, "\r\n"); }

// The first layer named in the LAYER table, read line by line.
std::string FirstLayer(const std::string& crlf) {
    const auto lines = Lines(crlf);
    for (std::size_t i = 0; i + 3 < lines.size(); ++i)
        if (Trim(lines[i]) == "0" && lines[i + 1] == "LAYER" && Trim(lines[i + 2]) == "2")
            return lines[i + 3];
    return {};
}

bool HasEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0; }

TEST(Patterns, RewrittenInEveryModeAndReadBackIndependently) {
    if (!fs::is_directory(kPatterns) || !HasEzdxf())
        GTEST_SKIP() << "librecad-data or python3-ezdxf missing";
    TempDir dir;
    int checked = 0;
    std::string manifest;  // what the independent reader checks, one output a line
    for (const auto& entry : fs::directory_iterator(kPatterns)) {
        const std::string lf = ReadBytes(entry.path());
        if (entry.path().extension() != ".dxf" || lf.find("$ACADVER") != std::string::npos)
            continue;
        const std::string in = ToCrLf(lf);
        const std::string layer = FirstLayer(in);
        ASSERT_FALSE(layer.empty()) << entry.path();
        const fs::path src = dir / ("in-" + entry.path().filename().string());
        WriteBytes(src, in);
        {  // no changes: a byte copy
            CDxf job;
            EXPECT_EQ(job.RewriteDrawing(in), in);
        }
        struct Mode {
            const char* name;
            std::int16_t action;
            int colour;
        } modes[] = {{"hide", 2, 5}, {"show", 1, 3}, {"keep", 3, 999}, {"delete", 4, 999}};
        for (const auto& m : modes) {
            CDxf job;
            job.LayerAction = m.action;
            if (m.colour == 999)
                job.AddLayerToChange(layer);
            else
                job.AddLayerToChange(layer, m.colour);
            const std::string out = job.RewriteDrawing(in);
            const fs::path dst =
                dir / (std::string(m.name) + "-" + entry.path().filename().string());
            WriteBytes(dst, out);
            if (m.action <= 2) {
                // Outside the colour lines the output is the input, line for line.
                const auto a = Lines(in), b = Lines(out);
                ASSERT_EQ(a.size(), b.size()) << dst;
                for (std::size_t i = 0; i < a.size(); ++i) {
                    if (a[i] != b[i]) {
                        EXPECT_EQ(Trim(a[i - 1]), "62") << dst << " line " << i + 1;
                    }
                }
            }
            manifest += std::string(m.name) + "\t" + src.string() + "\t" + dst.string() + "\t" +
                        layer + "\t" + std::to_string(m.colour == 999 ? 0 : m.colour) + "\n";
        }
        ++checked;
    }
    EXPECT_EQ(checked, 41);
    WriteBytes(dir / "manifest.txt", manifest);
    const std::string cmd = "/usr/bin/python3 '" DRAWING_TEST_DIR "/check_dxf.py' '" +
                            (dir / "manifest.txt").string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// R2000-and-later drawings from Debian packages: one with CR LF line ends, one with LF.
// Each is refused with an error saying why, and neither the input nor an older output moves.
TEST(Patterns, LaterVersionDrawingsAreRefused) {
    struct Case {
        const char* path;
        const char* version;  // the $ACADVER the file declares
        const char* why;      // what the error names
    } cases[] = {
        {"/usr/share/librecad/library/elektro/electronics/mk13.dxf", "AC1021", "R13 and later"},
        {"/usr/share/openscad/testdata/dxf/multiple-layers.dxf", "AC1015", "CR LF"},
    };
    for (const Case& c : cases) {
        if (!fs::exists(c.path)) GTEST_SKIP() << c.path << " missing (scripts/bootstrap)";
        const std::string in = ReadBytes(c.path);
        ASSERT_NE(in.find(c.version), std::string::npos) << c.path;
        TempDir dir;
        WriteBytes(dir / "in.dxf", in);
        WriteBytes(dir / "out.dxf", "older");
        CDxf job;
        job.DxfInputFile = (dir / "in.dxf").string();
        job.DxfOutputFile = (dir / "out.dxf").string();
        job.AddLayerToChange("0");
        std::string text;
        try {
            job.MakeNewDXF();
        } catch (const RuntimeError& e) {
            text = e.Description();
        }
        EXPECT_NE(text.find(c.why), std::string::npos) << c.path << ": " << text;
        EXPECT_EQ(ReadBytes(dir / "out.dxf"), "older") << c.path;
        EXPECT_EQ(ReadBytes(dir / "in.dxf"), in) << c.path;
    }
}

}  // namespace
}  // namespace m44::drawing
