// Writes table OutFlags of the program data database from the output table.
#include "platform/items/OutFlagsTable.h"

#include <filesystem>

#include "platform/db/Engine.h"
#include "platform/items/OutputCatalog.h"
#include "platform/runtime/Error.h"

namespace m44::items {

std::string ProgramDataDatabaseName(const std::string& designation) {
    return designation + "DAT.MDB";
}

void BuildProgramDataDatabase(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path tmp = target;
    tmp += ".new";
    std::error_code ec;
    fs::remove(tmp, ec);
    try {
        auto d = db::CreateDatabase(tmp.string());
        try {
            d->Execute(
                "CREATE TABLE OutFlags (nOutflag INTEGER PRIMARY KEY, szColumnLabel TEXT, "
                "nMonthUnits INTEGER, nHourUnits INTEGER)",
                db::dbFailOnError);
            for (const OutputDefinition& r : OutputTable())
                d->Execute(
                    "INSERT INTO OutFlags (nOutflag, szColumnLabel, nMonthUnits, "
                    "nHourUnits) VALUES (?, ?, ?, ?)",
                    {db::Value(r.id), db::Value(std::string(r.label)), db::Value(r.monthUnits),
                     db::Value(r.hourUnits)},
                    db::dbFailOnError);
        } catch (...) {
            d->Close();
            throw;
        }
        d->Close();
    } catch (...) {
        fs::remove(tmp, ec);
        throw;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        Raise(errPathFileAccess, "Unable to write " + target.string(), "BuildProgramDataDatabase");
    }
}

}  // namespace m44::items
