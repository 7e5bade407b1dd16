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

namespace {
win::FileStamp MadeStamp(std::uint64_t device, std::uint64_t inode) {
    win::FileStamp made;
    made.device = device;
    made.inode = inode;
    return made;
}
}  // namespace

LibraryState::~LibraryState() {
    // Only the folder this run made goes, by the record of its making; one it found under
    // its name (a process of the same number killed before) is left to the sweep of killed
    // work folders.
    if (!ownTempFolder_.empty() && ownTempMade_)
        (void)win::RemoveOwnFolder(
            ownTempFolder_, win::WriteProof::MadeHere(MadeStamp(ownTempDevice_, ownTempInode_)));
}

bool LibraryState::InOwnTempFolder(const std::string& folder) {
    std::string own;
    try {
        own = TempFolder();
    } catch (const RuntimeError&) {
        return false;
    }
    const bool overridden = !tempFolderOverride.empty();
    if ((!overridden && !ownTempMade_) || (overridden && overrideRecorded_ != own) ||
        !folder.starts_with(own + "/"))
        return false;
    const std::optional<win::FileStamp> now = win::StampOfFolder(own);
    return now && now->device == (overridden ? overrideDevice_ : ownTempDevice_) &&
           now->inode == (overridden ? overrideInode_ : ownTempInode_);
}

std::string LibraryState::TempFolder() {
    if (!tempFolderOverride.empty()) {
        // The folder handed over stands for the run's own: what it is as first used is recorded.
        if (overrideRecorded_ != tempFolderOverride)
            if (const auto handed = win::StampOfFolder(tempFolderOverride)) {
                overrideRecorded_ = tempFolderOverride;
                overrideDevice_ = handed->device;
                overrideInode_ = handed->inode;
            }
        return tempFolderOverride;
    }
    if (ownTempFolder_.empty()) {
        // One folder per process inside the user's private temporary folder, so that two
        // programs (or two users) never share an untitled project's work folder.
        std::string base = win::UserTempFolder();
        std::string name = "work-" + std::to_string(static_cast<long>(::getpid()));
        std::string folder = win::CombinePath(base, name);
        std::optional<win::FileStamp> made;
        try {
            if (!win::FolderExists(folder)) {
                win::MkDir(folder);
                made = win::StampOfFolder(folder);
            }
            ownTempFolder_ = folder;
            std::ofstream(win::CombinePath(folder, kWorkFolderMark), std::ios::trunc)
                << WorkFolderMark(static_cast<long>(::getpid()));
        } catch (const RuntimeError&) {
            win::FileStamp fresh;
            ownTempFolder_ = win::MakePrivateTempFolder("m44k-work-", &fresh);
            made = fresh;
        }
        ownTempMade_ = made.has_value();
        if (made) {
            ownTempDevice_ = made->device;
            ownTempInode_ = made->inode;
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
