// An open database: statements, recordsets, table definitions, relations, transactions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Schema.h"
#include "platform/db/Types.h"
#include "platform/db/Value.h"

namespace m44::db {

namespace detail {
class Connection;
struct DatabaseAccess;
}  // namespace detail
class Recordset;

class Database : public std::enable_shared_from_this<Database> {
  public:
    // Use OpenDatabase or CreateDatabase.
    explicit Database(std::shared_ptr<detail::Connection> conn);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The file's path; raises 3420 once the database is closed.
    const std::string& Name() const;
    bool IsOpen() const;
    bool Updatable() const;
    // Closes the file and releases its lock; an open transaction is rolled back.
    void Close();

    // Runs an action statement in Jet SQL. `params` fill the ? placeholders in order:
    // every value that came from outside goes in this way, never into the text.
    // With dbFailOnError a failure raises; without it a row that breaks a rule leaves the
    // statement without effect and RecordsAffected 0, as Jet skips failed rows silently.
    void Execute(const std::string& sql, int options = 0);
    void Execute(const std::string& sql, const std::vector<db::Value>& params, int options = 0);
    long RecordsAffected() const { return recordsAffected_; }

    // Source: a table name or a Jet SELECT statement. Type dbOpenDefault gives a table
    // type for a local table and a dynaset otherwise.
    std::shared_ptr<Recordset> OpenRecordset(const std::string& source, int type = dbOpenDefault,
                                             int options = 0);
    std::shared_ptr<Recordset> OpenRecordset(const std::string& source, int type, int options,
                                             const std::vector<db::Value>& params);

    TableDefCollection& TableDefs();
    RelationCollection& Relations();
    std::shared_ptr<TableDef> CreateTableDef(const std::string& name = {}, long attributes = 0,
                                             const std::string& sourceTable = {},
                                             const std::string& connect = {});
    std::shared_ptr<Relation> CreateRelation(const std::string& name = {},
                                             const std::string& table = {},
                                             const std::string& foreignTable = {},
                                             long attributes = 0);

    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // True while a transaction is open: one begun here, or a savepoint of PlainSql.h.
    bool InTransaction() const;

  private:
    friend struct detail::DatabaseAccess;  // this module's own code reaches the connection
    std::shared_ptr<detail::Connection> conn_;
    long recordsAffected_ = 0;
    TableDefCollection tableDefs_;
    RelationCollection relations_;
};

}  // namespace m44::db
