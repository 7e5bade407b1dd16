// Deriving a building's included air systems from its ticked plants: summed and largest
// multipliers, hand-added systems, missing systems and the change test of the ticked plants.
#include "app/editors/building/SystemDerivation.h"

#include <gtest/gtest.h>

#include <map>

namespace m44::editors::building {
namespace {

constexpr long kGenericChilledWater = 1, kGenericHotWater = 2, kSteamBoiler = 8;

// Systems 1 (chilled and hot water coils), 2 (chilled water only), 3 and 4 (no coils).
class SystemDerivationTest : public ::testing::Test {
  protected:
    std::map<int, SystemCoils> index{
        {1, {1, "AHU-1   ", true, true, false}},
        {2, {2, "AHU-2", true, false, false}},
        {3, {3, "  Rooftop-3", false, false, false}},
        {4, {4, "Split-4", false, false, false}},
    };
    SystemLookup Lookup() const {
        return [this](int i) -> std::optional<SystemCoils> {
            auto it = index.find(i);
            if (it == index.end()) return std::nullopt;
            return it->second;
        };
    }
    std::function<bool(int)> HasCoils() const {
        return [this](int i) {
            auto it = index.find(i);
            return it != index.end() && it->second.HasCoils();
        };
    }
    static PlantServes Plant(long type, std::vector<PlantServes::Entry> served) {
        return PlantServes{true, KindFromStored<PlantType>(type), std::move(served)};
    }
};

TEST_F(SystemDerivationTest, MultipliersFromThePlants) {
    struct Case {
        const char* what;
        std::vector<PlantServes> plants;
        int units;
    } cases[] = {
        {"two chilled-water plants, 2 and 3",
         {Plant(kGenericChilledWater, {{1, 2}}), Plant(4, {{1, 3}})},
         5},
        {"chilled water 2, hot water 3",
         {Plant(kGenericChilledWater, {{1, 2}}), Plant(kGenericHotWater, {{1, 3}})},
         3},
        {"steam plant, system without steam coils", {Plant(kSteamBoiler, {{1, 6}})}, 0},
        {"plant type outside 1..10", {Plant(11, {{1, 6}})}, 0},
        {"a plant that does not load is left out",
         {Plant(kGenericChilledWater, {{1, 2}}),
          PlantServes{false, PlantType::CoolStorage, {{1, 40}}}},
         2},
    };
    for (const Case& c : cases) {
        const Derivation d = DeriveSystemList(c.plants, {}, HasCoils(), Lookup());
        ASSERT_TRUE(d.found) << c.what;
        ASSERT_EQ(d.rows.size(), 1u) << c.what;
        EXPECT_EQ(d.rows[0].system, 1) << c.what;
        EXPECT_EQ(d.rows[0].name, "AHU-1") << c.what;
        EXPECT_EQ(d.rows[0].units, c.units) << c.what;
        ASSERT_TRUE(d.served.has_value()) << c.what;
    }
}

TEST_F(SystemDerivationTest, OrderAndHandAddedSystems) {
    const std::vector<IncludedRow> current{
        {2, "AHU-2", 7}, {4, "Split-4", 2}, {3, "Rooftop-3", 0}, {1, "AHU-1", 9}};
    const Derivation d = DeriveSystemList({Plant(kGenericChilledWater, {{2, 1}, {1, 4}})}, current,
                                          HasCoils(), Lookup());
    ASSERT_TRUE(d.found);
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(d.rows[0].system, 2);
    EXPECT_EQ(d.rows[0].units, 1);
    EXPECT_EQ(d.rows[1].system, 1);
    EXPECT_EQ(d.rows[1].units, 4);
    EXPECT_EQ(d.rows[2].system, 4) << "the hand-added system follows; the one at 0 is dropped";
    EXPECT_EQ(d.rows[2].units, 2);

    // Unticking every plant leaves the hand-added systems alone, and the served table as it was.
    const Derivation none = DeriveSystemList({}, current, HasCoils(), Lookup());
    ASSERT_TRUE(none.found);
    ASSERT_EQ(none.rows.size(), 1u);
    EXPECT_EQ(none.rows[0].system, 4);
    EXPECT_FALSE(none.served.has_value());
}

TEST_F(SystemDerivationTest, MissingSystemLeavesTheListToTheCaller) {
    const Derivation served = DeriveSystemList({Plant(kGenericChilledWater, {{1, 2}, {99, 1}})}, {},
                                               HasCoils(), Lookup());
    EXPECT_FALSE(served.found);
    EXPECT_TRUE(served.rows.empty());
    EXPECT_FALSE(served.served.has_value());

    index.erase(4);  // a hand-added system deleted from the project meanwhile
    const Derivation hand = DeriveSystemList({Plant(kGenericChilledWater, {{1, 2}})},
                                             {{4, "Split-4", 3}}, HasCoils(), Lookup());
    EXPECT_FALSE(hand.found);
    EXPECT_TRUE(hand.rows.empty());
}

TEST(TickedPlantsChangedTest, Table) {
    struct Case {
        const char* what;
        std::vector<PlantEntry> entries;
        std::vector<int> remembered;
        bool changed;
    } cases[] = {
        {"same", {{1, true}, {2, false}}, {1}, false},
        {"ticked anew", {{1, true}, {2, true}}, {1}, true},
        {"unticked", {{1, false}, {2, false}}, {1}, true},
        {"remembered plant gone from the list", {{2, false}}, {1}, false},
        {"nothing at all", {}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickedPlantsChanged(c.entries, c.remembered), c.changed) << c.what;
}

}  // namespace
}  // namespace m44::editors::building
