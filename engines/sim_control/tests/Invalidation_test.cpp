// Results follow their inputs: an item saved or deleted through the item layer marks changed
// the systems, plants and buildings calculated from it (and no others), and the next run
// recalculates exactly those.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "engines/sim_control/tests/SimFixture.h"
#include "platform/items/RateData.h"

namespace m44::simcontrol::testing {
namespace {

// Two independent chains of a small project:
//   X: perimeter office (wall, roof, window, overhang, door, office schedules) -> system X
//      -> chiller plant P1 (chiller, tower) -> building B1
//   Y: equipment room (its own schedule) -> system Y (which also uses the tower) -> boiler
//      plant P2 -> building B2 (a miscellaneous load on schedule S2, a time-of-day electric
//      rate on schedule S3, a fuel rate).
class InvalidationTest : public SimFixture {
  public:
    std::int16_t x = 0, y = 0, p1 = 0, p2 = 0, b1 = 0, b2 = 0;
    std::int16_t spaceX = 0, spaceY = 0, door = 0, chiller = 0, tower = 0, boiler = 0;
    std::int16_t s2 = 0, s3 = 0, elecRate = 0, fuelRate = 0, unusedWall = 0;

    void SetUp() override {
        SimFixture::SetUp();
        prj.CityWeather();
        prj.ConstantSimulationWeather(50.0f, 0.008f);
        x = Vav(1, "X");
        spaceX = FirstSpace(x);
        door = DoorItem();
        {
            items::SpaceData s;
            Bind(s, "QZT42SPC.DAT");
            ASSERT_TRUE(s.Load(spaceX));
            s.WallExposure(1).SetDoorType(door);
            s.WallExposure(1).SetDoorQuantity(1);
            ASSERT_TRUE(s.Save());
        }
        tower = prj.Tower();
        boiler = prj.Boiler();
        chiller = prj.Chiller(6);
        spaceY = prj.EquipmentSpace("Y room", 1000.0f, 2.0f, 0, 0);
        {
            auto a = prj.VavSystem(1, [&](int) { return spaceY; });
            a->SetName("Y");
            a->CoolingCoil().SetGrossCapacity(60.0f);
            a->CoolingCoil().SetCompressorPower(5.0f);
            a->HeatingCoil().SetHeatingCapacity(80.0f);
            a->MiscComponents().SetCoolingTowerIndex(tower);
            y = SaveSystem(*a);
        }
        {
            items::PlantObject p;
            p.SetName("P1");
            p.General().SetPlantType(PlantType::ChillerPlant);
            p.Data().SetUnitCount(1);
            p.Data().SetEquipmentIndex(chiller, 1);
            p.Data().SetTowerIndex(tower, 1);
            p.Systems().SetCount(1);
            p.Systems().SetSystemIndex(x, 1);
            p1 = SavePlant(p);
        }
        {
            items::PlantObject p;
            p.SetName("P2");
            p.General().SetPlantType(PlantType::HotWaterBoiler);
            p.Data().SetUnitCount(1);
            p.Data().SetEquipmentIndex(boiler, 1);
            p.Systems().SetCount(1);
            p.Systems().SetSystemIndex(y, 1);
            p2 = SavePlant(p);
        }
        s2 = prj.HoursSchedule(1, 5);
        s3 = prj.HoursSchedule(9, 17);
        elecRate = prj.Rate(0, "TOD", s3);
        fuelRate = prj.Rate(1, "Gas");
        {
            items::BuildingObject b;
            b.SetName("B1");
            b.Data().SetPlantIndex(p1, 1);
            b.Data().SetSystemIndex(x, 1);
            b.Data().SetSystemMultiplier(1, 1);
            b1 = SaveBuilding(b);
        }
        {
            items::BuildingObject b;
            b.SetName("B2");
            b.Data().SetPlantIndex(p2, 1);
            b.Data().SetSystemIndex(y, 1);
            b.Data().SetSystemMultiplier(1, 1);
            b.Data().SetMiscUsed(true, 1);
            b.Data().SetMiscSchedule(s2, 1);
            b.Data().SetMeterRate(elecRate, 1);
            b.Data().SetMeterRate(fuelRate, 3);
            b2 = SaveBuilding(b);
        }
        {
            items::WallData w;
            w.New();
            w.SetName("Nobody's wall");
            unusedWall = prj.Add(w);
        }
        AllUpToDate();
    }

    template <class T>
    void Bind(T& item, const char* file) {
        item.SetDatabase(prj.Db());
        item.SetDataFile(dir.File(file));
    }
    // A system, plant or building object on the project's work folder and its kind's prefix.
    template <class T>
    void BindObject(T& item, char prefix) {
        item.SetWorkFolder(dir.Str());
        item.SetFilePrefix(Prefix(prefix));
        item.SetDatabase(prj.Db());
    }
    std::int16_t FirstSpace(std::int16_t system) {
        items::AirSystemData a;
        a.SetWorkFolder(dir.Str());
        a.SetFilePrefix(Prefix('A'));
        a.SetDatabase(prj.Db());
        EXPECT_TRUE(a.Load(system));
        return a.Zone(1).SpaceIndex(1);
    }
    std::int16_t DoorItem() {
        items::DoorData d;
        d.New();
        d.SetName("Entry");
        return prj.Add(d);
    }

    // Every system, plant and building calculated and unchanged, as after a full run.
    void AllUpToDate() {
        for (auto n : {x, y})
            SetFlags("AirSystemIndex", n,
                     {{"bSized", true},
                      {"bSimulated", true},
                      {"bDesHasChanged", false},
                      {"bSimHasChanged", false}});
        for (auto n : {p1, p2})
            SetFlags("PlantIndex", n,
                     {{"bSized", true},
                      {"bSimulated", true},
                      {"bDesHasChanged", false},
                      {"bSimHasChanged", false}});
        for (auto n : {b1, b2})
            SetFlags("BuildingIndex", n, {{"bSimulated", true}, {"bHasChanged", false}});
    }

    // Whether the flag is set; a row that is gone has none.
    bool On(const char* table, long n, const char* field) {
        auto rs =
            prj.Db()->OpenRecordset(std::string("SELECT * FROM ") + table + " WHERE nIndex = ?",
                                    db::dbOpenSnapshot, 0, {db::Value(n)});
        const bool on = !rs->Eof() && !rs->Get(field).IsNull() && rs->Get(field).AsBool();
        rs->Close();
        return on;
    }
    // The changed flags now set, as "X.des", "X.sim", "P1.des", ..., "B2".
    std::set<std::string> Marked() {
        std::set<std::string> out;
        auto pair = [&](const char* table, long n, const std::string& name) {
            if (On(table, n, "bDesHasChanged")) out.insert(name + ".des");
            if (On(table, n, "bSimHasChanged")) out.insert(name + ".sim");
        };
        pair("AirSystemIndex", x, "X");
        pair("AirSystemIndex", y, "Y");
        pair("PlantIndex", p1, "P1");
        pair("PlantIndex", p2, "P2");
        if (On("BuildingIndex", b1, "bHasChanged")) out.insert("B1");
        if (On("BuildingIndex", b2, "bHasChanged")) out.insert("B2");
        return out;
    }

    // Loads item `index` of the object's kind and saves it as an editor's OK does: first as
    // it was, which marks nothing, then edited (renamed), which marks what depends on it.
    template <class T>
    void Resave(T& item, std::int16_t index) {
        item.OnError.Connect([](const ErrorEventArgs& e) { ADD_FAILURE() << e.Description; });
        auto save = [&] {
            if constexpr (std::is_same_v<decltype(item.Save()), bool>)
                ASSERT_TRUE(item.Save());
            else
                ASSERT_EQ(item.Save(), 0);  // walls and roofs answer 0 for stored
        };
        ASSERT_TRUE(item.Load(index));
        save();
        EXPECT_EQ(Marked(), std::set<std::string>{}) << "saved as it was loaded";
        ASSERT_TRUE(item.Load(index));
        item.SetName(item.Name() + "+");
        save();
    }
    void ResaveSystem(std::int16_t n) {
        items::AirSystemData a;
        BindObject(a, 'A');
        Resave(a, n);
    }
    // A case that resaves a data item: item `index()` of the kind's file, at the case's time.
    template <class T, class Index>
    std::function<void()> ResaveOf(const char* file, Index index) {
        return [this, file, index] {
            T item;
            Bind(item, file);
            Resave(item, index());
        };
    }
};

using Set = std::set<std::string>;
const Set kChainX{"X.des", "X.sim", "P1.des", "P1.sim", "B1"};
const Set kChainY{"Y.des", "Y.sim", "P2.des", "P2.sim", "B2"};
Set Join(const Set& a, const Set& b) {
    Set out = a;
    out.insert(b.begin(), b.end());
    return out;
}

TEST_F(InvalidationTest, EachKindOfInputMarksWhatDependsOnItAndNothingElse) {
    ASSERT_TRUE(Marked().empty());
    struct Case {
        const char* what;
        std::function<void()> save;
        Set expected;
    };
    const std::vector<Case> cases{
        {"space of X", ResaveOf<items::SpaceData>("QZT42SPC.DAT", [&] { return spaceX; }), kChainX},
        {"space of Y", ResaveOf<items::SpaceData>("QZT42SPC.DAT", [&] { return spaceY; }), kChainY},
        {"wall", ResaveOf<items::WallData>("QZT42WAL.DAT", [&] { return prj.StandardWall(); }),
         kChainX},
        {"roof", ResaveOf<items::RoofData>("QZT42ROF.DAT", [&] { return prj.StandardRoof(); }),
         kChainX},
        {"window",
         ResaveOf<items::WindowData>("QZT42WIN.DAT", [&] { return prj.StandardWindow(); }),
         kChainX},
        {"door", ResaveOf<items::DoorData>("QZT42DOR.DAT", [&] { return door; }), kChainX},
        {"shade", ResaveOf<items::ShadeData>("QZT42SHD.DAT", [&] { return prj.Overhang(); }),
         kChainX},
        {"schedule of X's space",
         ResaveOf<items::ScheduleData>("QZT42SCH.DAT", [&] { return prj.OfficeSchedule(); }),
         kChainX},
        {"schedule of Y's space",
         ResaveOf<items::ScheduleData>("QZT42SCH.DAT", [&] { return prj.HoursSchedule(0, 0); }),
         kChainY},
        {"schedule of a building's load",
         ResaveOf<items::ScheduleData>("QZT42SCH.DAT", [&] { return s2; }), Set{"B2"}},
        {"schedule of a rate", ResaveOf<items::ScheduleData>("QZT42SCH.DAT", [&] { return s3; }),
         Set{"B2"}},
        {"electric rate", ResaveOf<items::RateData>("QZT42ERT.DAT", [&] { return elecRate; }),
         Set{"B2"}},
        {"fuel rate", ResaveOf<items::RateData>("QZT42FRT.DAT", [&] { return fuelRate; }),
         Set{"B2"}},
        {"air system X", [&] { ResaveSystem(x); }, kChainX},
        {"plant P1",
         [&] {
             items::PlantObject p;
             BindObject(p, 'P');
             Resave(p, p1);
         },
         Set{"P1.des", "P1.sim", "B1"}},
        {"building B2",
         [&] {
             items::BuildingObject b;
             BindObject(b, 'B');
             Resave(b, b2);
         },
         Set{"B2"}},
        {"chiller", ResaveOf<items::ChillerData>("QZT42CHL.DAT", [&] { return chiller; }),
         Set{"P1.des", "P1.sim", "B1"}},
        // The tower serves P1's chiller (its design) and system Y's coils (their simulation,
        // and so the simulation of Y's plant and building).
        {"tower", ResaveOf<items::TowerData>("QZT42TWR.DAT", [&] { return tower; }),
         Set{"P1.des", "P1.sim", "B1", "Y.sim", "P2.sim", "B2"}},
        {"boiler", ResaveOf<items::BoilerData>("QZT42BLR.DAT", [&] { return boiler; }),
         Set{"P2.des", "P2.sim", "B2"}},
        {"design weather",
         [&] {
             items::WeatherData w = prj.CityWeather();
             w.SetDesignDryBulb(7, 15, w.DesignDryBulb(7, 15) + 1.0f);
             ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
         },
         Join(kChainX, kChainY)},
        {"simulation weather", [&] { prj.ConstantSimulationWeather(40.0f, 0.006f); },
         Set{"X.sim", "Y.sim", "P1.sim", "P2.sim", "B1", "B2"}},
        {"a wall no space uses",
         ResaveOf<items::WallData>("QZT42WAL.DAT", [&] { return unusedWall; }), Set{}},
        // A delete marks what used the item, found before its link rows go.
        {"delete of Y's space",
         [&] {
             items::SpaceData s;
             Bind(s, "QZT42SPC.DAT");
             ASSERT_TRUE(s.Delete(spaceY));
         },
         kChainY},
        {"delete of plant P1",
         [&] {
             items::PlantObject p;
             BindObject(p, 'P');
             ASSERT_TRUE(p.Delete(p1));
         },
         Set{"B1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AllUpToDate();
        c.save();
        EXPECT_EQ(Marked(), c.expected);
    }
}

TEST_F(InvalidationTest, ResultSavesMarkNothingAndNewItemsStartNotCalculated) {
    // What a run saves is results: neither the item nor what uses it becomes out of date.
    items::AirSystemData a;
    a.SetWorkFolder(dir.Str());
    a.SetFilePrefix(Prefix('A'));
    a.SetDatabase(prj.Db());
    ASSERT_TRUE(a.Load(x));
    ASSERT_TRUE(a.SaveResults());
    EXPECT_TRUE(Marked().empty());

    // A copy of a calculated system is a new system without results.
    auto copy = a.Copy(x);
    ASSERT_TRUE(copy);
    copy->SetIndex(0);
    ASSERT_TRUE(copy->Save());
    EXPECT_FALSE(On("AirSystemIndex", copy->Index(), "bSized"));
    EXPECT_FALSE(On("AirSystemIndex", copy->Index(), "bSimulated"));
    EXPECT_TRUE(Marked().empty());  // a new system changes nobody's results
}

TEST_F(InvalidationTest, RecordOfAMarkedSystemTakesTheIndexFlags) {
    // System X marked through an edit of its space: its own record still says unchanged.
    items::SpaceData s;
    Bind(s, "QZT42SPC.DAT");
    ASSERT_TRUE(s.Load(spaceX));
    s.SetName(s.Name() + "+");
    ASSERT_TRUE(s.Save());
    items::AirSystemData a;
    a.SetWorkFolder(dir.Str());
    a.SetFilePrefix(Prefix('A'));
    a.SetDatabase(prj.Db());
    ASSERT_TRUE(a.Load(x));
    EXPECT_TRUE(a.DesignChanged());
    EXPECT_TRUE(a.SimulationChanged());
    // A results save of what was loaded keeps the mark.
    ASSERT_TRUE(a.SaveResults());
    EXPECT_TRUE(On("AirSystemIndex", x, "bDesHasChanged"));

    // A plant and building marked the same way.
    items::PlantObject p;
    p.SetWorkFolder(dir.Str());
    p.SetFilePrefix(Prefix('P'));
    p.SetDatabase(prj.Db());
    ASSERT_TRUE(p.Load(p1));
    EXPECT_TRUE(p.DesignChanged());
    items::BuildingObject b;
    b.SetWorkFolder(dir.Str());
    b.SetFilePrefix(Prefix('B'));
    b.SetDatabase(prj.Db());
    ASSERT_TRUE(b.Load(b1));
    EXPECT_TRUE(b.HasChanged());
}

}  // namespace
}  // namespace m44::simcontrol::testing

namespace m44::simcontrol::testing {
namespace {

// Two one-office VAV systems run by the real calculators: an edit of one system's space makes
// the next run recalculate that system alone, with results that follow the edit.
class RealRunTest : public SimFixture {
  public:
    void SetUp() override {
        SimFixture::SetUp();
        prj.CityWeather();
        prj.SyntheticSimulationWeather(1);
    }
    // A system simulation run over `systems`; the calculators it ran, in order.
    std::vector<std::string> Run(std::initializer_list<long> systems) {
        calculated.clear();
        SimHost h = Host();
        h.calculators = RealCalculators();
        CSimControl sc(h);
        sc.OnError.Connect([](const ErrorEventArgs& e) { ADD_FAILURE() << e.Description; });
        const auto rec = RealRecord(true);
        auto options = std::make_shared<FakeOptions<SystemSimReportOptions>>();
        options->c.tables = {0};
        EXPECT_TRUE(sc.CreateSimContext(&rec, options, List(systems)));
        EXPECT_EQ(sc.Run(), SC_OK) << ::testing::PrintToString(Entries(sc));
        return calculated;
    }
    struct Results {
        float airflow = 0;       // the system's design supply airflow, cfm
        double lightingKWh = 0;  // a year of its lighting energy
    };
    Results Stored(std::int16_t n) {
        items::AirSystemData a;
        a.SetWorkFolder(dir.Str());
        a.SetFilePrefix(Prefix('A'));
        a.SetDatabase(prj.Db());
        a.SetLoadParts(items::aspAll);
        EXPECT_TRUE(a.Load(n));
        Results r;
        r.airflow = a.SizingData().SupplyAirflow();
        auto lights = a.OutputItem(1001);
        for (int h = 1; h <= 8760; ++h) r.lightingKWh += lights.Value(h);
        return r;
    }
};

TEST_F(RealRunTest, AnEditedSpaceIsRecalculatedItsNeighbourIsNot) {
    const auto x = Vav(1, "X"), y = Vav(1, "Y");
    const std::vector<std::string> both{"CDesignLoad", "CAirSysAnnual", "CDesignLoad",
                                        "CAirSysAnnual"};
    ASSERT_EQ(Run({x, y}), both);
    const Results before = Stored(x), other = Stored(y);
    ASSERT_GT(before.airflow, 0.0f);
    ASSERT_GT(before.lightingKWh, 0.0);
    // Up to date: nothing runs.
    EXPECT_TRUE(Run({x, y}).empty());

    // X's office from 1.5 to 0.5 W/ft2 of lights, as its editor saves it.
    items::AirSystemData a;
    a.SetWorkFolder(dir.Str());
    a.SetFilePrefix(Prefix('A'));
    a.SetDatabase(prj.Db());
    ASSERT_TRUE(a.Load(x));
    items::SpaceData s;
    s.SetDatabase(prj.Db());
    s.SetDataFile(prj.Common()->SpaceFileName());
    ASSERT_TRUE(s.Load(a.Zone(1).SpaceIndex(1)));
    s.Lighting().SetOverheadWattage(0.5f);
    ASSERT_TRUE(s.Save());

    EXPECT_EQ(Run({x, y}), (std::vector<std::string>{"CDesignLoad", "CAirSysAnnual"}));
    const Results after = Stored(x);
    EXPECT_LT(after.airflow, before.airflow);
    // The lighting energy is the wattage times the hours on, 150 ft2 for 10 hours a day:
    // 150 x 1.5 W x 3650 h = 821.25 kWh before, 150 x 0.5 W x 3650 h = 273.75 kWh after.
    EXPECT_NEAR(before.lightingKWh, 821.25, 0.05);
    EXPECT_NEAR(after.lightingKWh, 273.75, 0.05);
    EXPECT_EQ(Stored(y).airflow, other.airflow);
    // Its flags end right: designed and simulated, unchanged, and the record agrees.
    EXPECT_TRUE(Field("AirSystemIndex", x, "bSized").AsBool());
    EXPECT_TRUE(Field("AirSystemIndex", x, "bSimulated").AsBool());
    EXPECT_FALSE(Field("AirSystemIndex", x, "bDesHasChanged").AsBool());
    EXPECT_FALSE(Field("AirSystemIndex", x, "bSimHasChanged").AsBool());
    ASSERT_TRUE(a.Load(x));
    EXPECT_FALSE(a.DesignChanged());
    EXPECT_FALSE(a.SimulationChanged());
    EXPECT_TRUE(Run({x, y}).empty());
}

}  // namespace
}  // namespace m44::simcontrol::testing
