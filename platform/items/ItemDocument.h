// The stored document of an item whose fields are several records (a space, an air system,
// a plant, a building), written and read through one table of where each record sits
// (RecordDocument, RecordText.h): its document, its compact text and its reading from a
// document all go by the item's one table, and its reading from the text is
// ReadRecordDocument over the same table.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/items/DocumentItem.h"
#include "platform/items/RecordJson.h"
#include "platform/items/RecordText.h"

namespace m44::items {

// The document: the top record's fields as members, each part's record as the object of its
// member, each table's rows as the objects of its member's array.
nlohmann::json DocumentJson(const RecordDocument& where);
// DocumentJson(where).dump(), written without the document.
std::string DocumentText(const RecordDocument& where);
// DocumentText of the records of `where` with the fields named in `atDefaults` (by part name,
// "flags" for the top record) at their defaults: the text of what a save stores without what
// a run sets in it (the sized and simulated flags, the output list).
std::string DocumentTextWithDefaults(
    RecordDocument where,
    const std::vector<std::pair<std::string_view, std::vector<const char*>>>& atDefaults);
// The records read from `doc`, the top one first, then the parts and tables in their order:
// each as Record::FromJson reads it; a part or table whose member is absent keeps what it
// holds. A table's member that is no array, or holds more rows than the table (with `whole`,
// other than as many), raises errTypeMismatch ("Bad <member>", from `source`).
void DocumentFromJson(const RecordDocument& where, const nlohmann::json& doc, const char* source);
// ReadRecordDocument, then `check` (the item's own check of what it read, which raises to
// refuse it): false when either refuses, the records then partly read.
bool ReadCheckedDocument(std::string_view text, const RecordDocument& where,
                         const std::function<void()>& check);

template <class D, bool kReadChecked>
nlohmann::json DocumentItem<D, kReadChecked>::FieldsToJson() const {
    return DocumentJson(static_cast<const D&>(*this).Document());
}

template <class D, bool kReadChecked>
std::string DocumentItem<D, kReadChecked>::FieldsText() const {
    return DocumentText(static_cast<const D&>(*this).Document());
}

template <class D, bool kReadChecked>
void DocumentItem<D, kReadChecked>::FieldsFromJson(const nlohmann::json& doc) {
    D fresh;
    DocumentFromJson(fresh.Document(), doc, D::TheSchema().Name().c_str());
    if constexpr (kReadChecked) fresh.BeforeSave();
    static_cast<D&>(*this).TakeFields(std::move(fresh));
}

template <class D, bool kReadChecked>
void DocumentItem<D, kReadChecked>::FieldsFromText(std::string_view text) {
    // As FieldsFromJson reads the text's document; a text that way would refuse goes that
    // way, so that it raises its own error and nothing changes.
    D fresh;
    const bool read =
        kReadChecked ? ReadCheckedDocument(text, fresh.Document(), [&fresh] { fresh.BeforeSave(); })
                     : ReadRecordDocument(text, fresh.Document());
    if (!read) return FieldsFromJson(ParseRecordJson(text));
    static_cast<D&>(*this).TakeFields(std::move(fresh));
}

}  // namespace m44::items
