// The SQLite connection behind one open database, internal to platform/db: statements,
// value storage, error mapping and the table holding the field facts SQLite lacks. Code
// outside this module reaches SQLite through Database.h and PlainSql.h only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"
#include "platform/runtime/Strings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace m44::db {
class Database;
}

namespace m44::db::detail {

// What the engine knows about one column of a table: the DAO facts kept beside it.
struct FieldMeta {
    std::string name;
    int type = dbText;
    long size = 255;
    long attributes = dbVariableField | dbUpdatableField;
    bool allowZeroLength = false;
    bool required = false;
    std::string defaultValue;  // Jet expression text, empty for none
    int ordinal = 0;
};

struct IndexMeta {
    std::string name;     // DAO name, unique within its table
    std::string sqlName;  // SQLite's name, unique within the database
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    std::vector<std::pair<std::string, bool>> fields;  // name, descending
};

struct RelationMeta {
    std::string name;
    std::string table;                                        // the one side
    std::string foreignTable;                                 // the many side
    std::vector<std::pair<std::string, std::string>> fields;  // field, foreign field
    long attributes = 0;
};

struct LinkMeta {
    std::string name;
    std::string connect;
    std::string sourceTable;
};

// The SQL type a DAO field is declared with, and back. Declared types are unique per DAO
// type, so a table made without our metadata still reads back with sensible types.
std::string DeclaredType(int daoType, long size);
int DaoTypeFromDeclared(const std::string& decl, long& size);
long DefaultSize(int daoType);

std::string QuoteIdent(const std::string& name);
std::string EncodeIndexFields(const std::vector<std::pair<std::string, bool>>& fields);
std::string EncodeRelationFields(const std::vector<std::pair<std::string, std::string>>& fields);
std::string QuoteText(const std::string& text);

// Raises the Jet-numbered RuntimeError for an SQLite failure `rc` on `db`.
[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const std::string& context);

class Connection;

// This module's way to the connection behind a Database.
struct DatabaseAccess {
    static const std::shared_ptr<Connection>& Of(const Database& db);
};

// Opens `path` with SQLite (extended result codes on); raises the Jet error for a failure.
sqlite3* OpenSqlite(const std::string& path, bool readOnly, bool create);

// The file named by a link's connect text ";DATABASE=<path>;".
std::string LinkPathOf(const std::string& connect);

// A prepared statement. Its connection keeps it prepared for the next statement of the same
// text (reset, its values cleared), so a statement run again and again is prepared once.
class Statement {
  public:
    Statement(Connection& conn, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index1, const Value& v);
    // Binds bytes as a blob (copied, so `bytes` need not outlive the call).
    void BindBlob(int index1, std::string_view bytes, bool copy = true);  // false: no copy
    void BindAll(const std::vector<Value>& params);
    bool Step();  // true while a row is available; raises on failure
    void Reset();
    int ColumnCount() const;
    // The column read as a value of DAO type `daoType` (0: by the stored kind).
    Value Column(int i, int daoType) const;
    std::int64_t ColumnInt(int i) const;
    std::string ColumnText(int i) const;
    // The text of column `i` where SQLite holds it: valid until the next step or reset.
    std::string_view ColumnTextView(int i) const;
    std::string ColumnBlob(int i) const;  // the column's bytes, empty for Null
    bool ColumnIsNull(int i) const;
    int ColumnType(int i) const;  // SQLite's fundamental type of the value (SQLITE_INTEGER...)
    double ColumnDouble(int i) const;
    std::string ColumnName(int i) const;
    std::string ColumnTable(int i) const;
    std::string ColumnOrigin(int i) const;
    std::string ColumnDeclType(int i) const;
    int ParameterCount() const;

  private:
    Connection& conn_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
};

class Connection {
  public:
    // `lockFd` is the open lock on the file's lock file `lockPath` (-1: none); the
    // connection releases it, and removes the lock file when no one else holds it.
    Connection(sqlite3* db, std::string path, int lockFd, bool exclusive, bool readOnly,
               std::string lockPath = {});
    ~Connection();

    sqlite3* Handle() const;  // raises 3420 after Close
    const std::string& Path() const { return path_; }
    bool ReadOnly() const { return readOnly_; }
    bool Exclusive() const { return exclusive_; }
    bool IsOpen() const { return db_ != nullptr; }
    void Close();

    void Exec(const std::string& sql);
    long Changes() const;
    // True while a transaction is open on the connection, however it was begun.
    bool InTransaction() const;

    // Transactions nest as savepoints, so an inner rollback undoes only its own work.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransDepth() const { return transDepth_; }

    // Metadata: tables, fields, indexes, relations, links.
    bool HasMetaTables();
    void EnsureMetaTables();
    std::vector<std::string> TableNames(bool includeSystem);
    std::optional<std::string> FindTable(const std::string& name);  // real spelling
    std::vector<FieldMeta> TableFields(const std::string& table);
    std::optional<FieldMeta> FieldOf(const std::string& table, const std::string& field);
    std::vector<IndexMeta> TableIndexes(const std::string& table);
    std::vector<RelationMeta> Relations();
    std::vector<LinkMeta> Links();
    std::optional<LinkMeta> FindLink(const std::string& name);
    void SaveFieldMeta(const std::string& table, const FieldMeta& f);
    // Counts schema changes, so that objects read from the schema know to read again.
    long SchemaVersion() const { return schemaVersion_; }
    void InvalidateCache() {
        ++schemaVersion_;
        fieldCache_.clear();
        linksCache_.reset();
        metaState_ = -1;
    }
    // Brings the stored field facts in line with tables made, changed or dropped by plain
    // SQL: new columns are described from their declared types (COUNTER is an AutoNumber),
    // facts of dropped tables, indexes and relations go. Then rebuilds the triggers.
    void SyncMetadata();
    // Regenerates the triggers that enforce sizes, empty text, required values,
    // AutoNumbers and relations from the metadata.
    void RebuildTriggers();
    // The triggers of a table just made or changed. Outside a table batch, every table's are
    // made again (RebuildTriggers); inside one, in a database without relations, only that
    // table's are made, numbered after those there are, and the whole set is made once more
    // in its usual order when the batch ends.
    void MakeTableTriggers(const std::string& table);
    // Batches nest; ending the outermost with `finish` puts the triggers in the order and
    // under the names RebuildTriggers gives them (without it, as after a failure whose
    // transaction is undone, they stay as made, enforcing the same rules).
    void BeginTableBatch();
    void EndTableBatch(bool finish);
    // While one lives, RebuildTriggers does nothing: for a change that makes them itself at
    // its end.
    class TriggersHeld {
      public:
        explicit TriggersHeld(Connection& c) : c_(c), was_(c.triggersHeld_) {
            c.triggersHeld_ = true;
        }
        ~TriggersHeld() { c_.triggersHeld_ = was_; }
        TriggersHeld(const TriggersHeld&) = delete;
        TriggersHeld& operator=(const TriggersHeld&) = delete;

      private:
        Connection& c_;
        bool was_;
    };
    // The SQL that reaches linked table `name` (its file attached on first use), or
    // empty text when `name` is no link.
    std::string LinkedRef(const std::string& name);
    std::int64_t LastInsertRowid() const;
    // Reserves the next AutoNumber of `table`.`field`, as Jet does when AddNew starts.
    std::int32_t NextAutoNumber(const std::string& table, const std::string& field);

    // The statements kept prepared for their next use (the connection's own, finalized at
    // Close): a kept statement of text `sql`, or null; and a statement handed back.
    sqlite3_stmt* TakeKept(const std::string& sql);
    void Keep(std::string sql, sqlite3_stmt* stmt);
    // Counts the statements compiled on the connection (a kept one taken again is not), and
    // compiled again by SQLite when a change of schema (a detach among them) expired them.
    void CountPrepared() { ++prepared_; }
    long Prepared() const { return prepared_; }

    // The one file an AttachedFile left attached under `alias` for the next attach of the
    // same file (which then costs no schema read and expires no prepared statement). An
    // open descriptor of it is held, so that a file removed and made again under the same
    // name (which could reuse its inode number otherwise) is never taken for it.
    bool KeptFileIs(const std::string& alias, const std::string& path) const;
    void SetKeptFile(const std::string& alias, const std::string& path);
    // The kept file is detached (or about to be): forgets it.
    void ForgetKeptFile(const std::string& alias);

  private:
    void FinalizeKept();
    struct KeptFile {
        std::string alias, path;
        int fd = -1;
    };
    KeptFile keptFile_;
    sqlite3* db_;
    std::string path_;
    int lockFd_;
    std::string lockPath_;
    bool exclusive_;
    bool readOnly_;
    int transDepth_ = 0;
    int tableBatch_ = 0;
    bool triggersInOrder_ = true;  // as RebuildTriggers left them
    bool triggersHeld_ = false;
    int metaState_ = -1;
    long schemaVersion_ = 0;  // -1 unknown, 0 absent, 1 present
    std::map<std::string, std::vector<FieldMeta>> fieldCache_;
    std::optional<std::vector<LinkMeta>> linksCache_;
    std::map<std::string, std::string> attached_;  // linked file path -> schema alias
    // The kept statements, each with the count of Keep calls at its last return: when the
    // room is taken, the one returned longest ago goes.
    struct KeptStatement {
        std::string sql;
        sqlite3_stmt* stmt;
        std::uint64_t returned;
    };
    std::vector<KeptStatement> kept_;
    std::uint64_t keeps_ = 0;
    long prepared_ = 0;
};

}  // namespace m44::db::detail
