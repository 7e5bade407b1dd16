#include "platform/items/RecordJson.h"

#include <charconv>
#include <cstdint>

namespace m44::items {
namespace detail {
namespace {

using Json = nlohmann::json;

// A recursive reader over the text; each step returns false at anything outside the
// common form (or outside JSON), leaving the text to the library.
class Reader {
  public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(Json& out) {
        Space();
        if (!Value(out, 0)) return false;
        Space();
        return p_ == end_;
    }

  private:
    static constexpr int kMaxDepth = 256;

    void Space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool Value(Json& out, int depth) {
        if (p_ == end_ || depth > kMaxDepth) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth);
            case '[':
                return Array(out, depth);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = Json(std::move(s));
                return true;
            }
            case 't':
                out = Json(true);
                return Literal("true");
            case 'f':
                out = Json(false);
                return Literal("false");
            case 'n':
                out = Json(nullptr);
                return Literal("null");
            default:
                return Number(out);
        }
    }

    // ASCII strings with the two-character escapes; \u escapes and bytes above 127 (which
    // the library checks as UTF-8) are left to the library.
    bool String(std::string& out) {
        ++p_;  // the opening quote
        const char* run = p_;
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"':
                case '\\':
                case '/':
                    out += *p_;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;
            }
            run = ++p_;
        }
        return false;
    }

    // JSON's number grammar exactly; a whole number is kept as the library keeps it
    // (unsigned when not negative, signed when negative, a double when it overflows), any
    // other as the correctly rounded double.
    bool Number(Json& out) {
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (whole) {
            if (negative) {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = Json(v);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = Json(v);
                    return true;
                }
            }
        }
        double d = 0.0;
        const auto r = std::from_chars(start, p_, d);
        // Out of a double's range the library gives the infinity strtod gives: left to it.
        if (r.ec != std::errc() || r.ptr != p_) return false;
        out = Json(d);
        return true;
    }

    bool Object(Json& out, int depth) {
        ++p_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        Space();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        while (true) {
            Space();
            if (p_ == end_ || *p_ != '"') return false;
            key.clear();
            if (!String(key)) return false;
            Space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            Space();
            Json value;
            if (!Value(value, depth + 1)) return false;
            // Members come in name order as the items write them; a repeated name keeps the
            // last value, as the library's parser does.
            if (members.empty() || members.rbegin()->first < key)
                members.emplace_hint(members.end(), key, std::move(value));
            else
                members[key] = std::move(value);
            Space();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            return true;
        }
    }

    bool Array(Json& out, int depth) {
        ++p_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        Space();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        while (true) {
            Space();
            items.emplace_back();
            if (!Value(items.back(), depth + 1)) return false;
            Space();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            return true;
        }
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool ParseCommonJson(std::string_view text, nlohmann::json& out) {
    return Reader(text).Document(out);
}

}  // namespace detail

nlohmann::json ParseRecordJson(std::string_view text) {
    nlohmann::json out;
    if (detail::ParseCommonJson(text, out)) return out;
    return nlohmann::json::parse(text);
}

nlohmann::json ParseRecordJsonOrDiscarded(std::string_view text) {
    nlohmann::json out;
    if (detail::ParseCommonJson(text, out)) return out;
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace m44::items
