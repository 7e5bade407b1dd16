// The library-wide state: the private stand-in for the Windows temporary folder, and the
// installed project dialogs.
#include "project_services/LibraryState.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/TempFiles.h"
#include "platform/win/WinPath.h"
#include "project_services/IProjectDialogs.h"

namespace m44::ps {

LibraryState::LibraryState(forms::UiHost& h) : host(&h) {}

LibraryState::~LibraryState() {
    if (!ownTempFolder_.empty()) {
        try {
            (void)win::RemoveOwnFolder(
                ownTempFolder_, win::WriteProof::ListedIn("the run's own temporary folder",
                                                          {win::LastComponent(ownTempFolder_)}));
        } catch (const RuntimeError&) {
            // A destructor must not throw; a leftover folder is private to this user and harmless.
        }
    }
}

std::string LibraryState::TempFolder() {
    if (!tempFolderOverride.empty()) return tempFolderOverride;
    if (ownTempFolder_.empty()) {
        // One folder per process inside the user's private temporary folder, so that two
        // programs (or two users) never share an untitled project's work folder.
        std::string base = win::UserTempFolder();
        std::string name = "work-" + std::to_string(static_cast<long>(::getpid()));
        std::string folder = win::CombinePath(base, name);
        try {
            if (!win::FolderExists(folder)) win::MkDir(folder);
            ownTempFolder_ = folder;
            std::ofstream(win::CombinePath(folder, kWorkFolderMark), std::ios::trunc)
                << WorkFolderMark(static_cast<long>(::getpid()));
        } catch (const RuntimeError&) {
            ownTempFolder_ = win::MakePrivateTempFolder("m44k-work-");
        }
    }
    return ownTempFolder_;
}

std::string LibraryState::WorkFolderMark(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command (which may hold blanks and parentheses) are read from
    // its last ')'; the start time is field 22, the 20th after it.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    for (int k = 3; k <= 22 && rest >> field; ++k) {
        if (k == 22) return "pid " + std::to_string(pid) + " start " + field + "\n";
    }
    return {};
}

IProjectDialogs& LibraryState::Dialogs() {
    if (!dialogs)
        Raise(errObjectVariableNotSet, "No project dialogs were installed in the library state.",
              "LibraryState.Dialogs");
    return *dialogs;
}

}  // namespace m44::ps
