#pragma once

// Statements for other programs, the clock and the drives.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileShell(LineCompiler& line);
void CompileExecStatement(LineCompiler& line);
void CompileSetTime(LineCompiler& line);
void CompileChangeDrive(LineCompiler& line);
void CompileOptionalCode(LineCompiler& line, TokenId token);
void CompileDelay(LineCompiler& line);

}  // namespace zem::compiler
