// The windows of the program, each made fresh as the program makes it.
#include "app/testing/WindowRegistry.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "app/bulk/frmConvertVxData.h"
#include "app/bulk/frmImportData.h"
#include "app/bulk/frmReplace.h"
#include "app/bulk/frmRotate.h"
#include "app/core/AppState.h"
#include "app/core/Categories.h"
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
#include "app/input/GridVal.h"
#include "app/input/Popup.h"
#include "app/main/frmMain.h"
#include "app/main/frmOptions.h"
#include "app/main/frmSplash.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/frmReport.h"
#include "app/reports/frmReportOptions.h"
#include "app/sim_progress/frmProgress.h"
#include "controls/unitvalue/PropertyPages.h"
#include "platform/forms/Form.h"
#include "project_services/archive/frmArchive.h"
#include "project_services/archive/frmProject.h"
#include "project_services/clsProjectDataServer.h"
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
#include "tools/translator/frmStatus.h"
#include "tools/verifier/FileInfo.h"
#include "tools/version_check/VerChk.h"

namespace m44::qzt {

// What the windows are made with, beyond the run state: each lives as long as the registry.
struct WindowRegistry::Context {
    // Members are built in the order they are declared below, and this body runs after them all,
    // so the weather environment and the verifier's folders are filled in before any window can be
    // made. Given folder "/tmp/w", the repair tool and the verifier both work on "/tmp/w/program",
    // while the verifier's reports go to "/tmp/w" itself.
    Context(AppState& s, frmMain& m, forms::UiHost& ui, const std::string& folder)
        : state(s), main(m), host(ui), base(folder), setmend(ui, folder + "/program") {
        editors::FillWeatherEditorEnv(state, weatherEnv);
        verifier.programFolder = base + "/program";
        verifier.reportFolder = base;
    }
    // The state, the main window and the host are borrowed: the caller owns them and must keep
    // them alive for as long as the registry is used.
    AppState& state;
    frmMain& main;
    forms::UiHost& host;
    // Held as a copy, since the table's functions append "/update" or "/request" to it each time
    // they make a window, long after the constructor's argument may be gone.
    std::string base;
    editors::WeatherEditorEnv weatherEnv;
    ReportViewerServices viewer;
    // Handed to each frmReplace2 the registry makes. It starts at 0, and nothing here sets it back
    // between one window and the next.
    std::int16_t answer = 0;
    // One object serves both halves of the Form1 entry: the form is made with it, and the entry's
    // show function asks it whether the default database is open.
    tools::setmend::Setmend setmend;
    tools::verifier::VerifierContext verifier;
};

namespace {
// A window a holder object owns (the holder made with it, the form its window): the form
// shared so that the holder goes with it.
template <class Holder>
std::shared_ptr<forms::Form> HeldWindow(std::shared_ptr<Holder> holder, forms::Form& window) {
    // The aliasing constructor of shared_ptr: the result points at the window but counts
    // references on the holder. When the last copy goes the holder is destroyed, not the window by
    // itself, so a form that is a member of its holder is never deleted twice. The window must
    // therefore belong to the holder or be kept alive by it.
    return std::shared_ptr<forms::Form>(std::move(holder), &window);
}
// A project list loaded, given the catalogue of the projects and shown, as the project
// services' dialogs show it.
template <class Select>
void ShowOverCatalogue(Select& dlg, ps::LibraryState& st) {
    // Loading is done explicitly so that the catalogue can be handed over between Load and Show;
    // the list then has its database by the time it appears. With no project data server, the
    // dialog is still shown, just without a catalogue.
    dlg.Load();
    if (st.gPDS) dlg.ProjectDb(st.gPDS->ProjectDb());
    dlg.Show();
}
}  // namespace

// Fills the table but makes no window: each entry stores a function that builds a new one whenever
// it is called. The context is made first because those functions refer to it. It lives on the
// heap, so its address holds for as long as the registry does.
WindowRegistry::WindowRegistry(AppState& state, frmMain& main, forms::UiHost& host,
                               const std::string& folder)
    : context_(std::make_unique<Context>(state, main, host, folder)) {
    // A lambda that captures this reference by reference is bound to the Context itself, not to
    // the local name, so the stored functions stay valid after the constructor returns. The same
    // goes for `st` below.
    Context& c = *context_;
    // psState must be set before the registry is made. The entries keep this very object, so
    // replacing it later would leave them with the old one.
    ps::LibraryState& st = *state.psState;
    // The entries that use this helper capture it by value, because the local closure ends with
    // the constructor.
    auto reportOptionsOfKind = [&c](int kind) {
        auto options = std::make_shared<ReportOptions>();
        // The kind is set before the dialog is constructed over these options. Each call makes its
        // own options, so two dialogs open at once do not share them.
        options->SetReportKind(kind);
        auto dlg = std::make_shared<frmReportOptions>(c.host, *options);
        // The pair keeps the options alive as long as the dialog. A pair destroys its second
        // member first, so the dialog goes before the options it was made with; swapping the two
        // would reverse that.
        return HeldWindow(
            std::make_shared<
                std::pair<std::shared_ptr<ReportOptions>, std::shared_ptr<frmReportOptions>>>(
                options, dlg),
            *dlg);
    };
    // Run while the table is being built, not when a window is made, so the category lookup must
    // already work at that point.
    auto row = [](const char* prefix) { return CategoryOfPrefix(prefix); };
    // Each entry gives name, make, category and show in that order, and what is left out falls
    // back to category 0 and a plain Show. An entry that needs its own show but has no category
    // must therefore write the 0, as "frmSelect" does. One class may fill several entries:
    // frmUtilityRate stands under both "Elec" and "Fuel". The main window's pointer has a deleter
    // that does nothing, so dropping it leaves the window alone.
    windows_ = {
        // The main window is the program's own: the registry shows it, never makes another.
        {"frmMain", [&c] { return std::shared_ptr<forms::Form>(&c.main, [](forms::Form*) {}); }},
        {"frmSplash", [&c] { return std::make_shared<frmSplash>(c.state); }},
        {"frmOptions", [&c] { return std::make_shared<frmOptions>(c.state, c.main); }},
        {"frmPopup",
         [&c] {
             auto popup = std::make_shared<app::frmPopup>(c.host);
             forms::Form& w = popup->Window();
             return HeldWindow(popup, w);
         }},
        // The grid check's window: a timer the user never sees, loaded as it is made.
        {"clsGridVal",
         [&c] {
             auto check = std::make_shared<app::clsGridVal>(c.state.input);
             // The pointer is copied, not moved, into the call: arguments may be evaluated in
             // either order, and a moved-from pointer would be empty when Window() is called on
             // it.
             return HeldWindow(check, check->Window());
         }},
        {"frmEdit", [&c, &st] { return std::make_shared<ps::frmEdit>(c.host, st); }},
        {"frmNew", [&c, &st] { return std::make_shared<ps::frmNew>(c.host, st); }},
        // The project list, over the catalogue of the projects, as the project services show
        // it.
        {"frmSelect", [&c, &st] { return std::make_shared<ps::frmSelect>(c.host, st); }, 0,
         [&st](forms::Form& f) { ShowOverCatalogue(static_cast<ps::frmSelect&>(f), st); }},
        {"frmSaveProjectAs",
         [&c, &st] { return std::make_shared<ps::frmSaveProjectAs>(c.host, st); }},
        {"frmFolder", [&c, &st] { return std::make_shared<ps::frmFolder>(c.host, st); }},
        {"frmProjectNotFound",
         [&c, &st] { return std::make_shared<ps::frmProjectNotFound>(c.host, st); }},
        {"frmProjectSearch",
         [&c, &st] { return std::make_shared<ps::frmProjectSearch>(c.host, st); }},
        {"frmArchive", [&c, &st] { return std::make_shared<ps::frmArchive>(c.host, st); }},
        {"frmProject", [&c, &st] { return std::make_shared<ps::frmProject>(c.host, st); }},
        {"frmSpace", [&c] { return std::make_shared<editors::frmSpace>(c.state); }, row("Spac")},
        // Opened on the project's weather before it is shown, as the weather row opens it
        // (modally; here modeless).
        {"frmWeather", [&c] { return std::make_shared<editors::frmWeather>(c.weatherEnv); },
         row("Weat"),
         [](forms::Form& f) {
             // The cast is unchecked, so a show function may only be given a form made by its own
             // entry.
             static_cast<editors::frmWeather&>(f).Open();
             f.Show();
         }},
        {"frmWall", [&c] { return std::make_shared<editors::frmWall>(c.state); }, row("Wall")},
        {"frmRoof", [&c] { return std::make_shared<editors::frmRoof>(c.state); }, row("Roof")},
        {"frmWindow", [&c] { return std::make_shared<editors::frmWindow>(c.state); }, row("Wind")},
        {"frmDoor", [&c] { return std::make_shared<editors::frmDoor>(c.state); }, row("Door")},
        {"frmShade", [&c] { return std::make_shared<editors::frmShade>(c.state); }, row("Shad")},
        {"frmSchedule", [&c] { return std::make_shared<editors::frmSchedule>(c.state); },
         row("Sche")},
        {"frmSystem",
         [&c] {
             // The zone tabs declare their controls on the form as the program's editor
             // slot gives them to it.
             auto f = std::make_shared<editors::frmSystem>(c.state);
             // Done in a second step because the tabs are built against the finished form. Each
             // system window gets its own set.
             f->SetZoneTabs(editors::MakeZoneTabs(*f, c.state));
             return f;
         },
         row("Syst")},
        {"frmPlant", [&c] { return std::make_shared<editors::frmPlant>(c.state); }, row("Plan")},
        {"frmBoiler", [&c] { return std::make_shared<editors::frmBoiler>(c.state); }, row("Boil")},
        {"frmClgTowers", [&c] { return std::make_shared<editors::frmClgTowers>(c.state); },
         row("ClgT")},
        {"frmChiller", [&c] { return std::make_shared<editors::frmChiller>(c.state); },
         row("Chil")},
        {"frmChillerTemplate",
         [&c] { return std::make_shared<editors::frmChillerTemplate>(c.state); }},
        {"frmEquipment", [&c] { return std::make_shared<editors::frmEquipment>(c.state); }},
        {"frmUtilityRate", [&c] { return std::make_shared<editors::frmUtilityRate>(c.state); },
         row("Elec")},
        {"frmUtilityRate (fuel)",
         [&c] { return std::make_shared<editors::frmUtilityRate>(c.state); }, row("Fuel")},
        {"frmBuilding", [&c] { return std::make_shared<editors::frmBuilding>(c.state); },
         row("Buil")},
        {"frmReport", [&c] { return std::make_shared<frmReport>(c.host, c.viewer); }},
        {"frmCmnDlg", [&c] { return std::make_shared<frmCmnDlg>(c.host); }},
        // Each kind of report lays the dialog out differently.
        {"frmReportOptions (weather)", [=] { return reportOptionsOfKind(rokWeather); }},
        {"frmReportOptions (system design)", [=] { return reportOptionsOfKind(rokSystemDesign); }},
        {"frmReportOptions (plant design)", [=] { return reportOptionsOfKind(rokPlantDesign); }},
        {"frmReportOptions (system simulation)",
         [=] { return reportOptionsOfKind(rokSystemSimulation); }},
        {"frmReportOptions (plant simulation)",
         [=] { return reportOptionsOfKind(rokPlantSimulation); }},
        {"frmReportOptions (building)", [=] { return reportOptionsOfKind(rokBuilding); }},
        {"frmProgress", [&c] { return std::make_shared<frmProgress>(c.host); }},
        {"frmImportData", [&c] { return std::make_shared<bulk::frmImportData>(c.state); }},
        {"frmImportMsgBox", [&c] { return bulk::NewImportMsgBox(c.host); }},
        {"frmReplace", [&c] { return std::make_shared<bulk::frmReplace>(c.state); }},
        {"frmReplace2", [&c] { return std::make_shared<bulk::frmReplace2>(c.state, c.answer); }},
        {"frmRotate", [&c] { return std::make_shared<bulk::frmRotate>(c.state); }},
        {"frmConvertVxData", [&c] { return std::make_shared<bulk::frmConvertVxData>(c.state); }},
        {"frmConvertVxProjectPick",
         [&c] { return std::make_shared<bulk::frmConvertVxProjectPick>(c.host); }},
        {"ppgGrid", [&c] { return std::make_shared<controls::ppgGrid>(c.host); }},
        {"ppgUnitsAllowed", [&c] { return std::make_shared<controls::ppgUnitsAllowed>(c.host); }},
        {"frmSelect (older services)",
         [&c, &st] { return std::make_shared<ps1::frmSelect>(c.host, st); }, 0,
         [&st](forms::Form& f) { ShowOverCatalogue(static_cast<ps1::frmSelect&>(f), st); }},
        {"frmStatus (translator)",
         [&c] {
             auto status = std::make_shared<translator::frmStatus>(c.host);
             return HeldWindow(status, status->Window());
         }},
        {"Form1 (configuration repair)",
         [&c] { return std::make_shared<tools::setmend::Form1>(c.host, c.setmend); }, 0,
         // Its program shows it once its default database is open, and without one says so
         // and shows no window: the window reads that database as it is shown.
         [&c](forms::Form& f) {
             // The form may stay hidden after this call, so a walk over the registry cannot assume
             // that showing a window makes it visible.
             if (c.setmend.DefaultOpenOrSay()) f.Show();
         }},
        {"frmWait (network conversion)",
         [&c] { return std::make_shared<tools::relocat::frmWait>(c.host); }},
        {"StatusForm (table update)",
         [&c] {
             return std::make_shared<tools::dbupdate::StatusForm>(c.host, c.base + "/update");
         }},
        {"FileInfo (verifier)",
         [&c] { return std::make_shared<tools::verifier::FileInfo>(c.host, c.verifier); }},
        {"SplashWindow (verifier)",
         [&c] {
             // This FileInfo is never shown here; it exists so that the splash window has one to
             // refer to. It is put first in the pair below because a pair destroys its second
             // member first.
             auto info = std::make_shared<tools::verifier::FileInfo>(c.host, c.verifier);
             auto splash = std::make_shared<tools::verifier::SplashWindow>(c.host, *info);
             // The splash window goes first: it refers to the window it introduces.
             auto both =
                 std::make_shared<std::pair<std::shared_ptr<tools::verifier::FileInfo>,
                                            std::shared_ptr<tools::verifier::SplashWindow>>>(
                     info, splash);
             return HeldWindow(both, *splash);
         }},
        {"VerChk (version check)",
         [&c] { return std::make_shared<tools::verchk::VerChk>(c.host, c.base + "/request"); }},
    };
}

// Defined here, where Context is a complete type, as unique_ptr needs in order to delete it. The
// table is destroyed before the context its functions refer to, being declared after it.
WindowRegistry::~WindowRegistry() = default;

// Takes the name from the object's run-time type and strips the namespaces: a main window
// demangles to "m44::qzt::frmMain", the last "::" is at index 8, and the text from index 10 is
// "frmMain".
std::string FormClassName(const forms::Form& form) {
    // An exact match of types: a class derived from Form does not pass and goes on to be named by
    // its class.
    if (typeid(form) == typeid(forms::Form)) return form.Name();
    int status = 0;
    // With no buffer given, the function allocates the result with malloc, which is why it is
    // released with free and not delete.
    char* demangled = abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &status);
    // The text is copied into the string before the buffer is freed. If demangling fails, the
    // mangled name is used instead, so the result is still not empty.
    std::string name = status == 0 && demangled ? demangled : typeid(form).name();
    std::free(demangled);
    const auto colons = name.rfind("::");
    // The 2 skips both colons; a class outside any namespace has none, and its name is returned
    // whole.
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace m44::qzt
