// The link tables: an item's save writes the rows of its references in its own transaction,
// a failed save leaves them, and a delete takes every row naming the item; the tables are
// indexed both ways, older ones gaining their indexes at the next save.
#include "platform/items/LinkTables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/items/Categories.h"
#include "platform/items/ResultFlags.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

std::vector<std::pair<long, long>> Rows(db::Database& d, const std::string& table) {
    std::vector<std::pair<long, long>> rows;
    auto rs = d.OpenRecordset("SELECT * FROM " + table + " ORDER BY 1, 2", db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        rows.emplace_back(rs->Fields(0L).Value().AsLong(), rs->Fields(1L).Value().AsLong());
    rs->Close();
    return rows;
}

// A stored schedule "Office" and a stored space "Room" whose people follow it; with
// `lights`, its overhead lighting as well (the same schedule: still one link row).
struct RoomOnOffice {
    RoomOnOffice(const testing::TempProject& p, bool lights) {
        p.Bind(sched, "QZT42SCH.DAT");
        sched.New();
        sched.SetName("Office");
        EXPECT_TRUE(sched.Save());
        p.Bind(space, "QZT42SPC.DAT");
        space.New();
        space.SetName("Room");
        space.People().SetSchedule(sched.Index());
        if (lights) space.Lighting().SetOverheadSchedule(sched.Index());
        EXPECT_TRUE(space.Save());
    }
    ScheduleData sched;
    SpaceData space;
};

TEST(LinkTables, SaveWritesFailureKeepsDeleteRemoves) {
    testing::TempProject p;
    RoomOnOffice made(p, true);
    ScheduleData& sched = made.sched;
    SpaceData& space = made.space;
    const long s = space.Index(), h = sched.Index();
    EXPECT_EQ(Rows(*p.Db(), "Space_Schedule_Links"), (std::vector<std::pair<long, long>>{{s, h}}));

    // A save that fails before its commit changes no link row.
    space.People().SetSchedule(0);
    space.Lighting().SetOverheadSchedule(0);
    space.SetSaveFaultHook([](SaveStage st) {
        if (st == SaveStage::BeforeCommit) Raise(61, "Disk full");
    });
    EXPECT_FALSE(space.Save());
    EXPECT_EQ(Rows(*p.Db(), "Space_Schedule_Links"), (std::vector<std::pair<long, long>>{{s, h}}));
    space.SetSaveFaultHook({});
    ASSERT_TRUE(space.Save());
    EXPECT_TRUE(Rows(*p.Db(), "Space_Schedule_Links").empty());

    // Deleting the referred item takes its rows along.
    space.People().SetSchedule(static_cast<std::int16_t>(h));
    ASSERT_TRUE(space.Save());
    ASSERT_EQ(Rows(*p.Db(), "Space_Schedule_Links").size(), 1u);
    ASSERT_TRUE(sched.Delete(static_cast<std::int16_t>(h)));
    EXPECT_TRUE(Rows(*p.Db(), "Space_Schedule_Links").empty());
}

// The query plan of a lookup: "SCAN ..." for a whole-table scan, "SEARCH ... USING ..." for
// an indexed one (the table's own key or one of its indexes).
std::string Plan(db::Database& d, const std::string& sql) {
    std::string plan;
    db::SqlStatement q(d, "EXPLAIN QUERY PLAN " + sql);
    while (q.Step()) plan += q.Text(3) + "\n";
    return plan;
}

// What the project holds of a link table: its CREATE statement, and its indexes by name.
struct TableShape {
    std::string sql;
    std::vector<std::string> indexes;
};
TableShape ShapeOf(db::Database& d, const std::string& table) {
    TableShape s;
    db::SqlStatement q(d,
                       "SELECT type, name, ifnull(sql, '') FROM sqlite_master WHERE tbl_name = ? "
                       "ORDER BY type DESC, name");
    q.Bind(1, db::Value(table));
    while (q.Step()) {
        if (q.Text(0) == "table") s.sql = q.Text(2);
        if (q.Text(0) == "index") s.indexes.push_back(q.Text(1));
    }
    return s;
}

// Every lookup the checks and the saves make of link table `l`, by either side, searched
// through the table's key by owner or its index by referred item, never scanned.
void ExpectIndexedLookups(db::Database& d, const LinkTableDef& l) {
    const std::string byOwner = std::string("SELECT ") + l.otherField + " FROM " + l.table +
                                " WHERE " + l.ownerField + " = 1";
    const std::string byBoth = byOwner + " AND " + l.otherField + " = 2";
    const std::string byOther = std::string("SELECT DISTINCT ") + l.ownerField + " FROM " +
                                l.table + " WHERE " + l.otherField + " IN (1, 2)";
    const std::string otherIndex = std::string("INDEX ") + l.table + "_Other";
    for (const auto& [sql, via] :
         {std::pair{byOwner, std::string("PRIMARY KEY")},
          std::pair{byBoth, std::string("PRIMARY KEY")}, std::pair{byOther, otherIndex}}) {
        const std::string plan = Plan(d, sql);
        EXPECT_NE(plan.find("SEARCH " + std::string(l.table) + " USING "), std::string::npos)
            << sql << ": " << plan;
        EXPECT_NE(plan.find(via), std::string::npos) << sql << ": " << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << sql << ": " << plan;
    }
}

// The link table as the projects of each earlier version hold it: without indexes, and with
// one by owner and one by referred item.
void MakeOlderTable(db::Database& d, const LinkTableDef& l, bool indexed) {
    db::ExecSql(d, std::string("CREATE TABLE ") + l.table + " (" + l.ownerField +
                       " INTEGER NOT NULL, " + l.otherField + " INTEGER NOT NULL)");
    if (!indexed) return;
    db::ExecSql(d, std::string("CREATE INDEX ") + l.table + "_Owner ON " + l.table + " (" +
                       l.ownerField + ", " + l.otherField + ")");
    db::ExecSql(d, std::string("CREATE INDEX ") + l.table + "_Other ON " + l.table + " (" +
                       l.otherField + ")");
}

// A table keyed by owner carries its index by owner in its own B-tree: the table and its one
// index by referred item, nothing else.
void ExpectKeyedShape(db::Database& d, const LinkTableDef& l) {
    const TableShape shape = ShapeOf(d, l.table);
    EXPECT_NE(shape.sql.find(std::string("PRIMARY KEY (") + l.ownerField + ", " + l.otherField +
                             ")) WITHOUT ROWID"),
              std::string::npos)
        << shape.sql;
    EXPECT_EQ(shape.indexes, std::vector<std::string>{std::string(l.table) + "_Other"});
}

TEST(LinkTables, LookupsByEitherSideUseAnIndexAndOlderTablesGainThemAtTheNextSave) {
    testing::TempProject p;
    // The tables as a project saved before they had indexes holds them, with one row.
    for (const auto& l : LinkTableDefs()) MakeOlderTable(*p.Db(), l, false);
    db::ExecSql(*p.Db(), "INSERT INTO Space_Wall_Links VALUES (7, 3)");
    EXPECT_NE(Plan(*p.Db(), "SELECT Wall_ID FROM Space_Wall_Links WHERE Space_ID = 7").find("SCAN"),
              std::string::npos);

    RoomOnOffice made(p, false);
    const ScheduleData& sched = made.sched;
    const SpaceData& space = made.space;

    for (const auto& l : LinkTableDefs()) {
        SCOPED_TRACE(l.table);
        ExpectKeyedShape(*p.Db(), l);
        ExpectIndexedLookups(*p.Db(), l);
    }
    EXPECT_EQ(Rows(*p.Db(), "Space_Wall_Links"), (std::vector<std::pair<long, long>>{{7, 3}}))
        << "the rows stay";
    EXPECT_EQ(Rows(*p.Db(), "Space_Schedule_Links"),
              (std::vector<std::pair<long, long>>{{space.Index(), sched.Index()}}));
}

// The link schema as each kind of older project holds it, one case per table and per part of
// its schema: without any one table the project has no link tables (it gets them built from
// its items); without only its index, or with the table in an earlier shape (indexed both
// ways, or not at all), it has them, and their upkeep makes the table keyed by owner with its
// index by referred item, keeping the rows.
TEST(LinkTables, EveryTableAndIndexIsJudgedByOnePresenceRule) {
    enum class Older { TableGone, IndexGone, IndexedBothWays, NotIndexed };
    long count = 0;
    for (const auto& l : LinkTableDefs()) {
        for (const Older older :
             {Older::TableGone, Older::IndexGone, Older::IndexedBothWays, Older::NotIndexed}) {
            SCOPED_TRACE(std::string(l.table) + " case " + std::to_string(static_cast<int>(older)));
            testing::TempProject p;
            db::Database& d = *p.Db();
            EnsureLinkTables(d);
            ASSERT_TRUE(HasLinkTables(d));
            ExpectKeyedShape(d, l);
            db::ExecSql(d, std::string("INSERT INTO ") + l.table + " VALUES (4, 9)");
            switch (older) {
                case Older::TableGone:
                    db::ExecSql(d, std::string("DROP TABLE ") + l.table);
                    break;
                case Older::IndexGone:
                    db::ExecSql(d, std::string("DROP INDEX ") + l.table + "_Other");
                    break;
                case Older::IndexedBothWays:
                case Older::NotIndexed:
                    db::ExecSql(d, std::string("DROP TABLE ") + l.table);
                    MakeOlderTable(d, l, older == Older::IndexedBothWays);
                    db::ExecSql(d, std::string("INSERT INTO ") + l.table + " VALUES (4, 9)");
                    break;
            }
            const bool tableGone = older == Older::TableGone;
            EXPECT_EQ(HasLinkTables(d), !tableGone);
            EnsureLinkTables(d);
            EXPECT_TRUE(HasLinkTables(d));
            for (const auto& each : LinkTableDefs()) ExpectKeyedShape(d, each);
            ExpectIndexedLookups(d, l);
            using LinkRowList = std::vector<std::pair<long, long>>;
            const LinkRowList kept = tableGone ? LinkRowList{} : LinkRowList{{4, 9}};
            EXPECT_EQ(Rows(d, l.table), kept);
            ++count;
        }
    }
    EXPECT_EQ(count, 4 * static_cast<long>(LinkTableDefs().size()));
}

// A project of the earlier shape, every link table holding rows (one owner referring to
// several items, several owners to one, a reference held twice), converted at its open: in
// one step every table keyed by owner with the same references, the project's other tables
// untouched; a conversion that cannot finish leaves the file as it was, byte for byte, and
// the older tables serve every lookup.
TEST(LinkTables, OlderLinkTablesAreConvertedInOneStepKeepingEveryReference) {
    using LinkRowList = std::vector<std::pair<long, long>>;
    auto fill = [](db::Database& d) {
        db::ExecSql(d, "CREATE TABLE SpaceIndex (nIndex INTEGER, szName TEXT)");
        db::ExecSql(d, "INSERT INTO SpaceIndex VALUES (1, 'a'), (2, 'b')");
        long n = 0;
        for (const auto& l : LinkTableDefs()) {
            MakeOlderTable(d, l, true);
            const long k = ++n;
            db::ExecSql(d, std::string("INSERT INTO ") + l.table + " VALUES (" + std::to_string(k) +
                               ", 5), (" + std::to_string(k) + ", 2), (" + std::to_string(k + 1) +
                               ", 5), (" + std::to_string(k) + ", 2)");
        }
    };
    auto expected = [](long k) {
        return LinkRowList{{k, 2}, {k, 5}, {k + 1, 5}};  // the row held twice is one reference
    };
    {
        testing::TempProject p;
        db::Database& d = *p.Db();
        fill(d);
        EnsureLinkTables(d);
        long n = 0;
        for (const auto& l : LinkTableDefs()) {
            SCOPED_TRACE(l.table);
            ExpectKeyedShape(d, l);
            EXPECT_EQ(Rows(d, l.table), expected(++n));
        }
        {
            db::SqlStatement q(d, "SELECT group_concat(nIndex || szName, ',') FROM SpaceIndex");
            ASSERT_TRUE(q.Step());
            EXPECT_EQ(q.Text(0), "1a,2b");
        }
        // Saves write the keyed tables as they wrote the older ones.
        WriteLinks(d, 1, {{LinkTableDefs()[0].table, {7, 5, 7, 0}}});
        EXPECT_EQ(Rows(d, LinkTableDefs()[0].table), (LinkRowList{{1, 5}, {1, 7}, {2, 5}}));
    }
    {
        // The last table cannot be converted (a row the older table was let hold, without an
        // item): nothing of the conversion stays.
        testing::TempProject p;
        db::Database& d = *p.Db();
        fill(d);
        const LinkTableDef& last = LinkTableDefs().back();
        db::ExecSql(d, std::string("DROP TABLE ") + last.table);
        db::ExecSql(d, std::string("CREATE TABLE ") + last.table + " (" + last.ownerField +
                           " INTEGER, " + last.otherField + " INTEGER)");
        db::ExecSql(d, std::string("CREATE INDEX ") + last.table + "_Owner ON " + last.table +
                           " (" + last.ownerField + ", " + last.otherField + ")");
        db::ExecSql(d, std::string("CREATE INDEX ") + last.table + "_Other ON " + last.table +
                           " (" + last.otherField + ")");
        db::ExecSql(d, std::string("INSERT INTO ") + last.table + " VALUES (3, NULL)");
        // The file's bytes but for the header's change counter, which the undone step moves
        // (offsets 24 and 92, four bytes each).
        auto content = [file = d.Name()] {
            std::string bytes = m44::testing::ReadBytes(file);
            for (std::size_t at : {24u, 92u}) bytes.replace(at, 4, 4, '\0');
            return bytes;
        };
        const std::string before = content();
        EXPECT_NO_THROW(EnsureLinkTables(d));
        EXPECT_TRUE(content() == before) << "the file as it was";
        EXPECT_TRUE(HasLinkTables(d));
        long n = 0;
        for (const auto& l : LinkTableDefs()) {
            SCOPED_TRACE(l.table);
            ++n;
            const TableShape shape = ShapeOf(d, l.table);
            EXPECT_EQ(shape.sql.find("WITHOUT ROWID"), std::string::npos) << shape.sql;
            EXPECT_EQ(shape.indexes.size(), 2u);
            if (&l != &last) {
                EXPECT_EQ(Rows(d, l.table), (LinkRowList{{n, 2}, {n, 2}, {n, 5}, {n + 1, 5}}))
                    << "the rows as they were held";
            }
            const std::string plan = Plan(d, std::string("SELECT ") + l.otherField + " FROM " +
                                                 l.table + " WHERE " + l.ownerField + " = 1");
            EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
        }
        // Inside a transaction (a save) the failure is the save's.
        d.BeginTrans();
        EXPECT_THROW(EnsureLinkTables(d), RuntimeError);
        d.Rollback();
    }
}

// The dependency table read as a whole: every link table says what it marks, and the order
// of propagation reaches every referring category after everything it refers to, so that one
// pass over the table carries a change to the top. A link table added without a place in the
// order fails here rather than marking nothing.
TEST(LinkTables, DependencyTableIsOnePassOrdered) {
    const std::span<const int> order = PropagationOrder();
    auto rank = [&](int category) {
        const auto it = std::find(order.begin(), order.end(), category);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    for (const LinkTableDef& l : LinkTableDefs()) {
        SCOPED_TRACE(l.table);
        ASSERT_GE(rank(l.ownerCategory), 0) << "referring category missing from the order";
        // The referred category is a leaf (refers to nothing) or comes earlier.
        const bool refers =
            std::any_of(LinkTableDefs().begin(), LinkTableDefs().end(),
                        [&](const LinkTableDef& o) { return o.ownerCategory == l.otherCategory; });
        if (refers) {
            EXPECT_LT(rank(l.otherCategory), rank(l.ownerCategory));
        }
        // A category with results of its own takes a mark; one without passes it on.
        EXPECT_EQ(l.marks == LinkMark::PassOn, FindResultKind(l.ownerCategory) == nullptr);
    }
    for (const EveryItemMark& e : EveryItemMarks()) {
        const std::string source = e.sourceIndexTable;
        EXPECT_TRUE(source == Category(catWeather).indexTable ||
                    source == SimWeatherCategory().indexTable)
            << source;
        EXPECT_NE(FindResultKind(e.category), nullptr);
    }
}

// What one save marks, over a small project written as rows: wall 1 in space 1, space 1 in
// system 1 (of plant 1), system 2 with tower 1 (and in plant 2), plant 1 and system 1 in
// building 1, plant 2 in building 2; schedule 1 in rate 1 of building 2.
TEST(LinkTables, MarkDependentsChangedFollowsTheTable) {
    struct Case {
        const char* what;
        int category;
        bool simWeather;
        // Expected flags after the mark: systems 1-2 and plants 1-2 as "design sim" bits
        // (2 design, 1 simulation), buildings 1-2 as 0/1.
        int sys1, sys2, plant1, plant2, bldg1, bldg2;
        // What the edit makes of the item: passed on whole, or its simulation only.
        LinkMark reach = LinkMark::PassOn;
    };
    const Case cases[] = {
        {"wall in a space of a system", catWall, false, 3, 0, 3, 0, 1, 0},
        {"tower of a system and of nothing else", catTower, false, 0, 1, 0, 1, 0, 1},
        {"schedule of a rate", catSchedule, false, 0, 0, 0, 0, 0, 1},
        {"the system itself", catAirSystem, false, 0, 0, 3, 0, 1, 0},
        // An edit of the system that no design reads: its plant's design stays current.
        {"the system's simulation inputs", catAirSystem, false, 0, 0, 1, 0, 1, 0,
         LinkMark::Simulation},
        {"the plant itself", catPlant, false, 0, 0, 0, 0, 1, 0},
        {"design weather", catWeather, false, 3, 3, 3, 3, 1, 1},
        {"simulation weather", catWeather, true, 1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempProject p;
        db::Database& d = *p.Db();
        EnsureLinkTables(d);
        for (const char* t : {"AirSystemIndex", "PlantIndex"})
            db::ExecSql(d, std::string("CREATE TABLE ") + t +
                               " (nIndex INTEGER, szName TEXT, bSized BOOLEAN, bDesHasChanged "
                               "BOOLEAN, bSimulated BOOLEAN, bSimHasChanged BOOLEAN)");
        db::ExecSql(d,
                    "CREATE TABLE BuildingIndex (nIndex INTEGER, szName TEXT, "
                    "bSimulated BOOLEAN, bHasChanged BOOLEAN)");
        for (const char* t : {"AirSystemIndex", "PlantIndex"})
            db::ExecSql(d, std::string("INSERT INTO ") + t +
                               " VALUES (1, 'a', 1, 0, 1, 0), (2, 'b', 1, 0, 1, 0)");
        db::ExecSql(d, "INSERT INTO BuildingIndex VALUES (1, 'a', 1, 0), (2, 'b', 1, 0)");
        db::ExecSql(d, "INSERT INTO Space_Wall_Links VALUES (1, 1)");
        db::ExecSql(d, "INSERT INTO System_Space_Links VALUES (1, 1)");
        db::ExecSql(d, "INSERT INTO System_Tower_Links VALUES (2, 1)");
        db::ExecSql(d, "INSERT INTO Plant_System_Links VALUES (1, 1), (2, 2)");
        db::ExecSql(d, "INSERT INTO Building_Plant_Links VALUES (1, 1), (2, 2)");
        db::ExecSql(d, "INSERT INTO Building_System_Links VALUES (1, 1)");
        db::ExecSql(d, "INSERT INTO ElectricRate_Schedule_Links VALUES (1, 1)");
        db::ExecSql(d, "INSERT INTO Building_ElectricRate_Links VALUES (2, 1)");
        const CategoryInfo& cat = c.simWeather ? SimWeatherCategory() : Category(c.category);
        MarkDependentsChanged(d, cat, 1, c.reach);
        auto bits = [&](const char* table, long n) {
            auto rs = d.OpenRecordset(
                std::string("SELECT * FROM ") + table + " WHERE nIndex = " + std::to_string(n),
                db::dbOpenSnapshot);
            if (std::string(table) == "BuildingIndex")
                return rs->Get("bHasChanged").AsBool() ? 1 : 0;
            return (rs->Get("bDesHasChanged").AsBool() ? 2 : 0) +
                   (rs->Get("bSimHasChanged").AsBool() ? 1 : 0);
        };
        EXPECT_EQ(bits("AirSystemIndex", 1), c.sys1);
        EXPECT_EQ(bits("AirSystemIndex", 2), c.sys2);
        EXPECT_EQ(bits("PlantIndex", 1), c.plant1);
        EXPECT_EQ(bits("PlantIndex", 2), c.plant2);
        EXPECT_EQ(bits("BuildingIndex", 1), c.bldg1);
        EXPECT_EQ(bits("BuildingIndex", 2), c.bldg2);
    }
}

// The one due rule over every pair of stored flags: what the run calculates and what the
// main window says agree, Null being a flag never written.
TEST(ResultFlags, DueRuleAndStatusWords) {
    using F = StoredFlag;
    struct Case {
        F done, changed;
        bool due;
        const char* sizing;
    };
    const Case cases[] = {
        {F::False, F::False, true, "Not Sized"}, {F::False, F::True, true, "Not Sized"},
        {F::False, F::Null, true, "Not Sized"},  {F::True, F::True, true, "Sizing Invalidated"},
        {F::True, F::False, false, "Sized"},     {F::True, F::Null, false, "Sized"},
        {F::Null, F::True, true, "Not Sized"},   {F::Null, F::False, false, "Not Sized"},
        {F::Null, F::Null, false, "Not Sized"},
    };
    for (const Case& c : cases) {
        const StageState s = StateOf(c.done, c.changed);
        EXPECT_EQ(IsDue(s), c.due) << static_cast<int>(c.done) << static_cast<int>(c.changed);
        EXPECT_STREQ(SizingText(s), c.sizing);
    }
    EXPECT_STREQ(SimulationText(StateOf(F::True, F::True)), "Simulation Invalidated");
    EXPECT_STREQ(SimulationText(StateOf(F::True, F::False)), "Simulated");
    EXPECT_STREQ(SimulationText(StateOf(F::False, F::False)), "Not Simulated");
    EXPECT_EQ(ReadFlag(db::Value()), F::Null);
    EXPECT_EQ(ReadFlag(db::Value(true)), F::True);
    EXPECT_EQ(ReadFlag(db::Value(false)), F::False);
}

}  // namespace
}  // namespace m44::items
