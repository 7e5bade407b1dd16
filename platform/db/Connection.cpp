// SQLite connection, statements, value storage and the mapping of SQLite failures to
// Jet's error numbers.
#include "platform/db/detail/Connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::db::detail {
namespace {

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The part of an SQLite message after "prefix", up to the end.
bool After(const std::string& msg, const char* prefix, std::string& rest) {
    const size_t n = std::strlen(prefix);
    if (msg.compare(0, n, prefix) != 0) return false;
    rest = msg.substr(n);
    return true;
}

struct TypeName {
    int type;
    const char* decl;
};
// Our declared type per DAO type; the first entry for a type is the one we write.
constexpr TypeName kTypeNames[] = {
    {dbBoolean, "BIT"},
    {dbByte, "BYTE"},
    {dbInteger, "SMALLINT"},
    {dbLong, "INTEGER"},
    {dbCurrency, "CURRENCY"},
    {dbSingle, "REAL"},
    {dbDouble, "DOUBLE"},
    {dbDate, "DATETIME"},
    {dbBinary, "BINARY"},
    {dbText, "VARCHAR"},
    {dbLongBinary, "LONGBLOB"},
    {dbMemo, "LONGTEXT"},
    {dbGUID, "GUID"},
    // Other spellings a table made by plain SQL may carry.
    {dbBoolean, "BOOLEAN"},
    {dbBoolean, "YESNO"},
    {dbByte, "TINYINT"},
    {dbInteger, "SHORT"},
    {dbLong, "INT"},
    {dbLong, "LONG"},
    {dbLong, "COUNTER"},
    {dbLong, "AUTOINCREMENT"},
    {dbCurrency, "MONEY"},
    {dbSingle, "SINGLE"},
    {dbDouble, "FLOAT"},
    {dbDouble, "NUMERIC"},
    {dbDouble, "DECIMAL"},
    {dbDouble, "NUMBER"},
    {dbDate, "DATE"},
    {dbDate, "TIME"},
    {dbDate, "TIMESTAMP"},
    {dbText, "TEXT"},
    {dbText, "CHAR"},
    {dbText, "NVARCHAR"},
    {dbText, "CHARACTER"},
    {dbMemo, "MEMO"},
    {dbMemo, "CLOB"},
    {dbLongBinary, "BLOB"},
    {dbLongBinary, "IMAGE"},
    {dbLongBinary, "LONGBINARY"},
    {dbLongBinary, "OLEOBJECT"},
    {dbLongBinary, "VARBINARY"},
};

}  // namespace

long DefaultSize(int t) {
    switch (t) {
        case dbBoolean:
        case dbByte:
            return 1;
        case dbInteger:
            return 2;
        case dbLong:
        case dbSingle:
            return 4;
        case dbCurrency:
        case dbDouble:
        case dbDate:
            return 8;
        case dbText:
        case dbBinary:
            return 255;
        case dbGUID:
            return 16;
        default:
            return 0;  // Memo and long binary: unlimited
    }
}

std::string DeclaredType(int daoType, long size) {
    for (const auto& t : kTypeNames) {
        if (t.type != daoType) continue;
        std::string d = t.decl;
        if (daoType == dbText || daoType == dbBinary)
            d += "(" + std::to_string(size > 0 ? size : 255) + ")";
        return d;
    }
    Raise(errDbInvalidArgument, "Invalid field data type.", "DAO.Field");
}

int DaoTypeFromDeclared(const std::string& declIn, long& size) {
    std::string decl = Upper(declIn);
    size_t p = 0;
    while (p < decl.size() && std::isalpha(static_cast<unsigned char>(decl[p]))) ++p;
    const std::string base = decl.substr(0, p);
    long declSize = -1;
    const size_t open = decl.find('(');
    if (open != std::string::npos) declSize = std::atol(decl.c_str() + open + 1);
    int type = 0;
    for (const auto& t : kTypeNames)
        if (base == t.decl) {
            type = t.type;
            break;
        }
    if (type == 0) {
        // SQLite's affinity rules decide for an unknown name.
        if (decl.find("INT") != std::string::npos)
            type = dbLong;
        else if (decl.find("CHAR") != std::string::npos || decl.find("TEXT") != std::string::npos)
            type = dbMemo;
        else if (decl.empty() || decl.find("BLOB") != std::string::npos)
            type = dbLongBinary;
        else
            type = dbDouble;
    }
    // Text without a length is a memo in Jet's DDL only when it says so; plain TEXT is 255.
    size = (type == dbText || type == dbBinary) && declSize > 0 ? declSize : DefaultSize(type);
    return type;
}

std::string QuoteIdent(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string QuoteText(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

void RaiseSqlite(sqlite3* db, int rc, const std::string& context) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const std::string source = "DAO.Database";
    if (msg.compare(0, 4, "m44:") == 0) {
        // Raised by one of our triggers: "m44:<number>:<description>".
        const long number = std::atol(msg.c_str() + 4);
        const size_t colon = msg.find(':', 4);
        Raise(number, colon == std::string::npos ? std::string() : msg.substr(colon + 1), source);
    }
    std::string rest;
    switch (rc & 0xff) {
        case SQLITE_CONSTRAINT: {
            const int ext = db ? sqlite3_extended_errcode(db) : rc;
            if (ext == SQLITE_CONSTRAINT_NOTNULL)
                Raise(errDbRequiredNull,
                      "A field cannot contain a Null value because its Required property is True.",
                      source);
            Raise(errDbDuplicateKey,
                  "The changes you requested to the table were not successful because they would "
                  "create duplicate values in the index, primary key, or relationship.",
                  source);
        }
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            Raise(errDbCurrentlyLocked, "Could not update; currently locked.", source);
        case SQLITE_NOTADB:
            Raise(errDbNotADatabase, "Unrecognized database format '" + context + "'.", source);
        case SQLITE_CORRUPT:
            Raise(errDbCorrupt, "The database '" + context + "' is corrupt.", source);
        case SQLITE_READONLY:
        case SQLITE_PERM:
            Raise(errDbNotUpdatable, "Cannot update.  Database or object is read-only.", source);
        case SQLITE_FULL:
            Raise(errDbDiskFull, "Not enough space on disk.", source);
        case SQLITE_CANTOPEN:
            Raise(errDbInvalidPath, "'" + context + "' is not a valid path.", source);
        case SQLITE_IOERR:
            Raise(errDeviceIO, "Disk or network error.", source);
        default:
            break;
    }
    if (After(msg, "no such table: ", rest))
        Raise(errDbNoSuchTableOrQuery,
              "The database engine cannot find the input table or query '" + rest + "'.", source);
    if (After(msg, "no such column: ", rest))
        Raise(errDbTooFewParameters,
              "Too few parameters. Expected 1. (unknown name '" + rest + "')", source);
    if (After(msg, "no such function: ", rest))
        Raise(3085, "Undefined function '" + rest + "' in expression.", source);
    if (After(msg, "table ", rest) && msg.find("already exists") != std::string::npos)
        Raise(errDbTableExists, "Table " + rest.substr(0, rest.find(' ')) + " already exists.",
              source);
    if (msg.find("syntax error") != std::string::npos ||
        msg.find("incomplete input") != std::string::npos)
        Raise(errDbSyntax, "Syntax error in query expression '" + context + "'. (" + msg + ")",
              source);
    Raise(errDbReservedError, msg + (context.empty() ? "" : " (" + context + ")"), source);
}

// ---------------------------------------------------------------------------------------

Statement::Statement(Connection& conn, const std::string& sql) : conn_(conn) {
    sqlite3* db = conn.Handle();
    if ((stmt_ = conn.TakeKept(sql))) {
        sql_ = sql;
        return;
    }
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) RaiseSqlite(db, rc, sql);
    conn.CountPrepared();
    // One statement only: text after it would otherwise be dropped without a word.
    for (; tail && *tail; ++tail) {
        if (*tail == ';' || std::isspace(static_cast<unsigned char>(*tail))) continue;
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Raise(3142, "Characters found after end of SQL statement.", "DAO.Database");
    }
    sql_ = sql;
}

Statement::~Statement() {
    if (stmt_ && conn_.IsOpen())
        conn_.Keep(std::move(sql_), stmt_);
    else
        sqlite3_finalize(stmt_);
}

void Statement::Bind(int i, const Value& v) {
    using K = Value::Kind;
    int rc = SQLITE_OK;
    switch (v.GetKind()) {
        case K::Null:
            rc = sqlite3_bind_null(stmt_, i);
            break;
        case K::Boolean:
            rc = sqlite3_bind_int(stmt_, i, v.AsBool() ? -1 : 0);
            break;
        case K::Byte:
        case K::Integer:
        case K::Long:
            rc = sqlite3_bind_int(stmt_, i, v.AsLong());
            break;
        case K::Currency:
        case K::Single:
        case K::Double:
            rc = sqlite3_bind_double(stmt_, i, v.AsDouble());
            break;
        case K::Date: {
            const std::string s = v.AsDate().ToIso();
            rc = sqlite3_bind_text(stmt_, i, s.c_str(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case K::Text: {
            const std::string s = v.AsText();
            rc = sqlite3_bind_text(stmt_, i, s.c_str(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case K::Binary: {
            const Bytes& b = v.AsBytes();
            rc =
                sqlite3_bind_blob(stmt_, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK) RaiseSqlite(conn_.Handle(), rc, "parameter");
}

void Statement::BindBlob(int i, std::string_view bytes, bool copy) {
    const int rc = sqlite3_bind_blob64(stmt_, i, bytes.data(), bytes.size(),
                                       copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
    if (rc != SQLITE_OK) RaiseSqlite(conn_.Handle(), rc, "parameter");
}

void Statement::BindAll(const std::vector<Value>& params) {
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (static_cast<int>(params.size()) != expected)
        Raise(errDbTooFewParameters,
              "Too few parameters. Expected " + std::to_string(expected) + ".", "DAO.Database");
    for (size_t i = 0; i < params.size(); ++i) Bind(static_cast<int>(i) + 1, params[i]);
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(stmt_);
    RaiseSqlite(conn_.Handle(), rc, sqlite3_sql(stmt_));
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }
std::int64_t Statement::ColumnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
bool Statement::ColumnIsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
int Statement::ColumnType(int i) const { return sqlite3_column_type(stmt_, i); }
double Statement::ColumnDouble(int i) const { return sqlite3_column_double(stmt_, i); }
int Statement::ParameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

std::string Statement::ColumnText(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
}

std::string_view Statement::ColumnTextView(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, i)))
             : std::string_view();
}

std::string Statement::ColumnBlob(int i) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
}

static std::string OrEmpty(const char* p) { return p ? p : ""; }
std::string Statement::ColumnName(int i) const { return OrEmpty(sqlite3_column_name(stmt_, i)); }
std::string Statement::ColumnTable(int i) const {
    return OrEmpty(sqlite3_column_table_name(stmt_, i));
}
std::string Statement::ColumnOrigin(int i) const {
    return OrEmpty(sqlite3_column_origin_name(stmt_, i));
}
std::string Statement::ColumnDeclType(int i) const {
    return OrEmpty(sqlite3_column_decltype(stmt_, i));
}

Value Statement::Column(int i, int daoType) const {
    const int st = sqlite3_column_type(stmt_, i);
    if (st == SQLITE_NULL) return Value();
    Value raw;
    switch (st) {
        case SQLITE_INTEGER: {
            const auto n = sqlite3_column_int64(stmt_, i);
            if (n >= INT32_MIN && n <= INT32_MAX)
                raw = Value(static_cast<int>(n));
            else
                raw = Value(static_cast<double>(n));
            break;
        }
        case SQLITE_FLOAT:
            raw = Value(sqlite3_column_double(stmt_, i));
            break;
        case SQLITE_BLOB: {
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, i));
            raw = Value(Bytes(p, p + sqlite3_column_bytes(stmt_, i)));
            break;
        }
        default:
            raw = Value(ColumnText(i));
            break;
    }
    if (daoType == 0) return raw;
    try {
        return CoerceToFieldType(raw, daoType);
    } catch (const RuntimeError&) {
        return raw;  // a value SQLite let through that the field type cannot hold
    }
}

// ---------------------------------------------------------------------------------------

const std::shared_ptr<Connection>& DatabaseAccess::Of(const Database& db) { return db.conn_; }

sqlite3* OpenSqlite(const std::string& path, bool readOnly, bool create) {
    // SQLite keeps a count of all its memory, taken under a mutex of the whole process at
    // every allocation and free, for sqlite3_memory_used, which nothing here reads: a save of
    // a year of results allocates and frees its thousands of pages. It can only be turned off
    // before SQLite starts; where something else started it first, the count stays.
    static const bool uncounted = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    static_cast<void>(uncounted);
    sqlite3* db = nullptr;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        RaiseSqlite(nullptr, rc, path);
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

Connection::Connection(sqlite3* db, std::string path, int lockFd, bool exclusive, bool readOnly,
                       std::string lockPath)
    : db_(db),
      path_(std::move(path)),
      lockFd_(lockFd),
      lockPath_(std::move(lockPath)),
      exclusive_(exclusive),
      readOnly_(readOnly) {}

Connection::~Connection() { Close(); }

sqlite3* Connection::Handle() const {
    if (!db_) Raise(errDbObjectInvalid, "Object invalid or no longer set.", "DAO.Database");
    return db_;
}

namespace {
// Enough for the statements a load or a save repeats (more kept cost memory and saved no
// work); beyond it the statement returned longest ago is finalized, so that the statements
// of what a run does now stay prepared, not those of whatever it did first.
constexpr std::size_t kKeptStatements = 32;
}  // namespace

sqlite3_stmt* Connection::TakeKept(const std::string& sql) {
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (kept_[i].sql != sql) continue;
        sqlite3_stmt* st = kept_[i].stmt;
        if (i + 1 != kept_.size()) kept_[i] = std::move(kept_.back());
        kept_.pop_back();
        return st;
    }
    return nullptr;
}

void Connection::Keep(std::string sql, sqlite3_stmt* stmt) {
    // Reset, the statement holds no read or write lock and no values of its last use.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    prepared_ += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 1);
    if (!db_) {
        sqlite3_finalize(stmt);
        return;
    }
    const std::uint64_t now = ++keeps_;
    if (kept_.size() < kKeptStatements) {
        if (kept_.capacity() < kKeptStatements) kept_.reserve(kKeptStatements);
        kept_.push_back({std::move(sql), stmt, now});
        return;
    }
    auto oldest = std::min_element(
        kept_.begin(), kept_.end(),
        [](const KeptStatement& a, const KeptStatement& b) { return a.returned < b.returned; });
    sqlite3_finalize(oldest->stmt);
    *oldest = {std::move(sql), stmt, now};
}

void Connection::FinalizeKept() {
    for (auto& k : kept_) sqlite3_finalize(k.stmt);
    kept_.clear();
}

bool Connection::KeptFileIs(const std::string& alias, const std::string& path) const {
    if (keptFile_.fd < 0 || keptFile_.alias != alias || keptFile_.path != path) return false;
    struct stat held {
    }, named{};
    return ::fstat(keptFile_.fd, &held) == 0 && held.st_nlink > 0 &&
           ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void Connection::SetKeptFile(const std::string& alias, const std::string& path) {
    ForgetKeptFile(keptFile_.alias);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // not kept: the next attach attaches again
    keptFile_ = {alias, path, fd};
}

void Connection::ForgetKeptFile(const std::string& alias) {
    if (keptFile_.fd < 0 || keptFile_.alias != alias) return;
    ::close(keptFile_.fd);
    keptFile_ = {};
}

void Connection::Close() {
    ForgetKeptFile(keptFile_.alias);
    FinalizeKept();
    if (db_) {
        if (transDepth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    transDepth_ = 0;
    if (lockFd_ >= 0) {
        // The last user removes the lock file, as the engine removes its .ldb file; an
        // opener that raced with the removal notices the change of file and retries.
        if (!lockPath_.empty() && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0)
            ::unlink(lockPath_.c_str());
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

void Connection::Exec(const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(Handle(), sql.c_str(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) RaiseSqlite(db_, rc, sql);
}

long Connection::Changes() const { return sqlite3_changes(Handle()); }

bool Connection::InTransaction() const { return sqlite3_get_autocommit(Handle()) == 0; }

void Connection::BeginTrans() {
    Exec("SAVEPOINT m44_trans_" + std::to_string(transDepth_ + 1));
    ++transDepth_;
}

void Connection::CommitTrans() {
    if (transDepth_ == 0)
        Raise(
            3034,
            "You tried to commit or rollback a transaction without first beginning a transaction.",
            "DAO.Workspace");
    Exec("RELEASE m44_trans_" + std::to_string(transDepth_));
    --transDepth_;
}

void Connection::Rollback() {
    if (transDepth_ == 0)
        Raise(
            3034,
            "You tried to commit or rollback a transaction without first beginning a transaction.",
            "DAO.Workspace");
    const std::string name = "m44_trans_" + std::to_string(transDepth_);
    Exec("ROLLBACK TO " + name + "; RELEASE " + name);
    --transDepth_;
    InvalidateCache();
}

}  // namespace m44::db::detail
