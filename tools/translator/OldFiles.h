// Readers of the earlier generation's fixed-record data files. Every reader takes the file's
// bytes (and its path, for messages), checks each read against the byte count first, and
// raises error 62 naming the file and offset when the format runs past the end; a longer
// file is read only as far as its format goes. They are plain functions so that a fuzz
// target can call them on any bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace m44::translator {

// The bytes of an old file, opened read-only; at most `limit` bytes are read (the format's
// own size), so an oversized file costs nothing beyond it. Raises 53 when it cannot be opened.
std::vector<std::uint8_t> ReadOldFile(const std::string& path, std::size_t limit);

// Little-endian field reads at fixed offsets of a byte buffer, each checked against its size.
class OldBytes {
  public:
    OldBytes(std::span<const std::uint8_t> bytes, std::string file)
        : bytes_(bytes), file_(std::move(file)) {}
    std::size_t Size() const { return bytes_.size(); }
    const std::string& File() const { return file_; }
    // Raises 62 ("... <file> at offset <n>") unless `count` bytes from `offset` are there.
    void Need(std::size_t offset, std::size_t count) const;
    std::int16_t Int(std::size_t offset) const;
    float Single(std::size_t offset) const;
    // A fixed-length text as stored (blanks kept), decoded from Windows-1252 to UTF-8.
    std::string Text(std::size_t offset, std::size_t length) const;
    // True when the text field holds only blanks.
    bool Blank(std::size_t offset, std::size_t length) const;

  private:
    std::span<const std::uint8_t> bytes_;
    std::string file_;
};

// WTD.DAT: site header and twelve monthly design days.
struct OldWeather {
    static constexpr std::size_t kHeaderBytes = 146, kMonthBytes = 3592, kMonthInts = 1796;
    static constexpr std::size_t kFileBytes = kHeaderBytes + 12 * kMonthBytes;
    std::string cityName, locationName;  // 20 characters each, as stored
    float latitude = 0, longitude = 0, timeZone = 0;
    std::int16_t dstUsed = 0, dstBeginMonth = 0, dstEndMonth = 0;
    float elevation = 0, summerDesignDB = 0, summerCoincidentWB = 0, summerDailyRange = 0;
    float winterDesignDB = 0, clearness = 0, barometricPressure = 0, groundReflectance = 0;
    float soilConductivity = 0;
    std::int16_t dataSource = 0;
    // months[m - 1][n]: Int number n of month m's record, unscaled.
    std::vector<std::array<std::int16_t, kMonthInts>> months;
};
OldWeather ParseOldWeather(const OldBytes& in);

// CAL.DAT: the names of old profiles 2..4 and the profile (0..3) of each of 8 day types.
struct OldCalendar {
    static constexpr std::size_t kBytes = 802;
    std::array<std::string, 3> profileName;  // 10 characters each, as stored
    std::array<std::int16_t, 8> dayTypeProfile{};
};
OldCalendar ParseOldCalendar(const OldBytes& in);

// SCH.DAT: 60 schedule records of 218 bytes.
struct OldSchedule {
    static constexpr std::size_t kBytes = 218, kCount = 60;
    std::string name;  // 24 characters, as stored
    bool used = false;
    // value[p - 1][h - 1]: profile p (1 design day .. 4) at hour h (1..24).
    std::array<std::array<std::int16_t, 24>, 4> value{};
};
std::vector<OldSchedule> ParseOldSchedules(const OldBytes& in);

// MTL.DAT: 10 walls, 10 roofs (assembly records of 738 bytes) and 20 windows.
struct OldLayer {
    std::string description;  // 32 characters, as stored
    bool blank = true;
    float thickness = 0;  // ft
    float conductivity = 0, density = 0, specificHeat = 0, rValue = 0, weight = 0;
};
struct OldAssembly {
    static constexpr std::size_t kBytes = 738;
    bool used = false;
    std::string name;  // 48 characters, as stored
    float absorptivity = 0, outsideResistance = 0, insideResistance = 0, uValue = 0;
    std::array<float, 7> b{}, d{};
    float c = 0;
    std::array<OldLayer, 10> layers;  // row 1 outside surface first
};
// A window slot: the old generation knows a window only by its overall values.
struct OldWindow {
    static constexpr std::size_t kBytes = 106;
    bool used = false;
    std::string name;             // 48 characters, as stored
    float height = 0, width = 0;  // ft
    float shadeCoefficient = 0;
    float uValue = 0;  // Btu/h.ft2.F
};
struct OldMaterialFile {
    static constexpr std::size_t kBytes = 16880, kRoofOffset = 7380, kWindowOffset = 14760;
    std::array<OldAssembly, 10> walls, roofs;
    std::array<OldWindow, 20> windows;
};
OldMaterialFile ParseOldMaterials(const OldBytes& in);

// SPC.DAT's first Int: the record count, header record included.
std::int16_t ParseOldSpaceCount(const OldBytes& in);

// One space record of SPC.DAT (582 bytes; record k >= 2 at 586 + 582 (k - 2) is space k - 1).
// Codes and slot numbers are kept as stored; the translation checks and re-points them.
struct OldWallRow {
    std::int16_t exposure = 0;
    float grossArea = 0;  // ft2
    std::int16_t wall = 0;
    std::array<std::int16_t, 2> windowQuantity{}, window{}, shade{};
    bool door = false;
};
struct OldRoofRow {
    std::int16_t exposure = 0, slope = 0;  // slope, degrees
    float grossArea = 0;                   // ft2
    std::int16_t roof = 0, skylightQuantity = 0, skylight = 0;
};
struct OldDoor {
    float grossArea = 0, uValue = 0, glassArea = 0, glassUValue = 0, glassShadeCoefficient = 0;
    bool glassShadedAllDay = false;
};
struct OldPartition {
    std::int16_t type = 0;
    float uValue = 0, area = 0, maxTemp = 0, ambientAtMax = 0, minTemp = 0, ambientAtMin = 0;
};
struct OldSpace {
    static constexpr std::size_t kBytes = 582, kFirst = 586;
    std::string name;  // 24 characters, as stored
    bool used = false;
    float floorArea = 0, buildingWeight = 0;  // ft2, lb/ft2
    bool partitions = false;
    std::array<OldWallRow, 8> walls;
    std::array<OldRoofRow, 4> roofs;
    OldDoor door;
    std::array<std::array<float, 11>, 3> shades{};  // reveal .. left fin height, ft
    std::array<OldPartition, 2> partition;
    std::int16_t floorType = 0;
    std::array<float, 6> floor{};                    // A..F, meaning by floor type
    std::array<std::int16_t, 3> infiltrationFlag{};  // cooling, heating, energy analysis
    std::array<float, 3> infiltration{};
    bool infiltrationAtAllTimes = false;
    std::int16_t occupancyUnits = 0, activityLevel = 0, peopleSchedule = 0;
    float occupancy = 0, sensiblePerPerson = 0, latentPerPerson = 0;
    std::int16_t overheadUnits = 0, fixtureType = 0, overheadSchedule = 0, taskUnits = 0,
                 taskSchedule = 0;
    float overheadWattage = 0, ballastMultiplier = 0, taskWattage = 0;
    float miscSensible = 0, miscLatent = 0, equipmentWattage = 0;
    std::int16_t miscSensibleSchedule = 0, miscLatentSchedule = 0, equipmentUnits = 0,
                 equipmentSchedule = 0;
};
// Record k (2..) of SPC.DAT; raises 62 when the file ends before it.
OldSpace ParseOldSpace(const OldBytes& in, int k);
// INA.DAT's first 250 Ints: slot values of the old air-system index (-1 = in use).
std::array<std::int16_t, 250> ParseOldSystemIndex(const OldBytes& in);

// The data file of air-system slot 1..250: "A" and the slot in two upper-case hex digits.
std::string OldSystemFileName(int slot);

// Air-system file records. Flags and codes are kept as stored Ints: the translation tests
// some for non-zero and one (a coil's fan-cycling code) for exactly -1.
using OldMonthSet = std::array<std::int16_t, 12>;
struct OldCoil {
    std::int16_t present = 0, designValueSpec = 0, controlMode = 0, fanCycled = 0;
    float designValue = 0;                                    // F, or cfm/ft2 by its input method
    float resetSupplyTemp = 0, resetOAT1 = 0, resetOAT2 = 0;  // F
    OldMonthSet months{};
    float bypassFactor = 0;
    std::int16_t unoccupiedAvailable = 0;
};
struct OldFan {
    std::int16_t fanType = 0, performanceSpec = 0, configuration = 0;
    float value = 0, efficiency = 0;
    std::array<float, 11> partLoad{};
};
struct OldZone {
    static constexpr std::size_t kBytes = 302, kRows = 50;
    std::string name;  // 24 characters, as stored
    std::array<std::int16_t, kRows> spaceNumber{}, spaceMultiplier{};
    std::int16_t zoneFlag = 0;
    float occCooling = 0, unoccCooling = 0, occHeating = 0, unoccHeating = 0;  // F
    float throttlingRange = 0;                                                 // F
    std::int16_t heatingUnitType = 0, heatingUnitFanSpec = 0;
    float heatingUnitTripTemp = 0, heatingUnitSupplyTemp = 0;  // F
    float heatingUnitFanValue = 0, heatingUnitFanEfficiency = 0;
    std::int16_t terminalType = 0, minAirflow = 0, reheat = 0, terminalFanSpec = 0;
    float terminalFanValue = 0, terminalFanEfficiency = 0, terminalSupplyTemp = 0;
    float diversity = 0;  // percent
    float exhaustAirflow = 0, exhaustFanPower = 0;
};
struct OldAirSystem {
    static constexpr std::size_t kBytes = 690, kSizingBytes = 52, kTrailingBytes = 152;
    // The largest zone count the target holds; a file claiming more is refused unread.
    static constexpr int kMaxZones = 100;
    std::string name;  // 32 characters, as stored
    std::int16_t systemType = 0, zoneCount = 0;
    OldCoil cooling, heating;
    std::int16_t ventAirflowControl = 0, ventCommonSystem = 0, ventSizingMethod = 0;
    float ventAirflow1 = 0, ventAirflow2 = 0;
    std::int16_t ventScheduleOrDamper = 0, ventDamperLeakRate = 0;
    std::int16_t ductHeatGain = 0, ductLeakage = 0;  // percent
    std::int16_t plenumReturn = 0, plenumRoofGain = 0, plenumWallGain = 0,
                 plenumLightingGain = 0;  // percent
    // thermostat[p - 1][h - 1]: profile p (1 design day .. 4) at hour h (1..24).
    std::array<std::array<std::int16_t, 24>, 4> thermostat{};
    OldFan supplyFan, returnFan, hotDeckFan;
    std::int16_t economizerType = 0;
    float economizerUpper = 0, economizerLower = 0;  // F
    std::int16_t preheatPresent = 0, preheatPosition = 0, precoolPresent = 0, precoolPosition = 0;
    float preheatSetpoint = 0, precoolSetpoint = 0;  // F
    std::int16_t humidifierPresent = 0, dehumidifierPresent = 0;
    float humidifierMinRH = 0, dehumidifierMaxRH = 0;  // percent
    std::int16_t reclaimType = 0;
    float reclaimEfficiency = 0;  // percent
    float reclaimPower = 0;       // device input power, as the old program held it
    OldMonthSet reclaimMonths{};
    float safetyCoolingSensible = 0, safetyCoolingLatent = 0, safetyHeating = 0;  // percent
    OldMonthSet terminalHeatingMonths{}, zoneUnitMonths{};
    std::vector<OldZone> zones;
    std::int16_t airflowSizingMethod = 0;  // from the sizing block
};
// The bytes the format of a system with `zones` zones takes: record, zones, sizing, trailer.
std::size_t OldSystemBytes(int zones);
// One A<hh>.DAT file. A zone count outside 1..100 raises 380 and a file shorter than its
// zone count asks raises 62, each naming the file and offset, before any zone is sized.
OldAirSystem ParseOldSystem(const OldBytes& in);

}  // namespace m44::translator
