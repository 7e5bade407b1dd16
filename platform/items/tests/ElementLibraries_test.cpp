// The element libraries' records read from fixtures laid out byte by byte here, partial
// and missing files, and the installation's encoding reproducing the bytes it read.
#include "platform/items/ElementLibraries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/runtime/tests/RaisesError.h"

namespace m44::items {
namespace {

void PutText(std::string& b, size_t at, std::string_view text, size_t width) {
    std::string t(text);
    t.resize(width, ' ');
    b.replace(at, width, t);
}
void PutReal(std::string& b, size_t at, float v) { std::memcpy(b.data() + at, &v, 4); }
void PutInt(std::string& b, size_t at, std::int16_t v) { std::memcpy(b.data() + at, &v, 2); }

// Five glass records; record i named "Glass i", transmissivity i/10.
std::string GlassFile() {
    std::string b(350, '\0');
    for (int i = 0; i < 5; ++i) {
        const size_t at = 70 * static_cast<size_t>(i);
        PutText(b, at, "Glass " + std::to_string(i), 25);
        PutText(b, at + 25, "  Verre " + std::to_string(i) + "  ", 25);
        PutReal(b, at + 50, static_cast<float>(i) / 10.0f);
        PutReal(b, at + 62, 0.125f);
        PutReal(b, at + 66, 0.5f);
    }
    return b;
}

// Three assemblies; layer n of record i has thickness (i + 1) * 0.5 ft when n is 3.
std::string AssemblyFile() {
    std::string b(2250, '\0');
    for (int i = 0; i < 3; ++i) {
        const size_t at = 750 * static_cast<size_t>(i);
        PutText(b, at, " Wall " + std::to_string(i) + " ", 48);
        PutReal(b, at + 48, 1.5f);
        PutInt(b, at + 52, static_cast<std::int16_t>(7 + i));
        PutReal(b, at + 70 + 4 * 11, 0.25f);  // series A element 12
        PutReal(b, at + 166, 9.0f);
        for (int n = 1; n <= 10; ++n) {
            const size_t layer = at + 170 + 58 * static_cast<size_t>(n - 1);
            PutText(b, layer, "Layer " + std::to_string(n), 32);
            PutInt(b, layer + 32, n == 3 || n == 1 || n == 10 ? -1 : 0);
            PutReal(b, layer + 34, n == 3 ? 0.5f * static_cast<float>(i + 1) : 0.0f);
            PutReal(b, layer + 38, 0.77f);
            PutReal(b, layer + 54, 43.0f);
        }
    }
    return b;
}

TEST(ElementLibraries, GlassRecordsAreFoundAtTheirOffsets) {
    const std::string file = GlassFile();
    const auto glass = ParseGlassLibrary(file);
    ASSERT_EQ(glass.size(), 5u);
    // Entry 2 is the record at byte 140.
    EXPECT_EQ(glass[2].nameIP, "Glass 2" + std::string(18, ' '));
    EXPECT_EQ(glass[2].nameSI, "  Verre 2" + std::string(16, ' '));
    EXPECT_FLOAT_EQ(glass[2].transmissivity, 0.2f);
    EXPECT_FLOAT_EQ(glass[2].property4, 0.125f);
    EXPECT_FLOAT_EQ(glass[2].property5, 0.5f);
    // A partial last record is ignored; nothing at all gives no entries.
    EXPECT_EQ(ParseGlassLibrary(file + std::string(69, 'x')).size(), 5u);
    EXPECT_TRUE(ParseGlassLibrary("").empty());
}

TEST(ElementLibraries, AssembliesKeepTheirHeaderAndTakeThicknessInInches) {
    const auto lib = ParseAssemblyLibrary(AssemblyFile() + std::string(100, ' '));
    ASSERT_EQ(lib.size(), 3u);
    EXPECT_EQ(lib[1].name, " Wall 1 " + std::string(40, ' '));
    EXPECT_EQ(lib[1].intValue, 8);
    EXPECT_FLOAT_EQ(lib[1].value1, 1.5f);
    EXPECT_FLOAT_EQ(lib[1].seriesA[11], 0.25f);
    EXPECT_FLOAT_EQ(lib[1].value6, 9.0f);
    // 0.5 ft on disk is 6 in.
    EXPECT_FLOAT_EQ(lib[0].layers[2].thickness, 6.0f);
    EXPECT_FLOAT_EQ(lib[1].layers[2].thickness, 12.0f);
    EXPECT_EQ(lib[1].layers[2].used, -1);
    EXPECT_EQ(lib[1].layers[3].used, 0);
    EXPECT_FLOAT_EQ(lib[2].layers[9].weight, 43.0f);
    EXPECT_EQ(lib[2].layers[9].name, "Layer 10" + std::string(24, ' '));
}

TEST(ElementLibraries, FilesMissingOrEmptyGiveEmptyLists) {
    m44::testing::TempDir dir;
    const std::string empty = dir.Str() + "/QZT42MLE.RO";
    std::ofstream(empty, std::ios::binary).close();
    EXPECT_TRUE(ReadMaterialLibrary(empty).empty());
    EXPECT_TRUE(ReadAssemblyLibrary(dir.Str() + "/missing.RO").empty());
    EXPECT_TRUE(ReadNameLibrary(dir.Str() + "/missing.RO").empty());
    const std::string glass = dir.Str() + "/QZT42GLA.RO";
    std::ofstream(glass, std::ios::binary) << GlassFile();
    EXPECT_EQ(ReadGlassLibrary(glass).size(), 5u);
}

TEST(ElementLibraries, EncodingReproducesTheBytesRead) {
    const std::string assemblies = AssemblyFile();
    std::string again;
    for (const LibraryAssembly& a : ParseAssemblyLibrary(assemblies)) again += EncodeAssembly(a);
    EXPECT_EQ(again, assemblies);
    const std::string glass = GlassFile();
    again.clear();
    for (const LibraryGlass& g : ParseGlassLibrary(glass)) again += EncodeGlass(g);
    EXPECT_EQ(again, glass);
    // Names are Windows-1252 on disk and UTF-8 in memory, cut to their field.
    std::string frame = EncodeName("Aluminium ° frame");
    ASSERT_EQ(frame.size(), kNameRecordBytes);
    EXPECT_EQ(static_cast<unsigned char>(frame[10]), 0xB0);
    EXPECT_EQ(ParseNameLibrary(frame)[0], "Aluminium ° frame" + std::string(18, ' '));
    const LibraryGap gap{std::string(40, 'g'), "1/2 in air"};
    EXPECT_EQ(EncodeGap(gap).size(), kGapRecordBytes);
    EXPECT_EQ(ParseGapLibrary(EncodeGap(gap))[0].nameIP, std::string(30, 'g'));
    LibraryMaterial m;
    m.name = "Face brick";
    m.thickness = 4;  // in: stored as 1/3 ft
    const auto back = ParseMaterialLibrary(EncodeMaterial(m));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0].thickness, 4.0f, 1e-5f);
}

// A library written where an older, longer one stands holds the new records alone; a folder
// that is not there is an error, not a file silently missing.
TEST(ElementLibraries, ALibraryFileIsWrittenWholeOrRefused) {
    m44::testing::TempDir dir;
    m44::testing::WriteBytes(dir.File("GLA.RO"), std::string(700, 'x'));
    const std::string glass = GlassFile();
    WriteLibraryFile(dir.path().string(), "GLA.RO", glass.substr(0, 140));
    EXPECT_EQ(m44::testing::ReadBytes(dir.File("GLA.RO")), glass.substr(0, 140));
    EXPECT_EQ(
        m44::testing::RaisedNumber([&] { WriteLibraryFile(dir.File("missing"), "GAP.RO", "gap"); }),
        errPathFileAccess);
}

}  // namespace
}  // namespace m44::items
