// Every window of the program, each made fresh when a test asks for it: the main window's
// dialogs, the project services' dialogs, the editors, the report dialogs, the bulk tools
// and the tools' windows. A test that holds a rule for every window walks `windows`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bulk/frmConvertVxData.h"
#include "app/bulk/frmImportData.h"
#include "app/bulk/frmReplace.h"
#include "app/bulk/frmRotate.h"
#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/building/frmBuilding.h"
#include "app/editors/chiller/frmChiller.h"
#include "app/editors/chiller/frmChillerTemplate.h"
#include "app/editors/envelope/frmAssembly.h"
#include "app/editors/envelope/frmDoor.h"
#include "app/editors/envelope/frmShade.h"
#include "app/editors/envelope/frmWindow.h"
#include "app/editors/equipment/frmEquipment.h"
#include "app/editors/plant/frmBoiler.h"
#include "app/editors/plant/frmClgTowers.h"
#include "app/editors/plant/frmPlant.h"
#include "app/editors/rate/frmUtilityRate.h"
#include "app/editors/schedule/frmSchedule.h"
#include "app/editors/space/frmSpace.h"
#include "app/editors/weather/WeatherEditor.h"
#include "app/editors/weather/frmWeather.h"
#include "app/main/frmMain.h"
#include "app/main/frmOptions.h"
#include "app/main/frmSplash.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/frmReport.h"
#include "app/reports/frmReportOptions.h"
#include "app/sim_progress/frmProgress.h"
#include "app/testing/MainFixture.h"
#include "controls/unitvalue/PropertyPages.h"
#include "project_services/archive/frmArchive.h"
#include "project_services/archive/frmProject.h"
#include "project_services/dialogs/frmEdit.h"
#include "project_services/dialogs/frmFolder.h"
#include "project_services/dialogs/frmNew.h"
#include "project_services/dialogs/frmProjectNotFound.h"
#include "project_services/dialogs/frmProjectSearch.h"
#include "project_services/dialogs/frmSaveProjectAs.h"
#include "project_services/dialogs/frmSelect.h"
#include "project_services_v1/frmSelect.h"
#include "tools/config_repair/Setmend.h"
#include "tools/network_convert/Relocat10.h"
#include "tools/table_update/Status.h"
#include "tools/verifier/FileInfo.h"
#include "tools/version_check/VerChk.h"

namespace m44::qzt::testing {

// Builds a table of named factories: calling an entry constructs that window anew and hands it to
// the caller, who owns it. The constructor first fills the settings the entries draw on, then the
// table itself. The entries capture this object's address and read its members when called, so the
// object must not move and must outlive the calls. Windows are also handed objects kept here, such
// as the weather environment and the report options, so let a window go before this object.
class EveryWindow {
  public:
    using Make = std::function<std::unique_ptr<forms::Form>()>;
    // The state's psState must already be set, since it is dereferenced here. Members are
    // initialized in the order they are declared, and `setmend` is built from the parameters `ui`
    // and `folder`, not from other members. With a folder of "/t/run" it gets "/t/run/program".
    EveryWindow(AppState& s, frmMain& main, forms::UiHost& ui, const std::string& folder)
        : state(&s),
          mainWindow(main),
          host(ui),
          base(folder),
          st(*s.psState),
          setmend(ui, folder + "/program") {
        // Runs before any entry can be called, so frmWeather does not receive an environment that
        // is still to be filled. It happens once: later weather windows get the same `weatherEnv`.
        editors::FillWeatherEditorEnv(*state, weatherEnv);
        // The same program folder as `setmend` is given, while reports go one level up: with a
        // base of "/t/run" the two folders are "/t/run/program" and "/t/run".
        verifier.programFolder = base + "/program";
        verifier.reportFolder = base;
        // Filling the table constructs no window. The lambdas use members, not the constructor's
        // parameters: [&] would hold a parameter by reference, and those end with the constructor.
        // The names are string literals, so the bare pointers stay valid.
        windows = {
            {"frmSplash", [&] { return std::make_unique<frmSplash>(*state); }},
            {"frmOptions", [&] { return std::make_unique<frmOptions>(*state, Main()); }},
            {"frmEdit", [&] { return std::make_unique<ps::frmEdit>(host, st); }},
            {"frmNew", [&] { return std::make_unique<ps::frmNew>(host, st); }},
            {"frmSelect", [&] { return std::make_unique<ps::frmSelect>(host, st); }},
            {"frmSaveProjectAs", [&] { return std::make_unique<ps::frmSaveProjectAs>(host, st); }},
            {"frmFolder", [&] { return std::make_unique<ps::frmFolder>(host, st); }},
            {"frmProjectNotFound",
             [&] { return std::make_unique<ps::frmProjectNotFound>(host, st); }},
            {"frmProjectSearch", [&] { return std::make_unique<ps::frmProjectSearch>(host, st); }},
            {"frmArchive", [&] { return std::make_unique<ps::frmArchive>(host, st); }},
            {"frmProject", [&] { return std::make_unique<ps::frmProject>(host, st); }},
            {"frmSpace", [&] { return std::make_unique<editors::frmSpace>(*state); }},
            {"frmWeather", [&] { return std::make_unique<editors::frmWeather>(weatherEnv); }},
            {"frmWall", [&] { return std::make_unique<editors::frmWall>(*state); }},
            {"frmRoof", [&] { return std::make_unique<editors::frmRoof>(*state); }},
            {"frmWindow", [&] { return std::make_unique<editors::frmWindow>(*state); }},
            {"frmDoor", [&] { return std::make_unique<editors::frmDoor>(*state); }},
            {"frmShade", [&] { return std::make_unique<editors::frmShade>(*state); }},
            {"frmSchedule", [&] { return std::make_unique<editors::frmSchedule>(*state); }},
            {"frmSystem",
             [&] {
                 // The zone tabs declare their controls on the form as the program's editor
                 // slot gives them to it.
                 auto f = std::make_unique<editors::frmSystem>(*state);
                 // The tabs are made from the form, so the form has to exist first. Without this
                 // step a test that walks the form's controls would miss those of the tabs.
                 f->SetZoneTabs(editors::MakeZoneTabs(*f, *state));
                 return f;
             }},
            {"frmPlant", [&] { return std::make_unique<editors::frmPlant>(*state); }},
            {"frmBoiler", [&] { return std::make_unique<editors::frmBoiler>(*state); }},
            {"frmClgTowers", [&] { return std::make_unique<editors::frmClgTowers>(*state); }},
            {"frmChiller", [&] { return std::make_unique<editors::frmChiller>(*state); }},
            {"frmChillerTemplate",
             [&] { return std::make_unique<editors::frmChillerTemplate>(*state); }},
            {"frmEquipment", [&] { return std::make_unique<editors::frmEquipment>(*state); }},
            {"frmUtilityRate", [&] { return std::make_unique<editors::frmUtilityRate>(*state); }},
            {"frmBuilding", [&] { return std::make_unique<editors::frmBuilding>(*state); }},
            {"frmReport", [&] { return std::make_unique<frmReport>(host, viewer); }},
            {"frmCmnDlg", [&] { return std::make_unique<frmCmnDlg>(host); }},
            // Each kind of report lays the dialog out differently.
            {"frmReportOptions (weather)", [&] { return ReportOptionsOfKind(rokWeather); }},
            {"frmReportOptions (system design)",
             [&] { return ReportOptionsOfKind(rokSystemDesign); }},
            {"frmReportOptions (plant design)",
             [&] { return ReportOptionsOfKind(rokPlantDesign); }},
            {"frmReportOptions (system simulation)",
             [&] { return ReportOptionsOfKind(rokSystemSimulation); }},
            {"frmReportOptions (plant simulation)",
             [&] { return ReportOptionsOfKind(rokPlantSimulation); }},
            {"frmReportOptions (building)", [&] { return ReportOptionsOfKind(rokBuilding); }},
            {"frmProgress", [&] { return std::make_unique<frmProgress>(host); }},
            {"frmImportData", [&] { return std::make_unique<bulk::frmImportData>(*state); }},
            {"frmReplace", [&] { return std::make_unique<bulk::frmReplace>(*state); }},
            {"frmReplace2", [&] { return std::make_unique<bulk::frmReplace2>(*state, answer); }},
            {"frmRotate", [&] { return std::make_unique<bulk::frmRotate>(*state); }},
            {"frmConvertVxData", [&] { return std::make_unique<bulk::frmConvertVxData>(*state); }},
            {"frmConvertVxProjectPick",
             [&] { return std::make_unique<bulk::frmConvertVxProjectPick>(host); }},
            {"ppgGrid", [&] { return std::make_unique<controls::ppgGrid>(host); }},
            {"ppgUnitsAllowed", [&] { return std::make_unique<controls::ppgUnitsAllowed>(host); }},
            {"frmSelect (older services)",
             [&] { return std::make_unique<ps1::frmSelect>(host, st); }},
            {"Form1 (configuration repair)",
             [&] { return std::make_unique<tools::setmend::Form1>(host, setmend); }},
            {"frmWait (network conversion)",
             [&] { return std::make_unique<tools::relocat::frmWait>(host); }},
            {"StatusForm (table update)",
             [&] { return std::make_unique<tools::dbupdate::StatusForm>(host, base + "/update"); }},
            {"FileInfo (verifier)",
             [&] { return std::make_unique<tools::verifier::FileInfo>(host, verifier); }},
            {"SplashWindow (verifier)",
             [&] {
                 // The caller receives only the splash, so the FileInfo it is built on is kept
                 // here. A second call replaces that FileInfo and destroys the earlier one, so be
                 // done with one splash before making the next.
                 verifierMain = std::make_unique<tools::verifier::FileInfo>(host, verifier);
                 return std::make_unique<tools::verifier::SplashWindow>(host, *verifierMain);
             }},
            {"VerChk (version check)",
             [&] { return std::make_unique<tools::verchk::VerChk>(host, base + "/request"); }},
        };
    }
    // Each window by the name a failure shows, and how to make it.
    std::vector<std::pair<const char*, Make>> windows;

  private:
    frmMain& Main() const { return mainWindow; }
    // The kind is set before the dialog is constructed, because the layout depends on it. Each
    // call adds a ReportOptions of its own and none is dropped until this object goes: two calls
    // leave two, and the second does not touch the first dialog's options.
    std::unique_ptr<frmReportOptions> ReportOptionsOfKind(int kind) {
        reportOptions.push_back(std::make_unique<ReportOptions>());
        reportOptions.back()->SetReportKind(kind);
        return std::make_unique<frmReportOptions>(host, *reportOptions.back());
    }
    AppState* state;
    frmMain& mainWindow;
    forms::UiHost& host;
    // A copy, as entries add "/update" or "/request" to it when the constructor's argument may be
    // long gone.
    std::string base;
    // Bound once to what psState points at during construction; the entries do not look at psState
    // again.
    ps::LibraryState& st;
    editors::WeatherEditorEnv weatherEnv;
    ReportViewerServices viewer;
    // Held through pointers so that the options keep their address when the vector grows, since
    // dialogs made earlier were handed those objects.
    std::vector<std::unique_ptr<ReportOptions>> reportOptions;
    // A member so that it lasts beyond the lambda's call that hands it to frmReplace2. Making
    // another window does not set it back to 0.
    std::int16_t answer = 0;
    tools::setmend::Setmend setmend;
    // One context for both verifier windows; its folders are set in the constructor's body.
    tools::verifier::VerifierContext verifier;
    // Empty until the splash entry is first called. Declared after `verifier`, so it is destroyed
    // before the context it was built with.
    std::unique_ptr<tools::verifier::FileInfo> verifierMain;
};

}  // namespace m44::qzt::testing
