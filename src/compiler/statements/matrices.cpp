#include "compiler/statements/matrices.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

constexpr ClassSet kMatrices = SetOf(FloatArray);

Variable TryMatrix(LineCompiler& line) {
  return TryWholeArray(line, kMatrices);
}

// x =
Variable ScanScalarResult(LineCompiler& line) {
  const auto start = line.Here();
  const Variable result = ScanVariable(line, SetOf(Float));
  if (result && line.AcceptAssignOp()) return result;
  line.Restore(start);
  return {};
}

// a() | a(row, column)
bool TrySubMatrix(LineCompiler& line) {
  const Variable matrix = ScanVariable(line, kMatrices);
  if (!matrix) return false;
  if (line.AcceptChar(')')) {
    line.Emit(TK_LIT_LONG_0, TK_LIT_LONG_0);
  } else {
    CompileIntegers(line, 2);
    line.ExpectCloseParen();
  }
  EmitWholeArray(line, matrix);
  return true;
}

// = b() operator c()
void CompileTwoOperands(LineCompiler& line, char symbol) {
  line.ExpectAssignOp();
  ExpectWholeArray(line, kMatrices);
  line.AcceptCharOrInsert(symbol);
  ExpectWholeArray(line, kMatrices);
}

// The forms. Each starts behind its keyword, and gives false if the statement is not its own.

// [#channel,] a() [, width, decimals]
bool Print(LineCompiler& line, TokenId token) {
  CompileChannelPrefix(line);
  if (!TryMatrix(line)) return false;
  if (line.AcceptComma()) {
    CompileIntArgs(line, 2, token);
  } else {
    line.Emit(TK_LIT_LONG_0, TK_LIT_LONG_0, token);
  }
  return true;
}

// a()
bool OneMatrix(LineCompiler& line, TokenId token) {
  if (!TryMatrix(line)) return false;
  line.Emit(token);
  return true;
}

// a()
bool Clear(LineCompiler& line, TokenId token) {
  if (!OneMatrix(line, TK_LIT_DOUBLE)) return false;
  line.EmitDouble(0);
  line.Emit(token);
  return true;
}

// a() = number
bool Set(LineCompiler& line, TokenId token) {
  if (!TryMatrix(line)) return false;
  line.ExpectAssignOp();
  CompileStatement(line, {kNumber}, token);
  return true;
}

// #channel, a()
bool Input(LineCompiler& line, TokenId token) {
  CompileChannelIntArgs(line, 1, TK_SELECT_CHANNEL);
  line.AcceptCommaOrInsert();
  return OneMatrix(line, token);
}

// a(), integer
bool MatrixAndInteger(LineCompiler& line, TokenId token) {
  if (!TryMatrix(line)) return false;
  line.AcceptCommaOrInsert();
  CompileIntArgs(line, 1, token);
  return true;
}

// a([i, j]) = b([k, l]) [, rows, columns]
bool Copy(LineCompiler& line, TokenId token) {
  if (!TrySubMatrix(line)) return false;
  line.ExpectAssignOp();
  if (!TrySubMatrix(line)) return false;
  if (line.AcceptFurtherArgument()) {
    CompileIntArgs(line, 2, token);
  } else {
    line.Emit(TK_LIT_LONG_M1, TK_LIT_LONG_M1, token);
  }
  return true;
}

// x = a() | x = a(i, j), size
template <TokenId kOfSubMatrix>
bool ScalarResult(LineCompiler& line, TokenId token) {
  const Variable result = ScanScalarResult(line);
  const Variable matrix = result ? ScanVariable(line, kMatrices) : Variable{};
  if (!matrix) return false;
  EmitWholeArray(line, matrix);
  if (line.AcceptChar(')')) {
    line.Emit(token);
  } else {
    CompileIntegers(line, 2);
    line.ExpectCloseParen();
    line.AcceptCommaOrInsert();
    CompileIntArgs(line, 1, kOfSubMatrix);
  }
  EmitScalar(line, TK_VAR_FLOAT_STORE, result.name);
  return true;
}

// a() * b() [* c()], after x =
bool ScalarProduct(LineCompiler& line, const Variable& result) {
  if (!TryMatrix(line)) return false;
  line.ExpectChar('*');
  if (!TryMatrix(line)) return false;
  const bool isQuadratic = line.AcceptChar('*');
  if (isQuadratic && !TryMatrix(line)) return false;
  line.Emit(isQuadratic ? TK_MAT_MUL_QUADRATIC : TK_MAT_MUL_DOT);
  EmitScalar(line, TK_VAR_FLOAT_STORE, result.name);
  return true;
}

// x = a() * b() [* c()] | a(), number | a() = b() * c()
bool Multiply(LineCompiler& line, TokenId token) {
  if (const Variable result = ScanScalarResult(line)) return ScalarProduct(line, result);
  if (!TryMatrix(line)) return false;
  if (line.AcceptComma()) {
    CompileStatement(line, {kNumber}, TK_MAT_MUL_SCALAR);
  } else {
    CompileTwoOperands(line, '*');
    line.Emit(token);
  }
  return true;
}

// a() = b() + c() | a(), b() | a(), number
bool AddOrSubtract(LineCompiler& line, TokenId token) {
  const Variable target = TryMatrix(line);
  if (!target) return false;
  if (!line.AcceptComma()) {
    CompileTwoOperands(line, token == TK_MAT_ADD ? '+' : '-');
    line.Emit(token);
  } else if (const Variable other = ScanVariable(line, kMatrices)) {
    line.ExpectCloseParen();
    EmitWholeArray(line, target);
    EmitWholeArray(line, other);
    line.Emit(token);
  } else {
    CompileNumericExpression(line);
    if (token == TK_MAT_SUB) line.Emit(TK_NEG_DOUBLE);
    line.Emit(TK_MAT_ADD_SCALAR);
  }
  return true;
}

// 0 | 1
bool Base(LineCompiler& line, TokenId token) {
  return CompileBaseDigit(line, token) == ParseResult::Compiled;
}

// a() = b(). TRANS may leave out b, which is then a.
bool FromMatrix(LineCompiler& line, TokenId token) {
  const Variable target = TryMatrix(line);
  if (!target) return false;
  if (token == TK_MAT_TRANS && line.AtEnd()) {
    EmitWholeArray(line, target);
    line.Emit(token);
    return true;
  }
  line.ExpectAssignOp();
  return OneMatrix(line, token);
}

enum Match { kInFull, kAbbreviable };

struct MatForm {
  std::string_view keyword;
  Match match;
  bool (*compile)(LineCompiler&, TokenId);
  TokenId token;
};

/// Tried in this order until one fits, so an abbreviation belongs to the first that it can.
constexpr MatForm kMatForms[] = {
    {"PRINT", kAbbreviable, Print, TK_MAT_PRINT},
    {"CLR", kAbbreviable, Clear, TK_ARRAYFILL},
    {"SET", kAbbreviable, Set, TK_ARRAYFILL},
    {"ONE", kInFull, OneMatrix, TK_MAT_ONE},
    {"NEG", kInFull, OneMatrix, TK_MAT_NEG},
    {"READ", kInFull, OneMatrix, TK_MAT_READ},
    {"INPUT", kInFull, Input, TK_MAT_INPUT},
    {"ABS", kInFull, OneMatrix, TK_MAT_ABS},
    {"TRI", kInFull, MatrixAndInteger, TK_MAT_TRI},
    {"CPY", kAbbreviable, Copy, TK_MAT_CPY},
    {"XCPY", kAbbreviable, Copy, TK_MAT_XCPY},
    {"NORM", kInFull, MatrixAndInteger, TK_MAT_NORM},
    {"DET", kInFull, ScalarResult<TK_MAT_DET_RANGE>, TK_MAT_DET},
    {"QDET", kInFull, ScalarResult<TK_MAT_QDET_RANGE>, TK_MAT_QDET},
    {"RANG", kInFull, ScalarResult<TK_MAT_RANG_RANGE>, TK_MAT_RANG},
    {"RANK", kInFull, ScalarResult<TK_MAT_RANG_RANGE>, TK_MAT_RANG},
    {"MUL", kAbbreviable, Multiply, TK_MAT_MUL},
    {"SUB", kAbbreviable, AddOrSubtract, TK_MAT_SUB},
    {"ADD", kAbbreviable, AddOrSubtract, TK_MAT_ADD},
    {"BASE", kInFull, Base, TK_MAT_BASE},
    {"TRANS", kAbbreviable, FromMatrix, TK_MAT_TRANS},
    {"INV", kAbbreviable, FromMatrix, TK_MAT_INV},
};

bool AcceptFormKeyword(LineCompiler& line, const MatForm& form) {
  if (form.token == TK_MAT_PRINT && line.Next() == '?') {
    line.Skip();
    line.Write(form.keyword);
    return true;
  }
  return form.match == kInFull ? line.AcceptKeyword(form.keyword)
                               : line.AcceptKeywordTail(form.keyword);
}

}  // namespace

// MAT keyword operands
ParseResult CompileMatStatement(LineCompiler& line) {
  const auto start = line.Here();
  for (const MatForm& form : kMatForms) {
    if (AcceptFormKeyword(line, form) && form.compile(line, form.token)) {
      return ParseResult::Compiled;
    }
    line.Restore(start);
  }
  return ParseResult::NotThisStatement;
}

}  // namespace zem::compiler
