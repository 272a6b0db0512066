/*
 * Computes determinants and ranks. Determinants up to order 3 come from closed formulas; larger
 * ones, and ranks from order 3 on, come from Gaussian elimination in a workspace, after which the
 * diagonal holds the answer. The engine chosen by gVariant does the arithmetic, so results can
 * differ in their last digits.
 */
#include "matrix/determinant.h"

#include <algorithm>

#include "matrix/closed_formulas.h"

namespace zem::matrix {
namespace {

enum class Pivoting { None, Full };

/// The elimination takes magnitudes below 2^-31 for zero.
bool IsNegligible(double x) {
  return ExponentOf(x) < -31;
}

/// Brings the first of the largest elements to the top left. Returns the number of exchanges.
int MovePivotToCorner(const Matrix& w) {
  int pivotRow = 0;
  int pivotColumn = 0;
  w.ForEach([&](int row, int column) {
    // Without the sign, the bits of two doubles compare as integers in the same order as their
    // values. The strict comparison keeps the first of equal elements.
    if (BitsOf(AbsDouble(w(row, column))) > BitsOf(AbsDouble(w(pivotRow, pivotColumn)))) {
      pivotRow = row;
      pivotColumn = column;
    }
  });
  SwapLines(w.Row(0), w.Row(pivotRow));
  SwapLines(w.Column(0), w.Column(pivotColumn));
  // A pivot in row 0 and column 2 counts as one exchange. Each real exchange flips the
  // determinant's sign.
  return (pivotRow != 0) + (pivotColumn != 0);
}

template <typename Math>
void EliminateFirstColumn(Math math, const Matrix& w) {
  // Avoids dividing by next to nothing. After full pivoting the corner is the largest element, so
  // the rest is negligible too.
  if (IsNegligible(w(0, 0))) return;
  for (int row = 1; row < w.rows; ++row) {
    // Taken before the inner loop, which overwrites w(row, 0). With rows (4, 6) and (2, 5) the
    // factor is 0.5 and the second row becomes (0, 2).
    const double factor = math.Divide(w(row, 0), w(0, 0));
    for (int column = 0; column < w.columns; ++column) {
      const double value = math.Subtract(w(row, column), math.Multiply(factor, w(0, column)));
      w(row, column) = IsNegligible(value) ? 0 : value;
    }
  }
}

/// Leaves the diagonal of the triangular form in w. Returns the number of exchanges.
int Eliminate(const Matrix& w, Pivoting pivoting) {
  int exchanges = 0;
  // The last row has nothing below it, so it needs no step.
  for (int k = 0; k + 1 < w.rows; ++k) {
    const Matrix rest = w.From(k, k);
    if (pivoting == Pivoting::Full) exchanges += MovePivotToCorner(rest);
    WithArithmetic([&](auto math) { EliminateFirstColumn(math, rest); });
  }
  return exchanges;
}

double ClosedDeterminant(const Matrix& a) {
  // Order 0 gives 1, the empty product.
  if (a.rows <= 1) return a.rows == 1 ? a(0, 0) : 1;
  return WithEngine([&]<typename Engine>(Engine) {
    using Number = Term<Engine>;
    return (a.rows == 2 ? DeterminantOfOrder2<Number>(a) : DeterminantOfOrder3<Number>(a))
        .ToDouble();
  });
}

double DeterminantWith(Pivoting pivoting, const Matrix& block) {
  // The pivoting makes no difference up to this order, so Determinant and QuickDeterminant then
  // agree.
  if (block.rows <= kLargestClosedOrder) return ClosedDeterminant(block);
  const Workspace w(block);
  // An odd number of exchanges starts the product at -1.
  double product = Eliminate(w, pivoting) % 2 == 0 ? 1 : -1;
  WithArithmetic([&](auto math) {
    for (int k = 0; k < w.rows; ++k) product = math.Multiply(product, w(k, k));
  });
  return product;
}

}  // namespace

double Determinant(const Matrix& block) {
  return DeterminantWith(Pivoting::Full, block);
}

double QuickDeterminant(const Matrix& block) {
  return DeterminantWith(Pivoting::None, block);
}

double Rank(const Matrix& block) {
  if (block.rows <= 1) return 1;
  if (block.rows == 2) return TopWord(ClosedDeterminant(block)) == 0 ? 1 : 2;

  const Workspace w(block);
  Eliminate(w, Pivoting::Full);
  int rank = 0;
  for (int k = 0; k < w.rows; ++k) {
    // The shift drops the top word with the sign, so a negative zero does not count.
    if (ExponentField(w(k, k)) != 0 || BitsOf(w(k, k)) << 16 != 0) ++rank;
  }
  // A matrix of zeros still has rank 1 here, as in the short cases above.
  return std::max(rank, 1);
}

}  // namespace zem::matrix
