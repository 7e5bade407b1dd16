// The Qt view of the unit-value control, registered under its type name "csValspin".
#pragma once

namespace m44::controls::qt {

// Registers the views of the unit-entry controls (the unit-value control and the numeric
// box with a unit label) with the forms runtime's Qt view; the program calls it at start-up.
void RegisterValspinView();
// The numeric box's view alone (RegisterValspinView registers it too).
void RegisterPintoraView();

}  // namespace m44::controls::qt
