// What the desktop's window manager is told about a window beyond Qt's own hints.
#pragma once

#include <cstdint>
#include <string_view>

class QWidget;

namespace m44::forms::qt {

// Leaves a box that must be answered without minimise and maximise, under a window manager
// that reads no hint of the program's for them. Call it before the box is first shown.
void OfferNoMinimise(QWidget& box);

// The window a property of type WINDOW names, as the X server sends it (its first 32-bit
// word, in this machine's byte order); 0 when the bytes hold no whole word.
std::uint32_t FirstWindowOf(std::string_view property);

}  // namespace m44::forms::qt
