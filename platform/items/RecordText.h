// Stored item records read straight from their JSON text into the records, without the
// JSON document in between: a run loads the same large records (an air system's hundred
// zones, the design weather's solar tables) at every start, and building the document cost
// more than the fields it filled. Only the common form the items write is read here (compact
// or spaced, ASCII, the two-character escapes); any other text, and any value a record
// refuses, goes the document's way (ParseRecordJson, Record::FromJson), so the record and the
// errors are the same either way.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace m44::items {

class Record;

// True when `text` is one JSON value in the common form, which the store's own reader
// (ParseRecordJson) takes without the library's parser.
bool IsCommonJson(std::string_view text);

// Where an item's stored document holds its records: the fields of `top` are members of the
// document itself, a part's record is the object of its member, a table's rows the objects of
// its member's array (at most as many as it has rows; with `whole`, exactly as many).
struct RecordTable {
    std::string_view key;
    std::vector<Record*> rows;
    bool whole = false;
};
struct RecordDocument {
    Record* top = nullptr;
    std::vector<std::pair<std::string_view, Record*>> parts;
    std::vector<RecordTable> tables;
};

// Reads `text` into the records as Record::FromJson reads each from the text's document: a
// record whose object is there is read from its defaults, one whose member is absent keeps
// what it holds. False where the document's way would refuse the text or raise (and for a
// text outside the common form, or a part or table named twice); the records are then partly
// read and must be thrown away.
bool ReadRecordDocument(std::string_view text, const RecordDocument& where);

}  // namespace m44::items
