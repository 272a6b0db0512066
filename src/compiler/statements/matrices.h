#pragma once

// The MAT statement.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileMatStatement(LineCompiler& line);

}  // namespace zem::compiler
