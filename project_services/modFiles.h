// Shared procedures for files, folders, paths and profile files. Paths are native; the
// classic backslash helpers keep their names and work with the native separator.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/ChangeStamp.h"
#include "project_services/LibraryState.h"

namespace m44::win {
struct CopyOperation;
}  // namespace m44::win

namespace m44::ps {

inline constexpr int kAttrDirectory = 16;
// Dir1 with an empty pattern and this mask ends the open enumeration.
inline constexpr int kAttrEndEnumeration = 128;

// Trimmed path with one trailing separator; empty stays empty.
std::string AddBackslash(std::string_view p);
// Trimmed path without one trailing separator ("/" stays "/").
std::string RemoveBackslash(std::string_view p);
std::string GetLastPathComponent(std::string_view p);
// The folder that holds the path; empty for the root or a bare name.
std::string GetParentFolder(std::string_view p);

// Something exists under this name (letter case ignored as on Windows); wildcards give false.
bool FileExists(std::string_view p);

// The first entry matching the pattern (a path whose last part may hold wildcards) whose
// attributes include `mask` (16: folders only; 0: anything, "." and ".." included). Its
// real name, or empty text. A missing folder gives empty text. The enumeration stays open
// on this thread: an empty pattern fetches the next match (same mask), and an empty
// pattern with kAttrEndEnumeration ends it.
std::string Dir1(std::string_view pattern, int mask);

// One time stamp of a file as local date text, ", " and local time text (the long date
// and long time formats); `which` 1 last access, 2 creation, 3 last write. Empty text
// when nothing is found under the path or `which` is none of these.
std::string GetFileTimeText(const std::string& path, long which);
std::string FileTimeToDateText(std::chrono::system_clock::time_point time);
std::string FileTimeToTimeText(std::chrono::system_clock::time_point time);

// Copies one file, replacing the destination; reports a failure in its own box.
// `shownDestination`, when given, is the path the error box names (the file a staged copy
// stands for).
// The disk `path` is on, named by the folder it is mounted at ("/" or "/home", say): what a
// full-disk message names so the user knows where to make room.
std::string DiskOf(const std::string& path);
// `outcome`, when given, follows the reason in the box (what became of the work the copy
// was for). `operation`, when given, is the operation the copy is one of (a save's, with its
// journal), which flushes the destination folder itself once its copies are made.
bool bFileCopy(LibraryState& st, const std::string& source, const std::string& destination,
               const std::string& shownDestination = {}, const std::string& outcome = {},
               const win::CopyOperation* operation = nullptr);
// Copies every file matching `pattern` from one folder to another (`operation` as for
// bFileCopy). With `stamps`, each file copied is entered there with the stamps of its source
// before and after the copy and of its copy (win::CopyStamped); `written`, the stamps this
// program's own save left on the source folder's files (win::CopiedFile::source), by name.
bool CopyFileSpec(LibraryState& st, const std::string& pattern, const std::string& sourceFolder,
                  const std::string& destFolder, bool required,
                  const win::CopyOperation* operation = nullptr, win::CopiedFiles* stamps = nullptr,
                  const win::CopiedFiles* written = nullptr);
// Deletes every file that matches the path pattern (names beginning with a period are kept).
bool DeleteFileSpec(LibraryState& st, const std::string& pathPattern);
bool RemoveFolder(LibraryState& st, const std::string& folder, bool show);
// May a new project be created in this folder: it exists and holds no files.
bool IsEmptyProjectFolder(LibraryState& st, const std::string& folder);
// Gives a file back its write permission (the classic "normal attributes").
bool SetNormalAttributes(LibraryState& st, const std::string& path);

// Profile files. No value deletes the key.
bool WritePPS(LibraryState& st, const std::string& section, const std::string& key,
              std::optional<std::string> value, const std::string& file);
// False (value empty) when the file, section or key cannot be read. At most 1023
// characters come back.
bool ReadPPS(LibraryState& st, const std::string& section, const std::string& key,
             std::string& value, const std::string& file);

// The record of a project's index in its descriptor: the section, keyed by the index's name,
// that a save writes with the digest of the rows of the index it stores beside it. An index
// whose rows are the recorded ones is proven whatever rewrote its file; one whose rows are
// not is judged by what it lists against what the item files hold, and refused, naming it,
// when it does not list every item they hold (another project's, an earlier save's, one
// emptied by hand). A descriptor without it (an earlier version's save) proves nothing
// either way; the next save writes it.
inline constexpr const char* kIndexRecordSection = "Project Index";
// The digest of the rows of the index database at `path` (every table, its columns and its
// rows, whatever pages or row numbers they have) as the descriptor records it; empty when it
// cannot be read. Not keyed by the user's secret: the record travels with the project to
// every user who opens it.
std::string IndexRecordText(const std::string& path);
// The rows IndexRecordText stepped in this process. A table whose pages are the bytes they
// were when it was last recorded is not stepped again: a save's record steps the tables the
// save changed.
std::atomic<std::uint64_t>& IndexRowsStepped();
// The record an earlier build wrote: a digest of the index file's bytes. Equal bytes are equal
// rows, so it still proves the index it was made for; it never refuses one.
std::string IndexBytesRecordText(const std::string& path);

}  // namespace m44::ps
