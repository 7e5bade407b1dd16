// A saved project of 1,200 spaces (the 100-zone office of BM_Design1200, 12 spaces a zone,
// with its VAV system, plants, rates and building) opened through the project data server
// with the desktop program's rules (every database checked, every listed item read whole,
// every result block's sum), and saved again: `BM_Open1200Save`, one run in a fresh process.
// The installation, the project and its first save are made before the measured work.
//
// For a count of the syscalls of the measured work alone (`strace -f -e
// trace=access,fsync,fdatasync`), the program asks for the file "/m44-bench-measured-begin"
// just before it and "/m44-bench-measured-end" just after it. The program counts the
// flushes itself as well, standing in for the system's fsync and fdatasync and passing each
// call on: `syncs` of the open and the save, `close_syncs` of the close that follows them.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/core/AppState.h"
#include "app/core/ProjectStart.h"
#include "bench/Instructions.h"
#include "engines/sim_control/testing/OfficeRun.h"
#include "install/Installer.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/forms/UiHost.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"

namespace {
std::atomic<long> g_syncs{0};
}  // namespace

extern "C" int fsync(int fd) {
    ++g_syncs;
    static auto* real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    ++g_syncs;
    static auto* real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

namespace {

namespace fs = std::filesystem;
using m44::ps::RETURN_OK;

class OkBoxes : public m44::IMessageBoxService {
  public:
    m44::MsgBoxResult MsgBox(const std::string& prompt, int, const std::string& title) override {
        if (std::getenv("M44K_BENCH_BOXES"))
            std::fprintf(stderr, "box %s: %s\n", title.c_str(), prompt.c_str());
        return m44::vbOK;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
};

void Mark(const char* file) { static_cast<void>(::access(file, F_OK)); }

void BM_Open1200Save(benchmark::State& state) {
    m44::testing::TempDir scratch;
    const std::string root = (scratch.path() / "M44-K").string();
    m44::install::InstallSuite({root, m44::install::DefaultDataDir(), false});
    ::setenv("M44K_ROOT", root.c_str(), 1);
    fs::create_directories(scratch.path() / "wintemp");
    OkBoxes boxes;
    m44::forms::UiHost host(boxes);
    m44::ps::LibraryState st(host);
    st.tempFolderOverride = (scratch.path() / "wintemp").string();
    m44::ps::clsProjectDataServer pds(st);
    if (pds.PDSInitialize(root + "/QZT42/Code", "QZT42", "") != RETURN_OK)
        return state.SkipWithError("the project services did not start");
    pds.SetDatabaseFileRule(
        [](const std::string& f) { return m44::qzt::IsProgramDatabase("QZT42", f); });
    pds.SetListedFilesRule(
        [](const std::string& folder) { return m44::qzt::ListedItemFiles("QZT42", folder); });
    pds.SetUnfitFilesRule(
        [](const std::string& folder) { return m44::qzt::UnfitDataFiles("QZT42", folder); });
    pds.SetItemRecordsRule(
        [](const std::string& folder) { return m44::qzt::ItemRecords("QZT42", folder); });
    // The project is built in a folder of its own and its files put in the untitled project's
    // working folder, then saved as a project of the installation.
    {
        m44::testing::TempDir built;
        { m44::bench::OfficeRun run(built.Str(), 100, 12); }
        const fs::path work = pds.Project()->WorkingJobPath();
        for (const auto& e : fs::directory_iterator(built.path()))
            if (e.is_regular_file())
                fs::copy_file(e.path(), work / e.path().filename(),
                              fs::copy_options::overwrite_existing);
        // The program's project keeps its design weather under the name a project must have.
        fs::copy_file(built.path() / "QZT42DWT.DAT", work / "QZT42WTD.DAT",
                      fs::copy_options::overwrite_existing);
    }
    std::string folder = root + "/Projects/Office1200", name = "Office1200";
    fs::create_directories(folder);
    if (pds.ProjectSaveAs(folder, name) != RETURN_OK || pds.ProjectNew() != RETURN_OK)
        return state.SkipWithError("the project was not saved");
    long syncs = 0;
    for (auto _ : state) {
        Mark("/m44-bench-measured-begin");
        bool ok = false;
        const long before = g_syncs;
        {
            m44::bench::Measured measured;
            ok = pds.ProjectOpen(name) == RETURN_OK && pds.ProjectSave() == RETURN_OK;
        }
        syncs += g_syncs - before;
        Mark("/m44-bench-measured-end");
        if (!ok || pds.Project()->JobName() != name)
            return state.SkipWithError("the project was not opened and saved");
    }
    const long beforeClose = g_syncs;
    static_cast<void>(pds.ProjectNew());
    state.counters["syncs"] = static_cast<double>(syncs) / static_cast<double>(state.iterations());
    state.counters["close_syncs"] = static_cast<double>(g_syncs - beforeClose);
}
// Each case runs once, timed by the wall and by the process's CPU.
void OneRun(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
}
BENCHMARK(BM_Open1200Save)->Apply(OneRun);

// The same project with its whole building simulated (the system's design and year, both
// plants, the building), opened as the desktop program opens it: the project data server's
// open, then the program's open steps on its working copy, the judging of every design result
// file and of every simulation's results by the keys of their inputs among them, with the
// record of what an earlier open or save proved taken when it holds and kept for the next
// (`BM_Open1200Steps`, one run: the first open of the project as the desktop's Save As left
// it). Counters: `open_ms`
// the server's open, `steps_ms` the open steps before the simulations' (those an earlier
// program ran), `simulation_step_ms` the simulations' step, `marked` what it found due (0:
// every result is the project's own), `taken` 1 when the open took an earlier open's record.
// `BM_Open1200StepsSecond` is a user's second open of the same files: the project opened
// (and proved) once by the program before, in a process of its own as far as what is kept in
// memory goes. `BM_Open1200StepsNoRecord`: the same files with no record of them (a project
// folder copied from another computer), proved in full.
enum class Before { Saved, Opened, NoRecord };
// What is measured: the open's steps, or after them the keys a run asks for first (the
// system's design and simulation keys, as the run's judging asks), with what the open kept in
// memory or, as before the keys went with the record, with nothing kept.
enum class Then { Nothing, Keys, KeysUnkept };

// The design and simulation keys of the project's first air system, as the run's judging of
// it asks for them: the system loaded as the judging loads it, then its keys.
bool AskKeysAsARunDoes(m44::qzt::AppState& s) {
    auto d = m44::db::OpenDatabase(s.paths.g_szIndexDb);
    std::int16_t index = 0;
    {
        m44::db::SqlStatement q(*d, "SELECT min(nIndex) FROM AirSystemIndex");
        if (!q.Step()) return false;
        index = static_cast<std::int16_t>(q.Int(0));
    }
    m44::items::SimulationInputRecords records(d, m44::qzt::SimulationInputFilesOf(s.paths));
    m44::items::AirSystemData sys;
    sys.SetDatabase(d);
    sys.SetWorkFolder(s.paths.g_szSystemFolder);
    sys.SetFilePrefix(s.paths.g_szSystemFilePrefix);
    sys.SetLoadParts(m44::items::aspGeneral | m44::items::aspSimulationKey);
    if (!sys.Load(index)) return false;
    benchmark::DoNotOptimize(records.KeyOf(sys));
    d->Close();
    return true;
}

void Open1200Steps(benchmark::State& state, Before before, Then then = Then::Nothing) {
    m44::testing::TempDir scratch;
    const std::string root = (scratch.path() / "M44-K").string();
    m44::install::InstallSuite({root, m44::install::DefaultDataDir(), false});
    ::setenv("M44K_ROOT", root.c_str(), 1);
    // The user's private state (the key and the records beside it) in the scratch folder.
    fs::create_directories(scratch.path() / "config");
    ::setenv("XDG_CONFIG_HOME", (scratch.path() / "config").c_str(), 1);
    fs::create_directories(scratch.path() / "wintemp");
    OkBoxes boxes;
    m44::forms::UiHost host(boxes);
    m44::qzt::AppState s(host);
    s.psState = std::make_unique<m44::ps::LibraryState>(host);
    s.psState->tempFolderOverride = (scratch.path() / "wintemp").string();
    s.g_obPDS = std::make_unique<m44::ps::clsProjectDataServer>(*s.psState);
    m44::ps::clsProjectDataServer& pds = *s.g_obPDS;
    if (pds.PDSInitialize(root + "/QZT42/Code", "QZT42", "") != RETURN_OK)
        return state.SkipWithError("the project services did not start");
    {
        m44::testing::TempDir built;
        {
            m44::bench::OfficeRun run(built.Str(), 100, 12);
            run.Reset();
            if (!run.RunBuilding().empty())
                return state.SkipWithError("the building was not simulated");
        }
        const fs::path work = pds.Project()->WorkingJobPath();
        for (const auto& e : fs::directory_iterator(built.path()))
            if (e.is_regular_file())
                fs::copy_file(e.path(), work / e.path().filename(),
                              fs::copy_options::overwrite_existing);
        fs::copy_file(built.path() / "QZT42DWT.DAT", work / "QZT42WTD.DAT",
                      fs::copy_options::overwrite_existing);
    }
    std::string folder = root + "/Projects/Office1200", name = "Office1200";
    fs::create_directories(folder);
    // Saved as the desktop's Save As saves: the steps of the open run on the project as it
    // opens from its new folder, and keep what they prove of the files the save wrote.
    if (pds.ProjectSaveAs(folder, name) != RETURN_OK)
        return state.SkipWithError("the project was not saved");
    m44::qzt::BuildDataFilePaths(s);
    if (m44::qzt::PrepareOpenedProject(s) != 0 || pds.ProjectNew() != RETURN_OK)
        return state.SkipWithError("the project was not saved");
    m44::items::KeptInputs::Process().Forget();
    // A user opens a project saved a while before: its files' stamps are past the file
    // system's clock tick, so that what an open proves of them can be kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A project folder that this user's program never proved (copied from another computer):
    // no record of it is kept.
    if (before == Before::NoRecord)
        for (const auto& e : fs::recursive_directory_iterator(scratch.path() / "config"))
            if (e.is_directory() && e.path().filename() == "proved-opens") {
                fs::remove_all(e.path());
                break;
            }
    if (before == Before::Opened) {
        if (pds.ProjectOpen(name) != RETURN_OK)
            return state.SkipWithError("the project was not opened");
        m44::qzt::BuildDataFilePaths(s);
        if (m44::qzt::PrepareOpenedProject(s) != 0 || pds.ProjectNew() != RETURN_OK)
            return state.SkipWithError("the first open failed");
        m44::items::KeptInputs::Process().Forget();
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    double open = 0, steps = 0, simulation = 0, marked = 0, taken = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (pds.ProjectOpen(name) != RETURN_OK)
            return state.SkipWithError("the project was not opened");
        m44::qzt::BuildDataFilePaths(s);
        const auto t1 = Clock::now();
        // The steps alone are counted (bench/Instructions.h), the server's open left out.
        std::optional<m44::bench::Measured> measured;
        if (then == Then::Nothing) measured.emplace();
        // As PrepareOpenedProject runs them: the two judging steps share what they read.
        m44::qzt::OpenJudging judging;
        m44::qzt::BeginOpenJudging(s, judging);
        taken += judging.proved ? 1 : 0;
        m44::qzt::ReloadScheduleTypes(s);
        m44::qzt::ConvertLinkTables(s);
        m44::qzt::MarkProjectIndex(s);
        m44::qzt::LeaveOutUnsavedItemsStep(s);
        m44::qzt::CheckTakenVerdicts(s, judging, 0);
        m44::qzt::ResetSizingStep(s, &judging);
        const auto t2 = Clock::now();
        marked += m44::qzt::ResetSimulationsNotProved(s, &judging);
        m44::qzt::EndOpenJudging(s, judging, true);
        const auto t3 = Clock::now();
        measured.reset();
        if (then == Then::KeysUnkept) m44::items::KeptInputs::Process().Forget();
        if (then != Then::Nothing) {
            m44::bench::Measured keys;
            if (!AskKeysAsARunDoes(s)) return state.SkipWithError("the system's keys");
        }
        open += ms(t1 - t0);
        steps += ms(t2 - t1);
        simulation += ms(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / n;
    state.counters["steps_ms"] = steps / n;
    state.counters["simulation_step_ms"] = simulation / n;
    state.counters["marked"] = marked / n;
    state.counters["taken"] = taken / n;
    static_cast<void>(pds.ProjectNew());
}
void BM_Open1200Steps(benchmark::State& state) { Open1200Steps(state, Before::Saved); }
void BM_Open1200StepsSecond(benchmark::State& state) { Open1200Steps(state, Before::Opened); }
void BM_Open1200StepsNoRecord(benchmark::State& state) { Open1200Steps(state, Before::NoRecord); }
void BM_Open1200KeysAfter(benchmark::State& state) {
    Open1200Steps(state, Before::Saved, Then::Keys);
}
void BM_Open1200KeysAfterUnkept(benchmark::State& state) {
    Open1200Steps(state, Before::Saved, Then::KeysUnkept);
}
BENCHMARK(BM_Open1200Steps)->Apply(OneRun);
BENCHMARK(BM_Open1200StepsSecond)->Apply(OneRun);
BENCHMARK(BM_Open1200StepsNoRecord)->Apply(OneRun);
BENCHMARK(BM_Open1200KeysAfter)->Apply(OneRun);
BENCHMARK(BM_Open1200KeysAfterUnkept)->Apply(OneRun);

}  // namespace
BENCHMARK_MAIN();
