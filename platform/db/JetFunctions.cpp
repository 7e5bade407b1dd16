// The Jet functions that queries may call, registered on every connection: string
// slicing, Val, Nz, Int, Now, Date, conversions and the Like pattern translation.
#include "platform/db/detail/JetFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/db/Value.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace m44::db::detail {
namespace {

std::string Text(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

bool AnyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void ResultText(sqlite3_context* ctx, const std::string& s) {
    sqlite3_result_text(ctx, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Jet Like pattern -> SQL LIKE pattern with '\' as escape. '*' any run, '?' one
// character, '#' one digit (approximated by one character), "[x]" a literal x.
void LikePat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string p = Text(argv[0]);
    std::string out;
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '*')
            out += '%';
        else if (c == '?' || c == '#')
            out += '_';
        else if (c == '[') {
            const size_t end = p.find(']', i + 1);
            if (end == std::string::npos) {
                out += "\\[";
                continue;
            }
            const std::string cls = p.substr(i + 1, end - i - 1);
            if (cls.size() == 1) {
                if (cls[0] == '%' || cls[0] == '_' || cls[0] == '\\') out += '\\';
                out += cls[0];
            } else {
                out += '_';  // a character class: any one character
            }
            i = end;
        } else if (c == '%' || c == '_' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    ResultText(ctx, out);
}

// UTF-8 aware slicing by characters.
std::vector<size_t> CharStarts(const std::string& s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

std::string Slice(const std::string& s, long start0, long count) {
    const auto starts = CharStarts(s);
    const long chars = static_cast<long>(starts.size()) - 1;
    if (start0 >= chars || count <= 0) return {};
    const long end = std::min(chars, start0 + count);
    return s.substr(starts[static_cast<size_t>(start0)],
                    starts[static_cast<size_t>(end)] - starts[static_cast<size_t>(start0)]);
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const long start = sqlite3_value_int(argv[1]);
    if (start < 1) return sqlite3_result_error(ctx, "m44:5:Invalid procedure call or argument", -1);
    const long count = argc > 2 ? sqlite3_value_int(argv[2]) : 0x7fffffff;
    ResultText(ctx, Slice(Text(argv[0]), start - 1, count));
}

void Left(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    ResultText(ctx, Slice(Text(argv[0]), 0, sqlite3_value_int(argv[1])));
}

void Right(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = Text(argv[0]);
    const long chars = static_cast<long>(CharStarts(s).size()) - 1;
    const long n = std::min<long>(chars, sqlite3_value_int(argv[1]));
    ResultText(ctx, Slice(s, chars - n, n));
}

// Val: the leading number of the text, blanks ignored; 0 when none.
void Val(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    // The runtime's Val: "0x10" reads 0 and "nan" nothing, as the classic Val reads them.
    double d = 0.0;
    try {
        d = m44::Val(Text(argv[0]));
    } catch (const RuntimeError&) {
        return sqlite3_result_error(ctx, "m44:6:Overflow", -1);
    }
    sqlite3_result_double(ctx, d);
}

void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    ResultText(ctx, "");
}

void Int(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
}

void NowOrDate(sqlite3_context* ctx, bool withTime) {
    const std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    const Date d =
        Date::FromParts(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, withTime ? lt.tm_hour : 0,
                        withTime ? lt.tm_min : 0, withTime ? lt.tm_sec : 0);
    ResultText(ctx, d.ToIso());
}
void Now(sqlite3_context* ctx, int, sqlite3_value**) { NowOrDate(ctx, true); }
void Today(sqlite3_context* ctx, int, sqlite3_value**) { NowOrDate(ctx, false); }

void CStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_error(ctx, "m44:94:Invalid use of Null", -1);
    ResultText(ctx, Text(argv[0]));
}

void CLng(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_error(ctx, "m44:94:Invalid use of Null", -1);
    // Rounded half to even, as the classic CLng; the result must fit a Long.
    const double r = std::nearbyint(sqlite3_value_double(argv[0]));
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return sqlite3_result_error(ctx, "m44:6:Overflow", -1);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
}

void CDbl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_error(ctx, "m44:94:Invalid use of Null", -1);
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
}

// An operand of &: Null as empty text, a number in its shortest general form.
void Str(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            return ResultText(ctx, "");
        case SQLITE_FLOAT: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.15g", sqlite3_value_double(argv[0]));
            return ResultText(ctx, buf);
        }
        default:
            return ResultText(ctx, Text(argv[0]));
    }
}

void IsNull(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

}  // namespace

void RegisterJetFunctions(sqlite3* db) {
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Fn kFns[] = {
        {"m44_likepat", 1, LikePat, true}, {"m44_mid", 2, Mid, true},
        {"m44_mid", 3, Mid, true},         {"m44_left", 2, Left, true},
        {"m44_right", 2, Right, true},     {"m44_val", 1, Val, true},
        {"m44_nz", 1, Nz, true},           {"m44_nz", 2, Nz, true},
        {"m44_int", 1, Int, true},         {"m44_now", 0, Now, false},
        {"m44_date", 0, Today, false},     {"m44_cstr", 1, CStr, true},
        {"m44_clng", 1, CLng, true},       {"m44_cdbl", 1, CDbl, true},
        {"m44_isnull", 1, IsNull, true},   {"m44_str", 1, Str, true},
    };
    for (const auto& f : kFns)
        sqlite3_create_function_v2(db, f.name, f.args,
                                   SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   nullptr, f.fn, nullptr, nullptr, nullptr);
}

}  // namespace m44::db::detail
