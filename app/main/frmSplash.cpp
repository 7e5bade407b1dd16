// Splash and about window: version, company, legal texts, OK and System Info.
#include "app/main/frmSplash.h"

#include <filesystem>

#include "app/core/AppState.h"
#include "app/main/frmMain.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/win/Process.h"
#include "platform/win/WinPath.h"

namespace m44::qzt {

using namespace forms;

frmSplash::frmSplash(AppState& s)
    : Form(s.host, "frmSplash"),
      lblProgramVer(Add<Label>("lblProgramVer", 600, 1500, 6900, 400)),
      Label1(Add<Label>("Label1", 600, 1900, 6900, 400)),
      lblCompanyName(Add<Label>("lblCompanyName", 600, 2500, 6900, 300)),
      lblInitializing(Add<Label>("lblInitializing", 240, 4140, 3000, 255)),
      cmdContinue(Add<CommandButton>("cmdContinue", 6720, 4020, 1215, 375)),
      cmdSystemInfo(Add<CommandButton>("cmdSystemInfo", 5280, 4020, 1335, 375)),
      s_(s) {
    Caption("").ClientSize(8190, 4770).BorderStyle(1).ControlBox(false).StartUpPosition(2);
    SetBackColor(vbButtonFace);
    auto& base = Add<Panel3D>("pnlBasePanel", 0, 0, 8190, 4770);
    auto& content = Add<Panel3D>("SSPanel1", 120, 120, 7950, 3780);
    content.In(base);
    auto& name = Add<Panel3D>("pnlProgramName", 240, 240, 5400, 1080);
    name.In(content).Caption("QZT42  HVAC Design and Energy Analysis");
    name.SetFontName("Times New Roman");
    name.SetFontSize(18);
    name.SetFontBold(true);
    auto& logo = Add<PictureBox>("picLogo", 6000, 240, 1680, 1080);
    logo.In(content);
    // The logo drawn for this program, kept beside its sources.
    logo.Picture(std::string(M44_APP_ART_DIR) + "/logo.svg");
    lblProgramVer.In(content).Alignment(2).FontName("Times New Roman").FontSize(15).FontBold(true);
    lblProgramVer.Caption("Unk Version");
    Label1.In(content)
        .Alignment(2)
        .FontName("Times New Roman")
        .FontSize(15)
        .FontBold(true)
        .Visible(false);
    Label1.SetForeColor(0x0000FF);
    lblCompanyName.In(content).Alignment(2);
    Add<Label>("lblLicensedTo", 600, 2250, 6900, 255).In(content).Alignment(2);
    Add<Label>("lblCopyright", 240, 2900, 7500, 255).In(content);
    Add<Label>("lblDisclaimer", 240, 3150, 7500, 255).In(content);
    Add<Label>("lblWarning", 240, 3400, 7500, 360).In(content);
    // The etched separator: a shadow line with a highlight line one pixel below.
    Add<Label>("Line1", 240, 2850, 7500, 15).In(content).BackColor(vbButtonShadow);
    Add<Label>("Line2", 240, 2865, 7500, 15).In(content).BackColor(vbWhite);
    lblInitializing.Caption("Initializing...").Visible(false);
    cmdContinue.Caption("OK").TabIndex(0);
    cmdContinue.Default(true);
    cmdSystemInfo.Caption("&System Info...").Visible(false).TabIndex(1);

    static_cast<Label&>(*Find("lblLicensedTo")).Caption("This product is licensed to:");
    static_cast<Label&>(*Find("lblCopyright"))
        .Caption("Copyright (C) the QZT42 developers.  All rights reserved.");
    static_cast<Label&>(*Find("lblDisclaimer"))
        .Caption("Results depend on the data entered; check them before you rely on them.");
    static_cast<Label&>(*Find("lblWarning"))
        .Caption(
            "Warning: this program is protected by copyright law.  Unauthorized copying is "
            "prohibited.");

    OnLoad.Connect([this] {
        lblProgramVer.Caption("Version " + VersionText());
        std::string sub = profile::SettingsStore(s_.configHome)
                              .GetSetting(kAppTitle, "Settings", "ShowSubVer", "False");
        bool show = false;
        try {
            show = CBool(sub);
        } catch (const RuntimeError&) {
            // A setting that is not a Boolean hides the sub-version, as False does.
        }
        if (show) Label1.SetVisible(true);
        StartSysInfo(true);
    });
    cmdContinue.OnClick.Connect([this] {
        Form* main = mainWindow_;
        bool about = aboutMode_;
        // Closing the splash activates the main window: that is its first activation.
        if (main && !about)
            if (auto* m = dynamic_cast<frmMain*>(main)) m->AllowFirstActivation();
        HideSplashForm();
        if (main && !about) main->Show();
    });
    cmdSystemInfo.OnClick.Connect([this] { StartSysInfo(false); });
    for (const char* n : {"pnlBasePanel", "SSPanel1", "pnlProgramName", "picLogo"})
        Find(n)->OnClick.Connect([this] {
            if (cmdContinue.IsUsable()) cmdContinue.SetFocus();
        });
    OnUnload.Connect([this](int&) { s_.host.Screen().SetMousePointer(vbDefault); });
}

std::string frmSplash::VersionText() const {
    std::string def = Format(static_cast<double>(s_.versionMajor), "###0") + "." +
                      Format(static_cast<double>(s_.versionMinor), "#0");
    std::string file = win::CombinePath(s_.programFolder, "QZT42.ver");
    if (auto found = win::FindFileNoCase(s_.programFolder, "QZT42.ver"))
        file = win::CombinePath(s_.programFolder, *found);
    std::string v = profile::GetPrivateProfileString("Version", kAppTitle, def, file, 256);
    return v.empty() ? def : v;
}

void frmSplash::CompanyName(const std::string& name) {
    companyName_ = name;
    lblCompanyName.Caption(name);
}

void frmSplash::ShowSplashForm(Form& mainWindow) {
    Load();
    lblInitializing.SetVisible(true);
    mainWindow_ = &mainWindow;
    Show(vbModeless, &mainWindow);
    Refresh();
}

void frmSplash::HideSplashForm() {
    if (mainWindow_) mainWindow_->SetEnabled(true);
    Unload();
}

void frmSplash::ShowAbout(Form& mainWindow) {
    aboutMode_ = true;
    mainWindow_ = &mainWindow;
    Load();
    cmdSystemInfo.SetVisible(true);
    CompanyName(s_.g_obPDS ? s_.g_obPDS->CompanyName() : std::string());
    Show(vbModal, &mainWindow);
}

std::string frmSplash::FindSysInfo() const {
    try {
        profile::SettingsStore reg(s_.configHome);
        std::string path = reg.GetRegistryValue(
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
        if (!path.empty()) return path;
        std::string folder = reg.GetRegistryValue(
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO");
        if (folder.empty()) return {};
        std::string exe = win::CombinePath(folder, "MSINFO32.EXE");
        return std::filesystem::exists(exe) ? exe : std::string();
    } catch (...) {
        return {};
    }
}

void frmSplash::StartSysInfo(bool testOnly) {
    std::string program = FindSysInfo();
    if (testOnly) {
        cmdSystemInfo.SetEnabled(!program.empty());
        return;
    }
    if (program.empty() || !win::SpawnDetached({program}))
        s_.host.MsgBox("System Information Is Unavailable At This Time", vbOKOnly);
}

}  // namespace m44::qzt
