#pragma once

// A double array seen as a vector or a matrix. Positions count from 0, whatever OPTION BASE says.

#include <optional>

#include "common/error.h"
#include "strings/array.h"

namespace zem {

/// MAT BASE: the first position that most operations take into account. It outlasts the run.
inline constinit uint16_t gMatBase = 1;

namespace matrix {

/// Evenly spaced elements: a row, a column or a part of one.
struct Line {
  double* first;
  int stride;
  int count;

  double& operator[](int i) const { return first[i * stride]; }
};

/// A view of elements in far memory. A vector has one column.
struct Matrix {
  double* data;
  int rows;
  int columns;
  int stride;  ///< from one column to the next
  bool isVector = false;

  double& operator()(int row, int column) const { return data[row + stride * column]; }
  Line Row(int row) const { return {data + row, stride, columns}; }
  Line Column(int column) const { return {data + stride * column, 1, rows}; }

  bool IsSquare() const { return !isVector && rows == columns; }
  bool HasShapeOf(const Matrix& other) const {
    return isVector == other.isVector && rows == other.rows && columns == other.columns;
  }

  /// What lies from a position on, which may be nothing. A vector ignores the column.
  Matrix From(int row, int column) const;
  Matrix FromBase() const { return From(gMatBase, gMatBase); }

  /// The leading square of at most that order.
  Matrix Square(int order) const;

  /// Calls the function with each row and column, row by row.
  template <typename Function>
  void ForEach(Function function) const {
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) function(row, column);
    }
  }
};

/// Any array of doubles with one or two dimensions; no rows for another array.
Matrix ViewAsMatrix(const ArrayView& array);

/// Raises ERR_MATRIX for another array, and for one of 64 KB or more.
Matrix GetMatrixDims(const ArrayView& array);

inline void Require(bool condition, ErrorCode otherwise) {
  if (!condition) RaiseError(otherwise);
}

void SwapLines(const Line& a, const Line& b);

/// A temporary matrix. Raises ERR_EXEC_FORMAT if there is no room.
class Workspace : public Matrix {
 public:
  /// All zeros.
  Workspace(int rowCount, int columnCount);

  /// A copy.
  explicit Workspace(const Matrix& source);

  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
  ~Workspace();
};

/// The elements that a source had before the target was written to: a copy if the two are one
/// array.
class Snapshot {
 public:
  Snapshot(const Matrix& source, const Matrix& target);

  const Matrix& operator*() const { return copy_ ? *copy_ : source_; }

 private:
  Matrix source_;
  std::optional<Workspace> copy_;
};

}  // namespace matrix
}  // namespace zem
