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

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The humidity of an hour's air loop is a fixed point: each pass maps the return humidity it
// started from (w) to the one the zones' moisture balance gives back (g). While the coils keep
// their state the map is affine, so a secant step through two passes lands on the fixed point,
// where plain repetition closes in only by the share of outdoor air each pass: with the
// dampers at their leakage that share is a percent, and twenty passes stopped on a change of
// 1e-3 left most of the hour's latent gain in no stream.
class HumidityFixedPoint {
  public:
    // Solved: the pass gave back the humidity it started from, to float precision (or to
    // `tolerance`, relative, where a caller asks for less; the design asks for 1e-6).
    static bool Solved(float w, float g, float tolerance = 2e-6f) {
        return std::fabs(g - w) <= std::fmin(2e-6f, tolerance) * std::fmax(std::fabs(w), 1e-4f);
    }
    // The estimate for the next pass after the pass that mapped w to g.
    float Next(float w, float g) {
        float next = g;
        if (m_have && w != m_w) {
            const float slope = (g - m_g) / (w - m_w);
            if (std::isfinite(slope) && slope < 0.999f) next = w + (g - w) / (1.0f - slope);
        }
        m_have = true;
        m_w = w;
        m_g = g;
        return Clamp(next, 0.0f, 0.1f);
    }

  private:
    bool m_have = false;
    float m_w = 0.0f, m_g = 0.0f;
};

}  // namespace m44::airsim
