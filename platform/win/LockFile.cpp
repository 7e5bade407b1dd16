// Lock files that one process holds exclusively.
#include "platform/win/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace m44::win {
namespace {

bool SameFile(int fd, const std::string& path) {
    struct stat a;
    struct stat b;
    return fstat(fd, &a) == 0 && stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool WriteAll(int fd, std::string_view text) {
    if (ftruncate(fd, 0) != 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t w = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return fdatasync(fd) == 0;
}

}  // namespace

LockFile::~LockFile() { Release(); }

LockFile::LockFile(LockFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), path_(std::move(other.path_)) {}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        path_ = std::move(other.path_);
    }
    return *this;
}

LockFile::Outcome LockFile::Acquire(const std::string& path, std::string_view contents) {
    Release();
    error_ = 0;
    // A few rounds: a holder that lets go deletes the file between our open and our
    // lock; the lock we then get is on a deleted file and must be taken again.
    for (int round = 0; round < 16; ++round) {
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EACCES) {
            // Someone else's file: in use when its owner holds it, else stale. A stale
            // file of another user is removed (the folder permitting) and made anew.
            int ro = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (ro >= 0) {
                if (flock(ro, LOCK_SH | LOCK_NB) != 0) {
                    bool held = errno == EWOULDBLOCK;
                    close(ro);
                    if (held) return Outcome::InUse;
                    error_ = EACCES;
                    return Outcome::Failed;
                }
                // Unlinked while our shared lock keeps its owner from taking it meanwhile.
                bool replaced = !SameFile(ro, path);
                bool removed = !replaced && unlink(path.c_str()) == 0;
                close(ro);
                if (replaced || removed) continue;
            }
            error_ = EACCES;
            return Outcome::Failed;
        }
        if (fd < 0) {
            error_ = errno;
            return Outcome::Failed;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            close(fd);
            if (err == EWOULDBLOCK) return Outcome::InUse;
            if (err == EINTR) continue;
            error_ = err;
            return Outcome::Failed;
        }
        if (!SameFile(fd, path)) {
            close(fd);  // the file we locked was deleted by its previous holder
            continue;
        }
        if (!WriteAll(fd, contents)) {
            error_ = errno ? errno : EIO;
            unlink(path.c_str());
            close(fd);
            return Outcome::Failed;
        }
        fd_ = fd;
        path_ = path;
        return Outcome::Acquired;
    }
    error_ = EAGAIN;
    return Outcome::Failed;
}

bool LockFile::HoldsFile(const std::string& path) const { return fd_ >= 0 && SameFile(fd_, path); }

void LockFile::FollowTo(const std::string& path) {
    if (HoldsFile(path)) path_ = path;
}

void LockFile::Release() noexcept {
    if (fd_ < 0) return;
    if (SameFile(fd_, path_)) unlink(path_.c_str());
    close(fd_);
    fd_ = -1;
}

bool LockFile::IsInUse(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

}  // namespace m44::win
