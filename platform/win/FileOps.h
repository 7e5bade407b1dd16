// Changing files and folders: copy, delete, rename or move, make and remove folders.
// Failures raise m44::RuntimeError with the classic numbers (53 file not found,
// 58 file already exists, 61 disk full, 70 permission denied, 75 path/file access error,
// 76 path not found).
#pragma once

#include <string>

namespace m44::win {

// Copies a file. The data goes to a private temporary file in the destination folder,
// which is flushed and then renamed over the destination, so a failed copy (disk full,
// I/O error, interruption) leaves no half file and an existing destination unchanged.
// The copy keeps the source's permissions and last write time, as Windows does.
// Raises 53 when the source is missing, 75 when it is a folder, 76 when the destination
// folder is missing, 58 when the destination exists and `overwrite` is false, 70 when
// the destination is read-only (Windows refuses to replace a read-only file).
void CopyFile(const std::string& source, const std::string& destination, bool overwrite = true);
// One copy of many of an operation that keeps one journal for them all (see StagedFile):
// the copy's fresh name is recorded there, and the operation flushes the destination
// folder once its copies are made. A folder the program fills again from elsewhere whenever
// it is lost (a work folder, swept at every open and close) needs no copy's bytes on disk:
// `flushBytes` false leaves them to the system.
struct CopyOperation {
    class StageJournal& journal;
    bool flushBytes = true;
};
void CopyFile(const std::string& source, const std::string& destination, bool overwrite,
              const CopyOperation& operation);

// Deletes files. `pathPattern` may end in a wildcard pattern ("dir/*.DAT"): every
// matching file (not folders, not names beginning with a period) is deleted; without a
// wildcard it names one file ("dir/" names no file). Raises 53 when nothing matches, 76 when the
// folder is missing, 75 when a file is read-only (as Windows refuses). Returns the number deleted.
int Kill(const std::string& pathPattern);

// Renames or moves a file or folder (the classic Name statement). Raises 53 when the
// source is missing, 58 when the target exists, 76 when the target folder is missing.
// A file moved to another file system is copied and then deleted; a folder cannot be
// (75).
void RenameFile(const std::string& from, const std::string& to);

// Makes one folder. Raises 75 when something exists under the name, 76 when its parent
// is missing.
void MkDir(const std::string& folder);

// Makes a folder and any missing parents; an existing folder is fine. Raises 75 when a
// component exists as a file.
void MkDirAll(const std::string& folder);

// Removes an empty folder. Raises 75 when it is not empty or not a folder, 76 when missing.
void RmDir(const std::string& folder);

// Removes a folder with everything in it. Links inside are removed, never followed, so
// nothing outside the folder is touched; a link given as `folder` is removed itself.
// The root, "." and ".." are refused (75) before anything is deleted.
// Raises 76 when the folder is missing; other failures are raised after the rest has
// been removed.
void RmDirAll(const std::string& folder);

}  // namespace m44::win
