// Capacity-shortfall bands shared by the packaged-equipment models: how far short of its load a
// unit fell in an hour.
#pragma once

#include <cstdint>

namespace m44::calc {

enum CapacityBandCode : std::int16_t {
    bandSufficient = 0,   // the load was met
    bandShort0To5 = 1,    // short by up to 5 % of the load
    bandShort5To10 = 2,   // by more than 5 and up to 10 %
    bandShortOver10 = 3,  // by more than 10 %
};

// The band of an hour with load and delivered output in the same unit; no load is sufficient.
// It is the one meaning of a unit's "short" hour (any band but bandSufficient): `load` what
// the unit was asked, `delivered` all the unit could give of it (a heat pump's with its
// auxiliary heat), both unrounded, so that a unit that gave its whole load is never short by
// the rounding of its parts. Every model's CapacityBand, and so every count of short hours,
// comes from here.
inline std::int16_t CapacityBandOf(double load, double delivered) {
    if (!(load > 0.0) || delivered >= load) return bandSufficient;
    const double shortfall = (load - delivered) / load;
    if (shortfall <= 0.05) return bandShort0To5;
    if (shortfall <= 0.10) return bandShort5To10;
    return bandShortOver10;
}

// Btu/h in one kW.
inline constexpr double kBtuhPerKW = 3412.121;
// MBH in one kW.
inline constexpr double kMBHPerKW = kBtuhPerKW * 0.001;

}  // namespace m44::calc
