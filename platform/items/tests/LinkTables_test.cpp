// The link tables: an item's save writes the rows of its references in its own transaction,
// a failed save leaves them, and a delete takes every row naming the item; the tables are
// indexed both ways, older ones gaining their indexes at the next save.
#include "platform/items/LinkTables.h"

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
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

}  // namespace
}  // namespace m44::items
