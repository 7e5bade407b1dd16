// Focus wiring of numeric fields and the OK-time check of all of them.
#include "app/input/FieldValidation.h"

#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/MsgBox.h"

namespace m44::app {

void AttachRangeField(InputServices& s, forms::TextBox& box, std::int32_t unitCode) {
    box.OnChange.Connect([&box] { MarkTypedText(box); });
    box.OnGotFocus.Connect([&s, &box, unitCode] { ShowValidRange(s, box, unitCode); });
    box.OnLostFocus.Connect([&s, &box, unitCode] {
        s.SetStatusText(kStatusReady);
        s.TxtVal().ValidateFixedRange(box, unitCode);
    });
}

bool ValidateFieldsForOK(InputServices& s, std::span<const RangeField> fields) {
    clsTxtVal& v = s.TxtVal();
    // The user's beep setting comes back afterwards, whatever it was.
    const bool beeps = v.Beeps();
    v.Beeps(false);
    bool ok = true;
    try {
        for (const RangeField& f : fields) ok = v.ValidateFixedRange(*f.box, f.unitCode) && ok;
    } catch (...) {
        v.Beeps(beeps);
        throw;
    }
    v.Beeps(beeps);
    if (!ok) s.Host().MsgBox(kValidationErrorsText, vbCritical | vbOKOnly);
    return ok;
}

bool FocusFirstMarkedField(forms::Form& form) {
    for (forms::Control* c : form.TabOrder()) {
        if (c->BackColor() != forms::vbRed) continue;
        if (!form.MoveFocus(c)) return false;
        if (auto* box = dynamic_cast<forms::TextBox*>(c)) {
            box->SetSelStart(0);
            box->SetSelLength(static_cast<int>(box->Text().size()));
        }
        return true;
    }
    return false;
}

}  // namespace m44::app
