// The stamp of a file by a stat and its database header, and the stamps of a copy.
#include "platform/win/ChangeStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace m44::win {

namespace {
std::int64_t Ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
// How long after a change a file's times may still read the same after another change: the
// kernel stamps files from a clock that moves a tick at a time (a few milliseconds); a file
// system that keeps whole seconds only, two of them.
constexpr std::int64_t kTickNs = 50'000'000, kCoarseNs = 2'000'000'000;

// Whether a change made `latestNs` ago may still leave the same times.
bool WithinTick(std::int64_t latestNs, bool coarse) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Ns(now) - latestNs <= (coarse ? kCoarseNs : kTickNs);
}

// The write-ahead log beside database `path`, folded into one number (0: none with frames
// in it); `within` set when it changed so lately that a later change may leave it the same.
std::uint64_t WalStamp(const std::string& path, bool& within) {
    const std::string wal = path + "-wal";
    const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size == 0) {
        if (fd >= 0) ::close(fd);
        return 0;
    }
    // Its checkpoint number and salts move whenever it starts again from its head.
    unsigned char head[24] = {};
    const bool read = ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
    ::close(fd);
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(st.st_size));
    mix(static_cast<std::uint64_t>(Ns(st.st_mtim)));
    mix(static_cast<std::uint64_t>(Ns(st.st_ctim)));
    if (read)
        for (int i = 12; i < 24; ++i) mix(head[i]);
    within = WithinTick(std::max(Ns(st.st_mtim), Ns(st.st_ctim)),
                        st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0);
    return h | 1;  // never 0
}
}  // namespace

ChangeStamp ChangeStampOf(const std::string& path, bool* sure) {
    ChangeStamp s;
    if (sure) *sure = true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        return s;  // absent: stays so until it is made
    }
    s.present = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.mtimeNs = Ns(st.st_mtim);
    s.ctimeNs = Ns(st.st_ctim);
    // A database's header counts its commits: a change written within the same tick of the
    // clock still shows.
    unsigned char head[100];
    if (st.st_size >= 100 &&
        ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
        std::memcmp(head, "SQLite format 3", 16) == 0) {
        for (int i = 0; i < 4; ++i) s.counter = s.counter << 8 | head[24 + i];
        for (int i = 0; i < 4; ++i) s.counter = s.counter << 8 | head[92 + i];
    }
    ::close(fd);
    // A database another program holds in WAL mode keeps its commits in the log beside it
    // until a checkpoint: they are changes of the database all the same.
    bool walWithin = false;
    if (s.counter != 0) s.wal = WalStamp(path, walWithin);
    if (sure) {
        const bool coarse = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
        // A database's header counts every commit of any program that writes it: its stamp
        // is sure at once, but for a log beside it changed within the tick.
        *sure = s.counter != 0 ? !walWithin : !WithinTick(std::max(s.mtimeNs, s.ctimeNs), coarse);
    }
    return s;
}

bool CopyStamped(const std::string& name, const std::string& source, const std::string& work,
                 CopiedFiles& into, const std::function<bool()>& copy, const ChangeStamp* written) {
    bool sureBefore = false, sureAfter = false;
    const ChangeStamp before = ChangeStampOf(source, &sureBefore);
    if (!copy()) return false;
    CopiedFile& f = into[name];
    f.source = ChangeStampOf(source, &sureAfter);
    const bool own = written && *written == f.source;
    f.proved = f.source.present && ((sureBefore && sureAfter) || own) && before == f.source;
    f.work = ChangeStampOf(work);
    return true;
}

}  // namespace m44::win
