// The weather editor's test fixture: a started main program on a fresh installation, the
// editor registered, and an editor opened directly on the project's weather.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/weather/frmWeather.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/WeatherData.h"

namespace m44::editors::testing {

class WeatherEditorTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the editor's environment from the run (the pauses take no time).
    void MakeEnv();
    // A new editor, opened and shown modeless; the driver works it.
    frmWeather& OpenEditor();
    forms::testing::FormDriver Ed() const { return forms::testing::FormDriver(*editor); }
    // The bytes of a project file ("" when missing).
    std::string Bytes(const std::string& path) const;
    // The weather of the editor the main window opens, chosen by `pick` and saved with OK:
    // the project's weather files exist from then on.
    void SaveWeatherFromTheList(const std::function<void(forms::testing::FormDriver&)>& pick);
    // The project's weather files: the design file, the simulation file and the index.
    std::vector<std::string> WeatherFiles() const {
        return {env.designFile, env.simFile, env.indexDb};
    }
    // The bytes of each of the project's weather files, in the order of WeatherFiles().
    // OK refused over a red box with the editor's validation message: the editor stays and
    // its design file still holds `design`.
    void ExpectOkRefusedAndNothingSaved(forms::testing::FormDriver& d, frmWeather& f,
                                        const std::string& design) {
        Boxes().Expect(
            "Validation Error(s).  You must correct all data highlighted in red before exiting.");
        d.Click("cmdOK");
        EXPECT_TRUE(f.IsLoaded());
        EXPECT_EQ(Bytes(env.designFile), design);
    }
    std::vector<std::string> WeatherFileBytes() const {
        std::vector<std::string> bytes;
        for (const auto& f : WeatherFiles()) bytes.push_back(Bytes(f));
        return bytes;
    }
    // Switches the run to SI units.
    void UseSI();
    // The weather as saved in the project, read back through a fresh object.
    std::unique_ptr<items::WeatherData> SavedWeather() const;

    WeatherEditorEnv env;
    std::unique_ptr<frmWeather> editor;
    int pauses = 0;
    double pausedSeconds = 0;
};

}  // namespace m44::editors::testing
