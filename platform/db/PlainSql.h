// Plain SQLite on an open database, for stores that keep tables of their own beside the DAO
// objects: prepared statements with blob columns, data files attached for one operation,
// savepoints that span the database and its attached files, and new files with set tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"
#include "platform/win/FileGuard.h"

namespace m44::db {

class Database;
namespace detail {
class Connection;
class Statement;
}  // namespace detail

// One statement of SQLite's own dialect (no Jet translation) prepared on the database's
// connection, finalized on destruction. Values from outside go in as ? parameters. Raises
// the database engine's errors; 3420 once the database is closed.
class SqlStatement {
  public:
    SqlStatement(Database& db, const std::string& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Binds parameter `index1` (1-based): Null, text, whole numbers as integers, Single,
    // Double and Currency as reals, dates as ISO text, booleans as -1/0.
    SqlStatement& Bind(int index1, const Value& v);
    // Binds `bytes` as a blob; they are copied, so they need not outlive the call.
    SqlStatement& BindBlob(int index1, std::string_view bytes);
    // Binds `bytes` as a blob without copying them: they must stay unchanged until the
    // statement is reset or destroyed (for large blocks, a copy less).
    SqlStatement& BindBlobRef(int index1, std::string_view bytes);
    // Runs to the next row: true while a row is available, false when done.
    bool Step();
    // Makes the statement ready to run again and clears its bound values.
    void Reset();
    // Rows changed by the statement's last run, when it is an INSERT, UPDATE or DELETE.
    long Changes() const;

    // Columns of the current row, counted from 0.
    std::int64_t Int(int col) const;
    std::string Text(int col) const;  // empty for Null
    // The same text without a copy: valid until the next Step or Reset of the statement.
    std::string_view TextView(int col) const;
    std::string Blob(int col) const;  // the stored bytes, empty for Null
    bool IsNull(int col) const;
    // Appends the value as SQLite's quote() gives it (an SQL literal that keeps its type:
    // NULL, a whole number, 'text' with its quotes doubled, X'hex', a real in the form that
    // reads back as the same number), made here for every type but a real, whose form is
    // SQLite's own (asked of it through a statement of this one's connection).
    void AppendQuoted(int col, std::string& out);

  private:
    std::shared_ptr<detail::Connection> conn_;  // kept alive while the statement lives
    std::unique_ptr<detail::Statement> st_;
    std::unique_ptr<detail::Statement> quoteReal_;  // "SELECT quote(?1)", made at its first use
};

// Runs one statement that returns no rows, typically CREATE or ALTER TABLE. The DAO objects
// of `db` read the schema again afterwards, since tables may have changed under them.
void ExecSql(Database& db, const std::string& sql);

// The blob of `column` in row `rowid` of `schema`.`table`, open for reading (and writing
// when asked) in place: a large block goes between the file's pages and the caller's memory
// in one copy, never whole through a statement's row. A blob is written at the size it
// has (made with zeroblob). Raises as a statement does when the row is gone or the column
// holds no blob; the blob must be closed (destroyed) before its file is detached.
class SqlBlob {
  public:
    SqlBlob(Database& db, const std::string& schema, const std::string& table,
            const std::string& column, std::int64_t rowid, bool write = false);
    ~SqlBlob();
    SqlBlob(const SqlBlob&) = delete;
    SqlBlob& operator=(const SqlBlob&) = delete;

    std::size_t Size() const;
    void Read(std::size_t offset, void* dest, std::size_t n);
    void Write(std::size_t offset, std::string_view bytes);

  private:
    std::shared_ptr<detail::Connection> conn_;
    struct Handle;
    Handle* blob_ = nullptr;
    std::string table_;
};

// How many statements the database's connection has compiled since it was opened, fresh
// or again after a change of schema expired them (counted when a statement's use ends); a
// statement taken again from those the connection keeps prepared is not counted.
long SqlStatementsPrepared(Database& db);

// Sets how many pages of the attached file `schema` the connection keeps in memory before
// it writes changed pages out in the middle of a transaction (which costs a sync of the
// journal each time): a transaction writing a large block then writes each page once, at
// commit. The setting lasts while the file stays attached.
void SetSqlSpillPages(Database& db, const std::string& schema, int pages);
// Gives the attached file `schema` back the small page cache a kept file holds between uses
// and frees the pages beyond it: after a large write the connection would otherwise keep every
// page it wrote for as long as it stays open.
void ReleaseSqlCache(Database& db, const std::string& schema);
// The bytes of page cache the database's connection holds now, over every attached file.
long long SqlCacheBytes(Database& db);

// A file attached to the database's connection under `alias` (SQL reaches its tables as
// alias.table) for the life of this object. A stale attachment under the same alias, left
// by a detach that could not run, is dropped first.
//
// With `keep`, the file stays attached after this object ends, for the next AttachedFile of
// the same file and alias with `keep`: attaching reads the file's schema and expires every
// statement the connection keeps prepared, which costs a load of a small item several times
// what its reading does. One file is kept a connection; attaching another under the alias,
// or a file since removed or replaced under the name, attaches afresh. Detach() ends the
// keeping too.
class AttachedFile {
  public:
    AttachedFile(Database& db, const std::string& path, const std::string& alias,
                 bool keep = false);
    ~AttachedFile();
    AttachedFile(const AttachedFile&) = delete;
    AttachedFile& operator=(const AttachedFile&) = delete;

    // Detaches now. A detach SQLite refuses (a statement still reading the file) is left
    // for the next attach under the alias to clear.
    void Detach();
    bool IsAttached() const { return attached_; }

  private:
    std::shared_ptr<detail::Connection> conn_;
    std::string name_, alias_;  // as given, and quoted for SQL
    bool attached_ = false;
    bool kept_ = false;
};

// A savepoint on the database's connection: every change made while it is open, in the
// database and in its attached files, is kept by Release or undone by destruction without
// Release. Opened outside any transaction, Release commits all files in one step.
class SqlSavepoint {
  public:
    SqlSavepoint(Database& db, const std::string& name);
    ~SqlSavepoint();
    SqlSavepoint(const SqlSavepoint&) = delete;
    SqlSavepoint& operator=(const SqlSavepoint&) = delete;

    void Release();

  private:
    std::shared_ptr<detail::Connection> conn_;
    std::string name_;
    bool outermost_ = false;  // no transaction was open before it
    bool released_ = false;
};

// One statement of a file's setup and the values of its ? parameters.
struct SqlCommand {
    std::string sql;
    std::vector<Value> params;
};

// Makes a new SQLite file at `path` and runs `setup` in it as one transaction, on a
// connection of its own. Raises 3204 when something exists under `path` already; leaves no
// file behind when the setup fails. Gives the file's stamp as the guard took it when it made
// the file: the proof (WriteProof::MadeHere) of the file this call made.
win::FileStamp CreateSqlFile(const std::string& path, const std::vector<SqlCommand>& setup);

// `name` as an SQL identifier in double quotes, inner quotes doubled.
std::string QuoteSqlName(const std::string& name);

// The SQL type this layer declares a field of DAO type `daoType` (and text size `size`)
// with, so that a table made by plain SQL reads back through the DAO objects as meant.
std::string SqlDeclaredType(int daoType, long size = 255);

}  // namespace m44::db
