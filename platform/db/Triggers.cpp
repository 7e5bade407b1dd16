// The triggers that make SQLite enforce what Jet enforces on every write: text sizes,
// empty text, required values, AutoNumbers and the referential integrity of relations.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/detail/Connection.h"
#include "platform/runtime/Strings.h"

namespace m44::db::detail {
namespace {

std::string RaiseIf(const std::string& condition, long number, const std::string& text) {
    return "SELECT RAISE(ABORT, " + QuoteText("m44:" + std::to_string(number) + ":" + text) +
           ") WHERE " + condition + ";";
}

// "c1 = p.x AND c2 = p.y" for a relation's pairs; `rowRef` is NEW or OLD on the other side.
std::string JoinPairs(const RelationMeta& r, bool childColumns, const std::string& rowRef) {
    std::string out;
    for (const auto& [pf, cf] : r.fields) {
        if (!out.empty()) out += " AND ";
        out += childColumns ? QuoteIdent(cf) + " = " + rowRef + "." + QuoteIdent(pf)
                            : QuoteIdent(pf) + " = " + rowRef + "." + QuoteIdent(cf);
    }
    return out;
}

std::string TriggerSql(int number, const std::string& timing, const std::string& table,
                       const std::string& when, const std::string& body) {
    return "CREATE TRIGGER " + QuoteIdent("m44trg_" + std::to_string(number)) + " " + timing +
           " ON " + QuoteIdent(table) + " FOR EACH ROW" + (when.empty() ? "" : " WHEN " + when) +
           " BEGIN " + body + " END";
}

using TriggerMaker = std::function<void(const std::string& timing, const std::string& table,
                                        const std::string& when, const std::string& body)>;

// The triggers of one table: its text sizes, empty text, required values, primary key,
// the relations it is the many side of, and its AutoNumbers, handed to `create` in the order
// the whole set is made.
void MakeTriggersOf(Connection& conn, const std::string& table,
                    const std::vector<RelationMeta>& relations, const TriggerMaker& create) {
    const auto fields = conn.TableFields(table);
    // A rule applies to an insert always, and to an update only when one of its
    // columns changes, so a rule made stricter later does not block unrelated edits.
    std::string insertChecks, updateChecks;
    auto check = [&](const std::vector<std::string>& columns, const std::string& condition,
                     long number, const std::string& text) {
        std::string changed;
        for (const auto& c : columns)
            changed += (changed.empty() ? "" : " OR ") +
                       ("NEW." + QuoteIdent(c) + " IS NOT OLD." + QuoteIdent(c));
        insertChecks += RaiseIf(condition, number, text);
        updateChecks += RaiseIf("(" + changed + ") AND (" + condition + ")", number, text);
    };
    for (const auto& f : fields) {
        const std::string col = "NEW." + QuoteIdent(f.name);
        const std::string full = table + "." + f.name;
        const bool autoNumber = (f.attributes & dbAutoIncrField) != 0;
        if (f.type == dbText && f.size > 0)
            check({f.name}, "length(" + col + ") > " + std::to_string(f.size), errDbFieldTooSmall,
                  "The field '" + full +
                      "' is too small to accept the amount of data you attempted to add.  Try "
                      "inserting or pasting less data.");
        if ((f.type == dbText || f.type == dbMemo) && !f.allowZeroLength)
            check({f.name}, col + " = ''", errDbZeroLengthString,
                  "Field '" + full + "' cannot be a zero-length string.");
        if (f.required && !autoNumber)
            check({f.name}, col + " IS NULL", errDbRequiredNull,
                  "The field '" + full +
                      "' cannot contain a Null value because the Required property for this "
                      "field is set to True.  Enter a value in this field.");
    }
    for (const auto& ix : conn.TableIndexes(table)) {
        if (!ix.primary) continue;
        for (const auto& [name, desc] : ix.fields) {
            auto f = conn.FieldOf(table, name);
            if (f && (f->attributes & dbAutoIncrField)) continue;  // filled after the insert
            check({name}, "NEW." + QuoteIdent(name) + " IS NULL", 3058,
                  "Index or primary key cannot contain a Null value.");
        }
    }
    for (const auto& r : relations) {
        if (!TextEquals(r.foreignTable, table, CaseFold::Ascii) ||
            (r.attributes & dbRelationDontEnforce))
            continue;
        std::string anyNull;
        std::vector<std::string> columns;
        for (const auto& [pf, cf] : r.fields) {
            anyNull += (anyNull.empty() ? "" : " OR ") + ("NEW." + QuoteIdent(cf) + " IS NULL");
            columns.push_back(cf);
        }
        check(columns,
              "NOT (" + anyNull + ") AND NOT EXISTS (SELECT 1 FROM " + QuoteIdent(r.table) +
                  " WHERE " + JoinPairs(r, false, "NEW") + ")",
              errDbRelatedRecordRequired,
              "You cannot add or change a record because a related record is required in "
              "table '" +
                  r.table + "'.");
    }
    create("BEFORE INSERT", table, "", insertChecks);
    create("BEFORE UPDATE", table, "", updateChecks);

    for (const auto& f : fields) {
        if (!(f.attributes & dbAutoIncrField)) continue;
        const std::string counterRow = " WHERE TableName = " + QuoteText(table) +
                                       " AND FieldName = " + QuoteText(f.name) + ";";
        const std::string col = QuoteIdent(f.name);
        create("AFTER INSERT", table, "NEW." + col + " IS NULL",
               "UPDATE " + QuoteIdent(table) + " SET " + col +
                   " = (SELECT NextValue FROM MSysM44Fields" +
                   counterRow.substr(0, counterRow.size() - 1) +
                   ") WHERE rowid = NEW.rowid; UPDATE MSysM44Fields SET NextValue = NextValue "
                   "+ 1" +
                   counterRow);
        create("AFTER INSERT", table, "NEW." + col + " IS NOT NULL",
               "UPDATE MSysM44Fields SET NextValue = max(NextValue, NEW." + col + " + 1)" +
                   counterRow);
    }
}

}  // namespace

void Connection::RebuildTriggers() {
    if (triggersHeld_) return;
    std::vector<std::string> old;
    {
        Statement st(*this,
                     "SELECT name FROM sqlite_master WHERE type='trigger' AND name LIKE "
                     "'m44trg\\_%' ESCAPE '\\'");
        while (st.Step()) old.push_back(st.ColumnText(0));
    }
    for (const auto& n : old) Exec("DROP TRIGGER " + QuoteIdent(n));
    InvalidateCache();
    triggersInOrder_ = true;

    int counter = 0;
    const TriggerMaker create = [&](const std::string& timing, const std::string& table,
                                    const std::string& when, const std::string& body) {
        if (body.empty()) return;
        Exec(TriggerSql(++counter, timing, table, when, body));
    };

    const auto relations = Relations();
    Statement tables(*this,
                     "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                     "'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'MSysM44%'");
    std::vector<std::string> names;
    while (tables.Step()) names.push_back(tables.ColumnText(0));

    for (const auto& table : names) MakeTriggersOf(*this, table, relations, create);

    for (const auto& r : relations) {
        if (r.attributes & dbRelationDontEnforce) continue;
        const std::string children = "EXISTS (SELECT 1 FROM " + QuoteIdent(r.foreignTable) +
                                     " WHERE " + JoinPairs(r, true, "OLD") + ")";
        const std::string related = "m44:" + std::to_string(errDbRelatedRecordsExist) +
                                    ":The record cannot be deleted or changed because table '" +
                                    r.foreignTable + "' includes related records.";
        if (r.attributes & dbRelationDeleteCascade)
            create("AFTER DELETE", r.table, "",
                   "DELETE FROM " + QuoteIdent(r.foreignTable) + " WHERE " +
                       JoinPairs(r, true, "OLD") + ";");
        else
            create("BEFORE DELETE", r.table, children,
                   "SELECT RAISE(ABORT, " + QuoteText(related) + ");");
        std::string changed, setList, cols;
        for (const auto& [pf, cf] : r.fields) {
            changed += (changed.empty() ? "" : " OR ") +
                       ("OLD." + QuoteIdent(pf) + " IS NOT NEW." + QuoteIdent(pf));
            setList +=
                (setList.empty() ? "" : ", ") + (QuoteIdent(cf) + " = NEW." + QuoteIdent(pf));
            cols += (cols.empty() ? "" : ", ") + QuoteIdent(pf);
        }
        if (r.attributes & dbRelationUpdateCascade)
            create("AFTER UPDATE OF " + cols, r.table, changed,
                   "UPDATE " + QuoteIdent(r.foreignTable) + " SET " + setList + " WHERE " +
                       JoinPairs(r, true, "OLD") + ";");
        else
            create("BEFORE UPDATE OF " + cols, r.table, "(" + changed + ") AND " + children,
                   "SELECT RAISE(ABORT, " + QuoteText(related) + ");");
    }
}

void Connection::MakeTableTriggers(const std::string& table) {
    if (tableBatch_ == 0) return RebuildTriggers();
    const auto relations = Relations();
    // A relation's triggers come after every table's, and a table on either side of one
    // changes them: only a database without relations takes a table's triggers alone.
    if (!relations.empty()) return RebuildTriggers();
    int last = 0;
    std::vector<std::string> own;
    {
        Statement st(*this,
                     "SELECT name, tbl_name FROM sqlite_master WHERE type='trigger' AND name "
                     "LIKE 'm44trg\\_%' ESCAPE '\\'");
        while (st.Step()) {
            const std::string name = st.ColumnText(0);
            last = std::max(last, std::atoi(name.c_str() + 7));
            if (TextEquals(st.ColumnText(1), table, CaseFold::Ascii)) own.push_back(name);
        }
    }
    for (const auto& n : own) Exec("DROP TRIGGER " + QuoteIdent(n));
    InvalidateCache();  // the table's facts are read afresh, as a full making reads them
    MakeTriggersOf(*this, table, relations,
                   [&](const std::string& timing, const std::string& on, const std::string& when,
                       const std::string& body) {
                       if (body.empty()) return;
                       Exec(TriggerSql(++last, timing, on, when, body));
                   });
    triggersInOrder_ = false;
}

void Connection::BeginTableBatch() {
    if (tableBatch_++ == 0) triggersInOrder_ = true;
}

void Connection::EndTableBatch(bool finish) {
    if (tableBatch_ == 0) return;
    if (--tableBatch_ == 0 && finish && !triggersInOrder_) RebuildTriggers();
}

}  // namespace m44::db::detail
