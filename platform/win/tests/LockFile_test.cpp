// Lock files: exclusive between processes and objects, released on close and on death.
#include "platform/win/LockFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/runtime/testing/TempDir.h"
#include "platform/win/FileInfo.h"

namespace m44::win {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;

const char kText[] =
    "ATTENTION:  Project [Office] is currently open with 'Load Designer' by another user.";

// A child process that takes the lock, reports through a pipe, then waits for a byte
// on a second pipe (or its death). `thenExec` makes it replace itself by `sleep` while
// still alive, to prove the lock does not pass into programs it starts.
class LockHolder {
  public:
    LockHolder(const std::string& path, bool thenExec = false) {
        int up[2];
        int down[2];
        if (pipe(up) != 0 || pipe(down) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(up[0]);
            close(down[1]);
            LockFile lock;
            char ok = lock.Acquire(path, kText) == LockFile::Outcome::Acquired ? 'Y' : 'N';
            if (write(up[1], &ok, 1) != 1) _exit(3);
            if (thenExec) execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            char c;
            if (read(down[0], &c, 1) != 1) _exit(4);
            lock.Release();
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        down_ = down[1];
        char ok = 0;
        if (read(up[0], &ok, 1) != 1) ok = 0;
        close(up[0]);
        acquired_ = ok == 'Y';
    }
    ~LockHolder() {
        if (pid_ > 0) Kill();
        if (down_ >= 0) close(down_);
    }
    bool acquired() const { return acquired_; }
    void ExitNormally() {
        char c = 'x';
        if (write(down_, &c, 1) != 1) return;
        Wait();
    }
    void Kill() {
        kill(pid_, SIGKILL);
        Wait();
    }

  private:
    void Wait() {
        int status;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int down_ = -1;
    bool acquired_ = false;
};

TEST(LockFile, ChildHolderIsSeenAsInUseUntilItEnds) {
    TempDir dir;
    const std::string path = dir.File("~QZT42.PLF");
    for (bool killed : {false, true}) {
        LockHolder child(path);
        ASSERT_TRUE(child.acquired());
        EXPECT_TRUE(LockFile::IsInUse(path));
        EXPECT_EQ(ReadBytes(path), kText);
        LockFile mine;
        EXPECT_EQ(mine.Acquire(path, "parent"), LockFile::Outcome::InUse);
        EXPECT_FALSE(mine.Held());
        EXPECT_EQ(ReadBytes(path), kText);  // a refused attempt changes nothing

        if (killed) {
            child.Kill();
            // The file of a dead holder stays behind but is stale.
            EXPECT_TRUE(FileExists(path));
        } else {
            child.ExitNormally();
            EXPECT_FALSE(FileExists(path));  // a holder that lets go deletes its file
        }
        EXPECT_FALSE(LockFile::IsInUse(path));
        ASSERT_EQ(mine.Acquire(path, "parent"), LockFile::Outcome::Acquired) << killed;
        EXPECT_EQ(ReadBytes(path), "parent");
        mine.Release();
        EXPECT_FALSE(FileExists(path));
    }
}

TEST(LockFile, SecondObjectInTheSameProcessIsRefused) {
    TempDir dir;
    const std::string a = dir.File("~QZT42.PLF");
    const std::string b = dir.File("~QZT43.PLF");
    LockFile first;
    ASSERT_EQ(first.Acquire(a, kText), LockFile::Outcome::Acquired);
    LockFile second;
    EXPECT_EQ(second.Acquire(a, "other"), LockFile::Outcome::InUse);
    EXPECT_EQ(second.Acquire(b, "other"), LockFile::Outcome::Acquired);  // another designation

    LockFile moved = std::move(first);  // the lock travels with the object
    EXPECT_FALSE(first.Held());
    EXPECT_TRUE(moved.Held());
    EXPECT_TRUE(LockFile::IsInUse(a));
    { LockFile gone = std::move(moved); }  // destruction releases
    EXPECT_FALSE(FileExists(a));
    EXPECT_FALSE(LockFile::IsInUse(a));
}

TEST(LockFile, StaleFileIsTakenOverAndRewritten) {
    TempDir dir;
    const std::string path = dir.File("~QZT42.PLF");
    WriteBytes(path, std::string(500, 'z'));  // left by a crash, longer than the new text
    LockFile lock;
    ASSERT_EQ(lock.Acquire(path, kText), LockFile::Outcome::Acquired);
    EXPECT_EQ(ReadBytes(path), kText);
}

TEST(LockFile, FailuresAreToldApartFromInUse) {
    TempDir dir;
    LockFile lock;
    EXPECT_EQ(lock.Acquire(dir.File("missing/~QZT42.PLF"), kText), LockFile::Outcome::Failed);
    EXPECT_NE(lock.Error(), 0);
    symlink((dir.File("target")).c_str(), (dir.File("~LINK.PLF")).c_str());
    EXPECT_EQ(lock.Acquire(dir.File("~LINK.PLF"), kText), LockFile::Outcome::Failed);
    EXPECT_FALSE(FileExists(dir.File("target")));  // a planted link is not followed
}

// Runs `f` in a child process as the unprivileged user "nobody"; returns its exit code.
template <class F>
int AsOtherUser(F&& f) {
    pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        _exit(f());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(LockFile, AnotherUsersLockFileIsInUseWhileHeldAndTakenOverWhenStale) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    TempDir dir;
    chmod(dir.Str().c_str(), 0711);
    const std::string project = dir.File("project");
    mkdir(project.c_str(), 0777);
    chmod(project.c_str(), 0777);  // a shared project folder
    const std::string path = project + "/~QZT42.PLF";
    auto tryLock = [&] {
        LockFile other;
        switch (other.Acquire(path, "other user")) {
            case LockFile::Outcome::Acquired:
                return 1;
            case LockFile::Outcome::InUse:
                return 2;
            case LockFile::Outcome::Failed:
                return 3;
        }
        return 4;
    };
    {
        LockFile mine;  // our file, mode 0644: the other user cannot open it for writing
        ASSERT_EQ(mine.Acquire(path, kText), LockFile::Outcome::Acquired);
        EXPECT_EQ(AsOtherUser(tryLock), 2);
        EXPECT_EQ(ReadBytes(path), kText);
    }
    WriteBytes(path, "stale, left by a crash");  // our file, no holder
    chmod(path.c_str(), 0644);
    EXPECT_EQ(AsOtherUser(tryLock), 1);
    EXPECT_FALSE(FileExists(path));  // the other user's lock was released at its exit
}

TEST(LockFile, ProgramsStartedByTheHolderDoNotKeepTheLock) {
    TempDir dir;
    const std::string path = dir.File("~QZT42.PLF");
    LockHolder child(path, /*thenExec=*/true);
    ASSERT_TRUE(child.acquired());
    // The holder has become another program; its lock descriptor closed on exec.
    bool freed = false;
    for (int i = 0; i < 200 && !freed; ++i) {
        freed = !LockFile::IsInUse(path);
        if (!freed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace m44::win
