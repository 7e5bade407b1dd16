// Setmend: repairs the configuration database of the installation on a drive. Without
// "/D:" it shows its window; with "/D:<letter>" it works without one. Started without a
// display, its messages go to standard error; a failed repair gives exit status 1.
#include <QApplication>
#include <iostream>
#include <memory>

#include "platform/forms/qt/QtView.h"
#include "platform/runtime/Strings.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VersionInfo.h"
#include "platform/win/VersionNote.h"
#include "tools/config_repair/Setmend.h"
#include "tools/installer_common/ConsoleBoxes.h"

M44_VERSION_NOTE(1, 0, 0, 6);

int main(int argc, char** argv) {
    using namespace m44;
    using namespace m44::tools::setmend;
    win::VersionInfo v;
    v.fileName = "Setmend";
    v.major = kMajor;
    v.minor = kMinor;
    v.revision = kRevision;
    v.fileDescription = kDesignCaption;
    v.companyName = "Tarvek Wejzon";
    win::RegisterVersionInfo(v);

    const std::string commandLine = Join(std::vector<std::string>(argv + 1, argv + argc), " ");

    if (!tools::HasDisplay()) {
        tools::ConsoleMessageBox boxes(std::cerr, kProgramTitle);
        forms::UiHost host(boxes);
        Setmend app(host, win::ExecutableFolder());
        return app.Main(commandLine, [&](Setmend&) {
            boxes.MsgBox("No display: give /D:<drive letter> to repair without a window.");
            app.failed = true;
        });
    }

    QApplication qapp(argc, argv);
    auto boxes = forms::qt::MakeQtMessageBoxService([] { return std::string(kProgramTitle); });
    forms::UiHost host(*boxes);
    host.App().Title = kProgramTitle;
    forms::qt::InstallQtView(host);
    Setmend app(host, win::ExecutableFolder());
    return app.Main(commandLine, [&](Setmend& s) {
        Form1 form(host, s);
        form.OnUnload.Connect([](int&) { QApplication::quit(); });
        form.Show();
        qapp.exec();
    });
}
