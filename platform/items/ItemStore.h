// Storage of items: one SQLite data file per category (or per item) holding each item's
// fields as a JSON document, kept in step with the category's index table of the project
// index database. A save writes both in one transaction, the data file attached to the
// index database's connection, so a failure leaves both as they were; only a run's results
// save commits its data file first and the item's row after (see WriteItem).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Value.h"
#include "platform/items/BlobPart.h"
#include "platform/items/Categories.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/LinkTables.h"
#include "platform/items/SaveFault.h"

namespace m44::db {
class Database;
}

namespace m44::items {

class ItemStore {
  public:
    ItemStore(std::shared_ptr<db::Database> database, const CategoryInfo& category);

    struct Stored {
        std::string name;
        nlohmann::json doc;  // when `parsed`
        // Without `parsed`: the record's text, for a reader that fills its fields from it
        // (RecordForm).
        std::string text;
        bool parsed = true;
        std::map<std::string, std::string> blobs;    // the asked-for blocks that exist
        std::map<std::string, HourlySeries> series;  // of those, the hourly series
        std::uint64_t recordHash = 0;  // of the stored name and document text, as read
    };
    // Large results kept beside the record as binary blocks, each under a part name.
    using Blobs = BlobParts;

    // The item's stored name and document, and the blocks named in `blobs` that it has;
    // nothing when the file or the item is absent. Raises for a damaged or foreign file.
    // How the record comes: parsed into `doc`, or as text for a caller that reads it itself
    // and raises RaiseDamagedRecord where the text's document cannot be read (so that the
    // error is the one a parse here raises). With CheckedText, a block that cannot be read
    // of an item whose record is damaged fails the load as that record's damage: the error
    // said is the record's, as it is for an item read without its blocks.
    enum class RecordForm { Document, CheckedText, Text };
    std::optional<Stored> Load(const std::string& dataFile, int index,
                               const std::vector<std::string>& blobs = {},
                               RecordForm form = RecordForm::Document);
    // The stored name and record text of each item of `indexes` that `dataFile` holds, by
    // index, read with one attach of the file (a caller keying many records at once); the
    // others are left out. Raises for a damaged or foreign file, as Load does.
    std::map<int, std::pair<std::string, std::string>> LoadTexts(const std::string& dataFile,
                                                                 const std::vector<int>& indexes);
    // How many item records of `category` (0: of every one) this process has read from item
    // files, each record a Load or a LoadTexts found: what shows a key kept in memory, not
    // made again from its records.
    static long RecordsRead(int category = 0);
    // Of those, the records LoadTexts read (the records the keys of stored results are made
    // from).
    static long TextsRead(int category = 0);
    // How many stored records of `category` (0: of every one) this process has read into an
    // item's fields (a load's, InputDataObject::ReadRecordText's): what shows a record's text
    // taken as stored, not parsed field by field.
    static long RecordsParsed(int category = 0);
    static void CountParsed(int category);

    // The error of a record whose text is no JSON (errDbCorrupt).
    [[noreturn]] void RaiseDamagedRecord(const std::string& dataFile, int index) const;
    // RaiseDamagedRecord when `text` is no JSON document; nothing otherwise. A caller that
    // failed to read more of the item than its record asks it before saying its own failure.
    void RaiseIfDamaged(std::string_view text, const std::string& dataFile, int index) const;

    // The index a new item would get: one above the largest the index lists and the largest
    // an item file holds (1 for none). `fileOf` gives the data file of an index. An item file
    // may hold records its index does not list (an index put back from an earlier save, or
    // emptied by hand): a new item never takes such a number, or its save would write over
    // that record.
    int NextIndex(const std::function<std::string(int)>& fileOf);

    // Writes the item (index 0: a new item) and its index row; returns its index. `fileOf`
    // gives the data file of an index. `summary` holds the values of the category's
    // summary columns in their order. Raises on failure, having changed nothing (a results
    // save whose row alone failed to commit keeps its results: the row still says due).
    // `links` become the item's rows of those link tables, in the same transaction, and an
    // input save (not one written back as loaded) marks the item's dependents changed in it.
    int Save(const std::function<std::string(int)>& fileOf, int index, const std::string& name,
             const nlohmann::json& doc, const std::vector<db::Value>& summary,
             const Blobs& blobs = {}, const std::vector<LinkRows>& links = {},
             SaveKind kind = SaveKind::Inputs);
    // The same with the document given as the text that `docText` writes (the JSON library's
    // compact text of the document), called inside the save.
    int Save(const std::function<std::string(int)>& fileOf, int index, const std::string& name,
             const std::function<std::string()>& docText, const std::vector<db::Value>& summary,
             const Blobs& blobs = {}, const std::vector<LinkRows>& links = {},
             SaveKind kind = SaveKind::Inputs);

    // The Boolean index-row fields `fields` of item `index`, in their order (Null for a field,
    // value or row that is not there).
    std::vector<db::Value> IndexFlags(int index, const std::vector<const char*>& fields);

    // Removes the item's record, its blocks, its index row and every link row naming it
    // together, marking changed first what depended on it; false when neither record nor row
    // existed.
    bool Delete(const std::string& dataFile, int index);

    void SetFaultHook(SaveFaultHook hook) { hook_ = std::move(hook); }

    // The data files this store writes from now on are staged files, named by the caller
    // only when whole and synced by it before they take their name: a save writes its file
    // with the journal in memory and no sync of its own (a save cut off leaves a staged file
    // that is thrown away, never a half file under a name that is read).
    void WriteStagedFiles() { staged_ = true; }

  private:
    void EnsureIndexTable();
    // True when the index row of `target` holds `name` and `summary` already.
    bool IndexRowHolds(int target, const std::string& name, const std::vector<db::Value>& summary);
    // True when the index row of `target` is there and holds `name` (exactly).
    bool IndexRowNamed(int target, const std::string& name);
    // Updates the index row of `target` (or adds it) with `name` and `summary`.
    void WriteIndexRow(int target, const std::string& name, const std::vector<db::Value>& summary);
    void WriteItem(const std::string& path, int target, const std::string& name,
                   const std::string& trimmed, const std::function<std::string()>& docText,
                   const std::vector<db::Value>& summary, const Blobs& blobs,
                   const std::vector<LinkRows>& links, SaveKind kind);
    std::shared_ptr<db::Database> db_;
    const CategoryInfo& cat_;
    SaveFaultHook hook_;
    bool staged_ = false;
};

// Whether every result block of the item file attached as `schema` of `d` ("main": the file
// itself) holds the bytes whose sum is stored beside it; a block stored without one (by an
// earlier version) is not asked. Every block is read whole: the open's check of a project's
// files, where a database's own check sees only its pages' structure (a zeroed or changed
// page of a block's data passes it). Raises as a read does when a block cannot be read.
bool StoredBlocksWhole(db::Database& d, const std::string& schema = "main");

}  // namespace m44::items
