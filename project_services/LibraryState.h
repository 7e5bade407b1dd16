// The library-wide state of the project services: what the classic library kept in module
// globals (gPDS, the data-file lists, the error state ...), held in one object
// that a program makes once and a test makes fresh.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/OpenRetry.h"
#include "platform/runtime/Error.h"
#include "project_services/Enums.h"
#include "project_services/LibraryVariant.h"

namespace m44::forms {
class UiHost;
}

namespace m44::ps {

class clsProjectDataServer;
class IProjectDialogs;

struct LibraryState {
    explicit LibraryState(forms::UiHost& host);
    LibraryState(const LibraryState&) = delete;
    LibraryState& operator=(const LibraryState&) = delete;
    ~LibraryState();

    // Message boxes, the mouse pointer, the forms and their modal shows.
    forms::UiHost* host;

    // The generation this state serves: the current library unless a program of the older
    // one replaces it before making its server.
    LibraryVariant variant = CurrentLibraryVariant();

    clsProjectDataServer* gPDS = nullptr;
    // Index 0 here is index 1 of the classic lists.
    std::vector<FileSpecType> gtProjectFileSpecs;
    std::vector<FileSpecType> gtAppFileSpecs;
    std::vector<InstalledAppType> gtInstalledApps;
    std::vector<std::string> gsContactTypes;
    std::string gsAppName;
    int giProjectNameLength = 0;
    std::string gsDefaultProjectFolder;
    bool gbExport = false;

    // Set by the project search dialog's Cancel; the search polls it.
    bool gbCancelSearch = false;

    // The library's help file; set by the server's initialisation.
    std::string helpFile;

    // Error state: the last trapped run-time error and the last system error code.
    ErrObject err;
    long sysCode = 0;
    void ClearError() {
        err.Clear();
        sysCode = 0;
    }
    void Trapped(const RuntimeError& e) { err.Set(e); }

    // Tests: called before each file copy of the library with its source and destination; a
    // RuntimeError it raises fails that copy as the system's own error would (a full disk).
    std::function<void(const std::string& source, const std::string& destination)> copyFault;

    // How long a busy database is retried before the user is asked (tests shorten it).
    db::RetryTiming retry;

    // Stands in for the Windows temporary folder: a folder private to this user and this
    // process, made on first use and removed (when empty) with the state. Tests may set
    // it to a folder of their own.
    std::string tempFolderOverride;
    // Longest temporary-folder path that a work area accepts (the classic 260-character
    // buffer).
    std::size_t maxTempPathLength = 260;
    std::string TempFolder();
    // Whether `folder` lies inside the run's own temporary folder as this run made it, or as
    // it was handed over in tempFolderOverride when first used (the folder under that name
    // now is the one whose device and inode were recorded then): all it holds is the run's.
    // False for a folder the run found under its usual name (another process's).
    bool InOwnTempFolder(const std::string& folder);
    // The mark a process leaves in its own temporary folder (kWorkFolderMark): its number
    // and the time it started, so that a later process tells the folder of one that was
    // killed (not running, or its number taken by another process since) from one in use.
    // Empty when no process `pid` runs.
    static std::string WorkFolderMark(long pid);
    static constexpr const char* kWorkFolderMark = ".m44-work";

    // The project dialogs the server shows (installed by the program, see
    // InstallProjectDialogs). Dialogs() raises when none were installed.
    std::unique_ptr<IProjectDialogs> dialogs;
    IProjectDialogs& Dialogs();

  private:
    std::string ownTempFolder_;
    // The record of its making, when this run made it (device and inode).
    bool ownTempMade_ = false;
    std::uint64_t ownTempDevice_ = 0, ownTempInode_ = 0;
    // The record of the override folder as it was first used.
    std::string overrideRecorded_;
    std::uint64_t overrideDevice_ = 0, overrideInode_ = 0;
};

}  // namespace m44::ps
