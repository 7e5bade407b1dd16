// The link tables of the project index database and their upkeep inside item saves and
// deletes.
#include "platform/items/LinkTables.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Value.h"
#include "platform/items/Categories.h"
#include "platform/items/ResultFlags.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::items {

namespace {
using enum LinkMark;
// Who uses what, and what a change of the used item marks in its user.
constexpr LinkTableDef kLinks[] = {
    {"System_Space_Links", catAirSystem, "System_ID", catSpace, "Space_ID", Design},
    {"System_Schedule_Links", catAirSystem, "System_ID", catSchedule, "Schedule_ID", Design},
    {"System_Tower_Links", catAirSystem, "System_ID", catTower, "Tower_ID", Simulation},
    {"System_Boiler_Links", catAirSystem, "System_ID", catBoiler, "Boiler_ID", Simulation},
    {"Space_Schedule_Links", catSpace, "Space_ID", catSchedule, "Schedule_ID", PassOn},
    {"Space_Wall_Links", catSpace, "Space_ID", catWall, "Wall_ID", PassOn},
    {"Space_Roof_Links", catSpace, "Space_ID", catRoof, "Roof_ID", PassOn},
    {"Space_Window_Links", catSpace, "Space_ID", catWindow, "Window_ID", PassOn},
    {"Space_Door_Links", catSpace, "Space_ID", catDoor, "Door_ID", PassOn},
    {"Space_Shade_Links", catSpace, "Space_ID", catShade, "Shade_ID", PassOn},
    {"Plant_System_Links", catPlant, "Plant_ID", catAirSystem, "System_ID", Design},
    {"Plant_Chiller_Links", catPlant, "Plant_ID", catChiller, "Chiller_ID", Design},
    {"Plant_Tower_Links", catPlant, "Plant_ID", catTower, "Tower_ID", Design},
    {"Plant_Boiler_Links", catPlant, "Plant_ID", catBoiler, "Boiler_ID", Design},
    {"Building_Plant_Links", catBuilding, "Building_ID", catPlant, "Plant_ID", Simulation},
    {"Building_System_Links", catBuilding, "Building_ID", catAirSystem, "System_ID", Simulation},
    {"Building_Schedule_Links", catBuilding, "Building_ID", catSchedule, "Schedule_ID", Simulation},
    {"Building_ElectricRate_Links", catBuilding, "Building_ID", catElectricRate, "ElectricRate_ID",
     Simulation},
    {"Building_FuelRate_Links", catBuilding, "Building_ID", catFuelRate, "FuelRate_ID", Simulation},
    {"ElectricRate_Schedule_Links", catElectricRate, "ElectricRate_ID", catSchedule, "Schedule_ID",
     PassOn},
    {"FuelRate_Schedule_Links", catFuelRate, "FuelRate_ID", catSchedule, "Schedule_ID", PassOn},
};

constexpr int kPropagation[] = {catSpace,     catElectricRate, catFuelRate,
                                catAirSystem, catPlant,        catBuilding};

// The design weather is what every system is designed for; the simulation weather is the
// year every system, plant and building is simulated over.
constexpr EveryItemMark kEveryItem[] = {
    {"DesWeatherindex", catAirSystem, Design},
    {"SimWeatherIndex", catAirSystem, Simulation},
    {"SimWeatherIndex", catPlant, Simulation},
    {"SimWeatherIndex", catBuilding, Simulation},
};

const LinkTableDef& Def(const char* table) {
    for (const auto& d : kLinks)
        if (std::string(d.table) == table) return d;
    Raise(errInvalidProcCall, std::string("No link table ") + table, "LinkTables");
}

// How many of `tables` the project holds: one query for any number of them. The names come
// from the tables above, never from user text.
long TablesPresent(db::Database& d, std::initializer_list<const char*> tables) {
    std::string names;
    for (const char* t : tables) names += std::string(names.empty() ? "'" : ", '") + t + "'";
    db::SqlStatement q(d,
                       "SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name "
                       "COLLATE NOCASE IN (" +
                           names + ")");
    q.Step();
    return static_cast<long>(q.Int(0));
}

bool TableExists(db::Database& d, const char* table) { return TablesPresent(d, {table}) == 1; }
}  // namespace

std::span<const int> PropagationOrder() { return kPropagation; }

std::span<const EveryItemMark> EveryItemMarks() { return kEveryItem; }

std::span<const LinkTableDef> LinkTableDefs() { return kLinks; }

std::vector<int> ReferringCategories() {
    std::set<int> owners;
    for (const auto& l : kLinks) owners.insert(l.ownerCategory);
    return {owners.begin(), owners.end()};
}

namespace {

// Each link table is keyed by owner and referred item (SQLite's WITHOUT ROWID: the table's
// own B-tree is its index by owner, which the run's checks and the saves read an item's rows
// by) and has one index by referred item (a save finds who depends on what it saved). Without
// them every lookup scans the table, and a run checking every link of its spaces grows with
// the square of the project. Older projects hold plain tables with an index each way, three
// B-trees a row is written into where two do; they are converted at their next open.
std::string OwnerIndex(const LinkTableDef& l) { return std::string(l.table) + "_Owner"; }
std::string OtherIndex(const LinkTableDef& l) { return std::string(l.table) + "_Other"; }

std::string KeyedTableSql(const LinkTableDef& l, const std::string& name) {
    return "CREATE TABLE main." + name + " (" + l.ownerField + " INTEGER NOT NULL, " +
           l.otherField + " INTEGER NOT NULL, PRIMARY KEY (" + l.ownerField + ", " + l.otherField +
           ")) WITHOUT ROWID";
}

// What the project holds of the link schema: the link tables, how many of them are keyed by
// owner, and their indexes by referred item (and by owner, which only the older shape has).
// One query answers both questions every caller asks (are the tables there; is the schema
// whole), so the two can never disagree on what "there" means. It is asked at every save
// that writes links, so it reads the few schema rows naming links and judges them here: a
// statement naming every table and index cost a save more than its links did.
struct LinkSchema {
    long tables = 0;
    long keyed = 0;
    long otherIndexes = 0;
    long ownerIndexes = 0;
    bool HasTables() const { return tables == static_cast<long>(std::size(kLinks)); }
    // Every table indexed both ways, in either shape.
    bool Serves() const {
        return HasTables() && otherIndexes == tables && keyed + ownerIndexes == tables;
    }
    bool Complete() const {
        return HasTables() && keyed == tables && otherIndexes == tables && ownerIndexes == 0;
    }
};

// The link table named `name` (SQL names: without regard to ASCII case), or null.
const LinkTableDef* LinkNamed(std::string_view name) {
    for (const auto& l : kLinks)
        if (TextEquals(name, l.table, CaseFold::Ascii)) return &l;
    return nullptr;
}

bool EndsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() &&
           TextEquals(text.substr(text.size() - word.size()), word, CaseFold::Ascii);
}

LinkSchema ReadLinkSchema(db::Database& d) {
    LinkSchema s;
    db::SqlStatement q(d,
                       "SELECT type, name, ifnull(sql, '') FROM main.sqlite_master WHERE name "
                       "LIKE '%\\_Links%' ESCAPE '\\'");
    while (q.Step()) {
        const std::string type = q.Text(0), name = q.Text(1);
        if (type == "table") {
            if (!LinkNamed(name)) continue;
            ++s.tables;
            if (EndsWithWord(q.Text(2), "WITHOUT ROWID")) ++s.keyed;
        } else if (type == "index" && name.size() > 6) {
            const std::string_view table(name.data(), name.size() - 6);
            if (!LinkNamed(table)) continue;
            if (EndsWithWord(name, "_Other")) ++s.otherIndexes;
            if (EndsWithWord(name, "_Owner")) ++s.ownerIndexes;
        }
    }
    return s;
}

long CountOf(db::Database& d, const std::string& sql) {
    db::SqlStatement q(d, sql);
    q.Step();
    return static_cast<long>(q.Int(0));
}

// A link table of the older shape becomes one keyed by owner, with the same references: made
// beside it, filled from it (a row held twice is one reference), checked, and put in its
// place.
void ConvertToKeyed(db::Database& d, const LinkTableDef& l) {
    const std::string keyed = std::string(l.table) + "_Keyed";
    const std::string pair = std::string(l.ownerField) + ", " + l.otherField;
    db::ExecSql(d, "DROP TABLE IF EXISTS main." + keyed);
    db::ExecSql(d, KeyedTableSql(l, keyed));
    db::ExecSql(d, "INSERT OR IGNORE INTO main." + keyed + " (" + pair + ") SELECT " + pair +
                       " FROM main." + l.table);
    const long held =
        CountOf(d, "SELECT count(*) FROM (SELECT DISTINCT " + pair + " FROM main." + l.table + ")");
    if (CountOf(d, "SELECT count(*) FROM main." + keyed) != held)
        Raise(errInvalidProcCall, std::string("The rows of ") + l.table + " were not all copied",
              "LinkTables");
    db::ExecSql(d, std::string("DROP TABLE main.") + l.table);
    db::ExecSql(d, "ALTER TABLE main." + keyed + " RENAME TO " + l.table);
}

void ConvertLinkTables(db::Database& d) {
    db::SqlSavepoint step(d, "m44_link_tables");
    for (const auto& l : kLinks) {
        std::optional<std::string> sql;
        {
            db::SqlStatement shape(d,
                                   "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND "
                                   "name = ? COLLATE NOCASE");
            shape.Bind(1, db::Value(std::string(l.table)));
            if (shape.Step()) sql = shape.Text(0);
        }
        if (!sql)
            db::ExecSql(d, KeyedTableSql(l, l.table));
        else if (sql->find("WITHOUT ROWID") == std::string::npos)
            ConvertToKeyed(d, l);
        db::ExecSql(d, "DROP INDEX IF EXISTS main." + OwnerIndex(l));
        db::ExecSql(d, "CREATE INDEX IF NOT EXISTS main." + OtherIndex(l) + " ON " + l.table +
                           " (" + l.otherField + ")");
    }
    step.Release();
}

}  // namespace

void EnsureLinkTables(db::Database& d) {
    const LinkSchema held = ReadLinkSchema(d);
    if (held.Complete()) return;
    // All tables in one step: a failure anywhere (a read-only file, a full disk) leaves the
    // project as it was. Outside any transaction (a project's open, a run's start) tables of
    // the older shape indexed both ways then serve every lookup as before, and the next open
    // tries again; inside one (a save) the failure is the save's, whose transaction SQLite
    // may have ended with it.
    const bool inSave = d.InTransaction();
    try {
        ConvertLinkTables(d);
    } catch (const RuntimeError&) {
        if (inSave || !held.Serves()) throw;
    }
}

bool HasLinkTables(db::Database& d) { return ReadLinkSchema(d).HasTables(); }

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

// The owner's references in one link table, ascending (a table keyed by owner holds them in
// that order).
std::vector<long> StoredOthers(db::Database& d, const LinkTableDef& l, long owner) {
    std::vector<long> have;
    db::SqlStatement q(d, std::string("SELECT ") + l.otherField + " FROM main." + l.table +
                              " WHERE " + l.ownerField + " = ? ORDER BY " + l.otherField);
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
        std::vector<long> sorted = others;
        std::sort(sorted.begin(), sorted.end());
        if (StoredOthers(d, l, owner) == sorted) continue;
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

// "(1, 4, 7)": the indexes come from the database or the caller, never from user text.
std::string InList(const IndexSet& s) {
    std::string out = "(";
    for (long i : s) out += (out.size() > 1 ? ", " : "") + std::to_string(i);
    return out + ")";
}

// The owners in link table `l` of any of `others`, added to `out`.
void AddOwners(db::Database& d, const LinkTableDef& l, const IndexSet& others, IndexSet& out) {
    if (others.empty()) return;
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

void MarkDependentsChanged(db::Database& d, const CategoryInfo& cat, long index, LinkMark reach) {
    // The items reached so far, by category and by what is out of date in them; the edited
    // item itself passes its change on, whole or as far as `reach`.
    std::map<std::pair<int, LinkMark>, IndexSet> marked;
    marked[{cat.category, reach}].insert(index);
    for (const EveryItemMark& e : kEveryItem)
        if (TextEquals(e.sourceIndexTable, cat.indexTable))
            AddAll(d, e.category, marked[{e.category, e.marks}]);
    // Without its link tables a project knows no user of anything (they are built from its
    // items at the next open).
    if (HasLinkTables(d)) {
        for (int owner : kPropagation) {
            for (const LinkTableDef& l : kLinks) {
                if (l.ownerCategory != owner) continue;
                for (LinkMark from : {PassOn, Simulation, Design}) {
                    const auto used = marked.find({l.otherCategory, from});
                    if (used == marked.end() || used->second.empty()) continue;
                    const LinkMark to = from == PassOn ? l.marks : std::min(from, l.marks);
                    AddOwners(d, l, used->second, marked[{owner, to}]);
                }
            }
        }
    }
    for (const ResultKind& k : ResultKinds()) {
        IndexSet& design = marked[{k.category, Design}];
        IndexSet& simulation = marked[{k.category, Simulation}];
        if (!k.hasDesign) {
            simulation.insert(design.begin(), design.end());
            design.clear();
        }
        // A design out of date takes its simulation with it.
        for (long i : design) simulation.erase(i);
        // The item's own row is written by its own save (or goes with its delete).
        if (cat.category == k.category) {
            design.erase(index);
            simulation.erase(index);
        }
        if (k.hasDesign)
            SetFlags(d, k.category, design, {k.design.changedField, k.simulation.changedField});
        SetFlags(d, k.category, simulation, {k.simulation.changedField});
    }
}

}  // namespace m44::items
