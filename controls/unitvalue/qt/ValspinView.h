// The Qt view of the unit-value control, registered under its type name "csValspin".
#pragma once

namespace m44::controls::qt {

// Registers the view with the forms runtime's Qt view; the program calls it at start-up.
void RegisterValspinView();

}  // namespace m44::controls::qt
