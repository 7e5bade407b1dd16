// Which items still refer to an item about to be deleted, and the question that names them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace m44::qzt {

struct AppState;

// The items of one category (3 spaces, 4 air systems, 5 plants, 6 buildings, 17 and 18
// rates) that refer to the item, by trimmed name in the order of their names.
struct ItemUsers {
    int category = 0;
    std::vector<std::string> names;
};

// Every item that refers to item `index` of `category`, grouped by the referring category
// (spaces first, then air systems, plants, buildings, rates); groups without users are left
// out. The references are those of the project's link tables, which each item's save keeps:
// spaces use walls, roofs, windows, doors, shades and schedules; air systems use spaces (zone
// entries), schedules, towers and boilers; plants use air systems, chillers, towers and
// boilers; buildings use plants, air systems, schedules (miscellaneous energy) and rates;
// rates use their time-of-day schedule.
std::vector<ItemUsers> FindItemUsers(AppState& s, int category, std::int16_t index);

// The delete question for `itemName` and its users: "'Brick' is used by 1 space (Office 1).
// Those spaces will refer ...".  At most ten names a group are listed.
std::string UseQuestion(const std::string& itemName, const std::vector<ItemUsers>& users);

}  // namespace m44::qzt
