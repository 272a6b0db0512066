/*
 * Connects the MAT tokens to the matrix operations. A handler pops its operands, last one first,
 * turns arrays into checked views and calls the operation given as its template argument;
 * functions with a value get it pushed back as a double. The stack comments list operands in the
 * order they were pushed. MAT BASE is set here and read by later statements through FromBase.
 */
#include "matrix/matrix_handlers.h"

#include "common/word_arguments.h"
#include "core/data.h"
#include "matrix/determinant.h"
#include "matrix/element_wise.h"
#include "matrix/inverse.h"
#include "matrix/products.h"
#include "numbers/number_format.h"
#include "runtime/input_statements.h"
#include "runtime/print.h"

namespace zem {
namespace {

using namespace matrix;

Matrix PopMatrix(Cursors& cursors) {
  return GetMatrixDims(PopArray(cursors));
}

// Keeps vectors away from the determinant and rank functions, which expect a square block.
Matrix PopTwoDimensional(Cursors& cursors) {
  const Matrix a = PopMatrix(cursors);
  Require(!a.isVector, ERR_MATRIX);
  return a;
}

// a --
template <auto kOperation>
void OnOne(Cursors& cursors) {
  kOperation(PopMatrix(cursors));
}

// a b --
template <auto kOperation>
auto OnTwo(Cursors& cursors) {
  // Popped into a local first, because C++ does not fix the order in which function arguments are
  // evaluated.
  const Matrix b = PopMatrix(cursors);
  return kOperation(PopMatrix(cursors), b);
}

// a b c --
template <auto kOperation>
auto OnThree(Cursors& cursors) {
  const Matrix c = PopMatrix(cursors);
  const Matrix b = PopMatrix(cursors);
  return kOperation(PopMatrix(cursors), b, c);
}

// a x --
template <auto kOperation>
void WithScalar(Cursors& cursors) {
  const double x = cursors.PopDouble();
  kOperation(PopMatrix(cursors), x);
}

// a n --
template <auto kOperation>
void WithChoice(Cursors& cursors) {
  // Nonzero means below the diagonal for TK_MAT_TRI and columns for TK_MAT_NORM.
  const bool choice = PopWord(cursors) != 0;
  kOperation(PopMatrix(cursors), choice);
}

// Wraps OnTwo or OnThree, which pop the operands and pass on what the operation returns.
template <auto kFunction>
void PushResult(Cursors& cursors) {
  cursors.PushDouble(kFunction(cursors));
}

// a -- x
template <auto kFunction>
void OfWholeMatrix(Cursors& cursors) {
  const Matrix block = PopTwoDimensional(cursors).FromBase();
  // A block that is not square is cut to its leading square: 5 x 4 with base 1 leaves 4 x 3, of
  // which 3 x 3 is used.
  cursors.PushDouble(kFunction(block.Square(block.rows)));
}

// a row column order -- x
template <auto kFunction>
void OfBlock(Cursors& cursors) {
  const auto [row, column, order] = cursors.PopArguments<3, int16_t>();
  // The position counts from 0 and disregards MAT BASE; a negative one is taken as 0. Square cuts
  // the order to what fits, and an order of 0 or less gives an empty block.
  const Matrix block =
      PopTwoDimensional(cursors).From(std::max<int>(row, 0), std::max<int>(column, 0));
  cursors.PushDouble(kFunction(block.Square(order)));
}

Corner PopCorner(Cursors& cursors) {
  const Matrix a = PopMatrix(cursors);
  const auto [row, column] = cursors.PopArguments<2, int16_t>();
  return {a, row, column};
}

// i j a k l b rows columns --
template <auto kOperation>
void OnBlocks(Cursors& cursors) {
  // Unsigned, so a count of -1 arrives as 65535 and the edges of the matrices set the limit.
  const auto [rows, columns] = cursors.PopArguments<2, uint16_t>();
  // The source lies above the target on the stack and has to be popped first.
  const Corner source = PopCorner(cursors);
  kOperation(PopCorner(cursors), source, Extent{rows, columns});
}

// n --
void MatBase(Cursors& cursors) {
  const uint16_t base = PopWord(cursors);
  // The word is popped in either case to keep the stack in step. With a nonzero OPTION BASE,
  // position 0 is already the first element in use.
  gMatBase = gOptionBase == 0 ? base : 0;
}

// a width decimals --
void MatPrint(Cursors& cursors) {
  const int16_t decimals = PopWord(cursors);
  const int16_t width = PopWord(cursors);
  const auto printLine = [=](const Line& line) {
    for (int i = 0; i < line.count; ++i) {
      if (i > 0) PrintChar(',');
      // With 0 decimals the width has no effect.
      PrintText(decimals == 0 ? FormatDouble(line[i])
                              : FormatDoubleFixed(line[i], width, decimals));
    }
    PrintCrLf();
  };

  // ViewAsMatrix does not raise: an unsuitable array has 0 rows and prints nothing.
  const Matrix whole = ViewAsMatrix(PopArray(cursors));
  // Tested on the whole array, before MAT BASE takes its share.
  if (whole.rows < 2 || (!whole.isVector && whole.columns < 2)) return;
  const Matrix a = whole.FromBase();
  // A vector is printed on one line, although it is stored as a column.
  if (a.isVector) return printLine(a.Column(0));
  for (int row = 0; row < a.rows; ++row) printLine(a.Row(row));
}

// a --
template <double (*kRead)()>
void FillFrom(Cursors& cursors) {
  const Matrix a = PopMatrix(cursors).FromBase();
  // Values are taken row by row, and elements before MAT BASE keep what they had. If reading
  // fails, the values read so far stay.
  a.ForEach([&](int row, int column) { a(row, column) = kRead(); });
}

}  // namespace

// The wrapper decides how many operands leave the stack, so a new entry needs the one whose stack
// comment matches its token.
void InstallMatrixHandlers(HandlerTable& table) {
  table.Add({
      {TK_MAT_BASE, MatBase},
      {TK_MAT_PRINT, MatPrint},
      {TK_MAT_READ, FillFrom<ReadDataNumber>},
      {TK_MAT_INPUT, FillFrom<runtime::ReadInputNumber>},
      {TK_MAT_ONE, OnOne<SetToUnit>},
      {TK_MAT_NEG, OnOne<Negate>},
      {TK_MAT_ABS, OnOne<MakeAbsolute>},
      {TK_MAT_TRI, WithChoice<ClearTriangle>},
      {TK_MAT_NORM, WithChoice<Normalize>},
      {TK_MAT_CPY, OnBlocks<CopyBlock>},
      {TK_MAT_XCPY, OnBlocks<CopyBlockTransposed>},
      {TK_MAT_TRANS, OnTwo<Transpose>},
      {TK_MAT_ADD, OnThree<Add>},
      {TK_MAT_SUB, OnThree<Subtract>},
      {TK_MAT_ADD_SCALAR, WithScalar<AddScalar>},
      {TK_MAT_MUL_SCALAR, WithScalar<MultiplyByScalar>},
      {TK_MAT_MUL, OnThree<Multiply>},
      {TK_MAT_MUL_DOT, PushResult<OnTwo<ScalarProduct>>},
      {TK_MAT_MUL_QUADRATIC, PushResult<OnThree<QuadraticForm>>},
      {TK_MAT_DET, OfWholeMatrix<Determinant>},
      {TK_MAT_DET_RANGE, OfBlock<Determinant>},
      {TK_MAT_QDET, OfWholeMatrix<QuickDeterminant>},
      {TK_MAT_QDET_RANGE, OfBlock<QuickDeterminant>},
      {TK_MAT_RANG, OfWholeMatrix<Rank>},
      {TK_MAT_RANG_RANGE, OfBlock<Rank>},
      {TK_MAT_INV, OnTwo<Invert>},
  });
}

}  // namespace zem
