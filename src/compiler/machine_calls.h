#pragma once

// Calls that leave BASIC: machine code, interrupts and the functions of DLLs.

#include "compiler/line_compiler.h"

namespace zem::compiler {

// Operands, from behind their keywords on.
void CompileInterrupt(LineCompiler& line, TokenId token);
void CompileMachineCall(LineCompiler& line, TokenId token);
void CompileDllCall(LineCompiler& line, TokenId token);

void CompileCallStatement(LineCompiler& line);

}  // namespace zem::compiler
