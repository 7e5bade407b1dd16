// The lexical grammar of the common form of the records' JSON (RecordJson.h, RecordText.h):
// one scanner that both readers of the store walk, the document's reader building the
// document of what it scans, the records' reader putting it into the records.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace m44::items::detail {
// Internal to each reader's file, so that its steps are inlined into the reader as they
// were when each reader had its own.
namespace {

// The grammar of the common form, walked without building anything: each step returns false
// where the store's readers leave the text to the JSON library.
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

    // JSON's number grammar: the scanner past the number, `start` where it began, `whole`
    // for one with neither places nor an exponent, `exponent` for one with an exponent.
    bool NumberText(const char*& start, bool& whole, bool& exponent) {
        start = p_;
        if (p_ != end_ && *p_ == '-') ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        whole = true;
        exponent = false;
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
        return true;
    }

    // A number; the value is what the store's reader makes of it (a whole number through
    // its integer, as the document keeps it, then as a double).
    bool Number(double* value = nullptr) {
        const char* start = nullptr;
        bool whole = true, exponent = false;
        if (!NumberText(start, whole, exponent)) return false;
        // Without an exponent and with fewer than 300 characters a number can neither
        // overflow nor underflow a double, so only a value asked for needs converting.
        if (!value && !exponent && p_ - start < 300) return true;
        if (whole) {
            if (*start == '-') {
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

    static constexpr int kMaxDepth = 256;

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

  private:
    const char* p_;
    const char* end_;
};

inline Scanner Over(std::string_view text) {
    return Scanner(text.data(), text.data() + text.size());
}

}  // namespace
}  // namespace m44::items::detail
