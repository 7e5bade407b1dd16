// The call protocol shared by every item data object: database and data file, Load, New,
// Clone, Copy, Save, Delete, Name, Index, and the OnError / OnUpdateDependencies events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"
#include "platform/items/BlobPart.h"
#include "platform/items/Categories.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/LinkTables.h"
#include "platform/items/SaveFault.h"
#include "platform/runtime/Event.h"

namespace m44 {
struct ErrObject;
}
namespace m44::db {
class Database;
}

namespace m44::items {

class ItemStore;

// A calculated item's flag (see InputDataObject::IndexFlags): the index row's column that
// holds it too, the step that sets it on the item, and whether an input save sets it.
struct IndexFlag {
    const char* field;
    std::function<void(bool)> set;
    bool changedByInputs;
};

class InputDataObject {
  public:
    virtual ~InputDataObject();

    // Raised when an operation fails, before it returns its failure result.
    ErrorSignal OnError;
    // Raised before a save; a handler may clear the flag (every handler of ours does).
    Signal<bool&> OnUpdateDependencies;

    void SetDatabase(std::shared_ptr<db::Database> database) { db_ = std::move(database); }
    const std::shared_ptr<db::Database>& Database() const { return db_; }
    // The rows a save of the loaded item writes to the link tables.
    std::vector<LinkRows> References() const { return Links(); }
    // The fields of a stored record's text (ItemStore::Stored's text) read as a load reads
    // them, for a caller that holds the text already; raises for a damaged record.
    void ReadRecordText(std::string_view text) { ParseFields(text); }
    // The text a save stores of the fields as they now stand.
    std::string RecordText() const { return FieldsText(); }
    void SetDataFile(const std::string& path) { dataFile_ = path; }
    const std::string& DataFile() const { return dataFile_; }

    // True when item `index` was read; on False the object keeps what it held.
    bool Load(std::int16_t index);
    // Asks each later load for the digest of the record as stored (KeptInputs::DigestOfRecord):
    // a run that keys the inputs it loads takes the digest from its own load, not from a
    // second read of the record.
    void DigestLoads() { digestLoads_ = true; }
    // The digest the last load took (DigestLoads), empty when none was asked for. Kept in
    // the object (a run holds a thousand spaces, each with its digest, through its design).
    std::string_view LoadedDigest() const {
        return digested_ ? std::string_view(reinterpret_cast<const char*>(loadedDigest_.data()),
                                            loadedDigest_.size())
                         : std::string_view();
    }
    // The defaults of a new item, index 0.
    bool New();
    // True when item `index` and its index row were removed.
    bool Delete(std::int16_t index);
    // Stores the results a calculation produced, with the flags it set. Unlike the ordinary
    // save, which stores inputs, it marks nothing changed: neither the item nor what uses it.
    bool SaveResults() { return SaveItem("Save()", SaveKind::Results); }

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) {
        name_ = name;
        NameToParts();
    }
    std::int16_t Index() const { return index_; }
    // 0 or a negative index makes the next save add a new item.
    void SetIndex(std::int16_t index) { index_ = index; }
    int CategoryNumber() const { return CurrentCategory(); }

    // Test seam: makes a save fail at a chosen stage.
    void SetSaveFaultHook(SaveFaultHook hook) { hook_ = std::move(hook); }

  protected:
    explicit InputDataObject(int category);
    // A copy shares the database and file settings but none of the event handlers.
    InputDataObject(const InputDataObject& other);
    InputDataObject& operator=(const InputDataObject&) = delete;

    // Writes the item; an object with index 0 receives a new index. `method` names the
    // operation in OnError. An input save of a stored item marks its own results out of date
    // (MarkInputsChanged) and, in the same transaction, every item calculated from it.
    bool SaveItem(const char* method = "Save()", SaveKind kind = SaveKind::Inputs);
    // The item `index` as a new, unsaved item in `target` (which has this object's settings).
    bool CopyInto(InputDataObject& target, std::int16_t index) const;

    virtual void ResetFields() = 0;
    virtual nlohmann::json FieldsToJson() const = 0;
    // FieldsToJson().dump(); an item whose document is large writes the text directly.
    virtual std::string FieldsText() const;
    virtual void FieldsFromJson(const nlohmann::json& doc) = 0;
    // FieldsFromJson of the text's document (a stored record in the common form, see
    // ItemStore::Stored); an item whose records are large reads them from the text directly.
    virtual void FieldsFromText(std::string_view text);
    // FieldsFromText, counted (ItemStore::FieldsRead).
    void ParseFields(std::string_view text);
    // The values of the category's summary columns, in their order.
    virtual std::vector<db::Value> Summary() const = 0;
    virtual std::string DefaultName() const = 0;
    // The data file of item `index` (per-item files override this).
    virtual std::string FileOf(int index) const;
    // Large results stored as binary blocks beside the record: the blocks the next load
    // reads, a parse of the blocks read that raises before anything changes and returns the
    // step that takes them over, and the blocks a save writes (the others stay as stored).
    using Blobs = BlobParts;
    virtual std::vector<std::string> BlobsToLoad() const { return {}; }
    // Hourly series blocks come read in place, in `series`; the others as bytes.
    virtual std::function<void()> StageBlobs(const std::map<std::string, std::string>&,
                                             std::map<std::string, HourlySeries>&) {
        return {};
    }
    virtual Blobs BlobsToSave() const { return {}; }
    // The items this one refers to, by link table; a save writes them with the item.
    virtual std::vector<LinkRows> Links() const { return {}; }
    // A copy is a new item: it holds no results of the item it was copied from (nor any of
    // its IndexFlags, which the copy clears after this).
    virtual void ForgetBlobs() {}
    // Calculated items: the calculated and changed flags of their record, each with the
    // index row's column that holds it too. The index row is what the runs and the item list
    // read, and other items' saves mark it, so a load takes the row's values (Null where the
    // row has none) over the record's; an input save of the item itself sets its changed
    // flags (`changedByInputs`), and a copy starts with every flag clear.
    virtual std::vector<IndexFlag> IndexFlags() { return {}; }
    // Whether the stored record `before` and the record to be stored `after` differ only in
    // fields that no design reads (the table of such fields is the item's own): such a save
    // leaves what was designed from the item current and makes its simulations out of date.
    // False by default: every input is a design input.
    virtual bool OnlySimulationInputsDiffer(const nlohmann::json& /*before*/,
                                            const nlohmann::json& /*after*/) const {
        return false;
    }
    // A check or derivation before storing; raises to refuse the save.
    virtual void BeforeSave() {}
    // Items whose general part holds the name too keep both in step: the name given to the
    // item (set, new, copy, load) goes into the part, and a save takes the part's name, which
    // is the one the editors write, for the item and its index row.
    virtual void NameToParts() {}
    virtual void NameFromParts() {}
    // After item `index` was deleted: files of its own beside the data file go with it.
    virtual void AfterDelete(std::int16_t /*index*/) {}

    // A copy of this object (its class, its settings), into which a save reads the stored
    // record again to tell what the load gave.
    virtual std::unique_ptr<InputDataObject> Twin() const = 0;

    // The category whose file and index table the object uses now.
    virtual int CurrentCategory() const { return category_; }
    void ReportError(const ErrObject& err, const char* method);
    ItemStore Store() const;

    std::string name_;
    std::int16_t index_ = 0;

  private:
    int category_;
    std::shared_ptr<db::Database> db_;
    std::string dataFile_;
    SaveFaultHook hook_;
    // What the last load read: the item, the index flags it took over the record's, and a
    // hash of the stored record, so that a save can tell whether it changes anything.
    struct Loaded {
        std::int16_t index;
        std::string name;
        std::vector<db::Value> flags;
        std::uint64_t recordHash;
    };
    std::optional<Loaded> loaded_;
    bool digestLoads_ = false, digested_ = false;
    std::array<unsigned char, 32> loadedDigest_{};
    // The row's values of IndexFlags' fields, in their order, over the object's.
    void TakeIndexFlags(const std::vector<db::Value>& values);
    // FieldsText of the object as the last load left it, made again from the stored record;
    // none when the store no longer holds the record loaded (or cannot read it).
    std::optional<std::string> TextAsLoaded(ItemStore& store) const;
};

// The flags of an item that a design run sizes and a simulation calculates (air systems,
// plants): changed since the last design and since the last simulation, sized, simulated.
template <class Item, class General>
std::vector<IndexFlag> SizedItemFlags(Item& item, General& general) {
    return {{"bDesHasChanged", [&item](bool v) { item.SetDesignChanged(v); }, true},
            {"bSimHasChanged", [&item](bool v) { item.SetSimulationChanged(v); }, true},
            {"bSized", [&general](bool v) { general.SetIsSized(v); }, false},
            {"bSimulated", [&general](bool v) { general.SetIsSimulated(v); }, false}};
}

// The typed protocol of one class: Clone and Copy return the class itself.
template <class D>
class ItemObject : public InputDataObject {
  public:
    bool Save() { return SaveItem(); }
    std::unique_ptr<D> Clone() const { return std::make_unique<D>(static_cast<const D&>(*this)); }
    // The data of item `index` as a new item (index 0); nothing when it cannot be read.
    std::unique_ptr<D> Copy(std::int16_t index) const {
        auto copy = std::make_unique<D>(static_cast<const D&>(*this));
        if (!CopyInto(*copy, index)) return nullptr;
        return copy;
    }

  protected:
    using InputDataObject::InputDataObject;
    std::unique_ptr<InputDataObject> Twin() const override {
        return std::make_unique<D>(static_cast<const D&>(*this));
    }
};

}  // namespace m44::items
