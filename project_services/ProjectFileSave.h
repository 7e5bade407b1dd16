// A project save made current all at once across its files.
//
// A save writes every new file beside its target under a staged name, then a small manifest
// naming the staged files and their targets (and the files the save removes). The manifest is
// written under a temporary name, flushed, and renamed into place: that rename is the moment
// the save happens. Only then is each staged file renamed over its target. Whatever stops a
// save (a kill, a full disk, a failed copy), the next look at the folder finds either a
// manifest, and finishes its renames, or staged files without one, and removes them: the
// folder holds the last whole save, never a mix. The files keep their own names in the
// project folder, where the archive, the older library and other programs read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace m44::ps {

// The parts of a manifest: each staged file with the target it replaces, and each file the
// save removes. Names are plain names of the project folder.
struct SaveManifest {
    std::string generation;
    std::vector<std::pair<std::string, std::string>> renames;  // staged, target
    std::vector<std::string> removals;
};

// Reads a manifest's text; False when it is not one whole manifest of designation `pdsg`
// (its names plain and its staged names this designation's and this generation's).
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
};

// Completes or removes an unfinished save of designation `pdsg` in `folder` and removes the
// temporary files that saves leave when cut short. The caller holds the project's lock (no
// save of this designation runs meanwhile).
SaveRecovery RecoverProjectSave(const std::string& folder, const std::string& pdsg);

// True for a name that an unfinished save of `pdsg` may leave in a project folder.
bool IsSaveLitter(std::string_view name, const std::string& pdsg);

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
    // `name` is removed by the save.
    void Remove(const std::string& name);
    // Whether `name` was staged.
    bool Staged(const std::string& name) const;

    // Makes the save current. False when it did not happen: nothing changed, the staged files
    // are gone, and FailedFile()/Error() tell why. Once the manifest is in place the save has
    // happened: a later rename that fails is finished by the next RecoverProjectSave, and
    // Commit still returns True.
    bool Commit();
    // Removes the staged files (a save given up).
    void Abandon();

    const std::string& FailedFile() const { return failedFile_; }
    int Error() const { return error_; }
    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_, pdsg_;
    SaveManifest manifest_;
    bool committed_ = false;
    std::string failedFile_;
    int error_ = 0;
};

}  // namespace m44::ps
