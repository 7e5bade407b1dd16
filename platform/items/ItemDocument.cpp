// Writing and reading an item's document of several records by its table of records.
#include "platform/items/ItemDocument.h"

#include "platform/items/FieldTable.h"
#include "platform/runtime/Error.h"

namespace m44::items {

// Turns an item's records into one JSON document or its text, and reads them back, with the
// RecordDocument saying which record belongs to which member. The top record's fields lie directly
// in the document, so part and table keys must differ from its field names. Writing leaves the
// records alone, while reading fills them in place.
nlohmann::json DocumentJson(const RecordDocument& where) {
    nlohmann::json doc = where.top->ToJson();
    for (const auto& [key, rec] : where.parts) doc[std::string(key)] = rec->ToJson();
    for (const RecordTable& t : where.tables) {
        nlohmann::json rows = nlohmann::json::array();
        for (const Record* r : t.rows) rows.push_back(r->ToJson());
        doc[std::string(t.key)] = std::move(rows);
    }
    return doc;
}

std::string DocumentText(const RecordDocument& where) {
    JsonObjectText doc;
    where.top->AddJsonMembers(doc);
    for (const auto& [key, rec] : where.parts) doc.SetRecord(std::string(key), *rec);
    for (const RecordTable& t : where.tables)
        doc.SetWritten(std::string(t.key), [&](std::string& rows) {
            rows += '[';
            for (std::size_t i = 0; i < t.rows.size(); ++i) {
                if (i > 0) rows += ',';
                t.rows[i]->AppendJson(rows);
            }
            rows += ']';
        });
    std::string out;
    doc.AppendTo(out);
    return out;
}

// A raise midway leaves the records already read changed, which is why FieldsFromJson reads into a
// fresh object and takes its fields only at the end.
void DocumentFromJson(const RecordDocument& where, const nlohmann::json& doc, const char* source) {
    where.top->FromJson(doc);
    for (const auto& [key, rec] : where.parts) {
        const auto it = doc.find(std::string(key));
        if (it != doc.end()) rec->FromJson(*it);
    }
    for (const RecordTable& t : where.tables) {
        const auto it = doc.find(std::string(t.key));
        if (it == doc.end()) continue;
        // With 24 rows in the table, an array of 20 fills the first 20 and leaves the last four as
        // they were; with `whole` set it raises.
        if (!it->is_array() || it->size() > t.rows.size() ||
            (t.whole && it->size() != t.rows.size()))
            Raise(errTypeMismatch, "Bad " + std::string(t.key), source);
        for (std::size_t i = 0; i < it->size(); ++i) t.rows[i]->FromJson((*it)[i]);
    }
}

bool ReadCheckedDocument(std::string_view text, const RecordDocument& where,
                         const std::function<void()>& check) {
    if (!ReadRecordDocument(text, where)) return false;
    try {
        check();
    } catch (const RuntimeError&) {
        // The error is dropped here; FieldsFromText then reads again through FieldsFromJson, which
        // raises it to the caller.
        return false;
    }
    return true;
}

std::string DocumentTextWithDefaults(
    RecordDocument where,
    const std::vector<std::pair<std::string_view, std::vector<const char*>>>& atDefaults) {
    std::vector<Record> copies;
    // The table will point into this vector, so it must not reallocate; each entry adds at most
    // one copy.
    copies.reserve(atDefaults.size());
    for (const auto& [part, fields] : atDefaults) {
        Record** at = part == "flags" ? &where.top : nullptr;
        for (auto& [name, rec] : where.parts)
            if (name == part) at = &rec;
        if (!at || !*at) continue;
        Record& copy = copies.emplace_back(**at);
        *at = &copy;
        for (const char* field : fields) {
            const int f = copy.GetSchema().Find(field);
            if (f < 0) continue;
            const FieldDef& d = copy.GetSchema().Field(f);
            // Elements count from 1: a field with count 3 has elements 1, 2 and 3 reset.
            for (int i = 1; i <= d.count; ++i) copy.SetNumber(f, d.defaultValue, i);
        }
    }
    return DocumentText(where);
}

}  // namespace m44::items
