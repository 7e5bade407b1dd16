// The data sets of earlier program versions: listed in a project folder, or the newest one
// below the current version extracted from a project archive into the work folder.
#pragma once

#include <string>
#include <vector>

namespace m44::forms {
class UiHost;
}

namespace m44::bulk {

class CArchiveReader {
  public:
    explicit CArchiveReader(forms::UiHost& host) : host_(host) {}

    // The folder that receives the extracted data set (the project's work folder).
    std::string TargetPath;
    std::string ProgramPath;

    // The data sets in `folder`: a data set is the files whose names begin with the same
    // three letters and two digits ("QZT41"), named by those five characters in upper case.
    // False when the folder is not given or does not exist.
    static bool ListDataSets(const std::string& folder, std::vector<std::string>& names);

    // Checks the whole archive, extracts the newest data set of `designation`'s product
    // below its version into a private staging folder and moves it into TargetPath. No such
    // set, a damaged archive or an unsafe entry: its own box, False, TargetPath untouched.
    bool ExtractArchive(const std::string& archive, const std::string& designation);
    int FromVersion() const { return fromVersion_; }
    const std::string& ArchiveFileName() const { return archiveFileName_; }

  private:
    forms::UiHost& host_;
    int fromVersion_ = 0;
    std::string archiveFileName_;
};

// The version in a designation or data-set name from its fourth character ("QZT42" -> 42).
int DataSetVersion(const std::string& name);

}  // namespace m44::bulk
