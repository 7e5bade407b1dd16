// Temporary folders and files are private, distinct, and never a trusted fixed name.
#include "platform/win/TempFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace
}  // namespace m44::win
