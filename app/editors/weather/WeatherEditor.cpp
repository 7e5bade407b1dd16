// The weather editor's slot in the main program: each opening shows it over the main window
// with the paths of the project open at that moment.
#include "app/editors/weather/WeatherEditor.h"

#include <memory>

#include "app/core/AppState.h"
#include "app/editors/weather/frmWeather.h"
#include "platform/runtime/Error.h"
#include "platform/win/WinPath.h"

namespace m44::editors {

void FillWeatherEditorEnv(qzt::AppState& s, WeatherEditorEnv& env) {
    env.host = &s.host;
    env.input = &s.input;
    env.indexDb = s.paths.g_szIndexDb;
    env.designFile = s.paths.g_szDesignWeatherFile;
    env.simFile = s.paths.g_szSimWeatherFile;
    env.hourlyFile = s.paths.g_szHourlyWeatherFile;
    env.cityDb = s.paths.g_szCityWeatherDb;
    env.tableFile = s.paths.g_szWeatherTableFile;
    env.weatherFolder =
        s.g_obPDS ? win::CombinePath(s.g_obPDS->M44kPath(), "Weather") : std::string();
    env.qztMode = s.QZTMode;
    env.markModified = [&s] {
        if (s.g_obPDS) s.g_obPDS->AppDirty(true);
    };
    env.errorReport = [&s](const ErrorEventArgs& e) {
        ErrObject err;
        err.Number = e.Number;
        err.Description = e.Description;
        qzt::ShowErrorReport(s.host, err, "", e.Library, e.ClassName, e.Method);
    };
    env.showHelp = [&s](long context) { qzt::ShowHelp(s, static_cast<unsigned long>(context)); };
}

void RegisterWeatherEditor(qzt::AppState& s) {
    auto env = std::make_shared<WeatherEditorEnv>();
    s.plugins.weatherEditor = [&s, env](forms::Form& owner) {
        FillWeatherEditorEnv(s, *env);
        return ShowWeatherEditor(*env, owner);
    };
}

}  // namespace m44::editors
