// The annual run: air-cooled DX energy by hand from the documented curves, unmet-load and zone
// statistics over the year, the progress protocol, cancellation, missing items and the
// calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "engines/plant_building/AcceptedRanges.h"
#include "engines/plant_building/CoolingTower.h"
#include "engines/plant_building/PerformanceCurves.h"
#include "engines/plant_building/WaterLoop.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::annualsim::testing {
namespace {

// The one-space system at a constant 95 F of dry air, its cooling by a packaged air-cooled
// DX unit of `capacity` MBH and 4 kW at the 95 F rating.
struct DXYear : AnnualFixture {
    std::shared_ptr<items::AirSystemData> system;
    // `steady`: a room whose only load is equipment in every hour, so that every hour of the
    // year asks the same of the unit; otherwise a room with a sunlit wall.
    explicit DXYear(float capacity, bool steady = false) {
        project.ConstantSimulationWeather(95.0f, 0.0f);
        const auto space = steady ? project.EquipmentSpace("Room", 1000.0f, 3.0f, 0, 0)
                                  : project.WallOnlySpace(400.0f, 10.0f, 2000.0f, 1000.0f, 50.0f);
        system = project.SingleZoneCav(space, 2000.0f, 100.0f, 2.0f, 74.0f);
        system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        auto& cc = system->CoolingCoil();
        cc.SetSource(CoolingSource::AirCooledDX);
        cc.SetGrossCapacity(capacity);
        cc.SetCompressorPower(4.0f);
        cc.SetDesignOAT(95.0f);
        ChooseOutputs(*system, {1, 111, 201});
    }
};

TEST(AnnualDX, CompressorEnergyEqualsTheCurvesByHand) {
    DXYear f(50.0f);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate());
    // Dry air enters the coil with a wet bulb below the curves' range, which they hold at
    // its edge, 12.78 C; the outdoor air is at the 35 C rating.
    const double cap = calc::kDXCoolCapFT(12.78, 35.0) / calc::kDXCoolCapFT(19.4444, 35.0);
    const double eir = calc::kDXCoolEIRFT(12.78, 35.0) / calc::kDXCoolEIRFT(19.4444, 35.0);
    double hand = 0.0, model = 0.0;
    for (int h = 1; h <= 8760; ++h) {
        const double load = f.system->OutputItem(1).Value(h);  // MBH
        const double plr = load / (50.0 * cap);
        hand += 4.0 * cap * eir * plr / (1.0 - 0.25 * (1.0 - plr));
        model += f.system->OutputItem(201).Value(h);
    }
    EXPECT_NEAR(model / hand, 1.0, 1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 111), AnnualFixture::YearSum(*f.system, 1),
                1e-3 * AnnualFixture::YearSum(*f.system, 1));
}

TEST(AnnualStatistics, AUnitNeverShortCountsEveryHourOnceAndZoneBandsAddUp) {
    DXYear f(100.0f);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate());
    const auto& u = f.system->UnmetLoads();
    EXPECT_TRUE(u.EquipmentUsed(3));
    EXPECT_EQ(u.EquipmentName(3), "Air-Cooled DX");
    double year = 0.0;
    for (int m = 1; m <= 12; ++m) {
        const int at = items::UnmetLoadStatistics::At(3, m);
        year += u.HoursSufficient(at);
        EXPECT_EQ(u.HoursShort0To5(at) + u.HoursShort5To10(at) + u.HoursShortOver10(at), 0.0f);
    }
    EXPECT_EQ(u.HoursSufficient(items::UnmetLoadStatistics::At(3, 1)), 744.0f);
    EXPECT_EQ(year, 8760.0);
    const auto& z = f.system->ZoneTemps(1);
    int occupied = 0;
    for (int b = 1; b <= 5; ++b) occupied += z.OccHoursInBand(b);
    EXPECT_EQ(occupied, 8760);  // the thermostat schedule is occupied in every hour
    EXPECT_FLOAT_EQ(z.UnoccMaxTemp(), -999.0f);
    EXPECT_FLOAT_EQ(z.OccCoolingLimit(), 75.1f);
}

TEST(AnnualStatistics, AnUndersizedUnitCountsItsShortHours) {
    DXYear f(20.0f);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate());
    const auto& u = f.system->UnmetLoads();
    double over10 = 0.0;
    for (int m = 1; m <= 12; ++m)
        over10 += u.HoursShortOver10(items::UnmetLoadStatistics::At(3, m));
    EXPECT_EQ(over10, 8760.0);
}

TEST(AnnualStatistics, AUnitJustShortCountsEveryLoadedHourInItsBand) {
    // The year's hourly loads of a room with equipment alone, found with a unit far too large;
    // then a unit whose capacity at the year's conditions is 1 % below the mean load. Its
    // zone floats above the set point, so that each hour asks of it the load that brings the
    // zone back (the room's stored heat besides the steady load): 1 % short of the steady
    // load is up to 10 % short of that. The unit gives the air its capacity in every hour it
    // is short, and the coil load reports what it gave, never more, to the held supply's
    // settling: 0.02 F at 2,000 cfm (0.043 MBH) where the zone answers its supply smoothly,
    // within a hundredth of the capacity where it does not. An hour whose coil load is below
    // the capacity by more is one the unit met. The unit's counters hold each hour once: the hours
    // it met as sufficient, the others short, most of them by 5 to 10 %. The zone floats by a few
    // degrees only, so that the coil's dry air keeps its wet bulb below the curves' range and
    // the capacity holds.
    DXYear big(100.0f, true);
    auto first = big.Make(big.system);
    ASSERT_TRUE(first->Calculate());
    double mean = 0.0;
    for (int h = 1; h <= 8760; ++h) mean += big.system->OutputItem(1).Value(h);
    mean /= 8760.0;
    ASSERT_GT(mean, 1.0);
    const double ratio = calc::kDXCoolCapFT(12.78, 35.0) / calc::kDXCoolCapFT(19.4444, 35.0);
    // 0.5 % short: with the zone's dead-band hours given the air the held unit delivers (not
    // the dead-band rule's colder deck), a unit 1 % short is more than 10 % short most hours.
    const float rated = static_cast<float>(0.995 * mean / ratio);
    DXYear f(rated, true);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate());
    const double capacity = rated * ratio;
    const double kSettle = 0.01 * capacity;  // MBH
    double met = 0.0, atCapacity = 0.0;
    for (int h = 1; h <= 8760; ++h) {
        const double l = f.system->OutputItem(1).Value(h);
        EXPECT_LE(l, capacity + kSettle) << "hour " << h << ": more than the unit's capacity";
        (l < capacity - kSettle ? met : atCapacity) += 1.0;
    }
    EXPECT_GT(atCapacity, 8000.0) << "the unit is short in nearly every hour";
    const auto& u = f.system->UnmetLoads();
    double counted[4] = {};
    for (int m = 1; m <= 12; ++m) {
        const int at = items::UnmetLoadStatistics::At(3, m);
        counted[0] += u.HoursSufficient(at);
        counted[1] += u.HoursShort0To5(at);
        counted[2] += u.HoursShort5To10(at);
        counted[3] += u.HoursShortOver10(at);
    }
    EXPECT_GT(counted[2], 1000.0) << "most hours are 5 to 10 % short";
    EXPECT_NEAR(counted[0], met, 2.0);
    EXPECT_NEAR(counted[1] + counted[2] + counted[3], atCapacity, 2.0);
    EXPECT_EQ(counted[0] + counted[1] + counted[2] + counted[3], 8760.0);
}

TEST(AnnualOutputs, HumidifierWaterInPoundsPerHour) {
    // 1 gpm: 1 x 62.3 lb/ft3 x 60 min / 7.48 gal/ft3 = 499.7326 lb/h, rounded once to Single.
    EXPECT_EQ(WaterLbPerHour(1.0f), static_cast<float>(3738.0 / 7.48));
    EXPECT_NEAR(WaterLbPerHour(1.0f), 499.7326, 5e-5);
    EXPECT_EQ(WaterLbPerHour(0.0f), 0.0f);
}

TEST(AnnualFailures, ClosedHeatPumpLoopWithoutItsBoiler) {
    // Two water-source heat pumps of 30 and 40 MBH with 3 and 4 kW compressors on a closed
    // loop; the tower's fan is 0.05 kW per ton of rejected heat; the boiler item is missing.
    AnnualFixture f;
    f.project.ConstantSimulationWeather(95.0f, 0.0f);
    const auto space = f.project.PerimeterOffice("Office", 9);
    auto system = f.project.VavSystem(2, [&](int) { return space; });
    system->General().SetSystemType(SystemType::WaterSourceHeatPump);
    system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    for (int z = 1; z <= 2; ++z) {
        system->Zone(z).SetTermCoolingGrossCapacity(z == 1 ? 30.0f : 40.0f);
        system->Zone(z).SetTermCoolingCompressorPower(z == 1 ? 3.0f : 4.0f);
    }
    items::TowerData tower;
    tower.SetDatabase(f.project.Db());
    tower.SetDataFile(f.project.TowerFile());
    ASSERT_TRUE(tower.Load(f.project.Tower(2)));
    tower.SetFanPowerUnits(TowerFanPowerUnits::KilowattsPerTon);
    tower.SetFanPower(0.05f);
    ASSERT_TRUE(tower.Save());
    auto& misc = system->MiscComponents();
    misc.SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
    misc.SetCoolingTowerIndex(tower.Index());
    misc.SetAuxBoilerIndex(99);
    auto calc = f.Make(system);
    EXPECT_FALSE(calc->Calculate());
    ASSERT_FALSE(f.errors.empty());
    EXPECT_EQ(f.errors[0].Description, "Unable to load boiler data.");
    EXPECT_EQ(f.errors[0].Number, 0);
    EXPECT_EQ(f.errors[0].Method, "DXEquipSetup()");
    EXPECT_EQ(f.errors[0].Library, "QZT42ASA");
    // What was set before the boiler stays: the tower's fan, ((7 x 3.412121 + 70) / 12) x 0.05.
    ASSERT_NE(calc->WSHP(), nullptr);
    EXPECT_NEAR(calc->WSHP()->Tower().FanPower(), 0.39119, 5e-6);
}

// A loop of water-source heat pumps (one unit of 2.4 or 4 tons, 1 kW a ton) on its tower
// through a year of 95 F: every condenser water flow the run accepts simulates the year, the
// flows at both ends of the accepted band (which the tower editor's limits, held by the run,
// bound too) and the editor's minimum where the band holds it.
TEST(AnnualLoop, EveryAcceptedTowerFlowRunsTheYear) {
    const items::PlantEditorLimit& field =
        items::PlantLimitFor(items::PlantLimitPart::Tower, "uncFlowRate");
    int years = 0;
    for (const double tons : {2.4, 4.0}) {
        std::vector<double> flows = {std::max(calc::LoopTowerFlow::Lowest(tons), field.min),
                                     std::min(calc::LoopTowerFlow::Highest(tons), field.max)};
        if (calc::LoopTowerFlow::Accepts(field.min, tons)) flows.push_back(field.min);
        for (const double gpm : flows) {
            SCOPED_TRACE(::testing::Message() << tons << " tons, " << gpm << " gpm");
            AnnualFixture f;
            f.project.ConstantSimulationWeather(95.0f, 0.0f);
            // Equipment of 3 W/ft2 in every hour: about nine tenths of the unit's capacity.
            const auto space =
                f.project.EquipmentSpace("Room", static_cast<float>(tons) * 850.0f, 3.0f, 0, 0);
            auto system = f.project.VavSystem(1, [&](int) { return space; });
            system->General().SetSystemType(SystemType::WaterSourceHeatPump);
            system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
            f.project.SizeForSimulation(*system, static_cast<float>(tons) * 400.0f,
                                        static_cast<float>(tons) * 400.0f);
            system->Zone(1).SetTermCoolingGrossCapacity(static_cast<float>(12.0 * tons));
            system->Zone(1).SetTermCoolingCompressorPower(static_cast<float>(tons));
            system->Zone(1).SetTermHeatingGrossCapacity(static_cast<float>(12.0 * tons));
            system->Zone(1).SetTermHeatingCompressorPower(static_cast<float>(tons));
            items::TowerData tower;
            tower.SetDatabase(f.project.Db());
            tower.SetDataFile(f.project.TowerFile());
            ASSERT_TRUE(tower.Load(f.project.Tower(2)));
            tower.SetCondenserWaterFlow(static_cast<float>(gpm));
            ASSERT_TRUE(tower.Save());
            auto& misc = system->MiscComponents();
            misc.SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
            misc.SetCoolingTowerIndex(tower.Index());
            misc.SetAuxBoilerIndex(f.project.Boiler());
            auto calc = f.Make(system);
            EXPECT_TRUE(calc->Calculate());
            for (const auto& e : f.errors) ADD_FAILURE() << e.Method << ": " << e.Description;
            ASSERT_NE(calc->WSHP(), nullptr);
            EXPECT_LE(calc->WSHP()->LoopTemperature(), 150.0);
            ++years;
        }
    }
    EXPECT_EQ(years, 3 + 2);  // the item's 5 gpm lies in the band of 2.4 tons only
}

// A year of ventilation by the zones' CO2 in every system type: people come and go with the
// office's thermostat, the dampers opening each morning after a night with the fans off, and
// every hour of the year runs.
TEST(AnnualVentilation, EveryTypeRunsAYearOfCO2Ventilation) {
    for (const SystemType type : KindMembers<SystemType>::members) {
        SCOPED_TRACE("type " + std::to_string(ToStored(type)));
        AnnualFixture f;
        f.project.ConstantSimulationWeather(80.0f, 0.010f);
        const auto space = f.project.WallOnlySpace(400.0f, 10.0f, 2000.0f, 1000.0f, 50.0f);
        auto system = f.project.System(type, {{space}});
        f.project.SizeForSimulation(*system, 1000.0f, 1000.0f);
        system->Ventilation().SetAirflowControl(VentilationControl::CO2Sensor);
        auto calc = f.Make(system);
        EXPECT_TRUE(calc->Calculate());
        for (const auto& e : f.errors) ADD_FAILURE() << e.Method << ": " << e.Description;
    }
}

TEST(AnnualProgress, TasksItemsAndSteps) {
    DXYear f(100.0f);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate());
    std::vector<std::string> expect = {"%EDefault System", "%C1", "%D2", "%F1", "%H12", "%J0"};
    // The system's name is its general part's.
    expect[0] = "%E" + f.system->Name();
    for (int i = 0; i < 12; ++i) expect.push_back("%L");
    for (const char* s : {"%F2", "%H12", "%J0"}) expect.push_back(s);
    for (int i = 0; i < 12; ++i) expect.push_back("%L");
    EXPECT_EQ(f.sink.messages, expect);
}

TEST(AnnualProgress, AStopAtAYieldCancelsTheRun) {
    DXYear f(100.0f);
    auto calc = f.Make(f.system);
    int yields = 0;
    calc->SetYieldHook([&] {
        if (++yields == 3) calc->StopCalculations();
    });
    EXPECT_FALSE(calc->Calculate());
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0].Description, "Calculations cancelled.");
    EXPECT_EQ(f.errors[0].Number, 0);
    EXPECT_EQ(f.errors[0].Method, "Calculate()");
    EXPECT_EQ(f.errors[0].Library, "QZT42ASA");
}

TEST(AnnualFailures, MissingItemsGiveTheirMessages) {
    const struct {
        const char* what;
        const char* message;
        const char* method;
    } cases[] = {
        {"space", "Unable to load space data.", "AnnualSpaceLoads()"},
        {"thermostat", "Unable to load thermostat schedule.", "AnnualSpaceLoads()"},
        {"tower", "Unable to load cooling tower data.", "DXEquipSetup()"},
        {"towermethod", "Cooling tower model not supported.", "DXEquipSetup()"},
        {"looptower", "Unable to load cooling tower data.", "DXEquipSetup()"},
        {"weather", "Unable to load simulation weather data.", "Calculate()"},
    };
    for (const auto& c : cases) {
        DXYear f(100.0f);
        const std::string what = c.what;
        if (what == "space") f.system->Zone(1).SetSpaceIndex(99, 1);
        if (what == "thermostat") f.system->ZoneComponents().SetThermostatSchedule(99);
        if (what == "tower" || what == "towermethod") {
            f.system->CoolingCoil().SetSource(CoolingSource::WaterCooledDX);
            f.system->MiscComponents().SetCoolingTowerIndex(what == "tower" ? 99
                                                                            : f.project.Tower(1));
        }
        if (what == "looptower") {
            // Water-source heat pumps on a loop whose tower is missing.
            f.system->General().SetSystemType(SystemType::WaterSourceHeatPump);
            f.system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
            f.system->MiscComponents().SetCoolingTowerIndex(99);
        }
        if (what == "weather") std::filesystem::remove(f.project.HourlyWeatherFile());
        auto calc = f.Make(f.system);
        EXPECT_FALSE(calc->Calculate()) << what;
        // The run stops at the first failure: nothing is calculated with the missing data.
        ASSERT_EQ(f.errors.size(), 1u) << what << ": " << f.errors.back().Description;
        EXPECT_EQ(f.errors[0].Description, c.message) << what;
        EXPECT_EQ(f.errors[0].Method, c.method) << what;
        EXPECT_EQ(f.errors[0].Number, 0) << what;
    }
}

TEST(AnnualCalendar, DayTypesAndMonthsAgreeWithTheCivilCalendar) {
    using namespace std::chrono;
    for (int J = 0; J <= 6; ++J) {
        // A non-leap year whose 1 January falls on weekday J (0 Sunday).
        int year = 2001;
        while (year_month_day{std::chrono::year(year) / January / 1}.year().is_leap() ||
               weekday{sys_days{std::chrono::year(year) / January / 1}}.c_encoding() !=
                   static_cast<unsigned>(J))
            ++year;
        const sys_days jan1{std::chrono::year(year) / January / 1};
        for (int h : {1, 24, 25, 744, 745, 1416, 4000, 8737, 8760, 8761, 8832}) {
            HourCalendar c;
            CAirSysAnnual::SetDayMonthHour(h, J, c);
            const int y = h > 8760 ? h - 8760 : h;
            const sys_days day = jan1 + days{(y - 1) / 24};
            const unsigned iso = weekday{day}.iso_encoding();  // 1 Monday .. 7 Sunday
            EXPECT_EQ(c.dayType, static_cast<int>(iso)) << J << " " << h;
            EXPECT_EQ(c.month, static_cast<int>(unsigned{year_month_day{day}.month()})) << h;
            EXPECT_EQ(c.hour, (y - 1) % 24 + 1);
            EXPECT_EQ(c.hourOfYear, y);
        }
    }
    std::int16_t t = 3;
    CAirSysAnnual::SetHoliday(true, t);
    EXPECT_EQ(t, 8);
}

}  // namespace
}  // namespace m44::annualsim::testing
