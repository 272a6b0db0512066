#pragma once

// Statements that write to an address.

#include "compiler/arguments.h"

namespace zem::compiler {

void CompilePoke(LineCompiler& line);
void CompileMemoryAssignment(LineCompiler& line, Argument value, TokenId token);
ParseResult CompileBracesAssignment(LineCompiler& line);

}  // namespace zem::compiler
