#include "platform/items/StagedDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"

namespace m44::items {

namespace {
// Flushes the file's bytes to the disk; false when it cannot be opened or flushed.
bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool ok = ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && ok;
}
}  // namespace

void BuildDatabaseFile(const std::string& target, const std::function<void(db::Database&)>& fill,
                       const char* source) {
    win::StagedFile staged(target);
    if (!staged.Message().empty()) Raise(errPathNotFound, staged.Message(), source);
    {
        auto d = db::CreateDatabase(staged.Path());
        try {
            // The file takes the target's name only when whole, so its fill needs no journal
            // on disk and no sync of its own: the rows go in one transaction (each statement
            // on its own was a commit, two hundred and more for one file, each several disk
            // syncs; a fill's own transactions nest in this one), undone in memory when the
            // fill fails, and the whole file is synced once below before it is put in place.
            db::ExecSql(*d, "PRAGMA journal_mode = MEMORY");
            db::ExecSql(*d, "PRAGMA synchronous = OFF");
            d->BeginTrans();
            fill(*d);
            d->CommitTrans();
        } catch (...) {
            d->Close();
            throw;  // the staged file goes with `staged`
        }
        d->Close();
    }
    if (!SyncFile(staged.Path()) || !staged.Seal())
        Raise(errPathFileAccess, "Unable to write " + target, source);
    if (const win::GuardResult r = staged.Commit(); !r)
        Raise(errPathFileAccess, "Unable to write " + target + ": " + r.message, source);
}

}  // namespace m44::items
