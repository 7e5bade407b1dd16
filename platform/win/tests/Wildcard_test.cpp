// Wildcard matching of file names as the Windows listing does it.
#include "platform/win/Wildcard.h"

#include <gtest/gtest.h>

namespace m44::win {
namespace {

struct WildCase {
    const char* name;
    const char* pattern;
    bool match;
};

TEST(Wildcard, MatchesLikeTheWindowsListing) {
    const WildCase cases[] = {
        {"QZT42SPC.DAT", "*.DAT", true},
        {"qzt42spc.dat", "*.DAT", true},       // letter case ignored
        {"QZT42SPC.DAT.BAK", "*.DAT", false},  // extension must end the name
        {"QZT42SPC.DAT", "QZT42*.*", true},
        {"QZT42", "QZT42*.*", true},  // ".*" also matches no extension
        {"README", "*.*", true},
        {"README", "*.", true},
        {"README.TXT", "*.", false},
        {".hidden", "*.*", true},
        {"QZT41SPC.DAT", "QZT42*.*", false},
        {"A", "?", true},
        {"AB", "?", false},
        {"QZT42A07.DAT", "QZT42A??.DAT", true},
        {"QZT42A7.DAT", "QZT42A??.DAT", true},  // "?" matches nothing before the period
        {"QZT42A.DAT", "QZT42A??.DAT", true},
        {"QZT42A123.DAT", "QZT42A??.DAT", false},
        {"QZT42X01.DAT", "QZT42A??.DAT", false},
        {"ab", "a?", true},
        {"a", "a?", true},  // "?" at the end matches nothing
        {"Project.mdb", "PROJECT.MDB", true},
        {"Project.mdb", "PROJECT.MD", false},
        {"x.y.z", "*.z", true},
        {"x.y.z", "*y*", true},
        {"aaa", "*a*a*a*", true},
        {"aa", "*a*a*a*", false},
        {"", "*", true},
        {"abc", "", false},
        {"~QZT42.PLF", "~*.PLF", true},
        {"Über.txt", "über.txt", false},  // only A to Z fold; other bytes exact
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match)
            << "name " << c.name << " pattern " << c.pattern;
    }
}

TEST(Wildcard, WildcardDetection) {
    EXPECT_TRUE(HasWildcard("*.DAT"));
    EXPECT_TRUE(HasWildcard("A?"));
    EXPECT_FALSE(HasWildcard("Project.mdb"));
}

}  // namespace
}  // namespace m44::win
