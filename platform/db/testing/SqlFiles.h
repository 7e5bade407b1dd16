// Test support: statements and queries run on a database file through a SQLite connection
// of their own, beside the database layer under test, to plant rows and read back what
// was stored.
#pragma once

#include <string>

namespace m44::db::testing {

// Runs `sql` (one or more statements) on the file; a failure fails the current test with
// SQLite's message and the statement.
void ExecSql(const std::string& dbFile, const std::string& sql);

// Leaves the file as a program killed while it wrote `sql` in one transaction leaves it: the
// file with part of the write in it and the hot journal of its pages before the write beside
// it. (The write is made, its pages flushed to the file, and both files copied, before the
// transaction is rolled back and the copies put in their place.)
void LeaveWriteCutShort(const std::string& dbFile, const std::string& sql);

// The first column of the first row of `sql` as text: "" when the file cannot be opened,
// the query fails or it gives no row.
std::string QueryText(const std::string& dbFile, const std::string& sql);

// Every row of `table`, ordered by its first column, as "a|b|c|" lines; "<no file>",
// "<unreadable>" or "<no table>" when there is nothing to read.
std::string DumpTable(const std::string& dbFile, const std::string& table);

}  // namespace m44::db::testing
