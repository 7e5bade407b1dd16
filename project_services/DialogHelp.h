// What every dialog of the library does for its Help button and for its first activation, and
// the command buttons of its size.
#pragma once

#include <string>

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

// Opens the library's help file at `context` (0: the contents) for the dialog, or tells
// the user that there is no help.
void ShowDialogHelp(LibraryState& st, forms::Form& form, long context);

// Adds a command button of the dialogs' size (1200 x 350 twips) with its caption, place in
// the tab order and tip.
inline forms::CommandButton& AddButton(forms::Form& form, std::string name, int left, int top,
                                       const std::string& caption, int tab,
                                       const std::string& tip) {
    auto& b = form.Add<forms::CommandButton>(std::move(name), left, top, 1200, 350)
                  .Caption(caption)
                  .TabIndex(tab);
    b.ToolTipText(tip);
    return b;
}

}  // namespace m44::ps
