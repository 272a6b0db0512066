#pragma once

// SELECT and CASE.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileSelect(LineCompiler& line);
void CompileCase(LineCompiler& line);

}  // namespace zem::compiler
