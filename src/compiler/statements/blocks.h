#pragma once

// IF, the loops and END. The structure pass pairs them and fills their jump words.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileIf(LineCompiler& line);
void CompileElse(LineCompiler& line);
void CompileExit(LineCompiler& line);
void CompileWhile(LineCompiler& line);
void CompileUntil(LineCompiler& line);
void CompileDo(LineCompiler& line);
void CompileLoop(LineCompiler& line);
ParseResult CompileFor(LineCompiler& line);
ParseResult CompileNext(LineCompiler& line);
ParseResult CompileEnd(LineCompiler& line);

}  // namespace zem::compiler
