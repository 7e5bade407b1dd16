// Test support: damages a database file on purpose, the way a crash or a bad disk would,
// so that tests can show what repair does with it.
#pragma once

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace m44::db::testing {

// Overwrites the first b-tree page of every index of `table` with garbage; the table's own
// rows stay readable. SQLite's quick check then fails.
inline void DamageIndexesOf(const std::string& path, const std::string& table) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    long pageSize = 0;
    std::vector<long> roots;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) pageSize = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                       "tbl_name = ? COLLATE NOCASE",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) roots.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (roots.empty() || pageSize <= 0) throw std::runtime_error("no index on " + table);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    for (long root : roots) {
        f.seekp((root - 1) * pageSize);
        const std::string junk(64, '\x77');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
}

}  // namespace m44::db::testing
