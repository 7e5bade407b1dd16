// Folders this program makes for itself (a private temporary folder, a staging folder), each
// with the record of its making: the device and inode the new folder had, which later prove
// that very folder to RemoveOwnFolder (WriteProof::MadeHere) whatever has been put under its
// name since.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/FileGuard.h"

namespace m44::win {

// Makes the new folder `path` (nothing may stand under the name) with `mode` and gives the
// record of its making; nothing, with `error` set to the system's error number, when it
// cannot be made (EEXIST when something stands there).
std::optional<FileStamp> MakeOwnFolder(const std::string& path, int& error, unsigned mode = 0777);

// True when the name `path` leads, without a link, to the very folder `made` records.
bool IsOwnFolder(const std::string& path, const FileStamp& made);

// A private temporary folder as MakePrivateTempFolder makes one, with the record of its
// making. Raises as MakePrivateTempFolder does, and when the new folder cannot be examined.
struct OwnTempFolder {
    std::string path;
    FileStamp made;
};
OwnTempFolder MakeOwnTempFolder(std::string_view prefix);

}  // namespace m44::win
