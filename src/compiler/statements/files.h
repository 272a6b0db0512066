#pragma once

// Statements that name files and directories.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileBload(LineCompiler& line);
ParseResult CompileRename(LineCompiler& line);
ParseResult CompileKill(LineCompiler& line);
void CompileLoad(LineCompiler& line);
void CompileRun(LineCompiler& line);
void CompileSave(LineCompiler& line);
ParseResult CompileListProgram(LineCompiler& line);
void CompileDirectory(LineCompiler& line, TokenId token);
ParseResult CompileFiles(LineCompiler& line);

}  // namespace zem::compiler
