#pragma once

// Labels, and the statements that name a label or a procedure to go to.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileLabel(LineCompiler& line);
ParseResult CompileLabelStatement(LineCompiler& line, TokenId token);
ParseResult CompileAtCall(LineCompiler& line);
ParseResult CompileResume(LineCompiler& line);
ParseResult CompileRestore(LineCompiler& line);
ParseResult CompileCont(LineCompiler& line);
ParseResult CompileEditStatement(LineCompiler& line);
ParseResult CompileOnStatement(LineCompiler& line);
ParseResult CompileTron(LineCompiler& line);

}  // namespace zem::compiler
