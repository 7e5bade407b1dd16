// The fixture of the tests that run on the shared services without the main window.
#include "app/core/testing/ServicesFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/core/ProjectStart.h"
#include "app/input/UnitServices.h"
#include "install/testing/GoldenInstall.h"

namespace m44::qzt::testing {

// Gives each test its own copied installation and a new run state on a test UI host. SetUp copies
// first, because MakeState points the state at the copied folders. OpenProject is left to the test
// and needs both steps done. TearDown drops the state before the host it was built on.
void ServicesTest::SetUp() {
    PrepareInstallation();
    MakeState();
}

void ServicesTest::PrepareInstallation() {
    root = base + "/M44-K";
    config = base + "/config";
    std::filesystem::copy(install::testing::GoldenInstallRoot(), root,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(base + "/wintemp");
    std::filesystem::create_directories(config);
    // The program reads its installation root and per-user settings folder from these.
    setenv("M44K_ROOT", root.c_str(), 1);
    // Environment variables belong to the whole process, so they keep these values until the next
    // fixture overwrites them.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

void ServicesTest::MakeState() {
    state.reset();
    ui.reset();
    ui = std::make_unique<forms::testing::FormTestHost>();
    state = std::make_unique<AppState>(ui->Host());
    // Short retries let a test that meets a locked file give up after about 150 ms.
    state->psState->retry.window = std::chrono::milliseconds(150);
    state->psState->retry.pause = std::chrono::milliseconds(10);
    state->psState->tempFolderOverride = base + "/wintemp";
    state->programFolder = root + "/QZT42/Code";
    state->configHome = config;
}

void ServicesTest::TearDown() {
    state.reset();
    ui.reset();
}

void ServicesTest::OpenProject() {
    const std::string pdsg = "QZT42";
    state->input.EnsureUnitCnv();
    state->QZTMode = -1;
    state->input.g_bEventsEnabled = true;
    // A failed ASSERT leaves just this method, so catalogue is then not set.
    ASSERT_EQ(StartProjectServices(*state, pdsg), ps::RETURN_OK);
    ASSERT_TRUE(app::LoadUnitConversions());
    RegisterDerivedUnits(*state);
    FillMonthAbbreviations(*state);
    ASSERT_EQ(OpenStartupProject(*state, pdsg), ps::RETURN_OK);
    BuildDataFilePaths(*state);
    catalogue = state->PDS().ProjectDb();
}

}  // namespace m44::qzt::testing
