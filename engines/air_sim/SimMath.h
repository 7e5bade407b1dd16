// Single-precision arithmetic helpers of the engine: checked division and the fixed constants.
#pragma once

#include <cmath>

#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Error.h"

namespace m44::airsim {

// Btu/h per kW as a Single (3412.121 rounded to float).
inline constexpr float kBtuPerKW = 3412.12109375f;

// a / b in single precision: a zero divisor raises 11 (0 / 0 raises 6) and a quotient
// beyond the float range raises 6, so that no inf or NaN ever reaches an output: the
// routine's trap reports the error instead.
inline constexpr auto& Div = RangeCheckedDiv<float>;

// Settled humidity estimate: a relative change below `tolerance` (or at most it when
// `inclusive`), or an estimate of 0 or below that comes back exactly 0.
inline bool HumiditySettled(float prev, float now, bool inclusive, float tolerance) {
    if (prev > 0.0f) {
        const float rel = std::fabs(now - prev) / prev;
        return inclusive ? rel <= tolerance : rel < tolerance;
    }
    return now == 0.0f;
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace m44::airsim
