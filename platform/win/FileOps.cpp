// Changing files and folders: copy, delete, rename or move, make and remove folders.
#include "platform/win/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FolderListing.h"
#include "platform/win/SysError.h"
#include "platform/win/Wildcard.h"
#include "platform/win/WinPath.h"

namespace m44::win {
namespace {

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Copies all bytes; returns 0 or the errno of the failure.
int CopyData(int in, int out) {
    char buf[1 << 16];
    for (;;) {
        ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n == 0) return 0;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            return errno;
        }
        break;  // not supported between these files: plain reads and writes
    }
    for (;;) {
        ssize_t n = read(in, buf, sizeof buf);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += w;
        }
    }
}

[[noreturn]] void RaiseCopy(int err) {
    Raise(err == EFBIG ? errDiskFull : ErrNumFromErrno(err), {}, "FileCopy");
}

std::string FolderOf(const std::string& path) {
    std::string parent = ParentFolder(path);
    return parent.empty() ? "." : parent;
}

// Removes everything inside the open folder `dfd`; returns the first errno or 0.
int RemoveContents(int dfd) {
    int first = 0;
    int dup = fcntl(dfd, F_DUPFD_CLOEXEC, 0);
    if (dup < 0) return errno;
    DIR* dir = fdopendir(dup);
    if (!dir) {
        int e = errno;
        close(dup);
        return e;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(std::move(n));
    }
    closedir(dir);
    for (const auto& n : names) {
        struct stat st;
        if (fstatat(dfd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            int sub = openat(dfd, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                if (!first) first = errno;
                continue;
            }
            int e = RemoveContents(sub);
            close(sub);
            if (e && !first) first = e;
            if (unlinkat(dfd, n.c_str(), AT_REMOVEDIR) != 0 && !first) first = errno;
        } else if (unlinkat(dfd, n.c_str(), 0) != 0 && !first) {
            first = errno;
        }
    }
    return first;
}

}  // namespace

namespace {
void CopyStaged(const std::string& source, const std::string& destination, bool overwrite,
                const CopyOperation* operation);
}  // namespace

void CopyFile(const std::string& source, const std::string& destination, bool overwrite) {
    CopyStaged(source, destination, overwrite, nullptr);
}

void CopyFile(const std::string& source, const std::string& destination, bool overwrite,
              const CopyOperation& operation) {
    CopyStaged(source, destination, overwrite, &operation);
}

namespace {
void CopyStaged(const std::string& source, const std::string& destination, bool overwrite,
                const CopyOperation* operation) {
    Fd in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) RaiseErrno(errno, "FileCopy");
    struct stat sst;
    if (fstat(in.get(), &sst) != 0) RaiseErrno(errno, "FileCopy");
    if (S_ISDIR(sst.st_mode)) Raise(errPathFileAccess, {}, "FileCopy");

    struct stat dst;
    if (stat(destination.c_str(), &dst) == 0) {
        if (!overwrite) Raise(errFileExists, {}, "FileCopy");
        if (S_ISDIR(dst.st_mode)) Raise(errPathFileAccess, {}, "FileCopy");
        if ((dst.st_mode & 0222) == 0) Raise(errPermissionDenied, {}, "FileCopy");
    }
    const std::string folder = FolderOf(destination);
    if (!FolderExists(folder)) Raise(errPathNotFound, {}, "FileCopy");

    // The copy is written whole under a fresh name and only then takes the destination's
    // name, through the file guard: never over a link or a folder standing there.
    std::optional<StagedFile> held;
    if (operation)
        held.emplace(destination, operation->journal);
    else
        held.emplace(destination);
    StagedFile& staged = *held;
    const int tfd = staged.Create(0600);
    if (tfd < 0) RaiseErrno(errno, "FileCopy", true);
    int err = 0;
    {
        Fd out(tfd);
        err = CopyData(in.get(), out.get());
        if (!err && fchmod(out.get(), sst.st_mode & 0777) != 0) err = errno;
        if (!err) {
            const struct timespec times[2] = {sst.st_atim, sst.st_mtim};
            if (futimens(out.get(), times) != 0) err = errno;
        }
        if (!err && (!operation || operation->flushBytes) && fsync(out.get()) != 0) err = errno;
    }
    if (!err && !staged.Seal()) err = EIO;
    if (!err) {
        const GuardResult r = staged.Commit(overwrite);
        if (!r.done) err = r.error ? r.error : EIO;
        if (err == EEXIST) Raise(errFileExists, {}, "FileCopy");
        if (err == ELOOP || err == EISDIR || err == EPERM) Raise(errPathFileAccess, {}, "FileCopy");
    }
    if (err) RaiseCopy(err);
}
}  // namespace

int Kill(const std::string& pathPattern) {
    // A folder path is not a file: never read "dir/" as "every file of dir".
    if (pathPattern.empty() || pathPattern.back() == '/') Raise(errFileNotFound, {}, "Kill");
    auto [folder, pattern] = SplitPattern(pathPattern);
    if (!HasWildcard(pattern)) {
        struct stat st;
        if (stat(pathPattern.c_str(), &st) != 0) {
            int err = errno;
            RaiseErrno(err, "Kill", err == ENOENT && !FolderExists(FolderOf(pathPattern)));
        }
        if (S_ISDIR(st.st_mode)) Raise(errFileNotFound, {}, "Kill");
        if ((st.st_mode & 0222) == 0) Raise(errPathFileAccess, {}, "Kill");
        if (unlink(pathPattern.c_str()) != 0) RaiseErrno(errno, "Kill");
        return 1;
    }
    ListOptions files;
    files.kinds = ListKinds::Files;
    files.includeHidden = false;
    auto entries = ListFolderOrRaise(folder, pattern, files);
    if (entries.empty()) Raise(errFileNotFound, {}, "Kill");
    int count = 0;
    for (const auto& e : entries) {
        if (e.attributes & attrReadOnly) Raise(errPathFileAccess, {}, "Kill");
        std::string path = CombinePath(folder.empty() ? "." : folder, e.name);
        if (unlink(path.c_str()) != 0) RaiseErrno(errno, "Kill");
        ++count;
    }
    return count;
}

void RenameFile(const std::string& from, const std::string& to) {
    struct stat st;
    if (lstat(from.c_str(), &st) != 0) RaiseErrno(errno, "Name");
    if (!FolderExists(FolderOf(to))) Raise(errPathNotFound, {}, "Name");
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    int err = errno;
    if (err == EXDEV && !S_ISDIR(st.st_mode)) {
        CopyFile(from, to, false);
        if (unlink(from.c_str()) != 0) {
            int e = errno;
            unlink(to.c_str());
            RaiseErrno(e, "Name");
        }
        return;
    }
    if (err == EINVAL || err == ENOSYS) {
        // File systems without no-replace renames: test, then rename.
        struct stat tst;
        if (lstat(to.c_str(), &tst) == 0) Raise(errFileExists, {}, "Name");
        if (rename(from.c_str(), to.c_str()) == 0) return;
        err = errno;
    }
    Raise(err == EXDEV ? errPathFileAccess : ErrNumFromErrno(err), {}, "Name");
}

void MkDir(const std::string& folder) {
    if (mkdir(folder.c_str(), 0777) == 0) return;
    int err = errno;
    Raise(err == EEXIST ? errPathFileAccess : ErrNumFromErrno(err, true), {}, "MkDir");
}

void MkDirAll(const std::string& folder) {
    std::string f = RemoveSeparator(folder);
    if (f.empty() || FolderExists(f)) return;
    std::string parent = ParentFolder(f);
    if (!parent.empty()) MkDirAll(parent);
    if (mkdir(f.c_str(), 0777) == 0) return;
    int err = errno;
    if (err == EEXIST && FolderExists(f)) return;  // made meanwhile by someone else
    Raise(err == EEXIST ? errPathFileAccess : ErrNumFromErrno(err, true), {}, "MkDir");
}

void RmDir(const std::string& folder) {
    if (rmdir(folder.c_str()) == 0) return;
    int err = errno;
    Raise(err == ENOTEMPTY || err == EEXIST || err == ENOTDIR || err == EBUSY
              ? (err == ENOTDIR && !PathExists(folder) ? errPathNotFound : errPathFileAccess)
              : ErrNumFromErrno(err, true),
          {}, "RmDir");
}

void RmDirAll(const std::string& folder) {
    // rmdir() refuses ".", ".." and the root; refuse them before deleting what is inside.
    std::string last = LastComponent(folder);
    if (last == "." || last == ".." || last == "/") Raise(errPathFileAccess, {}, "RmDir");
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) RaiseErrno(errno, "RmDir", true);
    if (!S_ISDIR(st.st_mode)) {
        if (S_ISLNK(st.st_mode) && unlink(folder.c_str()) == 0) return;
        if (S_ISLNK(st.st_mode)) RaiseErrno(errno, "RmDir");
        Raise(errPathFileAccess, {}, "RmDir");
    }
    int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0) RaiseErrno(errno, "RmDir", true);
    int err = RemoveContents(dfd);
    close(dfd);
    if (rmdir(folder.c_str()) != 0 && !err) err = errno;
    if (err) Raise(err == ENOTEMPTY ? errPathFileAccess : ErrNumFromErrno(err, true), {}, "RmDir");
}

}  // namespace m44::win
