#pragma once

// The products of MAT MUL. They leave out what lies before MAT BASE, and round each sum only once.

#include "matrix/matrix.h"

namespace zem::matrix {

/// a = b x c. The shapes say which product is meant. The target may be one of the factors.
void Multiply(const Matrix& a, const Matrix& b, const Matrix& c);

double ScalarProduct(const Matrix& a, const Matrix& b);

/// a' x b x c, for two vectors and a matrix between them.
double QuadraticForm(const Matrix& a, const Matrix& b, const Matrix& c);

}  // namespace zem::matrix
