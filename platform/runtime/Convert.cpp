// The classic runtime's number conversions, number reading and number text.
#include "platform/runtime/Convert.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/runtime/DecimalDigits.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44 {
namespace {

double CheckedFinite(double x) {
    if (!std::isfinite(x)) Raise(errOverflow);
    return x;
}

// Rounds half to even and checks the result against [lo, hi].
double RoundedInRange(double x, double lo, double hi) {
    if (std::isnan(x)) Raise(errOverflow);
    const double r = std::nearbyint(x);  // the default rounding mode: halves to even
    if (!(r >= lo && r <= hi)) Raise(errOverflow);
    return r;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Value of an "&H" / "&O" number: 16-bit when it fits in four hex digits (six octal),
// 32-bit otherwise, as the classic literals are typed. Digits beyond 32 bits overflow.
double RadixValue(unsigned long long v, bool fitsShort) {
    if (v > 0xFFFFFFFFull) Raise(errOverflow);
    if (fitsShort && v <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Reads an "&H.." / "&O.." number starting at s[i] == '&'. `i` moves past what was
// read; `ok` is false when no digit followed. Blanks are skipped when `skipBlanks`.
double ReadRadix(std::string_view s, std::size_t& i, bool skipBlanks, bool& ok) {
    std::size_t j = i + 1;
    auto skip = [&] {
        while (skipBlanks && j < s.size() && IsValBlank(s[j])) ++j;
    };
    skip();
    int radix = 8;
    if (j < s.size() && (s[j] == 'H' || s[j] == 'h')) {
        radix = 16;
        ++j;
    } else if (j < s.size() && (s[j] == 'O' || s[j] == 'o')) {
        ++j;
    }
    unsigned long long v = 0;
    int digits = 0;
    for (;;) {
        skip();
        if (j >= s.size()) break;
        const int d = HexDigit(s[j]);
        if (d < 0 || d >= radix) break;
        v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFull) Raise(errOverflow);
        ++digits;
        ++j;
    }
    ok = digits > 0;
    i = j;
    return RadixValue(v, radix == 16 ? digits <= 4 : v <= 0xFFFF && digits <= 6);
}

// True when the "," at s[i] separates thousands: exactly three digits follow it, and the
// digits of the integer part since the sign or the previous separator (`groupDigits`) form
// a valid group (one to three digits first, exactly three after a separator).
bool GroupSeparatorAt(std::string_view s, std::size_t i, int groupDigits, bool firstGroup) {
    if (groupDigits < 1 || groupDigits > 3 || (!firstGroup && groupDigits != 3)) return false;
    for (std::size_t k = 1; k <= 3; ++k)
        if (i + k >= s.size() || !IsDigit(s[i + k])) return false;
    return i + 4 >= s.size() || !IsDigit(s[i + 4]);
}

// The leading-number reading shared by Val and ParseNumber: blanks skipped anywhere,
// optional sign, digits, one decimal point, exponent. With `grouping`, a "," among the
// integer digits that separates thousands ("1,234", "12,345,678") is passed over; any
// other comma ends the number. Returns 0 when nothing could be read; sets `overflow` when
// the number is beyond the double range.
double LeadingNumber(std::string_view s, bool grouping, bool& overflow) {
    overflow = false;
    std::string buf;
    buf.reserve(s.size() + 1);
    std::size_t i = 0;
    auto skip = [&] {
        while (i < s.size() && IsValBlank(s[i])) ++i;
    };
    skip();
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) buf += s[i++];
    bool point = false, mantissaDigits = false, firstGroup = true;
    int groupDigits = 0;
    for (;;) {
        skip();
        if (i >= s.size()) break;
        const char c = s[i];
        if (IsDigit(c)) {
            buf += c;
            mantissaDigits = true;
            ++groupDigits;
        } else if (!point && c == '.') {
            buf += '.';
            point = true;
        } else if (grouping && !point && c == ',' &&
                   GroupSeparatorAt(s, i, groupDigits, firstGroup)) {
            groupDigits = 0;
            firstGroup = false;
        } else {
            break;
        }
        ++i;
    }
    if (!mantissaDigits) return 0;
    skip();
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        while (j < s.size() && IsValBlank(s[j])) ++j;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) exp += s[j++];
        bool expDigits = false;
        for (;;) {
            while (j < s.size() && IsValBlank(s[j])) ++j;
            if (j >= s.size() || !IsDigit(s[j])) break;
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits) buf += exp;  // "1E" alone reads as 1
    }
    const double v = std::strtod(buf.c_str(), nullptr);
    if (!std::isfinite(v)) {
        overflow = true;
        return 0;
    }
    return v;
}

// True when every "," of the text's integer part separates thousands: one to three digits
// before the first, exactly three between two and after the last; a text without a comma
// passes. A comma anywhere else (after the point, in the exponent) fails.
bool ThousandsGroupsValid(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    int group = 0;
    bool first = true, any = false;
    for (; i < s.size() && (IsDigit(s[i]) || s[i] == ','); ++i) {
        if (s[i] != ',') {
            ++group;
            continue;
        }
        if (group < 1 || group > 3 || (!first && group != 3)) return false;
        first = false;
        any = true;
        group = 0;
    }
    if (any && group != 3) return false;
    return s.find(',', i) == std::string_view::npos;
}

// Strict whole-text number: [sign] digits [point digits] [E|D [sign] digits], with at
// least one mantissa digit. `decimalPoint` is '.' or ','; `grouping` allows "," among
// the integer digits (and then '.' is the point). Builds a strtod-ready text in `out`.
bool StrictNumber(std::string_view s, char decimalPoint, bool grouping, bool allowDollar,
                  std::string& out) {
    std::size_t i = 0;
    out.clear();
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) out += s[i++];
    if (allowDollar && i < s.size() && s[i] == '$') ++i;
    bool digits = false;
    while (i < s.size() && (IsDigit(s[i]) || (grouping && digits && s[i] == ','))) {
        if (s[i] != ',') out += s[i];
        digits = true;
        ++i;
    }
    if (i < s.size() && s[i] == decimalPoint) {
        out += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            out += s[i++];
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        out += 'e';
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) out += s[i++];
        bool expDigits = false;
        while (i < s.size() && IsDigit(s[i])) {
            out += s[i++];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    return i == s.size();
}

std::optional<double> FiniteFrom(const std::string& text) {
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

double NumericOrMismatch(std::string_view text) {
    std::optional<double> v = NumericValue(text);
    if (!v) Raise(errTypeMismatch);
    return *v;
}

std::string DigitsText(const detail::DecimalDigits& dd, int significant) {
    std::string s;
    const int e = dd.exp;
    if (e >= significant || e < -4) {
        s += static_cast<char>('0' + dd.d[0]);
        if (dd.n > 1) {
            s += '.';
            for (int i = 1; i < dd.n; ++i) s += static_cast<char>('0' + dd.d[i]);
        }
        s += 'E';
        s += e < 0 ? '-' : '+';
        const int a = e < 0 ? -e : e;
        if (a < 10) s += '0';
        s += std::to_string(a);
        return s;
    }
    if (e < 0) {
        s = "0.";
        s.append(static_cast<std::size_t>(-e - 1), '0');
        for (int i = 0; i < dd.n; ++i) s += static_cast<char>('0' + dd.d[i]);
        return s;
    }
    for (int i = 0; i <= e; ++i) s += static_cast<char>('0' + (i < dd.n ? dd.d[i] : 0));
    if (dd.n > e + 1) {
        s += '.';
        for (int i = e + 1; i < dd.n; ++i) s += static_cast<char>('0' + dd.d[i]);
    }
    return s;
}

std::string NumberText(double x, int significant) {
    if (std::isnan(x)) return "1.#QNAN";
    if (std::isinf(x)) return x > 0 ? "1.#INF" : "-1.#INF";
    if (x == 0) return "0";
    const detail::DecimalDigits dd = detail::DecimalDigits::Of(x, significant);
    std::string s = DigitsText(dd, significant);
    return x < 0 ? "-" + s : s;
}

}  // namespace

std::int16_t CInt(double x) {
    return static_cast<std::int16_t>(RoundedInRange(x, -32768.0, 32767.0));
}

std::int32_t CLng(double x) {
    return static_cast<std::int32_t>(RoundedInRange(x, -2147483648.0, 2147483647.0));
}

std::uint8_t CByte(double x) { return static_cast<std::uint8_t>(RoundedInRange(x, 0.0, 255.0)); }

float CSng(double x) {
    if (std::isnan(x) || std::fabs(x) > static_cast<double>(FLT_MAX)) Raise(errOverflow);
    return static_cast<float>(x);
}

double CDbl(double x) { return CheckedFinite(x); }
bool CBool(double x) { return x != 0; }

std::int16_t CInt(std::string_view text) { return CInt(NumericOrMismatch(text)); }
std::int32_t CLng(std::string_view text) { return CLng(NumericOrMismatch(text)); }
std::uint8_t CByte(std::string_view text) { return CByte(NumericOrMismatch(text)); }
float CSng(std::string_view text) { return CSng(NumericOrMismatch(text)); }
double CDbl(std::string_view text) { return NumericOrMismatch(text); }

bool CBool(std::string_view text) {
    const std::string_view t = TrimSet(text, kBlanksAndTabs);
    if (TextEquals(t, "True")) return true;
    if (TextEquals(t, "False")) return false;
    return NumericOrMismatch(t) != 0;
}

double Fix(double x) { return std::trunc(x); }
double Int(double x) { return std::floor(x); }

double Round(double x, int digits) {
    if (digits < 0) Raise(errInvalidProcCall);
    CheckedFinite(x);
    detail::DecimalDigits dd = detail::DecimalDigits::Of(x, 15);
    const int n = dd.n, exp = dd.exp;
    dd.RoundAtDecimals(digits, true);
    if (dd.n == n && dd.exp == exp) return x;  // no digit was dropped: keep x exactly
    const double v = dd.Value();
    return x < 0 ? -v : v;
}

double Val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsValBlank(text[i])) ++i;
    if (i < text.size() && text[i] == '&') {
        bool ok = false;
        const double v = ReadRadix(text, i, true, ok);
        return ok ? v : 0;
    }
    bool overflow = false;
    const double v = LeadingNumber(text, false, overflow);
    if (overflow) Raise(errOverflow);
    return v;
}

std::optional<double> FiniteDecimal(std::string_view text) {
    // The form is checked here, not left to the conversion: strtod would take hexadecimal
    // and "nan", from_chars takes "inf" and "nan".
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t first = i == 1 && text[0] == '+' ? 1 : 0;  // from_chars takes no '+'
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double v = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data() + first, end, v);
    if (ec != std::errc() || stop != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> NumericValue(std::string_view text) {
    const std::string_view t = TrimSet(text, kBlanksAndTabs);
    if (t.empty()) return std::nullopt;
    if (t[0] == '&') {
        std::size_t i = 0;
        bool ok = false;
        try {
            const double v = ReadRadix(t, i, false, ok);
            if (ok && i == t.size()) return v;
        } catch (const RuntimeError&) {
            // Not a valid radix number: the text is tried as a decimal number below.
        }
        return std::nullopt;
    }
    std::string clean;
    if (!StrictNumber(t, '.', true, true, clean)) return std::nullopt;
    return FiniteFrom(clean);
}

bool IsNumeric(std::string_view text) { return NumericValue(text).has_value(); }

double ParseNumber(std::string_view text) {
    bool overflow = false;
    const double v = LeadingNumber(text, true, overflow);
    return overflow ? 0 : v;
}

std::optional<double> TryParseNumber(std::string_view text) {
    const std::string_view t = TrimSet(text, kBlanksAndTabs);
    std::string clean;
    if (!ThousandsGroupsValid(t) || !StrictNumber(t, '.', true, false, clean)) return std::nullopt;
    return FiniteFrom(clean);
}

std::string CStr(double x) { return NumberText(x, 15); }
std::string CStr(float x) { return NumberText(static_cast<double>(x), 7); }

std::string Str(double x) {
    std::string s = NumberText(x, 15);
    if (s.starts_with("0.")) s.erase(0, 1);
    if (s.starts_with("-0.")) s.erase(1, 1);
    return x >= 0 ? " " + s : s;
}

}  // namespace m44
