// Two small custom controls of the equipment editors: the checklist entry (a component
// that is optional, not applicable or always included, ticked or not) and the 12-month
// picker whose pressed buttons mark the months a component may run.
#pragma once

#include <cstdint>

#include "platform/forms/Control.h"
#include "platform/runtime/Event.h"

namespace m44::forms {

class ChecklistEntry : public ControlT<ChecklistEntry> {
  public:
    explicit ChecklistEntry(std::string name) : ControlT(std::move(name)) {}
    const char* TypeName() const override { return "ChecklistEntry"; }
    bool CanFocus() const override { return true; }

    // 1 ticked, 0 not; an entry of kind 2 reports 1 whatever was set. A change of the
    // reported value raises OnStateChange, whether code or the user made it.
    long Value() const { return kind_ == 2 ? 1 : value_; }
    ChecklistEntry& Value(long v);
    // 0 optional, 1 not applicable, 2 always included. Becoming kind 2 raises
    // OnStateChange, so that the component's panel ends enabled.
    long Kind() const { return kind_; }
    ChecklistEntry& Kind(long k);
    // False greys the entry: the user cannot tick it.
    bool Selectable() const { return selectable_; }
    ChecklistEntry& Selectable(bool v) {
        selectable_ = v;
        NotifyChanged();
        return *this;
    }
    // A user's click on the tick box ticks or clears an optional, selectable entry; any
    // entry takes the focus.
    bool UserClick() override;
    // A click on the entry's text: it takes the focus (which shows its panel), the tick
    // stays as it is.
    bool UserClickCaption();

    Event<> OnStateChange;

  protected:
    // Space ticks or clears, as a click on the tick box does.
    void AcceptChar(int keyAscii) override;
    // The arrow keys move the focus to the entry above or below in the same column (a
    // hidden or disabled one is passed over), without touching any tick.
    void AcceptKeyCode(int keyCode, int shift) override;

  private:
    long value_ = 0;
    long kind_ = 0;
    bool selectable_ = true;
};

// Twelve toggle buttons, one a month. The value is the pattern: bit m - 1 set = month m
// pressed (on). What is set is read back unchanged.
class MonthPicker : public ControlT<MonthPicker> {
  public:
    static constexpr int kAll = 4095;
    explicit MonthPicker(std::string name) : ControlT(std::move(name)) {}
    const char* TypeName() const override { return "MonthPicker"; }
    bool CanFocus() const override { return true; }
    int Value() const { return pattern_; }
    // Bits above the twelfth are refused with error 380.
    MonthPicker& Value(int pattern);
    bool MonthOn(int month) const;
    // The user presses month m's button (1..12): it toggles and raises OnChange.
    bool UserToggleMonth(int month);

    Event<> OnChange;

  private:
    int pattern_ = kAll;
};

}  // namespace m44::forms
