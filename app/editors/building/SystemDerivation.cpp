// Which air systems a building includes, derived from its ticked plants and hand-added rows.
#include "app/editors/building/SystemDerivation.h"

#include <algorithm>

#include "platform/runtime/Strings.h"

namespace m44::editors::building {

// Works out which air systems a building includes from data the caller passes in, reaching the
// project index only through the caller's lookup. DeriveSystemList sorts each plant's units by
// coil kind with CoilKindOfPlant, sums them per system and then appends the hand-added rows.
// TickedPlantsChanged tells the caller whether deriving again is needed.
CoilKind CoilKindOfPlant(PlantType plantType) {
    switch (plantType) {
        case PlantType::GenericChilledWater:
        case PlantType::ChillerPlant:
        case PlantType::CoolStorage:
        case PlantType::RemoteChilledWater:
            return CoilKind::ChilledWater;
        case PlantType::GenericHotWater:
        case PlantType::HotWaterBoiler:
        case PlantType::RemoteHotWater:
            return CoilKind::HotWater;
        case PlantType::GenericSteam:
        case PlantType::SteamBoiler:
        case PlantType::RemoteSteam:
            return CoilKind::Steam;
        default:
            return CoilKind::None;
    }
}

// The largest sum, not the total: 3 units on a chilled water plant and the same 3 on a boiler are
// 3 units, not 6.
long ServedSystem::Units() const {
    return std::max({chilledWaterUnits, hotWaterUnits, steamUnits});
}

Derivation DeriveSystemList(const std::vector<PlantServes>& ticked,
                            const std::vector<IncludedRow>& current,
                            const std::function<bool(int)>& hasCoils, const SystemLookup& lookup) {
    Derivation out;
    std::vector<IncludedRow> handAdded;
    for (const IncludedRow& r : current)
        if (!hasCoils(r.system)) handAdded.push_back(r);

    std::vector<ServedSystem> table;
    for (const PlantServes& plant : ticked) {
        if (!plant.loaded) continue;
        const CoilKind kind = CoilKindOfPlant(plant.plantType);
        for (const PlantServes::Entry& e : plant.served) {
            const std::optional<SystemCoils> row = lookup(e.system);
            if (!row) {
                out.found = false;
                return out;
            }
            auto it = std::find_if(table.begin(), table.end(), [&](const ServedSystem& s) {
                return s.system.index == e.system;
            });
            // A system served by several plants gets one entry, placed where it was first met.
            if (it == table.end()) {
                table.push_back(ServedSystem{*row});
                it = table.end() - 1;
            }
            // Units count only where the system has the matching coil. A steam plant listing a
            // system without a steam coil still gives a row, but with 0 units.
            if (kind == CoilKind::ChilledWater && it->system.chilledWater)
                it->chilledWaterUnits += e.units;
            else if (kind == CoilKind::HotWater && it->system.hotWater)
                it->hotWaterUnits += e.units;
            else if (kind == CoilKind::Steam && it->system.steam)
                it->steamUnits += e.units;
        }
    }
    for (const ServedSystem& s : table)
        out.rows.push_back({s.system.index, Trim(s.system.name), static_cast<int>(s.Units())});
    for (const IncludedRow& r : handAdded) {
        // Dropped before the lookup, so a row without units cannot make the derivation fail.
        if (r.units <= 0) continue;
        const std::optional<SystemCoils> row = lookup(r.system);
        if (!row) {
            out.found = false;
            // The plant-served rows are already in the result and have to go.
            out.rows.clear();
            return out;
        }
        out.rows.push_back({r.system, Trim(row->name), r.units});
    }
    if (!table.empty()) out.served = std::move(table);
    return out;
}

bool TickedPlantsChanged(const std::vector<PlantEntry>& entries,
                         const std::vector<int>& remembered) {
    auto isRemembered = [&](int plant) {
        return std::find(remembered.begin(), remembered.end(), plant) != remembered.end();
    };
    for (const PlantEntry& e : entries)
        if (e.ticked && !isRemembered(e.plant)) return true;
    // With 3 and 5 remembered, 3 still ticked and 5 no longer listed, nothing has changed.
    for (int plant : remembered)
        for (const PlantEntry& e : entries)
            if (e.plant == plant && !e.ticked) return true;
    return false;
}

}  // namespace m44::editors::building
