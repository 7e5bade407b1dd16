// Version notes: the note this test program carries is found in its file, and bytes that
// are no ELF file, or a damaged one, give no version and no crash.
#include "platform/win/VersionNote.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/runtime/testing/TempDir.h"
#include "platform/win/SystemInfo.h"

M44_VERSION_NOTE(3, 1, 4, 65535);

namespace m44::win {
namespace {

TEST(VersionNote, OwnFileCarriesItsNote) {
    const std::string self = ExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(IsElfFile(self));
    EXPECT_EQ(ReadFileVersionNote(self), "3.1.4.65535");
}

TEST(VersionNote, NoElfOrNoNoteGivesEmptyText) {
    m44::testing::TempDir dir;
    m44::testing::WriteBytes(dir / "a.txt", "just some text, no ELF here");
    EXPECT_FALSE(IsElfFile((dir / "a.txt").string()));
    EXPECT_EQ(ReadFileVersionNote((dir / "a.txt").string()), "");
    EXPECT_EQ(ReadFileVersionNote((dir / "missing").string()), "");
    EXPECT_EQ(ParseElfVersionNoteBytes(""), "");
    EXPECT_EQ(ParseElfVersionNoteBytes("\x7f"
                                       "ELF"),
              "");
    // A system program is ELF but carries no note of ours.
    EXPECT_EQ(ReadFileVersionNote("/bin/sh"), "");
}

TEST(VersionNote, DamagedFilesAreSafe) {
    const std::string self = m44::testing::ReadBytes(std::filesystem::path(ExecutablePath()));
    ASSERT_GT(self.size(), 64u);
    EXPECT_EQ(ParseElfVersionNoteBytes(self), "3.1.4.65535");
    // Cut short anywhere, and with bytes of the headers changed at random.
    for (size_t cut : {size_t{16}, size_t{63}, self.size() / 2, self.size() - 1})
        EXPECT_EQ(ParseElfVersionNoteBytes(std::string_view(self).substr(0, cut)), "");
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        std::string b = self;
        for (int k = 0; k < 8; ++k) b[rng() % 64] = static_cast<char>(rng());
        (void)ParseElfVersionNoteBytes(b);  // must neither crash nor read out of range
    }
}

}  // namespace
}  // namespace m44::win
