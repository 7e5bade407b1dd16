// The checklist entry and the 12-month picker.
#include "platform/forms/ChecklistControls.h"

#include <cstdlib>

#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"

namespace m44::forms {

ChecklistEntry& ChecklistEntry::Value(long v) {
    if (v != 0 && v != 1) Raise(errInvalidPropertyValue, "ChecklistEntry.Value");
    const long before = Value();
    value_ = v;
    NotifyChanged();
    if (Value() != before) OnStateChange();
    return *this;
}

ChecklistEntry& ChecklistEntry::Kind(long k) {
    if (k < 0 || k > 2) Raise(errInvalidPropertyValue, "ChecklistEntry.Kind");
    const bool becomesRequired = k == 2 && kind_ != 2;
    kind_ = k;
    NotifyChanged();
    if (becomesRequired) OnStateChange();
    return *this;
}

bool ChecklistEntry::UserClick() {
    if (!IsUsable()) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    if (kind_ == 0 && selectable_) Value(value_ == 1 ? 0 : 1);
    return true;
}

bool ChecklistEntry::UserClickCaption() {
    if (!IsUsable()) return false;
    return !Parent() || HasFocus() || Parent()->MoveFocus(this);
}

void ChecklistEntry::AcceptChar(int keyAscii) {
    if (keyAscii == vbKeySpace && kind_ == 0 && selectable_) Value(value_ == 1 ? 0 : 1);
}

void ChecklistEntry::AcceptKeyCode(int keyCode, int /*shift*/) {
    constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    const bool back = keyCode == kUp || keyCode == kLeft;
    if (!back && keyCode != kDown && keyCode != kRight) return;
    Form* form = Parent();
    if (!form) return;
    // The entries of one column share a container and a left edge; the nearest one in the
    // key's direction that the user can reach takes the focus.
    ChecklistEntry* next = nullptr;
    for (Control* c : form->ChildrenOf(Container())) {
        auto* e = dynamic_cast<ChecklistEntry*>(c);
        if (!e || e == this || e->Left() != Left() || !e->IsShown() || !e->IsUsable()) continue;
        const int dy = e->Top() - Top();
        if (back ? dy >= 0 : dy <= 0) continue;
        if (!next || std::abs(dy) < std::abs(next->Top() - Top())) next = e;
    }
    if (next) form->MoveFocus(next);
}

MonthPicker& MonthPicker::Value(int pattern) {
    if (pattern < 0 || pattern > kAll) Raise(errInvalidPropertyValue, "MonthPicker.Value");
    if (pattern == pattern_) return *this;
    pattern_ = pattern;
    NotifyChanged();
    OnChange();
    return *this;
}

bool MonthPicker::MonthOn(int month) const {
    if (month < 1 || month > 12) Raise(errSubscript, "MonthPicker.MonthOn");
    return (pattern_ >> (month - 1) & 1) != 0;
}

bool MonthPicker::UserToggleMonth(int month) {
    if (!IsUsable() || month < 1 || month > 12) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    Value(pattern_ ^ (1 << (month - 1)));
    return true;
}

}  // namespace m44::forms
