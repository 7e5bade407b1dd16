// The library's own version record and the installed programs of the installation.
#pragma once

#include <string>
#include <vector>

#include "project_services/Enums.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

// Registers the version record of the generation's library file (idempotent); the server
// does it on creation.
void RegisterLibraryVersion(const LibraryVariant& variant);

class clsDLLInfo {
  public:
    // The record of the library file that this generation names.
    explicit clsDLLInfo(const LibraryVariant& variant) : fileName_(variant.libraryFile) {}
    // The folder that holds the program the library is linked into.
    std::string DLLPath() const;
    std::string FullVersion() const;
    long MajorVersion() const;
    long MinorVersion() const;
    long Revision() const;
    std::string Comments() const;
    std::string CompanyName() const;
    std::string FileDescription() const;
    std::string LegalCopyright() const;
    std::string LegalTrademarks() const;
    std::string ProductName() const;

  private:
    std::string fileName_;
};

// Lists the installed programs and selects one of them.
class clsInstalledApps {
  public:
    explicit clsInstalledApps(LibraryState& st) : st_(st) {}
    bool Selected() const { return selected_; }
    void DefaultProjectType(const std::string& v);
    const std::string& SelectedPdsg() const { return pdsg_; }
    // Columns 1..n of rows 0..3: data style, name, designation, version text. Column 0 is
    // left empty, as callers index from 1.
    eProjectReturnCode GetInstalledApps(std::vector<std::vector<std::string>>& apps);
    eProjectReturnCode SetSelectedApp(const std::string& pdsg);

  private:
    LibraryState& st_;
    std::string pdsg_;
    bool selected_ = false;
};

}  // namespace m44::ps
