// The kinds of a building's parts by name, with the code the building record stores. A scoped
// enumeration (platform/items/Kinds.h): a comparison with a bare number does not compile.
#pragma once

#include "platform/items/FieldTable.h"
#include "platform/items/Kinds.h"

namespace m44 {

// `BuildingData.MiscEnergyType`: the energy a miscellaneous item uses.
#define M44_MISC_ENERGY_KIND_MEMBERS(X) \
    X(Electric, 1)                      \
    X(NaturalGas, 2)                    \
    X(FuelOil, 3)                       \
    X(Propane, 4)                       \
    X(RemoteHotWater, 5)                \
    X(RemoteSteam, 6)
M44_KIND_SET(MiscEnergyKind, M44_MISC_ENERGY_KIND_MEMBERS);

// The meter code of the energy a miscellaneous item uses (1 electric, 3 natural gas .. 7
// remote steam: the meter codes skip 2), or 0 for a code no meter serves.
constexpr long MeterCodeOf(MiscEnergyKind k) {
    if (k == MiscEnergyKind::Electric) return 1;
    return IsKnownKind(k) ? ToStored(k) + 1 : 0;
}

// The meter code of electricity: a meter is named by its code, an index of the building's
// meter rates, not a kind.
constexpr int kElectricMeter = 1;

}  // namespace m44

namespace m44::items::field_types {
using MiscEnergyKindField = KindField<::m44::MiscEnergyKind, FieldType::Integer>;
}  // namespace m44::items::field_types
