// Translation of Jet SQL text to SQLite SQL, token by token.
#include "platform/db/JetSql.h"

#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "platform/db/Value.h"
#include "platform/runtime/Error.h"

namespace m44::db {
namespace {

struct Tok {
    enum Kind { Space, Ident, QIdent, Str, Num, Param, Op } kind;
    std::string text;  // SQLite form
    std::string raw;   // the name itself for Ident/QIdent
};

[[noreturn]] void SyntaxError(const std::string& what, const std::string& sql) {
    Raise(errDbSyntax, "Syntax error (" + what + ") in query expression '" + sql + "'.",
          "DAO.Database");
}

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::string SqlString(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string SqlIdent(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::vector<Tok> Lex(const std::string& s) {
    std::vector<Tok> out;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            out.push_back({Tok::Space, " ", {}});
        } else if (c == '\'' || c == '"') {
            // Jet takes both quote characters for text literals.
            std::string v;
            ++i;
            for (;;) {
                if (i >= n) SyntaxError("missing closing quote", s);
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        v += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            out.push_back({Tok::Str, SqlString(v), v});
        } else if (c == '[' || c == '`') {
            const char close = c == '[' ? ']' : '`';
            const size_t end = s.find(close, i + 1);
            if (end == std::string::npos) SyntaxError("missing closing bracket", s);
            std::string name = s.substr(i + 1, end - i - 1);
            out.push_back({Tok::QIdent, SqlIdent(name), name});
            i = end + 1;
        } else if (c == '#') {
            const size_t end = s.find('#', i + 1);
            if (end == std::string::npos) SyntaxError("missing closing #", s);
            Date d;
            if (!Date::Parse(s.substr(i + 1, end - i - 1), d)) SyntaxError("date", s);
            out.push_back({Tok::Str, SqlString(d.ToIso()), {}});
            i = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i;
            while (j < n && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
            if (j < n && (s[j] == 'e' || s[j] == 'E')) {
                size_t k = j + 1;
                if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < n && std::isdigit(static_cast<unsigned char>(s[k]))) {
                    j = k;
                    while (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
                }
            }
            out.push_back({Tok::Num, s.substr(i, j - i), {}});
            i = j;
        } else if (IsIdentChar(c)) {
            size_t j = i;
            while (j < n && IsIdentChar(s[j])) ++j;
            std::string w = s.substr(i, j - i);
            out.push_back({Tok::Ident, w, w});
            i = j;
        } else if (c == '?') {
            out.push_back({Tok::Param, "?", {}});
            ++i;
        } else {
            static const char* kTwo[] = {"<>", "<=", ">=", "!=", "||"};
            std::string op(1, c);
            for (const char* t : kTwo)
                if (s.compare(i, 2, t) == 0) op = t;
            out.push_back({Tok::Op, op, {}});
            i += op.size();
        }
    }
    return out;
}

// Jet functions and their SQLite counterparts (ours carry the m44_ prefix).
const std::map<std::string, std::string>& FunctionMap() {
    static const std::map<std::string, std::string> m = {
        {"UCASE", "upper"},   {"LCASE", "lower"},       {"LEN", "length"},
        {"MID", "m44_mid"},   {"LEFT", "m44_left"},     {"RIGHT", "m44_right"},
        {"VAL", "m44_val"},   {"NZ", "m44_nz"},         {"IIF", "iif"},
        {"INT", "m44_int"},   {"NOW", "m44_now"},       {"DATE", "m44_date"},
        {"CSTR", "m44_cstr"}, {"CLNG", "m44_clng"},     {"CINT", "m44_clng"},
        {"CDBL", "m44_cdbl"}, {"ISNULL", "m44_isnull"}, {"TRIM", "trim"},
        {"LTRIM", "ltrim"},   {"RTRIM", "rtrim"},       {"UCASE$", "upper"},
    };
    return m;
}

// Index of the next significant token after i, or npos.
size_t NextSig(const std::vector<Tok>& t, size_t i) {
    for (size_t j = i + 1; j < t.size(); ++j)
        if (t[j].kind != Tok::Space) return j;
    return std::string::npos;
}

bool IsWord(const Tok& t, const char* upperWord) {
    return t.kind == Tok::Ident && Upper(t.text) == upperWord;
}

void MakeConcatNullSafe(std::vector<Tok>& t);
void TranslateColumnTypes(std::vector<Tok>& t);

std::vector<Tok> Transform(const std::string& sql, const TableMapper& mapTable) {
    std::vector<Tok> in = Lex(sql);
    std::vector<Tok> out;
    std::vector<std::optional<std::string>> limits(1);  // pending TOP per paren depth
    size_t depth = 0;
    const Tok* prevSig = nullptr;
    for (size_t i = 0; i < in.size(); ++i) {
        Tok t = in[i];
        const size_t ni = NextSig(in, i);
        const Tok* next = ni == std::string::npos ? nullptr : &in[ni];
        const bool afterDot =
            prevSig && prevSig->kind == Tok::Op && (prevSig->text == "." || prevSig->text == "!");
        if (t.kind != Tok::Space) prevSig = &in[i];

        if (t.kind == Tok::Ident) {
            const std::string u = Upper(t.text);
            const bool call = next && next->kind == Tok::Op && next->text == "(";
            if (call) {
                // A Jet function, or a table name followed by its column list.
                auto f = FunctionMap().find(u);
                if (f != FunctionMap().end()) {
                    t.text = f->second;
                } else if (mapTable && !afterDot) {
                    std::string mapped = mapTable(t.raw);
                    if (!mapped.empty()) t.text = mapped;
                }
            } else if (!afterDot && (u == "TRUE" || u == "FALSE")) {
                t = {Tok::Num, u == "TRUE" ? "-1" : "0", {}};  // Jet stores True as -1
            } else if (u == "DISTINCTROW") {
                t.text = "DISTINCT";
            } else if (u == "MOD") {
                t = {Tok::Op, "%", {}};
            } else if (u == "TOP" && next && next->kind == Tok::Num) {
                const size_t after = NextSig(in, ni);
                if (after != std::string::npos && IsWord(in[after], "PERCENT"))
                    SyntaxError("TOP PERCENT is not supported", sql);
                limits[depth] = next->text;
                i = ni;
                continue;
            } else if (u == "DELETE") {
                // "DELETE * FROM t" and "DELETE t.* FROM t": SQLite wants "DELETE FROM t".
                out.push_back(t);
                size_t j = ni;
                while (j != std::string::npos && !IsWord(in[j], "FROM")) j = NextSig(in, j);
                if (j != std::string::npos) {
                    out.push_back({Tok::Space, " ", {}});
                    i = j - 1;
                }
                continue;
            } else if (u == "LIKE" && next &&
                       (next->kind == Tok::Str || next->kind == Tok::Param ||
                        next->kind == Tok::Ident || next->kind == Tok::QIdent)) {
                // Jet's * and ? wildcards become % and _ when the pattern is known.
                Tok pattern = *next;
                out.push_back(t);
                out.push_back({Tok::Space, " ", {}});
                out.push_back({Tok::Op, "m44_likepat(" + pattern.text + ") ESCAPE '\\'", {}});
                i = ni;
                prevSig = &in[ni];
                continue;
            } else if (mapTable && !afterDot) {
                std::string mapped = mapTable(t.raw);
                if (!mapped.empty()) t.text = mapped;
            }
        } else if (t.kind == Tok::QIdent && mapTable && !afterDot) {
            std::string mapped = mapTable(t.raw);
            if (!mapped.empty()) t.text = mapped;
        } else if (t.kind == Tok::Op) {
            if (t.text == "!")
                t.text = ".";
            else if (t.text == "&")
                t = {Tok::Op, "||", "&"};  // made Null-safe afterwards
            else if (t.text == "(") {
                ++depth;
                if (limits.size() <= depth) limits.resize(depth + 1);
                limits[depth].reset();
            } else if (t.text == ")") {
                if (limits[depth]) out.push_back({Tok::Op, " LIMIT " + *limits[depth], {}});
                limits[depth].reset();
                if (depth > 0) --depth;
            } else if (t.text == ";" && depth == 0) {
                if (limits[0]) out.push_back({Tok::Op, " LIMIT " + *limits[0], {}});
                limits[0].reset();
            }
        }
        out.push_back(t);
    }
    if (limits[0]) out.push_back({Tok::Op, " LIMIT " + *limits[0], {}});
    MakeConcatNullSafe(out);
    TranslateColumnTypes(out);
    return out;
}

size_t PrevSig(const std::vector<Tok>& t, size_t i) {
    while (i > 0) {
        --i;
        if (t[i].kind != Tok::Space) return i;
    }
    return std::string::npos;
}

bool IsOp(const Tok& t, const char* text) { return t.kind == Tok::Op && t.text == text; }
bool IsName(const Tok& t) { return t.kind == Tok::Ident || t.kind == Tok::QIdent; }

// First token of the operand that ends at e: a name (t.f), a literal, or a
// parenthesised group with its function name.
size_t OperandStart(const std::vector<Tok>& t, size_t e) {
    size_t s = e;
    if (IsOp(t[e], ")")) {
        int depth = 0;
        for (size_t i = e + 1; i-- > 0;) {
            if (IsOp(t[i], ")")) ++depth;
            if (IsOp(t[i], "(") && --depth == 0) {
                s = i;
                break;
            }
        }
        const size_t f = PrevSig(t, s);
        return f != std::string::npos && t[f].kind == Tok::Ident ? f : s;
    }
    for (;;) {
        const size_t dot = PrevSig(t, s);
        if (dot == std::string::npos || !IsOp(t[dot], ".")) return s;
        const size_t name = PrevSig(t, dot);
        if (name == std::string::npos || !IsName(t[name])) return s;
        s = name;
    }
}

// Last token of the operand that starts at b.
size_t OperandEnd(const std::vector<Tok>& t, size_t b) {
    size_t e = b;
    if (IsOp(t[b], "-") || IsOp(t[b], "+")) {
        const size_t n = NextSig(t, b);
        return n == std::string::npos ? b : OperandEnd(t, n);
    }
    const size_t n = NextSig(t, b);
    const bool call = t[b].kind == Tok::Ident && n != std::string::npos && IsOp(t[n], "(");
    if (call || IsOp(t[b], "(")) {
        int depth = 0;
        for (size_t i = call ? n : b; i < t.size(); ++i) {
            if (IsOp(t[i], "(")) ++depth;
            if (IsOp(t[i], ")") && --depth == 0) return i;
        }
        return t.size() - 1;
    }
    for (;;) {
        const size_t dot = NextSig(t, e);
        if (dot == std::string::npos || !IsOp(t[dot], ".")) return e;
        const size_t name = NextSig(t, dot);
        if (name == std::string::npos || !(IsName(t[name]) || IsOp(t[name], "*"))) return e;
        e = name;
    }
}

// Jet's & joins Null as empty text and numbers in their short form ("20", not "20.0"):
// each operand of a translated & is wrapped in m44_str(operand).
void MakeConcatNullSafe(std::vector<Tok>& t) {
    auto wrap = [&t](size_t s, size_t e) {
        t.insert(t.begin() + static_cast<long>(e) + 1, Tok{Tok::Op, ")", {}});
        t.insert(t.begin() + static_cast<long>(s),
                 {{Tok::Ident, "m44_str", "m44_str"}, {Tok::Op, "(", {}}});
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if (!(t[i].kind == Tok::Op && t[i].raw == "&")) continue;
        const size_t e = PrevSig(t, i);
        if (e == std::string::npos) continue;
        wrap(OperandStart(t, e), e);
        i += 3;  // the three tokens just inserted lie before the operator
        const size_t b = NextSig(t, i);
        if (b == std::string::npos) continue;
        wrap(b, OperandEnd(t, b));
    }
}

// Column definitions of CREATE TABLE and ALTER TABLE ... ADD: text columns compare without
// regard to case, as Jet's do, and Jet's AutoNumber types become a type SQLite accepts.
void TranslateColumnDef(std::vector<Tok>& t, size_t nameAt) {
    static const char* kConstraints[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"};
    for (const char* k : kConstraints)
        if (IsWord(t[nameAt], k)) return;
    const size_t typeAt = NextSig(t, nameAt);
    if (typeAt == std::string::npos || t[typeAt].kind != Tok::Ident) return;
    const std::string type = Upper(t[typeAt].text);
    size_t end = typeAt;  // last token of the type, with its (size) if any
    const size_t open = NextSig(t, typeAt);
    if (open != std::string::npos && IsOp(t[open], "(")) end = OperandEnd(t, open);
    if (type == "AUTOINCREMENT" || type == "COUNTER") {
        // AUTOINCREMENT(seed, step): the seed and step are not kept.
        t.erase(t.begin() + static_cast<long>(typeAt) + 1, t.begin() + static_cast<long>(end) + 1);
        t[typeAt].text = "COUNTER";
        return;
    }
    static const char* kText[] = {"TEXT", "VARCHAR",  "CHAR",  "CHARACTER", "NVARCHAR",    "NCHAR",
                                  "MEMO", "LONGTEXT", "NTEXT", "STRING",    "ALPHANUMERIC"};
    for (const char* k : kText)
        if (type == k) {
            t.insert(t.begin() + static_cast<long>(end) + 1, Tok{Tok::Op, " COLLATE NOCASE", {}});
            return;
        }
}

void TranslateColumnTypes(std::vector<Tok>& t) {
    const size_t first =
        t.empty() ? std::string::npos : (t[0].kind == Tok::Space ? NextSig(t, 0) : 0);
    if (first == std::string::npos) return;
    const size_t second = NextSig(t, first);
    if (second == std::string::npos || !IsWord(t[second], "TABLE")) return;
    if (IsWord(t[first], "ALTER")) {
        // ALTER TABLE name ADD [COLUMN] column type ...
        size_t i = NextSig(t, NextSig(t, second));
        if (i == std::string::npos || !IsWord(t[i], "ADD")) return;
        i = NextSig(t, i);
        if (i != std::string::npos && IsWord(t[i], "COLUMN")) i = NextSig(t, i);
        if (i != std::string::npos) TranslateColumnDef(t, i);
        return;
    }
    if (!IsWord(t[first], "CREATE")) return;
    size_t open = second;
    while (open != std::string::npos && !IsOp(t[open], "(")) open = NextSig(t, open);
    if (open == std::string::npos) return;
    // Each definition starts after the opening parenthesis or a comma at depth 1.
    std::vector<size_t> starts;
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (IsOp(t[i], "(")) {
            if (++depth == 1) starts.push_back(NextSig(t, i));
        } else if (IsOp(t[i], ")")) {
            if (--depth == 0) break;
        } else if (depth == 1 && IsOp(t[i], ",")) {
            starts.push_back(NextSig(t, i));
        }
    }
    // Back to front, so that insertions do not move the starts still to do.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it)
        if (*it != std::string::npos) TranslateColumnDef(t, *it);
}

std::string Join(const std::vector<Tok>& toks) {
    std::string s;
    for (const auto& t : toks) s += t.text;
    // Drop leading/trailing blanks.
    const size_t b = s.find_first_not_of(' ');
    const size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::string TranslateJetSql(const std::string& jetSql, const TableMapper& mapTable) {
    return Join(Transform(jetSql, mapTable));
}

SelectPlan PlanSelect(const std::string& jetSql, const TableMapper& mapTable) {
    const std::vector<Tok> t = Transform(jetSql, mapTable);
    SelectPlan plan;
    plan.sql = Join(t);

    // A statement of nothing but blanks names no source at all; it is refused here, where
    // the first word is looked at, rather than read past the end of its tokens.
    const size_t first = t.empty() || t[0].kind != Tok::Space ? 0 : NextSig(t, 0);
    if (t.empty() || first == std::string::npos) SyntaxError("empty statement", jetSql);
    if (!IsWord(t[first], "SELECT")) return plan;

    static const char* kStops[] = {"WHERE", "ORDER",     "LIMIT",  "GROUP", "HAVING",
                                   "UNION", "INTERSECT", "EXCEPT", "INNER", "LEFT",
                                   "RIGHT", "JOIN",      "OUTER",  "CROSS", "NATURAL"};
    size_t depth = 0;
    bool inSelectList = true;
    std::string table, qualifier;
    for (size_t i = first; i < t.size(); ++i) {
        const Tok& k = t[i];
        if (k.kind == Tok::Op && k.text == "(") {
            ++depth;
            continue;
        }
        if (k.kind == Tok::Op && k.text == ")") {
            if (depth) --depth;
            continue;
        }
        if (depth > 0 || k.kind == Tok::Space) continue;
        if (k.kind == Tok::Op && k.text == "," && !inSelectList) return plan;  // several tables
        if (k.kind != Tok::Ident) continue;
        const std::string u = Upper(k.text);
        if (u == "DISTINCT" || u == "GROUP" || u == "UNION" || u == "INTERSECT" || u == "EXCEPT" ||
            u == "JOIN" || u == "HAVING")
            return plan;
        const size_t ni = NextSig(t, i);
        if (inSelectList && ni != std::string::npos && t[ni].kind == Tok::Op && t[ni].text == "(" &&
            (u == "COUNT" || u == "SUM" || u == "AVG" || u == "MIN" || u == "MAX"))
            return plan;  // an aggregate: one computed row, not updatable
        if (u == "FROM" && inSelectList) {
            inSelectList = false;
            if (ni == std::string::npos || (t[ni].kind != Tok::Ident && t[ni].kind != Tok::QIdent))
                return plan;  // a subquery or nothing
            table = t[ni].raw.empty() ? t[ni].text : t[ni].raw;
            qualifier = t[ni].text;
            size_t ai = NextSig(t, ni);
            if (ai != std::string::npos && IsWord(t[ai], "AS")) ai = NextSig(t, ai);
            if (ai != std::string::npos &&
                (t[ai].kind == Tok::Ident || t[ai].kind == Tok::QIdent)) {
                bool stop = false;
                for (const char* s : kStops) stop = stop || IsWord(t[ai], s);
                if (!stop) qualifier = t[ai].text;
            }
            i = ni;
        }
    }
    if (table.empty()) return plan;
    // A mapped (linked) table is reached through its mapped text; the caller resolves it.
    std::vector<Tok> withRowid = t;
    withRowid.insert(withRowid.begin() + static_cast<long>(first) + 1,
                     {Tok::Op, " " + qualifier + ".rowid AS m44_rowid,", {}});
    plan.rowidSql = Join(withRowid);
    plan.baseTable = table;
    return plan;
}

}  // namespace m44::db
