// An open database: Execute, OpenRecordset, the schema collections and transactions.
#include "platform/db/Database.h"

#include <cctype>

#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/detail/Connection.h"
#include "platform/runtime/Error.h"

namespace m44::db {
namespace {

std::string FirstWord(const std::string& sql) {
    size_t b = 0;
    while (b < sql.size() && !std::isalpha(static_cast<unsigned char>(sql[b]))) ++b;
    size_t e = b;
    while (e < sql.size() && std::isalpha(static_cast<unsigned char>(sql[e]))) ++e;
    std::string w = sql.substr(b, e - b);
    for (auto& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w;
}

}  // namespace

Database::Database(std::shared_ptr<detail::Connection> conn) : conn_(std::move(conn)) {
    tableDefs_.conn_ = conn_;
    tableDefs_.db_ = this;
    relations_.conn_ = conn_;
}

Database::~Database() = default;

const std::string& Database::Name() const {
    conn_->Handle();  // a closed database has no name to read: 3420, as callers test for
    return conn_->Path();
}
bool Database::IsOpen() const { return conn_->IsOpen(); }
bool Database::Updatable() const { return conn_->IsOpen() && !conn_->ReadOnly(); }
void Database::Close() { conn_->Close(); }

void Database::Execute(const std::string& sql, int options) { Execute(sql, {}, options); }

void Database::Execute(const std::string& sql, const std::vector<db::Value>& params,
                       int /*options*/) {
    // Every failure is raised, with or without dbFailOnError: SQLite runs a statement as
    // one unit, so a failed statement has changed nothing and the caller must know.
    recordsAffected_ = 0;
    detail::Connection& c = *conn_;
    c.Handle();
    const std::string translated =
        TranslateJetSql(sql, [&c](const std::string& n) { return c.LinkedRef(n); });
    const std::string verb = FirstWord(translated);
    if (verb == "SELECT") Raise(3065, "Cannot execute a select query.", "DAO.Database");
    if (c.ReadOnly() && verb != "PRAGMA")
        Raise(errDbNotUpdatable, "Cannot update.  Database or object is read-only.",
              "DAO.Database");
    detail::Statement st(c, translated);
    st.BindAll(params);
    while (st.Step()) {
    }
    if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE" || verb == "REPLACE")
        recordsAffected_ = c.Changes();
    else if (verb == "CREATE" || verb == "ALTER" || verb == "DROP")
        c.SyncMetadata();  // describe what the statement made, forget what it dropped
    else
        c.InvalidateCache();
}

std::shared_ptr<Recordset> Database::OpenRecordset(const std::string& source, int type,
                                                   int options) {
    return OpenRecordset(source, type, options, {});
}

std::shared_ptr<Recordset> Database::OpenRecordset(const std::string& source, int type, int options,
                                                   const std::vector<db::Value>& params) {
    conn_->Handle();
    return std::make_shared<Recordset>(shared_from_this(), conn_, source, type, options, params);
}

TableDefCollection& Database::TableDefs() {
    tableDefs_.Refresh();
    return tableDefs_;
}

RelationCollection& Database::Relations() {
    relations_.Refresh();
    return relations_;
}

std::shared_ptr<TableDef> Database::CreateTableDef(const std::string& name, long attributes,
                                                   const std::string& sourceTable,
                                                   const std::string& connect) {
    auto td = std::make_shared<TableDef>(name);
    td->SetAttributes(attributes);
    td->SetSourceTableName(sourceTable);
    td->SetConnect(connect);
    return td;
}

std::shared_ptr<Relation> Database::CreateRelation(const std::string& name,
                                                   const std::string& table,
                                                   const std::string& foreignTable,
                                                   long attributes) {
    auto r = std::make_shared<Relation>(name);
    r->SetTable(table);
    r->SetForeignTable(foreignTable);
    r->SetAttributes(attributes);
    return r;
}

void Database::BeginTrans() { conn_->BeginTrans(); }
void Database::CommitTrans() { conn_->CommitTrans(); }
void Database::Rollback() { conn_->Rollback(); }
bool Database::InTransaction() const { return conn_->InTransaction(); }

}  // namespace m44::db
