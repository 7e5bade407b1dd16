// State-space conduction transfer functions. Each layer that stores heat is split into thin
// slabs (lumped capacitance at slab faces); the node equations M x' = -K x + G u are
// decoupled through the eigenvectors of M^-1/2 K M^-1/2. Every mode, sampled hourly with
// inputs that vary linearly between samples, is a first-order filter. A mode that settles
// within the hour needs no pole, but it still lags a ramp by its time constant 1/lambda, so it
// keeps its exact ramp response (a current-hour and a previous-hour term) rather than its
// steady gain alone: light layers would otherwise respond too early in the hour after a change
// of slope. The other modes, at most 19, form the transfer function's common denominator.
#include "platform/heat/Ctf.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/heat/SymmetricEigen.h"

namespace m44::heat {

namespace {

constexpr double kStepHours = 1.0;
constexpr double kNegligibleRoot =
    1e-9;  // exp(-lambda*dt) below this: a mode settles within the hour
constexpr double kFoldableTerm = 1e-7;  // of U: an oldest coefficient this small may be folded
constexpr int kMaxNodes = 160;
constexpr double kSlabsPerDepth = 10.0;

struct Chain {
    std::vector<double> cap;   // Btu/ft2.F per node
    std::vector<double> cond;  // conductance between node j and j+1, Btu/h.ft2.F
    double gOut = 0.0, gIn = 0.0;
};

bool Stores(const CtfLayer& L) {
    return L.thicknessIn > 0 && L.conductivity > 0 && L.density > 0 && L.specificHeat > 0;
}

// Builds the node chain; false when the layers make no physical assembly.
bool BuildChain(std::span<const CtfLayer> layers, double rIn, double rOut, Chain& ch,
                double& rTotal) {
    if (!(rIn >= 0) || !(rOut >= 0)) return false;
    // Slab count per layer: kSlabsPerDepth slabs per hourly penetration depth sqrt(alpha * 1 h),
    // fewer when the whole assembly would exceed the node budget.
    std::vector<int> slabs(layers.size(), 0);
    double total = 0.0;
    for (size_t i = 0; i < layers.size(); ++i) {
        const CtfLayer& L = layers[i];
        if (Stores(L)) {
            const double thick = L.thicknessIn / 12.0;
            const double depth =
                std::sqrt(L.conductivity / (L.density * L.specificHeat) * kStepHours);
            slabs[i] = std::max(3, static_cast<int>(std::ceil(kSlabsPerDepth * thick / depth)));
            total += slabs[i];
        } else if (!(L.rValue >= 0) || L.thicknessIn < 0) {
            return false;
        }
    }
    if (total > kMaxNodes)
        for (int& s : slabs)
            if (s > 0) s = std::max(3, static_cast<int>(std::floor(s * kMaxNodes / total)));

    rTotal = rIn + rOut;
    double pending = rOut;  // resistance since the last node (from outside)
    bool lastIsNode = false;
    for (size_t i = 0; i < layers.size(); ++i) {
        const CtfLayer& L = layers[i];
        if (!Stores(L)) {
            pending += L.rValue;
            rTotal += L.rValue;
            if (pending > 0) lastIsNode = false;
            continue;
        }
        const double thick = L.thicknessIn / 12.0;
        const double rSlab = thick / L.conductivity / slabs[i];
        const double cSlab = L.density * L.specificHeat * thick / slabs[i];
        rTotal += rSlab * slabs[i];
        for (int s = 0; s < slabs[i]; ++s) {
            if (!lastIsNode) {  // the slab's outer face becomes a node
                if (ch.cap.empty()) {
                    if (pending <= 0) return false;  // a node fixed at the air temperature
                    ch.gOut = 1.0 / pending;
                } else {
                    if (pending <= 0) return false;
                    ch.cond.push_back(1.0 / pending);
                }
                ch.cap.push_back(0.0);
            }
            ch.cap.back() += cSlab / 2.0;
            ch.cond.push_back(1.0 / rSlab);
            ch.cap.push_back(cSlab / 2.0);
            lastIsNode = true;
            pending = 0.0;
        }
    }
    pending += rIn;
    if (!ch.cap.empty()) {
        if (pending <= 0) return false;
        ch.gIn = 1.0 / pending;
    }
    return rTotal > 0;
}

// Multiplies polynomial p (in z^-1) by (1 - phi z^-1).
void MulRoot(std::vector<double>& p, double phi) {
    p.push_back(0.0);
    for (size_t k = p.size() - 1; k >= 1; --k) p[k] -= phi * p[k - 1];
}

}  // namespace

CtfResult GenerateCtf(std::span<const CtfLayer> layers, double insideFilmR, double outsideFilmR) {
    CtfResult r;
    Chain ch;
    double rTotal = 0.0;
    if (!BuildChain(layers, insideFilmR, outsideFilmR, ch, rTotal)) return r;
    r.uValue = 1.0 / rTotal;
    const int n = static_cast<int>(ch.cap.size());
    if (n == 0) {  // no heat storage: the gain follows the temperature difference at once
        r.status = 0;
        r.terms = 1;
        r.b[0] = r.uValue;
        r.d[0] = 1.0;
        r.cSum = r.uValue;
        return r;
    }
    const auto N = static_cast<size_t>(n);
    // Symmetric form Ks = M^-1/2 K M^-1/2 of the conductance matrix.
    std::vector<double> ks(N * N, 0.0), inv(N);
    for (size_t j = 0; j < N; ++j) inv[j] = 1.0 / std::sqrt(ch.cap[j]);
    for (size_t j = 0; j < N; ++j) {
        double diag = 0.0;
        if (j == 0) diag += ch.gOut;
        if (j == N - 1) diag += ch.gIn;
        if (j > 0) diag += ch.cond[j - 1];
        if (j + 1 < N) {
            diag += ch.cond[j];
            ks[j * N + j + 1] = ks[(j + 1) * N + j] = -ch.cond[j] * inv[j] * inv[j + 1];
        }
        ks[j * N + j] = diag * inv[j] * inv[j];
    }
    std::vector<double> lambda, vec;
    SymmetricEigen(std::move(ks), n, lambda, vec);

    // Modal residues of q_in for the two inputs, and the direct terms: directTe multiplies the
    // current sample, lagTe the previous one.
    double directTe = 0.0, lagTe = 0.0, directTr = -ch.gIn;
    std::vector<double> phi, g1, g2, pTe, pTr;
    for (size_t i = 0; i < N; ++i) {
        const double lam = lambda[i];
        if (!(lam > 0)) return r;
        const double outNode = vec[(N - 1) * N + i] * inv[N - 1];
        const double inNode = vec[0 * N + i] * inv[0];
        const double resTe = ch.gIn * outNode * ch.gOut * inNode;
        const double resTr = ch.gIn * outNode * ch.gIn * outNode;
        const double ph = std::exp(-lam * kStepHours);
        if (ph < kNegligibleRoot) {
            // Settles within the hour: with phi taken as 0, the ramp-invariant filter below is
            // (1 - 1/(lambda dt))/lambda now plus 1/(lambda^2 dt) an hour ago, which keeps the
            // steady gain 1/lambda exactly. The room side enters only through its sum.
            const double lag = 1.0 / (lam * lam * kStepHours);
            directTe += resTe * (1.0 / lam - lag);
            lagTe += resTe * lag;
            directTr += resTr / lam;
            continue;
        }
        phi.push_back(ph);
        g1.push_back((1.0 - ph) / lam);
        g2.push_back((1.0 - (1.0 - ph) / (lam * kStepHours)) / lam);
        pTe.push_back(resTe);
        pTr.push_back(resTr);
    }
    const size_t K = phi.size();
    if (K + 1 > static_cast<size_t>(kMaxCtfTerms)) return r;  // too slow an assembly for 20 terms

    std::vector<double> den{1.0};
    for (double ph : phi) MulRoot(den, ph);
    den.push_back(0.0);
    std::vector<double> numTe(K + 2, 0.0), numTr(K + 1, 0.0);
    for (size_t k = 0; k <= K; ++k) {
        numTe[k] += directTe * den[k];
        numTe[k + 1] += lagTe * den[k];
        numTr[k] = directTr * den[k];
    }
    for (size_t i = 0; i < K; ++i) {
        std::vector<double> others{1.0};
        for (size_t j = 0; j < K; ++j)
            if (j != i) MulRoot(others, phi[j]);
        // Mode i: [g2 + (g1 - g2) z^-1] / (1 - phi z^-1), brought onto the common denominator.
        for (size_t k = 0; k < others.size(); ++k) {
            numTe[k] += pTe[i] * g2[i] * others[k];
            numTe[k + 1] += pTe[i] * (g1[i] - g2[i]) * others[k];
            numTr[k] += pTr[i] * g2[i] * others[k];
            numTr[k + 1] += pTr[i] * (g1[i] - g2[i]) * others[k];
        }
    }
    // The lag of the fast modes reaches one hour further back than the denominator. Where the
    // denominator already fills the 20 terms, that oldest coefficient is lagTe times the product
    // of all the kept roots, far below anything a load shows; it joins the hour before it,
    // which keeps the sum.
    size_t terms = lagTe != 0.0 ? K + 2 : K + 1;
    if (terms > static_cast<size_t>(kMaxCtfTerms)) {
        if (!(std::fabs(numTe[K + 1]) <= kFoldableTerm * r.uValue)) return r;
        numTe[K] += numTe[K + 1];
        numTe[K + 1] = 0.0;
        terms = K + 1;
    }
    double sumB = 0.0, sumD = 0.0, sumC = 0.0;
    for (size_t k = 0; k < terms; ++k) {
        r.b[k] = numTe[k];
        r.d[k] = den[k];
        sumB += numTe[k];
        sumD += den[k];
    }
    for (size_t k = 0; k <= K; ++k) sumC -= numTr[k];
    // The transfer function must keep the steady-state U of the layers.
    if (!(sumD > 0) || std::fabs(sumB / sumD - r.uValue) > 1e-3 * r.uValue ||
        std::fabs(sumC / sumD - r.uValue) > 1e-3 * r.uValue)
        return r;
    r.terms = static_cast<int>(terms);
    r.cSum = sumC;
    r.status = 0;
    return r;
}

}  // namespace m44::heat
