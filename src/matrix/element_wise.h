#pragma once

// The MAT statements that fill, copy and combine matrices element by element. The target comes
// first. An error in the middle leaves the elements before it changed.

#include "matrix/matrix.h"

namespace zem::matrix {

// These take no notice of MAT BASE.

void SetToUnit(const Matrix& a);
void Negate(const Matrix& a);
void MakeAbsolute(const Matrix& a);
void MultiplyByScalar(const Matrix& a, double x);
void Transpose(const Matrix& a, const Matrix& b);

/// Clears the elements below the diagonal, or those above it.
void ClearTriangle(const Matrix& a, bool below);

/// Brings each column, or each row, to the length 1. A vector is one column either way.
void Normalize(const Matrix& a, bool columns);

// These leave out what lies before MAT BASE.

void Add(const Matrix& a, const Matrix& b, const Matrix& c);
void Subtract(const Matrix& a, const Matrix& b, const Matrix& c);
void AddScalar(const Matrix& a, double x);

/// Where a block begins. A position of 0 or less stands for MAT BASE.
struct Corner {
  Matrix matrix;
  int row;
  int column;
};

/// The most that is copied; less if the block meets an edge of either matrix.
struct Extent {
  int rows;
  int columns;
};

void CopyBlock(const Corner& target, const Corner& source, Extent extent);
void CopyBlockTransposed(const Corner& target, const Corner& source, Extent extent);

}  // namespace zem::matrix
