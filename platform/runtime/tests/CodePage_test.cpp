// Windows-1252 conversion: every byte survives a round trip, accents map to their bytes.
#include "platform/runtime/CodePage.h"

#include <gtest/gtest.h>

namespace m44 {
namespace {

TEST(CodePage, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(CodePage, KnownCharacters) {
    EXPECT_EQ(Utf8ToCp1252("Caf\xC3\xA9"), "Caf\xE9");  // e acute, Latin-1 range
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");    // euro sign
    EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x94"), "\x97");    // em dash
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");       // not on the page
    EXPECT_EQ(Cp1252ToUtf8("\x9C"), "\xC5\x93");        // oe ligature
}

TEST(CodePage, FixedWidthCountsCharacters) {
    EXPECT_EQ(FixedWidth("abc", 5), "abc  ");
    EXPECT_EQ(FixedWidth("abcdefg", 4), "abcd");
    EXPECT_EQ(FixedWidth("\xC3\xA9t\xC3\xA9", 4), "\xC3\xA9t\xC3\xA9 ");  // 3 characters, 5 bytes
    EXPECT_EQ(FixedWidth("", 2), "  ");
}

}  // namespace
}  // namespace m44
