// Starting the project services of a run.
#include "app/core/ProjectStart.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/core/AppState.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/Categories.h"
#include "platform/items/IndexMarker.h"
#include "platform/items/ItemStore.h"
#include "platform/items/RecordItem.h"
#include "platform/items/RecordText.h"
#include "platform/items/SimWeatherFile.h"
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

namespace {

// One item file the index lists: its name, the kind its marker holds, and the items in it.
struct ListedFile {
    std::string name;
    std::string kind;
    std::vector<std::int64_t> items;
};

// The item files the index of `folder` lists, in the categories' order; nothing when the
// index cannot be read.
std::vector<ListedFile> ListedFiles(const std::string& pdsg, const std::string& folder) {
    std::vector<ListedFile> files;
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
                ListedFile f{pdsg + k->fileTag + ".DAT", k->fileTag, {}};
                while (q.Step()) f.items.push_back(q.Int(0));
                if (!f.items.empty()) files.push_back(std::move(f));
                continue;
            }
            while (q.Step()) {
                const std::int64_t n = q.Int(0);
                // A number no file can be named for has no file to miss; the item's own
                // load reports it.
                if (n < 0 || n > items::kMaxPerItemFileIndex) continue;
                const std::string name = items::PerItemFileName(pdsg + letter, static_cast<int>(n));
                // From 100 on, an earlier version never saved the item's file: the project
                // opens without such an item (LeaveOutUnsavedItems) rather than not at all.
                if (n >= 100 && !win::FileExists(win::CombinePath(folder, name))) continue;
                files.push_back({name, k->fileTag, {n}});
            }
        }
        d->Close();
    } catch (const RuntimeError&) {
        return {};
    }
    return files;
}

// Whether the item file at `path` is marked as of `kind` and holds every item of `items`,
// each a whole document.
bool HoldsItems(const std::string& path, const std::string& kind,
                const std::vector<std::int64_t>& items) {
    try {
        auto d = db::OpenDatabase(path, false, true);
        bool fits = false;
        {
            db::SqlStatement marker(*d, "SELECT value FROM M44ItemFile WHERE key = 'kind'");
            fits = marker.Step() && marker.Text(0) == kind;
        }
        // Each item is read whole: a page of its document zeroed or lost (a write the disk
        // never finished) leaves the file's structure sound but the document no longer one.
        // A document in the form the items write is judged by the store's own reader of that
        // form, which takes only JSON (a 1,200-space project's documents cost the library's
        // parser most of the open); any other text by the library.
        db::SqlStatement row(*d, "SELECT doc FROM M44Items WHERE nIndex = ?");
        for (size_t i = 0; fits && i < items.size(); ++i) {
            row.Bind(1, db::Value(static_cast<long>(items[i])));
            if (!row.Step()) {
                fits = false;
                break;
            }
            const std::string doc = row.Text(0);
            fits = items::IsCommonJson(doc) || nlohmann::json::accept(doc);
            row.Reset();
        }
        // A result block's pages are data to the database: one zeroed or changed is found by
        // the sum the block carries.
        fits = fits && items::StoredBlocksWhole(*d);
        d->Close();
        return fits;
    } catch (const RuntimeError&) {
        // No marker table, no item table: not an item file.
        return false;
    }
}

// Whether the database at `path`, under the index's name, is the project's index. Another of
// the project's own databases put in its place is not (an item file carries its kind's
// marker; the project database holds the project's properties; the user's catalogue its
// recent projects), nor is a database with no index table (an empty one): taken as the index,
// such a file lists no items, so that no item file would be checked, and the next save would
// store it. An index the program marked is one; an index of an earlier version, without the
// marker, is one when it has an index table. A database that cannot be read proves nothing:
// it is not taken for the index.
bool IsProjectIndex(const std::string& path) {
    try {
        auto d = db::OpenDatabase(path, false, true);
        bool other = false;
        {
            db::SqlStatement q(*d,
                               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                               "lower(name) IN "
                               "('m44itemfile', 'm44items', 'properties', 'mrujobnames')");
            other = q.Step();
        }
        const bool index = !other && (items::HasIndexMarker(*d) || items::HasAnIndexTable(*d));
        d->Close();
        return index;
    } catch (const RuntimeError&) {
        return false;
    }
}

}  // namespace

std::vector<std::string> ListedItemFiles(const std::string& pdsg, const std::string& folder) {
    std::vector<std::string> files;
    for (const ListedFile& f : ListedFiles(pdsg, folder)) files.push_back(f.name);
    return files;
}

namespace {
// The item numbers in table `table` of `d`, in order; none when it has no such table.
std::vector<std::int64_t> Numbers(db::Database& d, const std::string& table) {
    std::vector<std::int64_t> numbers;
    db::SqlStatement has(d,
                         "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                         "name = ? COLLATE NOCASE");
    has.Bind(1, db::Value(table));
    if (!has.Step()) return numbers;
    db::SqlStatement q(d, "SELECT nIndex FROM \"" + table + "\" ORDER BY nIndex");
    while (q.Step()) numbers.push_back(q.Int(0));
    return numbers;
}

std::string NumberList(const std::vector<std::int64_t>& numbers) {
    std::string text;
    for (const std::int64_t n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}
}  // namespace

std::vector<std::string> UnlistedItemRecords(const std::string& pdsg, const std::string& folder) {
    std::vector<std::string> found;
    const std::string index = win::CombinePath(folder, pdsg + "INX.MDB");
    if (!win::FileExists(index)) return found;
    // The items the file `name` holds that `isListed` does not take; none when it cannot be
    // read (the open's own check of the file tells that).
    auto unlistedIn = [&folder](const std::string& name, const auto& isListed) {
        std::vector<std::int64_t> unlisted;
        const std::string path = win::CombinePath(folder, name);
        if (!win::FileExists(path)) return unlisted;
        try {
            auto f = db::OpenDatabase(path, false, true);
            for (const std::int64_t n : Numbers(*f, "M44Items"))
                if (!isListed(n)) unlisted.push_back(n);
            f->Close();
        } catch (const RuntimeError&) {
            unlisted.clear();
        }
        return unlisted;
    };
    try {
        auto d = db::OpenDatabase(index, false, true);
        for (const items::CategoryInfo* k : DataFileCategories()) {
            const std::vector<std::int64_t> listed = Numbers(*d, k->indexTable);
            const char* letter = k->category == items::catAirSystem  ? "A"
                                 : k->category == items::catPlant    ? "P"
                                 : k->category == items::catBuilding ? "B"
                                                                     : nullptr;
            if (!letter) {
                const std::string name = pdsg + k->fileTag + ".DAT";
                const auto unlisted = unlistedIn(name, [&](std::int64_t n) {
                    return std::binary_search(listed.begin(), listed.end(), n);
                });
                if (!unlisted.empty()) found.push_back(name + " (" + NumberList(unlisted) + ")");
                continue;
            }
            // A file of each item: one holding an item whose number the index does not list.
            for (int n = 0; n <= items::kMaxPerItemFileIndex; ++n) {
                if (std::binary_search(listed.begin(), listed.end(), n)) continue;
                const std::string name = items::PerItemFileName(pdsg + letter, n);
                if (!unlistedIn(name, [](std::int64_t) { return false; }).empty())
                    found.push_back(name + " (" + std::to_string(n) + ")");
            }
        }
        d->Close();
    } catch (const RuntimeError&) {
        return {};
    }
    return found;
}

namespace {
// The named items of table `table` of `d` by number (of `only` alone when given); none when
// it has no such table.
std::map<std::int64_t, std::string> NamesByNumber(db::Database& d, const std::string& table,
                                                  std::optional<std::int64_t> only = {}) {
    std::map<std::int64_t, std::string> names;
    db::SqlStatement has(d,
                         "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                         "name = ? COLLATE NOCASE");
    has.Bind(1, db::Value(table));
    if (!has.Step()) return names;
    db::SqlStatement q(d, "SELECT nIndex, szName FROM \"" + table +
                              "\" WHERE typeof(szName) = 'text'" + (only ? " AND nIndex = ?" : ""));
    if (only) q.Bind(1, db::Value(static_cast<long>(*only)));
    while (q.Step()) names.emplace(q.Int(0), q.Text(1));
    return names;
}

std::string Quoted(const std::string& name) { return "\"" + RTrim(name) + "\""; }
}  // namespace

std::vector<std::string> MisnamedItemRecords(const std::string& pdsg, const std::string& folder) {
    std::vector<std::string> found;
    const std::string index = win::CombinePath(folder, pdsg + "INX.MDB");
    if (!win::FileExists(index)) return found;
    // The items of the file `name` (of `only` alone when given) that the index lists under
    // another name; none when the file cannot be read (the open's own check of it tells that).
    auto misnamedIn = [&folder](const std::string& name,
                                const std::map<std::int64_t, std::string>& listed,
                                std::optional<std::int64_t> only = {}) {
        std::string items;
        const std::string path = win::CombinePath(folder, name);
        if (!win::FileExists(path)) return items;
        try {
            auto f = db::OpenDatabase(path, false, true);
            for (const auto& [n, held] : NamesByNumber(*f, "M44Items", only)) {
                const auto it = listed.find(n);
                if (it == listed.end() || TextEquals(RTrim(held), RTrim(it->second))) continue;
                items += (items.empty() ? "" : "; ") + std::to_string(n) + " " + Quoted(held) +
                         ", listed as " + Quoted(it->second);
            }
            f->Close();
        } catch (const RuntimeError&) {
            items.clear();
        }
        return items;
    };
    try {
        auto d = db::OpenDatabase(index, false, true);
        for (const items::CategoryInfo* k : DataFileCategories()) {
            const std::map<std::int64_t, std::string> listed = NamesByNumber(*d, k->indexTable);
            const char* letter = k->category == items::catAirSystem  ? "A"
                                 : k->category == items::catPlant    ? "P"
                                 : k->category == items::catBuilding ? "B"
                                                                     : nullptr;
            if (!letter) {
                const std::string name = pdsg + k->fileTag + ".DAT";
                if (const std::string items = misnamedIn(name, listed); !items.empty())
                    found.push_back(name + " (" + items + ")");
                continue;
            }
            // A file of each item, holding it at its own number.
            for (const auto& [n, listedName] : listed) {
                if (n < 0 || n > items::kMaxPerItemFileIndex) continue;
                const std::string name = items::PerItemFileName(pdsg + letter, static_cast<int>(n));
                if (const std::string items = misnamedIn(name, listed, n); !items.empty())
                    found.push_back(name + " (" + items + ")");
            }
        }
        d->Close();
    } catch (const RuntimeError&) {
        return {};
    }
    return found;
}

std::vector<std::string> UnfitDataFiles(const std::string& pdsg, const std::string& folder) {
    std::vector<std::string> unfit;
    const std::string index = pdsg + "INX.MDB";
    if (const std::string path = win::CombinePath(folder, index);
        win::FileExists(path) && !IsProjectIndex(path))
        unfit.push_back(index);
    for (const ListedFile& f : ListedFiles(pdsg, folder)) {
        const std::string path = win::CombinePath(folder, f.name);
        // A missing file is named as missing by the open's own check.
        if (win::FileExists(path) && !HoldsItems(path, f.kind, f.items)) unfit.push_back(f.name);
    }
    // The hourly weather year is read whole and checked (its size, its marker, its records'
    // checksum): a short or damaged one would fail only at the first simulation.
    const std::string hourly = pdsg + "HW1.DAT";
    const std::string path = win::CombinePath(folder, hourly);
    items::SimWeatherSite site;
    if (win::FileExists(path) && !items::ReadSimWeatherFile(path, site, nullptr))
        unfit.push_back(hourly);
    return unfit;
}

long StartProjectServices(AppState& s, const std::string& pdsg) {
    s.g_obPDS = std::make_unique<ps::clsProjectDataServer>(*s.psState);
    s.g_obPDS->SetDatabaseFileRule(
        [pdsg](const std::string& f) { return IsProgramDatabase(pdsg, f); });
    s.g_obPDS->SetListedFilesRule(
        [pdsg](const std::string& folder) { return ListedItemFiles(pdsg, folder); });
    s.g_obPDS->SetUnfitFilesRule(
        [pdsg](const std::string& folder) { return UnfitDataFiles(pdsg, folder); });
    s.g_obPDS->SetUnlistedItemsRule(
        [pdsg](const std::string& folder) { return UnlistedItemRecords(pdsg, folder); });
    s.g_obPDS->SetMisnamedItemsRule(
        [pdsg](const std::string& folder) { return MisnamedItemRecords(pdsg, folder); });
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
