// Writes old-generation data files byte by byte from their published layouts, for tests.
// Shares no code with the readers, so a reader's offset mistake cannot cancel out here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace m44::translator::fixtures {

using Bytes = std::vector<std::uint8_t>;

void PutInt(Bytes& b, std::size_t at, int v);
void PutSingle(Bytes& b, std::size_t at, float v);
void PutText(Bytes& b, std::size_t at, std::size_t width, const std::string& latin1);

struct Layer {
    std::string description;
    float feet = 0, k = 0, density = 0, cp = 0, r = 0, weight = 0;
};
struct Assembly {
    std::string name;
    float absorptivity = 0.9f, ro = 0.333f, ri = 0.685f, u = 0.2f;
    std::vector<Layer> rows;  // outside film first
};

struct Window {
    std::string name;
    float height = 4, width = 3, sc = 0.88f, u = 1.1f;  // ft, ft, -, Btu/h.ft2.F
};

Bytes Weather(const std::string& city, const std::string& location, float lat, float lon,
              int dataSource);
Bytes Calendar();
// One record per name; an empty name leaves the slot unused.
Bytes Schedules(const std::vector<std::string>& names);
// An empty window name leaves that slot unused.
Bytes Materials(const std::vector<Assembly>& walls, const std::vector<Assembly>& roofs,
                const std::vector<Window>& windows = {});
Bytes SpaceCount(int records);
// A space record's values the tests look at; everything else gets fixed, distinct values.
struct Space {
    std::string name;
    float floorArea = 1000;                                              // ft2
    int wall = 1, window = 1, shade = 1, windowQuantity = 2, door = -1;  // wall row 1
    int roof = 0;                                                        // roof row 1
    int floorType = 3;
    float floorA = 120, floorB = 1000, floorC = 2.43f, floorD = 5, floorE = 2, floorF = 4;
    int infiltrationFlag = 1;
    float infiltration = 0.5f;  // per ft2 with the flag set, else cfm
    int activity = 6, peopleSchedule = 1, lightSchedule = 1, equipmentSchedule = 0;
};
// SPC.DAT with its header record and one record per space; an empty name leaves it unused.
Bytes Spaces(const std::vector<Space>& spaces);
Bytes SystemIndex(int inUse);
// INA.DAT with exactly the listed slots (1..250) in use.
Bytes SystemSlots(const std::vector<int>& slots);

// An air-system file's values the tests look at; the rest get fixed values inside the
// target's ranges.
struct Coil {
    Coil(int present_ = -1, float value_ = 55, float reset_ = 60, float oat1_ = 80,
         float oat2_ = 60)
        : present(present_), value(value_), reset(reset_), oat1(oat1_), oat2(oat2_) {}
    int present, spec = 0, controlMode = 0, fanCycled = 0;
    float value, reset, oat1, oat2;  // F
    std::vector<int> months = std::vector<int>(12, -1);
};
struct Fan {
    Fan(int type_ = 1, int spec_ = 0) : type(type_), spec(spec_) {}
    int type, spec, configuration = 0;
    float value = 2, efficiency = 0.5f;  // 2 at 0.5: 4 at 1 once translated
};
struct Zone {
    Zone(std::string name_ = "Zone", std::vector<int> spaces_ = {})
        : name(std::move(name_)), spaces(std::move(spaces_)) {}
    std::string name;
    std::vector<int> spaces;  // old space numbers, rows 1.. (0 for an empty row)
    int flag = -1, terminal = 2, reheat = -1, minAirflow = 30;
    int unitFanSpec = 1, terminalFanSpec = 1;
    float unitFanValue = 0.2f, unitFanEfficiency = 0.3f;
    float occCooling = 75, occHeating = 70;  // F
    float diversity = 100;                   // percent
};
struct System {
    System(std::string name_ = "") : name(std::move(name_)) {}
    std::string name;
    int type = 2;
    std::vector<Zone> zones = {Zone{}};
    std::optional<int> zoneCount;  // written in place of zones.size() when set
    Coil cooling, heating{-1, 105, 95, 0, 60};
    int ventControl = 1, ventCommon = 0, ventScheduleOrDamper = 0;
    Fan supply, ret{0}, hotDeck{0};
    // Thermostat profile p (1..4), hour h (1..24): (p + h + profileShift) mod 3 - 1.
    int profileShift = 0;
    float safetySensible = 10, humidifierMinRH = 30;  // percent
    int sizingMethod = 2;
};
Bytes SystemFile(const System& s);

void Write(const std::string& path, const Bytes& b);
// A complete old folder under `folder` with the tag's six files.
void WriteOldProject(const std::string& folder, const std::string& tag = "QZT32");

}  // namespace m44::translator::fixtures
