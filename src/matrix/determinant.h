#pragma once

// Determinant and rank of a square block, which may be empty.

#include "matrix/matrix.h"

namespace zem::matrix {

double Determinant(const Matrix& block);

/// Without a search for pivots: a zero that turns up on the diagonal makes the result 0.
double QuickDeterminant(const Matrix& block);

/// Never less than 1.
double Rank(const Matrix& block);

}  // namespace zem::matrix
