// Plants and buildings: every member round-trips at the largest counts, results follow the
// parts mask, and the served-system and included-item limits refuse the write.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/items/SystemItems.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/items/tests/RecordFill.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using testing::FillDistinct;
using testing::FirstDifference;
using testing::RaisedNumber;
using testing::TempProject;

template <class T>
void Bind(T& o, const TempProject& p, const char* prefix) {
    o.SetDatabase(p.Db());
    o.SetWorkFolder(p.Dir().string());
    o.SetFilePrefix(prefix);
}

struct PlantPartCase {
    const char* name;
    std::function<Record&(PlantObject&)> part;
};
const PlantPartCase kPlantParts[] = {
    {"flags", [](PlantObject& o) -> Record& { return o.Rec(); }},
    {"General", [](PlantObject& o) -> Record& { return o.General().Rec(); }},
    {"Data", [](PlantObject& o) -> Record& { return o.Data().Rec(); }},
    {"Systems", [](PlantObject& o) -> Record& { return o.Systems().Rec(); }},
    {"Loads", [](PlantObject& o) -> Record& { return o.Loads().Rec(); }},
    {"LoadProfile", [](PlantObject& o) -> Record& { return o.LoadProfile().Rec(); }},
    {"UnmetLoads", [](PlantObject& o) -> Record& { return o.UnmetLoadStatistics().Rec(); }},
};

void FillPlant(PlantObject& o) {
    int seed = 1;
    for (const auto& c : kPlantParts) FillDistinct(c.part(o), seed++);
    o.Systems().SetCount(250);  // every entry in use
    o.General().SetOutputCount(2);
    o.SimulationOutputs().SetCount(2);
    for (int h = 1; h <= HourlySeries::kHours; ++h)
        o.SimulationOutputs().Item(2).SetValue(h, h * 0.5f);
    o.SetName("Every plant member");
}

// A record made of a part's kind, or the part reset after every field was changed (twice, so
// a reset cannot lean on what the last one left), holds each field's default from its table.
TEST(Plant, EveryPartStartsAndResetsToItsTablesDefaults) {
    for (const auto& c : kPlantParts) {
        PlantObject o;
        Record& r = c.part(o);
        EXPECT_EQ(testing::FirstNotDefault(Record(r.GetSchema())), "") << c.name << ", as made";
        for (int seed : {3, 4}) {
            FillDistinct(r, seed);
            ASSERT_NE(testing::FirstNotDefault(r), "") << c.name;
            r.Reset();
            EXPECT_EQ(testing::FirstNotDefault(r), "") << c.name << ", reset " << seed;
        }
    }
}

TEST(Plant, EveryMemberRoundTripsWithTheLargestSystemCount) {
    TempProject p;
    PlantObject a;
    Bind(a, p, "QZT42P");
    a.New();
    FillPlant(a);
    ASSERT_TRUE(a.Save(ppAll, 0));
    PlantObject b;
    Bind(b, p, "QZT42P");
    ASSERT_TRUE(b.Load(ppAll, a.Index()));
    for (const auto& c : kPlantParts)
        EXPECT_EQ(FirstDifference(c.part(a), c.part(b)), "") << c.name;
    const PlantObject& cb = b;
    EXPECT_TRUE(cb.SimulationOutputs() == a.SimulationOutputs());
    EXPECT_EQ(b.Name(), "Every plant member");
}

TEST(Plant, MaskTwelveReadsInputsAndKeepsStoredResults) {
    TempProject p;
    PlantObject a;
    Bind(a, p, "QZT42P");
    a.New();
    FillPlant(a);
    ASSERT_TRUE(a.Save());
    PlantObject e;
    Bind(e, p, "QZT42P");
    ASSERT_TRUE(e.Load(12, a.Index()));
    const PlantObject& ce = e;
    EXPECT_EQ(ce.SimulationOutputs().Count(), 0);
    EXPECT_EQ(FirstDifference(e.Data().Rec(), a.Data().Rec()), "");
    e.Loads().SetMaxLoad(1234.5f);
    ASSERT_TRUE(e.Save(252, 0));
    PlantObject r;
    Bind(r, p, "QZT42P");
    ASSERT_TRUE(r.Load(ppAll, a.Index()));
    const PlantObject& cr = r;
    EXPECT_TRUE(cr.SimulationOutputs() == a.SimulationOutputs());
    EXPECT_EQ(FirstDifference(r.UnmetLoadStatistics().Rec(), a.UnmetLoadStatistics().Rec()), "");
    EXPECT_FLOAT_EQ(r.Loads().MaxLoad(), 1234.5f);
}

TEST(Plant, LimitsRefuseTheWrite) {
    TempProject p;
    PlantObject a;
    Bind(a, p, "QZT42P");
    a.New();
    testing::ExpectRaises({
        {"250 systems", [&] { a.Systems().SetCount(250); }, 0},
        {"251 systems", [&] { a.Systems().SetCount(251); }, errInvalidPropertyValue},
        {"entry 251", [&] { a.Systems().SetSystemIndex(1, 251); }, errSubscript},
        {"unit 13", [&] { a.Data().SetEquipmentIndex(1, 13); }, errSubscript},
        {"13 units", [&] { a.Data().SetUnitCount(13); }, errInvalidPropertyValue},
        {"plant type 11", [&] { a.General().SetPlantType(KindFromStored<PlantType>(11)); },
         errInvalidPropertyValue},
        {"profile hour 24", [&] { a.LoadProfile().SetLoad(1, 24, 1.0f); }, errSubscript},
        {"profile month 12 hour 23", [&] { a.LoadProfile().SetLoad(12, 23, 7.0f); }, 0},
    });
    EXPECT_FLOAT_EQ(a.LoadProfile().Load(288), 7.0f);
    // An entry beyond the count of served systems is refused on save, with OnError.
    a.Systems().SetCount(2);
    a.Systems().SetSystemIndex(5, 3);
    int errors = 0;
    a.OnError.Connect([&](const ErrorEventArgs&) { ++errors; });
    EXPECT_FALSE(a.Save());
    EXPECT_EQ(errors, 1);
    // The report names reach the same stored values.
    a.Data().SetDesignLCHWT(42.0f);
    EXPECT_FLOAT_EQ(a.Data().DesignLWT(), 42.0f);
    a.Data().SetChillerTower(int16_t{7}, 3);
    EXPECT_EQ(a.Data().TowerIndex(3), 7);
}

struct BuildingPartCase {
    const char* name;
    std::function<Record&(BuildingObject&)> part;
};
const BuildingPartCase kBuildingParts[] = {
    {"flags", [](BuildingObject& o) -> Record& { return o.Rec(); }},
    {"General", [](BuildingObject& o) -> Record& { return o.General().Rec(); }},
    {"Data", [](BuildingObject& o) -> Record& { return o.Data().Rec(); }},
    {"Results", [](BuildingObject& o) -> Record& { return o.Results().Rec(); }},
};

TEST(Building, EveryMemberRoundTripsWithAllPlantsAndSystems) {
    TempProject p;
    BuildingObject a;
    Bind(a, p, "QZT42B");
    a.New();
    int seed = 1;
    for (const auto& c : kBuildingParts) FillDistinct(c.part(a), seed++);
    for (int i = 1; i <= BuildingData::kMaxSystems; ++i) a.Data().SetSystemIndex(i, i);
    for (int i = 1; i <= BuildingData::kMaxPlants; ++i) a.Data().SetPlantIndex(i, i);
    for (int h = 1; h <= HourlySeries::kHours; h += 97) a.HourlyProfile(8).SetValue(h, h * 2.0f);
    a.SetName("Every building member");
    ASSERT_TRUE(a.Save(3));

    struct Case {
        long mask;
        bool results, profiles;
    } cases[] = {{3, false, false}, {7, true, false}, {11, false, true}, {15, true, true}};
    for (const Case& c : cases) {
        BuildingObject b;
        Bind(b, p, "QZT42B");
        ASSERT_TRUE(b.Load(c.mask, a.Index())) << c.mask;
        for (const auto& pc : kBuildingParts) {
            if (std::string(pc.name) == "Results") continue;
            EXPECT_EQ(FirstDifference(pc.part(a), pc.part(b)), "") << pc.name;
        }
        const BuildingObject& cb = b;
        EXPECT_EQ(cb.Results().Rec() == a.Results().Rec(), c.results) << c.mask;
        EXPECT_EQ(cb.HourlyProfileValue(8, 98), c.profiles ? 196.0f : 0.0f) << c.mask;
        ASSERT_TRUE(b.Save(3)) << c.mask;  // leaves what it did not read as stored
    }
    BuildingObject r;
    Bind(r, p, "QZT42B");
    ASSERT_TRUE(r.Load(15, a.Index()));
    EXPECT_EQ(FirstDifference(r.Results().Rec(), a.Results().Rec()), "");
    EXPECT_FLOAT_EQ(r.HourlyProfileValue(8, 1), 2.0f);
}

// A report must tell a building never simulated from one whose results are all zero.
TEST(Building, TellsWhetherResultsAndProfilesWereStored) {
    TempProject p;
    BuildingObject a;
    Bind(a, p, "QZT42B");
    a.New();
    a.SetName("Never simulated");
    ASSERT_TRUE(a.Save(3));
    BuildingObject b;
    Bind(b, p, "QZT42B");
    ASSERT_TRUE(b.Load(15, a.Index()));
    EXPECT_FALSE(b.ResultsStored());
    EXPECT_FALSE(b.ProfilesStored());
    b.Results().SetAnnualComponentCost(0.0f, 1);  // zeros, but stored
    b.HourlyProfile(1).SetValue(1, 0.0f);
    ASSERT_TRUE(b.Save(15));
    BuildingObject c;
    Bind(c, p, "QZT42B");
    ASSERT_TRUE(c.Load(15, a.Index()));
    EXPECT_TRUE(c.ResultsStored());
    EXPECT_TRUE(c.ProfilesStored());
}

// One object reused for several buildings (as the reports do): a load without the results
// or profiles must not keep, nor later save, those of the building loaded before.
TEST(Building, ALoadWithoutResultsDropsThoseOfAnEarlierLoad) {
    TempProject p;
    BuildingObject a;
    Bind(a, p, "QZT42B");
    a.New();
    a.SetName("Simulated");
    a.Results().SetAnnualComponentCost(1234.0f, 1);
    a.HourlyProfile(1).SetValue(10, 55.0f);
    ASSERT_TRUE(a.Save(15));
    BuildingObject n;
    Bind(n, p, "QZT42B");
    n.New();
    n.SetName("Never simulated");
    ASSERT_TRUE(n.Save(3));

    BuildingObject b;
    Bind(b, p, "QZT42B");
    ASSERT_TRUE(b.Load(15, a.Index()));
    ASSERT_EQ(std::as_const(b).Results().AnnualComponentCost(1), 1234.0f);
    ASSERT_TRUE(b.Load(3, a.Index()));
    EXPECT_FALSE(b.ResultsStored());
    EXPECT_FALSE(b.ProfilesStored());
    EXPECT_EQ(std::as_const(b).Results().AnnualComponentCost(1), 0.0f);
    EXPECT_EQ(b.HourlyProfileValue(1, 10), 0.0f);

    ASSERT_TRUE(b.Load(15, a.Index()));
    ASSERT_TRUE(b.Load(3, n.Index()));
    ASSERT_TRUE(b.Save(3));  // the other building's results must not be written here
    BuildingObject c;
    Bind(c, p, "QZT42B");
    ASSERT_TRUE(c.Load(15, n.Index()));
    EXPECT_FALSE(c.ResultsStored());
    EXPECT_FALSE(c.ProfilesStored());
    EXPECT_EQ(std::as_const(c).Results().AnnualComponentCost(1), 0.0f);
    // And the first building keeps what it stored.
    ASSERT_TRUE(c.Load(15, a.Index()));
    EXPECT_EQ(std::as_const(c).Results().AnnualComponentCost(1), 1234.0f);
    EXPECT_EQ(c.HourlyProfileValue(1, 10), 55.0f);
}

TEST(Building, GapsInTheIncludedItemsAreRefused) {
    TempProject p;
    BuildingObject a;
    Bind(a, p, "QZT42B");
    a.New();
    EXPECT_EQ(RaisedNumber([&] { a.Data().SetSystemIndex(1, 251); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { a.Data().SetPlantIndex(1, 101); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { (void)a.HourlyProfile(9); }), errSubscript);
    a.Data().SetSystemIndex(4, 2);
    int errors = 0;
    a.OnError.Connect([&](const ErrorEventArgs&) { ++errors; });
    EXPECT_FALSE(a.Save());
    EXPECT_EQ(errors, 1);
    a.Data().SetSystemIndex(9, 1);
    a.Data().SetSystemIndex(0, 4);
    EXPECT_TRUE(a.Save());
}

}  // namespace
}  // namespace m44::items

namespace m44::items {
namespace {

// Air systems, plants and buildings: the editors name the item through its general part, so
// that name is the one the index row lists, the copy carries and the conflict check reads.
struct NamedItemCase {
    const char* kind;
    const char* prefix;
    const char* table;
    std::function<bool(const TempProject&, const char* prefix, const char* table)> run;
};

template <class T>
bool GeneralNameIsTheItemName(const TempProject& p, const char* prefix, const char* table) {
    T a;
    Bind(a, p, prefix);
    a.SetDataFileName(std::string(prefix) + "00.DAT");
    EXPECT_TRUE(a.New());
    EXPECT_EQ(a.General().Name(), a.Name());
    a.General().SetName("North wing");
    EXPECT_EQ(a.Name(), "North wing");
    EXPECT_TRUE(a.Save());
    EXPECT_NE(testing::Dump(p.Path("QZT42INX.MDB"), table).find("|North wing|"), std::string::npos);
    // The item's own name setter reaches the part as well.
    T b;
    Bind(b, p, prefix);
    std::vector<ErrorEventArgs> errors;
    b.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
    b.New();
    b.SetName("South wing");
    EXPECT_EQ(b.General().Name(), "South wing");
    EXPECT_TRUE(b.Save());
    // A rename through the part into a name in use is refused with OnError.
    b.General().SetName("north wing");
    EXPECT_FALSE(b.Save());
    EXPECT_EQ(errors.size(), 1u);
    // A copy carries "Copy of" in its part, and its save adds a row under that name.
    T loaded;
    Bind(loaded, p, prefix);
    EXPECT_TRUE(loaded.Load(a.Index()));
    EXPECT_EQ(loaded.General().Name(), "North wing");
    auto copy = loaded.Copy(a.Index());
    if (!copy) return false;
    EXPECT_EQ(copy->General().Name(), "Copy of North wing");
    EXPECT_TRUE(copy->Save());
    EXPECT_NE(copy->Index(), a.Index());
    EXPECT_NE(testing::Dump(p.Path("QZT42INX.MDB"), table).find("|Copy of North wing|"),
              std::string::npos);
    return !::testing::Test::HasFailure();
}

TEST(NamedItems, TheGeneralPartsNameIsTheListedName) {
    const NamedItemCase cases[] = {
        {"air system", "QZT42A", "AirSystemIndex", GeneralNameIsTheItemName<AirSystemData>},
        {"plant", "QZT42P", "Plantindex", GeneralNameIsTheItemName<PlantObject>},
        {"building", "QZT42B", "Buildingindex", GeneralNameIsTheItemName<BuildingObject>},
    };
    for (const NamedItemCase& c : cases) {
        TempProject p;
        EXPECT_TRUE(c.run(p, c.prefix, c.table)) << c.kind;
    }
}

// The calculated and changed flags of a calculated kind, as its users read and set them.
template <class Item>
struct CalculatedFlag {
    const char* name;
    bool (*get)(const Item&);
    void (*set)(Item&, bool);
    bool changedByInputs;  // an input save of the item sets it
};

// A copy starts with every flag clear, saved too; an input save of a stored item sets its
// changed flags and keeps its calculated ones.
template <class Item, std::size_t N>
void CheckCalculatedFlags(const char* prefix, const CalculatedFlag<Item> (&flags)[N]) {
    TempProject p;
    Item o;
    Bind(o, p, prefix);
    ASSERT_TRUE(o.New());
    for (const auto& f : flags) f.set(o, true);
    ASSERT_TRUE(o.SaveResults());  // stores the flags as set
    for (const bool stored : {false, true}) {
        Item held;
        Bind(held, p, prefix);
        ASSERT_TRUE(held.Load(o.Index()));
        // The copy of the object as held, and the copy read from the store.
        auto copy = stored ? o.Copy(o.Index()) : held.Copy(held.Index());
        ASSERT_NE(copy, nullptr);
        for (const auto& f : flags) EXPECT_FALSE(f.get(*copy)) << "copy: " << f.name;
        copy->SetName(stored ? "Stored copy" : "Held copy");  // names are unique
        ASSERT_TRUE(copy->Save());
        Item r;
        Bind(r, p, prefix);
        ASSERT_TRUE(r.Load(copy->Index()));
        for (const auto& f : flags) EXPECT_FALSE(f.get(r)) << "saved copy: " << f.name;
    }
    Item a;
    Bind(a, p, prefix);
    ASSERT_TRUE(a.Load(o.Index()));
    for (const auto& f : flags) f.set(a, !f.changedByInputs);
    ASSERT_TRUE(a.SaveResults());
    ASSERT_TRUE(a.Load(o.Index()));
    a.SetName("Changed inputs");
    ASSERT_TRUE(a.Save());
    Item r;
    Bind(r, p, prefix);
    ASSERT_TRUE(r.Load(o.Index()));
    for (const auto& f : flags) EXPECT_TRUE(f.get(r)) << "after an input save: " << f.name;
}

TEST(CalculatedItems, ACopyStartsClearAndAnInputSaveSetsTheChangedFlags) {
    {
        SCOPED_TRACE("air system");
        using A = AirSystemData;
        const CalculatedFlag<A> flags[] = {
            {"sized", [](const A& o) { return o.Sized(); }, [](A& o, bool v) { o.SetSized(v); },
             false},
            {"simulated", [](const A& o) { return o.Simulated(); },
             [](A& o, bool v) { o.SetSimulated(v); }, false},
            {"design changed", [](const A& o) { return o.DesignChanged(); },
             [](A& o, bool v) { o.SetDesignChanged(v); }, true},
            {"simulation changed", [](const A& o) { return o.SimulationChanged(); },
             [](A& o, bool v) { o.SetSimulationChanged(v); }, true},
        };
        CheckCalculatedFlags("QZT42A", flags);
    }
    {
        SCOPED_TRACE("plant");
        using P = PlantObject;
        const CalculatedFlag<P> flags[] = {
            {"sized", [](const P& o) { return o.General().IsSized(); },
             [](P& o, bool v) { o.General().SetIsSized(v); }, false},
            {"simulated", [](const P& o) { return o.General().IsSimulated(); },
             [](P& o, bool v) { o.General().SetIsSimulated(v); }, false},
            {"design changed", [](const P& o) { return o.DesignChanged(); },
             [](P& o, bool v) { o.SetDesignChanged(v); }, true},
            {"simulation changed", [](const P& o) { return o.SimulationChanged(); },
             [](P& o, bool v) { o.SetSimulationChanged(v); }, true},
        };
        CheckCalculatedFlags("QZT42P", flags);
    }
    {
        SCOPED_TRACE("building");
        using B = BuildingObject;
        const CalculatedFlag<B> flags[] = {
            {"simulated", [](const B& o) { return o.Simulated(); },
             [](B& o, bool v) { o.SetSimulated(v); }, false},
            {"changed", [](const B& o) { return o.HasChanged(); },
             [](B& o, bool v) { o.SetHasChanged(v); }, true},
        };
        CheckCalculatedFlags("QZT42B", flags);
    }
}

}  // namespace
}  // namespace m44::items
