#pragma once

// FONT and RFONT.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileFont(LineCompiler& line);
ParseResult CompileReadFont(LineCompiler& line);

}  // namespace zem::compiler
