// Rules that start at the push of a scalar variable.

#include <limits>

#include "passes/optimiser_rules.h"

namespace zem::passes {
namespace {

constexpr Substitution kFloatCompounds[] = {
    {TK_ADD_DOUBLE, TK_VAR_FLOAT_ADD},
    {TK_SUB_DOUBLE, TK_VAR_FLOAT_SUB},
    {TK_MUL_DOUBLE, TK_VAR_FLOAT_MUL},
    {TK_DIV_DOUBLE, TK_VAR_FLOAT_DIV},
};

constexpr Substitution kLongCompounds[] = {
    {TK_ADD_LONG, TK_VAR_LONG_ADD}, {TK_SUB_LONG, TK_VAR_LONG_SUB}, {TK_MUL_LONG, TK_VAR_LONG_MUL},
    {TK_DIV_LONG, TK_VAR_LONG_DIV}, {TK_AND, TK_VAR_LONG_AND},      {TK_OR, TK_VAR_LONG_OR},
    {TK_XOR, TK_VAR_LONG_XOR},      {TK_SHL, TK_VAR_LONG_SHL},      {TK_SHR, TK_VAR_LONG_SHR},
};

/// TK_SHR is missing: on a negative word it shifts in the ones of the widened sign, where
/// TK_VAR_WORD_SHR shifts in zeros.
constexpr Substitution kWordCompounds[] = {
    {TK_ADD_LONG, TK_VAR_WORD_ADD}, {TK_SUB_LONG, TK_VAR_WORD_SUB}, {TK_MUL_LONG, TK_VAR_WORD_MUL},
    {TK_DIV_LONG, TK_VAR_WORD_DIV}, {TK_AND, TK_VAR_WORD_AND},      {TK_OR, TK_VAR_WORD_OR},
    {TK_XOR, TK_VAR_WORD_XOR},      {TK_SHL, TK_VAR_WORD_SHL},      {TK_SHL_WORD, TK_VAR_WORD_SHL},
    {TK_SHR_WORD, TK_VAR_WORD_SHR},
};

// Unlike a word, a byte widens without a sign, so TK_SHR brings in zeros here too and can share
// the narrow token.
constexpr Substitution kByteCompounds[] = {
    {TK_ADD_LONG, TK_VAR_BYTE_ADD}, {TK_SUB_LONG, TK_VAR_BYTE_SUB}, {TK_MUL_LONG, TK_VAR_BYTE_MUL},
    {TK_DIV_LONG, TK_VAR_BYTE_DIV}, {TK_AND, TK_VAR_BYTE_AND},      {TK_OR, TK_VAR_BYTE_OR},
    {TK_XOR, TK_VAR_BYTE_XOR},      {TK_SHL, TK_VAR_BYTE_SHL},      {TK_SHR, TK_VAR_BYTE_SHR},
    {TK_SHL_WORD, TK_VAR_BYTE_SHL}, {TK_SHR_WORD, TK_VAR_BYTE_SHR}, {TK_SHL_BYTE, TK_VAR_BYTE_SHL},
    {TK_SHR_BYTE, TK_VAR_BYTE_SHR},
};

constexpr Substitution kFloatSteps[] = {{TK_DOUBLE_PLUS_ONE, TK_VAR_FLOAT_INC},
                                        {TK_DOUBLE_MINUS_ONE, TK_VAR_FLOAT_DEC}};
constexpr Substitution kLongSteps[] = {{TK_SUCC, TK_VAR_LONG_INC}, {TK_PRED, TK_VAR_LONG_DEC}};
constexpr Substitution kWordSteps[] = {{TK_SUCC, TK_VAR_WORD_INC}, {TK_PRED, TK_VAR_WORD_DEC}};
constexpr Substitution kByteSteps[] = {{TK_SUCC, TK_VAR_BYTE_INC}, {TK_PRED, TK_VAR_BYTE_DEC}};

// The tokens of one variable type. Both tables map the operator found in the line to the token
// that works on the variable directly; an empty table, as for BOOL, leaves the copy as the only
// short form.
struct VariableKind {
  TokenId push;
  TokenId store;
  TokenId copy;
  std::span<const Substitution> steps;
  std::span<const Substitution> compounds;
};

constexpr VariableKind kVariableKinds[] = {
    {TK_VAR_FLOAT_PUSH, TK_VAR_FLOAT_STORE, TK_VAR_FLOAT_COPY, kFloatSteps, kFloatCompounds},
    {TK_VAR_LONG_PUSH, TK_VAR_LONG_STORE, TK_VAR_LONG_COPY, kLongSteps, kLongCompounds},
    {TK_VAR_WORD_PUSH, TK_VAR_WORD_STORE, TK_VAR_WORD_COPY, kWordSteps, kWordCompounds},
    {TK_VAR_BYTE_PUSH, TK_VAR_BYTE_STORE, TK_VAR_BYTE_COPY, kByteSteps, kByteCompounds},
    {TK_VAR_BOOL_PUSH, TK_VAR_BOOL_STORE, TK_VAR_BOOL_COPY, {}, {}},
};

/// True if the operand that ends with this token is sure to fit a word or a byte variable.
template <typename Width>
bool AlwaysFits(const Token& last) {
  switch (last.id) {
    case TK_LIT_LONG:
      // The cast must give the number back: for a byte, 255 stays 255, but 256 turns into 0 and -1
      // into 255, so neither fits.
      return last.Long() == static_cast<Width>(last.Long());
    // From 0 to 255, which both widths can hold.
    case TK_VAR_BYTE_PUSH:
    case TK_BYTE:
      return true;
    case TK_VAR_WORD_PUSH:
    case TK_VAR_BOOL_PUSH:
    case TK_WORD:
      // Taken to fit the signed 16-bit width but not the unsigned byte, where a word of 256 would
      // be cut to 0.
      return std::numeric_limits<Width>::is_signed;
    default:
      return false;
  }
}

/// The narrow divisions cut their divisor to the variable's width, so 256 would become 0.
bool KeepsResult(TokenId compound, const Token& operandEnd) {
  if (compound == TK_VAR_WORD_DIV) return AlwaysFits<int16_t>(operandEnd);
  if (compound == TK_VAR_BYTE_DIV) return AlwaysFits<uint8_t>(operandEnd);
  // Sums, products and bitwise results need no check, as their low bits depend only on the low
  // bits of the operands: 10 + 257 and 10 + 1 agree in the low byte.
  return true;
}

/// a = a op x
Step RewriteCompound(LineCode& line, const Token& push, const VariableKind& kind) {
  // In a = a + x * 2 the consumer is the addition, and the token before it, the multiplication,
  // ends the operand. That last token is what the check on divisors looks at.
  const auto consumer = line.FindValueConsumer(push);
  if (!consumer) return std::nullopt;
  const Token store = line.After(consumer->token);
  // The result has to go back into the variable that was pushed; b = a + x stays as it is.
  if (store.id != kind.store || store.Operand().name != push.Operand().name) return std::nullopt;
  const auto compound = Substitute(kind.compounds, consumer->token.id);
  if (!compound || !KeepsResult(*compound, consumer->before)) return std::nullopt;

  // Works from the back, so that the push is still in its place when it is removed. Push a, push
  // x, add, store a becomes push x, then the compound token with a as its operand.
  line.Replace(consumer->token, store, *compound, store.Operand());
  return line.Remove(push);
}

// Tries the copy, then the step by one, then the compound. The first two need their tokens
// directly behind the push, while the compound allows a whole expression in between.
Step RewritePush(LineCode& line, const Token& push, const VariableKind& kind) {
  const Token next = line.After(push);
  if (next.id == kind.store) {
    // The source comes first and the destination second: b = a gives the copy token with a, then
    // b.
    return line.Replace(push, next, kind.copy, push.Operand(), next.Operand());
  }
  if (const auto step = Substitute(kind.steps, next.id)) {
    const Token store = line.After(next);
    // If the stepped value goes to another variable, the step token would change the wrong one, so
    // the push and the store must name the same operand.
    if (store.id == kind.store && store.Operand() == push.Operand()) {
      return line.Replace(push, store, *step, push.Operand());
    }
  }
  return RewriteCompound(line, push, kind);
}

}  // namespace

Step RewriteVariablePush(LineCode& line, const Token& push) {
  for (const VariableKind& kind : kVariableKinds) {
    if (push.id == kind.push) return RewritePush(line, push, kind);
  }
  return std::nullopt;
}

}  // namespace zem::passes
