// Fuzz target: item records read straight from their stored text (RecordText.h), checked
// against the document's way: a text is in the common form exactly when the store's own
// reader of documents takes it, and every kind of item (and the design weather record) takes
// from any text the fields, or raises the error, it takes from the text's document (a text
// that is no JSON raising the library's error either way); a space's links read from its text
// alone (SpaceData::ReferencesOfText) are those of its whole record wherever a load takes it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/RecordJson.h"
#include "platform/items/RecordText.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"

namespace {

template <class Item>
struct Open : Item {
    using Item::FieldsFromJson;
    using Item::FieldsFromText;
    using Item::FieldsToJson;
};

// What one way makes of the text: the item's fields afterwards, and the error raised.
template <class Item, class Read>
std::string Outcome(Read read) {
    Open<Item> item;
    std::string error;
    try {
        read(item);
    } catch (const m44::RuntimeError& e) {
        error = std::to_string(e.Number());
    } catch (const nlohmann::json::exception&) {
        error = "no JSON";  // the load says the record is damaged
    }
    return error + "|" + item.FieldsToJson().dump();
}

template <class Item>
void Compare(std::string_view text) {
    const std::string direct = Outcome<Item>([&](Open<Item>& i) { i.FieldsFromText(text); });
    const std::string document =
        Outcome<Item>([&](Open<Item>& i) { i.FieldsFromJson(m44::items::ParseRecordJson(text)); });
    if (direct != document) __builtin_trap();
}

// The links of a space as its text gives them, and as a load of its whole record does.
std::string Shown(const std::vector<m44::items::LinkRows>& rows) {
    std::string out;
    for (const m44::items::LinkRows& r : rows) {
        out += r.table;
        for (const long o : r.others) out += ' ' + std::to_string(o);
        out += '\n';
    }
    return out;
}
void CompareLinks(std::string_view text) {
    std::string whole;
    try {
        m44::items::SpaceData space;
        space.ReadRecordText(text);
        whole = Shown(space.References());
    } catch (const m44::RuntimeError&) {
        return;  // no load takes it: it is no design's input, whatever links the text names
    } catch (const nlohmann::json::exception&) {
        return;
    }
    if (Shown(m44::items::SpaceData::ReferencesOfText(text)) != whole) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = m44::fuzz::AsText(data, size);
    nlohmann::json doc;
    const bool common = m44::items::IsCommonJson(text);
    if (common != m44::items::detail::ParseCommonJson(text, doc)) __builtin_trap();
    Compare<m44::items::SpaceData>(text);
    CompareLinks(text);
    Compare<m44::items::WallData>(text);
    Compare<m44::items::ChillerData>(text);
    // The plant-side records keep a stored number past its field's range: both readers alike.
    Compare<m44::items::TowerData>(text);
    Compare<m44::items::BoilerData>(text);
    Compare<m44::items::RateData>(text);
    Compare<m44::items::ScheduleData>(text);
    Compare<m44::items::DoorData>(text);
    Compare<m44::items::AirSystemData>(text);
    Compare<m44::items::PlantObject>(text);
    Compare<m44::items::BuildingObject>(text);
    m44::items::DesignWeatherRecord direct, document;
    bool directRaised = false, documentRaised = false;
    try {
        direct.Rec().FromJsonText(text);
    } catch (const m44::RuntimeError&) {
        directRaised = true;
    } catch (const nlohmann::json::exception&) {
        directRaised = true;
    }
    try {
        document.Rec().FromJson(m44::items::ParseRecordJson(text));
    } catch (const m44::RuntimeError&) {
        documentRaised = true;
    } catch (const nlohmann::json::exception&) {
        documentRaised = true;
    }
    if (directRaised != documentRaised || !(direct.Rec() == document.Rec())) __builtin_trap();
    return 0;
}
