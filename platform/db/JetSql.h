// Jet SQL as the code writes it, translated to SQLite's dialect: bracketed names, t!f,
// DELETE * FROM, #date# literals, True/False, TOP n, Like wildcards, & and the Jet functions.
#pragma once

#include <functional>
#include <string>

namespace m44::db {

// Maps a table name of the statement to the SQL that reaches it (for linked tables);
// returns empty text for names that stay as they are.
using TableMapper = std::function<std::string(const std::string&)>;

// Translates one Jet statement or expression. Raises 3075 for text it cannot read
// (an unterminated literal or name, a bad date).
std::string TranslateJetSql(const std::string& jetSql, const TableMapper& mapTable = {});

// A SELECT translated for a recordset. When the statement reads one table without
// grouping, joining or DISTINCT, `rowidSql` is the same statement with that table's
// rowid as first column and `baseTable` names the table, so its rows can be updated.
struct SelectPlan {
    std::string sql;
    std::string rowidSql;
    std::string baseTable;
};
SelectPlan PlanSelect(const std::string& jetSql, const TableMapper& mapTable = {});

}  // namespace m44::db
