// The kinds of a utility rate by name: the rate type and the energy-charge type, each with the
// code the rate record stores. Each set is a scoped enumeration (platform/items/Kinds.h): the
// record reads and writes it, and a comparison with a bare number does not compile.
#pragma once

#include "platform/items/Kinds.h"

namespace m44 {

// `UtilityRate.RateType`: a simple rate, or a complex one with seasons and time-of-day periods.
#define M44_RATE_TYPE_MEMBERS(X) \
    X(Simple, 1)                 \
    X(Complex, 2)
M44_KIND_SET(RateType, M44_RATE_TYPE_MEMBERS);

// `UtilityRate.EnergyChargeType`: standard energy charges, or compound ones whose blocks are
// also sized by demand (electric rates only).
#define M44_ENERGY_CHARGE_TYPE_MEMBERS(X) \
    X(Standard, 1)                        \
    X(Compound, 2)
M44_KIND_SET(EnergyChargeType, M44_ENERGY_CHARGE_TYPE_MEMBERS);

// Season codes (`EnergySeason`, `DemandSeason`, `MultiplierSeason`) 1 to 3 name the rate's
// seasons and 4 is every season; period codes 1 to 4 the time-of-day periods and 5 every
// period. They index the rate's season and period tables, so they stay numbers; these
// questions are the only place their ranges are spelled.
constexpr long kEverySeason = 4, kEveryPeriod = 5;
constexpr bool IsSeasonCode(long s) { return s >= 1 && s <= kEverySeason; }
constexpr bool IsPeriodCode(long p) { return p >= 1 && p <= kEveryPeriod; }
constexpr bool IsEveryPeriod(long p) { return p == kEveryPeriod; }

}  // namespace m44
