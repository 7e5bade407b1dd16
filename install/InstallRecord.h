// The record an installation keeps, in its root, of the files it built: each file's stamp
// (device, inode, size, time of its last change) as the build left it. A later installation
// rebuilds a file only while the record shows it is still that very file: a file of the
// user's under the same name, or one no installation recorded, is left as it is.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win/FileGuard.h"

namespace m44::install {

// The record's name in the installation's root.
inline constexpr const char* kInstallRecordName = ".m44install";

// One file as its build left it: its stamp, and when the file system made it (its birth
// time; 0 where the file system keeps none). A file the program writes into later keeps
// neither its size nor its time, and its inode number is given again to a file made after
// it is removed: its device, inode and birth time together are the very file.
struct BuiltFile {
    win::FileStamp stamp;
    std::int64_t bornSec = 0, bornNsec = 0;
    bool operator==(const BuiltFile&) const = default;
};

struct InstallRecord {
    // By the file's path below the root ("Vovize/Project.ro"), '/' between its parts.
    std::map<std::string, BuiltFile> built;
};

// The birth time of the plain file `path` (never through a link) as {seconds, nanoseconds};
// nothing where the file system keeps none or no plain file is there.
std::optional<std::pair<std::int64_t, std::int64_t>> BirthOf(const std::string& path);

// The record's text: a heading line, then one line a file, "<device> <inode> <size>
// <seconds> <nanoseconds> <birth seconds> <birth nanoseconds> <path>".
std::string InstallRecordText(const InstallRecord& record);
// False, with `out` empty, for anything that is not a whole record of this form: a path
// that is empty, absolute, holds a control character or a "." or ".." part, or a number out
// of range.
bool ParseInstallRecord(std::string_view text, InstallRecord& out);

}  // namespace m44::install
