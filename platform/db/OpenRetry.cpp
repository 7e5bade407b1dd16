// Opening a busy database with retries and the user's Retry/Cancel choice.
#include "platform/db/OpenRetry.h"

#include <thread>

#include "platform/db/Engine.h"

namespace m44::db {

namespace {
bool InUse(long number) {
    switch (number) {
        case errDbExclusiveByOtherUser:
        case errDbExclusiveLocked:
        case errDbCouldNotLock:
        case errDbCurrentlyLocked:
        case 3050:  // the lock file stayed held
            return true;
        default:
            return false;
    }
}
}  // namespace

std::shared_ptr<Database> OpenDatabaseWithRetry(const std::string& path, bool exclusive,
                                                bool readOnly, IMessageBoxService& boxes,
                                                ErrObject& err, const std::string& title,
                                                const RetryTiming& timing) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const auto start = Clock::now();
        do {
            err.Clear();
            try {
                return OpenDatabase(path, exclusive, readOnly);
            } catch (const RuntimeError& e) {
                err.Set(e);
                // Only a file in use may become free by waiting; a missing, damaged or
                // forbidden one ends at once.
                if (!InUse(e.Number())) return nullptr;
            }
            std::this_thread::sleep_for(timing.pause);
        } while (Clock::now() - start < timing.window);
        if (err.Number != errDbExclusiveByOtherUser) return nullptr;
        if (boxes.MsgBox(kDatabaseInUseText, vbRetryCancel, title) != vbRetry) return nullptr;
    }
}

}  // namespace m44::db
