// Lock files that one process holds exclusively (the project's "~<designation>.PLF").
//
// Windows keeps such a file open with sharing denied and deletes it on close. Here the
// holder keeps the file open with an exclusive flock(): a second process, or a second
// lock object of the same process, that tries the same name finds it "in use". The
// holder deletes the file when it lets go. When the holder dies the kernel drops the
// lock at once; the file itself stays behind, but it is stale: the next acquirer takes
// it over and rewrites it. So "can the lock be taken" never depends on whether a file
// of that name exists, only on whether a live process holds it.
#pragma once

#include <string>
#include <string_view>

namespace m44::win {

class LockFile {
  public:
    enum class Outcome {
        Acquired,  // this object now holds the lock
        InUse,     // another holder (process or object) has it
        Failed,    // the file could not be made or locked; Error() tells why
    };

    LockFile() = default;
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock at `path` and, once held, replaces the file's contents by
    // `contents`. A lock already held by this object is released first.
    Outcome Acquire(const std::string& path, std::string_view contents);

    // Lets go: deletes the file (while still holding it, so no one else's lock file is
    // deleted) and closes it. Nothing happens when nothing is held.
    void Release() noexcept;

    bool Held() const noexcept { return fd_ >= 0; }
    // True when `path` is the very file held (same device and inode), whatever its name.
    bool HoldsFile(const std::string& path) const;
    // The held file is known by `path` from now on, when `path` is that very file (its
    // folder reached by another name); otherwise nothing changes.
    void FollowTo(const std::string& path);
    const std::string& Path() const noexcept { return path_; }
    // errno of the last Failed outcome, 0 otherwise.
    int Error() const noexcept { return error_; }

    // True when a live holder has the lock at `path`. Creates nothing.
    static bool IsInUse(const std::string& path);

  private:
    int fd_ = -1;
    int error_ = 0;
    std::string path_;
};

}  // namespace m44::win
