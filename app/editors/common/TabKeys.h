// The Tab-key tests of the plant and building editors: a focus-leave handler asks whether
// Tab or Shift+Tab is moving the focus, to send it to the button row or back to the page.
#pragma once

#include "platform/forms/Form.h"

namespace m44::editors {

// True while Tab (without Shift) moves the focus of `form`.
inline bool IsTabPressed(const forms::Form& form) { return form.TabMovingFocus(); }
// True while Shift+Tab moves the focus of `form`.
inline bool IsShiftTabPressed(const forms::Form& form) { return form.ShiftTabMovingFocus(); }

}  // namespace m44::editors
