// A project save made current all at once across its files.
//
// A save writes every new file beside its target under a staged name, then a small manifest
// naming the staged files and their targets (and the files the save removes). The manifest is
// written under a temporary name, flushed, and renamed into place: that rename is the moment
// the save happens. Only then is each staged file renamed over its target. Whatever stops a
// save (a kill, a full disk, a failed copy), the next look at the folder finds either a
// manifest, and finishes its renames, or staged files without one, and removes them (each
// named, before it was made, in the save's journal; nothing else is taken for litter): the
// folder holds the last whole save, never a mix. The files keep their own names in the
// project folder, where the archive, the older library and other programs read them.
//
// Before the commit every file the save replaces or removes gets a second name (a hard link)
// under the save's generation, so that a save whose renames fail after the commit point (a
// folder in a file's place, a disk gone read-only) is undone at once: the manifest is renamed
// to an undo manifest, and every old file is put back under its own name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/FileGuard.h"

namespace m44::ps {

// The parts of a manifest: each staged file with the target it replaces, and each file the
// save removes. Names are plain names of the project folder.
struct SaveManifest {
    std::string generation;
    std::vector<std::pair<std::string, std::string>> renames;  // staged, target
    std::vector<std::string> removals;
    // Whether every file the save replaces or removes has its second name: only then can the
    // save be undone after its commit.
    bool undoable = false;
    // The targets and removals that existed when the save was committed (their old content
    // is under their second name until the save is finished).
    std::vector<std::string> old;
};

// Reads a manifest's text; False when it is not one whole manifest of designation `pdsg`
// (its names plain and its staged names this designation's and this generation's, each
// "old" name one the manifest renames or removes).
bool ParseSaveManifest(std::string_view text, const std::string& pdsg, SaveManifest& out);
// The manifest's text.
std::string SaveManifestText(const SaveManifest& m);

// What a look at a project folder found and did.
struct SaveRecovery {
    enum Outcome {
        Clean,     // no unfinished save
        Finished,  // a save that had happened was completed (its renames done)
        Undone,    // a save that had not happened was removed: the previous save stands
        Failed,    // a file could not be renamed or removed, or the manifest is damaged
    };
    Outcome outcome = Clean;
    std::string file;  // Failed: the file concerned (full path)
    int error = 0;     // Failed: the system's error number (0 for a damaged manifest)
    // Failed: whether some files of the folder are already of the cut save (the others are
    // of the save before); False when nothing was changed.
    bool mixed = false;
    // Failed: the manifest names a file that is not the project's (nothing was changed).
    bool foreign = false;
};

// Whether a name is one a save of the project may replace or remove.
using ProjectFileRule = std::function<bool(const std::string& name)>;

// What a look at a project folder may follow and take out.
struct RecoveryRules {
    // The names a manifest may replace or remove; without it every plain name.
    ProjectFileRule ours;
    // The names a manifest may remove; a manifest that removes any other (a file every save
    // writes and none removes) was not written by a save and is not followed.
    ProjectFileRule removable;
};

// Completes or removes an unfinished save of designation `pdsg` in `folder` and removes the
// temporary files that saves leave when cut short. A file under the name of a manifest or an
// undo record that is no whole record is left as it is, and the folder taken as of one save,
// when no staged file or old file's second name of a save is there; else it is Failed. The caller
// holds the project's lock (no save of this designation runs meanwhile). A manifest that names a
// file `ours` does not cover is not followed (nothing changes); without `ours` every plain name is
// followed.
SaveRecovery RecoverProjectSave(const std::string& folder, const std::string& pdsg,
                                const ProjectFileRule& ours = {});
SaveRecovery RecoverProjectSave(const std::string& folder, const std::string& pdsg,
                                const RecoveryRules& rules);

// A hook for tests: called before each step of a commit or a recovery that changes the
// folder ("link", "sync", "manifest", "commit", "rename", "remove", "unlink", "undo",
// "restore"), with the file the step concerns. A nonzero result is taken as the step's
// error number, as if the step had failed.
using SaveFaultHook = std::function<int(const std::string& step, const std::string& file)>;
void SetSaveFaultHook(SaveFaultHook hook);

// The marker a Save As keeps in its chosen folder while it runs.
std::string SaveAsMarkerName(const std::string& pdsg);

// Removes what saves of `pdsg` cut short left in the folder `dir`: what their journals name
// (the staged files, the old files' second names, a manifest begun, the marker of a Save As
// stopped before it took it out), unless the write that kept the journal still runs. A file
// of the same shape or name that no journal names is the user's and stays. True when a
// staged file of a save was among them (that save did not finish).
bool SweepSaveLitter(win::GuardedFolder& dir, const std::string& pdsg);

class ProjectFileSave {
  public:
    ProjectFileSave(std::string folder, std::string pdsg);
    // A save that was not committed removes its staged files.
    ~ProjectFileSave();
    ProjectFileSave(const ProjectFileSave&) = delete;
    ProjectFileSave& operator=(const ProjectFileSave&) = delete;

    // The path to write the new content of `name` (a plain name of the folder) to. Empty for
    // a name that is not plain (a folder part, a control character, a leading period).
    std::string Stage(const std::string& name);
    // Records the staged names of every plain name of `names` at once (one flush for them
    // all), before any of them is written; Stage then gives their paths. False when the
    // record could not be made: FailedFile()/Error() tell why, and nothing is staged.
    bool Stage(const std::vector<std::string>& names);
    // The save's journal, for the writers that make its staged files: each records its own
    // fresh name there, and the commit flushes the folder once for them all.
    win::StageJournal& Journal() { return journal_; }
    // `name` is removed by the save.
    void Remove(const std::string& name);
    // Whether `name` was staged.
    bool Staged(const std::string& name) const;

    // Makes the save current. True only when every file of the folder is of this save. False
    // when it did not happen: FailedFile()/Error() tell why, and the folder holds the last
    // whole save (a failure after the commit point is undone at once) unless Unfinished():
    // then neither finishing nor undoing could be done, and the next RecoverProjectSave does
    // it.
    bool Commit();
    bool Unfinished() const { return unfinished_; }
    // Removes the staged files (a save given up).
    void Abandon();

    const std::string& FailedFile() const { return failedFile_; }
    int Error() const { return error_; }
    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_, pdsg_;
    // The save's journal: every name the save makes in the folder is recorded in it, and
    // flushed, before the file is made.
    win::GuardedFolder dir_;
    win::StageJournal journal_;
    SaveManifest manifest_;
    bool committed_ = false;
    bool unfinished_ = false;
    std::string failedFile_;
    int error_ = 0;
};

}  // namespace m44::ps
