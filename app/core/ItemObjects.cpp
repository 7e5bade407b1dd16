// Data objects by category: configured, loaded, copied, saved and closed.
#include "app/core/ItemObjects.h"

#include <filesystem>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/LinkTables.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WindowData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using items::InputDataObject;

namespace {

// Serves the kinds whose items share one data file. The object has no index database yet;
// MakeDataObject attaches it once the kind is settled.
template <class T>
std::unique_ptr<InputDataObject> Plain(const std::string& file) {
    auto o = std::make_unique<T>();
    o->SetDataFile(file);
    return o;
}

// Serves air systems, plants and buildings, which are located by a work folder, a file prefix and
// a first file name instead of one shared file.
template <class T>
std::unique_ptr<InputDataObject> PerItem(const std::string& folder, const std::string& prefix,
                                         const std::string& first) {
    auto o = std::make_unique<T>();
    o->SetWorkFolder(folder);
    o->SetFilePrefix(prefix);
    o->SetDataFileName(first);
    return o;
}

// Calls `f` with the object cast to its class for `category`.
template <class F>
auto WithClass(InputDataObject& obj, int category, F&& f) {
    using namespace items;
    // The category must be the one the object was made for: a reference cast to the wrong class
    // throws std::bad_cast. Every branch must also yield the same return type, which is why the
    // callers' lambdas spell theirs out.
    switch (category) {
        case 3:
            return f(dynamic_cast<SpaceData&>(obj));
        case 4:
            return f(dynamic_cast<AirSystemData&>(obj));
        case 5:
            return f(dynamic_cast<PlantObject&>(obj));
        case 6:
            return f(dynamic_cast<BuildingObject&>(obj));
        case 8:
            return f(dynamic_cast<ScheduleData&>(obj));
        case 9:
            return f(dynamic_cast<WallData&>(obj));
        case 10:
            return f(dynamic_cast<RoofData&>(obj));
        case 11:
            return f(dynamic_cast<WindowData&>(obj));
        case 12:
            return f(dynamic_cast<DoorData&>(obj));
        case 13:
            return f(dynamic_cast<ShadeData&>(obj));
        case 14:
            return f(dynamic_cast<ChillerData&>(obj));
        case 15:
            return f(dynamic_cast<TowerData&>(obj));
        case 16:
            return f(dynamic_cast<BoilerData&>(obj));
        case 17:
        case 18:
            return f(dynamic_cast<RateData&>(obj));
        default:
            Raise(errInvalidProcCall, "No data object for category " + std::to_string(category));
    }
}

}  // namespace

// The paths in s.paths must be built before this runs. Each object gets its own connection to the
// project index, and the caller has to end it with CloseObjectDatabase or hand it on to a copy.
std::unique_ptr<InputDataObject> MakeDataObject(AppState& s, int category) {
    using namespace items;
    const DataFilePaths& p = s.paths;
    std::unique_ptr<InputDataObject> o;
    switch (category) {
        case 3:
            o = Plain<SpaceData>(p.g_szSpaceFile);
            break;
        case 4:
            o = PerItem<AirSystemData>(p.g_szSystemFolder, p.g_szSystemFilePrefix,
                                       p.g_szSystemFirstFile);
            break;
        case 5:
            o = PerItem<PlantObject>(p.g_szPlantFolder, p.g_szPlantFilePrefix,
                                     p.g_szPlantFirstFile);
            break;
        case 6:
            o = PerItem<BuildingObject>(p.g_szBuildingFolder, p.g_szBuildingFilePrefix,
                                        p.g_szBuildingFirstFile);
            break;
        case 8:
            o = Plain<ScheduleData>(p.g_szScheduleFile);
            break;
        case 9:
            o = Plain<WallData>(p.g_szWallFile);
            break;
        case 10:
            o = Plain<RoofData>(p.g_szRoofFile);
            break;
        case 11:
            o = Plain<WindowData>(p.g_szWindowFile);
            break;
        case 12:
            o = Plain<DoorData>(p.g_szDoorFile);
            break;
        case 13:
            o = Plain<ShadeData>(p.g_szShadeFile);
            break;
        case 14:
            o = Plain<ChillerData>(p.g_szChillerFile);
            break;
        case 15:
            o = Plain<TowerData>(p.g_szTowerFile);
            break;
        case 16:
            o = Plain<BoilerData>(p.g_szBoilerFile);
            break;
        case 17:
        case 18: {
            auto r = std::make_unique<RateData>();
            // Rate kind and data file both follow from the category and must agree: 17 takes
            // Electric with the electric rate file, 18 takes Fuel with the fuel rate file.
            r->SetRateKind(category == 17 ? m44::RateKind::Electric : m44::RateKind::Fuel);
            r->SetDataFile(category == 17 ? p.g_szElectricRateFile : p.g_szFuelRateFile);
            o = std::move(r);
            break;
        }
        default:
            // Categories without a data object, such as 1, 2 and 7, leave here before any database
            // is opened.
            return nullptr;
    }
    o->SetDatabase(db::OpenDatabase(p.g_szIndexDb));
    return o;
}

bool LoadItem(InputDataObject& obj, int category, std::int16_t index) {
    // A duplicate needs the input parts only; the results are never copied.
    if (category == 4) dynamic_cast<items::AirSystemData&>(obj).SetLoadParts(0x3FFFFE);
    // Plants and buildings take their parts as an argument of their own Load. An air system has
    // its parts set beforehand and then goes through the common Load below, so that setting is
    // made on the object itself.
    if (category == 5)
        return dynamic_cast<items::PlantObject&>(obj).Load(items::ppGeneral | items::ppData, index);
    if (category == 6)
        return dynamic_cast<items::BuildingObject&>(obj).Load(items::bpGeneral | items::bpData,
                                                              index);
    return obj.Load(index);
}

std::unique_ptr<InputDataObject> CopyItem(InputDataObject& obj, int category, std::int16_t index) {
    // The cast makes the call reach the Copy of the item's own class; the stated return type
    // brings the results to one base pointer. The result can be null, which DuplicateItem checks
    // for.
    return WithClass(obj, category, [index](auto& o) -> std::unique_ptr<InputDataObject> {
        return o.Copy(index);
    });
}

bool SaveItem(InputDataObject& obj, int category) {
    // For classes based on AssemblyData a Save result of 0 means success, so converting it
    // straight to bool would report success as failure. The test is made at compile time for each
    // class.
    return WithClass(obj, category, [](auto& o) -> bool {
        if constexpr (std::is_base_of_v<items::AssemblyData, std::decay_t<decltype(o)>>)
            return o.Save() == 0;
        else
            return o.Save();
    });
}

// This closes the connection itself, not just this object's hold on it. DuplicateItem therefore
// only detaches the source object after copying, since the copy goes on using the same connection.
void CloseObjectDatabase(InputDataObject& obj) {
    if (obj.Database() && obj.Database()->IsOpen()) obj.Database()->Close();
    obj.SetDatabase(nullptr);
}

// Works in three stages: look for link tables, collect every item's links in memory, then write
// them in one transaction. An error in any stage closes the connection in use and is passed on to
// the caller.
void EnsureProjectLinks(AppState& s) {
    std::error_code ec;
    // Without an index file there is nothing to convert, and opening a database is not attempted.
    if (!std::filesystem::is_regular_file(s.paths.g_szIndexDb, ec)) return;
    {
        auto d = db::OpenDatabase(s.paths.g_szIndexDb);
        const bool have = items::HasLinkTables(*d);
        try {
            // Tables kept before they had indexes gain them (the rows stay as they are).
            if (have) items::EnsureLinkTables(*d);
        } catch (...) {
            d->Close();
            throw;
        }
        d->Close();
        // Existing link tables count as complete, so their rows are not built again.
        if (have) return;
    }
    // The items of every referring kind, each read with its input parts, give the rows their
    // own save would write; the rows go in afterwards, all or nothing (reading attaches the
    // items' data files, which a connection cannot do inside a transaction).
    struct ItemLinks {
        std::int16_t index;
        std::vector<items::LinkRows> links;
    };
    // Nothing is written while items are being read, so an error on a late item leaves the index
    // without link tables and the next call starts afresh.
    std::vector<ItemLinks> found;
    // Each category listed must have a row in the category table and a data object, because both
    // pointers are used below without a null test.
    for (int category : items::ReferringCategories()) {
        const CategoryRow* row = FindCategory(category);
        auto obj = MakeDataObject(s, category);
        std::vector<std::int16_t> indexes;
        try {
            db::Database& d = *obj->Database();
            {
                // An index that lacks this category's table simply adds no items; selecting from a
                // missing table would raise an error and stop the whole conversion.
                db::SqlStatement q(d,
                                   "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                   "name = ? COLLATE NOCASE");
                q.Bind(1, db::Value(std::string(row->indexTable)));
                if (q.Step()) {
                    // A table name cannot be bound as a parameter, so it is joined into the text;
                    // it comes from the constant category table.
                    db::SqlStatement all(d, std::string("SELECT nIndex FROM ") + row->indexTable);
                    while (all.Step()) indexes.push_back(static_cast<std::int16_t>(all.Int(0)));
                }
            }
            // The numbers were gathered first, so no query is still being stepped on this
            // connection while items load. An item whose load returns false is left out, and the
            // others still get their links.
            for (std::int16_t i : indexes)
                if (LoadItem(*obj, category, i)) found.push_back({i, obj->References()});
        } catch (...) {
            CloseObjectDatabase(*obj);
            throw;
        }
        CloseObjectDatabase(*obj);
    }
    auto d = db::OpenDatabase(s.paths.g_szIndexDb);
    try {
        d->BeginTrans();
        // The tables are created inside the transaction so that a rollback removes them too. If
        // they outlived a failed write, the next call would find them, return early and never add
        // the missing rows.
        items::EnsureLinkTables(*d);
        for (const auto& item : found) items::WriteLinks(*d, item.index, item.links);
        d->CommitTrans();
    } catch (...) {
        try {
            d->Rollback();
        } catch (...) {
            // The transaction may not have begun; the first error is the one to tell.
        }
        d->Close();
        // The handler around the rollback has ended by now, so this rethrows the error that
        // stopped the write.
        throw;
    }
    d->Close();
}

}  // namespace m44::qzt
