/*
 * Compiles numeric expressions by precedence climbing and emits operands before their operator.
 * Literals, variables and record fields are brought to double, and operators on longs or truth
 * values convert both sides first and the result back, so operators can be combined without
 * tracking types. A comparison of strings counts as one numeric operand, which is how string
 * expressions come in here. Operands are tried in a fixed order, and a trial that returns false
 * must leave the source ready for the next.
 */
#include "compiler/numeric_expression.h"

#include "compiler/function_keywords.h"
#include "compiler/integer_literals.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"
#include "numbers/number_parser.h"
#include "platform/base/text_scanning.h"

namespace zem::compiler {
namespace {

/// From the loosest binding to the tightest.
enum Precedence {
  // The words bind more loosely than comparisons and the signs more tightly: "a = 1 AND b = 2"
  // joins two comparisons, while "a = b & 3" compares a with b & 3.
  kLogicalXor,
  kLogicalOr,
  kLogicalAnd,
  kWordXor,
  kWordOr,
  kWordAnd,
  kComparison,
  kBitOr,
  kBitAnd,
  kShift,
  kSum,
  kRemainder,
  kProduct,
  kPower,
};

/// What an operator works on and what it gives.
enum Domain { kDoubles, kLongs, kTruths, kCompared };

struct Operator {
  std::string_view typed;
  int precedence;
  Domain domain;
  TokenId token;
  // TK_END means that the operator cannot compare strings.
  TokenId stringToken = TK_END;
  // What the text gets, whatever was typed: ".LE." is listed as "<=".
  std::string_view listed = typed;
};

/// A spelling stands before every shorter one that it begins with.
constexpr Operator kOperators[] = {
    {"+", kSum, kDoubles, TK_ADD_DOUBLE},
    {"-", kSum, kDoubles, TK_SUB_DOUBLE},
    {"*", kProduct, kDoubles, TK_MUL_DOUBLE},
    {"/", kProduct, kDoubles, TK_DIV_DOUBLE},
    {"^^", kLogicalXor, kTruths, TK_XOR},
    {"^", kPower, kDoubles, TK_POW},
    {"MOD", kRemainder, kDoubles, TK_MOD_DOUBLE},
    {"DIV", kRemainder, kDoubles, TK_IDIV_DOUBLE},
    {"%", kRemainder, kLongs, TK_MOD_LONG},
    {"\\", kRemainder, kLongs, TK_DIV_LONG},
    {"<<", kShift, kLongs, TK_SHL},
    {">>", kShift, kLongs, TK_SHR},
    {"&&", kLogicalAnd, kTruths, TK_AND},
    {"&", kBitAnd, kLongs, TK_AND},
    {"||", kLogicalOr, kTruths, TK_OR},
    {"|", kBitOr, kLongs, TK_OR},
    {"AND", kWordAnd, kLongs, TK_AND},
    {"OR", kWordOr, kLongs, TK_OR},
    {"XOR", kWordXor, kLongs, TK_XOR},
    {"IMP", kWordXor, kLongs, TK_IMP},
    {"EQV", kWordXor, kLongs, TK_EQV},
    {"<=", kComparison, kCompared, TK_LE_DOUBLE, TK_LE_STR},
    {"=<", kComparison, kCompared, TK_LE_DOUBLE, TK_LE_STR},
    {">=", kComparison, kCompared, TK_GE_DOUBLE, TK_GE_STR},
    {"=>", kComparison, kCompared, TK_GE_DOUBLE, TK_GE_STR},
    {"<>", kComparison, kCompared, TK_NE_DOUBLE, TK_NE_STR},
    {"><", kComparison, kCompared, TK_NE_DOUBLE, TK_NE_STR},
    {"!=", kComparison, kCompared, TK_NE_DOUBLE, TK_NE_STR},
    {"<", kComparison, kCompared, TK_LT_DOUBLE, TK_LT_STR},
    {">", kComparison, kCompared, TK_GT_DOUBLE, TK_GT_STR},
    {"==", kComparison, kCompared, TK_APPROX_EQ_DOUBLE},
    {"=", kComparison, kCompared, TK_EQ_DOUBLE, TK_EQ_STR},
    {".LE.", kComparison, kCompared, TK_LE_DOUBLE, TK_LE_STR, "<="},
    {".GE.", kComparison, kCompared, TK_GE_DOUBLE, TK_GE_STR, ">="},
    {".NE.", kComparison, kCompared, TK_NE_DOUBLE, TK_NE_STR, "<>"},
    {".LT.", kComparison, kCompared, TK_LT_DOUBLE, TK_LT_STR, "<"},
    {".GT.", kComparison, kCompared, TK_GT_DOUBLE, TK_GT_STR, ">"},
    {".EQ.", kComparison, kCompared, TK_EQ_DOUBLE, TK_EQ_STR, "="},
};

/// The first operator that stands here and is wanted. It is not consumed.
template <typename Predicate>
const Operator* FindOperator(LineCompiler& line, Predicate isWanted) {
  // Next passes the blanks, so that Rest begins with the operator. Comparing the initial first
  // spares most of the longer comparisons.
  const char initial = AsciiUpper(line.Next());
  for (const Operator& op : kOperators) {
    if (op.typed[0] == initial && isWanted(op) && StartsWithIgnoringCase(line.Rest(), op.typed)) {
      return &op;
    }
  }
  return nullptr;
}

void TakeOperator(LineCompiler& line, const Operator& op) {
  line.Skip(op.typed.size());
  line.Write(op.listed);
}

const Operator* AcceptOperator(LineCompiler& line, int loosest) {
  // Precedence is checked after the search and not in the predicate. Otherwise, where "^^" binds
  // too loosely, the search would go on and take its first character for "^".
  const Operator* op = FindOperator(line, [](const Operator&) { return true; });
  if (!op || op->precedence < loosest) return nullptr;
  TakeOperator(line, *op);
  return op;
}

// Converts the value computed last. Doubles and comparisons need nothing, since their operands are
// doubles already.
void ConvertOperand(LineCompiler& line, Domain domain) {
  if (domain == kLongs) line.Emit(TK_CVT_LONG);
  if (domain == kTruths) line.Emit(TK_TRUTH);
}

// operand {operator operand}, for the operators from `loosest` up, each from left to right.
void CompileOperations(LineCompiler& line, int loosest) {
  // In 2+3*4, "+" is taken and the inner call starts one level above kSum. It reads 3, takes "*"
  // with 4 and emits the product, and only then is the sum emitted.
  CompileNumericOperand(line);
  while (const Operator* op = AcceptOperator(line, loosest)) {
    // The left side has to be converted before any code of the right side is emitted.
    ConvertOperand(line, op->domain);
    // One level tighter leaves an equal operator to this loop: 8-3-2 is (8-3)-2, and 2^3^2 is
    // (2^3)^2.
    CompileOperations(line, op->precedence + 1);
    ConvertOperand(line, op->domain);
    line.Emit(op->token);
    if (op->domain != kDoubles) line.Emit(TK_CVT_DOUBLE);
  }
}

// 0x digits [L], listed as $digits
bool TryHexLiteral(LineCompiler& line) {
  // Without a digit behind "0x" nothing is consumed, and the decimal trial sees the 0.
  if (line.Peek() != '0' || line.Peek(1) != 'x' || !IsHexDigit(line.Peek(2))) return false;
  line.Skip(2);
  line.Write('$');
  EmitIntegerOperand(line, ScanHexLiteral(line));
  // The L is passed without being written, so the listing loses it.
  if (line.Peek() == 'L') line.Skip();
  return true;
}

bool TryDecimalLiteral(LineCompiler& line) {
  if (!IsDigit(line.Peek()) && line.Peek() != '.') return false;
  if (const auto number = ParseNumberText(line.Rest())) {
    line.Copy(number.length);
    line.Emit(TK_LIT_DOUBLE);
    line.EmitDouble(number.value);
  } else {
    line.SyntaxError();
  }
  // True even after the error, because no other kind of operand is to be tried behind a digit or a
  // point.
  return true;
}

// variable | array(indices)
bool TryVariable(LineCompiler& line) {
  // String variables are not among the classes, so "a$" is refused here and reaches the string
  // expression.
  const Variable variable = ScanVariable(line, kNumerics | ArraysOf(kNumerics));
  if (!variable) return false;
  if (variable.isArray) {
    // The indices are compiled first, so their code precedes the array's token.
    const int count = CompileSubscripts(line);
    EmitIndexed(line, ArrayTokensOf(variable.type).read, variable.name, count);
  } else {
    EmitScalar(line, ScalarTokensOf(variable.type).push, variable.name);
  }
  if (variable.type != Float) line.Emit(TK_CVT_DOUBLE);
  return true;
}

// record.field
bool TryRecordField(LineCompiler& line) {
  const auto start = line.Here();
  const NameWord record = ScanName(line, TypeVariable);
  if (!record) return false;
  const Field field = ScanField(line);
  if (!field) line.SyntaxError();
  // A string field can only be part of a comparison. Going back to the start lets
  // CompileStringExpression read the record again, with text and code as they were.
  if (field.type == String) {
    line.Restore(start);
    return false;
  }
  line.Emit(field.read, record, field.name);
  if (field.type != Float) line.Emit(TK_CVT_DOUBLE);
  return true;
}

// string comparison string
void FinishStringComparison(LineCompiler& line) {
  // Here the comparison is compulsory, as a string alone is no number.
  const Operator* op =
      FindOperator(line, [](const Operator& o) { return o.stringToken != TK_END; });
  if (!op) return line.SyntaxError();
  TakeOperator(line, *op);
  CompileStringExpression(line);
  line.Emit(op->stringToken, TK_CVT_DOUBLE);
}

}  // namespace

void CompileNumericExpression(LineCompiler& line) {
  CompileOperations(line, kLogicalXor);
}

void CompileIntegerExpression(LineCompiler& line) {
  CompileNumericExpression(line);
  line.Emit(TK_CVT_LONG);
}

void CompileNumericOperand(LineCompiler& line) {
  // After a syntax error the source looks ended, so this also stops the recursion.
  if (line.AtEnd()) return line.SyntaxError();
  // Hexadecimal comes first, since the decimal trial would take the 0 of "0x1F" as a number.
  if (TryHexLiteral(line) || TryDecimalLiteral(line)) return;
  if (!TryStringExpressionLikeFunction(line)) {
    if (ParseFunctionKeyword(line) || TryVariable(line) || TryRecordField(line)) return;
    // Nothing numeric fits, so this must be the left side of a string comparison: "a$ = b$"
    // becomes both strings, TK_EQ_STR and TK_CVT_DOUBLE.
    CompileStringExpression(line);
  }
  FinishStringComparison(line);
}

// Takes an operand and at most one power: of "2^3+1" it reads 2^3 and leaves "+1" to the caller.
void CompileSignedOperand(LineCompiler& line) {
  CompileNumericOperand(line);
  if (!AcceptOperator(line, kPower)) return;
  CompileNumericOperand(line);
  line.Emit(TK_POW);
}

// The literal is stored as a long but converted at once, so that it behaves like the other
// operands.
void EmitIntegerOperand(LineCompiler& line, int32_t value) {
  line.EmitLongLiteral(value);
  line.Emit(TK_CVT_DOUBLE);
}

}  // namespace zem::compiler
