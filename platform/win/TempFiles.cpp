// Temporary folders and files private to the user.
#include "platform/win/TempFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"
#include "platform/win/SysError.h"
#include "platform/win/WinPath.h"

namespace m44::win {
namespace {

std::string TempBase() {
    const char* t = std::getenv("TMPDIR");
    std::string base = (t && *t) ? t : "/tmp";
    return RemoveSeparator(base);
}

std::string CleanPrefix(std::string_view prefix) {
    std::string p(prefix);
    for (char& c : p) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.' || c == '~';
        if (!ok) c = '_';
    }
    return p;
}

// The folder exists, is a real folder (not a link) owned by us and closed to others.
bool TrustedPrivateFolder(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

}  // namespace

std::string UserTempFolder() {
    static std::mutex mu;
    static std::string cachedBase;
    static std::string cached;
    std::lock_guard<std::mutex> lock(mu);
    const std::string base = TempBase();
    if (base == cachedBase && !cached.empty() && TrustedPrivateFolder(cached)) return cached;
    cachedBase = base;
    std::string path = CombinePath(base, "m44k-" + std::to_string(geteuid()));
    if ((mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) && TrustedPrivateFolder(path)) {
        cached = path;
        return cached;
    }
    // The usual name is taken by something we cannot trust: a fresh folder of our own.
    cached = MakePrivateTempFolder("m44k-" + std::to_string(geteuid()) + "-");
    return cached;
}

std::string MakePrivateTempFolder(std::string_view prefix, FileStamp* made) {
    std::string tmpl = CombinePath(TempBase(), CleanPrefix(prefix) + "XXXXXX");
    int err = 0;
    const std::optional<FileStamp> stamp = MakeFreshOwnFolder(tmpl, err);
    if (!stamp) RaiseErrno(err, "MakePrivateTempFolder", true);
    if (made) *made = *stamp;
    return tmpl;
}

namespace {
// Where the record of a process's folder is kept: the user's private temporary folder, which
// no other user can write, under a name that says which folder it records (the name only
// finds the record; its rows prove the folder).
std::string RecordNameFor(const std::string& folderName) { return "made." + folderName; }
}  // namespace

std::string MakeProcessTempFolder(std::string_view prefix, FileStamp* made) {
    FileStamp stamp;
    const std::string folder =
        MakePrivateTempFolder(std::string(prefix) + std::to_string(::getpid()) + "-", &stamp);
    if (made) *made = stamp;
    // The record of its making outlives this process: a later one removes the folder a kill
    // left by it, and nothing else of the folder's name. A record that cannot be written
    // leaves a kill's folder behind, which is harmless.
    try {
        const std::string name = LastComponent(folder);
        (void)WriteFileWhole(CombinePath(UserTempFolder(), RecordNameFor(name)),
                             MadeRecordText({{name, stamp}}));
    } catch (const RuntimeError&) {
    }
    return folder;
}

namespace {
// Removes the record of the folder `name` when it still holds `text`, as it was read.
void RemoveRecord(GuardedFolder& records, const std::string& name, const std::string& text) {
    (void)records.Remove(RecordNameFor(name), WriteProof::SameBytes(text));
}
}  // namespace

void RemoveProcessTempFolder(const std::string& folder, const FileStamp& made) {
    if (!RemoveOwnFolder(folder, WriteProof::MadeHere(made)).done) return;
    try {
        GuardedFolder records(UserTempFolder(), FolderIs::Own);
        const std::string name = LastComponent(folder);
        std::string text;
        std::vector<MadeEntry> rows;
        if (records.ReadFile(RecordNameFor(name), text) == 0 && ParseMadeRecord(text, rows) &&
            rows.size() == 1 && rows[0].name == name && rows[0].stamp == made)
            RemoveRecord(records, name, text);
    } catch (const RuntimeError&) {
    }
}

void RemoveDeadProcessTempFolders(std::string_view prefix) {
    const std::string p = CleanPrefix(prefix);
    std::string own;
    try {
        own = UserTempFolder();
    } catch (const RuntimeError&) {
        return;  // no record can be read: nothing is proven, nothing goes
    }
    GuardedFolder records(own, FolderIs::Own);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(TempBase(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(p)) continue;
        // The process id, a dash and mkdtemp's six characters: the name only says whose
        // process the folder was of, to leave a running one's alone.
        const std::string rest = name.substr(p.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || rest.size() != dash + 7 ||
            rest.find_first_not_of("0123456789") != dash)
            continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 ||
            errno != ESRCH)
            continue;
        // What proves the folder this program's is the record written as it was made: its
        // device and inode then. A folder of the same name without one, or another folder
        // put under the name since, stays as it is.
        std::string text;
        std::vector<MadeEntry> rows;
        if (records.ReadFile(RecordNameFor(name), text) != 0 || !ParseMadeRecord(text, rows) ||
            rows.size() != 1 || rows[0].name != name)
            continue;
        if (RemoveOwnFolder(it->path().string(), WriteProof::MadeHere(rows[0].stamp)).done)
            RemoveRecord(records, name, text);
    }
}

std::string MakeTempFile(const std::string& folder, std::string_view prefix) {
    std::string tmpl = CombinePath(folder, CleanPrefix(prefix) + "XXXXXX.TMP");
    int fd = mkostemps(tmpl.data(), 4, O_CLOEXEC);
    if (fd < 0) RaiseErrno(errno, "MakeTempFile", true);
    close(fd);
    return tmpl;
}

}  // namespace m44::win
