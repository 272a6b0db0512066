#include "compiler/calls.h"

#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

// Each argument is followed by a tag: one of these, or the class of a variable given by reference.
constexpr int kStringValueTag = -2;
constexpr int kNumberValueTag = -1;

/// The words of a token that names a scalar.
constexpr size_t kScalarTokenWords = 3;

/// If the code from `start` on does nothing but push a scalar, makes it push the scalar's address.
std::optional<NameClass> PassLoneScalarByReference(LineCompiler& line, size_t start) {
  std::vector<uint16_t>& code = line.Code();
  for (const NameClass type : {Float, Long, Bool, Word, Byte, String}) {
    const bool isConverted = type != Float && type != String;
    if (code.size() != start + kScalarTokenWords + isConverted) continue;
    if (code[start] != ScalarTokensOf(type).push) continue;
    if (isConverted && code.back() != TK_CVT_DOUBLE) continue;
    code[start] = ScalarTokensOf(type).address;
    code.resize(start + kScalarTokenWords);
    return type;
  }
  return std::nullopt;
}

// array() | expression. Gives the tag.
int CompileCallArgument(LineCompiler& line) {
  const auto start = line.Here();
  if (const Variable array = ScanVariable(line, kArrays); array && line.AcceptChar(')')) {
    EmitWholeArray(line, array);
    line.Emit(TK_ARRAY_ARG);
    return IndexOf(ArrayClassOf(array.type));
  }
  line.Restore(start);
  const bool isString = TryStringExpression(line);
  if (!isString) CompileNumericExpression(line);
  if (const auto type = PassLoneScalarByReference(line, start.code)) return IndexOf(*type);
  return isString ? kStringValueTag : kNumberValueTag;
}

// [argument {, argument} [,]] )
int CompileCallArguments(LineCompiler& line) {
  int count = 0;
  while (!line.AcceptListEnd()) {
    line.EmitLongLiteral(CompileCallArgument(line));
    ++count;
    if (!line.AcceptComma()) {
      line.ExpectCloseParen();
      break;
    }
  }
  return count;
}

bool TryCall(LineCompiler& line, TokenId token) {
  const bool isString = token == TK_FN_STR;
  NameWord name = isString ? ScanStringNameAndParen(line) : ScanNameAndParen(line);
  const int count = name ? CompileCallArguments(line) : 0;
  if (!name) name = ScanName(line, isString ? StringFunction : Procedure);
  if (name) line.Emit(token, name, count);
  return name != 0;
}

}  // namespace

ParseResult CompileProcedureCall(LineCompiler& line) {
  if (!TryCall(line, TK_GOSUB) || !line.AtEnd()) return ParseResult::NotThisStatement;
  line.callsProcedure = true;
  return ParseResult::Compiled;
}

void CompileFunctionCall(LineCompiler& line) {
  if (!TryCall(line, TK_FN)) return line.SyntaxError();
  line.callsProcedure = true;
}

bool TryStringFunctionCall(LineCompiler& line) {
  if (!line.AcceptChar('@') && !line.AcceptKeyword("FN")) return false;
  if (!TryCall(line, TK_FN_STR)) return false;
  line.callsProcedure = true;
  return true;
}

}  // namespace zem::compiler
