// The plant's bracketed root search against roots known in closed form: rising functions of
// every curvature the plant meets (straight, convex, concave, a steep knee like a tower's
// capacity near its limit) with the root swept across the bracket.
#include "engines/plant_building/RootSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace m44::calc {
namespace {

struct Shape {
    std::string name;
    // g rises through 0 at x = 0; the case's function is g(x - root).
    std::function<double(double)> g;
};

std::vector<Shape> Shapes() {
    return {
        {"straight", [](double u) { return 3.0 * u; }},
        {"cubic", [](double u) { return u * u * u + 0.01 * u; }},
        {"convex exponential", [](double u) { return std::exp(4.0 * u) - 1.0; }},
        {"concave", [](double u) { return 1.0 - std::exp(-6.0 * u); }},
        {"steep knee", [](double u) { return std::exp(20.0 * u) - 1.0; }},
    };
}

TEST(IllinoisRoot, FindsEveryRootAcrossTheBracketInFewSteps) {
    const double lo = 0.2, hi = 1.0;
    for (const Shape& s : Shapes()) {
        for (int k = 1; k < 20; ++k) {
            const double root = lo + (hi - lo) * k / 20.0;
            int calls = 0;
            auto f = [&](double x) {
                ++calls;
                return s.g(x - root);
            };
            const double fTol = 1e-12;
            const double x = IllinoisRoot(f, {lo, f(lo), hi, f(hi)}, 1e-14, fTol, 60);
            SCOPED_TRACE(s.name + " root " + std::to_string(root));
            // Within the residual asked for, converted to x by the slope at the root.
            EXPECT_NEAR(x, root, 1e-9);
            EXPECT_LE(std::fabs(s.g(x - root)), fTol);
            // The Illinois halving keeps a curved function from pinning one end: plain
            // regula falsi takes hundreds of steps on the knee.
            EXPECT_LE(calls - 2, 30);
        }
    }
}

TEST(IllinoisRoot, StopsOnTheCoveringEndWhenTheBracketIsNarrow) {
    // A residual never met (tolerance 0 on a function with no exact root in doubles near
    // there) ends on the bracket width: the answer is the upper end, where f >= 0.
    for (const Shape& s : Shapes()) {
        for (int k = 1; k < 10; ++k) {
            const double root = 0.2 + 0.08 * k + 1e-7 / 3.0;
            auto f = [&](double x) { return s.g(x - root); };
            const double x = IllinoisRoot(f, {0.2, f(0.2), 1.0, f(1.0)}, 1e-4, 0.0, 40);
            SCOPED_TRACE(s.name + " root " + std::to_string(root));
            EXPECT_GE(f(x), 0.0);
            EXPECT_LE(x - root, 1e-4 + 1e-12);
        }
    }
}

TEST(IllinoisRoot, AnEmptyOrSettledBracketCostsNoStep) {
    int calls = 0;
    auto f = [&](double x) {
        ++calls;
        return x - 0.5;
    };
    // Already narrower than asked: the covering end, no call.
    EXPECT_EQ(IllinoisRoot(f, {0.49995, -5e-5, 0.50004, 4e-5}, 1e-4, 0.0, 40), 0.50004);
    EXPECT_EQ(calls, 0);
    // No steps allowed: the covering end.
    EXPECT_EQ(IllinoisRoot(f, {0.0, -0.5, 1.0, 0.5}, 1e-9, 0.0, 0), 1.0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace m44::calc
