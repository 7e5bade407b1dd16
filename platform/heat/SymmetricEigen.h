// Eigenvalues and eigenvectors of a small dense symmetric matrix (cyclic Jacobi rotations).
#pragma once

#include <vector>

namespace m44::heat {

// `a` is n x n, row-major, symmetric; on return `values` holds the eigenvalues in increasing
// order and `vectors` (n x n, row-major) the matching unit eigenvectors as columns.
void SymmetricEigen(std::vector<double> a, int n, std::vector<double>& values,
                    std::vector<double>& vectors);

}  // namespace m44::heat
