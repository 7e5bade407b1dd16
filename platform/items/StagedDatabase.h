// A database file written whole: built under a fresh name beside its target and put in the
// target's place only when complete, through the file guard. A failed build leaves the old
// file as it was and nothing beside it; a link or a folder under the target's name is never
// replaced.
#pragma once

#include <functional>
#include <string>

#include "platform/db/Database.h"

namespace m44::items {

// Raises (`source` naming the caller) when the database cannot be built or put in place.
void BuildDatabaseFile(const std::string& target, const std::function<void(db::Database&)>& fill,
                       const char* source);

}  // namespace m44::items
