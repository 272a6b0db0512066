// Long literals, and the operators that carry a long. Folding uses the run loop's own operations.

#include "numbers/long_operations.h"
#include "passes/optimiser_rules.h"

namespace zem::passes {
namespace {

// Only a literal that is 0 as a whole long counts: 65536 stored in a word variable goes to
// TK_VAR_WORD_SET_CONST, although its low word is 0.
constexpr Substitution kClears[] = {
    {TK_VAR_LONG_STORE, TK_VAR_LONG_CLR},
    {TK_VAR_WORD_STORE, TK_VAR_WORD_CLR},
    {TK_VAR_BYTE_STORE, TK_VAR_BYTE_CLR},
    {TK_VAR_BOOL_STORE, TK_VAR_BOOL_CLR},
};

// TK_SHL and TK_SHR are missing because their constant takes one word rather than two;
// RewriteLongLiteral handles them itself.
constexpr Substitution kWithConstant[] = {
    {TK_AND, TK_AND_CONST},           {TK_OR, TK_OR_CONST},
    {TK_ADD_LONG, TK_ADD_LONG_CONST}, {TK_SUB_LONG, TK_SUB_LONG_CONST},
    {TK_MUL_LONG, TK_MUL_LONG_CONST}, {TK_DIV_LONG, TK_DIV_LONG_CONST},
    {TK_EQ_LONG, TK_EQ_LONG_CONST},   {TK_NE_LONG, TK_NE_LONG_CONST},
    {TK_GT_LONG, TK_GT_LONG_CONST},   {TK_GE_LONG, TK_GE_LONG_CONST},
    {TK_LT_LONG, TK_LT_LONG_CONST},   {TK_LE_LONG, TK_LE_LONG_CONST},
};

constexpr Substitution kComparedWithZero[] = {
    {TK_EQ_LONG_CONST, TK_EQ0_LONG}, {TK_NE_LONG_CONST, TK_BOOL_LONG},
    {TK_GT_LONG_CONST, TK_GT0_LONG}, {TK_GE_LONG_CONST, TK_GE0_LONG},
    {TK_LT_LONG_CONST, TK_LT0_LONG}, {TK_LE_LONG_CONST, TK_LE0_LONG},
};

/// The tokens that add to and subtract from one kind of variable.
struct Counter {
  TokenId add;
  TokenId subtract;
  TokenId increment;
  TokenId decrement;
  int32_t (*narrow)(int32_t);  ///< to the variable's width, with a sign
};

constexpr Counter kCounters[] = {
    {TK_VAR_LONG_ADD, TK_VAR_LONG_SUB, TK_VAR_LONG_INC, TK_VAR_LONG_DEC, NarrowLong<int32_t>},
    {TK_VAR_WORD_ADD, TK_VAR_WORD_SUB, TK_VAR_WORD_INC, TK_VAR_WORD_DEC, NarrowLong<int16_t>},
    {TK_VAR_BYTE_ADD, TK_VAR_BYTE_SUB, TK_VAR_BYTE_INC, TK_VAR_BYTE_DEC, NarrowLong<int8_t>},
};

/// Products and quotients are missing here: they fold once the right operand is a constant.
std::optional<int32_t> FoldBinary(TokenId operation, int32_t a, int32_t b) {
  // The template argument sets the width and the signedness of a shift: a word is shifted as a
  // signed value, a byte as an unsigned one.
  switch (operation) {
    case TK_ADD_LONG:
      return AddLong(a, b);
    case TK_SUB_LONG:
      return SubtractLong(a, b);
    case TK_AND:
      return AndLong(a, b);
    case TK_OR:
      return OrLong(a, b);
    case TK_XOR:
      return XorLong(a, b);
    case TK_SHL:
      return ShiftLeft<int32_t>(a, b);
    case TK_SHR:
      return ShiftRight<int32_t>(a, b);
    case TK_ROL:
      return RotateLeft<int32_t>(a, b);
    case TK_ROR:
      return RotateRight<int32_t>(a, b);
    case TK_SHL_WORD:
      return ShiftLeft<int16_t>(a, b);
    case TK_SHR_WORD:
      return ShiftRight<int16_t>(a, b);
    case TK_ROL_WORD:
      return RotateLeft<int16_t>(a, b);
    case TK_ROR_WORD:
      return RotateRight<int16_t>(a, b);
    case TK_SHL_BYTE:
      return ShiftLeft<uint8_t>(a, b);
    case TK_SHR_BYTE:
      return ShiftRight<uint8_t>(a, b);
    case TK_ROL_BYTE:
      return RotateLeft<uint8_t>(a, b);
    case TK_ROR_BYTE:
      return RotateRight<uint8_t>(a, b);
    case TK_BSET:
      return SetBit(a, b);
    case TK_BCLR:
      return ClearBit(a, b);
    case TK_BCHG:
      return ChangeBit(a, b);
    case TK_BTST:
      return Truth(TestBit(a, b));
    default:
      return std::nullopt;
  }
}

std::optional<int32_t> FoldUnary(const Token& operation, int32_t v) {
  const int32_t k = operation.Long();
  switch (operation.id) {
    case TK_SWAP_HALVES:
      return SwapHalves(v);
    case TK_WORD:
      return NarrowLong<int16_t>(v);
    case TK_CARD:
      return NarrowLong<uint16_t>(v);
    case TK_BYTE:
      return NarrowLong<uint8_t>(v);
    case TK_EQ0_LONG:
      return Truth(v == 0);
    case TK_BOOL_LONG:
      return Truth(v != 0);
    case TK_SUCC:
      return AddLong(v, 1);
    case TK_PRED:
      return SubtractLong(v, 1);
    case TK_AND_CONST:
      return AndLong(v, k);
    case TK_OR_CONST:
      return OrLong(v, k);
    case TK_ADD_LONG_CONST:
      return AddLong(v, k);
    case TK_SUB_LONG_CONST:
      return SubtractLong(v, k);
    case TK_MUL_LONG_CONST:
      return MultiplyLong(v, k);
    case TK_DIV_LONG_CONST:
      // A division by 0 is not folded; both tokens stay in the line for the run to meet.
      return k == 0 ? std::nullopt : std::optional(LongDivide(v, k));
    default:
      return std::nullopt;
  }
}

// Called with whatever token follows the literal, so anything but a store has to fall through to
// nothing.
Step RewriteStore(LineCode& line, const Token& literal, const Token& store) {
  const int32_t v = literal.Long();
  const Variable x = store.Operand();
  if (const auto clear = Substitute(kClears, store.id); clear && v == 0) {
    return line.Replace(literal, store, *clear, x);
  }
  switch (store.id) {
    case TK_VAR_BOOL_STORE:
      // The literal 0 was taken by kClears above, so any value that comes here counts as true.
      return line.Replace(literal, store, TK_VAR_BOOL_SET_TRUE, x);
    case TK_VAR_LONG_STORE:
      return line.Replace(literal, store, TK_VAR_LONG_SET_CONST, v, x);
    case TK_VAR_WORD_STORE:
      return line.Replace(literal, store, TK_VAR_WORD_SET_CONST, LowWord(v), x);
    case TK_VAR_BYTE_STORE:
      // A byte constant takes a whole word too, as a line consists of words and Emit refuses parts
      // of odd size.
      return line.Replace(literal, store, TK_VAR_BYTE_SET_CONST, LowWord(v), x);
    default:
      return std::nullopt;
  }
}

Step RewriteIncrement(LineCode& line, const Token& literal, const Token& update) {
  for (const Counter& counter : kCounters) {
    if (update.id != counter.add && update.id != counter.subtract) continue;
    // Narrowing comes first because the variable keeps only its own width: adding 255 to a byte
    // variable is the same as adding -1 and becomes TK_VAR_BYTE_DEC.
    const int32_t v = counter.narrow(literal.Long());
    if (v != 1 && v != -1) break;
    // Adding 1 and subtracting -1 count up; adding -1 and subtracting 1 count down.
    const bool upward = (v == 1) == (update.id == counter.add);
    const TokenId id = upward ? counter.increment : counter.decrement;
    return line.Replace(literal, update, id, update.Operand());
  }
  return std::nullopt;
}

/// CHR$, MKI$ and MKL$ of a literal: its low bytes as a text.
Step RewriteAsText(LineCode& line, const Token& literal, const Token& function, size_t length) {
  // The view points into the token's own copy of its operands, not into the line, so it survives
  // the overwriting below. The first bytes are the low ones on a little-endian machine: 65 with
  // length 1 gives "A".
  const std::string_view text(reinterpret_cast<const char*>(literal.operands.data()), length);
  // A text of four bytes fills four words, namely token, length and two of text. That can be as
  // much as it replaces, and then no deletion would ask for the pass in which the new string
  // literal gets its turn.
  line.MarkChanged();
  return line.Replace(literal, function, TK_LIT_STR, text);
}

/// What the token adds to a long, if it adds a constant.
std::optional<int32_t> AmountAddedBy(const Token& token) {
  switch (token.id) {
    case TK_ADD_LONG_CONST:
      return token.Long();
    case TK_SUB_LONG_CONST:
      return NegateLong(token.Long());
    case TK_SUCC:
      return 1;
    case TK_PRED:
      return -1;
    default:
      return std::nullopt;
  }
}

// `k` is the signed amount, so adding 5 and then subtracting 3 gives 2. A sum of 0, 1 or -1 is
// written out in full and gets its short form in the next pass, which the deleted words ask for.
Step RewriteAddition(LineCode& line, const Token& addition, int32_t k) {
  const Token next = line.After(addition);
  if (const auto more = AmountAddedBy(next)) {
    return line.Replace(addition, next, TK_ADD_LONG_CONST, AddLong(k, *more));
  }
  if (k == 1) return line.Replace(addition, addition, TK_SUCC);
  if (k == -1) return line.Replace(addition, addition, TK_PRED);
  if (k == 0) return line.Remove(addition);
  return line.Replace(addition, addition, TK_ADD_LONG_CONST, k);
}

/// Of two narrowings in a row only one counts: BYTE if it comes first, else the second.
Step RewriteNarrowing(LineCode& line, const Token& first) {
  const Token second = line.After(first);
  if (!second.IsIn(TK_WORD, TK_BYTE)) return std::nullopt;
  // BYTE leaves 0 to 255, which no second narrowing changes. Otherwise the first keeps all the
  // bits that the second looks at: 40000 becomes -25536 by WORD and 40000 again by CARD, as by
  // CARD alone.
  return line.Remove(first.id == TK_BYTE ? second : first);
}

/// An operator that does nothing with one constant, and may have a token of its own for the next.
Step RewriteNeutral(LineCode& line, const Token& token, int32_t k, int32_t neutral,
                    TokenId withNextConstant = TK_END) {
  if (k == neutral) return line.Remove(token);
  // The next constant is 1 for a shift and 2 for a product or quotient, so x << 1 and x * 2 both
  // become TK_MUL2_LONG. TK_END means that there is no such token, as for AND, whose next constant
  // would be 0.
  if (k != neutral + 1 || withNextConstant == TK_END) return std::nullopt;
  return line.Replace(token, token, withNextConstant);
}

}  // namespace

Step RewriteLongLiteral(LineCode& line, const Token& literal) {
  const int32_t v = literal.Long();
  const Token next = line.After(literal);
  if (const Step step = RewriteStore(line, literal, next)) return step;
  if (const Step step = RewriteIncrement(line, literal, next)) return step;
  if (const auto n = FoldUnary(next, v)) return line.Replace(literal, next, TK_LIT_LONG, *n);
  if (const auto id = Substitute(kWithConstant, next.id)) {
    return line.Replace(literal, next, *id, v);
  }
  switch (next.id) {
    case TK_LIT_LONG: {
      const Token operation = line.After(next);
      // 6 * 7 does not fold here. The walk goes on to the 7, which becomes TK_MUL_LONG_CONST, and
      // in the next pass FoldUnary turns the 6 and that token into 42.
      const auto n = FoldBinary(operation.id, v, next.Long());
      return n ? Step(line.Replace(literal, operation, TK_LIT_LONG, *n)) : std::nullopt;
    }
    case TK_SHL:
      return line.Replace(literal, next, TK_SHL_CONST, LowWord(v));
    case TK_SHR:
      return line.Replace(literal, next, TK_SHR_CONST, LowWord(v));
    case TK_CHR_STR:
      return RewriteAsText(line, literal, next, 1);
    case TK_MKI_STR:
      return RewriteAsText(line, literal, next, 2);
    case TK_MKL_STR:
      return RewriteAsText(line, literal, next, 4);
    default:
      return std::nullopt;
  }
}

Step RewriteLongOperator(LineCode& line, const Token& token) {
  switch (token.id) {
    case TK_AND_CONST:
      return RewriteNeutral(line, token, token.Long(), -1);
    case TK_OR_CONST:
      return RewriteNeutral(line, token, token.Long(), 0);
    case TK_SHL_CONST:
      // The count was written as a single word, so it is read with Word().
      return RewriteNeutral(line, token, token.Word(), 0, TK_MUL2_LONG);
    case TK_SHR_CONST:
      return RewriteNeutral(line, token, token.Word(), 0);
    case TK_MUL_LONG_CONST:
      return RewriteNeutral(line, token, token.Long(), 1, TK_MUL2_LONG);
    case TK_DIV_LONG_CONST:
      return RewriteNeutral(line, token, token.Long(), 1, TK_DIV2_LONG);
    case TK_ADD_LONG_CONST:
      return RewriteAddition(line, token, token.Long());
    case TK_SUB_LONG_CONST:
      return RewriteAddition(line, token, NegateLong(token.Long()));
    case TK_SUCC:
      return line.RemovePair(token, TK_PRED);
    case TK_PRED:
      return line.RemovePair(token, TK_SUCC);
    case TK_WORD:
    case TK_CARD:
    case TK_BYTE:
      return RewriteNarrowing(line, token);
    default:
      break;
  }
  // Comparisons get here by the default above. The table is asked first, because the operand of
  // another token need not be a long.
  const auto test = Substitute(kComparedWithZero, token.id);
  if (!test || token.Long() != 0) return std::nullopt;
  return line.Replace(token, token, *test);
}

}  // namespace zem::passes
