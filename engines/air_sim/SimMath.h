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

// Whether a coil of sensible load `sens` and total load `tot` (Btu/h) takes water out of its
// air.
inline bool CoilDries(float sens, float tot) { return tot - sens > 1.0f; }

// The humidity of an hour's air loop is a fixed point: each pass maps the return humidity it
// started from (w) to the one the zones' moisture balance gives back (g). While the coils keep
// their state the map is affine, so a secant step through two passes lands on the fixed point,
// where plain repetition closes in only by the share of outdoor air each pass: with the
// dampers at their leakage that share is a percent, and twenty passes stopped on a change of
// 1e-3 left most of the hour's latent gain in no stream.
//
// Bracketed, the estimate keeps the passes that gave back more and less than they started
// from, between which the fixed point lies (each pass gives back less than it is given more),
// and takes the false position between them (halving a side that stays put), so that a map
// with a kink, a zone unit's coil that turns wet between the passes, still closes in: the
// plain secant across the kink jumped back and forth, and twenty passes ended far from the
// humidity the zone's moisture balance holds.
class HumidityFixedPoint {
  public:
    HumidityFixedPoint() = default;
    explicit HumidityFixedPoint(bool bracketed) : m_bracketed(bracketed) {}
    // Solved: the pass gave back the humidity it started from, to float precision (or to
    // `tolerance`, relative, where a caller asks for less; the design asks for 1e-6).
    static bool Solved(float w, float g, float tolerance = 2e-6f) {
        return std::fabs(g - w) <= std::fmin(2e-6f, tolerance) * std::fmax(std::fabs(w), 1e-4f);
    }
    // The estimate for the next pass after the pass that mapped w to g.
    float Next(float w, float g) {
        if (m_bracketed) {
            const float r = g - w;
            if (r > 0.0f && (!m_haveLo || w > m_lo)) {
                if (m_side > 0) m_rHi *= 0.5f;
                m_lo = w;
                m_rLo = r;
                m_haveLo = true;
                m_side = 1;
            } else if (r < 0.0f && (!m_haveHi || w < m_hi)) {
                if (m_side < 0) m_rLo *= 0.5f;
                m_hi = w;
                m_rHi = r;
                m_haveHi = true;
                m_side = -1;
            }
            if (m_haveLo && m_haveHi) {
                const float next = (m_lo * m_rHi - m_hi * m_rLo) / (m_rHi - m_rLo);
                return std::isfinite(next) && next > m_lo && next < m_hi ? next
                                                                         : 0.5f * (m_lo + m_hi);
            }
        }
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
    bool m_bracketed = false, m_haveLo = false, m_haveHi = false;
    int m_side = 0;  // the side the last pass moved: +1 the lower bound, -1 the upper
    float m_lo = 0.0f, m_rLo = 0.0f, m_hi = 0.0f, m_rHi = 0.0f;  // bounds and what each gave back
};

}  // namespace m44::airsim
