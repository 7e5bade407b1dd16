// The kinds of a utility rate by name: the rate's kind, type, energy-charge type, demand units
// and each energy row's step type and block units, each with the code the rate stores. Each set is
// a scoped enumeration (platform/items/Kinds.h): the record reads and writes it, and a comparison
// with a bare number does not compile.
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

// Which of the two rate files an item lives in: an electric rate or a fuel rate.
#define M44_RATE_KIND_MEMBERS(X) \
    X(Electric, 0)               \
    X(Fuel, 1)
M44_KIND_SET(RateKind, M44_RATE_KIND_MEMBERS);

// `UtilityRate.DemandUnits`: what an electric rate's demand is metered in, kW or kVA; a fuel
// rate keeps under the same two codes whether its demand is the hourly or the daily peak.
#define M44_DEMAND_UNITS_MEMBERS(X) \
    X(KwOrHourlyPeak, 0)            \
    X(KvaOrDailyPeak, 1)
M44_KIND_SET(DemandUnits, M44_DEMAND_UNITS_MEMBERS);

// `UtilityRate.EnergyStepType` of a compound energy row: a step of energy blocks, or the demand
// step that sizes the energy blocks after it.
#define M44_ENERGY_STEP_TYPE_MEMBERS(X) \
    X(EnergyStep, 1)                    \
    X(DemandStep, 2)
M44_KIND_SET(EnergyStepType, M44_ENERGY_STEP_TYPE_MEMBERS);

// `UtilityRate.EnergyBlockUnits` of an electric energy row: blocks of kWh, or of kWh per unit of
// the billing demand (kWh/kW or kWh/kVA, as the rate's demand units say). 0: never chosen.
#define M44_ENERGY_BLOCK_UNITS_MEMBERS(X) \
    X(EnergyUnits, 1)                     \
    X(EnergyPerDemand, 2)
M44_KIND_SET(EnergyBlockUnits, M44_ENERGY_BLOCK_UNITS_MEMBERS);

// Season codes (`EnergySeason`, `DemandSeason`, `MultiplierSeason`) 1 to 3 name the rate's
// seasons and 4 is every season; period codes 1 to 4 the time-of-day periods and 5 every
// period. They index the rate's season and period tables, so they stay numbers; these
// questions are the only place their ranges are spelled.
constexpr long kEverySeason = 4, kEveryPeriod = 5;
constexpr bool IsSeasonCode(long s) { return s >= 1 && s <= kEverySeason; }
constexpr bool IsPeriodCode(long p) { return p >= 1 && p <= kEveryPeriod; }
constexpr bool IsEveryPeriod(long p) { return p == kEveryPeriod; }

}  // namespace m44
