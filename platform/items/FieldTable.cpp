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

// The value as the field stores it, or raises when the type or range refuses it.
double Coerce(const FieldDef& d, double v, const std::string& schema) {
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
    if (d.type != FieldType::Boolean && (v < lo || v > hi)) {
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

Schema::Schema(std::string name, std::span<const FieldDef> fields)
    : name_(std::move(name)), fields_(fields) {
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

size_t Record::Check(int f, int i) const {
    const FieldDef& d = schema_->Field(f);
    if (i < 1 || i > d.count) Raise(errSubscript, {}, schema_->Name() + "." + d.name);
    return static_cast<size_t>(schema_->Slot(f) + i - 1);
}

void Record::SetNumber(int f, double v, int i) {
    const size_t slot = Check(f, i);
    const FieldDef& d = schema_->Field(f);
    if (d.type == FieldType::Text) Raise(errTypeMismatch, {}, schema_->Name() + "." + d.name);
    numbers_[slot] = Coerce(d, v, schema_->Name());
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

void AppendJsonNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // The library's own shortest round-trip form, so the text is the one its dump writes.
    std::array<char, 64> buf{};
    const char* end = nlohmann::detail::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), static_cast<std::size_t>(end - buf.data()));
}

void AppendJsonString(std::string& out, const std::string& utf8) {
    out += nlohmann::json(utf8).dump();
}

void JsonObjectText::Set(std::string name, std::string text) {
    for (auto& m : members_)
        if (m.first == name) {
            m.second = std::move(text);
            return;
        }
    members_.emplace_back(std::move(name), std::move(text));
}

void JsonObjectText::SetRecord(std::string name, const Record& r) {
    std::string text;
    r.AppendJson(text);
    Set(std::move(name), std::move(text));
}

void JsonObjectText::AppendTo(std::string& out) const {
    std::vector<const std::pair<std::string, std::string>*> order;
    order.reserve(members_.size());
    for (const auto& m : members_) order.push_back(&m);
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->first < b->first; });
    out += '{';
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0) out += ',';
        AppendJsonString(out, order[i]->first);
        out += ':';
        out += order[i]->second;
    }
    out += '}';
}

void Record::AppendJsonValue(std::string& out, int f) const {
    const FieldDef& d = schema_->Field(f);
    const size_t base = static_cast<size_t>(schema_->Slot(f));
    char digits[24];
    if (d.count != 1) out += '[';
    for (int k = 0; k < d.count; ++k) {
        if (k > 0) out += ',';
        const size_t s = base + static_cast<size_t>(k);
        switch (d.type) {
            case FieldType::Text:
                AppendJsonString(out, texts_[s]);
                break;
            case FieldType::Boolean:
                out += numbers_[s] != 0.0 ? "true" : "false";
                break;
            case FieldType::Integer:
            case FieldType::Long: {
                const auto r = std::to_chars(digits, digits + sizeof digits,
                                             static_cast<std::int64_t>(numbers_[s]));
                out.append(digits, r.ptr);
                break;
            }
            case FieldType::Single:
                AppendJsonNumber(out, static_cast<double>(static_cast<float>(numbers_[s])));
                break;
            case FieldType::Double:
                AppendJsonNumber(out, numbers_[s]);
                break;
        }
    }
    if (d.count != 1) out += ']';
}

void Record::AppendJson(std::string& out) const {
    out += '{';
    bool first = true;
    for (int f : schema_->JsonOrder()) {
        if (!first) out += ',';
        first = false;
        out += schema_->JsonKey(f);
        AppendJsonValue(out, f);
    }
    out += '}';
}

void Record::AddJsonMembers(JsonObjectText& doc) const {
    const auto fields = schema_->Fields();
    for (size_t f = 0; f < fields.size(); ++f) {
        std::string text;
        AppendJsonValue(text, static_cast<int>(f));
        doc.Set(fields[f].name, std::move(text));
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
                fresh.SetNumber(fi, v.get<bool>() ? -1.0 : 0.0, i);
            } else if (v.is_number()) {
                fresh.SetNumber(fi, v.get<double>(), i);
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
