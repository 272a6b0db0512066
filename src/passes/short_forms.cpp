// The optimiser's last pass: constants in fewer words.

#include <bit>

#include "passes/optimiser_rules.h"

namespace zem::passes {
namespace {

// The first entry stands for -4, so an index is the value plus 4; entries must stay in rising
// order without gaps.
constexpr int32_t kLowestSmallLiteral = -4;
constexpr TokenId kSmallLiterals[] = {
    TK_LIT_LONG_M4, TK_LIT_LONG_M3, TK_LIT_LONG_M2, TK_LIT_LONG_M1, TK_LIT_LONG_0,
    TK_LIT_LONG_1,  TK_LIT_LONG_2,  TK_LIT_LONG_3,  TK_LIT_LONG_4,  TK_LIT_LONG_5,
    TK_LIT_LONG_6,  TK_LIT_LONG_7,  TK_LIT_LONG_8,
};

/// The token with a one-word operand, if the value is from 1 to 32,767.
Step ShortenToWord(LineCode& line, const Token& token, TokenId shortForm, int64_t value) {
  if (value < 1 || value > INT16_MAX) return std::nullopt;
  return line.Replace(token, token, shortForm, static_cast<uint16_t>(value));
}

// Drops the three low words if all are zero and keeps the top one; one set bit in them keeps the
// long form.
Step ShortenDouble(LineCode& line, const Token& literal) {
  const auto [first, second, third, top] = literal.operands;
  if (first != 0 || second != 0 || third != 0) return std::nullopt;
  return line.Replace(literal, literal, TK_LIT_DOUBLE_HI, top);
}

Step ShortenLong(LineCode& line, const Token& literal) {
  // Widened first, since 2,147,483,647 plus 4 would overflow an int32_t. 8 gives index 12, the
  // last; 9 goes on to the word form, and -5 fits neither and stays as it is.
  const int64_t index = int64_t{literal.Long()} - kLowestSmallLiteral;
  if (index >= 0 && index < std::ssize(kSmallLiterals)) {
    return line.Replace(literal, literal, kSmallLiterals[index]);
  }
  return ShortenToWord(line, literal, TK_LIT_WORD, literal.Long());
}

// The word forms take positive amounts only, so the sign picks the token: subtracting -5 arrives
// here as 5 and becomes an addition. An amount of 0 is left alone.
Step ShortenAddition(LineCode& line, const Token& token, int64_t amount) {
  return amount > 0 ? ShortenToWord(line, token, TK_ADD_LONG_CONST16, amount)
                    : ShortenToWord(line, token, TK_SUB_LONG_CONST16, -amount);
}

Step ShortenMultiplication(LineCode& line, const Token& token) {
  const auto factor = static_cast<uint32_t>(token.Long());
  // 8 becomes a shift by 3, and 65,536, too big for the word form, a shift by 16. The sign test
  // keeps out -2,147,483,648, whose bits also hold a single one.
  if (token.Long() > 0 && std::has_single_bit(factor)) {
    return line.Replace(token, token, TK_SHL_CONST,
                        static_cast<uint16_t>(std::countr_zero(factor)));
  }
  return ShortenToWord(line, token, TK_MUL_LONG_CONST16, token.Long());
}

}  // namespace

Step ShortenConstant(LineCode& line, const Token& token) {
  switch (token.id) {
    case TK_LIT_DOUBLE:
      return ShortenDouble(line, token);
    case TK_LIT_LONG:
      return ShortenLong(line, token);
    case TK_ADD_LONG_CONST:
      return ShortenAddition(line, token, token.Long());
    case TK_SUB_LONG_CONST:
      return ShortenAddition(line, token, -int64_t{token.Long()});
    case TK_MUL_LONG_CONST:
      return ShortenMultiplication(line, token);
    case TK_DIV_LONG_CONST:
      return ShortenToWord(line, token, TK_DIV_LONG_CONST16, token.Long());
    default:
      return std::nullopt;
  }
}

}  // namespace zem::passes
