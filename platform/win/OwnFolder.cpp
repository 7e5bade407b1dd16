// Folders this program makes for itself, with the record of their making.
#include "platform/win/OwnFolder.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/win/SysError.h"
#include "platform/win/TempFiles.h"

namespace m44::win {

namespace {
// The device and inode of the folder `path` names, never through a link (the guard's one
// record of a folder's making); errno on failure.
int RecordOf(const std::string& path, FileStamp& made) {
    errno = 0;
    const std::optional<FileStamp> stamp = StampOfFolder(path);
    if (!stamp) return errno ? errno : ENOTDIR;
    made = FileStamp();
    made.device = stamp->device;
    made.inode = stamp->inode;
    return 0;
}
}  // namespace

std::optional<FileStamp> MakeOwnFolder(const std::string& path, int& error, unsigned mode) {
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0) {
        error = errno;
        return std::nullopt;
    }
    FileStamp made;
    error = RecordOf(path, made);
    if (error) return std::nullopt;
    return made;
}

bool IsOwnFolder(const std::string& path, const FileStamp& made) {
    FileStamp now;
    return RecordOf(path, now) == 0 && now.device == made.device && now.inode == made.inode;
}

OwnTempFolder MakeOwnTempFolder(std::string_view prefix) {
    OwnTempFolder f;
    // Made private (mode 0700) in the temporary folder, whose sticky bit lets no one else
    // rename it: the folder under the name right after its making is the one made.
    f.path = MakePrivateTempFolder(prefix);
    if (const int e = RecordOf(f.path, f.made)) RaiseErrno(e, "MakeOwnTempFolder", true);
    return f;
}

}  // namespace m44::win
