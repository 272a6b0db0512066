#include "compiler/statements/declarations.h"

#include <algorithm>

#include "common/dll_result_type.h"
#include "compiler/arguments.h"
#include "compiler/integer_literals.h"
#include "compiler/name_scanner.h"
#include "compiler/name_table.h"
#include "compiler/numeric_expression.h"
#include "compiler/statements/assignments.h"

namespace zem::compiler {
namespace {

struct FieldKind {
  std::string_view keyword;
  NameClass nameClass;
  TokenId token;
};

constexpr FieldKind kFieldKinds[] = {
    {"INT", IntField, TK_FIELD_INT},          {"LONG", IntField, TK_FIELD_INT},
    {"SHORT", IntField, TK_FIELD_SHORT},      {"WORD", IntField, TK_FIELD_SHORT},
    {"DWORD", IntField, TK_FIELD_INT},        {"PTR", IntField, TK_FIELD_INT},
    {"USHORT", IntField, TK_FIELD_USHORT},    {"CARD", IntField, TK_FIELD_USHORT},
    {"UBYTE", IntField, TK_FIELD_UBYTE},      {"BYTE", IntField, TK_FIELD_BYTE},
    {"DOUBLE", FloatField, TK_FIELD_DOUBLE},  {"SINGLE", FloatField, TK_FIELD_SINGLE},
    {"STRING", StringField, TK_FIELD_STRING}, {"CHAR", StringField, TK_FIELD_STRING},
};

// *length | (length)
bool TryFieldLength(LineCompiler& line) {
  const bool inParentheses = line.AcceptOpenParen();
  if (!inParentheses && !line.AcceptChar('*')) return false;
  line.SkipBlanks();
  line.Emit(TK_LIT_WORD, ScanCountLiteral(line));
  return !inParentheses || line.AcceptChar(')');
}

bool TryField(LineCompiler& line, const FieldKind& kind) {
  if (kind.nameClass == StringField && !TryFieldLength(line)) return false;
  return CompileNamedToken(line, kind.nameClass, kind.token) == ParseResult::Compiled;
}

void SetDefaultType(char first, char last, NameClass type) {
  for (char letter = first; letter <= std::min(last, 'Z'); ++letter) gDefTypes[letter - 'A'] = type;
}

constexpr std::pair<std::string_view, DllResultType> kDllResultTypes[] = {
    {"LONG", DllResultType::Long},          {"DWORD", DllResultType::Long},
    {"PTR", DllResultType::Long},           {"SHORT", DllResultType::Word},
    {"INT", DllResultType::Word},           {"WORD", DllResultType::Word},
    {"BOOL", DllResultType::Word},          {"CARD", DllResultType::UnsignedWord},
    {"UWORD", DllResultType::UnsignedWord}, {"USHORT", DllResultType::UnsignedWord},
    {"BYTE", DllResultType::Byte},          {"UBYTE", DllResultType::Byte},
    {"UCHAR", DllResultType::Byte},         {"SBYTE", DllResultType::SignedByte},
    {"CHAR", DllResultType::SignedByte},
};

std::optional<DllResultType> ScanDllResultType(LineCompiler& line) {
  for (const auto& [keyword, type] : kDllResultTypes) {
    if (line.AcceptKeyword(keyword)) return type;
  }
  return std::nullopt;
}

constexpr int kMaskBits = 32;

struct DllParameters {
  int count = 0;
  uint32_t wordMask = 0;  ///< a bit for each W, the last parameter's lowest
};

// [(W | L) {, (W | L)}])
DllParameters ScanDllParameters(LineCompiler& line) {
  DllParameters parameters;
  while (!line.AcceptListEnd()) {
    if (parameters.count > 0) line.AcceptCommaOrInsert();
    const char width = AsciiUpper(line.Next());
    if (width != 'W' && width != 'L') line.SyntaxError();
    line.Copy();
    parameters.wordMask = parameters.wordMask << 1 | (width == 'W');
    if (++parameters.count == kMaskBits) line.SyntaxError();
  }
  return parameters;
}

// DECL type name(widths) [C | PASCAL] [GET | [AS] ordinal]
ParseResult CompileDllDeclaration(LineCompiler& line) {
  const std::optional<DllResultType> result = ScanDllResultType(line);
  const NameWord name = result ? ScanNameAndParen(line) : 0;
  if (!name) return ParseResult::NotThisStatement;
  DllParameters parameters = ScanDllParameters(line);
  const bool isCOrder = line.AcceptChar('C');
  if (!isCOrder) {
    line.AcceptKeyword("PASCAL");
    if (parameters.count > 0) parameters.wordMask <<= kMaskBits - parameters.count;
  }
  if (line.AtEnd() || line.AcceptKeyword("GET")) {
    line.Emit(TK_LIT_LONG_M1);  // look it up by its name
  } else {
    line.AcceptKeywordOrInsert("AS");
    CompileIntegerExpression(line);
  }
  line.Emit(TK_DLL_DECL, name, parameters.count);
  line.EmitDword(parameters.wordMask);
  line.Emit(isCOrder, static_cast<uint16_t>(*result));
  return ParseResult::Compiled;
}

}  // namespace

// - kind field {, field}
ParseResult CompileFieldLine(LineCompiler& line) {
  for (const FieldKind& kind : kFieldKinds) {
    if (!line.AcceptKeyword(kind.keyword)) continue;
    return CompileList(line, [&kind](LineCompiler& list) { return TryField(list, kind); });
  }
  return ParseResult::NotThisStatement;
}

// DEFINT "a-c,x". It has no code: it acts now, on the lines that are compiled after it.
void CompileDefType(LineCompiler& line, NameClass type) {
  const auto atEnd = [&line] { return line.Peek() == '\0' || line.Peek() == '"'; };
  if (!line.AcceptChar('"')) line.Write('"');
  for (char lastLetter = 'A'; !atEnd();) {
    const char c = line.PeekUpper();
    line.Copy();
    if (IsAsciiLetter(c)) {
      lastLetter = c;
      SetDefaultType(c, c, type);
    } else if (c == '-' && atEnd()) {
      SetDefaultType(lastLetter, 'Z', type);
    } else if (c == '-') {
      SetDefaultType(lastLetter, line.PeekUpper(), type);
      line.Copy();
    }
  }
  if (!line.AcceptChar('"')) line.Write('"');
}

// DEC target | DECL ...
ParseResult CompileDec(LineCompiler& line) {
  if (line.AcceptGluedTail("L")) return CompileDllDeclaration(line);
  return CompileVariableCommand(line, Update::Decrement);
}

// REM text | . text
void CompileRemark(LineCompiler& line) {
  line.CopyRestAsRemark();
}

// $text
void CompileDirective(LineCompiler& line) {
  line.DropBlank();
  line.CopyRest();
}

// DATA text. The two words before the text chain the DATA lines at run time.
void CompileData(LineCompiler& line) {
  if (line.Peek() == ' ') line.Copy();
  line.Emit(TK_DATA, 0, 0);
  line.EmitCountedText(line.Rest());
  line.CopyRest();
}

// OPTION [BASE] (0 | 1)
ParseResult CompileOption(LineCompiler& line) {
  line.AcceptKeywordTail("BASE");
  return CompileBaseDigit(line, TK_OPTION_BASE);
}

}  // namespace zem::compiler
