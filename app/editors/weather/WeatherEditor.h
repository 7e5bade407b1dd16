// The weather editor's place in the main program: its slot in the plug-in table.
#pragma once

namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

struct WeatherEditorEnv;

// Fills `env` from the run state: the current project's paths, the installation's weather
// folder, QZTMode and the main window's services. The remembered browse folder stays.
void FillWeatherEditorEnv(qzt::AppState& s, WeatherEditorEnv& env);

// Puts the weather editor into `s.plugins.weatherEditor`.
void RegisterWeatherEditor(qzt::AppState& s);

}  // namespace m44::editors
