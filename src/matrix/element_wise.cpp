/*
 * Fills, copies and combines matrices in place through views of their elements. Sums and
 * differences go through Combine, which strips what lies before MAT BASE from its operands, while
 * the sign, scaling, transposing and normalizing operations cover the whole view. Operations that
 * read one position and write another work from a Snapshot, so that target and source may be one
 * array. Shapes are checked before the first write.
 */
#include "matrix/element_wise.h"

#include <algorithm>

#include "matrix/arithmetic.h"

namespace zem::matrix {
namespace {

// Goes column by column, unlike ForEach, so an error partway leaves the earlier columns changed.
template <typename Function>
void Transform(const Matrix& a, Function function) {
  for (int column = 0; column < a.columns; ++column) {
    for (int row = 0; row < a.rows; ++row) a(row, column) = function(a(row, column));
  }
}

template <typename Engine>
void NormalizeLine(const Line& line) {
  using Math = Arithmetic<Engine>;
  double sum = 0;
  for (int i = 0; i < line.count; ++i) sum = Math::Add(sum, Math::Multiply(line[i], line[i]));
  const double norm = Engine::SquareRoot(sum);
  // A norm with a zero top word, as a line of zeros has, leaves the line as it is instead of
  // dividing by 0.
  if (TopWord(norm) == 0) return;
  for (int i = 0; i < line.count; ++i) line[i] = Math::Divide(line[i], norm);
}

// The whole shapes must agree, after which the views start at MAT BASE: with base 1, a 3 x 3
// target keeps its row 0 and column 0. An element depends on the same position of b and c alone,
// so the target may also be an operand.
template <typename Operation>
void Combine(const Matrix& a, const Matrix& b, const Matrix& c, Operation operation) {
  Require(a.HasShapeOf(b) && a.HasShapeOf(c), ERR_MATRIX);
  const Matrix target = a.FromBase();
  const Matrix left = b.FromBase();
  const Matrix right = c.FromBase();
  WithArithmetic([&](auto math) {
    target.ForEach([&](int row, int column) {
      target(row, column) = operation(math, left(row, column), right(row, column));
    });
  });
}

/// The part of the matrix, which holds the corner's elements, that begins at the corner.
Matrix BlockAt(const Matrix& matrix, const Corner& corner) {
  // A positive position counts from 0 and is not relative to MAT BASE; one past the edge gives an
  // empty block.
  return matrix.From(corner.row > 0 ? corner.row : gMatBase,
                     corner.column > 0 ? corner.column : gMatBase);
}

}  // namespace

void SetToUnit(const Matrix& a) {
  Require(a.IsSquare(), ERR_MATRIX);
  a.ForEach([&](int row, int column) { a(row, column) = row == column ? 1 : 0; });
}

void Negate(const Matrix& a) {
  Transform(a, FlipSign);
}

void MakeAbsolute(const Matrix& a) {
  Transform(a, AbsDouble);
}

void MultiplyByScalar(const Matrix& a, double x) {
  WithArithmetic(
      [&](auto math) { Transform(a, [&](double element) { return math.Multiply(element, x); }); });
}

void Transpose(const Matrix& a, const Matrix& b) {
  Require(!a.isVector && !b.isVector, ERR_MATRIX);
  Require(a.rows == b.columns && a.columns == b.rows, ERR_MATRIX_NOT_SQUARE);
  // In place, a(0, 1) is overwritten before a(1, 0) needs its old value, hence the snapshot.
  const Snapshot source(b, a);
  a.ForEach([&](int row, int column) { a(row, column) = (*source)(column, row); });
}

void ClearTriangle(const Matrix& a, bool below) {
  Require(a.IsSquare(), ERR_MATRIX_NOT_SQUARE);
  a.ForEach([&](int row, int column) {
    if (below ? row > column : row < column) a(row, column) = 0;
  });
}

void Normalize(const Matrix& a, bool columns) {
  // Taken by rows, the elements of a vector would each be scaled to 1 or -1.
  columns = columns || a.isVector;
  WithEngine([&]<typename Engine>(Engine) {
    for (int i = 0; i < (columns ? a.columns : a.rows); ++i) {
      NormalizeLine<Engine>(columns ? a.Column(i) : a.Row(i));
    }
  });
}

void Add(const Matrix& a, const Matrix& b, const Matrix& c) {
  Combine(a, b, c, [](auto math, double x, double y) { return math.Add(x, y); });
}

void Subtract(const Matrix& a, const Matrix& b, const Matrix& c) {
  Combine(a, b, c, [](auto math, double x, double y) { return math.Subtract(x, y); });
}

void AddScalar(const Matrix& a, double x) {
  // Goes through Combine for the sake of MAT BASE; the third operand is a filler whose value is
  // ignored.
  Combine(a, a, a, [x](auto math, double element, double) { return math.Add(x, element); });
}

void CopyBlock(const Corner& target, const Corner& source, Extent extent) {
  // Compare the whole matrices here, before BlockAt moves the start: two blocks of one array can
  // begin at different addresses.
  const Snapshot snapshot(source.matrix, target.matrix);
  const Matrix from = BlockAt(*snapshot, source);
  Matrix to = BlockAt(target.matrix, target);
  // With a vector on either side the caller's column count does not matter; even 0 becomes 1.
  if (to.isVector || from.isVector) extent.columns = 1;

  to.rows = std::min({extent.rows, to.rows, from.rows});
  to.columns = std::min({extent.columns, to.columns, from.columns});
  to.ForEach([&](int row, int column) { to(row, column) = from(row, column); });
}

void CopyBlockTransposed(const Corner& target, const Corner& source, Extent extent) {
  const Snapshot snapshot(source.matrix, target.matrix);
  const Matrix from = BlockAt(*snapshot, source);
  Matrix to = BlockAt(target.matrix, target);

  // A vector is exchanged with a row of the other side, and the column count gives the length.
  if (to.isVector || from.isVector) {
    // With length 3, a vector target becomes 3 x 1 and takes three elements of a source row; a
    // vector source fills a 1 x 3 part of a target row.
    const int length = to.isVector && from.isVector ? 1 : extent.columns;
    extent = {length, length};
  }

  // The sides are crossed: the source's columns limit the target's rows.
  to.rows = std::min({extent.rows, to.rows, from.columns});
  to.columns = std::min({extent.columns, to.columns, from.rows});
  to.ForEach([&](int row, int column) { to(row, column) = from(column, row); });
}

}  // namespace zem::matrix
