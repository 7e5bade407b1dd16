// The editors of the main program as the program registers them at start-up.
#pragma once

namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

// Registers every editor of this library in the main program's plug-in slots.
void RegisterEditors(qzt::AppState& s);

}  // namespace m44::editors
