// Each item's fields described once: name, type, unit code, default, range and array length,
// and the record that stores, validates and serialises values by that description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/items/Kinds.h"

namespace m44::items {

// Declared widths of stored values; calculations read them as double.
enum class FieldType : std::uint8_t { Boolean, Integer, Long, Single, Double, Text };

struct FieldDef {
    const char* name;
    FieldType type;
    int unitCode;         // unit converter code, 0 for none
    double defaultValue;  // numbers; texts start empty
    double minValue;      // valid range of numbers; text: 1 for a fixed-length text, which
                          // reads back padded with blanks to its width (0: as written)
    double maxValue;      // text: the fixed width in characters
    int count;            // 1 for a scalar; array members are indexed 1..count
};

// Whether a record of a kind keeps a stored number past its field's range when it is read
// from its stored form (`Kept`), or refuses it (`Refused`, every kind's rule but the few
// whose run check names each such value before any calculation reads it: the plant's data,
// its chillers, towers and boilers). Kept holds for fractional fields only: a whole-number
// field (a kind, code, count or index) past its range is still refused, since the record's
// own layout and the check itself read it.
enum class StoredRange : std::uint8_t { Refused, Kept };

// The field table of one record kind, with the storage slot of every field.
class Schema {
  public:
    Schema(std::string name, std::span<const FieldDef> fields,
           StoredRange stored = StoredRange::Refused);
    const std::string& Name() const { return name_; }
    bool KeepsStoredPastRange() const { return keepsStoredPastRange_; }
    std::span<const FieldDef> Fields() const { return fields_; }
    const FieldDef& Field(int f) const { return fields_[static_cast<size_t>(f)]; }
    int Find(const std::string& name) const;  // case-insensitive; -1 when absent
    int Slot(int f) const { return slots_[static_cast<size_t>(f)]; }
    int NumberSlots() const { return numberSlots_; }
    int TextSlots() const { return textSlots_; }
    // Every slot's default, made once: a record is reset by copying them (item loads reset
    // thousands of records a run).
    const std::vector<double>& DefaultNumbers() const { return defaultNumbers_; }
    const std::vector<std::string>& DefaultTexts() const { return defaultTexts_; }
    // The fields in the order of their JSON members (by name, as a JSON object keeps them;
    // of two fields of one name the later, whose value the object holds), and each one's
    // member name as JSON text with its colon.
    std::span<const int> JsonOrder() const { return jsonOrder_; }
    const std::string& JsonKey(int f) const { return jsonKeys_[static_cast<size_t>(f)]; }
    // The fields whose JSON member is `name` (exactly, as a document's member is found), in
    // their order; none for a name no field has.
    std::span<const int> FieldsNamed(std::string_view name) const;
    // The same, looked for first where the last name found ended (`next`, 0 to start): a
    // record's text holds its members in name order, so that each is found there without
    // a search of every name (an item load reads thousands). `next` is left past the fields
    // found, or where a name not held would stand.
    std::span<const int> FieldsNamed(std::string_view name, std::size_t& next) const;

  private:
    std::string name_;
    std::span<const FieldDef> fields_;
    std::vector<int> slots_;
    std::vector<int> jsonOrder_;
    std::vector<std::string> jsonKeys_;
    std::vector<int> byName_;                    // every field, by name, then by field number
    std::vector<std::string_view> sortedNames_;  // the name of each of byName_
    std::vector<double> defaultNumbers_;
    std::vector<std::string> defaultTexts_;
    int numberSlots_ = 0;
    int textSlots_ = 0;
    bool keepsStoredPastRange_ = false;
};

// Whether a field of a kept kind keeps a stored value past its range (a fractional number).
bool KeepsPastRange(const FieldDef& d);
// Whether `v` (as the field stores it) lies outside the field's range; never for a flag or text.
bool PastRange(const FieldDef& d, double v);

class JsonObjectText;
class JsonWriter;

// Values of one record. Numbers keep their declared width (a Single is rounded to float,
// an Integer must fit 16 bits); a value outside the field's range raises error 380 and
// leaves the record unchanged; an array index outside 1..count raises error 9.
class Record {
  public:
    explicit Record(const Schema& schema);
    const Schema& GetSchema() const { return *schema_; }
    void Reset();  // every field to its default

    double Number(int f, int i = 1) const { return numbers_[Check(f, i)]; }
    void SetNumber(int f, double v, int i = 1);
    // SetNumber for a value read from the item's stored form: a kind whose schema keeps
    // stored values past their range keeps a fractional one as stored (its type still
    // checked), for its run check to name and its editor to show refused.
    void LoadNumber(int f, double v, int i = 1);
    const std::string& Text(int f, int i = 1) const { return texts_[Check(f, i)]; }
    void SetText(int f, const std::string& v, int i = 1);

    nlohmann::json ToJson() const;
    // ToJson().dump(), appended to `out` without building the document: a system's zones
    // are saved in every run. A text that is not UTF-8 raises the JSON library's type error,
    // as the dump does.
    void AppendJson(std::string& out) const;
    // Each field as a member of `doc` (a record whose fields sit beside other members).
    void AddJsonMembers(JsonObjectText& doc) const;
    // Fields absent from the document keep their defaults; a present value that breaks
    // the field's type or range raises (the document is not ours or was damaged).
    void FromJson(const nlohmann::json& doc);
    // FromJson(ParseRecordJson(text)), read straight from the text when it is in the common
    // form (RecordText.h); raises as that does.
    void FromJsonText(std::string_view text);

    friend bool operator==(const Record& a, const Record& b) {
        return a.schema_ == b.schema_ && a.numbers_ == b.numbers_ && a.texts_ == b.texts_;
    }

  private:
    // The slot of element `i` of field `f`; raises error 9 for an element outside 1..count.
    // Inline: the calculators read fields in their inner loops (millions of reads a design).
    size_t Check(int f, int i) const {
        const FieldDef& d = schema_->Field(f);
        if (i < 1 || i > d.count) [[unlikely]]
            RaiseSubscript(f);
        return static_cast<size_t>(schema_->Slot(f) + i - 1);
    }
    [[noreturn]] void RaiseSubscript(int f) const;
    void AppendJsonValue(std::string& out, int f) const;
    void WriteJsonValue(JsonWriter& w, int f) const;
    const Schema* schema_;
    std::vector<double> numbers_;
    std::vector<std::string> texts_;
};

// JSON text written as the JSON library's compact dump writes the same values, byte for byte.
void AppendJsonNumber(std::string& out, double v);  // a floating-point number; null if not finite
void AppendJsonString(std::string& out, const std::string& utf8);  // raises as the dump does

// The members of one JSON object given as JSON texts, in any order; written in the order of
// their names, a name given twice keeping its last text, as a JSON object is dumped. The
// members' texts are written one after another into one buffer: a system's document has
// hundreds of members, saved at every run.
class JsonObjectText {
  public:
    void Set(std::string name, std::string text);
    // A part: one record's object.
    void SetRecord(std::string name, const Record& r);
    // A table: the records of its rows (each row's `Rec()`), as an array.
    template <class Rows>
    void SetRows(std::string name, const Rows& rows) {
        SetWritten(std::move(name), [&](std::string& out) {
            out += '[';
            for (size_t i = 0; i < rows.size(); ++i) {
                if (i > 0) out += ',';
                AppendRecordJson(out, rows[i].Rec());
            }
            out += ']';
        });
    }
    // A member whose text is what `write` appends to the string it is given.
    template <class Write>
    void SetWritten(std::string name, Write&& write) {
        const std::size_t m = Owned(std::move(name));
        write(text_);
        members_[m].to = text_.size();
    }
    // The same for a member whose name and key (its JSON text with the colon) outlive this
    // object, as a schema's own do.
    template <class Write>
    void SetLasting(std::string_view name, std::string_view key, Write&& write) {
        members_.push_back(Member{name, key, text_.size(), 0});
        write(text_);
        members_.back().to = text_.size();
    }
    void AppendTo(std::string& out) const;

  private:
    struct Member {
        std::string_view name, key;
        std::size_t from, to;  // its text within text_
    };
    // A member of a name given by the caller: the name and its key kept here.
    std::size_t Owned(std::string name);
    static void AppendRecordJson(std::string& out, const Record& r);
    std::vector<Member> members_;
    std::vector<std::unique_ptr<const std::string[]>> names_;  // each an owned name and key
    std::string text_;
};

// The C++ type through which a field of each declared type is read and written.
template <FieldType T>
struct CppOf;
template <>
struct CppOf<FieldType::Boolean> {
    using type = bool;
};
template <>
struct CppOf<FieldType::Integer> {
    using type = std::int16_t;
};
template <>
struct CppOf<FieldType::Long> {
    using type = std::int32_t;
};
template <>
struct CppOf<FieldType::Single> {
    using type = float;
};
template <>
struct CppOf<FieldType::Double> {
    using type = double;
};
template <>
struct CppOf<FieldType::Text> {
    using type = std::string;
};

// How the fields of a list are read and written: the stored width (the table's type) and the
// C++ type of the accessors. The row of a list names one of these: Boolean ... Text, or a kind
// (KindField<K>, declared beside the list), whose code is stored as a Long (or an Integer) and
// read and written as the scoped enumeration K.
template <FieldType S, class C = typename CppOf<S>::type>
struct FieldAs {
    static constexpr FieldType stored = S;
    using type = C;
};
template <class K, FieldType S = FieldType::Long>
using KindField = FieldAs<S, K>;
namespace field_types {
using Boolean = FieldAs<FieldType::Boolean>;
using Integer = FieldAs<FieldType::Integer>;
using Long = FieldAs<FieldType::Long>;
using Single = FieldAs<FieldType::Single>;
using Double = FieldAs<FieldType::Double>;
using Text = FieldAs<FieldType::Text>;
}  // namespace field_types

template <class F>
typename F::type GetField(const Record& r, int f, int i) {
    using C = typename F::type;
    if constexpr (F::stored == FieldType::Text)
        return r.Text(f, i);
    else if constexpr (std::is_enum_v<C>)
        return KindFromStored<C>(static_cast<typename CppOf<F::stored>::type>(r.Number(f, i)));
    else
        return static_cast<C>(r.Number(f, i));
}
template <class F>
void SetField(Record& r, int f, const typename F::type& v, int i) {
    if constexpr (F::stored == FieldType::Text)
        r.SetText(f, v, i);
    else if constexpr (std::is_enum_v<typename F::type>)
        r.SetNumber(f, static_cast<double>(ToStored(v)), i);
    else
        r.SetNumber(f, static_cast<double>(v), i);
}

}  // namespace m44::items

// Field-list helpers. A kind lists its fields once as X(Name, Type, Unit, Default, Min, Max,
// Count); from that list come the field numbers, the table and the typed get/set pair of each field
// (array members take their 1-based index first).
#define M44_FIELD_ENUM(N, T, U, D, LO, HI, C) f##N,
#define M44_FIELD_DEF(N, T, U, D, LO, HI, C) \
    {#N, ::m44::items::field_types::T::stored, U, D, LO, HI, C},
#define M44_FIELD_ACCESSORS(N, T, U, D, LO, HI, C)                                  \
    ::m44::items::field_types::T::type N(int i = 1) const {                         \
        return ::m44::items::GetField<::m44::items::field_types::T>(rec_, f##N, i); \
    }                                                                               \
    void Set##N(const ::m44::items::field_types::T::type& v, int i = 1) {           \
        ::m44::items::SetField<::m44::items::field_types::T>(rec_, f##N, v, i);     \
    }

// A second name under which a field is read and written (the same stored value).
#define M44_FIELD_ALIAS(Alias, Field)                \
    auto Alias(int i = 1) const { return Field(i); } \
    template <class V>                               \
    void Set##Alias(const V& v, int i = 1) {         \
        Set##Field(v, i);                            \
    }

// The 1-based array position of element (a, b) of a field laid out as rows of `nb`, and of
// (a, b, c) as rows of nb by nc; error 9 for an index outside its range.
namespace m44::items {
int FieldIndex2(int a, int na, int b, int nb, const char* where);
int FieldIndex3(int a, int na, int b, int nb, int c, int nc, const char* where);
}  // namespace m44::items

// Declares a record-backed class body: field enum, schema, record and accessors.
#define M44_RECORD_BODY(Class, LIST)                         \
  public:                                                    \
    enum FieldId : int { LIST(M44_FIELD_ENUM) kFieldCount }; \
    static const ::m44::items::Schema& TheSchema();          \
    LIST(M44_FIELD_ACCESSORS)                                \
    ::m44::items::Record& Rec() { return rec_; }             \
    const ::m44::items::Record& Rec() const { return rec_; } \
                                                             \
  protected:                                                 \
    ::m44::items::Record rec_{TheSchema()};                  \
                                                             \
  public:

#define M44_RECORD_SCHEMA_STORED(Class, LIST, STORED)                       \
    const ::m44::items::Schema& Class::TheSchema() {                        \
        static const ::m44::items::FieldDef defs[] = {LIST(M44_FIELD_DEF)}; \
        static const ::m44::items::Schema schema(#Class, defs, STORED);     \
        return schema;                                                      \
    }
#define M44_RECORD_SCHEMA(Class, LIST) \
    M44_RECORD_SCHEMA_STORED(Class, LIST, ::m44::items::StoredRange::Refused)
