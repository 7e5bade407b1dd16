// User, computer and OS facts; volume facts.
#include "platform/win/SystemInfo.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/win/Volume.h"
#include "platform/win/WinPath.h"

namespace m44::win {
namespace {

using m44::testing::TempDir;

TEST(SystemInfo, VersionRecordFromTheKernelRelease) {
    OSVersion v = GetOSVersion();
    utsname u;
    ASSERT_EQ(uname(&u), 0);
    EXPECT_EQ(v.platformId, 2);
    // "6.1.0-18-amd64" gives 6, 1, 0: compare with the text's own leading numbers.
    std::string expected =
        std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build);
    EXPECT_EQ(std::string(u.release).rfind(expected, 0), 0u) << u.release;
    EXPECT_GT(v.major, 0);
    EXPECT_EQ(v.csdVersion, std::string(u.sysname) + " " + u.release);
    EXPECT_LT(v.csdVersion.size(), 128u);
}

TEST(SystemInfo, NamesAndProgramFolder) {
    EXPECT_FALSE(UserName().empty());
    EXPECT_FALSE(ComputerName().empty());
    std::string exe = ExecutablePath();
    EXPECT_EQ(LastComponent(exe), "win_tests");
    EXPECT_EQ(ExecutableFolder(), ParentFolder(exe));
}

TEST(Volume, FactsForMissingPathsComeFromTheNearestFolder) {
    TempDir dir;
    long n = MaxNameLength(dir.Str());
    EXPECT_GE(n, 14);  // POSIX minimum; Linux file systems give 255
    EXPECT_EQ(MaxNameLength(dir.File("not/yet/made")), n);
    EXPECT_GT(FreeSpace(dir.File("not/yet")), 0u);
    EXPECT_EQ(VolumeSerial(dir.File("not/yet")), VolumeSerial(dir.Str()));
    EXPECT_NE(VolumeSerial(dir.Str()), 0u);
}

}  // namespace
}  // namespace m44::win
