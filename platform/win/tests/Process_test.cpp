// Starting programs with an argument vector and waiting while events are pumped.
#include "platform/win/Process.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/win/FileInfo.h"

namespace m44::win {
namespace {

using Clock = std::chrono::steady_clock;
using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;

std::vector<std::string> Sh(const std::string& script) { return {"/bin/sh", "-c", script}; }

TEST(RunAndWait, ReturnsTheExitCode) {
    struct Case {
        std::string script;
        int code;
    };
    const Case cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -9 $$", 128 + 9}};
    for (const auto& c : cases) EXPECT_EQ(RunAndWait(Sh(c.script), {}), c.code) << c.script;
    EXPECT_EQ(RunAndWait({"true"}, {}), 0);  // a bare name is looked up in PATH
    EXPECT_EQ(RunAndWait({"false"}, {}), 1);
}

TEST(RunAndWait, PassesArgumentsUnchanged) {
    TempDir dir;
    const std::string out = dir.File("args");
    // The script writes each argument it receives, NUL-terminated.
    std::vector<std::string> argv = {
        "/bin/sh", "-c", "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0\"", out};
    const std::vector<std::string> args = {"[KVZ21]",
                                           "[Translator]",
                                           "with  two spaces",
                                           "\"double quoted\"",
                                           "'single'",
                                           "$(touch " + dir.File("pwned") + ")",
                                           "; rm -rf /",
                                           "back\\slash",
                                           "",
                                           "*"};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_EQ(RunAndWait(argv, {}), 0);
    std::string text = ReadBytes(out);
    std::vector<std::string> got;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find('\0', i);
        got.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    EXPECT_EQ(got, args);
    EXPECT_FALSE(FileExists(dir.File("pwned")));
}

TEST(RunAndWait, PumpsEventsWhileWaitingWithoutSpinning) {
    rusage before;
    getrusage(RUSAGE_SELF, &before);
    int pumps = 0;
    EXPECT_EQ(RunAndWait(
                  {"sleep", "0.5"}, [&] { ++pumps; }, std::chrono::milliseconds(20)),
              0);
    rusage after;
    getrusage(RUSAGE_SELF, &after);
    auto cpuUs = [](const rusage& r) {
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000000L + r.ru_utime.tv_usec +
               r.ru_stime.tv_usec;
    };
    // 500 ms at one pump per 20 ms: about 25 pumps; allow a slow machine half of them.
    EXPECT_GE(pumps, 12);
    EXPECT_LE(pumps, 40);  // more would mean the wait does not sleep between pumps
    // A busy loop would burn about 500 ms of processor time; a sleeping wait a few ms.
    EXPECT_LT(cpuUs(after) - cpuUs(before), 100000L);
}

TEST(RunAndWait, NoticesTheEndWithoutWaitingForTheNextPump) {
    // With a pump only every 3 s, a wait that merely slept between pumps would take 3 s;
    // the process descriptor wakes it as soon as the program ends.
    int pumps = 0;
    auto start = Clock::now();
    EXPECT_EQ(RunAndWait(
                  Sh("sleep 0.1; exit 7"), [&] { ++pumps; }, std::chrono::seconds(3)),
              7);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_GE(pumps, 1);
}

TEST(RunAndWait, StartFailuresAreReported) {
    TempDir dir;
    WriteBytes(dir.File("notexec"), "#!/bin/sh\n");
    chmod((dir.File("notexec")).c_str(), 0644);
    struct Case {
        std::vector<std::string> argv;
        long number;
    };
    const Case cases[] = {
        {{dir.File("missing.exe")}, errFileNotFound},
        {{"no-such-program-m44k"}, errFileNotFound},
        {{dir.File("notexec")}, errPermissionDenied},
        {{}, errInvalidProcCall},
    };
    for (const auto& c : cases) {
        try {
            RunAndWait(c.argv, {});
            ADD_FAILURE() << "started " << (c.argv.empty() ? "" : c.argv[0]);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.number) << (c.argv.empty() ? "" : c.argv[0]);
        }
    }
}

TEST(RunAndWait, PumpErrorIsPassedOnAfterTheProgramEnds) {
    TempDir dir;
    const std::string flag = dir.File("done");
    auto start = Clock::now();
    EXPECT_THROW(
        RunAndWait(Sh("sleep 0.2; touch '" + flag + "'"), [] { throw std::runtime_error("pump"); }),
        std::runtime_error);
    EXPECT_TRUE(FileExists(flag));  // the program ran to its end before the error came
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
}

TEST(SpawnDetached, StartsWithoutWaiting) {
    TempDir dir;
    const std::string flag = dir.File("started");
    auto start = Clock::now();
    ASSERT_TRUE(SpawnDetached({"/bin/sh", "-c", "sleep 0.3; touch \"$0\"", flag}));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(250));
    for (int i = 0; i < 300 && !FileExists(flag); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(FileExists(flag));
    EXPECT_FALSE(SpawnDetached({dir.File("missing")}));
    EXPECT_FALSE(SpawnDetached({}));
    ReapDetachedChildren();
}

TEST(FindProgram, LooksUpThePath) {
    EXPECT_EQ(FindProgram("/bin/sh"), "/bin/sh");
    EXPECT_FALSE(FindProgram("sh").empty());
    EXPECT_TRUE(FindProgram("no-such-program-m44k").empty());
    EXPECT_TRUE(FindProgram("").empty());
}

}  // namespace
}  // namespace m44::win
