#include "platform/items/StagedDatabase.h"

#include "platform/db/Engine.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"

namespace m44::items {

void BuildDatabaseFile(const std::string& target, const std::function<void(db::Database&)>& fill,
                       const char* source) {
    win::StagedFile staged(target);
    if (!staged.Message().empty()) Raise(errPathNotFound, staged.Message(), source);
    {
        auto d = db::CreateDatabase(staged.Path());
        try {
            fill(*d);
        } catch (...) {
            d->Close();
            throw;  // the staged file goes with `staged`
        }
        d->Close();
    }
    if (!staged.Seal()) Raise(errPathFileAccess, "Unable to write " + target, source);
    if (const win::GuardResult r = staged.Commit(); !r)
        Raise(errPathFileAccess, "Unable to write " + target + ": " + r.message, source);
}

}  // namespace m44::items
