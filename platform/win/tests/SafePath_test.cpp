// Paths built from outside input stay inside their folder.
#include "platform/win/SafePath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::win {
namespace {

using m44::testing::TempDir;

class SafeJoinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = dir_.File("project");
        outside_ = dir_.File("outside");
        mkdir(folder_.c_str(), 0700);
        mkdir(outside_.c_str(), 0700);
        mkdir((folder_ + "/sub").c_str(), 0700);
        symlink(outside_.c_str(), (folder_ + "/escape").c_str());
        symlink((folder_ + "/sub").c_str(), (folder_ + "/inner").c_str());
        symlink((dir_.File("nowhere")).c_str(), (folder_ + "/dangling").c_str());
    }
    TempDir dir_;
    std::string folder_, outside_;
};

TEST_F(SafeJoinTest, RefusesNamesThatEscape) {
    const std::string refused[] = {
        "",
        "/etc/passwd",
        "\\etc\\passwd",
        "C:\\Windows\\x",
        "C:x",
        "..",
        "../x",
        "sub/../../x",
        "..\\x",
        "sub\\..\\..\\x",
        ".",
        "./",
        std::string("a\0b", 3),
        "escape/secret.txt",  // a link inside that points outside
        "escape",
        "dangling/x",  // a dangling link could be created through anywhere
    };
    for (const auto& name : refused) {
        EXPECT_FALSE(TrySafeJoin(folder_, name)) << "accepted: " << name;
        try {
            SafeJoin(folder_, name);
            ADD_FAILURE() << "no error for " << name;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errBadFileNameOrNumber);
        }
    }
}

TEST_F(SafeJoinTest, AcceptsNamesInside) {
    struct Case {
        const char* name;
        std::string joined;
    };
    const Case cases[] = {
        {"a.txt", folder_ + "/a.txt"},
        {"sub/a.txt", folder_ + "/sub/a.txt"},
        {"sub\\a.txt", folder_ + "/sub/a.txt"},
        {"./sub//a.txt", folder_ + "/sub/a.txt"},
        {"new/deeper/file", folder_ + "/new/deeper/file"},
        {"inner/a.txt", folder_ + "/inner/a.txt"},  // a link that stays inside
        {"..a", folder_ + "/..a"},                  // only ".." itself climbs
    };
    for (const auto& c : cases) {
        auto joined = TrySafeJoin(folder_, c.name);
        ASSERT_TRUE(joined) << c.name;
        EXPECT_EQ(*joined, c.joined);
    }
}

TEST_F(SafeJoinTest, IsInsideFollowsLinksOfExistingParts) {
    EXPECT_TRUE(IsInside(folder_, folder_));
    EXPECT_TRUE(IsInside(folder_, folder_ + "/sub/x"));
    EXPECT_FALSE(IsInside(folder_, folder_ + "/escape/x"));
    EXPECT_FALSE(IsInside(folder_, folder_ + "/sub/../../outside"));
    EXPECT_FALSE(IsInside(folder_, folder_ + "/new/../../outside"));
    EXPECT_FALSE(IsInside(folder_, dir_.File("projectX")));  // a prefix of the name is not inside
    EXPECT_FALSE(IsInside(dir_.File("missing"), dir_.File("missing/x")));
}

}  // namespace
}  // namespace m44::win
