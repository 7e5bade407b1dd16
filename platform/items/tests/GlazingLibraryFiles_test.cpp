// The window library files: written from the glazing tables in their order, fixed-length
// blank-padded records, read back record by record.
#include "platform/items/GlazingLibraryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/items/GlazingTables.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

using m44::testing::TempDir;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GlazingLibraryFiles, PositionsAgreeWithTheTables) {
    TempDir dir;
    WriteGlazingLibraries(dir.Str(), "QZT42");
    const std::string fra = Bytes(dir.File("QZT42FRA.RO"));
    const std::string ish = Bytes(dir.File("QZT42ISH.RO"));
    const std::string gap = Bytes(dir.File("QZT42GAP.RO"));
    ASSERT_EQ(fra.size(), FrameTypes().size() * 35);
    ASSERT_EQ(ish.size(), InternalShadeTypes().size() * 35);
    ASSERT_EQ(gap.size(), GapTypes().size() * 60);
    const auto frames = ReadGlazingNames(dir.File("QZT42FRA.RO"), kGlazingNameBytes);
    ASSERT_EQ(frames.size(), FrameTypes().size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].size(), 35u) << "blank-padded";
        EXPECT_EQ(Trim(frames[i]), FrameTypes()[i].name);
    }
    const auto shades = ReadGlazingNames(dir.File("QZT42ISH.RO"), kGlazingNameBytes);
    ASSERT_EQ(shades.size(), InternalShadeTypes().size());
    EXPECT_EQ(Trim(shades[0]), InternalShadeTypes()[0].name);
    // The second gap record's SI name starts at byte 60 + 30.
    EXPECT_EQ(Trim(gap.substr(90, 30)), GapTypes()[1].nameSI);
    EXPECT_EQ(Trim(gap.substr(60, 30)), GapTypes()[1].nameIP);
}

TEST(GlazingLibraryFiles, RecordsAreReadWholeAndAMissingFileIsAnError) {
    TempDir dir;
    std::string twelve;
    for (int i = 0; i < 12; ++i)
        twelve += ("Frame " + std::to_string(i)).append(35 - 6 - std::to_string(i).size(), ' ');
    std::ofstream(dir.File("a.ro"), std::ios::binary) << twelve;
    std::ofstream(dir.File("b.ro"), std::ios::binary) << twelve << "X";
    std::ofstream(dir.File("c.ro"), std::ios::binary) << "";
    // Windows-1252 bytes read as UTF-8 text: 0xB2 is the superscript two.
    std::ofstream(dir.File("d.ro"), std::ios::binary) << std::string("ft\xB2").append(32, ' ');
    EXPECT_EQ(ReadGlazingNames(dir.File("a.ro"), 35).size(), 12u);
    EXPECT_EQ(Trim(ReadGlazingNames(dir.File("a.ro"), 35)[0]), "Frame 0");
    EXPECT_EQ(ReadGlazingNames(dir.File("b.ro"), 35).size(), 12u) << "a part record is not read";
    EXPECT_TRUE(ReadGlazingNames(dir.File("c.ro"), 35).empty());
    EXPECT_EQ(Trim(ReadGlazingNames(dir.File("d.ro"), 35)[0]), "ft\u00B2");
    try {
        ReadGlazingNames(dir.File("missing.ro"), 35);
        ADD_FAILURE() << "a missing library must raise";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errFileNotFound);
        EXPECT_NE(e.Description().find("missing.ro"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.ro"))) << "never created empty";
}

}  // namespace
}  // namespace m44::items
