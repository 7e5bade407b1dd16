#include "platform/items/RecordText.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/items/CommonJsonScanner.h"
#include "platform/items/FieldTable.h"
#include "platform/items/RecordJson.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {

using detail::Over;
using detail::Scanner;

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
        std::size_t next = 0;
        while (true) {
            std::string_view key;
            if (!Key(key)) return false;
            if (!Member(r, key, next)) return false;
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

    // The value of member `key` into every field of that name, or walked over; `next` is
    // where the member before it was found among the names (Schema::FieldsNamed).
    bool Member(Record& r, std::string_view key, std::size_t& next) {
        const auto fields = r.GetSchema().FieldsNamed(key, next);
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
        r.LoadNumber(f, v, i);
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
        std::size_t next = 0;  // the top record's member before, among its names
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
                    if (!read.Member(*where.top, key, next)) return false;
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
