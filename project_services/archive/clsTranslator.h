// The hand-over to the old-version translator program: the two folders and the outcome
// travel through the per-user settings section "Translator" of this library.
#pragma once

#include <string>
#include <vector>

#include "project_services/Enums.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

class clsTranslator {
  public:
    static constexpr const char* kSection = "Translator";
    static constexpr const char* kSourceKey = "SourceFolder";
    static constexpr const char* kTargetKey = "TargetFolder";
    static constexpr const char* kResultKey = "ResultCode";

    explicit clsTranslator(LibraryState& st) : st_(st) {}

    // Writes the settings, runs the program until it ends, reads and deletes the settings.
    // -1 all translated, -2 cancelled by the user, 0 anything else (after the error box).
    void Translator(const std::string& program, const std::string& source,
                    const std::string& target, eProjectReturnCode& result);
    // Starts the program with these arguments (no shell is involved) and waits for its
    // end while the user interface keeps running. False when it could not be started.
    bool RunExeProgram(const std::string& program, const std::vector<std::string>& args);
    // The five bracketed groups the translator reads: settings program, section, keys.
    std::vector<std::string> Arguments() const;

  private:
    LibraryState& st_;
};

}  // namespace m44::ps
