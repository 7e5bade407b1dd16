// Every flush of a save, a Save As, an archive and a retrieve is a point where the power may
// go or the program be killed. For each one the next start must find a program that starts
// and a project that opens as one save or the other, never a mix and never refused; once the
// run's last flush is made, what the run said it did must be there.
//   PowerCut:     the run recorded once; the folder rebuilt as a power cut after each flush
//                 leaves it (a folder's names as of its last flush, a file's bytes as of its
//                 last flush), then judged.
//   KillAtFlush:  the run started again for each flush and killed (SIGKILL) right after it,
//                 everything written kept, then judged.
// The short form (ctest) judges every power cut, and kills at a dozen flushes of each run
// spread over it (the last among them) and at every flush of a rollback journal;
// M44K_POWER_CUT=whole kills at every one (scripts/power-cut).
#include "tools/power_cut/tests/PowerCut.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"
#include "tools/power_cut/tests/ProjectRuns.h"

namespace m44::tools::power_cut::testing {
namespace {

namespace fs = std::filesystem;

bool Whole() {
    const char* w = std::getenv("M44K_POWER_CUT");
    return w && std::string(w) == "whole";
}

// The flushes judged of `count`: every one for the whole run (and for every power cut, which
// costs a rebuild and a start); else some twelve spread evenly, and the last.
std::vector<size_t> Chosen(size_t count, bool all) {
    std::vector<size_t> n;
    // M44K_POWER_CUT_AT=3,17 judges those flushes alone (0: before the first).
    if (const char* at = std::getenv("M44K_POWER_CUT_AT"); at && *at) {
        for (const char* c = at; *c;) {
            char* end = nullptr;
            const unsigned long k = std::strtoul(c, &end, 10);
            if (end == c) break;
            if (k <= count) n.push_back(k);
            c = *end ? end + 1 : end;
        }
        return n;
    }
    const size_t stride = Whole() || all ? 1 : std::max<size_t>(1, count / 12);
    for (size_t k = stride; k <= count; k += stride) n.push_back(k);
    if (n.empty() || n.back() != count) n.push_back(count);
    return n;
}

// This test program again, to run one step of a run under the shim.
std::vector<std::string> StepProgram() {
    return {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=PowerCutStep.Run"};
}

std::map<std::string, std::string> StepEnv(const std::string& run, const std::string& base) {
    return {{"M44K_CUT_STEP", run},
            {"M44K_CUT_BASE", base},
            // A sanitized build is preloaded the shim before its sanitizer's runtime.
            {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}};
}

std::string Failures(const std::vector<std::string>& f) {
    std::string s;
    for (const std::string& x : f) s += "\n  " + x;
    return s;
}

// The folders of one test; the program's environment points into them while it lasts.
struct Place {
    m44::testing::TempDir temp;
    m44::testing::ScopedEnv env[4] = {{"XDG_CONFIG_HOME", std::nullopt},
                                      {"HOME", std::nullopt},
                                      {"TMPDIR", std::nullopt},
                                      {"M44K_ROOT", std::nullopt}};
    std::string base = temp.Str() + "/run", log = temp.Str() + "/log",
                fresh = temp.Str() + "/fresh";
};

// The step a recorded program makes (this test program started again by the tests below).
TEST(PowerCutStep, Run) {
    const char* name = std::getenv("M44K_CUT_STEP");
    const char* base = std::getenv("M44K_CUT_BASE");
    if (!name || !base) GTEST_SKIP() << "run by the power-cut tests only";
    const ProjectRun* run = FindRun(name);
    ASSERT_NE(run, nullptr) << name;
    UseFolderOf(base);
    const int rc = run->step(base);
    std::fflush(nullptr);
    ::_exit(rc);
}

class PowerCut : public ::testing::TestWithParam<const char*> {};
class KillAtFlush : public ::testing::TestWithParam<const char*> {};

// The run recorded once, then each chosen flush judged as a power cut leaves the folder.
TEST_P(PowerCut, EveryCutStartsAndOpensOneSaveOrTheOther) {
    const auto t0 = std::chrono::steady_clock::now();
    const ProjectRun& run = *FindRun(GetParam());
    Place p;
    run.prepare(p.base);
    ASSERT_FALSE(HasFatalFailure());
    Begin(p.base, p.log);
    const int status = RunRecorded(StepProgram(), StepEnv(run.name, p.base), p.base, p.log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run itself failed: " << status;
    const Recording rec = Read(p.log);
    ASSERT_FALSE(rec.flushes.empty());
    std::vector<std::string> failed;
    const std::vector<size_t> chosen = Chosen(rec.flushes.size(), true);
    for (size_t k : chosen) {
        Rebuild(rec, k, p.base);
        const std::string v = Judge(run, p.base, k == rec.flushes.size());
        if (!v.empty()) failed.push_back(rec.Describe(k, p.base) + ": " + KnownCause(v) + v);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("power cut, %s: %zu cut points (%s), %zu judged, %zu failed, %.1f s\n", run.name,
                rec.flushes.size(), rec.Summary().c_str(), chosen.size(), failed.size(), s);
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << chosen.size()
                                << " cut points judged fail:" << Failures(failed);
}

// The run started from the same saved project for each chosen flush, killed right after it.
TEST_P(KillAtFlush, EveryKillStartsAndOpensOneSaveOrTheOther) {
    const auto t0 = std::chrono::steady_clock::now();
    const ProjectRun& run = *FindRun(GetParam());
    Place p;
    run.prepare(p.base);
    ASSERT_FALSE(HasFatalFailure());
    CopyTree(p.base, p.fresh);
    Begin(p.base, p.log);
    const int status = RunRecorded(StepProgram(), StepEnv(run.name, p.base), p.base, p.log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run itself failed: " << status;
    const Recording whole = Read(p.log);
    ASSERT_FALSE(whole.flushes.empty());
    std::vector<std::string> failed;
    std::vector<size_t> chosen = Chosen(whole.flushes.size(), false);
    // The short form also kills at every flush of a rollback journal: the moments a
    // database's change is half on disk.
    for (size_t k = 1; k <= whole.flushes.size(); ++k)
        if (whole.flushes[k - 1].path.ends_with("-journal")) chosen.push_back(k);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (size_t k : chosen) {
        RemoveTree(p.base);
        CopyTree(p.fresh, p.base);
        const int st = RunRecorded(StepProgram(), StepEnv(run.name, p.base), p.base, p.log,
                                   static_cast<long>(k));
        const std::string where = whole.Describe(k, p.base);
        if (!WIFSIGNALED(st) || WTERMSIG(st) != SIGKILL) {
            failed.push_back(where + ": the run was not killed there (status " +
                             std::to_string(st) + ")");
            continue;
        }
        const std::string v = Judge(run, p.base, false);
        if (!v.empty()) failed.push_back(where + ": " + KnownCause(v) + v);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("kill at flush, %s: %zu kill points, %zu judged, %zu failed, %.1f s\n", run.name,
                whole.flushes.size(), chosen.size(), failed.size(), s);
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << chosen.size()
                                << " kills judged fail:" << Failures(failed);
}

const char* const kRuns[] = {"Save", "SaveAs", "Archive", "Retrieve"};
INSTANTIATE_TEST_SUITE_P(Runs, PowerCut, ::testing::ValuesIn(kRuns));
INSTANTIATE_TEST_SUITE_P(Runs, KillAtFlush, ::testing::ValuesIn(kRuns));

}  // namespace
}  // namespace m44::tools::power_cut::testing
