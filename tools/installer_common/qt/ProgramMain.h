// What every program of tools/ does before and around its own work: its version resource,
// its command line as one text, and a host whose message boxes reach the user (standard
// error without a display, the Qt view with one).
#pragma once

#include <functional>
#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/UiHost.h"

namespace m44::tools {

struct ProgramVersion {
    std::string fileName;
    std::string description;
    int major = 1;
    int minor = 0;
    int revision = 0;
};

// Registers the program's version resource under the company all the tools ship as.
void RegisterProgram(const ProgramVersion& version);

// The command line as the old programs saw it: the arguments joined by single blanks.
std::string CommandLineOf(int argc, char** argv);

// Runs `console` with a host whose boxes go to standard error (answered as a script
// would) when `windowed` is false; otherwise starts the Qt application and view, titled
// `title`, and runs `window` with that host. Returns what the run returned.
int RunProgram(int argc, char** argv, const std::string& title, bool windowed,
               const std::function<int(forms::UiHost&)>& console,
               const std::function<int(forms::UiHost&)>& window);

// Shows `form` and runs the event loop until the form unloads; returns the loop's status.
int ShowUntilUnloaded(forms::Form& form);

}  // namespace m44::tools
