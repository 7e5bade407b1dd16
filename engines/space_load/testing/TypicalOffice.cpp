// Builds the typical office and its weather year from the weather engine's clear-sky model.
#include "engines/space_load/testing/TypicalOffice.h"

#include <cmath>

#include "engines/space_load/CSLBldgMaterial.h"
#include "engines/space_load/CSLElectric.h"
#include "engines/space_load/CSLFloor.h"
#include "engines/space_load/CSLInfil.h"
#include "engines/space_load/CSLLight.h"
#include "engines/space_load/CSLPartition.h"
#include "engines/space_load/CSLPeople.h"
#include "engines/space_load/CSLRoof.h"
#include "engines/space_load/CSLWall.h"
#include "engines/space_load/CSLWindow.h"
#include "platform/weather/Calendar.h"
#include "platform/weather/ClearSky.h"
#include "platform/weather/ExposureSolar.h"
#include "platform/weather/SolarGeometry.h"

namespace m44::spaceload::testing {

namespace {

constexpr double kTwoPi = 6.283185307179586;

float SyntheticHumidity(int hourOfYear) {
    const double day = hourOfYear / 24.0;
    return static_cast<float>(0.009 - 0.005 * std::cos(kTwoPi * (day - 20.0) / 365.0));
}

}  // namespace

float SyntheticDryBulb(int hourOfYear) {
    const double day = hourOfYear / 24.0;
    const int hour = hourOfYear % 24;
    const double daily = 52.0 - 32.0 * std::cos(kTwoPi * (day - 20.0) / 365.0);
    return static_cast<float>(daily + 11.0 * std::cos(kTwoPi * (hour - 15) / 24.0));
}

std::vector<CSLWeather> MakeWeatherYear() {
    std::vector<CSLWeather> year(kYearHours);
    const weather::SolarSite site(40.0, 90.0, 90.0);
    weather::HourSolar solar;
    for (int dayOfYear = 1; dayOfYear <= 365; ++dayOfYear) {
        int month = 1, dayOfMonth = 1;
        weather::SplitDayOfYear(dayOfYear, month, dayOfMonth);
        const weather::SolarDay day = weather::SolarDayForDayOfYear(dayOfYear);
        const weather::ClearSkyConstants k = weather::ClearSkyConstantsForMonth(month);
        for (int hour = 0; hour < 24; ++hour) {
            const int h = (dayOfYear - 1) * 24 + hour;
            CSLWeather& w = year[static_cast<std::size_t>(h)];
            const weather::SolarPosition sun = site.At(day, hour + 0.5);
            const double dn = weather::ClearSkyDirectNormal(k, sun.sinAltitude, 1.0);
            const double dh = weather::ClearSkyDiffuseHorizontal(k, dn);
            weather::ComputeExposureSolar(sun, dn, dh, 0.2, solar);
            w.SetAltAngle(static_cast<float>(sun.altitude));
            w.SetAziAngle(static_cast<float>(sun.azimuth));
            w.SetIdn(static_cast<float>(dn));
            w.SetGrdReflect(0.2f);
            w.SetDB(SyntheticDryBulb(h));
            w.SetSH(SyntheticHumidity(h));
            for (std::int16_t e = 1; e <= CSLWeather::kExposures; ++e) {
                w.SetSBeamTrn(e, solar.beamTransmitted[e - 1]);
                w.SetSBeamAbs(e, solar.beamAbsorbed[e - 1]);
                w.SetIDiff(e, solar.diffuse[e - 1]);
                w.SetItot(e, solar.total[e - 1]);
            }
        }
    }
    return year;
}

void SetConstruction(CSLBldgMaterial& m, double u, float absorptivity) {
    // d series of a medium-weight assembly; the b coefficients carry sum(b) = U sum(d).
    const double d[4] = {1.0, -1.4, 0.6, -0.05};
    const double shares[4] = {0.02, 0.38, 0.45, 0.15};
    const double sumB = u * (d[0] + d[1] + d[2] + d[3]);
    m.SetCoeffUBound(4);
    for (int i = 0; i < 4; ++i) {
        m.SetBTrans(static_cast<std::int16_t>(i + 1), static_cast<float>(sumB * shares[i]));
        m.SetDTrans(static_cast<std::int16_t>(i + 1), static_cast<float>(d[i]));
    }
    m.SetCTrans(static_cast<float>(sumB));
    m.SetOutsideSurfaceResistance(0.333f);
    m.SetAbsorptivity(absorptivity);
}

TypicalOffice::TypicalOffice() {
    space.SetBuildingWt(70);
    space.SetTSpace(75);
    space.SetRhoCp(1.08f);
    space.SetRhoHfg(4746.6f);

    const struct {
        std::int16_t exposure;
        float length;  // ft
    } sides[] = {{1, 30}, {5, 20}, {9, 30}, {13, 20}};
    for (const auto& side : sides) {
        auto wall = space.Wall().Add();
        wall->SetExposure(side.exposure);
        wall->SetGrossArea(side.length * 12);
        SetConstruction(wall->BldgMatl(), 0.08, 0.75f);
        auto win = wall->Window().Add();
        win->SetExposure(side.exposure);
        win->SetHeight(5);
        win->SetWidth(4);
        win->SetQuantity(2);
        win->SetUvalue(0.55f);
        win->SetOverallShadeCo(0.7f);
        win->SetInternalShadeType(side.exposure == 13 ? 1 : 0);
        CSLExtShade& shade = win->Shade();
        shade.SetOvhgHeight(6);
        shade.SetOvhgExt(24);
        shade.SetOvhgLHExt(6);
        shade.SetOvhgRHExt(6);
        shade.SetLHFinExt(12);
        shade.SetLHFinSep(6);
        shade.SetLHFinHeight(6);
        shade.SetRHFinExt(12);
        shade.SetRHFinSep(6);
        shade.SetRHFinHeight(6);
        shade.SetRevealDepth(3);
    }

    auto roof = space.Roof().Add();
    roof->SetExposure(17);
    roof->SetGrossArea(600);
    roof->SetAmtToPlenum(30);
    SetConstruction(roof->BldgMatl(), 0.05, 0.8f);

    auto slab = space.Floor().Add();
    slab->SetFloorType(m44::FloorType::SlabOnGrade);
    slab->SetArea(600);
    slab->SetPerimeter(100);
    slab->SetFloorUvalue(1.0f);
    slab->SetEdgeInsulRvalue(5);
    slab->SetSoilConductivity(0.8f);

    auto part = space.Partition().Add();
    part->SetArea(120);
    part->SetUvalue(0.3f);
    part->SetMinAmb(0);
    part->SetMaxAmb(100);
    part->SetMinTemp(45);
    part->SetMaxTemp(90);

    people = space.People().Add();
    people->SetMaxPeople(4);
    people->SetSensibleHeat(250);
    people->SetLatentHeat(200);

    lights = space.Light().Add();
    lights->SetLightingType(1);
    lights->SetFixtureType(2);
    lights->SetPlenumUsed(true);
    lights->SetAmtToPlenum(20);
    lights->SetMaxWattage(600);

    equipment = space.Electric().Add();
    equipment->SetEquipWatts(450);

    auto infil = space.Infil().Add();
    infil->SetCFM(30);
    infil->SetInfiltrationAtAllTimes(false);
}

void TypicalOffice::SetSchedules(int hourOfYear) {
    const bool occupied = OfficeOccupied(hourOfYear);
    people->SetSchedule(occupied ? 90.0f : 0.0f);
    lights->SetSchedule(occupied ? 90.0f : 5.0f);
    equipment->SetSchedule(occupied ? 80.0f : 20.0f);
}

}  // namespace m44::spaceload::testing
