#include "platform/items/RecordText.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/items/FieldTable.h"
#include "platform/items/RecordJson.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {

// The grammar of the store's own reader of the common form (RecordJson.cpp), walked without
// building anything: each step returns false where that reader would leave the text to the
// library.
class Scanner {
  public:
    Scanner(const char* p, const char* end) : p_(p), end_(end) {}

    const char* At() const { return p_; }
    bool AtEnd() const { return p_ == end_; }
    bool Take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool Peek(char c) const { return p_ != end_ && *p_ == c; }

    void Space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Value(int depth) {
        if (p_ == end_ || depth > kMaxDepth) return false;
        switch (*p_) {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"':
                return String(nullptr, nullptr);
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            default:
                return Number();
        }
    }

    // A string from its opening quote; `out` (when given) receives it decoded, and
    // `escaped` whether it held an escape.
    bool String(std::string* out, bool* escaped) {
        ++p_;
        const char* run = p_;
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (out) out->append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                ++p_;
                continue;
            }
            if (escaped) *escaped = true;
            if (out) out->append(run, p_);
            if (++p_ == end_) return false;
            char e;
            switch (*p_) {
                case '"':
                case '\\':
                case '/':
                    e = *p_;
                    break;
                case 'b':
                    e = '\b';
                    break;
                case 'f':
                    e = '\f';
                    break;
                case 'n':
                    e = '\n';
                    break;
                case 'r':
                    e = '\r';
                    break;
                case 't':
                    e = '\t';
                    break;
                default:
                    return false;
            }
            if (out) *out += e;
            run = ++p_;
        }
        return false;
    }

    // JSON's number grammar; the value is what the store's reader makes of it (a whole
    // number through its integer, as the document keeps it, then as a double).
    bool Number(double* value = nullptr) {
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        bool whole = true, exponent = false;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            exponent = true;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        // Without an exponent and with fewer than 300 characters a number can neither
        // overflow nor underflow a double, so only a value asked for needs converting.
        if (!value && !exponent && p_ - start < 300) return true;
        if (whole) {
            if (negative) {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    if (value) *value = static_cast<double>(v);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    if (value) *value = static_cast<double>(v);
                    return true;
                }
            }
        }
        double d = 0.0;
        const auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_) return false;
        if (value) *value = d;
        return true;
    }

    // The form most stored numbers take, -?(0|[1-9][0-9]*)\.[0-9]+ with no exponent, into
    // `value`, the scanner past it; anything else is left to Number (false, the scanner where
    // it was). With at most 15 digits, its digits as one whole number (below 10^15) and the
    // power of ten of its places (at most 10^15) are exact doubles, so their quotient is the
    // correctly rounded value of the text, the value from_chars gives.
    bool Decimal(double& value) {
        static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* p = p_;
        const bool negative = p != end_ && *p == '-';
        if (negative) ++p;
        if (p == end_ || *p < '0' || *p > '9') return false;
        std::uint64_t whole = 0;
        std::size_t digits = 0;
        if (*p == '0')
            ++p;
        else
            for (; p != end_ && *p >= '0' && *p <= '9'; ++p, ++digits)
                whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
        if (p == end_ || *p != '.') return false;
        const char* places = ++p;
        for (; p != end_ && *p >= '0' && *p <= '9'; ++p, ++digits)
            whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
        const auto n = p - places;
        if (n == 0 || (p != end_ && (*p == 'e' || *p == 'E'))) return false;
        if (digits > 15) {
            // Longer (a float's double form): converted as Number converts it, without
            // scanning it again.
            double d = 0.0;
            const auto r = std::from_chars(p_, p, d);
            if (r.ec != std::errc() || r.ptr != p) return false;
            value = d;
        } else {
            const double v = static_cast<double>(whole) / kTens[n];
            value = negative ? -v : v;
        }
        p_ = p;
        return true;
    }

    // An object from its opening brace; `members` (when given) receives each member's name
    // and value text, and refuses a name with an escape.
    bool Object(int depth,
                std::vector<std::pair<std::string_view, std::string_view>>* members = nullptr) {
        ++p_;
        Space();
        if (Take('}')) return true;
        while (true) {
            Space();
            if (!Peek('"')) return false;
            const char* name = p_ + 1;
            bool escaped = false;
            if (!String(nullptr, &escaped)) return false;
            if (escaped && members) return false;
            const std::string_view key(name, static_cast<std::size_t>(p_ - 1 - name));
            Space();
            if (!Take(':')) return false;
            Space();
            const char* value = p_;
            if (!Value(depth + 1)) return false;
            if (members)
                members->emplace_back(
                    key, std::string_view(value, static_cast<std::size_t>(p_ - value)));
            Space();
            if (Take(',')) continue;
            return Take('}');
        }
    }

    bool Array(int depth, std::vector<std::string_view>* elements = nullptr) {
        ++p_;
        Space();
        if (Take(']')) return true;
        while (true) {
            Space();
            const char* value = p_;
            if (!Value(depth + 1)) return false;
            if (elements) elements->emplace_back(value, static_cast<std::size_t>(p_ - value));
            Space();
            if (Take(',')) continue;
            return Take(']');
        }
    }

  private:
    static constexpr int kMaxDepth = 256;

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    const char* p_;
    const char* end_;
};

Scanner Over(std::string_view text) { return Scanner(text.data(), text.data() + text.size()); }

// Reads member values into records, as Record::FromJson puts them: a text from a string, a
// number from a Boolean (-1 or 0) or a number, an array field from an array of exactly its
// length; every other value, and one its field refuses, is refused.
class RecordReader {
  public:
    explicit RecordReader(Scanner& s) : s_(s) {}

    // The members of one object: those naming fields of `r` read into them, the others
    // walked over.
    bool Object(Record& r) {
        if (!s_.Take('{')) return false;
        s_.Space();
        if (s_.Take('}')) return true;
        while (true) {
            std::string_view key;
            if (!Key(key)) return false;
            if (!Member(r, key)) return false;
            s_.Space();
            if (s_.Take(',')) continue;
            return s_.Take('}');
        }
    }

    // A member name and its colon; a name with an escape is refused.
    bool Key(std::string_view& key) {
        s_.Space();
        if (!s_.Peek('"')) return false;
        const char* name = s_.At() + 1;
        bool escaped = false;
        if (!s_.String(nullptr, &escaped) || escaped) return false;
        key = std::string_view(name, static_cast<std::size_t>(s_.At() - 1 - name));
        s_.Space();
        if (!s_.Take(':')) return false;
        s_.Space();
        return true;
    }

    // The value of member `key` into every field of that name, or walked over.
    bool Member(Record& r, std::string_view key) {
        const auto fields = r.GetSchema().FieldsNamed(key);
        if (fields.empty()) return s_.Value(1);
        const Scanner start = s_;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0) s_ = start;
            if (!Field(r, fields[k])) return false;
        }
        return true;
    }

  private:
    bool Field(Record& r, int f) {
        const int count = r.GetSchema().Field(f).count;
        if (count == 1) return Scalar(r, f, 1);
        if (!s_.Take('[')) return false;
        for (int k = 1; k <= count; ++k) {
            s_.Space();
            if (!Scalar(r, f, k)) return false;
            s_.Space();
            if (!s_.Take(k < count ? ',' : ']')) return false;
        }
        return true;
    }

    bool Scalar(Record& r, int f, int i) {
        if (r.GetSchema().Field(f).type == FieldType::Text) {
            if (!s_.Peek('"')) return false;
            scratch_.clear();
            if (!s_.String(&scratch_, nullptr)) return false;
            r.SetText(f, scratch_, i);
            return true;
        }
        double v = 0.0;
        if (s_.Peek('t') || s_.Peek('f')) {
            const bool yes = s_.Peek('t');
            if (!s_.Value(1)) return false;  // the literal, checked
            v = yes ? -1.0 : 0.0;
        } else if (s_.Peek('-') || (!s_.AtEnd() && *s_.At() >= '0' && *s_.At() <= '9')) {
            if (!s_.Decimal(v) && !s_.Number(&v)) return false;
        } else {
            return false;
        }
        r.SetNumber(f, v, i);
        return true;
    }

    Scanner& s_;
    std::string scratch_;
};

}  // namespace

bool IsCommonJson(std::string_view text) {
    Scanner s = Over(text);
    s.Space();
    if (!s.Value(0)) return false;
    s.Space();
    return s.AtEnd();
}

bool ReadRecordDocument(std::string_view text, const RecordDocument& where) {
    Scanner s = Over(text);
    RecordReader read(s);
    std::vector<bool> seenPart(where.parts.size()), seenTable(where.tables.size());
    try {
        s.Space();
        if (!s.Peek('{')) return false;
        if (where.top) where.top->Reset();
        s.Take('{');
        s.Space();
        if (!s.Take('}')) {
            while (true) {
                std::string_view key;
                if (!read.Key(key)) return false;
                std::size_t k = 0;
                while (k < where.parts.size() && where.parts[k].first != key) ++k;
                std::size_t t = 0;
                while (t < where.tables.size() && where.tables[t].key != key) ++t;
                const bool part = k < where.parts.size(), table = t < where.tables.size();
                // A name that is a field as well as a part or a table, or a part or table
                // given twice, is left to the document's way.
                if ((part || table) && where.top &&
                    !where.top->GetSchema().FieldsNamed(key).empty())
                    return false;
                if (part) {
                    if (seenPart[k]) return false;
                    seenPart[k] = true;
                    Record& r = *where.parts[k].second;
                    r.Reset();
                    if (!read.Object(r)) return false;
                } else if (table) {
                    if (seenTable[t]) return false;
                    seenTable[t] = true;
                    const std::vector<Record*>& rows = where.tables[t].rows;
                    if (!s.Take('[')) return false;
                    s.Space();
                    std::size_t n = 0;
                    if (!s.Take(']')) {
                        for (;; ++n) {
                            if (n >= rows.size()) return false;
                            s.Space();
                            rows[n]->Reset();
                            if (!read.Object(*rows[n])) return false;
                            s.Space();
                            if (s.Take(',')) continue;
                            if (!s.Take(']')) return false;
                            ++n;
                            break;
                        }
                    }
                    if (where.tables[t].whole && n != rows.size()) return false;
                } else if (where.top) {
                    if (!read.Member(*where.top, key)) return false;
                } else if (!s.Value(1)) {
                    return false;
                }
                s.Space();
                if (s.Take(',')) continue;
                if (!s.Take('}')) return false;
                break;
            }
        }
        s.Space();
        return s.AtEnd();
    } catch (const RuntimeError&) {
        return false;  // a value out of its field's type or range
    }
}

void Record::FromJsonText(std::string_view text) {
    Record fresh(*schema_);
    if (ReadRecordDocument(text, RecordDocument{&fresh, {}, {}})) {
        *this = std::move(fresh);
        return;
    }
    FromJson(ParseRecordJson(text));
}

}  // namespace m44::items
