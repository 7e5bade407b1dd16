// The library-wide state: the private stand-in for the Windows temporary folder, and the
// installed project dialogs.
#include "project_services/LibraryState.h"

#include <unistd.h>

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
            (void)win::RemoveOwnFolder(ownTempFolder_,
                                       win::WriteProof::ListedIn("the run's own temporary folder"));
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
        } catch (const RuntimeError&) {
            ownTempFolder_ = win::MakePrivateTempFolder("m44k-work-");
        }
    }
    return ownTempFolder_;
}

IProjectDialogs& LibraryState::Dialogs() {
    if (!dialogs)
        Raise(errObjectVariableNotSet, "No project dialogs were installed in the library state.",
              "LibraryState.Dialogs");
    return *dialogs;
}

}  // namespace m44::ps
