#include "platform/items/RecordJson.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/items/CommonJsonScanner.h"

namespace m44::items {
namespace detail {
namespace {

using Json = nlohmann::json;

// A recursive reader over the text, building the document of what the common form's scanner
// takes; each step returns false at anything outside the common form (or outside JSON),
// leaving the text to the library.
class Reader {
  public:
    explicit Reader(std::string_view text) : s_(Over(text)) {}

    bool Document(Json& out) {
        s_.Space();
        if (!Value(out, 0)) return false;
        s_.Space();
        return s_.AtEnd();
    }

  private:
    bool Value(Json& out, int depth) {
        if (s_.AtEnd() || depth > Scanner::kMaxDepth) return false;
        switch (*s_.At()) {
            case '{':
                return Object(out, depth);
            case '[':
                return Array(out, depth);
            case '"': {
                std::string s;
                if (!s_.String(&s, nullptr)) return false;
                out = Json(std::move(s));
                return true;
            }
            case 't':
                out = Json(true);
                return s_.Literal("true");
            case 'f':
                out = Json(false);
                return s_.Literal("false");
            case 'n':
                out = Json(nullptr);
                return s_.Literal("null");
            default:
                return Number(out);
        }
    }

    // A whole number is kept as the library keeps it (unsigned when not negative, signed
    // when negative, a double when it overflows), any other as the correctly rounded double.
    bool Number(Json& out) {
        const char* start = nullptr;
        bool whole = true, exponent = false;
        if (!s_.NumberText(start, whole, exponent)) return false;
        const char* end = s_.At();
        if (whole) {
            if (*start == '-') {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, end, v);
                if (r.ec == std::errc() && r.ptr == end) {
                    out = Json(v);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, end, v);
                if (r.ec == std::errc() && r.ptr == end) {
                    out = Json(v);
                    return true;
                }
            }
        }
        double d = 0.0;
        const auto r = std::from_chars(start, end, d);
        // Out of a double's range the library gives the infinity strtod gives: left to it.
        if (r.ec != std::errc() || r.ptr != end) return false;
        out = Json(d);
        return true;
    }

    bool Object(Json& out, int depth) {
        s_.Take('{');
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        s_.Space();
        if (s_.Take('}')) return true;
        std::string key;
        while (true) {
            s_.Space();
            if (!s_.Peek('"')) return false;
            key.clear();
            if (!s_.String(&key, nullptr)) return false;
            s_.Space();
            if (!s_.Take(':')) return false;
            s_.Space();
            Json value;
            if (!Value(value, depth + 1)) return false;
            // Members come in name order as the items write them; a repeated name keeps the
            // last value, as the library's parser does.
            if (members.empty() || members.rbegin()->first < key)
                members.emplace_hint(members.end(), key, std::move(value));
            else
                members[key] = std::move(value);
            s_.Space();
            if (s_.Take(',')) continue;
            return s_.Take('}');
        }
    }

    bool Array(Json& out, int depth) {
        s_.Take('[');
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        s_.Space();
        if (s_.Take(']')) return true;
        while (true) {
            s_.Space();
            items.emplace_back();
            if (!Value(items.back(), depth + 1)) return false;
            s_.Space();
            if (s_.Take(',')) continue;
            return s_.Take(']');
        }
    }

    Scanner s_;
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
