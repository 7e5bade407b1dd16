// Storage, range checks and JSON form of records described by a field table.
#include "platform/items/FieldTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::items {

namespace {

// "Schema.Field", the context of an error about a field: built only when raising, so a value
// that fits costs no allocation.
std::string Where(const std::string& schema, const FieldDef& d) { return schema + "." + d.name; }

// The value as the field stores it, or raises when the type or range refuses it (`ranged`
// false: only the type, for a stored number its record keeps past the range).
// Inline in both setters: every number of every record a load reads passes here.
[[gnu::always_inline]] inline double Coerce(const FieldDef& d, double v, const std::string& schema,
                                            bool ranged = true) {
    if (!std::isfinite(v)) {
        const std::string where = Where(schema, d);
        Raise(errInvalidPropertyValue, "Invalid value for " + where, where);
    }
    switch (d.type) {
        case FieldType::Boolean:
            return v != 0.0 ? -1.0 : 0.0;
        case FieldType::Integer:
            v = std::nearbyint(v);
            if (v < -32768.0 || v > 32767.0) Raise(errOverflow, {}, Where(schema, d));
            break;
        case FieldType::Long:
            v = std::nearbyint(v);
            if (v < -2147483648.0 || v > 2147483647.0) Raise(errOverflow, {}, Where(schema, d));
            break;
        case FieldType::Single:
            if (std::fabs(v) > std::numeric_limits<float>::max())
                Raise(errOverflow, {}, Where(schema, d));
            v = static_cast<double>(static_cast<float>(v));
            break;
        case FieldType::Double:
        case FieldType::Text:
            break;
    }
    // Ranges are checked on the stored value, so a Single at its bound is accepted.
    const double lo = d.type == FieldType::Single ? static_cast<float>(d.minValue) : d.minValue;
    const double hi = d.type == FieldType::Single ? static_cast<float>(d.maxValue) : d.maxValue;
    if (ranged && d.type != FieldType::Boolean && (v < lo || v > hi)) {
        const std::string where = Where(schema, d);
        Raise(errInvalidPropertyValue,
              "Invalid property value: " + where + " must lie between " +
                  std::to_string(d.minValue) + " and " + std::to_string(d.maxValue),
              where);
    }
    return v;
}

bool IsFixedLength(const FieldDef& d) {
    return d.type == FieldType::Text && d.minValue == 1.0 && d.maxValue > 0.0;
}

}  // namespace

Schema::Schema(std::string name, std::span<const FieldDef> fields, StoredRange stored)
    : name_(std::move(name)), fields_(fields), keepsStoredPastRange_(stored == StoredRange::Kept) {
    slots_.reserve(fields.size());
    for (const FieldDef& d : fields) {
        if (d.type == FieldType::Text) {
            slots_.push_back(textSlots_);
            textSlots_ += d.count;
        } else {
            slots_.push_back(numberSlots_);
            numberSlots_ += d.count;
        }
        jsonKeys_.push_back(nlohmann::json(std::string(d.name)).dump() + ":");
    }
    // A JSON object holds its members by name (bytewise order), one per name: the last
    // field of a name is the one whose value it keeps.
    for (size_t f = 0; f < fields.size(); ++f) {
        bool later = false;
        for (size_t g = f + 1; g < fields.size() && !later; ++g)
            later = std::string_view(fields[g].name) == fields[f].name;
        if (!later) jsonOrder_.push_back(static_cast<int>(f));
    }
    std::sort(jsonOrder_.begin(), jsonOrder_.end(), [&](int a, int b) {
        return std::string_view(fields[static_cast<size_t>(a)].name) <
               std::string_view(fields[static_cast<size_t>(b)].name);
    });
    // Each slot's default, as a record starts and is reset.
    defaultNumbers_.assign(static_cast<size_t>(numberSlots_), 0.0);
    defaultTexts_.assign(static_cast<size_t>(textSlots_), std::string());
    for (size_t f = 0; f < fields.size(); ++f) {
        const FieldDef& d = fields[f];
        if (d.type == FieldType::Text) {
            // A fixed-length text starts as blanks of its width, as it reads back.
            if (IsFixedLength(d))
                for (int k = 0; k < d.count; ++k)
                    defaultTexts_[static_cast<size_t>(slots_[f]) + static_cast<size_t>(k)] =
                        std::string(static_cast<size_t>(d.maxValue), ' ');
            continue;
        }
        const double v = d.type == FieldType::Boolean  ? (d.defaultValue != 0.0 ? -1.0 : 0.0)
                         : d.type == FieldType::Single ? static_cast<float>(d.defaultValue)
                                                       : d.defaultValue;
        for (int k = 0; k < d.count; ++k)
            defaultNumbers_[static_cast<size_t>(slots_[f]) + static_cast<size_t>(k)] = v;
    }
    for (size_t f = 0; f < fields.size(); ++f) byName_.push_back(static_cast<int>(f));
    std::stable_sort(byName_.begin(), byName_.end(), [&](int a, int b) {
        return std::string_view(fields[static_cast<size_t>(a)].name) <
               std::string_view(fields[static_cast<size_t>(b)].name);
    });
    for (int f : byName_) sortedNames_.emplace_back(fields[static_cast<size_t>(f)].name);
}

std::span<const int> Schema::FieldsNamed(std::string_view name) const {
    const auto nameOf = [this](int f) {
        return std::string_view(fields_[static_cast<size_t>(f)].name);
    };
    const auto first = std::lower_bound(byName_.begin(), byName_.end(), name,
                                        [&](int f, std::string_view n) { return nameOf(f) < n; });
    auto last = first;
    while (last != byName_.end() && nameOf(*last) == name) ++last;
    return {first, last};
}

std::span<const int> Schema::FieldsNamed(std::string_view name, std::size_t& next) const {
    const auto named = [&](std::size_t k) {
        return k < sortedNames_.size() && sortedNames_[k] == name;
    };
    // Where the fields of this name begin, as the search finds it: the name at `next` and
    // not before it.
    if (!named(next) || (next > 0 && named(next - 1))) {
        const std::span<const int> found = FieldsNamed(name);
        next = static_cast<std::size_t>(found.data() - byName_.data()) + found.size();
        return found;
    }
    const std::size_t first = next;
    while (named(next)) ++next;
    return {byName_.data() + first, next - first};
}

int Schema::Find(const std::string& name) const {
    for (size_t f = 0; f < fields_.size(); ++f)
        if (TextEquals(fields_[f].name, name)) return static_cast<int>(f);
    return -1;
}

Record::Record(const Schema& schema)
    : schema_(&schema), numbers_(schema.DefaultNumbers()), texts_(schema.DefaultTexts()) {}

void Record::Reset() {
    numbers_ = schema_->DefaultNumbers();
    texts_ = schema_->DefaultTexts();
}

void Record::RaiseSubscript(int f) const {
    Raise(errSubscript, {}, schema_->Name() + "." + schema_->Field(f).name);
}

void Record::SetNumber(int f, double v, int i) {
    const size_t slot = Check(f, i);
    const FieldDef& d = schema_->Field(f);
    if (d.type == FieldType::Text) Raise(errTypeMismatch, {}, schema_->Name() + "." + d.name);
    numbers_[slot] = Coerce(d, v, schema_->Name());
}

bool KeepsPastRange(const FieldDef& d) {
    return d.type == FieldType::Single || d.type == FieldType::Double;
}

bool PastRange(const FieldDef& d, double v) {
    if (d.type == FieldType::Boolean || d.type == FieldType::Text) return false;
    const double lo = d.type == FieldType::Single ? static_cast<float>(d.minValue) : d.minValue;
    const double hi = d.type == FieldType::Single ? static_cast<float>(d.maxValue) : d.maxValue;
    return v < lo || v > hi;
}

void Record::LoadNumber(int f, double v, int i) {
    const size_t slot = Check(f, i);
    const FieldDef& d = schema_->Field(f);
    if (d.type == FieldType::Text) Raise(errTypeMismatch, {}, schema_->Name() + "." + d.name);
    numbers_[slot] =
        Coerce(d, v, schema_->Name(), !(schema_->KeepsStoredPastRange() && KeepsPastRange(d)));
}

void Record::SetText(int f, const std::string& v, int i) {
    const size_t slot = Check(f, i);
    const FieldDef& d = schema_->Field(f);
    if (d.type != FieldType::Text) Raise(errTypeMismatch, {}, schema_->Name() + "." + d.name);
    // Fixed-width texts keep at most their width in bytes, as a fixed-length string does, but
    // never part of a character: a cut UTF-8 sequence could not be stored (nor shown) at all.
    const size_t width = static_cast<size_t>(d.maxValue);
    std::string& t = texts_[slot];
    if (width > 0 && v.size() > width)
        t = LeftBytes(v, width);
    else
        t.assign(v);
    if (IsFixedLength(d)) t.resize(width, ' ');
}

nlohmann::json Record::ToJson() const {
    nlohmann::json doc = nlohmann::json::object();
    const auto fields = schema_->Fields();
    for (size_t f = 0; f < fields.size(); ++f) {
        const FieldDef& d = fields[f];
        const size_t base = static_cast<size_t>(schema_->Slot(static_cast<int>(f)));
        auto one = [&](int k) -> nlohmann::json {
            const size_t s = base + static_cast<size_t>(k);
            switch (d.type) {
                case FieldType::Text:
                    return texts_[s];
                case FieldType::Boolean:
                    return numbers_[s] != 0.0;
                case FieldType::Integer:
                case FieldType::Long:
                    return static_cast<std::int64_t>(numbers_[s]);
                case FieldType::Single:
                    return static_cast<float>(numbers_[s]);
                case FieldType::Double:
                    return numbers_[s];
            }
            return nullptr;
        };
        if (d.count == 1) {
            doc[d.name] = one(0);
        } else {
            nlohmann::json arr = nlohmann::json::array();
            for (int k = 0; k < d.count; ++k) arr.push_back(one(k));
            doc[d.name] = std::move(arr);
        }
    }
    return doc;
}

namespace {

// A floating-point number as the JSON library's dump writes it, at `at` (room for 32
// characters); the end. A whole number of up to 15 digits is written by its digits and
// ".0", as the library's shortest form of it reads: most stored values are whole.
char* WriteJsonNumber(char* at, double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        if (v == 0.0) {
            const std::string_view zero = std::signbit(v) ? "-0.0" : "0.0";
            return std::copy(zero.begin(), zero.end(), at);
        }
        char* end = std::to_chars(at, at + 24, static_cast<std::int64_t>(v)).ptr;
        *end++ = '.';
        *end++ = '0';
        return end;
    }
    return nlohmann::detail::to_chars(at, at + 32, v);
}

}  // namespace

void AppendJsonNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    std::array<char, 64> buf{};
    const char* end = WriteJsonNumber(buf.data(), v);
    out.append(buf.data(), static_cast<std::size_t>(end - buf.data()));
}

// JSON text gathered in a buffer of its own and appended to a string a buffer at a time: a
// record's members are thousands of short pieces, each an append of its own otherwise.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    ~JsonWriter() { Flush(); }
    // Room for `n` characters (at most kRoom) at the returned place; Wrote(end) keeps them.
    char* Room(std::size_t n) {
        if (n_ + n > sizeof buf_) Flush();
        return buf_ + n_;
    }
    void Wrote(const char* end) { n_ = static_cast<std::size_t>(end - buf_); }
    void Put(char c) {
        if (n_ == sizeof buf_) Flush();
        buf_[n_++] = c;
    }
    void Put(std::string_view s) {
        if (s.size() > kRoom) {
            Flush();
            out_.append(s);
            return;
        }
        Wrote(std::copy(s.begin(), s.end(), Room(s.size())));
    }
    // The string, with everything written so far.
    std::string& Out() {
        Flush();
        return out_;
    }
    static constexpr std::size_t kRoom = 256;

  private:
    void Flush() {
        out_.append(buf_, n_);
        n_ = 0;
    }
    std::string& out_;
    char buf_[4096];
    std::size_t n_ = 0;
};

namespace {

// True when every byte of `text` is printable ASCII other than the quote and the backslash:
// the JSON library writes such a text between quotes as it is.
bool WrittenAsIs(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace

void AppendJsonString(std::string& out, const std::string& utf8) {
    if (WrittenAsIs(utf8)) {
        out += '"';
        out += utf8;
        out += '"';
        return;
    }
    out += nlohmann::json(utf8).dump();
}

std::size_t JsonObjectText::Owned(std::string name) {
    auto kept = std::make_unique<std::string[]>(2);
    AppendJsonString(kept[1], name);
    kept[1] += ':';
    kept[0] = std::move(name);
    members_.push_back(Member{kept[0], kept[1], text_.size(), text_.size()});
    names_.push_back(std::move(kept));
    return members_.size() - 1;
}

void JsonObjectText::AppendRecordJson(std::string& out, const Record& r) { r.AppendJson(out); }

void JsonObjectText::Set(std::string name, std::string text) {
    SetWritten(std::move(name), [&](std::string& out) { out += text; });
}

void JsonObjectText::SetRecord(std::string name, const Record& r) {
    SetWritten(std::move(name), [&](std::string& out) { r.AppendJson(out); });
}

void JsonObjectText::AppendTo(std::string& out) const {
    std::vector<const Member*> order;
    order.reserve(members_.size());
    for (const Member& m : members_) order.push_back(&m);
    // By name; of one name given twice, the last given is the one kept.
    std::stable_sort(order.begin(), order.end(),
                     [](const Member* a, const Member* b) { return a->name < b->name; });
    std::size_t size = out.size() + 2 + text_.size();
    for (const Member* m : order) size += m->key.size() + 1;
    out.reserve(size);
    out += '{';
    bool first = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + 1 < order.size() && order[i + 1]->name == order[i]->name) continue;
        if (!first) out += ',';
        first = false;
        out += order[i]->key;
        out.append(text_, order[i]->from, order[i]->to - order[i]->from);
    }
    out += '}';
}

void Record::AppendJsonValue(std::string& out, int f) const {
    JsonWriter w(out);
    WriteJsonValue(w, f);
}

void Record::WriteJsonValue(JsonWriter& w, int f) const {
    const FieldDef& d = schema_->Field(f);
    const size_t base = static_cast<size_t>(schema_->Slot(f));
    if (d.count != 1) w.Put('[');
    for (int k = 0; k < d.count; ++k) {
        if (k > 0) w.Put(',');
        const size_t s = base + static_cast<size_t>(k);
        switch (d.type) {
            case FieldType::Text:
                AppendJsonString(w.Out(), texts_[s]);
                break;
            case FieldType::Boolean:
                w.Put(numbers_[s] != 0.0 ? std::string_view("true") : std::string_view("false"));
                break;
            case FieldType::Integer:
            case FieldType::Long: {
                char* at = w.Room(24);
                w.Wrote(std::to_chars(at, at + 24, static_cast<std::int64_t>(numbers_[s])).ptr);
                break;
            }
            case FieldType::Single:
            case FieldType::Double: {
                const double v = d.type == FieldType::Single
                                     ? static_cast<double>(static_cast<float>(numbers_[s]))
                                     : numbers_[s];
                if (!std::isfinite(v))
                    w.Put("null");
                else
                    w.Wrote(WriteJsonNumber(w.Room(32), v));
                break;
            }
        }
    }
    if (d.count != 1) w.Put(']');
}

void Record::AppendJson(std::string& out) const {
    JsonWriter w(out);
    w.Put('{');
    bool first = true;
    for (int f : schema_->JsonOrder()) {
        if (!first) w.Put(',');
        first = false;
        w.Put(schema_->JsonKey(f));
        WriteJsonValue(w, f);
    }
    w.Put('}');
}

void Record::AddJsonMembers(JsonObjectText& doc) const {
    const auto fields = schema_->Fields();
    for (size_t f = 0; f < fields.size(); ++f) {
        const int fi = static_cast<int>(f);
        doc.SetLasting(fields[f].name, schema_->JsonKey(fi),
                       [&](std::string& out) { AppendJsonValue(out, fi); });
    }
}

void Record::FromJson(const nlohmann::json& doc) {
    if (!doc.is_object()) Raise(errTypeMismatch, "Item record is not an object", schema_->Name());
    Record fresh(*schema_);
    const auto fields = schema_->Fields();
    for (size_t f = 0; f < fields.size(); ++f) {
        const FieldDef& d = fields[f];
        auto it = doc.find(d.name);
        if (it == doc.end()) continue;
        auto put = [&](const nlohmann::json& v, int i) {
            const int fi = static_cast<int>(f);
            if (d.type == FieldType::Text) {
                if (!v.is_string()) Raise(errTypeMismatch, {}, schema_->Name() + "." + d.name);
                fresh.SetText(fi, v.get_ref<const std::string&>(), i);
            } else if (v.is_boolean()) {
                fresh.LoadNumber(fi, v.get<bool>() ? -1.0 : 0.0, i);
            } else if (v.is_number()) {
                fresh.LoadNumber(fi, v.get<double>(), i);
            } else {
                Raise(errTypeMismatch, {}, schema_->Name() + "." + d.name);
            }
        };
        if (d.count == 1) {
            put(*it, 1);
        } else {
            if (!it->is_array() || it->size() != static_cast<size_t>(d.count))
                Raise(errTypeMismatch, {}, schema_->Name() + "." + d.name);
            for (int k = 0; k < d.count; ++k) put((*it)[static_cast<size_t>(k)], k + 1);
        }
    }
    *this = std::move(fresh);
}

int FieldIndex2(int a, int na, int b, int nb, const char* where) {
    if (a < 1 || a > na || b < 1 || b > nb) Raise(errSubscript, {}, where);
    return (a - 1) * nb + b;
}

int FieldIndex3(int a, int na, int b, int nb, int c, int nc, const char* where) {
    if (a < 1 || a > na || b < 1 || b > nb || c < 1 || c > nc) Raise(errSubscript, {}, where);
    return ((a - 1) * nb + (b - 1)) * nc + c;
}

}  // namespace m44::items
