// A folder resolved once and held open: the folder a project was opened from, whatever its
// name (a link, a link to a link) comes to lead to later.
//
// The holder keeps an open descriptor of the folder and the device and inode it found, and
// the folder's real path at that moment. Later, `Leads` tells whether a name still leads to
// that very folder, and `Reachable` whether the real path still does: a "current job" link
// switched to the next job while a project is open is then seen, rather than followed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace m44::win {

class HeldFolder {
  public:
    HeldFolder() = default;
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // Opens the folder `path` leads to now (links followed) and keeps it. False, holding
    // nothing, when it is no folder.
    bool Hold(const std::string& path);
    void Release() noexcept;
    bool Held() const noexcept { return fd_ >= 0; }

    // The folder's real path when it was held (no link in it).
    const std::string& RealPath() const noexcept { return real_; }
    // The folder's device and inode when it was held (0 while nothing is held).
    std::uint64_t Device() const noexcept {
        return fd_ >= 0 ? static_cast<std::uint64_t>(dev_) : 0;
    }
    std::uint64_t Inode() const noexcept { return fd_ >= 0 ? static_cast<std::uint64_t>(ino_) : 0; }
    // True when `path` leads to the held folder now (same device and inode).
    bool Leads(const std::string& path) const;
    // True when the real path taken at the hold still leads to the held folder.
    bool Reachable() const { return Leads(real_); }
    // The real path `path` leads to now; empty when it leads nowhere.
    static std::string RealPathOf(const std::string& path);

  private:
    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    std::string real_;
};

}  // namespace m44::win
