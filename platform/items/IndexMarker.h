// The positive marker of a project index database: a table that only an index has, so that
// another database put in the index's place (an empty one, a copy of another file of the
// project) is known for what it is. Indexes of earlier versions have none; they get it when
// the program next takes the project's index as its working copy, and so at its next save.
#pragma once

#include <string>

namespace m44::db {
class Database;
}

namespace m44::items {

inline constexpr const char* kIndexMarkerTable = "M44IndexFile";

// Whether `d` carries the index's marker (its kind row).
bool HasIndexMarker(db::Database& d);
// Gives `d` the marker; nothing when it has it. Raises the database's error.
void MarkIndex(db::Database& d);
// Whether `d` has at least one of the categories' index tables (any case of its name).
bool HasAnIndexTable(db::Database& d);

}  // namespace m44::items
