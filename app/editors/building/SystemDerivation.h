// Which air systems a building includes: systems with chilled-water, hot-water or steam coils
// follow from the ticked plants that serve them, with the units those plants give; systems
// without such coils are added by hand and keep the units the user gives them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/items/plant/PlantKinds.h"

namespace m44::editors::building {

// An air system as the project's index lists it.
struct SystemCoils {
    int index = 0;
    std::string name;  // as stored, not trimmed
    bool chilledWater = false, hotWater = false, steam = false;
    bool HasCoils() const { return chilledWater || hotWater || steam; }
};

enum class CoilKind { None, ChilledWater, HotWater, Steam };

// The coil kind a plant of `plantType` serves (a code outside the set serves none).
CoilKind CoilKindOfPlant(PlantType plantType);

// One ticked plant as the derivation reads it.
struct PlantServes {
    bool loaded = true;  // a plant that does not load is left out
    PlantType plantType{};
    struct Entry {
        int system = 0;
        int units = 0;
    };
    std::vector<Entry> served;
};

// A system the ticked plants serve, with the units summed per coil kind.
struct ServedSystem {
    SystemCoils system;
    long chilledWaterUnits = 0, hotWaterUnits = 0, steamUnits = 0;
    long Units() const;  // the largest of the three sums
};

// One row of the included-systems list.
struct IncludedRow {
    int system = 0;
    std::string name;  // trimmed
    int units = 0;
};

struct Derivation {
    bool found = true;  // false: a served or hand-added system has no index row
    std::vector<IncludedRow> rows;
    // The served-system table; unset when no ticked plant served anything (the caller then
    // keeps its previous table).
    std::optional<std::vector<ServedSystem>> served;
};

// Looks a system up in the project's index by its index; nullopt when it has no row.
using SystemLookup = std::function<std::optional<SystemCoils>(int index)>;

// Derives the included list from the ticked plants (in list order) and the current rows.
// Hand-added rows are the current rows whose system has no coils (`hasCoils`); they follow the
// plant-served systems, and those with 0 units or fewer are dropped. When a system is not
// found the result says so and carries no rows: the caller keeps its list whole.
Derivation DeriveSystemList(const std::vector<PlantServes>& ticked,
                            const std::vector<IncludedRow>& current,
                            const std::function<bool(int)>& hasCoils, const SystemLookup& lookup);

// True when the ticked plants differ from those remembered at the last derivation: a ticked
// plant not remembered, or a remembered plant whose entry is there but not ticked (a
// remembered plant without an entry counts as no change).
struct PlantEntry {
    int plant = 0;
    bool ticked = false;
};
bool TickedPlantsChanged(const std::vector<PlantEntry>& entries,
                         const std::vector<int>& remembered);

}  // namespace m44::editors::building
