// The key of what a simulation reads, as stored.
#include "platform/items/SimulationInputs.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/items/Categories.h"
#include "platform/items/ItemStore.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/LinkTables.h"
#include "platform/items/RateData.h"
#include "platform/items/RecordItem.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/Error.h"

namespace m44::items {

// Copies the raw digest bytes, not a hex form, so the string is exactly as long as the key and may
// hold zero bytes; compare and store it by its size, not as a C string.
std::string SimulationKeyBytes(const SimulationInputsKey& key) {
    return std::string(reinterpret_cast<const char*>(key.data()), key.size());
}

namespace {
// The block of no key: of the key's length, as no digest reads, and changed by any damage a
// block's sum finds (a byte flipped, a page zeroed).
constexpr char kNoKey[] = "no key: results of no simulation";
// The one subtracted is the terminating zero. Rewording the text to another length stops the build
// here.
static_assert(sizeof kNoKey - 1 == kSimulationInputsKeyBytes);
}  // namespace

// Any string that is not exactly 32 bytes long, the empty one included, is stored as the no-key
// block.
std::string SimulationKeyBlock(const std::string& key) {
    return key.size() == kSimulationInputsKeyBytes ? key : std::string(kNoKey);
}

std::string SimulationKeyOfBlock(const std::string& block) {
    // Both cases come back empty. An empty key never equals the 32 bytes of a made key, so
    // ResultsHold answers false for such results without a case of its own.
    const bool none = block.size() != kSimulationInputsKeyBytes || block == kNoKey;
    return none ? std::string() : block;
}

// The pieces of a key, each a kind letter, an index and its bytes, lengths first so that no
// piece runs into the next.
struct SimulationInputRecords::Pieces {
    explicit Pieces(int category) : seal("simulation inputs", category, profile::SealKey::None) {}
    void Add(char kind, long index, std::string_view name, std::string_view text) {
        // One byte of kind and three words of eight bytes: the index, the name's length and the
        // text's length. Without the lengths, name "ab" with text "c" would give the same bytes as
        // name "a" with text "bc".
        unsigned char head[25];
        head[0] = static_cast<unsigned char>(kind);
        // A negative index wraps to a large unsigned value, so -4 and 4 give different bytes.
        const std::uint64_t words[3] = {static_cast<std::uint64_t>(index), name.size(),
                                        text.size()};
        // Writes each word lowest byte first by shifting, so the key does not depend on the
        // machine's byte order. The words start at 1, 9 and 17; an index of 258 gives 2, 1 and
        // then six zeros.
        for (int w = 0; w < 3; ++w)
            for (int i = 0; i < 8; ++i)
                head[1 + 8 * w + i] = static_cast<unsigned char>(words[w] >> (8 * i));
        seal.Add(head, sizeof head);
        seal.Add(name.data(), name.size());
        seal.Add(text.data(), text.size());
    }
    SimulationInputsKey Value() {
        const profile::KeptSealValue v = seal.Value();
        SimulationInputsKey out;
        std::copy(v.begin(), v.end(), out.begin());
        return out;
    }
    profile::KeptSeal seal;
};

namespace {

// The items of other categories that a simulation alone reads through the links `links` (the
// equipment an air system names), by category.
void SimulationRefer(const std::vector<LinkRows>& links, std::map<int, std::set<int>>& referred) {
    // Only links marked for simulation count here, and numbers below 1 are empty links. The sets
    // sort and drop duplicates: links 5, 0, 2, 5 to one category leave 2 and 5, whatever their
    // order in the item.
    for (const LinkRows& l : links)
        for (const LinkTableDef& d : LinkTableDefs())
            if (std::string_view(d.table) == l.table && d.marks == LinkMark::Simulation)
                for (const long other : l.others)
                    if (other >= 1) referred[d.otherCategory].insert(static_cast<int>(other));
}

}  // namespace

// The design_ member is built from the members, since the parameters have been moved from by then.
// This rests on index_ and files_ being declared before design_ in the class.
SimulationInputRecords::SimulationInputRecords(std::shared_ptr<db::Database> index,
                                               SimulationInputFiles files)
    : index_(std::move(index)), files_(std::move(files)), design_(index_, files_.design) {}

SimulationInputRecords::~SimulationInputRecords() = default;

// A category without a case of its own gets the weather file. A new category of linked items
// therefore needs a case here before its records are fetched.
const std::string& SimulationInputRecords::FileOf(int category) const {
    switch (category) {
        case catChiller:
            return files_.chiller;
        case catTower:
            return files_.tower;
        case catBoiler:
            return files_.boiler;
        case catElectricRate:
            return files_.electricRate;
        case catFuelRate:
            return files_.fuelRate;
        case catSchedule:
            return files_.design.schedule;
        default:
            return files_.simWeather;
    }
}

void SimulationInputRecords::Fetch(const CategoryInfo& cat, const std::string& file,
                                   const std::set<int>& indexes) {
    std::vector<int> wanted;
    // Records stay in read_ for the life of this object, so a record once read is not read again
    // here even if its file changes.
    for (const int i : indexes)
        if (!read_.count({file, i})) wanted.push_back(i);
    if (wanted.empty()) return;
    ItemStore store(index_, cat);
    for (auto& [i, r] : ReadForKey(store, file, wanted))
        read_[{file, i}] = std::make_shared<const KeptRecord>(std::move(r));
}

// The reference stays valid through later fetches, which add entries but replace none. An index
// for which the read gave no entry raises from at().
const KeptRecord& SimulationInputRecords::Record(const CategoryInfo& cat, const std::string& file,
                                                 int index) {
    Fetch(cat, file, {index});
    return *read_.at({file, index});
}

void SimulationInputRecords::AddRecord(Pieces& key, char kind, const CategoryInfo& cat,
                                       const std::string& file, int index) {
    const KeptRecord& r = Record(cat, file, index);
    // A missing item still leaves a piece, under its negated index: boiler 4 goes in as -4 while
    // absent, so the key changes when it appears.
    key.Add(kind, r.present ? index : -index, r.name, r.text);
    // Notes the generation the record was read with, not the file's state at this moment. The
    // pointer is null unless KeptOr is making a key.
    if (depends_) depends_->push_back({file, index, r.generation});
}

void SimulationInputRecords::AddWeather(Pieces& key) {
    AddRecord(key, 'W', SimWeatherCategory(), files_.simWeather, kWeatherRecordIndex);
    // The hours as the file holds them, read once while the file stands: a file put back or
    // replaced by hand is another year whatever its item's record says.
    const std::string hourly = SimHourlyFileBeside(files_.simWeather);
    KeptInputs& kept = KeptInputs::Process();
    // Taken before the bytes are read. If the file is replaced in between, the note names the
    // older generation rather than passing old bytes off as the newer one.
    const KeptInputs::Depends at = kept.Generation(hourly);
    // The single entry 0 stands for the whole hourly file.
    const auto digest = kept.Records(hourly, "digest", {0}, [&](const auto&) {
        KeptRecord r;
        r.present = true;
        r.text =
            profile::FileSealText(hourly, "simulation hourly weather", 0, profile::SealKey::None);
        return std::map<int, KeptRecord>{{0, std::move(r)}};
    });
    key.Add('H', 0, {}, digest.at(0)->text);
    if (depends_) depends_->push_back(at);
}

void SimulationInputRecords::Read(const std::vector<const AirSystemData*>& systems) {
    design_.Read(systems);
    // Gathers the references of all the systems first, so that each category's file is asked once
    // for everything not yet read. AddRecord would fetch a missing record by itself, one at a
    // time.
    std::map<int, std::set<int>> referred;
    for (const AirSystemData* s : systems) SimulationRefer(s->References(), referred);
    for (const auto& [cat, items] : referred) Fetch(Category(cat), FileOf(cat), items);
    Fetch(SimWeatherCategory(), files_.simWeather, {kWeatherRecordIndex});
}

SimulationInputsKey SimulationInputRecords::KeptOr(
    char kind, int index, std::string basis, const std::function<SimulationInputsKey()>& make) {
    // The weather file is part of the name, so keys of one item made with different weather files
    // are kept apart. KeptKeyDepends must build the same name.
    const std::string name = design_.KeptKeyName(kind, index) + '\n' + files_.simWeather;
    SimulationInputsKey out;
    KeptInputs::Basis digest = KeptInputs::BasisOf(basis);
    // Only the digest is needed from here on. The swap releases the text's memory before `make`
    // runs, which clear() need not do.
    std::string().swap(basis);
    // A kept value of another length counts as none, because the copy below has room for exactly
    // one key.
    if (const auto kept = KeptInputs::Process().Kept(name, digest);
        kept && kept->size() == out.size()) {
        std::copy(kept->begin(), kept->end(), out.begin());
        return out;
    }
    // What the key reads is noted as it is read (AddRecord, AddWeather, StoredKey).
    std::vector<KeptInputs::Depends> depends;
    // Points at a local, so it must be reset on both ways out, or a later StoredKey would write
    // through a dangling pointer. It does not nest: a `make` that called KeptOr would lose its
    // remaining notes.
    depends_ = &depends;
    try {
        out = make();
    } catch (...) {
        depends_ = nullptr;
        throw;
    }
    depends_ = nullptr;
    // Reached only when `make` returned, so a failed attempt keeps nothing.
    KeptInputs::Process().Keep(name, std::move(digest), std::move(depends),
                               SimulationKeyBytes(out));
    return out;
}

std::optional<std::vector<KeptInputs::Depends>> SimulationInputRecords::KeptKeyDepends(
    int index, bool simulation) {
    KeptInputs& kept = KeptInputs::Process();
    auto depends = kept.DependsOf(design_.KeptKeyName('D', index));
    if (!depends || !simulation) return depends;
    const auto own = kept.DependsOf(design_.KeptKeyName('a', index) + '\n' + files_.simWeather);
    // The design's list alone would understate what the simulation key read, so the answer is none
    // rather than a partial list.
    if (!own) return std::nullopt;
    depends->insert(depends->end(), own->begin(), own->end());
    return depends;
}

SimulationInputsKey SimulationInputRecords::KeyOf(const AirSystemData& system) {
    return KeyOf(system, design_.KeyOf(system));
}

SimulationInputsKey SimulationInputRecords::KeyOf(const AirSystemData& system,
                                                  const DesignInputsKey& design) {
    const std::string_view designBytes(reinterpret_cast<const char*>(design.data()), design.size());
    const std::string text = system.SimulationInputsText();
    // The basis covers what the object in memory says: its text, its link numbers and the design
    // key. The contents of the records it refers to are covered by the noted generations instead.
    // `text` stays a separate copy because the lambda uses it after the basis has been moved away.
    std::string basis = text;
    AppendReferences(basis, system.References());
    basis.append(designBytes);
    return KeptOr('a', system.Index(), std::move(basis), [&] {
        Pieces key(catAirSystem);
        key.Add('D', system.Index(), {}, designBytes);
        key.Add('A', system.Index(), {}, text);
        std::map<int, std::set<int>> referred;
        SimulationRefer(system.References(), referred);
        // Map and set iterate in ascending order, so equal references give equal keys. Referred
        // items take a small letter by category (category 3 gives 'd'), the item's own pieces a
        // capital.
        for (const auto& [cat, items] : referred)
            for (const int i : items)
                AddRecord(key, static_cast<char>('a' + cat), Category(cat), FileOf(cat), i);
        AddWeather(key);
        return key.Value();
    });
}

// Any category other than a plant or a building takes the air systems' folder and prefix.
std::string SimulationInputRecords::StoredFileOf(int category, int index) const {
    PerItemFiles files;
    const bool plant = category == catPlant, building = category == catBuilding;
    files.SetWorkFolder(plant      ? files_.plantFolder
                        : building ? files_.buildingFolder
                                   : files_.systemFolder);
    files.SetFilePrefix(plant      ? files_.plantPrefix
                        : building ? files_.buildingPrefix
                                   : files_.systemPrefix);
    return files.PathOf(index);
}

std::string SimulationInputRecords::StoredKey(int category, int index) {
    const std::string path = StoredFileOf(category, index);
    // Read once while the file stands: a run's save of the item's results through the item
    // store has it read again, as a file written by another program does.
    KeptInputs& kept = KeptInputs::Process();
    const KeptInputs::Depends at = kept.Generation(path, index);
    const auto stored = kept.Records(path, kSimulationKeyBlob, {index}, [&](const auto&) {
        ItemStore store(index_, Category(category));
        const auto item =
            store.Load(path, index, {kSimulationKeyBlob}, ItemStore::RecordForm::Text);
        std::map<int, KeptRecord> out;
        if (!item) return out;
        KeptRecord r;
        r.present = true;
        const auto it = item->blobs.find(kSimulationKeyBlob);
        // An item without the block gives an empty key, the same as one whose block says no key.
        r.text = it != item->blobs.end() ? SimulationKeyOfBlock(it->second) : std::string();
        out.emplace(index, std::move(r));
        return out;
    });
    if (depends_) depends_->push_back(at);
    return stored.at(index)->text;
}

namespace {
// `judge`'s answer; false where an input cannot be read (the item store raises the runtime's
// errors for a file or a record it cannot read), any other failure raised on.
template <class Judge>
bool ProvedUnlessUnreadable(const std::function<void()>& hook, const Judge& judge) {
    // The hook runs inside the try, so a runtime error it raises also counts as an unreadable
    // input.
    try {
        if (hook) hook();
        return judge();
    } catch (const RuntimeError&) {
        return false;
    }
}
}  // namespace

bool SimulationInputRecords::ResultsHold(const AirSystemData& system) {
    return ProvedUnlessUnreadable(judgeHook_, [&] {
        return system.SimulationInputsKey() == SimulationKeyBytes(KeyOf(system));
    });
}

bool SimulationInputRecords::ResultsHold(const AirSystemData& system,
                                         const DesignInputsKey& design) {
    return ProvedUnlessUnreadable(judgeHook_, [&] {
        return system.SimulationInputsKey() == SimulationKeyBytes(KeyOf(system, design));
    });
}

// The stored key comes from the plant's file, while the key it is compared with is made from the
// object passed in.
bool SimulationInputRecords::ResultsHold(const PlantObject& plant) {
    return ProvedUnlessUnreadable(judgeHook_, [&] {
        return StoredKey(catPlant, plant.Index()) == SimulationKeyBytes(KeyOf(plant));
    });
}

bool SimulationInputRecords::ResultsHold(const BuildingObject& building) {
    return ProvedUnlessUnreadable(judgeHook_, [&] {
        return StoredKey(catBuilding, building.Index()) == SimulationKeyBytes(KeyOf(building));
    });
}

// Unlike SimulationRefer, this takes links of every mark, since no design key covers part of them.
void SimulationInputRecords::AddReferred(Pieces& key, const std::vector<LinkRows>& links) {
    std::map<int, std::set<int>> referred;
    for (const LinkRows& l : links)
        for (const LinkTableDef& d : LinkTableDefs())
            if (std::string_view(d.table) == l.table)
                for (const long other : l.others)
                    if (other >= 1) referred[d.otherCategory].insert(static_cast<int>(other));
    // The schedules of the rates (their time-of-use periods) are read with them.
    for (const int cat : {catElectricRate, catFuelRate}) {
        // Must come before the loop that adds pieces, because it adds schedules to `referred`.
        // Inserting into a map leaves the iterator `rates` valid. Every link of a rate is taken as
        // a schedule, without a look at its table.
        const auto rates = referred.find(cat);
        if (rates == referred.end()) continue;
        Fetch(Category(cat), FileOf(cat), rates->second);
        for (const int i : rates->second)
            if (const KeptRecord& r = *read_.at({FileOf(cat), i}); r.present) {
                if (depends_) depends_->push_back({FileOf(cat), i, r.generation});
                RateData rate;
                rate.ReadRecordText(r.text);
                for (const LinkRows& l : rate.References())
                    for (const long s : l.others)
                        if (s >= 1) referred[catSchedule].insert(static_cast<int>(s));
            }
    }
    for (const auto& [cat, items] : referred) {
        // These enter by stored key, so a key made before a system's new results are saved still
        // holds that system's previous one. FileOf has no case for them, hence the branch.
        if (cat == catAirSystem || cat == catPlant) {
            for (const int i : items)
                key.Add(static_cast<char>('a' + cat), i, {}, StoredKey(cat, i));
            continue;
        }
        Fetch(Category(cat), FileOf(cat), items);
        for (const int i : items)
            AddRecord(key, static_cast<char>('a' + cat), Category(cat), FileOf(cat), i);
    }
}

SimulationInputsKey SimulationInputRecords::KeyOf(const PlantObject& plant) {
    const std::string text = plant.SimulationInputsText();
    std::string basis = text;
    AppendReferences(basis, plant.References());
    // The links are followed only when no kept key fits; their numbers are already in the basis,
    // so a changed link asks for a new key.
    return KeptOr('p', plant.Index(), std::move(basis), [&] {
        Pieces key(catPlant);
        key.Add('P', plant.Index(), {}, text);
        AddReferred(key, plant.References());
        AddWeather(key);
        return key.Value();
    });
}

SimulationInputsKey SimulationInputRecords::KeyOf(const BuildingObject& building) {
    const std::string text = building.SimulationInputsText();
    std::string basis = text;
    AppendReferences(basis, building.References());
    // The kind letter keeps building 3's entry apart from plant 3's and system 3's.
    return KeptOr('b', building.Index(), std::move(basis), [&] {
        Pieces key(catBuilding);
        key.Add('B', building.Index(), {}, text);
        AddReferred(key, building.References());
        AddWeather(key);
        return key.Value();
    });
}

}  // namespace m44::items
