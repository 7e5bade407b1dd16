// The database update run: row statements built from the table's definitions, values as
// parameters, and one transaction around the run.
#include "tools/table_update/Status.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/db/Engine.h"
#include "platform/db/Field.h"
#include "platform/db/Schema.h"
#include "platform/db/Types.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"

namespace m44::tools::dbupdate {

namespace {
constexpr int kDbChar = 18, kDbTime = 22;

// Decides which of two routes a value takes: these types keep their text as it is, while every
// other type must hold a literal that FieldValue can read.
bool IsTextType(int t) {
    return t == db::dbText || t == db::dbMemo || t == kDbChar || t == kDbTime;
}

// Being noreturn, it lets FieldValue call this where a value can't be read and go on without a
// return of its own.
[[noreturn]] void NoLiteral(const std::string& text) {
    Raise(3075, "Syntax error in query expression '" + text + "'.", "DAO.Database");
}

// A number in SQL notation: optional sign, digits with an optional point, optional
// exponent. Nothing else may follow.
bool ParseNumber(const std::string& t, double& out) {
    // This character check comes first because from_chars would also take words such as "inf" and
    // "nan". Empty text is no number.
    if (t.empty() || t.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    // from_chars accepts a leading minus but no leading plus, so for "+5" reading begins at the 5.
    const char* b = t.data() + (t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(b, t.data() + t.size(), out);
    // Reading must reach the end of the text: "1-2" stops after the 1 and is refused. "1e999" is
    // out of range and is refused as well.
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(out);
}

// Serves only the readable form of a statement, as O'Neil becomes 'O''Neil'. The statement that
// runs gets its values as parameters.
std::string Quoted(const std::string& s) { return "'" + Replace(s, "'", "''") + "'"; }

// The fields stand in the order of the row's entries, so index i means the same entry here and in
// the row.
struct Resolved {
    std::string table;
    std::vector<std::pair<std::string, int>> fields;  // real name, type
};

// The table's and fields' own names and types for a row section.
Resolved Resolve(const std::vector<KeyValuePair>& row, const std::string& table,
                 db::Database& database) {
    db::TableDef* td = database.TableDefs().Find(Trim(table));
    if (!td)
        Raise(3078,
              "The database engine cannot find the input table or query '" + table +
                  "'.  Make sure it exists and that its name is spelled correctly.",
              "DAO.Database");
    // The names kept are those of the table's definition, not the spelling in the update file, and
    // they are what goes between the brackets of the SQL.
    Resolved r{td->Name(), {}};
    for (const KeyValuePair& kv : row) {
        db::Field* f = td->Fields().Find(Trim(kv.Key));
        // Unlike a bad value, an unknown table or field isn't stored in the row. The error leaves
        // Convert and ends the whole run in UpdateTable's catch.
        if (!f) Raise(3265, "Item not found in this collection: " + kv.Key, "DAO.Fields");
        r.fields.emplace_back(f->Name(), f->Type());
    }
    return r;
}
}  // namespace

db::Value FieldValue(forms::UiHost& host, int type, const std::string& text) {
    // Text types are settled before the keywords are looked at, so NULL or YES in a text field is
    // stored as that word.
    if (IsTextType(type)) return db::Value(WJZDataUtils::CheckQuotes(host, text));
    const std::string t = Trim(text);
    const std::string u = UCase(t);
    if (u == "NULL") return db::Value(db::Null{});
    // The keywords work for non-Boolean fields too: YES gives true in a Boolean field and -1 in a
    // numeric one.
    if (u == "TRUE" || u == "YES" || u == "ON")
        return type == db::dbBoolean ? db::Value(true) : db::Value(-1);
    if (u == "FALSE" || u == "NO" || u == "OFF")
        return type == db::dbBoolean ? db::Value(false) : db::Value(0);
    if (type == db::dbDate) {
        db::Date d;
        // A date must stand between # signs. The length test refuses "#" and "##", which have
        // nothing between them.
        if (t.size() > 2 && t.front() == '#' && t.back() == '#' &&
            db::Date::Parse(t.substr(1, t.size() - 2), d))
            return db::Value(d);
        NoLiteral(text);
    }
    double n = 0;
    if (!ParseNumber(t, n)) NoLiteral(text);
    // Any number other than zero counts as true, so both 1 and -1 set a Boolean field.
    if (type == db::dbBoolean) return db::Value(n != 0);
    return db::Value(n);
}

// A row section resolved against the table and its values converted once (the quote
// check tells the user only once per value). A value that is no literal of its field's
// type is kept as the statement's failure, reported when the statement would run.
struct ConvertedRow {
    Resolved names;
    std::vector<db::Value> values;
    std::vector<std::string> shown;
    // Holds the first failure only; Run throws it in place of executing the statement.
    std::optional<RuntimeError> error;
};

ConvertedRow Convert(forms::UiHost& host, const std::vector<KeyValuePair>& row,
                     const std::string& table, db::Database& database) {
    ConvertedRow c{Resolve(row, table, database), {}, {}, std::nullopt};
    for (size_t i = 0; i < row.size(); ++i) {
        const int type = c.names.fields[i].second;
        try {
            const db::Value v = FieldValue(host, type, row[i].Value);
            c.values.push_back(v);
            // Text is shown as it came back from the quote check, other types as written in the
            // file.
            c.shown.push_back(IsTextType(type) ? Quoted(v.AsText()) : Trim(row[i].Value));
        } catch (const RuntimeError& e) {
            if (!c.error) c.error = e;
            // The placeholder keeps values and shown as long as names.fields, since InsertOf and
            // DeleteOf walk all three with one index.
            c.values.emplace_back();
            c.shown.push_back(Trim(row[i].Value));
        }
    }
    return c;
}

// Builds two texts side by side. For Name = O'Neil and Qty = 5, sql ends in VALUES (?, ?) with two
// parameters, while readable ends in VALUES ('O''Neil', 5) and is used for messages only.
Statement InsertOf(const ConvertedRow& c) {
    Statement s;
    std::string names, marks, shown;
    for (size_t i = 0; i < c.values.size(); ++i) {
        const std::string sep = i ? ", " : "";
        names += sep + "[" + c.names.fields[i].first + "]";
        marks += sep + "?";
        shown += sep + c.shown[i];
    }
    s.sql = "INSERT INTO [" + c.names.table + "] (" + names + ") VALUES (" + marks + ")";
    s.readable = "INSERT INTO [" + c.names.table + "] (" + names + ") VALUES (" + shown + ")";
    s.params = c.values;
    s.error = c.error;
    return s;
}

// `sameRow`: the delete that clears the way for an ADD row, where a Null value matches
// rows holding no value (so a re-run replaces such a row too). Otherwise a Null value
// matches no row, as "= Null" never holds.
Statement DeleteOf(const ConvertedRow& c, bool sameRow = false) {
    Statement s;
    std::string where, shown;
    for (size_t i = 0; i < c.values.size(); ++i) {
        const std::string sep = i ? " AND " : "";
        const std::string name = "[" + c.names.fields[i].first + "]";
        // With Code = A1 and Qty = NULL, the condition becomes [Code] = ? AND [Qty] IS NULL. A row
        // with a stored error skips this branch, so its message shows the entries as the file has
        // them.
        if (sameRow && c.values[i].IsNull() && !c.error) {
            where += sep + name + " IS NULL";
            shown += sep + name + " IS NULL";
            // No parameter is added for IS NULL, which keeps the parameters in step with the
            // question marks.
            continue;
        }
        where += sep + name + " = ?";
        shown += sep + name + " = " + c.shown[i];
        s.params.push_back(c.values[i]);
    }
    s.sql = "DELETE FROM [" + c.names.table + "] WHERE " + where;
    s.readable = "DELETE FROM [" + c.names.table + "] WHERE " + shown;
    s.error = c.error;
    return s;
}

Statement BuildInsertStatement(forms::UiHost& host, const std::vector<KeyValuePair>& row,
                               const std::string& table, db::Database& database) {
    return InsertOf(Convert(host, row, table, database));
}

Statement BuildDeleteStatement(forms::UiHost& host, const std::vector<KeyValuePair>& row,
                               const std::string& table, db::Database& database) {
    // sameRow stays false here, so a DELETE row with a Null value removes nothing.
    return DeleteOf(Convert(host, row, table, database));
}

TableUpdate::TableUpdate(forms::UiHost& host, std::string updatePath,
                         std::function<void(const std::string&)> showStatus)
    : host_(host), path_(std::move(updatePath)), showStatus_(std::move(showStatus)) {}

bool TableUpdate::Run(db::Database& database, const Statement& s, long& affected) {
    try {
        // Thrown inside the try, a stored conversion error is reported with its statement in the
        // same way as an error from the engine.
        if (s.error) throw *s.error;
        database.Execute(s.sql, s.params, db::dbFailOnError);
        affected = database.RecordsAffected();
        return true;
    } catch (const RuntimeError& e) {
        host_.MsgBox("The following error was caused by this SQL statement: \r" + s.readable +
                         "\r" + std::to_string(e.Number()) + ": " + e.Description(),
                     vbCritical);
        return false;
    }
}

bool TableUpdate::UpdateTable() {
    if (!Utilfuncs::FileExists(path_)) {
        host_.MsgBox("Unable to update database. The following file was not found: [" + path_ + "]",
                     vbCritical);
        return false;
    }
    Status("Generating Update Parameters");
    const std::string native = Utilfuncs::NativePath(path_);
    const std::string dbPath =
        profile::GetPrivateProfileString("Table Data", "DatabasePath", "", native, 254);
    const std::string table =
        profile::GetPrivateProfileString("Table Data", "TableName", "", native, 254);
    const std::string action =
        UCase(profile::GetPrivateProfileString("Table Data", "Action", "", native, 254));
    // Declared outside the try so that the catch can roll back and the end of the method can close
    // it.
    std::shared_ptr<db::Database> database;
    bool ok = true;
    try {
        database = db::OpenDatabase(Utilfuncs::NativePath(dbPath), false, false);
        // One unit: a statement that fails leaves the table as it was before the run.
        database->BeginTrans();
        std::vector<KeyValuePair> row;
        // Rows are read from sections "Data 1", "Data 2" and so on; the loops end at the first
        // number for which this returns false.
        auto section = [&](long n) {
            return INIFuncs::GetDataSection(row, path_, "Data " + std::to_string(n));
        };
        long affected = 0;
        if (action == "ADD") {
            // Each row first replaces the rows equal to it, so a second run adds nothing twice.
            for (long n = 1; ok && section(n); ++n) {
                // One conversion feeds both statements, so the delete looks for exactly the values
                // the insert then writes.
                const ConvertedRow converted = Convert(host_, row, table, *database);
                const Statement del = DeleteOf(converted, true);
                const Statement ins = InsertOf(converted);
                Status("Deleting old records from the " + table + " table.");
                ok = Run(*database, del, affected);
                // The count from the delete isn't looked at, as finding no old row is normal. Only
                // a failed delete stops the insert.
                if (!ok) break;
                Status("Adding New Records to the " + table + " table.");
                ok = Run(*database, ins, affected);
                if (ok && affected == 0)
                    host_.MsgBox("The following query updated no records.\r\r" + ins.readable,
                                 vbCritical);
            }
        } else if (action == "DELETE") {
            for (long n = 1; ok && section(n); ++n) {
                const Statement del = BuildDeleteStatement(host_, row, table, *database);
                Status("Deleting records from the " + table + " table.");
                ok = Run(*database, del, affected);
                // Zero rows brings up a message but leaves ok true, so the remaining rows still
                // run and the transaction is committed.
                if (ok && affected == 0)
                    host_.MsgBox("The following query deleted no records.\r\r" + del.readable,
                                 vbCritical);
            }
        }
        // When ok is false, Run has already shown the failing statement, so the rollback adds no
        // second message.
        if (ok)
            database->CommitTrans();
        else
            database->Rollback();
    } catch (const RuntimeError& e) {
        ok = false;
        // The error may come from opening the database, when there is nothing to roll back, or
        // from a later step with the transaction still open.
        if (database && database->IsOpen() && database->InTransaction()) {
            // A failure of the rollback is dropped so that the message below still reports the
            // error that ended the run.
            try {
                database->Rollback();
            } catch (const RuntimeError&) {
            }
        }
        host_.MsgBox("Unable to update database " + dbPath + ":\rError " +
                         std::to_string(e.Number()) + ": " + e.Description(),
                     vbCritical);
    }
    // Reached after success and failure alike; an error while closing doesn't change the result.
    if (database) {
        try {
            database->Close();
        } catch (const RuntimeError&) {
        }
    }
    return ok;
}

StatusForm::StatusForm(forms::UiHost& host, std::string updatePath)
    : Form(host, "Status"),
      Frame1(Add<forms::Frame>("Frame1", 360, 360, 6255, 735)),
      Label1(Add<forms::Label>("Label1", 240, 360, 5895, 255)),
      Timer1(Add<forms::Timer>("Timer1", 0, 0, 0, 0)),
      path_(std::move(updatePath)) {
    Caption("Update Database Structure").ClientSize(6900, 1620).ControlBox(false);
    // The update is handed over as a callback: it makes a TableUpdate for this one run, takes its
    // status texts through ShowStatus and leaves the outcome in succeeded.
    MakeOneMomentWindow(*this, Frame1, Label1, Timer1, 100, [this] {
        succeeded = TableUpdate(Host(), path_, [this](const std::string& t) {
                        ShowStatus(t);
                    }).UpdateTable();
    });
}

// Called from within the running update, which continues only when WaitForTick returns. For the
// per-row texts the transaction is open during that wait.
void StatusForm::ShowStatus(const std::string& text) {
    Label1.Caption(text);
    Label1.Refresh();
    WaitForTick(Host(), Timer1);
}

void StatusForm::WaitNSeconds(double seconds) {
    const std::int64_t start = Host().NowMs();
    // 1.5 seconds becomes 1500 ms, and parts of a millisecond are cut off. Zero or a negative time
    // returns without a pass through the loop.
    const std::int64_t end = start + static_cast<std::int64_t>(seconds * 1000);
    while (Host().NowMs() < end) {
        // A headless host has its clock moved on by hand in each pass, so the wait doesn't depend
        // on real time passing.
        if (Host().Headless()) Host().AdvanceClock(10);
        Host().DoEvents();
    }
}

}  // namespace m44::tools::dbupdate
