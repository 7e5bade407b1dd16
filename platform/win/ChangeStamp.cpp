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
    if (sure) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const std::int64_t latest = std::max(s.mtimeNs, s.ctimeNs);
        const bool coarse = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
        // A database's header counts every commit of any program that writes it: its stamp
        // is sure at once.
        *sure = s.counter != 0 || Ns(now) - latest > (coarse ? kCoarseNs : kTickNs);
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
