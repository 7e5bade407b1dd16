// A folder held open by descriptor, with its device and inode.
#include "platform/win/HeldFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace m44::win {

HeldFolder::~HeldFolder() { Release(); }

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      dev_(other.dev_),
      ino_(other.ino_),
      real_(std::move(other.real_)) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        dev_ = other.dev_;
        ino_ = other.ino_;
        real_ = std::move(other.real_);
    }
    return *this;
}

bool HeldFolder::Hold(const std::string& path) {
    Release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // The real path is read through the descriptor, so that it names the folder opened even
    // when the link is switched between the open and this read.
    const std::string real = RealPathOf("/proc/self/fd/" + std::to_string(fd));
    if (::fstat(fd, &st) != 0 || real.empty()) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    real_ = real;
    return true;
}

void HeldFolder::Release() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    real_.clear();
}

bool HeldFolder::Leads(const std::string& path) const {
    struct stat st {};
    return fd_ >= 0 && !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_dev == dev_ && st.st_ino == ino_;
}

std::string HeldFolder::RealPathOf(const std::string& path) {
    char buf[PATH_MAX];
    if (!::realpath(path.c_str(), buf)) return {};
    return buf;
}

}  // namespace m44::win
