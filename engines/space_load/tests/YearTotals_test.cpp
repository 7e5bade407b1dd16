// Guards the speed work on the hour loop against drift: the year totals of two offices must stay
// those recorded from the engine before the loop was tuned (any change in rounding, shading cells
// or history handling moves them far beyond the tolerance).
#include <gtest/gtest.h>

#include <cmath>

#include "engines/space_load/CSLDoor.h"
#include "engines/space_load/CSLFloor.h"
#include "engines/space_load/CSLLight.h"
#include "engines/space_load/CSLRoof.h"
#include "engines/space_load/CSLWall.h"
#include "engines/space_load/CSLWindow.h"
#include "engines/space_load/testing/TypicalOffice.h"

namespace m44::spaceload {
namespace {

using testing::kWarmUpHours;
using testing::kYearHours;

// The typical office with the element kinds it lacks: a sloped roof with a skylight, a wall with
// a glazed door, an odd window under a deep overhang with fins set in front of the glass, a tilted
// shaded window, a door of the space, floors above an unconditioned space and below grade, task
// lights.
void AddOtherElements(testing::TypicalOffice& o) {
    auto roof = o.space.Roof().Add();
    roof->SetExposure(7);
    roof->SetGrossArea(200);
    roof->SetSlope(30);
    roof->SetAmtToPlenum(10);
    testing::SetConstruction(roof->BldgMatl(), 0.06, 0.7f);
    auto sky = roof->Window().Add();
    sky->SetExposure(7);
    sky->SetHeight(3);
    sky->SetWidth(3);
    sky->SetQuantity(2);
    sky->SetUvalue(0.6f);
    sky->SetOverallShadeCo(0.8f);
    sky->SetSlope(30);

    auto wall = o.space.Wall().Add();
    wall->SetExposure(11);
    wall->SetGrossArea(150);
    wall->SetAmtToPlenum(15);
    testing::SetConstruction(wall->BldgMatl(), 0.1, 0.6f);
    auto door = wall->Door().Add();
    door->SetQuantity(1);
    door->SetGrossArea(21);
    door->SetSolidUvalue(0.4f);
    auto pane = door->Window().Add();
    pane->SetExposure(11);
    pane->SetHeight(2);
    pane->SetWidth(1.5f);
    pane->SetQuantity(1);
    pane->SetUvalue(0.9f);
    pane->SetOverallShadeCo(0.9f);

    auto wide = wall->Window().Add();
    wide->SetExposure(11);
    wide->SetHeight(4);
    wide->SetWidth(6);
    wide->SetQuantity(1);
    wide->SetUvalue(0.5f);
    wide->SetOverallShadeCo(0.6f);
    CSLExtShade& s = wide->Shade();
    s.SetOvhgHeight(2);
    s.SetOvhgExt(30);
    s.SetOvhgRHExt(12);
    s.SetLHFinExt(18);
    s.SetLHFinSep(-3);
    s.SetRHFinExt(6);
    s.SetRHFinSep(10);
    s.SetRHFinHeight(12);
    s.SetRevealDepth(4);

    auto tilted = wall->Window().Add();
    tilted->SetExposure(10);
    tilted->SetHeight(3);
    tilted->SetWidth(3);
    tilted->SetQuantity(1);
    tilted->SetUvalue(0.5f);
    tilted->SetOverallShadeCo(0.6f);
    tilted->SetSlope(60);
    tilted->SetInternalShadeType(2);
    tilted->Shade().SetOvhgExt(12);
    tilted->Shade().SetRevealDepth(2);

    auto tall = wall->Window().Add();
    tall->SetExposure(16);
    tall->SetHeight(7);
    tall->SetWidth(2.5f);
    tall->SetQuantity(3);
    tall->SetUvalue(0.5f);
    tall->SetOverallShadeCo(0.6f);
    tall->Shade().SetOvhgExt(40);
    tall->Shade().SetOvhgHeight(1);

    auto entry = o.space.Door().Add();
    entry->SetQuantity(2);
    entry->SetGrossArea(20);
    entry->SetSolidUvalue(0.3f);

    auto overGarage = o.space.Floor().Add();
    overGarage->SetFloorType(m44::FloorType::AboveUnconditioned);
    overGarage->SetArea(100);
    overGarage->SetFloorUvalue(0.2f);
    overGarage->SetMinAmb(10);
    overGarage->SetMaxAmb(90);
    overGarage->SetMinTemp(50);
    overGarage->SetMaxTemp(80);
    auto basement = o.space.Floor().Add();
    basement->SetFloorType(m44::FloorType::SlabBelowGrade);
    basement->SetArea(300);
    basement->SetPerimeter(70);
    basement->SetFloorUvalue(0.5f);
    basement->SetWallUvalue(0.3f);
    basement->SetWallInsulRvalue(5);
    basement->SetSoilConductivity(0.9f);
    basement->SetInsulDepth(2);
    basement->SetWallDepth(6);

    auto task = o.space.Light().Add();
    task->SetLightingType(2);
    task->SetMaxWattage(200);
    task->SetSchedule(50);
}

struct Totals {
    double sensible = 0, latent = 0, plenum = 0, absSensible = 0, lightingKW = 0;
};

// Two years after the warm-up, so that the histories carried across the year's end count too.
Totals RunTwoYears(bool otherElements) {
    static const std::vector<CSLWeather> weather = testing::MakeWeatherYear();
    testing::TypicalOffice office;
    if (otherElements) AddOtherElements(office);
    Totals t;
    for (int i = 0; i < kWarmUpHours + 2 * kYearHours; ++i) {
        const int h = i < kWarmUpHours ? i : (i - kWarmUpHours) % kYearHours;
        office.SetSchedules(h);
        EXPECT_TRUE(office.space.CalculateOneHour(testing::OfficeOccupied(h),
                                                  weather[static_cast<std::size_t>(h)]));
        if (i < kWarmUpHours) continue;
        t.sensible += office.space.SpaceSensibleLoad();
        t.latent += office.space.SpaceLatentLoad();
        t.plenum += office.space.PlenumLoad();
        t.absSensible += std::fabs(office.space.SpaceSensibleLoad());
        t.lightingKW += office.space.LightingkW();
    }
    return t;
}

void ExpectRelative(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

TEST(YearTotalsTest, TypicalOfficeTotalsStayTheSame) {
    const Totals t = RunTwoYears(false);
    ExpectRelative(t.sensible, -11702199.363616943, "sensible");
    ExpectRelative(t.latent, 19525736.275756836, "latent");
    ExpectRelative(t.plenum, 610723.15228271484, "plenum");
    ExpectRelative(t.absSensible, 113205951.21456909, "|sensible|");
    ExpectRelative(t.lightingKW, 3187.8001037612557, "lighting kW");
}

TEST(YearTotalsTest, OfficeWithEveryElementKindTotalsStayTheSame) {
    const Totals t = RunTwoYears(true);
    ExpectRelative(t.sensible, -25958049.278259277, "sensible");
    ExpectRelative(t.latent, 19525736.275756836, "latent");
    ExpectRelative(t.plenum, -8792.0520305633545, "plenum");
    ExpectRelative(t.absSensible, 176236121.5055542, "|sensible|");
    ExpectRelative(t.lightingKW, 4939.8001778125763, "lighting kW");
}

}  // namespace
}  // namespace m44::spaceload
