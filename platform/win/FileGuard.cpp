// The one gate for removing and replacing files: plain files of one folder, proven ours.
#include "platform/win/FileGuard.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "platform/win/Wildcard.h"

namespace m44::win {

namespace {

// A file read for a token or a comparison is never larger than this: the records that carry
// tokens are small, and a deterministic file of the installation is a few megabytes.
constexpr off_t kMaxProofBytes = 64 << 20;

GuardRefusalHook& Hook() {
    static GuardRefusalHook hook;
    return hook;
}

FileStamp StampFrom(const struct stat& st) {
    FileStamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.mtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    s.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return s;
}

// Reads the plain file `name` of the folder `dirfd` whole (at most kMaxProofBytes); errno.
int ReadAt(int dirfd, const std::string& name, std::string& out) {
    const int fd = ::openat(dirfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = EISDIR;
    else if (st.st_size > kMaxProofBytes)
        err = EFBIG;
    out.clear();
    char buf[1 << 16];
    while (!err) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (static_cast<off_t>(out.size()) > kMaxProofBytes) err = EFBIG;
    }
    ::close(fd);
    return err;
}

std::pair<std::string, std::string> Split(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

WriteProof WriteProof::SameBytes(std::string bytes) { return {Bytes, std::move(bytes)}; }
WriteProof WriteProof::HoldsToken(std::string token) { return {Token, std::move(token)}; }
WriteProof WriteProof::SameFile(FileStamp stamp) {
    WriteProof p(Stamp, {});
    p.stamp_ = stamp;
    return p;
}
WriteProof WriteProof::MadeHere(FileStamp made) {
    WriteProof p(Made, {});
    p.stamp_ = made;
    return p;
}
WriteProof WriteProof::ListedIn(std::string record, std::vector<std::string> names) {
    WriteProof p(Listed, std::move(record));
    p.names_ = std::move(names);
    return p;
}
WriteProof WriteProof::NotedIn(const StageJournal& journal) {
    WriteProof p(Noted, "the journal of the write that made it");
    p.names_ = journal.rows_;
    return p;
}

namespace {
// The files a database engine makes beside a database it writes: its journals and its lock
// file. A staged database's are the write's as much as the staged file itself.
constexpr const char* kCompanions[] = {"", "-journal", "-wal", "-shm", ".ldb"};

// A name a journal row stands for: the row itself, or a database's companion of it.
bool JournalRowNames(const std::string& row, const std::string& name) {
    if (!name.starts_with(row)) return false;
    const std::string_view rest = std::string_view(name).substr(row.size());
    return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                       [&](const char* c) { return rest == c; });
}
}  // namespace

namespace {
// A pattern every name of a kind matches ("*", "*.*", "*.RTF", "?*.DAT"): it says nothing of
// whose a file is, so no record's list proves a file by it.
bool IsCatchAll(const std::string& pattern) {
    const size_t dot = pattern.find_last_of('.');
    const std::string_view stem = std::string_view(pattern).substr(0, dot);
    return stem.find('*') != std::string_view::npos &&
           stem.find_first_not_of("*?") == std::string_view::npos;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether `names` is a list made of `name` itself: the caller wrote the target's own name
// down, which proves nothing of the file under it.
bool OnlyItsOwnName(const std::vector<std::string>& names, const std::string& name) {
    bool any = false;
    for (const std::string& n : names) {
        if (n.empty()) continue;
        if (!SameName(n, name)) return false;
        any = true;
    }
    return any;
}
}  // namespace

bool WriteProof::Names(const std::string& name) const {
    if (kind_ == Noted)
        return std::any_of(names_.begin(), names_.end(),
                           [&](const std::string& row) { return JournalRowNames(row, name); });
    if (kind_ != Listed || name.empty() || OnlyItsOwnName(names_, name)) return false;
    // A hidden name is one of the program's own only by a hidden name of the record: the
    // data-file patterns never reach a dotted name.
    for (const std::string& n : names_)
        if (!n.empty() && !IsCatchAll(n) && (name[0] != '.' || n[0] == '.') &&
            MatchesWildcard(name, n))
            return true;
    return false;
}

bool IsStagedName(std::string_view name) {
    // The copy of earlier versions staged under ".~m44copy-" and six letters or digits.
    if (name.size() == 16 && name.starts_with(".~m44copy-"))
        return std::all_of(name.begin() + 10, name.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
    // ".~" + a name + "-" + six small letters or digits.
    if (name.size() < 2 + 1 + 1 + 6 || !name.starts_with(".~") || name[name.size() - 7] != '-')
        return false;
    for (char c : name.substr(name.size() - 6))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void SetGuardRefusalHook(GuardRefusalHook hook) { Hook() = std::move(hook); }

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

GuardedFolder::GuardedFolder(const std::string& folder, FolderIs whose) : folder_(folder) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    real_ = folder_;
    // A named folder is resolved once, by opening it: from here on the descriptor is the
    // folder, whatever its name leads to later.
    fd_ = ::open(folder_.c_str(),
                 O_RDONLY | O_DIRECTORY | O_CLOEXEC | (whose == FolderIs::Own ? O_NOFOLLOW : 0));
    if (fd_ >= 0) {
        char buf[PATH_MAX];
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const ssize_t n = ::readlink(self.c_str(), buf, sizeof buf);
        if (n > 0 && static_cast<size_t>(n) < sizeof buf)
            real_.assign(buf, static_cast<size_t>(n));
        else if (::realpath(folder_.c_str(), buf))
            real_ = buf;
        return;
    }
    const int e = errno;
    struct stat st;
    if (whose == FolderIs::Own &&
        (e == ELOOP || (::lstat(folder_.c_str(), &st) == 0 && S_ISLNK(st.st_mode))))
        message_ = folder_ + " is a link to another folder: nothing in it was removed or replaced.";
    else if (e == ENOTDIR)
        message_ = folder_ + " is not a folder: nothing was removed or replaced.";
    else
        message_ = folder_ + " could not be opened (" + std::strerror(e) +
                   "): nothing in it was removed or replaced.";
}

std::string GuardedFolder::Where() const {
    char buf[PATH_MAX];
    const std::string named = ::realpath(folder_.c_str(), buf) ? std::string(buf) : folder_;
    return named == folder_ && real_ == folder_ ? folder_ : folder_ + " (a link to " + real_ + ")";
}

GuardedFolder::~GuardedFolder() {
    if (fd_ >= 0) ::close(fd_);
}

char GuardedFolder::KindOf(const std::string& name) const {
    if (fd_ < 0 || !IsPlainFileName(name)) return 'o';
    struct stat st;
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : 'o';
    if (S_ISREG(st.st_mode)) return 'f';
    if (S_ISLNK(st.st_mode)) return 'l';
    if (S_ISDIR(st.st_mode)) return 'd';
    return 'o';
}

std::optional<FileStamp> GuardedFolder::StampOf(const std::string& name) const {
    if (fd_ < 0 || !IsPlainFileName(name)) return std::nullopt;
    struct stat st;
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return StampFrom(st);
}

int GuardedFolder::ReadFile(const std::string& name, std::string& out) const {
    out.clear();
    if (fd_ < 0) return EBADF;
    if (!IsPlainFileName(name)) return EINVAL;
    return ReadAt(fd_, name, out);
}

int GuardedFolder::Sync() const {
    if (fd_ < 0) return EBADF;
    return ::fsync(fd_) != 0 && errno != EINVAL ? errno : 0;
}

GuardResult GuardedFolder::Refuse(const std::string& name, int error,
                                  const std::string& why) const {
    GuardResult r;
    r.error = error;
    r.path = folder_ + "/" + name;
    r.message = fd_ < 0 ? message_ : r.path + " was left as it is: " + why;
    if (const GuardRefusalHook& hook = Hook()) hook(r);
    return r;
}

std::string GuardedFolder::Check(const std::string& name, const WriteProof& proof) const {
    switch (proof.kind()) {
        case WriteProof::Listed:
            if (OnlyItsOwnName(proof.names(), name))
                return "the only record that names it is its own name, which proves nothing.";
            [[fallthrough]];
        case WriteProof::Noted:
            return proof.Names(name) ? ""
                                     : "it is not among the files " +
                                           (proof.text().empty() ? std::string("of this program")
                                                                 : proof.text()) +
                                           " names.";
        case WriteProof::Stamp: {
            const auto s = StampOf(name);
            return s && *s == proof.stamp() ? ""
                                            : "it is not the file this program wrote there "
                                              "(it was changed or replaced since).";
        }
        case WriteProof::Made: {
            const auto s = StampOf(name);
            return s && s->device == proof.stamp().device && s->inode == proof.stamp().inode
                       ? ""
                       : "it is not the file this program made there (it was replaced since).";
        }
        case WriteProof::Bytes:
        case WriteProof::Token: {
            std::string bytes;
            if (const int e = ReadAt(fd_, name, bytes))
                return std::string("it could not be read to show it is this program's (") +
                       std::strerror(e) + ").";
            if (proof.kind() == WriteProof::Bytes)
                return bytes == proof.text() ? ""
                                             : "it is not the file this program wrote (its "
                                               "content was changed).";
            return !proof.text().empty() && bytes.find(proof.text()) != std::string::npos
                       ? ""
                       : "it does not carry the mark of the operation of this program that "
                         "would remove it.";
        }
    }
    return "no proof.";
}

GuardResult GuardedFolder::Remove(const std::string& name, const WriteProof& proof) {
    if (fd_ < 0) return Refuse(name, ENOENT, message_);
    if (!IsPlainFileName(name)) return Refuse(name, EINVAL, "its name leads out of the folder.");
    switch (KindOf(name)) {
        case 0: {
            GuardResult r;
            r.done = true;
            r.path = folder_ + "/" + name;
            return r;
        }
        case 'f':
            break;
        case 'l':
            return Refuse(name, ELOOP, "it is a link, not a file this program wrote.");
        case 'd':
            return Refuse(name, EISDIR, "it is a folder, not a file this program wrote.");
        default:
            return Refuse(name, EPERM, "it is not a plain file.");
    }
    if (const std::string why = Check(name, proof); !why.empty()) return Refuse(name, EPERM, why);
    GuardResult r;
    r.path = folder_ + "/" + name;
    if (::unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT) {
        r.error = errno;
        r.message = r.path + " could not be removed: " + std::strerror(r.error) + ".";
        return r;
    }
    r.done = true;
    return r;
}

GuardResult GuardedFolder::Replace(const std::string& from, const std::string& to,
                                   const WriteProof& proof) {
    return Move(*this, from, to, proof, true);
}

GuardResult GuardedFolder::Place(const std::string& from, const std::string& to,
                                 const WriteProof& proof) {
    return Move(*this, from, to, proof, false);
}

GuardResult GuardedFolder::MoveIn(GuardedFolder& source, const std::string& name,
                                  const WriteProof& proof) {
    return Move(source, name, name, proof, true);
}

GuardResult GuardedFolder::Move(const GuardedFolder& source, const std::string& from,
                                const std::string& to, const WriteProof& proof, bool replace) {
    if (fd_ < 0) return Refuse(to, ENOENT, message_);
    if (source.fd_ < 0) return source.Refuse(from, ENOENT, source.message_);
    if (!IsPlainFileName(from) || !IsPlainFileName(to))
        return Refuse(to, EINVAL, "its name leads out of the folder.");
    switch (KindOf(to)) {
        case 0:
            break;
        case 'f':
            if (!replace) return Refuse(to, EEXIST, "a file already stands under its name.");
            break;
        case 'l':
            return Refuse(to, ELOOP,
                          "it is a link: it is never replaced by a file of this program.");
        case 'd':
            return Refuse(to, EISDIR, "it is a folder: it is never replaced by a file.");
        default:
            return Refuse(to, EPERM, "it is not a plain file.");
    }
    switch (source.KindOf(from)) {
        case 'f':
            break;
        case 0:
            return source.Refuse(from, ENOENT, "it is not there.");
        case 'l':
            return source.Refuse(from, ELOOP, "it is a link, not a file this program wrote.");
        default:
            return source.Refuse(from, EISDIR, "it is not a plain file.");
    }
    if (const std::string why = source.Check(from, proof); !why.empty())
        return source.Refuse(from, EPERM, why);
    // A record's list proves a rename over a file only when it names the file replaced as
    // well: the rename proves the file moved, not the one it takes the place of.
    if (proof.kind() == WriteProof::Listed && KindOf(to) == 'f' && !proof.Names(to))
        return Refuse(to, EPERM, "it is not among the files " + proof.text() + " names.");
    GuardResult r;
    r.path = folder_ + "/" + to;
    int rc = 0;
    if (replace) {
        rc = ::renameat(source.fd_, from.c_str(), fd_, to.c_str());
    } else {
        rc = ::renameat2(source.fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // No no-replace rename on this file system: a hard link refuses to replace too.
            rc = ::linkat(source.fd_, from.c_str(), fd_, to.c_str(), 0);
            if (rc == 0) ::unlinkat(source.fd_, from.c_str(), 0);
        }
    }
    if (rc != 0) {
        r.error = errno;
        r.message =
            r.path + (r.error == EEXIST
                          ? " was left as it is: a file already stands "
                            "under its name."
                          : " could not be replaced: " + std::string(std::strerror(r.error)) + ".");
        return r;
    }
    r.done = true;
    return r;
}

std::vector<GuardResult> GuardedFolder::Sweep(
    const std::function<std::optional<WriteProof>(const std::string& name)>& proofFor) {
    std::vector<GuardResult> refused;
    if (fd_ < 0) {
        refused.push_back(Refuse("", ENOENT, message_));
        return refused;
    }
    std::vector<std::string> names;
    if (const int dup = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); dup >= 0) {
        if (DIR* dir = ::fdopendir(dup)) {
            while (dirent* e = ::readdir(dir)) {
                const std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            ::closedir(dir);
        } else {
            ::close(dup);
        }
    }
    for (const std::string& n : names) {
        const std::optional<WriteProof> proof = proofFor(n);
        if (!proof) continue;
        GuardResult r = Remove(n, *proof);
        if (!r.done) refused.push_back(std::move(r));
    }
    return refused;
}

std::vector<GuardResult> GuardedFolder::SweepOwn(const WriteProof& listed) {
    std::vector<GuardResult> refused = SweepJournals().refused;
    std::vector<GuardResult> more =
        Sweep([&](const std::string& name) -> std::optional<WriteProof> {
            if (listed.Names(name)) return listed;
            return std::nullopt;
        });
    refused.insert(refused.end(), more.begin(), more.end());
    return refused;
}

GuardResult GuardedRemove(const std::string& path, const WriteProof& proof) {
    const auto [folder, name] = Split(path);
    GuardedFolder f(folder);
    return f.Remove(name, proof);
}

GuardResult GuardedReplace(const std::string& from, const std::string& to,
                           const WriteProof& proof) {
    const auto [folder, fromName] = Split(from);
    const auto [toFolder, toName] = Split(to);
    GuardedFolder f(folder);
    if (toFolder != folder) {
        GuardResult r;
        r.error = EXDEV;
        r.path = to;
        r.message = to + " was left as it is: a file is replaced only from its own folder.";
        if (const GuardRefusalHook& hook = Hook()) hook(r);
        return r;
    }
    return f.Replace(fromName, toName, proof);
}

namespace {
// Removes everything inside the folder open at `fd`, never following a link; errno of the
// first failure (the rest is still removed).
int EmptyFolderAt(int fd) {
    const int dup = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dup < 0) return errno;
    DIR* dir = ::fdopendir(dup);
    if (!dir) {
        ::close(dup);
        return errno;
    }
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(dir);
    int err = 0;
    for (const std::string& n : names) {
        struct stat st;
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            const int sub =
                ::openat(fd, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                if (const int e = EmptyFolderAt(sub); e && !err) err = e;
                ::close(sub);
            }
            if (::unlinkat(fd, n.c_str(), AT_REMOVEDIR) != 0 && !err) err = errno;
        } else if (::unlinkat(fd, n.c_str(), 0) != 0 && errno != ENOENT && !err) {
            err = errno;
        }
    }
    return err;
}
}  // namespace

GuardResult RemoveOwnFolder(const std::string& path, const WriteProof& proof) {
    GuardResult r;
    r.path = path;
    auto refuse = [&](int error, const std::string& why) {
        r.error = error;
        r.message = path + " was left as it is: " + why;
        if (const GuardRefusalHook& hook = Hook()) hook(r);
        return r;
    };
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The record of the folder's making (its device and inode, taken as mkdtemp made it)
    // proves the very folder whatever it is called; a record's list proves it by its name
    // among others (a list of its own name alone proves nothing).
    const bool made = proof.kind() == WriteProof::Made;
    if (!made && (proof.kind() != WriteProof::Listed || !proof.Names(Split(folder).second)))
        return refuse(EPERM, "no record of this program made before it shows it its own folder.");
    if (folder.empty() || folder == "/" || folder == "." || folder == "..")
        return refuse(EINVAL, "it is not a folder of this program.");
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0) {
        r.done = errno == ENOENT;
        if (!r.done) return refuse(errno, std::strerror(errno));
        return r;
    }
    if (S_ISLNK(st.st_mode)) return refuse(ELOOP, "it is a link to another folder.");
    if (!S_ISDIR(st.st_mode)) return refuse(ENOTDIR, "it is not a folder.");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return refuse(errno, std::strerror(errno));
    // The folder held is the one checked: a folder swapped in under the name after the lstat
    // is not the one the record made.
    struct stat held;
    if (made && (::fstat(fd, &held) != 0 ||
                 static_cast<std::uint64_t>(held.st_dev) != proof.stamp().device ||
                 static_cast<std::uint64_t>(held.st_ino) != proof.stamp().inode)) {
        ::close(fd);
        return refuse(EPERM, "it is not the folder this program made under that name.");
    }
    int err = EmptyFolderAt(fd);
    ::close(fd);
    if (::rmdir(folder.c_str()) != 0 && !err) err = errno;
    if (err) {
        r.error = err;
        r.message = path + " could not be removed whole: " + std::strerror(err) + ".";
        return r;
    }
    r.done = true;
    return r;
}

namespace {
// Six letters and digits nobody can guess, for a fresh staged name.
std::string FreshSuffix() {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    std::ifstream("/dev/urandom", std::ios::binary).read(reinterpret_cast<char*>(bytes), 6);
    static std::atomic<unsigned> counter{0};
    const unsigned mix = counter.fetch_add(1) * 2654435761u ^ static_cast<unsigned>(::getpid());
    std::string s;
    for (int i = 0; i < 6; ++i) s += kAlphabet[(bytes[i] ^ (mix >> (i * 5))) % 36];
    return s;
}
}  // namespace

std::string StagedNameFor(const std::string& targetName) {
    return ".~" + targetName + "-" + FreshSuffix();
}

StagedFile::StagedFile(const std::string& target)
    : folder_(Split(target).first),
      own_(folder_),
      target_(target),
      targetName_(Split(target).second) {
    TakeName();
}

StagedFile::StagedFile(const std::string& target, StageJournal& operation)
    : folder_(Split(target).first),
      own_(folder_),
      target_(target),
      targetName_(Split(target).second) {
    if (operation.IsOf(folder_)) {
        journal_ = &operation;
        operation_ = true;
    }
    TakeName();
}

void StagedFile::TakeName() {
    // A name nothing stands under now; Create() takes it exclusively, a path writer right after.
    for (int attempt = 0; attempt < 100 && folder_.IsOpen(); ++attempt) {
        name_ = StagedNameFor(targetName_);
        if (folder_.KindOf(name_) == 0) break;
    }
    path_ = folder_.Path() + "/" + name_;
    // The journal names the fresh name before anything stands under it: what a kill leaves
    // is then known as this write's, and nothing else of its shape is.
    if (folder_.IsOpen())
        if (const int e = journal_->Note(name_))
            message_ = path_ + " could not be written: its journal could not be recorded (" +
                       std::strerror(e) + ").";
}

StagedFile::~StagedFile() {
    if (!settled_) (void)Discard();
}

int StagedFile::Create(unsigned mode) {
    if (!folder_.IsOpen()) {
        errno = ENOENT;
        return -1;
    }
    if (!message_.empty()) {
        // The journal could not be recorded when the name was chosen: once more, for the
        // reason (a folder that cannot be written says so as a create would).
        if (const int e = journal_->Note(name_)) {
            errno = e;
            return -1;
        }
        message_.clear();
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::openat(folder_.fd_, name_.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST) return fd;
        // Someone else's file stands there: the journal stops naming it before a new name.
        journal_->Drop(name_);
        name_ = StagedNameFor(targetName_);
        path_ = folder_.Path() + "/" + name_;
        if (const int e = journal_->Note(name_)) {
            errno = e;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

bool StagedFile::Seal() {
    stamp_ = folder_.StampOf(name_);
    return stamp_.has_value();
}

GuardResult StagedFile::Commit(bool replace) {
    if (!stamp_) return folder_.Refuse(name_, EPERM, "it was not sealed when it was written.");
    GuardResult r =
        folder_.Move(folder_, name_, targetName_, WriteProof::SameFile(*stamp_), replace);
    if (r.done) {
        settled_ = true;
        // An operation's journal goes with the operation, which flushes the folder itself
        // (the row of the name the file had is harmless: nothing stands under it now).
        if (!operation_) {
            (void)folder_.Sync();
            journal_->Settle();
        }
    }
    return r;
}

GuardResult StagedFile::Discard() {
    settled_ = true;
    GuardResult r = stamp_ ? folder_.Remove(name_, WriteProof::SameFile(*stamp_))
                           : folder_.Remove(name_, WriteProof::NotedIn(*journal_));
    if (!operation_) journal_->Settle();
    return r;
}

GuardResult WriteFileWhole(const std::string& target, std::string_view bytes, bool replace) {
    StagedFile staged(target);
    const int fd = staged.Create();
    int err = fd < 0 ? errno : 0;

    for (std::size_t done = 0; !err && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) err = n < 0 ? errno : EIO;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (!err && ::fsync(fd) != 0) err = errno;
    if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
    if (!err && !staged.Seal()) err = EIO;
    if (err) {
        GuardResult r;
        r.error = err;
        r.path = target;
        r.message = staged.Message().empty()
                        ? target + " could not be written: " + std::strerror(err) + "."
                        : staged.Message();
        return r;
    }
    return staged.Commit(replace);
}

std::optional<FileStamp> CreateOwnFile(const std::string& path, int& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0;
    error = known ? 0 : errno;
    ::close(fd);
    if (!known) return std::nullopt;
    return StampFrom(st);
}

std::optional<FileStamp> StampOfFolder(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return StampFrom(st);
}

std::optional<FileStamp> MakeFreshOwnFolder(std::string& pathTemplate, int& error) {
    if (!pathTemplate.ends_with("XXXXXX")) {
        error = EINVAL;
        return std::nullopt;
    }
    if (::mkdtemp(pathTemplate.data()) == nullptr) {
        error = errno;
        return std::nullopt;
    }
    auto made = StampOfFolder(pathTemplate);
    error = made ? 0 : (errno ? errno : ENOTDIR);
    return made;
}

namespace {
constexpr std::string_view kMadeRecordMagic = "M44 made record";
}  // namespace

std::string MadeRecordText(const std::vector<MadeEntry>& made) {
    std::string text = std::string(kMadeRecordMagic) + "\n";
    for (const MadeEntry& m : made) {
        if (!IsPlainFileName(m.name) || m.name.find('\n') != std::string::npos) continue;
        text += std::to_string(m.stamp.device) + " " + std::to_string(m.stamp.inode) + " " +
                std::to_string(m.stamp.size) + " " + std::to_string(m.stamp.mtimeSec) + " " +
                std::to_string(m.stamp.mtimeNsec) + " " + m.name + "\n";
    }
    return text + "end\n";
}

bool ParseMadeRecord(std::string_view text, std::vector<MadeEntry>& out) {
    out.clear();
    // A record cut short (no closing line) or of anything else takes no row: nothing it
    // might have named is removed by it.
    const std::string head = std::string(kMadeRecordMagic) + "\n";
    if (text.size() < head.size() + 4 || !text.starts_with(head) || !text.ends_with("\nend\n"))
        return false;
    text.remove_prefix(head.size());
    text.remove_suffix(4);
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos) return false;
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        MadeEntry m;
        auto number = [&line](auto& value) {
            const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
            if (ec != std::errc() || end == line.data() + line.size() || *end != ' ') return false;
            line.remove_prefix(static_cast<size_t>(end - line.data()) + 1);
            return true;
        };
        if (!number(m.stamp.device) || !number(m.stamp.inode) || !number(m.stamp.size) ||
            !number(m.stamp.mtimeSec) || !number(m.stamp.mtimeNsec))
            return false;
        m.name = std::string(line);
        if (!IsPlainFileName(m.name)) return false;
        out.push_back(std::move(m));
    }
    return true;
}

std::optional<FileStamp> StampOfFile(const std::string& path) {
    const auto [folder, name] = Split(path);
    GuardedFolder f(folder);
    return f.StampOf(name);
}

}  // namespace m44::win

namespace m44::win {

namespace {

constexpr std::string_view kJournalMagic = "M44 staging journal";

// The journals this process keeps open: a sweep never takes a write that still runs.
std::mutex& LiveMutex() {
    static std::mutex m;
    return m;
}
std::set<std::string>& LiveJournals() {
    static std::set<std::string> live;
    return live;
}

// When process `pid` started (its start time in clock ticks since boot), empty when unknown:
// a journal's process is the one that wrote it only while both agree.
std::string ProcessStarted(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return {};
    std::string_view rest = std::string_view(stat).substr(close + 1);
    // After the name: the state is field 3, the start time field 22.
    for (int field = 3; field < 22; ++field) {
        const size_t at = rest.find_first_not_of(' ');
        if (at == std::string_view::npos) return {};
        rest.remove_prefix(at);
        const size_t end = rest.find(' ');
        if (end == std::string_view::npos) return {};
        rest.remove_prefix(end);
    }
    const size_t at = rest.find_first_not_of(' ');
    if (at == std::string_view::npos) return {};
    rest.remove_prefix(at);
    return std::string(rest.substr(0, rest.find_first_of(" \n")));
}

// Whether the write that kept the journal `name` with `j` may still be running.
bool StillWriting(const std::string& name, const StageJournalText& j) {
    if (j.pid == static_cast<long>(::getpid())) {
        std::lock_guard<std::mutex> lock(LiveMutex());
        return LiveJournals().count(name) != 0;
    }
    if (::kill(static_cast<pid_t>(j.pid), 0) != 0 && errno != EPERM) return false;
    // A process under that number that started at another time is not the writer.
    const std::string started = ProcessStarted(j.pid);
    return j.started.empty() || started.empty() || started == j.started;
}

// A name a journal may stand for: a hidden plain name of the folder, one line.
bool IsJournalRowName(std::string_view name) {
    if (name.size() < 2 || name.size() > 255 || !name.starts_with(".~")) return false;
    return std::none_of(name.begin(), name.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7F || c == '/'; });
}

bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text.size() > 20) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        if (out > (UINT64_MAX - d) / 10) return false;
        out = out * 10 + d;
    }
    return true;
}

}  // namespace

bool ParseStageJournal(std::string_view text, StageJournalText& out) {
    out = StageJournalText();
    std::vector<std::string_view> lines;
    // Only whole lines count: a row cut short by a kill was flushed before no file.
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos) break;
        lines.push_back(text.substr(0, nl));
        text.remove_prefix(nl + 1);
    }
    if (lines.size() < 3 || lines[0] != kJournalMagic) return false;
    auto words = [](std::string_view line, std::string_view head, std::string_view& a,
                    std::string_view& b) {
        if (!line.starts_with(head)) return false;
        line.remove_prefix(head.size());
        const size_t sp = line.find(' ');
        if (sp == std::string_view::npos) return false;
        a = line.substr(0, sp);
        b = line.substr(sp + 1);
        return true;
    };
    std::string_view a, b;
    if (!words(lines[1], "folder ", a, b) || !ParseUnsigned(a, out.device) ||
        !ParseUnsigned(b, out.inode))
        return false;
    std::uint64_t pid = 0;
    if (!words(lines[2], "process ", a, b) || !ParseUnsigned(a, pid) || pid == 0 ||
        pid > static_cast<std::uint64_t>(INT_MAX) || b.size() > 20 ||
        b.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    out.pid = static_cast<long>(pid);
    out.started = std::string(b);
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.size() < 2 || line[1] != ' ' || !IsJournalRowName(line.substr(2))) return false;
        const std::string name(line.substr(2));
        if (line[0] == '+') {
            if (std::find(out.names.begin(), out.names.end(), name) == out.names.end())
                out.names.push_back(name);
        } else if (line[0] == '-') {
            out.names.erase(std::remove(out.names.begin(), out.names.end(), name), out.names.end());
        } else {
            return false;
        }
    }
    return true;
}

StageJournal::StageJournal(const GuardedFolder& folder) {
    if (folder.fd_ >= 0) dirfd_ = ::fcntl(folder.fd_, F_DUPFD_CLOEXEC, 0);
}

StageJournal::~StageJournal() {
    Settle();
    if (dirfd_ >= 0) ::close(dirfd_);
}

namespace {
// Writes `text` whole to `fd` and flushes it; errno on failure.
int WriteAllFlushed(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) != 0 ? errno : 0;
}

// Makes the journal of the folder `dirfd_` with its first row; its name and stamp in `name_`
// and `made_`; errno on failure.
int CreateJournal(int dirfd_, const std::string& row, std::string& name_,
                  std::optional<FileStamp>& made_) {
    struct stat dir;
    if (::fstat(dirfd_, &dir) != 0) return errno;
    const std::string text = std::string(kJournalMagic) + "\nfolder " + std::to_string(dir.st_dev) +
                             " " + std::to_string(dir.st_ino) + "\nprocess " +
                             std::to_string(::getpid()) + " " + ProcessStarted(::getpid()) + "\n" +
                             row;
    // Written whole and flushed before it takes a name (a file without a name first): a kill
    // never leaves a journal without its first row, which nothing could prove.
    int fd = ::openat(dirfd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool unnamed = fd >= 0;
    int err = unnamed ? WriteAllFlushed(fd, text) : 0;
    for (int attempt = 0; !err && attempt < 100 && name_.empty(); ++attempt) {
        const std::string name = std::string(kStageJournalPrefix) + FreshSuffix();
        int rc = -1;
        if (unnamed) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            rc = ::linkat(AT_FDCWD, self.c_str(), dirfd_, name.c_str(), AT_SYMLINK_FOLLOW);
        } else {
            // A file system without unnamed files: the journal is made, then written.
            fd = ::openat(dirfd_, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            rc = fd >= 0 ? 0 : -1;
            if (rc == 0 && (err = WriteAllFlushed(fd, text)) != 0)
                (void)::unlinkat(dirfd_, name.c_str(), 0);
        }
        if (rc == 0 && !err) {
            name_ = name;
        } else if (rc != 0 && errno != EEXIST) {
            err = errno;
        }
    }
    if (!err && name_.empty()) err = EEXIST;
    struct stat st;
    if (!err && ::fstat(fd, &st) == 0) made_ = StampFrom(st);
    if (fd >= 0) ::close(fd);
    if (err) {
        name_.clear();
        return err;
    }
    {
        std::lock_guard<std::mutex> lock(LiveMutex());
        LiveJournals().insert(name_);
    }
    // The journal's entry in the folder is on disk before the file it names.
    return ::fsync(dirfd_) != 0 && errno != EINVAL ? errno : 0;
}

}  // namespace

int StageJournal::Append(const std::string& row) {
    if (name_.empty()) return CreateJournal(dirfd_, row, name_, made_);
    const int fd = ::openat(dirfd_, name_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    // Only the journal this object made takes its rows.
    if (::fstat(fd, &st) != 0 || !made_ || StampFrom(st).inode != made_->inode ||
        StampFrom(st).device != made_->device) {
        ::close(fd);
        return EPERM;
    }
    const int err = WriteAllFlushed(fd, row);
    ::close(fd);
    return err;
}

int StageJournal::Note(const std::string& name) { return Note(std::vector<std::string>{name}); }

int StageJournal::Note(const std::vector<std::string>& names) {
    if (dirfd_ < 0) return ENOENT;
    std::string rows;
    for (const std::string& name : names) {
        if (!IsJournalRowName(name)) return EINVAL;
        // A journal names only what its write is about to make: a file that stands under the
        // name already was not made by that write, and a journal naming it would prove it
        // this program's to a sweep. The caller takes another name, or refuses.
        struct stat st;
        if (::fstatat(dirfd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
        rows += "+ " + name + "\n";
    }
    if (rows.empty()) return 0;
    if (const int e = Append(rows)) return e;
    rows_.insert(rows_.end(), names.begin(), names.end());
    return 0;
}

bool StageJournal::IsOf(const GuardedFolder& folder) const {
    struct stat mine, theirs;
    return dirfd_ >= 0 && folder.fd_ >= 0 && ::fstat(dirfd_, &mine) == 0 &&
           ::fstat(folder.fd_, &theirs) == 0 && mine.st_dev == theirs.st_dev &&
           mine.st_ino == theirs.st_ino;
}

void StageJournal::Drop(const std::string& name) {
    const auto it = std::find(rows_.begin(), rows_.end(), name);
    if (it == rows_.end()) return;
    rows_.erase(it);
    (void)Append("- " + name + "\n");
}

bool StageJournal::Names(const std::string& name) const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [&](const std::string& row) { return JournalRowNames(row, name); });
}

void StageJournal::Settle() {
    rows_.clear();
    if (name_.empty()) return;
    struct stat st;
    if (dirfd_ >= 0 && made_ && ::fstatat(dirfd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && StampFrom(st).inode == made_->inode &&
        StampFrom(st).device == made_->device)
        (void)::unlinkat(dirfd_, name_.c_str(), 0);
    std::lock_guard<std::mutex> lock(LiveMutex());
    LiveJournals().erase(name_);
    name_.clear();
    made_.reset();
}

void StageJournal::Keep() {
    rows_.clear();
    std::lock_guard<std::mutex> lock(LiveMutex());
    LiveJournals().erase(name_);
    name_.clear();
    made_.reset();
}

GuardedFolder::JournalSweep GuardedFolder::SweepJournals() {
    JournalSweep out;
    struct stat self;
    if (fd_ < 0 || ::fstat(fd_, &self) != 0) return out;
    std::vector<std::string> journals;
    if (const int dup = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); dup >= 0) {
        if (DIR* dir = ::fdopendir(dup)) {
            while (dirent* e = ::readdir(dir))
                if (std::string_view(e->d_name).starts_with(kStageJournalPrefix))
                    journals.emplace_back(e->d_name);
            ::closedir(dir);
        } else {
            ::close(dup);
        }
    }
    for (const std::string& journal : journals) {
        std::string text;
        StageJournalText j;
        if (KindOf(journal) != 'f' || ReadAt(fd_, journal, text) != 0 ||
            !ParseStageJournal(text, j))
            continue;
        // A journal of another folder (one copied here with its folder) proves nothing here.
        if (j.device != static_cast<std::uint64_t>(self.st_dev) ||
            j.inode != static_cast<std::uint64_t>(self.st_ino) || StillWriting(journal, j))
            continue;
        WriteProof proof(WriteProof::Noted, "the journal " + journal + " of a write cut short");
        proof.names_ = j.names;
        for (const std::string& row : j.names)
            for (const char* companion : kCompanions) {
                const std::string name = row + companion;
                if (KindOf(name) == 0) continue;
                GuardResult r = Remove(name, proof);
                if (r.done)
                    out.removed.push_back(name);
                else
                    out.refused.push_back(std::move(r));
            }
        // The journal goes as it was read: one a write appended to since is left.
        if (GuardResult r = Remove(journal, WriteProof::SameBytes(text)); !r.done)
            out.refused.push_back(std::move(r));
    }
    return out;
}

}  // namespace m44::win
