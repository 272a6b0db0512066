/*
 * Declares the compilers for statements that store values; a token or an Update tells apart the
 * statements that share a syntax.
 */
#pragma once

// Statements that store into variables, elements and fields.

#include "compiler/arguments.h"

namespace zem::compiler {

// Each value is a row number in the table of operators, so a new one must go in at the same place
// in both.
enum class Update {
  Add,
  Subtract,
  Multiply,
  Divide,
  Or,
  And,
  Xor,
  Increment,
  Decrement,
  ShiftRight,
  ShiftLeft
};

ParseResult CompileAssignmentList(LineCompiler& line);
ParseResult CompileLet(LineCompiler& line);
ParseResult CompileVariableCommand(LineCompiler& line, Update update);
ParseResult CompileClr(LineCompiler& line);
ParseResult CompileSwap(LineCompiler& line);
ParseResult CompileJustify(LineCompiler& line, TokenId token);
ParseResult CompileMidAssignment(LineCompiler& line);
void CompileSystemVariable(LineCompiler& line, Argument value, TokenId token);
void CompileDiscard(LineCompiler& line);

}  // namespace zem::compiler
