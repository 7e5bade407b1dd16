// What every dialog of the library does for its Help button and for its first activation.
#pragma once

#include <string>

#include "platform/forms/Form.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

// Opens the library's help file at `context` (0: the contents) for the dialog, or tells
// the user that there is no help.
void ShowDialogHelp(LibraryState& st, forms::Form& form, long context);

}  // namespace m44::ps
