// What the desktop's window manager is told about a window beyond Qt's own hints.
#pragma once

class QWidget;

namespace m44::forms::qt {

// Leaves a box that must be answered without minimise and maximise, under a window manager
// that reads no hint of the program's for them. Call it before the box is first shown.
void OfferNoMinimise(QWidget& box);

}  // namespace m44::forms::qt
