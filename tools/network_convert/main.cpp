// Relocat10: switches an installation from per-user project catalogues to the shared one
// ("/D:<drive letter>"). Started without a display, its messages go to standard error;
// a run that fails gives exit status 1.
#include <filesystem>

#include "platform/win/VersionNote.h"
#include "tools/installer_common/ConsoleBoxes.h"
#include "tools/installer_common/qt/ProgramMain.h"
#include "tools/network_convert/Relocat10.h"

M44_VERSION_NOTE(1, 0, 0, 0);

int main(int argc, char** argv) {
    using namespace m44;
    using namespace m44::tools::relocat;
    tools::RegisterProgram({"Relocat10", "Network Data Conversion"});
    const std::string commandLine = tools::CommandLineOf(argc, argv);
    const std::string name = std::filesystem::path(argv[0]).stem().string();
    const auto run = [&](forms::UiHost& host) {
        ps::LibraryState st(host);
        return Relocat10(st, name).Main(commandLine);
    };
    return tools::RunProgram(argc, argv, kProgramTitle, tools::HasDisplay(), run, run);
}
