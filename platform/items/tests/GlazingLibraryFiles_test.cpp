// The window library files: written from the glazing tables in their order, fixed-length
// blank-padded records, read back record by record.
#include "platform/items/GlazingLibraryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/items/ElementLibraries.h"
#include "platform/items/GlazingTables.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;

// The raw bytes fix the record widths and the field offsets, while the reader is checked against
// the same tables by position, so a reordered table or a shifted field shows up here.
TEST(GlazingLibraryFiles, PositionsAgreeWithTheTables) {
    TempDir dir;
    WriteGlazingLibraries(dir.Str(), "QZT42");
    const std::string fra = ReadBytes(dir.File("QZT42FRA.RO"));
    const std::string ish = ReadBytes(dir.File("QZT42ISH.RO"));
    const std::string gap = ReadBytes(dir.File("QZT42GAP.RO"));
    // Exact multiples leave no room for a header, line ends or separators: record i of this file
    // starts at byte i * 35.
    ASSERT_EQ(fra.size(), FrameTypes().size() * 35);
    ASSERT_EQ(ish.size(), InternalShadeTypes().size() * 35);
    ASSERT_EQ(gap.size(), GapTypes().size() * 60);
    // The reader hands names back with their padding, so they go through Trim before they are
    // compared with the table.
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
    // The IP name fills the first 30 bytes of the 60-byte record and the SI name the last 30, so
    // record 1 has them at 60 and 90.
    EXPECT_EQ(Trim(gap.substr(60, 30)), GapTypes()[1].nameIP);
}

TEST(GlazingLibraryFiles, GlassFileHoldsTheTableRowsInRecordUnits) {
    TempDir dir;
    WriteGlazingLibraries(dir.Str(), "QZT42");
    const std::string gla = ReadBytes(dir.File("QZT42GLA.RO"));
    const CsvRows rows = ReadCsvFile(std::string(M44_ITEMS_DATA_DIR) + "/glass_types.csv");
    // More than two rows means a header and at least two glasses, which the look at glass[1] after
    // the loop relies on.
    ASSERT_GT(rows.size(), 2u);
    const std::size_t n = rows.size() - 1;  // the header line
    // The two 25-byte names take 50 of the 70 bytes, which leaves 20 for the numbers.
    ASSERT_EQ(gla.size(), n * 70);
    const std::vector<LibraryGlass> glass = ParseGlassLibrary(gla);
    ASSERT_EQ(glass.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = rows[i + 1];
        SCOPED_TRACE(row[0]);
        const LibraryGlass& g = glass[i];
        // Blank-padded names at bytes 0 and 25 of the record.
        EXPECT_EQ(gla.substr(i * 70, 25), std::string(row[0]).append(25 - row[0].size(), ' '));
        // Names in the table must be at most 25 bytes: for a longer one the unsigned pad count
        // wraps and append throws.
        EXPECT_EQ(gla.substr(i * 70 + 25, 25), std::string(row[1]).append(25 - row[1].size(), ' '));
        auto num = [&](int c) { return std::stod(row[static_cast<std::size_t>(c)]); };
        // Narrowing the expected value to float first allows exact equality; a double such as 0.1
        // would differ from its stored float.
        EXPECT_EQ(g.transmissivity, static_cast<float>(num(2)));
        EXPECT_EQ(g.reflectivity, static_cast<float>(num(3)));
        EXPECT_EQ(g.absorptivity, static_cast<float>(num(4)));
        // 3 mm = 0.1181 in; 0.9 W/m.K = 0.5200 Btu/h.ft.F (1 Btu/h.ft.F = 1.730735 W/m.K).
        EXPECT_NEAR(g.property4, num(5) / 25.4, 1e-6);
        EXPECT_NEAR(g.property5, num(6) / 1.730735, 1e-5);
        // Row 0 is exempt from the balance below: its three fractions add to 0, not 1.
        if (i == 0) {
            EXPECT_EQ(Trim(g.nameIP), "Not Used") << "position 0 is the layer without glass";
            EXPECT_EQ(g.transmissivity + g.reflectivity + g.absorptivity, 0.0f);
        } else {
            // What the pane does not pass or reflect it absorbs.
            EXPECT_NEAR(num(2) + num(3) + num(4), 1.0, 1e-9);
            EXPECT_GT(g.property4, 0.0f);
        }
    }
    // The loop takes its expectations from the CSV, so these literals also pin the table's own
    // first pane: 3 / 25.4 = 0.1181 and 0.9 / 1.730735 = 0.5200.
    EXPECT_NEAR(glass[1].property4, 0.1181, 1e-4);
    EXPECT_NEAR(glass[1].property5, 0.5200, 1e-4);
}

TEST(GlazingLibraryFiles, RecordsAreReadWholeAndAMissingFileIsAnError) {
    TempDir dir;
    std::string twelve;
    // "Frame " is 6 bytes, so number 3 gets 28 blanks and number 10 gets 27; both records come to
    // 35.
    for (int i = 0; i < 12; ++i)
        twelve += ("Frame " + std::to_string(i)).append(35 - 6 - std::to_string(i).size(), ' ');
    std::ofstream(dir.File("a.ro"), std::ios::binary) << twelve;
    // 12 * 35 + 1 = 421 bytes, one past the last whole record.
    std::ofstream(dir.File("b.ro"), std::ios::binary) << twelve << "X";
    // An empty file that exists is a library of no names, unlike a missing one, which raises.
    std::ofstream(dir.File("c.ro"), std::ios::binary) << "";
    // Windows-1252 bytes read as UTF-8 text: 0xB2 is the superscript two.
    std::ofstream(dir.File("d.ro"), std::ios::binary) << std::string("ft\xB2").append(32, ' ');
    EXPECT_EQ(ReadGlazingNames(dir.File("a.ro"), 35).size(), 12u);
    EXPECT_EQ(Trim(ReadGlazingNames(dir.File("a.ro"), 35)[0]), "Frame 0");
    EXPECT_EQ(ReadGlazingNames(dir.File("b.ro"), 35).size(), 12u) << "a part record is not read";
    EXPECT_TRUE(ReadGlazingNames(dir.File("c.ro"), 35).empty());
    // On disk the record is 3 + 32 = 35 bytes, but the superscript takes two bytes in UTF-8, so a
    // name's length after reading need not equal the record width.
    EXPECT_EQ(Trim(ReadGlazingNames(dir.File("d.ro"), 35)[0]), "ft\u00B2");
    try {
        ReadGlazingNames(dir.File("missing.ro"), 35);
        ADD_FAILURE() << "a missing library must raise";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errFileNotFound);
        EXPECT_NE(e.Description().find("missing.ro"), std::string::npos);
    }
    // An empty file left behind by the failed read would pass for an empty library the next time.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.ro"))) << "never created empty";
}

}  // namespace
}  // namespace m44::items
