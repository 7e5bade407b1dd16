// WJZDBU10: the installer's database update utility. The whole command line is the path of
// the update file. Started without a display it shows no window and its messages go to
// standard error; exit status 0 when every statement ran, else 1 (the table unchanged).
#include <QApplication>
#include <iostream>

#include "platform/forms/qt/QtView.h"
#include "platform/runtime/Strings.h"
#include "platform/win/VersionInfo.h"
#include "platform/win/VersionNote.h"
#include "tools/installer_common/ConsoleBoxes.h"
#include "tools/table_update/Status.h"

M44_VERSION_NOTE(1, 0, 0, 0);

int main(int argc, char** argv) {
    using namespace m44;
    win::VersionInfo v;
    v.fileName = "WJZDBU10";
    v.major = 1;
    v.fileDescription = "Installer Database Update";
    v.companyName = "Tarvek Wejzon";
    win::RegisterVersionInfo(v);
    const std::string path = Join(std::vector<std::string>(argv + 1, argv + argc), " ");
    if (!tools::HasDisplay()) {
        tools::ConsoleMessageBox boxes(std::cerr, "WJZDBU10");
        forms::UiHost host(boxes);
        return tools::dbupdate::TableUpdate(host, path).UpdateTable() ? 0 : 1;
    }
    QApplication qapp(argc, argv);
    auto boxes = forms::qt::MakeQtMessageBoxService([] { return std::string("WJZDBU10"); });
    forms::UiHost host(*boxes);
    host.App().Title = "WJZDBU10";
    forms::qt::InstallQtView(host);
    tools::dbupdate::StatusForm form(host, path);
    form.OnUnload.Connect([](int&) { QApplication::quit(); });
    form.Show();
    qapp.exec();
    return form.succeeded ? 0 : 1;
}
