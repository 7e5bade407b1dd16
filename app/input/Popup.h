// The wait box: a small window without title bar, with a text and a progress bar, shown
// while a long operation runs; its owner is disabled and shows the hourglass meanwhile.
//
// No message box ever stands over it: a box over the wait box has the keys of a disabled
// owner behind it and cannot be read beside the hourglass. While the box is up, every box
// the program shows passes its guard: a box that only tells (OK alone) is said, in its order,
// once the wait box is closed; a box that asks is asked with the wait box hidden, which comes
// back when the answer is given.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/runtime/MsgBox.h"

namespace m44::forms {
class Label;
class ProgressBar;
class UiHost;
}  // namespace m44::forms

namespace m44::app {

class frmPopup {
  public:
    explicit frmPopup(forms::UiHost& host);
    ~frmPopup();
    frmPopup(const frmPopup&) = delete;
    frmPopup& operator=(const frmPopup&) = delete;

    // The text the next PopUp shows; writing it does not change the shown label.
    const std::string& Text() const { return text_; }
    void Text(std::string v) { text_ = std::move(v); }

    // Shows the box for `owner` (may be null), disables the owner and gives it the hourglass.
    void PopUp(forms::Form* owner);
    // Closes the box and gives the owner back; without `closeImmediately` the box stays
    // one second first (events keep running) so the last text can be read.
    void CloseUp(bool closeImmediately);

    // The window, loaded on first use; a box loaded again starts with a fresh bar.
    forms::Form& Window();
    forms::Label& lblText();
    forms::ProgressBar& pbBar();
    bool IsLoaded() const;
    // Loaded and on the screen (a question hides it while it is asked).
    bool IsShown() const;
    forms::Form* Owner() const { return owner_; }

    // Waits `seconds` while window events are still handled. The default pumps the UI
    // host until its clock has moved on; tests may replace it.
    std::function<void(double seconds)> pause;

  private:
    class Guard;
    void Build();
    // The boxes the host showed before the box went up, and the guard between them.
    void HoldBoxes(bool on);
    // Shows the loaded box over its owner (or the active window).
    void Show();
    forms::UiHost& host_;
    std::unique_ptr<Guard> guard_;
    std::unique_ptr<forms::Form> form_;
    forms::Label* lbl_ = nullptr;
    forms::ProgressBar* bar_ = nullptr;
    forms::Form* owner_ = nullptr;
    std::string text_;
};

}  // namespace m44::app
