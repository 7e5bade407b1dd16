// Item records read straight from their stored text: for every kind of item, the fields an
// item takes from the text, or the error it raises, are those it takes from the text's
// document, for the records the items write, for every value a field refuses, and for cuts
// and one-byte changes of a record.
#include "platform/items/RecordText.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/FieldTable.h"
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
#include "platform/items/tests/ItemTestSupport.h"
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
        } catch (const Json::exception&) {
            out.error = -1;  // no JSON: the load says the record is damaged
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

// Both ways on `text`, in the common form or not, JSON or not.
void ExpectBothWaysAlike(const Kind& k, const std::string& text) {
    Json doc;
    ASSERT_EQ(IsCommonJson(text), detail::ParseCommonJson(text, doc)) << text.substr(0, 300);
    // The open judges an item's document whole by this check alone where it holds.
    if (IsCommonJson(text)) {
        EXPECT_TRUE(Json::accept(text)) << text.substr(0, 300);
    }
    EXPECT_EQ(k.read(text, true), k.read(text, false)) << k.name << ": " << text.substr(0, 300);
}

TEST(RecordText, EveryWrittenRecordIsReadAsItsDocumentIsRead) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        const Outcome direct = k.read(k.written, true);
        EXPECT_EQ(direct.error, 0);
        // A record reads back as written (a system derives its space counts and coil flags).
        if (k.name != "air system") {
            EXPECT_EQ(direct.fields, k.written);
        }
        EXPECT_EQ(direct, k.read(k.written, false));
        // Spaced out as another writer might: the same.
        ExpectBothWaysAlike(k, Json::parse(k.written).dump(1));
    }
}

// `j` as JSON text with the members of every object in another order than their names':
// reversed, or the first moved to the end, as another writer might give them.
enum class MemberOrder { Reversed, FirstLast };
std::string Reordered(const Json& j, MemberOrder order) {
    if (j.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < j.size(); ++i)
            out += (i > 0 ? "," : "") + Reordered(j[i], order);
        return out + "]";
    }
    if (!j.is_object()) return j.dump();
    std::vector<std::pair<std::string, const Json*>> members;
    for (auto it = j.begin(); it != j.end(); ++it) members.emplace_back(it.key(), &it.value());
    if (order == MemberOrder::Reversed)
        std::reverse(members.begin(), members.end());
    else if (!members.empty())
        std::rotate(members.begin(), members.begin() + 1, members.end());
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i)
        out += (i > 0 ? "," : "") + Json(members[i].first).dump() + ":" +
               Reordered(*members[i].second, order);
    return out + "}";
}

TEST(RecordText, MembersInAnotherOrderThanTheirNamesAreReadAsByTheDocument) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        const Json written = Json::parse(k.written);
        for (const MemberOrder order : {MemberOrder::Reversed, MemberOrder::FirstLast}) {
            const std::string text = Reordered(written, order);
            ASSERT_NE(text, k.written);
            const Outcome direct = k.read(text, true);
            EXPECT_EQ(direct.error, 0);
            if (k.name != "air system") {
                EXPECT_EQ(direct.fields, k.written);
            }
            ExpectBothWaysAlike(k, text);
        }
    }
}

// A member's fields are found wherever the search for them begins: a record's text gives
// its members in name order, and a search begun where the last one ended must find what a
// search of every name finds, for names given twice, names no field has, and any start.
TEST(RecordText, AMembersFieldsAreTheSameWhereverTheirSearchBegins) {
    static const FieldDef fields[] = {{"b", FieldType::Single, 0, 0, -1e9, 1e9, 1},
                                      {"a", FieldType::Single, 0, 0, -1e9, 1e9, 1},
                                      {"c", FieldType::Single, 0, 0, -1e9, 1e9, 1},
                                      {"a", FieldType::Single, 0, 0, -1e9, 1e9, 1},
                                      {"e", FieldType::Single, 0, 0, -1e9, 1e9, 1},
                                      {"ab", FieldType::Single, 0, 0, -1e9, 1e9, 1}};
    const Schema schema("Six", fields);
    // The names in byte order: a name's fields end after every name not above it.
    const std::vector<std::string_view> sorted = {"a", "a", "ab", "b", "c", "e"};
    struct Case {
        std::string_view name;
        std::vector<int> found;
    };
    for (const Case& c :
         {Case{"a", {1, 3}}, Case{"ab", {5}}, Case{"b", {0}}, Case{"c", {2}}, Case{"e", {4}},
          Case{"", {}}, Case{"aa", {}}, Case{"d", {}}, Case{"f", {}}, Case{"A", {}}}) {
        const std::size_t end = static_cast<std::size_t>(std::count_if(
            sorted.begin(), sorted.end(), [&](std::string_view n) { return n <= c.name; }));
        const auto whole = schema.FieldsNamed(c.name);
        EXPECT_EQ(std::vector<int>(whole.begin(), whole.end()), c.found) << c.name;
        for (std::size_t start = 0; start <= sorted.size() + 1; ++start) {
            std::size_t next = start;
            const auto found = schema.FieldsNamed(c.name, next);
            EXPECT_EQ(std::vector<int>(found.begin(), found.end()), c.found)
                << c.name << " from " << start;
            EXPECT_EQ(next, end) << c.name << " from " << start;
        }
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
        const std::size_t step = std::max<std::size_t>(1, text.size() / 200);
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
#define M44_NUMBERS_FIELDS(X) X(Values, Double, 0, 0.0, -1e300, 1e300, 1)
class NumberRecord {
    M44_RECORD_BODY(NumberRecord, M44_NUMBERS_FIELDS)
};
M44_RECORD_SCHEMA(NumberRecord, M44_NUMBERS_FIELDS)

// The texts of numbers the records hold: every float's written form at a spread of bit
// patterns (what the Single fields store), doubles of every magnitude, and decimals of every
// count of digits and places about the limits of the short form, each with its sign.
std::vector<std::string> NumberTexts() {
    std::vector<std::string> out;
    const auto add = [&out](double v) {
        for (const double x : {v, -v}) {
            std::string t;
            AppendJsonNumber(t, x);
            out.push_back(t);
        }
    };
    for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 0x7F800000u / 20011u)
        add(static_cast<double>(std::bit_cast<float>(bits)));
    for (int e = -300; e <= 300; e += 7) add(1.2345678901234567 * std::pow(10.0, e));
    std::uint64_t m = 1;
    for (int digits = 1; digits <= 18;
         ++digits, m = m * 10 + static_cast<std::uint64_t>(digits % 10))
        for (int places = 1; places <= 24; ++places) {
            std::string t = std::to_string(m);
            while (static_cast<int>(t.size()) <= places) t.insert(0, "0");
            t.insert(t.size() - static_cast<std::size_t>(places), ".");
            out.push_back(t);
            out.push_back("-" + t);
            out.push_back(t + "e0");
            out.push_back(t + "E-2");
        }
    for (const char* t : {"0.0",
                          "-0.0",
                          "0.5",
                          "-0.0000000000000000000001",
                          "999999999999999.9",
                          "9007199254740993.0",
                          "0.1",
                          "0.2",
                          "0.3",
                          "123456789012345.6",
                          "1234567890123456.7",
                          "00.5",
                          "01.5",
                          "-01.5",
                          "1.",
                          "-.5",
                          "1.5.5",
                          "1.5e",
                          "0",
                          "-0",
                          "17"})
        out.push_back(t);
    return out;
}

// Each number of a record is read from its text as the document reads it, and as from_chars
// reads it (where the record takes it), to the bit.
TEST(RecordText, EveryNumberIsReadAsTheDocumentReadsIt) {
    int read = 0;
    for (const std::string& number : NumberTexts()) {
        SCOPED_TRACE(number);
        const std::string text = "{\"Values\":" + number + "}";
        Outcome direct, document;
        NumberRecord d, j;
        try {
            d.Rec().FromJsonText(text);
        } catch (const RuntimeError& e) {
            direct.error = e.Number();
        } catch (const Json::exception&) {
            direct.error = -1;
        }
        try {
            j.Rec().FromJson(ParseRecordJson(text));
        } catch (const RuntimeError& e) {
            document.error = e.Number();
        } catch (const Json::exception&) {
            document.error = -1;
        }
        ASSERT_EQ(direct.error, document.error);
        if (direct.error != 0) continue;
        const double v = d.Rec().Number(NumberRecord::fValues);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(v),
                  std::bit_cast<std::uint64_t>(j.Rec().Number(NumberRecord::fValues)));
        double expected = 0.0;
        const auto r = std::from_chars(number.data(), number.data() + number.size(), expected);
        ASSERT_EQ(r.ptr, number.data() + number.size());
        if (number != "-0") {  // a whole number is read through its integer, as the document does
            ASSERT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(expected));
        }
        ++read;
    }
    EXPECT_GT(read, 40000);
}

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

// Through the store: a stored record damaged so that it is no JSON fails the load with the
// store's own error for a damaged record, whether the record's reader found the damage (an
// item read from its text alone) or the store did first (an item whose load reads its blocks),
// and the object keeps what it held; one of another form than ours is read as its document.
TEST(RecordText, ADamagedStoredRecordFailsTheLoadAsDamagedAndKeepsTheObject) {
    auto damage = [](const std::string& file, const std::string& doc) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, "UPDATE M44Items SET doc = ?", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, doc.c_str(), static_cast<int>(doc.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(h);
    };
    auto cut = [](const std::string& doc) { return doc.substr(0, doc.size() / 2); };
    // Our form with the first name's first letter written as a \u escape: no longer the
    // common form, but the same document.
    auto escaped = [](const std::string& doc) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(doc.at(2)));
        return doc.substr(0, 2) + hex + doc.substr(3);
    };
    {
        testing::TempProject p;
        Open<ScheduleData> s;
        p.Bind(s, "QZT42SCH.DAT");
        s.New();
        s.SetName("Office");
        ASSERT_TRUE(s.Save());
        const std::string saved = s.FieldsText();
        damage(p.Path("QZT42SCH.DAT"), escaped(saved));
        Open<ScheduleData> other;
        p.Bind(other, "QZT42SCH.DAT");
        ASSERT_TRUE(other.Load(1));  // read through the document
        EXPECT_EQ(other.FieldsText(), saved);
        damage(p.Path("QZT42SCH.DAT"), cut(saved));
        other.New();
        const std::string held = other.FieldsText();
        long number = 0;
        std::string description;
        other.OnError.Connect([&](const ErrorEventArgs& e) {
            number = e.Number;
            description = e.Description;
        });
        EXPECT_FALSE(other.Load(1));
        EXPECT_EQ(number, errDbCorrupt);
        EXPECT_EQ(description,
                  "The record of item 1 in " + p.Path("QZT42SCH.DAT") + " is damaged.");
        EXPECT_EQ(other.FieldsText(), held);
    }
    // An item whose load reads its blocks too: the record's damage is the error said, its
    // blocks whole or damaged as well (one no series at all, found by the item; one cut
    // short, found by the store as it reads the series in place).
    for (const char* block : {"", "x'00'", "substr(data, 1, length(data) - 4)"}) {
        SCOPED_TRACE(block);
        testing::TempProject p;
        Open<AirSystemData> a;
        a.SetDatabase(p.Db());
        a.SetWorkFolder(p.Dir().string());
        a.SetFilePrefix("QZT42A");
        a.New();
        a.General().SetOutputCount(1);
        a.Outputs().SetCount(1);
        ASSERT_TRUE(a.Save());
        damage(p.Path("QZT42A01.DAT"), cut(a.FieldsText()));
        if (*block)
            db::testing::ExecSql(
                p.Path("QZT42A01.DAT"),
                std::string("UPDATE M44Blobs SET data = ") + block + " WHERE part = 'Outputs'");
        Open<AirSystemData> b;
        b.SetDatabase(p.Db());
        b.SetWorkFolder(p.Dir().string());
        b.SetFilePrefix("QZT42A");
        b.New();
        b.General().SetNumberOfZones(9);
        long number = 0;
        std::string description;
        b.OnError.Connect([&](const ErrorEventArgs& e) {
            number = e.Number;
            description = e.Description;
        });
        b.SetLoadParts(aspAll);
        EXPECT_FALSE(b.Load(1));
        EXPECT_EQ(number, errDbCorrupt);
        EXPECT_EQ(description,
                  "The record of item 1 in " + p.Path("QZT42A01.DAT") + " is damaged.");
        EXPECT_EQ(b.General().NumberOfZones(), 9);
    }
}

}  // namespace
}  // namespace m44::items
