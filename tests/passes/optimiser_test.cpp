/*
 * Compiles single source lines and compares the resulting tokens, written out as text, with what
 * the optimiser should leave. Optimised runs TokenizeLine, walks over the code token by token and
 * has DescribeOperands add constants and variable names; ExpectCode does this for a list of lines.
 * The tables thus show which operations are folded, shortened or done in place, and which are left
 * to the run. The results depend on the global gVariant, so a test that changes it must set it
 * back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/token.h"
#include "common/variant.h"
#include "compiler/name_table.h"
#include "compiler/tokenize_line.h"

namespace zem {
namespace {

/// A token's constant, if it has one, and its variables in the order of its operands.
void DescribeOperands(std::span<const uint16_t> token, std::ostream& out) {
  // The first word is the token itself; the rest are its operands.
  const TokenInfo& info = InfoOf(TokenOfWord(token[0]));
  const std::span<const uint16_t> operands = token.subspan(1);
  // For a text the first operand is its length in bytes, and the characters follow, packed into
  // words.
  if (info.operandCount == kCountedText) {
    out << " '" << std::string_view(reinterpret_cast<const char*>(operands.data() + 1), operands[0])
        << "'";
    return;
  }
  // Each variable takes two words at the end, so whatever stands before them is the constant, and
  // its size tells its type: one word, a long or a double. VAR_LONG_SET_CONST 12 a has four
  // operand words, two of them for the constant.
  const size_t constantWords = operands.size() - 2 * info.operandClass.count;
  // The word is printed as it is, without a sign. Behind LIT_DOUBLE_HI it is the top quarter of a
  // double: 16392 is hex 4008, the start of 3.0, and 16368 is hex 3FF0, the start of 1.0.
  if (constantWords == 1) out << ' ' << operands[0];
  if (constantWords == 2) out << ' ' << Load<int32_t>(operands.data());
  if (constantWords == 4) out << ' ' << Load<double>(operands.data());
  for (size_t i = constantWords; i < operands.size(); i += 2) {
    out << ' ' << NameOfOperand(info.operandClass.names[0].nameClass, operands[i]);
  }
}

/// The line's code as text, without the tokens that begin and end every PRINT.
std::string Optimised(std::string_view source) {
  const std::optional<CompiledLine> line = TokenizeLine(source).line;
  if (!line) return "syntax error";
  std::ostringstream out;
  // Six digits, the default, would print 3000000001 as 3e+09.
  out.precision(12);
  for (std::span<const uint16_t> code = line->code; !code.empty();) {
    // TokenLength alone finds the next token, so a wrong length would garble everything after it.
    const std::span<const uint16_t> token = code.first(TokenLength(code));
    code = code.subspan(token.size());
    if (token[0] == TK_SELECT_CHANNEL_0 || token[0] == TK_PRINT_NEWLINE) continue;
    // Nothing has been written before the first token, so it gets no comma. The cut removes the
    // prefix TK_.
    out << (out.tellp() > 0 ? ", " : "") << InfoOf(TokenOfWord(token[0])).name.substr(3);
    DescribeOperands(token, out);
  }
  return out.str();
}

void ExpectCode(std::initializer_list<std::pair<const char*, const char*>> cases) {
  for (const auto& [source, code] : cases) EXPECT_EQ(Optimised(source), code) << source;
}

// The target counts as well as the operands: b% / n% is an integer division when stored in a%, but
// is done in doubles when stored in x. A constant on the left of a comparison moves to the right
// and turns the relation round, so 7 > a% becomes a% < 7.
TEST(Optimiser, ComputesWithIntegersWhereTheOperandsAreIntegers) {
  ExpectCode({
      {"a% = b% + n%", "VAR_LONG_PUSH b, VAR_LONG_PUSH n, ADD_LONG, VAR_LONG_STORE a"},
      {"a% = b% / n%", "VAR_LONG_PUSH b, VAR_LONG_PUSH n, DIV_LONG, VAR_LONG_STORE a"},
      {"x = b% / n%",
       "VAR_LONG_PUSH b, CVT_DOUBLE, VAR_LONG_PUSH n, CVT_DOUBLE, DIV_DOUBLE, VAR_FLOAT_STORE x"},
      {"b% = a% + 2.5",
       "VAR_LONG_PUSH a, CVT_DOUBLE, ADD_DOUBLE_CONST 2.5, CVT_LONG, VAR_LONG_STORE b"},
      {"b% = 100 - a%", "LIT_WORD 100, VAR_LONG_PUSH a, SUB_LONG, VAR_LONG_STORE b"},
      {"b% = -a%", "VAR_LONG_PUSH a, NEG_LONG, VAR_LONG_STORE b"},
      {"b% = ABS(a%) / 2", "VAR_LONG_PUSH a, ABS_LONG, DIV2_LONG, VAR_LONG_STORE b"},
      {"PRINT a%", "VAR_LONG_PUSH a, PRINT_LONG"},
      {"PRINT a% - 5", "VAR_LONG_PUSH a, CVT_DOUBLE, ADD_DOUBLE_CONST -5, PRINT_NUMBER"},
      {"IF a% > b%", "VAR_LONG_PUSH a, VAR_LONG_PUSH b, GT_LONG, IF 0"},
      {"IF 7 > a%", "VAR_LONG_PUSH a, LT_LONG_CONST 7, IF 0"},
      {"IF a% >= 0", "VAR_LONG_PUSH a, GE0_LONG, IF 0"},
      {"IF a%", "VAR_LONG_PUSH a, BOOL_LONG, IF 0"},
  });
}

// Constants in a row are merged: + 5 - 2 becomes + 3, and / 3 / 4 becomes / 12. In 3 - y the
// constant has to stay in front, as the order matters. True is -1, which is what -2 < -1 gives.
TEST(Optimiser, FoldsAndAttachesDoubles) {
  ExpectCode({
      {"x = 2 * y", "VAR_FLOAT_PUSH y, MUL2_DOUBLE, VAR_FLOAT_STORE x"},
      {"x = 3 - y", "LIT_DOUBLE_HI 16392, VAR_FLOAT_PUSH y, SUB_DOUBLE, VAR_FLOAT_STORE x"},
      {"x = y ^ 2", "VAR_FLOAT_PUSH y, SQUARE, VAR_FLOAT_STORE x"},
      {"x = y ^ 0.5", "VAR_FLOAT_PUSH y, SQR, VAR_FLOAT_STORE x"},
      {"x = y ^ 1", "VAR_FLOAT_COPY y x"},
      {"x = y ^ 3", "VAR_FLOAT_PUSH y, LIT_LONG_3, POW_LONG_EXP, VAR_FLOAT_STORE x"},
      {"x = y ^ 1.1", "VAR_FLOAT_PUSH y, LIT_DOUBLE 1.1, POW, VAR_FLOAT_STORE x"},
      {"x = 1 + 2", "VAR_FLOAT_SET_CONST 3 x"},
      {"x = 0", "VAR_FLOAT_CLR x"},
      {"x = y + 5 - 2", "VAR_FLOAT_PUSH y, ADD_DOUBLE_CONST 3, VAR_FLOAT_STORE x"},
      {"x = y * 12 / 4", "VAR_FLOAT_PUSH y, MUL_DOUBLE_CONST 3, VAR_FLOAT_STORE x"},
      {"x = y / 3 / 4", "VAR_FLOAT_PUSH y, DIV_DOUBLE_CONST 12, VAR_FLOAT_STORE x"},
      {"a% = -2 < -1", "VAR_LONG_SET_CONST -1 a"},
      {"IF 0 < y", "VAR_FLOAT_PUSH y, GT0_DOUBLE, IF 0"},
  });
}

// The literal is the smallest denormal. Subtracting it becomes adding its negative, and two of
// them add up to twice the value, so the sign change must not lose it.
TEST(Optimiser, NegatesADenormalWithTheCoprocessor) {
  ExpectCode({
      {"x = -4.9E-324", "VAR_FLOAT_SET_CONST -4.94065645841e-324 x"},
      {"x = y - 4.9E-324",
       "VAR_FLOAT_PUSH y, ADD_DOUBLE_CONST -4.94065645841e-324, VAR_FLOAT_STORE x"},
      {"x = y - 4.9E-324 - 4.9E-324",
       "VAR_FLOAT_PUSH y, ADD_DOUBLE_CONST -9.88131291682e-324, VAR_FLOAT_STORE x"},
  });
  gVariant = Variant::Zemwin;
  ExpectCode({{"x = -4.9E-324", "syntax error"}});
  // Later tests in the same process read the variant too.
  gVariant = Variant::Zemwin37;
}

// SHR& works on the low word only: hex 5678 shifted by 4 is 567, or 1383. The constant 5 fits the
// 16-bit form, whereas 65541 needs the long one. WORD around BYTE drops out, since a byte already
// fits, and CARD makes a WORD inside it needless.
TEST(Optimiser, FoldsLongsAndShortensThem) {
  ExpectCode({
      {"a% = 3 * 4", "VAR_LONG_SET_CONST 12 a"},
      {"a% = BSET(0, 20)", "VAR_LONG_SET_CONST 1048576 a"},
      {"a% = SHR&(&H12345678, 4)", "VAR_LONG_SET_CONST 1383 a"},
      {"y% = x% - 5", "VAR_LONG_PUSH x, SUB_LONG_CONST16 5, VAR_LONG_STORE y"},
      {"y% = x% + 65541", "VAR_LONG_PUSH x, ADD_LONG_CONST 65541, VAR_LONG_STORE y"},
      {"y% = x% * 8", "VAR_LONG_PUSH x, SHL_CONST 3, VAR_LONG_STORE y"},
      {"y% = x% * 1000", "VAR_LONG_PUSH x, MUL_LONG_CONST16 1000, VAR_LONG_STORE y"},
      {"y% = x% AND -1", "VAR_LONG_COPY x y"},
      {"y% = WORD(BYTE(x%))", "VAR_LONG_PUSH x, BYTE, VAR_LONG_STORE y"},
      {"y% = CARD(WORD(x%))", "VAR_LONG_PUSH x, CARD, VAR_LONG_STORE y"},
      {"y% = x% XOR 40000", "VAR_LONG_PUSH x, LIT_LONG 40000, XOR, VAR_LONG_STORE y"},
  });
}

// Folding must not hide an error that the run would raise, so both divisions by zero stay, and so
// does the conversion of 3000000001, which exceeds the largest long. 0 * -2 becomes minus zero,
// 32768 being hex 8000, but its truth is left to the run.
TEST(Optimiser, LeavesToTheRunWhatMayFailOrDiffer) {
  ExpectCode({
      {"a% = 5 \\ 0", "LIT_LONG_5, DIV_LONG_CONST 0, VAR_LONG_STORE a"},
      {"x = 1 / 0", "LIT_DOUBLE_HI 16368, DIV_DOUBLE_CONST 0, VAR_FLOAT_STORE x"},
      {"IF 0 * -2", "LIT_DOUBLE_HI 32768, TRUTH, IF 0"},
      {"a% = 3000000001", "LIT_DOUBLE 3000000001, CVT_LONG, VAR_LONG_STORE a"},
  });
}

// A constant is first reduced to the width of the variable: 65537 is 1 for a word and 255 is -1
// for a byte, which gives INC and DEC. b% - a% cannot be done in place in a%, because a% is the
// right operand.
TEST(Optimiser, UpdatesVariablesInPlace) {
  ExpectCode({
      {"a% = a% + b%", "VAR_LONG_PUSH b, VAR_LONG_ADD a"},
      {"a% = b% - a%", "VAR_LONG_PUSH b, VAR_LONG_PUSH a, SUB_LONG, VAR_LONG_STORE a"},
      {"a% = a% + 1", "VAR_LONG_INC a"},
      {"x = x - 1", "VAR_FLOAT_DEC x"},
      {"w& += 65537", "VAR_WORD_INC w"},
      {"b| += 255", "VAR_BYTE_DEC b"},
      {"w& = w& + 257", "LIT_WORD 257, VAR_WORD_ADD w"},
      {"f! = 1", "VAR_BOOL_SET_TRUE f"},
      {"w& = 65538", "VAR_WORD_SET_CONST 2 w"},
  });
}

// Dividing in place uses a divisor of the variable's own width. Cut to a byte, &H100 would be 0
// and the division would fail instead of giving 0, so wider divisors go through longs.
TEST(Optimiser, UpdatesNarrowVariablesInPlaceOnlyIfTheResultIsTheSame) {
  ExpectCode({
      {"b| = b| \\ c|", "VAR_BYTE_PUSH c, VAR_BYTE_DIV b"},
      {"b| = b| \\ n%", "VAR_BYTE_PUSH b, VAR_LONG_PUSH n, DIV_LONG, VAR_BYTE_STORE b"},
      {"b| = b| \\ v&", "VAR_BYTE_PUSH b, VAR_WORD_PUSH v, DIV_LONG, VAR_BYTE_STORE b"},
      {"b| = b| \\ &H100", "VAR_BYTE_PUSH b, DIV_LONG_CONST16 256, VAR_BYTE_STORE b"},
      {"w& = w& \\ v&", "VAR_WORD_PUSH v, VAR_WORD_DIV w"},
      {"w& = w& >> n%", "VAR_WORD_PUSH w, VAR_LONG_PUSH n, SHR, VAR_WORD_STORE w"},
      {"b| = b| >> n%", "VAR_LONG_PUSH n, VAR_BYTE_SHR b"},
  });
}

// s$ + "abc" + "d" joins the two constants although s$ comes first. Text too short for ASC or CVI
// gives 0. CVI reads its two bytes without a sign, so -1 returns as 65535, while CVL keeps the
// sign. STRING$ is left to the run even with constants.
TEST(Optimiser, FoldsStrings) {
  ExpectCode({
      {R"(PRINT "a" + "b" + CHR$(99))", "PRINT_LIT_STR 'abc'"},
      {R"(PRINT s$ + "abc" + "d")", "VAR_STR_PUSH s, LIT_STR 'abcd', CONCAT, PRINT_STR"},
      {R"(a% = LEN("abc"))", "VAR_LONG_SET_CONST 3 a"},
      {R"(a% = ASC(""))", "VAR_LONG_CLR a"},
      {R"(a% = CVI("x"))", "VAR_LONG_CLR a"},
      {"a% = CVI(MKI$(-1))", "VAR_LONG_SET_CONST 65535 a"},
      {"a% = CVL(MKL$(-70000))", "VAR_LONG_SET_CONST -70000 a"},
      {R"(PRINT STRING$(5, "A"))", "LIT_LONG_5, LIT_WORD 65, STRING_STR, PRINT_STR"},
      {"PRINT HEX$(n%)", "VAR_LONG_PUSH n, PRINT_HEX_STR"},
      {"PRINT STR$(x)", "VAR_FLOAT_PUSH x, PRINT_NUMBER"},
  });
}

}  // namespace
}  // namespace zem
