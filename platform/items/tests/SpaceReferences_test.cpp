// A space's links read from its stored text alone: the items a key of stored results covers
// through each space are those a load of the whole record names, for the texts the items
// write and for texts another writer might give, and a text a load refuses is refused alike.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/items/ItemStore.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using Json = nlohmann::json;

struct Open : SpaceData {
    using SpaceData::FieldsText;
};

// Every link field of every row its own number, the other fields away from their defaults.
std::string LinkedSpaceText() {
    Open s;
    s.SetFloorArea(1234.0f);
    s.People().SetSchedule(11);
    s.Lighting().SetOverheadSchedule(12);
    s.Lighting().SetTaskSchedule(13);
    s.Equipment().SetEquipmentSchedule(14);
    s.Equipment().SetMiscSensibleSchedule(15);
    s.Equipment().SetMiscLatentSchedule(16);
    for (int r = 1; r <= SpaceData::kWallRows; ++r) {
        SpaceWallExposure& w = s.WallExposure(r);
        w.SetExposure(static_cast<std::int16_t>(r));
        w.SetGrossArea(100.0f + static_cast<float>(r));
        w.SetWallType(static_cast<std::int16_t>(100 + r));
        w.SetWindowType(static_cast<std::int16_t>(200 + r), 1);
        w.SetWindowType(static_cast<std::int16_t>(210 + r), 2);
        w.SetWindowQuantity(3, 1);
        w.SetShadeType(static_cast<std::int16_t>(300 + r), 1);
        w.SetShadeType(static_cast<std::int16_t>(310 + r), 2);
        w.SetDoorType(static_cast<std::int16_t>(400 + r));
    }
    for (int r = 1; r <= SpaceData::kRoofRows; ++r) {
        s.RoofExposure(r).SetRoofType(static_cast<std::int16_t>(500 + r));
        s.RoofExposure(r).SetSkylightType(static_cast<std::int16_t>(600 + r));
    }
    s.Partition(1).SetArea(50.0f);
    return s.FieldsText();
}

// What a load of the whole record gives, or the error it raises (0 none, -1 no JSON).
struct Links {
    std::vector<LinkRows> rows;
    long error = 0;
};
Links Read(const std::function<std::vector<LinkRows>()>& read) {
    Links out;
    try {
        out.rows = read();
    } catch (const RuntimeError& e) {
        out.error = e.Number();
    } catch (const Json::exception&) {
        out.error = -1;
    }
    return out;
}
Links Whole(const std::string& text) {
    return Read([&] {
        SpaceData s;
        s.ReadRecordText(text);
        return s.References();
    });
}
std::string Show(const Links& l) {
    std::string out = "error " + std::to_string(l.error);
    for (const LinkRows& r : l.rows) {
        out += std::string("\n") + r.table + ":";
        for (const long o : r.others) out += ' ' + std::to_string(o);
    }
    return out;
}

TEST(SpaceReferences, TheLinksOfTheTextAreThoseOfTheWholeRecord) {
    const std::string written = LinkedSpaceText();
    std::string cut = written.substr(0, written.size() / 2);
    // A name with an escape is outside the common form: the whole record's way reads it.
    std::string escaped = written;
    escaped.replace(escaped.find("\"FloorArea\""), 11, "\"Floor\\u0041rea\"");
    std::string outOfRange = written;
    outOfRange.replace(outOfRange.find("\"WallType\":101"), 14, "\"WallType\":40000");
    std::string fewerRows = Json::parse(written).dump();
    {
        Json j = Json::parse(written);
        j["RoofExposure"].erase(j["RoofExposure"].size() - 1);
        fewerRows = j.dump();
    }
    // The members in the reverse of their names' order, as another writer might give them.
    std::string reversed = "{";
    {
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(written);
        std::vector<std::string> members;
        for (auto it = j.begin(); it != j.end(); ++it)
            members.push_back(Json(it.key()).dump() + ":" + it.value().dump());
        for (auto it = members.rbegin(); it != members.rend(); ++it)
            reversed += (it == members.rbegin() ? "" : ",") + *it;
        reversed += "}";
    }
    // The names of links where no link is read: a member of a part without links, and of the
    // record itself.
    std::string elsewhere = written;
    elsewhere.replace(elsewhere.find("\"Ventilation\":{"), 15,
                      "\"Ventilation\":{\"Schedule\":77,\"WallType\":[1,2],");
    elsewhere.insert(1, "\"WallType\":88,\"TaskSchedule\":\"x\",");
    std::string partTwice = "{\"People\":{\"Schedule\":99}," + written.substr(1);
    std::string linkTwice = written;
    linkTwice.replace(linkTwice.find("\"Schedule\":11"), 13, "\"Schedule\":98,\"Schedule\":11");
    std::string nonAscii = written;
    nonAscii.replace(nonAscii.find("\"Ventilation\":{"), 15,
                     "\"Ventilation\":{\"SpaceName\":\"B\xc3\xbcro\",");
    struct Case {
        const char* what;
        std::string text;
        bool read;  // read from the links alone, no record parsed
    };
    const Case cases[] = {
        {"as a save writes it", written, true},
        {"spaced out", Json::parse(written).dump(1), true},
        {"a space of no links", Open().FieldsText(), true},
        {"its members in another order", reversed, true},
        {"the names of links in other places", elsewhere, true},
        {"a part given twice", partTwice, false},
        {"a link given twice", linkTwice, false},
        {"a name of other than ASCII", nonAscii, true},
        {"a name with an escape", escaped, false},
        {"a link out of its range", outOfRange, false},
        {"a table of fewer rows", fewerRows, false},
        {"cut short", cut, false},
        {"no JSON", "not a record", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Links whole = Whole(c.text);
        const long parsed = ItemStore::FieldsRead(catSpace);
        const Links links = Read([&] { return SpaceData::ReferencesOfText(c.text); });
        EXPECT_EQ(ItemStore::FieldsRead(catSpace) - parsed, c.read ? 0 : 1);
        EXPECT_EQ(Show(links), Show(whole));
    }
    // The links of the record as written, by hand: each table's rows in the order a save
    // writes them (the walls' windows and shades two a row, the roofs' skylights after the
    // walls' windows).
    std::vector<long> walls, windows, shades, doors, roofs;
    for (int r = 1; r <= SpaceData::kWallRows; ++r) {
        walls.push_back(100 + r);
        windows.insert(windows.end(), {200L + r, 210L + r});
        shades.insert(shades.end(), {300L + r, 310L + r});
        doors.push_back(400 + r);
    }
    for (int r = 1; r <= SpaceData::kRoofRows; ++r) {
        roofs.push_back(500 + r);
        windows.push_back(600 + r);
    }
    const Links expected{{{"Space_Schedule_Links", {11, 12, 13, 14, 15, 16}},
                          {"Space_Wall_Links", walls},
                          {"Space_Window_Links", windows},
                          {"Space_Shade_Links", shades},
                          {"Space_Door_Links", doors},
                          {"Space_Roof_Links", roofs}},
                         0};
    EXPECT_EQ(Show(Read([&] { return SpaceData::ReferencesOfText(written); })), Show(expected));
    EXPECT_NE(Whole(cut).error, 0) << "a record cut short is refused";
}

}  // namespace
}  // namespace m44::items
