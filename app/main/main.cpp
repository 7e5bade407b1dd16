// qzt42: the desktop program. Lays out a default installation when none exists, keeps
// one running copy, and runs the main window over the Qt view.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <stdexcept>

#include "app/bulk/CDataUpgrade.h"
#include "app/bulk/RegisterBulkTools.h"
#include "app/core/AppState.h"
#include "app/editors/Editors.h"
#include "app/input/ShowError.h"
#include "app/main/Instance.h"
#include "app/main/Program.h"
#include "app/main/frmMain.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/building/RegisterBuilding.h"
#include "app/reports/design_loads/RegisterDesignLoads.h"
#include "app/reports/element_input/RegisterElementInput.h"
#include "app/reports/plant/RegisterPlant.h"
#include "app/reports/psychro/RegisterPsychro.h"
#include "app/reports/sizing/RegisterSizing.h"
#include "app/reports/system_input/RegisterSystemInput.h"
#include "app/reports/weather/RegisterWeatherReports.h"
#include "app/setup/InstallationStep.h"
#include "app/sim_progress/SimControlAdapter.h"
#include "app/sim_progress/frmProgress.h"
#include "controls/unitvalue/qt/ValspinView.h"
#include "platform/forms/qt/GuardedApplication.h"
#include "platform/forms/qt/QtView.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/runtime/Error.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinPath.h"

int main(int argc, char** argv) {
    using namespace m44;
    std::unique_ptr<win::SingleInstance> holder;
    try {
        holder = qzt::AcquireOrActivate();
    } catch (const RuntimeError& e) {
        std::cerr << "qzt42: " << e.Description() << "\n";
    }
    if (!holder) return 0;

    // Qt wants a private runtime folder; a session without one (a plain X display, a
    // remote shell) gets one of this user's own instead of a warning on every start.
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); !rt || !*rt) {
        const char* tmp = std::getenv("TMPDIR");
        const std::string dir =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/m44k-runtime-" + std::to_string(::getuid());
        ::mkdir(dir.c_str(), 0700);
        struct stat st {};
        if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) {
            ::chmod(dir.c_str(), 0700);
            ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
    }

    forms::qt::GuardedApplication app(argc, argv);
    std::unique_ptr<IMessageBoxService> boxes =
        forms::qt::MakeQtMessageBoxService([] { return std::string(qzt::kAppTitle); });
    forms::qt::LoadClassicFonts();
    const std::string root = win::InstallRoot();
    // Every setting, project and work file is written under the installation: one that
    // cannot be written is said at once, before any database is waited for.
    if (const std::string problem =
            qzt::InstallationProblem(root, qzt::DefaultInstallationSources());
        !problem.empty()) {
        std::cerr << "qzt42: " << problem << "\n";
        boxes->MsgBox(problem, vbCritical | vbOKOnly, qzt::kAppTitle);
        return 1;
    }

    forms::UiHost host(*boxes);
    forms::qt::InstallQtView(host);
    // An error no command trapped is shown in the common error box, and the program goes
    // on with the project as the command left it.
    app.onEscaped = [&host](std::exception_ptr escaped) {
        ErrObject err;
        try {
            std::rethrow_exception(escaped);
        } catch (const RuntimeError& e) {
            err.Set(e);
        } catch (const std::bad_alloc&) {
            err.Number = errOutOfMemory;
            err.Description = "Out of memory";
        } catch (const std::out_of_range& e) {
            err.Number = errSubscript;
            err.Description = e.what();
        } catch (const std::exception& e) {
            err.Number = errInvalidProcCall;
            err.Description = e.what();
        } catch (...) {
            err.Number = errInvalidProcCall;
            err.Description = "An unexpected error occurred.";
        }
        app::ShowError(host, err, {}, vbExclamation, qzt::kAppTitle);
    };
    controls::qt::RegisterValspinView();
    // The viewer's pages: without this view its document window has no widget at all.
    report::qt::RegisterReportViews();
    // Declared before the program state, so that it outlives the last report driver.
    report::qt::QtEditorBackend reportBackend;
    qzt::AppState state(host);
    editors::RegisterEditors(state);
    bulk::RegisterBulkTools(state);
    bulk::RegisterDataUpgrade(state, win::ExecutableFolder());
    // The report driver, with the Qt page layout and printing and the chart renderer.
    qzt::ReportDriverServices reports;
    reports.viewer.editorBackend = &reportBackend;
    reports.viewer.pictureRenderer = report::qt::MakeChartRenderer();
    reports.viewer.tempPath = [&state] { return state.g_obPDS ? state.PDS().TempPath() : ""; };
    reports.viewer.openHelpPage = [&state](const std::string& page) {
        return state.openHelpPage && state.openHelpPage(page);
    };
    // Design and simulation reports run their calculations through simulation control,
    // showing the progress window.
    reports.simControl = [&host] { return qzt::MakeSimControl(qzt::DesktopSimHost(host, {})); };
    qzt::RegisterElementInputReports(reports);
    qzt::RegisterWeatherReports(reports);
    qzt::RegisterDesignLoadsReports(reports);
    qzt::RegisterSystemInputReports(reports);
    qzt::RegisterPlantReports(reports);
    qzt::RegisterSizingReports(reports);
    qzt::RegisterBuildingReports(reports);
    qzt::RegisterPsychroReports(reports);
    qzt::RegisterReportDriver(state, std::move(reports));
    state.programFolder = qzt::ProgramFolder(root);
    for (int i = 1; i < argc; ++i) state.commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

    qzt::Program program(state);
    if (!program.Main()) return 0;

    // A later copy asks this one to come to the front.
    QSocketNotifier notifier(holder->Fd(), QSocketNotifier::Read);
    holder->SetOnNotified([&](const std::string&) {
        if (state.mainForm == nullptr) return;
        forms::qt::BringForward(forms::qt::WindowOf(host, program.MainWindow()));
    });
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] { holder->Poll(); });
    program.MainWindow().OnUnload.Connect(
        [](int&) { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    return app.exec();
}
