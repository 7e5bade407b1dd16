// The use check of the delete command: an item that other items refer to is deleted only
// after the user saw their names and said Yes; an unused item is deleted without a box.
#include "app/core/ItemUsers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "app/core/Categories.h"
#include "app/core/ItemObjects.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/LinkTables.h"
#include "platform/items/RateData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"

namespace m44::qzt::testing {

namespace {

using items::AirSystemData;
using items::BuildingObject;
using items::InputDataObject;
using items::PlantObject;
using items::SpaceData;
using Refer = std::function<void(InputDataObject&, std::int16_t)>;

AirSystemData& Sys(InputDataObject& o) { return dynamic_cast<AirSystemData&>(o); }
PlantObject& Plant(InputDataObject& o) { return dynamic_cast<PlantObject&>(o); }
BuildingObject& Bldg(InputDataObject& o) { return dynamic_cast<BuildingObject&>(o); }

// A chiller plant (type 4) or a boiler plant (type 7) with one unit.
void PlantOfType(InputDataObject& o, int type) {
    Plant(o).SetType(m44::KindFromStored<m44::PlantType>(type));
    Plant(o).Data().SetUnitCount(1);
}

struct Case {
    const char* what;
    int category;   // the item deleted
    int referring;  // the category of the item that refers to it
    Refer refer;    // makes the referring item refer to the item
    bool isUse;     // false: the reference lies where the item does not use it
};

const char* KindWord(int c) {
    switch (c) {
        case 3:
            return "space";
        case 4:
            return "air system";
        case 5:
            return "plant";
        case 17:
            return "electric rate";
        default:
            return "building";
    }
}

}  // namespace

class ItemUsersTest : public MainWindowTest {
  protected:
    std::int16_t Make(int category, const std::string& name, const Refer& refer = {},
                      std::int16_t target = 0) {
        return MakeNamedItem(category, name, [&](items::InputDataObject& o) {
            if (refer) refer(o, target);
        });
    }
    void Remove(int category, std::int16_t index) {
        auto o = MakeDataObject(*state, category);
        EXPECT_TRUE(o->Delete(index));
        CloseObjectDatabase(*o);
    }
    bool Listed(const std::string& key) { return Main().ListView1.FindKey(key) != nullptr; }
};

namespace {
// The ways an item is used (or only looks used), each with whether the delete names its user.
std::vector<Case> ItemUseCases() {
    return {
        {"space in a zone", 3, 4,
         [](InputDataObject& o, std::int16_t i) {
             Sys(o).General().SetNumberOfZones(2);
             Sys(o).Zone(2).SetSpaceCount(2);
             Sys(o).Zone(2).SetSpaceIndex(i, 2);
         },
         true},
        {"space in a zone beyond the zone count", 3, 4,
         [](InputDataObject& o, std::int16_t i) {
             Sys(o).General().SetNumberOfZones(1);
             Sys(o).Zone(2).SetSpaceCount(1);
             Sys(o).Zone(2).SetSpaceIndex(i, 1);
         },
         false},
        // The run's checks read every space entry of a zone in use, so a space left in an
        // entry beyond the count would stop the next run once deleted: the question names it.
        {"space beyond the zone's space count", 3, 4,
         [](InputDataObject& o, std::int16_t i) {
             Sys(o).Zone(1).SetSpaceCount(1);
             Sys(o).Zone(1).SetSpaceIndex(i, 2);
         },
         true},
        {"thermostat schedule", 8, 4,
         [](InputDataObject& o, std::int16_t i) {
             Sys(o).ZoneComponents().SetThermostatSchedule(i);
         },
         true},
        {"ventilation schedule", 8, 4,
         [](InputDataObject& o, std::int16_t i) { Sys(o).Ventilation().SetSchedule(i); }, true},
        {"cooling coil month pattern is no schedule", 8, 4,
         [](InputDataObject& o, std::int16_t i) {
             Sys(o).CoolingCoil().SetAvailabilitySchedule(i);
         },
         false},
        {"preheat month pattern is no schedule", 8, 4,
         [](InputDataObject& o, std::int16_t i) {
             Sys(o).PreheatCoil().SetAvailabilitySchedule(i);
         },
         false},
        {"zone unit month pattern is no schedule", 8, 4,
         [](InputDataObject& o, std::int16_t i) { Sys(o).ZoneComponents().SetZoneUnitSchedule(i); },
         false},
        {"schedule of a space", 8, 3,
         [](InputDataObject& o, std::int16_t i) {
             dynamic_cast<SpaceData&>(o).People().SetSchedule(i);
         },
         true},
        {"schedule of miscellaneous energy", 8, 6,
         [](InputDataObject& o, std::int16_t i) {
             Bldg(o).Data().SetMiscUsed(true, 3);
             Bldg(o).Data().SetMiscSchedule(i, 3);
         },
         true},
        {"air system served by a plant", 4, 5,
         [](InputDataObject& o, std::int16_t i) {
             Plant(o).Systems().SetCount(2);
             Plant(o).Systems().SetSystemIndex(static_cast<std::int16_t>(i + 100), 1);
             Plant(o).Systems().SetSystemIndex(i, 2);
         },
         true},
        {"air system of a building", 4, 6,
         [](InputDataObject& o, std::int16_t i) { Bldg(o).Data().SetSystemIndex(i, 1); }, true},
        {"plant of a building", 5, 6,
         [](InputDataObject& o, std::int16_t i) { Bldg(o).Data().SetPlantIndex(i, 1); }, true},
        {"electric rate", 17, 6,
         [](InputDataObject& o, std::int16_t i) { Bldg(o).Data().SetMeterRate(i, 1); }, true},
        {"fuel rate on the propane meter", 18, 6,
         [](InputDataObject& o, std::int16_t i) { Bldg(o).Data().SetMeterRate(i, 5); }, true},
        {"chiller of a chiller plant", 14, 5,
         [](InputDataObject& o, std::int16_t i) {
             PlantOfType(o, 4);
             Plant(o).Data().SetEquipmentIndex(i, 1);
         },
         true},
        {"chiller index in a boiler plant", 14, 5,
         [](InputDataObject& o, std::int16_t i) {
             PlantOfType(o, 7);
             Plant(o).Data().SetEquipmentIndex(i, 1);
         },
         false},
        {"tower of a chiller", 15, 5,
         [](InputDataObject& o, std::int16_t i) {
             PlantOfType(o, 4);
             Plant(o).Data().SetTowerIndex(i, 1);
         },
         true},
        {"shared tower", 15, 5,
         [](InputDataObject& o, std::int16_t i) {
             PlantOfType(o, 4);
             Plant(o).Data().SetTowerConfig(TowerArrangement::Shared);
             Plant(o).Data().SetSharedTowerIndex(i);
         },
         true},
        {"boiler of a boiler plant", 16, 5,
         [](InputDataObject& o, std::int16_t i) {
             PlantOfType(o, 7);
             Plant(o).Data().SetEquipmentIndex(i, 1);
         },
         true},
        {"tower of a water-loop air system", 15, 4,
         [](InputDataObject& o, std::int16_t i) {
             Sys(o).MiscComponents().SetCoolingTowerIndex(i);
         },
         true},
        {"time-of-day schedule of an electric rate", 8, 17,
         [](InputDataObject& o, std::int16_t i) {
             auto& r = dynamic_cast<items::RateData&>(o);
             r.SetTODScheduling(true);
             r.SetTODSchedule(i);
         },
         true},
        {"schedule of a rate without time-of-day pricing", 8, 17,
         [](InputDataObject& o, std::int16_t i) {
             dynamic_cast<items::RateData&>(o).SetTODSchedule(i);
         },
         false},
        {"steam source of a chiller plant", 16, 5,
         [](InputDataObject& o, std::int16_t i) {
             PlantOfType(o, 4);
             Plant(o).Data().SetSteamSourceIndex(i);
         },
         true},
    };
}
}  // namespace

TEST_F(ItemUsersTest, DeletingAnItemInUseAsksWithTheNamesOfItsUsers) {
    Start();
    auto d = Driver();
    const std::vector<Case> cases = ItemUseCases();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string prefix = FindCategory(c.category)->prefix;
        const auto used = Make(c.category, "Used");
        const auto unused = Make(c.category, "Free");
        const auto user = Make(c.referring, "User", c.refer, used);
        d.ClickNode("TreeView1", "Proj");
        d.ClickNode("TreeView1", prefix);
        const std::string usedKey = prefix + std::to_string(used),
                          freeKey = prefix + std::to_string(unused);
        ASSERT_TRUE(Listed(usedKey));
        ASSERT_TRUE(Listed(freeKey));

        const std::string box =
            std::string("'Used' is used by 1 ") + KindWord(c.referring) + " (User).";
        if (c.isUse) {
            d.ClickItem("ListView1", usedKey);
            Boxes().Expect("Delete Used?", vbYes).Expect(box, vbNo);
            d.ChooseMenu("mnuEditDelete");
            EXPECT_TRUE(Listed(usedKey)) << "No keeps the item";
            d.ClickItem("ListView1", usedKey);
            Boxes().Expect("Delete Used?", vbYes).Expect(box, vbYes);
        } else {
            d.ClickItem("ListView1", usedKey);
            Boxes().Expect("Delete Used?", vbYes);
        }
        d.ChooseMenu("mnuEditDelete");
        EXPECT_FALSE(Listed(usedKey));
        // Nobody refers to the other item: only the delete question.
        d.ClickItem("ListView1", freeKey);
        Boxes().Expect("Delete Free?", vbYes);
        d.ChooseMenu("mnuEditDelete");
        EXPECT_FALSE(Listed(freeKey));
        Remove(c.referring, user);
    }
}

TEST_F(ItemUsersTest, UsersOfSeveralCategoriesAreAllNamed) {
    Start();
    const auto schedule = Make(8, "Office hours");
    Make(
        3, "Lobby",
        [](InputDataObject& o, std::int16_t i) {
            dynamic_cast<SpaceData&>(o).People().SetSchedule(i);
        },
        schedule);
    Make(
        3, "Atrium",
        [](InputDataObject& o, std::int16_t i) {
            dynamic_cast<SpaceData&>(o).Lighting().SetTaskSchedule(i);
        },
        schedule);
    Make(
        4, "AHU-1",
        [](InputDataObject& o, std::int16_t i) {
            Sys(o).ZoneComponents().SetThermostatSchedule(i);
        },
        schedule);
    const auto users = FindItemUsers(*state, 8, schedule);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].category, 3);
    EXPECT_EQ(users[0].names, (std::vector<std::string>{"Atrium", "Lobby"})) << "by name";
    EXPECT_EQ(users[1].category, 4);
    EXPECT_EQ(UseQuestion("Office hours", users),
              "'Office hours' is used by 2 spaces (Atrium, Lobby) and 1 air system (AHU-1).\r\n"
              "Those items will refer to an item that no longer exists.  Delete it anyway?");
}

// A project saved before the link tables were kept gets them from its items when opened, so
// its users are found as a new project's are.
TEST_F(ItemUsersTest, AnOlderProjectGetsItsLinksWhenOpened) {
    Start();
    const auto wall = Make(9, "Brick");
    Make(
        3, "Lobby",
        [](InputDataObject& o, std::int16_t i) {
            dynamic_cast<SpaceData&>(o).WallExposure(1).SetWallType(i);
        },
        wall);
    {
        auto d = db::OpenDatabase(state->paths.g_szIndexDb);
        for (const auto& l : items::LinkTableDefs())
            db::ExecSql(*d, std::string("DROP TABLE ") + l.table);
        d->Close();
    }
    EXPECT_TRUE(FindItemUsers(*state, 9, wall).empty()) << "no link tables: nothing known";
    BuildDataFilePaths(*state);  // what every project open runs
    PrepareOpenedProject(*state);
    const auto users = FindItemUsers(*state, 9, wall);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].names, std::vector<std::string>{"Lobby"});
    // A second open finds the tables and leaves them as they are.
    {
        auto d = db::OpenDatabase(state->paths.g_szIndexDb);
        db::ExecSql(*d, "DELETE FROM Space_Wall_Links");
        d->Close();
    }
    BuildDataFilePaths(*state);
    PrepareOpenedProject(*state);
    EXPECT_TRUE(FindItemUsers(*state, 9, wall).empty());
}

namespace {
// Every row of every link table, by table.
std::map<std::string, std::set<std::pair<long, long>>> LinkRows(const std::string& file) {
    auto d = db::OpenDatabase(file);
    std::map<std::string, std::set<std::pair<long, long>>> rows;
    for (const auto& l : items::LinkTableDefs()) {
        db::SqlStatement q(
            *d, std::string("SELECT ") + l.ownerField + ", " + l.otherField + " FROM " + l.table);
        auto& into = rows[l.table];
        while (q.Step()) into.insert({static_cast<long>(q.Int(0)), static_cast<long>(q.Int(1))});
    }
    d->Close();
    return rows;
}
}  // namespace

// The first open of a project saved before the link tables were kept builds them from the
// items of every kind that refers to others: after it each table holds exactly the rows the
// items' own saves wrote, for one item of each referring kind.
TEST_F(ItemUsersTest, AnOlderProjectsFirstLinkBuildHoldsEveryReferringKind) {
    Start();
    const auto wall = Make(9, "Brick");
    const auto schedule = Make(8, "Office hours");
    const auto space = Make(
        3, "Lobby",
        [](InputDataObject& o, std::int16_t i) {
            dynamic_cast<SpaceData&>(o).WallExposure(1).SetWallType(i);
        },
        wall);
    const auto system = Make(
        4, "AHU-1",
        [schedule](InputDataObject& o, std::int16_t i) {
            Sys(o).Zone(1).SetSpaceCount(1);
            Sys(o).Zone(1).SetSpaceIndex(i, 1);
            Sys(o).ZoneComponents().SetThermostatSchedule(schedule);
        },
        space);
    Make(
        5, "Plant",
        [](InputDataObject& o, std::int16_t i) {
            Plant(o).Systems().SetCount(1);
            Plant(o).Systems().SetSystemIndex(i, 1);
        },
        system);
    Make(
        6, "Building",
        [](InputDataObject& o, std::int16_t i) { Bldg(o).Data().SetSystemIndex(i, 1); }, system);
    for (int rate : {17, 18})
        Make(
            rate, "Rate",
            [](InputDataObject& o, std::int16_t i) {
                auto& r = dynamic_cast<items::RateData&>(o);
                r.SetTODScheduling(true);
                r.SetTODSchedule(i);
            },
            schedule);
    const auto saved = LinkRows(state->paths.g_szIndexDb);
    std::set<int> owners;
    for (const auto& l : items::LinkTableDefs())
        if (!saved.at(l.table).empty()) owners.insert(l.ownerCategory);
    const auto referring = items::ReferringCategories();
    ASSERT_EQ(owners, std::set<int>(referring.begin(), referring.end()))
        << "an item of every referring kind refers to another";
    {
        auto d = db::OpenDatabase(state->paths.g_szIndexDb);
        for (const auto& l : items::LinkTableDefs())
            db::ExecSql(*d, std::string("DROP TABLE ") + l.table);
        d->Close();
    }
    BuildDataFilePaths(*state);  // what every project open runs
    PrepareOpenedProject(*state);
    const auto built = LinkRows(state->paths.g_szIndexDb);
    for (const auto& l : items::LinkTableDefs())
        EXPECT_EQ(built.at(l.table), saved.at(l.table)) << l.table;
}

namespace {
// The indexes of the link tables (their number), as the index database holds them.
long LinkIndexes(const std::string& file) {
    auto d = db::OpenDatabase(file);
    long n = 0;
    for (const auto& l : items::LinkTableDefs()) {
        db::SqlStatement q(*d,
                           "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                           "tbl_name = ? COLLATE NOCASE");
        q.Bind(1, db::Value(std::string(l.table)));
        q.Step();
        n += static_cast<long>(q.Int(0));
    }
    d->Close();
    return n;
}

// The link tables keyed by owner and referred item.
long KeyedLinkTables(const std::string& file) {
    auto d = db::OpenDatabase(file);
    long n = 0;
    for (const auto& l : items::LinkTableDefs()) {
        db::SqlStatement q(*d,
                           "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                           "COLLATE NOCASE");
        q.Bind(1, db::Value(std::string(l.table)));
        if (q.Step() && q.Text(0).find(std::string("PRIMARY KEY (") + l.ownerField + ", " +
                                       l.otherField + ")) WITHOUT ROWID") != std::string::npos)
            ++n;
    }
    d->Close();
    return n;
}
}  // namespace

// A project whose link tables were kept before they had indexes gains them when opened, its
// rows kept; without them the run's checks and every save scan the tables. Each table becomes
// keyed by owner (its own B-tree the index by owner) with one index by referred item.
TEST_F(ItemUsersTest, AnOlderProjectsLinkTablesGainTheirIndexesWhenOpened) {
    Start();
    const auto wall = Make(9, "Brick");
    Make(
        3, "Lobby",
        [](InputDataObject& o, std::int16_t i) {
            dynamic_cast<SpaceData&>(o).WallExposure(1).SetWallType(i);
        },
        wall);
    {
        // The tables as a project saved before they had indexes holds them: plain, rows kept.
        auto d = db::OpenDatabase(state->paths.g_szIndexDb);
        for (const auto& l : items::LinkTableDefs()) {
            const std::string t = l.table;
            db::ExecSql(*d, "CREATE TABLE Older (" + std::string(l.ownerField) +
                                " INTEGER NOT NULL, " + l.otherField + " INTEGER NOT NULL)");
            db::ExecSql(*d, "INSERT INTO Older SELECT * FROM " + t);
            db::ExecSql(*d, "DROP TABLE " + t);
            db::ExecSql(*d, "ALTER TABLE Older RENAME TO " + t);
        }
        d->Close();
    }
    ASSERT_EQ(LinkIndexes(state->paths.g_szIndexDb), 0);
    ASSERT_EQ(KeyedLinkTables(state->paths.g_szIndexDb), 0);
    BuildDataFilePaths(*state);  // what every project open runs
    PrepareOpenedProject(*state);
    EXPECT_EQ(LinkIndexes(state->paths.g_szIndexDb),
              static_cast<long>(items::LinkTableDefs().size()));
    EXPECT_EQ(KeyedLinkTables(state->paths.g_szIndexDb),
              static_cast<long>(items::LinkTableDefs().size()));
    const auto users = FindItemUsers(*state, 9, wall);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].names, std::vector<std::string>{"Lobby"});
}

// The question's last sentence agrees in number with its users, for every kind of item that
// refers to another (the owners of the link tables): one user is "That <kind> will refer",
// two are "Those <kinds> will refer".
TEST(UseQuestion, TheLastSentenceAgreesWithHowManyUseTheItem) {
    std::set<int> kinds;
    for (const auto& def : items::LinkTableDefs()) kinds.insert(def.ownerCategory);
    ASSERT_GE(kinds.size(), 4u);
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        const std::string one = UseQuestion("X", {{kind, {"A"}}});
        const std::string two = UseQuestion("X", {{kind, {"A", "B"}}});
        // The kind's words as the count before the names gives them.
        const auto word = [](const std::string& text, const std::string& count) {
            const std::size_t at = text.find(count) + count.size();
            return text.substr(at, text.find(" (", at) - at);
        };
        EXPECT_NE(one.find(".\r\nThat " + word(one, "used by 1 ") + " will refer"),
                  std::string::npos)
            << one;
        EXPECT_NE(two.find(".\r\nThose " + word(two, "used by 2 ") + " will refer"),
                  std::string::npos)
            << two;
    }
}

TEST(UseQuestion, NamesAtMostTenUsersAGroup) {
    struct Q {
        std::vector<ItemUsers> users;
        std::string expected;
    };
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i) twelve.push_back("S" + std::to_string(i));
    const Q cases[] = {
        {{{5, {"P"}}}, "'X' is used by 1 plant (P).\r\nThat plant will refer"},
        {{{6, {"B1", "B2"}}}, "'X' is used by 2 buildings (B1, B2).\r\nThose buildings will refer"},
        {{{3, twelve}},
         "'X' is used by 12 spaces (S1, S2, S3, S4, S5, S6, S7, S8, S9, S10, ...).\r\nThose "
         "spaces"},
        {{{3, {"A"}}, {4, {"B"}}, {6, {"C"}}},
         "'X' is used by 1 space (A), 1 air system (B) and 1 building (C).\r\nThose items will "
         "refer"},
    };
    for (const Q& q : cases) {
        const std::string text = UseQuestion("X", q.users);
        EXPECT_EQ(text.rfind(q.expected, 0), 0u) << text;
    }
}

}  // namespace m44::qzt::testing
