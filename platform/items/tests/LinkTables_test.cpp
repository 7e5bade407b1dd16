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

TEST(LinkTables, SaveWritesFailureKeepsDeleteRemoves) {
    testing::TempProject p;
    ScheduleData sched;
    sched.SetDatabase(p.Db());
    sched.SetDataFile(p.Path("QZT42SCH.DAT"));
    sched.New();
    sched.SetName("Office");
    ASSERT_TRUE(sched.Save());
    SpaceData space;
    space.SetDatabase(p.Db());
    space.SetDataFile(p.Path("QZT42SPC.DAT"));
    space.New();
    space.SetName("Room");
    space.People().SetSchedule(sched.Index());
    space.Lighting().SetOverheadSchedule(sched.Index());  // the same schedule: one row
    ASSERT_TRUE(space.Save());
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

// The query plan of a lookup: "SCAN ..." for a whole-table scan, "SEARCH ... USING ... INDEX"
// for an indexed one.
std::string Plan(db::Database& d, const std::string& sql) {
    std::string plan;
    db::SqlStatement q(d, "EXPLAIN QUERY PLAN " + sql);
    while (q.Step()) plan += q.Text(3) + "\n";
    return plan;
}

TEST(LinkTables, LookupsByEitherSideUseAnIndexAndOlderTablesGainThemAtTheNextSave) {
    testing::TempProject p;
    // The tables as a project saved before they had indexes holds them, with one row.
    for (const auto& l : LinkTableDefs())
        db::ExecSql(*p.Db(), std::string("CREATE TABLE ") + l.table + " (" + l.ownerField +
                                 " INTEGER NOT NULL, " + l.otherField + " INTEGER NOT NULL)");
    db::ExecSql(*p.Db(), "INSERT INTO Space_Wall_Links VALUES (7, 3)");
    EXPECT_NE(Plan(*p.Db(), "SELECT Wall_ID FROM Space_Wall_Links WHERE Space_ID = 7").find("SCAN"),
              std::string::npos);

    ScheduleData sched;
    sched.SetDatabase(p.Db());
    sched.SetDataFile(p.Path("QZT42SCH.DAT"));
    sched.New();
    sched.SetName("Office");
    ASSERT_TRUE(sched.Save());
    SpaceData space;
    space.SetDatabase(p.Db());
    space.SetDataFile(p.Path("QZT42SPC.DAT"));
    space.New();
    space.SetName("Room");
    space.People().SetSchedule(sched.Index());
    ASSERT_TRUE(space.Save());

    for (const auto& l : LinkTableDefs()) {
        const std::string byOwner = std::string("SELECT ") + l.otherField + " FROM " + l.table +
                                    " WHERE " + l.ownerField + " = 1";
        const std::string byBoth = byOwner + " AND " + l.otherField + " = 2";
        const std::string byOther = std::string("SELECT ") + l.ownerField + " FROM " + l.table +
                                    " WHERE " + l.otherField + " IN (1, 2)";
        for (const std::string& sql : {byOwner, byBoth, byOther}) {
            const std::string plan = Plan(*p.Db(), sql);
            EXPECT_NE(plan.find("INDEX"), std::string::npos) << sql << ": " << plan;
            EXPECT_EQ(plan.find("SCAN"), std::string::npos) << sql << ": " << plan;
        }
    }
    EXPECT_EQ(Rows(*p.Db(), "Space_Wall_Links"), (std::vector<std::pair<long, long>>{{7, 3}}))
        << "the rows stay";
    EXPECT_EQ(Rows(*p.Db(), "Space_Schedule_Links"),
              (std::vector<std::pair<long, long>>{{space.Index(), sched.Index()}}));
}

// The link schema as each kind of older project holds it, one case per table and per index
// of the table: without any one table the project has no link tables (it gets them built
// from its items); without only an index it has them, and their upkeep restores the index
// and keeps the rows.
TEST(LinkTables, EveryTableAndIndexIsJudgedByOnePresenceRule) {
    long count = 0;
    for (const auto& l : LinkTableDefs()) {
        for (const std::string& drop :
             {std::string("TABLE ") + l.table, std::string("INDEX ") + l.table + "_Owner",
              std::string("INDEX ") + l.table + "_Other"}) {
            SCOPED_TRACE(drop);
            testing::TempProject p;
            EnsureLinkTables(*p.Db());
            ASSERT_TRUE(HasLinkTables(*p.Db()));
            db::ExecSql(*p.Db(), std::string("INSERT INTO ") + l.table + " VALUES (4, 9)");
            db::ExecSql(*p.Db(), "DROP " + drop);
            const bool tableGone = drop.starts_with("TABLE");
            EXPECT_EQ(HasLinkTables(*p.Db()), !tableGone);
            EnsureLinkTables(*p.Db());
            EXPECT_TRUE(HasLinkTables(*p.Db()));
            auto q = p.Db()->OpenRecordset(
                "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = '" +
                    std::string(l.table) + "'",
                db::dbOpenSnapshot);
            EXPECT_EQ(q->Fields(0L).Value().AsLong(), 2) << "both indexes again";
            q->Close();
            using LinkRowList = std::vector<std::pair<long, long>>;
            const LinkRowList kept = tableGone ? LinkRowList{} : LinkRowList{{4, 9}};
            EXPECT_EQ(Rows(*p.Db(), l.table), kept);
            ++count;
        }
    }
    EXPECT_EQ(count, 3 * static_cast<long>(LinkTableDefs().size()));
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
    };
    const Case cases[] = {
        {"wall in a space of a system", catWall, false, 3, 0, 3, 0, 1, 0},
        {"tower of a system and of nothing else", catTower, false, 0, 1, 0, 1, 0, 1},
        {"schedule of a rate", catSchedule, false, 0, 0, 0, 0, 0, 1},
        {"the system itself", catAirSystem, false, 0, 0, 3, 0, 1, 0},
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
        MarkDependentsChanged(d, cat, 1);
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
