// The all-at-once project save: staged files, the manifest that commits them, and the
// recovery of a save that was cut short.
#include "project_services/ProjectFileSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>

namespace m44::ps {

namespace {

constexpr std::string_view kMagic = "M44 project save";
// A manifest names at most a few hundred files; anything much larger is not one.
constexpr off_t kMaxManifestBytes = 1 << 20;

std::string StagedPrefix(const std::string& pdsg) { return ".~" + pdsg + "save-"; }
std::string ManifestName(const std::string& pdsg) { return ".~" + pdsg + "save.manifest"; }
std::string ManifestTempName(const std::string& pdsg) { return ManifestName(pdsg) + ".tmp"; }
std::string StagedName(const std::string& pdsg, const std::string& generation,
                       const std::string& name) {
    return StagedPrefix(pdsg) + generation + "-" + name;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A name of the folder itself: no folder part, no control character (the manifest is made of
// lines), not hidden (hidden names are the save's own), not "." or "..".
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/') return false;
    return true;
}

bool IsGeneration(std::string_view g) {
    if (g.empty() || g.size() > 32) return false;
    for (char c : g)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewGeneration() {
    std::random_device rd;
    const auto now = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long v = now ^ (static_cast<unsigned long long>(rd()) << 32) ^ rd() ^
                                 (static_cast<unsigned long long>(::getpid()) << 16);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", v);
    return buf;
}

// Flushes the folder's entries (the renames and removals in it) to disk.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Writes `text` to `path` and flushes it; errno on failure (the file is then removed).
int WriteFlushed(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = 0;
    size_t done = 0;
    while (!err && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            err = n < 0 ? errno : EIO;
        else
            done += static_cast<size_t>(n);
    }
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) ::unlink(path.c_str());
    return err;
}

// Reads a small file whole; errno on failure, EFBIG when it is too large for a manifest.
int ReadSmall(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return e;
    }
    if (st.st_size > kMaxManifestBytes) {
        ::close(fd);
        return EFBIG;
    }
    out.assign(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    int err = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            break;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    ::close(fd);
    return err;
}

// The names of a folder's entries that are not folders.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        struct stat st;
        if (::lstat(Join(folder, n).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) names.push_back(n);
    }
    ::closedir(dir);
    return names;
}

// Does the renames and removals of a committed manifest that are not done yet, then removes
// the manifest. The failing file and errno on failure (the manifest then stays).
bool Apply(const std::string& folder, const std::string& pdsg, const SaveManifest& m,
           std::string& failedFile, int& error) {
    for (const auto& [staged, target] : m.renames) {
        const std::string from = Join(folder, staged), to = Join(folder, target);
        // A staged file that is gone was renamed before the save was cut short.
        if (!Exists(from)) continue;
        if (::rename(from.c_str(), to.c_str()) != 0) {
            error = errno;
            failedFile = to;
            return false;
        }
    }
    for (const std::string& name : m.removals) {
        const std::string path = Join(folder, name);
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            error = errno;
            failedFile = path;
            return false;
        }
    }
    SyncFolder(folder);
    const std::string manifest = Join(folder, ManifestName(pdsg));
    if (::unlink(manifest.c_str()) != 0 && errno != ENOENT) {
        error = errno;
        failedFile = manifest;
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

bool ParseSaveManifest(std::string_view text, const std::string& pdsg, SaveManifest& out) {
    out = SaveManifest();
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos) return false;  // every line ends, the last included
        lines.push_back(text.substr(0, nl));
        text.remove_prefix(nl + 1);
    }
    if (lines.size() < 3 || lines.front() != kMagic || lines.back() != "end") return false;
    constexpr std::string_view kGeneration = "generation ", kRename = "rename ",
                               kRemove = "remove ";
    if (!lines[1].starts_with(kGeneration)) return false;
    out.generation = std::string(lines[1].substr(kGeneration.size()));
    if (!IsGeneration(out.generation)) return false;
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.starts_with(kRename)) {
            const std::string_view rest = line.substr(kRename.size());
            const size_t tab = rest.find('\t');
            if (tab == std::string_view::npos) return false;
            std::string staged(rest.substr(0, tab)), target(rest.substr(tab + 1));
            if (!IsPlainName(target) || staged != StagedName(pdsg, out.generation, target))
                return false;
            out.renames.emplace_back(std::move(staged), std::move(target));
        } else if (line.starts_with(kRemove)) {
            std::string target(line.substr(kRemove.size()));
            if (!IsPlainName(target)) return false;
            out.removals.push_back(std::move(target));
        } else {
            return false;
        }
    }
    return true;
}

std::string SaveManifestText(const SaveManifest& m) {
    std::string t = std::string(kMagic) + "\ngeneration " + m.generation + "\n";
    for (const auto& [staged, target] : m.renames) t += "rename " + staged + "\t" + target + "\n";
    for (const auto& name : m.removals) t += "remove " + name + "\n";
    return t + "end\n";
}

bool IsSaveLitter(std::string_view name, const std::string& pdsg) {
    const std::string own = ".~" + pdsg + "save";
    if (name == ManifestName(pdsg)) return false;  // a committed save, finished, not removed
    if (name.starts_with(own) || name.starts_with("." + own)) return true;
    // A file copy's private temporary file, and the descriptor's, left by a cut-short write.
    if (name.starts_with(".~m44copy-")) return true;
    return name.starts_with(".PROJECT.K4J.") && name.ends_with(".tmp");
}

SaveRecovery RecoverProjectSave(const std::string& folder, const std::string& pdsg) {
    SaveRecovery r;
    const std::string manifest = Join(folder, ManifestName(pdsg));
    if (Exists(manifest)) {
        std::string text;
        SaveManifest m;
        const int err = ReadSmall(manifest, text);
        if (err || !ParseSaveManifest(text, pdsg, m)) {
            // Neither finished nor undone: the files stay as they are for a person to look at.
            r.outcome = SaveRecovery::Failed;
            r.file = manifest;
            r.error = err;
            return r;
        }
        if (!Apply(folder, pdsg, m, r.file, r.error)) {
            r.outcome = SaveRecovery::Failed;
            return r;
        }
        r.outcome = SaveRecovery::Finished;
    }
    const std::string staged = StagedPrefix(pdsg), tempManifest = ManifestTempName(pdsg);
    bool undone = false;
    for (const std::string& name : FileNames(folder)) {
        if (!IsSaveLitter(name, pdsg)) continue;
        if (name.starts_with(staged) || name == tempManifest) undone = true;
        // Litter that cannot be removed (a read-only folder) harms nothing: it never stands
        // under a project file's name, and the next save tries again.
        ::unlink(Join(folder, name).c_str());
    }
    if (undone && r.outcome == SaveRecovery::Clean) r.outcome = SaveRecovery::Undone;
    if (undone) SyncFolder(folder);
    return r;
}

ProjectFileSave::ProjectFileSave(std::string folder, std::string pdsg)
    : folder_(std::move(folder)), pdsg_(std::move(pdsg)) {
    manifest_.generation = NewGeneration();
}

ProjectFileSave::~ProjectFileSave() {
    if (!committed_) Abandon();
}

std::string ProjectFileSave::Stage(const std::string& name) {
    if (!IsPlainName(name)) return {};
    const std::string staged = StagedName(pdsg_, manifest_.generation, name);
    if (!Staged(name)) manifest_.renames.emplace_back(staged, name);
    return Join(folder_, staged);
}

void ProjectFileSave::Remove(const std::string& name) {
    if (IsPlainName(name)) manifest_.removals.push_back(name);
}

bool ProjectFileSave::Staged(const std::string& name) const {
    for (const auto& r : manifest_.renames)
        if (r.second == name) return true;
    return false;
}

void ProjectFileSave::Abandon() {
    for (const auto& [staged, target] : manifest_.renames) {
        const std::string path = Join(folder_, staged);
        ::unlink(path.c_str());
        ::unlink((path + "-journal").c_str());
    }
    ::unlink(Join(folder_, ManifestTempName(pdsg_)).c_str());
    manifest_.renames.clear();
    manifest_.removals.clear();
}

bool ProjectFileSave::Commit() {
    if (committed_) return true;
    // Every staged file must be there: one missing would leave its target at the old save.
    for (const auto& [staged, target] : manifest_.renames) {
        if (!Exists(Join(folder_, staged))) {
            failedFile_ = Join(folder_, target);
            error_ = ENOENT;
            Abandon();
            return false;
        }
    }
    SyncFolder(folder_);
    const std::string temp = Join(folder_, ManifestTempName(pdsg_));
    const std::string manifest = Join(folder_, ManifestName(pdsg_));
    if (const int err = WriteFlushed(temp, SaveManifestText(manifest_)); err != 0) {
        failedFile_ = temp;
        error_ = err;
        Abandon();
        return false;
    }
    if (::rename(temp.c_str(), manifest.c_str()) != 0) {
        failedFile_ = manifest;
        error_ = errno;
        Abandon();
        return false;
    }
    // The save has happened: from here on it is finished, now or by the next recovery.
    committed_ = true;
    SyncFolder(folder_);
    Apply(folder_, pdsg_, manifest_, failedFile_, error_);
    return true;
}

}  // namespace m44::ps
