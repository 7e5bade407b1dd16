// Lists from the project index database and the ventilation database.
#include "app/input/Lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/input/InstallData.h"
#include "app/input/tests/TestServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::app {
namespace {

namespace fs = std::filesystem;
using testing::InputFixture;

// A project index database with a few schedules and spaces in a private folder.
struct ProjectFixture : InputFixture {
    m44::testing::TempDir dir;
    explicit ProjectFixture(int system = 0) : InputFixture(system) {
        s.g_szIndexDb = dir.File("Project.mdb");
        auto d = db::CreateDatabase(s.g_szIndexDb);
        d->Execute(
            "CREATE TABLE ScheduleIndex (nIndex SHORT, szName TEXT(40), nScheduleType SHORT)");
        d->Execute("CREATE TABLE SpaceIndex (nIndex SHORT, szName TEXT(40))");
        d->Execute("CREATE TABLE WallIndex (nIndex SHORT, szName TEXT(40))");
        const std::vector<std::vector<db::Value>> schedules = {{5, "Office Lights   ", 0},
                                                               {3, "Fan Schedule", 1},
                                                               {9, "Utility TOD", 2},
                                                               {4, "Appliances", 0}};
        for (const auto& r : schedules)
            d->Execute("INSERT INTO ScheduleIndex (nIndex, szName, nScheduleType) VALUES (?, ?, ?)",
                       r);
        for (int i : {7, 1, 4})
            d->Execute("INSERT INTO SpaceIndex (nIndex, szName) VALUES (?, ?)",
                       {db::Value(i), db::Value("Space " + std::to_string(i))});
        d->Close();
        s.indexTableName = [](int category) -> std::string {
            switch (category) {
                case 3:
                    return "Spaceindex";
                case 4:
                    return "Wallindex";
                case 8:
                    return "ScheduleIndex";
                default:
                    return "";
            }
        };
    }
};

std::vector<std::pair<std::string, long>> Entries(const forms::ComboBox& c) {
    std::vector<std::pair<std::string, long>> out;
    for (int i = 0; i < c.ListCount(); ++i) out.emplace_back(c.List(i), c.ItemData(i));
    return out;
}

TEST(Lists, ScheduleTypesByIndexOrNameFromTheCache) {
    ProjectFixture f;
    struct Case {
        std::int16_t index;
        const char* name;
        std::int16_t type;
    };
    const Case cases[] = {{5, "", 0},
                          {3, "", 1},
                          {9, "", 2},
                          {0, "Office Lights", 0},
                          {0, " Utility TOD ", 2},
                          {0, "office lights", -1},
                          {0, "", -1},
                          {42, "", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetScheduleType(f.s, c.index, c.name, false), c.type) << c.index << c.name;
    EXPECT_TRUE(f.s.scheduleTypes.loaded);

    // Answered from the cache until a reload is asked for.
    auto d = db::OpenDatabase(f.s.g_szIndexDb);
    d->Execute("UPDATE ScheduleIndex SET nScheduleType = 1 WHERE nIndex = 5");
    d->Close();
    EXPECT_EQ(GetScheduleType(f.s, 5, "", false), 0);
    EXPECT_EQ(GetScheduleType(f.s, 5, "", true), 1);
}

TEST(Lists, FirstItemIndexAndCombos) {
    ProjectFixture f;
    EXPECT_EQ(GetFirstItemIndex(f.s, 3), 1);
    EXPECT_EQ(GetFirstItemIndex(f.s, 8), 3);
    EXPECT_EQ(GetFirstItemIndex(f.s, 4), 0);

    forms::ComboBox all("cmbSchedule"), fans("cmbFan"), spaces("cmbSpace");
    EXPECT_TRUE(LoadScheduleCombo(f.s, all, -1));
    EXPECT_EQ(
        Entries(all),
        (std::vector<std::pair<std::string, long>>{
            {"Appliances", 4}, {"Fan Schedule", 3}, {"Office Lights", 5}, {"Utility TOD", 9}}));
    EXPECT_TRUE(LoadScheduleCombo(f.s, fans, 1));
    EXPECT_EQ(Entries(fans), (std::vector<std::pair<std::string, long>>{{"Fan Schedule", 3}}));
    EXPECT_TRUE(LoadItemCombo(f.s, spaces, 3));
    EXPECT_EQ(spaces.ListCount(), 3);
    EXPECT_EQ(spaces.ItemData(0), 1);

    forms::ComboBox broken("cmbBroken");
    f.s.g_szIndexDb = f.dir.File("missing.mdb");
    EXPECT_FALSE(LoadItemCombo(f.s, broken, 3));
    EXPECT_THROW(GetFirstItemIndex(f.s, 3), RuntimeError);
}

TEST(Lists, ActivityLevelsAndSelection) {
    InputFixture f;
    forms::ComboBox c("cmbActLevel");
    ASSERT_TRUE(LoadActivityLevels(c, false));
    EXPECT_EQ(c.ListCount(), 7);
    EXPECT_EQ(c.List(0), "Seated at Rest");
    EXPECT_EQ(c.ItemData(6), 7);
    c.Clear();
    ASSERT_TRUE(LoadActivityLevels(c, true));
    EXPECT_EQ(c.List(0), "User-Defined");
    EXPECT_EQ(c.ItemData(0), 0);

    c.AddItem("Second Dancing");
    c.SetItemData(c.NewIndex(), 6);
    bool eventsInClick = true;
    c.OnClick.Connect([&] { eventsInClick = f.s.g_bEventsEnabled; });
    EXPECT_TRUE(SelectComboByItemData(f.s, c, 6, true));
    EXPECT_EQ(c.ListIndex(), 6);  // the first of two entries sharing the data
    EXPECT_FALSE(eventsInClick);
    EXPECT_TRUE(f.s.g_bEventsEnabled);  // given back after a match too
    EXPECT_FALSE(SelectComboByItemData(f.s, c, 99, true));
    EXPECT_TRUE(f.s.g_bEventsEnabled);
}

TEST(Lists, SpaceUsagesFollowTheUnitSystem) {
    struct Case {
        int system;
        std::int16_t code;
        std::vector<std::pair<std::string, long>> entries;
    };
    const Case cases[] = {
        {0, 1, {{"<User-Defined>", 0}, {"Office space", 1}, {"Retail sales", 2}}},
        {1, 1, {{"<User-Defined>", 0}, {"Office space", 3}}},
        {0, 2, {{"<User-Defined>", 0}, {"Any unit system", 4}}},
        {1, 2, {{"<User-Defined>", 0}, {"Any unit system", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.system) + "/" + std::to_string(c.code));
        InputFixture f(c.system);
        m44::testing::TempDir dir;
        f.s.programFolder = dir.Str();
        auto d = db::CreateDatabase(dir.File("QZT42VNT.MDB"));
        d->Execute(
            "CREATE TABLE SpaceUsage (SpaceUsageID LONG, SpaceUsage TEXT(80), VentCodeID LONG, "
            "UnitsSystemID LONG)");
        const std::vector<std::vector<db::Value>> rows = {{2, "Retail sales", 1, 1},
                                                          {1, "Office space ", 1, 1},
                                                          {3, "Office space", 1, 2},
                                                          {4, "Any unit system", 2, 3},
                                                          {5, "Other standard", 2, 1}};
        for (const auto& r : rows) d->Execute("INSERT INTO SpaceUsage VALUES (?, ?, ?, ?)", r);
        d->Close();
        forms::ComboBox combo("cboSpaceUsage");
        LoadSpaceUsages(f.s, combo, c.code);
        EXPECT_EQ(Entries(combo), c.entries);
    }
}

TEST(Lists, SpaceUsagesOfferUserDefinedWithoutTheDatabase) {
    InputFixture f(0);
    f.s.programFolder = (fs::temp_directory_path() / "m44-no-such-folder").string();
    forms::ComboBox combo("cboSpaceUsage");
    LoadSpaceUsages(f.s, combo, 1);
    EXPECT_EQ(Entries(combo), (std::vector<std::pair<std::string, long>>{{"<User-Defined>", 0}}));
}

}  // namespace
}  // namespace m44::app
