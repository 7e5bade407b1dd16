// The wait box's window, showing and closing.
#include "app/input/Popup.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/forms/Forms.h"

namespace m44::app {

namespace {
constexpr const char* kDesignText = "Please wait...";
}

frmPopup::frmPopup(forms::UiHost& host) : host_(host) {
    pause = [this](double seconds) {
        const std::int64_t until = host_.NowMs() + static_cast<std::int64_t>(seconds * 1000);
        while (host_.NowMs() < until) {
            host_.DoEvents();
            // Headless the clock stands still unless moved: move it to the next due
            // timer or to the end of the wait, so the pause always ends.
            if (host_.NowMs() < until) {
                std::int64_t next = host_.NextTimerDueIn();
                std::int64_t step = until - host_.NowMs();
                if (next > 0 && next < step) step = next;
                const std::int64_t before = host_.NowMs();
                host_.AdvanceClock(step);
                // A real clock ignores the advance: wait a little instead of spinning.
                if (host_.NowMs() == before)
                    std::this_thread::sleep_for(
                        std::chrono::milliseconds(std::min<std::int64_t>(step, 10)));
            }
        }
        host_.DoEvents();
    };
}

// Stands between the program and the host's boxes while the wait box is up.
class frmPopup::Guard : public IMessageBoxService {
  public:
    Guard(frmPopup& box, IMessageBoxService& to) : box_(box), to_(to) {}
    IMessageBoxService& To() const { return to_; }

    template <class Ask>
    auto Asking(Ask ask) {
        forms::Form* shown = box_.form_ && box_.form_->Visible() ? box_.form_.get() : nullptr;
        if (shown) shown->Hide();
        // What was told before the question is read before it.
        SayTold();
        auto answer = ask();
        if (shown && box_.form_.get() == shown) box_.Show();
        return answer;
    }

    MsgBoxResult MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        if ((buttons & kMsgBoxButtonsMask) == vbOKOnly) {
            told_.push_back({prompt, buttons, title});
            return vbOK;
        }
        return Asking([&] { return to_.MsgBox(prompt, buttons, title); });
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& text) override {
        return Asking([&] { return to_.InputBox(prompt, title, text); });
    }

    // What was told while the box was up, in its order.
    void SayTold() {
        auto told = std::move(told_);
        told_.clear();
        for (const auto& t : told) to_.MsgBox(t.prompt, t.buttons, t.title);
    }

  private:
    struct Told {
        std::string prompt;
        int buttons;
        std::string title;
    };
    frmPopup& box_;
    IMessageBoxService& to_;
    std::vector<Told> told_;
};

frmPopup::~frmPopup() {
    // A box left up must not take what it held back with it.
    HoldBoxes(false);
}

void frmPopup::HoldBoxes(bool on) {
    if (on) {
        if (!guard_) {
            guard_ = std::make_unique<Guard>(*this, host_.Boxes());
            host_.SetBoxes(*guard_);
        }
        return;
    }
    if (!guard_) return;
    auto guard = std::move(guard_);
    // Whoever replaced the boxes since keeps them; otherwise the host gets its own back.
    if (&host_.Boxes() == guard.get()) host_.SetBoxes(guard->To());
    guard->SayTold();
}

void frmPopup::Build() {
    form_ = std::make_unique<forms::Form>(host_, "frmPopup");
    auto& f = *form_;
    f.BorderStyle(3).ControlBox(false);
    f.Width(5085).Height(1410);
    f.ClientSize(5085, 1410);
    f.SetMousePointer(forms::vbHourglass);
    lbl_ = &f.Add<forms::Label>("lblText", 120, 120, 4845, 810).Caption(kDesignText).WordWrap(true);
    bar_ = &f.Add<forms::ProgressBar>("pbBar", 90, 1110, 4905, 210).Min(0).Max(100).Value(0);
    // Centred on the screen, also when it is shown over its owner.
    f.StartUpPosition(0);
    f.Move((host_.Screen().Width() - f.Width()) / 2, (host_.Screen().Height() - f.Height()) / 2);
}

forms::Form& frmPopup::Window() {
    if (!form_) Build();
    if (!form_->IsLoaded()) form_->Load();
    return *form_;
}

forms::Label& frmPopup::lblText() {
    Window();
    return *lbl_;
}

forms::ProgressBar& frmPopup::pbBar() {
    Window();
    return *bar_;
}

bool frmPopup::IsLoaded() const { return form_ && form_->IsLoaded(); }

bool frmPopup::IsShown() const { return IsLoaded() && form_->Visible(); }

void frmPopup::PopUp(forms::Form* owner) {
    owner_ = owner;
    if (owner_) owner_->SetMousePointer(forms::vbHourglass);
    forms::Form& f = Window();
    f.Refresh();
    lbl_->SetCaption(text_);
    // The box belongs to the window it waits for, or else to the one the user works in:
    // a window manager keeps it in front of that window. A box of no window's would be
    // stacked as the manager likes, behind the program's windows.
    Show();
    if (owner_) owner_->SetEnabled(false);
    HoldBoxes(true);
}

void frmPopup::Show() {
    forms::Form& f = Window();
    forms::Form* over = owner_ ? owner_ : host_.ActiveForm();
    f.Show(forms::vbModeless, over != &f ? over : nullptr);
    f.ZOrder(0);
}

void frmPopup::CloseUp(bool closeImmediately) {
    if (!closeImmediately && pause) pause(1.0);
    if (owner_) {
        owner_->SetEnabled(true);
        owner_->SetMousePointer(forms::vbDefault);
    }
    if (form_) {
        form_->Unload();
        // A box loaded again starts as designed: a fresh bar at 0 and the design text.
        form_.reset();
        lbl_ = nullptr;
        bar_ = nullptr;
    }
    // Said once the box is gone and the owner has its keys again.
    HoldBoxes(false);
}

}  // namespace m44::app
