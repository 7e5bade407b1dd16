// wjzvc100: the installer's file-version check. The whole command line is the path of the
// request file. Started without a display it shows no window and its messages go to
// standard error; exit status 0 when the run completed ("EXEStatus" written), else 1.
#include <QApplication>
#include <iostream>

#include "platform/forms/qt/QtView.h"
#include "platform/runtime/Strings.h"
#include "platform/win/VersionInfo.h"
#include "platform/win/VersionNote.h"
#include "tools/installer_common/ConsoleBoxes.h"
#include "tools/version_check/VerChk.h"

M44_VERSION_NOTE(1, 0, 0, 0);

int main(int argc, char** argv) {
    using namespace m44;
    win::VersionInfo v;
    v.fileName = "wjzvc100";
    v.major = 1;
    v.fileDescription = "Installer File Version Check";
    v.companyName = "Tarvek Wejzon";
    win::RegisterVersionInfo(v);
    const std::string path = Join(std::vector<std::string>(argv + 1, argv + argc), " ");
    if (!tools::HasDisplay()) {
        tools::ConsoleMessageBox boxes(std::cerr, "wjzvc100");
        forms::UiHost host(boxes);
        return tools::verchk::VersionCheck(host, path).Run() ? 0 : 1;
    }
    QApplication qapp(argc, argv);
    auto boxes = forms::qt::MakeQtMessageBoxService([] { return std::string("wjzvc100"); });
    forms::UiHost host(*boxes);
    host.App().Title = "wjzvc100";
    forms::qt::InstallQtView(host);
    tools::verchk::VerChk form(host, path);
    form.OnUnload.Connect([](int&) { QApplication::quit(); });
    form.Show();
    qapp.exec();
    return form.completed ? 0 : 1;
}
