#pragma once

// Determinants of the orders 2 and 3. The order of their operations shows in the last digit.

#include "matrix/arithmetic.h"
#include "matrix/matrix.h"

namespace zem::matrix {

inline constexpr int kLargestClosedOrder = 3;

/// Of the elements in two rows and two columns.
template <typename Number>
Number Minor(const Matrix& a, int top, int bottom, int left, int right) {
  return Number::Of(a(top, left)) * Number::Of(a(bottom, right)) +
         -(Number::Of(a(bottom, left)) * Number::Of(a(top, right)));
}

template <typename Number>
Number DeterminantOfOrder2(const Matrix& a) {
  return Minor<Number>(a, 0, 1, 0, 1);
}

/// By the rule of Sarrus.
template <typename Number>
Number DeterminantOfOrder3(const Matrix& a) {
  const auto product = [](double x, double y, double z) {
    return Number::Of(x) * (Number::Of(y) * Number::Of(z));
  };
  const Number falling = product(a(0, 0), a(1, 1), a(2, 2)) + product(a(0, 1), a(1, 2), a(2, 0)) +
                         product(a(0, 2), a(1, 0), a(2, 1));
  const Number rising = product(a(2, 0), a(1, 1), a(0, 2)) + product(a(1, 2), a(2, 1), a(0, 0)) +
                        product(a(2, 2), a(1, 0), a(0, 1));
  return falling + -rising;
}

}  // namespace zem::matrix
