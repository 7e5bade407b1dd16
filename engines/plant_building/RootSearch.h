// The root of a rising function bracketed by two points, for the plant's searches (the
// tower fan's speed for a load, the condenser water a tower at full speed can reach).
#pragma once

#include <cmath>

namespace m44::calc {

struct RootBracket {
    double lo, flo;  // f(lo) < 0
    double hi, fhi;  // f(hi) >= 0
};

// Regula falsi with the Illinois change: when the same end is kept twice running, the
// value at the other end is halved, so a curved function cannot pin one end while the
// other creeps (plain regula falsi can take hundreds of steps there). A step that lands on
// or outside the bracket (rounding) bisects it instead. Ends at a point whose value is
// within `fTol` of 0 (that point is returned), or after `maxSteps` steps or when the bracket
// is narrower than `xTol`: then the upper end, the side where f >= 0 (a tower speed that
// covers the load, a water temperature the tower can reach). `f` is called once a step.
template <class F>
double IllinoisRoot(F&& f, RootBracket b, double xTol, double fTol, int maxSteps) {
    int side = 0;
    for (int i = 0; i < maxSteps && b.hi - b.lo > xTol; ++i) {
        double x = (b.lo * b.fhi - b.hi * b.flo) / (b.fhi - b.flo);
        if (!(x > b.lo && x < b.hi)) x = 0.5 * (b.lo + b.hi);
        const double fx = f(x);
        if (std::fabs(fx) <= fTol) return x;
        if (fx < 0.0) {
            b.lo = x, b.flo = fx;
            if (side == -1) b.fhi *= 0.5;
            side = -1;
        } else {
            b.hi = x, b.fhi = fx;
            if (side == 1) b.flo *= 0.5;
            side = 1;
        }
    }
    return b.hi;
}

}  // namespace m44::calc
