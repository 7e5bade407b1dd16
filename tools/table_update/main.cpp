// WJZDBU10: the installer's database update utility. The whole command line is the path of
// the update file. Started without a display it shows no window and its messages go to
// standard error; exit status 0 when every statement ran, else 1 (the table unchanged).
#include "platform/win/VersionNote.h"
#include "tools/installer_common/ConsoleBoxes.h"
#include "tools/installer_common/qt/ProgramMain.h"
#include "tools/table_update/Status.h"

M44_VERSION_NOTE(1, 0, 0, 0);

int main(int argc, char** argv) {
    using namespace m44;
    tools::RegisterProgram({"WJZDBU10", "Installer Database Update"});
    const std::string path = tools::CommandLineOf(argc, argv);
    return tools::RunProgram(
        argc, argv, "WJZDBU10", tools::HasDisplay(),
        [&](forms::UiHost& host) {
            return tools::dbupdate::TableUpdate(host, path).UpdateTable() ? 0 : 1;
        },
        [&](forms::UiHost& host) {
            tools::dbupdate::StatusForm form(host, path);
            tools::ShowUntilUnloaded(form);
            return form.succeeded ? 0 : 1;
        });
}
