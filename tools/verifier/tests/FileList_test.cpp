// The file list: section scan, selection, key readers and the CRC comparison.
#include "tools/verifier/FileList.h"

#include <gtest/gtest.h>

#include "tools/installer_common/tests/ToolTesting.h"

namespace m44::tools::verifier {
namespace {

TEST(FileList, SectionScanFollowsTheLineEnds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ScanSectionTexts("[a.exe]\r\nCRC=1\r\n[b.dll:Linux]\r\n"),
              (V{"a.exe", "b.dll:Linux"}));
    EXPECT_EQ(ScanSectionTexts("[a]\r[b]"), (V{"a", "b"}));        // CR alone ends a line
    EXPECT_EQ(ScanSectionTexts("[a]\n[b]\n"), V{});                // LF alone does not
    EXPECT_EQ(ScanSectionTexts(" [a]\r\n[b] \r\n[]\r\n"), V{""});  // blanks outside: no entry
    EXPECT_EQ(ScanSectionTexts(std::string("[\0x]\r", 5)), V{std::string("\0x", 2)});
}

TEST(FileList, NamesAndPlatformLists) {
    Tokenizer t;
    struct Case {
        const char* section;
        const char* name;
        const char* platforms;
        bool selectedOnDebian;
    } cases[] = {
        {"QZT42.exe", "QZT42.exe", "", true},
        {"QZT42.exe:", "QZT42.exe", "", true},
        {"\"Help File.hlp\":Windows 95, Linux Debian GNU/Linux", "Help File.hlp",
         "Windows 95, Linux Debian GNU/Linux", true},
        {"'a.dll' :Windows 95, Windows 98", "a.dll' ", "Windows 95, Windows 98", false},
        {"b.dll: all, linux debian gnu/linux too", "b.dll", " all, linux debian gnu/linux too",
         true},
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        ListEntry e = SplitSection(t, c.section);
        EXPECT_EQ(e.name, c.name) << c.section;
        EXPECT_EQ(e.platformList, c.platforms) << c.section;
        EXPECT_EQ(IsSelected(e, "Linux Debian GNU/Linux"), c.selectedOnDebian) << c.section;
    }
}

TEST(FileList, KeyReadersReadTheScannedFile) {
    TempDir dir;
    const std::string list = (dir / "SETUP.CRC").string();
    WriteBytes(list,
               "[a.exe]\r\nCRC=CBF43926\r\nSize=1234567\r\nVERSION=\"4.2.0.1\"\r\n"
               "[b.exe]\r\nSize=0\r\n[c.exe]\r\nSize=-5\r\n[d.exe]\r\nSize=99999999999\r\n");
    EXPECT_EQ(GetListCRC("a.exe", list), "CBF43926");
    EXPECT_EQ(GetListVersion("A.EXE", list), "4.2.0.1");
    EXPECT_EQ(GetListSize("a.exe", list), "1,234,567");
    EXPECT_EQ(GetListSize("b.exe", list), "0");
    EXPECT_EQ(GetListSize("c.exe", list), "-5");           // not a size: shown as read
    EXPECT_EQ(GetListSize("d.exe", list), "99999999999");  // beyond 32 bits: as read
    EXPECT_EQ(GetListSize("missing", list), "");
    EXPECT_EQ(GetListCLSID("a.exe", list), "");
}

TEST(FileList, CrcComparesAsAHexNumber) {
    struct Case {
        const char* expected;
        std::uint32_t computed;
        bool match;
    } cases[] = {
        {"CBF43926", 0xCBF43926u, true},
        {"cbf43926", 0xCBF43926u, true},
        {"00ABC", 0xABCu, true},
        {"0", 0, true},
        {"", 0, false},
        {"12G", 0x12u, false},
        {"1CBF43926", 0xCBF43926u, false},
        {" abc ", 0xABCu, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrcMatches(c.expected, c.computed), c.match) << c.expected;
    EXPECT_EQ(CrcText(0), "0");
    EXPECT_EQ(CrcText(0xABCu), "ABC");
    EXPECT_EQ(FormatCurrentSize(0), "");
    EXPECT_EQ(FormatCurrentSize(-1), "-1");
    EXPECT_EQ(FormatCurrentSize(1000), "1,000");
}

}  // namespace
}  // namespace m44::tools::verifier
