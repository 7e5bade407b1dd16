// Opening, creating and compacting database files, with an advisory lock on the file
// that makes exclusive use hold between processes and between connections.
#include "platform/db/Engine.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/db/detail/Connection.h"
#include "platform/db/detail/JetFunctions.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"
#include "platform/win/WinPath.h"

namespace m44::db {
namespace {

constexpr const char* kSource = "DAO.DBEngine";

std::string Parent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void RaiseMissing(const std::string& path) {
    if (path.empty() || !IsDir(Parent(path)))
        Raise(errDbInvalidPath,
              "'" + path +
                  "' is not a valid path.  Make sure that the path name is "
                  "spelled correctly and that you are connected to the server on which "
                  "the file resides.",
              kSource);
    Raise(errDbFileNotFound, "Could not find file '" + path + "'.", kSource);
}

// The lock file beside a database: "Project.mdb" is locked through "Project.mdb.ldb".
// The whole name is kept (unlike the engine's "Project.ldb") so that "Project.mdb" and its
// template "Project.ro" never share a lock. SQLite's own locks stay on the database file;
// no second descriptor is ever opened on that file, because closing one would drop them.
std::string LockPathFor(const std::string& path) {
    // Every name of the file (relative, through a link) must meet at one lock file.
    char* real = ::realpath(path.c_str(), nullptr);
    const std::string base = real ? real : path;
    std::free(real);
    return base + kLockFileSuffix;
}

// Takes the open lock: shared for a shared open, exclusive for an exclusive one. Returns
// -1 when a read-only open finds no place for the lock file (a read-only folder).
int LockFile(const std::string& path, bool exclusive, bool readOnly) {
    const std::string lockPath = LockPathFor(path);
    // The last user of a database holds its lock file exclusively for the moment it takes to
    // remove it. A closer that is descheduled there must not read as an exclusive user, so a
    // held lock is looked at again for a while before it counts as busy; a real exclusive
    // holder keeps it far longer.
    const auto busyAfter = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            const bool denied = errno == EACCES || errno == EROFS || errno == EPERM;
            if (readOnly && denied) return -1;
            // A folder the user may not write is no busy file: waiting will not help.
            if (denied)
                Raise(errPermissionDenied,
                      "Permission denied: the lock file '" + lockPath + "' cannot be made.",
                      kSource);
            Raise(3050, "Could not lock file '" + lockPath + "'.", kSource);
        }
        auto stillNamed = [&] {
            struct stat held {
            }, named{};
            return ::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 &&
                   held.st_dev == named.st_dev && held.st_ino == named.st_ino;
        };
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            if (!stillNamed() || std::chrono::steady_clock::now() < busyAfter) {
                // Its last user may be removing it right now (holding it exclusively for a
                // moment): look again shortly before calling the file busy.
                ::close(fd);
                ::usleep(2000);
                continue;
            }
            // Tell apart an exclusive holder from shared users.
            const bool othersShared = exclusive && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
            ::close(fd);
            if (othersShared)
                Raise(errDbExclusiveLocked, "Could not use '" + path + "'; file already in use.",
                      kSource);
            Raise(errDbExclusiveByOtherUser,
                  "You attempted to open a database that is already opened exclusively by another "
                  "user.  Try again when the database is available.",
                  kSource);
        }
        // The lock counts only while the file is still the one under that name: the last
        // user may have removed it between our open and our lock.
        if (stillNamed()) return fd;
        ::close(fd);
    }
    Raise(3050, "Could not lock file '" + lockPath + "'.", kSource);
}

}  // namespace

std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive, bool readOnly,
                                       const std::string& /*connect*/, long lockDelayMs) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) RaiseMissing(path);
    if (S_ISDIR(st.st_mode))
        Raise(errDbInvalidPath, "'" + path + "' is a folder, not a database file.", kSource);
    // An empty file is no database (SQLite would take it for a new one).
    if (st.st_size == 0)
        Raise(errDbNotADatabase, "Unrecognized database format '" + path + "'.", kSource);

    const int fd = LockFile(path, exclusive, readOnly);
    sqlite3* db = nullptr;
    try {
        db = detail::OpenSqlite(path, readOnly, false);
        sqlite3_busy_timeout(db, static_cast<int>(lockDelayMs));
        char* err = nullptr;
        const int rc =
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
        sqlite3_free(err);
        if (rc != SQLITE_OK) {
            if ((rc & 0xff) == SQLITE_NOTADB)
                Raise(errDbNotADatabase, "Unrecognized database format '" + path + "'.", kSource);
            detail::RaiseSqlite(db, rc, path);
        }
        detail::RegisterJetFunctions(db);
    } catch (...) {
        sqlite3_close_v2(db);
        detail::Connection unlock(nullptr, path, fd, exclusive, readOnly, LockPathFor(path));
        throw;
    }
    auto conn =
        std::make_shared<detail::Connection>(db, path, fd, exclusive, readOnly, LockPathFor(path));
    return std::make_shared<Database>(conn);
}

std::shared_ptr<Database> CreateDatabase(const std::string& path) {
    std::optional<win::FileStamp> made;
    return CreateDatabase(path, made);
}

std::shared_ptr<Database> CreateDatabase(const std::string& path,
                                         std::optional<win::FileStamp>& made) {
    made.reset();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        Raise(errDbAlreadyExists, "Database already exists.", kSource);
    if (path.empty() || !IsDir(Parent(path))) RaiseMissing(path);
    {
        // The guard makes the file, so that a failure takes out only the file this call made
        // (known by the stamp taken then); a name taken meanwhile is not written into.
        int error = 0;
        made = win::CreateOwnFile(path, error);
        if (!made && error == EEXIST)
            Raise(errDbAlreadyExists, "Database already exists.", kSource);
        // Where the guard could not make it, SQLite's open says why.
        sqlite3* db = detail::OpenSqlite(path, false, true);
        detail::Connection conn(db, path, -1, true, false);
        try {
            conn.EnsureMetaTables();
        } catch (...) {
            conn.Close();
            if (made) (void)win::GuardedRemove(path, win::WriteProof::MadeHere(*made));
            throw;
        }
    }
    return OpenDatabase(path);
}

namespace {

// Checks a written copy; raises 3049 when SQLite finds it damaged.
void VerifyCopy(const std::string& path) {
    sqlite3* db = detail::OpenSqlite(path, true, false);
    detail::Connection conn(db, path, -1, false, true);
    detail::Statement st(conn, "PRAGMA integrity_check");
    if (!st.Step() || st.ColumnText(0) != "ok")
        Raise(errDbCorrupt, "The compacted copy '" + path + "' failed its check.", kSource);
}

void VacuumInto(Database& src, const std::string& destination) {
    detail::Statement st(*detail::DatabaseAccess::Of(src), "VACUUM INTO ?");
    st.Bind(1, Value(destination));
    st.Step();
}

}  // namespace

namespace {

// Writes a new database with `write` under a fresh name beside `target`, checks it, flushes
// it and only then puts it in the target's place, through the file guard: a failure leaves
// the target as it was and nothing beside it, and a link or a folder under the target's name
// is never replaced. `replace` false: a file under the target's name is never replaced.
void PutInPlace(const std::string& target, bool replace,
                const std::function<void(const std::string&)>& write) {
    win::StagedFile staged(target);
    if (!staged.Message().empty()) Raise(errPathFileAccess, staged.Message(), kSource);
    write(staged.Path());
    VerifyCopy(staged.Path());
    const int fd = ::open(staged.Path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (!staged.Seal())
        Raise(errPathFileAccess, "Could not write a work file beside '" + target + "'.", kSource);
    if (const win::GuardResult r = staged.Commit(replace); !r) {
        if (r.error == EEXIST) Raise(errDbAlreadyExists, "Database already exists.", kSource);
        Raise(errPathFileAccess, "Could not replace '" + target + "': " + r.message, kSource);
    }
}

}  // namespace

void CompactDatabase(const std::string& source, const std::string& destination) {
    struct stat st {};
    if (::stat(destination.c_str(), &st) == 0)
        Raise(errDbAlreadyExists, "Database already exists.", kSource);
    if (destination.empty() || !IsDir(Parent(destination))) RaiseMissing(destination);
    auto src = OpenDatabase(source, true, true);
    try {
        PutInPlace(destination, false,
                   [&](const std::string& staged) { VacuumInto(*src, staged); });
    } catch (...) {
        src->Close();
        throw;
    }
    src->Close();
}

void CompactDatabaseInPlace(const std::string& path) {
    auto src = OpenDatabase(path, true, false);  // holds the exclusive lock to the end
    try {
        PutInPlace(path, true, [&](const std::string& staged) { VacuumInto(*src, staged); });
    } catch (...) {
        src->Close();
        throw;
    }
    src->Close();
}

bool IsInUseError(long number) {
    switch (number) {
        case errDbExclusiveByOtherUser:
        case errDbExclusiveLocked:
        case errDbCouldNotLock:
        case errDbCurrentlyLocked:
        case 3050:  // the lock file stayed held
            return true;
        default:
            return false;
    }
}

FileCheck CheckDatabaseFile(const std::string& path, bool full) {
    try {
        auto d = OpenDatabase(path, false, true);
        bool ok = false;
        {
            detail::Statement st(*detail::DatabaseAccess::Of(*d),
                                 full ? "PRAGMA integrity_check" : "PRAGMA quick_check");
            ok = st.Step() && st.ColumnText(0) == "ok";
        }
        d->Close();
        return ok ? FileCheck::Sound : FileCheck::Damaged;
    } catch (const RuntimeError& e) {
        return IsInUseError(e.Number()) ? FileCheck::InUse : FileCheck::Damaged;
    }
}

bool UseRollbackJournal(const std::string& path) {
    unsigned char head[20] = {};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return true;
    }
    // Offsets 18 and 19 are the file's read and write versions: 2 in WAL mode, 1 otherwise.
    if (std::memcmp(head, "SQLite format 3", 16) != 0 || (head[18] != 2 && head[19] != 2))
        return true;
    try {
        auto d = OpenDatabase(path, true, false);
        bool switched = false;
        {
            detail::Statement st(*detail::DatabaseAccess::Of(*d), "PRAGMA journal_mode = DELETE");
            switched = st.Step() && st.ColumnText(0) == "delete";
        }
        d->Close();
        return switched;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool CheckpointWal(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path + "-wal", ec);
    if (ec || size == 0) return true;
    try {
        auto d = OpenDatabase(path, false, false);
        bool whole = false;
        {
            // Without waiting on anyone: a reader that only keeps the WAL from being reset
            // leaves every frame in the file all the same.
            detail::Statement st(*detail::DatabaseAccess::Of(*d), "PRAGMA wal_checkpoint(PASSIVE)");
            // busy, frames in the WAL, frames written into the file (-1 when none could be)
            whole = st.Step() && st.ColumnInt(1) >= 0 && st.ColumnInt(1) == st.ColumnInt(2);
        }
        d->Close();
        return whole;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool QuickCheckDatabase(const std::string& path) {
    return CheckDatabaseFile(path, false) == FileCheck::Sound;
}

bool CheckDatabase(const std::string& path) {
    return CheckDatabaseFile(path, true) == FileCheck::Sound;
}

namespace {

// Copies the rows of every table into a fresh file and only then builds its indexes from
// them, so a damaged index of the original is never read (a plain VACUUM copies index
// b-trees as they are).
void RebuildInto(Database& src, const std::string& destination) {
    const auto& conn = detail::DatabaseAccess::Of(src);
    struct Object {
        std::string type, name, sql;
    };
    std::vector<Object> objects;
    {
        detail::Statement st(*conn,
                             "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                             "AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
        while (st.Step()) objects.push_back({st.ColumnText(0), st.ColumnText(1), st.ColumnText(2)});
    }
    sqlite3* fresh = detail::OpenSqlite(destination, false, true);
    detail::Connection out(fresh, destination, -1, true, false);
    out.Exec("BEGIN");
    for (const auto& o : objects)
        if (o.type == "table") out.Exec(o.sql);
    out.Exec("COMMIT");
    out.Close();
    {
        detail::Statement attach(*conn, "ATTACH DATABASE ? AS fresh");
        attach.Bind(1, Value(destination));
        attach.Step();
    }
    try {
        for (const auto& o : objects)
            if (o.type == "table")
                conn->Exec("INSERT INTO fresh." + detail::QuoteIdent(o.name) +
                           " SELECT * FROM main." + detail::QuoteIdent(o.name));
        detail::Statement seq(*conn,
                              "SELECT count(*) FROM main.sqlite_master WHERE name = "
                              "'sqlite_sequence'");
        if (seq.Step() && seq.ColumnText(0) != "0")
            conn->Exec("INSERT INTO fresh.sqlite_sequence SELECT * FROM main.sqlite_sequence");
    } catch (...) {
        conn->Exec("DETACH DATABASE fresh");
        throw;
    }
    conn->Exec("DETACH DATABASE fresh");
    fresh = detail::OpenSqlite(destination, false, false);
    detail::Connection again(fresh, destination, -1, true, false);
    again.Exec("BEGIN");
    for (const auto& o : objects)
        if (o.type != "table") again.Exec(o.sql);
    again.Exec("COMMIT");
    again.Close();
}

}  // namespace

void RepairDatabase(const std::string& path) {
    std::shared_ptr<Database> src;
    try {
        src = OpenDatabase(path, true, false);  // holds the exclusive lock to the end
        PutInPlace(path, true, [&](const std::string& staged) { RebuildInto(*src, staged); });
        src->Close();
    } catch (const RuntimeError& e) {
        if (src) src->Close();
        Raise(errDbCorrupt, "'" + path + "' could not be repaired: " + e.Description(), kSource);
    }
}

// ---------------------------------------------------------------------------------------

std::vector<std::shared_ptr<Database>> Workspace::Open() const {
    std::vector<std::shared_ptr<Database>> out;
    for (const auto& w : databases_)
        if (auto d = w.lock(); d && d->IsOpen()) out.push_back(d);
    return out;
}

std::shared_ptr<Database> Workspace::OpenDatabase(const std::string& path, bool exclusive,
                                                  bool readOnly, const std::string& connect) {
    auto d = db::OpenDatabase(path, exclusive, readOnly, connect, lockDelayMs_);
    databases_.push_back(d);
    return d;
}

std::shared_ptr<Database> Workspace::CreateDatabase(const std::string& path) {
    auto d = db::CreateDatabase(path);
    databases_.push_back(d);
    return d;
}

void Workspace::BeginTrans() {
    for (auto& d : Open()) d->BeginTrans();
}
void Workspace::CommitTrans() {
    for (auto& d : Open()) d->CommitTrans();
}
void Workspace::Rollback() {
    for (auto& d : Open()) d->Rollback();
}
long Workspace::DatabaseCount() const { return static_cast<long>(Open().size()); }

void DBEngine::SetOption(int option, long value) {
    if (option == dbLockDelay) workspace_.SetLockDelay(value);
}

Workspace& DBEngine::Workspaces(int index) {
    if (index != 0) Raise(errDbNotACollectionItem, "Item not found in this collection.", kSource);
    return workspace_;
}

}  // namespace m44::db
