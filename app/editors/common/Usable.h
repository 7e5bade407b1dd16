// Switches a box on or off the way the editors show it: enabled on `back` (white in the
// utility-rate editor, the window colour in the building editor), disabled on the button
// face.
#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Types.h"

namespace m44::editors {

inline void Usable(forms::Control& c, bool on, forms::Color back = forms::vbWhite) {
    c.SetEnabled(on);
    c.SetBackColor(on ? back : forms::vbButtonFace);
}

}  // namespace m44::editors
