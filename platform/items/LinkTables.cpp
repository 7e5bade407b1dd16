// The link tables of the project index database and their upkeep inside item saves and
// deletes.
#include "platform/items/LinkTables.h"

#include <algorithm>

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

void EnsureLinkTables(db::Database& d) {
    for (const auto& l : kLinks)
        db::ExecSql(d, std::string("CREATE TABLE IF NOT EXISTS main.") + l.table + " (" +
                           l.ownerField + " INTEGER NOT NULL, " + l.otherField +
                           " INTEGER NOT NULL)");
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
    if (!AllLinkTables(d)) EnsureLinkTables(d);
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

}  // namespace m44::items
