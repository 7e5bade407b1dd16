#include "platform/win/HeldFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/runtime/testing/TempDir.h"

namespace m44::win {
namespace {

namespace fs = std::filesystem;

// A folder held through a link: the link switched elsewhere no longer leads to it, its real
// path still does until the folder itself is moved away.
TEST(HeldFolder, SeesALinkSwitchedAndTheFolderMovedAway) {
    m44::testing::TempDir temp;
    const std::string a = temp.Str() + "/a", b = temp.Str() + "/b", link = temp.Str() + "/job";
    fs::create_directories(a);
    fs::create_directories(b);
    ASSERT_EQ(::symlink(a.c_str(), link.c_str()), 0);
    HeldFolder held;
    ASSERT_TRUE(held.Hold(link));
    EXPECT_EQ(held.RealPath(), HeldFolder::RealPathOf(a));
    EXPECT_TRUE(held.Leads(link));
    EXPECT_TRUE(held.Reachable());
    fs::remove(link);
    ASSERT_EQ(::symlink(b.c_str(), link.c_str()), 0);
    EXPECT_FALSE(held.Leads(link));
    EXPECT_TRUE(held.Reachable());
    // A folder made anew under the old name is not the folder held.
    fs::rename(a, temp.Str() + "/a-moved");
    fs::create_directories(a);
    EXPECT_FALSE(held.Reachable());
    EXPECT_TRUE(held.Leads(temp.Str() + "/a-moved"));
    EXPECT_FALSE(HeldFolder().Hold(temp.Str() + "/none"));
}

}  // namespace
}  // namespace m44::win
