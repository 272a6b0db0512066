#pragma once

// The kinds of arguments that statements and functions share.

#include <initializer_list>

#include "compiler/line_compiler.h"

namespace zem::compiler {

enum Argument {
  kInt,
  kNumber,
  kString,
  kAddress,
  kChannel,  ///< an integer after "#", which is inserted if it is missing
  kName,     ///< a string expression, or else the rest of the line, put in quotes
};

void CompileArgument(LineCompiler& line, Argument argument);

/// With AcceptCommaOrInsert between them.
void CompileArguments(LineCompiler& line, std::initializer_list<Argument> arguments);
void CompileIntegers(LineCompiler& line, int count);

/// [, integer] at the end of a statement; `otherwise` pushes the default.
void CompileOptionalInteger(LineCompiler& line, TokenId otherwise);

/// integer [: integer], which joins a selector and an offset.
void CompileLongOrPair(LineCompiler& line);

/// An argument of a system or DLL function: a string, handed over by address, or a long.
void CompileApiArgument(LineCompiler& line);

/// start [, length]), as MID$ takes them. Without a length it is -1.
void CompileStringRange(LineCompiler& line);

/// A string expression, or else the next word, put in quotes. False at the end of the statement.
bool TryBareName(LineCompiler& line);

/// A string expression or else a numeric one, and the token that goes with it.
void CompileStringOrNumber(LineCompiler& line, TokenId ofString, TokenId ofNumber);

/// The token with a name that is spelt like one of the class.
ParseResult CompileNamedToken(LineCompiler& line, NameClass spelling, TokenId token);

/// item {, item}
template <typename TryItem>
ParseResult CompileList(LineCompiler& line, TryItem tryItem) {
  do {
    if (!tryItem(line)) return ParseResult::NotThisStatement;
  } while (line.AcceptComma());
  return ParseResult::Compiled;
}

/// The arguments, the token, and the variables that take the integers which it leaves.
void CompileWithResults(LineCompiler& line, std::initializer_list<Argument> arguments,
                        TokenId token, int resultCount);

/// The arguments, then the token.
void CompileStatement(LineCompiler& line, std::initializer_list<Argument> arguments, TokenId token);
void CompileIntArgs(LineCompiler& line, int count, TokenId token);
void CompileChannelIntArgs(LineCompiler& line, int count, TokenId token);

/// Emits the token. Whatever follows makes this another statement.
ParseResult CompileNoArgStatement(LineCompiler& line, TokenId token);

/// ON, OFF, TRUE or FALSE.
ParseResult CompileOnOffStatement(LineCompiler& line, TokenId token);

/// The digit 0 or 1, as OPTION BASE and MAT BASE take it.
ParseResult CompileBaseDigit(LineCompiler& line, TokenId token);

/// [#channel,] which selects that channel or else the screen.
void CompileChannelPrefix(LineCompiler& line);

}  // namespace zem::compiler
