// Registration of the editors in the main program's plug-in slots.
#include "app/editors/Editors.h"

#include "app/editors/weather/WeatherEditor.h"

namespace m44::editors {

void RegisterEditors(qzt::AppState& s) { RegisterWeatherEditor(s); }

}  // namespace m44::editors
