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
#include "platform/runtime/Format.h"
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
    bool perItem = false;  // a file of one item (an air system's, a plant's, a building's)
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
                files.push_back({name, k->fileTag, {n}, true});
            }
        }
        d->Close();
    } catch (const RuntimeError&) {
        return {};
    }
    return files;
}

// How an item file fits the items its index lists: it holds them all, each a whole
// document; it is a sound file of its kind, every listed item it holds whole, that lacks
// some of them (the index lists items no file holds); or it is not such a file.
enum class ItemsFit { Holds, Lacks, Unfit };

// How the item file at `path` fits: marked as of `kind`, holding every item of `items`, each
// a whole document.
ItemsFit HoldsItems(const std::string& path, const std::string& kind,
                    const std::vector<std::int64_t>& items) {
    try {
        auto d = db::OpenDatabase(path, false, true);
        bool fits = false, lacks = false;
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
                lacks = true;
                row.Reset();
                continue;
            }
            const std::string_view doc = row.TextView(0);
            fits = items::IsCommonJson(doc) || nlohmann::json::accept(doc);
            row.Reset();
        }
        // A result block's pages are data to the database: one zeroed or changed is found by
        // the sum the block carries.
        fits = fits && items::StoredBlocksWhole(*d);
        d->Close();
        return !fits ? ItemsFit::Unfit : lacks ? ItemsFit::Lacks : ItemsFit::Holds;
    } catch (const RuntimeError&) {
        // No marker table, no item table: not an item file.
        return ItemsFit::Unfit;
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
// What a table of items holds: every number, in order, and each name that is a text, by its
// number (the first row's, of a number held twice). A table whose names cannot be read (no
// name column, a name's pages unreadable) still has its numbers.
struct NumberedItems {
    std::vector<std::int64_t> numbers;
    std::map<std::int64_t, std::string> names;
    bool namesRead = true;
};

// The items of table `table` of `d` (of number `only` alone when given); none when it has no
// such table. Raises when not even the numbers can be read.
NumberedItems ReadNumberedItems(db::Database& d, const std::string& table,
                                std::optional<std::int64_t> only = {}) {
    NumberedItems held;
    db::SqlStatement has(d,
                         "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                         "name = ? COLLATE NOCASE");
    has.Bind(1, db::Value(table));
    if (!has.Step()) return held;
    const std::string from = " FROM \"" + table + "\"" + (only ? " WHERE nIndex = ?" : "");
    auto eachRow = [&](const std::string& columns, const auto& take) {
        db::SqlStatement q(d, "SELECT " + columns + from);
        if (only) q.Bind(1, db::Value(static_cast<long>(*only)));
        while (q.Step()) take(q);
    };
    try {
        // A name is read only where it is a text: a record's other value names nothing.
        eachRow("nIndex, CASE WHEN typeof(szName) = 'text' THEN szName END",
                [&](const db::SqlStatement& q) {
                    held.numbers.push_back(q.Int(0));
                    if (!q.IsNull(1)) held.names.emplace(q.Int(0), q.Text(1));
                });
    } catch (const RuntimeError&) {
        held = {};
        held.namesRead = false;
        eachRow("nIndex", [&](const db::SqlStatement& q) { held.numbers.push_back(q.Int(0)); });
    }
    std::sort(held.numbers.begin(), held.numbers.end());
    return held;
}

// The items of the item file `name` of `folder` (of number `only` alone when given); nothing
// when it is missing or cannot be read (the open's own check of the file tells that).
std::optional<NumberedItems> ReadItemFile(const std::string& folder, const std::string& name,
                                          std::optional<std::int64_t> only = {}) {
    const std::string path = win::CombinePath(folder, name);
    if (!win::FileExists(path)) return std::nullopt;
    try {
        auto f = db::OpenDatabase(path, false, true);
        NumberedItems held = ReadNumberedItems(*f, "M44Items", only);
        f->Close();
        return held;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The numbers `held` holds that `listed` does not, as the open names them ("2, 3"); empty when
// it lists them all.
std::string UnlistedIn(const NumberedItems& held, const std::vector<std::int64_t>& listed) {
    std::string text;
    for (const std::int64_t n : held.numbers)
        if (!std::binary_search(listed.begin(), listed.end(), n))
            text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

std::string Quoted(const std::string& name) { return "\"" + RTrim(name) + "\""; }

// The items `held` names otherwise than `listed` does at their numbers, as the open names them
// ("1 \"Lobby\", listed as \"Kitchen\""); empty when their names agree or cannot be read.
std::string MisnamedIn(const NumberedItems& held,
                       const std::map<std::int64_t, std::string>& listed) {
    std::string text;
    if (!held.namesRead) return text;
    for (const auto& [n, name] : held.names) {
        const auto it = listed.find(n);
        if (it == listed.end() || TextEquals(RTrim(name), RTrim(it->second))) continue;
        text += (text.empty() ? "" : "; ") + std::to_string(n) + " " + Quoted(name) +
                ", listed as " + Quoted(it->second);
    }
    return text;
}

// The numbers `listed` names that `held` does not hold, as the open names them: their count
// and the first few ("1,000 items: 101, 102, 103, 104, 105 and 995 more"); empty when it
// holds them all.
std::string LackingIn(const NumberedItems& held, const std::vector<std::int64_t>& listed) {
    constexpr std::size_t kNamed = 5;
    std::vector<std::int64_t> lacking;
    for (const std::int64_t n : listed)
        if (!std::binary_search(held.numbers.begin(), held.numbers.end(), n)) lacking.push_back(n);
    if (lacking.empty()) return {};
    std::string text = Format(static_cast<double>(lacking.size()), "#,##0") +
                       (lacking.size() == 1 ? " item: " : " items: ");
    for (std::size_t i = 0; i < lacking.size() && i < kNamed; ++i)
        text += (i ? ", " : "") + std::to_string(lacking[i]);
    if (lacking.size() > kNamed)
        text += " and " + Format(static_cast<double>(lacking.size() - kNamed), "#,##0") + " more";
    return text;
}

// Adds `file (items)` to `found` when `items` names any.
void Add(std::vector<std::string>& found, const std::string& file, const std::string& items) {
    if (!items.empty()) found.push_back(file + " (" + items + ")");
}
}  // namespace

ps::clsProjectDataServer::ItemRecordFindings ItemRecords(const std::string& pdsg,
                                                         const std::string& folder) {
    ps::clsProjectDataServer::ItemRecordFindings found;
    const std::string index = win::CombinePath(folder, pdsg + "INX.MDB");
    if (!win::FileExists(index)) return found;
    // An index whose names cannot be read says nothing of its items' names.
    bool namesRead = true;
    try {
        auto d = db::OpenDatabase(index, false, true);
        for (const items::CategoryInfo* k : DataFileCategories()) {
            const NumberedItems listed = ReadNumberedItems(*d, k->indexTable);
            namesRead = namesRead && listed.namesRead;
            const char* letter = k->category == items::catAirSystem  ? "A"
                                 : k->category == items::catPlant    ? "P"
                                 : k->category == items::catBuilding ? "B"
                                                                     : nullptr;
            if (!letter) {
                const std::string name = pdsg + k->fileTag + ".DAT";
                if (const auto held = ReadItemFile(folder, name)) {
                    Add(found.unlisted, name, UnlistedIn(*held, listed.numbers));
                    Add(found.lacking, name, LackingIn(*held, listed.numbers));
                    if (namesRead) Add(found.misnamed, name, MisnamedIn(*held, listed.names));
                }
                continue;
            }
            // A file of each item, holding it at its own number: one whose number the index
            // does not list is named when it holds any item; one it lists and names, when it
            // holds the item under another name.
            for (int n = 0; n <= items::kMaxPerItemFileIndex; ++n) {
                const std::string name = items::PerItemFileName(pdsg + letter, n);
                if (!std::binary_search(listed.numbers.begin(), listed.numbers.end(), n)) {
                    const auto held = ReadItemFile(folder, name);
                    if (held && !held->numbers.empty())
                        Add(found.unlisted, name, std::to_string(n));
                } else if (namesRead && listed.names.contains(n)) {
                    if (const auto held = ReadItemFile(folder, name, n))
                        Add(found.misnamed, name, MisnamedIn(*held, listed.names));
                }
            }
        }
        d->Close();
    } catch (const RuntimeError&) {
        return {};
    }
    if (!namesRead) found.misnamed.clear();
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
        // A missing file is named as missing by the open's own check. A sound file of many
        // items that lacks some the index lists is not what is at fault: the index is, and
        // the index's own check names it (ItemRecords).
        if (!win::FileExists(path)) continue;
        const ItemsFit fit = HoldsItems(path, f.kind, f.items);
        if (fit == ItemsFit::Unfit || (fit == ItemsFit::Lacks && f.perItem))
            unfit.push_back(f.name);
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
    s.g_obPDS->SetItemRecordsRule(
        [pdsg](const std::string& folder) { return ItemRecords(pdsg, folder); });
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
