// Temporary folders and files private to the user: never a fixed name in a folder that
// other users can write to.
#pragma once

#include <string>
#include <string_view>

namespace m44::win {

struct FileStamp;

// The user's temporary folder, standing in for the Windows temporary folder (the place
// of untitled projects' work folders): "<base>/m44k-<uid>", where base is $TMPDIR or
// /tmp, made with mode 0700. When that name is taken by something we cannot trust
// (another owner, a link, not a folder) a fresh private folder is made instead for this
// process. Raises 75 when no private folder can be made.
std::string UserTempFolder();

// A new, distinct folder with mode 0700 under $TMPDIR (or /tmp), named prefix + random
// characters. The prefix may hold only letters, digits, '-', '_' and '.'; other
// characters become '_'. Raises 75 when it cannot be made.
// `made`, when given, takes the record of its making (the proof WriteProof::MadeHere).
std::string MakePrivateTempFolder(std::string_view prefix = "m44k-", FileStamp* made = nullptr);

// A new, empty file with a unique name in `folder` (mode 0600), named prefix + random
// characters + ".TMP", as the Windows temporary-file call makes one. Raises 76 when the
// folder is missing, 70 when it cannot be written.
// A private folder of this process: `prefix`, the process id, "-" and six random characters.
// The record of its making (its device and inode) is kept in the user's private temporary
// folder, so that a later process removes what a kill left of it; `made` takes it too.
std::string MakeProcessTempFolder(std::string_view prefix, FileStamp* made = nullptr);
// Removes the folder MakeProcessTempFolder made (proven by `made`) and its kept record.
void RemoveProcessTempFolder(const std::string& folder, const FileStamp& made);
// Removes the folders MakeProcessTempFolder made with `prefix` for processes that no longer
// run (killed before they removed them), with what they hold: each only by the record kept
// as it was made. Folders of other users, of running processes, any other name and a folder
// of such a name that no record proves stay.
void RemoveDeadProcessTempFolders(std::string_view prefix);

std::string MakeTempFile(const std::string& folder, std::string_view prefix);

}  // namespace m44::win
