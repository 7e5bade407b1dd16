// Focus wiring of numeric fields and the OK-time check of all of them.
#include "app/input/FieldValidation.h"

#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

namespace m44::app {

namespace {
// The validator's beep stays off for a scope and comes back as the user set it.
class QuietBeeps {
  public:
    explicit QuietBeeps(clsTxtVal& v) : v_(v), beeps_(v.Beeps()) { v.Beeps(false); }
    ~QuietBeeps() { v_.Beeps(beeps_); }
    QuietBeeps(const QuietBeeps&) = delete;
    QuietBeeps& operator=(const QuietBeeps&) = delete;

  private:
    clsTxtVal& v_;
    bool beeps_;
};

forms::Form& FormOf(forms::Control& c) {
    if (!c.Parent()) Raise(errObjectRequired, "A field rule's box is on no form");
    return *c.Parent();
}
}  // namespace

void AttachRangeField(InputServices& s, forms::TextBox& box, std::int32_t unitCode) {
    box.OnChange.Connect([&box] { MarkTypedText(box); });
    box.OnGotFocus.Connect([&s, &box, unitCode] { ShowValidRange(s, box, unitCode); });
    box.OnLostFocus.Connect([&s, &box, unitCode] {
        s.SetStatusText(kStatusReady);
        s.TxtVal().ValidateFixedRange(box, unitCode);
    });
}

void DeclareRangeRule(InputServices& s, forms::TextBox& box, std::int32_t unitCode,
                      std::function<bool()> applies) {
    FormOf(box).DeclareRule(
        {&box,
         [&s, &box, unitCode] { return s.TxtVal().ValidateFixedRange(box, unitCode); },
         std::move(applies),
         {}});
}

void DeclareTextRule(InputServices& s, forms::TextBox& box) {
    FormOf(box).DeclareRule(
        {&box, [&s, &box] { return s.TxtVal().ValidateFixedRangeString(box, true); }, {}, {}});
}

bool CheckForm(InputServices& s, forms::Form& form, const std::function<bool()>& between) {
    QuietBeeps quiet(s.TxtVal());
    bool ok = form.CheckRules();
    if (between) ok = between() && ok;
    return ok;
}

bool CheckFormForOK(InputServices& s, forms::Form& form, const std::function<bool()>& between,
                    const std::function<void()>& refuse) {
    if (CheckForm(s, form, between)) return true;
    if (refuse) refuse();
    form.FocusFirstFailing();
    return false;
}

bool CheckRuleSet(InputServices& s, forms::Form& form, const std::string& set) {
    QuietBeeps quiet(s.TxtVal());
    return form.CheckRuleSet(set);
}

bool CheckFormForOK(InputServices& s, forms::Form& form, const std::vector<std::string>& sets,
                    const std::function<bool()>& between, const std::function<void()>& refuse) {
    bool ok = true;
    {
        QuietBeeps quiet(s.TxtVal());
        for (const std::string& set : sets)
            if (!form.CheckRuleSet(set)) {
                ok = false;
                break;
            }
        ok = ok && form.CheckRuleSet("");
        if (ok && between) ok = between();
    }
    if (ok) return true;
    if (refuse) refuse();
    form.FocusFirstFailing();
    return false;
}

}  // namespace m44::app
