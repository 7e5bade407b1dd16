/*
 * Prepares a tool's run by registering its version record, joining its arguments into one text and
 * building the host its callback works on. Without a window that host writes its boxes to standard
 * error; with one, the Qt application is created before the view is installed. The host and its
 * boxes are locals of the run, so a callback must not keep references to them past its return.
 */
#include "tools/installer_common/qt/ProgramMain.h"

#include <QApplication>
#include <iostream>
#include <vector>

#include "platform/forms/qt/QtView.h"
#include "platform/runtime/Strings.h"
#include "platform/win/VersionInfo.h"
#include "tools/installer_common/ConsoleBoxes.h"

namespace m44::tools {

void RegisterProgram(const ProgramVersion& version) {
    win::VersionInfo v;
    v.fileName = version.fileName;
    v.major = version.major;
    v.minor = version.minor;
    v.revision = version.revision;
    v.fileDescription = version.description;
    v.companyName = "Tarvek Wejzon";
    win::RegisterVersionInfo(v);
}

std::string CommandLineOf(int argc, char** argv) {
    return Join(std::vector<std::string>(argv + 1, argv + argc), " ");
}

int RunProgram(int argc, char** argv, const std::string& title, bool windowed,
               const std::function<int(forms::UiHost&)>& console,
               const std::function<int(forms::UiHost&)>& window) {
    if (!windowed) {
        ConsoleMessageBox boxes(std::cerr, title);
        forms::UiHost host(boxes);
        return console(host);
    }
    QApplication qapp(argc, argv);
    auto boxes = forms::qt::MakeQtMessageBoxService([title] { return title; });
    forms::UiHost host(*boxes);
    host.App().Title = title;
    forms::qt::InstallQtView(host);
    return window(host);
}

int ShowUntilUnloaded(forms::Form& form) {
    // Unloading ends the loop started below with status 0, which is what quit() passes on.
    form.OnUnload.Connect([](int&) { QApplication::quit(); });
    form.Show();
    return QApplication::exec();
}

}  // namespace m44::tools
