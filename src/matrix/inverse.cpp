/*
 * Inverts the square from MAT BASE on. Orders up to kLargestClosedOrder use determinants and
 * minors and write straight to the target. For larger ones b is first copied over a, and Inversion
 * then works in place: it picks a pivot, records it, exchanges, and at the end sorts the rows and
 * columns by the recorded marks.
 */
#include "matrix/inverse.h"

#include <array>
#include <vector>

#include "matrix/closed_formulas.h"

namespace zem::matrix {
namespace {

// The closed forms read all of b before they write to a.

template <typename Number>
void InvertOrder2(const Matrix& a, const Matrix& b) {
  // For b with rows 4 7 and 2 6 the determinant is 10, and a gets the rows 0.6 -0.7 and -0.2 0.4.
  const Number scale = Number::Of(1) / DeterminantOfOrder2<Number>(b);
  const auto [b00, b01, b10, b11] = std::array{b(0, 0), b(0, 1), b(1, 0), b(1, 1)};
  a(0, 0) = (scale * Number::Of(b11)).ToDouble();
  a(1, 1) = (scale * Number::Of(b00)).ToDouble();
  a(0, 1) = (-scale * Number::Of(b01)).ToDouble();
  a(1, 0) = (-scale * Number::Of(b10)).ToDouble();
}

template <typename Number>
void InvertOrder3(const Matrix& a, const Matrix& b) {
  constexpr int kOthers[3][2] = {{1, 2}, {0, 2}, {0, 1}};
  const Number determinant = DeterminantOfOrder3<Number>(b);
  Number minors[3][3];
  a.ForEach([&](int row, int column) {
    // Row and column trade places, since an element of the inverse at (row, column) comes from the
    // cofactor at (column, row).
    minors[row][column] =
        Minor<Number>(b, kOthers[column][0], kOthers[column][1], kOthers[row][0], kOthers[row][1]);
  });
  // Needs a second pass: writing during the first would spoil the minors still to come when a and
  // b are one array.
  a.ForEach([&](int row, int column) {
    const double element = (minors[row][column] / determinant).ToDouble();
    a(row, column) = (row + column) % 2 == 0 ? element : FlipSign(element);
  });
}

/// Gauss-Jordan exchange steps with full pivoting, in place.
class Inversion {
 public:
  explicit Inversion(const Matrix& a)
      : a_(a), rowMarks_(a.rows, kFree), columnMarks_(a.rows, kFree) {}

  // The marks are set before the next search, which skips used rows and columns. After the last
  // step they are full permutations, as UndoPermutation requires.
  void Run() {
    for (int step = 0; step < a_.rows; ++step) {
      const Position pivot = FindPivot();
      rowMarks_[pivot.row] = pivot.column;
      columnMarks_[pivot.column] = pivot.row;
      WithArithmetic([&](auto math) { Exchange(math, pivot); });
    }
    UndoPermutation(rowMarks_, &Matrix::Row);
    UndoPermutation(columnMarks_, &Matrix::Column);
  }

 private:
  static constexpr int kFree = -1;

  struct Position {
    int row;
    int column;
  };

  Position FindPivot() const {
    double best = 0;
    Position position{};
    a_.ForEach([&](int row, int column) {
      if (rowMarks_[row] != kFree || columnMarks_[column] != kFree) return;
      // The bit patterns of non-negative doubles sort like their values. On a tie the first
      // element found stays.
      if (BitsOf(AbsDouble(a_(row, column))) <= BitsOf(AbsDouble(best))) return;
      best = a_(row, column);
      position = {row, column};
    });
    // By now the target holds the copy of b and the steps done so far, so a singular matrix leaves
    // it altered.
    Require(TopWord(best) != 0, ERR_SINGULAR_MATRIX);
    return position;
  }

  template <typename Math>
  void Exchange(Math math, Position at) const {
    const Line pivotRow = a_.Row(at.row);
    // A copy, because the division of the pivot row below overwrites this element.
    const double pivot = pivotRow[at.column];
    for (int i = 0; i < a_.rows; ++i) {
      if (i == at.row) continue;
      const Line row = a_.Row(i);
      // Taken before the loop changes row[at.column]. The other rows need the pivot row undivided,
      // so that row comes last.
      const double factor = math.Divide(row[at.column], pivot);
      for (int j = 0; j < row.count; ++j) {
        row[j] = math.Subtract(row[j], math.Multiply(pivotRow[j], factor));
      }
      row[at.column] = FlipSign(factor);
    }
    for (int j = 0; j < pivotRow.count; ++j) pivotRow[j] = math.Divide(pivotRow[j], pivot);
    pivotRow[at.column] = math.Divide(1, pivot);
  }

  // Follows the cycles: marks 2 0 1 become 1 0 2, then 0 1 2, with one swap of lines for each
  // change. A mark still at kFree would index outside the vector.
  void UndoPermutation(std::vector<int>& marks, Line (Matrix::*line)(int) const) const {
    for (int i = 0; i < a_.rows; ++i) {
      while (marks[i] != i) {
        const int place = marks[i];
        std::swap(marks[i], marks[place]);
        SwapLines((a_.*line)(i), (a_.*line)(place));
      }
    }
  }

  Matrix a_;
  std::vector<int> rowMarks_;     ///< the column of the row's pivot, once it has had one
  std::vector<int> columnMarks_;  ///< and the other way round
};

}  // namespace

void Invert(const Matrix& a, const Matrix& b) {
  Require(a.IsSquare() && a.HasShapeOf(b), ERR_MATRIX);
  const Matrix target = a.FromBase();
  const Matrix source = b.FromBase();
  if (target.rows > kLargestClosedOrder) {
    // Copies the whole of b, so elements before MAT BASE change too; the closed forms leave those
    // of a alone.
    a.ForEach([&](int row, int column) { a(row, column) = b(row, column); });
    Inversion(target).Run();
    return;
  }
  WithEngine([&]<typename Engine>(Engine) {
    if (target.rows == 1) target(0, 0) = Arithmetic<Engine>::Divide(1, source(0, 0));
    if (target.rows == 2) InvertOrder2<Term<Engine>>(target, source);
    if (target.rows == 3) InvertOrder3<Term<Engine>>(target, source);
  });
}

}  // namespace zem::matrix
