// The plant-equipment editors' place in the main program: their slots in the plug-in table.
#pragma once

namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

// Puts the plant ("Plan"), cooling-tower ("ClgT") and boiler ("Boil") editors into
// `s.plugins.editors`.
void RegisterPlantEditors(qzt::AppState& s);

}  // namespace m44::editors
