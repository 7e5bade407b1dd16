// Opening a database that may be busy: retries for a while, then asks the user whether
// to try again ("Database currently in use.  Try Again?").
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

namespace m44::db {

struct RetryTiming {
    std::chrono::milliseconds window{5000};  // keep retrying this long before asking
    std::chrono::milliseconds pause{50};     // between two attempts
};

inline constexpr const char* kDatabaseInUseText = "Database currently in use.  Try Again?";

// Opens `path`, retrying every `pause` for `window`. When the window runs out and the file
// is held exclusively by another user (3356), asks through `boxes` with Retry and Cancel
// (titled `title`); Retry starts a new window. An error that waiting cannot mend (a
// missing, damaged or forbidden file) ends at once. Returns the open database, or nullptr with the
// last error in `err`.
std::shared_ptr<Database> OpenDatabaseWithRetry(const std::string& path, bool exclusive,
                                                bool readOnly, IMessageBoxService& boxes,
                                                ErrObject& err, const std::string& title = {},
                                                const RetryTiming& timing = {});

}  // namespace m44::db
