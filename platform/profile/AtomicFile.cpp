// Whole-file reads and replacement through a temporary file (flushed, or not) and a rename.
#include "platform/profile/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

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

// A fresh name beside the target; a leading dot keeps it out of the way of pattern
// listings should a crash leave it behind.
std::filesystem::path TempNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937 rng{std::random_device{}()};
    const auto tag = std::to_string(::getpid()) + "." + std::to_string(counter++) + "." +
                     std::to_string(rng() % 1000000u);
    return file.parent_path() / ("." + file.filename().string() + "." + tag + ".tmp");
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

    std::filesystem::path temp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = TempNameFor(file);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (raw < 0 && errno != EEXIST) return LastError();
    }
    if (raw < 0) return std::make_error_code(std::errc::file_exists);
    Fd fd(raw);

    auto fail = [&](std::error_code e) {
        ::close(fd.release());
        ::unlink(temp.c_str());
        return e;
    };
    if (existed && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(LastError());
    for (std::string_view bytes : pieces)
        if (auto e = WriteAll(fd.get(), bytes)) return fail(e);
    if (flush && ::fsync(fd.get()) != 0) return fail(LastError());
    if (::close(fd.release()) != 0) {
        const auto e = LastError();
        ::unlink(temp.c_str());
        return e;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const auto e = LastError();
        ::unlink(temp.c_str());
        return e;
    }
    if (!flush) return {};
    // Make the rename itself durable; a folder that cannot be synced is not an error.
    auto dir = file.parent_path();
    if (dir.empty()) dir = ".";
    Fd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd.get() >= 0) ::fsync(dfd.get());
    return {};
}

}  // namespace m44::profile
