// The verifier's system helpers: the system's name, the tokenizer, loaded libraries and
// version notes.
#include "tools/verifier/SysInfo.h"

#include <gtest/gtest.h>

namespace m44::tools::verifier {
namespace {

TEST(SysInfo, OSDescriptionFromOsReleaseElseKernel) {
    struct Case {
        const char* osRelease;
        const char* kernel;
        const char* want;
    } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12\"\nNAME=\"Debian GNU/Linux\"\nID=debian\n", "6.1.0",
         "Linux Debian GNU/Linux"},
        {"NAME=Fedora\n", "6.5", "Linux Fedora"},
        {"ID=x\n", "6.1.0-18-amd64", "Linux 6.1.0-18-amd64"},
        {"", "", "Unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(OSDescriptionFrom(c.osRelease, c.kernel), c.want);
    EXPECT_EQ(GetOSDescription().rfind("Linux ", 0), 0u);
}

TEST(SysInfo, NextTokenSplitsLikeStrtok) {
    Tokenizer t;
    EXPECT_EQ(t.NextToken("abc:def ghi", ":"), "abc");
    EXPECT_EQ(t.NextToken("", ""), "def ghi");
    EXPECT_EQ(t.NextToken("", ""), "");  // the rest is used up
    EXPECT_EQ(t.NextToken("'abc'", ""), "abc");
    EXPECT_EQ(t.NextToken("\"'\"", ":"), "");                     // only quotes
    EXPECT_EQ(t.NextToken("x\x01\x02 y:z", ":"), "x\x01\x02 y");  // blank stays inside
    EXPECT_EQ(t.NextToken("name\x01", "|"), "name");              // absent delimiter
    EXPECT_EQ(t.NextToken(" ", ":"), "");
}

TEST(SysInfo, WordsAndErrorTexts) {
    EXPECT_EQ(HiWord(0xFFFF8000u), 65535u);
    EXPECT_EQ(LoWord(0xFFFF8000u), 32768u);
    EXPECT_EQ(HiWord(0x0001FFFFu), 1u);
    EXPECT_EQ(LoWord(0x0001FFFFu), 65535u);
    EXPECT_EQ(SystemErrorText(0), "");
    EXPECT_EQ(SystemErrorText(2), "No such file or directory");
}

TEST(SysInfo, OwnLibraryIsFoundLoadedAndCarriesItsVersion) {
    const std::string path = GetModulePath("LIBwjzcrc32.SO");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(GetFileVersion(path), "1.0.0.1");
    EXPECT_EQ(GetModulePath("libnothing-here.so"), "");
    EXPECT_EQ(GetFileVersion(""), "");
}

}  // namespace
}  // namespace m44::tools::verifier
