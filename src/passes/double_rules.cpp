// Double literals, and the operators that carry a double.

#include <compare>

#include "numbers/double_bits.h"
#include "numbers/folding.h"
#include "passes/optimiser_rules.h"

namespace zem::passes {
namespace {

// An operator found here takes the literal in front of it as an operand of its own. TK_SUB_DOUBLE
// has no row because RewriteDoubleLiteral turns it into an addition of the negated literal.
constexpr Substitution kWithConstant[] = {
    {TK_ADD_DOUBLE, TK_ADD_DOUBLE_CONST}, {TK_MUL_DOUBLE, TK_MUL_DOUBLE_CONST},
    {TK_DIV_DOUBLE, TK_DIV_DOUBLE_CONST}, {TK_EQ_DOUBLE, TK_EQ_DOUBLE_CONST},
    {TK_NE_DOUBLE, TK_NE_DOUBLE_CONST},   {TK_GT_DOUBLE, TK_GT_DOUBLE_CONST},
    {TK_GE_DOUBLE, TK_GE_DOUBLE_CONST},   {TK_LT_DOUBLE, TK_LT_DOUBLE_CONST},
    {TK_LE_DOUBLE, TK_LE_DOUBLE_CONST},
};

/// The operator that gives the same with its operands exchanged.
constexpr Substitution kMirrored[] = {
    {TK_ADD_DOUBLE, TK_ADD_DOUBLE}, {TK_MUL_DOUBLE, TK_MUL_DOUBLE}, {TK_EQ_DOUBLE, TK_EQ_DOUBLE},
    {TK_NE_DOUBLE, TK_NE_DOUBLE},   {TK_GT_DOUBLE, TK_LT_DOUBLE},   {TK_GE_DOUBLE, TK_LE_DOUBLE},
    {TK_LT_DOUBLE, TK_GT_DOUBLE},   {TK_LE_DOUBLE, TK_GE_DOUBLE},
};

// Used once the constant is known to be a zero without a sign bit. The new tokens have no operand,
// so the four words of the constant go.
constexpr Substitution kComparedWithZero[] = {
    {TK_EQ_DOUBLE_CONST, TK_EQ0_DOUBLE}, {TK_NE_DOUBLE_CONST, TK_TRUTH},
    {TK_GT_DOUBLE_CONST, TK_GT0_DOUBLE}, {TK_GE_DOUBLE_CONST, TK_GE0_DOUBLE},
    {TK_LT_DOUBLE_CONST, TK_LT0_DOUBLE}, {TK_LE_DOUBLE_CONST, TK_LE0_DOUBLE},
};

/// No bit is set; -0.0 does not count.
bool IsPlainZero(double value) {
  return BitsOf(value) == 0;
}

/// A product such as 0 * -2 may be one. Whether it equals 0 depends on the variant.
bool IsMinusZero(double value) {
  return BitsOf(value) == kSignBit;
}

std::strong_ordering CompareDoubleConstants(double a, double b) {
  // The <=> of two doubles is a partial_ordering, which does not convert to strong_ordering, so
  // their keys are compared instead.
  return OrderKey(a) <=> OrderKey(b);
}

/// The value of a token that turns the literal into another double.
std::optional<double> FoldToDouble(double d, const Token& operation) {
  switch (operation.id) {
    case TK_ADD_DOUBLE_CONST:
      return AddFloatChecked(d, operation.Double());
    case TK_MUL_DOUBLE_CONST:
      return MulFloatChecked(d, operation.Double());
    case TK_DIV_DOUBLE_CONST:
      return DivFloatChecked(d, operation.Double());
    case TK_DOUBLE_PLUS_ONE:
      return AddFloatChecked(d, 1.0);
    case TK_DOUBLE_MINUS_ONE:
      return AddFloatChecked(d, -1.0);
    case TK_NEG_DOUBLE:
      return NegateFloat(d);
    case TK_ABS:
      return AbsDouble(d);
    default:
      return std::nullopt;
  }
}

/// The value of a token that turns the literal into a long.
std::optional<int32_t> FoldToLong(double d, const Token& operation) {
  if (operation.id == TK_CVT_LONG) return FloatToLongChecked(d);
  // This is reached with whichever token follows a literal. One without operands reads as 0.0,
  // because At leaves unused operand words at zero, so TK_TRUTH and TK_EQ0_DOUBLE pass this test
  // unless d itself is -0.0.
  if (IsMinusZero(d) || IsMinusZero(operation.Double())) return std::nullopt;
  const std::strong_ordering order = CompareDoubleConstants(d, operation.Double());
  switch (operation.id) {
    case TK_TRUTH:
      return Truth(!IsPlainZero(d));
    case TK_EQ0_DOUBLE:
      return Truth(IsPlainZero(d));
    case TK_EQ_DOUBLE_CONST:
      return Truth(order == 0);
    case TK_NE_DOUBLE_CONST:
      return Truth(order != 0);
    case TK_GT_DOUBLE_CONST:
      return Truth(order > 0);
    case TK_GE_DOUBLE_CONST:
      return Truth(order >= 0);
    case TK_LT_DOUBLE_CONST:
      return Truth(order < 0);
    case TK_LE_DOUBLE_CONST:
      return Truth(order <= 0);
    default:
      return std::nullopt;
  }
}

// The exponents 1 and 2 are whole numbers too, so they are tested before FloatIsLong sends the
// rest to TK_POW_LONG_EXP. A literal 3.0 takes five words, while TK_LIT_LONG, 3 and
// TK_POW_LONG_EXP take four together.
Step RewritePower(LineCode& line, const Token& literal, const Token& power) {
  const double exponent = literal.Double();
  if (exponent == 1.0) return line.Remove(literal, power);
  if (exponent == 2.0) return line.Replace(literal, power, TK_SQUARE);
  if (exponent == 0.5) return line.Replace(literal, power, TK_SQR);
  const auto whole = FloatIsLong(exponent);
  if (!whole) return std::nullopt;
  return line.Replace(literal, power, TK_LIT_LONG, *whole, TK_POW_LONG_EXP);
}

Step RewriteStore(LineCode& line, const Token& literal, const Token& store) {
  const double d = literal.Double();
  // -0.0 fails this test and is stored as a constant, which keeps its sign bit.
  if (IsPlainZero(d)) return line.Replace(literal, store, TK_VAR_FLOAT_CLR, store.Operand());
  return line.Replace(literal, store, TK_VAR_FLOAT_SET_CONST, d, store.Operand());
}

// The caller passes the signed change: adding 1 and subtracting -1 both arrive as 1.0 and give
// TK_VAR_FLOAT_INC, while subtracting 1 arrives as -1.0 and gives TK_VAR_FLOAT_DEC.
Step RewriteIncrement(LineCode& line, const Token& literal, const Token& update, double amount) {
  if (amount != 1.0 && amount != -1.0) return std::nullopt;
  const TokenId id = amount > 0 ? TK_VAR_FLOAT_INC : TK_VAR_FLOAT_DEC;
  return line.Replace(literal, update, id, update.Operand());
}

/// A literal on the left moves to the right, where it becomes a constant in the next pass.
Step RewriteLeftOperand(LineCode& line, const Token& literal) {
  const auto consumer = line.FindValueConsumer(literal);
  // `before` is the literal itself if the very next token takes its value, and then there is
  // nothing to move it past. In 2 + 3 it is the other literal: that one merges with the operator
  // first, and the 2 folds in a later pass.
  if (!consumer || consumer->before.id == TK_LIT_DOUBLE) return std::nullopt;
  const auto& [operation, before] = *consumer;

  // 3 > x is coded as 3, x, > and becomes x, 3, <. Returning the literal's old start sends the
  // walk over the operand that slid there and on to the literal in its new place.
  if (const auto mirrored = Substitute(kMirrored, operation.id)) {
    line.Rename(operation, *mirrored);
    line.MoveBefore(literal, operation);
    return literal.start;
  }

  // What remains is a difference such as 10 - n, where n is a long converted to double and the
  // result is converted back to long. It becomes a long subtraction if FloatIsLong yields the
  // literal as a long.
  const Token back = line.After(operation);
  if (operation.id != TK_SUB_DOUBLE || before.id != TK_CVT_DOUBLE || back.id != TK_CVT_LONG) {
    return std::nullopt;
  }
  const auto minuend = FloatIsLong(literal.Double());
  if (!minuend) return std::nullopt;
  // The rear tokens are replaced first, since shortening the literal shifts everything behind it.
  // The literal shrinks from five words to three, so the position behind TK_SUB_LONG has to come
  // back by two.
  const size_t behind = line.Replace(before, back, TK_SUB_LONG);
  const size_t wordsSaved = literal.end - line.Replace(literal, literal, TK_LIT_LONG, *minuend);
  return behind - wordsSaved;
}

// `d` is the amount added, already negated for a subtraction. Adding 5 and then subtracting 3
// becomes adding 2; a joined result of 0 or 1 is simplified in the next pass, which the deleted
// words ask for.
Step RewriteAddition(LineCode& line, const Token& addition, double d) {
  const Token next = line.After(addition);
  if (next.id == TK_ADD_DOUBLE_CONST || next.id == TK_SUB_DOUBLE_CONST) {
    const double k = next.id == TK_ADD_DOUBLE_CONST ? next.Double() : NegateFloat(next.Double());
    if (const auto sum = AddFloatChecked(d, k)) {
      return line.Replace(addition, next, TK_ADD_DOUBLE_CONST, *sum);
    }
    line.Replace(next, next, TK_ADD_DOUBLE_CONST, k);
  }
  if (IsPlainZero(d)) return line.Remove(addition);
  if (d == 1.0) return line.Replace(addition, addition, TK_DOUBLE_PLUS_ONE);
  if (d == -1.0) return line.Replace(addition, addition, TK_DOUBLE_MINUS_ONE);
  return line.Replace(addition, addition, TK_ADD_DOUBLE_CONST, d);
}

/// A multiplication or a division by a constant; `byTwo` is its form for the constant 2.
Step RewriteScaling(LineCode& line, const Token& scaling, TokenId byTwo) {
  const double d = scaling.Double();
  const Token next = line.After(scaling);
  std::optional<double> joined;
  // Two divisions multiply their divisors, so / 2 / 3 becomes / 6. Only a multiplication can reach
  // the second branch, where * 6 / 3 becomes * 2.
  if (next.id == scaling.id) {
    joined = MulFloatChecked(d, next.Double());
  } else if (next.id == TK_DIV_DOUBLE_CONST) {
    joined = DivFloatChecked(d, next.Double());
  }
  if (joined) return line.Replace(scaling, next, scaling.id, *joined);
  if (d == 1.0) return line.Remove(scaling);
  if (d == 2.0) return line.Replace(scaling, scaling, byTwo);
  return std::nullopt;
}

}  // namespace

Step RewriteDoubleLiteral(LineCode& line, const Token& literal) {
  const double d = literal.Double();
  const Token next = line.After(literal);
  if (const auto id = Substitute(kWithConstant, next.id)) {
    return line.Replace(literal, next, *id, d);
  }
  if (const auto x = FoldToDouble(d, next)) return line.Replace(literal, next, TK_LIT_DOUBLE, *x);
  if (const auto n = FoldToLong(d, next)) return line.Replace(literal, next, TK_LIT_LONG, *n);
  switch (next.id) {
    case TK_SUB_DOUBLE:
      return line.Replace(literal, next, TK_ADD_DOUBLE_CONST, NegateFloat(d));
    case TK_POW:
      return RewritePower(line, literal, next);
    case TK_VAR_FLOAT_STORE:
      return RewriteStore(line, literal, next);
    case TK_VAR_FLOAT_ADD:
      return RewriteIncrement(line, literal, next, d);
    case TK_VAR_FLOAT_SUB:
      return RewriteIncrement(line, literal, next, -d);
    default:
      return RewriteLeftOperand(line, literal);
  }
}

Step RewriteDoubleOperator(LineCode& line, const Token& token) {
  switch (token.id) {
    case TK_ADD_DOUBLE_CONST:
      return RewriteAddition(line, token, token.Double());
    case TK_SUB_DOUBLE_CONST:
      return RewriteAddition(line, token, NegateFloat(token.Double()));
    case TK_MUL_DOUBLE_CONST:
      return RewriteScaling(line, token, TK_MUL2_DOUBLE);
    case TK_DIV_DOUBLE_CONST:
      return RewriteScaling(line, token, TK_DIV2_DOUBLE);
    case TK_DOUBLE_PLUS_ONE:
      return line.RemovePair(token, TK_DOUBLE_MINUS_ONE);
    case TK_DOUBLE_MINUS_ONE:
      return line.RemovePair(token, TK_DOUBLE_PLUS_ONE);
    case TK_NEG_DOUBLE:
      return line.RemovePair(token, TK_NEG_DOUBLE);
    case TK_ABS:
      return line.After(token).id == TK_ABS ? Step(line.Remove(token)) : std::nullopt;
    default:
      break;
  }
  const auto test = Substitute(kComparedWithZero, token.id);
  // Tokens outside the table leave before their operands are read as a double. A comparison with
  // -0.0 keeps its constant.
  if (!test || !IsPlainZero(token.Double())) return std::nullopt;
  return line.Replace(token, token, *test);
}

}  // namespace zem::passes
