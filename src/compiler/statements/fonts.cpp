#include "compiler/statements/fonts.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"
#include "platform/base/text_scanning.h"

namespace zem::compiler {
namespace {

struct FontField {
  std::string_view name;
  size_t letters = 1;  ///< how many of its first letters must be typed
};

/// A field's number is its place here.
constexpr FontField kFontFields[] = {
    {"HEIGHT"},           {"WIDTH"},     {"ESCAPEMENT"}, {"ORIENTATION"}, {"WEIGHT", 2},
    {"ITALIC"},           {"UNDERLINE"}, {"STRIKEOUT"},  {"CHARSET"},     {"OUTPRECISION", 2},
    {"CLIPPRECISION", 2}, {"QUALITY"},   {"PITCH"},      {"FAMILY"},      {"NAME"},
};
constexpr int kNameField = std::size(kFontFields) - 1;

/// One of the fields up to `last`. Those that need two letters come later, so search backwards.
std::optional<int> AcceptFontField(LineCompiler& line, int last) {
  line.SkipBlanks();
  for (int number = last; number >= 0; --number) {
    const FontField& field = kFontFields[number];
    if (!StartsWithIgnoringCase(line.Rest(), field.name.substr(0, field.letters))) continue;
    line.AcceptKeywordTail(field.name);
    return number;
  }
  return std::nullopt;
}

/// True for f$, which is no abbreviation of FAMILY; false for HEIGHT$10.
bool StringNameFollows(LineCompiler& line) {
  const size_t length = NameLength(line.Rest());
  return line.Peek(length) == '$' && !IsHexDigit(line.Peek(length + 1));
}

// field value | name
bool TryFontSetting(LineCompiler& line) {
  const std::optional<int> field =
      StringNameFollows(line) ? std::nullopt : AcceptFontField(line, kNameField - 1);
  if (field) {
    CompileIntegerExpression(line);
  } else if (TryStringExpression(line)) {
    line.Emit(TK_API_STR_ARG);
  } else {
    return false;
  }
  line.EmitLongLiteral(field.value_or(kNameField));
  line.Emit(TK_FONT_FIELD);
  return true;
}

void AcceptCommaUnlessBeforeTo(LineCompiler& line) {
  if (AsciiUpper(line.Next()) != 'T') line.AcceptFurtherArgument();
}

}  // namespace

// FONT {setting,} [TO handle target]
ParseResult CompileFont(LineCompiler& line) {
  while (!line.AtEnd()) {
    if (line.AcceptKeyword("TO")) {
      CompileWithResults(line, {}, TK_FONT_CREATE, 1);
      break;
    }
    if (!TryFontSetting(line)) return ParseResult::NotThisStatement;
    AcceptCommaUnlessBeforeTo(line);
  }
  return ParseResult::Compiled;
}

// RFONT {field target,}
ParseResult CompileReadFont(LineCompiler& line) {
  while (!line.AtEnd()) {
    const std::optional<int> field = AcceptFontField(line, kNameField);
    if (!field) return ParseResult::NotThisStatement;
    line.EmitLongLiteral(*field);
    CompileWithResults(line, {}, TK_RFONT, 1);
    AcceptCommaUnlessBeforeTo(line);
  }
  return ParseResult::Compiled;
}

}  // namespace zem::compiler
