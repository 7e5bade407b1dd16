// One project: its catalogue identity, folders, descriptive properties, modified flag and
// the lock files that tell other processes the project is open.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/win/HeldFolder.h"
#include "platform/win/LockFile.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

class clsProject {
  public:
    explicit clsProject(LibraryState& st);
    ~clsProject();  // releases every lock file
    clsProject(const clsProject&) = delete;
    clsProject& operator=(const clsProject&) = delete;

    bool ProjectDirty() const { return dirty_; }
    void ProjectDirty(bool v) { dirty_ = v; }
    long JobID() const { return jobId_; }
    const std::string& ProjectDbPath() const { return projectDbPath_; }
    std::string JobPath() const;
    std::string DosJobPath() const;
    const std::string& WorkingJobPath() const { return workingJobPath_; }
    std::string JobName() const;
    void JobName(const std::string& v);
    std::string JobNumber() const;
    void JobNumber(const std::string& v);
    std::string JobDate() const;
    void JobDate(const std::string& v);
    std::string SalesPerson() const;
    void SalesPerson(const std::string& v);
    std::string ContactName() const;
    void ContactName(const std::string& v);
    const std::string& ContactType() const { return contactType_; }
    void ContactType(const std::string& v);
    std::string LastModified() const;
    std::string Notes() const;
    void Notes(const std::string& v);
    // The project's unit system (UnitOfMeasure); kept by the older library only.
    int ProjectUnitOfMeasure() const { return unitOfMeasure_; }
    void ProjectUnitOfMeasure(int v) { unitOfMeasure_ = v; }
    long ProjectCategory() const { return category_; }
    void ProjectCategory(long v) { category_ = v; }

    // ---- library-internal setters ----
    void SetJobID(long id) { jobId_ = id; }
    void SetJobPath(const std::string& v);
    void SetDosJobPath(const std::string& v);
    void SetWorkingJobPath(const std::string& v);
    void SetLastModified(const std::string& v);

    // Creates (or confirms) this project's lock file for one designation.
    bool LockProjectApp(const std::string& pdsg);
    // The lock file path of a designation in this project's folder.
    std::string LockFilePath(const std::string& pdsg) const;
    bool HoldsLock(const std::string& pdsg) const;
    // True when `path` is a lock file this project holds (the very file, not its name).
    bool HoldsLockFile(const std::string& path) const;

    // The folder the project is opened from, resolved and held from the open to the close:
    // a link under the project's path that is switched to another folder meanwhile is seen,
    // not followed.
    bool HoldFolder();
    const win::HeldFolder& OpenedFolder() const { return folder_; }
    // The project's path becomes the real path of the folder it was opened from (its lock
    // files go with it), once its old name leads elsewhere.
    void ListAtOpenedFolder();

  private:
    LibraryState& st_;
    std::map<std::string, win::LockFile> locks_;
    win::HeldFolder folder_;
    bool dirty_ = false;
    long jobId_ = 0;
    std::string jobPath_, dosJobPath_, workingJobPath_;
    std::string jobName_ = "Untitled";
    std::string jobNumber_, jobDate_, contactName_, contactType_, salesPerson_, lastModified_,
        notes_;
    std::string projectDbPath_;
    long category_ = 0;
    int unitOfMeasure_ = nENGLISH;
};

using ProjectPtr = std::shared_ptr<clsProject>;

}  // namespace m44::ps
