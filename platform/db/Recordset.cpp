// Recordsets: rows read into memory with their rowids, so that navigation, bookmarks,
// Seek and Find work on every type, and writes go back to the base table by rowid.
#include "platform/db/Recordset.h"

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/detail/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::db {

using detail::QuoteIdent;

struct Recordset::Column {
    std::string name;
    int type = 0;  // 0: computed, typed by its value
    long size = 0;
    long attributes = 0;
    bool allowZeroLength = true;
    bool required = false;
    std::string defaultValue;
    std::string table, origin;
    bool updatable = false;
    bool autoNumber = false;
};

namespace {

constexpr const char* kSource = "DAO.Recordset";

[[noreturn]] void NoCurrentRecord() { Raise(errDbNoCurrentRecord, "No current record.", kSource); }
[[noreturn]] void InvalidOperation() {
    Raise(errDbInvalidOperation, "Invalid operation.", kSource);
}

}  // namespace

namespace {
bool KeyedWithoutRowid(detail::Connection& c, const std::string& table) {
    detail::Statement st(c,
                         "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ? "
                         "COLLATE NOCASE");
    st.BindAll({Value(table)});
    return st.Step() && st.ColumnText(0).find("WITHOUT ROWID") != std::string::npos;
}
}  // namespace

Recordset::Recordset(std::shared_ptr<Database> parent, std::shared_ptr<detail::Connection> conn,
                     std::string source, int type, int options, std::vector<db::Value> params)
    : parent_(std::move(parent)),
      conn_(std::move(conn)),
      source_(std::move(source)),
      type_(type),
      options_(options),
      params_(std::move(params)) {
    fields_.locked_ = true;
    const std::string name(TrimSet(source_, kWhiteSpace));
    if (name.empty()) Raise(errDbInvalidArgument, "The recordset's source was not given.", kSource);
    detail::Connection& c = *conn_;
    const auto table = c.FindTable(name);
    std::optional<detail::LinkMeta> link;
    if (!table) link = c.FindLink(name);
    if (type_ == dbOpenDefault) type_ = table ? dbOpenTable : dbOpenDynaset;
    if (type_ != dbOpenTable && type_ != dbOpenDynaset && type_ != dbOpenSnapshot &&
        type_ != dbOpenForwardOnly)
        Raise(errDbInvalidArgument, "Invalid argument.", kSource);
    if (type_ == dbOpenTable && !table) InvalidOperation();  // SQL text or a linked table
    updatable_ = (type_ == dbOpenTable || type_ == dbOpenDynaset) && !(options_ & dbReadOnly) &&
                 !c.ReadOnly();

    if (table || link) {
        baseTable_ = table ? *table : link->name;
        baseRef_ = table ? QuoteIdent(*table) : c.LinkedRef(link->name);
        baseSqlTable_ = table ? *table : link->sourceTable;
        linked_ = !table;
        sql_ = "SELECT rowid AS m44_rowid, * FROM " + baseRef_;
        hasRowid_ = true;
    } else {
        const SelectPlan plan =
            PlanSelect(source_, [&c](const std::string& n) { return c.LinkedRef(n); });
        if (!plan.rowidSql.empty()) {
            sql_ = plan.rowidSql;
            hasRowid_ = true;
            if (auto real = c.FindTable(plan.baseTable)) {
                baseTable_ = baseSqlTable_ = *real;
                baseRef_ = QuoteIdent(*real);
            } else if (auto l = c.FindLink(plan.baseTable)) {
                baseTable_ = l->name;
                baseSqlTable_ = l->sourceTable;
                baseRef_ = c.LinkedRef(l->name);
                linked_ = true;
            } else {
                baseTable_ = plan.baseTable;  // missing: the query below reports it
                baseRef_ = QuoteIdent(plan.baseTable);
            }
        } else {
            sql_ = plan.sql;
            updatable_ = false;
        }
    }
    try {
        Load();
    } catch (const RuntimeError&) {
        // A table keyed without a rowid (SQLite's WITHOUT ROWID) has no row number to edit
        // its rows by: it is read as it is, not updatable.
        if (!hasRowid_ || linked_ || !KeyedWithoutRowid(c, baseSqlTable_)) throw;
        sql_ = table
                   ? "SELECT * FROM " + baseRef_
                   : PlanSelect(source_, [&c](const std::string& n) { return c.LinkedRef(n); }).sql;
        hasRowid_ = false;
        updatable_ = false;
        Load();
    }
}

Recordset::~Recordset() {
    // A field kept by the caller must not reach back into a recordset that is gone.
    for (const auto& f : fields_) f->rs_ = nullptr;
}

void Recordset::Load() {
    detail::Connection& c = *conn_;
    detail::Statement st(c, sql_);
    st.BindAll(params_);
    const int first = hasRowid_ ? 1 : 0;
    columns_.clear();
    for (int i = first; i < st.ColumnCount(); ++i) {
        Column col;
        col.name = st.ColumnName(i);
        col.table = st.ColumnTable(i);
        col.origin = st.ColumnOrigin(i);
        std::optional<detail::FieldMeta> meta;
        // Columns of a linked table are described by their declared types alone.
        if (!col.table.empty() && !linked_) meta = c.FieldOf(col.table, col.origin);
        if (meta) {
            col.type = meta->type;
            col.size = meta->size;
            col.attributes = meta->attributes;
            col.allowZeroLength = meta->allowZeroLength;
            col.required = meta->required;
            col.defaultValue = meta->defaultValue;
        } else if (!st.ColumnDeclType(i).empty()) {
            col.type = detail::DaoTypeFromDeclared(st.ColumnDeclType(i), col.size);
        }
        col.autoNumber = (col.attributes & dbAutoIncrField) != 0;
        col.updatable = updatable_ && hasRowid_ && !col.table.empty() &&
                        TextEquals(col.table, baseSqlTable_, CaseFold::Ascii);
        columns_.push_back(col);
    }
    rows_.clear();
    while (st.Step()) {
        Row r;
        r.rowid = hasRowid_ ? st.ColumnInt(0) : 0;
        r.values.reserve(columns_.size());
        for (size_t i = 0; i < columns_.size(); ++i)
            r.values.push_back(st.Column(static_cast<int>(i) + first, columns_[i].type));
        rows_.push_back(std::move(r));
    }
    order_.resize(rows_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    live_ = static_cast<long>(rows_.size());
    if (!indexColumns_.empty()) SortByIndex();
    pos_ = order_.empty() ? -1 : 0;
    editMode_ = dbEditNone;

    if (fields_.items_.size() != columns_.size()) {
        fields_.items_.clear();
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column& col = columns_[i];
            // A computed column takes the type of its values, as the engine types an
            // expression: COUNT(*) is a Long, a product of doubles a Double.
            int type = col.type;
            for (size_t r = 0; type == 0 && r < rows_.size(); ++r) {
                switch (rows_[r].values[i].GetKind()) {
                    case Value::Kind::Null:
                        break;
                    case Value::Kind::Long:
                        type = dbLong;
                        break;
                    case Value::Kind::Double:
                        type = dbDouble;
                        break;
                    case Value::Kind::Binary:
                        type = dbLongBinary;
                        break;
                    default:
                        type = dbText;
                        break;
                }
            }
            if (type == 0) type = dbText;
            auto f = std::make_shared<Field>(col.name, type, col.type == 0 ? 0 : col.size);
            f->attributes_ = col.attributes;
            f->allowZeroLength_ = col.allowZeroLength;
            f->required_ = col.required;
            f->defaultValue_ = col.defaultValue;
            f->ordinal_ = static_cast<int>(i);
            f->sourceTable_ = col.table;
            f->sourceField_ = col.origin;
            f->updatable_ = col.updatable && !col.autoNumber;
            f->rs_ = this;
            f->column_ = static_cast<int>(i);
            fields_.items_.push_back(f);
        }
    }
}

void Recordset::RequireOpen() const {
    if (!open_ || !conn_->IsOpen())
        Raise(errDbObjectInvalid, "Object invalid or no longer set.", kSource);
}

void Recordset::RequireCurrent() const {
    RequireOpen();
    if (pos_ < 0 || pos_ >= static_cast<long>(order_.size())) NoCurrentRecord();
    if (rows_[order_[static_cast<size_t>(pos_)]].deleted)
        Raise(errDbRecordIsDeleted, "Record is deleted.", kSource);
}

void Recordset::RequireUpdatable() const {
    RequireOpen();
    if (!updatable_)
        Raise(errDbNotUpdatable, "Cannot update.  Database or object is read-only.", kSource);
}

void Recordset::RequireScrollable() const {
    RequireOpen();
    if (type_ == dbOpenForwardOnly) InvalidOperation();
}

void Recordset::Close() {
    RequireOpen();
    open_ = false;
    rows_.clear();
    order_.clear();
    live_ = 0;
}

long Recordset::Live() const { return live_; }

long Recordset::Step(long from, int dir) const {
    long j = from + dir;
    const long n = static_cast<long>(order_.size());
    while (j >= 0 && j < n && rows_[order_[static_cast<size_t>(j)]].deleted) j += dir;
    return std::clamp(j, -1L, n);
}

bool Recordset::Bof() const {
    RequireOpen();
    return pos_ < 0 || Live() == 0;
}

bool Recordset::Eof() const {
    RequireOpen();
    return pos_ >= static_cast<long>(order_.size()) || Live() == 0;
}

void Recordset::LeaveEdit() { editMode_ = dbEditNone; }

void Recordset::MoveFirst() {
    RequireOpen();
    LeaveEdit();
    if (Live() == 0) NoCurrentRecord();
    pos_ = Step(-1, 1);
}

void Recordset::MoveLast() {
    RequireOpen();
    LeaveEdit();
    if (Live() == 0) NoCurrentRecord();
    pos_ = Step(static_cast<long>(order_.size()), -1);
}

void Recordset::MoveNext() {
    if (Eof()) NoCurrentRecord();
    LeaveEdit();
    pos_ = Step(pos_, 1);
}

void Recordset::MovePrevious() {
    RequireScrollable();
    if (Bof()) NoCurrentRecord();
    LeaveEdit();
    pos_ = Step(pos_, -1);
}

void Recordset::Move(long rows) {
    if (rows < 0) RequireScrollable();
    RequireCurrent();
    LeaveEdit();
    const int dir = rows < 0 ? -1 : 1;
    for (long i = 0; i != rows; i += dir) {
        pos_ = Step(pos_, dir);
        if (pos_ < 0 || pos_ >= static_cast<long>(order_.size())) break;
    }
}

long Recordset::RecordCount() const {
    RequireOpen();
    return Live();
}

long Recordset::AbsolutePosition() const {
    RequireOpen();
    if (pos_ < 0 || pos_ >= static_cast<long>(order_.size())) return -1;
    long n = 0;
    for (long i = 0; i < pos_; ++i) n += rows_[order_[static_cast<size_t>(i)]].deleted ? 0 : 1;
    return n;
}

void Recordset::SetAbsolutePosition(long position) {
    RequireScrollable();
    LeaveEdit();
    long n = -1;
    for (long i = 0; i < static_cast<long>(order_.size()); ++i) {
        if (rows_[order_[static_cast<size_t>(i)]].deleted) continue;
        if (++n == position) {
            pos_ = i;
            return;
        }
    }
    Raise(errDbInvalidArgument, "Invalid argument.", kSource);
}

FieldCollection& Recordset::Fields() {
    RequireOpen();
    return fields_;
}

const db::Value& Recordset::ValueAt(int column) const {
    RequireOpen();
    if (editMode_ != dbEditNone) return buffer_[static_cast<size_t>(column)];
    RequireCurrent();
    return rows_[order_[static_cast<size_t>(pos_)]].values[static_cast<size_t>(column)];
}

void Recordset::SetValueAt(int column, const db::Value& v) {
    RequireOpen();
    if (editMode_ == dbEditNone)
        Raise(errDbUpdateWithoutAddNewOrEdit, "Update or CancelUpdate without AddNew or Edit.",
              kSource);
    const Column& col = columns_[static_cast<size_t>(column)];
    if (!col.updatable || col.autoNumber) Raise(3164, "Field cannot be updated.", kSource);
    db::Value coerced = col.type == 0 ? v : CoerceToFieldType(v, col.type);
    if (col.type == dbText && col.size > 0 && !coerced.IsNull()) {
        // Characters, not bytes, count against the size.
        const std::string& s = coerced.AsText();
        long chars = 0;
        for (unsigned char ch : s) chars += (ch & 0xC0) != 0x80;
        if (chars > col.size)
            Raise(errDbFieldTooSmall,
                  "The field is too small to accept the amount of data you attempted to add.  Try "
                  "inserting or pasting less data.",
                  kSource);
    }
    buffer_[static_cast<size_t>(column)] = std::move(coerced);
    dirty_[static_cast<size_t>(column)] = true;
}

void Recordset::AddNew() {
    RequireUpdatable();
    LeaveEdit();
    buffer_.assign(columns_.size(), db::Value());
    dirty_.assign(columns_.size(), false);
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& col = columns_[i];
        if (!col.updatable) continue;
        if (col.autoNumber) {
            // Jet gives the new record its number when AddNew starts, not at Update.
            buffer_[i] =
                db::Value(static_cast<int>(conn_->NextAutoNumber(baseSqlTable_, col.origin)));
            dirty_[i] = true;
        } else if (!col.defaultValue.empty()) {
            try {
                detail::Statement st(*conn_, "SELECT " + TranslateJetSql(col.defaultValue));
                if (st.Step()) buffer_[i] = st.Column(0, col.type);
                dirty_[i] = true;
            } catch (const RuntimeError&) {
                // A default the engine cannot evaluate leaves the field Null.
            }
        }
    }
    editMode_ = dbEditAdd;
}

void Recordset::Edit() {
    RequireUpdatable();
    RequireCurrent();
    buffer_ = rows_[order_[static_cast<size_t>(pos_)]].values;
    dirty_.assign(columns_.size(), false);
    editMode_ = dbEditInProgress;
}

void Recordset::CancelUpdate() {
    RequireOpen();
    if (editMode_ == dbEditNone)
        Raise(errDbUpdateWithoutAddNewOrEdit, "Update or CancelUpdate without AddNew or Edit.",
              kSource);
    LeaveEdit();
}

void Recordset::ReadBack(Row& row) {
    std::string cols;
    std::vector<size_t> which;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!columns_[i].updatable) continue;
        cols += (cols.empty() ? "" : ", ") + QuoteIdent(columns_[i].origin);
        which.push_back(i);
    }
    row.values.assign(columns_.size(), db::Value());
    if (which.empty()) return;
    detail::Statement st(*conn_, "SELECT " + cols + " FROM " + baseRef_ + " WHERE rowid = ?");
    st.Bind(1, db::Value(static_cast<double>(row.rowid)));
    if (!st.Step()) return;
    for (size_t k = 0; k < which.size(); ++k)
        row.values[which[k]] = st.Column(static_cast<int>(k), columns_[which[k]].type);
}

void Recordset::Update() {
    RequireUpdatable();
    if (editMode_ == dbEditNone)
        Raise(errDbUpdateWithoutAddNewOrEdit, "Update or CancelUpdate without AddNew or Edit.",
              kSource);
    std::vector<size_t> cols;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (dirty_[i] && columns_[i].updatable) cols.push_back(i);

    if (editMode_ == dbEditAdd) {
        std::string names, marks;
        std::vector<db::Value> values;
        for (size_t i : cols) {
            names += (names.empty() ? "" : ", ") + QuoteIdent(columns_[i].origin);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(buffer_[i]);
        }
        const std::string sql =
            "INSERT INTO " + baseRef_ +
            (cols.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")");
        detail::Statement st(*conn_, sql);
        st.BindAll(values);
        st.Step();
        Row row;
        row.rowid = conn_->LastInsertRowid();
        ReadBack(row);
        const bool atEnd = pos_ >= static_cast<long>(order_.size());
        const size_t current = (pos_ >= 0 && !atEnd) ? order_[static_cast<size_t>(pos_)] : SIZE_MAX;
        rows_.push_back(std::move(row));
        order_.push_back(rows_.size() - 1);
        ++live_;
        lastModified_ = static_cast<Bookmark>(rows_.size() - 1);
        if (!indexColumns_.empty()) SortByIndex();
        // The record that was current before AddNew stays current.
        if (current != SIZE_MAX)
            pos_ = std::find(order_.begin(), order_.end(), current) - order_.begin();
        else if (atEnd)
            pos_ = static_cast<long>(order_.size());
    } else {
        Row& row = rows_[order_[static_cast<size_t>(pos_)]];
        if (!cols.empty()) {
            std::string set;
            std::vector<db::Value> values;
            for (size_t i : cols) {
                set += (set.empty() ? "" : ", ") + QuoteIdent(columns_[i].origin) + " = ?";
                values.push_back(buffer_[i]);
            }
            values.emplace_back(static_cast<double>(row.rowid));
            detail::Statement st(*conn_, "UPDATE " + baseRef_ + " SET " + set + " WHERE rowid = ?");
            st.BindAll(values);
            st.Step();
            if (conn_->Changes() == 0) Raise(errDbRecordIsDeleted, "Record is deleted.", kSource);
            std::vector<db::Value> computed = row.values;
            ReadBack(row);
            for (size_t i = 0; i < columns_.size(); ++i)
                if (!columns_[i].updatable) row.values[i] = computed[i];
        }
        lastModified_ = static_cast<Bookmark>(order_[static_cast<size_t>(pos_)]);
    }
    LeaveEdit();
}

void Recordset::Delete() {
    RequireUpdatable();
    RequireCurrent();
    LeaveEdit();
    Row& row = rows_[order_[static_cast<size_t>(pos_)]];
    detail::Statement st(*conn_, "DELETE FROM " + baseRef_ + " WHERE rowid = ?");
    st.Bind(1, db::Value(static_cast<double>(row.rowid)));
    st.Step();
    row.deleted = true;
    --live_;
}

Bookmark Recordset::GetBookmark() const {
    RequireScrollable();
    RequireCurrent();
    return static_cast<Bookmark>(order_[static_cast<size_t>(pos_)]);
}

void Recordset::SetBookmark(Bookmark b) {
    RequireScrollable();
    LeaveEdit();
    for (size_t p = 0; p < order_.size(); ++p)
        if (static_cast<Bookmark>(order_[p]) == b && !rows_[order_[p]].deleted) {
            pos_ = static_cast<long>(p);
            return;
        }
    Raise(3159, "Not a valid bookmark.", kSource);
}

Bookmark Recordset::LastModified() const {
    RequireOpen();
    if (lastModified_ < 0) NoCurrentRecord();
    return lastModified_;
}

void Recordset::SortByIndex() {
    std::stable_sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        for (const auto& [col, desc] : indexColumns_) {
            int c = CompareValues(rows_[a].values[static_cast<size_t>(col)],
                                  rows_[b].values[static_cast<size_t>(col)]);
            if (c != 0) return desc ? c > 0 : c < 0;
        }
        return false;
    });
}

void Recordset::SetIndex(const std::string& indexName) {
    RequireOpen();
    if (type_ != dbOpenTable)
        Raise(errDbOperationNotSupported, "Operation is not supported for this type of object.",
              kSource);
    LeaveEdit();
    for (const auto& ix : conn_->TableIndexes(baseTable_)) {
        if (!TextEquals(ix.name, indexName, CaseFold::Ascii)) continue;
        std::vector<std::pair<int, bool>> cols;
        for (const auto& [field, desc] : ix.fields) {
            int found = -1;
            for (size_t i = 0; i < columns_.size(); ++i)
                if (TextEquals(columns_[i].origin, field, CaseFold::Ascii))
                    found = static_cast<int>(i);
            if (found < 0)
                Raise(errDbNoIndex, "'" + indexName + "' is not an index in this table.", kSource);
            cols.emplace_back(found, desc);
        }
        index_ = ix.name;
        indexColumns_ = std::move(cols);
        order_.resize(rows_.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
        SortByIndex();
        pos_ = Step(-1, 1);
        return;
    }
    Raise(errDbNoIndex, "'" + indexName + "' is not an index in this table.", kSource);
}

void Recordset::Seek(const std::string& comparison, const std::vector<db::Value>& keys) {
    RequireOpen();
    if (type_ != dbOpenTable)
        Raise(errDbOperationNotSupported, "Operation is not supported for this type of object.",
              kSource);
    if (indexColumns_.empty()) Raise(3019, "Operation invalid without a current index.", kSource);
    if (keys.empty() || keys.size() > indexColumns_.size())
        Raise(errDbInvalidArgument, "Invalid argument.", kSource);
    static const char* kOps[] = {"=", ">=", ">", "<=", "<"};
    int op = -1;
    for (int i = 0; i < 5; ++i)
        if (TrimSet(comparison, kWhiteSpace) == kOps[i]) op = i;
    if (op < 0) Raise(errDbInvalidArgument, "Invalid argument.", kSource);
    LeaveEdit();
    std::vector<db::Value> k;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int t = columns_[static_cast<size_t>(indexColumns_[i].first)].type;
        k.push_back(t == 0 ? keys[i] : CoerceToFieldType(keys[i], t));
    }
    // Position of a row relative to the keys, in index order (descending fields flipped).
    auto cmp = [&](size_t row) {
        for (size_t i = 0; i < k.size(); ++i) {
            int c =
                CompareValues(rows_[row].values[static_cast<size_t>(indexColumns_[i].first)], k[i]);
            if (indexColumns_[i].second) c = -c;
            if (c != 0) return c;
        }
        return 0;
    };
    const long n = static_cast<long>(order_.size());
    long found = -1;
    if (op <= 2) {
        for (long p = 0; p < n && found < 0; ++p) {
            const size_t r = order_[static_cast<size_t>(p)];
            if (rows_[r].deleted) continue;
            const int c = cmp(r);
            if ((op == 0 && c == 0) || (op == 1 && c >= 0) || (op == 2 && c > 0)) found = p;
            if (op == 0 && c > 0) break;
        }
    } else {
        for (long p = n - 1; p >= 0 && found < 0; --p) {
            const size_t r = order_[static_cast<size_t>(p)];
            if (rows_[r].deleted) continue;
            const int c = cmp(r);
            if ((op == 3 && c <= 0) || (op == 4 && c < 0)) found = p;
        }
    }
    noMatch_ = found < 0;
    pos_ = noMatch_ ? n : found;  // without a match there is no current record
}

void Recordset::Find(const std::string& criteria, long start, int dir) {
    RequireScrollable();
    LeaveEdit();
    // Each row's values are bound into a one-row query, so the criteria see exactly what
    // the recordset holds; text compares without regard to case, as in Jet.
    std::string cols;
    for (size_t i = 0; i < columns_.size(); ++i)
        cols += (i ? ", " : "") + ("?" + std::to_string(i + 1)) + " COLLATE NOCASE AS " +
                QuoteIdent(columns_[i].name);
    const std::string alias = QuoteIdent(baseTable_.empty() ? std::string("m44_find") : baseTable_);
    detail::Statement st(*conn_, "SELECT 1 FROM (SELECT " +
                                     (cols.empty() ? std::string("1") : cols) + ") AS " + alias +
                                     " WHERE (" + TranslateJetSql(criteria) + ")");
    const long n = static_cast<long>(order_.size());
    for (long p = start; p >= 0 && p < n; p += dir) {
        const Row& row = rows_[order_[static_cast<size_t>(p)]];
        if (row.deleted) continue;
        st.Reset();
        for (size_t i = 0; i < columns_.size(); ++i)
            st.Bind(static_cast<int>(i) + 1, row.values[i]);
        if (st.Step()) {
            noMatch_ = false;
            pos_ = p;
            return;
        }
    }
    noMatch_ = true;  // the current record stays where it was
}

void Recordset::FindFirst(const std::string& criteria) { Find(criteria, 0, 1); }
void Recordset::FindLast(const std::string& criteria) {
    Find(criteria, static_cast<long>(order_.size()) - 1, -1);
}
void Recordset::FindNext(const std::string& criteria) { Find(criteria, pos_ + 1, 1); }
void Recordset::FindPrevious(const std::string& criteria) { Find(criteria, pos_ - 1, -1); }

void Recordset::Requery() {
    RequireOpen();
    LeaveEdit();
    Load();
}

}  // namespace m44::db
