// One project: properties, folders and lock files.
#include "project_services/clsProject.h"

#include <cerrno>

#include "platform/forms/UiHost.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileInfo.h"
#include "platform/win/WinPath.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

namespace {
std::string Stored(const std::string& v) { return Trim(v); }
}  // namespace

clsProject::clsProject(LibraryState& st) : st_(st) { jobDate_ = Format(Today(), "Short Date"); }

clsProject::~clsProject() {
    for (auto& [k, lock] : locks_) lock.Release();
}

std::string clsProject::JobPath() const { return Trim(jobPath_); }
std::string clsProject::DosJobPath() const { return Trim(dosJobPath_); }
std::string clsProject::JobName() const { return Trim(jobName_); }
void clsProject::JobName(const std::string& v) { jobName_ = Stored(v); }
std::string clsProject::JobNumber() const { return Trim(jobNumber_); }
void clsProject::JobNumber(const std::string& v) { jobNumber_ = Stored(v); }
std::string clsProject::JobDate() const { return Trim(jobDate_); }
void clsProject::JobDate(const std::string& v) { jobDate_ = Stored(v); }
std::string clsProject::SalesPerson() const { return Trim(salesPerson_); }
void clsProject::SalesPerson(const std::string& v) { salesPerson_ = Stored(v); }
std::string clsProject::ContactName() const { return Trim(contactName_); }
void clsProject::ContactName(const std::string& v) { contactName_ = Stored(v); }
void clsProject::ContactType(const std::string& v) {
    contactType_ = Trim(v).empty() ? "(none)" : v;
}
std::string clsProject::LastModified() const { return Trim(lastModified_); }
std::string clsProject::Notes() const { return Trim(notes_); }
void clsProject::Notes(const std::string& v) { notes_ = Stored(v); }

void clsProject::SetJobPath(const std::string& v) {
    std::string t = Trim(v);
    if (t.empty()) {
        jobPath_.clear();
        return;
    }
    jobPath_ = t;
    projectDbPath_ = AddBackslash(RemoveBackslash(t)) + "Project.mdb";
}
void clsProject::SetDosJobPath(const std::string& v) { dosJobPath_ = Trim(v); }
void clsProject::SetWorkingJobPath(const std::string& v) { workingJobPath_ = Trim(v); }
void clsProject::SetLastModified(const std::string& v) { lastModified_ = Trim(v); }

std::string clsProject::LockFilePath(const std::string& pdsg) const {
    return AddBackslash(JobPath()) + "~" + pdsg + ".PLF";
}

bool clsProject::HoldsLock(const std::string& pdsg) const {
    auto it = locks_.find(UCase(pdsg));
    return it != locks_.end() && it->second.Held();
}

bool clsProject::HoldsLockFile(const std::string& path) const {
    for (const auto& [k, lock] : locks_)
        if (lock.HoldsFile(path)) return true;
    return false;
}

bool clsProject::HoldFolder() {
    return folder_.Hold(win::ResolveNoCase(RemoveBackslash(JobPath())));
}

void clsProject::ListAtOpenedFolder() {
    if (!folder_.Held()) return;
    const std::string real = folder_.RealPath();
    SetJobPath(real);
    if (!DosJobPath().empty()) SetDosJobPath(real);
    for (auto& [pdsg, lock] : locks_) lock.FollowTo(real + "/~" + pdsg + ".PLF");
}

bool clsProject::LockProjectApp(const std::string& pdsg) {
    std::string failure;
    if (JobPath().empty()) {
        failure = "Project folder not specified.";
    } else if (!win::FolderExists(win::ResolveNoCase(JobPath()))) {
        failure = "Project folder not found.";
    } else {
        if (HoldsLock(pdsg)) return true;
        std::string path = win::ResolveNoCase(RemoveBackslash(JobPath())) + "/~" + pdsg + ".PLF";
        std::string text = "ATTENTION:  Project " + Bracket(JobName()) +
                           " is currently open with " + SingleQuote(st_.gsAppName) +
                           " by another user.";
        win::LockFile lock;
        switch (lock.Acquire(path, text)) {
            case win::LockFile::Outcome::Acquired:
                locks_[UCase(pdsg)] = std::move(lock);
                st_.ClearError();
                return true;
            case win::LockFile::Outcome::InUse:
                st_.host->MsgBox("Project is already in use by another user.", 64, "Open Project");
                st_.ClearError();
                return false;
            case win::LockFile::Outcome::Failed:
                // A full disk is said as one, first, naming the disk: the folder itself can
                // be written once there is room.
                if (lock.Error() == ENOSPC || lock.Error() == EDQUOT) {
                    failure = "Disk full: the disk " + Bracket(DiskOf(path)) +
                              " has no room left." + NewLines(1) +
                              "The project's lock file could not be created:" + NewLines(0) +
                              Bracket(path) + NewLines(1) +
                              "Nothing was changed: the project is as it was last saved.  Free "
                              "room on the disk, then try again.";
                    break;
                }
                // Said plainly: the folder cannot be written, and nothing was changed.
                failure = "Project lock file could not be created." + NewLines(1) + Bracket(path) +
                          NewLines(1) + ApiErrorText(lock.Error()) + NewLines(1) +
                          "The project's folder cannot be written there (a read-only folder "
                          "or disk, or a folder under the lock file's name).  Nothing was "
                          "changed: the project is as it was last saved.  Make the folder "
                          "writable, then try again.";
                break;
        }
    }
    ShowErrorMessage(st_, failure, 48, "Open Project");
    st_.ClearError();
    return false;
}

}  // namespace m44::ps
