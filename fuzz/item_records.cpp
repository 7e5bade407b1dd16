// Fuzz target: items loaded from damaged stored records (the JSON text of a data file's
// item row), through the same steps as a load: parse, then the item takes the fields.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Error.h"

namespace {

// Opens the protected step of a load that hands the parsed record to the item.
template <class Item>
struct Loadable : Item {
    using Item::FieldsFromJson;
    using Item::FieldsToJson;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(m44::fuzz::AsText(data, size));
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
