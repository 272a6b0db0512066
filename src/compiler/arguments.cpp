#include "compiler/arguments.h"

#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

// {(} integer [: integer] {)}
void CompileAddressArgument(LineCompiler& line) {
  int depth = 0;
  while (line.AcceptOpenParen()) ++depth;
  CompileLongOrPair(line);
  for (; depth > 0; --depth) line.ExpectCloseParen();
}

void CompileNameArgument(LineCompiler& line) {
  line.SkipBlanks();
  if (TryStringExpression(line)) return;
  // A name left out is stored as the "" that typing it gives, blank after the keyword included.
  if (line.AtEnd() && IsAsciiLetter(line.Text().back())) line.Write(' ');
  CompileUnquotedText(line);
}

}  // namespace

void CompileArgument(LineCompiler& line, Argument argument) {
  switch (argument) {
    case kInt:
      return CompileIntegerExpression(line);
    case kNumber:
      return CompileNumericExpression(line);
    case kString:
      return CompileStringExpression(line);
    case kAddress:
      return CompileAddressArgument(line);
    case kChannel:
      line.AcceptCharOrInsert('#');
      return CompileIntegerExpression(line);
    case kName:
      return CompileNameArgument(line);
  }
}

void CompileArguments(LineCompiler& line, std::initializer_list<Argument> arguments) {
  for (const Argument& argument : arguments) {
    if (&argument != arguments.begin()) line.AcceptCommaOrInsert();
    CompileArgument(line, argument);
  }
}

void CompileIntegers(LineCompiler& line, int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) line.AcceptCommaOrInsert();
    CompileIntegerExpression(line);
  }
}

void CompileOptionalInteger(LineCompiler& line, TokenId otherwise) {
  if (line.AcceptFurtherArgument()) {
    CompileIntegerExpression(line);
  } else {
    line.Emit(otherwise);
  }
}

void CompileLongOrPair(LineCompiler& line) {
  CompileIntegerExpression(line);
  if (!line.AcceptChar(':')) return;
  CompileIntegerExpression(line);
  line.Emit(TK_MAKELONG);
}

void CompileApiArgument(LineCompiler& line) {
  if (TryStringExpression(line)) {
    line.Emit(TK_API_STR_ARG);
  } else {
    CompileLongOrPair(line);
  }
}

void CompileStringRange(LineCompiler& line) {
  CompileIntegerExpression(line);
  if (line.AcceptComma()) {
    CompileIntegerExpression(line);
  } else {
    line.EmitLongLiteral(-1);
  }
  line.ExpectCloseParen();
}

bool TryBareName(LineCompiler& line) {
  if (line.AtEnd()) return false;
  if (!TryStringExpression(line)) CompileUnquotedWord(line);
  return true;
}

void CompileStringOrNumber(LineCompiler& line, TokenId ofString, TokenId ofNumber) {
  if (TryStringExpression(line)) return line.Emit(ofString);
  CompileStatement(line, {kNumber}, ofNumber);
}

ParseResult CompileNamedToken(LineCompiler& line, NameClass spelling, TokenId token) {
  const NameWord name = ScanName(line, spelling);
  if (!name) return ParseResult::NotThisStatement;
  line.Emit(token, name);
  return ParseResult::Compiled;
}

void CompileWithResults(LineCompiler& line, std::initializer_list<Argument> arguments,
                        TokenId token, int resultCount) {
  CompileStatement(line, arguments, token);
  if (arguments.size() > 0) line.AcceptCommaOrInsert();
  CompileResultTarget(line);
  CompileResultTargets(line, resultCount - 1);
}

void CompileStatement(LineCompiler& line, std::initializer_list<Argument> arguments,
                      TokenId token) {
  CompileArguments(line, arguments);
  line.Emit(token);
}

void CompileIntArgs(LineCompiler& line, int count, TokenId token) {
  CompileIntegers(line, count);
  line.Emit(token);
}

void CompileChannelIntArgs(LineCompiler& line, int count, TokenId token) {
  line.AcceptCharOrInsert('#');
  CompileIntArgs(line, count, token);
}

ParseResult CompileNoArgStatement(LineCompiler& line, TokenId token) {
  line.Emit(token);
  return line.AtEnd() ? ParseResult::Compiled : ParseResult::NotThisStatement;
}

ParseResult CompileOnOffStatement(LineCompiler& line, TokenId token) {
  const bool on = line.AcceptKeyword("ON") || line.AcceptKeyword("TRUE");
  if (!on && !line.AcceptKeyword("OFF") && !line.AcceptKeyword("FALSE")) {
    return ParseResult::NotThisStatement;
  }
  line.Emit(on ? TK_LIT_LONG_1 : TK_LIT_LONG_0, token);
  return ParseResult::Compiled;
}

ParseResult CompileBaseDigit(LineCompiler& line, TokenId token) {
  const bool one = line.AcceptChar('1');
  if (!one && !line.AcceptChar('0')) return ParseResult::NotThisStatement;
  line.Emit(one ? TK_LIT_LONG_1 : TK_LIT_LONG_0, token);
  return ParseResult::Compiled;
}

void CompileChannelPrefix(LineCompiler& line) {
  if (!line.AcceptChar('#')) return line.Emit(TK_SELECT_CHANNEL_0);
  CompileIntegerExpression(line);
  if (!line.AcceptChar(';')) line.AcceptCommaOrInsert();
  line.Emit(TK_SELECT_CHANNEL);
}

}  // namespace zem::compiler
