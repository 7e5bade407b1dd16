// The runs of the project data server the power-cut replay and the kill at each flush
// judge: a save, a Save As, an archive and a retrieve, each from a saved project, and the
// judgement the program's next start gives a folder after any of them was cut.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace m44::tools::power_cut::testing {

// One run over the folder `base` (an installation in base/M44-K, its temporary folder,
// configuration and home beside it).
struct ProjectRun {
    const char* name;
    // Lays out the installation and the saved project the run starts from (this process).
    void (*prepare)(const std::string& base);
    // The run itself, in the recorded program: 0 when every step answered as it should.
    int (*step)(const std::string& base);
    // The next start over what a cut left: empty when the program starts and every project
    // opens as one save or the other; `finished` when the cut came after the run's last
    // flush, so what the run said it did must be there.
    std::string (*judge)(const std::string& base, bool finished);
};

const std::vector<ProjectRun>& ProjectRuns();
const ProjectRun* FindRun(const std::string& name);

// The judgement `judge` of the folder `base` in a process of its own (each start of the
// program a fresh one), its verdict with the journals left beside it when it fails; a crash
// of the start is a failure too.
std::string JudgeApart(const std::string& base, const std::function<std::string()>& judge);
std::string Judge(const ProjectRun& run, const std::string& base, bool finished);

// The next start of the project data server over `base` (the desktop program's
// installation): empty when it starts and opens the project `name`.
std::string JudgeOpensAsSaved(const std::string& base, const std::string& name);

// The environment of a program over `base`: its configuration, home and temporary folders.
void UseFolderOf(const std::string& base);

// What a failed judgement should show beside it: each rollback journal under `base`, its
// size and whether its header is still the zeros SQLite writes before the real one.
std::string JournalsUnder(const std::string& base);

// The cause a failed judgement shows, named so that its count can be followed from run to
// run ("[the journal check refuses a journal SQLite drops] "), or empty when none is known.
std::string KnownCause(const std::string& verdict);

}  // namespace m44::tools::power_cut::testing
