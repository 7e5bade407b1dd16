// Lists for the editors' combo boxes from the project index database and the
// ventilation database, selection by item data, and schedule types and first indexes
// answered without opening item data objects.
#pragma once

#include <cstdint>
#include <string>

namespace m44::forms {
class ComboBox;
}

namespace m44::app {

class InputServices;

// Selects the first entry whose item data equals `itemData`; with `suppress` the combo's
// click handler sees events switched off. True when an entry was selected.
bool SelectComboByItemData(InputServices& s, forms::ComboBox& combo, long itemData, bool suppress);
// The type of a schedule by index (when > 0) or by trimmed name; -1 when not found. The
// types are read once (or again with `reload`) from the schedule index table.
std::int16_t GetScheduleType(InputServices& s, std::int16_t index, const std::string& name,
                             bool reload);
// The lowest item index of a category's index table, 0 when the table is empty.
std::int16_t GetFirstItemIndex(InputServices& s, int category);
// Activity levels with their codes; "User-Defined" (0) only when asked for.
bool LoadActivityLevels(forms::ComboBox& combo, bool includeUserDefined);
// "<User-Defined>" (also when the database cannot be read) then the space usages of a ventilation
// standard for the unit system.
void LoadSpaceUsages(InputServices& s, forms::ComboBox& combo, std::int16_t ventCode);
// Schedules of one type (-1 for all), sorted by name, with their indexes as item data.
bool LoadScheduleCombo(InputServices& s, forms::ComboBox& combo, std::int32_t type);
// Every item of a category, sorted by name, with their indexes as item data.
bool LoadItemCombo(InputServices& s, forms::ComboBox& combo, int category);

}  // namespace m44::app
