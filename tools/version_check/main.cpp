// wjzvc100: the installer's file-version check. The whole command line is the path of the
// request file. Started without a display it shows no window and its messages go to
// standard error; exit status 0 when the run completed ("EXEStatus" written), else 1.
#include "platform/win/VersionNote.h"
#include "tools/installer_common/ConsoleBoxes.h"
#include "tools/installer_common/qt/ProgramMain.h"
#include "tools/version_check/VerChk.h"

M44_VERSION_NOTE(1, 0, 0, 0);

int main(int argc, char** argv) {
    using namespace m44;
    tools::RegisterProgram({"wjzvc100", "Installer File Version Check"});
    const std::string path = tools::CommandLineOf(argc, argv);
    return tools::RunProgram(
        argc, argv, "wjzvc100", tools::HasDisplay(),
        [&](forms::UiHost& host) { return tools::verchk::VersionCheck(host, path).Run() ? 0 : 1; },
        [&](forms::UiHost& host) {
            tools::verchk::VerChk form(host, path);
            tools::ShowUntilUnloaded(form);
            return form.completed ? 0 : 1;
        });
}
