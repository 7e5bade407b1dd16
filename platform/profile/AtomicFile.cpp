// Whole-file reads and replacement through a temporary file (flushed, or not) and a rename.
#include "platform/profile/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

#include "platform/win/FileGuard.h"

namespace m44::profile {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace

std::error_code ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    out.clear();
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return LastError();
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return LastError();
    if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    return WriteFileAtomically(file, {bytes});
}

std::error_code WriteFileAtomically(const std::filesystem::path& requested,
                                    std::initializer_list<std::string_view> pieces,
                                    Durability durability) {
    const bool flush = durability == Durability::Flushed;
    std::error_code ec;
    std::filesystem::path file = requested;
    if (std::filesystem::is_symlink(requested, ec)) {
        file = std::filesystem::weakly_canonical(requested, ec);
        if (ec) return ec;
    }
    struct stat old {};
    const bool existed = ::stat(file.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);

    // Written whole under a fresh name beside the file, then put in its place through the
    // file guard (never over a folder standing under its name).
    win::StagedFile staged(file.string());
    const int raw = staged.Create(0666);
    if (raw < 0) return LastError();
    Fd fd(raw);

    auto fail = [&](std::error_code e) {
        ::close(fd.release());
        (void)staged.Discard();
        return e;
    };
    if (existed && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(LastError());
    for (std::string_view bytes : pieces)
        if (auto e = WriteAll(fd.get(), bytes)) return fail(e);
    if (flush && ::fsync(fd.get()) != 0) return fail(LastError());
    if (::close(fd.release()) != 0) {
        const auto e = LastError();
        (void)staged.Discard();
        return e;
    }
    if (!staged.Seal()) return std::make_error_code(std::errc::io_error);
    // The commit makes the rename itself durable too.
    if (const win::GuardResult r = staged.Commit(); !r)
        return std::error_code(r.error ? r.error : EIO, std::generic_category());
    return {};
}

}  // namespace m44::profile
