// How editors wire their numeric fields: the valid range in the status bar while a field
// has the focus, "Ready" and the range check when it leaves, and the check of every
// field when the user presses OK.
#pragma once

#include <cstdint>
#include <span>

namespace m44::forms {
class Form;
class TextBox;
}  // namespace m44::forms

namespace m44::app {

class InputServices;

struct RangeField {
    forms::TextBox* box;
    std::int32_t unitCode;
};

// Connects the field's GotFocus and LostFocus handlers.
void AttachRangeField(InputServices& s, forms::TextBox& box, std::int32_t unitCode);
// Checks every field (each failure marked red) without beeping for each, then shows
// "Validation Error(s). ..." when any failed. True when all passed.
bool ValidateFieldsForOK(InputServices& s, std::span<const RangeField> fields);
// After OK was refused: the focus goes to the first field marked red that the user can
// reach now (in tab order, on the tab and panel shown), so that the refused value is
// where the caret is. True when one took the focus.
bool FocusFirstMarkedField(forms::Form& form);

}  // namespace m44::app
