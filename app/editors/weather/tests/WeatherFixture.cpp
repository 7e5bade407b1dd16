// The weather editor's test fixture.
#include "app/editors/weather/tests/WeatherFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/ItemCommands.h"
#include "app/editors/weather/WeatherEditor.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/setup/InstallationStep.h"
#include "platform/db/Engine.h"
#include "platform/items/WeatherData.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/units/UnitConverter.h"
#include "platform/win/TempFiles.h"

namespace m44::editors::testing {

void WeatherEditorTest::SetUp() {
    MainWindowTest::SetUp();
    // The program's own data (city database, sample weather years), made once per binary.
    static const std::string golden = [this] {
        // Runs just for the first test in the process: the static keeps the path, and later tests
        // reuse the folder. It starts as a copy of that first test's root, and the installation
        // step then works on the copy.
        const std::string g = win::MakePrivateTempFolder("qzt-weather-golden-") + "/M44-K";
        std::filesystem::copy(root, g, std::filesystem::copy_options::recursive);
        qzt::EnsureInstallation(g, qzt::DefaultInstallationSources());
        return g;
    }();
    // The golden folder began as a copy of a root, so files of the same name can already be here;
    // without overwrite_existing the copy would fail on them.
    std::filesystem::copy(golden, root,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    Start();
    RegisterWeatherEditor(*state);
    MakeEnv();
}

void WeatherEditorTest::TearDown() {
    // A test may have closed the editor already with OK or Cancel, so only a loaded one is
    // unloaded. It goes before the base class tears down.
    if (editor && editor->IsLoaded()) editor->Unload();
    editor.reset();
    MainWindowTest::TearDown();
}

void WeatherEditorTest::MakeEnv() {
    FillWeatherEditorEnv(*state, env);
    // Set after the fill so that this version stays. It adds up the requested seconds instead of
    // waiting: pauses of 0.5 and 1.5 leave pauses at 2 and pausedSeconds at 2.0.
    env.pause = [this](double s) {
        ++pauses;
        pausedSeconds += s;
    };
}

frmWeather& WeatherEditorTest::OpenEditor() {
    if (editor && editor->IsLoaded()) editor->Unload();
    // Destroys the previous editor, so a reference from an earlier call must not be used after
    // this.
    editor = std::make_unique<frmWeather>(env);
    editor->Open();
    editor->Show();
    return *editor;
}

std::string WeatherEditorTest::Bytes(const std::string& path) const {
    return m44::testing::ReadBytes(path);
}

void WeatherEditorTest::SaveWeatherFromTheList(
    const std::function<void(forms::testing::FormDriver&)>& pick) {
    // Registered before the item is opened, so the handler is in place when the form comes up.
    ui->OnModal("frmWeather", [&](forms::testing::FormDriver& d) {
        pick(d);
        d.Click("cmdOK");
    });
    qzt::OpenCategoryItem(*state, "Weat1", false);
}

std::unique_ptr<items::WeatherData> WeatherEditorTest::SavedWeather() const {
    auto w = std::make_unique<items::WeatherData>();
    w->SetDatabase(db::OpenDatabase(env.indexDb));
    w->SetDesignDataFileName(env.designFile);
    w->SetSimDataFileName(env.simFile);
    w->SetSimHourlyFileName(env.hourlyFile);
    // A failed load marks the test as failed but does not stop it; the object is still returned.
    EXPECT_TRUE(w->Load(items::WeatherData::kDesign, 48));
    EXPECT_TRUE(w->Load(items::WeatherData::kSimulation, 4));
    w->Database()->Close();
    return w;
}

void WeatherEditorTest::UseSI() {
    state->input.EnsureUnitCnv();
    state->input.UnitCaption().UnitType(1);
}

}  // namespace m44::editors::testing
