// Cyclic Jacobi method: exact to rounding for the small conduction matrices of an assembly.
#include "platform/heat/SymmetricEigen.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace m44::heat {

void SymmetricEigen(std::vector<double> a, int n, std::vector<double>& values,
                    std::vector<double>& vectors) {
    const auto N = static_cast<size_t>(n);
    std::vector<double> v(N * N, 0.0);
    for (size_t i = 0; i < N; ++i) v[i * N + i] = 1.0;
    auto A = [&](size_t i, size_t j) -> double& { return a[i * N + j]; };
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0, diag = 0.0;
        for (size_t i = 0; i < N; ++i) {
            diag += A(i, i) * A(i, i);
            for (size_t j = i + 1; j < N; ++j) off += A(i, j) * A(i, j);
        }
        if (off <= 1e-30 * diag) break;
        for (size_t p = 0; p < N; ++p) {
            for (size_t q = p + 1; q < N; ++q) {
                const double apq = A(p, q);
                if (std::fabs(apq) < 1e-300) continue;
                const double theta = (A(q, q) - A(p, p)) / (2.0 * apq);
                const double t =
                    (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (size_t k = 0; k < N; ++k) {  // columns p and q
                    const double akp = A(k, p), akq = A(k, q);
                    A(k, p) = c * akp - s * akq;
                    A(k, q) = s * akp + c * akq;
                }
                for (size_t k = 0; k < N; ++k) {  // rows p and q
                    const double apk = A(p, k), aqk = A(q, k);
                    A(p, k) = c * apk - s * aqk;
                    A(q, k) = s * apk + c * aqk;
                }
                for (size_t k = 0; k < N; ++k) {
                    const double vkp = v[k * N + p], vkq = v[k * N + q];
                    v[k * N + p] = c * vkp - s * vkq;
                    v[k * N + q] = s * vkp + c * vkq;
                }
            }
        }
    }
    std::vector<size_t> order(N);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return A(x, x) < A(y, y); });
    values.assign(N, 0.0);
    vectors.assign(N * N, 0.0);
    for (size_t c = 0; c < N; ++c) {
        values[c] = A(order[c], order[c]);
        for (size_t r = 0; r < N; ++r) vectors[r * N + c] = v[r * N + order[c]];
    }
}

}  // namespace m44::heat
