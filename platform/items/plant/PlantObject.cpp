// Plants: parts as one JSON record, results as blocks beside it, the served-system limit
// checked before every write.
#include "platform/items/plant/PlantObject.h"

#include <nlohmann/json.hpp>

#include "platform/items/ItemDocument.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/RecordJson.h"
#include "platform/items/RecordText.h"
#include "platform/items/SimulationInputs.h"
#include "platform/runtime/Error.h"

namespace m44::items {

// Keeps a plant as several field records plus simulation results held beside them. Document() maps
// the input records to the stored JSON, while the hourly outputs, unmet loads and simulation key
// travel as separate blobs. A load notes the parts mask, lists the blobs it needs, stages them,
// and only then commits them to the object; a save checks the records and writes whichever results
// are held. The general part shares the plant's output series and held flag by pointer, so both
// constructors must connect them.
M44_RECORD_SCHEMA(PlantObject, M44_PLANT_FIELDS)
M44_RECORD_SCHEMA(PlantGeneral, M44_PLANT_GENERAL_FIELDS)
M44_RECORD_SCHEMA_STORED(PlantData, M44_PLANT_DATA_FIELDS, StoredRange::Kept)
M44_RECORD_SCHEMA(PlantSystems, M44_PLANT_SYSTEMS_FIELDS)
M44_RECORD_SCHEMA(PlantLoads, M44_PLANT_LOADS_FIELDS)
M44_RECORD_SCHEMA(PlantLoadProfile, M44_PLANT_LOAD_PROFILE_FIELDS)
M44_RECORD_SCHEMA(PlantUnmetLoadStatistics, M44_PLANT_UNMET_FIELDS)

namespace {
constexpr const char* kOutputsBlob = "Outputs";
constexpr const char* kUnmetBlob = "UnmetLoads";

}  // namespace

PlantObject::PlantObject() : DocumentItem(catPlant) {
    general_.outputs_ = &outputs_;
    general_.held_ = &haveOutputs_;
    ResetFields();
}

PlantObject::PlantObject(const PlantObject& o)
    : DocumentItem(o),
      PerItemFiles(o),
      loadParts_(o.loadParts_),
      general_(o.general_),
      data_(o.data_),
      systems_(o.systems_),
      loads_(o.loads_),
      profile_(o.profile_),
      outputs_(o.outputs_),
      unmet_(o.unmet_),
      haveOutputs_(o.haveOutputs_),
      haveUnmet_(o.haveUnmet_),
      simKey_(o.simKey_) {
    rec_ = o.rec_;
    // The general part must point at this copy's own series and flag; aimed at the source's,
    // SetOutputFlags would rewrite the source's outputs.
    general_.outputs_ = &outputs_;
    general_.held_ = &haveOutputs_;
}

bool PlantGeneral::SetOutputFlags() {
    // A general part that belongs to no plant has no series to arrange, so it reports false and
    // changes nothing.
    if (!outputs_) return false;
    // The list does not depend on which library chillers and boilers the plant names (their
    // files are the run's, not the plant's): every energy type its equipment may use.
    static constexpr int kAllMeters[] = {1, 3, 4, 5, 6, 7};
    const std::vector<int> ids = PlantOutputIds(PlantType(), kAllMeters);
    TakeOutputList(*this, *outputs_, ids, held_);
    return true;
}

bool PlantObject::Load(long partsMask, std::int16_t index) {
    // Stored before the base load starts, because BlobsToLoad and StageBlobs choose their blobs by
    // it.
    loadParts_ = partsMask;
    return InputDataObject::Load(index);
}

// Both arguments are ignored: the held flags, not a mask, decide which results are written.
bool PlantObject::Save(long, std::int16_t) { return SaveItem(); }

void PlantObject::ResetFields() {
    for (auto* r : {&rec_, &general_.Rec(), &data_.Rec(), &systems_.Rec(), &loads_.Rec(),
                    &profile_.Rec(), &unmet_.Rec()})
        r->Reset();
    outputs_.SetCount(0);
    haveOutputs_ = haveUnmet_ = false;
    simKey_.clear();
    // A new plant: one chiller with its own tower, water as the fluid.
    general_.SetName(DefaultName());
    data_.SetFluidName("Water");
    // Unit numbers start at 1, so every slot gets a name, "Unit 1" onward, whether or not the
    // plant uses it.
    for (int i = 1; i <= PlantData::kMaxUnits; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Unit %d", i);
        data_.SetUnitName(name, i);
    }
}

RecordDocument PlantObject::Document() const {
    // The table holds writable pointers because the readers fill the records through it, hence the
    // cast. The unmet loads are absent since they are stored as a blob.
    auto& p = const_cast<PlantObject&>(*this);
    return {&p.rec_,
            {{"General", &p.general_.Rec()},
             {"Data", &p.data_.Rec()},
             {"Systems", &p.systems_.Rec()},
             {"Loads", &p.loads_.Rec()},
             {"LoadProfile", &p.profile_.Rec()}},
            {}};
}

// Copies the input records only. Results, their held flags and the key come through the function
// StageBlobs returns.
void PlantObject::TakeFields(const PlantObject& from) {
    rec_ = from.rec_;
    general_ = from.general_;
    data_ = from.data_;
    systems_ = from.systems_;
    loads_ = from.loads_;
    profile_ = from.profile_;
}

void PlantObject::BeforeSave() {
    // Entries in use come first: an entry past the count must be empty.
    const int n = systems_.Count();
    // With a count of 2, a system index in entry 5 raises and names both numbers, so a stray entry
    // is not silently stored.
    for (int i = n + 1; i <= PlantSystems::kMaxSystems; ++i)
        if (systems_.SystemIndex(i) != 0)
            Raise(errInvalidPropertyValue,
                  "A plant serves at most " + std::to_string(PlantSystems::kMaxSystems) +
                      " air systems, listed first; entry " + std::to_string(i) +
                      " lies beyond the count of " + std::to_string(n) + ".",
                  "PlantObject");
    if (data_.UnitCount() > PlantData::kMaxUnits) Raise(errInvalidPropertyValue, {}, "PlantObject");
    // An empty series passes, so held outputs without values can still be saved; a series of 8
    // against a list of 10 raises.
    if (haveOutputs_ && outputs_.Count() != 0 && outputs_.Count() != general_.OutputCount())
        Raise(errInvalidPropertyValue, "The hourly outputs do not match the output list.",
              "PlantObject");
}

// The key is requested along with the outputs: a mask of 32 gives outputs and key, 64 the unmet
// loads alone, and 28 (the input parts) nothing.
std::vector<std::string> PlantObject::BlobsToLoad() const {
    std::vector<std::string> b;
    if (loadParts_ & ppOutputs) b.emplace_back(kOutputsBlob);
    if (loadParts_ & ppUnmetLoads) b.emplace_back(kUnmetBlob);
    if (loadParts_ & ppOutputs) b.emplace_back(kSimulationKeyBlob);
    return b;
}

// Works in two steps: everything that is parsed here goes into temporaries, so damaged data raises
// before the plant is touched. The returned function then moves the results in, which makes it
// good for one call.
std::function<void()> PlantObject::StageBlobs(const std::map<std::string, std::string>& blobs,
                                              std::map<std::string, HourlySeries>& series) {
    auto outputs = std::make_shared<HourlySeries>();
    auto unmet = std::make_shared<PlantUnmetLoadStatistics>();
    // A series already read takes precedence over raw blob text; with neither, the outputs stay
    // empty.
    if (auto it = series.find(kOutputsBlob); it != series.end())
        *outputs = std::move(it->second);
    else if (auto b = blobs.find(kOutputsBlob); b != blobs.end())
        outputs->FromBlob(b->second);
    if (auto it = blobs.find(kUnmetBlob); it != blobs.end()) {
        const auto doc = ParseRecordJsonOrDiscarded(it->second);
        if (doc.is_discarded())
            Raise(errDbCorrupt, "The stored unmet loads are damaged.", "PlantObject");
        unmet->Rec().FromJson(doc);
    }
    // A key of any other length (none, or written by anything else) proves nothing.
    std::string key;
    if (auto it = blobs.find(kSimulationKeyBlob); it != blobs.end())
        key = SimulationKeyOfBlock(it->second);
    // Copied so that the commit follows the mask in force at staging, even if loadParts_ changes
    // in between.
    const long mask = loadParts_;
    return [this, outputs, unmet, mask, key = std::move(key)] {
        if (mask & ppOutputs) {
            outputs_ = std::move(*outputs);
            // Set even when no block was found, so the next save writes an empty outputs block.
            haveOutputs_ = true;
            simKey_ = key;
        }
        if (mask & ppUnmetLoads) {
            unmet_ = std::move(*unmet);
            haveUnmet_ = true;
        }
    };
}

InputDataObject::Blobs PlantObject::BlobsToSave() const {
    Blobs b;
    if (haveOutputs_) {
        // The values go to the file from the series itself.
        std::string_view values;
        // The view does not own its characters, so the series must stay unchanged until the parts
        // are written.
        std::string head = outputs_.BlobHead(values);
        b.push_back({kOutputsBlob, std::move(head), values});
    }
    if (haveUnmet_) b.push_back(BlobPart{kUnmetBlob, unmet_.Rec().ToJson().dump()});
    // The key goes with the outputs it proves (none for outputs of no simulation), after the
    // results, as it was added after them.
    if (haveOutputs_) b.push_back(BlobPart{kSimulationKeyBlob, SimulationKeyBlock(simKey_)});
    return b;
}

std::string PlantObject::SimulationInputsText() const {
    // A field that a run writes into these records has to be listed here, or the text would differ
    // after the run although no input changed.
    return DocumentTextWithDefaults(
        Document(), {{"flags", {"DesignChanged", "SimulationChanged"}},
                     {"General", {"IsSized", "IsSimulated", "OutputCount", "OutputFlag"}}});
}

std::vector<LinkRows> PlantObject::Links() const {
    LinkRows systems{"Plant_System_Links", {}}, chillers{"Plant_Chiller_Links", {}},
        towers{"Plant_Tower_Links", {}}, boilers{"Plant_Boiler_Links", {}};
    for (int i = 1; i <= PlantSystems::kMaxSystems; ++i)
        systems.others.push_back(systems_.SystemIndex(i));
    const PlantType type = general_.PlantType();
    const bool chiller = type == PlantType::ChillerPlant;
    for (int u = 1; u <= PlantData::kMaxUnits; ++u) {
        // EquipmentIndex means a chiller on a chiller plant and a boiler on a boiler plant, so the
        // type decides which link table receives it. Generic and remote plants leave all three
        // equipment tables empty.
        if (chiller) chillers.others.push_back(data_.EquipmentIndex(u));
        if (IsBoilerPlant(type)) boilers.others.push_back(data_.EquipmentIndex(u));
        if (chiller) towers.others.push_back(data_.TowerIndex(u));
    }
    if (chiller) {
        // A chiller plant adds its shared tower after the per-unit towers, and its steam source is
        // its one entry in the boiler links.
        towers.others.push_back(data_.SharedTowerIndex());
        boilers.others.push_back(data_.SteamSourceIndex());
    }
    return {systems, chillers, towers, boilers};
}

template class DocumentItem<PlantObject>;

}  // namespace m44::items
