// Fuzz target: items loaded from damaged stored records (the JSON text of a data file's
// item row), through the same steps as a load: parse, then the item takes the fields; and
// the stored results beside the record (an air system's zone temperatures, unmet loads and
// hourly outputs, a plant's outputs and unmet loads, a building's results and profiles),
// the store's own reader of records checked against the JSON library's parser,
// the input cut at each "@@@@" into the item's blocks in their order.
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/RecordJson.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"

namespace {

// Opens the protected step of a load that hands the parsed record to the item.
template <class Item>
struct Loadable : Item {
    using Item::BlobsToLoad;
    using Item::BlobsToSave;
    using Item::FieldsFromJson;
    using Item::FieldsToJson;
    using Item::StageBlobs;
};

// A damaged record raises the runtime's error, and then the item is as it was.
template <class Item>
void Take(const nlohmann::json& doc) {
    static Loadable<Item> item;
    const nlohmann::json before = item.FieldsToJson();
    try {
        item.FieldsFromJson(doc);
    } catch (const m44::RuntimeError&) {
        if (item.FieldsToJson() != before) __builtin_trap();
    }
}

// Hands the blocks over as the item store reads them: hourly series read in place, the
// other blocks as bytes.
template <class Item>
std::function<void()> Stage(Item& item, const std::map<std::string, std::string>& raw) {
    std::map<std::string, std::string> blobs;
    std::map<std::string, m44::items::HourlySeries> series;
    for (const auto& entry : raw) {
        const std::string& block = entry.second;  // a plain reference: lambdas may capture it
        // As the store's blob read: nothing to read is no read (an empty series has no
        // buffer, and memcpy takes no null pointer even for no bytes).
        auto read = [&block](std::size_t offset, void* dest, std::size_t n) {
            if (offset > block.size() || n > block.size() - offset) __builtin_trap();
            if (n == 0) return;
            std::memcpy(dest, block.data() + offset, n);
        };
        m44::items::TakeStoredBlock(entry.first, block.size(), read, series, blobs);
    }
    return item.StageBlobs(blobs, series);
}

// The saved blocks as whole byte strings.
template <class Item>
std::map<std::string, std::string> Saved(const Item& item) {
    std::map<std::string, std::string> saved;
    for (const auto& part : item.BlobsToSave())
        saved[part.name] = part.bytes + std::string(part.tail);
    return saved;
}

// The stored results: a damaged block raises before anything changes; blocks that were
// taken save as blocks that are taken again and save the same.
template <class Item>
void TakeResults(const std::vector<std::string_view>& pieces, long loadParts) {
    static Loadable<Item>* item = [loadParts] {
        auto* i = new Loadable<Item>;
        if constexpr (requires { i->SetLoadParts(loadParts); }) i->SetLoadParts(loadParts);
        return i;
    }();
    std::map<std::string, std::string> blobs;
    const std::vector<std::string> names = item->BlobsToLoad();
    for (std::size_t k = 0; k < names.size() && k < pieces.size(); ++k)
        blobs[names[k]] = std::string(pieces[k]);
    std::function<void()> take;
    try {
        take = Stage(*item, blobs);
    } catch (const m44::RuntimeError&) {
        return;
    }
    if (take) take();
    const std::map<std::string, std::string> saved = Saved(*item);
    Loadable<Item> again;
    if constexpr (requires { again.SetLoadParts(loadParts); }) again.SetLoadParts(loadParts);
    try {
        const std::function<void()> step = Stage(again, saved);
        if (step) step();
    } catch (const m44::RuntimeError&) {
        __builtin_trap();  // what was saved is not damaged
    }
    if (Saved(again) != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> pieces;
    for (std::string_view rest = m44::fuzz::AsText(data, size);;) {
        const std::size_t cut = rest.find("@@@@");
        pieces.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 4);
    }
    TakeResults<m44::items::AirSystemData>(pieces, m44::items::aspAll);
    TakeResults<m44::items::PlantObject>(pieces, m44::items::ppAll);
    TakeResults<m44::items::BuildingObject>(pieces, m44::items::bpAll);

    nlohmann::json doc;
    const std::string_view text = m44::fuzz::AsText(data, size);
    if (m44::items::detail::ParseCommonJson(text, doc)) {
        // The store's own reader takes only texts the library reads to the same document.
        const nlohmann::json library = nlohmann::json::parse(text, nullptr, false);
        if (library.is_discarded() || library != doc || library.dump() != doc.dump())
            __builtin_trap();
    }
    try {
        doc = m44::items::ParseRecordJson(text);
    } catch (const nlohmann::json::exception&) {
        return 0;  // the store refuses a record that does not parse as damaged
    }
    Take<m44::items::SpaceData>(doc);
    Take<m44::items::WallData>(doc);
    Take<m44::items::ChillerData>(doc);
    Take<m44::items::RateData>(doc);
    Take<m44::items::ScheduleData>(doc);
    Take<m44::items::DoorData>(doc);
    return 0;
}
