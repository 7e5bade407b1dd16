// The database engine: opening (shared or exclusive, with a real lock between processes),
// creating and compacting database files, and the workspace with its transactions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/win/FileGuard.h"

namespace m44::db {

// How long a statement waits for another connection's lock before failing, in ms.
inline constexpr long kDefaultLockDelayMs = 1000;
// What the lock file beside an open database adds to its name: it holds no data, only the
// open's lock, and goes with the last connection.
inline constexpr const char* kLockFileSuffix = ".ldb";

// Opens a database file. Exclusive use is enforced between processes and between
// connections of one process: a file opened exclusively elsewhere gives 3356, and an
// exclusive open of a file others use gives 3045. A missing file gives 3024, a file that is
// no database 3343, a bad path 3044.
std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive = false,
                                       bool readOnly = false, const std::string& connect = {},
                                       long lockDelayMs = kDefaultLockDelayMs);

// Creates an empty database file; 3204 when the file already exists.
std::shared_ptr<Database> CreateDatabase(const std::string& path);
// The same, giving in `made` the stamp the guard took when it made the file: the proof
// (WriteProof::MadeHere) that lets a caller whose build of the file fails take out that file
// and no other put under its name meanwhile. Nothing in `made` when the guard did not make it.
std::shared_ptr<Database> CreateDatabase(const std::string& path,
                                         std::optional<win::FileStamp>& made);

// Writes a compacted copy of `source` to `destination` (which must not exist) and checks
// it. The source must not be open elsewhere. On failure no destination file is left.
void CompactDatabase(const std::string& source, const std::string& destination);

// Compacts `path` in place: the compacted copy replaces the file only once it is written
// and checked, so a failure leaves the original untouched.
void CompactDatabaseInPlace(const std::string& path);

// True for the errors of a database that another program (or connection) holds: waiting,
// or closing it there, frees it; the file itself is not at fault.
bool IsInUseError(long number);

// What a check of a database file found: sound, damaged (or no database), or held by another
// program so that it could not be read at all, which says nothing of its state.
enum class FileCheck { Sound, Damaged, InUse };
// SQLite's full integrity check (`full`) or its quick check of `path`.
FileCheck CheckDatabaseFile(const std::string& path, bool full);

// Makes a database whose header says WAL mode a database of a rollback journal, as
// "PRAGMA journal_mode = DELETE" does: every connection to a file in WAL mode, a read-only
// one too, makes -wal and -shm files beside it, and a read-only one leaves them there. For a
// copy the program writes under a name of its own before it makes it current (a save's
// staged file). Anything else (no database, one of another mode, a missing file) is left as
// it is. False when a WAL database could not be switched (the file is then as SQLite left
// it: whole, in WAL mode).
bool UseRollbackJournal(const std::string& path);

// Writes into the database `path` what its WAL beside it holds (a checkpoint that waits on
// no one): changes another program committed there, while it holds the file open, are the
// database's own, and a copy of the file alone would go without them. True when no WAL with
// frames is there, or every frame went into the file; false when a writer kept some out (the
// file is then whole, without them).
bool CheckpointWal(const std::string& path);

// True when SQLite's quick check finds the file sound (and it opens as a database).
bool QuickCheckDatabase(const std::string& path);
// True when SQLite's full integrity check (every index against its table too) finds the
// file sound. Costs a read of every row: for small files.
bool CheckDatabase(const std::string& path);

// Mends a damaged file: what SQLite still reads is copied into a fresh file, which replaces
// the original only when it passes the integrity check. Raises 3049 (with the reason) when
// nothing whole could be made; the original is then untouched. The file must not be open
// elsewhere.
void RepairDatabase(const std::string& path);

class Workspace {
  public:
    std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive = false,
                                           bool readOnly = false, const std::string& connect = {});
    std::shared_ptr<Database> CreateDatabase(const std::string& path);
    // Transactions of the workspace span every database it opened that is still open.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    long DatabaseCount() const;
    void SetLockDelay(long ms) { lockDelayMs_ = ms; }

  private:
    std::vector<std::shared_ptr<Database>> Open() const;
    std::vector<std::weak_ptr<Database>> databases_;
    long lockDelayMs_ = kDefaultLockDelayMs;
};

// The engine object: options and the default workspace.
class DBEngine {
  public:
    // Honours dbLockDelay (ms); other options are accepted and ignored.
    void SetOption(int option, long value);
    Workspace& Workspaces(int index);
    std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive = false,
                                           bool readOnly = false, const std::string& connect = {}) {
        return Workspaces(0).OpenDatabase(path, exclusive, readOnly, connect);
    }
    std::shared_ptr<Database> CreateDatabase(const std::string& path) {
        return Workspaces(0).CreateDatabase(path);
    }
    void CompactDatabase(const std::string& source, const std::string& destination) {
        db::CompactDatabase(source, destination);
    }
    void BeginTrans() { workspace_.BeginTrans(); }
    void CommitTrans() { workspace_.CommitTrans(); }
    void Rollback() { workspace_.Rollback(); }

  private:
    Workspace workspace_;
};

}  // namespace m44::db
