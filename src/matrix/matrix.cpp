/*
 * Makes views of arrays, narrows them, and provides temporary copies. From and Square only shift
 * the start and shrink the counts, keeping the stride, so writes through the result reach the
 * original elements. A Workspace owns its block of memory; a Snapshot creates one when source and
 * target start at the same address.
 */
#include "matrix/matrix.h"

#include <algorithm>

#include "common/far_blocks.h"

namespace zem::matrix {
namespace {

// An empty matrix still gets room for one element, so there is a block to free later.
double* AllocElements(int count) {
  const Selector block =
      AllocGlobalParagraphsChecked(ParagraphsFor(std::max(count, 1) * sizeof(double)));
  return reinterpret_cast<double*>(FarBytes(MakeFar(block)));
}

}  // namespace

// There is no lower limit, so callers must pass 0 or more. From(1, 1) on a 4 x 4 view starts at
// element 5 and is 3 x 3.
Matrix Matrix::From(int row, int column) const {
  row = std::min(row, rows);
  column = isVector ? 0 : std::min(column, columns);
  return {data + row + stride * column, rows - row, columns - column, stride, isVector};
}

Matrix Matrix::Square(int order) const {
  order = std::clamp(order, 0, std::min(rows, columns));
  return {data, order, order, stride};
}

Matrix ViewAsMatrix(const ArrayView& array) {
  double* const data = array.Elements<double>().data();
  const int dimensions = array.Type() == ArrayElementType::Float ? array.Dimensions() : 0;
  if (dimensions != 1 && dimensions != 2) return {data, 0, 0, 0};
  const auto rows = static_cast<int>(array.CountOf(0));
  // The stride is the row count: elements lie column by column.
  return {data, rows, dimensions == 1 ? 1 : static_cast<int>(array.CountOf(1)), rows,
          dimensions == 1};
}

Matrix GetMatrixDims(const ArrayView& array) {
  const Matrix matrix = ViewAsMatrix(array);
  const bool inOneSegment = !array.IsChunked() && array.Bytes().size() <= kSegmentBytes;
  Require(matrix.rows > 0 && matrix.columns > 0 && inOneSegment, ERR_MATRIX);
  return matrix;
}

void SwapLines(const Line& a, const Line& b) {
  for (int i = 0; i < a.count; ++i) std::swap(a[i], b[i]);
}

Workspace::Workspace(int rowCount, int columnCount)
    : Matrix{AllocElements(rowCount * columnCount), rowCount, columnCount, rowCount} {}

Workspace::Workspace(const Matrix& source) : Workspace(source.rows, source.columns) {
  // The delegated constructor leaves the flag false.
  isVector = source.isVector;
  ForEach([&](int row, int column) { (*this)(row, column) = source(row, column); });
}

Workspace::~Workspace() {
  // The selector is recovered from data, which must therefore keep its first value.
  FreeGlobalBlock(SelectorOf(FarAddressOf(data)));
}

Snapshot::Snapshot(const Matrix& source, const Matrix& target) : source_(source) {
  if (source.data == target.data) copy_.emplace(source);
}

}  // namespace zem::matrix
