/*
 * Rewrites a compiled line by walking its tokens from front to back and offering each to the rule
 * for its kind of literal, or to the operator rules in turn. A rule returns the position where the
 * walk goes on, or nothing, and then the next token follows. Passes repeat until one leaves the
 * line unmarked.
 */
#include "passes/optimiser.h"

#include "passes/optimiser_rules.h"

namespace zem {
namespace {

using namespace passes;

// The ranges follow the numeric order of the ids, so renumbering tokens can change what is
// matched.
bool LeavesTruthValue(const Token& token) {
  return token.IsIn(TK_GE_DOUBLE, TK_NE_DOUBLE) || token.id == TK_TRUTH ||
         token.IsIn(TK_EQ0_DOUBLE, TK_LE0_DOUBLE) || token.IsIn(TK_EQ_LONG, TK_LE0_LONG) ||
         token.IsIn(TK_EQ_DOUBLE_CONST, TK_LE_DOUBLE_CONST) ||
         token.IsIn(TK_GT_LONG_CONST, TK_NE_LONG_CONST);
}

Step ApplyRules(LineCode& line, const Token& token) {
  if (LeavesTruthValue(token) && line.After(token).id == TK_BOOL_LONG) {
    line.Remove(line.After(token));
  }
  switch (token.id) {
    case TK_CVT_DOUBLE:
      return RewriteConversion(line, token);
    case TK_LIT_DOUBLE:
      return RewriteDoubleLiteral(line, token);
    case TK_LIT_LONG:
      return RewriteLongLiteral(line, token);
    case TK_LIT_STR:
      return RewriteStringLiteral(line, token);
    default:
      break;
  }
  // No token belongs to more than one of these.
  for (const auto rules :
       {RewriteDoubleOperator, RewriteLongOperator, RewriteVariablePush, RewritePrintedFunction}) {
    if (const Step step = rules(line, token)) return step;
  }
  return std::nullopt;
}

void Walk(LineCode& line, Step (*rules)(LineCode&, const Token&)) {
  for (Token token = line.At(0); token.id != TK_END;) {
    token = line.At(rules(line, token).value_or(token.end));
  }
}

}  // namespace

// Every rule shortens the line or moves a value toward its consumer, so the repetition ends.
size_t OptimizeLineCode(std::span<uint16_t> code) {
  LineCode line(code);
  do {
    Walk(line, ApplyRules);
  } while (line.TakeChanged());
  // Runs once, after the rules have settled, so no rule sees the tokens it writes.
  Walk(line, ShortenConstant);
  return line.Size();
}

}  // namespace zem
