// The hour driver, its collections, the weather object and the small shared helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engines/space_load/CSLDoor.h"
#include "engines/space_load/CSLElectric.h"
#include "engines/space_load/CSLFloor.h"
#include "engines/space_load/CSLInfil.h"
#include "engines/space_load/CSLLight.h"
#include "engines/space_load/CSLMisc.h"
#include "engines/space_load/CSLPartition.h"
#include "engines/space_load/CSLPeople.h"
#include "engines/space_load/CSLRoof.h"
#include "engines/space_load/CSLWall.h"
#include "engines/space_load/CSLWindow.h"
#include "engines/space_load/CSpaceLds.h"
#include "engines/space_load/Utility1.h"
#include "engines/space_load/tests/TestSupport.h"

namespace m44::spaceload {
namespace {

TEST(Utility1Test, ExposureAngles) {
    const struct {
        std::int16_t code;
        float degrees;
    } cases[] = {{1, -180.0f}, {2, 157.5f},   {5, 90.0f}, {9, 0.0f},
                 {13, -90.0f}, {16, -157.5f}, {17, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(fnExposureAngle(c.code), c.degrees) << c.code;
}

TEST(Utility1Test, GreaterAndLesserOf) {
    EXPECT_EQ(SngGreaterOf(1, 3), 3);
    EXPECT_EQ(SngGreaterOf(3, 1), 3);
    EXPECT_EQ(SngLesserOf(3, 1), 1);
    EXPECT_EQ(SngLesserOf(1, 3), 1);
    EXPECT_EQ(IntGreaterOf(-2, -5), -2);
    EXPECT_EQ(IntLesserOf(-2, -5), -5);
    // Ties return the first argument: +0 and -0 compare equal, the sign shows which came back.
    EXPECT_TRUE(std::signbit(SngGreaterOf(-0.0f, 0.0f)));
    EXPECT_TRUE(std::signbit(SngLesserOf(-0.0f, 0.0f)));
}

TEST(WeatherTest, DryBulbLimitsAndExposureIndex) {
    CSLWeather w;
    const struct {
        float in, stored;
    } limits[] = {{170, 150}, {150, 150}, {-100, -80}, {-80, -80}, {72.5f, 72.5f}};
    for (const auto& c : limits) {
        w.SetDB(c.in);
        EXPECT_EQ(w.DB(), c.stored) << c.in;
    }
    for (std::int16_t bad : {0, 18, -1}) {
        SCOPED_TRACE(bad);
        try {
            (void)w.Itot(bad);
            ADD_FAILURE() << "index accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errSubscript);
        }
        EXPECT_THROW(w.SetIDiff(bad, 1.0f), RuntimeError);
    }
    w.SetItot(17, 250.0f);
    w.SetItot(1, 30.0f);
    EXPECT_EQ(w.Itot(17), 250.0f);
    EXPECT_EQ(w.Itot(1), 30.0f);
}

TEST(CollectionTest, AddItemRemoveAndKeys) {
    CSpaceLds space;
    auto& walls = space.Wall();
    auto a = walls.Add("North");
    auto b = walls.Add();
    auto c = walls.Add("East");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(walls.Count(), 3);
    EXPECT_EQ(&walls.Item(2), b.get());
    EXPECT_EQ(&walls.Item("east"), c.get());  // keys match without regard to case
    EXPECT_EQ(&walls("NORTH"), a.get());
    walls.Remove("North");
    EXPECT_EQ(walls.Count(), 2);
    EXPECT_EQ(&walls.Item(1), b.get());
    walls.Remove(1);
    EXPECT_EQ(&walls.Item(1), c.get());

    const struct {
        long index;
        long error;
    } missing[] = {{0, errSubscript}, {2, errSubscript}};
    for (const auto& m : missing) {
        try {
            walls.Item(m.index);
            ADD_FAILURE();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), m.error);
        }
    }
    EXPECT_THROW(walls.Item("North"), RuntimeError);
    EXPECT_THROW(walls.Remove("North"), RuntimeError);

    int visited = 0;
    for (CSLWall& w : walls) {
        EXPECT_EQ(&w, c.get());
        ++visited;
    }
    EXPECT_EQ(visited, 1);
}

TEST(CollectionTest, DuplicateKeyRaisesAddAndReturnsNothing) {
    CSpaceLds space;
    test::ErrorLog log;
    log.Listen(space.People().OnError);
    auto first = space.People().Add("Staff");
    first->SetMaxPeople(4);
    auto second = space.People().Add("STAFF");
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].ClassName, "CSLPeopleCollection");
    EXPECT_EQ(log.events[0].Method, "Add()");
    EXPECT_EQ(log.events[0].Library, "Spacelodr");
    EXPECT_EQ(log.events[0].Number, errKeyAlreadyAssociated);
    EXPECT_EQ(space.People().Count(), 1);
    EXPECT_EQ(space.People()("staff").MaxPeople(), 4.0f);
}

TEST(SpaceDriverTest, EmptySpaceHasZeroTotals) {
    CSpaceLds space;
    space.SetBuildingWt(70);
    space.SetTSpace(75);
    const CSLWeather w = test::NightWeather(20.0f);
    for (int h = 0; h < 5; ++h) {
        EXPECT_TRUE(space.CalculateOneHour(h % 2 == 0, w));
        EXPECT_EQ(space.SpaceSensibleLoad(), 0.0f);
        EXPECT_EQ(space.SpaceLatentLoad(), 0.0f);
        EXPECT_EQ(space.PlenumLoad(), 0.0f);
        EXPECT_EQ(space.TotPeople(), 0.0f);
    }
}

// A space with one element of each kind whose loads are easy to state.
struct MixedSpace {
    CSpaceLds space;
    std::shared_ptr<CSLWall> wall;
    std::shared_ptr<CSLPeople> people;
    std::shared_ptr<CSLLight> light;
    std::shared_ptr<CSLElectric> equip;
    std::shared_ptr<CSLMisc> misc;
    std::shared_ptr<CSLInfil> infil;
    std::shared_ptr<CSLPartition> part;
    std::shared_ptr<CSLFloor> floor;

    MixedSpace() {
        space.SetBuildingWt(70);
        space.SetTSpace(75);
        space.SetRhoCp(1.08f);
        space.SetRhoHfg(4746.0f);
        wall = space.Wall().Add();
        wall->SetGrossArea(100);
        wall->SetExposure(9);
        test::SetLayeredConstruction(wall->BldgMatl());
        people = space.People().Add();
        people->SetMaxPeople(5);
        people->SetSchedule(100);
        people->SetSensibleHeat(250);
        people->SetLatentHeat(200);
        light = space.Light().Add();
        light->SetLightingType(1);
        light->SetFixtureType(1);
        light->SetMaxWattage(500);
        light->SetSchedule(100);
        light->SetAmtToPlenum(20);
        equip = space.Electric().Add();
        equip->SetEquipWatts(300);
        equip->SetSchedule(100);
        misc = space.Misc().Add();
        misc->SetMiscSensibleHeat(100);
        misc->SetMiscLatentHeat(50);
        misc->SetSensibleSchedule(100);
        misc->SetLatentSchedule(100);
        infil = space.Infil().Add();
        infil->SetCFM(50);
        infil->SetInfiltrationAtAllTimes(true);
        part = space.Partition().Add();
        part->SetArea(80);
        part->SetUvalue(0.4f);
        part->SetMinAmb(0);
        part->SetMaxAmb(100);
        part->SetMinTemp(50);
        part->SetMaxTemp(90);
        floor = space.Floor().Add();
        floor->SetFloorType(m44::FloorType::SlabOnGrade);
        floor->SetArea(400);
        floor->SetPerimeter(40);
        floor->SetFloorUvalue(1.0f);
        floor->SetSoilConductivity(0.8f);
    }
};

TEST(SpaceDriverTest, TotalsAreTheSumsOfTheElements) {
    MixedSpace m;
    const CSLWeather w = test::NightWeather(40.0f, 0.004f);
    for (int h = 0; h < 3; ++h) {
        ASSERT_TRUE(m.space.CalculateOneHour(false, w));
        const double sensible = m.wall->WallLoad() + m.equip->TotalLoad() +
                                m.misc->MiscSensibleLoad() + m.people->TotalSensLoad() +
                                m.light->SpaceLoad() + m.infil->SensLoad() + m.part->SensLoad() +
                                m.floor->SensLoad();
        EXPECT_NEAR(m.space.SpaceSensibleLoad(), sensible, 1e-2);
        EXPECT_NEAR(m.space.SpaceLatentLoad(), 50.0 + 1000.0 + 4746.0 * 50 * 0.004, 1e-2);
        EXPECT_NEAR(m.space.TotLatUA(), 4746.0 * 50, 1e-1);
        EXPECT_NEAR(m.space.PlenumLoad(), 500 * 3.412 * 0.2, 1e-3);
        EXPECT_NEAR(m.space.LightingkW(), 0.5, 1e-6);
        EXPECT_NEAR(m.space.ElectrickW(), 0.3, 1e-6);
        EXPECT_FLOAT_EQ(m.space.TotPeople(), 5.0f);
        EXPECT_NEAR(m.space.CO2Generation(), 450.0 / 331.2 * 0.00883 * 5, 1e-6);
    }
}

TEST(SpaceDriverTest, FailingElementStopsTheHourAndTheNextHourStartsAfresh) {
    MixedSpace m;
    test::ErrorLog log;
    log.Listen(m.space.OnError);
    const CSLWeather w = test::NightWeather(40.0f, 0.004f);
    m.infil->SetCFM(1e30f);
    m.space.SetRhoCp(1e10f);

    EXPECT_FALSE(m.space.CalculateOneHour(false, w));
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].ClassName, "CSLInfil");
    EXPECT_EQ(log.events[0].Method, "CalculateSingleHour()");
    const double throughLights = m.wall->WallLoad() + m.equip->TotalLoad() +
                                 m.misc->MiscSensibleLoad() + m.people->TotalSensLoad() +
                                 m.light->SpaceLoad();
    EXPECT_NEAR(m.space.SpaceSensibleLoad(), throughLights, 1e-2);
    // Partitions and floors were not reached.
    EXPECT_EQ(m.part->PrevHtGain(), 0.0f);
    EXPECT_EQ(m.floor->SensLoad(), 0.0f);

    m.infil->SetCFM(50);
    m.space.SetRhoCp(1.08f);
    EXPECT_TRUE(m.space.CalculateOneHour(false, w));
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_NE(m.part->PrevHtGain(), 0.0f);
    EXPECT_NEAR(m.space.TotLatUA(), 4746.0 * 50, 1e-1);  // not carried over from the failed hour
}

TEST(SpaceDriverTest, BuildingWeightOutOfRangeReportsFailureWithoutComputing) {
    MixedSpace m;
    test::ErrorLog log;
    log.Listen(m.space.OnError);
    const CSLWeather w = test::NightWeather(40.0f);
    ASSERT_TRUE(m.space.CalculateOneHour(false, w));
    const float radBefore = m.people->PrevRadLoad();

    for (float bad : {5.0f, 161.0f}) {
        m.space.SetBuildingWt(bad);
        EXPECT_FALSE(m.space.CalculateOneHour(false, w)) << bad;
        EXPECT_TRUE(log.Has("CSLBuilding", "RoomTFs()"));
        EXPECT_EQ(m.space.SpaceSensibleLoad(), 0.0f);
        EXPECT_EQ(m.people->PrevRadLoad(), radBefore);  // no element ran on stale coefficients
    }
    m.space.SetBuildingWt(70);
    log.events.clear();
    EXPECT_TRUE(m.space.CalculateOneHour(false, w));
    EXPECT_TRUE(log.events.empty());
    EXPECT_NE(m.space.SpaceSensibleLoad(), 0.0f);
}

TEST(SpaceDriverTest, WindowsAndDoorsOfAWallCountOnceThroughTheWall) {
    CSpaceLds space;
    space.SetBuildingWt(70);
    space.SetTSpace(70);
    auto wall = space.Wall().Add();
    wall->SetGrossArea(200);
    wall->SetExposure(9);
    test::SetLayeredConstruction(wall->BldgMatl());
    for (int i = 0; i < 2; ++i) {
        auto win = wall->Window().Add();
        win->SetHeight(5);
        win->SetWidth(4);
        win->SetQuantity(1);
        win->SetUvalue(0.5f);
        win->SetExposure(9);
        win->SetOverallShadeCo(0.8f);
    }
    auto door = wall->Door().Add();
    door->SetGrossArea(21);
    door->SetQuantity(1);
    door->SetSolidUvalue(0.4f);
    const CSLWeather w = test::NightWeather(20.0f);
    ASSERT_TRUE(space.CalculateOneHour(false, w));
    EXPECT_EQ(space.Window().Count(), 0);
    EXPECT_EQ(space.Door().Count(), 0);
    const double parts =
        wall->Window()(1).TotalLoad() + wall->Window()(2).TotalLoad() + door->TotalLoad();
    EXPECT_LT(parts, 0.0);
    EXPECT_FLOAT_EQ(space.SpaceSensibleLoad(), wall->WallLoad());
    EXPECT_LT(wall->WallLoad(), parts);  // the opaque part adds its own loss
}

TEST(SpaceDriverTest, UnsetSpaceTemperatureMeansZeroDegrees) {
    CSpaceLds space;
    space.SetBuildingWt(40);
    space.SetRhoCp(1.08f);
    auto infil = space.Infil().Add();
    infil->SetCFM(100);
    ASSERT_TRUE(space.CalculateOneHour(false, test::NightWeather(30.0f)));
    EXPECT_NEAR(space.SpaceSensibleLoad(), 30.0 * 1.08 * 100, 1e-2);
}

// Conduction of 1 ft2 at U 3e36 and 100 F difference: q = 3e38, load = v0 q, about 2e38.
constexpr float kHugeU = 3e36f;
void AddHugeGlass(CSLWindowCollection& windows) {
    auto g = windows.Add();
    g->SetHeight(1);
    g->SetWidth(1);
    g->SetQuantity(1);
    g->SetExposure(9);
    g->SetUvalue(kHugeU);
}
std::shared_ptr<CSLDoor> AddHugeDoor(CSLDoorCollection& doors) {
    auto d = doors.Add();
    d->SetGrossArea(1);
    d->SetQuantity(1);
    d->SetSolidUvalue(kHugeU);
    return d;
}

// Sums of an hour beyond the Single range (about 3.4e38) are the runtime's overflow, raised by
// the holder doing the sum, never an infinite load reported as a calculated hour (a space's
// failed sum clears its totals). Every
// element below gives a finite load near 2e38 on its own; two of them overflow their holder.
TEST(SpaceDriverTest, LoadSumsBeyondTheSingleRangeOverflow) {
    const struct {
        const char* name;
        void (*build)(CSpaceLds&);
        const char* className;
        const char* method;
    } cases[] = {
        {"two huge miscellaneous gains in the space",
         [](CSpaceLds& s) {
             for (int i = 0; i < 2; ++i) {
                 auto m = s.Misc().Add();
                 m->SetMiscSensibleHeat(2e38f);
                 m->SetSensibleSchedule(100);
             }
         },
         "CSpaceLds", "CalculateOneHour()"},
        {"two huge doors in a wall",
         [](CSpaceLds& s) {
             auto w = s.Wall().Add();
             w->SetGrossArea(2);  // openings fill it: no opaque part
             w->SetExposure(9);
             for (int i = 0; i < 2; ++i) AddHugeDoor(w->Door());
         },
         "CSLWall", "CalculateSingleHour()"},
        {"two huge windows in a wall",
         [](CSpaceLds& s) {
             auto w = s.Wall().Add();
             w->SetGrossArea(2);  // openings fill it: no opaque part
             w->SetExposure(9);
             for (int i = 0; i < 2; ++i) AddHugeGlass(w->Window());
         },
         "CSLWall", "CalculateSingleHour()"},
        {"two huge skylights in a roof",
         [](CSpaceLds& s) {
             auto r = s.Roof().Add();
             r->SetGrossArea(2);  // skylights fill it: no opaque part
             r->SetExposure(17);
             for (int i = 0; i < 2; ++i) AddHugeGlass(r->Window());
         },
         "CSLRoof", "CalculateSingleHour()"},
        {"two huge glass panes in a door",
         [](CSpaceLds& s) {
             auto d = AddHugeDoor(s.Door());
             d->SetGrossArea(2);  // glass fills it: no opaque part
             for (int i = 0; i < 2; ++i) AddHugeGlass(d->Window());
         },
         "CSLDoor", "CalculateSingleHour()"},
        {"huge glass and a huge opaque part of one door",
         [](CSpaceLds& s) {
             auto d = AddHugeDoor(s.Door());
             d->SetGrossArea(2);
             AddHugeGlass(d->Window());
         },
         "CSLDoor", "CalculateSingleHour()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSpaceLds space;
        space.SetBuildingWt(70);
        space.SetTSpace(0);
        c.build(space);
        test::ErrorLog log;
        log.Listen(space.OnError);
        EXPECT_FALSE(space.CalculateOneHour(false, test::NightWeather(100.0f)));
        EXPECT_TRUE(std::isfinite(space.SpaceSensibleLoad()));
        EXPECT_EQ(log.events.size(), 1u);
        if (log.events.empty()) continue;
        EXPECT_EQ(log.events[0].ClassName, c.className);
        EXPECT_EQ(log.events[0].Method, c.method);
        EXPECT_EQ(log.events[0].Number, errOverflow);
    }
}

TEST(SpaceDriverTest, ElementErrorsOutsideTheHourAreNotTheSpaces) {
    CSpaceLds space;
    test::ErrorLog log;
    log.Listen(space.OnError);
    auto infil = space.Infil().Add();
    infil->SetCFM(1e30f);
    infil->CalculateSingleHour(0, false, 1e10f, 1, test::NightWeather(30.0f));  // called directly
    EXPECT_TRUE(log.events.empty());
}

}  // namespace
}  // namespace m44::spaceload
