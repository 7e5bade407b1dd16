// The element and schedule editors' slots in the main program's editor registry.
#pragma once

namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

// Puts the door ("Door"), shade ("Shad") and schedule ("Sche") editors into `s.plugins.editors`.
void RegisterEnvelopeEditors(qzt::AppState& s);

}  // namespace m44::editors
