// The Options dialog: units, toolbar tips, date and time, validation feedback, the
// energy-analysis mode, the tag export, and the (hidden) report options.
#pragma once

#include "platform/forms/Forms.h"

namespace m44::qzt {

struct AppState;
class frmMain;

class frmOptions : public forms::Form {
  public:
    frmOptions(AppState& s, frmMain& parent);

    // Opens a fresh dialog over the main window, modeless but holding the main window
    // disabled until it closes.
    static frmOptions& Open(AppState& s, frmMain& parent);

    frmMain* ParentForm() const { return parent_; }
    void LoadData();
    void UpdateData();
    void ShowLogoPreview();

  private:
    forms::CheckBox& Chk(const char* name) const;
    forms::OptionButton& Units(int i) const;
    AppState& s_;
    frmMain* parent_;
    bool activated_ = false;
};

}  // namespace m44::qzt
