/*
 * Compiles source lines and spells out the resulting tokens as text, so that tests can compare
 * them as strings. ExpectTokens runs Tokens on each case; Tokens gets the line from Compile and
 * walks it by token length, handing each piece to Describe. The optimiser switch is global state,
 * so it is off only around that one call to Compile.
 */
#include "compile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "common/token.h"
#include "compiler/name_table.h"

namespace zem {
namespace {

template <typename Value>
Value OperandAs(std::span<const uint16_t> token) {
  // The operand starts at the second 16-bit word and may not be aligned for a wider type, hence
  // the copy.
  Value value;
  std::memcpy(&value, &token[1], sizeof value);
  return value;
}

std::string DescribeOperands(const TokenInfo& info, std::span<const uint16_t> token) {
  if (info.operandCount < 0) {
    // A counted text has its length in word 1, the other texts in word 3. The characters start in
    // the word after it.
    const size_t length = info.operandCount == kCountedText ? 1 : 3;
    return '"' + std::string(reinterpret_cast<const char*>(&token[length] + 1), token[length]) +
           '"';
  }
  std::string list;
  for (size_t i = 1; i < token.size(); ++i) {
    // Zeros are left out, except where the operand is a name, since NameOfOperand then replaces
    // the empty text.
    std::string operand = token[i] == 0 ? "" : std::to_string(token[i]);
    for (const NameOperand& name : info.operandClass) {
      if (name.index + 1u == i) operand = NameOfOperand(name.nameClass, token[i]);
    }
    if (!operand.empty()) list += (list.empty() ? "" : ",") + operand;
  }
  return list;
}

void Describe(std::ostream& out, std::span<const uint16_t> token) {
  const TokenInfo& info = InfoOf(TokenId{token[0]});
  if (token[0] == TK_LIT_DOUBLE) {
    out << OperandAs<double>(token);
  } else if (token[0] == TK_LIT_LONG) {
    out << OperandAs<int32_t>(token) << 'L';
  } else if (token[0] == TK_CVT_LONG || token[0] == TK_CVT_DOUBLE) {
    out << (token[0] == TK_CVT_LONG ? "long" : "double");
  } else {
    const std::string operands = DescribeOperands(info, token);
    out << info.name.substr(info.name.starts_with("TK_") ? 3 : 0);
    if (!operands.empty()) out << '(' << operands << ')';
  }
}

}  // namespace

CompiledLine Compile(std::string_view source) {
  const TokenizeResult result = TokenizeLine(source);
  EXPECT_TRUE(result.line) << source << " is refused at " << result.errorColumn;
  return result.line.value_or(CompiledLine{});
}

std::string Tokens(std::string_view source) {
  gCompilerSwitches.optimizerOff = true;
  const CompiledLine line = Compile(source);
  gCompilerSwitches.optimizerOff = false;

  std::ostringstream out;
  std::span<const uint16_t> code = line.code;
  while (const size_t length = TokenLength(code)) {
    if (code.size() < line.code.size()) out << ' ';
    Describe(out, code.first(length));
    code = code.subspan(length);
  }
  return out.str();
}

void ExpectTokens(Cases cases) {
  for (const auto& [source, tokens] : cases) EXPECT_EQ(Tokens(source), tokens) << source;
}

}  // namespace zem
