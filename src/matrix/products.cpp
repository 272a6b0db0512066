/*
 * Computes matrix, vector and scalar products from dot products of rows and columns. Multiply
 * checks the shapes, takes snapshots of both factors, drops what lies before MAT BASE and picks
 * one of three loops by which operands are vectors. Dot products run on the engine in use, with a
 * separate overload for Coprocessor.
 */
#include "matrix/products.h"

#include <cmath>

#include "matrix/arithmetic.h"

namespace zem::matrix {
namespace {

template <typename Wide>
Wide SumOfProducts(const Line& a, const Line& b) {
  Wide sum;
  // The length comes from a, so b must have at least as many elements.
  for (int i = 0; i < a.count; ++i) sum = sum + Wide::Of(a[i]) * Wide::Of(b[i]);
  return sum;
}

template <typename Engine>
double DotProductIn(Engine, const Line& a, const Line& b) {
  return Engine::Narrow(SumOfProducts<typename Engine::Wide>(a, b));
}

// Tries plain doubles first and repeats the sum in WideDouble if the result is not finite or too
// near zero to rely on. This overload is no template and so wins for Coprocessor.
double DotProductIn(Coprocessor, const Line& a, const Line& b) {
  // The wide exponent of the registers makes a difference only near the ends of the range.
  constexpr double kClearOfUnderflow = 0x1p-900;
  double sum = 0;
  bool hasTerms = false;
  for (int i = 0; i < a.count; ++i) {
    sum += a[i] * b[i];
    hasTerms |= a[i] != 0 && b[i] != 0;
  }
  // Products too small for a double may still add up to one, so a zero sum is final only where
  // every product had a zero factor.
  if (std::isfinite(sum) && (std::abs(sum) > kClearOfUnderflow || !hasTerms)) return sum;
  // Also reached on overflow: 1e200 * 1e200 - 1e200 * 1e200 gives no finite double sum, though the
  // true result is 0.
  return SumOfProducts<WideDouble>(a, b).ToDouble();
}

/// The lines are of one length.
double MatDotProduct(const Line& a, const Line& b) {
  return WithEngine([&](auto engine) { return DotProductIn(engine, a, b); });
}

void RequireFit(bool condition) {
  Require(condition, ERR_MATRIX_PRODUCT);
}

// If a and c are of one kind, this is the usual rule: a 2 x 4 target needs b as 2 x 3 and c as 3 x
// 4. If they differ, b must be a vector; a vector c then means an outer product, a matrix c a
// vector times its columns.
void CheckShapes(const Matrix& a, const Matrix& b, const Matrix& c) {
  if (a.isVector == c.isVector) {
    RequireFit(a.isVector || !b.isVector);
    RequireFit(c.columns == a.columns && c.rows == b.columns && a.rows == b.rows);
    return;
  }
  Require(b.isVector, ERR_MATRIX_NOT_SQUARE);
  if (c.isVector) {
    RequireFit(c.rows == a.columns && a.rows == b.rows);
  } else {
    RequireFit(c.rows == b.rows && c.columns == a.rows);
  }
}

void MultiplyRowsByColumns(const Matrix& a, const Matrix& b, const Matrix& c) {
  a.ForEach(
      [&](int row, int column) { a(row, column) = MatDotProduct(b.Row(row), c.Column(column)); });
}

void MultiplyVectorByColumns(const Matrix& a, const Matrix& b, const Matrix& c) {
  for (int i = 0; i < a.rows; ++i) a(i, 0) = MatDotProduct(b.Column(0), c.Column(i));
}

void FormOuterProduct(const Matrix& a, const Matrix& b, const Matrix& c) {
  WithArithmetic([&](auto math) {
    a.ForEach(
        [&](int row, int column) { a(row, column) = math.Multiply(b(row, 0), c(column, 0)); });
  });
}

}  // namespace

void Multiply(const Matrix& a, const Matrix& b, const Matrix& c) {
  CheckShapes(a, b, c);
  // Both factors need one, since the target may be either. The views below point into these
  // copies, which must outlive the loops.
  const Snapshot first(b, a);
  const Snapshot second(c, a);
  Matrix left = *first;
  const Matrix right = (*second).FromBase();

  if (a.isVector == c.isVector) {
    left.isVector = false;  // Its one column is subject to MAT BASE like any other.
    MultiplyRowsByColumns(a.FromBase(), left.FromBase(), right);
  } else if (a.isVector) {
    MultiplyVectorByColumns(a.FromBase(), left.FromBase(), right);
  } else {
    FormOuterProduct(a.FromBase(), left.FromBase(), right);
  }
}

double ScalarProduct(const Matrix& a, const Matrix& b) {
  RequireFit(a.isVector && a.HasShapeOf(b));
  return MatDotProduct(a.FromBase().Column(0), b.FromBase().Column(0));
}

double QuadraticForm(const Matrix& a, const Matrix& b, const Matrix& c) {
  RequireFit(a.isVector && !b.isVector && c.isVector && c.rows == b.columns && b.rows == a.rows);
  const Matrix left = a.FromBase();
  // Has as many rows as left, because b and a agree in rows and lose the same number to MAT BASE.
  const Workspace product(left.rows, 1);
  // Forms b x c first, each element narrowed to a double before the second sum.
  MultiplyRowsByColumns(product, b.FromBase(), c.FromBase());
  return MatDotProduct(left.Column(0), product.Column(0));
}

}  // namespace zem::matrix
