// Calendar facts: the simulated 365-day year, real Gregorian dates, daylight-saving rules.
#include "platform/weather/Calendar.h"

#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"

namespace m44::weather {

namespace {

// Days of a common year before the first of each month.
constexpr int kDaysBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

[[noreturn]] void Invalid(const std::string& what, const char* source) {
    Raise(errInvalidProcCall, what, source);
}

void CheckMonth(int month, const char* source) {
    if (month < 1 || month > 12)
        Invalid("Month " + std::to_string(month) + " is not 1 to 12", source);
}

void CheckDate(int month, int day, const char* source) {
    CheckMonth(month, source);
    if (day < 1 || day > kMonthLengths[month - 1])
        Invalid("Day " + std::to_string(day) + " is not a day of month " + std::to_string(month),
                source);
}

}  // namespace

int DaysInMonth(int month) {
    CheckMonth(month, "DaysInMonth");
    return kMonthLengths[month - 1];
}

bool IsValidDate(int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= kMonthLengths[month - 1];
}

int DayOfYear(int month, int day) {
    CheckDate(month, day, "DayOfYear");
    return kDaysBefore[month - 1] + day;
}

void SplitDayOfYear(int dayOfYear, int& month, int& day) {
    if (dayOfYear < 1 || dayOfYear > kDaysInYear)
        Invalid("Day of year " + std::to_string(dayOfYear) + " is not 1 to 365", "SplitDayOfYear");
    int m = 1;
    while (dayOfYear > kDaysBefore[m]) ++m;
    month = m;
    day = dayOfYear - kDaysBefore[m - 1];
}

int DayOfWeek(int month, int day, int janFirstWeekday) {
    if (janFirstWeekday < 0 || janFirstWeekday > 6)
        Invalid("Weekday " + std::to_string(janFirstWeekday) + " is not 0 to 6", "DayOfWeek");
    return (janFirstWeekday + DayOfYear(month, day) - 1) % 7;
}

int HourOfYear(int month, int day, bool lastHour) {
    const int d = DayOfYear(month, day);
    return lastHour ? 24 * d : 24 * (d - 1) + 1;
}

void DateOfHour(int hourOfYear, int& month, int& day) {
    if (hourOfYear < 1 || hourOfYear > kHoursInYear)
        Invalid("Hour of year " + std::to_string(hourOfYear) + " is not 1 to 8760", "DateOfHour");
    SplitDayOfYear((hourOfYear - 1) / 24 + 1, month, day);
}

int DaysInPeriod(int startMonth, int startDay, int endMonth, int endDay) {
    const int s = DayOfYear(startMonth, startDay);
    int e = DayOfYear(endMonth, endDay);
    if (e < s) e += kDaysInYear;
    return e - s + 1;
}

int DaysInMonthOfYear(int year, int month) {
    CheckMonth(month, "DaysInMonth");
    return month == 2 && IsLeapYear(year) ? 29 : kMonthLengths[month - 1];
}

int DayOfYearOfDate(int year, int month, int day) {
    CheckMonth(month, "DayOfYear");
    if (day < 1 || day > DaysInMonthOfYear(year, month))
        Invalid("Day " + std::to_string(day) + " is not a day of month " + std::to_string(month),
                "DayOfYear");
    return kDaysBefore[month - 1] + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

int WeekdayOfDate(int year, int month, int day) {
    DayOfYearOfDate(year, month, day);  // validates
    // Days from the civil epoch 0000-03-01 (proleptic Gregorian), counted in 400-year eras.
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;  // March = 0
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe;  // 0000-03-01 was a Wednesday
    long w = (days + 3) % 7;
    if (w < 0) w += 7;
    return static_cast<int>(w);
}

MonthDay NthWeekdayOfMonth(int year, int month, int weekday, int n) {
    if (weekday < 0 || weekday > 6)
        Invalid("Weekday " + std::to_string(weekday) + " is not 0 to 6", "NthWeekdayOfMonth");
    const int length = DaysInMonthOfYear(year, month);
    if (n == -1) {
        const int lastWeekday = WeekdayOfDate(year, month, length);
        return {month, length - (lastWeekday - weekday + 7) % 7};
    }
    if (n < 1 || n > 5)
        Invalid("Occurrence " + std::to_string(n) + " is not 1 to 5", "NthWeekdayOfMonth");
    const int firstWeekday = WeekdayOfDate(year, month, 1);
    const int day = 1 + (weekday - firstWeekday + 7) % 7 + 7 * (n - 1);
    if (day > length)
        Invalid("Month " + std::to_string(month) + " has no such weekday", "NthWeekdayOfMonth");
    return {month, day};
}

DaylightSavingPeriod UsDaylightSaving(int year) {
    if (year >= 2007) return {NthWeekdayOfMonth(year, 3, 0, 2), NthWeekdayOfMonth(year, 11, 0, 1)};
    if (year >= 1987) return {NthWeekdayOfMonth(year, 4, 0, 1), NthWeekdayOfMonth(year, 10, 0, -1)};
    Invalid("No uniform daylight-saving rule before 1987", "UsDaylightSaving");
}

DaylightSavingPeriod EuDaylightSaving(int year) {
    if (year < 1996) Invalid("No uniform daylight-saving rule before 1996", "EuDaylightSaving");
    return {NthWeekdayOfMonth(year, 3, 0, -1), NthWeekdayOfMonth(year, 10, 0, -1)};
}

bool InDaylightSaving(int dayOfYear, const DaylightSavingPeriod& period) {
    if (dayOfYear < 1 || dayOfYear > kDaysInYear)
        Invalid("Day of year " + std::to_string(dayOfYear) + " is not 1 to 365",
                "InDaylightSaving");
    // A February 29 in a stored period is taken as February 28 of the simulated year.
    auto day = [](const MonthDay& md) {
        const int d = md.month == 2 && md.day == 29 ? 28 : md.day;
        return DayOfYear(md.month, d);
    };
    const int b = day(period.begin);
    const int e = day(period.end);
    if (b <= e) return dayOfYear >= b && dayOfYear < e;
    return dayOfYear >= b || dayOfYear < e;
}

}  // namespace m44::weather
