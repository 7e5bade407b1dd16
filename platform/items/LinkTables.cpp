// The link tables of the project index database and their upkeep inside item saves and
// deletes.
#include "platform/items/LinkTables.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/db/PlainSql.h"
#include "platform/db/Value.h"
#include "platform/items/Categories.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {
constexpr LinkTableDef kLinks[] = {
    {"System_Space_Links", catAirSystem, "System_ID", catSpace, "Space_ID"},
    {"System_Schedule_Links", catAirSystem, "System_ID", catSchedule, "Schedule_ID"},
    {"System_Tower_Links", catAirSystem, "System_ID", catTower, "Tower_ID"},
    {"System_Boiler_Links", catAirSystem, "System_ID", catBoiler, "Boiler_ID"},
    {"Space_Schedule_Links", catSpace, "Space_ID", catSchedule, "Schedule_ID"},
    {"Space_Wall_Links", catSpace, "Space_ID", catWall, "Wall_ID"},
    {"Space_Roof_Links", catSpace, "Space_ID", catRoof, "Roof_ID"},
    {"Space_Window_Links", catSpace, "Space_ID", catWindow, "Window_ID"},
    {"Space_Door_Links", catSpace, "Space_ID", catDoor, "Door_ID"},
    {"Space_Shade_Links", catSpace, "Space_ID", catShade, "Shade_ID"},
    {"Plant_System_Links", catPlant, "Plant_ID", catAirSystem, "System_ID"},
    {"Plant_Chiller_Links", catPlant, "Plant_ID", catChiller, "Chiller_ID"},
    {"Plant_Tower_Links", catPlant, "Plant_ID", catTower, "Tower_ID"},
    {"Plant_Boiler_Links", catPlant, "Plant_ID", catBoiler, "Boiler_ID"},
    {"Building_Plant_Links", catBuilding, "Building_ID", catPlant, "Plant_ID"},
    {"Building_System_Links", catBuilding, "Building_ID", catAirSystem, "System_ID"},
    {"Building_Schedule_Links", catBuilding, "Building_ID", catSchedule, "Schedule_ID"},
    {"Building_ElectricRate_Links", catBuilding, "Building_ID", catElectricRate, "ElectricRate_ID"},
    {"Building_FuelRate_Links", catBuilding, "Building_ID", catFuelRate, "FuelRate_ID"},
    {"ElectricRate_Schedule_Links", catElectricRate, "ElectricRate_ID", catSchedule, "Schedule_ID"},
    {"FuelRate_Schedule_Links", catFuelRate, "FuelRate_ID", catSchedule, "Schedule_ID"},
};

const LinkTableDef& Def(const char* table) {
    for (const auto& d : kLinks)
        if (std::string(d.table) == table) return d;
    Raise(errInvalidProcCall, std::string("No link table ") + table, "LinkTables");
}
}  // namespace

std::span<const LinkTableDef> LinkTableDefs() { return kLinks; }

namespace {

// Each link table has two indexes: by owner (the run's checks and the saves read an item's
// own rows) and by referred item (a save finds who depends on what it saved). Without them
// every lookup scans the table, and a run checking every link of its spaces grows with the
// square of the project.
std::string OwnerIndex(const LinkTableDef& l) { return std::string(l.table) + "_Owner"; }
std::string OtherIndex(const LinkTableDef& l) { return std::string(l.table) + "_Other"; }

// True when every link table and its indexes are there: one query rather than a statement
// per table.
bool LinkSchemaComplete(db::Database& d) {
    std::string tables, indexes;
    for (const auto& l : kLinks) {
        tables += std::string(tables.empty() ? "'" : ", '") + l.table + "'";
        indexes += std::string(indexes.empty() ? "'" : ", '") + OwnerIndex(l) + "', '" +
                   OtherIndex(l) + "'";
    }
    db::SqlStatement q(d,
                       "SELECT count(*) FROM main.sqlite_master WHERE (type = 'table' AND name "
                       "COLLATE NOCASE IN (" +
                           tables + ")) OR (type = 'index' AND name COLLATE NOCASE IN (" + indexes +
                           "))");
    q.Step();
    return q.Int(0) == static_cast<std::int64_t>(3 * std::size(kLinks));
}

}  // namespace

void EnsureLinkTables(db::Database& d) {
    if (LinkSchemaComplete(d)) return;
    for (const auto& l : kLinks) {
        db::ExecSql(d, std::string("CREATE TABLE IF NOT EXISTS main.") + l.table + " (" +
                           l.ownerField + " INTEGER NOT NULL, " + l.otherField +
                           " INTEGER NOT NULL)");
        db::ExecSql(d, "CREATE INDEX IF NOT EXISTS main." + OwnerIndex(l) + " ON " + l.table +
                           " (" + l.ownerField + ", " + l.otherField + ")");
        db::ExecSql(d, "CREATE INDEX IF NOT EXISTS main." + OtherIndex(l) + " ON " + l.table +
                           " (" + l.otherField + ")");
    }
}

bool HasLinkTables(db::Database& d) {
    long present = 0;
    for (const auto& l : kLinks) {
        db::SqlStatement q(d,
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                           "COLLATE NOCASE");
        q.Bind(1, db::Value(std::string(l.table)));
        if (q.Step()) ++present;
    }
    return present == static_cast<long>(std::size(kLinks));
}

std::vector<LinkReferrer> FindReferrers(db::Database& d, int category, long index) {
    std::vector<LinkReferrer> out;
    if (!HasLinkTables(d)) return out;
    for (const auto& l : kLinks) {
        if (l.otherCategory != category) continue;
        db::SqlStatement q(d, std::string("SELECT DISTINCT ") + l.ownerField + " FROM main." +
                                  l.table + " WHERE " + l.otherField + " = ?");
        q.Bind(1, db::Value(index));
        while (q.Step()) {
            const LinkReferrer r{l.ownerCategory, static_cast<long>(q.Int(0))};
            if (std::none_of(out.begin(), out.end(), [&](const LinkReferrer& o) {
                    return o.category == r.category && o.index == r.index;
                }))
                out.push_back(r);
        }
    }
    std::sort(out.begin(), out.end(), [](const LinkReferrer& a, const LinkReferrer& b) {
        return a.category != b.category ? a.category < b.category : a.index < b.index;
    });
    return out;
}

namespace {

// True when every link table is there: one query rather than a statement per table.
bool AllLinkTables(db::Database& d) {
    std::string names;
    for (const auto& l : kLinks) names += std::string(names.empty() ? "'" : ", '") + l.table + "'";
    db::SqlStatement q(d,
                       "SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name "
                       "COLLATE NOCASE IN (" +
                           names + ")");
    q.Step();
    return q.Int(0) == static_cast<std::int64_t>(std::size(kLinks));
}

// The owner's rows of one link table as stored, in their order.
std::vector<long> StoredOthers(db::Database& d, const LinkTableDef& l, long owner) {
    std::vector<long> have;
    db::SqlStatement q(d, std::string("SELECT ") + l.otherField + " FROM main." + l.table +
                              " WHERE " + l.ownerField + " = ? ORDER BY rowid");
    q.Bind(1, db::Value(owner));
    while (q.Step()) have.push_back(static_cast<long>(q.Int(0)));
    return have;
}

}  // namespace

void WriteLinks(db::Database& d, long owner, const std::vector<LinkRows>& links) {
    if (links.empty()) return;
    EnsureLinkTables(d);  // a project saved before the tables had indexes gains them here
    for (const auto& rows : links) {
        const LinkTableDef& l = Def(rows.table);
        std::vector<long> others;
        for (long o : rows.others)
            if (o > 0 && std::find(others.begin(), others.end(), o) == others.end())
                others.push_back(o);
        // Rows already as they would be written are left alone: a save that changes no link
        // then writes nothing to the index database, and its commit syncs the data file only.
        if (StoredOthers(d, l, owner) == others) continue;
        {
            db::SqlStatement del(
                d, std::string("DELETE FROM main.") + l.table + " WHERE " + l.ownerField + " = ?");
            del.Bind(1, db::Value(owner));
            del.Step();
        }
        db::SqlStatement ins(d, std::string("INSERT INTO main.") + l.table + " (" + l.ownerField +
                                    ", " + l.otherField + ") VALUES (?, ?)");
        for (long o : others) {
            ins.Bind(1, db::Value(owner)).Bind(2, db::Value(o));
            ins.Step();
            ins.Reset();
        }
    }
}

void DeleteLinks(db::Database& d, int category, long index) {
    EnsureLinkTables(d);
    for (const auto& l : kLinks) {
        for (int side = 0; side < 2; ++side) {
            const int cat = side == 0 ? l.ownerCategory : l.otherCategory;
            if (cat != category) continue;
            db::SqlStatement del(d, std::string("DELETE FROM main.") + l.table + " WHERE " +
                                        (side == 0 ? l.ownerField : l.otherField) + " = ?");
            del.Bind(1, db::Value(index));
            del.Step();
        }
    }
}

namespace {

using IndexSet = std::set<long>;

bool TableExists(db::Database& d, const char* table) {
    db::SqlStatement q(d,
                       "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? "
                       "COLLATE NOCASE");
    q.Bind(1, db::Value(std::string(table)));
    return q.Step();
}

// "(1, 4, 7)": the indexes come from the database or the caller, never from user text.
std::string InList(const IndexSet& s) {
    std::string out = "(";
    for (long i : s) out += (out.size() > 1 ? ", " : "") + std::to_string(i);
    return out + ")";
}

// The owners in link table `table` of any of `others`, added to `out`.
void AddOwners(db::Database& d, const char* table, const IndexSet& others, IndexSet& out) {
    if (others.empty()) return;
    const LinkTableDef& l = Def(table);
    db::SqlStatement q(d, std::string("SELECT DISTINCT ") + l.ownerField + " FROM main." + l.table +
                              " WHERE " + l.otherField + " IN " + InList(others));
    while (q.Step()) out.insert(static_cast<long>(q.Int(0)));
}

// Every item of an index table.
void AddAll(db::Database& d, int category, IndexSet& out) {
    const char* table = Category(category).indexTable;
    if (!TableExists(d, table)) return;
    db::SqlStatement q(d, std::string("SELECT nIndex FROM main.") + table);
    while (q.Step())
        if (!q.IsNull(0)) out.insert(static_cast<long>(q.Int(0)));
}

// Sets `fields` True in the rows of `rows`, leaving rows that hold True in all of them.
void SetFlags(db::Database& d, int category, const IndexSet& rows,
              std::initializer_list<const char*> fields) {
    if (rows.empty()) return;
    const char* table = Category(category).indexTable;
    if (!TableExists(d, table)) return;
    std::string set, held;
    for (const char* f : fields) {
        set += std::string(set.empty() ? "" : ", ") + f + " = ?";
        held += std::string(held.empty() ? "" : " AND ") + f + " IS ?";
    }
    db::SqlStatement u(d, std::string("UPDATE main.") + table + " SET " + set +
                              " WHERE nIndex IN " + InList(rows) + " AND NOT (" + held + ")");
    int p = 1;
    for (std::size_t i = 0; i < 2 * fields.size(); ++i) u.Bind(p++, db::Value(true));
    u.Step();
}

}  // namespace

void MarkDependentsChanged(db::Database& d, const CategoryInfo& cat, long index) {
    // Systems whose design is out of date (and so their simulation), systems whose simulation
    // alone is, and the same for plants; buildings have a simulation only.
    IndexSet sysDesign, sysSim, plantDesign, plantSim, buildings;
    // The item itself when it is a system or plant: what is above it changes, its own row is
    // its save's.
    IndexSet selfSystem, selfPlant;
    const bool links = AllLinkTables(d);
    const IndexSet self{index};
    IndexSet spaces;
    switch (cat.category) {
        case catWeather:
            if (&cat == &SimWeatherCategory()) {
                AddAll(d, catAirSystem, sysSim);
                AddAll(d, catPlant, plantSim);
                AddAll(d, catBuilding, buildings);
            } else {
                AddAll(d, catAirSystem, sysDesign);
            }
            break;
        case catSpace:
            spaces = self;
            break;
        case catWall:
        case catRoof:
        case catWindow:
        case catDoor:
        case catShade:
            if (!links) break;
            for (const auto& l : kLinks)
                if (l.ownerCategory == catSpace && l.otherCategory == cat.category)
                    AddOwners(d, l.table, self, spaces);
            break;
        case catSchedule: {
            if (!links) break;
            AddOwners(d, "Space_Schedule_Links", self, spaces);
            AddOwners(d, "System_Schedule_Links", self, sysDesign);
            AddOwners(d, "Building_Schedule_Links", self, buildings);
            IndexSet electric, fuel;
            AddOwners(d, "ElectricRate_Schedule_Links", self, electric);
            AddOwners(d, "FuelRate_Schedule_Links", self, fuel);
            AddOwners(d, "Building_ElectricRate_Links", electric, buildings);
            AddOwners(d, "Building_FuelRate_Links", fuel, buildings);
            break;
        }
        case catAirSystem:
            selfSystem = self;
            break;
        case catPlant:
            selfPlant = self;
            break;
        case catChiller:
            if (links) AddOwners(d, "Plant_Chiller_Links", self, plantDesign);
            break;
        case catTower:
            if (!links) break;
            AddOwners(d, "Plant_Tower_Links", self, plantDesign);
            AddOwners(d, "System_Tower_Links", self, sysSim);
            break;
        case catBoiler:
            if (!links) break;
            AddOwners(d, "Plant_Boiler_Links", self, plantDesign);
            AddOwners(d, "System_Boiler_Links", self, sysSim);
            break;
        case catElectricRate:
            if (links) AddOwners(d, "Building_ElectricRate_Links", self, buildings);
            break;
        case catFuelRate:
            if (links) AddOwners(d, "Building_FuelRate_Links", self, buildings);
            break;
        default:
            break;
    }
    if (links) {
        AddOwners(d, "System_Space_Links", spaces, sysDesign);
        for (long s : sysDesign) sysSim.erase(s);
        // A plant is sized from the design loads of its systems and simulated from their
        // simulation; a building sums its systems and plants.
        IndexSet designed = sysDesign;
        designed.insert(selfSystem.begin(), selfSystem.end());
        AddOwners(d, "Plant_System_Links", designed, plantDesign);
        AddOwners(d, "Plant_System_Links", sysSim, plantSim);
        for (long p : plantDesign) plantSim.erase(p);
        IndexSet systems = designed;
        systems.insert(sysSim.begin(), sysSim.end());
        AddOwners(d, "Building_System_Links", systems, buildings);
        IndexSet plants = plantDesign;
        plants.insert(plantSim.begin(), plantSim.end());
        plants.insert(selfPlant.begin(), selfPlant.end());
        AddOwners(d, "Building_Plant_Links", plants, buildings);
    }
    // The item's own row is written by its own save (or goes with its delete).
    auto dropSelf = [&](int category, IndexSet& s) {
        if (cat.category == category) s.erase(index);
    };
    dropSelf(catAirSystem, sysDesign);
    dropSelf(catAirSystem, sysSim);
    dropSelf(catPlant, plantDesign);
    dropSelf(catPlant, plantSim);
    dropSelf(catBuilding, buildings);
    SetFlags(d, catAirSystem, sysDesign, {"bDesHasChanged", "bSimHasChanged"});
    SetFlags(d, catAirSystem, sysSim, {"bSimHasChanged"});
    SetFlags(d, catPlant, plantDesign, {"bDesHasChanged", "bSimHasChanged"});
    SetFlags(d, catPlant, plantSim, {"bSimHasChanged"});
    SetFlags(d, catBuilding, buildings, {"bHasChanged"});
}

}  // namespace m44::items
