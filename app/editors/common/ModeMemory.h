// What a switch between two modes of an editor leaves behind, kept for the way back: the
// values of the controls that belong to the mode the user leaves, taken as they leave it and
// put back when they return within the same opening, so that a switch and back loses nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace m44::forms {
class Control;
}

namespace m44::editors {

class ModeMemory {
  public:
    // Takes the values of `controls` as kept for `mode` (replacing what it held). Restored
    // in this order, so a check box goes before the fields it opens.
    void Keep(int mode, const std::vector<forms::Control*>& controls);
    // Puts the kept values back, in the order they were taken, raising each control's own
    // events as a user's entry would; false when nothing was kept for `mode`.
    bool Restore(int mode);
    bool Holds(int mode) const { return kept_.count(mode) != 0; }
    // A switch from mode `leaving` to `arriving`: the values of `controls` are kept for the
    // mode left, `apply` makes the switch (with whatever it resets), and what was kept for
    // the mode arrived at, when the user left it before, is put back.
    void Switch(int leaving, int arriving, const std::vector<forms::Control*>& controls,
                const std::function<void()>& apply);
    // True while values are being put back (a handler then keeps nothing).
    bool Restoring() const { return restoring_ > 0; }

  private:
    struct Kept {
        forms::Control* control;
        double number;     // a unit box's value, a check's state, a list's chosen row
        std::string text;  // a text box's or editable list's text
    };
    std::map<int, std::vector<Kept>> kept_;
    int restoring_ = 0;
};

}  // namespace m44::editors
