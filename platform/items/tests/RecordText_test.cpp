// Item records read straight from their stored text: for every kind of item, the fields an
// item takes from the text, or the error it raises, are those it takes from the text's
// document, for the records the items write, for every value a field refuses, and for cuts
// and one-byte changes of a record.
#include "platform/items/RecordText.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/RecordJson.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/items/tests/RecordFill.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using Json = nlohmann::json;

template <class Item>
struct Open : Item {
    using Item::FieldsFromJson;
    using Item::FieldsFromText;
    using Item::FieldsText;
    using Item::FieldsToJson;
};

// What a load makes of a text: the item's fields afterwards and the error raised (0: none).
struct Outcome {
    std::string fields;
    long error = 0;
    bool operator==(const Outcome&) const = default;
};

// A reader of one kind of item, both ways, each on an item holding `start` first.
struct Kind {
    std::string name;
    std::function<Outcome(const std::string&, bool direct)> read;
    std::string written;  // the record as a save writes it, every field away from its default
};

template <class Item>
Kind KindOf(const char* name, std::function<void(Item&)> fill) {
    Kind k;
    k.name = name;
    k.read = [fill](const std::string& text, bool direct) {
        Open<Item> item;
        fill(item);  // a load that fails leaves what the item held
        Outcome out;
        try {
            if (direct)
                item.FieldsFromText(text);
            else
                item.FieldsFromJson(ParseRecordJson(text));
        } catch (const RuntimeError& e) {
            out.error = e.Number();
        }
        out.fields = item.FieldsToJson().dump();
        return out;
    };
    Open<Item> item;
    fill(item);
    k.written = item.FieldsToJson().dump();
    // The text a save writes, made without the document, is the document's text.
    EXPECT_EQ(item.FieldsText(), k.written) << name;
    return k;
}

template <class Item>
Kind RecordKind(const char* name) {
    return KindOf<Item>(name, [](Item& i) { testing::FillDistinct(i.Rec(), 3); });
}

std::vector<Kind> Kinds() {
    std::vector<Kind> out = {RecordKind<WallData>("wall"),     RecordKind<RoofData>("roof"),
                             RecordKind<WindowData>("window"), RecordKind<DoorData>("door"),
                             RecordKind<ShadeData>("shade"),   RecordKind<ScheduleData>("schedule"),
                             RecordKind<RateData>("rate"),     RecordKind<ChillerData>("chiller"),
                             RecordKind<TowerData>("tower"),   RecordKind<BoilerData>("boiler")};
    out.push_back(KindOf<SpaceData>("space", [](SpaceData& s) {
        testing::FillDistinct(s.Rec(), 2);
        testing::FillDistinct(s.People().Rec(), 3);
        testing::FillDistinct(s.WallExposure(1).Rec(), 4);
        testing::FillDistinct(s.Partition(2).Rec(), 5);
    }));
    out.push_back(KindOf<PlantObject>("plant", [](PlantObject& p) {
        p.New();
        testing::FillDistinct(p.Loads().Rec(), 2);
    }));
    out.push_back(KindOf<BuildingObject>("building", [](BuildingObject& b) {
        b.New();
        b.General().SetName("Office");
    }));
    // An air system of a few zones, each part and zone away from its defaults.
    out.push_back(KindOf<AirSystemData>("air system", [](AirSystemData& s) {
        s.New();
        testing::FillDistinct(s.SupplyFan().Rec(), 5);
        s.General().SetNumberOfZones(3);
        for (int z = 1; z <= 3; ++z) {
            testing::FillDistinct(s.Zone(z).Rec(), z);
            s.Zone(z).SetName("Zone " + std::to_string(z));
        }
    }));
    return out;
}

// Both ways on `text`, as a load takes them: a text outside the common form never reaches the
// direct reader (the store parses it), so only the common form is compared.
void ExpectBothWaysAlike(const Kind& k, const std::string& text) {
    Json doc;
    ASSERT_EQ(IsCommonJson(text), detail::ParseCommonJson(text, doc)) << text.substr(0, 300);
    if (!IsCommonJson(text)) return;
    EXPECT_EQ(k.read(text, true), k.read(text, false)) << k.name << ": " << text.substr(0, 300);
}

TEST(RecordText, EveryWrittenRecordIsReadAsItsDocumentIsRead) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        const Outcome direct = k.read(k.written, true);
        EXPECT_EQ(direct.error, 0);
        // A record reads back as written (a system derives its space counts and coil flags).
        if (k.name != "air system") EXPECT_EQ(direct.fields, k.written);
        EXPECT_EQ(direct, k.read(k.written, false));
        // Spaced out as another writer might: the same.
        ExpectBothWaysAlike(k, Json::parse(k.written).dump(1));
    }
}

// Each field of each record kind given every kind of value its field may refuse.
TEST(RecordText, EveryValueAFieldRefusesIsRefusedAsByTheDocument) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        const Json written = Json::parse(k.written);
        // The records of the kind: the document itself, its parts and its tables' first rows.
        std::vector<Json::json_pointer> records;
        for (const auto& [key, value] : written.items()) {
            if (value.is_object()) records.emplace_back("/" + key);
            if (value.is_array() && !value.empty() && value[0].is_object())
                records.emplace_back("/" + key + "/0");
        }
        records.emplace_back("");
        int cases = 0;
        for (const auto& at : records) {
            for (const auto& [field, value] : written[at].items()) {
                if (value.is_object() ||
                    (value.is_array() && !value.empty() && value[0].is_object()))
                    continue;
                const Json scalar = value.is_array() ? value[0] : value;
                // The system's record is large: its fields get one value of each JSON type.
                std::vector<Json> tries =
                    k.name == "air system"
                        ? std::vector<Json>{nullptr, "text", true, 1e300, Json::array()}
                        : std::vector<Json>{
                              nullptr, Json::object(), "text", true,  false, 0,
                              -1,      1e300,          -1e300, 40000, 3.5,   Json::array()};
                if (value.is_array()) {
                    Json shorter = value, longer = value;
                    shorter.erase(shorter.size() - 1);
                    longer.push_back(scalar);
                    tries.push_back(shorter);
                    tries.push_back(longer);
                    Json nested = value;
                    nested[0] = Json::array({scalar});
                    tries.push_back(nested);
                    for (const Json& t : {Json(nullptr), Json("x"), Json(true), Json(1e300)}) {
                        Json one = value;
                        one[one.size() - 1] = t;
                        tries.push_back(one);
                    }
                } else {
                    tries.push_back(Json::array({scalar}));
                }
                for (const Json& t : tries) {
                    Json changed = written;
                    changed[at][field] = t;
                    ExpectBothWaysAlike(k, changed.dump());
                    ++cases;
                }
                // The member left out: the field keeps its default either way.
                Json dropped = written;
                dropped[at].erase(field);
                ExpectBothWaysAlike(k, dropped.dump());
            }
            // The record given twice, the one after with nothing in it (a document keeps the
            // last), and not an object.
            if (!at.empty()) {
                const std::string path = at.to_string();
                const bool row = path.find('/', 1) != std::string::npos;
                const std::string key =
                    path.substr(1, row ? path.find('/', 1) - 1 : std::string::npos);
                std::string twice = written.dump();
                twice.pop_back();
                twice += ",\"" + key + "\":" + (row ? "[{}]}" : "{}}");
                ExpectBothWaysAlike(k, twice);
                Json notObject = written;
                notObject[at] = 7;
                ExpectBothWaysAlike(k, notObject.dump());
            }
        }
        EXPECT_GT(cases, 50);
        for (const char* text :
             {"[]", "7", "null", "\"x\"", "{}", "{\"\\u0041\":1}", "{\"a\\n\":1}"})
            ExpectBothWaysAlike(k, text);
    }
}

TEST(RecordText, EveryCutAndOneByteChangeOfARecordIsReadOrRefusedAsByTheDocument) {
    const std::vector<Kind> kinds = Kinds();
    const std::string bytes = "{}[]\",:.-+eE019tfn \\/u\x01\x7f\xc3";
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string& text = k.written;
        // Every byte of a small record; of the air system's, a spread of them.
        const std::size_t step = text.size() > 4000 ? text.size() / 100 : 1;
        for (std::size_t at = 0; at <= text.size(); at += step) {
            ExpectBothWaysAlike(k, text.substr(0, at));
            if (at == text.size()) break;
            for (const char b : bytes) {
                std::string changed = text;
                changed[at] = b;
                ExpectBothWaysAlike(k, changed);
            }
            std::string dropped = text;
            dropped.erase(at, 1);
            ExpectBothWaysAlike(k, dropped);
        }
    }
}

// The design weather record, which a run reads from its text at every load.
TEST(RecordText, TheDesignWeatherRecordIsReadAsItsDocumentIsRead) {
    DesignWeatherRecord written;
    testing::FillDistinct(written.Rec(), 7);
    const std::string text = written.Rec().ToJson().dump();
    DesignWeatherRecord direct, document;
    direct.Rec().FromJsonText(text);
    document.Rec().FromJson(ParseRecordJson(text));
    EXPECT_EQ(testing::FirstDifference(direct.Rec(), written.Rec()), "");
    EXPECT_TRUE(direct.Rec() == document.Rec());
}

}  // namespace
}  // namespace m44::items
