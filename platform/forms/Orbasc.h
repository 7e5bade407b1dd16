// The compass needle: a whole number of 22.5-degree steps clockwise from north, 0 to 15,
// set with the arrow keys or by pointing the mouse.
#pragma once

#include "platform/forms/Control.h"

namespace m44::forms {

class Orbasc : public ControlT<Orbasc> {
  public:
    static constexpr int kSteps = 16;
    explicit Orbasc(std::string name);
    const char* TypeName() const override { return "Orbasc"; }
    bool CanFocus() const override { return true; }

    int Value() const { return value_; }
    // Any whole number is taken modulo 16 (-1 is 15).
    Orbasc& Value(int steps);
    // The step nearest the direction from the control's centre to (x, y) twips.
    static int StepAt(float x, float y, float width, float height);

    Event<> OnChange;

  protected:
    // Right and Up turn clockwise, Left and Down anticlockwise.
    void AcceptKeyCode(int keyCode, int shift) override;

  private:
    int value_ = 0;
};

}  // namespace m44::forms
