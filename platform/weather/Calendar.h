// Calendar facts: the simulated 365-day year, real Gregorian dates, daylight-saving rules.
#pragma once

#include "platform/runtime/DateTime.h"

namespace m44::weather {

// ---- The simulated year: 365 days (February has 28), 8760 hours; hour 1 is the first hour
// of January 1 and day d covers hours 24(d - 1) + 1 to 24d. Invalid arguments raise the
// runtime's "invalid procedure call" error.

inline constexpr int kDaysInYear = 365;
inline constexpr int kHoursInYear = 8760;

int DaysInMonth(int month);            // 1..12
bool IsValidDate(int month, int day);  // a date of the simulated year
int DayOfYear(int month, int day);     // 1..365
void SplitDayOfYear(int dayOfYear, int& month, int& day);
// Weekday 0 (Sunday) .. 6 (Saturday) of a date in a year whose January 1 falls on
// `janFirstWeekday` (0..6).
int DayOfWeek(int month, int day, int janFirstWeekday);
// First (lastHour false) or last hour of the year (1..8760) of a date.
int HourOfYear(int month, int day, bool lastHour);
void DateOfHour(int hourOfYear, int& month, int& day);
// Days from the start date to the end date, both included; a period whose end comes before
// its start runs over the year's end (December 30 to January 2 is 4 days).
int DaysInPeriod(int startMonth, int startDay, int endMonth, int endDay);

// ---- Gregorian calendar years (leap years: the runtime's IsLeapYear).

int DaysInMonthOfYear(int year, int month);
int DayOfYearOfDate(int year, int month, int day);  // 1..366
int WeekdayOfDate(int year, int month, int day);    // 0 Sunday .. 6 Saturday

struct MonthDay {
    int month = 0;
    int day = 0;
    friend bool operator==(const MonthDay&, const MonthDay&) = default;
};

// The n-th (1..5) `weekday` (0 Sunday..6 Saturday) of a month; n = -1 gives the last one.
MonthDay NthWeekdayOfMonth(int year, int month, int weekday, int n);

// Daylight-saving period of a year: the clocks go forward on `begin` and back on `end`.
struct DaylightSavingPeriod {
    MonthDay begin;
    MonthDay end;
};

// United States and Canada: from 2007 the second Sunday of March to the first Sunday of
// November; 1987-2006 the first Sunday of April to the last Sunday of October. Earlier years
// followed rules with wartime and energy-crisis exceptions and raise the invalid-call error.
DaylightSavingPeriod UsDaylightSaving(int year);
// European Union (from 1996): last Sunday of March to last Sunday of October.
DaylightSavingPeriod EuDaylightSaving(int year);

// Whether day `dayOfYear` (1..365) of the simulated year keeps daylight time: from the begin
// date up to the day before the end date. A period whose begin comes after its end (southern
// hemisphere) runs over the year's end.
bool InDaylightSaving(int dayOfYear, const DaylightSavingPeriod& period);

}  // namespace m44::weather
