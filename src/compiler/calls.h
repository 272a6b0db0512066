#pragma once

// Calls of the program's own procedures and functions.

#include "compiler/line_compiler.h"

namespace zem::compiler {

/// name[(arguments)] as a whole statement.
ParseResult CompileProcedureCall(LineCompiler& line);

/// name[(arguments)], after FN or @.
void CompileFunctionCall(LineCompiler& line);

/// (FN | @) name$[(arguments)]. The prefix may have been consumed when this gives false.
bool TryStringFunctionCall(LineCompiler& line);

}  // namespace zem::compiler
