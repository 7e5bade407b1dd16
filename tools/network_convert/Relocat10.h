// Relocat10, the network-data conversion program: merges the per-user project catalogues
// of an installation into the shared one and switches the installation to it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Forms.h"
#include "project_services/LibraryState.h"
#include "project_services/modProject.h"

namespace m44::tools::relocat {

inline constexpr const char* kProgramTitle = "KVZNetConvert";
inline constexpr const char* kNotice =
    "Tarvek Kavzeron v2.1 was previously installed on this computer using the [Network - All "
    "Data Private] configuration option.  This configuration is no longer supported.  "
    "Therefore, the software will be converted to use the [All Data Shared] configuration.  If "
    "you still need to protect access to certain projects, security should be established "
    "through file access privileges on the network server or on local workstations.  Please "
    "press OK to begin the conversion process.";

// ---- path routines ----
// The text with "\" appended unless it already ends in one (no trimming).
std::string AddBackslash(const std::string& text);
// Trimmed of blanks, then without one trailing "\" or "/".
std::string RemoveBackslash(const std::string& text);
// True when the drive root ("C:\", any case) names a drive of this system: one whose
// letter is mapped to a folder.
bool DriveExists(const std::string& driveRoot);
// Something (a file or a folder) exists under this native path.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// The folder itself, as the catalogue keeps it; " " when it does not exist.
std::string GetShortPath(const std::string& path);

// The wait window shown while the merge runs.
class frmWait : public forms::Form {
  public:
    explicit frmWait(forms::UiHost& host);
    forms::Label& Label1;
};

class Relocat10 {
  public:
    // `programName`: the program file's name without extension, for the error titles.
    Relocat10(ps::LibraryState& st, std::string programName = "Relocat10");

    // The whole run; the exit status (0 converted or nothing to do, 1 failed).
    int Main(const std::string& commandLine);

    bool InitializeUtility(const std::string& drive);
    bool GetConfigurationOption(bool& required);
    bool SetConfigurationOption(bool required);
    bool DoMerge();
    bool UpdateJobTable(ps::RsPtr& sharedJobs, const std::string& name, const std::string& folder,
                        std::int32_t& newId);
    bool UpdateJobUsage(ps::DbPtr& userCatalogue, ps::RsPtr& sharedUsage, std::int32_t oldId,
                        std::int32_t newId);
    bool UpdateProjectNameInProjectFile(const std::string& name, const std::string& folder);
    bool UpdateProjectNameInPropertiesTable(const std::string& name, const std::string& folder);
    // "NAME.<module>.<routine>".
    std::string ProcSource(const std::string& routine, const char* module = "modMain") const;

    // The paths worked out by InitializeUtility (native, except the drive root).
    std::string driveRoot, familyFolder, vovizeFolder, configDb, templateDb, sharedDb;

  private:
    struct ProjectNameFile;
    static const ProjectNameFile kProjectFile, kProjectDatabase;
    // The trimmed project name and the path of the target's file in the trimmed project
    // folder, or false after the box that tells what is missing: the folder, or the file
    // (its path on the next line).
    bool ProjectNameTarget(const ProjectNameFile& target, const std::string& nameIn,
                           const std::string& folderIn, const std::string& title, std::string& name,
                           std::string& file);
    ps::LibraryState& st_;
    std::string name_;
    ps::DbPtr sharedDb_;           // the shared catalogue during the merge (for renames' checks)
    bool flagUnreadable_ = false;  // the last flag read failed (not merely "shared")
};

}  // namespace m44::tools::relocat
