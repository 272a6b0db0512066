// The compiler does all arithmetic in doubles. These rules start at a TK_CVT_DOUBLE and undo that
// where the operands are integers, which from then on wrap instead of growing.

#include "numbers/folding.h"
#include "passes/optimiser_rules.h"

namespace zem::passes {
namespace {

/// Tokens whose result is the same for the integer as for the double.
constexpr Substitution kWithoutConversion[] = {
    {TK_POW, TK_POW_LONG_EXP},    {TK_TRUTH, TK_BOOL_LONG},     {TK_EQ0_DOUBLE, TK_EQ0_LONG},
    {TK_GT0_DOUBLE, TK_GT0_LONG}, {TK_GE0_DOUBLE, TK_GE0_LONG}, {TK_LT0_DOUBLE, TK_LT0_LONG},
    {TK_LE0_DOUBLE, TK_LE0_LONG}, {TK_SGN, TK_SGN_LONG},        {TK_PRINT_NUMBER, TK_PRINT_LONG},
};

/// Tokens that can change places with the conversion.
constexpr Substitution kBeforeConversion[] = {
    {TK_ABS, TK_ABS_LONG},
    {TK_DOUBLE_PLUS_ONE, TK_SUCC},
    {TK_DOUBLE_MINUS_ONE, TK_PRED},
    {TK_MUL2_DOUBLE, TK_MUL2_LONG},
};

/// Tokens that stand between two conversions.
constexpr Substitution kBetweenConversions[] = {
    {TK_NEG_DOUBLE, TK_NEG_LONG},
    {TK_DIV2_DOUBLE, TK_DIV2_LONG},
};

// Usable only if the constant is a whole number that fits a long: 3 qualifies, 2.5 does not.
constexpr Substitution kConstantComparisons[] = {
    {TK_EQ_DOUBLE_CONST, TK_EQ_LONG_CONST}, {TK_NE_DOUBLE_CONST, TK_NE_LONG_CONST},
    {TK_GT_DOUBLE_CONST, TK_GT_LONG_CONST}, {TK_GE_DOUBLE_CONST, TK_GE_LONG_CONST},
    {TK_LT_DOUBLE_CONST, TK_LT_LONG_CONST}, {TK_LE_DOUBLE_CONST, TK_LE_LONG_CONST},
};

// The long forms have no constant of their own, so a TK_LIT_LONG goes before them.
constexpr Substitution kConstantArithmetic[] = {
    {TK_ADD_DOUBLE_CONST, TK_ADD_LONG},
    {TK_SUB_DOUBLE_CONST, TK_SUB_LONG},
    {TK_MUL_DOUBLE_CONST, TK_MUL_LONG},
};

// Division is the one operator here that can make a fraction from whole operands, so
// RewriteWithConsumer puts a further condition on it.
constexpr Substitution kArithmetic[] = {
    {TK_ADD_DOUBLE, TK_ADD_LONG},
    {TK_SUB_DOUBLE, TK_SUB_LONG},
    {TK_MUL_DOUBLE, TK_MUL_LONG},
    {TK_DIV_DOUBLE, TK_DIV_LONG},
};

constexpr Substitution kComparisons[] = {
    {TK_EQ_DOUBLE, TK_EQ_LONG}, {TK_NE_DOUBLE, TK_NE_LONG}, {TK_GT_DOUBLE, TK_GT_LONG},
    {TK_GE_DOUBLE, TK_GE_LONG}, {TK_LT_DOUBLE, TK_LT_LONG}, {TK_LE_DOUBLE, TK_LE_LONG},
};

// Tries the rules that need only the next token first, then those that also need a TK_CVT_LONG
// behind it. Without a match it returns nothing, and RewriteConversion goes on to the consumer.
Step RewriteWithNext(LineCode& line, const Token& conversion) {
  const Token next = line.After(conversion);
  // A conversion to double and straight back cancels out, so both tokens go.
  if (next.id == TK_CVT_LONG) return line.Remove(conversion, next);
  if (const auto id = Substitute(kWithoutConversion, next.id)) {
    return line.Replace(conversion, next, *id);
  }
  if (const auto id = Substitute(kBeforeConversion, next.id)) {
    // The conversion moves behind the operation, where it may meet a further rule: TK_CVT_DOUBLE
    // TK_ABS becomes TK_ABS_LONG TK_CVT_DOUBLE.
    line.Replace(conversion, next, *id, TK_CVT_DOUBLE);
    line.MarkChanged();
    return next.start;
  }
  if (const auto id = Substitute(kConstantComparisons, next.id)) {
    if (const auto k = FloatIsLong(next.Double())) return line.Replace(conversion, next, *id, *k);
  }

  const Token back = line.After(next);
  // From here on the result must be turned back into a long at once. Half of 3 is 1.5 as a double,
  // and the long form may stand in only where that fraction is dropped anyway.
  if (back.id != TK_CVT_LONG) return std::nullopt;
  if (const auto id = Substitute(kBetweenConversions, next.id)) {
    return line.Replace(conversion, back, *id);
  }
  if (const auto id = Substitute(kConstantArithmetic, next.id)) {
    if (const auto k = FloatIsLong(next.Double())) {
      return line.Replace(conversion, back, TK_LIT_LONG, *k, *id);
    }
  }
  return std::nullopt;
}

/// An operator both of whose operands are converted integers.
Step RewriteWithConsumer(LineCode& line, const Token& conversion) {
  const auto consumer = line.FindValueConsumer(conversion);
  // The token just before the operator must be the second operand's conversion; otherwise that
  // operand may be a true double.
  if (!consumer || consumer->before.id != TK_CVT_DOUBLE) return std::nullopt;
  const auto& [operation, second] = *consumer;

  if (const auto id = Substitute(kArithmetic, operation.id)) {
    // 7 / 2 must stay 3.5 unless a TK_CVT_LONG follows and cuts it.
    const bool keepsFraction = *id == TK_DIV_LONG && line.After(operation).id != TK_CVT_LONG;
    if (keepsFraction) return std::nullopt;
    // The result is still expected as a double, so one conversion remains, now behind the
    // operator.
    line.Replace(second, operation, *id, TK_CVT_DOUBLE);
  } else if (const auto comparison = Substitute(kComparisons, operation.id)) {
    // A comparison yields a truth value, which needs no conversion.
    line.Replace(second, operation, *comparison);
  } else {
    return std::nullopt;
  }
  // The first operand's conversion goes last, because changes behind it do not move it.
  return line.Remove(conversion);
}

}  // namespace

Step RewriteConversion(LineCode& line, const Token& conversion) {
  if (const Step step = RewriteWithNext(line, conversion)) return step;
  return RewriteWithConsumer(line, conversion);
}

}  // namespace zem::passes
