// Window search on the X display: direct children of a window by name or class, and the
// nested search for a drawing's view inside a viewer's main window.
#pragma once

#include <string>

namespace m44::drawing {

// Each returns the window id, 0 when nothing matches; `ok` is false when there is no
// display to search (the callers' error 10015).
long FindChildWindow(long parent, short searchType, const std::string& text, bool& ok);
long FindChildWindow2(long parent, const std::string& caption, const std::string& className,
                      bool& ok);

}  // namespace m44::drawing
