// A small office project for the tests that run the program's calculations on a fresh
// installation: the design weather of a city of its city database, the office's schedules
// and constructions, one office space behind a glazed wall and the VAV system serving it,
// saved as the editors save them, and the common data simulation control gives a design run.
// Header only: the tests that include it link the design-load engine themselves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/AppState.h"
#include "app/testing/MainFixture.h"
#include "engines/design_load/CDLCommonData.h"
#include "engines/design_load/testing/EquipmentSpace.h"
#include "platform/db/Engine.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/CityDatabase.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::qzt::testing {

// The design weather of the city `cityId` of the installation's city database for every
// month, as the weather editor takes it. With `keepCityMonths` the city's own monthly rows
// stand; without, the months are worked again from its annual design values. A failure is
// fatal to the caller's helper: wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void TakeCityDesignWeather(const DataFilePaths& paths, long cityId, bool keepCityMonths) {
    auto cities = db::OpenDatabase(paths.g_szCityWeatherDb);
    items::WeatherData w;
    w.SetDatabase(db::OpenDatabase(paths.g_szIndexDb));
    w.SetDesignDataFileName(paths.g_szDesignWeatherFile);
    ASSERT_TRUE(w.Load(items::WeatherData::kDesign, 48));
    ASSERT_TRUE(items::ApplyCityToWeather(*cities, cityId, w));
    w.SetFirstDesignMonth(1);
    w.SetLastDesignMonth(12);
    if (keepCityMonths)
        w.RecalcDesignTemperatures();
    else
        w.RecalcMonthlyTemperatures();
    w.RecalcDesignSolar();
    ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
}

// A site's design weather as the weather editor takes it: the site, its barometric pressure
// (psia) and summer and winter design values (F); the months 1 to 12 worked from them.
struct DesignSite {
    std::string city;
    float latitude, longitudeWest, meridianWest, elevation, pressure;
    float summerDB, summerWB, dailyRange, winterDB, winterWB;
};
inline void FillDesignWeather(items::WeatherData& w, const DesignSite& s) {
    w.SetCityName(s.city);
    w.SetLatitude(s.latitude);
    w.SetLongitude(s.longitudeWest);
    w.SetTimeZone(s.meridianWest);
    w.SetElevation(s.elevation);
    w.SetBarometricPressure(s.pressure);
    w.SetSummerDesignDB(s.summerDB);
    w.SetSummerCoincidentWB(s.summerWB);
    w.SetSummerDailyRange(s.dailyRange);
    w.SetWinterDesignDB(s.winterDB);
    w.SetWinterCoincidentWB(s.winterWB);
    w.SetFirstDesignMonth(1);
    w.SetLastDesignMonth(12);
    w.RecalcMonthlyTemperatures();
    w.RecalcDesignSolar();
}

// The common data as simulation control fills it for a design run of the open project.
inline std::shared_ptr<designload::CDLCommonData> DesignRunCommon(AppState& state) {
    const DataFilePaths& p = state.paths;
    auto c = std::make_shared<designload::CDLCommonData>();
    c->SetIndexDBName(p.g_szIndexDb);
    c->SetDesWthFileName(p.g_szDesignWeatherFile);
    c->SetSpaceFileName(p.g_szSpaceFile);
    c->SetScheduleFileName(p.g_szScheduleFile);
    c->SetShadeFileName(p.g_szShadeFile);
    c->SetDoorFileName(p.g_szDoorFile);
    c->SetWallFileName(p.g_szWallFile);
    c->SetWindowFileName(p.g_szWindowFile);
    c->SetRoofFileName(p.g_szRoofFile);
    c->SetWorkPath(std::filesystem::path(p.g_szIndexDb).parent_path().string());
    c->SetDesLoadFilePrefix(state.PDS().Pdsg() + "D");
    c->SetForPeakHour(true);
    return c;
}

// What an office space is built from: its 8:00 to 18:00 schedule, the thermostat of those
// hours, a default wall and a 5 x 4 ft window of U 0.55 and shade coefficient 0.6.
struct OfficeItems {
    std::int16_t office = 0, thermostat = 0, wall = 0, window = 0;
};

inline OfficeItems MakeOfficeItems(AppState& state) {
    OfficeItems i;
    i.office = MakeSavedItem<items::ScheduleData>(state, 8, [](items::ScheduleData& s) {
        s.SetName("Office");
        s.SetScheduleType(ScheduleKind::Fractional);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 100 : 0);
    });
    i.thermostat = MakeSavedItem<items::ScheduleData>(state, 8, [](items::ScheduleData& s) {
        s.SetName("Office thermostat");
        s.SetScheduleType(ScheduleKind::FanThermostat);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 1 : 0);
    });
    i.wall =
        MakeSavedItem<items::WallData>(state, 9, [](items::WallData& w) { w.SetName("Wall"); });
    i.window = MakeSavedItem<items::WindowData>(state, 11, [](items::WindowData& w) {
        w.SetName("Window");
        w.SetHeight(5.0f);
        w.SetWidth(4.0f);
        w.SetOverallUValue(0.55f);
        w.SetOverallShadeCoefficient(0.6f);
    });
    return i;
}

// A 150 ft2 office of 9 ft ceilings and 70 lb/ft2 whose one wall of 135 ft2 faces
// `exposure` with two of the windows: one person per 150 ft2, 1.5 W/ft2 of lights and 1.0
// W/ft2 of equipment on the office schedule; with `infiltration`, 0.3 air changes an hour.
inline std::int16_t MakeOfficeSpace(AppState& state, const OfficeItems& i, const std::string& name,
                                    int exposure, bool infiltration) {
    return MakeSavedItem<items::SpaceData>(state, 3, [&](items::SpaceData& s) {
        s.SetName(name);
        s.SetFloorArea(150.0f);
        s.SetAvgCeilingHeight(9.0f);
        s.SetBuildingWeight(70.0f);
        s.WallExposure(1).SetExposure(exposure);
        s.WallExposure(1).SetGrossArea(135.0f);
        s.WallExposure(1).SetWallType(i.wall);
        s.WallExposure(1).SetWindowType(i.window, 1);
        s.WallExposure(1).SetWindowQuantity(2, 1);
        s.People().SetOccupancyUnits(m44::OccupancySpec::FloorAreaPerPerson);
        s.People().SetOccupancy(150.0f);
        s.People().SetSchedule(i.office);
        s.Lighting().SetOverheadUnits(m44::PowerSpec::WattsPerFloorArea);
        s.Lighting().SetOverheadWattage(1.5f);
        s.Lighting().SetOverheadSchedule(i.office);
        s.Lighting().SetTaskSchedule(i.office);
        s.Equipment().SetEquipmentUnits(m44::PowerSpec::WattsPerFloorArea);
        s.Equipment().SetEquipmentWattage(1.0f);
        s.Equipment().SetEquipmentSchedule(i.office);
        s.Equipment().SetMiscSensibleSchedule(i.office);
        s.Equipment().SetMiscLatentSchedule(i.office);
        if (infiltration) {
            s.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::AirChangesPerHour);
            s.Infiltration().SetCoolingValue(0.3f);
            s.Infiltration().SetHeatingUnits(m44::InfiltrationSpec::AirChangesPerHour);
            s.Infiltration().SetHeatingValue(0.3f);
        }
    });
}

// A space whose only load is `wattsPerSqft` of equipment on the schedule `schedule`: 10 ft
// ceilings, `weight` lb/ft2, no people, lights or infiltration, `oaCfm` of outdoor air.
inline std::int16_t MakeEquipmentSpace(AppState& state, const std::string& name, float area,
                                       float wattsPerSqft, std::int16_t schedule,
                                       float weight = 70.0f, float oaCfm = 0.0f) {
    return MakeSavedItem<items::SpaceData>(state, 3, [&](items::SpaceData& s) {
        ::m44::designload::testing::MakeEquipmentOnly(s, name, area, wattsPerSqft, schedule,
                                                      weight);
        if (oaCfm > 0.0f) s.Ventilation().SetOAReq1Units(KindFromStored<OaRequirementSpec>(1));
        s.Ventilation().SetOAReq1(oaCfm);
        s.Ventilation().SetOAReq2(0.0f);
    });
}

// A one-zone VAV system with reheat boxes serving the space once, on the office thermostat.
inline std::int16_t MakeOfficeVav(AppState& state, const OfficeItems& i, const std::string& name,
                                  std::int16_t space) {
    return MakeSavedItem<items::AirSystemData>(state, 4, [&](items::AirSystemData& a) {
        a.SetName(name);
        a.General().SetSystemType(SystemType::VAV);
        a.General().SetNumberOfZones(1);
        a.ZoneComponents().SetThermostatSchedule(i.thermostat);
        a.Zone(1).SetSpaceCount(1);
        a.Zone(1).SetSpaceIndex(space, 1);
        a.Zone(1).SetSpaceMultiplier(1, 1);
        a.Zone(1).SetTerminalType(SupplyTerminal::VAVBoxReheat);
        a.Zone(1).SetHasReheatCoil(true);
    });
}

// A plant of `type` serving `system` alone: one unit of `equipment`, with `tower` when it is
// not 0, and 48 gpm primary and secondary pumps at the heads an engineer enters (a pump with
// a flow and no head is refused by the run checks); its index.
inline std::int16_t MakeServingPlant(AppState& state, const std::string& name, long type,
                                     long system, std::int16_t equipment, std::int16_t tower) {
    return MakeSavedItem<items::PlantObject>(state, 5, [&](items::PlantObject& p) {
        p.SetName(name);
        p.General().SetPlantType(KindFromStored<PlantType>(type));
        p.Systems().SetCount(1);
        p.Systems().SetSystemIndex(static_cast<std::int16_t>(system), 1);
        p.Systems().SetMultiplier(1, 1);
        p.Data().SetUnitCount(1);
        p.Data().SetEquipmentIndex(equipment, 1);
        if (tower != 0) p.Data().SetTowerIndex(tower, 1);
        p.Data().SetPrimaryPumpFlow(48.0f, 1);
        p.Data().SetSecondaryPumpFlow(48.0f);
        p.Data().SetPrimaryPumpHead(40.0f, 1);
        p.Data().SetSecondaryPumpHead(60.0f);
    });
}

// The meters' rates of an office building: electricity on a complex rate (0.12 a unit of
// energy, 25 a month) and gas (0.9 a unit of energy).
struct OfficeRates {
    std::int16_t electric = 0;
    std::int16_t gas = 0;
};
inline OfficeRates MakeOfficeRates(AppState& state) {
    OfficeRates r;
    r.electric = MakeSavedItem<items::RateData>(state, 17, [](items::RateData& e) {
        e.SetName("Electric");
        e.SetRateType(m44::RateType::Complex);
        e.SetEnergyChargeUsed(true, 1);
        e.SetEnergyPrice(0.12, 1);
        e.SetCustomerCharge(25.0f);
    });
    r.gas = MakeSavedItem<items::RateData>(state, 18, [](items::RateData& g) {
        g.SetName("Gas");
        g.SetEnergyChargeUsed(true, 1);
        g.SetEnergyPrice(0.9, 1);
    });
    return r;
}

// The office building: `system` once, the plants that are not 0 in their order, and the
// office rates (electricity on meter 1, gas on meter 3); its index.
inline std::int16_t MakeOfficeBuilding(AppState& state, long system,
                                       const std::vector<std::int16_t>& plants) {
    const OfficeRates rates = MakeOfficeRates(state);
    return MakeSavedItem<items::BuildingObject>(state, 6, [&](items::BuildingObject& b) {
        b.SetName("Office");
        b.Data().SetSystemIndex(static_cast<std::int16_t>(system), 1);
        b.Data().SetSystemMultiplier(1, 1);
        int k = 0;
        for (const auto p : plants)
            if (p) b.Data().SetPlantIndex(p, ++k);
        b.Data().SetMeterRate(rates.electric, 1);
        b.Data().SetMeterRate(rates.gas, 3);
    });
}

}  // namespace m44::qzt::testing
