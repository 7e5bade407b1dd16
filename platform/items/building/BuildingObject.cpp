// Buildings: parts as one JSON record, results as blocks beside it, the plant and system
// limits checked before every write.
#include "platform/items/building/BuildingObject.h"

#include <nlohmann/json.hpp>

#include "platform/items/ItemDocument.h"
#include "platform/items/RecordJson.h"
#include "platform/items/RecordText.h"
#include "platform/items/SimulationInputs.h"
#include "platform/runtime/Error.h"

namespace m44::items {

// Moves a building between memory and its stored form: one JSON document for the general and data
// records, with separate blobs for results, hourly profiles and the simulation key. The parts mask
// kept by Load decides which blobs BlobsToLoad names and which held flags StageBlobs sets. Those
// flags, also raised by writing access, then decide what BlobsToSave writes. StageBlobs parses
// into temporaries and changes the members only in the function it returns.
M44_RECORD_SCHEMA(BuildingObject, M44_BUILDING_FIELDS)
M44_RECORD_SCHEMA(BuildingGeneral, M44_BUILDING_GENERAL_FIELDS)
M44_RECORD_SCHEMA(BuildingData, M44_BUILDING_DATA_FIELDS)
M44_RECORD_SCHEMA(BuildingResults, M44_BUILDING_RESULTS_FIELDS)

namespace {
constexpr const char* kResultsBlob = "Results";
constexpr const char* kProfilesBlob = "HourlyProfiles";

// Used entries first: no item after the first empty slot.
void RequireUsedFirst(const BuildingData& d, int n, int (*at)(const BuildingData&, int),
                      const char* what) {
    // Only a used entry after an empty one raises: 5, 7, 0, 0 passes, as does a list of zeros,
    // while 5, 0, 7 fails at the third slot.
    bool gap = false;
    for (int i = 1; i <= n; ++i) {
        if (at(d, i) == 0)
            gap = true;
        else if (gap)
            Raise(errInvalidPropertyValue,
                  std::string("The building's ") + what + " must be listed without gaps.",
                  "BuildingObject");
    }
}
}  // namespace

BuildingObject::BuildingObject() : DocumentItem(catBuilding) { ResetFields(); }

bool BuildingObject::Load(long partsMask, std::int16_t index) {
    // Set before the base load because BlobsToLoad and StageBlobs read the mask from this member.
    // ResetFields leaves it alone, so it also governs later loads that pass no mask.
    loadParts_ = partsMask;
    return InputDataObject::Load(index);
}

// Neither argument is used: BlobsToSave goes by the held flags, so the default mask of general and
// data does not keep held results out.
bool BuildingObject::Save(long, long) { return SaveItem(); }

HourlySeriesItem BuildingObject::HourlyProfile(int meter) {
    if (meter < 1 || meter > BuildingResults::kMeters)
        Raise(errSubscript, {}, "BuildingObject.HourlyProfile");
    // Asking for a series is enough to create all eight and mark them held, even if nothing is
    // written to it. Code that only reads should use HourlyProfileValue, which changes nothing.
    if (profiles_.Count() < BuildingResults::kMeters) profiles_.SetCount(BuildingResults::kMeters);
    haveProfiles_ = true;
    return profiles_.Item(meter);
}

float BuildingObject::HourlyProfileValue(int meter, int hour) const {
    if (meter < 1 || meter > BuildingResults::kMeters || hour < 1 || hour > HourlySeries::kHours)
        Raise(errSubscript, {}, "BuildingObject.HourlyProfile");
    // With no series held, a valid meter and hour read as zero instead of raising.
    return profiles_.Count() < meter ? 0.0f : profiles_.Value(meter, hour);
}

void BuildingObject::ResetFields() {
    for (auto* r : {&rec_, &general_.Rec(), &data_.Rec(), &results_.Rec()}) r->Reset();
    profiles_.SetCount(0);
    haveResults_ = haveProfiles_ = false;
    simKey_.clear();
    // Comes after the records are reset, or the reset of the general record would wipe the default
    // name.
    general_.SetName(DefaultName());
}

RecordDocument BuildingObject::Document() const {
    auto& b = const_cast<BuildingObject&>(*this);
    return {&b.rec_, {{"General", &b.general_.Rec()}, {"Data", &b.data_.Rec()}}, {}};
}

// Copies the document's three records only. Results, profiles, their flags and the key are not
// taken from the other object; they arrive through StageBlobs.
void BuildingObject::TakeFields(const BuildingObject& from) {
    rec_ = from.rec_;
    general_ = from.general_;
    data_ = from.data_;
}

void BuildingObject::BeforeSave() {
    RequireUsedFirst(
        data_, BuildingData::kMaxPlants,
        [](const BuildingData& d, int i) { return static_cast<int>(d.PlantIndex(i)); }, "plants");
    RequireUsedFirst(
        data_, BuildingData::kMaxSystems,
        [](const BuildingData& d, int i) { return static_cast<int>(d.SystemIndex(i)); },
        "air systems");
}

std::vector<std::string> BuildingObject::BlobsToLoad() const {
    std::vector<std::string> b;
    // The key is asked for only with the results it belongs to: mask 3 names no blob, 7 names the
    // results and the key, 15 adds the profiles.
    if (loadParts_ & bpResults) b.emplace_back(kResultsBlob);
    if (loadParts_ & bpResults) b.emplace_back(kSimulationKeyBlob);
    if (loadParts_ & bpHourlyProfiles) b.emplace_back(kProfilesBlob);
    return b;
}

std::function<void()> BuildingObject::StageBlobs(const std::map<std::string, std::string>& blobs,
                                                 std::map<std::string, HourlySeries>& series) {
    // Shared pointers, because std::function needs a copyable closure. Damaged results raise while
    // only these temporaries have been touched, so the members keep their old values.
    auto results = std::make_shared<BuildingResults>();
    auto profiles = std::make_shared<HourlySeries>();
    if (auto it = blobs.find(kResultsBlob); it != blobs.end()) {
        const auto doc = ParseRecordJsonOrDiscarded(it->second);
        if (doc.is_discarded())
            Raise(errDbCorrupt, "The stored building results are damaged.", "BuildingObject");
        results->Rec().FromJson(doc);
    }
    const bool storedProfiles = blobs.count(kProfilesBlob) != 0 || series.count(kProfilesBlob) != 0;
    // A series handed over ready-made wins over a blob of the same name, and is moved out of the
    // caller's map.
    if (auto it = series.find(kProfilesBlob); it != series.end())
        *profiles = std::move(it->second);
    else if (auto b = blobs.find(kProfilesBlob); b != blobs.end())
        profiles->FromBlob(b->second);
    const long mask = loadParts_;
    // Held only when stored: a building never simulated reads as zeros and says so.
    const bool storedResults = blobs.count(kResultsBlob) != 0;
    // A part left out of the mask is dropped rather than kept from an earlier load: an object
    // reused for another building would otherwise show, and save, that building's results.
    // A key of any other length (none, or written by anything else) proves nothing.
    std::string key;
    if (auto it = blobs.find(kSimulationKeyBlob); it != blobs.end())
        key = SimulationKeyOfBlock(it->second);
    return [this, results, profiles, mask, storedResults, storedProfiles, key = std::move(key)] {
        // Moves out of the staged objects, so the returned function is good for one run.
        results_ = std::move(*results);
        haveResults_ = (mask & bpResults) && storedResults;
        // A key without held results is dropped, so it cannot be paired with results written
        // later.
        simKey_ = haveResults_ ? key : std::string();
        profiles_ = std::move(*profiles);
        haveProfiles_ = (mask & bpHourlyProfiles) && storedProfiles;
    };
}

InputDataObject::Blobs BuildingObject::BlobsToSave() const {
    Blobs b;
    if (haveResults_) b.push_back(BlobPart{kResultsBlob, results_.Rec().ToJson().dump()});
    if (haveProfiles_) {
        // The values go to the file from the series itself.
        std::string_view values;
        // Must run before the push below, since it fills in the view. The view owns nothing, so
        // the profiles must stay unchanged until the blob has been written.
        std::string head = profiles_.BlobHead(values);
        b.push_back({kProfilesBlob, std::move(head), values});
    }
    // The key goes with the results it proves (none for results of no simulation), after the
    // results, as it was added after them.
    if (haveResults_) b.push_back(BlobPart{kSimulationKeyBlob, SimulationKeyBlock(simKey_)});
    return b;
}

std::string BuildingObject::SimulationInputsText() const {
    // A run sets both flags; left in, they would make the text differ after a run although no
    // input had changed.
    return DocumentTextWithDefaults(Document(),
                                    {{"flags", {"HasChanged"}}, {"General", {"IsSimulated"}}});
}

std::vector<LinkRows> BuildingObject::Links() const {
    LinkRows plants{"Building_Plant_Links", {}}, systems{"Building_System_Links", {}},
        schedules{"Building_Schedule_Links", {}}, electric{"Building_ElectricRate_Links", {}},
        fuel{"Building_FuelRate_Links", {}};
    // Plant and system slots are listed in full, empty ones as 0, whereas only miscellaneous items
    // in use add their schedule. A schedule shared by two used items appears twice.
    for (int i = 1; i <= BuildingData::kMaxPlants; ++i)
        plants.others.push_back(data_.PlantIndex(i));
    for (int i = 1; i <= BuildingData::kMaxSystems; ++i)
        systems.others.push_back(data_.SystemIndex(i));
    for (int i = 1; i <= BuildingData::kMiscItems; ++i)
        if (data_.MiscUsed(i)) schedules.others.push_back(data_.MiscSchedule(i));
    // Meter code 1 is electricity and 2 is unused, so the fuel rates start at 3 and give six
    // entries.
    electric.others.push_back(data_.MeterRate(1));
    for (int m = 3; m <= 8; ++m) fuel.others.push_back(data_.MeterRate(m));
    return {plants, systems, schedules, electric, fuel};
}

template class DocumentItem<BuildingObject>;

}  // namespace m44::items
