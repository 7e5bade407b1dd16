// The classic Date: serial days since 1899-12-30 with the time as the day's fraction,
// and the date functions of the classic runtime (English names and order of parts).
#pragma once

#include <string>
#include <string_view>

namespace m44 {

// Serial 0 is 1899-12-30 00:00; 1.5 is 1899-12-31 12:00. Before serial 0 the whole part
// counts days back and the fraction is still the time of day forward (-1.25 is
// 1899-12-29 06:00), as the classic Date stores it. Valid dates run from 0100-01-01
// (serial -657434) to 9999-12-31.
struct Date {
    double Serial = 0;

    friend bool operator==(Date a, Date b) { return a.Serial == b.Serial; }
    friend auto operator<=>(Date a, Date b) { return a.Serial <=> b.Serial; }
};

enum VbDayOfWeek : int {
    vbUseSystemDayOfWeek = 0,  // taken as Sunday, the English calendar's first day
    vbSunday = 1,
    vbMonday = 2,
    vbTuesday = 3,
    vbWednesday = 4,
    vbThursday = 5,
    vbFriday = 6,
    vbSaturday = 7,
};

// The parts of a date, the time rounded to the whole second (as the classic runtime
// shows it; 23:59:59.6 belongs to the next day).
struct DateParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0;
    int DayOfWeek = 7;  // 1 Sunday .. 7 Saturday
    int DayOfYear = 364;
    long DayNumber = 0;    // whole days since 1899-12-30 (negative before it)
    long SecondOfDay = 0;  // 0 .. 86399
};
// A serial far outside the valid dates (or NaN) raises 6.
DateParts SplitDate(Date d);

// Local date and time, to the second; today at midnight; seconds since midnight.
Date Now();
Date Today();
double Timer();

// Month and day overflow carry over (month 13 is January of the next year, day 0 the
// last day of the month before); years 0..29 mean 2000..2029 and 30..99 mean
// 1930..1999. A result outside the valid dates raises 5.
Date DateSerial(int year, int month, int day);
// A time of day as a fraction of a day; out-of-range parts carry over.
Date TimeSerial(int hour, int minute, int second);
// A date and a time of day together (the classic `DateSerial(..) + TimeSerial(..)` for
// dates on or after 1899-12-30, and the correct combination before it).
Date DateTimeOf(Date day, Date timeOfDay);

int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
// 1..7, counted from `firstDayOfWeek`: with vbSunday, Sunday is 1 and Saturday 7.
int Weekday(Date d, int firstDayOfWeek = vbSunday);

// Intervals: "yyyy" years, "q" quarters, "m" months, "y"/"d"/"w" days, "ww" weeks,
// "h" hours, "n" minutes, "s" seconds (any letter case). An unknown interval raises 5.
// DateAdd adds whole intervals (a fraction is dropped); adding months keeps the day
// when the month has it, else takes the month's last day (Jan 31 + 1 month = Feb 28
// or 29). A result outside the valid dates raises 5.
Date DateAdd(std::string_view interval, double number, Date d);
// The number of interval boundaries crossed from d1 to d2 (negative when d2 is
// earlier): DateDiff("yyyy", Dec 31, Jan 1 of the next year) is 1. "w" counts whole
// weeks of days, "ww" the first days of the week crossed.
long DateDiff(std::string_view interval, Date d1, Date d2, int firstDayOfWeek = vbSunday);

// Text to date: "yyyy-mm-dd", "m/d/yyyy" (or "yy"), each optionally followed by a time
// "h:mm[:ss]" with optional "AM"/"PM"; or a time alone. Other text raises 13.
Date CDate(std::string_view text);
bool IsDate(std::string_view text);
// A serial to a date; outside the valid dates (or NaN) raises 6.
Date CDate(double serial);

// Days of each month of a common year (February 28), January first.
inline constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Gregorian: every fourth year, but not the centuries that 400 does not divide.
bool IsLeapYear(long year);

// English month names, January first, in full and in three letters.
inline constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
inline constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// English month and weekday names ("January"/"Jan", "Sunday"/"Sun"); out of range
// raises 5. The weekday is counted from `firstDayOfWeek`.
std::string MonthName(int month, bool abbreviate = false);
std::string WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = vbSunday);

}  // namespace m44
