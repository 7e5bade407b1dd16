// The classic Date and its functions: calendar arithmetic on serial days.
#include "platform/runtime/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44 {
namespace {

constexpr long kUnixEpochSerial = 25569;  // 1970-01-01
constexpr long kMinDay = -657434;         // 0100-01-01
constexpr long kMaxDay = 2958465;         // 9999-12-31
constexpr long kSecondsPerDay = 86400;

// Days since 1899-12-30 of a proleptic Gregorian date (months 1..12 only).
long DayNumberOf(long y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kUnixEpochSerial;
}

void CivilOf(long dayNumber, int& year, int& month, int& day) {
    long z = dayNumber - kUnixEpochSerial + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DaysInMonth(long y, int m) { return m == 2 && IsLeapYear(y) ? 29 : kMonthLengths[m - 1]; }

// A day number and a time of day (fraction 0..1) to the classic serial.
double SerialOf(long dayNumber, double fraction) {
    return dayNumber >= 0 ? static_cast<double>(dayNumber) + fraction
                          : static_cast<double>(dayNumber) - fraction;
}

// Whole seconds since 1899-12-30 00:00 on a straight time line.
long long LinearSeconds(Date d) {
    const double whole = std::trunc(d.Serial);
    const long long secs = std::llround(std::fabs(d.Serial - whole) * kSecondsPerDay);
    return static_cast<long long>(whole) * kSecondsPerDay + secs;
}

Date FromLinearSeconds(long long s) {
    long long day = s / kSecondsPerDay;
    long long sec = s % kSecondsPerDay;
    if (sec < 0) {
        sec += kSecondsPerDay;
        --day;
    }
    return Date{SerialOf(static_cast<long>(day), static_cast<double>(sec) / kSecondsPerDay)};
}

void RequireValidDay(long long day, long error) {
    if (day < kMinDay || day > kMaxDay) Raise(error);
}

int NormalizeYear(int y) {
    if (y >= 0 && y <= 29) return 2000 + y;
    if (y >= 30 && y <= 99) return 1900 + y;
    return y;
}

enum class Interval { Year, Quarter, Month, Day, Weekday, Week, Hour, Minute, Second };

Interval ParseInterval(std::string_view s) {
    const std::string k = LCase(s);
    if (k == "yyyy") return Interval::Year;
    if (k == "q") return Interval::Quarter;
    if (k == "m") return Interval::Month;
    if (k == "y" || k == "d") return Interval::Day;
    if (k == "w") return Interval::Weekday;
    if (k == "ww") return Interval::Week;
    if (k == "h") return Interval::Hour;
    if (k == "n") return Interval::Minute;
    if (k == "s") return Interval::Second;
    Raise(errInvalidProcCall);
}

Date AddMonths(Date d, long months) {
    const DateParts p = SplitDate(d);
    const long total = static_cast<long>(p.Year) * 12 + (p.Month - 1) + months;
    long y = total / 12;
    long m = total % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    if (y < 100 || y > 9999) Raise(errInvalidProcCall);
    const int day = std::min(p.Day, DaysInMonth(y, static_cast<int>(m + 1)));
    const long dn = DayNumberOf(y, static_cast<int>(m + 1), day);
    return Date{SerialOf(dn, static_cast<double>(p.SecondOfDay) / kSecondsPerDay)};
}

// ---- text to date ----

struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    void SkipBlanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool Eat(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Reads 1..maxDigits digits; -1 when there is none.
    long Number(int maxDigits, int* count = nullptr) {
        long v = 0;
        int n = 0;
        while (i < s.size() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i++] - '0');
            ++n;
        }
        if (count) *count = n;
        return n ? v : -1;
    }
    bool AtEnd() const { return i >= s.size(); }
};

[[noreturn]] void Mismatch() { Raise(errTypeMismatch); }

// "h:mm[:ss] [AM|PM]" with the hour already read.
long ReadTime(Cursor& c, long hour) {
    int digits = 0;
    const long minute = c.Number(2, &digits);
    if (minute < 0 || digits != 2) Mismatch();
    long second = 0;
    if (c.Eat(':')) {
        second = c.Number(2, &digits);
        if (second < 0 || digits != 2) Mismatch();
    }
    c.SkipBlanks();
    if (!c.AtEnd()) {
        const std::string rest = UCase(c.s.substr(c.i));
        bool pm;
        if (rest == "AM" || rest == "A") {
            pm = false;
        } else if (rest == "PM" || rest == "P") {
            pm = true;
        } else {
            Mismatch();
        }
        if (hour < 1 || hour > 12) Mismatch();
        hour = hour % 12 + (pm ? 12 : 0);
        c.i = c.s.size();
    }
    if (hour > 23 || minute > 59 || second > 59) Mismatch();
    return hour * 3600 + minute * 60 + second;
}

}  // namespace

DateParts SplitDate(Date d) {
    if (!(std::fabs(d.Serial) < 1e8)) Raise(errOverflow);  // far beyond any valid date
    DateParts p;
    const double whole = std::trunc(d.Serial);
    long day = static_cast<long>(whole);
    long secs = static_cast<long>(std::lround(std::fabs(d.Serial - whole) * kSecondsPerDay));
    if (secs >= kSecondsPerDay) {
        secs -= kSecondsPerDay;
        ++day;
    }
    p.DayNumber = day;
    p.SecondOfDay = secs;
    CivilOf(day, p.Year, p.Month, p.Day);
    p.Hour = static_cast<int>(secs / 3600);
    p.Minute = static_cast<int>(secs / 60 % 60);
    p.Second = static_cast<int>(secs % 60);
    long w = (day + 6) % 7;  // day 0, 1899-12-30, was a Saturday
    if (w < 0) w += 7;
    p.DayOfWeek = static_cast<int>(w) + 1;
    p.DayOfYear = static_cast<int>(day - DayNumberOf(p.Year, 1, 1) + 1);
    return p;
}

Date Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const long dn = DayNumberOf(tm.tm_year + 1900L, tm.tm_mon + 1, tm.tm_mday);
    const long secs = tm.tm_hour * 3600L + tm.tm_min * 60L + tm.tm_sec;
    return Date{SerialOf(dn, static_cast<double>(secs) / kSecondsPerDay)};
}

Date Today() { return Date{std::trunc(Now().Serial)}; }

double Timer() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const double sub =
        duration<double>(now - system_clock::from_time_t(t)).count();  // 0 <= sub < 1
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + sub;
}

Date DateSerial(int year, int month, int day) {
    long y = NormalizeYear(year);
    long m0 = static_cast<long>(month) - 1;
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 = ((m0 % 12) + 12) % 12;
    const long long dn =
        static_cast<long long>(DayNumberOf(y, static_cast<int>(m0 + 1), 1)) + day - 1;
    RequireValidDay(dn, errInvalidProcCall);
    return Date{static_cast<double>(dn)};
}

Date TimeSerial(int hour, int minute, int second) {
    const long long s = hour * 3600LL + minute * 60LL + second;
    return FromLinearSeconds(s);
}

Date DateTimeOf(Date day, Date timeOfDay) {
    const long dn = static_cast<long>(std::trunc(day.Serial));
    const double frac = std::fabs(timeOfDay.Serial - std::trunc(timeOfDay.Serial));
    return Date{SerialOf(dn, frac)};
}

int Year(Date d) { return SplitDate(d).Year; }
int Month(Date d) { return SplitDate(d).Month; }
int Day(Date d) { return SplitDate(d).Day; }
int Hour(Date d) { return SplitDate(d).Hour; }
int Minute(Date d) { return SplitDate(d).Minute; }
int Second(Date d) { return SplitDate(d).Second; }

int Weekday(Date d, int firstDayOfWeek) {
    if (firstDayOfWeek == vbUseSystemDayOfWeek) firstDayOfWeek = vbSunday;
    if (firstDayOfWeek < vbSunday || firstDayOfWeek > vbSaturday) Raise(errInvalidProcCall);
    return (SplitDate(d).DayOfWeek - firstDayOfWeek + 7) % 7 + 1;
}

Date DateAdd(std::string_view interval, double number, Date d) {
    const Interval iv = ParseInterval(interval);
    if (!std::isfinite(number) || std::fabs(number) > 1e9) Raise(errInvalidProcCall);
    // A start outside the calendar is the overflow error, as for Year or Format, before its
    // serial is turned into seconds.
    if (!(std::fabs(d.Serial) < 1e8)) Raise(errOverflow);
    RequireValidDay(static_cast<long long>(std::trunc(d.Serial)), errOverflow);
    const long n = static_cast<long>(std::trunc(number));
    Date r;
    switch (iv) {
        case Interval::Year:
            r = AddMonths(d, n * 12);
            break;
        case Interval::Quarter:
            r = AddMonths(d, n * 3);
            break;
        case Interval::Month:
            r = AddMonths(d, n);
            break;
        case Interval::Day:
        case Interval::Weekday:
            r = FromLinearSeconds(LinearSeconds(d) + n * kSecondsPerDay);
            break;
        case Interval::Week:
            r = FromLinearSeconds(LinearSeconds(d) + n * 7LL * kSecondsPerDay);
            break;
        case Interval::Hour:
            r = FromLinearSeconds(LinearSeconds(d) + n * 3600LL);
            break;
        case Interval::Minute:
            r = FromLinearSeconds(LinearSeconds(d) + n * 60LL);
            break;
        case Interval::Second:
            r = FromLinearSeconds(LinearSeconds(d) + n);
            break;
    }
    RequireValidDay(static_cast<long long>(std::trunc(r.Serial)), errInvalidProcCall);
    return r;
}

long DateDiff(std::string_view interval, Date d1, Date d2, int firstDayOfWeek) {
    const Interval iv = ParseInterval(interval);
    if (firstDayOfWeek == vbUseSystemDayOfWeek) firstDayOfWeek = vbSunday;
    if (firstDayOfWeek < vbSunday || firstDayOfWeek > vbSaturday) Raise(errInvalidProcCall);
    const DateParts a = SplitDate(d1), b = SplitDate(d2);
    auto floorDiv = [](long long x, long long y) {
        long long q = x / y;
        if ((x % y != 0) && ((x < 0) != (y < 0))) --q;
        return q;
    };
    const long long s1 = a.DayNumber * static_cast<long long>(kSecondsPerDay) + a.SecondOfDay;
    const long long s2 = b.DayNumber * static_cast<long long>(kSecondsPerDay) + b.SecondOfDay;
    switch (iv) {
        case Interval::Year:
            return b.Year - a.Year;
        case Interval::Quarter:
            return (b.Year * 4L + (b.Month - 1) / 3) - (a.Year * 4L + (a.Month - 1) / 3);
        case Interval::Month:
            return (b.Year * 12L + b.Month) - (a.Year * 12L + a.Month);
        case Interval::Day:
            return b.DayNumber - a.DayNumber;
        case Interval::Weekday:
            return (b.DayNumber - a.DayNumber) / 7;
        case Interval::Week: {
            // Day numbers of the first day of each one's week.
            auto weekStart = [&](const DateParts& p) {
                return p.DayNumber - (p.DayOfWeek - firstDayOfWeek + 7) % 7;
            };
            return (weekStart(b) - weekStart(a)) / 7;
        }
        case Interval::Hour:
            return static_cast<long>(floorDiv(s2, 3600) - floorDiv(s1, 3600));
        case Interval::Minute:
            return static_cast<long>(floorDiv(s2, 60) - floorDiv(s1, 60));
        case Interval::Second:
            return static_cast<long>(s2 - s1);
    }
    return 0;
}

Date CDate(std::string_view text) {
    const std::string trimmed = Trim(text);
    Cursor c{trimmed};
    if (c.AtEnd()) Mismatch();
    int digits = 0;
    const long first = c.Number(4, &digits);
    if (first < 0) Mismatch();
    long long day = 0;
    long secs = 0;
    if (c.Eat(':')) {
        secs = ReadTime(c, first);
        return Date{static_cast<double>(secs) / kSecondsPerDay};
    }
    long y, m, d;
    if (digits >= 3 && (c.Eat('-') || c.Eat('/'))) {
        y = first;
        const char sep = c.s[c.i - 1];
        m = c.Number(2);
        if (m < 0 || !c.Eat(sep)) Mismatch();
        d = c.Number(2);
    } else if (digits <= 2 && c.Eat('/')) {
        m = first;
        d = c.Number(2);
        if (d < 0 || !c.Eat('/')) Mismatch();
        y = c.Number(4, &digits);
        if (y < 0) Mismatch();
        if (digits <= 2) y = NormalizeYear(static_cast<int>(y));
    } else {
        Mismatch();
    }
    if (d < 0 || m < 1 || m > 12 || y < 100 || y > 9999 || d < 1 ||
        d > DaysInMonth(y, static_cast<int>(m)))
        Mismatch();
    day = DayNumberOf(y, static_cast<int>(m), static_cast<int>(d));
    if (!c.AtEnd()) {
        if (!c.Eat('T')) {
            if (c.s[c.i] != ' ') Mismatch();
            c.SkipBlanks();
        }
        const long hour = c.Number(2);
        if (hour < 0 || !c.Eat(':')) Mismatch();
        secs = ReadTime(c, hour);
    }
    if (!c.AtEnd()) Mismatch();
    return Date{SerialOf(static_cast<long>(day), static_cast<double>(secs) / kSecondsPerDay)};
}

bool IsDate(std::string_view text) {
    try {
        CDate(text);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

Date CDate(double serial) {
    if (!std::isfinite(serial)) Raise(errOverflow);
    const double whole = std::trunc(serial);
    if (whole < kMinDay || whole > kMaxDay) Raise(errOverflow);
    return Date{serial};
}

bool IsLeapYear(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::string MonthName(int month, bool abbreviate) {
    if (month < 1 || month > 12) Raise(errInvalidProcCall);
    return abbreviate ? kMonthAbbreviations[month - 1] : kMonthNames[month - 1];
}

std::string WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek) {
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    if (firstDayOfWeek == vbUseSystemDayOfWeek) firstDayOfWeek = vbSunday;
    if (weekday < 1 || weekday > 7 || firstDayOfWeek < vbSunday || firstDayOfWeek > vbSaturday)
        Raise(errInvalidProcCall);
    std::string s = kNames[(weekday - 1 + firstDayOfWeek - 1) % 7];
    return abbreviate ? s.substr(0, 3) : s;
}

}  // namespace m44
