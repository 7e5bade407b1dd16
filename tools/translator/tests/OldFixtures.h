// Writes old-generation data files byte by byte from their published layouts, for tests.
// Shares no code with the readers, so a reader's offset mistake cannot cancel out here.
#pragma once

#include <cstdint>
#include <string>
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

void Write(const std::string& path, const Bytes& b);
// A complete old folder under `folder` with the tag's six files.
void WriteOldProject(const std::string& folder, const std::string& tag = "QZT32");

}  // namespace m44::translator::fixtures
