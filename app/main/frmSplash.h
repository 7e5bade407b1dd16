// The start-up splash, which is also the about window.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace m44::qzt {

struct AppState;

class frmSplash : public forms::Form {
  public:
    explicit frmSplash(AppState& s);

    forms::Label& lblProgramVer;
    forms::Label& Label1;
    forms::Label& lblCompanyName;
    forms::Label& lblInitializing;
    forms::CommandButton& cmdContinue;
    forms::CommandButton& cmdSystemInfo;

    // Start-up: shows the splash modeless over the main window with "Initializing...".
    void ShowSplashForm(forms::Form& mainWindow);
    // Closes the splash and enables the main window.
    void HideSplashForm();
    // About: shows the splash modally over the main window with the System Info button.
    void ShowAbout(forms::Form& mainWindow);
    void CompanyName(const std::string& name);
    const std::string& CompanyName() const { return companyName_; }
    // The system-information program: test only enables or disables cmdSystemInfo.
    void StartSysInfo(bool testOnly);
    // The version text as read from the version file or made from the program's version.
    std::string VersionText() const;

  private:
    std::string FindSysInfo() const;
    AppState& s_;
    std::string companyName_;
    forms::Form* mainWindow_ = nullptr;
    bool aboutMode_ = false;
};

}  // namespace m44::qzt
