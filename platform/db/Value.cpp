// Field values: conversions, comparison and the automation date arithmetic.
#include "platform/db/Value.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/runtime/Convert.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::db {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long long kEpochOffset = 25569;  // days from 1899-12-30 to 1970-01-01

bool ParseNumber(const std::string& s, double& out) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (b == e) return false;
    const std::optional<double> v = FiniteDecimal(std::string_view(s).substr(b, e - b));
    if (v) out = *v;
    return v.has_value();
}

}  // namespace

Date Date::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const long long days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kEpochOffset;
    const double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the serial's whole part counts days back while the fraction
    // still adds time forward, so the time is subtracted from the (negative) day.
    return Date{days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac};
}

void Date::ToParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    // Serials of 0100-01-01 and 9999-12-31: a number outside them (a damaged value, a result
    // out of range) has no calendar date and is refused before any conversion can overflow.
    constexpr long long kFirstDay = -657434, kLastDay = 2958465;
    if (!(std::fabs(serial) < kLastDay + 2.0)) Raise(errOverflow);
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    long long secs = std::llround(frac * 86400.0);
    long long days = static_cast<long long>(whole);
    if (secs >= 86400) {
        secs -= 86400;
        days += serial >= 0 ? 1 : -1;
    }
    if (days < kFirstDay || days > kLastDay) Raise(errOverflow);
    CivilFromDays(days - kEpochOffset, year, month, day);
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs / 60 % 60);
    second = static_cast<int>(secs % 60);
}

std::string Date::ToIso() const {
    int y, mo, d, h, mi, s;
    ToParts(y, mo, d, h, mi, s);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

bool Date::Parse(const std::string& text, Date& out) {
    int a = 0, b = 0, c = 0, h = 0, mi = 0, s = 0, n = 0;
    const char* p = text.c_str();
    while (*p == ' ') ++p;
    auto validDate = [](int y, int m, int d) {
        if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
        const int length = kMonthLengths[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
        return d <= length;
    };
    auto parseTime = [&](const char* t) -> bool {
        while (*t == ' ') ++t;
        if (!*t) return true;
        int k = 0;
        s = 0;
        if (std::sscanf(t, "%d:%d:%d%n", &h, &mi, &s, &k) != 3) {
            k = 0;
            if (std::sscanf(t, "%d:%d%n", &h, &mi, &k) != 2) return false;
        }
        t += k;
        while (*t == ' ') ++t;
        if ((t[0] == 'A' || t[0] == 'a' || t[0] == 'P' || t[0] == 'p') &&
            (t[1] == 'M' || t[1] == 'm')) {
            if (h < 1 || h > 12) return false;
            bool pm = t[0] == 'P' || t[0] == 'p';
            h = h % 12 + (pm ? 12 : 0);
            t += 2;
        }
        while (*t == ' ') ++t;
        return !*t && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
    };
    if (std::sscanf(p, "%d-%d-%d%n", &a, &b, &c, &n) == 3 && n >= 8) {
        if (!validDate(a, b, c) || !parseTime(p + n)) return false;
        out = FromParts(a, b, c, h, mi, s);
        return true;
    }
    n = 0;
    if (std::sscanf(p, "%d/%d/%d%n", &a, &b, &c, &n) == 3) {
        if (!validDate(c, a, b) || !parseTime(p + n)) return false;
        out = FromParts(c, a, b, h, mi, s);
        return true;
    }
    return false;
}

Value::Value(long i) {
    if (i < std::numeric_limits<std::int32_t>::min() ||
        i > std::numeric_limits<std::int32_t>::max())
        Raise(errOverflow);
    v_ = static_cast<std::int32_t>(i);
}

Value Value::Currency(double amount) {
    // Currency is a 64-bit count of ten-thousandths (about +-9.22e14 units); a value beyond
    // it is the overflow error, never a conversion of an out-of-range double.
    const double scaled = std::nearbyint(amount * 10000.0);
    if (!(scaled >= -0x1p63 && scaled < 0x1p63)) Raise(errOverflow);
    Value v;
    v.v_ = static_cast<long long>(scaled);
    return v;
}

Value::Kind Value::GetKind() const {
    static constexpr Kind kKinds[] = {Kind::Null, Kind::Boolean,  Kind::Byte,   Kind::Integer,
                                      Kind::Long, Kind::Currency, Kind::Single, Kind::Double,
                                      Kind::Date, Kind::Text,     Kind::Binary};
    return kKinds[v_.index()];
}

bool Value::IsNumeric() const {
    switch (GetKind()) {
        case Kind::Null:
        case Kind::Date:
        case Kind::Binary:
            return false;
        case Kind::Text: {
            double d;
            return ParseNumber(std::get<std::string>(v_), d);
        }
        default:
            return true;
    }
}

double Value::AsDouble() const {
    switch (GetKind()) {
        case Kind::Null:
            Raise(errInvalidUseOfNull);
        case Kind::Boolean:
            return std::get<bool>(v_) ? -1.0 : 0.0;
        case Kind::Byte:
            return std::get<std::uint8_t>(v_);
        case Kind::Integer:
            return std::get<std::int16_t>(v_);
        case Kind::Long:
            return std::get<std::int32_t>(v_);
        case Kind::Currency:
            return static_cast<double>(std::get<long long>(v_)) / 10000.0;
        case Kind::Single:
            return std::get<float>(v_);
        case Kind::Double:
            return std::get<double>(v_);
        case Kind::Date:
            return std::get<Date>(v_).serial;
        case Kind::Text: {
            double d;
            if (!ParseNumber(std::get<std::string>(v_), d)) Raise(errTypeMismatch);
            return d;
        }
        case Kind::Binary:
            Raise(errTypeMismatch);
    }
    Raise(errTypeMismatch);
}

std::int32_t Value::AsLong() const {
    const double d = AsDouble();
    const double r = std::nearbyint(d);
    if (r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        Raise(errOverflow);
    return static_cast<std::int32_t>(r);
}

bool Value::AsBool() const {
    if (GetKind() == Kind::Text) {
        const auto& s = std::get<std::string>(v_);
        if (TextCompare(s, "True", CaseFold::Ascii) == 0) return true;
        if (TextCompare(s, "False", CaseFold::Ascii) == 0) return false;
    }
    return AsDouble() != 0.0;
}

std::string Value::AsText() const {
    char buf[64];
    switch (GetKind()) {
        case Kind::Null:
            return {};
        case Kind::Boolean:
            return std::get<bool>(v_) ? "True" : "False";
        case Kind::Text:
            return std::get<std::string>(v_);
        case Kind::Date:
            return std::get<Date>(v_).ToIso();
        case Kind::Binary: {
            const auto& b = std::get<Bytes>(v_);
            return std::string(b.begin(), b.end());
        }
        case Kind::Single:
            std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(std::get<float>(v_)));
            return buf;
        case Kind::Double:
        case Kind::Currency:
            std::snprintf(buf, sizeof buf, "%.15g", AsDouble());
            return buf;
        default:
            return std::to_string(static_cast<long long>(AsDouble()));
    }
}

Date Value::AsDate() const {
    switch (GetKind()) {
        case Kind::Date:
            return std::get<Date>(v_);
        case Kind::Text: {
            Date d;
            if (Date::Parse(std::get<std::string>(v_), d)) return d;
            Raise(errTypeMismatch);
        }
        default:
            return Date{AsDouble()};
    }
}

const Bytes& Value::AsBytes() const {
    if (GetKind() != Kind::Binary) Raise(errTypeMismatch);
    return std::get<Bytes>(v_);
}

bool operator==(const Value& a, const Value& b) {
    using K = Value::Kind;
    const K ka = a.GetKind(), kb = b.GetKind();
    if (ka == K::Null || kb == K::Null) return ka == kb;
    if (ka == K::Text || kb == K::Text) return ka == kb && a.AsText() == b.AsText();
    if (ka == K::Binary || kb == K::Binary) return ka == kb && a.AsBytes() == b.AsBytes();
    return a.AsDouble() == b.AsDouble();
}

Value CoerceToFieldType(const Value& v, int type) {
    if (v.IsNull()) return v;
    try {
        switch (type) {
            case dbBoolean:
                return Value(v.AsBool());
            case dbByte: {
                auto n = v.AsLong();
                if (n < 0 || n > 255) Raise(errOverflow);
                return Value(static_cast<std::uint8_t>(n));
            }
            case dbInteger: {
                auto n = v.AsLong();
                if (n < -32768 || n > 32767) Raise(errOverflow);
                return Value(static_cast<std::int16_t>(n));
            }
            case dbLong:
                return Value(static_cast<int>(v.AsLong()));
            case dbCurrency:
                return Value::Currency(v.AsDouble());
            case dbSingle:
                return Value(static_cast<float>(v.AsDouble()));
            case dbDouble:
                return Value(v.AsDouble());
            case dbDate:
                return Value(v.AsDate());
            case dbText:
            case dbMemo:
            case dbGUID:
                return Value(v.AsText());
            case dbBinary:
            case dbLongBinary:
                if (v.GetKind() == Value::Kind::Binary) return v;
                {
                    std::string s = v.AsText();
                    return Value(Bytes(s.begin(), s.end()));
                }
            default:
                return v;
        }
    } catch (const RuntimeError& e) {
        if (e.Number() == errOverflow) throw;
        Raise(errDbDataTypeConversion, "Data type conversion error.");
    }
}

int CompareValues(const Value& a, const Value& b) {
    using K = Value::Kind;
    const K ka = a.GetKind(), kb = b.GetKind();
    if (ka == K::Null || kb == K::Null) return (ka == K::Null ? 0 : 1) - (kb == K::Null ? 0 : 1);
    if (ka == K::Text && kb == K::Text) return TextCompare(a.AsText(), b.AsText(), CaseFold::Ascii);
    if (ka == K::Binary || kb == K::Binary) {
        std::string x = a.AsText(), y = b.AsText();
        return x < y ? -1 : (x == y ? 0 : 1);
    }
    if ((ka == K::Text) != (kb == K::Text)) {
        // Mixed text and number: compare as numbers when the text reads as one.
        if (!a.IsNumeric() || !b.IsNumeric())
            return TextCompare(a.AsText(), b.AsText(), CaseFold::Ascii);
    }
    const double x = a.AsDouble(), y = b.AsDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace m44::db
