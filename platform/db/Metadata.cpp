// The DAO facts SQLite does not keep (field types and sizes, empty-text and required
// flags, AutoNumber counters, index names, relations, links), stored in system tables.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "platform/db/detail/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::db::detail {
namespace {

constexpr const char* kCreateMeta =
    "CREATE TABLE IF NOT EXISTS MSysM44Fields(TableName TEXT COLLATE NOCASE NOT NULL, "
    "FieldName TEXT COLLATE NOCASE NOT NULL, Type INTEGER, Size INTEGER, Attributes INTEGER, "
    "AllowZeroLength INTEGER, Required INTEGER, DefaultValue TEXT, NextValue INTEGER DEFAULT 1, "
    "PRIMARY KEY(TableName, FieldName));"
    "CREATE TABLE IF NOT EXISTS MSysM44Indexes(TableName TEXT COLLATE NOCASE NOT NULL, "
    "IndexName TEXT COLLATE NOCASE NOT NULL, SqlName TEXT, IsPrimary INTEGER, IsUnique INTEGER, "
    "IgnoreNulls INTEGER, Fields TEXT, PRIMARY KEY(TableName, IndexName));"
    "CREATE TABLE IF NOT EXISTS MSysM44Relations(Name TEXT COLLATE NOCASE PRIMARY KEY, "
    "TableName TEXT COLLATE NOCASE, ForeignTable TEXT COLLATE NOCASE, Fields TEXT, "
    "Attributes INTEGER);"
    "CREATE TABLE IF NOT EXISTS MSysM44Links(Name TEXT COLLATE NOCASE PRIMARY KEY, "
    "Connect TEXT, SourceTable TEXT);";

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Lists of names are kept as one text, separated by ';' (escaped as "\;" inside names).
std::vector<std::string> SplitEsc(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            cur += s[++i];
        } else if (s[i] == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += s[i];
        }
    }
    if (!cur.empty() || !out.empty()) out.push_back(cur);
    return out;
}

}  // namespace

std::string EscapeMetaName(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ';' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string EncodeIndexFields(const std::vector<std::pair<std::string, bool>>& f) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i) out += ';';
        out += f[i].second ? '-' : '+';
        out += EscapeMetaName(f[i].first);
    }
    return out;
}

std::string EncodeRelationFields(const std::vector<std::pair<std::string, std::string>>& f) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i) out += ';';
        out += EscapeMetaName(f[i].first) + ";" + EscapeMetaName(f[i].second);
    }
    return out;
}

bool Connection::HasMetaTables() {
    if (metaState_ < 0) {
        Statement st(
            *this,
            "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='MSysM44Fields'");
        st.Step();
        metaState_ = st.ColumnInt(0) > 0 ? 1 : 0;
    }
    return metaState_ == 1;
}

void Connection::EnsureMetaTables() {
    if (HasMetaTables()) return;
    // The four tables in one transaction: a new database is one commit (one set of disk
    // syncs) rather than four, and is never left with part of them.
    const bool own = !InTransaction();
    if (own) Exec("SAVEPOINT m44_meta");
    try {
        Exec(kCreateMeta);
    } catch (...) {
        if (own) {
            try {
                Exec("ROLLBACK TO m44_meta; RELEASE m44_meta");
            } catch (const RuntimeError&) {
                // The caller's error is the one to report.
            }
        }
        throw;
    }
    if (own) Exec("RELEASE m44_meta");
    metaState_ = 1;
}

std::vector<std::string> Connection::TableNames(bool includeSystem) {
    std::vector<std::string> names;
    Statement st(*this,
                 "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE "
                 "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    while (st.Step()) {
        std::string n = st.ColumnText(0);
        if (!includeSystem && Upper(n).rfind("MSYSM44", 0) == 0) continue;
        names.push_back(n);
    }
    for (const auto& l : Links()) names.push_back(l.name);
    return names;
}

std::optional<std::string> Connection::FindTable(const std::string& name) {
    Statement st(*this,
                 "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? "
                 "COLLATE NOCASE");
    st.Bind(1, Value(name));
    if (st.Step()) return st.ColumnText(0);
    return std::nullopt;
}

std::vector<FieldMeta> Connection::TableFields(const std::string& table) {
    const std::string key = Upper(table);
    auto it = fieldCache_.find(key);
    if (it != fieldCache_.end()) return it->second;

    std::vector<FieldMeta> fields;
    {
        Statement st(*this, "PRAGMA table_info(" + QuoteIdent(table) + ")");
        while (st.Step()) {
            FieldMeta f;
            f.ordinal = static_cast<int>(st.ColumnInt(0));
            f.name = st.ColumnText(1);
            f.type = DaoTypeFromDeclared(st.ColumnText(2), f.size);
            f.required = st.ColumnInt(3) != 0;
            f.allowZeroLength = true;  // tables made by plain SQL are not restricted
            f.attributes = (f.type == dbText || f.type == dbBinary || f.type == dbMemo ||
                            f.type == dbLongBinary)
                               ? dbVariableField | dbUpdatableField
                               : dbFixedField | dbUpdatableField;
            fields.push_back(f);
        }
    }
    if (HasMetaTables()) {
        Statement st(*this,
                     "SELECT FieldName, Type, Size, Attributes, AllowZeroLength, Required, "
                     "DefaultValue FROM MSysM44Fields WHERE TableName = ?");
        st.Bind(1, Value(table));
        while (st.Step()) {
            const std::string name = st.ColumnText(0);
            for (auto& f : fields) {
                if (!TextEquals(f.name, name, CaseFold::Ascii)) continue;
                f.type = static_cast<int>(st.ColumnInt(1));
                f.size = static_cast<long>(st.ColumnInt(2));
                f.attributes = static_cast<long>(st.ColumnInt(3));
                f.allowZeroLength = st.ColumnInt(4) != 0;
                f.required = st.ColumnInt(5) != 0;
                f.defaultValue = st.ColumnText(6);
            }
        }
    }
    fieldCache_[key] = fields;
    return fields;
}

std::optional<FieldMeta> Connection::FieldOf(const std::string& table, const std::string& field) {
    for (const auto& f : TableFields(table))
        if (TextEquals(f.name, field, CaseFold::Ascii)) return f;
    return std::nullopt;
}

void Connection::SaveFieldMeta(const std::string& table, const FieldMeta& f) {
    EnsureMetaTables();
    Statement st(*this,
                 "INSERT INTO MSysM44Fields(TableName, FieldName, Type, Size, Attributes, "
                 "AllowZeroLength, Required, DefaultValue) VALUES(?,?,?,?,?,?,?,?) "
                 "ON CONFLICT(TableName, FieldName) DO UPDATE SET Type=excluded.Type, "
                 "Size=excluded.Size, Attributes=excluded.Attributes, "
                 "AllowZeroLength=excluded.AllowZeroLength, Required=excluded.Required, "
                 "DefaultValue=excluded.DefaultValue");
    st.BindAll({Value(table), Value(f.name), Value(f.type), Value(f.size), Value(f.attributes),
                Value(f.allowZeroLength), Value(f.required), Value(f.defaultValue)});
    st.Step();
    InvalidateCache();
}

std::vector<IndexMeta> Connection::TableIndexes(const std::string& table) {
    std::vector<IndexMeta> out;
    if (HasMetaTables()) {
        Statement st(*this,
                     "SELECT IndexName, SqlName, IsPrimary, IsUnique, IgnoreNulls, Fields FROM "
                     "MSysM44Indexes WHERE TableName = ? ORDER BY rowid");
        st.Bind(1, Value(table));
        while (st.Step()) {
            IndexMeta m;
            m.name = st.ColumnText(0);
            m.sqlName = st.ColumnText(1);
            m.primary = st.ColumnInt(2) != 0;
            m.unique = st.ColumnInt(3) != 0;
            m.ignoreNulls = st.ColumnInt(4) != 0;
            // Each entry is '+' or '-' (ascending, descending) and the field name.
            for (const auto& part : SplitEsc(st.ColumnText(5), ';'))
                if (!part.empty()) m.fields.emplace_back(part.substr(1), part[0] == '-');
            out.push_back(std::move(m));
        }
    }
    // Indexes made by plain SQL appear under their own names.
    Statement st(*this, "PRAGMA index_list(" + QuoteIdent(table) + ")");
    while (st.Step()) {
        const std::string sqlName = st.ColumnText(1);
        if (sqlName.rfind("sqlite_", 0) == 0) continue;
        if (std::any_of(out.begin(), out.end(), [&](const IndexMeta& m) {
                return TextEquals(m.sqlName, sqlName, CaseFold::Ascii);
            }))
            continue;
        IndexMeta m;
        m.name = m.sqlName = sqlName;
        m.unique = st.ColumnInt(2) != 0;
        Statement cols(*this, "PRAGMA index_xinfo(" + QuoteIdent(sqlName) + ")");
        while (cols.Step())
            if (cols.ColumnInt(5) != 0)
                m.fields.emplace_back(cols.ColumnText(2), cols.ColumnInt(3) != 0);
        out.push_back(std::move(m));
    }
    return out;
}

std::vector<RelationMeta> Connection::Relations() {
    std::vector<RelationMeta> out;
    if (!HasMetaTables()) return out;
    Statement st(*this,
                 "SELECT Name, TableName, ForeignTable, Fields, Attributes FROM MSysM44Relations "
                 "ORDER BY rowid");
    while (st.Step()) {
        RelationMeta r;
        r.name = st.ColumnText(0);
        r.table = st.ColumnText(1);
        r.foreignTable = st.ColumnText(2);
        // Field and foreign field alternate.
        const auto names = SplitEsc(st.ColumnText(3), ';');
        for (size_t i = 0; i + 1 < names.size(); i += 2)
            r.fields.emplace_back(names[i], names[i + 1]);
        r.attributes = static_cast<long>(st.ColumnInt(4));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<LinkMeta> Connection::Links() {
    // Asked for every name of every statement, so kept until the schema changes.
    if (linksCache_) return *linksCache_;
    std::vector<LinkMeta> out;
    if (HasMetaTables()) {
        Statement st(*this, "SELECT Name, Connect, SourceTable FROM MSysM44Links ORDER BY rowid");
        while (st.Step()) out.push_back({st.ColumnText(0), st.ColumnText(1), st.ColumnText(2)});
    }
    linksCache_ = out;
    return out;
}

std::optional<LinkMeta> Connection::FindLink(const std::string& name) {
    if (!linksCache_) Links();  // fills the cache
    for (const auto& l : *linksCache_)
        if (TextEquals(l.name, name, CaseFold::Ascii)) return l;
    return std::nullopt;
}

void Connection::SyncMetadata() {
    if (readOnly_) return;
    EnsureMetaTables();
    InvalidateCache();
    std::vector<std::string> tables;
    {
        Statement st(*this,
                     "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                     "'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'MSysM44%'");
        while (st.Step()) tables.push_back(st.ColumnText(0));
    }
    for (const auto& table : tables) {
        std::vector<std::string> known;
        {
            Statement st(*this, "SELECT FieldName FROM MSysM44Fields WHERE TableName = ?");
            st.Bind(1, Value(table));
            while (st.Step()) known.push_back(st.ColumnText(0));
        }
        Statement cols(*this, "PRAGMA table_info(" + QuoteIdent(table) + ")");
        while (cols.Step()) {
            const std::string name = cols.ColumnText(1);
            if (std::any_of(known.begin(), known.end(), [&](const std::string& k) {
                    return TextEquals(k, name, CaseFold::Ascii);
                }))
                continue;
            FieldMeta f;
            f.name = name;
            const std::string decl = cols.ColumnText(2);
            f.type = DaoTypeFromDeclared(decl, f.size);
            const bool variable = f.type == dbText || f.type == dbMemo || f.type == dbBinary ||
                                  f.type == dbLongBinary;
            f.attributes = (variable ? dbVariableField : dbFixedField) | dbUpdatableField;
            std::string base = decl.substr(0, decl.find('('));
            for (auto& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            while (!base.empty() && base.back() == ' ') base.pop_back();
            const bool counter = base == "COUNTER" || base == "AUTOINCREMENT";
            if (counter) f.attributes |= dbAutoIncrField;
            f.allowZeroLength = true;  // plain SQL sets no such rule
            f.required = !counter && cols.ColumnInt(3) != 0;
            SaveFieldMeta(table, f);
            if (counter) {
                Exec("UPDATE MSysM44Fields SET NextValue = (SELECT ifnull(max(" + QuoteIdent(name) +
                     "), 0) + 1 FROM " + QuoteIdent(table) + ") WHERE TableName = " +
                     QuoteText(table) + " AND FieldName = " + QuoteText(name));
            }
        }
    }
    // Facts of what plain SQL dropped.
    Exec(
        "DELETE FROM MSysM44Fields WHERE TableName NOT IN (SELECT name FROM sqlite_master WHERE "
        "type='table') OR FieldName NOT IN (SELECT name FROM pragma_table_info(TableName))");
    Exec(
        "DELETE FROM MSysM44Indexes WHERE SqlName NOT IN (SELECT name FROM sqlite_master WHERE "
        "type='index')");
    Exec(
        "DELETE FROM MSysM44Relations WHERE TableName NOT IN (SELECT name FROM sqlite_master WHERE "
        "type='table') OR ForeignTable NOT IN (SELECT name FROM sqlite_master WHERE type='table')");
    InvalidateCache();
    RebuildTriggers();
}

std::int32_t Connection::NextAutoNumber(const std::string& table, const std::string& field) {
    Statement st(*this,
                 "UPDATE MSysM44Fields SET NextValue = NextValue + 1 WHERE TableName = ? AND "
                 "FieldName = ? RETURNING NextValue - 1");
    st.BindAll({Value(table), Value(field)});
    if (!st.Step()) Raise(errDbReservedError, "No AutoNumber counter for " + table + "." + field);
    const auto v = static_cast<std::int32_t>(st.ColumnInt(0));
    while (st.Step()) {
    }
    return v;
}

}  // namespace m44::db::detail

namespace m44::db::detail {

// ";DATABASE=<path>;" -> path.
static std::string LinkPath(const std::string& connect) {
    std::string upper;
    for (char c : connect) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t p = upper.find("DATABASE=");
    if (p == std::string::npos) return {};
    const size_t b = p + 9;
    const size_t e = connect.find(';', b);
    return connect.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

std::string Connection::LinkedRef(const std::string& name) {
    if (!HasMetaTables()) return {};
    auto link = FindLink(name);
    if (!link) return {};
    const std::string path = LinkPath(link->connect);
    auto it = attached_.find(path);
    if (it == attached_.end()) {
        const std::string alias = "m44link" + std::to_string(attached_.size() + 1);
        Statement st(*this, "ATTACH DATABASE ? AS " + alias);
        st.Bind(1, Value(path));
        st.Step();
        it = attached_.emplace(path, alias).first;
    }
    return QuoteIdent(it->second) + "." + QuoteIdent(link->sourceTable);
}

std::int64_t Connection::LastInsertRowid() const { return sqlite3_last_insert_rowid(Handle()); }

std::string LinkPathOf(const std::string& connect) { return LinkPath(connect); }

}  // namespace m44::db::detail
