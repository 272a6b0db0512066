#include "compiler/statements/bitmaps.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

// x, y, (variable$ | handle). Tells whether the bitmap is held in a string.
bool CompilePlaceAndBitmap(LineCompiler& line) {
  CompileIntegers(line, 2);
  line.AcceptCommaOrInsert();
  if (TryStringTarget(line)) return true;
  CompileIntegerExpression(line);
  return false;
}

}  // namespace

// GET x1, y1, x2, y2, (target$ | handle target)
void CompileGetBitmap(LineCompiler& line) {
  CompileIntegers(line, 4);
  line.AcceptCommaOrInsert();
  if (TryStringTarget(line)) return line.Emit(TK_GET);
  line.Emit(TK_GET_BITMAP);
  CompileResultTarget(line);
}

// PUT x, y, bitmap [, operation]
void CompilePutBitmap(LineCompiler& line) {
  if (!CompilePlaceAndBitmap(line)) {
    CompileOptionalInteger(line, TK_LIT_LONG_0);
    line.Emit(TK_PUT_BITMAP);
  } else if (line.AcceptFurtherArgument()) {
    CompileIntArgs(line, 1, TK_PUT_ROP);
  } else {
    line.Emit(TK_PUT);
  }
}

// STRETCH x, y, bitmap, width, height [, operation]
void CompileStretch(LineCompiler& line) {
  const bool isString = CompilePlaceAndBitmap(line);
  line.AcceptCommaOrInsert();
  CompileIntegers(line, 2);
  CompileOptionalInteger(line, TK_LIT_LONG_0);
  line.Emit(isString ? TK_STRETCH : TK_STRETCH_BITMAP);
}

}  // namespace zem::compiler
