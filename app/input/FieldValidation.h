// How editors wire their numeric fields: the valid range in the status bar while a field
// has the focus, "Ready" and the range check when it leaves; and the rules the fields
// declare on their form, judged by the form when the user presses OK.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace m44::forms {
class Control;
class Form;
class TextBox;
}  // namespace m44::forms

namespace m44::app {

class InputServices;

// Connects the field's GotFocus and LostFocus handlers.
void AttachRangeField(InputServices& s, forms::TextBox& box, std::int32_t unitCode);

// ---- rules declared with the fields, judged by the form on OK ----
// The rule of a numeric box on its form: the fixed range of its tag in `unitCode` units,
// while `applies` holds (always when not given).
void DeclareRangeRule(InputServices& s, forms::TextBox& box, std::int32_t unitCode,
                      std::function<bool()> applies = {});
// The rule of a text box that must not be blank.
void DeclareTextRule(InputServices& s, forms::TextBox& box);
// Every rule the form's fields declared, judged quietly (the beep comes back as the user
// set it), then `between`, the editor's checks between fields, if any. True when all passed.
bool CheckForm(InputServices& s, forms::Form& form, const std::function<bool()>& between);
// OK's check of a form: every rule its fields declared (judged quietly: the beep comes back
// as the user set it), then `between`, the editor's checks between fields, if any. When
// anything failed, `refuse` tells the user and the focus goes to the first failing or red
// field (`Form::FocusFirstFailing`). True when everything passed. An editor adds checks
// between fields; it cannot leave out a declared field.
bool CheckFormForOK(InputServices& s, forms::Form& form, const std::function<bool()>& between,
                    const std::function<void()>& refuse);
// One named rule set of the form judged quietly (`Form::CheckRuleSet`).
bool CheckRuleSet(InputServices& s, forms::Form& form, const std::string& set);
// The same for a form whose editor names its rule sets (one per tab, say): each set judged in
// the order given, the first with a refused field ending the judgement there, so that the
// user is taken to the first page holding one; then the rules of no set, then `between`.
bool CheckFormForOK(InputServices& s, forms::Form& form, const std::vector<std::string>& sets,
                    const std::function<bool()>& between, const std::function<void()>& refuse);

}  // namespace m44::app
