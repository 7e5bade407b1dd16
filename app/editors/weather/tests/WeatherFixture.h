// The weather editor's test fixture: a started main program on a fresh installation, the
// editor registered, and an editor opened directly on the project's weather.
#pragma once

#include <memory>
#include <string>

#include "app/editors/weather/frmWeather.h"
#include "app/testing/MainFixture.h"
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
