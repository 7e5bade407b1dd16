// Field tables and the item behaviour built on them: widths, ranges, array bounds, JSON
// records, parts of a space, schedule checks, rate kinds, per-item file names and index
// tables made by others.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DatabaseManager.h"
#include "platform/items/DoorData.h"
#include "platform/items/FieldTable.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/RecordItem.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"
#include "platform/win/Wildcard.h"

namespace m44::items {
namespace {

using testing::RaisedNumber;
using testing::TempProject;

// A door of `p`'s door file reads back through an object of its own.
bool ReadsBack(const TempProject& p, const DoorData& d) {
    DoorData r;
    p.Bind(r, "QZT42DOR.DAT");
    return r.Load(d.Index());
}

TEST(Fields, SettersKeepTypeRangeAndWidth) {
    WindowData w;
    testing::ExpectRaises({
        {"U-value above its range", [&] { w.SetOverallUValue(5.5f); }, errInvalidPropertyValue},
        {"U-value at its bound", [&] { w.SetOverallUValue(5.0f); }, 0},
        {"negative height", [&] { w.SetHeight(-1.0f); }, errInvalidPropertyValue},
        {"glass layer 4", [&] { w.SetGlassType(1, 4); }, errSubscript},
        {"glass layer 0", [&] { (void)w.GlassType(0); }, errSubscript},
        {"glass layer 3", [&] { w.SetGlassType(2, 3); }, 0},
    });
    EXPECT_FLOAT_EQ(w.OverallUValue(), 5.0f);
    // Fixed-width names keep at most their width, trailing blanks included.
    w.SetGlassName("Clear 1/8 in.                          ", 1);
    EXPECT_EQ(w.GlassName(1).size(), 25u);
    // The width counts bytes, and a character that does not fit whole is not kept in part
    // (the name could not be stored as JSON otherwise).
    w.SetGlassName(std::string(24, 'x') + "\xC3\xA9", 1);
    EXPECT_EQ(w.GlassName(1), std::string(24, 'x'));
    w.SetGlassName(std::string(23, 'x') + "\xE2\x82\xAC", 1);
    EXPECT_EQ(w.GlassName(1), std::string(23, 'x'));
    w.SetGlassName(std::string(22, 'x') + "\xE2\x82\xAC", 1);
    EXPECT_EQ(w.GlassName(1), std::string(22, 'x') + "\xE2\x82\xAC");
    ScheduleData s;
    EXPECT_EQ(RaisedNumber([&] { s.SetHourlyValue(1, 24, 50); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { s.SetAssignment(13, 0, 1); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { s.SetAssignment(1, 0, 9); }), errInvalidPropertyValue);
    EXPECT_EQ(RaisedNumber([&] { s.Rec().SetNumber(ScheduleData::fScheduleType, 40000.0); }),
              errOverflow);
}

TEST(Fields, JsonRecordsRoundTripAndRefuseDamage) {
    SpaceData a;
    a.New();
    a.SetFloorArea(1234.5f);
    a.WallExposure(3).SetExposure(9);
    a.WallExposure(3).SetWindowType(4, 2);
    a.RoofExposure(4).SetSlope(30);
    a.Partition(2).SetUValue(0.3f);
    a.People().SetSchedule(6);
    a.Floor().SetFloorType(m44::FloorType::SlabOnGrade);
    a.Floor().SetArea(1000.0f);
    const nlohmann::json doc = a.Rec().ToJson();
    Record back(SpaceData::TheSchema());
    back.FromJson(doc);
    EXPECT_TRUE(back == a.Rec());

    struct Damage {
        const char* what;
        nlohmann::json doc;
    } damages[] = {
        {"not an object", nlohmann::json::array()},
        {"text for a number", {{"FloorArea", "big"}}},
        {"value out of range", {{"FloorArea", -5}}},
    };
    for (const Damage& d : damages) {
        Record r(SpaceData::TheSchema());
        r.SetNumber(SpaceData::fFloorArea, 777.0);
        EXPECT_THROW(r.FromJson(d.doc), RuntimeError) << d.what;
        EXPECT_EQ(r.Number(SpaceData::fFloorArea), 777.0) << d.what;  // unchanged
    }
    // Unknown fields (from a later version) are ignored; missing ones keep defaults.
    Record r(SpaceData::TheSchema());
    r.FromJson({{"SomethingNew", 1}, {"FloorArea", 50}});
    EXPECT_EQ(r.Number(SpaceData::fFloorArea), 50.0);
    EXPECT_FLOAT_EQ(static_cast<float>(r.Number(SpaceData::fAvgCeilingHeight)), 10.0f);
}

// The plant-side records keep a fractional number stored past its field's range, by either
// reader of the stored form, for the run's check to name: by its editor row where one judges
// it (a boiler's gross output, its 80 % point), else against the field's own range (a chiller's
// capacity, which the run does not hold to its editor's minimum). Their setters, their
// whole-number fields (a kind's code) and their type (a Single's width) still refuse, and every
// other kind still refuses such a stored value.
TEST(Fields, PlantSideRecordsKeepAStoredNumberPastItsRangeForTheCheckToName) {
    struct Case {
        const char* what;
        bool chiller;
        std::string text;
        bool loads;
        const char* named;  // what the check's entry names
        double min;         // the bound it names
    } cases[] = {
        {"gross output -100", false, R"({"GrossOutput":-100})", true, "(BoilerData.GrossOutput)",
         1.0},
        {"80 % point -1", false, R"({"Efficiency":[80,80,-1,80,80,80,80,80,80,80,80]})", true,
         "(BoilerData.Efficiency) in grid grdPartLoad column 1 (Efficiency) row 3", 1.0},
        {"capacity -1 ton", true, R"({"FullLoadCapacity":-1})", true,
         "(ChillerData.FullLoadCapacity)", 0.0},
        {"capacity 200,000 tons", true, R"({"FullLoadCapacity":200000})", true,
         "(ChillerData.FullLoadCapacity)", 0.0},
        {"fuel code 99 (3 to 8)", false, R"({"FuelType":99})", false, "", 0},
        {"chiller type 40 (1 to 12)", true, R"({"ChillerType":40})", false, "", 0},
        {"gross output past a Single", false, R"({"GrossOutput":1e39})", false, "", 0},
    };
    for (const Case& c : cases) {
        for (const bool parsed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (parsed ? ", parsed" : ", text"));
            BoilerData boiler;
            ChillerData chiller;
            Record& r = c.chiller ? chiller.Rec() : boiler.Rec();
            const auto load = [&] {
                if (parsed)
                    r.FromJson(nlohmann::json::parse(c.text));
                else
                    r.FromJsonText(c.text);
            };
            if (!c.loads) {
                EXPECT_THROW(load(), RuntimeError);
                continue;
            }
            ASSERT_NO_THROW(load());
            const auto found =
                c.chiller ? PlantLimitBreaches({.chiller = &chiller}, PlantLimitPart::Chiller)
                          : PlantLimitBreaches({.boiler = &boiler}, PlantLimitPart::Boiler);
            ASSERT_EQ(found.size(), 1u);
            const std::string text =
                DescribePlantBreach(found[0], [](double v, int) { return std::to_string(v); });
            EXPECT_NE(text.find(c.named), std::string::npos) << text;
            EXPECT_EQ(found[0].bounds.min, c.min) << text;
        }
    }
    BoilerData b;
    EXPECT_EQ(RaisedNumber([&] { b.SetGrossOutput(-100.0f); }), errInvalidPropertyValue);
    Record space(SpaceData::TheSchema());
    EXPECT_THROW(space.FromJsonText(R"({"FloorArea":-5})"), RuntimeError);
    EXPECT_THROW(space.FromJson(nlohmann::json{{"FloorArea", -5}}), RuntimeError);
}

// A record written as JSON text directly is the text the JSON library's dump writes of its
// document, byte for byte: members by name (a name twice keeps the later field), numbers in
// the library's shortest form (-0.0, 1e+20, 1e-07, a float widened to double), escapes.
TEST(Fields, JsonTextOfARecordIsTheLibrarysDump) {
    static constexpr FieldDef kFields[] = {
        {"Zeta", FieldType::Single, 0, 0.0, -3.4e38, 3.4e38, 1},
        {"alpha", FieldType::Double, 0, 0.0, -1e300, 1e300, 3},
        {"Beta", FieldType::Integer, 0, 0.0, -32768, 32767, 2},
        {"B", FieldType::Long, 0, 0.0, -2147483648.0, 2147483647.0, 1},
        {"On", FieldType::Boolean, 0, 0.0, 0, 1, 2},
        {"Name", FieldType::Text, 0, 0.0, 0, 0, 2},
        {"B", FieldType::Double, 0, 7.5, -1e300, 1e300, 1},
        {"a_b", FieldType::Single, 0, 0.0, -3.4e38, 3.4e38, 2},
    };
    const Schema schema("JsonText", kFields);
    struct Values {
        double single, d0, d1, d2;
        std::int16_t i;
        double l;
        const char* text;
    } cases[] = {
        {0.1, 0.0, -0.0, 1e20, 0, 0.0, ""},
        {-1234.5678, 1e-7, 123456789.123, 1e16, -32768, -2147483648.0, "quote \" back \\ é"},
        {3.4e38, 5e-324, 0.30000000000000004, 1e15, 32767, 2147483647.0, "tab\t line\n \x01"},
        {1.0 / 3.0, 100.0, 2.5e-5, -7e-4, 12, 42.0, "\xE2\x82\xAC 100"},
        // Whole numbers up to the library's fifteen digits and past them; plain ASCII text
        // around the quote and the backslash, and the one character past the printable ones.
        {76.0, 999999999999999.0, -999999999999999.0, 9999999999999998.0, -1, -7.0,
         "Zone 1 ~ {x} [C:\\dir]"},
        {-16777216.0, 4503599627370496.0, -5.0, 1e14, 7, 1.0, "say \"hi\" \x7F"},
    };
    for (const Values& v : cases) {
        Record r(schema);
        r.SetNumber(0, v.single);
        r.SetNumber(1, v.d0, 1);
        r.SetNumber(1, v.d1, 2);
        r.SetNumber(1, v.d2, 3);
        r.SetNumber(2, v.i, 2);
        r.SetNumber(3, v.l);
        r.SetNumber(4, -1.0, 2);
        r.SetText(5, v.text, 1);
        r.SetNumber(7, v.single / 3.0, 1);
        std::string text;
        r.AppendJson(text);
        EXPECT_EQ(text, r.ToJson().dump()) << v.text;
        // Beside other members, as a system's own fields sit beside its parts.
        JsonObjectText doc;
        r.AddJsonMembers(doc);
        doc.Set("Beta", "[1,2]");
        doc.Set("Aa", "{}");
        nlohmann::json expected = r.ToJson();
        expected["Beta"] = nlohmann::json::array({1, 2});
        expected["Aa"] = nlohmann::json::object();
        std::string whole;
        doc.AppendTo(whole);
        EXPECT_EQ(whole, expected.dump()) << v.text;
    }
    // Not a number of the document: a non-finite value is written as null, as dumped.
    std::string nan;
    AppendJsonNumber(nan, std::nan(""));
    EXPECT_EQ(nan, nlohmann::json(std::nan("")).dump());
}

// Assembly names (48) and layer descriptions (32) are fixed-length texts: the editors take
// the longest text a user may type from the length that reads back.
TEST(Fields, AssemblyTextsReadBackPaddedToTheirWidth) {
    const std::string longText(60, 'x');
    // 'x' up to a width less one, then a two-byte character: 32 and 48 bytes are cut inside it.
    const std::string accented =
        std::string(31, 'x') + "\xC3\xA9" + std::string(14, 'x') + "\xC3\xA9";
    struct Case {
        const char* written;
        std::string description;  // as it reads back, 32 wide
        std::string name;         // as it reads back, 48 wide
    } cases[] = {
        {"", std::string(32, ' '), std::string(48, ' ')},
        {"Brick", "Brick" + std::string(27, ' '), "Brick" + std::string(43, ' ')},
        {"Brick   ", "Brick" + std::string(27, ' '), "Brick" + std::string(43, ' ')},
        {longText.c_str(), std::string(32, 'x'), std::string(48, 'x')},
        // A character that does not fit whole is left out whole, and the blank pads.
        {accented.c_str(), std::string(31, 'x') + " ",
         std::string(31, 'x') + "\xC3\xA9" + std::string(14, 'x') + " "},
    };
    for (const Case& c : cases) {
        WallData w;
        w.New();
        w.Layer(2).SetDescription(c.written);
        w.SetName(c.written);
        EXPECT_EQ(w.Layer(2).Description(), c.description) << '"' << c.written << '"';
        EXPECT_EQ(w.Name(), c.name) << '"' << c.written << '"';
    }
    // A cleared layer, a new item's default name and a library choice read back full width.
    RoofData r;
    r.New();
    r.InsertLayer(3);
    EXPECT_EQ(r.Layer(3).Description(), std::string(32, ' '));
    EXPECT_EQ(r.Name(), "Default Roof" + std::string(36, ' '));
    r.Header().SetName("6 in. deck");
    EXPECT_EQ(r.Header().Name().size(), 48u);
    EXPECT_EQ(r.Name(), r.Header().Name());
}

TEST(Items, AssemblyTextsStayPaddedThroughSaveLoadAndCopy) {
    TempProject p;
    WallData w;
    p.Bind(w, "QZT42WAL.DAT");
    w.New();
    w.SetName("Block wall");
    w.Layer(3).SetDescription("Mineral fiber");
    ASSERT_EQ(w.Save(), 0);
    WallData back;
    p.Bind(back, "QZT42WAL.DAT");
    ASSERT_TRUE(back.Load(w.Index()));
    EXPECT_EQ(back.Name(), "Block wall" + std::string(38, ' '));
    EXPECT_EQ(back.Layer(3).Description(), "Mineral fiber" + std::string(19, ' '));
    auto copy = back.Copy(w.Index());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Copy of Block wall" + std::string(30, ' '));
    EXPECT_EQ(copy->Index(), 0);
    ASSERT_EQ(copy->Save(), 0);
    EXPECT_NE(copy->Index(), w.Index());
}

TEST(Items, SpacePartsAreStoredAndClonedWithTheSpace) {
    TempProject p;
    SpaceData s;
    p.Bind(s, "QZT42SPC.DAT");
    s.New();
    s.SetName("Office 101");
    s.WallExposure(2).SetGrossArea(400.0f);
    s.WallExposure(2).SetExposure(5);
    s.RoofExposure(1).SetExposure(17);
    s.Lighting().SetOverheadSchedule(3);
    s.Infiltration().SetAtAllTimes(true);
    ASSERT_TRUE(s.Save());
    auto clone = s.Clone();
    clone->WallExposure(2).SetGrossArea(1.0f);
    EXPECT_FLOAT_EQ(s.WallExposure(2).GrossArea(), 400.0f);

    SpaceData r;
    p.Bind(r, "QZT42SPC.DAT");
    ASSERT_TRUE(r.Load(s.Index()));
    EXPECT_FLOAT_EQ(r.WallExposure(2).GrossArea(), 400.0f);
    EXPECT_EQ(r.UsedWallExposures(), 1);
    EXPECT_EQ(r.UsedRoofExposures(), 1);
    EXPECT_EQ(r.Lighting().OverheadSchedule(), 3);
    EXPECT_TRUE(r.Infiltration().AtAllTimes());
    EXPECT_THROW(r.WallExposure(9), RuntimeError);

    // A slab larger than the space is refused, and nothing is stored.
    std::vector<ErrorEventArgs> errors;
    r.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
    r.Floor().SetFloorType(m44::FloorType::SlabOnGrade);
    r.Floor().SetArea(r.FloorArea() + 10.0f);
    EXPECT_FALSE(r.Save());
    EXPECT_EQ(errors.size(), 1u);
}

TEST(Items, ScheduleValuesMustSuitTheType) {
    struct Case {
        std::int16_t type;
        std::int16_t value;
        bool ok;
    } cases[] = {{0, 100, true}, {0, -1, false}, {1, -1, true},
                 {1, 2, false},  {2, 4, true},   {2, 5, false}};
    TempProject p;
    for (const Case& c : cases) {
        ScheduleData s;
        p.Bind(s, "QZT42SCH.DAT");
        s.New();
        s.SetName("S" + std::to_string(c.type) + "_" + std::to_string(c.value));
        s.SetScheduleType(KindFromStored<ScheduleKind>(c.type));
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, 0);
        s.SetHourlyValue(1, 13, c.value);
        EXPECT_EQ(s.Save(), c.ok) << c.type << " " << c.value;
    }
    ScheduleData s;
    s.New();
    s.SetAssignment(7, 3, 2);
    s.SetHourlyValue(2, 14, 80);
    EXPECT_DOUBLE_EQ(s.Fraction(7, 3, 14), 0.8);
    EXPECT_EQ(s.UsedProfiles(), 2);
}

TEST(Items, ResolvedScheduleHoursHoldWhatTheScheduleLooksUpInEverySlot) {
    const FieldDef& type = ScheduleData::TheSchema().Field(ScheduleData::fScheduleType);
    const FieldDef& value = ScheduleData::TheSchema().Field(ScheduleData::fHourlyValues);
    ScheduleHours hours;
    for (auto t = static_cast<int>(type.minValue); t <= static_cast<int>(type.maxValue); ++t) {
        // Values spread over the field's range in a pattern of the type's own, profiles
        // assigned to months and day types in another: no two neighbouring slots alike.
        ScheduleData s;
        s.New();
        s.SetScheduleType(KindFromStored<ScheduleKind>(t));
        const int lo = static_cast<int>(value.minValue),
                  span = static_cast<int>(value.maxValue) - lo;
        for (int p = 1; p <= ScheduleData::kProfiles; ++p)
            for (int h = 0; h < 24; ++h)
                s.SetHourlyValue(
                    p, h, static_cast<std::int16_t>(lo + (p * 37 + h * 11 + t * 5) % (span + 1)));
        for (int m = 1; m <= 12; ++m)
            for (int d = 0; d < ScheduleData::kDayTypes; ++d)
                s.SetAssignment(m, d, static_cast<std::int16_t>(1 + (m * 5 + d * 3 + t) % 8));
        hours.Resolve(s);
        int wrong = 0;
        for (int m = 1; m <= 12; ++m)
            for (int d = 0; d < ScheduleData::kDayTypes; ++d)
                for (int h = 0; h < 24; ++h)
                    if (hours.Value(ScheduleHours::SlotOf(m, d, h)) !=
                        s.HourlyValue(s.Assignment(m, d), h))
                        ++wrong;
        EXPECT_EQ(wrong, 0) << "type " << t;
        // A copy: a change to the schedule after its resolving leaves the hours as they were.
        const std::int16_t before = hours.Value(ScheduleHours::SlotOf(4, 2, 9));
        s.SetHourlyValue(s.Assignment(4, 2), 9, static_cast<std::int16_t>(before == 0 ? 1 : 0));
        EXPECT_EQ(hours.Value(ScheduleHours::SlotOf(4, 2, 9)), before) << "type " << t;
    }
}

TEST(Items, ScheduleHourSlotsCoverTheTableOnceAndRefuseAnythingOutside) {
    std::set<int> slots;
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d < ScheduleData::kDayTypes; ++d)
            for (int h = 0; h < 24; ++h) {
                const int slot = ScheduleHours::SlotOf(m, d, h);
                EXPECT_TRUE(slot >= 0 && slot < ScheduleHours::kSlots) << slot;
                slots.insert(slot);
            }
    EXPECT_EQ(slots.size(), static_cast<std::size_t>(ScheduleHours::kSlots));
    const int outside[][3] = {{0, 1, 0}, {13, 1, 0}, {1, -1, 0}, {1, 9, 0}, {1, 1, -1}, {1, 1, 24}};
    for (const auto& o : outside)
        EXPECT_EQ(RaisedNumber([&] { (void)ScheduleHours::SlotOf(o[0], o[1], o[2]); }),
                  errSubscript)
            << o[0] << " " << o[1] << " " << o[2];
}

TEST(Items, UsedWallAndRoofRowsAreTheRowsWithAnExposure) {
    SpaceData s;
    s.New();
    EXPECT_TRUE(s.UsedWallRows().empty());
    s.WallExposure(5).SetExposure(9);
    s.WallExposure(2).SetExposure(1);
    s.WallExposure(8).SetExposure(16);
    s.RoofExposure(4).SetExposure(17);
    EXPECT_EQ(s.UsedWallRows(), (std::vector<std::int16_t>{2, 5, 8}));
    EXPECT_EQ(s.UsedRoofRows(), (std::vector<std::int16_t>{4}));
    EXPECT_EQ(s.UsedWallExposures(), 3);
    s.WallExposure(5).SetExposure(0);
    EXPECT_EQ(s.UsedWallRows(), (std::vector<std::int16_t>{2, 8}));
}

TEST(Items, UsedProfileListOfTheDesignRowOrOfEveryRow) {
    ScheduleData s;
    s.New();                   // every month and day type uses profile 1
    s.SetAssignment(1, 0, 5);  // design day in January: profile 5
    s.SetAssignment(7, 0, 3);
    s.SetAssignment(7, 3, 8);  // a Wednesday profile the design row never names
    s.SetAssignment(2, 8, 2);
    EXPECT_EQ(s.UsedProfileList(true), (std::vector<std::int16_t>{1, 3, 5}));
    EXPECT_EQ(s.UsedProfileList(false), (std::vector<std::int16_t>{1, 2, 3, 5, 8}));
    EXPECT_EQ(s.UsedProfiles(), 5) << "the count is still of every row";
    for (int m = 1; m <= 12; ++m) s.SetAssignment(m, 0, 4);
    EXPECT_EQ(s.UsedProfileList(true), (std::vector<std::int16_t>{4}));
}

TEST(Items, RateKindFollowsTheDataFileUntilSet) {
    TempProject p;
    RateData fuel;
    p.Bind(fuel, "qzt42frt.dat");
    ASSERT_TRUE(fuel.New());
    EXPECT_EQ(fuel.RateKind(), m44::RateKind::Fuel);
    EXPECT_EQ(fuel.CategoryNumber(), catFuelRate);
    ASSERT_TRUE(fuel.Save());
    RateData electric;
    p.Bind(electric, "QZT42ERT.DAT");
    electric.New();
    EXPECT_EQ(electric.RateKind(), m44::RateKind::Electric);
    ASSERT_TRUE(electric.Save());
    // The same index names one rate of each kind.
    EXPECT_EQ(fuel.Index(), electric.Index());
    EXPECT_EQ(testing::Dump(p.Path("QZT42INX.MDB"), "FuelRateIndex").find("Default Fuel Rate"), 2u);
    EXPECT_THROW(electric.SetRateKind(KindFromStored<m44::RateKind>(2)), RuntimeError);
}

TEST(Items, PerItemFilesAreNamedFromPrefixAndIndex) {
    TempProject p;
    AirSystemData a;
    a.SetDatabase(p.Db());
    a.SetWorkFolder(p.Dir().string());
    a.SetFilePrefix("QZT42A");
    a.New();
    ASSERT_TRUE(a.Save(0));
    EXPECT_TRUE(std::filesystem::exists(p.Path("QZT42A01.DAT")));
    // A prefix that would leave the work folder is refused.
    AirSystemData bad;
    bad.SetDatabase(p.Db());
    bad.SetWorkFolder(p.Dir().string());
    bad.SetFilePrefix("../QZT42A");
    bad.New();
    bad.SetName("Elsewhere");
    EXPECT_FALSE(bad.Save(0));
}

// The project's file list covers the files of air systems, plants and buildings with
// "QZT42A??.DAT" and the like: a file whose number does not fit two characters is never
// saved with the project, so every number an item can have gets a name of two characters,
// each its own, and a number beyond them is refused before anything is written.
// A system's design result file is saved with the project under "QZT42D??.DAT" as its
// item file is under "QZT42A??.DAT": every number a system can have gets a result file name
// of two characters, each its own, and the names projects already hold are kept.
TEST(Items, DesignResultFileNamesFitTheProjectFileListForEveryNumber) {
    std::set<std::string> names;
    for (int i = 0; i <= kMaxPerItemFileIndex; ++i) {
        const std::string name = DesignResultFileName("QZT42D", static_cast<std::int16_t>(i));
        EXPECT_TRUE(win::MatchesWildcard(name, "QZT42D??.DAT")) << name;
        EXPECT_NE(name, "QZT42DOR.DAT") << "the doors' file";
        EXPECT_TRUE(names.insert(name).second) << name << " names two systems";
    }
    EXPECT_EQ(DesignResultFileName("QZT42D", 1), "QZT42D01.DAT");
    EXPECT_EQ(DesignResultFileName("QZT42D", 26), "QZT42D1A.DAT");
    EXPECT_EQ(DesignResultFileName("QZT42D", 255), "QZT42DFF.DAT");
    EXPECT_EQ(DesignResultFileName("", 26), "");
}

TEST(Items, PerItemFileNamesFitTheProjectFileListForEveryNumber) {
    std::set<std::string> names;
    for (int i = 0; i <= kMaxPerItemFileIndex; ++i) {
        const std::string name = PerItemFileName("QZT42A", i);
        EXPECT_TRUE(win::MatchesWildcard(name, "QZT42A??.DAT")) << name;
        EXPECT_EQ(name.size(), std::string("QZT42A01.DAT").size()) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " names two items";
    }
    // Numbers up to 99 keep the names projects already hold.
    EXPECT_EQ(PerItemFileName("QZT42P", 7), "QZT42P07.DAT");
    EXPECT_EQ(PerItemFileName("QZT42P", 99), "QZT42P99.DAT");
    // A building's file never takes the boilers' file name.
    for (int i = 0; i <= kMaxPerItemFileIndex; ++i)
        EXPECT_NE(PerItemFileName("QZT42B", i), "QZT42BLR.DAT");

    TempProject p;
    AirSystemData a;
    a.SetDatabase(p.Db());
    a.SetWorkFolder(p.Dir().string());
    a.SetFilePrefix("QZT42A");
    a.New();
    a.SetName("First");
    ASSERT_TRUE(a.Save(0));
    // The next system would be numbered one above the highest.
    db::ExecSql(*p.Db(), "UPDATE AirSystemIndex SET nIndex = " +
                             std::to_string(kMaxPerItemFileIndex) + " WHERE nIndex = 1");
    AirSystemData b;
    b.SetDatabase(p.Db());
    b.SetWorkFolder(p.Dir().string());
    b.SetFilePrefix("QZT42A");
    std::vector<ErrorEventArgs> errors;
    b.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
    b.New();
    b.SetName("One too many");
    EXPECT_FALSE(b.Save(0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Description.find("numbered up to 359"), std::string::npos)
        << errors[0].Description;
    db::SqlStatement rows(*p.Db(), "SELECT count(*) FROM AirSystemIndex");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), 1) << "the refused system was listed";
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(p.Dir()))
        files += e.path().filename().string().starts_with("QZT42A");
    EXPECT_EQ(files, 1u) << "the refused system left a file";
}

TEST(Items, SaveWithoutARealDataFileStoresNothing) {
    TempProject p;
    for (const char* file : {"", ":memory:", "file:x.dat?mode=memory"}) {
        DoorData d;
        d.SetDatabase(p.Db());
        d.SetDataFile(file);
        d.New();
        std::vector<ErrorEventArgs> errors;
        d.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
        EXPECT_FALSE(d.Save()) << file;
        EXPECT_EQ(errors.size(), 1u) << file;
        EXPECT_EQ(testing::Dump(p.Path("QZT42INX.MDB"), "Doorindex"), "") << file;
    }
}

TEST(Items, AStaleAttachmentDoesNotBlockTheNextSave) {
    TempProject p;
    db::CreateSqlFile(p.Path("stale.dat"),
                      {{"CREATE TABLE t (x)", {}}, {"INSERT INTO t VALUES (1)", {}}});
    // A statement still reading the file makes the detach fail: the alias stays attached.
    std::optional<db::SqlStatement> reader;
    {
        db::AttachedFile stale(*p.Db(), p.Path("stale.dat"), "m44item");
        reader.emplace(*p.Db(), "SELECT x FROM m44item.t");
        ASSERT_TRUE(reader->Step());
    }
    reader.reset();
    ASSERT_TRUE(db::SqlStatement(*p.Db(), "SELECT x FROM m44item.t").Step());
    DoorData d;
    p.Bind(d, "QZT42DOR.DAT");
    d.New();
    EXPECT_TRUE(d.Save());
    EXPECT_TRUE(ReadsBack(p, d));
}

TEST(Items, LockedDataFileIsReportedAsLockedAndChangesNothing) {
    TempProject p;
    DoorData d;
    p.Bind(d, "QZT42DOR.DAT");
    d.New();
    ASSERT_TRUE(d.Save());
    const std::string before = testing::Dump(p.Path("QZT42INX.MDB"), "Doorindex");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(p.Path("QZT42DOR.DAT").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<ErrorEventArgs> errors;
    d.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
    d.SetName("Renamed while locked");
    EXPECT_FALSE(d.Save());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, db::errDbCurrentlyLocked);
    EXPECT_EQ(testing::Dump(p.Path("QZT42INX.MDB"), "Doorindex"), before);
    EXPECT_TRUE(d.Save());  // once the other user is gone
}

// A text that is not UTF-8 (a byte cut from a character by an older writer) cannot become
// JSON: the save is refused like any other, it does not end the program.
TEST(Items, ATextThatIsNotUtf8IsRefusedAtSave) {
    TempProject p;
    WindowData w;
    p.Bind(w, "QZT42WIN.DAT");
    w.New();
    w.SetName("Window");
    w.SetGlassName("Glass \xC5", 1);
    bool saved = true;
    EXPECT_NO_THROW(saved = w.Save());
    EXPECT_FALSE(saved);
}

TEST(Items, AnEmptyDataFileGetsItsTablesWithTheFirstSave) {
    TempProject p;
    std::ofstream(p.Path("QZT42DOR.DAT"), std::ios::trunc).close();
    DoorData d;
    p.Bind(d, "QZT42DOR.DAT");
    d.New();
    d.SetName("First");
    ASSERT_TRUE(d.Save());
    EXPECT_NE(testing::Dump(p.Path("QZT42DOR.DAT"), "M44ItemFile").find("kind|"),
              std::string::npos);
    DoorData r;
    p.Bind(r, "QZT42DOR.DAT");
    ASSERT_TRUE(r.Load(d.Index()));
    EXPECT_EQ(r.Name(), "First");
}

TEST(Items, NoItemIsStoredWhileATransactionIsOpenOnTheIndexDatabase) {
    // The item's savepoint would only nest inside it, and its data file could not be detached.
    TempProject p;
    DoorData d;
    p.Bind(d, "QZT42DOR.DAT");
    d.New();
    std::vector<ErrorEventArgs> errors;
    d.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
    p.Db()->BeginTrans();
    EXPECT_FALSE(d.Save());
    p.Db()->Rollback();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, db::errDbInvalidOperation);
    EXPECT_FALSE(p.Db()->InTransaction());
    EXPECT_TRUE(d.Save());
    EXPECT_TRUE(ReadsBack(p, d));
}

TEST(Items, DatabaseManagerKeepsDatabasesByName) {
    TempProject p;
    const std::string path = p.Path("QZT42INX.MDB");
    DatabaseManager m;
    auto a = m.OpenDatabase(path, "IndexDB", 0);
    auto b = m.OpenDatabase(path, "IndexDB", 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(m.Count(), 1);
    WallData w;  // items work through it
    w.SetDatabase(a);
    w.SetDataFile(p.Path("QZT42WAL.DAT"));
    w.New();
    EXPECT_EQ(w.Save(), 0);
    EXPECT_TRUE(m.CloseDatabase("IndexDB"));
    EXPECT_FALSE(a->IsOpen());
    EXPECT_FALSE(m.CloseDatabase("IndexDB"));
    EXPECT_THROW(m.OpenDatabase(p.Path("missing.mdb"), "Other"), RuntimeError);
    EXPECT_EQ(m.Count(), 0);
}

TEST(Items, IndexTableMadeWithTheDatabaseLayerIsKept) {
    // A project template may hold the index table already, with fields of its own.
    TempProject p;
    auto td = p.Db()->CreateTableDef("Wallindex");
    td->Fields().Append(td->CreateField("nIndex", db::dbInteger));
    td->Fields().Append(td->CreateField("szName", db::dbText, 64));
    td->Fields().Append(td->CreateField("szNote", db::dbText, 50));
    p.Db()->TableDefs().Append(td);
    p.Db()->Execute(
        "INSERT INTO Wallindex (nIndex, szName, szNote) VALUES (7, 'Old wall', 'kept')");

    WallData w;
    p.Bind(w, "QZT42WAL.DAT");
    w.New();
    ASSERT_EQ(w.Save(), 0);
    EXPECT_EQ(w.Index(), 8);

    auto rs = p.Db()->OpenRecordset("SELECT * FROM Wallindex ORDER BY nIndex");
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Get("szNote").AsText(), "kept");
    rs->MoveNext();
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Get("szName").AsText(), "Default Wall");
    EXPECT_NEAR(rs->Get("fOverallUValue").AsDouble(), w.OverallUValue(), 1e-6);
    rs->Close();
}

}  // namespace
}  // namespace m44::items
