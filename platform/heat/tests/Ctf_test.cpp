// Transfer-function coefficients of layered assemblies: steady-state U, the hourly response
// to a step against an independent finite-difference solution and the exact solution, the
// periodic response, and the limits of the method.
#include "platform/heat/Ctf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace m44::heat {
namespace {

// Material properties (inch-pound) of the ASHRAE Handbook of Fundamentals tables.
CtfLayer Mass(double in, double k, double rho, double cp) { return {in, k, rho, cp, 0.0}; }
CtfLayer Resistance(double r) { return {0.0, 0.0, 0.0, 0.0, r}; }
const CtfLayer kFaceBrick4 = Mass(4.0, 0.77, 125.0, 0.22);
const CtfLayer kConcreteHW8 = Mass(8.0, 1.0, 140.0, 0.20);
const CtfLayer kConcreteHW12 = Mass(12.0, 1.0, 140.0, 0.20);
const CtfLayer kConcreteLW4 = Mass(4.0, 0.22, 40.0, 0.20);
const CtfLayer kInsulation2 = Mass(2.0, 0.025, 2.0, 0.20);
const CtfLayer kBatt35 = Mass(3.5, 0.025, 0.6, 0.17);
const CtfLayer kGypsum = Mass(0.5, 0.093, 50.0, 0.26);
const CtfLayer kPlywood = Mass(0.5, 0.067, 34.0, 0.29);
const CtfLayer kRoofing = Mass(0.375, 0.094, 70.0, 0.35);
const CtfLayer kAirSpace =
    Resistance(0.91);  // 3/4 in. vertical air space, ASHRAE table of air-space resistances

// ASHRAE transfer-function tables assume these films: inside 1/1.46, outside 1/3.0.
constexpr double kRin = 0.685, kRout = 0.333;

struct Assembly {
    const char* name;
    std::vector<CtfLayer> layers;  // outside to inside
};

const std::vector<Assembly>& Assemblies() {
    static const std::vector<Assembly> all = {
        {"brick, insulation, 8 in. concrete", {kFaceBrick4, kInsulation2, kConcreteHW8}},
        {"frame wall", {kPlywood, kBatt35, kGypsum}},
        {"12 in. concrete", {kConcreteHW12}},
        {"lightweight concrete, air space, gypsum", {kConcreteLW4, kAirSpace, kGypsum}},
        {"roof: roofing, insulation, 4 in. lightweight deck",
         {kRoofing, kInsulation2, kConcreteLW4}},
        {"brick veneer over frame", {kFaceBrick4, kAirSpace, kPlywood, kBatt35, kGypsum}},
    };
    return all;
}

double SeriesU(const std::vector<CtfLayer>& layers) {
    double r = kRin + kRout;
    for (const auto& L : layers)
        r += L.conductivity > 0 ? L.thicknessIn / 12.0 / L.conductivity : L.rValue;
    return 1.0 / r;
}

// Independent solution: finite volumes (temperatures at cell centres, 40 cells per massive
// layer), Crank-Nicolson in time with 30 s steps. Returns the inside-surface heat gain
// (Btu/h.ft2) at whole hours 0..hours for an outside temperature that rises linearly from
// 0 to 1 over the hour before 0 and then stays at 1; room at 0.
std::vector<double> FiniteDifferenceStep(const std::vector<CtfLayer>& layers, int hours) {
    std::vector<double> cap, rLeft;  // per cell: capacity, resistance to the previous cell centre
    double pendingR = kRout;
    for (const auto& L : layers) {
        if (!(L.conductivity > 0 && L.density > 0)) {
            pendingR += L.rValue;
            continue;
        }
        const int cells = 40;
        const double dx = L.thicknessIn / 12.0 / cells;
        for (int c = 0; c < cells; ++c) {
            cap.push_back(L.density * L.specificHeat * dx);
            rLeft.push_back(pendingR + dx / (2.0 * L.conductivity));
            pendingR = dx / (2.0 * L.conductivity);
        }
    }
    const double rLast = pendingR + kRin;
    const size_t n = cap.size();
    std::vector<double> T(n, 0.0), gL(n), gR(n);
    for (size_t i = 0; i < n; ++i) gL[i] = 1.0 / rLeft[i];
    for (size_t i = 0; i + 1 < n; ++i) gR[i] = gL[i + 1];
    gR[n - 1] = 1.0 / rLast;
    const double dt = 30.0 / 3600.0;  // h
    const int stepsPerHour = 120;
    auto te = [](double t) { return t <= -1.0 ? 0.0 : t >= 0.0 ? 1.0 : t + 1.0; };
    std::vector<double> out;
    std::vector<double> a(n), b(n), c(n), rhs(n);
    double t = -1.0;
    for (int step = 0; step <= (hours + 1) * stepsPerHour; ++step) {
        if (step % stepsPerHour == 0 && t > -0.5) out.push_back(gR[n - 1] * T[n - 1]);
        if (step == (hours + 1) * stepsPerHour) break;
        const double t0 = te(t), t1 = te(t + dt);
        for (size_t i = 0; i < n; ++i) {
            const double left = i == 0 ? 0.0 : T[i - 1];
            const double right = i + 1 < n ? T[i + 1] : 0.0;
            const double flux =
                gL[i] * (left - T[i]) + gR[i] * (right - T[i]) + (i == 0 ? gL[0] * t0 : 0.0);
            const double k = cap[i] / dt;
            a[i] = i == 0 ? 0.0 : -0.5 * gL[i];
            c[i] = i + 1 < n ? -0.5 * gR[i] : 0.0;
            b[i] = k + 0.5 * (gL[i] + gR[i]);
            rhs[i] = k * T[i] + 0.5 * flux + (i == 0 ? 0.5 * gL[0] * t1 : 0.0);
        }
        for (size_t i = 1; i < n; ++i) {  // Thomas algorithm
            const double m = a[i] / b[i - 1];
            b[i] -= m * c[i - 1];
            rhs[i] -= m * rhs[i - 1];
        }
        T[n - 1] = rhs[n - 1] / b[n - 1];
        for (size_t i = n - 1; i-- > 0;) T[i] = (rhs[i] - c[i] * T[i + 1]) / b[i];
        t += dt;
    }
    return out;
}

std::vector<double> CtfStep(const CtfResult& r, int hours) {
    std::vector<double> q;
    for (int k = 0; k <= hours; ++k) {
        double v = 0.0;
        for (int i = 0; i < r.terms; ++i) {
            const double teSample = k - i >= 0 ? 1.0 : 0.0;
            v += r.b[static_cast<size_t>(i)] * teSample;
            if (i >= 1 && k - i >= 0)
                v -= r.d[static_cast<size_t>(i)] * q[static_cast<size_t>(k - i)];
        }
        q.push_back(v);
    }
    return q;
}

TEST(Ctf, CoefficientsKeepTheSeriesUValue) {
    for (const Assembly& a : Assemblies()) {
        SCOPED_TRACE(a.name);
        const CtfResult r = GenerateCtf(a.layers, kRin, kRout);
        ASSERT_EQ(r.status, 0);
        ASSERT_GE(r.terms, 2);
        ASSERT_LE(r.terms, kMaxCtfTerms);
        const double u = SeriesU(a.layers);
        double sb = 0, sd = 0;
        for (int i = 0; i < r.terms; ++i) {
            sb += r.b[static_cast<size_t>(i)];
            sd += r.d[static_cast<size_t>(i)];
        }
        EXPECT_DOUBLE_EQ(r.d[0], 1.0);
        EXPECT_NEAR(sb / sd, u, 0.005 * u);
        EXPECT_NEAR(r.cSum / sd, u, 0.005 * u);
        EXPECT_NEAR(r.uValue, u, 1e-9);
    }
}

TEST(Ctf, StepResponseMatchesFiniteDifferences) {
    // 1 % of U: the finite-difference grid and the lumped nodes of the generator both carry
    // discretisation errors of a few tenths of a percent.
    const int hours = 72;
    for (const Assembly& a : Assemblies()) {
        SCOPED_TRACE(a.name);
        const CtfResult r = GenerateCtf(a.layers, kRin, kRout);
        ASSERT_EQ(r.status, 0);
        const auto ctf = CtfStep(r, hours);
        const auto fd = FiniteDifferenceStep(a.layers, hours);
        ASSERT_EQ(fd.size(), ctf.size());
        for (int k = 0; k <= hours; ++k)
            EXPECT_NEAR(ctf[static_cast<size_t>(k)], fd[static_cast<size_t>(k)], 0.01 * r.uValue)
                << "hour " << k;
    }
}

TEST(Ctf, ReversedAssemblyHasTheSameCoefficients) {
    for (const Assembly& a : Assemblies()) {
        SCOPED_TRACE(a.name);
        std::vector<CtfLayer> reversed(a.layers.rbegin(), a.layers.rend());
        const CtfResult f = GenerateCtf(a.layers, kRin, kRout);
        const CtfResult b = GenerateCtf(reversed, kRout, kRin);  // films swap ends too
        ASSERT_EQ(f.terms, b.terms);
        for (int i = 0; i < f.terms; ++i) {
            EXPECT_NEAR(f.b[static_cast<size_t>(i)], b.b[static_cast<size_t>(i)], 1e-6 * f.uValue);
            EXPECT_NEAR(f.d[static_cast<size_t>(i)], b.d[static_cast<size_t>(i)], 1e-6);
        }
    }
}

TEST(Ctf, MasslessAssemblyRespondsAtOnce) {
    const std::vector<CtfLayer> glassLike = {Resistance(0.5), Resistance(1.2)};
    const CtfResult r = GenerateCtf(glassLike, kRin, kRout);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.terms, 1);
    EXPECT_NEAR(r.b[0], 1.0 / (0.5 + 1.2 + kRin + kRout), 1e-12);
    EXPECT_NEAR(r.cSum, r.b[0], 1e-12);
}

TEST(Ctf, AssembliesOutsideTheMethodAreRefused) {
    struct Case {
        const char* what;
        std::vector<CtfLayer> layers;
        double rin, rout;
    };
    const Case cases[] = {
        {"no resistance at all", {}, 0.0, 0.0},
        {"negative resistance", {Resistance(-1.0)}, kRin, kRout},
        {"massive layer without a film outside", {kConcreteHW8}, kRin, 0.0},
        {"ten feet of concrete: too slow for twenty terms",
         {Mass(120.0, 1.0, 140.0, 0.2)},
         kRin,
         kRout},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenerateCtf(c.layers, c.rin, c.rout).status, -3) << c.what;
}

using cd = std::complex<double>;

// Exact transfer function of the layered slab from the transmission matrices of the layers
// (Carslaw and Jaeger; the matrix method of the ASHRAE admittance and decrement factors):
// q_in = T_out / B at complex frequency s (1/h), B the upper-right element of the product of
// the film, layer and film matrices. At s = i w it is the periodic heat flux at the inside per
// unit outside temperature amplitude.
cd TransferAt(const std::vector<CtfLayer>& layers, cd s) {
    using M = std::array<cd, 4>;  // a b; c d
    auto mul = [](const M& x, const M& y) {
        return M{x[0] * y[0] + x[1] * y[2], x[0] * y[1] + x[1] * y[3], x[2] * y[0] + x[3] * y[2],
                 x[2] * y[1] + x[3] * y[3]};
    };
    auto resistance = [](double r) { return M{1.0, r, 0.0, 1.0}; };
    M m = resistance(kRout);
    for (const CtfLayer& L : layers) {
        if (!(L.conductivity > 0 && L.density > 0)) {
            m = mul(m, resistance(L.rValue));
            continue;
        }
        const double alpha = L.conductivity / (L.density * L.specificHeat);
        const cd g = std::sqrt(s / alpha);
        const double len = L.thicknessIn / 12.0;
        m = mul(m, M{std::cosh(g * len), std::sinh(g * len) / (L.conductivity * g),
                     L.conductivity * g * std::sinh(g * len), std::cosh(g * len)});
    }
    m = mul(m, resistance(kRin));
    return 1.0 / m[1];
}

TEST(Ctf, PeriodicResponseMatchesTheExactSolution) {
    // Hourly samples joined by straight lines pass a harmonic of frequency w with the factor
    // sinc^2(w / 2) and no phase shift. The straight lines also carry its images at w + 2 pi k
    // (per hour), which the hourly sampling of the gain folds back onto w; a light layer passes
    // enough of them to matter. The rest of the difference is the generator's discretisation.
    // Checked for the daily harmonic and the next two, within 1 % of U.
    for (const Assembly& a : Assemblies()) {
        SCOPED_TRACE(a.name);
        const CtfResult r = GenerateCtf(a.layers, kRin, kRout);
        ASSERT_EQ(r.status, 0);
        for (double period : {24.0, 12.0, 8.0}) {
            const double w = 2.0 * std::numbers::pi / period;
            const cd zinv = std::exp(cd(0.0, -w));
            cd num = 0.0, den = 0.0, zk = 1.0;
            for (int k = 0; k < r.terms; ++k) {
                num += r.b[static_cast<size_t>(k)] * zk;
                den += r.d[static_cast<size_t>(k)] * zk;
                zk *= zinv;
            }
            cd expected = 0.0;
            for (int k = -500; k <= 500; ++k) {
                const double wk = w + 2.0 * std::numbers::pi * k;
                const double hold = std::pow(std::sin(wk / 2.0) / (wk / 2.0), 2);
                expected += TransferAt(a.layers, cd(0.0, wk)) * hold;
            }
            EXPECT_NEAR(std::abs(num / den - expected), 0.0, 0.01 * r.uValue)
                << "period " << period;
        }
    }
}

// Exact response to the ramp of FiniteDifferenceStep (0 to 1 over the hour before 0, then
// held), at whole hours 0..hours: R(t + 1) - R(t), R the response to a unit ramp from 0,
// the inverse Laplace transform of TransferAt(s) / s^2 by the fixed Talbot contour (Abate and
// Valko), accurate to about 1e-8 of U here with 32 nodes.
std::vector<double> ExactStep(const std::vector<CtfLayer>& layers, int hours) {
    auto ramp = [&](double t) {
        if (t <= 0.0) return 0.0;
        const int m = 32;
        const double r = 2.0 * m / (5.0 * t);
        double sum = 0.5 * std::exp(r * t) * std::real(TransferAt(layers, cd(r, 0.0))) / (r * r);
        for (int k = 1; k < m; ++k) {
            const double th = k * std::numbers::pi / m;
            const double cot = std::cos(th) / std::sin(th);
            const cd sk = r * th * cd(cot, 1.0);
            const double sigma = th + (th * cot - 1.0) * cot;
            sum +=
                std::real(std::exp(t * sk) * TransferAt(layers, sk) / (sk * sk) * cd(1.0, sigma));
        }
        return r / m * sum;
    };
    std::vector<double> q;
    for (int k = 0; k <= hours; ++k) q.push_back(ramp(k + 1.0) - ramp(k));
    return q;
}

TEST(Ctf, LightAssembliesFollowTheExactStepFromTheFirstHour) {
    // Light layers have modes that settle within minutes; they still lag a ramp by their time
    // constant, which the first hours after a change of slope must show. Both references, the
    // exact solution and the fine finite differences, must agree with the coefficients within
    // 0.5 % of U at every hour; the two references agree with each other far closer.
    const CtfLayer gypsum58 = Mass(0.625, 0.093, 50.0, 0.26);
    const CtfLayer steelSiding = Mass(0.024, 26.2, 489.0, 0.12);  // 24 gauge
    // R-13 batt between 3.5 in. steel studs at 16 in. on centre: effective R 6.0 across the
    // studs (ASHRAE/IES 90.1 table of steel-framed wall assemblies).
    const CtfLayer steelStudCavity = Resistance(6.0);
    const Assembly light[] = {
        {"5/8 in. gypsum board between films", {gypsum58}},
        {"light steel-frame wall", {steelSiding, steelStudCavity, gypsum58}},
    };
    const int hours = 48;
    for (const Assembly& a : light) {
        SCOPED_TRACE(a.name);
        const CtfResult r = GenerateCtf(a.layers, kRin, kRout);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.uValue, SeriesU(a.layers), 1e-12);
        const auto ctf = CtfStep(r, hours);
        const auto exact = ExactStep(a.layers, hours);
        const auto fd = FiniteDifferenceStep(a.layers, hours);
        ASSERT_EQ(exact.size(), ctf.size());
        ASSERT_EQ(fd.size(), ctf.size());
        for (size_t k = 0; k < ctf.size(); ++k) {
            EXPECT_NEAR(ctf[k], exact[k], 0.005 * r.uValue) << "hour " << k;
            EXPECT_NEAR(ctf[k], fd[k], 0.005 * r.uValue) << "hour " << k;
            EXPECT_NEAR(fd[k], exact[k], 0.0002 * r.uValue) << "hour " << k;
        }
        EXPECT_NEAR(ctf[static_cast<size_t>(hours)], r.uValue, 1e-6 * r.uValue);
    }
}

TEST(Ctf, TheFastModesLagFitsWithinTwentyTerms) {
    // The denominator of this assembly fills all twenty terms; the fast modes' lag must not
    // push it out of the method, and its U stays that of the layers.
    const std::vector<CtfLayer> layers = {kFaceBrick4, kInsulation2, Mass(24.0, 1.0, 140.0, 0.20)};
    const CtfResult r = GenerateCtf(layers, kRin, kRout);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.terms, kMaxCtfTerms);
    double sb = 0, sd = 0;
    for (int i = 0; i < r.terms; ++i) {
        sb += r.b[static_cast<size_t>(i)];
        sd += r.d[static_cast<size_t>(i)];
    }
    EXPECT_NEAR(sb / sd, SeriesU(layers), 1e-4 * SeriesU(layers));
}

}  // namespace
}  // namespace m44::heat
