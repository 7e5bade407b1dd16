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

std::string MakePrivateTempFolder(std::string_view prefix) {
    std::string tmpl = CombinePath(TempBase(), CleanPrefix(prefix) + "XXXXXX");
    if (!mkdtemp(tmpl.data())) RaiseErrno(errno, "MakePrivateTempFolder", true);
    return tmpl;
}

std::string MakeProcessTempFolder(std::string_view prefix) {
    return MakePrivateTempFolder(std::string(prefix) + std::to_string(::getpid()) + "-");
}

void RemoveDeadProcessTempFolders(std::string_view prefix) {
    const std::string p = CleanPrefix(prefix);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(TempBase(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(p)) continue;
        // The process id, a dash and mkdtemp's six characters.
        const std::string rest = name.substr(p.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || rest.size() != dash + 7 ||
            rest.find_first_not_of("0123456789") != dash)
            continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 ||
            errno != ESRCH)
            continue;
        struct stat st;
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        (void)RemoveOwnFolder(it->path().string(),
                              WriteProof::ListedIn("the temporary folder of a copy that ended",
                                                   {it->path().filename().string()}));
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
