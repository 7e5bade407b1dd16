// The reader of stored records against the JSON library's parser: the same document, value
// types included, or the same failure, for every record the items write, for every cut and
// every one-byte change of one, and for the edges of JSON's grammar.
#include "platform/items/RecordJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::items {
namespace {

using Json = nlohmann::json;

// The same document: equal values of the same JSON types (the library's == takes 1 and 1u,
// and 1 and 1.0, as equal; a record's reader does not).
bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_discarded()) return true;  // both refused (the library's == says unequal)
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !Same(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (!Same(a[k], b[k])) return false;
        return true;
    }
    if (a.is_number_float())  // bit for bit: -0.0 is not 0.0
        return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    return a == b;
}

// Both readers on `text`: the same document, or both refuse it.
void ExpectAsLibrary(const std::string& text) {
    const Json library = Json::parse(text, nullptr, false);
    const Json ours = ParseRecordJsonOrDiscarded(text);
    EXPECT_TRUE(Same(library, ours)) << text.substr(0, 200);
    bool raised = false;
    try {
        EXPECT_TRUE(Same(library, ParseRecordJson(text)));
    } catch (const Json::exception&) {
        raised = true;
    }
    EXPECT_EQ(raised, library.is_discarded()) << text.substr(0, 200);
}

template <class Item>
struct Open : Item {
    using Item::FieldsToJson;
};

// The record text of a new item of every kind, as its save writes it.
std::vector<std::pair<std::string, std::string>> WrittenRecords() {
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&out]<class Item>(const char* kind, Item* /*tag*/) {
        Open<Item> item;
        item.New();
        item.SetName(std::string("Item of kind ") + kind);
        out.emplace_back(kind, item.FieldsToJson().dump());
    };
    add("space", static_cast<SpaceData*>(nullptr));
    add("wall", static_cast<WallData*>(nullptr));
    add("roof", static_cast<RoofData*>(nullptr));
    add("window", static_cast<WindowData*>(nullptr));
    add("door", static_cast<DoorData*>(nullptr));
    add("shade", static_cast<ShadeData*>(nullptr));
    add("schedule", static_cast<ScheduleData*>(nullptr));
    add("rate", static_cast<RateData*>(nullptr));
    add("chiller", static_cast<ChillerData*>(nullptr));
    add("tower", static_cast<TowerData*>(nullptr));
    add("boiler", static_cast<BoilerData*>(nullptr));
    add("air system", static_cast<AirSystemData*>(nullptr));
    add("plant", static_cast<PlantObject*>(nullptr));
    add("building", static_cast<BuildingObject*>(nullptr));
    return out;
}

TEST(RecordJson, EveryWrittenRecordIsReadAsTheLibraryReadsItWithoutTheLibrary) {
    for (const auto& [kind, text] : WrittenRecords()) {
        SCOPED_TRACE(kind);
        Json ours;
        // The common form is the items' own: their records never go to the library.
        EXPECT_TRUE(detail::ParseCommonJson(text, ours));
        EXPECT_TRUE(Same(Json::parse(text), ours));
    }
}

TEST(RecordJson, EveryCutAndOneByteChangeOfARecordIsReadOrRefusedAsByTheLibrary) {
    const auto records = WrittenRecords();
    const std::string& door = records[4].second;
    ASSERT_EQ(records[4].first, "door");
    // The bytes that matter to the grammar, and a byte of each other kind.
    const std::string bytes = "{}[]\",:.-+eE0129tfn \\/u\x01\x7f\xc3\x80";
    for (std::size_t at = 0; at <= door.size(); ++at) {
        ExpectAsLibrary(door.substr(0, at));
        if (at == door.size()) break;
        std::string dropped = door;
        dropped.erase(at, 1);
        ExpectAsLibrary(dropped);
        for (const char b : bytes) {
            std::string changed = door;
            changed[at] = b;
            ExpectAsLibrary(changed);
            std::string inserted = door;
            inserted.insert(at, 1, b);
            ExpectAsLibrary(inserted);
        }
    }
}

TEST(RecordJson, TheEdgesOfTheGrammarAreReadAsByTheLibrary) {
    const std::string u64 = std::to_string(std::numeric_limits<std::uint64_t>::max());
    const std::string i64 = std::to_string(std::numeric_limits<std::int64_t>::min());
    const std::vector<std::string> cases = {
        // numbers: the kinds of whole number the library keeps, and past them
        "0", "-0", "7", "-7", u64, u64 + "0", "18446744073709551616", i64, i64 + "0",
        "-9223372036854775809", "0.0", "-0.0", "0.1", "1e5", "1E+5", "1e-5", "2.5e-324", "4.9e-324",
        "1.7976931348623157e308", "1e309", "-1e309", "123456789012345678901234567890", "01", "-",
        "-01", "1.", ".5", "1e", "1e+", "+1", "0x10", "1.5.2", "NaN", "Infinity",
        // literals and strings
        "true", "false", "null", "tru", "nul", "True", "\"\"", "\"a\\\"b\"", "\"\\\\\\/\"",
        "\"\\b\\f\\n\\r\\t\"", "\"\\u0041\"", "\"\\ud83d\\ude00\"", "\"\\ud83d\"", "\"\\x\"",
        "\"\xc3\xa9\"", "\"\xc3\"", "\"\xff\"", std::string("\"a\x01\""), "\"open",
        // structure
        "{}", "[]", "{\"a\":1,\"b\":[1,2,{\"c\":null}]}", "{\"b\":1,\"a\":2}", "{\"a\":1,\"a\":2}",
        "{\"b\":1,\"a\":2,\"b\":3}", "{\"a\":1,}", "[1,]", "[,1]", "{\"a\" 1}", "{a:1}", "{\"a\":}",
        "[1 2]", " \t\r\n[ 1 , 2 ]\n ", "[1]x", "[1] [2]", "", " ", "{", "[", "]", "}",
        std::string(300, '[') + std::string(300, ']'),
        std::string(300, '[') + std::string(299, ']')};
    for (const std::string& text : cases) ExpectAsLibrary(text);
}

}  // namespace
}  // namespace m44::items
