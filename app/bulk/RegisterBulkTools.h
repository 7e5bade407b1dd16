// Plugs the bulk data tools into the main program's command slots.
#pragma once

namespace m44::qzt {
struct AppState;
}

namespace m44::bulk {

// Fills the importer, replace, rotate and convert slots of the program's plugins.
void RegisterBulkTools(qzt::AppState& state);

}  // namespace m44::bulk
