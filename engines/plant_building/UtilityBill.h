// Monthly utility bills of one meter under a utility rate: seasons, time-of-day periods,
// standard and compound block energy charges, demand charges with their clauses, customer and
// minimum charges and taxes, as utility tariffs state them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace m44::items {
class RateData;
class ScheduleData;
}  // namespace m44::items

namespace m44::calc {

// The calendar of the 8760 hours of the simulated year.
struct YearCalendar {
    static constexpr int kHours = 8760;
    std::array<std::int8_t, kHours> month{};       // 1..12
    std::array<std::int8_t, kHours> dayOfMonth{};  // 1..31
    std::array<std::int8_t, kHours> hour{};        // hour of the day 0..23
    std::array<std::int8_t, kHours> dayType{};     // 1 Monday .. 7 Sunday, 8 holiday
    std::array<int, 13> daysInMonth{};             // [1..12]
};
// janFirstDay: 1 January's weekday, 0 or 7 Sunday, 1 Monday .. 6 Saturday; holidays by day of
// the year 1..365 (an empty span: none).
YearCalendar MakeYearCalendar(int janFirstDay, std::span<const bool> holidays = {});

// One month's bill of one meter; consumption in the rate's billing units, demands in billing
// units per hour, money in the rate's currency. Period 1..4 the time-of-day periods (Peak,
// Mid-Peak, Normal Peak, Off-Peak), 5 the whole month.
struct MonthBill {
    double energyCharge = 0.0, demandCharge = 0.0, customerCharge = 0.0, taxes = 0.0;
    double total = 0.0, consumption = 0.0;
    std::array<double, 6> periodConsumption{};  // [1..5]
    // Billed demand [1..5]: 0 for a period on which the rate bills no demand (no demand charge
    // and no compound energy blocks), as for every period of a simple rate.
    std::array<double, 6> periodDemand{};
    std::array<double, 6> periodMaxDemand{};                   // metered maximum [1..5]
    std::array<int, 6> maxDemandDay{};                         // day of month, 0 none
    std::array<int, 6> maxDemandHour{-1, -1, -1, -1, -1, -1};  // hour of day, -1 none
};

// The bills of a year. `hourly` is the meter's use of each hour of the year in site units
// (kWh, or kBtu of fuel or remote energy); divided by the rate's EnergyConversion (the site
// energy of one billing unit) it is in billing units. `tod` is the rate's time-of-day schedule
// (needed when the rate schedules by time of day). powerFactor: the building's, percent. Raises a
// clear error for a rate whose charges name a time-of-day period its schedule never gives, or a
// power factor of 0.
std::array<MonthBill, 13> ComputeBills(const items::RateData& rate, const items::ScheduleData* tod,
                                       std::span<const double> hourly, const YearCalendar& cal,
                                       double powerFactor);

}  // namespace m44::calc
