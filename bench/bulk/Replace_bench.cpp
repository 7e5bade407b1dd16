// The replace tool setting "Overhead Lighting W/ft²" in 1,200 spaces, every place checked in
// the hidden space editor, against loading and saving those spaces directly through the
// item objects. Target: the tool takes at most twice the direct time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bulk/RegisterBulkTools.h"
#include "app/bulk/frmReplace.h"
#include "app/main/AppState.h"
#include "app/main/ItemObjects.h"
#include "app/main/Program.h"
#include "app/main/frmMain.h"
#include "app/main/frmSplash.h"
#include "install/testing/GoldenInstall.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44;
// 1,200 spaces; M44K_BENCH_SPACES sets fewer for a quick look.
const int kSpaces =
    std::getenv("M44K_BENCH_SPACES") ? std::atoi(std::getenv("M44K_BENCH_SPACES")) : 1200;

// A started program over a fresh installation with 1,200 spaces that have a lighting schedule.
struct Project {
    testing::TempDir temp;
    std::string root = temp.Str() + "/M44-K";
    std::unique_ptr<forms::testing::FormTestHost> ui;
    std::unique_ptr<qzt::AppState> state;
    std::unique_ptr<qzt::Program> program;
    std::vector<std::int16_t> spaces;

    Project() {
        std::filesystem::copy(install::testing::GoldenInstallRoot(), root,
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(temp.Str() + "/wintemp");
        std::filesystem::create_directories(temp.Str() + "/config");
        setenv("M44K_ROOT", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (temp.Str() + "/config").c_str(), 1);
        ui = std::make_unique<forms::testing::FormTestHost>();
        state = std::make_unique<qzt::AppState>(ui->Host());
        state->psState->tempFolderOverride = temp.Str() + "/wintemp";
        state->programFolder = root + "/QZT42/Code";
        state->configHome = temp.Str() + "/config";
        program = std::make_unique<qzt::Program>(*state);
        if (!program->Main() || !program->Splash()) std::abort();
        forms::testing::FormDriver(*program->Splash()).Click("cmdContinue");
        bulk::RegisterBulkTools(*state);

        auto schedule = qzt::MakeDataObject(*state, 8);
        schedule->New();
        schedule->SetName("Lights");
        if (!qzt::SaveItem(*schedule, 8)) std::abort();
        const std::int16_t lights = schedule->Index();
        qzt::CloseObjectDatabase(*schedule);
        items::SpaceData s;
        s.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        s.SetDataFile(state->paths.g_szSpaceFile);
        for (int i = 1; i <= kSpaces; ++i) {
            s.New();
            s.SetName("Space " + std::to_string(i));
            s.WallExposure(1).SetExposure(1);
            s.WallExposure(1).SetGrossArea(400);
            s.Lighting().SetOverheadSchedule(lights);
            if (!s.Save()) std::abort();
            spaces.push_back(s.Index());
        }
        s.Database()->Close();
    }
    ~Project() {
        if (state->mainForm) program->MainWindow().SaveConfigData = false;
        program.reset();
        state.reset();
        ui.reset();
    }
};

// Made on first use and closed before the program exits: closing a project needs the
// project services' own static state, which is gone once exit runs destructors.
std::unique_ptr<Project> project;
Project& TheProject() {
    if (!project) project = std::make_unique<Project>();
    return *project;
}

void BM_ReplaceTool(benchmark::State& st) {
    Project& p = TheProject();
    int round = 0;
    for (auto _ : st) {
        bulk::frmReplace dlg(*p.state);
        dlg.ParentForm(&p.program->MainWindow());
        dlg.DataIndexes(p.spaces);
        dlg.Edit(0, nullptr);
        forms::testing::FormDriver d(dlg);
        d.SelectTab("SSTab1", 1);
        d.Select("cmbType", "Overhead Lighting W/ft²");
        d.EnterText("txtNewValue", std::to_string(1 + (++round % 2)));
        p.ui->Boxes().Expect("You selected " + std::to_string(kSpaces) + " spaces.", vbOK);
        d.Click("cmdApply");
        if (dlg.ReplacedCount() != kSpaces) st.SkipWithError("not every space was changed");
        d.Click("cmdCancel");
    }
}

void BM_DirectLoadAndSave(benchmark::State& st) {
    Project& p = TheProject();
    for (auto _ : st) {
        items::SpaceData s;
        s.SetDatabase(db::OpenDatabase(p.state->paths.g_szIndexDb));
        s.SetDataFile(p.state->paths.g_szSpaceFile);
        for (std::int16_t i : p.spaces) {
            if (!s.Load(i)) st.SkipWithError("load failed");
            auto copy = s.Clone();
            copy->Lighting().SetOverheadWattage(2);
            if (!copy->Save()) st.SkipWithError("save failed");
        }
        s.Database()->Close();
    }
}

BENCHMARK(BM_DirectLoadAndSave)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReplaceTool)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    project.reset();
    return 0;
}
