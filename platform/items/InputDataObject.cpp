// The shared protocol of the item data objects over the item store.
#include "platform/items/InputDataObject.h"

#include <nlohmann/json.hpp>

#include "platform/items/ItemStore.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/RecordJson.h"
#include "platform/items/ResultFlags.h"
#include "platform/runtime/Error.h"

namespace m44::items {

InputDataObject::InputDataObject(int category) : category_(category) {}

InputDataObject::InputDataObject(const InputDataObject& other)
    : name_(other.name_),
      index_(other.index_),
      category_(other.category_),
      db_(other.db_),
      dataFile_(other.dataFile_),
      hook_(other.hook_),
      loaded_(other.loaded_) {}

InputDataObject::~InputDataObject() = default;

std::string InputDataObject::FileOf(int) const { return dataFile_; }

ItemStore InputDataObject::Store() const {
    if (!db_)
        Raise(errItemNoDatabase, "No project index database was given.",
              Category(CurrentCategory()).className);
    ItemStore store(db_, Category(CurrentCategory()));
    store.SetFaultHook(hook_);
    return store;
}

void InputDataObject::ReportError(const ErrObject& err, const char* method) {
    ErrorEventArgs e;
    e.Number = err.Number;
    e.Description = err.Description.empty() ? DefaultErrorDescription(err.Number) : err.Description;
    e.Library = Category(CurrentCategory()).library;
    e.ClassName = Category(CurrentCategory()).className;
    e.Method = method;
    OnError(e);
}

bool InputDataObject::Load(std::int16_t index) {
    return Trap(
        [&] {
            // The record's reader finds its damage itself. Where the load reads more of the
            // item before its fields (blocks, index flags) and that fails, a damaged record is
            // still the error said: the record is judged then, and only then.
            const std::vector<std::string> blobs = BlobsToLoad();
            std::vector<const char*> flagFields;
            for (const IndexFlag& f : IndexFlags()) flagFields.push_back(f.field);
            ItemStore store = Store();
            auto stored =
                store.Load(FileOf(index), index, blobs, ItemStore::RecordForm::CheckedText);
            if (!stored)
                Raise(errDbNotACollectionItem, "Item " + std::to_string(index) + " was not found.");
            std::function<void()> takeBlobs;
            std::vector<db::Value> flags;
            try {
                takeBlobs = StageBlobs(stored->blobs, stored->series);  // raises when damaged
                if (!flagFields.empty()) flags = store.IndexFlags(index, flagFields);
            } catch (...) {
                store.RaiseIfDamaged(stored->text, FileOf(index), index);
                throw;
            }
            KeptInputs::RecordDigest digest{};
            if (digestLoads_) digest = KeptInputs::DigestOfRecord(stored->name, stored->text);
            try {
                ParseFields(stored->text);  // raises before anything changes when damaged
            } catch (const nlohmann::json::exception&) {
                store.RaiseDamagedRecord(FileOf(index), index);
            }
            if (takeBlobs) takeBlobs();
            if (!flags.empty()) TakeIndexFlags(flags);
            name_ = stored->name;
            NameToParts();
            index_ = index;
            // What a save needs to tell whether it changes anything; the text of the fields
            // as loaded is made only by a save that asks (most loads are a run's, which
            // never save the inputs back).
            loaded_ = Loaded{index, name_, std::move(flags), stored->recordHash};
            loadedDigest_ = digest;
            digested_ = digestLoads_;
            return true;
        },
        [&](const ErrObject& err) {
            ReportError(err, "Load()");
            return false;
        });
}

bool InputDataObject::New() {
    loaded_.reset();
    ResetFields();
    name_ = DefaultName();
    NameToParts();
    index_ = 0;
    return true;
}

std::string InputDataObject::FieldsText() const { return FieldsToJson().dump(); }

void InputDataObject::FieldsFromText(std::string_view text) {
    FieldsFromJson(ParseRecordJson(text));
}

void InputDataObject::ParseFields(std::string_view text) {
    // Counted as it is tried: a damaged record costs its reading too.
    ItemStore::CountFieldsRead(CurrentCategory());
    FieldsFromText(text);
}

bool InputDataObject::SaveItem(const char* method, SaveKind kind) {
    return Trap(
        [&] {
            bool overrideDefault = true;
            OnUpdateDependencies(overrideDefault);
            BeforeSave();
            NameFromParts();
            ItemStore store = Store();
            // A new item has no results to invalidate: it is stored as not calculated. A
            // stored item's results are out of date only when the save changes it: written
            // back as it was loaded, while the store still holds the record it was loaded
            // from, it marks nothing, neither its own results nor what was calculated from it.
            std::string text;
            SaveKind as = kind;
            const Blobs blobs = BlobsToSave();
            if (kind == SaveKind::Inputs && index_ > 0) {
                text = FieldsText();
                const std::optional<std::string> before =
                    loaded_ && loaded_->index == index_ && loaded_->name == name_
                        ? TextAsLoaded(store)
                        : std::nullopt;
                if (before == text) {
                    // Its result blocks are written as given: results mark nothing, as a
                    // results save does.
                    as = SaveKind::AsLoaded;
                } else {
                    // Judged against the record this object was loaded from, never from the
                    // edit's name: a change only a simulation reads keeps the design current.
                    const ResultKind* results = FindResultKind(category_);
                    if (before && results && results->hasDesign &&
                        OnlySimulationInputsDiffer(ParseRecordJson(*before), ParseRecordJson(text)))
                        as = SaveKind::SimulationInputs;
                    for (const IndexFlag& f : IndexFlags())
                        if (f.changedByInputs &&
                            !(as == SaveKind::SimulationInputs &&
                              std::string_view(f.field) == results->design.changedField))
                            f.set(true);
                    text.clear();
                }
            }
            loaded_.reset();  // what is stored from here on is no longer what was loaded
            index_ = static_cast<std::int16_t>(
                store.Save([this](int i) { return FileOf(i); }, index_, name_,
                           [this, &text] { return text.empty() ? FieldsText() : text; }, Summary(),
                           blobs, Links(), as));
            return true;
        },
        [&](const ErrObject& err) {
            ReportError(err, method);
            return false;
        });
}

void InputDataObject::TakeIndexFlags(const std::vector<db::Value>& values) {
    const std::vector<IndexFlag> flags = IndexFlags();
    for (std::size_t i = 0; i < flags.size() && i < values.size(); ++i)
        if (!values[i].IsNull()) flags[i].set(values[i].AsBool());
}

std::optional<std::string> InputDataObject::TextAsLoaded(ItemStore& store) const {
    auto stored =
        store.Load(FileOf(loaded_->index), loaded_->index, {}, ItemStore::RecordForm::Text);
    if (!stored || stored->recordHash != loaded_->recordHash) return std::nullopt;
    // The stored record is the one loaded: read again into a copy of this object as the
    // load read it (a load reads every field of the record afresh, and results are no part
    // of the text), it gives the text the object had when it was loaded.
    const std::unique_ptr<InputDataObject> twin = Twin();
    try {
        twin->ParseFields(stored->text);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    if (!loaded_->flags.empty()) twin->TakeIndexFlags(loaded_->flags);
    twin->name_ = loaded_->name;
    twin->NameToParts();
    return twin->FieldsText();
}

bool InputDataObject::CopyInto(InputDataObject& target, std::int16_t index) const {
    return Trap(
        [&] {
            if (index != index_ || index == 0) {
                auto stored = Store().Load(FileOf(index), index);
                if (!stored)
                    Raise(errDbNotACollectionItem,
                          "Item " + std::to_string(index) + " was not found.");
                target.FieldsFromJson(stored->doc);
                target.name_ = stored->name;
            }
            target.ForgetBlobs();
            for (const IndexFlag& f : target.IndexFlags()) f.set(false);
            target.NameFromParts();  // a copy of the object as held takes its part's name
            std::string trimmed = target.name_;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            target.name_ = "Copy of " + trimmed;
            target.NameToParts();
            target.index_ = 0;
            return true;
        },
        [&](const ErrObject& err) {
            const_cast<InputDataObject*>(this)->ReportError(err, "Copy()");
            return false;
        });
}

bool InputDataObject::Delete(std::int16_t index) {
    return Trap(
        [&] {
            if (!Store().Delete(FileOf(index), index)) return false;
            AfterDelete(index);
            return true;
        },
        [&](const ErrObject& err) {
            ReportError(err, "Delete()");
            return false;
        });
}

}  // namespace m44::items
