// Test support: statements and queries run on a database file through a SQLite connection
// of their own, beside the database layer under test, to plant rows and read back what
// was stored.
#pragma once

#include <string>

namespace m44::db::testing {

// Runs `sql` (one or more statements) on the file; a failure fails the current test with
// SQLite's message and the statement.
void ExecSql(const std::string& dbFile, const std::string& sql);

// The first column of the first row of `sql` as text: "" when the file cannot be opened,
// the query fails or it gives no row.
std::string QueryText(const std::string& dbFile, const std::string& sql);

// Every row of `table`, ordered by its first column, as "a|b|c|" lines; "<no file>",
// "<unreadable>" or "<no table>" when there is nothing to read.
std::string DumpTable(const std::string& dbFile, const std::string& table);

}  // namespace m44::db::testing
