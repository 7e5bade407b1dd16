// The symmetric eigenvalue solver against matrices whose eigen-decomposition is known in
// closed form.
#include "platform/heat/SymmetricEigen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace m44::heat {
namespace {

TEST(SymmetricEigen, SecondDifferenceMatrixHasItsClosedFormSpectrum) {
    // tridiag(-1, 2, -1) of order n: eigenvalues 2 - 2 cos(k pi / (n + 1)), k = 1..n, with the
    // eigenvectors sin(j k pi / (n + 1)); the conduction matrix of a uniform slab has this form.
    for (int n : {1, 2, 7, 40}) {
        SCOPED_TRACE(n);
        const auto N = static_cast<size_t>(n);
        std::vector<double> a(N * N, 0.0);
        for (size_t j = 0; j < N; ++j) {
            a[j * N + j] = 2.0;
            if (j + 1 < N) a[j * N + j + 1] = a[(j + 1) * N + j] = -1.0;
        }
        std::vector<double> values, vectors;
        SymmetricEigen(a, n, values, vectors);
        ASSERT_EQ(values.size(), N);
        ASSERT_EQ(vectors.size(), N * N);
        for (int k = 1; k <= n; ++k) {
            const double theta = k * std::numbers::pi / (n + 1);
            const auto col = static_cast<size_t>(k - 1);  // increasing order
            EXPECT_NEAR(values[col], 2.0 - 2.0 * std::cos(theta), 1e-12);
            // Unit eigenvector up to its sign.
            double norm = 0.0, dot = 0.0;
            for (size_t j = 0; j < N; ++j) {
                const double s = std::sin(static_cast<double>(j + 1) * theta);
                norm += s * s;
                dot += s * vectors[j * N + col];
            }
            EXPECT_NEAR(std::fabs(dot) / std::sqrt(norm), 1.0, 1e-12);
        }
    }
}

TEST(SymmetricEigen, ReconstructsADenseMatrix) {
    // A = V diag(values) V^T for a full matrix with a repeated eigenvalue (the 3 x 3 all-ones
    // matrix plus the identity: eigenvalues 1, 1, 4).
    const std::vector<double> a = {2, 1, 1, 1, 2, 1, 1, 1, 2};
    std::vector<double> values, vectors;
    SymmetricEigen(a, 3, values, vectors);
    EXPECT_NEAR(values[0], 1.0, 1e-12);
    EXPECT_NEAR(values[1], 1.0, 1e-12);
    EXPECT_NEAR(values[2], 4.0, 1e-12);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            double v = 0.0, vtv = 0.0;
            for (size_t k = 0; k < 3; ++k) {
                v += vectors[i * 3 + k] * values[k] * vectors[j * 3 + k];
                vtv += vectors[k * 3 + i] * vectors[k * 3 + j];
            }
            EXPECT_NEAR(v, a[i * 3 + j], 1e-12);
            EXPECT_NEAR(vtv, i == j ? 1.0 : 0.0, 1e-12);
        }
}

}  // namespace
}  // namespace m44::heat
