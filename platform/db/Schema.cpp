// Table definitions, indexes and relations kept in the SQLite file: the DDL they run and
// the DAO facts they store beside it.
#include "platform/db/Schema.h"

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableBatch.h"
#include "platform/db/detail/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::db {
namespace {

using detail::QuoteIdent;
using detail::QuoteText;

[[noreturn]] void InvalidOperation(const char* source) {
    Raise(errDbInvalidOperation, "Invalid operation.", source);
}

// Runs schema changes as one unit: all of them or none.
class DdlScope {
  public:
    explicit DdlScope(detail::Connection& c) : c_(c) { c_.Exec("SAVEPOINT m44_ddl"); }
    ~DdlScope() {
        if (!done_) {
            try {
                c_.Exec("ROLLBACK TO m44_ddl; RELEASE m44_ddl");
            } catch (const RuntimeError&) {
                // Runs while the failed change unwinds: its error is the one to report.
            }
            c_.InvalidateCache();
        }
    }
    void Commit() {
        c_.Exec("RELEASE m44_ddl");
        done_ = true;
    }

  private:
    detail::Connection& c_;
    bool done_ = false;
};

bool IsTextType(int t) { return t == dbText || t == dbMemo; }

std::string ColumnDef(const Field& f, bool forAlter) {
    std::string d = QuoteIdent(f.Name()) + " " + detail::DeclaredType(f.Type(), f.Size());
    if (IsTextType(f.Type()) || f.Type() == dbGUID) d += " COLLATE NOCASE";
    if (!f.DefaultValue().empty()) {
        try {
            const std::string expr = TranslateJetSql(f.DefaultValue());
            if (!forAlter)
                d += " DEFAULT (" + expr + ")";
            else if (expr.find('(') == std::string::npos)
                d += " DEFAULT " + expr;
        } catch (const RuntimeError&) {
            // Not an SQL expression: AddNew still applies it through the metadata.
        }
    }
    return d;
}

detail::FieldMeta MetaOf(const Field& f) {
    detail::FieldMeta m;
    m.name = f.Name();
    m.type = f.Type();
    m.size = f.Size();
    m.attributes = f.Attributes();
    m.allowZeroLength = f.AllowZeroLength();
    m.required = f.Required();
    m.defaultValue = f.DefaultValue();
    m.ordinal = f.OrdinalPosition();
    return m;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Index

void Index::RequireUnappended() const {
    if (appended_) InvalidOperation("DAO.Index");
}
void Index::SetName(std::string name) {
    RequireUnappended();
    name_ = std::move(name);
}
void Index::SetPrimary(bool v) {
    RequireUnappended();
    primary_ = v;
}
void Index::SetUnique(bool v) {
    RequireUnappended();
    unique_ = v;
}
void Index::SetIgnoreNulls(bool v) {
    RequireUnappended();
    ignoreNulls_ = v;
}

std::shared_ptr<Field> Index::CreateField(const std::string& name) {
    return std::make_shared<Field>(name, dbText, 0);
}

void IndexCollection::Append(std::shared_ptr<Index> index) {
    if (!index || index->name_.empty())
        Raise(errDbInvalidArgument, "An index must have a name before it is appended.",
              "DAO.Indexes");
    if (index->fields_.Count() == 0)
        Raise(3264, "No field defined--cannot append Index.", "DAO.Indexes");
    if (Find(index->name_)) Raise(3284, "Index already exists.", "DAO.Indexes");
    if (index->primary_)
        for (const auto& ix : items_)
            if (ix->primary_) Raise(3283, "Primary key already exists.", "DAO.Indexes");
    if (owner_ && owner_->IsStored()) owner_->CreateSqlIndex(*index);
    index->appended_ = true;
    index->fields_.locked_ = true;
    items_.push_back(std::move(index));
}

void IndexCollection::Delete(const std::string& nameIn) {
    const std::string name = nameIn;  // may be the name of the item being erased
    Item(name);
    if (owner_ && owner_->IsStored()) owner_->DropSqlIndex(name);
    items_.erase(
        std::remove_if(items_.begin(), items_.end(),
                       [&](const auto& p) { return TextEquals(p->Name(), name, CaseFold::Ascii); }),
        items_.end());
}

void IndexCollection::Refresh() {
    if (owner_ && owner_->IsStored()) owner_->LoadIndexes();
}

// ---------------------------------------------------------------------------------------
// TableDef

TableDef::TableDef(std::string name) : name_(std::move(name)) {
    fields_.owner_ = this;
    indexes_.owner_ = this;
}

TableDef::~TableDef() {
    // A field kept by the caller must not reach back into a table definition that is gone.
    for (const auto& f : fields_) f->owner_ = nullptr;
}

void TableDef::RequireStored() const {
    if (!stored_ || !conn_) InvalidOperation("DAO.TableDef");
}

void TableDef::SetName(std::string name) {
    if (stored_)
        Raise(errDbOperationNotSupported, "Renaming a stored table is not supported.",
              "DAO.TableDef");
    name_ = std::move(name);
}

long TableDef::Attributes() const { return attributes_; }

void TableDef::SetAttributes(long attributes) {
    if (stored_) InvalidOperation("DAO.TableDef");
    attributes_ = attributes;
}

void TableDef::SetConnect(std::string connect) {
    if (stored_) InvalidOperation("DAO.TableDef");
    connect_ = std::move(connect);
}

void TableDef::SetSourceTableName(std::string name) {
    if (stored_) InvalidOperation("DAO.TableDef");
    sourceTable_ = std::move(name);
}

bool TableDef::Updatable() const {
    if (!stored_) return true;
    return conn_ && conn_->IsOpen() && !conn_->ReadOnly() && !(attributes_ & dbSystemObject) &&
           !(attributes_ & dbAttachedTable);
}

long TableDef::RecordCount() const {
    RequireStored();
    const std::string ref =
        (attributes_ & dbAttachedTable) ? conn_->LinkedRef(name_) : QuoteIdent(name_);
    detail::Statement st(*conn_, "SELECT count(*) FROM " + ref);
    st.Step();
    return static_cast<long>(st.ColumnInt(0));
}

FieldCollection& TableDef::Fields() {
    if (stored_ && conn_ && conn_->IsOpen() && fieldsVersion_ != conn_->SchemaVersion())
        LoadFields();
    return fields_;
}

IndexCollection& TableDef::Indexes() {
    if (stored_ && conn_ && conn_->IsOpen() && indexesVersion_ != conn_->SchemaVersion())
        LoadIndexes();
    return indexes_;
}

std::shared_ptr<Field> TableDef::CreateField(const std::string& name, int type, long size) {
    return std::make_shared<Field>(name, type, size);
}

std::shared_ptr<Index> TableDef::CreateIndex(const std::string& name) {
    return std::make_shared<Index>(name);
}

std::shared_ptr<Recordset> TableDef::OpenRecordset(int type, int options) {
    RequireStored();
    auto db = db_.lock();
    if (!db) Raise(errDbObjectInvalid, "Object invalid or no longer set.", "DAO.TableDef");
    return db->OpenRecordset(name_, type, options);
}

// Reading the schema again keeps the objects of fields and indexes that still exist, so
// that references the caller holds stay valid and see the fresh facts.
void TableDef::LoadFields() {
    RequireStored();
    std::vector<std::shared_ptr<Field>> old = std::move(fields_.items_);
    fields_.items_.clear();
    auto reuse = [&](const std::string& name, int type, long size) {
        for (auto& f : old)
            if (f && TextEquals(f->Name(), name, CaseFold::Ascii)) {
                auto kept = std::move(f);
                kept->name_ = name;
                kept->type_ = type;
                kept->size_ = size;
                return kept;
            }
        return std::make_shared<Field>(name, type, size);
    };
    if (attributes_ & dbAttachedTable) {
        // The linked table's columns, read through its attached file.
        const std::string ref = conn_->LinkedRef(name_);
        detail::Statement st(*conn_, "SELECT * FROM " + ref + " LIMIT 0");
        for (int i = 0; i < st.ColumnCount(); ++i) {
            long size = 0;
            const int type = detail::DaoTypeFromDeclared(st.ColumnDeclType(i), size);
            auto f = reuse(st.ColumnName(i), type, size);
            f->ordinal_ = i;
            f->owner_ = this;
            fields_.items_.push_back(f);
        }
    } else {
        for (const auto& m : conn_->TableFields(name_)) {
            auto f = reuse(m.name, m.type, m.size);
            f->attributes_ = m.attributes;
            f->allowZeroLength_ = m.allowZeroLength;
            f->required_ = m.required;
            f->defaultValue_ = m.defaultValue;
            f->ordinal_ = m.ordinal;
            f->owner_ = this;
            fields_.items_.push_back(f);
        }
    }
    for (auto& f : old)
        if (f) f->owner_ = nullptr;  // dropped: no longer part of the table
    fieldsVersion_ = conn_->SchemaVersion();
}

void TableDef::LoadIndexes() {
    RequireStored();
    std::vector<std::shared_ptr<Index>> old = std::move(indexes_.items_);
    indexes_.items_.clear();
    if (!(attributes_ & dbAttachedTable)) {
        for (const auto& m : conn_->TableIndexes(name_)) {
            std::shared_ptr<Index> ix;
            for (auto& o : old)
                if (o && TextEquals(o->Name(), m.name, CaseFold::Ascii)) ix = std::move(o);
            if (!ix) ix = std::make_shared<Index>(m.name);
            ix->name_ = m.name;
            ix->primary_ = m.primary;
            ix->unique_ = m.unique;
            ix->ignoreNulls_ = m.ignoreNulls;
            bool same = ix->fields_.items_.size() == m.fields.size();
            for (size_t k = 0; same && k < m.fields.size(); ++k)
                same =
                    TextEquals(ix->fields_.items_[k]->Name(), m.fields[k].first, CaseFold::Ascii);
            if (!same) {
                ix->fields_.items_.clear();
                for (const auto& [name, desc] : m.fields) {
                    auto f = std::make_shared<Field>(name, dbText, 0);
                    if (desc) f->attributes_ = 1;  // dbDescending
                    ix->fields_.items_.push_back(f);
                }
            }
            ix->fields_.locked_ = true;
            ix->appended_ = true;
            indexes_.items_.push_back(ix);
        }
    }
    indexesVersion_ = conn_->SchemaVersion();
}

void TableDef::FieldChanged(const Field& f) {
    RequireStored();
    DdlScope ddl(*conn_);
    conn_->SaveFieldMeta(name_, MetaOf(f));
    conn_->RebuildTriggers();
    ddl.Commit();
}

void TableDef::SaveAllFieldMeta() {
    for (const auto& f : fields_) conn_->SaveFieldMeta(name_, MetaOf(*f));
}

void TableDef::AddColumn(Field& f) {
    RequireStored();
    if (!Updatable())
        Raise(errDbNotUpdatable, "Cannot update.  Database or object is read-only.", "DAO.Fields");
    if (f.Attributes() & dbAutoIncrField) f.required_ = false;
    DdlScope ddl(*conn_);
    conn_->EnsureMetaTables();
    conn_->Exec("ALTER TABLE " + QuoteIdent(name_) + " ADD COLUMN " + ColumnDef(f, true));
    conn_->SaveFieldMeta(name_, MetaOf(f));
    if (f.Attributes() & dbAutoIncrField) {
        // Existing rows are numbered in their stored order, as Jet numbers them.
        const std::string t = QuoteIdent(name_), c = QuoteIdent(f.Name());
        conn_->Exec("UPDATE " + t + " SET " + c + " = (SELECT count(*) FROM " + t +
                    " AS m44x WHERE m44x.rowid <= " + t + ".rowid)");
        conn_->Exec("UPDATE MSysM44Fields SET NextValue = (SELECT count(*) FROM " + t +
                    ") + 1 WHERE TableName = " + QuoteText(name_) +
                    " AND FieldName = " + QuoteText(f.Name()));
    }
    conn_->RebuildTriggers();
    ddl.Commit();
    f.ordinal_ = static_cast<int>(fields_.items_.size());
}

void TableDef::DropColumn(const std::string& name) {
    RequireStored();
    for (const auto& ix : Indexes())
        if (ix->Fields().Find(name))
            Raise(3280,
                  "Cannot delete a field that is part of an index or is needed by the system.",
                  "DAO.Fields");
    for (const auto& r : conn_->Relations())
        for (const auto& [pf, cf] : r.fields)
            if ((TextEquals(r.table, name_, CaseFold::Ascii) &&
                 TextEquals(pf, name, CaseFold::Ascii)) ||
                (TextEquals(r.foreignTable, name_, CaseFold::Ascii) &&
                 TextEquals(cf, name, CaseFold::Ascii)))
                Raise(3303, "Cannot delete this field.  It's part of one or more relationships.",
                      "DAO.Fields");
    DdlScope ddl(*conn_);
    conn_->Exec("ALTER TABLE " + QuoteIdent(name_) + " DROP COLUMN " + QuoteIdent(name));
    if (conn_->HasMetaTables())
        conn_->Exec("DELETE FROM MSysM44Fields WHERE TableName = " + QuoteText(name_) +
                    " AND FieldName = " + QuoteText(name));
    conn_->RebuildTriggers();
    ddl.Commit();
}

void TableDef::CreateSqlIndex(Index& ix) {
    RequireStored();
    std::vector<std::pair<std::string, bool>> fields;
    std::string cols;
    for (const auto& f : ix.Fields()) {
        if (!conn_->FieldOf(name_, f->Name()))
            Raise(errDbNotACollectionItem, "Item not found in this collection.", "DAO.Indexes");
        const bool desc = (f->Attributes() & 1) != 0;  // dbDescending
        fields.emplace_back(f->Name(), desc);
        cols += (cols.empty() ? "" : ", ") + QuoteIdent(f->Name()) + (desc ? " DESC" : "");
    }
    const std::string sqlName = "m44ix_" + name_ + "_" + ix.Name();
    DdlScope ddl(*conn_);
    conn_->EnsureMetaTables();
    if (ix.Primary()) {
        std::string anyNull;
        for (const auto& [n, d] : fields)
            anyNull += (anyNull.empty() ? "" : " OR ") + QuoteIdent(n) + " IS NULL";
        detail::Statement st(*conn_,
                             "SELECT count(*) FROM " + QuoteIdent(name_) + " WHERE " + anyNull);
        st.Step();
        if (st.ColumnInt(0) > 0)
            Raise(3058, "Index or primary key cannot contain a Null value.", "DAO.Indexes");
    }
    conn_->Exec(std::string("CREATE ") + (ix.Unique() ? "UNIQUE " : "") + "INDEX " +
                QuoteIdent(sqlName) + " ON " + QuoteIdent(name_) + " (" + cols + ")");
    detail::Statement st(*conn_,
                         "INSERT INTO MSysM44Indexes(TableName, IndexName, SqlName, IsPrimary, "
                         "IsUnique, IgnoreNulls, Fields) VALUES(?,?,?,?,?,?,?)");
    st.BindAll({db::Value(name_), db::Value(ix.Name()), db::Value(sqlName), db::Value(ix.Primary()),
                db::Value(ix.Unique()), db::Value(ix.IgnoreNulls()),
                db::Value(detail::EncodeIndexFields(fields))});
    st.Step();
    conn_->RebuildTriggers();
    ddl.Commit();
}

void TableDef::DropSqlIndex(const std::string& name) {
    RequireStored();
    for (const auto& m : conn_->TableIndexes(name_)) {
        if (!TextEquals(m.name, name, CaseFold::Ascii)) continue;
        DdlScope ddl(*conn_);
        conn_->Exec("DROP INDEX " + QuoteIdent(m.sqlName));
        if (conn_->HasMetaTables())
            conn_->Exec("DELETE FROM MSysM44Indexes WHERE TableName = " + QuoteText(name_) +
                        " AND IndexName = " + QuoteText(m.name));
        conn_->RebuildTriggers();
        ddl.Commit();
        return;
    }
}

void TableDef::CreateTable() {
    if (fields_.Count() == 0)
        Raise(3264, "No field defined--cannot append TableDef.", "DAO.TableDefs");
    std::vector<Field*> ordered;
    for (const auto& f : fields_) ordered.push_back(f.get());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Field* a, const Field* b) {
        return a->OrdinalPosition() < b->OrdinalPosition();
    });
    std::string cols;
    for (const Field* f : ordered) cols += (cols.empty() ? "" : ", ") + ColumnDef(*f, false);
    conn_->EnsureMetaTables();
    conn_->Exec("CREATE TABLE " + QuoteIdent(name_) + " (" + cols + ")");
    int ordinal = 0;
    for (Field* f : ordered) {
        if (f->Attributes() & dbAutoIncrField) f->required_ = false;
        f->ordinal_ = ordinal++;
    }
    SaveAllFieldMeta();
    stored_ = true;  // the indexes below are created on the stored table
    std::vector<std::shared_ptr<Index>> pending(indexes_.begin(), indexes_.end());
    indexes_.items_.clear();
    {
        // The table's triggers are made once, below, not again after each of its indexes.
        detail::Connection::TriggersHeld held(*conn_);
        for (auto& ix : pending) {
            ix->appended_ = false;
            CreateSqlIndex(*ix);
            ix->appended_ = true;
            indexes_.items_.push_back(ix);
        }
    }
    conn_->MakeTableTriggers(name_);
}

// ---------------------------------------------------------------------------------------
// TableDefs

void TableDefCollection::Refresh() {
    auto& c = *conn_;
    std::vector<std::shared_ptr<TableDef>> fresh;
    const auto links = c.Links();
    for (const auto& name : c.TableNames(true)) {
        std::shared_ptr<TableDef> td = Ptr(name);
        if (!td) {
            td = std::make_shared<TableDef>(name);
            td->stored_ = true;
            td->conn_ = conn_;
            if (db_) td->db_ = db_->weak_from_this();
            if (name.size() >= 4 && TextEquals(name.substr(0, 4), "MSys", CaseFold::Ascii))
                td->attributes_ = dbSystemObject;
            for (const auto& l : links)
                if (TextEquals(l.name, name, CaseFold::Ascii)) {
                    td->attributes_ = dbAttachedTable;
                    td->connect_ = l.connect;
                    td->sourceTable_ = l.sourceTable;
                }
        }
        fresh.push_back(td);
    }
    items_ = std::move(fresh);
}

void TableDefCollection::Append(std::shared_ptr<TableDef> table) {
    if (!table || table->name_.empty())
        Raise(errDbInvalidArgument, "A table must have a name before it is appended.",
              "DAO.TableDefs");
    if (table->stored_) InvalidOperation("DAO.TableDefs");
    auto& c = *conn_;
    if (c.ReadOnly())
        Raise(errDbNotUpdatable, "Cannot update.  Database or object is read-only.",
              "DAO.TableDefs");
    if (c.FindTable(table->name_) || c.FindLink(table->name_))
        Raise(errDbTableExists, "Table '" + table->name_ + "' already exists.", "DAO.TableDefs");
    table->conn_ = conn_;
    if (db_) table->db_ = db_->weak_from_this();
    DdlScope ddl(c);
    const bool link = !table->connect_.empty() || (table->attributes_ & dbAttachedTable);
    if (link) {
        // The linked file and table must exist, as the engine checks them on append.
        const std::string path = detail::LinkPathOf(table->connect_);
        if (path.empty())
            Raise(errDbInvalidArgument, "The link has no DATABASE= path.", "DAO.TableDefs");
        if (table->sourceTable_.empty()) table->sourceTable_ = table->name_;
        c.EnsureMetaTables();
        detail::Statement st(c,
                             "INSERT INTO MSysM44Links(Name, Connect, SourceTable) VALUES(?,?,?)");
        st.BindAll(
            {db::Value(table->name_), db::Value(table->connect_), db::Value(table->sourceTable_)});
        st.Step();
        c.InvalidateCache();
        table->attributes_ |= dbAttachedTable;
        try {
            detail::Statement probe(c, "SELECT * FROM " + c.LinkedRef(table->name_) + " LIMIT 0");
        } catch (const RuntimeError&) {
            Raise(errDbObjectNotFound,
                  "The database engine could not find the object '" + table->sourceTable_ +
                      "' in '" + path + "'.",
                  "DAO.TableDefs");
        }
    } else {
        try {
            table->CreateTable();
        } catch (...) {
            table->stored_ = false;
            for (const auto& ix : table->indexes_) ix->appended_ = false;
            throw;
        }
    }
    ddl.Commit();
    table->stored_ = true;
    table->fieldsVersion_ = -1;  // reread what was stored
    table->indexesVersion_ = -1;
    items_.push_back(std::move(table));
}

void TableDefCollection::Delete(const std::string& nameIn) {
    const std::string name = nameIn;  // may be the name of an item that Refresh drops
    auto& c = *conn_;
    Refresh();
    TableDef& td = Item(name);
    if (td.attributes_ & dbSystemObject) InvalidOperation("DAO.TableDefs");
    const std::string real = td.name_;
    DdlScope ddl(c);
    if (td.attributes_ & dbAttachedTable) {
        c.Exec("DELETE FROM MSysM44Links WHERE Name = " + QuoteText(real));
        c.InvalidateCache();
    } else {
        for (const auto& r : c.Relations())
            if (TextEquals(r.table, real, CaseFold::Ascii) ||
                TextEquals(r.foreignTable, real, CaseFold::Ascii))
                Raise(3303,
                      "Cannot delete this table.  It participates in one or more relationships.",
                      "DAO.TableDefs");
        c.Exec("DROP TABLE " + QuoteIdent(real));
        if (c.HasMetaTables()) {
            c.Exec("DELETE FROM MSysM44Fields WHERE TableName = " + QuoteText(real));
            c.Exec("DELETE FROM MSysM44Indexes WHERE TableName = " + QuoteText(real));
        }
        c.RebuildTriggers();
    }
    ddl.Commit();
    td.stored_ = false;
    items_.erase(
        std::remove_if(items_.begin(), items_.end(),
                       [&](const auto& p) { return TextEquals(p->Name(), real, CaseFold::Ascii); }),
        items_.end());
}

// ---------------------------------------------------------------------------------------
// Relations

std::shared_ptr<Field> Relation::CreateField(const std::string& name) {
    return std::make_shared<Field>(name, dbText, 0);
}

void RelationCollection::Refresh() {
    items_.clear();
    for (const auto& m : conn_->Relations()) {
        auto r = std::make_shared<Relation>(m.name);
        r->table_ = m.table;
        r->foreignTable_ = m.foreignTable;
        r->attributes_ = m.attributes;
        for (const auto& [pf, cf] : m.fields) {
            auto f = std::make_shared<Field>(pf, dbText, 0);
            f->SetForeignName(cf);
            r->fields_.items_.push_back(f);
        }
        r->fields_.locked_ = true;
        items_.push_back(r);
    }
}

void RelationCollection::Append(std::shared_ptr<Relation> r) {
    auto& c = *conn_;
    if (!r || r->name_.empty())
        Raise(errDbInvalidArgument, "A relation must have a name before it is appended.",
              "DAO.Relations");
    Refresh();
    if (Find(r->name_)) Raise(3012, "Object '" + r->name_ + "' already exists.", "DAO.Relations");
    auto table = c.FindTable(r->table_);
    auto foreign = c.FindTable(r->foreignTable_);
    if (!table || !foreign)
        Raise(errDbObjectNotFound,
              "The database engine could not find the object '" +
                  (table ? r->foreignTable_ : r->table_) + "'.",
              "DAO.Relations");
    if (r->fields_.Count() == 0)
        Raise(3264, "No field defined--cannot append Relation.", "DAO.Relations");
    detail::RelationMeta m;
    m.name = r->name_;
    m.table = *table;
    m.foreignTable = *foreign;
    m.attributes = r->attributes_;
    for (const auto& f : r->fields_) {
        if (!c.FieldOf(*table, f->Name()) || !c.FieldOf(*foreign, f->ForeignName()))
            Raise(errDbNotACollectionItem, "Item not found in this collection.", "DAO.Relations");
        m.fields.emplace_back(f->Name(), f->ForeignName());
    }
    DdlScope ddl(c);
    c.EnsureMetaTables();
    if (!(m.attributes & dbRelationDontEnforce)) {
        // Existing rows of the many side must already have their row on the one side.
        std::string notNull, match;
        for (const auto& [pf, cf] : m.fields) {
            notNull += (notNull.empty() ? "" : " AND ") + ("c." + QuoteIdent(cf) + " IS NOT NULL");
            match +=
                (match.empty() ? "" : " AND ") + ("p." + QuoteIdent(pf) + " = c." + QuoteIdent(cf));
        }
        detail::Statement st(c, "SELECT count(*) FROM " + QuoteIdent(m.foreignTable) +
                                    " AS c WHERE " + notNull + " AND NOT EXISTS (SELECT 1 FROM " +
                                    QuoteIdent(m.table) + " AS p WHERE " + match + ")");
        st.Step();
        if (st.ColumnInt(0) > 0)
            Raise(errDbRelatedRecordRequired,
                  "Data in table '" + m.foreignTable + "' violates referential integrity rules.",
                  "DAO.Relations");
    }
    detail::Statement ins(c,
                          "INSERT INTO MSysM44Relations(Name, TableName, ForeignTable, Fields, "
                          "Attributes) VALUES(?,?,?,?,?)");
    ins.BindAll({db::Value(m.name), db::Value(m.table), db::Value(m.foreignTable),
                 db::Value(detail::EncodeRelationFields(m.fields)), db::Value(m.attributes)});
    ins.Step();
    c.RebuildTriggers();
    ddl.Commit();
    r->fields_.locked_ = true;
    items_.push_back(std::move(r));
}

void RelationCollection::Delete(const std::string& nameIn) {
    // The name may belong to one of our own items, which Refresh replaces: copy it first.
    const std::string name = nameIn;
    auto& c = *conn_;
    Refresh();
    Relation& r = Item(name);
    const std::string real = r.Name();
    DdlScope ddl(c);
    c.Exec("DELETE FROM MSysM44Relations WHERE Name = " + QuoteText(real));
    c.RebuildTriggers();
    ddl.Commit();
    Refresh();
}

// ---------------------------------------------------------------------------------------
// TableBatch

TableBatch::TableBatch(Database& db) : conn_(detail::DatabaseAccess::Of(db)) {
    conn_->BeginTableBatch();
}

TableBatch::~TableBatch() {
    if (open_) conn_->EndTableBatch(false);
}

void TableBatch::Finish() {
    if (!open_) return;
    open_ = false;
    conn_->EndTableBatch(true);
}

}  // namespace m44::db
