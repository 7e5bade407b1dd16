// Opening a busy database with retries and the user's Retry/Cancel choice.
#include "platform/db/OpenRetry.h"

#include <thread>

#include "platform/db/Engine.h"

namespace m44::db {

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
                if (!IsInUseError(e.Number())) return nullptr;
            }
            std::this_thread::sleep_for(timing.pause);
        } while (Clock::now() - start < timing.window);
        if (err.Number != errDbExclusiveByOtherUser) return nullptr;
        if (boxes.MsgBox(kDatabaseInUseText, vbRetryCancel, title) != vbRetry) return nullptr;
    }
}

}  // namespace m44::db
