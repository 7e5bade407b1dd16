// Old-file fixtures laid out by offset, little-endian, blank-padded texts.
#include "tools/translator/tests/OldFixtures.h"

#include <cstring>
#include <fstream>

namespace m44::translator::fixtures {

// Writes old-format files into byte vectors: a buffer is created at its full size, then numbers
// and texts are placed at fixed offsets through PutInt, PutSingle and PutText. The functions built
// on these turn the fixture structs into whole files, with helpers for the blocks that repeat
// inside a file. Buffers do not grow, and the checked at() throws when an offset leaves the file.
// Write puts a finished vector on disk, and WriteOldProject does so for a small complete project.
void PutInt(Bytes& b, std::size_t at, int v) {
    // Going through int16_t gives a negative number its two's complement pattern: -1 becomes
    // 0xFFFF. A value outside -32768..32767 loses its high part, so callers keep to that range.
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    b.at(at) = static_cast<std::uint8_t>(u & 0xFF);
    b.at(at + 1) = static_cast<std::uint8_t>(u >> 8);
}

void PutSingle(Bytes& b, std::size_t at, float v) {
    std::uint32_t u;
    // Copies the bit pattern; a cast would turn 0.4 into 0. The shifts then put the low byte
    // first.
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        b.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(u >> (8 * i));
}

// A longer text is cut and a shorter one padded with blanks; no length or terminator is stored.
// One char is one byte in the file, so accented letters are passed as single bytes, not as UTF-8.
void PutText(Bytes& b, std::size_t at, std::size_t width, const std::string& latin1) {
    for (std::size_t i = 0; i < width; ++i)
        b.at(at + i) = i < latin1.size() ? static_cast<std::uint8_t>(latin1[i]) : ' ';
}

Bytes Weather(const std::string& city, const std::string& location, float lat, float lon,
              int dataSource) {
    // The 146-byte head is followed by twelve months of 3592 bytes, or 1796 integers each.
    Bytes b(146 + 12 * 3592, 0);
    PutText(b, 0, 20, city);
    PutText(b, 20, 48, "");
    PutText(b, 70, 20, location);
    PutSingle(b, 90, lat);
    PutSingle(b, 94, lon);
    PutSingle(b, 98, 75);
    PutInt(b, 102, -1);
    PutInt(b, 104, 4);
    PutInt(b, 106, 10);
    PutSingle(b, 108, 0);
    PutSingle(b, 112, 91);
    PutSingle(b, 116, 74);
    PutSingle(b, 120, 17);
    PutSingle(b, 124, 11);
    PutSingle(b, 128, 1);
    PutSingle(b, 132, 14.696f);
    PutSingle(b, 136, 0.2f);
    PutSingle(b, 140, 0.8f);
    PutInt(b, 144, dataSource);
    for (int m = 0; m < 12; ++m) {
        const std::size_t base = 146 + static_cast<std::size_t>(m) * 3592;
        for (int h = 0; h < 24; ++h) {
            // 70 F + hour tenths, peak at hours 14 and 15 (ties); humidity 0.01 lb/lb.
            int t = 700 + 10 * h;
            if (h == 14) t = 700 + 10 * 13;
            // Temperatures are in tenths of a degree and humidity ratios in hundred-thousandths:
            // index 0 holds 700 and 1000, or 70 F and 0.01000; index 23 holds 930 and 1023, or 93
            // F and 0.01023. The wet-bulb test relies on these two pairs.
            PutInt(b, base + 2 * static_cast<std::size_t>(h), t);
            PutInt(b, base + 2 * static_cast<std::size_t>(24 + h), 1000 + h);
        }
        PutInt(b, base + 2 * 1776, 150);    // 1.5
        PutInt(b, base + 2 * 1794, m + 1);  // monthly code
    }
    return b;
}

Bytes Calendar() {
    Bytes b(802, 0);
    PutText(b, 0, 24, "calendar");
    PutText(b, 24, 10, "Weekday");
    PutText(b, 34, 10, "Saturday");
    PutText(b, 44, 10, "Sunday");
    // The codes count from 0, the design day, so 1, 2 and 3 stand for the three names written
    // above, in that order.
    const int profile[8] = {1, 1, 0, 1, 1, 2, 3, 3};  // day type 3 takes the design day
    for (int d = 0; d < 8; ++d) PutInt(b, 54 + 2 * static_cast<std::size_t>(d), profile[d]);
    return b;
}

Bytes Schedules(const std::vector<std::string>& names) {
    // Sixty records of 218 bytes: 24 for the name, 2 for the flag and 192 for 24 hours of four
    // integers.
    Bytes b(60 * 218, ' ');
    for (std::size_t n = 0; n < 60; ++n) {
        const std::size_t base = n * 218;
        // Slots past the end of the list and slots with an empty name are both unused. Their
        // hourly values are filled in all the same, so values alone do not tell a used slot.
        const bool used = n < names.size() && !names[n].empty();
        PutText(b, base, 24, used ? names[n] : "");
        PutInt(b, base + 24, used ? -1 : 0);
        // Hours are the outer index and profiles the inner one. The value mostly names its own
        // place: 35 is p = 3 at h = 5, though h = 15 repeats it.
        for (std::size_t h = 0; h < 24; ++h)
            for (std::size_t p = 0; p < 4; ++p)
                PutInt(b, base + 26 + 2 * (h * 4 + p), static_cast<int>(10 * p + (h % 10)));
    }
    return b;
}

namespace {
void PutAssembly(Bytes& b, std::size_t base, const Assembly& a) {
    // The slot is flagged in use whatever the struct holds, unlike a window or a space, where an
    // empty name leaves it unused. To keep a wall or roof slot unused, end the list before it.
    PutInt(b, base, -1);
    PutText(b, base + 8, 48, a.name);
    PutSingle(b, base + 56, a.absorptivity);
    PutSingle(b, base + 60, a.ro);
    PutSingle(b, base + 64, a.ri);
    PutSingle(b, base + 68, 0);
    PutSingle(b, base + 72, a.u);
    for (std::size_t k = 0; k < 7; ++k) {
        PutSingle(b, base + 78 + 4 * k, 0.01f * static_cast<float>(k + 1));
        PutSingle(b, base + 106 + 4 * k, 0.1f);
    }
    PutSingle(b, base + 134, 0.05f);
    // Ten rows of 60 bytes fill the slot: 138 + 10 * 60 = 738. Rows without a Layer get a blank
    // description and keep the buffer's zeros.
    for (std::size_t r = 0; r < 10; ++r) {
        const std::size_t row = base + 138 + 60 * r;
        PutText(b, row, 4, "");
        PutText(b, row + 4, 32, r < a.rows.size() ? a.rows[r].description : "");
        if (r >= a.rows.size()) continue;
        const Layer& l = a.rows[r];
        PutSingle(b, row + 36, l.feet);
        PutSingle(b, row + 40, l.k);
        PutSingle(b, row + 44, l.density);
        PutSingle(b, row + 48, l.cp);
        PutSingle(b, row + 52, l.r);
        PutSingle(b, row + 56, l.weight);
    }
}
}  // namespace

Bytes Materials(const std::vector<Assembly>& walls, const std::vector<Assembly>& roofs,
                const std::vector<Window>& windows) {
    // Ten walls and ten roofs of 738 bytes, then twenty windows of 106: 7380 + 7380 + 2120 =
    // 16880. Pass at most ten walls and ten roofs: at() guards the end of the file, not of a
    // block, so an eleventh wall would overwrite the first roof.
    Bytes b(16880, 0);
    for (std::size_t i = 0; i < walls.size(); ++i) PutAssembly(b, i * 738, walls[i]);
    for (std::size_t i = 0; i < roofs.size(); ++i) PutAssembly(b, 7380 + i * 738, roofs[i]);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const std::size_t base = 14760 + i * 106;
        const Window& w = windows[i];
        if (w.name.empty()) continue;
        PutInt(b, base, -1);
        PutText(b, base + 2, 48, w.name);
        // The fields the translation skips carry values, so a reader that takes the wrong
        // offset shows.
        PutInt(b, base + 50, 7);
        PutInt(b, base + 52, 7);
        PutSingle(b, base + 54, w.height);
        PutSingle(b, base + 58, w.width);
        for (std::size_t k = 62; k < 98; k += 2) PutInt(b, base + k, 9);
        PutSingle(b, base + 98, w.sc);
        PutSingle(b, base + 102, w.u);
    }
    return b;
}

Bytes SpaceCount(int records) {
    Bytes b(2, 0);
    PutInt(b, 0, records);
    return b;
}

Bytes Spaces(const std::vector<Space>& spaces) {
    Bytes b(4 + 582 * (spaces.size() + 1), 0);
    // The count includes the header record, so two spaces are written as 3. Entry i of the list is
    // old space number i + 1.
    PutInt(b, 0, static_cast<int>(spaces.size() + 1));
    PutText(b, 4, 24, "header record, not read");
    for (std::size_t i = 0; i < spaces.size(); ++i) {
        const Space& s = spaces[i];
        const std::size_t r = 586 + 582 * i;
        PutText(b, r, 24, s.name);
        // An unused record ends here: a blank name, with the flag and numbers left at 0.
        if (s.name.empty()) continue;
        PutInt(b, r + 24, -1);
        PutSingle(b, r + 26, s.floorArea);
        PutSingle(b, r + 30, 70);  // building weight, lb/ft2
        PutInt(b, r + 34, 99);     // not read
        PutInt(b, r + 36, 0);      // no partitions
        // Wall row 1: exposure 2, 400 ft2, one window column and the door.
        PutInt(b, r + 38, 2);
        PutSingle(b, r + 40, 400);
        // A wall row takes 22 bytes: exposure, area, wall, two window columns of three integers,
        // door. Row 2 therefore has its wall number at 44 + 22 = 66.
        PutInt(b, r + 44, s.wall);
        PutInt(b, r + 46, s.windowQuantity);
        PutInt(b, r + 48, s.window);
        PutInt(b, r + 50, s.shade);
        PutInt(b, r + 52, 0);
        PutInt(b, r + 54, 5);  // column 2 names a window but holds none
        PutInt(b, r + 56, 3);
        PutInt(b, r + 58, s.door);
        // Wall row 2: an exposure code but no area, so the row is cleared.
        PutInt(b, r + 60, 4);
        PutInt(b, r + 66, 1);
        // Roof row 1.
        if (s.roof > 0) {
            PutInt(b, r + 214, 1);
            PutInt(b, r + 216, 30);
            PutSingle(b, r + 218, 250);
            PutInt(b, r + 222, s.roof);
            PutInt(b, r + 224, 0);
            PutInt(b, r + 226, 0);
        }
        // Door: 21 ft2 at U 0.4, 3 ft2 of glass at U 1.1, SC 0.8, shaded all day.
        PutSingle(b, r + 270, 21);
        PutSingle(b, r + 274, 0.4f);
        PutSingle(b, r + 278, 3);
        PutSingle(b, r + 282, 1.1f);
        PutSingle(b, r + 286, 0.8f);
        PutInt(b, r + 290, 1);
        // Shades 1..3: value v of shade n is n + v / 10 ft.
        for (std::size_t n = 0; n < 3; ++n)
            for (std::size_t v = 0; v < 11; ++v)
                PutSingle(b, r + 292 + 44 * n + 4 * v,
                          static_cast<float>(n + 1) + static_cast<float>(v) / 10.0f);
        PutInt(b, r + 476, s.floorType);
        const float floor[6] = {s.floorA, s.floorB, s.floorC, s.floorD, s.floorE, s.floorF};
        for (std::size_t v = 0; v < 6; ++v) PutSingle(b, r + 478 + 4 * v, floor[v]);
        for (std::size_t p = 0; p < 3; ++p) {
            PutInt(b, r + 502 + 6 * p, s.infiltrationFlag);
            PutSingle(b, r + 504 + 6 * p, s.infiltration);
        }
        PutInt(b, r + 520, -1);
        PutInt(b, r + 522, 1);
        PutSingle(b, r + 524, 10);
        PutInt(b, r + 528, s.activity);
        PutSingle(b, r + 530, 250);
        PutSingle(b, r + 534, 200);
        PutInt(b, r + 538, s.peopleSchedule);
        PutInt(b, r + 540, 1);
        PutSingle(b, r + 542, 1.5f);
        PutSingle(b, r + 546, 1.2f);
        PutInt(b, r + 550, 2);
        PutInt(b, r + 552, s.lightSchedule);
        PutInt(b, r + 554, 1);
        PutSingle(b, r + 556, 0.25f);
        PutInt(b, r + 560, s.lightSchedule);
        PutSingle(b, r + 562, 500);
        PutInt(b, r + 566, s.equipmentSchedule);
        PutSingle(b, r + 568, 100);
        PutInt(b, r + 572, s.equipmentSchedule);
        PutInt(b, r + 574, 1);
        PutSingle(b, r + 576, 0.75f);
        // This integer ends at 582, the record length.
        PutInt(b, r + 580, s.equipmentSchedule);
    }
    return b;
}

Bytes SystemIndex(int inUse) {
    Bytes b(500, 0);
    for (int i = 0; i < inUse; ++i) PutInt(b, 2 * static_cast<std::size_t>(i), -1);
    return b;
}

Bytes SystemSlots(const std::vector<int>& slots) {
    Bytes b(500, 0);
    // Slots count from 1: slot 1 is at byte 0 and slot 250 at 498. Slot 0 or 251 makes at() throw.
    for (int i : slots) PutInt(b, 2 * static_cast<std::size_t>(i - 1), -1);
    return b;
}

namespace {
void PutMonths(Bytes& b, std::size_t at, const std::vector<int>& months) {
    // A list of fewer than twelve months throws. In these lists -1 marks a month as available and
    // 0 as not.
    for (std::size_t m = 0; m < 12; ++m) PutInt(b, at + 2 * m, months.at(m));
}
void PutCoil(Bytes& b, std::size_t at, const Coil& c) {
    // The block is 54 bytes long, so cooling at 36 runs up to heating at 90, which ends at 144.
    PutInt(b, at, c.present);
    PutInt(b, at + 2, c.spec);
    PutSingle(b, at + 4, c.value);
    PutInt(b, at + 8, c.controlMode);
    PutInt(b, at + 10, c.fanCycled);
    PutSingle(b, at + 12, c.reset);
    PutSingle(b, at + 16, c.oat1);
    PutSingle(b, at + 20, c.oat2);
    PutMonths(b, at + 24, c.months);
    PutSingle(b, at + 48, 0.1f);  // bypass factor
    PutInt(b, at + 52, 0);
}
void PutFan(Bytes& b, std::size_t at, const Fan& f) {
    PutInt(b, at, f.type);
    PutInt(b, at + 2, f.spec);
    PutSingle(b, at + 4, f.value);
    PutSingle(b, at + 8, f.efficiency);
    PutInt(b, at + 12, f.configuration);
    // Eleven part-load values from 0.0 to 1.0 close the 58-byte block; three such blocks fill 366
    // to 540.
    for (std::size_t k = 0; k < 11; ++k)
        PutSingle(b, at + 14 + 4 * k, 0.1f * static_cast<float>(k));
}
}  // namespace

Bytes SystemFile(const System& s) {
    const std::size_t n = s.zones.size();
    // 690 bytes come before the zones, 302 belong to each zone, and blocks of 52 and 152 follow:
    // one zone makes 1196 bytes, three make 1800.
    Bytes b(690 + 302 * n + 52 + 152, 0);
    PutText(b, 0, 32, s.name);
    PutInt(b, 32, s.type);
    // The override changes the number in the head, not the zones written, which is how tests make
    // a file that contradicts its own count.
    PutInt(b, 34, s.zoneCount ? *s.zoneCount : static_cast<int>(n));
    PutCoil(b, 36, s.cooling);
    PutCoil(b, 90, s.heating);
    PutInt(b, 144, s.ventControl);
    PutInt(b, 146, s.ventCommon);
    PutInt(b, 148, 1);
    PutSingle(b, 150, 0.2f);
    PutSingle(b, 154, 15);
    PutInt(b, 158, s.ventScheduleOrDamper);
    PutInt(b, 160, 5);
    PutInt(b, 162, 3);
    PutInt(b, 164, 2);
    PutInt(b, 166, 1);  // plenum return written as 1, not -1
    PutInt(b, 168, 30);
    PutInt(b, 170, 10);
    PutInt(b, 172, 20);
    // Stored profile by profile, 48 bytes each, unlike the schedule file with its hours outermost.
    // With a shift of 1, profile 1 at hour 1 turns from 2 mod 3 - 1 = 1 into 3 mod 3 - 1 = -1.
    for (std::size_t p = 0; p < 4; ++p)
        for (std::size_t h = 0; h < 24; ++h)
            PutInt(
                b, 174 + 48 * p + 2 * h,
                static_cast<int>((p + 1 + h + 1 + static_cast<std::size_t>(s.profileShift)) % 3) -
                    1);
    PutFan(b, 366, s.supply);
    PutFan(b, 424, s.ret);
    PutFan(b, 482, s.hotDeck);
    PutInt(b, 540, 1);
    PutSingle(b, 542, 65);
    PutSingle(b, 546, -10);
    PutInt(b, 550, -1);
    PutSingle(b, 552, 45);
    PutInt(b, 556, 0);
    PutInt(b, 558, 0);
    PutSingle(b, 560, 55);
    PutInt(b, 564, -1);
    PutInt(b, 566, -1);
    PutSingle(b, 568, s.humidifierMinRH);
    PutInt(b, 572, 0);
    PutSingle(b, 574, 60);
    PutInt(b, 578, 1);
    PutSingle(b, 580, 70);
    PutSingle(b, 584, 1.5f);
    PutMonths(b, 588, {0, 0, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0});
    PutSingle(b, 612, s.safetySensible);
    PutSingle(b, 616, 5);
    PutSingle(b, 620, 15);
    PutMonths(b, 642, {-1, -1, -1, 0, 0, 0, 0, 0, 0, -1, -1, -1});
    PutMonths(b, 666, {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1});
    for (std::size_t z = 0; z < n; ++z) {
        const Zone& zn = s.zones[z];
        const std::size_t at = 690 + 302 * z;
        PutText(b, at, 24, zn.name);
        for (std::size_t r = 0; r < 50; ++r) {
            // Rows past the list get space 0 but still a multiplier, in the run 1, 2, 3, 1 and so
            // on.
            PutInt(b, at + 24 + 2 * r, r < zn.spaces.size() ? zn.spaces[r] : 0);
            PutInt(b, at + 124 + 2 * r, static_cast<int>(r % 3) + 1);
        }
        PutInt(b, at + 226, zn.flag);
        PutSingle(b, at + 228, zn.occCooling);
        PutSingle(b, at + 232, 85);
        PutSingle(b, at + 236, zn.occHeating);
        PutSingle(b, at + 240, 60);
        PutSingle(b, at + 244, 1.5f);
        PutInt(b, at + 248, 1);
        PutSingle(b, at + 250, 68);
        PutSingle(b, at + 254, 105);
        PutInt(b, at + 258, zn.unitFanSpec);
        PutSingle(b, at + 260, zn.unitFanValue);
        PutSingle(b, at + 264, zn.unitFanEfficiency);
        PutInt(b, at + 268, zn.terminal);
        PutInt(b, at + 270, zn.minAirflow);
        PutInt(b, at + 272, zn.reheat);
        PutInt(b, at + 274, zn.terminalFanSpec);
        PutSingle(b, at + 276, 0.3f);
        PutSingle(b, at + 280, 0.3f);
        PutSingle(b, at + 284, 100);
        PutSingle(b, at + 288, zn.diversity);
        PutSingle(b, at + 294, 50);
        PutSingle(b, at + 298, 0.1f);
    }
    // The trailer follows the last zone, so its offsets move with the zone count: for three zones
    // this integer lies at 690 + 906 + 24 = 1620.
    PutInt(b, 690 + 302 * n + 24, s.sizingMethod);
    PutText(b, 742 + 302 * n + 88, 64, "trailing text");
    return b;
}

void Write(const std::string& path, const Bytes& b) {
    // Binary mode keeps a byte 0x0A from being expanded to a line end on Windows. An earlier file
    // is replaced, which lets a test swap in a damaged one. The folder must exist.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

void WriteOldProject(const std::string& folder, const std::string& tag) {
    const std::string p = folder + "/" + tag;
    Write(p + "WTD.DAT", Weather("New York", "New York", 40.8f, 73.9f, 1));
    Write(p + "CAL.DAT", Calendar());
    // Slot 2 is empty and slot 3 repeats slot 1 in other letter case, so the translator has to
    // skip the one and rename the other.
    Write(p + "SCH.DAT", Schedules({"Office", "", "office"}));
    Assembly wall{"Brick wall",
                  0.9f,
                  0.333f,
                  0.685f,
                  0.2f,
                  {{"Outside film", 0, 0, 0, 0, 0.333f, 0},
                   {"Face brick", 0.333333f, 0.75f, 120, 0.2f, 0.44f, 40},
                   {"Insulation", 0.25f, 0.025f, 2, 0.2f, 10, 0.5f},
                   {"Inside film", 0, 0, 0, 0, 0.685f, 0}}};
    Write(p + "MTL.DAT", Materials({wall}, {}, {{"Single clear"}, {}, {"single CLEAR  "}}));
    // Lab points at window 3 and shade 2, not at the default 1, so a reference that is not
    // re-pointed, or a shade taken from the wrong block, shows up.
    Space lab{"Lab"};
    lab.window = 3;
    lab.shade = 2;
    lab.infiltrationFlag = 0;
    lab.infiltration = 40;  // cfm
    lab.activity = 3;
    Write(p + "SPC.DAT", Spaces({{"Office"}, {}, lab, {"OFFICE"}}));
    Write(p + "INA.DAT", SystemIndex(0));
}

}  // namespace m44::translator::fixtures
