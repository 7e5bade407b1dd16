// Old-file readers: fixtures checked against hand-written bytes, fields at their offsets,
// and short files refused with the file and offset named.
#include "tools/translator/OldFiles.h"

#include <gtest/gtest.h>

#include "platform/runtime/Error.h"
#include "tools/translator/tests/OldFixtures.h"

namespace fx = m44::translator::fixtures;
using namespace m44::translator;

// Builds old-format byte images with the fixture writers, parses them with the readers and
// compares the fields with known numbers. This first test pins the writers to literal bytes, so
// the later tests can rest on them. Data runs one way: a fixture struct becomes a byte vector,
// OldBytes joins the bytes to a file name, and a ParseOld function returns the record. The name
// comes back in the error text of refused input, which the refusal checks search for.
TEST(OldFixtures, WriteTheLayoutsByteForByte) {
    fx::Bytes b(12, 0);
    fx::PutInt(b, 0, -1);
    // 258 is 0x0102 and is stored as 02 01; 1.0f is 0x3F800000 and is stored as 00 00 80 3F. A
    // swapped byte order would show in either.
    fx::PutInt(b, 2, 258);
    fx::PutSingle(b, 4, 1.0f);
    fx::PutText(b, 8, 4, "ab");
    const fx::Bytes expected = {0xFF, 0xFF, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 'a', 'b', ' ', ' '};
    EXPECT_EQ(b, expected);
    const fx::Bytes cal = fx::Calendar();
    // An ASSERT, because the ranges below would run past the end of a shorter vector. A 24-byte
    // label and three 10-byte names put the profile codes at 54, two bytes apart, so 54 + 4 is the
    // third code.
    ASSERT_EQ(cal.size(), 802u);
    EXPECT_EQ(std::string(cal.begin() + 24, cal.begin() + 34), "Weekday   ");
    EXPECT_EQ(cal[54 + 4], 0x00);  // day type 3: profile 0
    EXPECT_EQ(cal[54 + 12], 0x03);
    // The first space record starts at 586: the 2-byte count and 2 more bytes, then the 582-byte
    // header record.
    const fx::Bytes spc = fx::Spaces({{"Lab"}});
    EXPECT_EQ(fx::Bytes(spc.begin() + 586, spc.begin() + 589), (fx::Bytes{'L', 'a', 'b'}));
    EXPECT_EQ(fx::Bytes(spc.begin() + 586 + 24, spc.begin() + 586 + 30),
              (fx::Bytes{0xFF, 0xFF, 0x00, 0x00, 0x7A, 0x44}));  // in use, 1000 ft2
    // Windows follow 20 assemblies of 738 bytes, hence 14760. The first window is left empty so
    // that the 106-byte slot stride is checked as well.
    const fx::Bytes mtl = fx::Materials({}, {}, {{}, {"Win", 1.0f, 2.0f, 0.5f, 1.0f}});
    const std::size_t w = 14760 + 106;  // window slot 2
    EXPECT_EQ(fx::Bytes(mtl.begin() + w, mtl.begin() + w + 5),
              (fx::Bytes{0xFF, 0xFF, 'W', 'i', 'n'}));
    EXPECT_EQ(fx::Bytes(mtl.begin() + w + 54, mtl.begin() + w + 62),
              (fx::Bytes{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40}));
    EXPECT_EQ(fx::Bytes(mtl.begin() + w + 98, mtl.begin() + w + 106),
              (fx::Bytes{0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3F}));
}

TEST(OldFiles, ReadFieldsAtTheirOffsets) {
    // The city holds one byte, 0xE9, that becomes two in UTF-8. Padding is counted in old
    // characters: 4 of 20 are used, so 16 blanks remain although the converted name is 5 bytes
    // long.
    const auto w = fx::Weather("Caf\xE9", "Ontario", 43.7f, 79.4f, 1);
    const OldWeather o = ParseOldWeather(OldBytes(w, "WTD.DAT"));
    EXPECT_EQ(o.cityName, std::string("Caf\xC3\xA9") + std::string(16, ' '));  // Windows-1252
    EXPECT_FLOAT_EQ(o.latitude, 43.7f);
    EXPECT_FLOAT_EQ(o.barometricPressure, 14.696f);
    EXPECT_EQ(o.dataSource, 1);
    // The writer puts m + 1 at integer 1794 of each month's 1796, so December reads 12 and a wrong
    // month stride lands elsewhere.
    EXPECT_EQ(o.months[11][1794], 12);

    const auto s = ParseOldSchedules(OldBytes(fx::Schedules({"A", "", "B"}), "SCH.DAT"));
    EXPECT_TRUE(s[0].used);
    EXPECT_FALSE(s[1].used);
    // The file runs hour by hour with four profiles in each, while the record is indexed by
    // profile first. The value is 10 * 3 + 5 = 35; reading the block as 24 hours per profile would
    // give 19 here.
    EXPECT_EQ(s[2].value[3][5], 35);  // profile 4, hour 6

    fx::Assembly a{"Wall", 0.7f, 0.3f,
                   0.6f,   0.1f, {{"Film", 0, 0, 0, 0, 0.33f, 0}, {"Brick", 0.5f, 1, 2, 3, 4, 5}}};
    // An Assembly passed in is flagged in use even when it is empty, so the unused slot is checked
    // among the walls, which were given nothing. The second roof sits at 7380 + 738 = 8118.
    const auto m = ParseOldMaterials(OldBytes(fx::Materials({}, {{}, a}), "MTL.DAT"));
    EXPECT_FALSE(m.walls[0].used);
    EXPECT_TRUE(m.roofs[1].used);
    EXPECT_FLOAT_EQ(m.roofs[1].absorptivity, 0.7f);
    EXPECT_FLOAT_EQ(m.roofs[1].layers[1].thickness, 0.5f);
    EXPECT_FALSE(m.roofs[1].layers[1].blank);
    // No third layer was given: its description is blanks and its numbers are zero.
    EXPECT_TRUE(m.roofs[1].layers[2].blank);

    // Fifty letters go into a 48-character field: the cut name must not spill over the integer
    // that follows at offset 50.
    const auto mw = ParseOldMaterials(OldBytes(
        fx::Materials({}, {}, {{}, {std::string(50, 'W'), 5, 2.5f, 0.7f, 0.6f}}), "MTL.DAT"));
    EXPECT_FALSE(mw.windows[0].used);
    EXPECT_TRUE(mw.windows[1].used);
    EXPECT_EQ(mw.windows[1].name, std::string(48, 'W'));
    EXPECT_FLOAT_EQ(mw.windows[1].height, 5.0f);
    EXPECT_FLOAT_EQ(mw.windows[1].width, 2.5f);
    EXPECT_FLOAT_EQ(mw.windows[1].shadeCoefficient, 0.7f);
    EXPECT_FLOAT_EQ(mw.windows[1].uValue, 0.6f);
}

TEST(OldFiles, ReadsSpaceRecordsFieldByField) {
    fx::Space a{"Office"};
    a.roof = 2;
    a.peopleSchedule = 7;
    a.equipmentSchedule = 9;
    // Records count from 1 with the header as record 1, so the unused space is record 2 and Office
    // is record 3, at offset 4 + 2 * 582 = 1168.
    const auto bytes = fx::Spaces({{}, a});
    ASSERT_EQ(bytes.size(), 4u + 3 * 582);
    EXPECT_EQ(bytes[0], 3);  // header record included in the count
    const OldBytes in(bytes, "SPC.DAT");
    EXPECT_EQ(ParseOldSpaceCount(in), 3);
    EXPECT_FALSE(ParseOldSpace(in, 2).used);
    const OldSpace s = ParseOldSpace(in, 3);
    EXPECT_TRUE(s.used);
    EXPECT_EQ(s.name, "Office" + std::string(18, ' '));
    EXPECT_FLOAT_EQ(s.floorArea, 1000);
    EXPECT_FLOAT_EQ(s.buildingWeight, 70);
    EXPECT_FALSE(s.partitions);
    EXPECT_EQ(s.walls[0].exposure, 2);
    EXPECT_FLOAT_EQ(s.walls[0].grossArea, 400);
    EXPECT_EQ(s.walls[0].windowQuantity[0], 2);
    // The reader hands back what the record holds: column 2 keeps its window and shade numbers
    // without a quantity, and wall row 2 its exposure without an area. Dropping such leftovers is
    // left to the translation.
    EXPECT_EQ(s.walls[0].window[1], 5);
    EXPECT_EQ(s.walls[0].shade[1], 3);
    EXPECT_TRUE(s.walls[0].door);
    EXPECT_EQ(s.walls[1].exposure, 4);
    EXPECT_EQ(s.roofs[0].slope, 30);
    EXPECT_EQ(s.roofs[0].roof, 2);
    EXPECT_FLOAT_EQ(s.door.glassShadeCoefficient, 0.8f);
    // The fixture stores 1 here but -1 for the wall door, and both must read as true.
    EXPECT_TRUE(s.door.glassShadedAllDay);
    EXPECT_FLOAT_EQ(s.shades[2][10], 4.0f);  // shade 3, left fin height: 3 + 10 / 10
    EXPECT_EQ(s.floorType, 3);
    EXPECT_FLOAT_EQ(s.floor[2], 2.43f);
    EXPECT_EQ(s.infiltrationFlag[2], 1);
    EXPECT_FLOAT_EQ(s.infiltration[1], 0.5f);
    EXPECT_TRUE(s.infiltrationAtAllTimes);
    EXPECT_EQ(s.activityLevel, 6);
    EXPECT_EQ(s.peopleSchedule, 7);
    EXPECT_FLOAT_EQ(s.ballastMultiplier, 1.2f);
    EXPECT_FLOAT_EQ(s.taskWattage, 0.25f);
    EXPECT_EQ(s.equipmentSchedule, 9);
    EXPECT_FLOAT_EQ(s.equipmentWattage, 0.75f);
    // A count beyond the records the file holds is refused at the first missing record.
    try {
        (void)ParseOldSpace(in, 4);
        // Record 4 would start at 4 + 3 * 582 = 1750, which is the file's exact length.
        ADD_FAILURE() << "a record past the end was read";
    } catch (const m44::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 62);
        EXPECT_NE(e.Description().find("SPC.DAT at offset 1750"), std::string::npos);
    }
}

TEST(OldFiles, ShortFilesAreRefusedWithFileAndOffset) {
    // Six of the images miss their format's length by a byte, a record or a month, and the last is
    // empty. The bytes are zeros, so length is the thing under test: weather needs 146 + 12 * 3592
    // = 43250 bytes, materials 16880.
    struct Case {
        fx::Bytes bytes;
        std::function<void(const OldBytes&)> parse;
    } cases[] = {
        {fx::Bytes(146 + 11 * 3592), [](const OldBytes& b) { ParseOldWeather(b); }},
        {fx::Bytes(801), [](const OldBytes& b) { ParseOldCalendar(b); }},
        {fx::Bytes(59 * 218), [](const OldBytes& b) { ParseOldSchedules(b); }},
        {fx::Bytes(16879), [](const OldBytes& b) { ParseOldMaterials(b); }},
        {fx::Bytes(1), [](const OldBytes& b) { ParseOldSpaceCount(b); }},
        {fx::Bytes(499), [](const OldBytes& b) { ParseOldSystemIndex(b); }},
        {fx::Bytes(), [](const OldBytes& b) { ParseOldWeather(b); }},
    };
    for (auto& c : cases) {
        try {
            c.parse(OldBytes(c.bytes, "/old/QZT32X.DAT"));
            ADD_FAILURE() << "a file of " << c.bytes.size() << " bytes was read";
        } catch (const m44::RuntimeError& e) {
            EXPECT_EQ(e.Number(), 62);
            EXPECT_NE(e.Description().find("/old/QZT32X.DAT at offset"), std::string::npos);
        }
    }
}

TEST(OldFiles, SystemFileNamesUseTwoUpperCaseHexDigits) {
    // 26 is 1 * 16 + 10, hence 1A. The last case, 250, is the highest slot a 500-byte index can
    // flag at two bytes a slot.
    const std::pair<int, const char*> cases[] = {{1, "A01.DAT"},   {10, "A0A.DAT"},
                                                 {15, "A0F.DAT"},  {26, "A1A.DAT"},
                                                 {171, "AAB.DAT"}, {250, "AFA.DAT"}};
    for (const auto& [slot, name] : cases) EXPECT_EQ(OldSystemFileName(slot), name) << slot;
}

TEST(OldFiles, ReadsASystemFileWithItsZonesAndSizingBlock) {
    fx::System s{"North wing"};
    s.type = 16;
    s.cooling.fanCycled = -1;
    s.hotDeck = {7, 2};
    s.zones = {{"Z1", {12, 0, 7}}, {"Z2"}, {"Z3"}};
    s.zones[2].terminal = 6;
    s.zones[2].minAirflow = 25;
    s.sizingMethod = 3;
    const auto bytes = fx::SystemFile(s);
    // 690 + 3 x 302 + 52 + 152 bytes, as the format reads a three-zone system.
    ASSERT_EQ(bytes.size(), 1800u);
    EXPECT_EQ(OldSystemBytes(3), 1800u);
    // Hand-checked bytes: type 16 at 32, the cooling fan-cycling code -1 at 46, the first
    // zone's second space row (0) and third (7) at 716.
    EXPECT_EQ(fx::Bytes(bytes.begin() + 32, bytes.begin() + 36), (fx::Bytes{16, 0, 3, 0}));
    EXPECT_EQ(fx::Bytes(bytes.begin() + 46, bytes.begin() + 48), (fx::Bytes{0xFF, 0xFF}));
    EXPECT_EQ(fx::Bytes(bytes.begin() + 716, bytes.begin() + 720), (fx::Bytes{0, 0, 7, 0}));

    auto oversized = bytes;
    oversized.resize(4000, 0xEE);  // read only as far as the format goes
    const OldAirSystem o = ParseOldSystem(OldBytes(oversized, "A01.DAT"));
    EXPECT_EQ(o.name, "North wing" + std::string(22, ' '));
    EXPECT_EQ(o.systemType, 16);
    ASSERT_EQ(o.zones.size(), 3u);
    EXPECT_EQ(o.cooling.fanCycled, -1);
    EXPECT_FLOAT_EQ(o.heating.designValue, 105);
    EXPECT_EQ(o.cooling.months[11], -1);
    EXPECT_EQ(o.ventAirflowControl, 1);
    EXPECT_FLOAT_EQ(o.ventAirflow2, 15);
    EXPECT_EQ(o.plenumReturn, 1);
    EXPECT_EQ(o.thermostat[0][0], 1);   // profile 1, hour 1: 2 mod 3 - 1
    EXPECT_EQ(o.thermostat[3][23], 0);  // profile 4, hour 24: 28 mod 3 - 1
    EXPECT_EQ(o.thermostat[1][0], -1);  // profile 2, hour 1: 3 mod 3 - 1
    EXPECT_EQ(o.hotDeckFan.fanType, 7);
    EXPECT_EQ(o.hotDeckFan.performanceSpec, 2);
    EXPECT_FLOAT_EQ(o.supplyFan.partLoad[10], 1.0f);
    EXPECT_FLOAT_EQ(o.reclaimEfficiency, 70);
    EXPECT_EQ(o.reclaimMonths[0], 0);
    EXPECT_EQ(o.reclaimMonths[2], -1);
    EXPECT_FLOAT_EQ(o.safetyHeating, 15);
    EXPECT_EQ(o.zoneUnitMonths[11], -1);
    EXPECT_EQ(o.zones[0].spaceNumber[0], 12);
    EXPECT_EQ(o.zones[0].spaceNumber[2], 7);
    // The writer gives row r, counted from 0, the multiplier r mod 3 + 1, so the third row carries
    // 3.
    EXPECT_EQ(o.zones[0].spaceMultiplier[2], 3);
    EXPECT_EQ(o.zones[2].terminalType, 6);
    EXPECT_EQ(o.zones[2].minAirflow, 25);
    EXPECT_FLOAT_EQ(o.zones[2].exhaustFanPower, 0.1f);
    EXPECT_EQ(o.airflowSizingMethod, 3);
}

TEST(OldFiles, SystemFilesWithBadCountsOrShortZonesAreRefused) {
    struct Case {
        // zones is what the file holds, count what its head claims. With count 101 the file is far
        // too short as well, yet 380 at offset 34 is expected, so the count has to be judged
        // before the length. A length failure is reported at offset 0 instead.
        int zones, count;
        std::size_t cut;  // bytes taken off the end
        int error;
        const char* where;
    } cases[] = {
        {1, 0, 0, 380, "A05.DAT at offset 34"},
        {1, 101, 0, 380, "A05.DAT at offset 34"},
        {1, -3, 0, 380, "A05.DAT at offset 34"},
        {2, 3, 0, 62, "A05.DAT at offset 0"},  // a zone short of its count
        {2, 2, 1, 62, "A05.DAT at offset 0"},  // one byte of the trailer missing
    };
    for (const auto& c : cases) {
        fx::System s{"S"};
        s.zones.resize(static_cast<size_t>(c.zones));
        s.zoneCount = c.count;
        auto bytes = fx::SystemFile(s);
        bytes.resize(bytes.size() - c.cut);
        try {
            (void)ParseOldSystem(OldBytes(bytes, "/old/QZT32A05.DAT"));
            ADD_FAILURE() << "count " << c.count << " was read";
        } catch (const m44::RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.count;
            EXPECT_NE(e.Description().find(c.where), std::string::npos) << e.Description();
        }
    }
    // The part ahead of the zones is 690 bytes long; one byte less is refused with the same number
    // as a missing zone.
    try {
        (void)ParseOldSystem(OldBytes(fx::Bytes(689), "A01.DAT"));
        ADD_FAILURE() << "a short system record was read";
    } catch (const m44::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 62);
    }
}
