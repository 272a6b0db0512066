// String literals, and strings that are made only to be printed.

#include <string>

#include "passes/optimiser_rules.h"

namespace zem::passes {
namespace {

constexpr Substitution kPrintedAtOnce[] = {
    {TK_CHR_STR, TK_PRINT_CHR_STR},
    {TK_MKI_STR, TK_PRINT_MKI_STR},
    {TK_MKL_STR, TK_PRINT_MKL_STR},
    {TK_HEX_STR, TK_PRINT_HEX_STR},
    {TK_HEX_STR_WIDTH, TK_PRINT_HEX_STR_WIDTH},
    {TK_OCT_STR, TK_PRINT_OCT_STR},
    {TK_OCT_STR_WIDTH, TK_PRINT_OCT_STR_WIDTH},
    {TK_BIN_STR, TK_PRINT_BIN_STR},
    {TK_BIN_STR_WIDTH, TK_PRINT_BIN_STR_WIDTH},
    {TK_DEC_STR, TK_PRINT_LONG},
    {TK_DEC_STR_WIDTH, TK_PRINT_DEC_STR_WIDTH},
    {TK_STR_STR, TK_PRINT_NUMBER},
    {TK_STR_STR_DIGITS, TK_PRINT_FORMAT},
};

/// The number in the first bytes of the text; 0 if there are too few.
template <typename Number>
int32_t LeadingNumber(std::string_view text) {
  return text.size() < sizeof(Number) ? 0 : Load<Number>(text.data());
}

std::optional<int32_t> FoldToLong(TokenId function, std::string_view text) {
  switch (function) {
    case TK_LEN:
      return static_cast<int32_t>(text.size());
    case TK_ASC:
      return LeadingNumber<uint8_t>(text);
    case TK_CVI:
      return LeadingNumber<uint16_t>(text);
    case TK_CVL:
      return LeadingNumber<int32_t>(text);
    default:
      return std::nullopt;
  }
}

/// "s" + "t", and x$ + "s" + "t". False if the tokens are neither.
bool JoinLiterals(LineCode& line, const Token& literal) {
  const Token next = line.After(literal);
  const bool isRightOperand = next.id == TK_CONCAT;
  const Token second = isRightOperand ? line.After(next) : next;
  const Token concatenation = line.After(second);
  if (second.id != TK_LIT_STR || concatenation.id != TK_CONCAT) return false;

  const std::string joined = std::string(line.TextOf(literal)).append(line.TextOf(second));
  line.Replace(literal, isRightOperand ? second : concatenation, TK_LIT_STR,
               std::string_view(joined));
  return true;
}

}  // namespace

// Wherever a new literal takes the place of this one, the walk looks at it at once.
Step RewriteStringLiteral(LineCode& line, const Token& literal) {
  const std::string_view text = line.TextOf(literal);
  const Token next = line.After(literal);
  if (next.id == TK_PRINT_STR) return line.Replace(literal, next, TK_PRINT_LIT_STR, text);

  if (const auto number = FoldToLong(next.id, text)) {
    line.Replace(literal, next, TK_LIT_LONG, *number);
  } else if (next.id == TK_STRING_STR_S && text.size() == 1) {
    line.Replace(literal, next, TK_LIT_LONG, LeadingNumber<uint8_t>(text), TK_STRING_STR);
  } else if (!JoinLiterals(line, literal)) {
    return std::nullopt;
  }
  return literal.start;
}

Step RewritePrintedFunction(LineCode& line, const Token& function) {
  const auto print = Substitute(kPrintedAtOnce, function.id);
  if (!print || line.After(function).id != TK_PRINT_STR) return std::nullopt;
  return line.Replace(function, line.After(function), *print);
}

}  // namespace zem::passes
