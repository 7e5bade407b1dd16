// The category table of the main window and the key helpers.
#include "app/core/Categories.h"

#include <cmath>

#include "app/input/UnitServices.h"

namespace m44::qzt {

namespace {

// FindCategory takes row c - 1 without reading the stored number, so the rows must stay in
// category order with no gap: category 3 has to be the third row. Each prefix must be four letters
// long, because KeyIndex skips that many characters to reach the item number.
constexpr CategoryRow kRows[] = {
    {1, "Proj", "", "", "", "", "", false},
    {2, "Weat", "DesWeatherindex", "Weather", "<Weather Properties>", "Weather", "Weather", false},
    {3, "Spac", "Spaceindex", "SpaceNew", "<New default Space>", "Spaces", "Spaces", false},
    {4, "Syst", "AirSystemIndex", "SystemNew", "<New default System>", "Systems", "Systems", false},
    {5, "Plan", "Plantindex", "PlantNew", "<New default Plant>", "Plants", "Plants", false},
    {6, "Buil", "Buildingindex", "BuildingNew", "<New default Building>", "Buildings", "Buildings",
     true},
    {7, "Libr", "", "", "", "Project Libraries", "Libraries", false},
    {8, "Sche", "ScheduleIndex", "ScheduleNew", "<New default Schedule>", "Schedules", "Schedules",
     false},
    {9, "Wall", "Wallindex", "WallNew", "<New default Wall>", "Walls", "Walls", false},
    {10, "Roof", "Roofindex", "RoofNew", "<New default Roof>", "Roofs", "Roofs", false},
    {11, "Wind", "Windowindex", "WindowNew", "<New default Window>", "Windows", "Windows", false},
    {12, "Door", "Doorindex", "DoorNew", "<New default Door>", "Doors", "Doors", false},
    {13, "Shad", "Shadeindex", "ShadeNew", "<New default Shading Geometry>", "Shades", "Shades",
     false},
    {14, "Chil", "ChillerIndex", "ChillerNew", "<New default Chiller>", "Chillers", "Chillers",
     true},
    {15, "ClgT", "TowerIndex", "ClgTwrNew", "<New default Cooling Tower>", "Cooling Towers",
     "ClgTwrs", true},
    {16, "Boil", "BoilerIndex", "BoilerNew", "<New default Boiler>", "Boilers", "Boilers", true},
    {17, "Elec", "ElectricRateIndex", "ElectricNew", "<New default Electric Rate>",
     "Electric Rates", "Electric", true},
    {18, "Fuel", "FuelRateIndex", "FuelNew", "<New default Fuel Rate>", "Fuel Rates", "Fuel", true},
};

}  // namespace

const CategoryRow* FindCategory(int c) {
    // The bounds keep the subscript inside the table: 18 reads kRows[17], while 0 and 19 give
    // nullptr.
    if (c < kFirstCategory || c > kLastCategory) return nullptr;
    return &kRows[c - 1];
}

int CategoryOfPrefix(std::string_view prefix) {
    for (const auto& r : kRows)
        if (prefix == r.prefix) return r.category;
    // No row has category 0, so FindCategory turns this answer into nullptr.
    return 0;
}

// Rows 1 and 7 are passed over because they are the grouping views themselves. Without that test
// an empty word would match the empty view word of row 1.
int CategoryOfViewWord(std::string_view word) {
    for (const auto& r : kRows)
        if (r.category != 1 && r.category != 7 && word == r.viewWord) return r.category;
    return 0;
}

long KeyIndex(const std::string& key) {
    // A bare prefix such as "Weat" carries no number.
    if (key.size() <= 4) return 0;
    double v = app::ParseNumber(std::string_view(key).substr(4));
    // Under the default rounding mode a half goes to the even neighbour, so 2.5 becomes 2.
    return static_cast<long>(std::nearbyint(v));
}

bool IsNewRowKey(const std::string& key) {
    // The length is tested first because size() - 3 is unsigned and would wrap round for a shorter
    // key.
    return key.size() >= 3 && key.compare(key.size() - 3, 3, "New") == 0;
}

}  // namespace m44::qzt
