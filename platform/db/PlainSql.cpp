// Plain SQLite statements, attached files, savepoints and new files over the connection
// behind an open database.
#include "platform/db/PlainSql.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/db/Database.h"
#include "platform/db/detail/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"
#include "platform/win/WinPath.h"

namespace m44::db {

namespace {

constexpr const char* kSource = "DAO.Database";
constexpr int kKeptCacheKiB = -64;  // negative: KiB (SQLite's convention)

const std::shared_ptr<detail::Connection>& ConnectionOf(Database& db) {
    const auto& conn = detail::DatabaseAccess::Of(db);
    conn->Handle();  // a closed database raises 3420 here, before anything is prepared
    return conn;
}

void RunToEnd(detail::Statement& st) {
    while (st.Step()) {
    }
}

}  // namespace

SqlStatement::SqlStatement(Database& db, const std::string& sql)
    : conn_(ConnectionOf(db)), st_(std::make_unique<detail::Statement>(*conn_, sql)) {}

SqlStatement::~SqlStatement() = default;

SqlStatement& SqlStatement::Bind(int index1, const Value& v) {
    st_->Bind(index1, v);
    return *this;
}

SqlStatement& SqlStatement::BindBlob(int index1, std::string_view bytes) {
    st_->BindBlob(index1, bytes);
    return *this;
}

SqlStatement& SqlStatement::BindBlobRef(int index1, std::string_view bytes) {
    st_->BindBlob(index1, bytes, false);
    return *this;
}

bool SqlStatement::Step() { return st_->Step(); }
void SqlStatement::Reset() { st_->Reset(); }
long SqlStatement::Changes() const { return conn_->Changes(); }
std::int64_t SqlStatement::Int(int col) const { return st_->ColumnInt(col); }
std::string SqlStatement::Text(int col) const { return st_->ColumnText(col); }
std::string_view SqlStatement::TextView(int col) const { return st_->ColumnTextView(col); }
std::string SqlStatement::Blob(int col) const { return st_->ColumnBlob(col); }
bool SqlStatement::IsNull(int col) const { return st_->ColumnIsNull(col); }

void SqlStatement::AppendQuoted(int col, std::string& out) {
    static const char* digits = "0123456789ABCDEF";
    switch (st_->ColumnType(col)) {
        case SQLITE_INTEGER: {
            char text[24];
            const auto r = std::to_chars(text, text + sizeof text, st_->ColumnInt(col));
            out.append(text, r.ptr);
            return;
        }
        case SQLITE_FLOAT: {
            // The shortest form of 15 digits that reads back the same, else 20 in exponent
            // form, read back by SQLite's own reader: asked of SQLite, not made again here.
            if (!quoteReal_)
                quoteReal_ = std::make_unique<detail::Statement>(*conn_, "SELECT quote(?1)");
            quoteReal_->Bind(1, Value(st_->ColumnDouble(col)));
            if (quoteReal_->Step()) out += quoteReal_->ColumnTextView(0);
            quoteReal_->Reset();
            return;
        }
        case SQLITE_TEXT: {
            // As SQLite's %Q writes it: to the first NUL, each quote doubled.
            std::string_view t = st_->ColumnTextView(col);
            t = t.substr(0, t.find('\0'));
            out += '\'';
            for (const char c : t) {
                out += c;
                if (c == '\'') out += '\'';
            }
            out += '\'';
            return;
        }
        case SQLITE_BLOB: {
            const std::string b = st_->ColumnBlob(col);
            out += "X'";
            for (const char c : b) {
                const auto u = static_cast<unsigned char>(c);
                out += digits[u >> 4];
                out += digits[u & 15];
            }
            out += '\'';
            return;
        }
        default:
            out += "NULL";
    }
}

void ExecSql(Database& db, const std::string& sql) {
    detail::Connection& conn = *ConnectionOf(db);
    {
        detail::Statement st(conn, sql);
        RunToEnd(st);
    }
    conn.InvalidateCache();
}

struct SqlBlob::Handle {
    sqlite3_blob* blob = nullptr;
};

SqlBlob::SqlBlob(Database& db, const std::string& schema, const std::string& table,
                 const std::string& column, std::int64_t rowid, bool write)
    : conn_(ConnectionOf(db)), table_(table) {
    sqlite3* h = conn_->Handle();
    sqlite3_blob* b = nullptr;
    const int rc = sqlite3_blob_open(h, schema.c_str(), table.c_str(), column.c_str(), rowid,
                                     write ? 1 : 0, &b);
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(b);
        detail::RaiseSqlite(h, rc, table);
    }
    blob_ = new Handle{b};
}

SqlBlob::~SqlBlob() {
    sqlite3_blob_close(blob_->blob);
    delete blob_;
}

std::size_t SqlBlob::Size() const {
    return static_cast<std::size_t>(sqlite3_blob_bytes(blob_->blob));
}

void SqlBlob::Read(std::size_t offset, void* dest, std::size_t n) {
    if (n == 0) return;
    const int rc =
        sqlite3_blob_read(blob_->blob, dest, static_cast<int>(n), static_cast<int>(offset));
    if (rc != SQLITE_OK) detail::RaiseSqlite(conn_->Handle(), rc, table_);
}

void SqlBlob::Write(std::size_t offset, std::string_view bytes) {
    if (bytes.empty()) return;
    const int rc = sqlite3_blob_write(blob_->blob, bytes.data(), static_cast<int>(bytes.size()),
                                      static_cast<int>(offset));
    if (rc != SQLITE_OK) detail::RaiseSqlite(conn_->Handle(), rc, table_);
}

long SqlStatementsPrepared(Database& db) { return ConnectionOf(db)->Prepared(); }

void SetSqlSpillPages(Database& db, const std::string& schema, int pages) {
    ConnectionOf(db)->Exec("PRAGMA " + detail::QuoteIdent(schema) +
                           ".cache_spill = " + std::to_string(pages));
}

void ReleaseSqlCache(Database& db, const std::string& schema) {
    const auto& c = ConnectionOf(db);
    c->Exec("PRAGMA " + detail::QuoteIdent(schema) +
            ".cache_size = " + std::to_string(kKeptCacheKiB));
    sqlite3_db_release_memory(c->Handle());
}

long long SqlCacheBytes(Database& db) {
    int now = 0, high = 0;
    sqlite3_db_status(ConnectionOf(db)->Handle(), SQLITE_DBSTATUS_CACHE_USED, &now, &high, 0);
    return now;
}

// ---------------------------------------------------------------------------------------

AttachedFile::AttachedFile(Database& db, const std::string& path, const std::string& alias,
                           bool keep)
    : conn_(ConnectionOf(db)), name_(alias), alias_(detail::QuoteIdent(alias)) {
    if (keep && conn_->KeptFileIs(alias, path)) {
        attached_ = kept_ = true;
        return;
    }
    bool stale = false;
    {
        detail::Statement list(*conn_, "PRAGMA database_list");
        while (list.Step()) stale = stale || list.ColumnText(1) == alias;
    }
    conn_->ForgetKeptFile(alias);
    if (stale) conn_->Exec("DETACH DATABASE " + alias_);
    detail::Statement at(*conn_, "ATTACH DATABASE ? AS " + alias_);
    at.Bind(1, Value(path));
    RunToEnd(at);
    attached_ = true;
    if (keep) {
        // Kept between uses, the file's page cache would grow to the connection's default
        // (2 MB) for loads that read a few pages each: it is held to what one use needs.
        conn_->Exec("PRAGMA " + alias_ + ".cache_size = " + std::to_string(kKeptCacheKiB));
        conn_->SetKeptFile(alias, path);
        kept_ = conn_->KeptFileIs(alias, path);
    }
}

AttachedFile::~AttachedFile() {
    if (!kept_) Detach();
}

void AttachedFile::Detach() {
    if (!attached_) return;
    attached_ = false;
    if (kept_) conn_->ForgetKeptFile(name_);
    kept_ = false;
    try {
        conn_->Exec("DETACH DATABASE " + alias_);
    } catch (const RuntimeError&) {
        // Refused while a statement reads the file: the next attach under the alias clears it.
    }
}

// ---------------------------------------------------------------------------------------

SqlSavepoint::SqlSavepoint(Database& db, const std::string& name)
    : conn_(ConnectionOf(db)), name_(detail::QuoteIdent(name)) {
    outermost_ = !conn_->InTransaction();
    conn_->Exec("SAVEPOINT " + name_);
}

SqlSavepoint::~SqlSavepoint() {
    if (released_) return;
    try {
        conn_->Exec("ROLLBACK TO " + name_);
        conn_->Exec("RELEASE " + name_);
    } catch (const RuntimeError&) {
        // The caller's error is unwinding and is the one to report. Work not undone must
        // not be released (that would commit it): end the transaction when it is ours.
        if (outermost_) {
            try {
                conn_->Exec("ROLLBACK");
            } catch (const RuntimeError&) {
                // Fails only when no transaction is left or the connection is closed.
            }
        }
    }
}

void SqlSavepoint::Release() {
    conn_->Exec("RELEASE " + name_);
    released_ = true;
}

// ---------------------------------------------------------------------------------------

win::FileStamp CreateSqlFile(const std::string& path, const std::vector<SqlCommand>& setup) {
    // Made here by the guard, so that a file that appeared meanwhile is neither written into
    // nor removed, and the file made is known by its stamp; SQLite takes the empty file for a
    // new database.
    int error = 0;
    const std::optional<win::FileStamp> made = win::CreateOwnFile(path, error);
    if (!made) {
        if (error == EEXIST) Raise(errDbAlreadyExists, "Database already exists.", kSource);
        Raise(errDbInvalidPath, "'" + path + "' is not a valid path.", kSource);
    }
    try {
        detail::Connection conn(detail::OpenSqlite(path, false, false), path, -1, false, false);
        conn.Exec("BEGIN");
        for (const SqlCommand& c : setup) {
            detail::Statement st(conn, c.sql);
            st.BindAll(c.params);
            RunToEnd(st);
        }
        conn.Exec("COMMIT");
    } catch (...) {
        (void)win::GuardedRemove(path, win::WriteProof::MadeHere(*made));
        throw;
    }
    return *made;
}

std::string QuoteSqlName(const std::string& name) { return detail::QuoteIdent(name); }

std::string SqlDeclaredType(int daoType, long size) { return detail::DeclaredType(daoType, size); }

}  // namespace m44::db
