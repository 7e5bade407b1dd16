// wjzvc100, the installer's file-version check: reads the versions of the files a request
// file lists, compares them with the required ones and writes the verdict, the installed
// program data and "EXEStatus" back into the request file.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "tools/installer_common/InstallerModules.h"

namespace m44::tools::verchk {

// True when `actual` is above `required`: versions written as dotted numbers compare
// number by number (1.0.0.10 above 1.0.0.9, missing places count as 0); any other texts
// compare character by character.
bool VersionIsGreater(const std::string& actual, const std::string& required);

// The run over one request file.
class VersionCheck {
  public:
    VersionCheck(forms::UiHost& host, std::string requestPath);
    // Steps 3 to 9; true when "EXEStatus" was written.
    bool Run();
    // Fills `list` from "Required Versions" and writes "Actual Versions".
    void WriteActualVersions(std::vector<KeyValuePair>& list);
    void CompareVersions(const std::vector<KeyValuePair>& list);
    void WriteInstalledProgramData();

  private:
    std::string Read(const std::string& section, const std::string& key, std::size_t size);
    // A write the profile layer refuses raises 75, which ends the run (or is retried).
    void Write(const std::string& section, const std::string& key, const std::string& value);
    forms::UiHost& host_;
    std::string path_;    // as given on the command line
    std::string native_;  // as this system names it
};

// The status window; its first activation runs the check and closes it.
class VerChk : public forms::Form {
  public:
    VerChk(forms::UiHost& host, std::string requestPath);
    forms::Frame& Frame1;
    forms::Label& Label1;
    forms::Timer& Timer1;
    bool completed = false;  // "EXEStatus" was written

  private:
    std::string path_;
};

}  // namespace m44::tools::verchk
