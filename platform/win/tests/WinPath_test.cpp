// Windows paths made native, and path text helpers.
#include "platform/win/WinPath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::win {
namespace {

using m44::testing::ScopedEnv;
using m44::testing::TempDir;

class NativePathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.File("Install");
        home_ = dir_.File("home");
        ddrive_ = dir_.File("ddrive");
        for (const auto& f : {root_, home_, ddrive_, root_ + "/Vovize", root_ + "/QZT42",
                              root_ + "/QZT42/Code", home_ + "/Jobs"}) {
            mkdir(f.c_str(), 0700);
        }
        m44::testing::WriteBytes(root_ + "/Vovize/Project.ro", "x");
    }
    TempDir dir_;
    std::string root_, home_, ddrive_;
};

TEST_F(NativePathTest, DriveLettersMapUnderTheInstallationRoot) {
    ScopedEnv r("M44K_ROOT", root_ + "/");
    ScopedEnv h("HOME", home_);
    ScopedEnv d("M44K_DRIVE_D", ddrive_);
    ScopedEnv c("M44K_DRIVE_C", std::nullopt);
    struct Case {
        const char* in;
        std::string out;
    };
    const Case cases[] = {
        {"C:\\M44-K\\Vovize\\Project.ro", root_ + "/Vovize/Project.ro"},
        // Existing components are found in any letter case; the rest stays as written.
        {"c:\\m44-k\\vovize\\PROJECT.RO", root_ + "/Vovize/Project.ro"},
        {"C:\\M44-K\\QZT42\\CODE\\New.mdb", root_ + "/QZT42/Code/New.mdb"},
        {"  C:\\M44-K\\QZT32  ", root_ + "/QZT32"},
        {"D:\\M44-K\\Vovize", root_ + "/Vovize"},  // the family folder on any drive
        {"C:\\Jobs\\Office\\", home_ + "/Jobs/Office/"},
        {"C:\\jobs", home_ + "/Jobs"},
        {"\\Jobs", home_ + "/Jobs"},
        {"C:\\", home_ + "/"},
        {"C:\\Jobs\\..\\..\\..\\x", home_ + "/x"},  // ".." stops at the drive root
        {"C:\\M44-K\\.\\Vovize\\..\\QZT42", root_ + "/QZT42"},
        {"D:\\Data\\a.dat", ddrive_ + "/Data/a.dat"},
        {"sub\\file.txt", "sub/file.txt"},
        {"/already/native", "/already/native"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToNativePath(c.in), c.out) << c.in;
}

TEST_F(NativePathTest, UnmappedDrivesAndNetworkPathsAreNotFound) {
    ScopedEnv r("M44K_ROOT", root_);
    ScopedEnv e("M44K_DRIVE_E", std::nullopt);
    for (const char* in : {"E:\\Data", "\\\\server\\share\\x", "\\\\server/share"}) {
        try {
            ToNativePath(in);
            ADD_FAILURE() << in << " was mapped";
        } catch (const RuntimeError& err) {
            EXPECT_EQ(err.Number(), errPathNotFound) << in;
        }
    }
}

TEST_F(NativePathTest, DefaultRootIsInTheHomeFolder) {
    ScopedEnv r("M44K_ROOT", std::nullopt);
    ScopedEnv h("HOME", home_);
    EXPECT_EQ(InstallRoot(), home_ + "/M44-K");
    EXPECT_EQ(ToNativePath("C:\\M44-K\\Temp"), home_ + "/M44-K/Temp");
}

TEST_F(NativePathTest, FindFileNoCasePrefersTheExactName) {
    m44::testing::WriteBytes(root_ + "/Vovize/PROJECT.RO", "y");
    EXPECT_EQ(FindFileNoCase(root_ + "/Vovize", "project.ro").value(), "PROJECT.RO");
    EXPECT_EQ(FindFileNoCase(root_ + "/Vovize", "Project.ro").value(), "Project.ro");
    EXPECT_FALSE(FindFileNoCase(root_ + "/Vovize", "Other.ro"));
    EXPECT_FALSE(FindFileNoCase(root_ + "/Missing", "x"));
    EXPECT_FALSE(FindFileNoCase(root_, "Vovize/Project.ro"));  // one name, not a path
}

TEST(PathText, HelpersTable) {
    struct Case {
        const char* in;
        const char* add;
        const char* remove;
        const char* last;
        const char* parent;
    };
    const Case cases[] = {
        {"/a/b/c", "/a/b/c/", "/a/b/c", "c", "/a/b"},
        {"/a/b/c/", "/a/b/c/", "/a/b/c", "c", "/a/b"},
        {"/a", "/a/", "/a", "a", "/"},
        {"/", "/", "/", "/", ""},
        {"name", "name/", "name", "name", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddSeparator(c.in), c.add) << c.in;
        EXPECT_EQ(RemoveSeparator(c.in), c.remove) << c.in;
        EXPECT_EQ(LastComponent(c.in), c.last) << c.in;
        EXPECT_EQ(ParentFolder(c.in), c.parent) << c.in;
    }
    EXPECT_EQ(CombinePath("/a", "b"), "/a/b");
    EXPECT_EQ(CombinePath("/a/", "/b"), "/a/b");
    EXPECT_EQ(CombinePath("", "b"), "b");
    EXPECT_EQ(CombinePath("/a", ""), "/a");
    EXPECT_TRUE(IsWindowsPath("C:\\x"));
    EXPECT_TRUE(IsWindowsPath("c:"));
    EXPECT_TRUE(IsWindowsPath("a\\b"));
    EXPECT_FALSE(IsWindowsPath("/home/x:y"));
}

}  // namespace
}  // namespace m44::win
