// String functions: character positions in UTF-8, compare modes, argument errors.
#include "platform/runtime/Strings.h"

#include <gtest/gtest.h>

#include "platform/runtime/tests/RaisesError.h"

namespace m44 {
namespace {

using testing::RaisedNumber;

TEST(Strings, PiecesCountCharactersNotBytes) {
    const std::string temp = "75 °F";  // the degree sign is two bytes
    EXPECT_EQ(Len(temp), 5);
    EXPECT_EQ(Right(temp, 2), "°F");
    EXPECT_EQ(Left(temp, 4), "75 °");
    EXPECT_EQ(Mid(temp, 4, 1), "°");
    EXPECT_EQ(Mid(temp, 4), "°F");
    EXPECT_EQ(Mid("Spac12", 5), "12");
    EXPECT_EQ(Mid("abc", 5), "");
    EXPECT_EQ(Left("abc", 10), "abc");
    EXPECT_EQ(Right("abc", 10), "abc");
    EXPECT_EQ(Left("abc", 0), "");
    EXPECT_EQ(InStr("m² per °F", "°"), 8);
}

TEST(Strings, LeftBytesNeverCutsACharacter) {
    const std::string euro = "ab\xE2\x82\xAC";  // "ab€": the euro sign is three bytes
    struct Case {
        std::size_t bytes;
        std::string kept;
    } cases[] = {{0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, euro}, {9, euro}};
    for (const Case& c : cases) EXPECT_EQ(LeftBytes(euro, c.bytes), c.kept) << c.bytes;
}

TEST(Strings, InvalidArgumentsRaiseFive) {
    const struct {
        const char* what;
        void (*call)();
    } cases[] = {
        {"Left negative", [] { Left("abc", -1); }},
        {"Right negative", [] { Right("abc", -1); }},
        {"Mid start 0", [] { Mid("abc", 0); }},
        {"Mid negative length", [] { Mid("abc", 1, -1); }},
        {"InStr start 0", [] { InStr(0, "abc", "a"); }},
        {"InStrRev start 0", [] { InStrRev("abc", "a", 0); }},
        {"Space negative", [] { Space(-1); }},
        {"String of nothing", [] { String(3, ""); }},
        {"Replace start 0", [] { Replace("abc", "a", "b", 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RaisedNumber(c.call), errInvalidProcCall);
    }
}

TEST(Strings, InStrFindsOneBasedPositions) {
    const struct {
        long start;
        const char* s;
        const char* find;
        VbCompareMethod cmp;
        long pos;
    } cases[] = {
        {1, "abcabc", "c", vbBinaryCompare, 3}, {4, "abcabc", "c", vbBinaryCompare, 6},
        {1, "ABC", "b", vbTextCompare, 2},      {1, "ABC", "b", vbBinaryCompare, 0},
        {1, "", "a", vbBinaryCompare, 0},       {1, "abc", "", vbBinaryCompare, 1},
        {5, "abc", "x", vbBinaryCompare, 0},    {1, "CRÈME", "crème", vbTextCompare, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.s << " / " << c.find);
        EXPECT_EQ(InStr(c.start, c.s, c.find, c.cmp), c.pos);
    }
    EXPECT_EQ(InStrRev("a.b.c", "."), 4);
    EXPECT_EQ(InStrRev("a.b.c", ".", 3), 2);
    EXPECT_EQ(InStrRev("a.b.c", "x"), 0);
    EXPECT_EQ(InStrRev("A.B.b", "b", -1, vbTextCompare), 5);
}

TEST(Strings, TrimCaseAndCompare) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");  // tabs are not blanks to the classic trims
    EXPECT_EQ(CollapseBlanks("  Denver Centennial  Golden   Nr "), "Denver Centennial Golden Nr");
    EXPECT_EQ(CollapseBlanks("   "), "");
    EXPECT_EQ(CollapseBlanks("a\t\tb"), "a\t\tb") << "blanks only, as the trims";
    EXPECT_EQ(UCase("àb°c×"), "ÀB°C×");
    EXPECT_EQ(LCase("ÀB°C÷"), "àb°c÷");
    const struct {
        const char* a;
        const char* b;
        VbCompareMethod cmp;
        int r;
    } cases[] = {
        {"a", "B", vbTextCompare, -1},        {"a", "B", vbBinaryCompare, 1},
        {"Space", "SPACE", vbTextCompare, 0}, {"Space", "SPACE", vbBinaryCompare, 1},
        {"", "", vbBinaryCompare, 0},         {"ab", "a", vbTextCompare, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(StrComp(c.a, c.b, c.cmp), c.r);
    }
    EXPECT_TRUE(TextEquals("Élan", "élan"));
    EXPECT_FALSE(TextEquals("a", "ab"));
    EXPECT_TRUE(TextEquals("Vovize", "VOVIZE"));
    EXPECT_FALSE(TextEquals("Vovize", "Vovize2"));
    EXPECT_FALSE(TextEquals("a[", "A{"));  // '[' and '{' differ by 32 but are not letters
    EXPECT_FALSE(TextEquals("a×", "a÷"));  // the multiply and divide signs are not letters
    EXPECT_TRUE(TextLess("apple", "Banana"));
    EXPECT_FALSE(TextLess("APPLE", "apple"));
    EXPECT_TRUE(TextLess("a", "AB"));
    EXPECT_TRUE(TextEndsWith("QZT42frt.dat", "FRT.DAT"));
    EXPECT_FALSE(TextEndsWith("RT.DAT", "FRT.DAT"));
}

TEST(Strings, TrimSetsGiveViewsWithoutTheListedCharacters) {
    const struct {
        const char* text;
        std::string_view set;
        const char* both;
        const char* left;
        const char* right;
    } cases[] = {
        {" \ta b\t ", kBlanksAndTabs, "a b", "a b\t ", " \ta b"},
        {"\r\n name \n", kWhiteSpace, "name", "name \n", "\r\n name"},
        {" \t ", kBlanksAndTabs, "", "", ""},
        {"", kWhiteSpace, "", "", ""},
        {"\tx\t", " ", "\tx\t", "\tx\t", "\tx\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimSet(c.text, c.set), c.both);
        EXPECT_EQ(LTrimSet(c.text, c.set), c.left);
        EXPECT_EQ(RTrimSet(c.text, c.set), c.right);
    }
}

TEST(Strings, ReplaceSplitJoin) {
    EXPECT_EQ(Replace("aXbxc", "x", "-", 1, -1, vbTextCompare), "a-b-c");
    EXPECT_EQ(Replace("aXbxc", "x", "-"), "aXb-c");
    EXPECT_EQ(Replace("abcabc", "a", "z", 3), "czbc");  // the result starts at `start`
    EXPECT_EQ(Replace("aaa", "a", "bb", 1, 2), "bbbba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("a'b", "'", "''"), "a''b");

    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,b,,c", ","), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split("", ","), V{});
    EXPECT_EQ(Split("a b c"), (V{"a", "b", "c"}));
    EXPECT_EQ(Split("a b c", " ", 2), (V{"a", "b c"}));
    EXPECT_EQ(Split("aXbxc", "x", -1, vbTextCompare), (V{"a", "b", "c"}));
    EXPECT_EQ(Split("abc", ""), V{"abc"});
    EXPECT_EQ(Join(V{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Join(V{}, ","), "");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(String(3, '*'), "***");
    EXPECT_EQ(String(3, "°x"), "°°°");
}

}  // namespace
}  // namespace m44
