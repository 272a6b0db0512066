/*
 * Turns the text behind the keyword of a screen, file or DATA statement into tokens; only
 * CompileLine can reject the text.
 */
#pragma once

// PRINT, WRITE, INPUT and READ.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompilePrint(LineCompiler& line);
void CompileLprint(LineCompiler& line);
void CompileWrite(LineCompiler& line);
void CompileLocate(LineCompiler& line, TokenId first, TokenId second);
void CompileInput(LineCompiler& line);
ParseResult CompileLine(LineCompiler& line);
void CompileRead(LineCompiler& line);

}  // namespace zem::compiler
