// Conduction transfer functions of a layered wall or roof, from sol-air temperature to the
// heat gain at the inside, by the state-space method with modal reduction.
#pragma once

#include <array>
#include <span>

namespace m44::heat {

// One material layer, inch-pound units. A layer with thickness, conductivity, density and
// specific heat stores heat; a layer with only an R-value (an air space) is a pure resistance.
struct CtfLayer {
    double thicknessIn = 0.0;   // in
    double conductivity = 0.0;  // Btu/h.ft.F
    double density = 0.0;       // lb/ft3
    double specificHeat = 0.0;  // Btu/lb.F
    double rValue = 0.0;        // h.ft2.F/Btu, used when the layer stores no heat
};

inline constexpr int kMaxCtfTerms = 20;

struct CtfResult {
    // 0: coefficients generated; -3: the assembly is outside what the method handles.
    int status = -3;
    int terms = 0;                         // coefficients in use, indices 1..terms
    std::array<double, kMaxCtfTerms> b{};  // Btu/h.ft2.F; b[0] multiplies the current hour
    // d[0] = 1; the last d in use may be 0 (b then reaches an hour further back than d).
    std::array<double, kMaxCtfTerms> d{};
    double cSum = 0.0;    // sum of the c coefficients, Btu/h.ft2.F
    double uValue = 0.0;  // steady-state U of the assembly with both films, Btu/h.ft2.F
};

// Heat gain per unit area at hour t: q(t) = sum b[i] Te(t-i) - sum_{i>=1} d[i] q(t-i) - cSum Tr,
// with hourly samples joined by straight lines. Layers run from outside to inside. Reversing
// the whole assembly, films included, leaves the coefficients unchanged (reciprocity).
CtfResult GenerateCtf(std::span<const CtfLayer> layers, double insideFilmR, double outsideFilmR);

}  // namespace m44::heat
