// Starting the project services of a run.
#include "app/core/ProjectStart.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/core/AppState.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/Categories.h"
#include "platform/items/RecordItem.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileInfo.h"
#include "platform/win/WinPath.h"

namespace m44::qzt {

namespace {

// The categories with data files of their own: both weathers and every item kind.
const std::vector<const items::CategoryInfo*>& DataFileCategories() {
    static const std::vector<const items::CategoryInfo*> kinds = [] {
        std::vector<const items::CategoryInfo*> k = {&items::SimWeatherCategory()};
        for (int c = items::catWeather; c <= items::catFuelRate; ++c)
            if (c != items::catLibraries) k.push_back(&items::Category(c));
        return k;
    }();
    return kinds;
}

}  // namespace

bool IsProgramDatabase(const std::string& pdsg, const std::string& fileName) {
    auto ends = [&](const std::string& tail) {
        return fileName.size() >= tail.size() &&
               TextEquals(fileName.substr(fileName.size() - tail.size()), tail);
    };
    if (ends(".MDB")) return true;
    if (fileName.size() != pdsg.size() + 7 || !TextEquals(fileName.substr(0, pdsg.size()), pdsg))
        return false;
    for (const items::CategoryInfo* k : DataFileCategories())
        if (ends(std::string(k->fileTag) + ".DAT")) return true;
    // The files of one air system, plant or building each: a letter and the item's number
    // in two characters, a digit last (items::PerItemFileName). (The design result files
    // beside them are not databases.)
    const std::string tail = fileName.substr(pdsg.size());
    return (TextEquals(tail.substr(0, 1), "A") || TextEquals(tail.substr(0, 1), "P") ||
            TextEquals(tail.substr(0, 1), "B")) &&
           std::isalnum(static_cast<unsigned char>(tail[1])) &&
           std::isdigit(static_cast<unsigned char>(tail[2])) && ends(".DAT");
}

std::vector<std::string> ListedItemFiles(const std::string& pdsg, const std::string& folder) {
    std::vector<std::string> files;
    const std::string index = win::CombinePath(folder, pdsg + "INX.MDB");
    if (!win::FileExists(index)) return files;
    try {
        auto d = db::OpenDatabase(index, false, true);
        auto has = [&](const char* table) {
            db::SqlStatement q(*d,
                               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                               "name = ? COLLATE NOCASE");
            q.Bind(1, db::Value(std::string(table)));
            return q.Step();
        };
        for (const items::CategoryInfo* k : DataFileCategories()) {
            if (!has(k->indexTable)) continue;  // a project from before the category
            db::SqlStatement q(
                *d, std::string("SELECT nIndex FROM \"") + k->indexTable + "\" ORDER BY nIndex");
            const char* letter = k->category == items::catAirSystem  ? "A"
                                 : k->category == items::catPlant    ? "P"
                                 : k->category == items::catBuilding ? "B"
                                                                     : nullptr;
            if (!letter) {
                if (q.Step()) files.push_back(pdsg + k->fileTag + ".DAT");
                continue;
            }
            while (q.Step()) {
                const std::int64_t n = q.Int(0);
                // A number no file can be named for has no file to miss; the item's own
                // load reports it.
                if (n < 0 || n > items::kMaxPerItemFileIndex) continue;
                files.push_back(items::PerItemFileName(pdsg + letter, static_cast<int>(n)));
            }
        }
        d->Close();
    } catch (const RuntimeError&) {
        return {};
    }
    return files;
}

long StartProjectServices(AppState& s, const std::string& pdsg) {
    s.g_obPDS = std::make_unique<ps::clsProjectDataServer>(*s.psState);
    s.g_obPDS->SetDatabaseFileRule(
        [pdsg](const std::string& f) { return IsProgramDatabase(pdsg, f); });
    s.g_obPDS->SetListedFilesRule(
        [pdsg](const std::string& folder) { return ListedItemFiles(pdsg, folder); });
    return s.g_obPDS->PDSInitialize(s.programFolder, pdsg, s.commandLine);
}

long OpenStartupProject(AppState& s, const std::string& pdsg) {
    ps::clsProjectDataServer& pds = s.PDS();
    long n = 0;
    long r = pds.ProjectCount(n);
    if (r != ps::RETURN_OK) n = 0;
    if (r == ps::RETURN_OK && n > 0) {
        r = pds.ProjectOpen({}, pdsg, true);
        if (r == ps::RETURN_USER_CANCEL) r = pds.ProjectNew();
    }
    if (n == 0) r = pds.ProjectNew();
    if (r != ps::RETURN_OK) r = pds.ProjectNew();
    return r;
}

}  // namespace m44::qzt
