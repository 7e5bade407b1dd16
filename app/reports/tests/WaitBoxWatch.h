// Counts the message boxes a run shows while its wait box is up: such a box stands without the
// keys on the desktop, so a run says what it has to say once the wait box is gone.
#pragma once

#include <optional>
#include <string>

#include "app/input/Popup.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/MsgBox.h"

namespace m44::qzt::testing {

class WaitBoxWatch : public IMessageBoxService {
  public:
    // Watches the boxes of `host` from now until it is destroyed; the boxes still go to the
    // service the host had.
    WaitBoxWatch(forms::UiHost& host, app::frmPopup& popup)
        : host_(host), to_(host.Boxes()), popup_(popup) {
        host_.SetBoxes(*this);
    }
    ~WaitBoxWatch() override { host_.SetBoxes(to_); }
    WaitBoxWatch(const WaitBoxWatch&) = delete;
    WaitBoxWatch& operator=(const WaitBoxWatch&) = delete;

    int ShownOverIt() const { return shownOverIt_; }
    void Reset() { shownOverIt_ = 0; }

    MsgBoxResult MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        if (popup_.IsShown()) ++shownOverIt_;
        return to_.MsgBox(prompt, buttons, title);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& text) override {
        return to_.InputBox(prompt, title, text);
    }

  private:
    forms::UiHost& host_;
    IMessageBoxService& to_;
    app::frmPopup& popup_;
    int shownOverIt_ = 0;
};

}  // namespace m44::qzt::testing
