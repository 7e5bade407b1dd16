// The desktop program's own start, open and close, cut at each of its flushes: the real
// program under a window manager, the preloaded shim recording every flush of the catalogue,
// the settings, the project, its index and item files. A power cut after any flush, and a
// kill right after it, must leave a program that starts and a project that opens as saved.
// Every cut point is judged by the project data server's start and open (a fresh process
// each); the program itself judges the last one, each journal's and each kill's. ctest kills
// at a few flushes and at each journal's; M44K_POWER_CUT=whole kills at every flush and has
// the program judge every cut point.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/main/tests/FreshDesktop.h"
#include "tools/power_cut/tests/PowerCut.h"
#include "tools/power_cut/tests/ProjectRuns.h"

namespace m44::qzt::testing {
namespace {

using namespace std::chrono_literals;
namespace pc = m44::tools::power_cut;

// Twips of the forms' layouts to pixels.
int Px(int twips) { return twips / 15; }

bool Whole() {
    const char* w = std::getenv("M44K_POWER_CUT");
    return w && std::string(w) == "whole";
}

class DesktopPowerCut : public FreshDesktopTest {
  protected:
    std::string Base() const { return temp_.Str() + "/run"; }
    std::string Log() const { return temp_.Str() + "/log"; }
    // The program's environment over Base(); the shim preloaded when `killAt` is 0 or more.
    std::map<std::string, std::string> RunEnv(long killAt) const {
        std::map<std::string, std::string> env = {
            {"M44K_ROOT", Base() + "/M44-K"}, {"XDG_CONFIG_HOME", Base() + "/config"},
            {"HOME", Base() + "/home"},       {"QT_QPA_PLATFORM", "xcb"},
            {"TMPDIR", Base() + "/tmp"},      {"XDG_RUNTIME_DIR", ""}};
        if (killAt >= 0) env.merge(pc::ShimEnv(Base(), Log(), killAt));
        return env;
    }
    // Starts the program and answers its splash; false (with what stood there) when the
    // splash never came.
    bool ThroughSplash(long killAt, std::string& why) {
        pid_ = x_->Launch(M44_QZT42_PROGRAM, {}, RunEnv(killAt), {}, ErrorLog());
        auto splash = x_->WaitSettled("frmSplash", 20s);
        if (!splash || !x_->WaitWindow("frmMain", 10s)) {
            why = "no main window behind the splash" + Boxes();
            return false;
        }
        const int okX = 6720 / 15, okY = 4020 / 15, okW = 1215 / 15, okH = 375 / 15;
        x_->Click(splash->x + okX + okW / 2, splash->y + okY + okH / 2);
        return true;
    }
    std::string Boxes() {
        std::string s;
        for (const XWindowInfo& w : x_->Windows())
            if (w.role == "MsgBox") s += " [a box \"" + w.title + "\"]";
        return s;
    }
    // Opens the saved project from the list of the start; false with what stood there.
    bool OpenFromList(std::string& why) {
        auto list = x_->WaitSettled("frmSelect", 10s);
        if (!list || !x_->WaitFocus("frmSelect", 5s)) {
            why = "no project list" + Boxes();
            return false;
        }
        x_->Click(list->x + Px(7380 + 600), list->y + Px(420 + 175));  // Open
        if (!x_->WaitTitle("frmMain", "QZT42 - [Cut]", 10s) || !x_->WaitFocus("frmMain", 5s)) {
            why = "the project does not open" + Boxes();
            return false;
        }
        return true;
    }
    void Exit() {
        x_->Key("p", "Alt");
        x_->Handled();
        x_->Key("x");
    }
    // How the run ended: "exit 0", "killed", or what was left running (then ended).
    std::string Ended() {
        const auto code = x_->WaitExit(pid_, 20s);
        if (!code) x_->Kill(pid_);
        pid_ = -1;
        if (!code) return "still running";
        return *code == 128 ? "killed" : "exit " + std::to_string(*code);
    }
    // The start, the open of the project from the list, the close; a killed run stops where
    // it was killed.
    void StartOpenClose(long killAt) {
        pc::ClearLog(Log());
        std::string why;
        if (ThroughSplash(killAt, why) && OpenFromList(why)) Exit();
    }
    // The program's own judgement of the folder: it starts, and opens the project with no
    // box; the program is then ended.
    std::string ProgramOpens() {
        std::string why;
        const bool opened = ThroughSplash(-1, why) && OpenFromList(why);
        if (opened) {
            x_->Handled();
            why = Boxes();
            if (!why.empty()) why = "the project opens with" + why;
        }
        x_->Kill(pid_);
        pid_ = -1;
        return why;
    }
    // Both judgements of the folder as it stands; empty when sound.
    std::string Judged(bool byTheProgram) {
        std::string v = pc::testing::JudgeApart(
            Base(), [&] { return pc::testing::JudgeOpensAsSaved(Base(), "Cut"); });
        if (v.empty() && byTheProgram) v = ProgramOpens();
        return v.empty() ? v : pc::testing::KnownCause(v) + v;
    }
    // The installation laid out by the program itself, its untitled project saved as "Cut".
    void SavedByTheProgram() {
        std::string why;
        ASSERT_TRUE(ThroughSplash(-1, why)) << why << ReadErrorLog();
        ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Untitled]", 10s));
        ASSERT_TRUE(x_->WaitFocus("frmMain", 5s));
        x_->Key("s", "Control");
        ASSERT_TRUE(x_->WaitWindow("frmSaveProjectAs", 5s)) << "no Save As";
        ASSERT_TRUE(x_->WaitFocus("frmSaveProjectAs", 5s));
        x_->Type("Cut");
        x_->Key("Return");
        ASSERT_TRUE(x_->WaitWindow("MsgBox", 5s)) << "no confirmation of the save";
        ASSERT_TRUE(x_->WaitFocus("MsgBox", 5s));
        x_->Key("Return");
        ASSERT_TRUE(x_->WaitTitle("frmMain", "QZT42 - [Cut]", 5s));
        Exit();
        ASSERT_EQ(Ended(), "exit 0") << ReadErrorLog();
    }
};

TEST_F(DesktopPowerCut, EveryCutOfAStartAnOpenAndACloseStartsAndOpensTheProject) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const char* d : {"config", "home", "tmp"})
        std::filesystem::create_directories(Base() + "/" + d);
    ASSERT_NO_FATAL_FAILURE(SavedByTheProgram());
    pc::CopyTree(Base(), temp_.Str() + "/fresh");
    pc::Begin(Base(), Log());
    StartOpenClose(0);
    ASSERT_EQ(Ended(), "exit 0") << "the run itself did not go through: " << ReadErrorLog();
    const pc::Recording rec = pc::Read(Log());
    const size_t count = rec.flushes.size();
    ASSERT_GT(count, 0u);
    auto journal = [&](size_t k) { return rec.flushes[k - 1].path.ends_with("-journal"); };
    std::vector<std::string> failed;
    for (size_t k = 1; k <= count; ++k) {
        pc::Rebuild(rec, k, Base());
        const std::string v = Judged(Whole() || k == count || journal(k));
        if (!v.empty()) failed.push_back(rec.Describe(k, Base()) + ": " + v);
    }
    const size_t cutFailed = failed.size();
    std::vector<size_t> kills;
    const size_t stride = Whole() ? 1 : std::max<size_t>(1, count / 4);
    for (size_t k = stride; k <= count; k += stride) kills.push_back(k);
    for (size_t k = 1; k <= count; ++k)
        if (journal(k)) kills.push_back(k);
    std::sort(kills.begin(), kills.end());
    kills.erase(std::unique(kills.begin(), kills.end()), kills.end());
    for (size_t k : kills) {
        pc::RemoveTree(Base());
        pc::CopyTree(temp_.Str() + "/fresh", Base());
        StartOpenClose(static_cast<long>(k));
        const std::string ended = Ended(), where = "kill at " + rec.Describe(k, Base());
        if (ended != "killed") {
            failed.push_back(where + ": the run was not killed there (" + ended + ")");
            continue;
        }
        const std::string v = Judged(true);
        if (!v.empty()) failed.push_back(where + ": " + v);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "desktop start-open-close: %zu cut points (%s), %zu failed; %zu kills, %zu failed; "
        "%.1f s\n",
        count, rec.Summary().c_str(), cutFailed, kills.size(), failed.size() - cutFailed, s);
    std::string list;
    for (const std::string& f : failed) list += "\n  " + f;
    EXPECT_TRUE(failed.empty()) << failed.size() << " failed:" << list;
}

}  // namespace
}  // namespace m44::qzt::testing
