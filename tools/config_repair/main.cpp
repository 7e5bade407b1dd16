// Setmend: repairs the configuration database of the installation on a drive. Without
// "/D:" it shows its window; with "/D:<letter>" it works without one. Started without a
// display, its messages go to standard error; a failed repair gives exit status 1.
#include "platform/win/SystemInfo.h"
#include "platform/win/VersionNote.h"
#include "tools/config_repair/Setmend.h"
#include "tools/installer_common/ConsoleBoxes.h"
#include "tools/installer_common/qt/ProgramMain.h"

M44_VERSION_NOTE(1, 0, 0, 6);

int main(int argc, char** argv) {
    using namespace m44;
    using namespace m44::tools::setmend;
    tools::RegisterProgram({"Setmend", kDesignCaption, kMajor, kMinor, kRevision});
    const std::string commandLine = tools::CommandLineOf(argc, argv);
    return tools::RunProgram(
        argc, argv, kProgramTitle, tools::HasDisplay(),
        [&](forms::UiHost& host) {
            Setmend app(host, win::ExecutableFolder());
            return app.Main(commandLine, [&](Setmend&) {
                host.MsgBox("No display: give /D:<drive letter> to repair without a window.");
                app.failed = true;
            });
        },
        [&](forms::UiHost& host) {
            Setmend app(host, win::ExecutableFolder());
            return app.Main(commandLine, [&](Setmend& s) {
                Form1 form(host, s);
                tools::ShowUntilUnloaded(form);
            });
        });
}
