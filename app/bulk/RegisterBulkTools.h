// Plugs the bulk data tools into the main program's command slots.
#pragma once

#include <functional>

namespace m44::qzt {
struct AppState;
}

namespace m44::bulk {

// Fills the importer, replace, rotate and convert slots of the program's plugins. `pause`
// takes the importer's waits between categories (milliseconds); empty: the thread sleeps.
void RegisterBulkTools(qzt::AppState& state, std::function<void(int ms)> pause = {});

}  // namespace m44::bulk
