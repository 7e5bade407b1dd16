// Shared procedures of the library: the common error box, message pieces, SQL value
// helpers and the database access every other procedure goes through.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

using DbPtr = std::shared_ptr<db::Database>;
using RsPtr = std::shared_ptr<db::Recordset>;
using Params = std::vector<db::Value>;

inline constexpr const char* kLibraryName = "KVZ21";

// ---- message texts ----
std::string SupportContactText();
// A carriage return followed by n line feeds (n below 0 counts as 0).
std::string NewLines(int n);
std::string Bracket(std::string_view s);
std::string Parenthesize(std::string_view s);
std::string SingleQuote(std::string_view s);
std::string DoubleQuote(std::string_view s);
// Equal once both are trimmed and upper-cased.
bool SameText(std::string_view a, std::string_view b);
// Trimmed, then cut before the first NUL.
std::string StripNull(std::string_view s);
std::string ZeroPad(long value, int width);
std::string BoolToText(bool b);
bool TextToBool(std::string_view s);
// A project's stored unit system: the whole number the text holds, or nENGLISH when it is
// empty, not a whole number or out of range.
int UnitOfMeasureFromText(std::string_view s);
// Runs of apostrophes become one, then every apostrophe is doubled.
std::string SqlFixQuotes(std::string_view s);
// The descriptor's section of a program's n-th data file: "QZT42 File 01" (at least two digits).
std::string FileSectionName(const std::string& pdsg, size_t n);
// "Error <code>  -  <system text>" for a system error code; empty for 0.
std::string ApiErrorText(long code);

// The common error box: the text, then the pending error's description; nothing when
// both are empty. Clears the error state once a box was shown.
void ShowErrorMessage(LibraryState& st, const std::string& text, int flags,
                      const std::string& title);

// The screen's mouse pointer (vbDefault, vbHourglass).
void SetPointer(LibraryState& st, int pointer);
int Pointer(LibraryState& st);
// Shows the hourglass for a scope and puts the previous pointer back at its end.
class HourglassScope {
  public:
    explicit HourglassScope(LibraryState& st);
    ~HourglassScope();
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

  private:
    LibraryState& st_;
    int saved_;
};

// ---- databases ----
// What SQLite makes of the journal beside `database`, judged by SQLite's own rules for a hot
// journal, so that the program refuses a database only where SQLite would play into it what
// is not of it.
enum class JournalVerdict {
    None,     // no journal, or an empty file
    NotHot,   // SQLite leaves it alone: its header was never written (first byte zero)
    Hot,      // SQLite takes it up at a writable open: plays what it holds of this
              // database's change, or drops it unplayed (no whole header, or the
              // super-journal it names is gone)
    Foreign,  // what SQLite would play is not of this database (or no plain file is there)
};
JournalVerdict JudgeJournal(const std::string& database, const std::string& journal);
// Undoes, through a writable connection, the unfinished write whose journal lies beside
// `file` (a read-only open cannot, and refuses the file until it is done). True when there is
// no such journal or it was rolled back; otherwise tells the user, naming the database and its
// journal, changes neither, and returns False.
bool RollBackHotJournal(LibraryState& st, const std::string& file);
// Opens with retries; asks "Database currently in use.  Try Again?" when another user
// holds the file exclusively. On failure `db` is empty and the error state is set.
bool OpenDatabaseRetry(LibraryState& st, DbPtr& db, const std::string& file, bool exclusive,
                       bool readOnly);
// 0 opened, -1 failed (the database may stay open when only the recordset failed).
int OpenDbAndRecordset(LibraryState& st, DbPtr& db, RsPtr& rs, const std::string& file,
                       const std::string& source, int type, bool exclusive, bool readOnly,
                       const Params& params = {});
bool CreateRecordset(LibraryState& st, const DbPtr& db, RsPtr& rs, const std::string& source,
                     int type, const Params& params = {});
bool CheckDatabaseValid(LibraryState& st, const DbPtr& db, bool show);
bool CheckRecordsetValid(LibraryState& st, const RsPtr& rs, bool show);
void CloseDatabase(DbPtr& db);
void CloseRecordset(RsPtr& rs);
bool DoesTableExist(LibraryState& st, const DbPtr& db, const std::string& table);

// A field's value with Null made the type's empty value (text trimmed; a blank text is
// "" when the field allows zero length, else " ").
db::Value GetFieldValue(db::Field& field);
// Tolerant lookups used when the project database structure is checked: true when the
// collection holds an item of that name whose name is not blank; any failure gives false.
bool DoesFieldExist(const std::shared_ptr<db::TableDef>& td, const std::string& field);
bool DoesIndexExist(const std::shared_ptr<db::TableDef>& td, const std::string& index);
bool DoesRelationExist(const DbPtr& db, const std::string& relation);
// Sets `value` to the empty value of a DAO field type (Boolean False, text one space,
// numbers 0); other type numbers leave it as it is.
bool DefaultValueForType(long type, db::Value& value);
// Turns `value` into the SQL literal text for a field of that type (Null first becomes
// the type's empty value): Booleans True/False, dates the current date and time between
// "#" signs, texts escaped and enclosed in apostrophes.
bool SqlValuePrep(long type, db::Value& value);
// Shorthands over GetFieldValue for the current record.
std::string FieldText(const RsPtr& rs, const std::string& name);
long FieldLong(const RsPtr& rs, const std::string& name);

// Runs `f` as a trapped procedure step: a run-time error goes into the error state and
// the step reports false.
template <class F>
bool TrapInto(LibraryState& st, F&& f) {
    try {
        f();
        return true;
    } catch (const RuntimeError& e) {
        st.Trapped(e);
        return false;
    }
}

}  // namespace m44::ps
