// Transfer functions over a repeating design day.
#include "engines/design_load/space_loads/DesignDayTF.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engines/space_load/SLErrors.h"
#include "platform/runtime/Error.h"

namespace m44::designload {

namespace {

// An hour has settled when it moved by 0.1 % (or by 0.005 when it is 0.001 or less). A pass
// with one hour unsettled is followed by another whatever the rest did, so the rest of that
// pass is not asked.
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
    // The gains' part of each hour is the same in every pass: summed once, in the order the
    // whole expression takes it.
    std::array<double, 24> gains{};
    for (std::size_t h = 0; h < 24; ++h)
        gains[h] =
            static_cast<double>(V0) * Q[h] + static_cast<double>(V1) * Q[h == 0 ? 23 : h - 1];
    int pass = 0;
    bool converged = false;
    while (!converged && pass < kMaxPasses) {
        ++pass;
        converged = true;
        // The hour before: the day's last hour of the pass before for the first hour, then
        // the hour just worked out, carried along rather than looked up again.
        float before = L[23];
        for (std::size_t h = 0; h < 24; ++h) {
            const float old = L[h];
            const float v = spaceload::Sng(gains[h] - static_cast<double>(W1) * before);
            L[h] = v;
            before = v;
            if (converged && !Settled(v, old)) converged = false;
        }
    }
    return pass;
}

void RoomTFMemo::Solve(const Hours24& Q, float V0, float V1, float W1, Hours24& L) {
    // Gains given in the array the answer goes to are cleared with it before they are read:
    // that answer is not the one their bits ask for.
    if (&Q == &L) {
        AirTempTFCalc(Q, V0, V1, W1, L);
        return;
    }
    std::array<float, 27> key;
    std::copy(Q.begin(), Q.end(), key.begin());
    key[24] = V0;
    key[25] = V1;
    key[26] = W1;
    // Bits, not values: -0 and +0, or two NaNs, are not taken for one another.
    for (std::size_t i = 0; i < count_; ++i) {
        if (std::memcmp(kept_[i].key.data(), key.data(), sizeof key) == 0) {
            L = kept_[i].L;
            ++reused_;
            return;
        }
    }
    AirTempTFCalc(Q, V0, V1, W1, L);
    Kept& k = kept_[next_];
    k.key = key;
    k.L = L;
    next_ = (next_ + 1) % kKept;
    if (count_ < kKept) ++count_;
}

int ConductionTFCalc(std::span<const float> b, std::span<const float> d, float c, Hours24& q,
                     const Hours24& Te, float Tr) {
    if (b.empty() || d.size() < b.size()) Raise(errSubscript);
    const std::size_t n = b.size() - 1;  // N: terms 0..N
    if (n > 24) Raise(errSubscript);
    q.fill(0.0f);
    const double cTr = static_cast<float>(static_cast<double>(c) * Tr);
    // The outdoor side's sum of each hour does not depend on the heat flows being iterated:
    // taken once (as a Single, as every pass took it) instead of in every pass.
    std::array<float, 24> outdoor{};
    for (std::size_t h = 0; h < 24; ++h) {
        double sum1 = 0.0;
        // In order: this day's hours up to this one, then those that wrap round.
        const std::size_t today = std::min(n, h);
        std::size_t i = 0;
        for (; i <= today; ++i) sum1 += static_cast<double>(b[i]) * Te[h - i];
        for (; i <= n; ++i) sum1 += static_cast<double>(b[i]) * Te[h + 24 - i];
        outdoor[h] = static_cast<float>(sum1);
    }
    int pass = 0;
    bool converged = false;
    while (!converged && pass < kMaxPasses) {
        ++pass;
        converged = true;
        for (std::size_t h = 0; h < 24; ++h) {
            const float old = q[h];
            double sum2 = 0.0;
            // The terms in order, this day's earlier hours first, then those that wrap round
            // to the day's end: two plain runs instead of a wrap test for every term.
            const std::size_t today = std::min(n, h);
            std::size_t i = 1;
            // Unrolled: the loop's own steps cost as much as its terms (the sum's order is
            // the same).
#pragma GCC unroll 4
            for (; i <= today; ++i) sum2 += static_cast<double>(d[i]) * q[h - i];
            for (; i <= n; ++i) sum2 += static_cast<double>(d[i]) * q[h + 24 - i];
            const float v =
                spaceload::Sng(static_cast<double>(outdoor[h]) - static_cast<float>(sum2) - cTr);
            q[h] = v;
            if (converged && !Settled(v, old)) converged = false;
        }
    }
    return pass;
}

}  // namespace m44::designload
