/*
 * Declares the compilers for statements on arrays; a token parameter selects which of several
 * statements with the same syntax is compiled.
 */
#pragma once

// Statements on whole arrays.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileDim(LineCompiler& line);
ParseResult CompileErase(LineCompiler& line);
ParseResult CompileArrayFill(LineCompiler& line);
ParseResult CompileInsertOrDelete(LineCompiler& line, TokenId token);
ParseResult CompileSort(LineCompiler& line, TokenId token);

}  // namespace zem::compiler
