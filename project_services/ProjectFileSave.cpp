// The all-at-once project save: staged files, the manifest that commits them, and the
// recovery of a save that was cut short.
#include "project_services/ProjectFileSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/win/FileGuard.h"

namespace m44::ps {

namespace {

constexpr std::string_view kMagic = "M44 project save";
// A manifest names at most a few hundred files; anything much larger is not one.
constexpr off_t kMaxManifestBytes = 1 << 20;

std::string StagedPrefix(const std::string& pdsg) { return ".~" + pdsg + "save-"; }
std::string ManifestName(const std::string& pdsg) { return ".~" + pdsg + "save.manifest"; }
std::string ManifestTempName(const std::string& pdsg) { return ManifestName(pdsg) + ".tmp"; }
// The manifest of a committed save that is being undone.
std::string UndoName(const std::string& pdsg) { return ".~" + pdsg + "save.undo"; }
std::string StagedName(const std::string& pdsg, const std::string& generation,
                       const std::string& name) {
    return StagedPrefix(pdsg) + generation + "-" + name;
}
// The second name an old file keeps until the save that replaces it is finished.
std::string BackupName(const std::string& pdsg, const std::string& generation,
                       const std::string& name) {
    return StagedPrefix(pdsg) + generation + "=" + name;
}

bool IsBackupName(std::string_view name, const std::string& pdsg) {
    const std::string prefix = StagedPrefix(pdsg);
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    const size_t end = name.find_first_not_of("0123456789abcdef");
    return end != std::string_view::npos && end > 0 && name[end] == '=';
}

SaveFaultHook& FaultHook() {
    static SaveFaultHook hook;
    return hook;
}

// The error number a test injects at `step`, 0 for none.
int Fault(const char* step, const std::string& file) {
    const SaveFaultHook& hook = FaultHook();
    return hook ? hook(step, file) : 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The project folder as the user chose it: the guard opens it by its real path, so that a
// folder reached through a link of the user's own is saved in; what is inside it is never
// followed.
std::string RealFolder(const std::string& folder) {
    char buf[PATH_MAX];
    return ::realpath(folder.c_str(), buf) ? std::string(buf) : folder;
}

// The proof for a file a manifest names: its rows, the manifest read whole and checked
// against the save's own staged names and generation first. The guard finds the name there.
// The list is the manifest's, headed by the manifest itself: the record and what it names,
// never a list the caller made of one target's name.
win::WriteProof ByManifest(const std::string& pdsg, const SaveManifest& m) {
    std::vector<std::string> names = {ManifestName(pdsg)};
    names.insert(names.end(), m.removals.begin(), m.removals.end());
    for (const auto& [staged, target] : m.renames) {
        names.push_back(staged);
        names.push_back(target);
    }
    for (const std::string& old : m.old) names.push_back(BackupName(pdsg, m.generation, old));
    return win::WriteProof::ListedIn("the manifest of save " + m.generation + " of " + pdsg, names);
}

// The proof for the save's manifests once they have been read whole and followed (their
// generation and names checked): names only a save of this program gives. A file under such a
// name that is no whole record is never followed, nor removed.
win::WriteProof ByOwnName(const std::string& pdsg) {
    return win::WriteProof::ListedIn("a save's own records", {ManifestName(pdsg), UndoName(pdsg)});
}

// Removes `name` of the folder through the guard; errno on failure (0 when done or gone).
int RemoveIn(win::GuardedFolder& dir, const std::string& name, const win::WriteProof& proof) {
    const win::GuardResult r = dir.Remove(name, proof);
    return r.done ? 0 : (r.error ? r.error : EPERM);
}

// Renames `from` over `to` through the guard; errno on failure.
int ReplaceIn(win::GuardedFolder& dir, const std::string& from, const std::string& to,
              const win::WriteProof& proof) {
    const win::GuardResult r = dir.Replace(from, to, proof);
    return r.done ? 0 : (r.error ? r.error : EPERM);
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

// Whether `name` is one a save of `pdsg` gives a file: a staged file or an old file's second
// name (the save's prefix, its generation, "-" or "=", and the file's own plain name). A
// user's file that only begins as they do is none.
bool IsSaveFileName(std::string_view name, const std::string& pdsg) {
    const std::string prefix = StagedPrefix(pdsg);
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    const size_t end = name.find_first_not_of("0123456789abcdef");
    return end != std::string_view::npos && IsGeneration(name.substr(0, end)) &&
           (name[end] == '-' || name[end] == '=') && IsPlainName(name.substr(end + 1));
}

// Whether the folder holds a file of a save of `pdsg` under way: a staged file (or the staged
// writer's copy of one) or an old file's second name. Without one, every file of the folder
// is of one save, whatever a record beside them that cannot be read would say.
bool HoldsSaveUnderWay(const std::string& folder, const std::string& pdsg) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return true;  // nothing can be told: taken as under way
    bool found = false;
    while (dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        // The writer's copy: ".~", the name it stages, "-" and six letters or digits.
        if (IsSaveFileName(name, pdsg) || (win::IsStagedName(name) && name.size() > 9 &&
                                           IsSaveFileName(name.substr(2, name.size() - 9), pdsg))) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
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

// Flushes the folder's entries (the renames and removals in it) to disk; errno on failure
// (a disk that reports a write error: what was renamed may not be there after a power cut).
int SyncFolder(const std::string& folder) {
    if (const int e = Fault("sync", folder)) return e;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    // A file system that cannot flush a folder (EINVAL) keeps its entries as written.
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
    ::close(fd);
    return err;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Writes `text` to `path` (a name `journal` recorded) and flushes it; errno on failure (the
// file is then removed).
int WriteFlushed(const std::string& path, const std::string& text,
                 const win::StageJournal& journal) {
    if (const int e = Fault("manifest", path)) return e;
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
    if (err) (void)win::GuardedRemove(path, win::WriteProof::NotedIn(journal));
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

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

// A step that failed: the file and errno.
bool Failure(std::string& failedFile, int& error, const std::string& file, int err) {
    failedFile = file;
    error = err;
    return false;
}

// Does the renames and removals of a committed manifest that are not done yet, drops the old
// files' second names, then removes the manifest. The failing file and errno on failure (the
// manifest then stays).
bool Apply(const std::string& folder, const std::string& pdsg, const SaveManifest& m,
           std::string& failedFile, int& error) {
    win::GuardedFolder dir(RealFolder(folder));
    for (const auto& [staged, target] : m.renames) {
        const std::string from = Join(folder, staged), to = Join(folder, target);
        // A staged file that is gone was renamed before the save was cut short.
        if (!Exists(from)) continue;
        if (const int e = Fault("rename", to)) return Failure(failedFile, error, to, e);
        if (const int e = ReplaceIn(dir, staged, target, ByManifest(pdsg, m)))
            return Failure(failedFile, error, to, e);
    }
    for (const std::string& name : m.removals) {
        const std::string path = Join(folder, name);
        if (const int e = Fault("remove", path)) return Failure(failedFile, error, path, e);
        if (const int e = RemoveIn(dir, name, ByManifest(pdsg, m)))
            return Failure(failedFile, error, path, e);
    }
    if (const int e = SyncFolder(folder)) return Failure(failedFile, error, folder, e);
    const std::string manifest = Join(folder, ManifestName(pdsg));
    if (const int e = Fault("unlink", manifest)) return Failure(failedFile, error, manifest, e);
    if (const int e = RemoveIn(dir, ManifestName(pdsg), ByOwnName(pdsg)))
        return Failure(failedFile, error, manifest, e);
    // A manifest whose removal is lost is followed again at the next look, which changes
    // nothing: the save is whole either way.
    (void)SyncFolder(folder);
    // The save is whole on disk: the old files are not needed any more. A second name that
    // stays is removed with the litter of the next look at the folder.
    for (const std::string& name : m.old)
        (void)RemoveIn(dir, BackupName(pdsg, m.generation, name), ByManifest(pdsg, m));
    return true;
}

// Puts every old file of an undoable manifest back under its own name and removes what the
// save added, then removes the undo manifest. Every step can be repeated after a kill.
bool Undo(const std::string& folder, const std::string& pdsg, const SaveManifest& m,
          std::string& failedFile, int& error) {
    win::GuardedFolder dir(RealFolder(folder));
    auto restore = [&](const std::string& name) {
        const std::string path = Join(folder, name);
        const std::string backupName = BackupName(pdsg, m.generation, name);
        if (!Exists(Join(folder, backupName))) return true;  // put back before a kill
        if (const int e = Fault("restore", path)) return Failure(failedFile, error, path, e);
        // Over a name that still is the old file this does nothing, and the second name
        // stays: it goes below.
        if (const int e = ReplaceIn(dir, backupName, name, ByManifest(pdsg, m)))
            return Failure(failedFile, error, path, e);
        (void)RemoveIn(dir, backupName, ByManifest(pdsg, m));
        return true;
    };
    for (const auto& [staged, target] : m.renames) {
        const std::string from = Join(folder, staged), to = Join(folder, target);
        if (const int e = RemoveIn(dir, staged, ByManifest(pdsg, m)))
            return Failure(failedFile, error, from, e);
        if (Contains(m.old, target)) {
            if (!restore(target)) return false;
        } else {
            // A file the save added.
            if (const int e = Fault("unlink", to)) return Failure(failedFile, error, to, e);
            if (const int e = RemoveIn(dir, target, ByManifest(pdsg, m)))
                return Failure(failedFile, error, to, e);
        }
    }
    for (const std::string& name : m.removals)
        if (Contains(m.old, name) && !restore(name)) return false;
    if (const int e = SyncFolder(folder)) return Failure(failedFile, error, folder, e);
    const std::string undo = Join(folder, UndoName(pdsg));
    if (const int e = Fault("unlink", undo)) return Failure(failedFile, error, undo, e);
    if (const int e = RemoveIn(dir, UndoName(pdsg), ByOwnName(pdsg)))
        return Failure(failedFile, error, undo, e);
    (void)SyncFolder(folder);
    return true;
}

// Turns the committed manifest into an undo manifest: from here on the next look at the
// folder undoes the save rather than finishing it.
bool StartUndo(const std::string& folder, const std::string& pdsg, std::string& failedFile,
               int& error) {
    const std::string manifest = Join(folder, ManifestName(pdsg));
    if (const int e = Fault("undo", manifest)) return Failure(failedFile, error, manifest, e);
    win::GuardedFolder dir(RealFolder(folder));
    if (const int e = ReplaceIn(dir, ManifestName(pdsg), UndoName(pdsg), ByOwnName(pdsg)))
        return Failure(failedFile, error, manifest, e);
    if (const int e = SyncFolder(folder)) return Failure(failedFile, error, folder, e);
    return true;
}

// Reads the manifest at `path`; False with the reason in `r` when it cannot be followed.
bool ReadManifest(const std::string& path, const std::string& pdsg, const RecoveryRules& rules,
                  SaveManifest& m, SaveRecovery& r) {
    std::string text;
    const int err = ReadSmall(path, text);
    if (err || !ParseSaveManifest(text, pdsg, m)) {
        r.outcome = SaveRecovery::Failed;
        r.file = path;
        r.error = err;
        return false;
    }
    const ProjectFileRule& ours = rules.ours;
    // A removal of a file that every save writes (the project's database, its descriptor,
    // the index) was not written by a save: nothing of such a manifest is followed.
    for (const std::string& name : m.removals)
        if (rules.removable && !rules.removable(name)) {
            r.outcome = SaveRecovery::Failed;
            r.file = path;
            r.foreign = true;
            return false;
        }
    if (!ours) return true;
    auto foreign = [&](const std::string& name) {
        if (ours(name)) return false;
        r.outcome = SaveRecovery::Failed;
        r.file = path;
        r.foreign = true;
        return true;
    };
    for (const auto& [staged, target] : m.renames)
        if (foreign(target)) return false;
    for (const std::string& name : m.removals)
        if (foreign(name)) return false;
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
                               kRemove = "remove ", kOld = "old ";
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
        } else if (line == "undoable") {
            out.undoable = true;
        } else if (line.starts_with(kOld)) {
            std::string name(line.substr(kOld.size()));
            bool named = Contains(out.removals, name);
            for (const auto& r : out.renames) named = named || r.second == name;
            // Only a file the save replaces or removes has an old content to keep.
            if (!named) return false;
            out.old.push_back(std::move(name));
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
    if (m.undoable) t += "undoable\n";
    for (const auto& name : m.old) t += "old " + name + "\n";
    return t + "end\n";
}

std::string SaveAsMarkerName(const std::string& pdsg) { return ".~" + pdsg + "-saveas"; }

bool SweepSaveLitter(win::GuardedFolder& dir, const std::string& pdsg) {
    const std::string staged = StagedPrefix(pdsg), tempManifest = ManifestTempName(pdsg);
    bool undone = false;
    // Litter that cannot be removed (a read-only folder) harms nothing: it never stands
    // under a project file's name, and the next look tries again.
    for (const std::string& name : dir.SweepJournals().removed) {
        // An old file's second name left after its save was finished says nothing undone.
        // The staged writer's copy of a staged file is a save cut short as much as the
        // staged file itself.
        if ((name.starts_with(staged) && !IsBackupName(name, pdsg)) || name == tempManifest ||
            (win::IsStagedName(name) && std::string_view(name).substr(2).starts_with(staged)))
            undone = true;
    }
    // The marker of a Save As stopped before it took it out goes with the journal that Save As
    // kept (it names the marker): a file under the marker's name that no journal names is
    // the user's, whatever it holds.
    return undone;
}

void SetSaveFaultHook(SaveFaultHook hook) { FaultHook() = std::move(hook); }

SaveRecovery RecoverProjectSave(const std::string& folder, const std::string& pdsg,
                                const ProjectFileRule& ours) {
    RecoveryRules rules;
    rules.ours = ours;
    return RecoverProjectSave(folder, pdsg, rules);
}

SaveRecovery RecoverProjectSave(const std::string& folder, const std::string& pdsg,
                                const RecoveryRules& rules) {
    SaveRecovery r;
    // A save being undone when it was cut short: the undo is finished.
    const std::string undo = Join(folder, UndoName(pdsg));
    // A file under a record's name that is no whole record (a line of text, a record cut
    // short by a crash on a file system that does not keep the order of writes) is judged by
    // what the folder holds: with no file of a save under way, every file is of one save, and
    // the file is left as it is.
    if (Exists(undo)) {
        SaveManifest m;
        const bool read = ReadManifest(undo, pdsg, rules, m, r);
        if (!read && !r.foreign && !HoldsSaveUnderWay(folder, pdsg)) {
            r = SaveRecovery();
        } else if (!read) {
            r.mixed = !r.foreign;  // some old files may be back already
            return r;
        } else if (!Undo(folder, pdsg, m, r.file, r.error)) {
            r.outcome = SaveRecovery::Failed;
            r.mixed = true;
            return r;
        } else {
            r.outcome = SaveRecovery::Undone;
        }
    }
    const std::string manifest = Join(folder, ManifestName(pdsg));
    if (Exists(manifest)) {
        SaveManifest m;
        const SaveRecovery before = r;
        const bool read = ReadManifest(manifest, pdsg, rules, m, r);
        std::string file;
        int error = 0;
        if (!read && !r.foreign && !HoldsSaveUnderWay(folder, pdsg)) {
            r = before;
        } else if (!read) {
            // Neither finished nor undone: the files stay as they are for a person to look at.
            return r;
        } else if (Apply(folder, pdsg, m, file, error)) {
            r.outcome = SaveRecovery::Finished;
        } else if (m.undoable && StartUndo(folder, pdsg, file, error) &&
                   Undo(folder, pdsg, m, file, error)) {
            // A save that cannot be finished here is taken back whole.
            r.outcome = SaveRecovery::Undone;
        } else {
            r.outcome = SaveRecovery::Failed;
            r.file = file;
            r.error = error;
            r.mixed = true;
            return r;
        }
    }
    win::GuardedFolder dir(RealFolder(folder));
    const bool undone = SweepSaveLitter(dir, pdsg);
    if (undone && r.outcome == SaveRecovery::Clean) r.outcome = SaveRecovery::Undone;
    if (undone) (void)SyncFolder(folder);
    return r;
}

ProjectFileSave::ProjectFileSave(std::string folder, std::string pdsg)
    : folder_(std::move(folder)),
      pdsg_(std::move(pdsg)),
      dir_(RealFolder(folder_)),
      journal_(dir_) {
    manifest_.generation = NewGeneration();
}

ProjectFileSave::~ProjectFileSave() {
    if (!committed_) Abandon();
}

std::string ProjectFileSave::Stage(const std::string& name) {
    if (!IsPlainName(name)) return {};
    const std::string staged = StagedName(pdsg_, manifest_.generation, name);
    if (!Staged(name)) {
        // Recorded before the writer makes it: only then is what a kill leaves the save's.
        if (const int e = journal_.Note(staged)) {
            failedFile_ = Join(folder_, staged);
            error_ = e;
            return {};
        }
        manifest_.renames.emplace_back(staged, name);
    }
    return Join(folder_, staged);
}

bool ProjectFileSave::Stage(const std::vector<std::string>& names) {
    std::vector<std::string> rows, added;
    for (const std::string& name : names)
        if (IsPlainName(name) && !Staged(name) &&
            std::find(added.begin(), added.end(), name) == added.end()) {
            rows.push_back(StagedName(pdsg_, manifest_.generation, name));
            added.push_back(name);
        }
    if (const int e = journal_.Note(rows)) {
        failedFile_ = Join(folder_, added.front());
        error_ = e;
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i) manifest_.renames.emplace_back(rows[i], added[i]);
    return true;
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
    win::GuardedFolder dir(RealFolder(folder_));
    const win::WriteProof noted = win::WriteProof::NotedIn(journal_);
    for (const auto& [staged, target] : manifest_.renames) {
        (void)RemoveIn(dir, staged, noted);
        (void)RemoveIn(dir, staged + "-journal", noted);
        (void)RemoveIn(dir, BackupName(pdsg_, manifest_.generation, target), noted);
    }
    for (const std::string& name : manifest_.removals)
        (void)RemoveIn(dir, BackupName(pdsg_, manifest_.generation, name), noted);
    (void)RemoveIn(dir, ManifestTempName(pdsg_), noted);
    journal_.Settle();
    manifest_.renames.clear();
    manifest_.removals.clear();
    manifest_.old.clear();
}

bool ProjectFileSave::Commit() {
    if (committed_) return true;
    unfinished_ = false;
    auto fail = [&](const std::string& file, int err) {
        failedFile_ = file;
        error_ = err;
        Abandon();
        return false;
    };
    // Every staged file must be there: one missing would leave its target at the old save.
    for (const auto& [staged, target] : manifest_.renames)
        if (!Exists(Join(folder_, staged))) return fail(Join(folder_, target), ENOENT);
    // A folder under a target's name would refuse the rename after the commit point, and a
    // link there is never replaced by a plain file (it leads to someone else's file): the
    // save is refused before anything is changed.
    win::GuardedFolder dir(RealFolder(folder_));
    if (!dir.IsOpen()) return fail(folder_, ENOTDIR);
    for (const auto& [staged, target] : manifest_.renames) {
        const char kind = dir.KindOf(target);
        if (kind != 0 && kind != 'f')
            return fail(Join(folder_, target), kind == 'l' ? ELOOP : EISDIR);
    }
    for (const std::string& name : manifest_.removals) {
        const char kind = dir.KindOf(name);
        if (kind != 0 && kind != 'f')
            return fail(Join(folder_, name), kind == 'l' ? ELOOP : EISDIR);
    }
    // The save's records take names of their own; the look at the folder before the save
    // finished or took back any record of a save, so what stands under one now is no record
    // of this program's (a file of the user's): it is never replaced, and the save is refused
    // before anything is changed.
    for (const std::string& record : {ManifestName(pdsg_), UndoName(pdsg_)})
        if (dir.KindOf(record) != 0) return fail(Join(folder_, record), EEXIST);
    // Every file that the save replaces or removes keeps a second name until the save is
    // whole, so that the save can be undone after its commit. A file system without hard
    // links saves as before, only forward.
    std::vector<std::string> touched;
    for (const auto& r : manifest_.renames) touched.push_back(r.second);
    for (const std::string& name : manifest_.removals) touched.push_back(name);
    manifest_.old.clear();
    manifest_.undoable = true;
    for (const std::string& name : touched)
        if (Exists(Join(folder_, name)) && !Contains(manifest_.old, name))
            manifest_.old.push_back(name);
    // The second names are recorded all at once before the first is made.
    std::vector<std::string> backups;
    for (const std::string& name : manifest_.old)
        backups.push_back(BackupName(pdsg_, manifest_.generation, name));
    if (const int err = journal_.Note(backups))
        return fail(Join(folder_, manifest_.old.front()), err);
    for (const std::string& name : manifest_.old) {
        if (!manifest_.undoable) break;
        const std::string path = Join(folder_, name);
        const std::string backup = Join(folder_, BackupName(pdsg_, manifest_.generation, name));
        int err = Fault("link", path);
        if (!err && ::link(path.c_str(), backup.c_str()) != 0) err = errno;
        if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK)
            manifest_.undoable = false;
        else if (err)
            return fail(path, err);
    }
    if (const int err = SyncFolder(folder_)) return fail(folder_, err);
    const std::string temp = Join(folder_, ManifestTempName(pdsg_));
    const std::string manifest = Join(folder_, ManifestName(pdsg_));
    if (const int err = journal_.Note(ManifestTempName(pdsg_)); err != 0) return fail(temp, err);
    if (const int err = WriteFlushed(temp, SaveManifestText(manifest_), journal_); err != 0)
        return fail(temp, err);
    int err = Fault("commit", manifest);
    if (!err) {
        const win::GuardResult placed = dir.Place(ManifestTempName(pdsg_), ManifestName(pdsg_),
                                                  win::WriteProof::NotedIn(journal_));
        err = placed.done ? 0 : (placed.error ? placed.error : EPERM);
    }
    if (err) return fail(manifest, err);
    // The save has happened: from here on it is finished, or, when that fails, undone.
    committed_ = true;
    if (const int e = SyncFolder(folder_)) {
        failedFile_ = folder_;
        error_ = e;
    } else if (Apply(folder_, pdsg_, manifest_, failedFile_, error_)) {
        journal_.Settle();
        return true;
    }
    std::string file;
    int undoError = 0;
    if (!manifest_.undoable || !StartUndo(folder_, pdsg_, file, undoError) ||
        !Undo(folder_, pdsg_, manifest_, file, undoError)) {
        unfinished_ = true;
        // The next look at the folder finishes or undoes it, and sweeps what it names.
        journal_.Keep();
    } else {
        journal_.Settle();  // undone whole: nothing the journal names is left
    }
    return false;
}

}  // namespace m44::ps
