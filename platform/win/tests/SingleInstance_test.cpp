// One running copy per user, and the message that brings it to the front.
#include "platform/win/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::win {
namespace {

using m44::testing::ScopedEnv;
using m44::testing::TempDir;

class SingleInstanceTest : public ::testing::Test {
  protected:
    TempDir runtime_;
    ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.Str()};
};

TEST_F(SingleInstanceTest, SecondAcquirerIsRefusedAndItsNoticeReachesTheFirst) {
    auto first = SingleInstance::TryAcquire("QZT42");
    ASSERT_TRUE(first);
    std::vector<std::string> received;
    first->SetOnNotified([&](const std::string& m) { received.push_back(m); });
    EXPECT_EQ(first->Poll(), 0);

    EXPECT_FALSE(SingleInstance::TryAcquire("QZT42"));  // same process, second object
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A second copy: refused, so it tells the first one and ends.
        bool refused = !SingleInstance::TryAcquire("QZT42");
        bool told = SingleInstance::NotifyRunningInstance("QZT42", "/P:[C:\\Jobs] open");
        _exit(refused && told ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(SingleInstance::NotifyRunningInstance("QZT42"));
    EXPECT_EQ(first->Poll(), 2);
    EXPECT_EQ(received, (std::vector<std::string>{"/P:[C:\\Jobs] open", ""}));

    auto other = SingleInstance::TryAcquire("QZT43");  // another program is independent
    EXPECT_TRUE(other);

    first.reset();
    EXPECT_FALSE(SingleInstance::NotifyRunningInstance("QZT42"));  // nobody listens
    EXPECT_TRUE(SingleInstance::TryAcquire("QZT42"));
}

TEST_F(SingleInstanceTest, APrivateFolderAndSafeNames) {
    std::string folder = SingleInstance::RuntimeFolder();
    EXPECT_EQ(folder, runtime_.File("m44k"));
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    for (const char* bad : {"", "../x", "a/b", ".hidden", "sp ace"}) {
        try {
            SingleInstance::TryAcquire(bad);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errInvalidProcCall);
        }
        EXPECT_FALSE(SingleInstance::NotifyRunningInstance(bad));
    }
}

TEST_F(SingleInstanceTest, AnUntrustedRuntimeFolderIsNotUsed) {
    TempDir temp;
    ScopedEnv t("TMPDIR", temp.Str());
    chmod(runtime_.Str().c_str(), 0755);  // open to others: fall back to the private temp
    std::string folder = SingleInstance::RuntimeFolder();
    EXPECT_EQ(folder.rfind(temp.Str() + "/", 0), 0u) << folder;
    chmod(runtime_.Str().c_str(), 0700);
}

}  // namespace
}  // namespace m44::win
