// The link tables: an item's save writes the rows of its references in its own transaction,
// a failed save leaves them, and a delete takes every row naming the item.
#include "platform/items/LinkTables.h"

#include <gtest/gtest.h>

#include "platform/db/Database.h"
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

}  // namespace
}  // namespace m44::items
