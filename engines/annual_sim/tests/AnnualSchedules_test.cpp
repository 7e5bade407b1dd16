// The schedules of the annual run: each internal load and the thermostat follow their own
// schedule hour by hour through the year, by month, day type and the weather's holidays, as a
// calendar of its own computes them; and the zone temperature statistics keep the counts of
// the hours when the run fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <vector>

#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "platform/db/Engine.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/runtime/Error.h"

namespace m44::annualsim::testing {
namespace {

constexpr std::int16_t kJan1 = 3;  // Wednesday
// Holidays: New Year's Day, a Saturday (day 46 when 1 January is a Wednesday), mid-year and
// Christmas.
const std::set<int> kHolidays = {1, 46, 185, 359};

// The hour's month, day type (1 Monday .. 7 Sunday, 8 holiday) and hour of day (0..23) of
// hour `h` of a year whose 1 January falls on weekday kJan1 (0 Sunday), from the civil
// calendar.
struct CivilHour {
    int month, dayType, hour;
};
CivilHour Civil(int h) {
    using namespace std::chrono;
    int year = 2001;
    while (year_month_day{std::chrono::year(year) / January / 1}.year().is_leap() ||
           weekday{sys_days{std::chrono::year(year) / January / 1}}.c_encoding() !=
               static_cast<unsigned>(kJan1))
        ++year;
    const int dayOfYear = (h - 1) / 24 + 1;
    const sys_days day = sys_days{std::chrono::year(year) / January / 1} + days{dayOfYear - 1};
    const int month = static_cast<int>(unsigned{year_month_day{day}.month()});
    const int dayType =
        kHolidays.count(dayOfYear) ? 8 : static_cast<int>(weekday{day}.iso_encoding());
    return {month, dayType, (h - 1) % 24};
}

// A schedule of `type` whose eight profiles differ in every hour and whose months and day
// types use them in a pattern of its own (`seed`): every hour's value is worth checking.
items::ScheduleData Varying(int seed, std::int16_t type) {
    items::ScheduleData s;
    s.New();
    s.SetName("Varying " + std::to_string(seed));
    s.SetScheduleType(KindFromStored<ScheduleKind>(type));
    for (int p = 1; p <= items::ScheduleData::kProfiles; ++p)
        for (int h = 0; h < 24; ++h) {
            // A fan or thermostat profile is on for 3 hours a profile number, each a number
            // of hours of its own.
            const int v =
                type == 1 ? ((h + seed) % 24 < 3 * p ? 1 : 0) : (seed * 7 + p * 13 + h * 5) % 101;
            s.SetHourlyValue(p, h, static_cast<std::int16_t>(v));
        }
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d < items::ScheduleData::kDayTypes; ++d)
            s.SetAssignment(m, d, static_cast<std::int16_t>(1 + (m * 3 + d * 5 + seed) % 8));
    return s;
}

// The value of schedule `s` in hour `h` of the year.
double ValueAt(const items::ScheduleData& s, int h) {
    const CivilHour c = Civil(h);
    return s.HourlyValue(s.Assignment(c.month, c.dayType), c.hour);
}

struct ScheduledYear : AnnualFixture {
    ScheduledYear() {
        project.ConstantSimulationWeather(70.0f, 0.008f, kJan1);
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(project.Common()->IndexDBName()));
        w.SetSimDataFileName(project.SimWeatherFile());
        w.SetSimHourlyFileName(project.HourlyWeatherFile());
        if (!w.Load(items::WeatherData::kSimulation, items::WeatherData::kSimHourlyPart))
            throw std::runtime_error("simulation weather not loaded");
        for (int d : kHolidays) w.SetIsHoliday(true, d);
        if (!w.Save(items::WeatherData::kSimulation))
            throw std::runtime_error("simulation weather not saved");
    }
    std::int16_t Add(items::ScheduleData s) { return project.Add(s); }
    // A space whose only loads are its lights, equipment and people, each on its schedule
    // (none where the wattage or count is 0).
    std::int16_t Space(const std::string& name, float overheadW, std::int16_t overhead, float taskW,
                       std::int16_t task, float equipW, std::int16_t equip, float people,
                       std::int16_t peopleSchedule) {
        items::SpaceData s;
        s.New();
        s.SetName(name);
        s.SetFloorArea(1000.0f);
        s.SetAvgCeilingHeight(10.0f);
        s.SetBuildingWeight(70.0f);
        s.Infiltration().SetCoolingValue(0.0f);
        s.Infiltration().SetHeatingValue(0.0f);
        s.Lighting().SetOverheadUnits(m44::PowerSpec::Watts);
        s.Lighting().SetBallastMultiplier(1.0f);
        s.Lighting().SetOverheadWattage(overheadW);
        s.Lighting().SetOverheadSchedule(overhead);
        s.Lighting().SetTaskUnits(m44::PowerSpec::Watts);
        s.Lighting().SetTaskWattage(taskW);
        s.Lighting().SetTaskSchedule(task);
        s.Equipment().SetEquipmentUnits(m44::PowerSpec::Watts);
        s.Equipment().SetEquipmentWattage(equipW);
        s.Equipment().SetEquipmentSchedule(equip);
        s.People().SetOccupancyUnits(m44::OccupancySpec::People);
        s.People().SetOccupancy(people);
        s.People().SetSchedule(peopleSchedule);
        return project.Add(s);
    }
};

TEST(AnnualSchedules, EachInternalLoadFollowsItsOwnScheduleThroughTheYear) {
    ScheduledYear f;
    std::vector<items::ScheduleData> s;
    std::vector<std::int16_t> at;
    for (int seed = 1; seed <= 5; ++seed) {
        s.push_back(Varying(seed, 0));
        at.push_back(f.Add(s.back()));
    }
    // Zone 1: overhead lights, task lights, equipment and people on four schedules; zone 2
    // equipment alone on a fifth, so that the second space's equipment is not read from the
    // schedule the first space's holds.
    const std::int16_t first =
        f.Space("Four schedules", 1000.0f, at[0], 300.0f, at[1], 2000.0f, at[2], 10.0f, at[3]);
    const std::int16_t second =
        f.Space("Equipment", 0.0f, at[0], 0.0f, at[1], 50.0f, at[4], 0.0f, at[3]);
    auto system = f.project.VavSystem(2, [&](int z) { return z == 1 ? first : second; });
    f.project.SizeForSimulation(*system, 500.0f, 1000.0f);
    ASSERT_TRUE(system->General().SetOutputFlags());
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    int misses = 0;
    for (int h = 1; h <= CAirSysAnnual::kHours && misses < 5; ++h) {
        const double lights = (1000.0 * ValueAt(s[0], h) + 300.0 * ValueAt(s[1], h)) / 1e5;
        const double equipment = (2000.0 * ValueAt(s[2], h) + 50.0 * ValueAt(s[4], h)) / 1e5;
        const double people = 10.0 * ValueAt(s[3], h) / 100.0;
        const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-5 * b + 1e-6; };
        const bool ok = near(calc->LightingKW(h), lights) &&
                        near(calc->EquipmentKW(h), equipment) && near(calc->Occupants(h), people);
        if (!ok) ++misses;
        EXPECT_TRUE(ok) << "hour " << h << ": lights " << calc->LightingKW(h) << " for " << lights
                        << ", equipment " << calc->EquipmentKW(h) << " for " << equipment
                        << ", people " << calc->Occupants(h) << " for " << people;
    }
}

TEST(AnnualSchedules, TheZonesAreOccupiedInTheHoursTheirThermostatGives) {
    ScheduledYear f;
    const items::ScheduleData thermostat = Varying(3, 1);
    const auto full = f.project.ConstantSchedule(100, 0);
    const std::int16_t space = f.Space("Lights", 1000.0f, full, 0.0f, full, 0.0f, full, 0.0f, full);
    auto system = f.project.VavSystem(2, [&](int) { return space; });
    f.project.SizeForSimulation(*system, 500.0f, 1000.0f);
    system->ZoneComponents().SetThermostatSchedule(f.Add(thermostat));
    ASSERT_TRUE(system->General().SetOutputFlags());
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    int occupied = 0;
    for (int h = 1; h <= CAirSysAnnual::kHours; ++h) occupied += ValueAt(thermostat, h) != 0.0;
    ASSERT_GT(occupied, 2000);
    ASSERT_LT(occupied, 6760);
    for (int z = 1; z <= 2; ++z) {
        const items::ZoneTempStatistics& t = system->ZoneTemps(z);
        int counted = 0;
        for (int b = 1; b <= 5; ++b) counted += t.OccHoursInBand(b);
        EXPECT_EQ(counted, occupied) << "zone " << z;
        // Both kinds of hour took their extremes from the zone's temperatures.
        EXPECT_GE(t.OccMaxTemp(), t.OccMinTemp()) << "zone " << z;
        EXPECT_GE(t.UnoccMaxTemp(), t.UnoccMinTemp()) << "zone " << z;
        for (float v : {t.OccMaxTemp(), t.OccMinTemp(), t.UnoccMaxTemp(), t.UnoccMinTemp()})
            EXPECT_TRUE(v > 0.0f && v < 150.0f) << "zone " << z << ": " << v;
    }
}

TEST(AnnualSchedules, ABandThatWouldPassTheMostHoursFailsTheRunAndKeepsWhatWasCounted) {
    // A band count beyond the field's range is refused as the field refuses it, and the
    // statistics keep what the hours before counted.
    ScheduledYear f;
    const auto full = f.project.ConstantSchedule(100, 0);
    const std::int16_t space = f.Space("Lights", 1000.0f, full, 0.0f, full, 0.0f, full, 0.0f, full);
    auto system = f.project.VavSystem(1, [&](int) { return space; });
    f.project.SizeForSimulation(*system, 500.0f, 1000.0f);
    system->ZoneComponents().SetThermostatSchedule(f.project.ConstantSchedule(1, 1));
    ASSERT_TRUE(system->General().SetOutputFlags());
    using Stats = items::ZoneTempStatistics;
    const double most = Stats::TheSchema().Field(Stats::fOccHoursInBand).maxValue;
    const auto start = static_cast<std::int16_t>(most - 10.0);
    for (int b = 1; b <= 5; ++b) system->ZoneTemps(1).SetOccHoursInBand(start, b);
    ErrObject refused;
    try {
        Stats s;
        s.SetOccHoursInBand(static_cast<std::int16_t>(most + 1.0), 1);
    } catch (const RuntimeError& e) {
        refused.Set(e);
    }
    ASSERT_NE(refused.Number, 0);
    auto calc = f.Make(system);
    EXPECT_FALSE(calc->Calculate());
    ASSERT_EQ(f.errors.size(), 1u) << f.errors.back().Description;
    EXPECT_EQ(f.errors[0].Method, "AssignHourlyZoneTemps()");
    EXPECT_EQ(f.errors[0].Number, refused.Number);
    EXPECT_EQ(f.errors[0].Description, refused.Description);
    const Stats& t = system->ZoneTemps(1);
    int fullBands = 0, counted = 0;
    for (int b = 1; b <= 5; ++b) {
        fullBands += t.OccHoursInBand(b) == static_cast<int>(most);
        counted += t.OccHoursInBand(b) - start;
    }
    EXPECT_EQ(fullBands, 1);
    // Every occupied hour before the refused one was counted, each in one band.
    EXPECT_GE(counted, 10);
    EXPECT_LE(counted, 50);
    EXPECT_GT(t.OccMaxTemp(), 0.0f);
    EXPECT_LT(t.OccMinTemp(), 150.0f);
}

}  // namespace
}  // namespace m44::annualsim::testing
