// The translator's progress window: step title, source folder, connecting word, target
// folder and a progress bar; no controls the user can work.
#pragma once

#include <memory>

#include "platform/forms/Form.h"

namespace m44::forms {
class Label;
class ProgressBar;
class UiHost;
}  // namespace m44::forms

namespace m44::translator {

class frmStatus {
  public:
    explicit frmStatus(forms::UiHost& host);
    ~frmStatus();
    forms::Form& Window() { return *form_; }
    forms::Label& lblTitle() { return *title_; }
    forms::Label& lblSourcePath() { return *source_; }
    forms::Label& lblTitle2() { return *title2_; }
    forms::Label& lblDestPath() { return *dest_; }
    forms::ProgressBar& pbProgBar() { return *bar_; }

  private:
    std::unique_ptr<forms::Form> form_;
    forms::Label* title_ = nullptr;
    forms::Label* source_ = nullptr;
    forms::Label* title2_ = nullptr;
    forms::Label* dest_ = nullptr;
    forms::ProgressBar* bar_ = nullptr;
};

}  // namespace m44::translator
