/*
 * Walks the tokens of a compiled line and exchanges each name word, a column and a length in the
 * line's text, for a number derived from the name's index in its class's table. A name not found
 * there is appended, after a question to the user if that is switched on. When the user refuses,
 * the walk stops at once: operands before that point are already replaced, and names entered on
 * the way stay in their tables.
 */
#include "compiler/name_resolution.h"

#include <algorithm>

#include "common/error.h"
#include "common/token.h"
#include "compiler/name_table.h"
#include "compiler/tokenize_line.h"
#include "platform/base/ansi_text.h"

namespace zem::compiler {
namespace {

/// The question is "Neue", the word, a line feed, the name and the suffix.
struct QuestionTexts {
  std::string_view word;
  std::string_view suffix;
};

// clang-format off
constexpr QuestionTexts kQuestionTexts[kNameClassCount] = {
    {" Variable", "#"}, {" Variable", "%"}, {" Variable", "!"},
    {" Variable", "&"}, {" Variable", "|"}, {" Variable", "$"},
    {"s Feld", "#()"},  {"s Feld", "%()"},  {"s Feld", "!()"},
    {"s Feld", "&()"},  {"s Feld", "|()"},  {"s Feld", "$()"},
    {" Procedure", ""}, {"r TYPE", ":"},
    {"s Element", ""},  {"s Element", "#"}, {"s Element", "$"},
    {" TYPE-Var", "."}, {" TYPE-Arr", "["},
    {" Function", ""},  {" Function", "$"},
    {"s Label", ":"},   {" DLL", ""},
};
// clang-format on

bool UserWantsNewName(NameClass nameClass, std::string_view name) {
  // Without the switch or without anyone to ask, new names are accepted silently.
  if (!gCompilerSwitches.newCheck || !gCompilerSwitches.newNameQuestion) return true;
  const QuestionTexts& texts = kQuestionTexts[IndexOf(nameClass)];
  std::string question = "Neue";
  question.append(texts.word).append("\n").append(name).append(texts.suffix);
  return gCompilerSwitches.newNameQuestion->Confirm(question);
}

/// The name's index. The stored spelling follows the latest typing.
std::optional<uint16_t> EnterName(NameClass nameClass, std::string_view typed) {
  // A DLL function is looked up in its library by this spelling.
  const bool lower = gCompilerSwitches.lowerNames && nameClass != NameClass::DllFunction;
  const std::string spelling = lower ? AsciiLower(typed) : std::string(typed);

  NameTable& table = NameTableOf(nameClass);
  std::optional<uint16_t> index = table.Find(spelling);
  if (index) {
    // Find ignores case, so this spelling has the stored length and can differ in case only.
    table.Respell(*index, spelling);
    return index;
  }
  if (!UserWantsNewName(nameClass, typed)) return std::nullopt;
  // Two limits apply: the number of names that operands can tell apart, and the bytes of the
  // table, which Append checks. Reaching either raises the same error.
  if (table.Count() < MaxNameCount(nameClass)) index = table.Append(spelling);
  if (!index) ThrowRunError(ERR_OUT_OF_MEMORY);
  return index;
}

bool ResolveOperand(CompiledLine& line, NameClass nameClass, uint16_t& operand, size_t offsetBias) {
  // The cast drops the length in the high byte. The word 0x0305 with a bias of 4 means column 9
  // and length 3.
  const auto column = static_cast<uint8_t>(operand + offsetBias);
  const auto length = static_cast<uint8_t>(operand >> 8);
  if (size_t{column} + length > line.text.size()) return false;
  const auto index = EnterName(nameClass, std::string_view(line.text).substr(column, length));
  if (!index) return false;
  // MaxNameCount keeps the index small enough that the shift loses no bits. With a shift of 3,
  // index 5 would become 40.
  operand = static_cast<uint16_t>(*index << ElementShift(nameClass));
  line.names.push_back({column, length, nameClass, operand});
  return true;
}

}  // namespace

bool ResolveNames(CompiledLine& line, size_t offsetBias) {
  std::span<uint16_t> code = line.code;
  while (const size_t length = TokenLength(code)) {
    // Word 0 is the token itself, so operand i stands at 1 + i.
    for (const NameOperand& name : InfoOf(static_cast<TokenId>(code[0])).operandClass) {
      if (!ResolveOperand(line, name.nameClass, code[1 + name.index], offsetBias)) return false;
    }
    code = code.subspan(length);
  }
  return true;
}

}  // namespace zem::compiler
