// Relocat10: switches an installation from per-user project catalogues to the shared one
// ("/D:<drive letter>"). Started without a display, its messages go to standard error;
// a run that fails gives exit status 1.
#include <QApplication>
#include <filesystem>
#include <iostream>

#include "platform/forms/qt/QtView.h"
#include "platform/runtime/Strings.h"
#include "platform/win/VersionInfo.h"
#include "platform/win/VersionNote.h"
#include "tools/installer_common/ConsoleBoxes.h"
#include "tools/network_convert/Relocat10.h"

M44_VERSION_NOTE(1, 0, 0, 0);

int main(int argc, char** argv) {
    using namespace m44;
    using namespace m44::tools::relocat;
    win::VersionInfo v;
    v.fileName = "Relocat10";
    v.major = 1;
    v.fileDescription = "Network Data Conversion";
    v.companyName = "Tarvek Wejzon";
    win::RegisterVersionInfo(v);
    const std::string commandLine = Join(std::vector<std::string>(argv + 1, argv + argc), " ");
    const std::string name = std::filesystem::path(argv[0]).stem().string();

    if (!tools::HasDisplay()) {
        tools::ConsoleMessageBox boxes(std::cerr, kProgramTitle);
        forms::UiHost host(boxes);
        ps::LibraryState st(host);
        return Relocat10(st, name).Main(commandLine);
    }
    QApplication qapp(argc, argv);
    auto boxes = forms::qt::MakeQtMessageBoxService([] { return std::string(kProgramTitle); });
    forms::UiHost host(*boxes);
    host.App().Title = kProgramTitle;
    forms::qt::InstallQtView(host);
    ps::LibraryState st(host);
    return Relocat10(st, name).Main(commandLine);
}
