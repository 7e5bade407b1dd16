// qzt42: the desktop program. Lays out a default installation when none exists, keeps
// one running copy, and runs the main window over the Qt view.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <iostream>

#include "app/editors/Editors.h"
#include "app/main/AppState.h"
#include "app/main/Installation.h"
#include "app/main/Instance.h"
#include "app/main/Program.h"
#include "app/main/frmMain.h"
#include "app/reports/CIDOReport.h"
#include "controls/unitvalue/qt/ValspinView.h"
#include "platform/forms/qt/QtView.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/runtime/Error.h"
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

    QApplication app(argc, argv);
    const std::string root = win::InstallRoot();
    try {
        qzt::EnsureInstallation(root, qzt::DefaultInstallationSources());
    } catch (const RuntimeError& e) {
        std::cerr << "qzt42: the installation under " << root
                  << " could not be made: " << e.Description() << "\n";
        return 1;
    }

    std::unique_ptr<IMessageBoxService> boxes =
        forms::qt::MakeQtMessageBoxService([] { return std::string("QZT42"); });
    forms::UiHost host(*boxes);
    forms::qt::InstallQtView(host);
    controls::qt::RegisterValspinView();
    // Declared before the program state, so that it outlives the last report driver.
    report::qt::QtEditorBackend reportBackend;
    qzt::AppState state(host);
    editors::RegisterEditors(state);
    // The report driver, with the Qt page layout and printing and the chart renderer.
    qzt::ReportDriverServices reports;
    reports.viewer.editorBackend = &reportBackend;
    reports.viewer.pictureRenderer = report::qt::MakeChartRenderer();
    reports.viewer.tempPath = [&state] { return state.g_obPDS ? state.PDS().TempPath() : ""; };
    reports.viewer.openHelpPage = [&state](const std::string& page) {
        return state.openHelpPage && state.openHelpPage(page);
    };
    qzt::RegisterReportDriver(state, std::move(reports));
    state.programFolder = qzt::ProgramFolder(root);
    for (int i = 1; i < argc; ++i) state.commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

    qzt::Program program(state);
    if (!program.Main()) return 0;

    // A later copy asks this one to come to the front.
    QSocketNotifier notifier(holder->Fd(), QSocketNotifier::Read);
    holder->SetOnNotified([&](const std::string&) {
        if (state.mainForm == nullptr) return;
        if (QWidget* w = forms::qt::WindowOf(host, program.MainWindow())) {
            w->showNormal();
            w->raise();
            w->activateWindow();
        }
    });
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] { holder->Poll(); });
    program.MainWindow().OnUnload.Connect(
        [](int&) { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    return app.exec();
}
