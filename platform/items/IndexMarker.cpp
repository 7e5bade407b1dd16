// The index database's marker table, through plain SQL.
#include "platform/items/IndexMarker.h"

#include "platform/db/Database.h"
#include "platform/db/PlainSql.h"
#include "platform/items/Categories.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {
// Recognises a project index by the value in its marker table's 'kind' row, adds that row when it
// is missing, and separately tells whether a category's index table exists.
constexpr const char* kKind = "project index";

bool HasTable(db::Database& d, const std::string& name) {
    db::SqlStatement q(d,
                       "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE "
                       "NOCASE");
    q.Bind(1, db::Value(name));
    return q.Step();
}
}  // namespace

bool HasIndexMarker(db::Database& d) {
    // Looked up first because a SELECT on a missing table raises an error instead of answering
    // false.
    if (!HasTable(d, kIndexMarkerTable)) return false;
    db::SqlStatement q(
        d, std::string("SELECT 1 FROM ") + kIndexMarkerTable + " WHERE key = 'kind' AND value = ?");
    q.Bind(1, db::Value(std::string(kKind)));
    return q.Step();
}

void MarkIndex(db::Database& d) {
    if (HasIndexMarker(d)) return;
    db::ExecSql(d, std::string("CREATE TABLE IF NOT EXISTS ") + kIndexMarkerTable +
                       " (key TEXT PRIMARY KEY, value TEXT)");
    // The key is the primary key, so a 'kind' row holding another value is replaced, not doubled.
    db::SqlStatement q(d, std::string("INSERT OR REPLACE INTO ") + kIndexMarkerTable +
                              " (key, value) VALUES ('kind', ?)");
    q.Bind(1, db::Value(std::string(kKind)));
    q.Step();
}

bool HasAnIndexTable(db::Database& d) {
    if (HasTable(d, SimWeatherCategory().indexTable)) return true;
    // Relies on consecutive category numbers from catWeather to catFuelRate; the table of
    // SimWeatherCategory is looked up on its own beforehand.
    for (int c = catWeather; c <= catFuelRate; ++c)
        if (c != catLibraries && HasTable(d, Category(c).indexTable)) return true;
    return false;
}

}  // namespace m44::items
