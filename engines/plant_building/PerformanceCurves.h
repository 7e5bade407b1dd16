// Published performance curves of packaged equipment, each as its source gives it.
#pragma once

namespace m44::calc {

// A biquadratic in x and y: a + b x + c x^2 + d y + e y^2 + f x y.
struct Biquadratic {
    double a, b, c, d, e, f;
    double operator()(double x, double y) const {
        return a + b * x + c * x * x + d * y + e * y * y + f * x * y;
    }
};

// A cubic in x: a + b x + c x^2 + d x^3.
struct Cubic {
    double a, b, c, d;
    double operator()(double x) const { return a + x * (b + x * (c + x * d)); }
};

// Single-speed air-cooled DX cooling, in entering wet bulb and outdoor dry bulb (both deg C):
// the DOE-2 packaged-system curves as the EnergyPlus Engineering Reference and its
// Coil:Cooling:DX:SingleSpeed example publish them, of the biquadratic form the ASHRAE
// Handbook--Fundamentals (energy estimating and modeling methods) describes. Both equal 1
// at the AHRI 210/240 rating point (67 F = 19.44 C entering wet bulb, 95 F = 35 C outdoors).
inline constexpr Biquadratic kDXCoolCapFT{0.942587793,  0.009543347, 0.000683770,
                                          -0.011042676, 0.000005249, -0.000009720};
inline constexpr Biquadratic kDXCoolEIRFT{0.342414409, 0.034885008, -0.000623700,
                                          0.004977216, 0.000437951, -0.000728028};

// Air-source heat pump heating, in outdoor dry bulb (deg C): the same sources' heating
// curves, equal to 1 at the AHRI 210/240 high-temperature rating point (47 F = 8.33 C).
inline constexpr Cubic kHPHeatCapFT{0.758746, 0.027626, 0.000148716, 0.0000034992};
inline constexpr Cubic kHPHeatEIRFT{1.19248, -0.0300438, 0.00103745, -0.000023328};

// Cycling loss of a single-speed unit: part-load factor PLF = 1 - Cd (1 - PLR), with the
// default degradation coefficient of AHRI 210/240 for units not tested for cycling.
inline constexpr double kDefaultCd = 0.25;
inline double PartLoadFactor(double plr, double cd = kDefaultCd) { return 1.0 - cd * (1.0 - plr); }

inline double CelsiusOf(double f) { return (f - 32.0) / 1.8; }

}  // namespace m44::calc
