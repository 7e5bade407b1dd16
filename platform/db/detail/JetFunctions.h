// The SQL functions a translated Jet statement calls, registered on each new connection
// (internal to platform/db).
#pragma once

struct sqlite3;

namespace m44::db::detail {

// Registers the Jet functions the translation refers to (m44_left, m44_likepat, ...).
void RegisterJetFunctions(sqlite3* db);

}  // namespace m44::db::detail
