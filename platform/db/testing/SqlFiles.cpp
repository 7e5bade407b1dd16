// Test support: raw SQLite access to database files, for planting and checking rows.
#include "platform/db/testing/SqlFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace m44::db::testing {

namespace {

// Opens a database file through SQLite's C interface for the length of one call, runs or reads SQL
// on it and closes it again. Owning handles close connections and finalize statements on each
// return path; a statement handle is declared after its connection, so it is finalized first.
// Running SQL may create the file, while the two reading functions open it read-only and report
// trouble through their return value instead of failing a test.
struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStmt {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

DbHandle OpenReadOnly(const std::string& dbFile) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(dbFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite usually hands back a connection even when the open fails, so it is owned before the
    // result is checked.
    DbHandle owned(db);
    if (rc != SQLITE_OK) owned.reset();
    return owned;
}

}  // namespace

void ExecSql(const std::string& dbFile, const std::string& sql) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(dbFile.c_str(), &raw);
    DbHandle db(raw);
    ASSERT_EQ(opened, SQLITE_OK) << "cannot open " << dbFile;
    char* err = nullptr;
    const int rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &err);
    // Copied and freed before the assertion, which returns from the function when it fails.
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    ASSERT_EQ(rc, SQLITE_OK) << msg << " in " << sql;
}

std::string QueryText(const std::string& dbFile, const std::string& sql) {
    DbHandle db = OpenReadOnly(dbFile);
    if (!db) return {};
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return {};
    StmtHandle s(raw);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return {};
    const unsigned char* t = sqlite3_column_text(s.get(), 0);
    // The text belongs to the statement, so it is copied into the result before s is finalized.
    return t ? reinterpret_cast<const char*>(t) : "";
}

std::string DumpTable(const std::string& dbFile, const std::string& table) {
    if (!std::filesystem::exists(dbFile)) return "<no file>";
    DbHandle db = OpenReadOnly(dbFile);
    if (!db) return "<unreadable>";
    sqlite3_stmt* raw = nullptr;
    const std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY 1";
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        return "<no table>";
    StmtHandle s(raw);
    std::string out;
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s.get()); ++c) {
            const auto* t = sqlite3_column_text(s.get(), c);
            // A row of 1, Null and empty text gives "1|NULL||", which keeps Null apart from empty
            // text.
            out += t ? reinterpret_cast<const char*>(t) : "NULL";
            out += '|';
        }
        out += '\n';
    }
    return out;
}

}  // namespace m44::db::testing
