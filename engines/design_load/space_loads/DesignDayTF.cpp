// Transfer functions over a repeating design day.
#include "engines/design_load/space_loads/DesignDayTF.h"

#include <cmath>

#include "engines/space_load/SLErrors.h"
#include "platform/runtime/Error.h"

namespace m44::designload {

namespace {

// An hour has settled when it moved by 0.1 % (or by 0.005 when it is 0.001 or less).
bool Settled(float now, float old) {
    if (std::fabs(now) > 0.001f) return std::fabs((now - old) / now) <= 0.001f;
    return std::fabs(now - old) <= 0.005f;
}

}  // namespace

void PreviousHrs(int hour, std::span<int> hrs) {
    for (std::size_t i = 0; i < hrs.size(); ++i) {
        const int off = static_cast<int>(i);
        if (off > 24) Raise(errSubscript);
        const int p = hour - off;
        hrs[i] = p < 0 ? hour + 24 - off : p;
    }
}

int AirTempTFCalc(const Hours24& Q, float V0, float V1, float W1, Hours24& L) {
    L.fill(0.0f);
    int pass = 0;
    bool converged = false;
    while (!converged && pass < kMaxPasses) {
        ++pass;
        converged = true;
        for (int h = 0; h < 24; ++h) {
            const float old = L[static_cast<std::size_t>(h)];
            const auto p = static_cast<std::size_t>(h == 0 ? 23 : h - 1);
            const float v =
                spaceload::Sng(static_cast<double>(V0) * Q[static_cast<std::size_t>(h)] +
                               static_cast<double>(V1) * Q[p] - static_cast<double>(W1) * L[p]);
            L[static_cast<std::size_t>(h)] = v;
            if (!Settled(v, old)) converged = false;
        }
    }
    return pass;
}

int ConductionTFCalc(std::span<const float> b, std::span<const float> d, float c, Hours24& q,
                     const Hours24& Te, float Tr) {
    if (b.empty() || d.size() < b.size()) Raise(errSubscript);
    const std::size_t n = b.size() - 1;  // N: terms 0..N
    if (n > 24) Raise(errSubscript);
    q.fill(0.0f);
    const double cTr = static_cast<float>(static_cast<double>(c) * Tr);
    int pass = 0;
    bool converged = false;
    while (!converged && pass < kMaxPasses) {
        ++pass;
        converged = true;
        for (int h = 0; h < 24; ++h) {
            const float old = q[static_cast<std::size_t>(h)];
            double sum1 = 0.0, sum2 = 0.0;
            for (std::size_t i = 0; i <= n; ++i) {
                const int k = h - static_cast<int>(i);
                const auto p = static_cast<std::size_t>(k < 0 ? k + 24 : k);
                sum1 += static_cast<double>(b[i]) * Te[p];
                if (i >= 1) sum2 += static_cast<double>(d[i]) * q[p];
            }
            const float v = spaceload::Sng(static_cast<double>(static_cast<float>(sum1)) -
                                           static_cast<float>(sum2) - cTr);
            q[static_cast<std::size_t>(h)] = v;
            if (!Settled(v, old)) converged = false;
        }
    }
    return pass;
}

}  // namespace m44::designload
