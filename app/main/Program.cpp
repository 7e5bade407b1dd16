// Program entry and initialisation of the main program.
#include "app/main/Program.h"

#include "app/core/AppState.h"
#include "app/core/ProjectStart.h"
#include "app/input/UnitServices.h"
#include "app/main/frmMain.h"
#include "app/main/frmSplash.h"
#include "platform/runtime/Error.h"
#include "platform/win/WinPath.h"

namespace m44::qzt {

using namespace forms;

Program::Program(AppState& s) : s_(s) {}

Program::~Program() {
    splash_.reset();
    main_.reset();
}

bool Program::Main() {
    try {
        s_.input.EnsureUnitCnv();
        s_.host.Screen().SetMousePointer(vbHourglass);
        s_.QZTMode = -1;
        if (previousInstance && previousInstance()) {
            s_.host.Screen().SetMousePointer(vbDefault);
            return false;
        }
        s_.host.App().HelpFile = win::CombinePath(s_.programFolder, "QZT42.HLP");
        s_.host.App().Title = kAppTitle;
        s_.host.HelpRequested.Connect([this](const std::string&, long context) {
            ShowHelp(s_, static_cast<unsigned long>(context));
        });
        s_.g_obStopWatch.Reset();
        s_.input.g_bEventsEnabled = true;
        main_ = std::make_unique<frmMain>(s_);
        main_->Load();
        splash_ = std::make_unique<frmSplash>(s_);
        splash_->ShowSplashForm(*main_);
        if (!InitializeProgram()) return false;
        main_->Show();
        RegisterDerivedUnits(s_);
        FillMonthAbbreviations(s_);
        main_->SetEnabled(false);
        splash_->Show(vbModeless, main_.get());
        if (splash_->cmdContinue.IsUsable()) splash_->cmdContinue.SetFocus();
        s_.host.Screen().SetMousePointer(vbDefault);
        return true;
    } catch (const RuntimeError&) {
        // An error of the start-up ends it without a message; the windows shown stay.
        return main_ && main_->IsLoaded();
    }
}

bool Program::InitializeProgram() {
    if (s_.g_obPDS) return true;
    splash_->cmdContinue.SetEnabled(false);
    s_.host.Screen().SetMousePointer(vbHourglass);
    long r = StartProjectServices(s_, main_->PDSG());
    if (r == ps::RETURN_USER_CANCEL) {
        splash_->Unload();
        main_->SaveConfigData = false;
        main_->Unload();
        s_.host.Screen().SetMousePointer(vbDefault);
        return false;
    }
    if (r != ps::RETURN_OK) {
        splash_->Unload();
        s_.host.Screen().SetMousePointer(vbDefault);
        s_.host.MsgBox(
            "Initialization failed.\r\nProgram cannot be started.  Please contact Wejzon",
            vbCritical | vbOKOnly, kAppTitle);
        main_->SaveConfigData = false;
        main_->Unload();
        return false;
    }
    splash_->CompanyName(s_.g_obPDS->CompanyName());
    if (!app::LoadUnitConversions())
        s_.host.MsgBox("Couldn't load units conversions", vbCritical | vbOKOnly, kAppTitle);
    splash_->lblInitializing.Caption("Done");
    splash_->cmdContinue.SetEnabled(true);
    main_->ReadSettings();
    if (Control* sim = main_->Find("mnuReportSimulation")) sim->SetVisible(main_->QZTMode() == -1);
    s_.host.Screen().SetMousePointer(vbDefault);
    return true;
}

}  // namespace m44::qzt
