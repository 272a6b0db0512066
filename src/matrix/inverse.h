#pragma once

#include "matrix/matrix.h"

namespace zem::matrix {

/// a = the inverse of b, from MAT BASE on. The two may be one array.
void Invert(const Matrix& a, const Matrix& b);

}  // namespace zem::matrix
