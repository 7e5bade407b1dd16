// Temporary folders and files are private, distinct, and never a trusted fixed name.
#include "platform/win/TempFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"

namespace m44::win {
namespace {

using m44::testing::ScopedEnv;
using m44::testing::TempDir;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
// that makes one of that kind removes it, by the record kept as it was made, and only folders
// of that kind whose process is gone. A user's folder of the very same name shape, with no
// record, stays whole, as does a folder put under a recorded name since.
TEST(TempFiles, FoldersOfProcessesThatAreGoneAreRemoved) {
    TempDir base;
    ScopedEnv t("TMPDIR", base.Str());
    const std::string prefix = "m44k-retrieve-";
    // Two processes that made their folders and were killed before they removed them.
    std::string made[2];
    for (std::string& folder : made) {
        int pipefd[2];
        ASSERT_EQ(::pipe(pipefd), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string f = MakeProcessTempFolder(prefix);
            std::ofstream(f + "/QZT42SPC.DAT") << "staged";
            (void)!::write(pipefd[1], f.data(), f.size());
            ::_exit(0);
        }
        ::close(pipefd[1]);
        char buf[4096];
        const ssize_t n = ::read(pipefd[0], buf, sizeof buf);
        ::close(pipefd[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_GT(n, 0);
        folder.assign(buf, static_cast<size_t>(n));
        ASSERT_TRUE(FolderExists(folder));
    }
    // The second folder was moved away by someone and a user's folder made under its name.
    std::filesystem::rename(made[1], base.File("moved-away"));
    ASSERT_EQ(::mkdir(made[1].c_str(), 0700), 0);
    std::ofstream(made[1] + "/thesis.doc") << "the user's work";
    const std::string dead =
        made[0].substr(base.Str().size() + 1 + prefix.size(),
                       made[0].rfind('-') - base.Str().size() - 1 - prefix.size());
    const std::string alive = std::to_string(::getpid());
    // Names of the very shape the sweep looks for, made by no process of this program.
    const std::string kept[] = {prefix + dead + "-aB3dE9", prefix + alive + "-aB3dE9",
                                prefix + "1-aB3dE9",       prefix + dead + "-aB3dE9x",
                                prefix + "notes",          "m44k-other-" + dead + "-aB3dE9"};
    for (const auto& n : kept) {
        ASSERT_EQ(::mkdir(base.File(n).c_str(), 0700), 0);
        std::ofstream(base.File(n + "/notes.txt")) << "the user's notes " << n;
    }
    RemoveDeadProcessTempFolders(prefix);
    EXPECT_FALSE(FolderExists(made[0])) << made[0];
    ASSERT_TRUE(FolderExists(made[1])) << "a folder put under a recorded name since stays";
    EXPECT_EQ(ReadAll(made[1] + "/thesis.doc"), "the user's work");
    for (const auto& n : kept) {
        ASSERT_TRUE(FolderExists(base.File(n))) << n;
        EXPECT_EQ(ReadAll(base.File(n + "/notes.txt")), "the user's notes " + n);
    }
    FileStamp stamp;
    const std::string own = MakeProcessTempFolder(prefix, &stamp);
    EXPECT_EQ(own.rfind(base.File(prefix + alive + "-"), 0), 0u) << own;
    RemoveDeadProcessTempFolders(prefix);
    EXPECT_TRUE(FolderExists(own));
    // Its own removal takes the folder and its record: nothing of it is left to a later sweep.
    RemoveProcessTempFolder(own, stamp);
    EXPECT_FALSE(FolderExists(own));
    EXPECT_FALSE(FileExists(UserTempFolder() + "/made." + own.substr(own.rfind('/') + 1)));
}

}  // namespace
}  // namespace m44::win
