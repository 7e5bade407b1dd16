// Field-by-field readers of the old fixed-record files, every read checked against the size.
#include "tools/translator/OldFiles.h"

#include <bit>
#include <fstream>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Error.h"

namespace m44::translator {

// Turns the raw bytes of fixed-layout files into plain structs. ReadOldFile loads no more than the
// format's size, OldBytes views those bytes, and the parsers pick each field from its fixed
// offset. OldBytes does not own the bytes, so the vector must outlive it. A short file is not an
// error on loading; it raises when a parser asks for bytes that are not there. Numbers and codes
// come out as stored and texts keep their padding, while some flags become bool, either by a test
// for exactly -1 or by one for non-zero.
std::vector<std::uint8_t> ReadOldFile(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);  // read-only: the source stays untouched
    if (!in) Raise(errFileNotFound, "File not found: " + path, "Qzt32240");
    std::vector<std::uint8_t> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // Reading past the end only sets the stream's fail state, so gcount gives the true length, and
    // cutting the buffer to it lets Need notice a short file.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void OldBytes::Need(std::size_t offset, std::size_t count) const {
    // Compares by subtraction because offset + count could wrap around; the first test keeps the
    // subtraction from going below zero. With 146 bytes, two bytes at offset 144 pass (2 > 2 is
    // false) and two at 145 raise.
    if (offset > bytes_.size() || count > bytes_.size() - offset)
        Raise(errInputPastEnd,
              "Input past end of file: " + file_ + " at offset " + std::to_string(offset),
              "Qzt32240");
}

// Puts the low byte first whatever the host's byte order: 2C 01 gives 300. FF FF gives -1, the
// value the flag tests below look for.
std::int16_t OldBytes::Int(std::size_t offset) const {
    Need(offset, 2);
    const auto lo = static_cast<std::uint16_t>(bytes_[offset]);
    const auto hi = static_cast<std::uint16_t>(bytes_[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

float OldBytes::Single(std::size_t offset) const {
    Need(offset, 4);
    std::uint32_t u = 0;
    // Goes from the last byte to the first, so the byte at the lowest offset ends in the lowest
    // bits: 00 00 80 3F becomes 0x3F800000, which is 1.0.
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes_[offset + static_cast<std::size_t>(i)];
    return std::bit_cast<float>(u);
}

// The length counts stored bytes; the UTF-8 result can be longer, as an accented letter takes more
// than one byte there.
std::string OldBytes::Text(std::size_t offset, std::size_t length) const {
    Need(offset, length);
    return Cp1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset, length));
}

bool OldBytes::Blank(std::size_t offset, std::size_t length) const {
    Need(offset, length);
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = bytes_[offset + i];
        // Only the space character counts, so a field filled with zero bytes is not blank. A field
        // of length 0 is.
        if (c != ' ') return false;
    }
    return true;
}

// Header fields are read one by one first, so a file that ends within them raises at the field
// concerned, while one that ends later raises at offset 0 from the whole-size check. Bytes 20 to
// 69 are skipped.
OldWeather ParseOldWeather(const OldBytes& in) {
    OldWeather w;
    w.cityName = in.Text(0, 20);
    w.locationName = in.Text(70, 20);
    w.latitude = in.Single(90);
    w.longitude = in.Single(94);
    w.timeZone = in.Single(98);
    w.dstUsed = in.Int(102);
    w.dstBeginMonth = in.Int(104);
    w.dstEndMonth = in.Int(106);
    w.elevation = in.Single(108);
    w.summerDesignDB = in.Single(112);
    w.summerCoincidentWB = in.Single(116);
    w.summerDailyRange = in.Single(120);
    w.winterDesignDB = in.Single(124);
    w.clearness = in.Single(128);
    w.barometricPressure = in.Single(132);
    w.groundReflectance = in.Single(136);
    w.soilConductivity = in.Single(140);
    w.dataSource = in.Int(144);
    // The whole format must be there before anything is sized from it.
    in.Need(0, OldWeather::kFileBytes);
    w.months.resize(12);
    for (std::size_t m = 0; m < 12; ++m) {
        // A month is 1796 Ints of two bytes, 3592 in all. The second month starts at 146 + 3592 =
        // 3738, and the last Int of the twelfth is at 43248, just inside the 43250 bytes checked
        // above.
        const std::size_t base = OldWeather::kHeaderBytes + m * OldWeather::kMonthBytes;
        for (std::size_t n = 0; n < OldWeather::kMonthInts; ++n)
            w.months[m][n] = in.Int(base + 2 * n);
    }
    return w;
}

// Names lie at 24, 34 and 44, and the day types follow at 54 to 69. The full 802 bytes must be
// present although nothing after that is read.
OldCalendar ParseOldCalendar(const OldBytes& in) {
    in.Need(0, OldCalendar::kBytes);
    OldCalendar c;
    for (std::size_t i = 0; i < 3; ++i) c.profileName[i] = in.Text(24 + 10 * i, 10);
    for (std::size_t i = 0; i < 8; ++i) c.dayTypeProfile[i] = in.Int(54 + 2 * i);
    return c;
}

std::vector<OldSchedule> ParseOldSchedules(const OldBytes& in) {
    in.Need(0, OldSchedule::kBytes * OldSchedule::kCount);
    std::vector<OldSchedule> out(OldSchedule::kCount);
    for (std::size_t n = 0; n < OldSchedule::kCount; ++n) {
        const std::size_t base = n * OldSchedule::kBytes;
        OldSchedule& s = out[n];
        s.name = in.Text(base, 24);
        s.used = in.Int(base + 24) == -1;
        // The file keeps the four profiles of one hour together, while the struct is indexed by
        // profile first, so the loop transposes. Hour index 1 of profile index 2 is at 26 + 2 * (4
        // + 2) = 38 within the record. The 96 Ints end exactly at byte 218.
        for (std::size_t h = 0; h < 24; ++h)
            for (std::size_t p = 0; p < 4; ++p) s.value[p][h] = in.Int(base + 26 + 2 * (h * 4 + p));
    }
    return out;
}

namespace {
// Reads one record of 738 bytes; walls and roofs share the layout, so only the base differs. The
// gaps at 2 to 7, 68 to 71 and 76 to 77 are left unread.
OldAssembly ParseAssembly(const OldBytes& in, std::size_t base) {
    OldAssembly a;
    a.used = in.Int(base) == -1;
    a.name = in.Text(base + 8, 48);
    a.absorptivity = in.Single(base + 56);
    a.outsideResistance = in.Single(base + 60);
    a.insideResistance = in.Single(base + 64);
    a.uValue = in.Single(base + 72);
    for (std::size_t k = 0; k < 7; ++k) {
        a.b[k] = in.Single(base + 78 + 4 * k);
        a.d[k] = in.Single(base + 106 + 4 * k);
    }
    a.c = in.Single(base + 134);
    for (std::size_t r = 0; r < 10; ++r) {
        // Ten rows of 60 bytes fill the record from 138 to its end at 738. The first four bytes of
        // each row are skipped.
        const std::size_t row = base + 138 + 60 * r;
        OldLayer& l = a.layers[r];
        l.description = in.Text(row + 4, 32);
        // Tested on the stored bytes, since the description keeps its padding and so is not an
        // empty string when blank.
        l.blank = in.Blank(row + 4, 32);
        l.thickness = in.Single(row + 36);
        l.conductivity = in.Single(row + 40);
        l.density = in.Single(row + 44);
        l.specificHeat = in.Single(row + 48);
        l.rValue = in.Single(row + 52);
        l.weight = in.Single(row + 56);
    }
    return a;
}
}  // namespace

OldMaterialFile ParseOldMaterials(const OldBytes& in) {
    in.Need(0, OldMaterialFile::kBytes);
    OldMaterialFile f;
    // Ten walls take 7380 bytes, which is where the roofs start; ten roofs end at 14760, where the
    // windows start. A change of record size must move both offsets.
    for (std::size_t i = 0; i < 10; ++i) {
        f.walls[i] = ParseAssembly(in, i * OldAssembly::kBytes);
        f.roofs[i] = ParseAssembly(in, OldMaterialFile::kRoofOffset + i * OldAssembly::kBytes);
    }
    for (std::size_t i = 0; i < 20; ++i) {
        const std::size_t base = OldMaterialFile::kWindowOffset + i * OldWindow::kBytes;
        OldWindow& w = f.windows[i];
        w.used = in.Int(base) == -1;
        w.name = in.Text(base + 2, 48);
        w.height = in.Single(base + 54);
        w.width = in.Single(base + 58);
        w.shadeCoefficient = in.Single(base + 98);
        w.uValue = in.Single(base + 102);
    }
    return f;
}

// The count is returned unchecked. As it includes the header record, 4 means three spaces, in
// records 2 to 4.
std::int16_t ParseOldSpaceCount(const OldBytes& in) { return in.Int(0); }

OldSpace ParseOldSpace(const OldBytes& in, int k) {
    // Must come before the offset is computed, since k - 2 below zero would turn into a huge
    // unsigned number. Record 2 starts at 586 and record 3 at 1168; a k past the end of the file
    // is caught by Need.
    if (k < 2) Raise(errSubscript, "Subscript out of range: space record " + std::to_string(k));
    const std::size_t base = OldSpace::kFirst + static_cast<std::size_t>(k - 2) * OldSpace::kBytes;
    in.Need(base, OldSpace::kBytes);
    OldSpace s;
    s.name = in.Text(base, 24);
    s.used = in.Int(base + 24) == -1;
    s.floorArea = in.Single(base + 26);
    s.buildingWeight = in.Single(base + 30);
    s.partitions = in.Int(base + 36) == -1;
    // Eight rows of 22 bytes run from 38 to 214. Each holds two window groups of three Ints, at 8
    // and 14 within the row, and the door flag at 20.
    for (std::size_t r = 0; r < 8; ++r) {
        const std::size_t row = base + 38 + 22 * r;
        OldWallRow& w = s.walls[r];
        w.exposure = in.Int(row);
        w.grossArea = in.Single(row + 2);
        w.wall = in.Int(row + 6);
        for (std::size_t c = 0; c < 2; ++c) {
            w.windowQuantity[c] = in.Int(row + 8 + 6 * c);
            w.window[c] = in.Int(row + 10 + 6 * c);
            w.shade[c] = in.Int(row + 12 + 6 * c);
        }
        w.door = in.Int(row + 20) == -1;
    }
    // Four rows of 14 bytes run from 214 to 270, where the door fields begin.
    for (std::size_t r = 0; r < 4; ++r) {
        const std::size_t row = base + 214 + 14 * r;
        OldRoofRow& o = s.roofs[r];
        o.exposure = in.Int(row);
        o.slope = in.Int(row + 2);
        o.grossArea = in.Single(row + 4);
        o.roof = in.Int(row + 8);
        o.skylightQuantity = in.Int(row + 10);
        o.skylight = in.Int(row + 12);
    }
    s.door.grossArea = in.Single(base + 270);
    s.door.uValue = in.Single(base + 274);
    s.door.glassArea = in.Single(base + 278);
    s.door.glassUValue = in.Single(base + 282);
    s.door.glassShadeCoefficient = in.Single(base + 286);
    // Any non-zero value counts as set here, and likewise for infiltrationAtAllTimes, while the
    // other flags of this record need exactly -1.
    s.door.glassShadedAllDay = in.Int(base + 290) != 0;
    // Three sets of eleven Singles, 44 bytes each, fill 292 to 424.
    for (std::size_t n = 0; n < 3; ++n)
        for (std::size_t v = 0; v < 11; ++v)
            s.shades[n][v] = in.Single(base + 292 + 44 * n + 4 * v);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t row = base + 424 + 26 * i;
        OldPartition& p = s.partition[i];
        p.type = in.Int(row);
        p.uValue = in.Single(row + 2);
        p.area = in.Single(row + 6);
        p.maxTemp = in.Single(row + 10);
        p.ambientAtMax = in.Single(row + 14);
        p.minTemp = in.Single(row + 18);
        p.ambientAtMin = in.Single(row + 22);
    }
    s.floorType = in.Int(base + 476);
    for (std::size_t i = 0; i < 6; ++i) s.floor[i] = in.Single(base + 478 + 4 * i);
    // Flag and value alternate in steps of six bytes: flags at 502, 508 and 514, values at 504,
    // 510 and 516.
    for (std::size_t i = 0; i < 3; ++i) {
        s.infiltrationFlag[i] = in.Int(base + 502 + 6 * i);
        s.infiltration[i] = in.Single(base + 504 + 6 * i);
    }
    s.infiltrationAtAllTimes = in.Int(base + 520) != 0;
    s.occupancyUnits = in.Int(base + 522);
    s.occupancy = in.Single(base + 524);
    s.activityLevel = in.Int(base + 528);
    s.sensiblePerPerson = in.Single(base + 530);
    s.latentPerPerson = in.Single(base + 534);
    s.peopleSchedule = in.Int(base + 538);
    s.overheadUnits = in.Int(base + 540);
    s.overheadWattage = in.Single(base + 542);
    s.ballastMultiplier = in.Single(base + 546);
    s.fixtureType = in.Int(base + 550);
    s.overheadSchedule = in.Int(base + 552);
    s.taskUnits = in.Int(base + 554);
    s.taskWattage = in.Single(base + 556);
    s.taskSchedule = in.Int(base + 560);
    s.miscSensible = in.Single(base + 562);
    s.miscSensibleSchedule = in.Int(base + 566);
    s.miscLatent = in.Single(base + 568);
    s.miscLatentSchedule = in.Int(base + 572);
    s.equipmentUnits = in.Int(base + 574);
    s.equipmentWattage = in.Single(base + 576);
    // The last field: it ends at 582, the size of the record.
    s.equipmentSchedule = in.Int(base + 580);
    return s;
}

// Entries are not interpreted here; telling used slots from free ones is left to the caller.
std::array<std::int16_t, 250> ParseOldSystemIndex(const OldBytes& in) {
    in.Need(0, 500);
    std::array<std::int16_t, 250> slots{};
    for (std::size_t i = 0; i < 250; ++i) slots[i] = in.Int(2 * i);
    return slots;
}

std::string OldSystemFileName(int slot) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Two hex digits cover 0 to 255, and the check also keeps both indexes into kHex in bounds.
    // Slot 26 gives "A1A.DAT" and slot 250 gives "AFA.DAT".
    if (slot < 0 || slot > 255) Raise(errSubscript, "System slot " + std::to_string(slot));
    std::string name = "A00.DAT";
    name[1] = kHex[slot / 16];
    name[2] = kHex[slot % 16];
    return name;
}

// One zone needs 690 + 302 + 52 + 152 = 1196 bytes, a hundred need 31094. The count must not be
// negative, as the cast would make it huge; ParseOldSystem checks it before calling.
std::size_t OldSystemBytes(int zones) {
    return OldAirSystem::kBytes + OldZone::kBytes * static_cast<std::size_t>(zones) +
           OldAirSystem::kSizingBytes + OldAirSystem::kTrailingBytes;
}

namespace {
OldMonthSet Months(const OldBytes& in, std::size_t at) {
    OldMonthSet m{};
    for (std::size_t i = 0; i < 12; ++i) m[i] = in.Int(at + 2 * i);
    return m;
}
// Takes 54 bytes, so the cooling coil at 36 is followed by the heating coil at 90 and that by the
// ventilation fields at 144.
OldCoil Coil(const OldBytes& in, std::size_t at) {
    OldCoil c;
    c.present = in.Int(at);
    c.designValueSpec = in.Int(at + 2);
    c.designValue = in.Single(at + 4);
    c.controlMode = in.Int(at + 8);
    c.fanCycled = in.Int(at + 10);
    c.resetSupplyTemp = in.Single(at + 12);
    c.resetOAT1 = in.Single(at + 16);
    c.resetOAT2 = in.Single(at + 20);
    c.months = Months(in, at + 24);
    c.bypassFactor = in.Single(at + 48);
    c.unoccupiedAvailable = in.Int(at + 52);
    return c;
}
// Takes 58 bytes, 14 and then eleven Singles, which is the distance between the three fans at 366,
// 424 and 482.
OldFan Fan(const OldBytes& in, std::size_t at) {
    OldFan f;
    f.fanType = in.Int(at);
    f.performanceSpec = in.Int(at + 2);
    f.value = in.Single(at + 4);
    f.efficiency = in.Single(at + 8);
    f.configuration = in.Int(at + 12);
    for (std::size_t k = 0; k < 11; ++k) f.partLoad[k] = in.Single(at + 14 + 4 * k);
    return f;
}
OldZone Zone(const OldBytes& in, std::size_t at) {
    OldZone z;
    z.name = in.Text(at, 24);
    // All fifty space numbers are stored before the fifty multipliers, so one row is read from two
    // places: row index 1 from 26 and 126.
    for (std::size_t r = 0; r < OldZone::kRows; ++r) {
        z.spaceNumber[r] = in.Int(at + 24 + 2 * r);
        z.spaceMultiplier[r] = in.Int(at + 124 + 2 * r);
    }
    z.zoneFlag = in.Int(at + 226);
    z.occCooling = in.Single(at + 228);
    z.unoccCooling = in.Single(at + 232);
    z.occHeating = in.Single(at + 236);
    z.unoccHeating = in.Single(at + 240);
    z.throttlingRange = in.Single(at + 244);
    z.heatingUnitType = in.Int(at + 248);
    z.heatingUnitTripTemp = in.Single(at + 250);
    z.heatingUnitSupplyTemp = in.Single(at + 254);
    z.heatingUnitFanSpec = in.Int(at + 258);
    z.heatingUnitFanValue = in.Single(at + 260);
    z.heatingUnitFanEfficiency = in.Single(at + 264);
    z.terminalType = in.Int(at + 268);
    z.minAirflow = in.Int(at + 270);
    z.reheat = in.Int(at + 272);
    z.terminalFanSpec = in.Int(at + 274);
    z.terminalFanValue = in.Single(at + 276);
    z.terminalFanEfficiency = in.Single(at + 280);
    z.terminalSupplyTemp = in.Single(at + 284);
    z.diversity = in.Single(at + 288);
    z.exhaustAirflow = in.Single(at + 294);
    z.exhaustFanPower = in.Single(at + 298);
    return z;
}
}  // namespace

OldAirSystem ParseOldSystem(const OldBytes& in) {
    // The fixed part is checked first because the zone count, which decides the full size, lies
    // inside it.
    in.Need(0, OldAirSystem::kBytes);
    OldAirSystem s;
    s.name = in.Text(0, 32);
    s.systemType = in.Int(32);
    s.zoneCount = in.Int(34);
    // Rejects zero and negative counts as well as large ones, before the count is used in any size
    // or offset.
    if (s.zoneCount < 1 || s.zoneCount > OldAirSystem::kMaxZones)
        Raise(errInvalidPropertyValue,
              "Zone count " + std::to_string(s.zoneCount) + " out of range 1 to " +
                  std::to_string(OldAirSystem::kMaxZones) + ": " + in.File() + " at offset 34",
              "Qzt32240");
    // The whole format must be there before the zone list is sized from the count.
    in.Need(0, OldSystemBytes(s.zoneCount));
    s.cooling = Coil(in, 36);
    s.heating = Coil(in, 90);
    s.ventAirflowControl = in.Int(144);
    s.ventCommonSystem = in.Int(146);
    s.ventSizingMethod = in.Int(148);
    s.ventAirflow1 = in.Single(150);
    s.ventAirflow2 = in.Single(154);
    s.ventScheduleOrDamper = in.Int(158);
    s.ventDamperLeakRate = in.Int(160);
    s.ductHeatGain = in.Int(162);
    s.ductLeakage = in.Int(164);
    s.plenumReturn = in.Int(166);
    s.plenumRoofGain = in.Int(168);
    s.plenumWallGain = in.Int(170);
    s.plenumLightingGain = in.Int(172);
    // Stored profile by profile, 48 bytes each, unlike the schedule file, which goes hour by hour.
    // Profile index 1 at hour index 2 is at 174 + 48 + 4 = 226.
    for (std::size_t p = 0; p < 4; ++p)
        for (std::size_t h = 0; h < 24; ++h) s.thermostat[p][h] = in.Int(174 + 48 * p + 2 * h);
    s.supplyFan = Fan(in, 366);
    s.returnFan = Fan(in, 424);
    s.hotDeckFan = Fan(in, 482);
    s.economizerType = in.Int(540);
    s.economizerUpper = in.Single(542);
    s.economizerLower = in.Single(546);
    s.preheatPresent = in.Int(550);
    s.preheatSetpoint = in.Single(552);
    s.preheatPosition = in.Int(556);
    s.precoolPresent = in.Int(558);
    s.precoolSetpoint = in.Single(560);
    s.precoolPosition = in.Int(564);
    s.humidifierPresent = in.Int(566);
    s.humidifierMinRH = in.Single(568);
    s.dehumidifierPresent = in.Int(572);
    s.dehumidifierMaxRH = in.Single(574);
    s.reclaimType = in.Int(578);
    s.reclaimEfficiency = in.Single(580);
    s.reclaimPower = in.Single(584);
    s.reclaimMonths = Months(in, 588);
    s.safetyCoolingSensible = in.Single(612);
    s.safetyCoolingLatent = in.Single(616);
    s.safetyHeating = in.Single(620);
    // Bytes 624 to 641 are skipped. The two month sets then fill the fixed record up to 690, where
    // the first zone begins.
    s.terminalHeatingMonths = Months(in, 642);
    s.zoneUnitMonths = Months(in, 666);
    s.zones.reserve(static_cast<std::size_t>(s.zoneCount));
    for (int z = 0; z < s.zoneCount; ++z)
        s.zones.push_back(
            Zone(in, OldAirSystem::kBytes + OldZone::kBytes * static_cast<std::size_t>(z)));
    // The sizing block follows the last zone, so its place depends on the count: with three zones
    // it starts at 690 + 906 = 1596 and the method is at 1620. The trailer after it must be
    // present but is not read.
    const std::size_t sizing =
        OldAirSystem::kBytes + OldZone::kBytes * static_cast<std::size_t>(s.zoneCount);
    s.airflowSizingMethod = in.Int(sizing + 24);
    return s;
}

}  // namespace m44::translator
