// An index that no longer lists every item its files hold (put back from an earlier save, or
// emptied of its rows by hand): a new item never takes the number of a record a file holds,
// so that its save never writes over that record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/RecordItem.h"
#include "platform/items/SpaceData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/tests/ItemTestSupport.h"

namespace m44::items {
namespace {

using testing::TempProject;

// The item names of the space file, by number: "1:Lobby,2:Office".
std::string Held(const std::string& file) {
    auto d = db::OpenDatabase(file, false, true);
    std::string out;
    {
        db::SqlStatement q(*d, "SELECT nIndex, szName FROM M44Items ORDER BY nIndex");
        while (q.Step())
            out += (out.empty() ? "" : ",") + std::to_string(q.Int(0)) + ":" + q.Text(1);
    }
    d->Close();
    return out;
}

// How the index came to list fewer items than its files hold, each a row: every row of the
// kind's index table gone, the last item's row gone, the table itself gone.
struct Loss {
    const char* name;
    const char* sql;  // "%" is the kind's index table
};
constexpr Loss kLosses[] = {{"emptied of its rows", "DELETE FROM %"},
                            {"the last item's row gone", "DELETE FROM % WHERE nIndex = 2"},
                            {"without the table", "DROP TABLE %"}};

std::string WithTable(std::string sql, const std::string& table) {
    sql.replace(sql.find('%'), 1, "\"" + table + "\"");
    return sql;
}

TEST(ReplacedIndex, ANewSpaceNeverTakesTheNumberOfARecordTheSpaceFileHolds) {
    for (const Loss& loss : kLosses) {
        SCOPED_TRACE(loss.name);
        TempProject p;
        const std::string file = p.Path("QZT42SPC.DAT");
        for (const char* name : {"Lobby", "Office"}) {
            SpaceData s;
            p.Bind(s, "QZT42SPC.DAT");
            ASSERT_TRUE(s.New());
            s.SetName(name);
            ASSERT_TRUE(s.Save());
        }
        ASSERT_EQ(Held(file), "1:Lobby,2:Office");
        db::ExecSql(*p.Db(), WithTable(loss.sql, Category(catSpace).indexTable));
        SpaceData added;
        p.Bind(added, "QZT42SPC.DAT");
        ASSERT_TRUE(added.New());
        added.SetName("Atrium");
        ASSERT_TRUE(added.Save());
        EXPECT_EQ(added.Index(), 3);
        EXPECT_EQ(Held(file), "1:Lobby,2:Office,3:Atrium") << "no record written over";
    }
}

// The files of one item each (an air system's): a number whose file is there is not free.
TEST(ReplacedIndex, ANewAirSystemNeverTakesTheNumberOfAFileThere) {
    for (const Loss& loss : kLosses) {
        SCOPED_TRACE(loss.name);
        TempProject p;
        auto bind = [&p](AirSystemData& a) {
            a.SetDatabase(p.Db());
            a.SetWorkFolder(p.Dir().string());
            a.SetFilePrefix("QZT42A");
        };
        for (const char* name : {"North", "South"}) {
            AirSystemData a;
            bind(a);
            ASSERT_TRUE(a.New());
            a.SetName(name);
            ASSERT_TRUE(a.Save());
        }
        const std::string second = p.Path(PerItemFileName("QZT42A", 2));
        ASSERT_TRUE(std::filesystem::exists(second));
        const std::string before = m44::testing::ReadBytes(second);
        db::ExecSql(*p.Db(), WithTable(loss.sql, Category(catAirSystem).indexTable));
        AirSystemData added;
        bind(added);
        ASSERT_TRUE(added.New());
        added.SetName("East");
        ASSERT_TRUE(added.Save());
        EXPECT_EQ(added.Index(), 3);
        EXPECT_EQ(m44::testing::ReadBytes(second), before) << "no file written over";
    }
}

}  // namespace
}  // namespace m44::items
