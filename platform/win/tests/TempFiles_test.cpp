// Temporary folders and files are private, distinct, and never a trusted fixed name.
#include "platform/win/TempFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/win/FileInfo.h"

namespace m44::win {
namespace {

using m44::testing::ScopedEnv;
using m44::testing::TempDir;

unsigned ModeOf(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFF;
}

TEST(TempFiles, PrivateFoldersAreClosedAndDistinct) {
    TempDir base;
    ScopedEnv t("TMPDIR", base.Str());
    std::set<std::string> seen;
    for (const char* prefix : {"m44k-", "m44k-", "../evil/", ""}) {
        std::string f = MakePrivateTempFolder(prefix);
        EXPECT_TRUE(seen.insert(f).second) << f;
        EXPECT_EQ(ModeOf(f), 0700u) << f;
        EXPECT_EQ(f.rfind(base.Str() + "/", 0), 0u) << "outside TMPDIR: " << f;
        // The prefix cannot add folders: the new folder sits right in TMPDIR.
        EXPECT_EQ(f.find('/', base.Str().size() + 1), std::string::npos) << f;
    }
}

TEST(TempFiles, TempFileNamesAreUniqueAndEmpty) {
    TempDir dir;
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        std::string f = MakeTempFile(dir.Str(), "~KZ");
        EXPECT_TRUE(seen.insert(f).second);
        EXPECT_EQ(FileLen(f), 0);
        EXPECT_EQ(ModeOf(f), 0600u);
        std::string name = f.substr(dir.Str().size() + 1);
        EXPECT_EQ(name.rfind("~KZ", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
    }
    try {
        MakeTempFile(dir.File("missing"), "~KZ");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errPathNotFound);
    }
}

TEST(TempFiles, UserTempFolderIsPrivateAndRefusesAPlantedName) {
    TempDir base;
    ScopedEnv t("TMPDIR", base.Str());
    const std::string usual = base / ("m44k-" + std::to_string(geteuid()));

    std::string first = UserTempFolder();
    EXPECT_EQ(first, usual);
    EXPECT_EQ(ModeOf(first), 0700u);
    EXPECT_EQ(UserTempFolder(), first);  // stable within a run
    chmod(first.c_str(), 0777);          // loosened by someone: closed again
    EXPECT_EQ(UserTempFolder(), first);
    EXPECT_EQ(ModeOf(first), 0700u);

    // Another user (here: a link planted in its place) must not receive our files.
    TempDir other;
    ScopedEnv t2("TMPDIR", other.Str());
    mkdir((other.File("elsewhere")).c_str(), 0777);
    const std::string planted = other / ("m44k-" + std::to_string(geteuid()));
    symlink((other.File("elsewhere")).c_str(), planted.c_str());
    std::string safe = UserTempFolder();
    EXPECT_NE(safe, planted);
    EXPECT_EQ(ModeOf(safe), 0700u);
    struct stat st;
    ASSERT_EQ(lstat(safe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// A process killed before it removed its private folder leaves it behind: the next process
// that makes one of that kind removes it, and only folders of that kind whose process is gone.
TEST(TempFiles, FoldersOfProcessesThatAreGoneAreRemoved) {
    TempDir base;
    ScopedEnv t("TMPDIR", base.Str());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    const std::string gone[] = {"m44k-retrieve-" + dead + "-aB3dE9"};
    const std::string kept[] = {"m44k-retrieve-" + alive + "-aB3dE9", "m44k-retrieve-1-aB3dE9",
                                "m44k-retrieve-" + dead + "-aB3dE9x", "m44k-retrieve-notes",
                                "m44k-other-" + dead + "-aB3dE9"};
    for (const auto& n : gone) {
        ASSERT_EQ(::mkdir(base.File(n).c_str(), 0700), 0);
        std::ofstream(base.File(n + "/QZT42SPC.DAT")) << "staged";
    }
    for (const auto& n : kept) ASSERT_EQ(::mkdir(base.File(n).c_str(), 0700), 0);
    RemoveDeadProcessTempFolders("m44k-retrieve-");
    for (const auto& n : gone) EXPECT_FALSE(FolderExists(base.File(n))) << n;
    for (const auto& n : kept) EXPECT_TRUE(FolderExists(base.File(n))) << n;
    const std::string own = MakeProcessTempFolder("m44k-retrieve-");
    EXPECT_EQ(own.rfind(base.File("m44k-retrieve-" + alive + "-"), 0), 0u) << own;
    RemoveDeadProcessTempFolders("m44k-retrieve-");
    EXPECT_TRUE(FolderExists(own));
}

}  // namespace
}  // namespace m44::win
