/*
 * Compiles SELECT and CASE. SELECT emits its string or integer expression and then a jump token.
 * CASE puts its items between TK_CASE and TK_CASE_BODY and separates them with TK_CASE_NEXT_ITEM,
 * while CASE ELSE is a single jump token. Item values are limited to constants, integer variables
 * and literals.
 */
#include "compiler/statements/select_case.h"

#include "compiler/integer_literals.h"
#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"
#include "compiler/windows_names.h"

namespace zem::compiler {
namespace {

/// Up to four characters and the closing quote. The first character is the lowest byte.
uint32_t ScanPackedCharacters(LineCompiler& line) {
  uint32_t packed = 0;
  // A doubled quote counts as one character and does not end the text. A fifth character is a
  // syntax error. For example, AB gives 0x41 + 0x42 * 256 = 0x4241.
  for (int count = 0; line.Peek() != '"' || line.Peek(1) == '"'; ++count) {
    if (line.Peek() == '\0' || count == sizeof packed) {
      line.SyntaxError();
      break;
    }
    packed |= uint32_t{static_cast<uint8_t>(line.Peek())} << 8 * count;
    line.Copy(line.Peek() == '"' ? 2 : 1);
  }
  line.Copy();
  return packed;
}

uint32_t ScanUnsignedInteger(LineCompiler& line) {
  if (line.AcceptChar('&')) return ScanAmpersandLiteral(line);
  if (line.AcceptChar('$')) return ScanHexLiteral(line);
  if (line.AcceptChar('%')) return ScanBinaryLiteral(line);
  return ScanDecimalLong(line);
}

// constant | integer variable | "text" | [-] integer. These are never executed: SELECT reads them.
void CompileCaseValue(LineCompiler& line) {
  line.SkipBlanks();
  // Constants are looked up before variables, so a known constant name wins over a variable of the
  // same name.
  if (const auto constant = LookupWindowsConstant(line)) {
    EmitIntegerOperand(line, *constant);
    line.Emit(TK_CVT_LONG);
  } else if (const Variable variable = ScanVariable(line, kIntegers)) {
    EmitScalar(line, ScalarTokensOf(variable.type).push, variable.name);
  } else if (line.AcceptChar('"')) {
    line.EmitLongLiteral(static_cast<int32_t>(ScanPackedCharacters(line)));
  } else {
    const bool isNegative = line.AcceptChar('-');
    const uint32_t magnitude = ScanUnsignedInteger(line);
    // The sign is applied in unsigned arithmetic, where it cannot overflow: -2147483648 has the
    // magnitude 0x80000000, and 0 minus that is the same bit pattern.
    line.EmitLongLiteral(static_cast<int32_t>(isNegative ? 0 - magnitude : magnitude));
  }
}

// value | value TO value | TO value | value TO
void CompileCaseItem(LineCompiler& line) {
  if (line.AcceptKeyword("TO")) {
    line.Emit(TK_CASE_TO);
    return CompileCaseValue(line);
  }
  CompileCaseValue(line);
  if (!line.AcceptKeyword("TO")) return;
  line.Emit(TK_CASE_TO);
  // Nothing behind TO, or a comma, leaves the range open upwards, as in CASE 5 TO.
  if (!line.AtEnd() && line.Peek() != ',') CompileCaseValue(line);
}

}  // namespace

// SELECT string | SELECT integer
void CompileSelect(LineCompiler& line) {
  // The string is tried first, since a failed attempt restores the line for the integer
  // expression.
  if (TryStringExpression(line)) {
    line.Emit(TK_SELECT_STR);
  } else {
    CompileIntegerExpression(line);
  }
  line.EmitJump(TK_SELECT);
}

// CASE item {, item} | CASE ELSE
void CompileCase(LineCompiler& line) {
  if (line.AcceptKeyword("ELSE")) return line.EmitJump(TK_DEFAULT);
  line.EmitJump(TK_CASE);
  CompileCaseItem(line);
  while (line.AcceptComma()) {
    line.Emit(TK_CASE_NEXT_ITEM);
    CompileCaseItem(line);
  }
  line.EmitJump(TK_CASE_BODY);
}

}  // namespace zem::compiler
