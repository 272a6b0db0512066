#pragma once

// Procedure and function headers, RETURN and LOCAL.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileProcedure(LineCompiler& line);
ParseResult CompileFunction(LineCompiler& line);
ParseResult CompileFoldedHeader(LineCompiler& line);
ParseResult CompileDefFn(LineCompiler& line);
ParseResult CompileReturn(LineCompiler& line);
ParseResult CompileLocal(LineCompiler& line);

}  // namespace zem::compiler
